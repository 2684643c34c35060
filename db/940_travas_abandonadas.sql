-- Locks a login keeps for good.
--
-- The time-outs of 930_limites_banco.sql are defaults a session may turn off
-- for itself (SET idle_in_transaction_session_timeout = 0) and then keep the
-- rows it locked. The session that waits on such a holder ends it: when a
-- buyer's wait for a lock fails, the module calls
-- norva.encerra_travas_abandonadas() and, when it ended a session, waits
-- once more. It ends the sessions of the application's logins
-- (members of norva_user, never a superuser, never the caller) in this
-- database that
--   - sit in a transaction doing nothing for longer than the database's
--     idle_in_transaction_session_timeout, or
--   - hold a lock another session waits for, or one a session may wait for
--     (row locks, rows written, a table lock: anything beyond reading), in a
--     transaction older than the database's statement_timeout and
--     idle_in_transaction_session_timeout together (longer than any
--     transaction the database's own limits let the module keep while it
--     works). The caller's own wait has ended when it calls, so its holder
--     is known only by what it holds.
-- The limits are the database's (ALTER DATABASE ... SET), read from the
-- catalogue: what a session set for itself counts for nothing here. Without
-- them nothing is ended.

-- The database's setting of a time-out, or null when it sets none (or 0).
-- A value without a unit is in milliseconds.
CREATE FUNCTION norva_privado.limite_do_banco(p_nome text) RETURNS interval
  LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $$
  SELECT CASE WHEN v ~ '^[0-9]+$' THEN (v || ' ms')::interval ELSE v::interval END
    FROM (SELECT substr(c, length(p_nome) + 2) AS v
            FROM pg_db_role_setting s, unnest(s.setconfig) c
           WHERE s.setdatabase = (SELECT oid FROM pg_database WHERE datname = current_database())
             AND s.setrole = 0
             AND c LIKE p_nome || '=%') d
   WHERE v !~ '^0+$';
$$;
REVOKE ALL ON FUNCTION norva_privado.limite_do_banco(text) FROM PUBLIC;

-- Runs as the installing superuser, who may end any session (the
-- application role may not); how many sessions it ended.
CREATE FUNCTION norva.encerra_travas_abandonadas() RETURNS integer
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v_ociosa    interval := norva_privado.limite_do_banco('idle_in_transaction_session_timeout');
  v_comando   interval := norva_privado.limite_do_banco('statement_timeout');
  v_agora     timestamptz := clock_timestamp();
  v_encerradas integer := 0;
  v_pid       integer;
BEGIN
  FOR v_pid IN
    SELECT a.pid
      FROM pg_stat_activity a
      JOIN pg_roles u ON u.oid = a.usesysid
     WHERE a.datname = current_database()
       AND a.backend_type = 'client backend'
       AND a.pid <> pg_backend_pid()
       AND NOT u.rolsuper
       AND pg_has_role(u.oid, 'norva_user', 'MEMBER')
       AND ((a.state IN ('idle in transaction', 'idle in transaction (aborted)')
             AND v_agora - a.state_change > v_ociosa)
         OR (v_agora - a.xact_start > v_comando + v_ociosa
             AND (a.pid IN (SELECT unnest(pg_blocking_pids(b.pid)) FROM pg_stat_activity b
                             WHERE b.datname = current_database())
               OR a.pid IN (SELECT l.pid FROM pg_locks l
                             WHERE l.locktype = 'relation' AND l.granted AND l.mode <> 'AccessShareLock'))))
  LOOP
    IF pg_terminate_backend(v_pid) THEN
      v_encerradas := v_encerradas + 1;
    END IF;
  END LOOP;
  RETURN v_encerradas;
END $$;
REVOKE ALL ON FUNCTION norva.encerra_travas_abandonadas() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION norva.encerra_travas_abandonadas() TO norva_user;
