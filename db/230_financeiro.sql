-- Payable titles, settlement types and the finance parameters per company.

CREATE TABLE norva_fin.especie_titulo (
  id_especie_titulo integer PRIMARY KEY,
  codigo_especie    varchar(10) NOT NULL UNIQUE,
  descricao         varchar(100)
);
COMMENT ON TABLE norva_fin.especie_titulo IS 'Espécie de título';

CREATE TABLE norva_fin.tipo_baixa (
  codigo_tipo_baixa integer PRIMARY KEY,
  descricao         varchar(100) NOT NULL
);
COMMENT ON TABLE norva_fin.tipo_baixa IS 'Tipo de baixa';

-- DATA_BAIXA is kept by the payments (see the payment trigger): a title is
-- written off exactly while nothing of it is open.
CREATE SEQUENCE norva_fin.sq_titulo_pagar;
CREATE TABLE norva_fin.titulo_pagar (
  sequencial_titulo_pagar  integer PRIMARY KEY DEFAULT nextval('norva_fin.sq_titulo_pagar'),
  numero_titulo            varchar(30) NOT NULL,
  numero_titulo_banco      varchar(60),
  codigo_fornecedor        integer NOT NULL REFERENCES norva_mat.fornecedor,
  codigo_indice            integer NOT NULL REFERENCES norva_fin.indice,
  codigo_empresa           integer NOT NULL REFERENCES norva_fis.empresa,
  codigo_empresa_local     integer NOT NULL REFERENCES norva_fis.empresa,
  id_especie_titulo        integer NOT NULL REFERENCES norva_fin.especie_titulo,
  valor                    numeric(15,2) NOT NULL CHECK (valor > 0),
  data_emissao             date NOT NULL,
  data_vencimento          date NOT NULL,
  data_vencimento_original date NOT NULL,
  data_baixa               date,
  data_desconto            date,
  desconto                 numeric(15,2) NOT NULL DEFAULT 0,
  tipo_desconto            char(1) NOT NULL DEFAULT 'V' CHECK (tipo_desconto IN ('P', 'V')),
  despesas                 numeric(15,2) NOT NULL DEFAULT 0,
  valor_juros              numeric(15,2),
  multa                    numeric(15,2) NOT NULL DEFAULT 0,
  abatimento               numeric(15,2),
  desconto_diario          numeric(15,2),
  mora_diaria              numeric(15,4) NOT NULL DEFAULT 0
);
ALTER SEQUENCE norva_fin.sq_titulo_pagar OWNED BY norva_fin.titulo_pagar.sequencial_titulo_pagar;
CREATE INDEX ON norva_fin.titulo_pagar (codigo_fornecedor);
CREATE INDEX ON norva_fin.titulo_pagar (numero_titulo);
COMMENT ON TABLE norva_fin.titulo_pagar IS 'Título a pagar';

-- Default accounts of surcharges and discounts on payments and what the
-- user may change of them (flags: 1 = yes).
CREATE TABLE norva_fin.parametros (
  codigo_empresa                    integer PRIMARY KEY REFERENCES norva_fis.empresa,
  pag_acrescimo1                    integer REFERENCES norva_fis.conta_contabil,
  pag_acrescimo2                    integer REFERENCES norva_fis.conta_contabil,
  pag_desconto1                     integer REFERENCES norva_fis.conta_contabil,
  pag_desconto2                     integer REFERENCES norva_fis.conta_contabil,
  pag_acrescimo1_outros             smallint NOT NULL DEFAULT 0 CHECK (pag_acrescimo1_outros IN (0, 1)),
  pag_acrescimo1_multa              smallint NOT NULL DEFAULT 0 CHECK (pag_acrescimo1_multa IN (0, 1)),
  pag_acrescimo1_mora               smallint NOT NULL DEFAULT 0 CHECK (pag_acrescimo1_mora IN (0, 1)),
  pag_acrescimo2_outros             smallint NOT NULL DEFAULT 0 CHECK (pag_acrescimo2_outros IN (0, 1)),
  pag_acrescimo2_multa              smallint NOT NULL DEFAULT 0 CHECK (pag_acrescimo2_multa IN (0, 1)),
  pag_acrescimo2_mora               smallint NOT NULL DEFAULT 0 CHECK (pag_acrescimo2_mora IN (0, 1)),
  pag_desconto1_abatimento          smallint NOT NULL DEFAULT 0 CHECK (pag_desconto1_abatimento IN (0, 1)),
  pag_desconto1_desconto_ate        smallint NOT NULL DEFAULT 0 CHECK (pag_desconto1_desconto_ate IN (0, 1)),
  pag_desconto1_desconto_diario     smallint NOT NULL DEFAULT 0 CHECK (pag_desconto1_desconto_diario IN (0, 1)),
  pag_desconto2_abatimento          smallint NOT NULL DEFAULT 0 CHECK (pag_desconto2_abatimento IN (0, 1)),
  pag_desconto2_desconto_ate        smallint NOT NULL DEFAULT 0 CHECK (pag_desconto2_desconto_ate IN (0, 1)),
  pag_desconto2_desconto_diario     smallint NOT NULL DEFAULT 0 CHECK (pag_desconto2_desconto_diario IN (0, 1)),
  pag_acrescimo1_permite_valor      smallint NOT NULL DEFAULT 1 CHECK (pag_acrescimo1_permite_valor IN (0, 1)),
  pag_acrescimo2_permite_valor      smallint NOT NULL DEFAULT 1 CHECK (pag_acrescimo2_permite_valor IN (0, 1)),
  pag_desconto1_permite_valor       smallint NOT NULL DEFAULT 1 CHECK (pag_desconto1_permite_valor IN (0, 1)),
  pag_desconto2_permite_valor       smallint NOT NULL DEFAULT 1 CHECK (pag_desconto2_permite_valor IN (0, 1)),
  pag_acrescimo1_permite_conta      smallint NOT NULL DEFAULT 1 CHECK (pag_acrescimo1_permite_conta IN (0, 1)),
  pag_acrescimo2_permite_conta      smallint NOT NULL DEFAULT 1 CHECK (pag_acrescimo2_permite_conta IN (0, 1)),
  pag_desconto1_permite_conta       smallint NOT NULL DEFAULT 1 CHECK (pag_desconto1_permite_conta IN (0, 1)),
  pag_desconto2_permite_conta       smallint NOT NULL DEFAULT 1 CHECK (pag_desconto2_permite_conta IN (0, 1))
);
COMMENT ON TABLE norva_fin.parametros IS 'Parâmetros financeiros';
