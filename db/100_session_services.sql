-- Session services: current company, screen rights, national-language
-- settings, user texts for raw errors, accounting inconsistencies, company
-- permission; the installation's configuration, the audit log and the e-mail
-- queue.
--
-- Package state lives in session settings (set_config(..., false)), so it
-- follows the database session the host hands over and ends with it.

CREATE SCHEMA pkg_norva;
CREATE SCHEMA pkg_erro;
CREATE SCHEMA pkg_inconsistencia_contabil;

-- Current company ----------------------------------------------------------

-- A session works only in a company its user may use; NULL leaves it with
-- none. The company is kept in a session-private row that only this
-- function writes, after its check: no setting and no table the
-- application role can write decides it. PL/pgSQL so that the permission's
-- view may come in a later file.
CREATE FUNCTION pkg_norva.set_empresa(p_codigo_empresa numeric) RETURNS void
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v_empresa bigint := trunc(p_codigo_empresa);
  v_chave   text := norva_privado.chave_catalogo();
BEGIN
  IF v_empresa IS NOT NULL AND norva.permissao_empresa(v_empresa) <> 1 THEN
    RAISE EXCEPTION 'Usuário % não tem permissão para a empresa %.', norva.usuario_atual(), v_empresa
      USING ERRCODE = 'insufficient_privilege';
  END IF;
  IF v_empresa IS NULL THEN
    DELETE FROM norva_privado.empresa_sessao WHERE chave_sessao = v_chave;
  ELSE
    INSERT INTO norva_privado.empresa_sessao (chave_sessao, codigo_empresa) VALUES (v_chave, v_empresa)
      ON CONFLICT (chave_sessao) DO UPDATE SET codigo_empresa = excluded.codigo_empresa;
  END IF;
END $$;

-- NULL until the host (or the after-connect step) chose a company.
CREATE FUNCTION pkg_norva.get_empresa() RETURNS integer
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  SELECT codigo_empresa FROM norva_privado.empresa_sessao
   WHERE chave_sessao = norva_privado.chave_catalogo();
$$;

-- Screen rights --------------------------------------------------------------
-- The host decides the rights of the user on the screen it opens and hands
-- them over with set_direitos; a flag of 1 forbids the action.

CREATE FUNCTION pkg_norva.set_direitos(p_no_insert integer, p_no_update integer,
                                       p_no_delete integer) RETURNS void
  LANGUAGE sql VOLATILE AS $$
  SELECT set_config('norva.no_insert', coalesce(p_no_insert, 0)::text, false),
         set_config('norva.no_update', coalesce(p_no_update, 0)::text, false),
         set_config('norva.no_delete', coalesce(p_no_delete, 0)::text, false);
$$;

-- A right flag handed over by set_direitos; none counts as 0 (allowed).
CREATE FUNCTION pkg_norva.direito(p_nome text) RETURNS integer
  LANGUAGE sql STABLE AS $$
  SELECT coalesce(nullif(current_setting('norva.' || p_nome, true), '')::integer, 0);
$$;

CREATE FUNCTION pkg_norva.get_no_insert() RETURNS integer
  LANGUAGE sql STABLE AS $$ SELECT pkg_norva.direito('no_insert') $$;
CREATE FUNCTION pkg_norva.get_no_update() RETURNS integer
  LANGUAGE sql STABLE AS $$ SELECT pkg_norva.direito('no_update') $$;
CREATE FUNCTION pkg_norva.get_no_delete() RETURNS integer
  LANGUAGE sql STABLE AS $$ SELECT pkg_norva.direito('no_delete') $$;

-- National-language settings -------------------------------------------------
-- The client sends ISO dates and numbers with "."; day-first input is still
-- accepted for texts typed as dd/mm/yyyy, and to_char(…, 'D') uses ".".

CREATE FUNCTION norva.set_nls_parameters() RETURNS void
  LANGUAGE sql VOLATILE AS $$
  SELECT set_config('DateStyle', 'ISO, DMY', false),
         set_config('IntervalStyle', 'postgres', false),
         set_config('lc_numeric', 'C', false);
$$;

-- Company permission ---------------------------------------------------------
-- PL/pgSQL so that the view it reads may be created by a later file.

