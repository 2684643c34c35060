-- Materials, units, families and groups, warehouses and stock, suppliers,
-- delivery places, payment forms, purchase conditions, received and issued
-- invoices.

CREATE TABLE norva_mat.unidade_medida (
  codigo_unidade_medida varchar(6) PRIMARY KEY,
  descricao             varchar(60) NOT NULL
);
COMMENT ON TABLE norva_mat.unidade_medida IS 'Unidade de medida';

CREATE TABLE norva_mat.familia (
  codigo_familia integer PRIMARY KEY,
  nome           varchar(100) NOT NULL
);
COMMENT ON TABLE norva_mat.familia IS 'Família de materiais';

CREATE TABLE norva_mat.grupo (
  codigo_familia               integer NOT NULL REFERENCES norva_mat.familia,
  codigo_grupo                 integer NOT NULL CHECK (codigo_grupo BETWEEN 0 AND 99),
  nome                         varchar(100) NOT NULL,
  ativo                        smallint NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1)),
  conta_contabil               integer REFERENCES norva_fis.conta_contabil,
  codigo_empenho               bigint REFERENCES norva_ger.empenho,
  permite_todas_contas_consumo smallint NOT NULL DEFAULT 0 CHECK (permite_todas_contas_consumo IN (0, 1)),
  PRIMARY KEY (codigo_familia, codigo_grupo)
);
COMMENT ON TABLE norva_mat.grupo IS 'Grupo de materiais';

CREATE TABLE norva_mat.identificacao (
  codigo_identificacao integer PRIMARY KEY,
  descricao            varchar(100) NOT NULL,
  confirma             smallint CHECK (confirma IN (0, 1)),
  compra               smallint CHECK (compra IN (0, 1))
);
COMMENT ON TABLE norva_mat.identificacao IS 'Identificação de material';

CREATE TABLE norva_mat.brc_tipo_material (
  id_tipo_material_brc integer PRIMARY KEY,
  descricao            varchar(100) NOT NULL
);
COMMENT ON TABLE norva_mat.brc_tipo_material IS 'Tipo de material BRC';

CREATE TABLE norva_mat.almoxarifado (
  codigo_almoxarifado integer PRIMARY KEY,
  nome                varchar(100) NOT NULL,
  codigo_empresa      integer NOT NULL REFERENCES norva_fis.empresa,
  codigo_objeto_custo integer REFERENCES norva_ger.objeto_custo,
  ativo               smallint NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1))
);
COMMENT ON TABLE norva_mat.almoxarifado IS 'Almoxarifado';

CREATE TABLE norva_mat.endereco_almoxarifado (
  id_endereco_almoxarifado integer PRIMARY KEY,
  codigo_almoxarifado      integer NOT NULL REFERENCES norva_mat.almoxarifado ON DELETE CASCADE,
  descricao                varchar(60) NOT NULL
);
COMMENT ON TABLE norva_mat.endereco_almoxarifado IS 'Endereço do almoxarifado';

-- Taxes of the material (ICMS/IPI on entry and exit) are kept here because
-- the consumption report shows them per material.
CREATE SEQUENCE norva_mat.sq_material;
CREATE TABLE norva_mat.material (
  codigo_material       integer PRIMARY KEY,
  nome                  varchar(500) NOT NULL,
  codigo_unidade_medida varchar(6) NOT NULL REFERENCES norva_mat.unidade_medida,
  codigo_familia        integer NOT NULL,
  codigo_grupo          integer NOT NULL,
  id_tipo_material_brc  integer REFERENCES norva_mat.brc_tipo_material,
  minimo_participante   integer CHECK (minimo_participante >= 0),
  aplicacao_direta      smallint CHECK (aplicacao_direta IN (0, 1)),
  tipo_material         varchar(2),
  codigo_identificacao  integer REFERENCES norva_mat.identificacao,
  data_visto            date,
  codigo_almoxarifado   integer REFERENCES norva_mat.almoxarifado,
  lead_time             integer CHECK (lead_time >= 0),
  estoque_minimo        numeric(15,4),
  estoque_maximo        numeric(15,4),
  icms_entrada          numeric(7,4),
  ipi_entrada           numeric(7,4),
  icms_saida            numeric(7,4),
  ipi_saida             numeric(7,4),
  FOREIGN KEY (codigo_familia, codigo_grupo) REFERENCES norva_mat.grupo
);
ALTER SEQUENCE norva_mat.sq_material OWNED BY norva_mat.material.codigo_material;
CREATE INDEX ON norva_mat.material (codigo_familia, codigo_grupo);
COMMENT ON TABLE norva_mat.material IS 'Material';

