-- The application role reaches every object of the ERP schemas; the
-- session-private base tables only through their views.
DO $$
DECLARE
  s text;
BEGIN
  FOREACH s IN ARRAY ARRAY['norva','norva_mat','norva_fin','norva_fis','norva_ger',
                           'norva_rh','norva_ven','norva_man']
  LOOP
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO norva_user', s);
    EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I TO norva_user', s);
    EXECUTE format('GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA %I TO norva_user', s);
    EXECUTE format('GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA %I TO norva_user', s);
  END LOOP;
  FOR s IN SELECT nspname FROM pg_namespace WHERE nspname LIKE 'pkg\_%'
  LOOP
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO norva_user', s);
    EXECUTE format('GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA %I TO norva_user', s);
    EXECUTE format('GRANT EXECUTE ON ALL PROCEDURES IN SCHEMA %I TO norva_user', s);
  END LOOP;
END $$;
REVOKE ALL ON SCHEMA norva_privado FROM PUBLIC;
-- The clean-up deletes rows of every session: its owner's alone.
REVOKE EXECUTE ON FUNCTION norva.limpa_sessoes_encerradas() FROM PUBLIC, norva_user;

-- Company permission is administration: the application role reads it, and
-- only the administrative role writes it.
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON norva.usuario_empresa FROM norva_user;
GRANT USAGE ON SCHEMA norva TO norva_admin;
GRANT SELECT, INSERT, UPDATE, DELETE ON norva.usuario_empresa TO norva_admin;

-- The company register says which companies exist and which are another's
-- branches: every company's orders and account charts lean on it, and the
-- module only reads it. Keeping it is administration too.
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON norva_fis.empresa, norva_fis.filial FROM norva_user;
GRANT USAGE ON SCHEMA norva_fis TO norva_admin;
GRANT SELECT, INSERT, UPDATE ON norva_fis.empresa, norva_fis.filial TO norva_admin;

-- orafce. Its packages (dbms_alert, dbms_pipe, dbms_output, utl_file, the
-- plv* helpers, ...) hold state shared between sessions, reach files or run
-- as their owner without a fixed search path: the module calls none of them,
-- and nobody but the owner may. Its Oracle-compatible functions in the
-- schema "oracle" stay: they are pure functions of their arguments (none runs
-- with its owner's rights), the module's statements call some of them
-- (trunc and round of dates, through the checked functions of
-- 920_datas.sql; to_date, to_char, substr, lpad, rpad, btrim)
-- and criteria typed in the Oracle dialect (nvl, decode, add_months,
-- last_day, sysdate) go on working. Of its views only "dual" stays.
DO $$
DECLARE
  r record;
BEGIN
  FOR r IN
    SELECT DISTINCT n.nspname
      FROM pg_depend d
      JOIN pg_extension e ON e.oid = d.refobjid AND e.extname = 'orafce'
      JOIN pg_proc p ON d.classid = 'pg_proc'::regclass AND p.oid = d.objid
      JOIN pg_namespace n ON n.oid = p.pronamespace
     WHERE d.deptype = 'e' AND n.nspname NOT IN ('oracle', 'pg_catalog', 'public')
  LOOP
    EXECUTE format('REVOKE ALL ON SCHEMA %I FROM PUBLIC', r.nspname);
    EXECUTE format('REVOKE ALL ON ALL FUNCTIONS IN SCHEMA %I FROM PUBLIC', r.nspname);
    EXECUTE format('REVOKE ALL ON ALL TABLES IN SCHEMA %I FROM PUBLIC', r.nspname);
  END LOOP;
  FOR r IN
    SELECT c.oid::regclass AS relacao
      FROM pg_depend d
      JOIN pg_extension e ON e.oid = d.refobjid AND e.extname = 'orafce'
      JOIN pg_class c ON d.classid = 'pg_class'::regclass AND c.oid = d.objid
      JOIN pg_namespace n ON n.oid = c.relnamespace
     WHERE d.deptype = 'e' AND n.nspname = 'oracle' AND c.relname <> 'dual'
  LOOP
    EXECUTE format('REVOKE ALL ON %s FROM PUBLIC', r.relacao);
  END LOOP;
  -- Whatever is left must not run as its owner on the caller's search path.
  FOR r IN
    SELECT p.oid::regprocedure AS funcao
      FROM pg_depend d
      JOIN pg_extension e ON e.oid = d.refobjid AND e.extname = 'orafce'
      JOIN pg_proc p ON d.classid = 'pg_proc'::regclass AND p.oid = d.objid
     WHERE d.deptype = 'e' AND p.prosecdef
  LOOP
    EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC', r.funcao);
  END LOOP;
END $$;
