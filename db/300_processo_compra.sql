-- Purchasing: settings, payment conditions, supplier contracts, purchase
-- processes and their quotations, participants, item prices, orders and
-- instalments.
--
-- Cascades follow ownership: deleting a process takes its quotation, whose
-- participants take their item prices, accepted payment conditions and
-- logs; requisitions are released (their process link cleared), never
-- deleted. Orders are documents: a process with orders cannot be deleted,
-- and an order with receipts cannot either.

-- Settings per company ---------------------------------------------------------

CREATE SEQUENCE norva_mat.sq_parametro_materiais;
CREATE TABLE norva_mat.parametro_materiais (
  id_parametro_materiais        integer PRIMARY KEY DEFAULT nextval('norva_mat.sq_parametro_materiais'),
  codigo_empresa                integer NOT NULL UNIQUE REFERENCES norva_fis.empresa ON DELETE CASCADE,
  permite_varios_vencedores     smallint NOT NULL DEFAULT 0 CHECK (permite_varios_vencedores IN (0, 1)),
  utiliza_processo_web          smallint NOT NULL DEFAULT 0 CHECK (utiliza_processo_web IN (0, 1)),
  url_processo_web              varchar(500),
  url_criptografia_cotacao      varchar(500),
  link_cotacao_web              varchar(500),
  utiliza_normativa_brc         smallint NOT NULL DEFAULT 0 CHECK (utiliza_normativa_brc IN (0, 1)),
  tipo_tolerancia_prazo_pagto   char(1),
  valor_tolerancia_prazo_pagto  numeric(9,2),
  metodo_calc_prazo_entrega_oc  char(1) CHECK (metodo_calc_prazo_entrega_oc IN ('E', 'A', 'V')),
  id_auto_texto_cotacao         integer REFERENCES norva.auto_texto,
  id_auto_texto_ordem_compra    integer REFERENCES norva.auto_texto,
  id_auto_texto_processo_web    integer REFERENCES norva.auto_texto,
  formato_assunto_mail          varchar(500),
  formato_mensagem_mail         text,
  formato_assunto_web           varchar(500),
  formato_mensagem_web          text,
  assunto_mail_ordem_compra     varchar(500),
  mensagem_mail_ordem_compra    text,
  tamanho_maximo_anexo          numeric(9,2),
  imprime_prazo_pgto_oc         char(1)
);
ALTER SEQUENCE norva_mat.sq_parametro_materiais OWNED BY norva_mat.parametro_materiais.id_parametro_materiais;
COMMENT ON TABLE norva_mat.parametro_materiais IS 'Parâmetros de compras';

CREATE SEQUENCE norva_mat.sq_param_cotacao_participante;
CREATE TABLE norva_mat.parametro_cotacao_participante (
  id_param_cotacao_participante integer PRIMARY KEY DEFAULT nextval('norva_mat.sq_param_cotacao_participante'),
  id_parametro_materiais        integer NOT NULL REFERENCES norva_mat.parametro_materiais ON DELETE CASCADE,
  valor_inicial                 numeric(15,2) NOT NULL,
  valor_final                   numeric(15,2) NOT NULL,
  quantidade_participante       integer NOT NULL CHECK (quantidade_participante > 0),
  CHECK (valor_final >= valor_inicial)
);
ALTER SEQUENCE norva_mat.sq_param_cotacao_participante
  OWNED BY norva_mat.parametro_cotacao_participante.id_param_cotacao_participante;
COMMENT ON TABLE norva_mat.parametro_cotacao_participante IS 'Mínimo de participantes por valor';

-- Payment conditions -------------------------------------------------------

CREATE SEQUENCE norva_mat.sq_condicao_pagamento_compra;
CREATE TABLE norva_mat.condicao_pagamento_compra (
  id_condicao_pagamento_compra integer PRIMARY KEY DEFAULT nextval('norva_mat.sq_condicao_pagamento_compra'),
  descricao                    varchar(200) NOT NULL,
  desconto                     numeric(7,4) NOT NULL DEFAULT 0 CHECK (desconto BETWEEN 0 AND 100),
  codigo_fornecedor            integer REFERENCES norva_mat.fornecedor
);
COMMENT ON TABLE norva_mat.condicao_pagamento_compra IS 'Condição de pagamento';

-- The editor writes 0 for a global condition; stored as NULL so the
-- supplier key stays a real reference.
CREATE FUNCTION norva_mat.condicao_pagamento_global() RETURNS trigger
  LANGUAGE plpgsql AS $$
