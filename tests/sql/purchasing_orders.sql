-- Closing a purchase: orders, items, totals, instalments, requisition links;
-- release, all-or-nothing deletion, adjustment to changed terms.
\ir purchasing_fixture.sql

-- "year/number" of the process's order for a supplier.
CREATE FUNCTION teste.ordem(p_processo integer, p_fornecedor integer) RETURNS text LANGUAGE sql AS $$
  SELECT ano_ordem_compra || '/' || numero_ordem_compra FROM norva_mat.ordem_compra
   WHERE numero_processo = p_processo AND codigo_fornecedor = p_fornecedor;
$$;

-- Supplier 10 wins 101 (taxes as percentages) and 102 (taxes as amounts),
-- supplier 11 wins 103, supplier 12 wins nothing.
DO $$
BEGIN
  PERFORM teste.processo(50);
  PERFORM teste.requisicao(50, 101, 6), teste.requisicao(50, 101, 4),
          teste.requisicao(50, 102, 4), teste.requisicao(50, 103, 2);
  PERFORM teste.participante(50, 10, 1, 1, 10), teste.participante(50, 11, 1, 2, 5),
          teste.participante(50, 12, 1, 1, 10);
  UPDATE norva_mat.cotacao_compra_fornecedor
     SET desconto = 10, tipo_desconto = 'P', valor_frete = 15, tipo_frete = 'F'
   WHERE id_cotacao_compra = 50 AND codigo_fornecedor = 10;
  UPDATE norva_mat.cotacao_compra_fornecedor
     SET desconto = 6, tipo_desconto = 'V'
   WHERE id_cotacao_compra = 50 AND codigo_fornecedor = 11;
  PERFORM teste.preco(50, 10, 101, 5, 12, 'P', 5, 18, 2, 1),
          teste.preco(50, 10, 102, 12.5, NULL, 'V', 3, 6, 0, 0, 0.5),
          teste.preco(50, 10, 103, 30),
          teste.preco(50, 11, 101, 7), teste.preco(50, 11, 102, 20), teste.preco(50, 11, 103, 25),
          teste.preco(50, 12, 101, 9), teste.preco(50, 12, 102, 30), teste.preco(50, 12, 103, 40);

  -- Refusals before there is anything to close.
  ASSERT teste.erro('SELECT pkg_cotacao_compra.gerar_ordem_compra(2026, 50)')
         = 'Os participantes (FORNECEDOR 10; FORNECEDOR 11; FORNECEDOR 12) ainda não encerraram a cotação !';
  PERFORM teste.encerra(50);
  ASSERT teste.erro('SELECT pkg_cotacao_compra.gerar_ordem_compra(2026, 50)')
         = 'Não é possível fechar a compra sem antes apurar o vencedor.';
  PERFORM pkg_cotacao_compra.apurar_vencedor(50, DATE '2026-03-02', 'N');
  ASSERT teste.vencedores(50) = '101:10 102:10 103:11', teste.vencedores(50);

  -- The first instalment of supplier 10 would fall on a holiday.
  INSERT INTO norva_fin.feriado (codigo_empresa, data) VALUES (1, current_date + 12 + 30);

  PERFORM pkg_cotacao_compra.gerar_ordem_compra(2026, 50);
  ASSERT teste.erro('SELECT pkg_cotacao_compra.gerar_ordem_compra(2026, 50)') = 'A compra já possui ordens de compra.';
  ASSERT teste.erro('SELECT pkg_cotacao_compra.cancelar_apuracao_vencedor(50)') = 'A compra já possui ordens de compra.';
END $$;

-- One order per winning supplier. The expected totals are the closing
-- form's TOTAL_ORDEM worked out by hand: subtotal + IPI + ICMS + ST +
-- freight - discounts + surcharges; supplier 10's 10 % header discount is
-- taken on the item totals it won (62.50 + 59.50), supplier 11's 6.00 is
-- prorated by what it won (50.00 of 200.00).
DO $$
DECLARE
  c record;
  o norva_mat.ordem_compra;
  v_parcelas text;