-- Units a material may be bought in; FATOR turns one purchase unit into
-- units of the material's requisition unit.
CREATE TABLE norva_mat.conversao_unidade (
  codigo_material          integer NOT NULL REFERENCES norva_mat.material ON DELETE CASCADE,
  unidade_medida_conversao varchar(6) NOT NULL REFERENCES norva_mat.unidade_medida,
  fator                    numeric(18,6) NOT NULL DEFAULT 1 CHECK (fator > 0),
  unidade_default          smallint NOT NULL DEFAULT 0 CHECK (unidade_default IN (0, 1)),
  PRIMARY KEY (codigo_material, unidade_medida_conversao)
);
CREATE UNIQUE INDEX conversao_unidade_um_default
  ON norva_mat.conversao_unidade (codigo_material) WHERE unidade_default = 1;
COMMENT ON TABLE norva_mat.conversao_unidade IS 'Conversão de unidade';

-- TIPO 'B' blocked, 'D' released; the latest row counts.
CREATE TABLE norva_mat.historico_bloqueio_material (
  id_historico_bloqueio integer GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  codigo_material       integer NOT NULL REFERENCES norva_mat.material ON DELETE CASCADE,
  data                  timestamp(0) NOT NULL,
  tipo                  char(1) NOT NULL CHECK (tipo IN ('B', 'D'))
);
CREATE INDEX ON norva_mat.historico_bloqueio_material (codigo_material, data);
COMMENT ON TABLE norva_mat.historico_bloqueio_material IS 'Bloqueio de material';

CREATE TABLE norva_mat.grupo_usuario (
  codigo_familia  integer NOT NULL,
  codigo_grupo    integer NOT NULL,
  usuario         varchar(128) NOT NULL,
  solicita_compra smallint NOT NULL DEFAULT 1 CHECK (solicita_compra IN (0, 1)),
  PRIMARY KEY (codigo_familia, codigo_grupo, usuario),
  FOREIGN KEY (codigo_familia, codigo_grupo) REFERENCES norva_mat.grupo ON DELETE CASCADE
);
COMMENT ON TABLE norva_mat.grupo_usuario IS 'Usuário do grupo';

CREATE TABLE norva_mat.grupo_conta_contabil (
  codigo_familia integer NOT NULL,
  codigo_grupo   integer NOT NULL,
  codigo_empresa integer NOT NULL REFERENCES norva_fis.empresa,
  conta_estoque  integer NOT NULL REFERENCES norva_fis.conta_contabil,
  PRIMARY KEY (codigo_familia, codigo_grupo, codigo_empresa),
  FOREIGN KEY (codigo_familia, codigo_grupo) REFERENCES norva_mat.grupo ON DELETE CASCADE
);
COMMENT ON TABLE norva_mat.grupo_conta_contabil IS 'Conta contábil do grupo';

CREATE TABLE norva_mat.grupo_objeto_empenho (
  codigo_familia      integer NOT NULL,
  codigo_grupo        integer NOT NULL,
  codigo_empenho      bigint NOT NULL REFERENCES norva_ger.empenho,
  codigo_objeto_custo integer NOT NULL REFERENCES norva_ger.objeto_custo,
  PRIMARY KEY (codigo_familia, codigo_grupo, codigo_empenho, codigo_objeto_custo),
  FOREIGN KEY (codigo_familia, codigo_grupo) REFERENCES norva_mat.grupo ON DELETE CASCADE
);
COMMENT ON TABLE norva_mat.grupo_objeto_empenho IS 'Empenho e objeto de custo do grupo';

CREATE TABLE norva_mat.estoque (
  codigo_material          integer NOT NULL REFERENCES norva_mat.material ON DELETE CASCADE,
  codigo_almoxarifado      integer NOT NULL REFERENCES norva_mat.almoxarifado,
  id_endereco_almoxarifado integer REFERENCES norva_mat.endereco_almoxarifado,
  ativo                    smallint NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1)),
  estoque_minimo           numeric(15,4),
  estoque_maximo           numeric(15,4),
  PRIMARY KEY (codigo_material, codigo_almoxarifado)
);
COMMENT ON TABLE norva_mat.estoque IS 'Estoque';

-- One row per material, warehouse and day with movement: what left that
-- day and the balance at its end.
CREATE TABLE norva_mat.saldo_estoque (
  codigo_material     integer NOT NULL REFERENCES norva_mat.material ON DELETE CASCADE,
  codigo_almoxarifado integer NOT NULL REFERENCES norva_mat.almoxarifado,
  data_saldo          date NOT NULL,
  quantidade_entrada  numeric(15,4) NOT NULL DEFAULT 0 CHECK (quantidade_entrada >= 0),
  quantidade_saida    numeric(15,4) NOT NULL DEFAULT 0 CHECK (quantidade_saida >= 0),
  quantidade_saldo    numeric(15,4) NOT NULL,
  PRIMARY KEY (codigo_material, codigo_almoxarifado, data_saldo)
);
COMMENT ON TABLE norva_mat.saldo_estoque IS 'Saldo de estoque';

