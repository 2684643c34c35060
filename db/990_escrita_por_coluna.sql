-- No login of the application may lock a table of the module for itself.
--
-- LOCK TABLE in any mode that stops others (SHARE and stronger; ROW SHARE
-- too) needs UPDATE, DELETE or TRUNCATE on the table as a whole; UPDATE on
-- its columns is not enough. A row update and SELECT ... FOR UPDATE need only
-- the columns. So the application role updates every table column by column,
-- truncates nothing, and deletes only from the tables the module deletes
-- from. Those stay lockable (DELETE is a right on the whole table); a login
-- that holds such a lock is ended by norva.encerra_travas_abandonadas
-- (940_travas_abandonadas.sql) once it overstays the database's limits. A
-- lock on a view locks the tables under it, checked with the view owner's
-- rights: the views follow the same rule.
--
-- This file runs last: a column added by any file before it gets its grant
-- here. Run again, it grants the columns added since.
DO $$
DECLARE
  -- Where the module (its screens, its routines, the session services the
  -- host and the runtime call) deletes rows itself; cascades run as the
  -- tables' owner and need no right of the application role.
  apaga constant regclass[] := ARRAY[
    'norva.clausula_in', 'norva.norva_session',
    'norva_mat.processo_compra', 'norva_mat.cotacao_compra', 'norva_mat.cotacao_compra_fornecedor',
    'norva_mat.cotacao_compra_material',
    'norva_mat.hist_alt_cotacao_compra', 'norva_mat.ordem_compra', 'norva_mat.item_compra',
    'norva_mat.pagamento_compra', 'norva_mat.condicao_pagamento_compra',
    'norva_mat.condicao_pagamento_compra_item', 'norva_mat.solicitacao_compra',
    'norva_mat.solicitacao_compra_anexos', 'norva_fin.pagamento_fatura']::regclass[];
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
    EXECUTE format('REVOKE TRUNCATE ON %s FROM norva_user', r.relacao);
    IF r.relacao <> ALL (apaga) THEN
      EXECUTE format('REVOKE DELETE ON %s FROM norva_user', r.relacao);
    END IF;
  END LOOP;
END $$;
