-- What no session of the application may do to the others, and what it may
-- store.
--
-- Database-level settings and privileges belong to one database: a copy made
-- with CREATE DATABASE ... TEMPLATE, or a database a dump is restored into,
-- has none of them. norva_privado.protege_banco() applies them to the
-- database it runs in; db/load.sh runs it for every database it creates (here,
-- below) and the tests for every copy they make. Only its owner runs it.
--
-- Time-outs, for every session of the database (the application's logins
-- inherit the application role and switch to it with SET ROLE, so a setting
-- of that role would never reach them):
--   idle_in_transaction_session_timeout  2 min: a session that keeps a
--       transaction open and does nothing is ended, and the row and table
--       locks it held are released;
--   lock_timeout                         1 min: no statement waits longer
--       for a lock another session holds (the purchase's own lock keeps its
--       shorter wait, norva.espera_trava_processo, and its own message);
--   statement_timeout                    5 min: far above the module's
--       longest statement (the quotation map of 30 participants x 5,000
--       materials opens in about a second).
-- These are the defaults a session starts with; a session may still choose
-- others for itself. One that then keeps its locks is ended when another
-- buyer's wait fails (940_travas_abandonadas.sql), by these limits as the
-- database sets them.
--
-- Storage: temp_file_limit 1 GB per session (only a superuser may raise it);
-- large objects, which outlive the session and belong to no company, cannot
-- be created (the module keeps files in bytea columns); no temporary tables
-- (without them no session can put a table of its own in front of one an
-- unqualified name means).

CREATE FUNCTION norva_privado.protege_banco() RETURNS void
  LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  banco text := current_database();
BEGIN
  EXECUTE format('REVOKE TEMPORARY ON DATABASE %I FROM PUBLIC', banco);
  EXECUTE format('ALTER DATABASE %I SET idle_in_transaction_session_timeout = %L', banco, '2min');
  EXECUTE format('ALTER DATABASE %I SET lock_timeout = %L', banco, '1min');
  EXECUTE format('ALTER DATABASE %I SET statement_timeout = %L', banco, '5min');
  EXECUTE format('ALTER DATABASE %I SET temp_file_limit = %L', banco, '1GB');
END $$;
REVOKE ALL ON FUNCTION norva_privado.protege_banco() FROM PUBLIC;

-- Functions of the catalogue are the database's own: copies keep these.
REVOKE EXECUTE ON FUNCTION pg_catalog.lo_create(oid), pg_catalog.lo_creat(integer),
                           pg_catalog.lo_from_bytea(oid, bytea), pg_catalog.lo_import(text),
                           pg_catalog.lo_import(text, oid)
  FROM PUBLIC;

SELECT norva_privado.protege_banco();
