-- Dates a backup can load again.
--
-- PostgreSQL's own date arithmetic refuses a result past the date type's
-- range, but orafce's (add_months, last_day, next_day, and trunc and round
-- of a date) computes one anyway from infinity or a date near the ends of
-- the range: oracle.add_months('infinity', 1) gives 5881610-08-11, a value
-- the server stores and prints but will not read back, so a dump holding it
-- no longer loads. Those functions are reached here only through checked
-- ones of the same name, found first on the search path, and every date
-- column refuses a value outside the range.

-- The date itself (or none) when the date type can read it back, infinity
-- included; otherwise the same refusal as PostgreSQL's own arithmetic.
CREATE FUNCTION norva.data_no_intervalo(p_data date) RETURNS date
  LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
BEGIN
  IF p_data IS NULL OR p_data IN ('infinity', '-infinity')
     OR p_data BETWEEN date '4714-11-24 BC' AND date '5874897-12-31' THEN
    RETURN p_data;
  END IF;
  RAISE EXCEPTION 'date out of range' USING ERRCODE = 'datetime_field_overflow';
END $$;

DO $$
DECLARE
  f record;
BEGIN
  FOR f IN
    SELECT p.oid::regprocedure AS original, p.proname AS nome,
           pg_get_function_identity_arguments(p.oid) AS argumentos,
           (SELECT string_agg('$' || i, ', ' ORDER BY i) FROM generate_series(1, p.pronargs) i) AS valores
      FROM pg_proc p
     WHERE p.pronamespace = 'oracle'::regnamespace AND p.prorettype = 'date'::regtype
       AND p.prolang = (SELECT oid FROM pg_language WHERE lanname = 'c')
       AND p.proname IN ('add_months', 'last_day', 'next_day', 'trunc', 'round')
  LOOP
    EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC', f.original);
    -- Owner-rights: the original is out of the caller's reach.
    EXECUTE format('CREATE FUNCTION public.%I(%s) RETURNS date'
                   ' LANGUAGE sql IMMUTABLE PARALLEL SAFE SECURITY DEFINER'
                   ' SET search_path = pg_catalog, pg_temp'
                   ' AS %L',
                   f.nome, f.argumentos,
                   format('SELECT norva.data_no_intervalo(oracle.%I(%s))', f.nome, f.valores));
    EXECUTE format('REVOKE ALL ON FUNCTION public.%I(%s) FROM PUBLIC', f.nome, f.argumentos);
    EXECUTE format('GRANT EXECUTE ON FUNCTION public.%I(%s) TO norva_user', f.nome, f.argumentos);
  END LOOP;
END $$;

-- Every stored date of the module stays inside the range.
DO $$
DECLARE
  c record;
BEGIN
  FOR c IN
    SELECT a.attrelid::regclass AS tabela, a.attname AS coluna, cl.relname AS nome_tabela
      FROM pg_attribute a
      JOIN pg_class cl ON cl.oid = a.attrelid AND cl.relkind IN ('r', 'p')
      JOIN pg_namespace n ON n.oid = cl.relnamespace
     WHERE (n.nspname LIKE 'norva%')
       AND a.atttypid = 'date'::regtype AND a.attnum > 0 AND NOT a.attisdropped
     ORDER BY 1, 2
  LOOP
    EXECUTE format('ALTER TABLE %s ADD CONSTRAINT %I CHECK (norva.data_no_intervalo(%I) IS NOT DISTINCT FROM %I)',
                   c.tabela, left('ck_' || c.nome_tabela || '_' || c.coluna || '_intervalo', 63),
                   c.coluna, c.coluna);
  END LOOP;
END $$;
