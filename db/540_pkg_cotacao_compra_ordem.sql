-- Closing a purchase: orders with items and instalments, their release for
-- approval, deletion, adjustment to changed terms, and the order list text.

-- The order value as the closing form computes it from the order and its
-- items (TOTAL_ORDEM). Generation stores exactly this and release compares
-- the instalments with it, so the form's own check always agrees.
CREATE FUNCTION pkg_cotacao_compra.total_ordem(p_ano_ordem_compra numeric, p_numero_ordem_compra numeric)
  RETURNS numeric
  LANGUAGE sql STABLE AS $$
  SELECT round(coalesce(i.subtotal, 0) + oc.ipi + coalesce(i.icms, 0) + coalesce(i.st, 0)
               + oc.frete - oc.valor_descontos + oc.valor_acrescimos, 2)
    FROM norva_mat.ordem_compra oc
    LEFT JOIN LATERAL (
      SELECT sum(round(ic.valor_total, 2)) AS subtotal,
             sum(round(ic.quantidade * ic.valor_unitario * ic.percentual_icms / 100, 2)) AS icms,
             sum(coalesce(ic.valor_icms_st, 0)) AS st
        FROM norva_mat.item_compra ic
       WHERE ic.ano_ordem_compra = oc.ano_ordem_compra
         AND ic.numero_ordem_compra = oc.numero_ordem_compra) i ON true
   WHERE oc.ano_ordem_compra = p_ano_ordem_compra::integer
     AND oc.numero_ordem_compra = p_numero_ordem_compra::integer;
$$;

-- What each participant wins, one row per winning item row with a quantity.
-- A material won alone is bought in the offered quantity; a material split
-- among several winners in the quantity the winners dialog gave each, and
-- that winner's item amounts (ST, discount, surcharge, total) in the same
-- proportion. Empty amounts read as 0, as on the map.
CREATE FUNCTION pkg_cotacao_compra.itens_vencedores(p_id_cotacao_compra numeric)
  RETURNS TABLE (id_cotacao_compra_fornecedor integer, codigo_fornecedor integer, ordem integer,
                 codigo_material integer, codigo_unidade_medida varchar, quantidade numeric,
                 parcela numeric, valor_unitario numeric, tipo_imposto char, valor_imposto numeric,
                 percentual_icms numeric, quantidade_compra numeric, valor_icms_st numeric,
                 valor_desconto numeric, valor_acrescimo numeric, valor_total numeric,
                 prazo_entrega integer, marca varchar)
  LANGUAGE sql STABLE AS $$
  SELECT w.id_cotacao_compra_fornecedor, w.codigo_fornecedor, w.ordem, w.codigo_material,
         w.codigo_unidade_medida, w.qtd,
         CASE WHEN w.vencedores = 1 OR w.quantidade_compra = 0 THEN 1 ELSE w.qtd / w.quantidade_compra END,
         coalesce(w.valor_unitario, 0), w.tipo_imposto, coalesce(w.valor_imposto, 0),
         coalesce(w.percentual_icms, 0), w.quantidade_compra, coalesce(w.valor_icms_st, 0),
         coalesce(w.valor_desconto, 0), coalesce(w.valor_acrescimo, 0), w.valor_total,
         w.prazo_entrega, w.marca
    FROM (SELECT cf.codigo_fornecedor, cf.ordem, cm.*,
                 count(*) OVER (PARTITION BY cm.codigo_material) AS vencedores,
                 CASE WHEN count(*) OVER (PARTITION BY cm.codigo_material) = 1
                      THEN cm.quantidade_compra ELSE cm.quantidade END AS qtd
            FROM norva_mat.cotacao_compra_fornecedor cf
            JOIN norva_mat.cotacao_compra_material cm USING (id_cotacao_compra_fornecedor)
           WHERE cf.id_cotacao_compra = p_id_cotacao_compra::integer
             AND cm.vencedor = 1) w
   WHERE w.qtd > 0;
$$;