CREATE FUNCTION norva.permissao_empresa(p_codigo_empresa numeric) RETURNS integer
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN CASE WHEN EXISTS (SELECT 1 FROM norva.empresas_permitidas
                            WHERE codigo_empresa = p_codigo_empresa)
              THEN 1 ELSE 0 END;
END $$;

-- User texts for raw errors --------------------------------------------------
-- Display names: a table's or column's comment when it has one, else the
-- name with blanks and capitals.

CREATE FUNCTION pkg_erro.nome_legivel(p_nome text) RETURNS text
  LANGUAGE sql IMMUTABLE AS $$
  SELECT initcap(replace(lower(p_nome), '_', ' '));
$$;

CREATE FUNCTION pkg_erro.nome_tabela(p_tabela text) RETURNS text
  LANGUAGE sql STABLE AS $$
  SELECT coalesce(
    (SELECT obj_description(c.oid, 'pg_class')
       FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
      WHERE c.relname = p_tabela AND c.relkind IN ('r', 'p', 'v')
        AND (n.nspname LIKE 'norva%' OR n.nspname = 'public')
        AND obj_description(c.oid, 'pg_class') IS NOT NULL
      ORDER BY n.nspname LIMIT 1),
    pkg_erro.nome_legivel(p_tabela));
$$;

CREATE FUNCTION pkg_erro.nome_coluna(p_tabela text, p_coluna text) RETURNS text
  LANGUAGE sql STABLE AS $$
  SELECT coalesce(
    (SELECT col_description(c.oid, a.attnum)
       FROM pg_class c
       JOIN pg_namespace n ON n.oid = c.relnamespace
       JOIN pg_attribute a ON a.attrelid = c.oid AND a.attname = p_coluna
      WHERE c.relname = p_tabela AND col_description(c.oid, a.attnum) IS NOT NULL
        AND (n.nspname LIKE 'norva%' OR n.nspname = 'public')
      ORDER BY n.nspname LIMIT 1),
    pkg_erro.nome_legivel(p_coluna));
$$;

-- "a, b" of a key list, each column by its display name.
CREATE FUNCTION pkg_erro.nomes_colunas(p_tabela text, p_colunas text) RETURNS text
  LANGUAGE sql STABLE AS $$
  SELECT string_agg(pkg_erro.nome_coluna(p_tabela, btrim(c)), ', ' ORDER BY o)
    FROM unnest(string_to_array(p_colunas, ',')) WITH ORDINALITY AS t(c, o);
$$;

-- One of three texts by the session's language: the one the module set for
-- the session, else the host's LANGUAGE row before the module read it
-- (1 Portuguese, 2 Spanish, 3 English; Portuguese when none is set).
CREATE FUNCTION pkg_erro.no_idioma(p_pt text, p_es text, p_en text) RETURNS text
  LANGUAGE sql STABLE AS $$
  SELECT CASE coalesce(nullif(current_setting('norva.idioma', true), ''),
                       (SELECT max(c_value) FROM norva.norva_session WHERE name = '*BDE*LANGUAGE'))
           WHEN '2' THEN p_es
           WHEN '3' THEN p_en
           ELSE p_pt
         END;
$$;

-- A criterion statement stopped at the installation's time-out, in the
-- session's language.
CREATE FUNCTION pkg_erro.mensagem_tempo_limite() RETURNS text
  LANGUAGE sql STABLE AS $$
  SELECT pkg_erro.no_idioma(
           'A consulta passou do tempo limite e foi interrompida: restrinja o critério de seleção.',
           'La consulta superó el tiempo límite y fue interrumpida: restrinja el criterio de selección.',
           'The query ran past its time limit and was stopped: narrow the selection criterion.');
$$;

-- Turns a raw server message (with or without the "ERROR:" prefix and the
-- DETAIL/HINT/CONTEXT lines the client library adds) into the text shown to
-- the user. Known kinds are rewritten in the session's language (the
-- names of tables and columns are their descriptions); a server-formatted
-- message of another kind is reduced to its primary line, which for the
-- module's own refusals already is the user text; anything else comes back
-- unchanged. Never raises: the error form must always have a text to show.
CREATE FUNCTION pkg_erro.mensagem_erro(p_mensagem text) RETURNS text
  LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_linhas   text[];
  v_primaria text;
  v_detalhe  text;
  v_prefixo  boolean;
  m          text[];
  d          text[];
  v_tabela   text;
  v_coluna   text;
  v_comentario text;
