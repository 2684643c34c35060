-- Session-private tables.
--
-- Some tables hold rows that belong to one database session only (the host's
-- hand-over rows, IN-lists, accounting inconsistencies). Each is a base table
-- keyed by norva.chave_sessao() behind an updatable view of the table's own
-- name that shows and changes the current session's rows only. The key joins
-- the backend pid with the backend's start time, so a reused pid never sees
-- the rows of a session that ended. The views are security barriers: a
-- condition of the caller's (a function of its own) runs only on the rows
-- the view lets through.

CREATE SCHEMA norva_privado;

-- A session's key: its backend pid and its start time in microseconds since
-- the epoch. Nothing in it depends on the time zone of the session that
-- builds it, so every session computes the same key for the same backend.
CREATE FUNCTION norva_privado.chave(p_pid integer, p_inicio timestamptz) RETURNS text
  LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT p_pid::text || '@' || (extract(epoch FROM p_inicio) * 1000000)::bigint::text;
$$;

-- This backend's key as the catalogue gives it; for owner-rights functions.
-- The statistics of this one backend are read directly, not through the
-- view of every backend.
CREATE FUNCTION norva_privado.chave_catalogo() RETURNS text
  LANGUAGE sql STABLE PARALLEL RESTRICTED SET search_path = pg_catalog, pg_temp AS $$
  SELECT norva_privado.chave(pid, backend_start)
    FROM pg_catalog.pg_stat_get_activity(pg_catalog.pg_backend_pid());
$$;

-- SECURITY DEFINER: under SET ROLE the session's own row of the statistics
-- is hidden from the role, and its start time is what makes the key unique.
-- The key is taken from the catalogue at every call, never from anything a
-- session can set: a session cannot choose a key, not even one with its own
-- pid and another start time (that of an ended session whose pid it reuses).
-- Temporary objects come last on the search path, so nothing of the
-- session's own can stand in for the catalogue's.
CREATE FUNCTION norva.chave_sessao() RETURNS text
  LANGUAGE sql STABLE PARALLEL RESTRICTED SECURITY DEFINER
  SET search_path = pg_catalog, pg_temp AS $$
  SELECT norva_privado.chave_catalogo();
$$;

-- Rows left by sessions that no longer exist. Only the owner runs it (the
-- database's maintenance): it deletes rows of every session.
CREATE FUNCTION norva.limpa_sessoes_encerradas() RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  vivas text[];
BEGIN
  SELECT array_agg(norva_privado.chave(pid, backend_start))
    INTO vivas FROM pg_catalog.pg_stat_activity WHERE backend_start IS NOT NULL;
  DELETE FROM norva_privado.norva_session WHERE chave_sessao <> ALL (vivas);
  DELETE FROM norva_privado.clausula_in WHERE chave_sessao <> ALL (vivas);
  DELETE FROM norva_privado.inconsistencia_contabilizacao WHERE chave_sessao <> ALL (vivas);
  DELETE FROM norva_privado.inconsistencia_coletada WHERE chave_sessao <> ALL (vivas);
  DELETE FROM norva_privado.empresa_sessao WHERE chave_sessao <> ALL (vivas);
END $$;

-- Host hand-over rows ("*BDE*" + name, value, order).
CREATE TABLE norva_privado.norva_session (
  chave_sessao text NOT NULL DEFAULT norva.chave_sessao(),
  name         varchar(200) NOT NULL,
  c_value      varchar(4000),
  n_value      numeric
);
CREATE INDEX ON norva_privado.norva_session (chave_sessao);

CREATE VIEW norva.norva_session WITH (security_barrier) AS
  SELECT name, c_value, n_value
    FROM norva_privado.norva_session
   WHERE chave_sessao = norva.chave_sessao()
  WITH CASCADED CHECK OPTION;

-- IN-lists: ids passed to SQL under a numeric key.
CREATE TABLE norva_privado.clausula_in (
  chave_sessao text NOT NULL DEFAULT norva.chave_sessao(),
  chave        integer NOT NULL,
  numero       numeric,
  data         timestamp(0),
  caracter     varchar(4000)
);
CREATE INDEX ON norva_privado.clausula_in (chave_sessao, chave);

CREATE VIEW norva.clausula_in WITH (security_barrier) AS
  SELECT chave, numero, data, caracter
    FROM norva_privado.clausula_in
   WHERE chave_sessao = norva.chave_sessao()
  WITH CASCADED CHECK OPTION;

-- Accounting inconsistencies found by the online-accounting check.
CREATE TABLE norva_privado.inconsistencia_contabilizacao (
  chave_sessao   text NOT NULL DEFAULT norva.chave_sessao(),
  codigo_empresa integer,
  data           date,
  chave          varchar(100),
  especie        varchar(30),
  documento      varchar(60),
  -- Bounded like every text the application role hands to an owner-rights
  -- routine (pkg_inconsistencia_contabil.registra writes it).
  descricao_erro varchar(4000)
);
CREATE INDEX ON norva_privado.inconsistencia_contabilizacao (chave_sessao);

CREATE VIEW norva_fis.inconsistencia_contabilizacao WITH (security_barrier) AS
  SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
    FROM norva_privado.inconsistencia_contabilizacao
   WHERE chave_sessao = norva.chave_sessao()
  WITH CASCADED CHECK OPTION;

-- What a checking routine collected and has not yet written to the list
-- above, row for row of the same shape; reached only through
-- pkg_inconsistencia_contabil.
CREATE TABLE norva_privado.inconsistencia_coletada (
  LIKE norva_privado.inconsistencia_contabilizacao INCLUDING DEFAULTS
);
CREATE INDEX ON norva_privado.inconsistencia_coletada (chave_sessao);

-- The session's current company, written only by pkg_norva.set_empresa
-- after its check. Its key is taken from the catalogue each time, never
-- from a setting the session could change.
CREATE TABLE norva_privado.empresa_sessao (
  chave_sessao   text PRIMARY KEY,
  codigo_empresa integer NOT NULL
);