-- Instalments of one order from its participant's payment condition.
-- PAGAMENTO_COMPRA is keyed by payment form, so the condition's items are
-- summed per form. Each instalment is its share of the order value rounded
-- to the cent and the last takes the remainder, so the instalments add up to
-- the order value exactly. The due date is the expected delivery plus the
-- form's days, moved to the company's next valid due date (the expected date
-- the closing form measures deviations from), or the form's fixed date.
CREATE FUNCTION pkg_cotacao_compra.gerar_parcelas(p_ano_ordem_compra numeric, p_numero_ordem_compra numeric)
  RETURNS void
  LANGUAGE plpgsql AS $$
DECLARE
  v_ordem    norva_mat.ordem_compra;
  v_condicao integer;
  v_nome     text;
BEGIN
  -- Lock the purchase, then read the order again: it may have changed or
  -- gone while this waited.
  FOR i IN 1 .. 2 LOOP
    SELECT * INTO v_ordem FROM norva_mat.ordem_compra
     WHERE ano_ordem_compra = p_ano_ordem_compra::integer AND numero_ordem_compra = p_numero_ordem_compra::integer
       AND codigo_empresa = ANY (norva.empresas_da_sessao());
    IF NOT FOUND THEN
      RAISE EXCEPTION 'Ordem de compra %/% não encontrada.', p_ano_ordem_compra, p_numero_ordem_compra;
    END IF;
    IF i = 1 THEN
      PERFORM pkg_cotacao_compra.trava_processo(v_ordem.ano_processo, v_ordem.numero_processo);
    END IF;
  END LOOP;
  SELECT cf.id_condicao_pagamento_compra, f.codigo_fornecedor || ' - ' || f.razao_social
    INTO v_condicao, v_nome
    FROM norva_mat.cotacao_compra c
    JOIN norva_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra)
    JOIN norva_mat.fornecedor f ON f.codigo_fornecedor = cf.codigo_fornecedor
   WHERE c.ano_processo = v_ordem.ano_processo AND c.numero_processo = v_ordem.numero_processo
     AND cf.codigo_fornecedor = v_ordem.codigo_fornecedor;
  IF v_condicao IS NULL OR NOT EXISTS (SELECT 1 FROM norva_mat.condicao_pagamento_compra_item
                                        WHERE id_condicao_pagamento_compra = v_condicao) THEN
    RAISE EXCEPTION 'Fornecedor % sem condição de pagamento.',
      coalesce(v_nome, v_ordem.codigo_fornecedor::text);
  END IF;

  DELETE FROM norva_mat.pagamento_compra
   WHERE ano_processo = v_ordem.ano_processo AND numero_processo = v_ordem.numero_processo
     AND codigo_fornecedor = v_ordem.codigo_fornecedor;

  INSERT INTO norva_mat.pagamento_compra
         (ano_processo, numero_processo, codigo_fornecedor, codigo_forma_pagamento,
          data_vencimento, valor_parcela)
  SELECT v_ordem.ano_processo, v_ordem.numero_processo, v_ordem.codigo_fornecedor,
         p.codigo_forma_pagamento,
         CASE WHEN p.data_fixa = 1 AND p.data IS NOT NULL THEN p.data
              ELSE pkg_financeiro.vencimento_prorrogado(v_ordem.codigo_empresa,
                                                        v_ordem.previsao_entrega + p.dias) END,
         CASE WHEN p.n = p.total_parcelas
              THEN v_ordem.valor_total - (sum(p.valor) OVER () - p.valor)
              ELSE p.valor END
    FROM (SELECT f.*, round(v_ordem.valor_total * f.percentual / 100, 2) AS valor,
                 row_number() OVER (ORDER BY f.dias, f.codigo_forma_pagamento) AS n,
                 count(*) OVER () AS total_parcelas
            FROM (SELECT ci.codigo_forma_pagamento, fp.dias, fp.data AS data_fixa,
                         sum(ci.percentual_pagamento) AS percentual, min(ci.data) AS data
                    FROM norva_mat.condicao_pagamento_compra_item ci
                    JOIN norva_mat.forma_pagamento fp USING (codigo_forma_pagamento)
                   WHERE ci.id_condicao_pagamento_compra = v_condicao
                   GROUP BY ci.codigo_forma_pagamento, fp.dias, fp.data) f) p;
