-- Extensions, schemas and the application role.
-- Roles are cluster-wide: created only when missing, so several databases
-- of one cluster can be loaded.

CREATE EXTENSION IF NOT EXISTS orafce;

CREATE SCHEMA norva;
CREATE SCHEMA norva_mat;
CREATE SCHEMA norva_fin;
CREATE SCHEMA norva_fis;
CREATE SCHEMA norva_ger;
CREATE SCHEMA norva_rh;
CREATE SCHEMA norva_ven;
CREATE SCHEMA norva_man;

DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'norva_user') THEN
    CREATE ROLE norva_user NOLOGIN;
  END IF;
  -- Administration: which companies each user may work in.
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'norva_admin') THEN
    CREATE ROLE norva_admin NOLOGIN;
  END IF;
END $$;

-- The database user of a session, as the ERP spells user names.
CREATE FUNCTION norva.usuario_atual() RETURNS text
  LANGUAGE sql STABLE AS $$ SELECT upper(session_user::text) $$;