BEGIN
  ASSERT (SELECT count(*) FROM norva_mat.ordem_compra WHERE ano_processo = 2026 AND numero_processo = 50) = 2;
  FOR c IN SELECT * FROM (VALUES
    (10, 2, 5.50, 13.20, 0.50, 15.00, 124.80, 12, '62.40 62.40'),
    (11, 1, 0.00, 1.50, 0.00, 0.00, 48.50, 5, '16.17 16.17 16.16')
  ) t(fornecedor, itens, ipi, descontos, acrescimos, frete, total, prazo, parcelas) LOOP
    SELECT * INTO o FROM norva_mat.ordem_compra
     WHERE ano_processo = 2026 AND numero_processo = 50 AND codigo_fornecedor = c.fornecedor;
    ASSERT o.ano_ordem_compra = extract(year FROM current_date) AND o.aprovado IS NULL AND o.enviada = 0
           AND o.data_emissao = current_date AND o.codigo_empresa = 1 AND o.codigo_indice = 1
           AND o.sequencial_local_entrega = 1, format('cabeçalho de %s', c.fornecedor);
    ASSERT (o.ipi, o.valor_descontos, o.valor_acrescimos, o.frete, o.valor_total, o.prazo_entrega, o.previsao_entrega)
         = (c.ipi, c.descontos, c.acrescimos, c.frete, c.total, c.prazo, current_date + c.prazo),
      format('valores de %s: %s', c.fornecedor, o);
    ASSERT (SELECT count(*) FROM norva_mat.item_compra
             WHERE (ano_ordem_compra, numero_ordem_compra) = (o.ano_ordem_compra, o.numero_ordem_compra)
               AND aprovado = 1 AND quantidade_recebida = 0) = c.itens;
    SELECT string_agg(valor_parcela::text, ' ' ORDER BY fp.dias) INTO v_parcelas
      FROM norva_mat.pagamento_compra pc JOIN norva_mat.forma_pagamento fp USING (codigo_forma_pagamento)
     WHERE (pc.ano_processo, pc.numero_processo, pc.codigo_fornecedor) = (2026, 50, c.fornecedor);
    ASSERT v_parcelas = c.parcelas, format('parcelas de %s: %s', c.fornecedor, v_parcelas);
  END LOOP;

  -- Taxes typed as amounts become the order's percentages.
  ASSERT (SELECT (ic.percentual_icms, ic.percentual_ipi, ic.valor_total) = (12, 6, 50.00)
            FROM norva_mat.item_compra ic JOIN norva_mat.ordem_compra oc USING (ano_ordem_compra, numero_ordem_compra)
           WHERE oc.numero_processo = 50 AND ic.codigo_material = 102);

  -- Due dates: the expected delivery plus the form's days, moved off
  -- weekends and holidays to the next working day.
  ASSERT NOT EXISTS (
    SELECT 1
      FROM norva_mat.pagamento_compra pc
      JOIN norva_mat.forma_pagamento fp USING (codigo_forma_pagamento)
      JOIN norva_mat.ordem_compra oc USING (ano_processo, numero_processo, codigo_fornecedor)
     WHERE pc.numero_processo = 50
       AND (pc.data_vencimento < oc.previsao_entrega + fp.dias
            OR EXISTS (SELECT 1 FROM generate_series(oc.previsao_entrega + fp.dias, pc.data_vencimento, interval '1 day') d
                        WHERE (extract(isodow FROM d) < 6
                               AND NOT EXISTS (SELECT 1 FROM norva_fin.feriado f WHERE f.data = d::date))
                              <> (d::date = pc.data_vencimento)))), 'vencimento fora de dia útil';
  ASSERT EXISTS (SELECT 1 FROM norva_mat.pagamento_compra
                  WHERE numero_processo = 50 AND codigo_fornecedor = 10 AND data_vencimento > current_date + 42);

  -- Each requisition points at the item that serves it.
  ASSERT NOT EXISTS (
    SELECT 1 FROM norva_mat.solicitacao_compra s
      LEFT JOIN norva_mat.item_compra ic USING (id_item_compra)
      LEFT JOIN norva_mat.ordem_compra oc USING (ano_ordem_compra, numero_ordem_compra)
     WHERE s.numero_processo = 50
       AND (ic.codigo_material IS DISTINCT FROM s.codigo_material
            OR oc.codigo_fornecedor <> CASE s.codigo_material WHEN 103 THEN 11 ELSE 10 END)), 'requisições';
  ASSERT pkg_cotacao_compra.concatena_ordem_compra(2026, 50) = teste.ordem(50, 10) || '; ' || teste.ordem(50, 11);