END $$;

-- Delivery term of an order: the participant's, or the longest of the won
-- items when that is longer.
CREATE FUNCTION pkg_cotacao_compra.prazo_ordem(p_ano_ordem_compra numeric, p_numero_ordem_compra numeric)
  RETURNS integer
  LANGUAGE sql STABLE AS $$
  SELECT greatest(coalesce(cf.prazo_entrega, 0),
                  coalesce((SELECT max(cm.prazo_entrega)
                              FROM norva_mat.cotacao_compra_material cm
                              JOIN norva_mat.item_compra ic
                                ON ic.codigo_material = cm.codigo_material
                               AND ic.ano_ordem_compra = oc.ano_ordem_compra
                               AND ic.numero_ordem_compra = oc.numero_ordem_compra
                             WHERE cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor), 0))
    FROM norva_mat.ordem_compra oc
    JOIN norva_mat.cotacao_compra c USING (ano_processo, numero_processo)
    JOIN norva_mat.cotacao_compra_fornecedor cf
      ON cf.id_cotacao_compra = c.id_cotacao_compra AND cf.codigo_fornecedor = oc.codigo_fornecedor
   WHERE oc.ano_ordem_compra = p_ano_ordem_compra::integer AND oc.numero_ordem_compra = p_numero_ordem_compra::integer;
$$;

-- One order per winning supplier, in column order. Item rows of several
-- winners are split by the quantities of the winners dialog; taxes typed as
-- amounts become the percentages the order stores; the header discount and
-- surcharge follow the share of the supplier's offer that it won.
CREATE FUNCTION pkg_cotacao_compra.gerar_ordem_compra(p_ano_processo numeric, p_numero_processo numeric)
  RETURNS void
  LANGUAGE plpgsql AS $$
DECLARE
  v_processo norva_mat.processo_compra;
  v_cotacao  integer;
  v_ano      integer := extract(year FROM current_date);
  v_ordem    record;
