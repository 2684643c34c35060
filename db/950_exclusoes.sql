-- The module's deletes.
--
-- The application role deletes from no table itself: a table-wide DELETE
-- right would also let a login lock the table whole (LOCK TABLE in any mode
-- that stops others), and keep every buyer waiting. Each delete the module
-- makes runs instead in one of the routines below, with their owner's
-- rights, which deletes only what its caller names and may reach:
--   - a row of a company the session's user may use, by the rule of the
--     table's policy (910_separacao_empresa.sql): the routines run as the
--     tables' owner, past the policies, so they check it themselves;
--     norva.empresas_da_sessao() reads the permission of session_user, the
--     login, whatever role a routine runs as;
--   - a row read, only while it still has the version read (its xmin, as the
--     screens read it in ROW_VERSION): a row another user changed since is
--     left, and the routine answers false, which the screens report as a row
--     changed by another user;
--   - in the session-private views, this session's own rows only.
-- Rows below a deleted row go by the foreign keys' cascade.

-- A row read, under its key and version -------------------------------------
-- Called by the screens' generated deletes (TableWrite::deleteRoutine) with
-- the key as read and the version read; true when the row was deleted.

CREATE FUNCTION norva_mat.exclui_processo_compra(p_ano_processo integer, p_numero_processo integer,
                                                 p_versao text) RETURNS boolean
  LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  WITH apagada AS (
    DELETE FROM norva_mat.processo_compra
     WHERE ano_processo = p_ano_processo AND numero_processo = p_numero_processo
       AND xmin::text = p_versao
       AND codigo_empresa = ANY (norva.empresas_da_sessao())
    RETURNING 1)
  SELECT EXISTS (SELECT 1 FROM apagada);
$$;

CREATE FUNCTION norva_mat.exclui_cotacao_compra_fornecedor(p_id_cotacao_compra_fornecedor integer,
                                                           p_versao text) RETURNS boolean
  LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  WITH apagada AS (
    DELETE FROM norva_mat.cotacao_compra_fornecedor
     WHERE id_cotacao_compra_fornecedor = p_id_cotacao_compra_fornecedor
       AND xmin::text = p_versao
       AND codigo_empresa = ANY (norva.empresas_da_sessao())
    RETURNING 1)
  SELECT EXISTS (SELECT 1 FROM apagada);
$$;

CREATE FUNCTION norva_mat.exclui_solicitacao_compra(p_ano_solicitacao integer, p_numero_solicitacao integer,
                                                    p_versao text) RETURNS boolean
  LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  WITH apagada AS (
    DELETE FROM norva_mat.solicitacao_compra
     WHERE ano_solicitacao = p_ano_solicitacao AND numero_solicitacao = p_numero_solicitacao
       AND xmin::text = p_versao
       AND codigo_empresa = ANY (norva.empresas_da_sessao())
    RETURNING 1)
  SELECT EXISTS (SELECT 1 FROM apagada);
$$;

CREATE FUNCTION norva_mat.exclui_solicitacao_compra_anexos(p_id_solicitacao_compra_anexos integer,
                                                           p_versao text) RETURNS boolean
  LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  WITH apagada AS (
    DELETE FROM norva_mat.solicitacao_compra_anexos a
     USING norva_mat.solicitacao_compra s
     WHERE a.id_solicitacao_compra_anexos = p_id_solicitacao_compra_anexos
       AND a.xmin::text = p_versao
       AND s.ano_solicitacao = a.ano_solicitacao AND s.numero_solicitacao = a.numero_solicitacao
       AND s.codigo_empresa = ANY (norva.empresas_da_sessao())
    RETURNING 1)
  SELECT EXISTS (SELECT 1 FROM apagada);
$$;

CREATE FUNCTION norva_fin.exclui_pagamento_fatura(p_id_pagamento_fatura integer, p_versao text) RETURNS boolean
  LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  WITH apagada AS (
    DELETE FROM norva_fin.pagamento_fatura p
     USING norva_fin.titulo_pagar t
     WHERE p.id_pagamento_fatura = p_id_pagamento_fatura
       AND p.xmin::text = p_versao
       AND t.sequencial_titulo_pagar = p.sequencial_titulo_pagar
       AND t.codigo_empresa = ANY (norva.empresas_da_sessao())
    RETURNING 1)
  SELECT EXISTS (SELECT 1 FROM apagada);
$$;