END $$;

-- Release: refused while an order's instalments miss its value; then every
-- order awaits approval and the process reads "Liberado Aprovação".
DO $$
DECLARE
  v_oc text := teste.ordem(50, 11);
BEGIN
  UPDATE norva_mat.pagamento_compra SET valor_parcela = 16.15
   WHERE numero_processo = 50 AND codigo_fornecedor = 11 AND codigo_forma_pagamento = 4;
  ASSERT teste.erro('SELECT pkg_cotacao_compra.liberar_ordem_compra(2026, 50)')
         = format('Atenção! Ordem de Compra (%s), não confere os valores das parcelas com os valores da compra, total das parcelas (48.49), total da compra (48.50).', v_oc),
    teste.erro('SELECT pkg_cotacao_compra.liberar_ordem_compra(2026, 50)');
  UPDATE norva_mat.pagamento_compra SET valor_parcela = 16.16
   WHERE numero_processo = 50 AND codigo_fornecedor = 11 AND codigo_forma_pagamento = 4;
  UPDATE norva_mat.ordem_compra SET aprovado = 'N', data_aprovado = localtimestamp(0) WHERE numero_processo = 50;

  PERFORM pkg_cotacao_compra.liberar_ordem_compra(2026, 50);
  PERFORM pkg_cotacao_compra.liberar_ordem_compra(2026, 50);
  ASSERT (SELECT situacao FROM norva_mat.processo_compra WHERE numero_processo = 50) = 'E';
  ASSERT NOT EXISTS (SELECT 1 FROM norva_mat.ordem_compra
                      WHERE numero_processo = 50 AND (aprovado IS NOT NULL OR data_aprovado IS NOT NULL));
END $$;

-- New terms of a participant reach the orders not yet sent: supplier 10's
-- order was sent and keeps its instalments; supplier 11's takes the new
-- delivery days and condition.
DO $$
BEGIN
  UPDATE norva_mat.ordem_compra SET enviada = 1, data_envio = current_date
   WHERE numero_processo = 50 AND codigo_fornecedor = 10;
  UPDATE norva_mat.cotacao_compra_fornecedor SET id_condicao_pagamento_compra = 2
   WHERE id_cotacao_compra = 50 AND codigo_fornecedor = 10;
  UPDATE norva_mat.cotacao_compra_fornecedor SET id_condicao_pagamento_compra = 1, prazo_entrega = 20
   WHERE id_cotacao_compra = 50 AND codigo_fornecedor = 11;
  PERFORM pkg_cotacao_compra.alterar_ordem_compra(2026, 50);

  ASSERT (SELECT string_agg(codigo_fornecedor || ':' || valor_parcela, ' ' ORDER BY codigo_fornecedor, data_vencimento)
            FROM norva_mat.pagamento_compra WHERE numero_processo = 50)
         = '10:62.40 10:62.40 11:24.25 11:24.25';
  ASSERT (SELECT (prazo_entrega, previsao_entrega) = (20, current_date + 20)
            FROM norva_mat.ordem_compra WHERE numero_processo = 50 AND codigo_fornecedor = 11);
  ASSERT (SELECT prazo_entrega FROM norva_mat.ordem_compra WHERE numero_processo = 50 AND codigo_fornecedor = 10) = 12;