BEGIN
  v_processo := pkg_cotacao_compra.trava_processo(p_ano_processo, p_numero_processo);
  v_cotacao := pkg_cotacao_compra.id_cotacao(v_processo);
  PERFORM pkg_cotacao_compra.recusa_com_ordens(v_processo);
  PERFORM pkg_cotacao_compra.recusa_participantes_abertos(v_cotacao);
  IF NOT pkg_cotacao_compra.possui_vencedor(v_cotacao) THEN
    RAISE EXCEPTION 'Não é possível fechar a compra sem antes apurar o vencedor.';
  END IF;

  -- Headers first, numbered in column order.
  FOR v_ordem IN
    SELECT cf.*
      FROM norva_mat.cotacao_compra_fornecedor cf
     WHERE cf.id_cotacao_compra = v_cotacao
       AND cf.id_cotacao_compra_fornecedor IN (
             SELECT w.id_cotacao_compra_fornecedor FROM pkg_cotacao_compra.itens_vencedores(v_cotacao) w)
     ORDER BY cf.ordem
  LOOP
    INSERT INTO norva_mat.ordem_compra
           (ano_ordem_compra, numero_ordem_compra, sequencial_ordem_compra, ano_processo,
            numero_processo, codigo_fornecedor, codigo_empresa, codigo_indice,
            sequencial_local_entrega, tipo_frete, frete, desconto, acrescimos, data_emissao,
            observacao, aprovado, usuario_criacao, enviada)
    VALUES (v_ano, nextval('norva_mat.sq_numero_ordem_compra'),
            nextval('norva_mat.sq_sequencial_ordem_compra'), v_processo.ano_processo,
            v_processo.numero_processo, v_ordem.codigo_fornecedor, v_processo.codigo_empresa,
            v_ordem.codigo_moeda,
            coalesce(v_ordem.sequencial_local_entrega, v_processo.sequencial_local_entrega),
            v_ordem.tipo_frete, coalesce(v_ordem.valor_frete, 0), coalesce(v_ordem.desconto, 0),
            coalesce(v_ordem.acrescimo, 0), current_date, v_ordem.observacao, NULL,
            norva.usuario_atual(), 0);
  END LOOP;

  INSERT INTO norva_mat.item_compra
         (id_item_compra, ano_ordem_compra, numero_ordem_compra, codigo_material,
          codigo_unidade_medida, quantidade, quantidade_recebida, valor_unitario, valor_total,
          percentual_icms, percentual_ipi, valor_icms_st, marca, aprovado)
  SELECT nextval('norva_mat.sq_item_compra'), oc.ano_ordem_compra, oc.numero_ordem_compra,
         w.codigo_material, w.codigo_unidade_medida, w.quantidade, 0, w.valor_unitario,
         round(w.quantidade * w.valor_unitario, 2),
         CASE WHEN w.tipo_imposto = 'P' THEN w.percentual_icms
              WHEN w.quantidade_compra * w.valor_unitario = 0 THEN 0
              ELSE round(w.percentual_icms * 100 / (w.quantidade_compra * w.valor_unitario), 10) END,
         CASE WHEN w.tipo_imposto = 'P' THEN w.valor_imposto
              WHEN w.quantidade_compra * w.valor_unitario = 0 THEN 0
              ELSE round(w.valor_imposto * 100 / (w.quantidade_compra * w.valor_unitario), 10) END,
         round(w.valor_icms_st * w.parcela, 2), w.marca, 1
    FROM pkg_cotacao_compra.itens_vencedores(v_cotacao) w
    JOIN norva_mat.ordem_compra oc
      ON oc.ano_processo = v_processo.ano_processo AND oc.numero_processo = v_processo.numero_processo
     AND oc.codigo_fornecedor = w.codigo_fornecedor
   ORDER BY oc.numero_ordem_compra, w.codigo_material;

  -- Header amounts. A discount or surcharge typed as an amount belongs to
  -- the whole offer: each order carries the part of it that its won item
  -- totals make of the offer's item totals.
  UPDATE norva_mat.ordem_compra oc
     SET valor_descontos = a.desconto_itens
                           + CASE WHEN cf.tipo_desconto = 'P' THEN round(coalesce(cf.desconto, 0) * a.ganho / 100, 2)
                                  WHEN o.oferta > 0 THEN round(coalesce(cf.desconto, 0) * a.ganho / o.oferta, 2)
                                  ELSE 0 END,
         valor_acrescimos = a.acrescimo_itens
                            + CASE WHEN cf.tipo_acrescimo = 'P' THEN round(coalesce(cf.acrescimo, 0) * a.ganho / 100, 2)
                                   WHEN o.oferta > 0 THEN round(coalesce(cf.acrescimo, 0) * a.ganho / o.oferta, 2)
                                   ELSE 0 END,
         ipi = (SELECT coalesce(sum(round(ic.quantidade * ic.valor_unitario * ic.percentual_ipi / 100, 2)), 0)
                  FROM norva_mat.item_compra ic
                 WHERE ic.ano_ordem_compra = oc.ano_ordem_compra
                   AND ic.numero_ordem_compra = oc.numero_ordem_compra)
    FROM norva_mat.cotacao_compra_fornecedor cf
    JOIN (SELECT w.id_cotacao_compra_fornecedor,
                 sum(round(w.valor_desconto * w.parcela, 2)) AS desconto_itens,
                 sum(round(w.valor_acrescimo * w.parcela, 2)) AS acrescimo_itens,
                 sum(w.valor_total * w.parcela) AS ganho
            FROM pkg_cotacao_compra.itens_vencedores(v_cotacao) w
           GROUP BY w.id_cotacao_compra_fornecedor) a USING (id_cotacao_compra_fornecedor)
    JOIN (SELECT cm.id_cotacao_compra_fornecedor, sum(cm.valor_total) AS oferta
            FROM norva_mat.cotacao_compra_material cm
            JOIN norva_mat.cotacao_compra_fornecedor x USING (id_cotacao_compra_fornecedor)
           WHERE x.id_cotacao_compra = v_cotacao
           GROUP BY cm.id_cotacao_compra_fornecedor) o USING (id_cotacao_compra_fornecedor)
   WHERE oc.ano_processo = v_processo.ano_processo AND oc.numero_processo = v_processo.numero_processo
     AND cf.id_cotacao_compra = v_cotacao AND cf.codigo_fornecedor = oc.codigo_fornecedor;

  UPDATE norva_mat.ordem_compra oc
     SET valor_total = pkg_cotacao_compra.total_ordem(oc.ano_ordem_compra, oc.numero_ordem_compra),
         prazo_entrega = pkg_cotacao_compra.prazo_ordem(oc.ano_ordem_compra, oc.numero_ordem_compra),
         previsao_entrega = oc.data_emissao
                            + pkg_cotacao_compra.prazo_ordem(oc.ano_ordem_compra, oc.numero_ordem_compra)
   WHERE oc.ano_processo = v_processo.ano_processo AND oc.numero_processo = v_processo.numero_processo;

  -- The requisitions of a material point at the item that serves them; of
  -- several winners, the one buying most (then the lower column).
  UPDATE norva_mat.solicitacao_compra s
     SET id_item_compra = i.id_item_compra
    FROM (SELECT DISTINCT ON (ic.codigo_material) ic.codigo_material, ic.id_item_compra
            FROM norva_mat.ordem_compra oc
            JOIN norva_mat.item_compra ic USING (ano_ordem_compra, numero_ordem_compra)
            JOIN norva_mat.cotacao_compra_fornecedor cf
              ON cf.id_cotacao_compra = v_cotacao AND cf.codigo_fornecedor = oc.codigo_fornecedor
           WHERE oc.ano_processo = v_processo.ano_processo
             AND oc.numero_processo = v_processo.numero_processo
           ORDER BY ic.codigo_material, ic.quantidade DESC, cf.ordem) i
   WHERE s.ano_processo = v_processo.ano_processo AND s.numero_processo = v_processo.numero_processo
     AND s.codigo_material = i.codigo_material;

  FOR v_ordem IN
    SELECT ano_ordem_compra, numero_ordem_compra FROM norva_mat.ordem_compra
     WHERE ano_processo = v_processo.ano_processo AND numero_processo = v_processo.numero_processo
     ORDER BY numero_ordem_compra
  LOOP
    PERFORM pkg_cotacao_compra.gerar_parcelas(v_ordem.ano_ordem_compra, v_ordem.numero_ordem_compra);
  END LOOP;

  IF NOT FOUND THEN
    RAISE EXCEPTION 'Nenhuma ordem de compra foi gerada: os vencedores não têm quantidade a comprar.';
  END IF;
