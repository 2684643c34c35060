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