END $$;

-- Undoing the closing takes every order or none.
DO $$
DECLARE
  v_oc text := teste.ordem(50, 10);
BEGIN
  ASSERT teste.erro('SELECT pkg_cotacao_compra.excluir_ordem_compra(2026, 50)')
         = format('Não é possível desfazer o fechamento: as ordens de compra %s já foram enviadas, recebidas ou baixadas.', v_oc);
  ASSERT (SELECT count(*) FROM norva_mat.ordem_compra WHERE numero_processo = 50) = 2;

  UPDATE norva_mat.ordem_compra SET enviada = 0, data_envio = NULL WHERE numero_processo = 50;
  PERFORM pkg_cotacao_compra.excluir_ordem_compra(2026, 50);
  ASSERT NOT EXISTS (SELECT 1 FROM norva_mat.ordem_compra WHERE numero_processo = 50);
  ASSERT NOT EXISTS (SELECT 1 FROM norva_mat.pagamento_compra WHERE numero_processo = 50);
  ASSERT NOT EXISTS (SELECT 1 FROM norva_mat.solicitacao_compra WHERE numero_processo = 50 AND id_item_compra IS NOT NULL);
  ASSERT (SELECT situacao FROM norva_mat.processo_compra WHERE numero_processo = 50) = 'D';
  ASSERT teste.vencedores(50) = '101:10 102:10 103:11', 'os vencedores ficam';

  -- A winner without a payment condition cannot be closed.
  UPDATE norva_mat.cotacao_compra_fornecedor SET id_condicao_pagamento_compra = 3
   WHERE id_cotacao_compra = 50 AND codigo_fornecedor = 11;
  ASSERT teste.erro('SELECT pkg_cotacao_compra.gerar_ordem_compra(2026, 50)')
         = 'Fornecedor 11 - FORNECEDOR 11 sem condição de pagamento.';
END $$;

-- Several winners of one material: each buys its share of the quantity,
-- with the same share of its item amounts and of its header discount. A
-- supplier that wins everything alone gets an order worth its quotation
-- total (items 51.00 + freight 0.30 - discount 2.00 = 49.30).
DO $$
DECLARE
  c record;
BEGIN
  UPDATE norva_mat.parametro_materiais SET permite_varios_vencedores = 1;
  FOR c IN SELECT * FROM (VALUES
    (60, ARRAY[6, 4], '10:6.0000:29.70 11:4.0000:24.00', 10),
    (61, ARRAY[10, 0], '10:10.0000:49.30', 10)
  ) t(cotacao, quantidades, ordens, requisitado_de) LOOP
    PERFORM teste.processo(c.cotacao);
    PERFORM teste.requisicao(c.cotacao, 101, 10);
    PERFORM teste.participante(c.cotacao, 10), teste.participante(c.cotacao, 11);
    UPDATE norva_mat.cotacao_compra_fornecedor SET desconto = 2, tipo_desconto = 'V', valor_frete = 0.30
     WHERE id_cotacao_compra = c.cotacao AND codigo_fornecedor = 10;
    PERFORM teste.preco(c.cotacao, 10, 101, 5, NULL, 'P', 0, 0, 2, 1), teste.preco(c.cotacao, 11, 101, 6);
    PERFORM teste.encerra(c.cotacao);
    UPDATE norva_mat.cotacao_compra_material cm SET quantidade = c.quantidades[cf.ordem]
      FROM norva_mat.cotacao_compra_fornecedor cf
     WHERE cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor AND cf.id_cotacao_compra = c.cotacao;
    DELETE FROM norva.clausula_in WHERE chave IN (0, 1);
    INSERT INTO norva.clausula_in (chave, numero)
      SELECT 0, id_cotacao_compra_fornecedor FROM norva_mat.cotacao_compra_fornecedor
       WHERE id_cotacao_compra = c.cotacao AND c.quantidades[ordem] > 0
      UNION ALL SELECT 1, 101;
    PERFORM pkg_cotacao_compra_material.adicionar_vencedor(c.cotacao, 101, 'divisão entre fornecedores');
    PERFORM pkg_cotacao_compra.gerar_ordem_compra(2026, c.cotacao);

    ASSERT (SELECT string_agg(oc.codigo_fornecedor || ':' || ic.quantidade || ':' || oc.valor_total, ' '
                              ORDER BY oc.codigo_fornecedor)
              FROM norva_mat.ordem_compra oc JOIN norva_mat.item_compra ic USING (ano_ordem_compra, numero_ordem_compra)
             WHERE oc.numero_processo = c.cotacao) = c.ordens,
      format('processo %s', c.cotacao);
    ASSERT (SELECT oc.codigo_fornecedor
              FROM norva_mat.solicitacao_compra s
              JOIN norva_mat.item_compra ic USING (id_item_compra)
              JOIN norva_mat.ordem_compra oc USING (ano_ordem_compra, numero_ordem_compra)
             WHERE s.numero_processo = c.cotacao) = c.requisitado_de;
  END LOOP;