BEGIN
  NEW.codigo_fornecedor := nullif(NEW.codigo_fornecedor, 0);
  RETURN NEW;
END $$;
CREATE TRIGGER condicao_pagamento_global
  BEFORE INSERT OR UPDATE OF codigo_fornecedor ON norva_mat.condicao_pagamento_compra
  FOR EACH ROW EXECUTE FUNCTION norva_mat.condicao_pagamento_global();

CREATE SEQUENCE norva_mat.sq_condicao_pagamento_compra_i;
CREATE TABLE norva_mat.condicao_pagamento_compra_item (
  id_condicao_pagamento_compra_i integer PRIMARY KEY DEFAULT nextval('norva_mat.sq_condicao_pagamento_compra_i'),
  id_condicao_pagamento_compra   integer NOT NULL
    REFERENCES norva_mat.condicao_pagamento_compra ON DELETE CASCADE,
  codigo_forma_pagamento         integer NOT NULL REFERENCES norva_mat.forma_pagamento,
  percentual_pagamento           numeric(7,4) NOT NULL DEFAULT 0 CHECK (percentual_pagamento BETWEEN 0 AND 100),
  data                           date
);
CREATE INDEX ON norva_mat.condicao_pagamento_compra_item (id_condicao_pagamento_compra);
COMMENT ON TABLE norva_mat.condicao_pagamento_compra_item IS 'Parcela da condição de pagamento';

-- A condition goes with its instalments (the cascade above, in the same
-- statement), but never while a quotation, an accepted condition of a
-- participant or a contract names it.
CREATE FUNCTION norva_mat.condicao_pagamento_em_uso() RETURNS trigger
  LANGUAGE plpgsql AS $$
DECLARE
  v_uso text;
BEGIN
  SELECT string_agg(u.onde, ', ' ORDER BY u.n) INTO v_uso
    FROM (SELECT 1 AS n, 'cotações' AS onde
           WHERE EXISTS (SELECT 1 FROM norva_mat.cotacao_compra_fornecedor
                          WHERE id_condicao_pagamento_compra = OLD.id_condicao_pagamento_compra)
          UNION ALL
          SELECT 2, 'condições aceitas por participantes'
           WHERE EXISTS (SELECT 1 FROM norva_mat.cotacao_compra_forma_pagar
                          WHERE id_condicao_pagamento_compra = OLD.id_condicao_pagamento_compra)
          UNION ALL
          SELECT 3, 'contratos de fornecedor'
           WHERE EXISTS (SELECT 1 FROM norva_mat.contrato_fornecedor
                          WHERE id_condicao_pagamento_compra = OLD.id_condicao_pagamento_compra)) u;
  IF v_uso IS NOT NULL THEN
    RAISE EXCEPTION 'A condição de pagamento "%" não pode ser excluída: está em uso em %.', OLD.descricao, v_uso;
  END IF;
  RETURN OLD;
END $$;
CREATE TRIGGER condicao_pagamento_em_uso
  BEFORE DELETE ON norva_mat.condicao_pagamento_compra
  FOR EACH ROW EXECUTE FUNCTION norva_mat.condicao_pagamento_em_uso();

-- Supplier contracts -------------------------------------------------------

CREATE TABLE norva_mat.contrato_fornecedor (
  id_contrato_fornecedor       integer PRIMARY KEY,
  codigo_fornecedor            integer NOT NULL REFERENCES norva_mat.fornecedor,
  codigo_empresa               integer NOT NULL REFERENCES norva_fis.empresa,
  data_validade                date NOT NULL,
  tipo_frete                   char(1) CHECK (tipo_frete IN ('C', 'F', 'R')),
  prazo_entrega                integer CHECK (prazo_entrega >= 0),
  id_condicao_pagamento_compra integer REFERENCES norva_mat.condicao_pagamento_compra,
  sequencial_local_entrega     integer REFERENCES norva_mat.local_entrega
);
COMMENT ON TABLE norva_mat.contrato_fornecedor IS 'Contrato de fornecedor';