-- Suppliers ------------------------------------------------------------------

-- SITUACAO 'A' active, 'I' inactive, 'B' blocked for purchases.
CREATE TABLE norva_mat.fornecedor (
  codigo_fornecedor   integer PRIMARY KEY,
  razao_social        varchar(150) NOT NULL,
  nome_fantasia       varchar(100),
  cgc                 varchar(20),
  tipo_pessoa         char(1) NOT NULL DEFAULT 'J' CHECK (tipo_pessoa IN ('J', 'F')),
  inscricao_estadual  varchar(20),
  endereco            varchar(150),
  numero              varchar(20),
  cidade              varchar(100),
  cep                 varchar(9),
  fone                varchar(30),
  fax                 varchar(30),
  e_mail              varchar(200),
  nome_vendedor       varchar(100),
  id_entidade         integer UNIQUE REFERENCES norva_ven.entidade,
  forma_envio_cotacao char(1),
  situacao            char(1) NOT NULL DEFAULT 'A' CHECK (situacao IN ('A', 'I', 'B'))
);
COMMENT ON TABLE norva_mat.fornecedor IS 'Fornecedor';

-- NOME_MATERIAL_FORNECEDOR: how the supplier calls the material.
CREATE TABLE norva_mat.material_fornecedor (
  codigo_material          integer NOT NULL REFERENCES norva_mat.material ON DELETE CASCADE,
  codigo_fornecedor        integer NOT NULL REFERENCES norva_mat.fornecedor ON DELETE CASCADE,
  nome_material_fornecedor varchar(500),
  PRIMARY KEY (codigo_material, codigo_fornecedor)
);
COMMENT ON TABLE norva_mat.material_fornecedor IS 'Fornecedor do material';

CREATE TABLE norva_mat.grupo_fornecedor (
  codigo_familia    integer NOT NULL,
  codigo_grupo      integer NOT NULL,
  codigo_fornecedor integer NOT NULL REFERENCES norva_mat.fornecedor ON DELETE CASCADE,
  PRIMARY KEY (codigo_familia, codigo_grupo, codigo_fornecedor),
  FOREIGN KEY (codigo_familia, codigo_grupo) REFERENCES norva_mat.grupo ON DELETE CASCADE
);
COMMENT ON TABLE norva_mat.grupo_fornecedor IS 'Fornecedor do grupo';

-- BRC homologation of a supplier (a period with a situation) and the
-- material types it covers.
CREATE TABLE norva_mat.brc_homolog_fornecedor (
  id_homolog_fornecedor integer PRIMARY KEY,
  codigo_fornecedor     integer NOT NULL REFERENCES norva_mat.fornecedor ON DELETE CASCADE,
  data_inicial          date NOT NULL,
  data_final            date NOT NULL,
  situacao              char(1) NOT NULL CHECK (situacao IN ('V', 'S', 'C')),
  CHECK (data_final >= data_inicial)
);
COMMENT ON TABLE norva_mat.brc_homolog_fornecedor IS 'Homologação BRC do fornecedor';

CREATE TABLE norva_mat.brc_homolog_fornec_material (
  id_homolog_fornec_material integer PRIMARY KEY,
  id_homolog_fornecedor      integer NOT NULL REFERENCES norva_mat.brc_homolog_fornecedor ON DELETE CASCADE,
  id_tipo_material_brc       integer NOT NULL REFERENCES norva_mat.brc_tipo_material,
  UNIQUE (id_homolog_fornecedor, id_tipo_material_brc)
);
COMMENT ON TABLE norva_mat.brc_homolog_fornec_material IS 'Tipo de material homologado BRC';

-- Delivery places, payment forms, purchase conditions -------------------------

CREATE TABLE norva_mat.local_entrega (
  sequencial_local_entrega integer PRIMARY KEY,
  descricao_local          varchar(100) NOT NULL,
  endereco                 varchar(150),
  bairro                   varchar(80),
  cep                      varchar(9),
  codigo_cidade            integer REFERENCES norva_fin.cidade,
  cgc                      varchar(20),
  inscricao_estadual       varchar(20),
  local_default            smallint NOT NULL DEFAULT 0 CHECK (local_default IN (0, 1))
);
CREATE UNIQUE INDEX local_entrega_um_default
  ON norva_mat.local_entrega (local_default) WHERE local_default = 1;
COMMENT ON TABLE norva_mat.local_entrega IS 'Local de entrega';