END $$;

-- Every order of the process goes to approval. Each order's instalments must
-- add up to its value (the closing form checks the same before calling).
CREATE FUNCTION pkg_cotacao_compra.liberar_ordem_compra(p_ano_processo numeric, p_numero_processo numeric)
  RETURNS void
  LANGUAGE plpgsql AS $$
DECLARE
  v_processo norva_mat.processo_compra;
  v_ordem    record;
BEGIN
  v_processo := pkg_cotacao_compra.trava_processo(p_ano_processo, p_numero_processo);
  FOR v_ordem IN
    SELECT oc.ano_ordem_compra, oc.numero_ordem_compra, oc.enviada,
           pkg_cotacao_compra.total_ordem(oc.ano_ordem_compra, oc.numero_ordem_compra) AS total,
           (SELECT round(coalesce(sum(pc.valor_parcela), 0), 2) FROM norva_mat.pagamento_compra pc
             WHERE pc.ano_processo = oc.ano_processo AND pc.numero_processo = oc.numero_processo
               AND pc.codigo_fornecedor = oc.codigo_fornecedor) AS parcelas
      FROM norva_mat.ordem_compra oc
     WHERE oc.ano_processo = v_processo.ano_processo AND oc.numero_processo = v_processo.numero_processo
     ORDER BY oc.numero_ordem_compra
  LOOP
    IF v_ordem.enviada = 1 THEN
      RAISE EXCEPTION 'A ordem de compra %/% já foi enviada ao fornecedor.',
        v_ordem.ano_ordem_compra, v_ordem.numero_ordem_compra;
    END IF;
    IF v_ordem.parcelas IS DISTINCT FROM v_ordem.total THEN
      RAISE EXCEPTION 'Atenção! Ordem de Compra (%/%), não confere os valores das parcelas com os valores da compra, total das parcelas (%), total da compra (%).',
        v_ordem.ano_ordem_compra, v_ordem.numero_ordem_compra,
        to_char(v_ordem.parcelas, 'FM999G999G990D00'), to_char(v_ordem.total, 'FM999G999G990D00');
    END IF;
  END LOOP;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'O processo de compra %/% não possui ordens de compra.',
      v_processo.ano_processo, v_processo.numero_processo;
  END IF;

  UPDATE norva_mat.ordem_compra
     SET aprovado = NULL, data_aprovado = NULL
   WHERE ano_processo = v_processo.ano_processo AND numero_processo = v_processo.numero_processo;
  UPDATE norva_mat.processo_compra
     SET situacao = 'E'
   WHERE ano_processo = v_processo.ano_processo AND numero_processo = v_processo.numero_processo;