CREATE TABLE norva_mat.contrato_fornecedor_item (
  id_contrato_fornecedor_item integer PRIMARY KEY,
  id_contrato_fornecedor      integer NOT NULL REFERENCES norva_mat.contrato_fornecedor ON DELETE CASCADE,
  codigo_material             integer NOT NULL REFERENCES norva_mat.material,
  valor_unitario              numeric(18,6) NOT NULL CHECK (valor_unitario >= 0),
  valor_imposto               numeric(15,4) NOT NULL DEFAULT 0,
  UNIQUE (id_contrato_fornecedor, codigo_material)
);
COMMENT ON TABLE norva_mat.contrato_fornecedor_item IS 'Item de contrato de fornecedor';

-- Purchase process -----------------------------------------------------------

CREATE SEQUENCE norva_mat.sq_numero_processo_compra;

-- CODIGO_USUARIO holds the creator's user name (as the list joins it to the
-- database users). A client may send a numeric user id, which names no
-- database user: the trigger below replaces a missing or numeric
-- value by the session's user name, so a new process shows at once.
CREATE TABLE norva_mat.processo_compra (
  ano_processo             integer NOT NULL CHECK (ano_processo BETWEEN 1900 AND 9999),
  numero_processo          integer NOT NULL CHECK (numero_processo > 0),
  data_abertura            date NOT NULL DEFAULT current_date,
  data_encerramento        date,
  descricao                varchar(250),
  situacao                 char(1) NOT NULL DEFAULT 'D',
  codigo_usuario           varchar(128) NOT NULL DEFAULT norva.usuario_atual(),
  codigo_empresa           integer NOT NULL REFERENCES norva_fis.empresa,
  sequencial_local_entrega integer NOT NULL REFERENCES norva_mat.local_entrega,
  pos_for1                 numeric,
  pos_for2                 numeric,
  pos_for3                 numeric,
  pos_for4                 numeric,
  pos_for5                 numeric,
  redespacho               smallint NOT NULL DEFAULT 0 CHECK (redespacho IN (0, 1)),
  PRIMARY KEY (ano_processo, numero_processo),
  CONSTRAINT ck_processo_compra_situacao CHECK (situacao IN ('D', 'E'))
);
CREATE INDEX ON norva_mat.processo_compra (codigo_empresa, data_abertura);
COMMENT ON TABLE norva_mat.processo_compra IS 'Processo de compra';
COMMENT ON COLUMN norva_mat.processo_compra.situacao IS 'Situação';
COMMENT ON CONSTRAINT ck_processo_compra_situacao ON norva_mat.processo_compra
  IS 'Use D (em digitação) ou E (liberado para aprovação).';

CREATE FUNCTION norva_mat.processo_compra_usuario() RETURNS trigger
  LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.codigo_usuario IS NULL OR btrim(NEW.codigo_usuario) ~ '^[0-9]*$' THEN
    NEW.codigo_usuario := norva.usuario_atual();
  END IF;
  RETURN NEW;
END $$;
CREATE TRIGGER processo_compra_usuario
  BEFORE INSERT ON norva_mat.processo_compra
  FOR EACH ROW EXECUTE FUNCTION norva_mat.processo_compra_usuario();

CREATE SEQUENCE norva_mat.sq_cotacao_compra;
CREATE TABLE norva_mat.cotacao_compra (
  id_cotacao_compra integer PRIMARY KEY DEFAULT nextval('norva_mat.sq_cotacao_compra'),
  ano_processo      integer NOT NULL,
  numero_processo   integer NOT NULL,
  UNIQUE (ano_processo, numero_processo),
  FOREIGN KEY (ano_processo, numero_processo)
    REFERENCES norva_mat.processo_compra ON DELETE CASCADE
);
COMMENT ON TABLE norva_mat.cotacao_compra IS 'Cotação de compra';

CREATE TABLE norva_mat.hist_alt_cotacao_compra (
  id_hist_alt_cotacao_compra integer GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  id_cotacao_compra          integer NOT NULL REFERENCES norva_mat.cotacao_compra ON DELETE CASCADE,
  data_alteracao             timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  usuario                    varchar(128) NOT NULL DEFAULT norva.usuario_atual(),
  nome_campo                 varchar(60) NOT NULL,
  valor_anterior             varchar(100),
  valor_atual                varchar(100)
);
CREATE INDEX ON norva_mat.hist_alt_cotacao_compra (id_cotacao_compra);
COMMENT ON TABLE norva_mat.hist_alt_cotacao_compra IS 'Histórico de alterações da cotação';

-- Participants ---------------------------------------------------------------

CREATE SEQUENCE norva_mat.sq_cotacao_compra_fornecedor;