-- DATA = 1: instalments of this form fall on a fixed date.
CREATE TABLE norva_mat.forma_pagamento (
  codigo_forma_pagamento integer PRIMARY KEY,
  descricao              varchar(100) NOT NULL,
  dias                   integer NOT NULL DEFAULT 0 CHECK (dias >= 0),
  data                   smallint NOT NULL DEFAULT 0 CHECK (data IN (0, 1))
);
COMMENT ON TABLE norva_mat.forma_pagamento IS 'Forma de pagamento';

CREATE TABLE norva_mat.condicoes_compra (
  codigo_condicoes_compra integer PRIMARY KEY,
  descricao               varchar(500) NOT NULL,
  codigo_empresa          integer NOT NULL REFERENCES norva_fis.empresa
);
COMMENT ON TABLE norva_mat.condicoes_compra IS 'Condição geral de compra';

CREATE TABLE norva_mat.alcada (
  codigo_empresa          integer NOT NULL REFERENCES norva_fis.empresa,
  codigo_condicoes_compra integer NOT NULL REFERENCES norva_mat.condicoes_compra ON DELETE CASCADE,
  imprime                 smallint NOT NULL DEFAULT 1 CHECK (imprime IN (0, 1)),
  PRIMARY KEY (codigo_empresa, codigo_condicoes_compra)
);
COMMENT ON TABLE norva_mat.alcada IS 'Alçada';

CREATE TABLE norva_mat.alcada_especial (
  codigo_empresa          integer NOT NULL REFERENCES norva_fis.empresa,
  codigo_familia          integer NOT NULL,
  codigo_grupo            integer NOT NULL,
  codigo_condicoes_compra integer NOT NULL REFERENCES norva_mat.condicoes_compra ON DELETE CASCADE,
  imprime_condicoes       smallint NOT NULL DEFAULT 1 CHECK (imprime_condicoes IN (0, 1)),
  PRIMARY KEY (codigo_empresa, codigo_familia, codigo_grupo, codigo_condicoes_compra),
  FOREIGN KEY (codigo_familia, codigo_grupo) REFERENCES norva_mat.grupo ON DELETE CASCADE
);
COMMENT ON TABLE norva_mat.alcada_especial IS 'Alçada especial';

-- Received invoices ----------------------------------------------------------

CREATE TABLE norva_mat.nota_entrada (
  sequencial_nota_entrada integer PRIMARY KEY,
  nota_entrada            bigint NOT NULL,
  codigo_empresa          integer NOT NULL REFERENCES norva_fis.empresa,
  codigo_fornecedor       integer NOT NULL REFERENCES norva_mat.fornecedor,
  data_emissao            date NOT NULL,
  data_entrada            date NOT NULL,
  CHECK (data_entrada >= data_emissao)
);
CREATE INDEX ON norva_mat.nota_entrada (codigo_fornecedor);
COMMENT ON TABLE norva_mat.nota_entrada IS 'Nota de entrada';

CREATE TABLE norva_mat.item_entrada (
  sequencial_item_entrada integer PRIMARY KEY,
  sequencial_nota_entrada integer NOT NULL REFERENCES norva_mat.nota_entrada ON DELETE CASCADE,
  codigo_material         integer NOT NULL REFERENCES norva_mat.material,
  codigo_unidade_medida   varchar(6) NOT NULL REFERENCES norva_mat.unidade_medida,
  quantidade              numeric(15,4) NOT NULL CHECK (quantidade > 0),
  quantidade_conversao    numeric(15,4),
  valor_unitario          numeric(18,6) NOT NULL,
  valor_total             numeric(15,2) NOT NULL
);
CREATE INDEX ON norva_mat.item_entrada (sequencial_nota_entrada);
CREATE INDEX ON norva_mat.item_entrada (codigo_material);
COMMENT ON TABLE norva_mat.item_entrada IS 'Item de nota de entrada';

-- Issued invoices and the returns they document -------------------------------

CREATE TABLE norva_mat.nota_saida (
  sequencial_nota_saida integer PRIMARY KEY,
  numero_nota_saida     bigint NOT NULL,
  codigo_empresa        integer NOT NULL REFERENCES norva_fis.empresa,
  codigo_indice         integer NOT NULL REFERENCES norva_fin.indice,
  data_emissao          date NOT NULL
);
COMMENT ON TABLE norva_mat.nota_saida IS 'Nota de saída';

CREATE TABLE norva_mat.nota_devolucao (
  id_nota_devolucao     integer PRIMARY KEY,
  sequencial_nota_saida integer NOT NULL REFERENCES norva_mat.nota_saida,
  numero_nota_saida     bigint NOT NULL
);
COMMENT ON TABLE norva_mat.nota_devolucao IS 'Nota de devolução';
