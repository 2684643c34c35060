-- Item rows of a quotation: the quotation unit, generating the rows of a new
-- participant or material, and moving winners by hand with a justification.

-- The unit a material is quoted in. Every participant's row of the material
-- carries the same unit (the map writes it for all of them), so a unit
-- already stored wins; before that, the requisition's unit, which the
-- requisition editor sets to the material's default purchase unit; last,
-- the material's own unit. Used inside the map's statement: reads only.
-- The map's statement calls it once per requisition: it reads the item rows
-- with its owner's rights, after one check that the quotation is of a
-- company the session may use, instead of the company policies of every row
-- at every call. A quotation of another company gives what the policies
-- would leave: no stored unit.
CREATE FUNCTION pkg_cotacao_compra_material.retorna_unidade_cotacao(
    p_id_cotacao_compra numeric, p_codigo_material numeric, p_unidade text)
  RETURNS varchar
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  SELECT coalesce(
    (SELECT cm.codigo_unidade_medida
       FROM norva_mat.cotacao_compra_material cm
       JOIN norva_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor)
      WHERE cf.id_cotacao_compra = p_id_cotacao_compra::integer
        AND cm.codigo_material = p_codigo_material::integer
        AND EXISTS (SELECT 1
                      FROM norva_mat.cotacao_compra c
                      JOIN norva_mat.processo_compra p USING (ano_processo, numero_processo)
                      JOIN norva.empresas_permitidas e ON e.codigo_empresa = p.codigo_empresa
                     WHERE c.id_cotacao_compra = p_id_cotacao_compra::integer)
      ORDER BY cf.ordem
      LIMIT 1),
    nullif(btrim(p_unidade), ''),
    (SELECT m.codigo_unidade_medida FROM norva_mat.material m
      WHERE m.codigo_material = p_codigo_material::integer));
$$;
-- Owner's rights: the application role alone (db/900_grants.sql) calls it.
REVOKE ALL ON FUNCTION pkg_cotacao_compra_material.retorna_unidade_cotacao(numeric, numeric, text) FROM PUBLIC;

-- p_tipo 'F': every material of the process for the participant p_chave;
-- 'M': the material p_chave for every participant of the quotation. The
-- quantity is the requested quantity in the quotation unit, computed per
-- requisition as the map does, so the offered quantity starts equal to what
-- the map shows as requested.
CREATE FUNCTION pkg_cotacao_compra_material.gera_cotacao_material(
    p_id_cotacao_compra numeric, p_tipo text, p_chave numeric)
  RETURNS void
  LANGUAGE plpgsql AS $$
DECLARE
  v_tipo     text := upper(btrim(p_tipo));
  v_processo norva_mat.processo_compra;