-- ORDEM numbers the map's columns without gaps; the renumbering after a
-- removal may swap numbers inside one statement, hence deferrable. Header
-- amounts and codes may be empty: the map reads them as 0 and "P"/"C".
CREATE TABLE norva_mat.cotacao_compra_fornecedor (
  id_cotacao_compra_fornecedor integer PRIMARY KEY DEFAULT nextval('norva_mat.sq_cotacao_compra_fornecedor'),
  id_cotacao_compra            integer NOT NULL REFERENCES norva_mat.cotacao_compra ON DELETE CASCADE,
  codigo_fornecedor            integer NOT NULL REFERENCES norva_mat.fornecedor,
  ordem                        integer NOT NULL CHECK (ordem > 0),
  codigo_moeda                 integer NOT NULL DEFAULT 1 REFERENCES norva_fin.indice,
  tipo_frete                   char(1) DEFAULT 'C',
  valor_frete                  numeric(15,2) DEFAULT 0 CHECK (valor_frete >= 0),
  desconto                     numeric(15,4) DEFAULT 0 CHECK (desconto >= 0),
  tipo_desconto                char(1) DEFAULT 'P',
  acrescimo                    numeric(15,4) CHECK (acrescimo >= 0),
  tipo_acrescimo               char(1),
  prazo_entrega                integer CHECK (prazo_entrega >= 0),
  valor_total                  numeric(15,2) DEFAULT 0,
  encerrada                    smallint,
  encerrada_web                smallint,
  data_validade                date,
  observacao                   varchar(2000),
  observacao_fornecedor        varchar(2000),
  enviou_proposta              smallint,
  sequencial_local_entrega     integer REFERENCES norva_mat.local_entrega,
  id_condicao_pagamento_compra integer REFERENCES norva_mat.condicao_pagamento_compra,
  anexo                        bytea,
  nome_anexo                   varchar(255),
  formato_envio                char(1),
  CONSTRAINT ck_cotacao_compra_fornecedor_tipo_frete CHECK (tipo_frete IN ('C', 'F', 'R')),
  CONSTRAINT ck_cotacao_compra_fornecedor_tipo_desconto CHECK (tipo_desconto IN ('P', 'V')),
  CONSTRAINT ck_cotacao_compra_fornecedor_tipo_acrescimo CHECK (tipo_acrescimo IN ('P', 'V')),
  CONSTRAINT ck_cotacao_compra_fornecedor_encerrada CHECK (encerrada IN (0, 1)),
  CONSTRAINT ck_cotacao_compra_fornecedor_encerrada_web CHECK (encerrada_web IN (0, 1)),
  CONSTRAINT ck_cotacao_compra_fornecedor_enviou_proposta CHECK (enviou_proposta IN (0, 1)),
  CONSTRAINT ck_cotacao_compra_fornecedor_formato_envio CHECK (formato_envio IN ('I', 'E', 'W')),
  CONSTRAINT cotacao_compra_fornecedor_um_por_cotacao UNIQUE (id_cotacao_compra, codigo_fornecedor),
  CONSTRAINT cotacao_compra_fornecedor_ordem UNIQUE (id_cotacao_compra, ordem)
    DEFERRABLE INITIALLY IMMEDIATE
);
COMMENT ON TABLE norva_mat.cotacao_compra_fornecedor IS 'Participante da cotação';
COMMENT ON CONSTRAINT ck_cotacao_compra_fornecedor_tipo_frete ON norva_mat.cotacao_compra_fornecedor
  IS 'Use C (emitente), F (destinatário) ou R (a retirar).';
COMMENT ON CONSTRAINT ck_cotacao_compra_fornecedor_tipo_desconto ON norva_mat.cotacao_compra_fornecedor
  IS 'Use P (percentual) ou V (valor).';
COMMENT ON CONSTRAINT ck_cotacao_compra_fornecedor_tipo_acrescimo ON norva_mat.cotacao_compra_fornecedor
  IS 'Use P (percentual) ou V (valor).';
COMMENT ON CONSTRAINT ck_cotacao_compra_fornecedor_formato_envio ON norva_mat.cotacao_compra_fornecedor
  IS 'Use I (impresso), E (e-mail) ou W (web).';

