-- Supplier credits (from goods returned) and the title payments that use
-- them.

CREATE SEQUENCE norva_fin.sq_credito_pagar;
CREATE TABLE norva_fin.credito_pagar (
  id_credito_pagar      integer PRIMARY KEY DEFAULT nextval('norva_fin.sq_credito_pagar'),
  codigo_fornecedor     integer NOT NULL REFERENCES norva_mat.fornecedor,
  codigo_tipo_baixa     integer NOT NULL REFERENCES norva_fin.tipo_baixa,
  id_nota_devolucao     integer NOT NULL REFERENCES norva_mat.nota_devolucao,
  data                  date NOT NULL,
  valor                 numeric(15,2) NOT NULL CHECK (valor > 0),
  data_identificacao    timestamp(0),
  usuario_identificacao varchar(128),
  CONSTRAINT ck_credito_pagar_identificacao
    CHECK ((data_identificacao IS NULL) = (usuario_identificacao IS NULL))
);
ALTER SEQUENCE norva_fin.sq_credito_pagar OWNED BY norva_fin.credito_pagar.id_credito_pagar;
CREATE INDEX ON norva_fin.credito_pagar (codigo_fornecedor, data);
COMMENT ON TABLE norva_fin.credito_pagar IS 'Crédito de fornecedor';

-- VALOR_LIQUIDO is what the payment settles. The editor writes it; the
-- check keeps it from disagreeing with its parts.
CREATE SEQUENCE norva_fin.sq_pagamento_fatura;
CREATE TABLE norva_fin.pagamento_fatura (
  id_pagamento_fatura     integer PRIMARY KEY DEFAULT nextval('norva_fin.sq_pagamento_fatura'),
  sequencial_titulo_pagar integer NOT NULL REFERENCES norva_fin.titulo_pagar,
  codigo_tipo_baixa       integer NOT NULL REFERENCES norva_fin.tipo_baixa,
  data                    date NOT NULL,
  valor_bruto             numeric(15,2) NOT NULL CHECK (valor_bruto > 0),
  acrescimo1              numeric(15,2) NOT NULL DEFAULT 0 CHECK (acrescimo1 >= 0),
  acrescimo2              numeric(15,2) NOT NULL DEFAULT 0 CHECK (acrescimo2 >= 0),
  desconto1               numeric(15,2) NOT NULL DEFAULT 0 CHECK (desconto1 >= 0),
  desconto2               numeric(15,2) NOT NULL DEFAULT 0 CHECK (desconto2 >= 0),
  valor_liquido           numeric(15,2) NOT NULL,
  conta_acrescimo1        integer REFERENCES norva_fis.conta_contabil,
  conta_acrescimo2        integer REFERENCES norva_fis.conta_contabil,
  conta_desconto1         integer REFERENCES norva_fis.conta_contabil,
  conta_desconto2         integer REFERENCES norva_fis.conta_contabil,
  CONSTRAINT ck_pagamento_fatura_valor_liquido
    CHECK (valor_liquido = valor_bruto + acrescimo1 + acrescimo2 - desconto1 - desconto2)
);
COMMENT ON CONSTRAINT ck_pagamento_fatura_valor_liquido ON norva_fin.pagamento_fatura
  IS 'O líquido é o bruto mais acréscimos menos descontos.';
ALTER SEQUENCE norva_fin.sq_pagamento_fatura OWNED BY norva_fin.pagamento_fatura.id_pagamento_fatura;
CREATE INDEX ON norva_fin.pagamento_fatura (sequencial_titulo_pagar);
COMMENT ON TABLE norva_fin.pagamento_fatura IS 'Pagamento de título';

CREATE SEQUENCE norva_fin.sq_credito_pagar_identificado;
CREATE TABLE norva_fin.credito_pagar_identificado (
  id_credito_pagar_identificado integer PRIMARY KEY DEFAULT nextval('norva_fin.sq_credito_pagar_identificado'),
  id_credito_pagar              integer NOT NULL REFERENCES norva_fin.credito_pagar,
  id_pagamento_fatura           integer NOT NULL UNIQUE
    REFERENCES norva_fin.pagamento_fatura ON DELETE CASCADE
);
ALTER SEQUENCE norva_fin.sq_credito_pagar_identificado
  OWNED BY norva_fin.credito_pagar_identificado.id_credito_pagar_identificado;
CREATE INDEX ON norva_fin.credito_pagar_identificado (id_credito_pagar);
COMMENT ON TABLE norva_fin.credito_pagar_identificado IS 'Pagamento feito com crédito';