BEGIN
  IF v_tipo IS NULL OR v_tipo NOT IN ('F', 'M') THEN
    RAISE EXCEPTION 'Tipo de geração da cotação inválido (%): use F (participante) ou M (material).', p_tipo;
  END IF;
  v_processo := pkg_cotacao_compra.trava_cotacao(p_id_cotacao_compra);
  IF pkg_cotacao_compra.possui_vencedor(p_id_cotacao_compra) THEN
    RAISE EXCEPTION 'A cotação já possui vencedor: cancele a apuração antes de incluir participantes ou materiais.';
  END IF;
  IF v_tipo = 'F' AND NOT EXISTS (
       SELECT 1 FROM norva_mat.cotacao_compra_fornecedor
        WHERE id_cotacao_compra_fornecedor = p_chave::integer AND id_cotacao_compra = p_id_cotacao_compra::integer) THEN
    RAISE EXCEPTION 'O participante % não pertence à cotação %.', p_chave, p_id_cotacao_compra;
  END IF;
  IF v_tipo = 'M' AND NOT EXISTS (
       SELECT 1 FROM norva_mat.solicitacao_compra
        WHERE ano_processo = v_processo.ano_processo AND numero_processo = v_processo.numero_processo
          AND codigo_material = p_chave::integer) THEN
    RAISE EXCEPTION 'O material % não está em nenhuma solicitação do processo %/%.',
      p_chave, v_processo.ano_processo, v_processo.numero_processo;
  END IF;

  -- One statement: the update touches rows that exist, the insert only
  -- the missing ones, and both read the same quantities.
  WITH unidade AS (
    SELECT s.codigo_material,
           pkg_cotacao_compra_material.retorna_unidade_cotacao(
             p_id_cotacao_compra, s.codigo_material, max(s.codigo_unidade_medida)) AS unidade
      FROM norva_mat.solicitacao_compra s
     WHERE s.ano_processo = v_processo.ano_processo
       AND s.numero_processo = v_processo.numero_processo
       AND (v_tipo = 'F' OR s.codigo_material = p_chave::integer)
     GROUP BY s.codigo_material),
  fator AS (
    SELECT u.*, norva_mat.f_fator_conversao_compra(u.codigo_material, u.unidade) AS fator
      FROM unidade u),
  q AS (
    SELECT f.codigo_material, f.unidade,
           sum(CASE f.fator WHEN 1 THEN s.quantidade ELSE s.quantidade / f.fator END) AS quantidade
      FROM fator f
      JOIN norva_mat.solicitacao_compra s
        ON s.codigo_material = f.codigo_material
       AND s.ano_processo = v_processo.ano_processo
       AND s.numero_processo = v_processo.numero_processo
     GROUP BY f.codigo_material, f.unidade),
  -- A further requisition of a material already quoted: the quantity of
  -- the quotation follows; an offer already priced, or of a closed
  -- participant, keeps its offered quantity (the price post then asks for
  -- a justification of the difference).
  atualizados AS (
    UPDATE norva_mat.cotacao_compra_material cm
       SET quantidade = q.quantidade,
           quantidade_compra = CASE WHEN coalesce(cm.valor_unitario, 0) = 0 AND coalesce(cf.encerrada, 0) <> 1
                                    THEN q.quantidade ELSE cm.quantidade_compra END
      FROM norva_mat.cotacao_compra_fornecedor cf, q
     WHERE v_tipo = 'M'
       AND cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor
       AND cf.id_cotacao_compra = p_id_cotacao_compra::integer
       AND q.codigo_material = cm.codigo_material
    RETURNING cm.id_cotacao_compra_material)
  INSERT INTO norva_mat.cotacao_compra_material
         (id_cotacao_compra_material, id_cotacao_compra_fornecedor, codigo_material,
          codigo_unidade_medida, quantidade_compra, quantidade, valor_unitario, tipo_imposto,
          valor_imposto, percentual_icms, valor_icms_st, valor_acrescimo, valor_desconto,
          valor_total, vencedor)
  SELECT nextval('norva_mat.sq_cotacao_compra_material'), cf.id_cotacao_compra_fornecedor,
         q.codigo_material, q.unidade, q.quantidade, q.quantidade, 0, 'P', 0, 0, 0, 0, 0, 0, 0
    FROM norva_mat.cotacao_compra_fornecedor cf
   CROSS JOIN q
   WHERE cf.id_cotacao_compra = p_id_cotacao_compra::integer
     AND (v_tipo = 'M' OR cf.id_cotacao_compra_fornecedor = p_chave::integer)
     AND NOT EXISTS (SELECT 1 FROM norva_mat.cotacao_compra_material x
                      WHERE x.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
                        AND x.codigo_material = q.codigo_material)
   ORDER BY cf.ordem, q.codigo_material;
END $$;

-- Winner changes by hand are recorded per item row with the buyer's
-- justification; the audit log of the session says who asked for it from
-- which screen, this log says what changed. It writes, so it takes the
-- purchase first and, like its callers, leaves a closed purchase alone.
CREATE FUNCTION pkg_cotacao_compra_material.registra_vencedores(
    p_id_cotacao_compra numeric, p_codigo_material numeric, p_vencedores integer[],
    p_justificativa text)
  RETURNS void
  LANGUAGE sql AS $$
  SELECT pkg_cotacao_compra.trava_cotacao(p_id_cotacao_compra);
  -- A statement of its own, so it sees what was committed while it waited.
  SELECT pkg_cotacao_compra.recusa_com_ordens(pkg_cotacao_compra.trava_cotacao(p_id_cotacao_compra));
  WITH alterados AS (
    UPDATE norva_mat.cotacao_compra_material cm
       SET vencedor = CASE WHEN cm.id_cotacao_compra_fornecedor = ANY (p_vencedores) THEN 1 ELSE 0 END
      FROM norva_mat.cotacao_compra_fornecedor cf
     WHERE cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor
       AND cf.id_cotacao_compra = p_id_cotacao_compra::integer
       AND cm.codigo_material = p_codigo_material::integer
       AND cm.vencedor <> CASE WHEN cm.id_cotacao_compra_fornecedor = ANY (p_vencedores) THEN 1 ELSE 0 END
    RETURNING cm.id_cotacao_compra_material, cm.vencedor)
  INSERT INTO norva_mat.cotacao_compra_material_log
         (id_cotacao_compra_material, data_alteracao, usuario, nome_campo,
          valor_anterior, valor_atual, observacao)
  SELECT id_cotacao_compra_material, localtimestamp(0), norva.usuario_atual(), 'VENCEDOR',
         (1 - vencedor)::text, vencedor::text, p_justificativa
    FROM alterados;
$$;

-- Every participant named must take part in this quotation and have priced
-- the material: an unpriced offer cannot become an order item. Winners are
-- chosen among closed offers only, as when they are settled.
CREATE FUNCTION pkg_cotacao_compra_material.valida_vencedores(
    p_id_cotacao_compra numeric, p_codigo_material numeric, p_vencedores integer[])
  RETURNS void
  LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_id   integer;
  v_nome text;