CREATE SEQUENCE norva_mat.sq_cotacao_compra_forma_pagar;
CREATE TABLE norva_mat.cotacao_compra_forma_pagar (
  id_cotacao_compra_forma_pagar integer PRIMARY KEY DEFAULT nextval('norva_mat.sq_cotacao_compra_forma_pagar'),
  id_cotacao_compra_fornecedor  integer NOT NULL
    REFERENCES norva_mat.cotacao_compra_fornecedor ON DELETE CASCADE,
  id_condicao_pagamento_compra  integer NOT NULL
    REFERENCES norva_mat.condicao_pagamento_compra,
  UNIQUE (id_cotacao_compra_fornecedor, id_condicao_pagamento_compra)
);
COMMENT ON TABLE norva_mat.cotacao_compra_forma_pagar IS 'Condição de pagamento aceita pelo participante';

-- Item prices ----------------------------------------------------------------

CREATE SEQUENCE norva_mat.sq_cotacao_compra_material;

-- Empty amounts read as 0 on the screens, so they stay nullable. The
-- quantity justification, its date and its user are set and cleared
-- together. Its length is the screens' business: the price grid asks for
-- 15 characters, the winners dialog for any text.
CREATE TABLE norva_mat.cotacao_compra_material (
  id_cotacao_compra_material   integer PRIMARY KEY DEFAULT nextval('norva_mat.sq_cotacao_compra_material'),
  id_cotacao_compra_fornecedor integer NOT NULL
    REFERENCES norva_mat.cotacao_compra_fornecedor ON DELETE CASCADE,
  codigo_material              integer NOT NULL REFERENCES norva_mat.material,
  codigo_unidade_medida        varchar(6) NOT NULL REFERENCES norva_mat.unidade_medida,
  quantidade_compra            numeric(15,4) DEFAULT 0 CHECK (quantidade_compra >= 0),
  quantidade                   numeric(15,4) DEFAULT 0 CHECK (quantidade >= 0),
  valor_unitario               numeric(18,6) DEFAULT 0 CHECK (valor_unitario >= 0),
  tipo_imposto                 char(1) DEFAULT 'P',
  valor_imposto                numeric(15,4) DEFAULT 0 CHECK (valor_imposto >= 0),
  percentual_icms              numeric(15,4) DEFAULT 0 CHECK (percentual_icms >= 0),
  valor_icms_st                numeric(15,2) DEFAULT 0 CHECK (valor_icms_st >= 0),
  valor_acrescimo              numeric(15,2) DEFAULT 0 CHECK (valor_acrescimo >= 0),
  valor_desconto               numeric(15,2) DEFAULT 0 CHECK (valor_desconto >= 0),
  valor_total                  numeric(15,2) DEFAULT 0 CHECK (valor_total >= 0),
  vencedor                     smallint NOT NULL DEFAULT 0,
  prazo_entrega                integer CHECK (prazo_entrega >= 0),
  marca                        varchar(100),
  id_contrato_fornecedor_item  integer REFERENCES norva_mat.contrato_fornecedor_item,
  justificativa_quantidade     varchar(1000),
  data_justificativa_qtd       date,
  usuario_justificativa_qtd    varchar(128),
  CONSTRAINT ck_cotacao_compra_material_tipo_imposto CHECK (tipo_imposto IN ('P', 'V')),
  CONSTRAINT ck_cotacao_compra_material_vencedor CHECK (vencedor IN (0, 1)),
  CONSTRAINT ck_cotacao_compra_material_justificativa CHECK (
    (justificativa_quantidade IS NULL AND data_justificativa_qtd IS NULL AND usuario_justificativa_qtd IS NULL)
    OR (btrim(justificativa_quantidade) <> ''
        AND data_justificativa_qtd IS NOT NULL AND usuario_justificativa_qtd IS NOT NULL))
);
CREATE UNIQUE INDEX cotacao_compra_material_participante_material
  ON norva_mat.cotacao_compra_material (id_cotacao_compra_fornecedor, codigo_material);
CREATE INDEX ON norva_mat.cotacao_compra_material (codigo_material);
-- Whether a quotation has a winner is asked before every price is stored:
-- the few winning rows are found without reading the others.
CREATE INDEX cotacao_compra_material_vencedor
  ON norva_mat.cotacao_compra_material (id_cotacao_compra_fornecedor) WHERE vencedor = 1;
COMMENT ON TABLE norva_mat.cotacao_compra_material IS 'Preço do participante';
COMMENT ON CONSTRAINT ck_cotacao_compra_material_tipo_imposto ON norva_mat.cotacao_compra_material
  IS 'Use P (percentual) ou V (valor).';
