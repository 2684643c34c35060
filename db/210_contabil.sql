-- Accounts, commitments, cost objects, the approval history and
-- maintenance service orders.

CREATE TABLE norva_fis.conta_contabil (
  codigo_conta_contabil     integer PRIMARY KEY,
  conta                     bigint NOT NULL,
  descricao                 varchar(150) NOT NULL,
  codigo_empresa            integer NOT NULL REFERENCES norva_fis.empresa,
  possui_centro_custo       smallint NOT NULL DEFAULT 0 CHECK (possui_centro_custo IN (0, 1)),
  codigo_conta_contabil_pai integer REFERENCES norva_fis.conta_contabil,
  UNIQUE (codigo_empresa, conta)
);
CREATE INDEX ON norva_fis.conta_contabil (codigo_conta_contabil_pai);
CREATE INDEX ON norva_fis.conta_contabil (conta);
COMMENT ON TABLE norva_fis.conta_contabil IS 'Conta contábil';

CREATE TABLE norva_ger.objeto_custo (
  codigo_objeto_custo integer PRIMARY KEY,
  descricao           varchar(150) NOT NULL,
  ativo               smallint NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1))
);
COMMENT ON TABLE norva_ger.objeto_custo IS 'Objeto de custo';

ALTER TABLE norva_rh.funcionario
  ADD FOREIGN KEY (codigo_objeto_custo) REFERENCES norva_ger.objeto_custo;

-- Cost objects an account may be apportioned to.
CREATE TABLE norva_fis.conta_contabil_objeto_custo (
  codigo_conta_contabil integer NOT NULL REFERENCES norva_fis.conta_contabil ON DELETE CASCADE,
  codigo_objeto_custo   integer NOT NULL REFERENCES norva_ger.objeto_custo,
  PRIMARY KEY (codigo_conta_contabil, codigo_objeto_custo)
);
COMMENT ON TABLE norva_fis.conta_contabil_objeto_custo IS 'Rateio da conta contábil';

-- A commitment's code is the number (CONTA) of the account it charges.
CREATE TABLE norva_ger.empenho (
  codigo_empenho           bigint PRIMARY KEY,
  descricao                varchar(150) NOT NULL,
  ativo                    smallint NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1)),
  tipo_empenho_financeiro  smallint NOT NULL DEFAULT 1 CHECK (tipo_empenho_financeiro IN (0, 1))
);
COMMENT ON TABLE norva_ger.empenho IS 'Empenho';

CREATE TABLE norva_ger.objeto_custo_funcionario (
  codigo_funcionario  integer NOT NULL REFERENCES norva_rh.funcionario ON DELETE CASCADE,
  codigo_objeto_custo integer NOT NULL REFERENCES norva_ger.objeto_custo,
  PRIMARY KEY (codigo_funcionario, codigo_objeto_custo)
);
COMMENT ON TABLE norva_ger.objeto_custo_funcionario IS 'Objeto de custo do funcionário';

-- Answers of the approval workflow; base table 2 = purchase order, CHAVE =
-- the order's SEQUENCIAL_ORDEM_COMPRA, RESPOSTA 'A' = approved, 'R' = refused.
CREATE TABLE norva_ger.historico_workflow (
  id_historico_workflow integer GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  id_tabela_base        integer NOT NULL,
  chave                 bigint NOT NULL,
  resposta              char(1) NOT NULL CHECK (resposta IN ('A', 'R')),
  usuario               varchar(128) NOT NULL,
  codigo_funcionario    integer REFERENCES norva_rh.funcionario,
  data_hora             timestamp(0) NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX ON norva_ger.historico_workflow (id_tabela_base, chave);
COMMENT ON TABLE norva_ger.historico_workflow IS 'Histórico do workflow';

CREATE TABLE norva_man.ordem_servico (
  sequencial_ordem_servico integer PRIMARY KEY,
  descricao_ordem_servico  varchar(250) NOT NULL,
  data_abertura            date NOT NULL,
  data_pre_encerramento    date,
  data_encerramento        date
);
COMMENT ON TABLE norva_man.ordem_servico IS 'Ordem de serviço';