BEGIN
  PERFORM pkg_cotacao_compra.recusa_participantes_abertos(p_id_cotacao_compra);
  SELECT v.id INTO v_id
    FROM unnest(p_vencedores) v(id)
   WHERE NOT EXISTS (SELECT 1 FROM norva_mat.cotacao_compra_fornecedor cf
                      WHERE cf.id_cotacao_compra_fornecedor = v.id
                        AND cf.id_cotacao_compra = p_id_cotacao_compra::integer)
   LIMIT 1;
  IF FOUND THEN
    RAISE EXCEPTION 'O participante % não pertence à cotação %.', v_id, p_id_cotacao_compra;
  END IF;
  SELECT f.razao_social INTO v_nome
    FROM unnest(p_vencedores) v(id)
    JOIN norva_mat.cotacao_compra_fornecedor cf ON cf.id_cotacao_compra_fornecedor = v.id
    JOIN norva_mat.fornecedor f USING (codigo_fornecedor)
    LEFT JOIN norva_mat.cotacao_compra_material cm
      ON cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
     AND cm.codigo_material = p_codigo_material::integer
   WHERE coalesce(cm.valor_total, 0) <= 0
   ORDER BY cf.ordem
   LIMIT 1;
  IF FOUND THEN
    RAISE EXCEPTION 'O fornecedor % não poderá ser o vencedor do material %, pois não foram digitados os valores para o mesmo !',
      v_nome, p_codigo_material;
  END IF;
END $$;

CREATE FUNCTION pkg_cotacao_compra_material.mudar_vencedor(
    p_id_cotacao_compra numeric, p_id_cotacao_compra_fornecedor numeric,
    p_codigo_material numeric, p_justificativa text)
  RETURNS void
  LANGUAGE plpgsql AS $$
DECLARE
  v_processo norva_mat.processo_compra;
BEGIN
  v_processo := pkg_cotacao_compra.trava_cotacao(p_id_cotacao_compra);
  PERFORM pkg_cotacao_compra.recusa_com_ordens(v_processo);
  IF coalesce(length(btrim(p_justificativa)), 0) < 15 THEN
    RAISE EXCEPTION 'A justificativa deve ter no mínimo 15 caracteres';
  END IF;
  PERFORM pkg_cotacao_compra_material.valida_vencedores(
    p_id_cotacao_compra, p_codigo_material, ARRAY[p_id_cotacao_compra_fornecedor::integer]);
  PERFORM pkg_cotacao_compra_material.registra_vencedores(
    p_id_cotacao_compra, p_codigo_material, ARRAY[p_id_cotacao_compra_fornecedor::integer],
    p_justificativa);
END $$;

-- The winners dialog puts the marked participants under IN-list key 0 and
-- the material under key 1 (key 2, the unmarked ones, only informs). The
-- IN-list is private to the session, so this reads what this buyer marked.
CREATE FUNCTION pkg_cotacao_compra_material.adicionar_vencedor(
    p_id_cotacao_compra numeric, p_codigo_material numeric, p_justificativa text)
  RETURNS void
  LANGUAGE plpgsql AS $$
DECLARE
  v_processo   norva_mat.processo_compra;
  v_vencedores integer[];
BEGIN
  v_processo := pkg_cotacao_compra.trava_cotacao(p_id_cotacao_compra);
  PERFORM pkg_cotacao_compra.recusa_com_ordens(v_processo);
  IF coalesce(btrim(p_justificativa), '') = '' THEN
    RAISE EXCEPTION 'É necessário informar a justificativa por adicionar/remover vencedores no Processo de Compra!';
  END IF;
  IF EXISTS (SELECT 1 FROM norva.clausula_in
              WHERE chave = 1 AND numero IS DISTINCT FROM p_codigo_material) THEN
    RAISE EXCEPTION 'A lista de vencedores não é do material %.', p_codigo_material;
  END IF;
  SELECT coalesce(array_agg(DISTINCT numero::integer), '{}') INTO v_vencedores
    FROM norva.clausula_in WHERE chave = 0 AND numero IS NOT NULL;
  IF cardinality(v_vencedores) > 1 AND NOT EXISTS (
       SELECT 1 FROM norva_mat.parametro_materiais
        WHERE codigo_empresa = v_processo.codigo_empresa AND permite_varios_vencedores = 1) THEN
    RAISE EXCEPTION 'A empresa não permite mais de um vencedor por material.';
  END IF;
  PERFORM pkg_cotacao_compra_material.valida_vencedores(
    p_id_cotacao_compra, p_codigo_material, v_vencedores);
  PERFORM pkg_cotacao_compra_material.registra_vencedores(
    p_id_cotacao_compra, p_codigo_material, v_vencedores, p_justificativa);
END $$;