END $$;

-- Empty amounts of a participant or of its item rows read as 0, as on the
-- map: the order is generated with them as zeros.
DO $$
BEGIN
  PERFORM teste.processo(70);
  PERFORM teste.requisicao(70, 101, 10), teste.requisicao(70, 102, 2);
  PERFORM teste.participante(70, 10);
  PERFORM teste.preco(70, 10, 101, 5, NULL, 'V'), teste.preco(70, 10, 102, 20);
  UPDATE norva_mat.cotacao_compra_fornecedor SET desconto = NULL, acrescimo = NULL, valor_frete = NULL
   WHERE id_cotacao_compra = 70;
  UPDATE norva_mat.cotacao_compra_material
     SET valor_imposto = NULL, percentual_icms = NULL, valor_icms_st = NULL,
         valor_desconto = NULL, valor_acrescimo = NULL
   WHERE id_cotacao_compra_fornecedor = teste.id_participante(70, 10);
  PERFORM teste.encerra(70);
  PERFORM pkg_cotacao_compra.apurar_vencedor(70, DATE '2026-03-02', 'N');
  PERFORM pkg_cotacao_compra.gerar_ordem_compra(2026, 70);
  ASSERT (SELECT (ipi, valor_descontos, valor_acrescimos, frete, valor_total) = (0, 0, 0, 0, 90.00)
            FROM norva_mat.ordem_compra WHERE numero_processo = 70);
  ASSERT (SELECT sum(valor_parcela) FROM norva_mat.pagamento_compra WHERE numero_processo = 70) = 90.00;
END $$;

-- Taxes typed as amounts on a large line: the order's percentages give the
-- typed amounts back to the cent, so a supplier winning alone gets an order
-- worth its quotation total (20,000.00 + IPI 1,234.57 + ICMS 3,333.33).
DO $$
BEGIN
  PERFORM teste.processo(71);
  PERFORM teste.requisicao(71, 101, 100);
  PERFORM teste.participante(71, 10);
  PERFORM teste.preco(71, 10, 101, 200, NULL, 'V', 1234.57, 3333.33);
  PERFORM teste.encerra(71);
  PERFORM pkg_cotacao_compra.apurar_vencedor(71, DATE '2026-03-02', 'N');
  PERFORM pkg_cotacao_compra.gerar_ordem_compra(2026, 71);
  ASSERT (SELECT (ipi, valor_total) = (1234.57, 24567.90)
            FROM norva_mat.ordem_compra WHERE numero_processo = 71),
    (SELECT format('%s %s', ipi, valor_total) FROM norva_mat.ordem_compra WHERE numero_processo = 71);
END $$;