BEGIN
  IF p_mensagem IS NULL OR btrim(p_mensagem) = '' THEN
    RETURN p_mensagem;
  END IF;

  v_linhas := regexp_split_to_array(btrim(p_mensagem, E' \r\n\t'), E'\r?\n');
  v_primaria := v_linhas[1];
  v_prefixo := v_primaria ~ '^(ERROR|ERRO|FATAL|PANIC):\s+';
  v_primaria := regexp_replace(v_primaria, '^(ERROR|ERRO|FATAL|PANIC):\s+', '');
  v_primaria := regexp_replace(v_primaria, '^[0-9A-Z]{5}:\s+', '');
  SELECT regexp_replace(l, '^(DETAIL|DETALHE):\s*', '') INTO v_detalhe
    FROM unnest(v_linhas) AS l WHERE l ~ '^(DETAIL|DETALHE):' LIMIT 1;

  -- Check constraint.
  m := regexp_match(v_primaria,
         '^new row for relation "([^"]+)" violates check constraint "([^"]+)"');
  IF m IS NOT NULL THEN
    SELECT obj_description(k.oid, 'pg_constraint'),
           (SELECT a.attname FROM pg_attribute a
             WHERE a.attrelid = k.conrelid AND a.attnum = k.conkey[1])
      INTO v_comentario, v_coluna
      FROM pg_constraint k JOIN pg_class c ON c.oid = k.conrelid
     WHERE k.conname = m[2] AND c.relname = m[1] AND cardinality(k.conkey) = 1
     LIMIT 1;
    IF v_coluna IS NOT NULL THEN
      RETURN format(pkg_erro.no_idioma('Valor não permitido para "%s" em %s.',
                                        'Valor no permitido para "%s" en %s.',
                                        'Value not allowed for "%s" in %s.'),
                    pkg_erro.nome_coluna(m[1], v_coluna), pkg_erro.nome_tabela(m[1]))
             || coalesce(' ' || v_comentario, '');
    END IF;
    SELECT obj_description(k.oid, 'pg_constraint') INTO v_comentario
      FROM pg_constraint k JOIN pg_class c ON c.oid = k.conrelid
     WHERE k.conname = m[2] AND c.relname = m[1] LIMIT 1;
    RETURN coalesce(pkg_erro.nome_tabela(m[1]) || ': ' || v_comentario,
                    format(pkg_erro.no_idioma('Os dados de %s não atendem à regra "%s".',
                                              'Los datos de %s no cumplen la regla "%s".',
                                              'The data of %s do not meet the rule "%s".'),
                           pkg_erro.nome_tabela(m[1]), pkg_erro.nome_legivel(m[2])));
  END IF;

  -- Unique key.
  m := regexp_match(v_primaria, '^duplicate key value violates unique constraint "([^"]+)"');
  IF m IS NOT NULL THEN
    SELECT t.relname INTO v_tabela
      FROM pg_class i JOIN pg_index x ON x.indexrelid = i.oid
      JOIN pg_class t ON t.oid = x.indrelid
     WHERE i.relname = m[1] LIMIT 1;
    d := regexp_match(coalesce(v_detalhe, ''), '^Key \((.*)\)=\((.*)\) already exists');
    IF d IS NOT NULL AND v_tabela IS NOT NULL THEN
      RETURN format(pkg_erro.no_idioma('Já existe um registro de %s com %s = %s.',
                                       'Ya existe un registro de %s con %s = %s.',
                                       'A record of %s with %s = %s already exists.'),
                    pkg_erro.nome_tabela(v_tabela), pkg_erro.nomes_colunas(v_tabela, d[1]), d[2]);
    END IF;
    RETURN format(pkg_erro.no_idioma('Já existe um registro de %s com os mesmos dados.',
                                     'Ya existe un registro de %s con los mismos datos.',
                                     'A record of %s with the same data already exists.'),
                  pkg_erro.nome_tabela(coalesce(v_tabela, m[1])));
  END IF;

  -- Foreign key, child side: the parent does not exist.
  m := regexp_match(v_primaria,
         '^insert or update on table "([^"]+)" violates foreign key constraint "([^"]+)"');
  IF m IS NOT NULL THEN
    d := regexp_match(coalesce(v_detalhe, ''),
           '^Key \((.*)\)=\((.*)\) is not present in table "([^"]+)"');
    IF d IS NOT NULL THEN
      RETURN format(pkg_erro.no_idioma('%s = %s não está cadastrado em %s (%s).',
                                       '%s = %s no está registrado en %s (%s).',
                                       '%s = %s is not registered in %s (%s).'),
                    pkg_erro.nomes_colunas(m[1], d[1]), d[2],
                    pkg_erro.nome_tabela(d[3]), pkg_erro.nome_tabela(m[1]));
    END IF;
    RETURN format(pkg_erro.no_idioma('%s refere-se a um registro que não existe (%s).',
                                     '%s se refiere a un registro que no existe (%s).',
                                     '%s refers to a record that does not exist (%s).'),
                  pkg_erro.nome_tabela(m[1]), pkg_erro.nome_legivel(m[2]));
  END IF;

  -- Foreign key, parent side: the row is still in use.
  m := regexp_match(v_primaria,
         '^update or delete on table "([^"]+)" violates foreign key constraint "([^"]+)" on table "([^"]+)"');
  IF m IS NOT NULL THEN
    RETURN format(pkg_erro.no_idioma('O registro de %s não pode ser excluído ou alterado: ainda é usado em %s.',
                                     'El registro de %s no puede ser eliminado o modificado: aún se usa en %s.',
                                     'The record of %s cannot be deleted or changed: it is still used in %s.'),
                  pkg_erro.nome_tabela(m[1]), pkg_erro.nome_tabela(m[3]));
  END IF;

  -- Not null.
  m := regexp_match(v_primaria,
         '^null value in column "([^"]+)" of relation "([^"]+)" violates not-null constraint');
  IF m IS NOT NULL THEN
    RETURN format(pkg_erro.no_idioma('Informe "%s" em %s.', 'Informe "%s" en %s.', 'Fill in "%s" in %s.'),
                  pkg_erro.nome_coluna(m[2], m[1]), pkg_erro.nome_tabela(m[2]));
  END IF;

  -- Input that does not fit its type.
  m := regexp_match(v_primaria, '^invalid input syntax for type ([a-z ]+?)(\([0-9, ]*\))?: "(.*)"$');
  IF m IS NOT NULL THEN
    RETURN format(CASE WHEN m[1] IN ('integer', 'bigint', 'smallint', 'numeric', 'double precision', 'real')
                         THEN pkg_erro.no_idioma('"%s" não é um número válido.', '"%s" no es un número válido.',
                                                 '"%s" is not a valid number.')
                       WHEN m[1] LIKE 'date%' OR m[1] LIKE 'timestamp%' OR m[1] LIKE 'time%'
                         THEN pkg_erro.no_idioma('"%s" não é uma data válida.', '"%s" no es una fecha válida.',
                                                 '"%s" is not a valid date.')
                       WHEN m[1] = 'boolean'
                         THEN pkg_erro.no_idioma('"%s" não é um valor lógico válido.',
                                                 '"%s" no es un valor lógico válido.',
                                                 '"%s" is not a valid logical value.')
                       ELSE pkg_erro.no_idioma('"%s" não é um valor válido.', '"%s" no es un valor válido.',
                                               '"%s" is not a valid value.') END, m[3]);
  END IF;
  m := regexp_match(v_primaria, '^date/time field value out of range: "(.*)"$');
  IF m IS NOT NULL THEN
    RETURN format(pkg_erro.no_idioma('"%s" não é uma data válida.', '"%s" no es una fecha válida.',
                                     '"%s" is not a valid date.'), m[1]);
  END IF;
  m := regexp_match(v_primaria, '^value too long for type character(?: varying)?\(([0-9]+)\)');
  IF m IS NOT NULL THEN
    RETURN format(pkg_erro.no_idioma('Texto longo demais: o campo aceita no máximo %s caracteres.',
                                     'Texto demasiado largo: el campo acepta como máximo %s caracteres.',
                                     'Text too long: the field takes at most %s characters.'), m[1]);
  END IF;
  IF v_primaria ~ '^numeric field overflow' OR v_primaria ~ '^(integer|smallint|bigint) out of range' THEN
    RETURN pkg_erro.no_idioma('Número grande demais para o campo.', 'Número demasiado grande para el campo.',
                              'Number too large for the field.');
  END IF;
  IF v_primaria ~ '^division by zero' THEN
    RETURN pkg_erro.no_idioma('Divisão por zero.', 'División por cero.', 'Division by zero.');
  END IF;
  -- Statements that carry a typed criterion run read-only.
  IF v_primaria ~ '^cannot execute .+ in a read-only transaction' THEN
    RETURN pkg_erro.no_idioma('Esta consulta só lê dados: o critério de seleção não pode alterá-los.',
                              'Esta consulta solo lee datos: el criterio de selección no puede modificarlos.',
                              'This query only reads data: the selection criterion cannot change them.');
  END IF;

  IF v_primaria ~ '^canceling statement due to statement timeout' THEN
    RETURN pkg_erro.mensagem_tempo_limite();
  END IF;
  -- Another session held what this statement needed past the lock time-out.
  IF v_primaria ~ '^canceling statement due to lock timeout' THEN
    RETURN pkg_erro.no_idioma(
      'Os dados estão em uso por outro usuário há mais tempo do que a espera permitida. Nada foi gravado: tente novamente.',
      'Los datos están en uso por otro usuario desde hace más tiempo que la espera permitida. No se grabó nada: intente nuevamente.',
      'Another user has held these data longer than the allowed wait. Nothing was saved: try again.');
  END IF;
  -- Row-level security: a row written into a company the user may not use.
  IF v_primaria ~ '^new row violates row-level security policy' THEN
    RETURN pkg_erro.no_idioma(
      'O registro pertence a uma empresa que o usuário não tem permissão para usar. Nada foi gravado.',
      'El registro pertenece a una empresa que el usuario no tiene permiso para usar. No se grabó nada.',
      'The record belongs to a company the user is not allowed to use. Nothing was saved.');
  END IF;

  IF v_prefixo THEN
    RETURN v_primaria;
  END IF;
  RETURN p_mensagem;
