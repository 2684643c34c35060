-- Companies, cities, users' companies, business entities and their roles,
-- employees, currencies and their values, holidays.

CREATE TABLE norva_fin.cidade (
  id_cidade integer PRIMARY KEY,
  nome      varchar(100) NOT NULL,
  uf        char(2) NOT NULL
);
COMMENT ON TABLE norva_fin.cidade IS 'Cidade';

CREATE TABLE norva_fis.empresa (
  codigo_empresa     integer PRIMARY KEY CHECK (codigo_empresa > 0),
  razao_social       varchar(150) NOT NULL,
  fantasia           varchar(100),
  cgc                varchar(20),
  inscricao_estadual varchar(20),
  endereco           varchar(150),
  numero             varchar(20),
  bairro             varchar(80),
  cep                varchar(9),
  codigo_cidade      integer REFERENCES norva_fin.cidade,
  fone               varchar(30),
  fax                varchar(30),
  smtp               varchar(100),
  porta              integer,
  e_mail_comprador   varchar(200),
  logotipo           bytea,
  -- The company's country (1058 Brazil, 5860 Paraguay); none means the
  -- installation's (CONFIG_NORVA.CODIGO_PAIS_EMPRESA).
  codigo_pais        integer
);
COMMENT ON TABLE norva_fis.empresa IS 'Empresa';

-- A branch belongs to its head company; account charts are shared that way.
CREATE TABLE norva_fis.filial (
  codigo_empresa        integer NOT NULL REFERENCES norva_fis.empresa ON DELETE CASCADE,
  codigo_empresa_filial integer NOT NULL REFERENCES norva_fis.empresa ON DELETE CASCADE,
  PRIMARY KEY (codigo_empresa, codigo_empresa_filial)
);
COMMENT ON TABLE norva_fis.filial IS 'Filial';

-- Companies each database user may work in (user names as upper(rolname)).
CREATE TABLE norva.usuario_empresa (
  username       varchar(128) NOT NULL CHECK (username = upper(username)),
  codigo_empresa integer NOT NULL REFERENCES norva_fis.empresa ON DELETE CASCADE,
  PRIMARY KEY (username, codigo_empresa)
);
COMMENT ON TABLE norva.usuario_empresa IS 'Empresa permitida ao usuário';

ALTER TABLE norva.notificacao
  ADD FOREIGN KEY (codigo_empresa) REFERENCES norva_fis.empresa;

-- Business entities ----------------------------------------------------------

CREATE SEQUENCE norva_ven.sq_entidade;
CREATE TABLE norva_ven.entidade (
  id_entidade     integer PRIMARY KEY DEFAULT nextval('norva_ven.sq_entidade'),
  codigo_entidade integer NOT NULL UNIQUE,
  nome            varchar(150) NOT NULL,
  fantasia        varchar(100),
  fone            varchar(30),
  fax             varchar(30),
  e_mail          varchar(200),
  ativa           smallint NOT NULL DEFAULT 1 CHECK (ativa IN (0, 1))
);
ALTER SEQUENCE norva_ven.sq_entidade OWNED BY norva_ven.entidade.id_entidade;
COMMENT ON TABLE norva_ven.entidade IS 'Entidade';

CREATE SEQUENCE norva_ven.sq_entidade_email;
CREATE TABLE norva_ven.entidade_email (
  id_entidade_email integer PRIMARY KEY DEFAULT nextval('norva_ven.sq_entidade_email'),
  id_entidade       integer NOT NULL REFERENCES norva_ven.entidade ON DELETE CASCADE,
  tipo_mail         varchar(2),
  email             varchar(200) NOT NULL CHECK (email !~ '[\r\n]')
);
CREATE INDEX ON norva_ven.entidade_email (id_entidade);
COMMENT ON TABLE norva_ven.entidade_email IS 'E-mail da entidade';

-- 1 customer, 2 representative, 3 supplier, 4 carrier, 7 employee.
CREATE TABLE norva_ven.tipo_entidade (
  id_tipo_entidade     integer PRIMARY KEY,
  codigo_tipo_entidade integer NOT NULL UNIQUE,
  descricao            varchar(60) NOT NULL
);
COMMENT ON TABLE norva_ven.tipo_entidade IS 'Tipo de entidade';

