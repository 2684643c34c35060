-- No login of the application may lock a table of the module for itself.
--
-- LOCK TABLE in any mode that stops others (SHARE and stronger; ROW SHARE
-- too) needs UPDATE, DELETE or TRUNCATE on the table as a whole; UPDATE on
-- its columns is not enough. A row update and SELECT ... FOR UPDATE need only
-- the columns. So the application role updates every table column by column,
-- and truncates and deletes nothing: the module's deletes run in owner-rights
-- routines (950_exclusoes.sql). A lock on a view locks the tables under it,
-- checked with the view owner's rights: the views follow the same rule. What
-- a login may still take is ROW EXCLUSIVE (with INSERT), which stops no
-- reader or writer of rows.
--
-- This file runs last: a column added by any file before it gets its grant
-- here. Run again, it grants the columns added since.
DO $$
DECLARE
  r record;
BEGIN
  FOR r IN
    SELECT c.oid::regclass AS relacao,
           string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) AS colunas
      FROM pg_class c
      JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
     WHERE c.relkind IN ('r', 'p', 'v')
       AND has_any_column_privilege('norva_user', c.oid, 'UPDATE')
     GROUP BY c.oid
  LOOP
    EXECUTE format('REVOKE UPDATE, TRUNCATE ON %s FROM norva_user', r.relacao);
    EXECUTE format('GRANT UPDATE (%s) ON %s TO norva_user', r.colunas, r.relacao);
  END LOOP;
  FOR r IN
    SELECT c.oid::regclass AS relacao
      FROM pg_class c
     WHERE c.relkind IN ('r', 'p', 'v')
       AND (has_table_privilege('norva_user', c.oid, 'DELETE') OR has_table_privilege('norva_user', c.oid, 'TRUNCATE'))
  LOOP
    EXECUTE format('REVOKE DELETE, TRUNCATE ON %s FROM norva_user', r.relacao);
  END LOOP;
END $$;