EXCEPTION WHEN OTHERS THEN
  RETURN p_mensagem;
END $$;

-- Accounting inconsistencies -------------------------------------------------
-- A checking routine collects what it found with registra(); grava copies
-- the collected rows into the session's inconsistency list, which the error
-- form shows; zera empties both. The collection is a session-private table
-- that only these functions reach, so the module needs no temporary tables.
-- Rows collected inside a transaction that is later rolled back go with the
-- rollback: a check that raises must collect in an earlier, committed step.

CREATE FUNCTION pkg_inconsistencia_contabil.registra(
    p_codigo_empresa integer, p_data date, p_chave text, p_especie text,
    p_documento text, p_descricao_erro text) RETURNS void
  LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  INSERT INTO norva_privado.inconsistencia_coletada
         (codigo_empresa, data, chave, especie, documento, descricao_erro)
  VALUES (p_codigo_empresa, p_data, p_chave, p_especie, p_documento, p_descricao_erro);
$$;

CREATE FUNCTION pkg_inconsistencia_contabil.grava_inconsistencia() RETURNS void
  LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  INSERT INTO norva_fis.inconsistencia_contabilizacao
         (codigo_empresa, data, chave, especie, documento, descricao_erro)
  SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
    FROM norva_privado.inconsistencia_coletada
   WHERE chave_sessao = norva.chave_sessao();
  DELETE FROM norva_privado.inconsistencia_coletada WHERE chave_sessao = norva.chave_sessao();