COMMENT ON CONSTRAINT ck_cotacao_compra_material_justificativa ON norva_mat.cotacao_compra_material
  IS 'A justificativa não fica em branco e vem com data e usuário.';

CREATE SEQUENCE norva_mat.sq_cotacao_compra_material_log;
CREATE TABLE norva_mat.cotacao_compra_material_log (
  id_cotacao_compra_material_log integer PRIMARY KEY DEFAULT nextval('norva_mat.sq_cotacao_compra_material_log'),
  id_cotacao_compra_material     integer NOT NULL
    REFERENCES norva_mat.cotacao_compra_material ON DELETE CASCADE,
  data_alteracao                 timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  usuario                        varchar(128) NOT NULL DEFAULT norva.usuario_atual(),
  nome_campo                     varchar(60) NOT NULL,
  valor_anterior                 varchar(100),
  valor_atual                    varchar(100),
  observacao                     varchar(2000)
);
ALTER SEQUENCE norva_mat.sq_cotacao_compra_material_log
  OWNED BY norva_mat.cotacao_compra_material_log.id_cotacao_compra_material_log;
CREATE INDEX ON norva_mat.cotacao_compra_material_log (id_cotacao_compra_material);
COMMENT ON TABLE norva_mat.cotacao_compra_material_log IS 'Log de alterações do preço';

-- Purchase orders ------------------------------------------------------------

CREATE SEQUENCE norva_mat.sq_numero_ordem_compra;
CREATE SEQUENCE norva_mat.sq_sequencial_ordem_compra;

CREATE TABLE norva_mat.ordem_compra (
  ano_ordem_compra         integer NOT NULL CHECK (ano_ordem_compra BETWEEN 1900 AND 9999),
  numero_ordem_compra      integer NOT NULL CHECK (numero_ordem_compra > 0),
  sequencial_ordem_compra  integer NOT NULL UNIQUE DEFAULT nextval('norva_mat.sq_sequencial_ordem_compra'),
  ano_processo             integer NOT NULL,
  numero_processo          integer NOT NULL,
  codigo_fornecedor        integer NOT NULL REFERENCES norva_mat.fornecedor,
  codigo_empresa           integer NOT NULL REFERENCES norva_fis.empresa,
  codigo_indice            integer NOT NULL REFERENCES norva_fin.indice,
  sequencial_local_entrega integer REFERENCES norva_mat.local_entrega,
  tipo_frete               char(1),
  frete                    numeric(15,2) NOT NULL DEFAULT 0,
  desconto                 numeric(15,4) NOT NULL DEFAULT 0,
  acrescimos               numeric(15,4) NOT NULL DEFAULT 0,
  valor_descontos          numeric(15,2) NOT NULL DEFAULT 0,
  valor_acrescimos         numeric(15,2) NOT NULL DEFAULT 0,
  ipi                      numeric(15,2) NOT NULL DEFAULT 0,
  valor_total              numeric(15,2) NOT NULL DEFAULT 0,
  data_emissao             date NOT NULL DEFAULT current_date,
  prazo_entrega            integer CHECK (prazo_entrega >= 0),
  previsao_entrega         date,
  observacao               varchar(2000),
  aprovado                 char(1),
  data_aprovado            timestamp(0),
  usuario_criacao          varchar(128) NOT NULL DEFAULT norva.usuario_atual(),
  enviada                  smallint NOT NULL DEFAULT 0,
  data_envio               date,
  data_baixa               date,
  PRIMARY KEY (ano_ordem_compra, numero_ordem_compra),
  FOREIGN KEY (ano_processo, numero_processo) REFERENCES norva_mat.processo_compra,
  CONSTRAINT ck_ordem_compra_tipo_frete CHECK (tipo_frete IN ('C', 'F', 'R')),
  CONSTRAINT ck_ordem_compra_aprovado CHECK (aprovado IN ('S', 'N')),
  CONSTRAINT ck_ordem_compra_enviada CHECK (enviada IN (0, 1)),
  CONSTRAINT ck_ordem_compra_data_envio CHECK (enviada = 0 OR data_envio IS NOT NULL)
);
CREATE INDEX ON norva_mat.ordem_compra (ano_processo, numero_processo);
COMMENT ON TABLE norva_mat.ordem_compra IS 'Ordem de compra';
COMMENT ON CONSTRAINT ck_ordem_compra_aprovado ON norva_mat.ordem_compra
  IS 'Use S (aprovada), N (reprovada) ou deixe vazio (não decidida).';