END $$;

-- Undoing a closing takes all orders or none: deleting only some would leave
-- a process whose screen can neither reopen nor show the closing.
CREATE FUNCTION pkg_cotacao_compra.excluir_ordem_compra(p_ano_processo numeric, p_numero_processo numeric)
  RETURNS void
  LANGUAGE plpgsql AS $$
DECLARE
  v_processo norva_mat.processo_compra;
  v_presas   text;
BEGIN
  v_processo := pkg_cotacao_compra.trava_processo(p_ano_processo, p_numero_processo);
  SELECT string_agg(oc.ano_ordem_compra || '/' || oc.numero_ordem_compra, '; '
                    ORDER BY oc.numero_ordem_compra) INTO v_presas
    FROM norva_mat.ordem_compra oc
   WHERE oc.ano_processo = v_processo.ano_processo AND oc.numero_processo = v_processo.numero_processo
     AND (oc.enviada = 1 OR oc.data_baixa IS NOT NULL
          OR EXISTS (SELECT 1 FROM norva_mat.ordem_compra_entregue e
                      WHERE e.ano_ordem_compra = oc.ano_ordem_compra
                        AND e.numero_ordem_compra = oc.numero_ordem_compra)
          OR EXISTS (SELECT 1 FROM norva_mat.item_compra ic
                      WHERE ic.ano_ordem_compra = oc.ano_ordem_compra
                        AND ic.numero_ordem_compra = oc.numero_ordem_compra
                        AND ic.quantidade_recebida > 0));
  IF v_presas IS NOT NULL THEN
    RAISE EXCEPTION 'Não é possível desfazer o fechamento: as ordens de compra % já foram enviadas, recebidas ou baixadas.',
      v_presas;
  END IF;

  UPDATE norva_mat.solicitacao_compra s
     SET id_item_compra = NULL
    FROM norva_mat.item_compra ic
    JOIN norva_mat.ordem_compra oc USING (ano_ordem_compra, numero_ordem_compra)
   WHERE s.id_item_compra = ic.id_item_compra
     AND oc.ano_processo = v_processo.ano_processo AND oc.numero_processo = v_processo.numero_processo;
  DELETE FROM norva_mat.pagamento_compra pc
   USING norva_mat.ordem_compra oc
   WHERE pc.ano_processo = oc.ano_processo AND pc.numero_processo = oc.numero_processo
     AND pc.codigo_fornecedor = oc.codigo_fornecedor
     AND oc.ano_processo = v_processo.ano_processo AND oc.numero_processo = v_processo.numero_processo;
  DELETE FROM norva_mat.item_compra ic
   USING norva_mat.ordem_compra oc
   WHERE ic.ano_ordem_compra = oc.ano_ordem_compra AND ic.numero_ordem_compra = oc.numero_ordem_compra
     AND oc.ano_processo = v_processo.ano_processo AND oc.numero_processo = v_processo.numero_processo;
  DELETE FROM norva_mat.ordem_compra
   WHERE ano_processo = v_processo.ano_processo AND numero_processo = v_processo.numero_processo;
  UPDATE norva_mat.processo_compra
     SET situacao = 'D'
   WHERE ano_processo = v_processo.ano_processo AND numero_processo = v_processo.numero_processo
     AND situacao <> 'D';