$$;

CREATE FUNCTION pkg_inconsistencia_contabil.zera_inconsistencia() RETURNS void
  LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  DELETE FROM norva_privado.inconsistencia_coletada WHERE chave_sessao = norva.chave_sessao();
  DELETE FROM norva_fis.inconsistencia_contabilizacao;
$$;

-- Installation configuration (one row) ---------------------------------------

CREATE TABLE norva.config_norva (
  id_config_norva               integer PRIMARY KEY DEFAULT 1 CHECK (id_config_norva = 1),
  -- 0 = write the audit log; any other value (or none) = do not.
  ativa_log_auditoria           smallint,
  utiliza_baixa_solicit_compra  smallint NOT NULL DEFAULT 0 CHECK (utiliza_baixa_solicit_compra IN (0, 1)),
  utiliza_grupo_contas          smallint NOT NULL DEFAULT 0 CHECK (utiliza_grupo_contas IN (0, 1)),
  utiliza_lead_time             smallint NOT NULL DEFAULT 0 CHECK (utiliza_lead_time IN (0, 1)),
  plano_contas_unificado        smallint NOT NULL DEFAULT 0 CHECK (plano_contas_unificado IN (0, 1)),
  data_solicitacao_compra       smallint NOT NULL DEFAULT 0 CHECK (data_solicitacao_compra IN (0, 1)),
  utiliza_replicacao_dados      smallint NOT NULL DEFAULT 0 CHECK (utiliza_replicacao_dados IN (0, 1)),
  codigo_pais_empresa           integer,
  mascara_cnpj                  varchar(30),
  moeda_nacional                integer,
  moeda_estrangeira1            integer
);
COMMENT ON TABLE norva.config_norva IS 'Configuração';

