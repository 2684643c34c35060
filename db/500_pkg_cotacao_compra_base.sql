-- Purchasing packages: schemas and the guards every routine starts with.
--
-- The routines neither commit nor roll back: the client runs them inside its
-- own transaction together with the re-read of the map, and a refusal
-- (RAISE EXCEPTION with the user text) undoes the whole step.
--
-- Serialisation: whatever a routine is given (a quotation id or a process
-- year and number), it first locks the process row. One row per purchase is
-- the single mutex, so determining winners, closing, reopening and
-- renumbering of the same purchase run one after the other in any mix, and
-- the second caller sees what the first committed (each statement of a
-- volatile PL/pgSQL function takes a fresh snapshot under READ COMMITTED).

CREATE SCHEMA pkg_cotacao_compra;
CREATE SCHEMA pkg_cotacao_compra_material;
CREATE SCHEMA pkg_cotacao_compra_fornecedor;

-- How long a writer waits for a purchase another buyer holds: a setting of
-- the session or database (norva.espera_trava_processo), 10 seconds when
-- none is set. Past it the buyer is told to try again, as for a row another
-- user changed, instead of a bare lock time-out.
CREATE FUNCTION pkg_cotacao_compra.espera_trava() RETURNS text
  LANGUAGE sql STABLE AS $$
  SELECT coalesce(nullif(current_setting('norva.espera_trava_processo', true), ''), '10s');
$$;

-- Only a process of a company the session's user may use: the policy says
-- so to the application role, the test here to the owner-rights routines
-- that lock a process through this one.
CREATE FUNCTION pkg_cotacao_compra.trava_processo(p_ano_processo numeric, p_numero_processo numeric)
  RETURNS norva_mat.processo_compra
  LANGUAGE plpgsql AS $$
DECLARE
  v_processo norva_mat.processo_compra;
  v_espera   text := current_setting('lock_timeout');
BEGIN
  PERFORM set_config('lock_timeout', pkg_cotacao_compra.espera_trava(), true);
  BEGIN
    SELECT * INTO v_processo
      FROM norva_mat.processo_compra
     WHERE ano_processo = p_ano_processo::integer AND numero_processo = p_numero_processo::integer
       AND codigo_empresa = ANY (norva.empresas_da_sessao())
       FOR UPDATE;
  EXCEPTION WHEN lock_not_available THEN
    RAISE EXCEPTION 'O Processo de Compra %/% está sendo alterado por outro usuário! Por favor, tente novamente.',
      p_ano_processo, p_numero_processo USING ERRCODE = 'lock_not_available';
  END;
  PERFORM set_config('lock_timeout', v_espera, true);
  IF v_processo.ano_processo IS NULL THEN
    RAISE EXCEPTION 'Processo de compra %/% não encontrado.', p_ano_processo, p_numero_processo;
  END IF;
  RETURN v_processo;
END $$;

CREATE FUNCTION pkg_cotacao_compra.trava_cotacao(p_id_cotacao_compra numeric)
  RETURNS norva_mat.processo_compra
  LANGUAGE plpgsql AS $$
DECLARE
  v_cotacao norva_mat.cotacao_compra;
BEGIN
  SELECT * INTO v_cotacao FROM norva_mat.cotacao_compra WHERE id_cotacao_compra = p_id_cotacao_compra::integer;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Cotação de compra % não encontrada.', p_id_cotacao_compra;
  END IF;
  RETURN pkg_cotacao_compra.trava_processo(v_cotacao.ano_processo, v_cotacao.numero_processo);
END $$;

CREATE FUNCTION pkg_cotacao_compra.id_cotacao(p_processo norva_mat.processo_compra)
  RETURNS integer
  LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_id integer;
BEGIN
  SELECT id_cotacao_compra INTO v_id
    FROM norva_mat.cotacao_compra
   WHERE ano_processo = p_processo.ano_processo AND numero_processo = p_processo.numero_processo;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'O processo de compra %/% não possui cotação.',
      p_processo.ano_processo, p_processo.numero_processo;
  END IF;
  RETURN v_id;