CREATE TABLE norva_ven.relacionamento_entidade (
  id_entidade      integer NOT NULL REFERENCES norva_ven.entidade ON DELETE CASCADE,
  id_tipo_entidade integer NOT NULL REFERENCES norva_ven.tipo_entidade,
  PRIMARY KEY (id_entidade, id_tipo_entidade)
);
COMMENT ON TABLE norva_ven.relacionamento_entidade IS 'Relacionamento da entidade';

CREATE TABLE norva_fin.cliente (
  codigo_cliente integer PRIMARY KEY,
  id_entidade    integer NOT NULL UNIQUE REFERENCES norva_ven.entidade,
  razao_social   varchar(150) NOT NULL,
  nome_fantazia  varchar(100),
  fone           varchar(30),
  fax            varchar(30),
  e_mail         varchar(200)
);
COMMENT ON TABLE norva_fin.cliente IS 'Cliente';

CREATE TABLE norva_fin.representante (
  codigo_representante integer PRIMARY KEY,
  id_entidade          integer NOT NULL UNIQUE REFERENCES norva_ven.entidade,
  razao_social         varchar(150) NOT NULL,
  nome_fantasia        varchar(100),
  fone                 varchar(30),
  fax                  varchar(30),
  e_mail               varchar(200)
);
COMMENT ON TABLE norva_fin.representante IS 'Representante';

CREATE TABLE norva_ven.transportadora (
  codigo_transportadora integer PRIMARY KEY,
  id_entidade           integer NOT NULL UNIQUE REFERENCES norva_ven.entidade,
  razao_social          varchar(150) NOT NULL,
  telefone              varchar(30),
  fax                   varchar(30)
);
COMMENT ON TABLE norva_ven.transportadora IS 'Transportadora';

-- Employees and the database users they log in as -----------------------------

CREATE TABLE norva_rh.funcionario (
  codigo_funcionario             integer PRIMARY KEY,
  nome                           varchar(150) NOT NULL,
  username                       varchar(128) UNIQUE,
  id_entidade                    integer REFERENCES norva_ven.entidade,
  codigo_objeto_custo            integer,
  permite_prorrogar_entr_venc    smallint NOT NULL DEFAULT 0 CHECK (permite_prorrogar_entr_venc IN (0, 1)),
  alterar_empenho_solicit_compra smallint NOT NULL DEFAULT 0 CHECK (alterar_empenho_solicit_compra IN (0, 1))
);
COMMENT ON TABLE norva_rh.funcionario IS 'Funcionário';

-- Currencies and indexes -----------------------------------------------------

CREATE TABLE norva_fin.indice (
  codigo_indice integer PRIMARY KEY,
  descricao     varchar(60) NOT NULL,
  cifra         varchar(5) NOT NULL
);
COMMENT ON TABLE norva_fin.indice IS 'Moeda/índice';

ALTER TABLE norva.config_norva
  ADD FOREIGN KEY (moeda_nacional) REFERENCES norva_fin.indice,
  ADD FOREIGN KEY (moeda_estrangeira1) REFERENCES norva_fin.indice;

-- Value of one unit of the index in the national currency, from DATA on.
CREATE TABLE norva_fin.indice_valor (
  codigo_indice integer NOT NULL REFERENCES norva_fin.indice ON DELETE CASCADE,
  data          date NOT NULL,
  valor         numeric(18,8) NOT NULL CHECK (valor > 0),
  PRIMARY KEY (codigo_indice, data)
);
COMMENT ON TABLE norva_fin.indice_valor IS 'Cotação da moeda/índice';

-- Holidays: of one company, or national when the company is empty.
CREATE TABLE norva_fin.feriado (
  id_feriado     integer GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  codigo_empresa integer REFERENCES norva_fis.empresa ON DELETE CASCADE,
  data           date NOT NULL,
  descricao      varchar(100),
  UNIQUE NULLS NOT DISTINCT (codigo_empresa, data)
);
COMMENT ON TABLE norva_fin.feriado IS 'Feriado';
