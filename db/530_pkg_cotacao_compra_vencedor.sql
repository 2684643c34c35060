-- Determining the winners of a quotation and undoing it.

-- Per participant: the factor that brings its currency to the comparison
-- currency, and the id of its homologation in force (the newest one, when it
-- reads 'VIGENTE'). One call of valor_indice per participant instead of one
-- per item row.
CREATE FUNCTION pkg_cotacao_compra.participantes_apuracao(
    p_id_cotacao_compra numeric, p_data_base date, p_converter text)
  RETURNS TABLE (id_cotacao_compra_fornecedor integer, ordem integer, codigo_fornecedor integer,
                 codigo_moeda integer, fator numeric, id_homolog_vigente integer)
  LANGUAGE sql STABLE AS $$
  SELECT cf.id_cotacao_compra_fornecedor, cf.ordem, cf.codigo_fornecedor, cf.codigo_moeda,
         CASE p_converter WHEN 'N' THEN 1 ELSE norva_fin.valor_indice(cf.codigo_moeda, p_data_base) END,
         (SELECT CASE WHEN upper(h.descricao_situacao) = 'VIGENTE' THEN h.id_homolog_fornecedor END
            FROM norva_mat.v_brc_homolog_forncedor h
           WHERE h.codigo_fornecedor = cf.codigo_fornecedor
           ORDER BY h.data_final DESC, h.id_homolog_fornecedor DESC
           LIMIT 1)
    FROM norva_mat.cotacao_compra_fornecedor cf
   WHERE cf.id_cotacao_compra = p_id_cotacao_compra::integer;
$$;

-- The winner of a material is the offer with the lowest converted total,
-- converted exactly as the map computes its lowest value ("Valor Ideal"), so
-- the map marks the winner on the row's lowest value. Ties go to the
-- shorter delivery, then to the lower column. Only priced offers with a
-- quantity compete; header discount and freight are not part of the item
-- comparison, as in the map. Running it again gives the same result.
CREATE FUNCTION pkg_cotacao_compra.apurar_vencedor(
    p_id_cotacao_compra numeric, p_data_base date, p_converter text)
  RETURNS void
  LANGUAGE plpgsql AS $$
DECLARE
  v_processo norva_mat.processo_compra;
  v_brc      boolean;
  v_cifra    text;
BEGIN
  v_processo := pkg_cotacao_compra.trava_cotacao(p_id_cotacao_compra);
  PERFORM pkg_cotacao_compra.recusa_participantes_abertos(p_id_cotacao_compra);
  -- Starting from no winner makes a second run give the same result.
  PERFORM pkg_cotacao_compra.cancelar_apuracao_vencedor(p_id_cotacao_compra);

  -- Without the currency's value the offer cannot be compared; leaving it
  -- out would hand the material to a dearer offer.
  SELECT i.cifra INTO v_cifra
    FROM pkg_cotacao_compra.participantes_apuracao(p_id_cotacao_compra, p_data_base, p_converter) p
    JOIN norva_fin.indice i ON i.codigo_indice = p.codigo_moeda
   WHERE p.fator IS NULL
     AND EXISTS (SELECT 1 FROM norva_mat.cotacao_compra_material cm
                  WHERE cm.id_cotacao_compra_fornecedor = p.id_cotacao_compra_fornecedor
                    AND cm.valor_total > 0 AND cm.quantidade_compra > 0)
   ORDER BY p.ordem
   LIMIT 1;
  IF FOUND THEN
    RAISE EXCEPTION 'Cotação da moeda % não encontrada para %.',
      v_cifra, coalesce(to_char(p_data_base, 'DD/MM/YYYY'), '(data não informada)');
  END IF;

  -- BRC: a tracked material goes only to a supplier whose homologation in
  -- force covers the material's type (the rule of the participant picker).
  v_brc := EXISTS (SELECT 1 FROM norva_mat.parametro_materiais
                    WHERE codigo_empresa = v_processo.codigo_empresa AND utiliza_normativa_brc = 1);

  -- The factors are computed once per participant (MATERIALIZED keeps the
  -- planner from calling valor_indice for every item row).
  WITH participante AS MATERIALIZED (
         SELECT * FROM pkg_cotacao_compra.participantes_apuracao(p_id_cotacao_compra, p_data_base, p_converter)),
       candidato AS (
         SELECT cm.id_cotacao_compra_material, cm.codigo_material, cm.prazo_entrega, p.ordem,
                CASE p_converter WHEN 'N' THEN cm.valor_total
                     ELSE round(cm.valor_total * p.fator, 2) END AS convertido
           FROM participante p
           JOIN norva_mat.cotacao_compra_material cm
             ON cm.id_cotacao_compra_fornecedor = p.id_cotacao_compra_fornecedor
           LEFT JOIN norva_mat.material m
             ON v_brc AND m.codigo_material = cm.codigo_material
          WHERE cm.valor_total > 0 AND cm.quantidade_compra > 0
            AND (NOT v_brc OR coalesce(m.id_tipo_material_brc, 0) <= 0
                 OR EXISTS (SELECT 1 FROM norva_mat.brc_homolog_fornec_material hm
                             WHERE hm.id_homolog_fornecedor = p.id_homolog_vigente
                               AND hm.id_tipo_material_brc = m.id_tipo_material_brc))),
       vencedor AS (
         SELECT DISTINCT ON (c.codigo_material) c.id_cotacao_compra_material
           FROM candidato c
          WHERE c.convertido > 0
          ORDER BY c.codigo_material, c.convertido, c.prazo_entrega NULLS LAST, c.ordem)
  UPDATE norva_mat.cotacao_compra_material cm
     SET vencedor = 1
    FROM vencedor v
   WHERE cm.id_cotacao_compra_material = v.id_cotacao_compra_material;
END $$;

CREATE FUNCTION pkg_cotacao_compra.cancelar_apuracao_vencedor(p_id_cotacao_compra numeric)
  RETURNS void
  LANGUAGE plpgsql AS $$
DECLARE
  v_processo norva_mat.processo_compra;
BEGIN
  v_processo := pkg_cotacao_compra.trava_cotacao(p_id_cotacao_compra);
  PERFORM pkg_cotacao_compra.recusa_com_ordens(v_processo);
  UPDATE norva_mat.cotacao_compra_material cm
     SET vencedor = 0
    FROM norva_mat.cotacao_compra_fornecedor cf
   WHERE cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor
     AND cf.id_cotacao_compra = p_id_cotacao_compra::integer
     AND cm.vencedor <> 0;
END $$;