END $$;

-- Winners and item rows are frozen once the purchase has orders: the orders
-- were built from them.
CREATE FUNCTION pkg_cotacao_compra.recusa_com_ordens(p_processo norva_mat.processo_compra)
  RETURNS void
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM norva_mat.ordem_compra
              WHERE ano_processo = p_processo.ano_processo
                AND numero_processo = p_processo.numero_processo) THEN
    RAISE EXCEPTION 'A compra já possui ordens de compra.';
  END IF;
END $$;

-- The same text the map shows before it calls the server.
CREATE FUNCTION pkg_cotacao_compra.recusa_participantes_abertos(p_id_cotacao_compra numeric)
  RETURNS void
  LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_abertos text;
BEGIN
  SELECT string_agg(upper(f.razao_social), '; ' ORDER BY cf.ordem) INTO v_abertos
    FROM norva_mat.cotacao_compra_fornecedor cf
    JOIN norva_mat.fornecedor f USING (codigo_fornecedor)
   WHERE cf.id_cotacao_compra = p_id_cotacao_compra::integer
     AND coalesce(cf.encerrada, 0) <> 1;
  IF v_abertos IS NOT NULL THEN
    RAISE EXCEPTION 'Os participantes (%) ainda não encerraram a cotação !', v_abertos;
  END IF;
END $$;

CREATE FUNCTION pkg_cotacao_compra.possui_vencedor(p_id_cotacao_compra numeric)
  RETURNS boolean
  LANGUAGE sql STABLE AS $$
  SELECT EXISTS (SELECT 1
                   FROM norva_mat.cotacao_compra_material cm
                   JOIN norva_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor)
                  WHERE cf.id_cotacao_compra = p_id_cotacao_compra::integer AND cm.vencedor = 1);
$$;

-- Once the quotation has a winner its prices, participants and headers stay
-- as settled until the settling is cancelled.
CREATE FUNCTION pkg_cotacao_compra.recusa_com_vencedor(p_id_cotacao_compra numeric)
  RETURNS void
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF pkg_cotacao_compra.possui_vencedor(p_id_cotacao_compra) THEN
    RAISE EXCEPTION 'Não é possível alterar os dados, a cotação está encerrada!';
  END IF;
END $$;

-- Where the map writes prices, headers or participants it starts here: the
-- purchase first (the one lock order of every write on a quotation), then
-- the winner rule, read after the wait.
CREATE FUNCTION pkg_cotacao_compra.trava_sem_vencedor(p_id_cotacao_compra numeric)
  RETURNS void
  LANGUAGE plpgsql AS $$
BEGIN
  PERFORM pkg_cotacao_compra.trava_cotacao(p_id_cotacao_compra);
  PERFORM pkg_cotacao_compra.recusa_com_vencedor(p_id_cotacao_compra);
END $$;

-- The price post's start: the purchase, the winner rule, and the
-- participants the buyer prices must still be open (another buyer may have
-- closed one since the map was read). The text is the map's own for that.
CREATE FUNCTION pkg_cotacao_compra.trava_precos(p_id_cotacao_compra numeric, p_participantes integer[])
  RETURNS void
  LANGUAGE plpgsql AS $$
BEGIN
  PERFORM pkg_cotacao_compra.trava_sem_vencedor(p_id_cotacao_compra);
  IF EXISTS (SELECT 1 FROM norva_mat.cotacao_compra_fornecedor
              WHERE id_cotacao_compra_fornecedor = ANY (p_participantes) AND encerrada = 1) THEN
    RAISE EXCEPTION 'Cotação já encerrada por Outro Usuário! Por favor, saia e entre novamente neste Processo de Compra para Atualizar a sua tela! ';
  END IF;
END $$;