-- Payment conditions are every company's (their tables have no company).
CREATE FUNCTION norva_mat.exclui_condicao_pagamento_compra(p_id_condicao_pagamento_compra integer,
                                                           p_versao text) RETURNS boolean
  LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  WITH apagada AS (
    DELETE FROM norva_mat.condicao_pagamento_compra
     WHERE id_condicao_pagamento_compra = p_id_condicao_pagamento_compra
       AND xmin::text = p_versao
    RETURNING 1)
  SELECT EXISTS (SELECT 1 FROM apagada);
$$;

CREATE FUNCTION norva_mat.exclui_condicao_pagamento_compra_item(p_id_condicao_pagamento_compra_i integer,
                                                                p_versao text) RETURNS boolean
  LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  WITH apagada AS (
    DELETE FROM norva_mat.condicao_pagamento_compra_item
     WHERE id_condicao_pagamento_compra_i = p_id_condicao_pagamento_compra_i
       AND xmin::text = p_versao
    RETURNING 1)
  SELECT EXISTS (SELECT 1 FROM apagada);
$$;

-- A material taken out of a quotation ---------------------------------------
-- Every participant's item row of the material; the caller holds the process
-- lock. How many rows went.
CREATE FUNCTION norva_mat.exclui_material_cotacao(p_id_cotacao_compra integer, p_codigo_material integer)
  RETURNS integer
  LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  WITH apagadas AS (
    DELETE FROM norva_mat.cotacao_compra_material m
     USING norva_mat.cotacao_compra_fornecedor f
     WHERE f.id_cotacao_compra = p_id_cotacao_compra
       AND m.id_cotacao_compra_fornecedor = f.id_cotacao_compra_fornecedor
       AND m.codigo_material = p_codigo_material
       AND m.codigo_empresa = ANY (norva.empresas_da_sessao())
    RETURNING 1)
  SELECT count(*)::integer FROM apagadas;
$$;

-- This session's private rows -------------------------------------------------

-- The IN-lists under the keys given.
CREATE FUNCTION norva.exclui_clausula_in(VARIADIC p_chaves integer[]) RETURNS void
  LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  DELETE FROM norva_privado.clausula_in
   WHERE chave_sessao = norva.chave_sessao() AND chave = ANY (p_chaves);
$$;

-- The hand-over rows whose name is LIKE the pattern.
CREATE FUNCTION norva.exclui_norva_session(p_nome varchar) RETURNS void
  LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  DELETE FROM norva_privado.norva_session
   WHERE chave_sessao = norva.chave_sessao() AND name LIKE p_nome;
$$;

DO $$
DECLARE
  f regprocedure;
BEGIN
  FOREACH f IN ARRAY ARRAY[
    'norva_mat.exclui_processo_compra(integer, integer, text)',
    'norva_mat.exclui_cotacao_compra_fornecedor(integer, text)',
    'norva_mat.exclui_solicitacao_compra(integer, integer, text)',
    'norva_mat.exclui_solicitacao_compra_anexos(integer, text)',
    'norva_fin.exclui_pagamento_fatura(integer, text)',
    'norva_mat.exclui_condicao_pagamento_compra(integer, text)',
    'norva_mat.exclui_condicao_pagamento_compra_item(integer, text)',
    'norva_mat.exclui_material_cotacao(integer, integer)',
    'norva.exclui_clausula_in(integer[])',
    'norva.exclui_norva_session(varchar)']::regprocedure[]
  LOOP
    EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC', f);
    EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO norva_user', f);
  END LOOP;
END $$;

-- The closing's instalments and its undoing delete orders, their items and
-- instalments: they run with their owner's rights, and reach a process only
-- through pkg_cotacao_compra.trava_processo, which finds a process of a
-- company the session's user may use and no other.
ALTER FUNCTION pkg_cotacao_compra.gerar_parcelas(numeric, numeric)
  SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION pkg_cotacao_compra.excluir_ordem_compra(numeric, numeric)
  SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
REVOKE ALL ON FUNCTION pkg_cotacao_compra.gerar_parcelas(numeric, numeric) FROM PUBLIC;
REVOKE ALL ON FUNCTION pkg_cotacao_compra.excluir_ordem_compra(numeric, numeric) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pkg_cotacao_compra.gerar_parcelas(numeric, numeric) TO norva_user;
GRANT EXECUTE ON FUNCTION pkg_cotacao_compra.excluir_ordem_compra(numeric, numeric) TO norva_user;