END $$;

-- After a participant's delivery days or payment condition changed, the
-- orders not yet sent, received or written off follow: new delivery term and
-- forecast, instalments rebuilt (hand-edited instalments are replaced).
CREATE FUNCTION pkg_cotacao_compra.alterar_ordem_compra(p_ano_processo numeric, p_numero_processo numeric)
  RETURNS void
  LANGUAGE plpgsql AS $$
DECLARE
  v_processo norva_mat.processo_compra;
  v_ordem    record;
BEGIN
  v_processo := pkg_cotacao_compra.trava_processo(p_ano_processo, p_numero_processo);
  FOR v_ordem IN
    SELECT oc.ano_ordem_compra, oc.numero_ordem_compra,
           pkg_cotacao_compra.prazo_ordem(oc.ano_ordem_compra, oc.numero_ordem_compra) AS prazo
      FROM norva_mat.ordem_compra oc
     WHERE oc.ano_processo = v_processo.ano_processo AND oc.numero_processo = v_processo.numero_processo
       AND oc.enviada = 0 AND oc.data_baixa IS NULL
       AND NOT EXISTS (SELECT 1 FROM norva_mat.ordem_compra_entregue e
                        WHERE e.ano_ordem_compra = oc.ano_ordem_compra
                          AND e.numero_ordem_compra = oc.numero_ordem_compra)
       AND NOT EXISTS (SELECT 1 FROM norva_mat.item_compra ic
                        WHERE ic.ano_ordem_compra = oc.ano_ordem_compra
                          AND ic.numero_ordem_compra = oc.numero_ordem_compra
                          AND ic.quantidade_recebida > 0)
     ORDER BY oc.numero_ordem_compra
  LOOP
    UPDATE norva_mat.ordem_compra
       SET prazo_entrega = v_ordem.prazo,
           previsao_entrega = data_emissao + v_ordem.prazo
     WHERE ano_ordem_compra = v_ordem.ano_ordem_compra AND numero_ordem_compra = v_ordem.numero_ordem_compra;
    PERFORM pkg_cotacao_compra.gerar_parcelas(v_ordem.ano_ordem_compra, v_ordem.numero_ordem_compra);
  END LOOP;
END $$;

-- "aaaa/n; aaaa/n" of the process's orders, for the process list. Read
-- inside the list's statement: it locks nothing.
CREATE FUNCTION pkg_cotacao_compra.concatena_ordem_compra(p_ano_processo numeric, p_numero_processo numeric)
  RETURNS text
  LANGUAGE sql STABLE AS $$
  SELECT string_agg(ano_ordem_compra || '/' || numero_ordem_compra, '; ' ORDER BY numero_ordem_compra)
    FROM norva_mat.ordem_compra
   WHERE ano_processo = p_ano_processo::integer AND numero_processo = p_numero_processo::integer;
$$;