-- Audit log ------------------------------------------------------------------

CREATE TABLE norva.log_norva (
  id_log_norva bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  usuario      varchar(128) NOT NULL DEFAULT norva.usuario_atual(),
  data         timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  form         varchar(100),
  action       varchar(100),
  observacao   text
);
COMMENT ON TABLE norva.log_norva IS 'Log de auditoria';

-- E-mail queue ---------------------------------------------------------------

CREATE TABLE norva.processo_notificacao (
  id_processo_notificacao integer PRIMARY KEY,
  descricao               varchar(100) NOT NULL,
  remetente_default       varchar(200) CHECK (remetente_default !~ '[\r\n]')
);
COMMENT ON TABLE norva.processo_notificacao IS 'Processo de notificação';

CREATE SEQUENCE norva.sq_auto_texto;
CREATE TABLE norva.auto_texto (
  id_auto_texto           integer PRIMARY KEY DEFAULT nextval('norva.sq_auto_texto'),
  id_processo_notificacao integer NOT NULL REFERENCES norva.processo_notificacao,
  nome                    varchar(100) NOT NULL,
  assunto                 varchar(500),
  mensagem                text
);
ALTER SEQUENCE norva.sq_auto_texto OWNED BY norva.auto_texto.id_auto_texto;
COMMENT ON TABLE norva.auto_texto IS 'Modelo de e-mail';

CREATE SEQUENCE norva.sq_notificacao;
CREATE SEQUENCE norva.sq_notificacao_anexo;

-- Addresses never hold line breaks: the sender would take them for headers.
CREATE TABLE norva.notificacao (
  id_notificacao          numeric(12) PRIMARY KEY,
  id_processo_notificacao integer NOT NULL REFERENCES norva.processo_notificacao,
  data_criacao            timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  usuario_criacao         varchar(128) NOT NULL DEFAULT norva.usuario_atual(),
  tipo                    char(1) NOT NULL DEFAULT 'E' CHECK (tipo = 'E'),
  remetente               varchar(200) CHECK (remetente !~ '[\r\n]'),
  destinatario            varchar(4000) CHECK (destinatario !~ '[\r\n]'),
  assunto                 varchar(500),
  mensagem                text,
  enviado                 smallint NOT NULL DEFAULT 0 CHECK (enviado IN (0, 1)),
  tabela                  varchar(100),
  chave                   varchar(100),
  codigo_empresa          integer
);
COMMENT ON TABLE norva.notificacao IS 'Notificação (e-mail)';

CREATE TABLE norva.notificacao_anexo (
  id_notificacao_anexo numeric(12) PRIMARY KEY DEFAULT nextval('norva.sq_notificacao_anexo'),
  id_notificacao       numeric(12) NOT NULL REFERENCES norva.notificacao ON DELETE CASCADE,
  anexo                bytea,
  nome_arquivo         varchar(255) NOT NULL
);
CREATE INDEX ON norva.notificacao_anexo (id_notificacao);
COMMENT ON TABLE norva.notificacao_anexo IS 'Anexo de notificação';