COMMENT ON CONSTRAINT ck_ordem_compra_data_envio ON norva_mat.ordem_compra
  IS 'Uma ordem enviada tem data de envio.';

CREATE SEQUENCE norva_mat.sq_item_compra;
-- The tax percentages also come from amounts typed for a whole line; with
-- ten decimals the amounts recomputed from them stay exact to the cent.
CREATE TABLE norva_mat.item_compra (
  id_item_compra        integer PRIMARY KEY DEFAULT nextval('norva_mat.sq_item_compra'),
  ano_ordem_compra      integer NOT NULL,
  numero_ordem_compra   integer NOT NULL,
  codigo_material       integer NOT NULL REFERENCES norva_mat.material,
  codigo_unidade_medida varchar(6) NOT NULL REFERENCES norva_mat.unidade_medida,
  quantidade            numeric(15,4) NOT NULL CHECK (quantidade > 0),
  quantidade_recebida   numeric(15,4) NOT NULL DEFAULT 0 CHECK (quantidade_recebida >= 0),
  valor_unitario        numeric(18,6) NOT NULL DEFAULT 0,
  valor_total           numeric(15,2) NOT NULL DEFAULT 0,
  percentual_icms       numeric(20,10) NOT NULL DEFAULT 0,
  percentual_ipi        numeric(20,10) NOT NULL DEFAULT 0,
  valor_icms_st         numeric(15,2) NOT NULL DEFAULT 0,
  marca                 varchar(100),
  aprovado              smallint NOT NULL DEFAULT 1 CHECK (aprovado IN (0, 1)),
  FOREIGN KEY (ano_ordem_compra, numero_ordem_compra)
    REFERENCES norva_mat.ordem_compra ON DELETE CASCADE
);
CREATE INDEX ON norva_mat.item_compra (ano_ordem_compra, numero_ordem_compra);
CREATE INDEX ON norva_mat.item_compra (codigo_material);
COMMENT ON TABLE norva_mat.item_compra IS 'Item da ordem de compra';

CREATE TABLE norva_mat.ordem_compra_entregue (
  id_ordem_compra_entregue integer GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  ano_ordem_compra         integer NOT NULL,
  numero_ordem_compra      integer NOT NULL,
  sequencial_nota_entrada  integer NOT NULL REFERENCES norva_mat.nota_entrada,
  FOREIGN KEY (ano_ordem_compra, numero_ordem_compra) REFERENCES norva_mat.ordem_compra,
  UNIQUE (ano_ordem_compra, numero_ordem_compra, sequencial_nota_entrada)
);
CREATE INDEX ON norva_mat.ordem_compra_entregue (sequencial_nota_entrada);
COMMENT ON TABLE norva_mat.ordem_compra_entregue IS 'Recebimento da ordem de compra';

CREATE TABLE norva_mat.aprovacao_ordem_compra (
  id_aprovacao_ordem_compra integer GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  sequencial_ordem_compra   integer NOT NULL
    REFERENCES norva_mat.ordem_compra (sequencial_ordem_compra) ON DELETE CASCADE,
  usuario                   varchar(128) NOT NULL,
  codigo_funcionario        integer REFERENCES norva_rh.funcionario,
  data_hora                 timestamp(0) NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX ON norva_mat.aprovacao_ordem_compra (sequencial_ordem_compra);
COMMENT ON TABLE norva_mat.aprovacao_ordem_compra IS 'Aprovação da ordem de compra';

-- Instalments of the purchase from one supplier, one per payment form.
CREATE TABLE norva_mat.pagamento_compra (
  ano_processo           integer NOT NULL,
  numero_processo        integer NOT NULL,
  codigo_fornecedor      integer NOT NULL REFERENCES norva_mat.fornecedor,
  codigo_forma_pagamento integer NOT NULL REFERENCES norva_mat.forma_pagamento,
  data_vencimento        date NOT NULL,
  valor_parcela          numeric(15,2) NOT NULL CHECK (valor_parcela >= 0),
  PRIMARY KEY (ano_processo, numero_processo, codigo_fornecedor, codigo_forma_pagamento),
  FOREIGN KEY (ano_processo, numero_processo) REFERENCES norva_mat.processo_compra ON DELETE CASCADE
);
COMMENT ON TABLE norva_mat.pagamento_compra IS 'Parcela da compra';
