-- Demo: requisitions and purchase processes, one for each situation of the
-- process list, all opened within the list's default 30 days (one older).
-- The helpers below live in pg_temp: they only build this data.

-- A process and its quotation; returns the quotation id.
CREATE FUNCTION pg_temp.processo(p_dias integer, p_descricao text, p_empresa integer DEFAULT 1,
                                 p_local integer DEFAULT 1, p_usuario text DEFAULT 'COMPRADOR')
  RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  v_num integer := nextval('norva_mat.sq_numero_processo_compra');
  v_ano integer := extract(year FROM current_date - p_dias);
  v_id  integer := nextval('norva_mat.sq_cotacao_compra');
BEGIN
  INSERT INTO norva_mat.processo_compra (ano_processo, numero_processo, data_abertura, descricao, situacao,
                                         codigo_usuario, codigo_empresa, sequencial_local_entrega)
    VALUES (v_ano, v_num, current_date - p_dias, p_descricao, 'D', p_usuario, p_empresa, p_local);
  INSERT INTO norva_mat.cotacao_compra VALUES (v_id, v_ano, v_num);
  RETURN v_id;
END $$;

-- A requisition in the material's own unit, for a process (by its quotation
-- id) or still free (NULL).
CREATE FUNCTION pg_temp.solicitar(p_id_cotacao integer, p_material integer, p_quantidade numeric,
                                  p_dias integer, p_aprovado char DEFAULT 'S', p_empresa integer DEFAULT 1,
                                  p_funcionario integer DEFAULT 2, p_observacao text DEFAULT NULL,
                                  p_prioridade integer DEFAULT 0)
  RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  m  norva_mat.material;
  g  norva_mat.grupo;
  c  norva_mat.cotacao_compra;
  v_data timestamp(0) := (current_date - p_dias) + time '09:30';
BEGIN
  SELECT * INTO m FROM norva_mat.material WHERE codigo_material = p_material;
  SELECT * INTO g FROM norva_mat.grupo WHERE (codigo_familia, codigo_grupo) = (m.codigo_familia, m.codigo_grupo);
  SELECT * INTO c FROM norva_mat.cotacao_compra WHERE id_cotacao_compra = p_id_cotacao;
  INSERT INTO norva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, data, codigo_material,
      quantidade, codigo_unidade_medida, previsao_entrega, tipo, forma, prioridade, codigo_almoxarifado,
      codigo_objeto_custo_orcamento, codigo_objeto_custo, codigo_empenho, codigo_funcionario, observacao,
      sequencial_ordem_servico, aprovado, data_aprovacao, autorizante, ano_processo, numero_processo)
  VALUES (extract(year FROM v_data), nextval('norva_mat.sq_solicitacao_compra'), p_empresa, v_data, p_material,
      p_quantidade, m.codigo_unidade_medida, v_data::date + 20, CASE WHEN m.aplicacao_direta = 1 THEN 2 ELSE 1 END, 1,
      p_prioridade, CASE WHEN p_empresa = 2 THEN 3 ELSE m.codigo_almoxarifado END,
      CASE WHEN m.aplicacao_direta = 1 THEN 30 WHEN p_empresa = 2 THEN 40 ELSE 20 END,
      CASE WHEN m.aplicacao_direta = 1 THEN 30 WHEN p_empresa = 2 THEN 40 ELSE 20 END,
      g.codigo_empenho, p_funcionario, p_observacao,
      CASE WHEN m.aplicacao_direta = 1 THEN 501 END,
      p_aprovado, CASE WHEN p_aprovado <> 'P' THEN v_data + interval '3 hours' END,
      CASE WHEN p_aprovado <> 'P' THEN 'COMPRADOR' END, c.ano_processo, c.numero_processo);
END $$;

-- A participant with one priced row per material of the process. The price
-- is the material's last purchase price times p_fator, nudged per material
-- so that winners differ, in the participant's currency; p_fator NULL
-- leaves the rows unpriced.
CREATE FUNCTION pg_temp.participante(p_id_cotacao integer, p_fornecedor integer, p_fator numeric,
                                     p_encerrada integer, p_condicao integer, p_moeda integer DEFAULT 1,
                                     p_prazo integer DEFAULT 10, p_valor_frete numeric DEFAULT 0,
                                     p_desconto numeric DEFAULT 0)
  RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  v_id   integer := nextval('norva_mat.sq_cotacao_compra_fornecedor');
  v_proc norva_mat.processo_compra;
  v_itens numeric;
BEGIN
  SELECT p.* INTO v_proc FROM norva_mat.processo_compra p
    JOIN norva_mat.cotacao_compra c USING (ano_processo, numero_processo)
   WHERE c.id_cotacao_compra = p_id_cotacao;
  INSERT INTO norva_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, id_cotacao_compra, codigo_fornecedor,
      ordem, codigo_moeda, tipo_frete, valor_frete, desconto, tipo_desconto, prazo_entrega, encerrada,
      data_validade, enviou_proposta, id_condicao_pagamento_compra, formato_envio, observacao_fornecedor)
  SELECT v_id, p_id_cotacao, p_fornecedor,
         coalesce((SELECT max(ordem) FROM norva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = p_id_cotacao), 0) + 1,
         p_moeda, CASE WHEN p_valor_frete > 0 THEN 'F' ELSE 'C' END, p_valor_frete, p_desconto, 'P', p_prazo,
         p_encerrada, v_proc.data_abertura + 30, CASE WHEN p_fator IS NULL THEN 0 ELSE 1 END, p_condicao,
         CASE WHEN p_fornecedor = 17 THEN 'W' ELSE 'E' END,
         CASE WHEN p_fator IS NOT NULL THEN 'PROPOSTA VALIDA POR 30 DIAS.' END;
  INSERT INTO norva_mat.cotacao_compra_forma_pagar (id_cotacao_compra_fornecedor, id_condicao_pagamento_compra)
    VALUES (v_id, p_condicao);

  INSERT INTO norva_mat.cotacao_compra_material (id_cotacao_compra_fornecedor, codigo_material, codigo_unidade_medida,
      quantidade_compra, quantidade, valor_unitario, tipo_imposto, valor_imposto, percentual_icms,
      valor_total, prazo_entrega, marca)
  SELECT v_id, s.codigo_material, m.codigo_unidade_medida, s.qtd, s.qtd, coalesce(pr.vu, 0), 'P', m.ipi_entrada, 0,
         norva_mat.total_item(s.qtd, coalesce(pr.vu, 0), 'P', 0, m.ipi_entrada, 0, 0, 0),
         CASE WHEN p_fator IS NOT NULL THEN p_prazo END,
         CASE WHEN p_fator IS NOT NULL THEN 'MARCA ' || (ARRAY['A', 'B', 'C'])[1 + p_fornecedor % 3] END
    FROM (SELECT codigo_material, sum(quantidade) AS qtd FROM norva_mat.solicitacao_compra
           WHERE (ano_processo, numero_processo) = (v_proc.ano_processo, v_proc.numero_processo)
           GROUP BY codigo_material) s
    JOIN norva_mat.material m ON m.codigo_material = s.codigo_material
    LEFT JOIN LATERAL (
      SELECT round(pkg_solicitacao_compra.valor_ultima_compra(s.codigo_material, current_date, 0)
                   * p_fator * (1 + ((s.codigo_material * p_fornecedor) % 7 - 3) / 100.0)
                   / norva_fin.valor_indice(p_moeda, v_proc.data_abertura), 4) AS vu
       WHERE p_fator IS NOT NULL) pr ON true;

  SELECT sum(valor_total) INTO v_itens FROM norva_mat.cotacao_compra_material WHERE id_cotacao_compra_fornecedor = v_id;
  UPDATE norva_mat.cotacao_compra_fornecedor
     SET valor_total = v_itens - round(v_itens * p_desconto / 100, 2) + p_valor_frete
   WHERE id_cotacao_compra_fornecedor = v_id;
  RETURN v_id;
END $$;

-- The cheapest priced row per material wins (in national currency at the
-- opening date, then delivery time, then column).
CREATE FUNCTION pg_temp.apurar(p_id_cotacao integer) RETURNS void LANGUAGE sql AS $$
  UPDATE norva_mat.cotacao_compra_material cm SET vencedor = 1
    FROM (SELECT DISTINCT ON (cm.codigo_material) cm.id_cotacao_compra_material
            FROM norva_mat.cotacao_compra_material cm
            JOIN norva_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor)
            JOIN norva_mat.cotacao_compra c USING (id_cotacao_compra)
            JOIN norva_mat.processo_compra p USING (ano_processo, numero_processo)
           WHERE cf.id_cotacao_compra = p_id_cotacao AND cm.valor_total > 0 AND cm.quantidade_compra > 0
           ORDER BY cm.codigo_material, round(cm.valor_total * norva_fin.valor_indice(cf.codigo_moeda, p.data_abertura), 2),
                    cm.prazo_entrega NULLS LAST, cf.ordem) w
   WHERE cm.id_cotacao_compra_material = w.id_cotacao_compra_material;
$$;

-- One order per winning participant, emitted p_dias_emissao days after the
-- opening, with its items, the requisitions' link and the instalments of
-- the participant's payment condition.
CREATE FUNCTION pg_temp.gerar_ordens(p_id_cotacao integer, p_dias_emissao integer) RETURNS void
  LANGUAGE plpgsql AS $$
DECLARE
  v_proc norva_mat.processo_compra;
  cf     norva_mat.cotacao_compra_fornecedor;
  v_emissao date;
  v_ano  integer;
  v_num  integer;
  v_base numeric;
  v_ipi  numeric;
  v_desc numeric;
  v_itens numeric;
  v_total numeric;
  v_prazo integer;
BEGIN
  SELECT p.* INTO v_proc FROM norva_mat.processo_compra p
    JOIN norva_mat.cotacao_compra c USING (ano_processo, numero_processo)
   WHERE c.id_cotacao_compra = p_id_cotacao;
  v_emissao := v_proc.data_abertura + p_dias_emissao;
  FOR cf IN SELECT * FROM norva_mat.cotacao_compra_fornecedor f
             WHERE f.id_cotacao_compra = p_id_cotacao
               AND EXISTS (SELECT 1 FROM norva_mat.cotacao_compra_material m
                            WHERE m.id_cotacao_compra_fornecedor = f.id_cotacao_compra_fornecedor AND m.vencedor = 1)
             ORDER BY f.ordem
  LOOP
    v_ano := extract(year FROM v_emissao);
    v_num := nextval('norva_mat.sq_numero_ordem_compra');
    -- The parts of the items as the map totals them: the order of a sole
    -- winner totals what the map shows for it.
    SELECT sum(round(quantidade_compra * valor_unitario, 2)),
           sum(round(quantidade_compra * valor_unitario * valor_imposto / 100, 2)),
           sum(valor_total), max(prazo_entrega)
      INTO v_base, v_ipi, v_itens, v_prazo
      FROM norva_mat.cotacao_compra_material
     WHERE id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor AND vencedor = 1;
    v_desc := round(v_itens * cf.desconto / 100, 2);
    v_total := round(v_base + v_ipi + cf.valor_frete - v_desc, 2);
    v_prazo := greatest(cf.prazo_entrega, v_prazo);

    INSERT INTO norva_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, ano_processo, numero_processo,
        codigo_fornecedor, codigo_empresa, codigo_indice, sequencial_local_entrega, tipo_frete, frete, desconto,
        acrescimos, valor_descontos, valor_acrescimos, ipi, valor_total, data_emissao, prazo_entrega,
        previsao_entrega, observacao, usuario_criacao)
    VALUES (v_ano, v_num, v_proc.ano_processo, v_proc.numero_processo, cf.codigo_fornecedor, v_proc.codigo_empresa,
        cf.codigo_moeda, coalesce(cf.sequencial_local_entrega, v_proc.sequencial_local_entrega), cf.tipo_frete,
        cf.valor_frete, cf.desconto, 0, v_desc, 0, v_ipi, v_total, v_emissao, v_prazo, v_emissao + v_prazo,
        cf.observacao, 'COMPRADOR');

    WITH itens AS (
      INSERT INTO norva_mat.item_compra (ano_ordem_compra, numero_ordem_compra, codigo_material, codigo_unidade_medida,
          quantidade, valor_unitario, valor_total, percentual_icms, percentual_ipi, marca)
      SELECT v_ano, v_num, codigo_material, codigo_unidade_medida, quantidade_compra, valor_unitario,
             round(quantidade_compra * valor_unitario, 2), percentual_icms, valor_imposto, marca
        FROM norva_mat.cotacao_compra_material
       WHERE id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor AND vencedor = 1
      RETURNING id_item_compra, codigo_material)
    UPDATE norva_mat.solicitacao_compra s SET id_item_compra = i.id_item_compra
      FROM itens i
     WHERE s.codigo_material = i.codigo_material
       AND (s.ano_processo, s.numero_processo) = (v_proc.ano_processo, v_proc.numero_processo);

    INSERT INTO norva_mat.pagamento_compra (ano_processo, numero_processo, codigo_fornecedor, codigo_forma_pagamento,
                                            data_vencimento, valor_parcela)
    SELECT v_proc.ano_processo, v_proc.numero_processo, cf.codigo_fornecedor, x.codigo_forma_pagamento,
           pkg_financeiro.vencimento_prorrogado(v_proc.codigo_empresa, v_emissao + v_prazo + x.dias),
           CASE WHEN x.n = x.total_n
                THEN v_total - coalesce(sum(round(v_total * x.pct / 100, 2))
                                        OVER (ORDER BY x.dias, x.codigo_forma_pagamento
                                              ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0)
                ELSE round(v_total * x.pct / 100, 2) END
      FROM (SELECT i.codigo_forma_pagamento, f.dias, sum(i.percentual_pagamento) AS pct,
                   row_number() OVER (ORDER BY f.dias, i.codigo_forma_pagamento) AS n,
                   count(*) OVER () AS total_n
              FROM norva_mat.condicao_pagamento_compra_item i
              JOIN norva_mat.forma_pagamento f USING (codigo_forma_pagamento)
             WHERE i.id_condicao_pagamento_compra = cf.id_condicao_pagamento_compra
             GROUP BY i.codigo_forma_pagamento, f.dias) x;
  END LOOP;
END $$;

CREATE FUNCTION pg_temp.ordens(p_id_cotacao integer) RETURNS SETOF norva_mat.ordem_compra
  LANGUAGE sql AS $$
  SELECT o.* FROM norva_mat.ordem_compra o
    JOIN norva_mat.cotacao_compra c USING (ano_processo, numero_processo)
   WHERE c.id_cotacao_compra = p_id_cotacao;
$$;

-- Releases the orders for approval, then answers them ('S' or 'N').
CREATE FUNCTION pg_temp.liberar(p_id_cotacao integer) RETURNS void LANGUAGE sql AS $$
  UPDATE norva_mat.processo_compra p SET situacao = 'E'
    FROM norva_mat.cotacao_compra c
   WHERE c.id_cotacao_compra = p_id_cotacao
     AND (p.ano_processo, p.numero_processo) = (c.ano_processo, c.numero_processo);
$$;

CREATE FUNCTION pg_temp.aprovar(p_id_cotacao integer, p_resposta char, p_dias_depois integer) RETURNS void
  LANGUAGE sql AS $$
  SELECT pg_temp.liberar(p_id_cotacao);
  UPDATE norva_mat.ordem_compra o
     SET aprovado = p_resposta, data_aprovado = (o.data_emissao + p_dias_depois) + time '14:10'
    FROM pg_temp.ordens(p_id_cotacao) x
   WHERE (o.ano_ordem_compra, o.numero_ordem_compra) = (x.ano_ordem_compra, x.numero_ordem_compra);
  INSERT INTO norva_ger.historico_workflow (id_tabela_base, chave, resposta, usuario, codigo_funcionario, data_hora)
  SELECT 2, sequencial_ordem_compra, CASE p_resposta WHEN 'S' THEN 'A' ELSE 'R' END, 'DIRETORIA', NULL,
         (data_emissao + p_dias_depois) + time '14:10'
    FROM pg_temp.ordens(p_id_cotacao);
  INSERT INTO norva_mat.aprovacao_ordem_compra (sequencial_ordem_compra, usuario, data_hora)
  SELECT sequencial_ordem_compra, 'DIRETORIA', (data_emissao + p_dias_depois) + time '14:10'
    FROM pg_temp.ordens(p_id_cotacao) WHERE p_resposta = 'S';
$$;

CREATE FUNCTION pg_temp.enviar(p_id_cotacao integer, p_dias_depois integer) RETURNS void LANGUAGE sql AS $$
  UPDATE norva_mat.ordem_compra o SET enviada = 1, data_envio = o.data_emissao + p_dias_depois
    FROM pg_temp.ordens(p_id_cotacao) x
   WHERE (o.ano_ordem_compra, o.numero_ordem_compra) = (x.ano_ordem_compra, x.numero_ordem_compra);
$$;

-- Receives p_parte of every item of the process's orders with one invoice
-- per order, p_dias_depois days after the order was sent.
CREATE FUNCTION pg_temp.receber(p_id_cotacao integer, p_parte numeric, p_dias_depois integer) RETURNS void
  LANGUAGE plpgsql AS $$
DECLARE
  o norva_mat.ordem_compra;
  v_nota integer;
BEGIN
  FOR o IN SELECT * FROM pg_temp.ordens(p_id_cotacao) LOOP
    v_nota := coalesce((SELECT max(sequencial_nota_entrada) FROM norva_mat.nota_entrada), 0) + 1;
    INSERT INTO norva_mat.nota_entrada VALUES
      (v_nota, 20000 + v_nota, o.codigo_empresa, o.codigo_fornecedor,
       o.data_envio + p_dias_depois - 1, o.data_envio + p_dias_depois);
    INSERT INTO norva_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material,
        codigo_unidade_medida, quantidade, quantidade_conversao, valor_unitario, valor_total)
    SELECT coalesce((SELECT max(sequencial_item_entrada) FROM norva_mat.item_entrada), 0)
             + row_number() OVER (ORDER BY id_item_compra),
           v_nota, codigo_material, codigo_unidade_medida, round(quantidade * p_parte), round(quantidade * p_parte),
           valor_unitario * norva_fin.valor_indice(o.codigo_indice, o.data_envio),
           round(round(quantidade * p_parte) * valor_unitario * norva_fin.valor_indice(o.codigo_indice, o.data_envio), 2)
      FROM norva_mat.item_compra
     WHERE (ano_ordem_compra, numero_ordem_compra) = (o.ano_ordem_compra, o.numero_ordem_compra);
    INSERT INTO norva_mat.ordem_compra_entregue (ano_ordem_compra, numero_ordem_compra, sequencial_nota_entrada)
      VALUES (o.ano_ordem_compra, o.numero_ordem_compra, v_nota);
    UPDATE norva_mat.item_compra SET quantidade_recebida = round(quantidade * p_parte)
     WHERE (ano_ordem_compra, numero_ordem_compra) = (o.ano_ordem_compra, o.numero_ordem_compra);
  END LOOP;
END $$;

-- Requisitions and processes -----------------------------------------------------

DO $$
DECLARE
  p integer;
BEGIN
  -- 1 Pendente: just opened, requisitions attached, no participant yet (0/0).
  p := pg_temp.processo(0, 'MATERIAL DE ESCRITORIO - REPOSICAO MENSAL');
  PERFORM pg_temp.solicitar(p, 1001, 50, 3);
  PERFORM pg_temp.solicitar(p, 1006, 200, 3);
  PERFORM pg_temp.solicitar(p, 1007, 100, 2, 'S', 1, 1);
  PERFORM pg_temp.solicitar(p, 1005, 40, 1, 'S', 1, 2, 'BLOCOS PARA O SETOR DE PROJETOS');

  -- 1 Pendente: quoting, one of three participants closed (1/3).
  p := pg_temp.processo(2, 'MATERIAL DE LIMPEZA - TRIMESTRE');
  PERFORM pg_temp.solicitar(p, 2001, 12, 6);
  PERFORM pg_temp.solicitar(p, 2002, 12, 6);
  PERFORM pg_temp.solicitar(p, 2003, 24, 5, 'S', 1, 2, 'ALCOOL PARA A ENFERMARIA');
  PERFORM pg_temp.solicitar(p, 2004, 8, 5);
  PERFORM pg_temp.participante(p, 11, 1.00, 1, 3);
  PERFORM pg_temp.participante(p, 10, 1.05, 0, 2);
  PERFORM pg_temp.participante(p, 17, NULL, NULL, 2);

  -- 1 Pendente: both participants closed, winners settled, no order yet; one
  -- quotes in US dollars.
  p := pg_temp.processo(5, 'FERRAGENS PARA LINHA DE COZINHAS');
  PERFORM pg_temp.solicitar(p, 5004, 400, 8);
  PERFORM pg_temp.solicitar(p, 5005, 120, 8);
  PERFORM pg_temp.solicitar(p, 5006, 300, 7, 'S', 1, 2, 'PUXADOR ESCOVADO CONFORME PROJETO 2231', 1);
  PERFORM pg_temp.participante(p, 14, 1.02, 1, 3, 1, 12);
  PERFORM pg_temp.participante(p, 16, 0.93, 1, 4, 2, 35, 180);
  PERFORM pg_temp.apurar(p);
  INSERT INTO norva_mat.cotacao_compra_material_log (id_cotacao_compra_material, data_alteracao, usuario, nome_campo,
                                                     valor_anterior, valor_atual, observacao)
  SELECT cm.id_cotacao_compra_material, (current_date - 4) + time '10:15', 'NORVA_WEB', 'VALOR_UNITARIO',
         to_char(cm.valor_unitario * 1.05, 'FM999990.0000'), to_char(cm.valor_unitario, 'FM999990.0000'), NULL
    FROM norva_mat.cotacao_compra_material cm
    JOIN norva_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor)
   WHERE cf.id_cotacao_compra = p AND cf.codigo_fornecedor = 16;

  -- 1 Pendente: orders generated, not yet released.
  p := pg_temp.processo(7, 'LAMPADAS LED - GALPAO 2');
  PERFORM pg_temp.solicitar(p, 3004, 60, 10, 'S', 1, 3);
  PERFORM pg_temp.solicitar(p, 3005, 40, 10, 'S', 1, 3);
  PERFORM pg_temp.participante(p, 12, 1.00, 1, 2);
  PERFORM pg_temp.participante(p, 19, 1.03, 1, 5, 1, 7);
  PERFORM pg_temp.apurar(p);
  PERFORM pg_temp.gerar_ordens(p, 1);

  -- 2 Liberado Aprovação.
  p := pg_temp.processo(9, 'CABOS ELETRICOS - QUADRO GERAL');
  PERFORM pg_temp.solicitar(p, 3001, 500, 12, 'S', 1, 3);
  PERFORM pg_temp.solicitar(p, 3002, 300, 12, 'S', 1, 3);
  PERFORM pg_temp.solicitar(p, 3003, 100, 11, 'S', 1, 3);
  PERFORM pg_temp.participante(p, 12, 0.98, 1, 2);
  PERFORM pg_temp.participante(p, 19, 1.01, 1, 5, 1, 15, 0, 3);
  PERFORM pg_temp.apurar(p);
  PERFORM pg_temp.gerar_ordens(p, 2);
  PERFORM pg_temp.liberar(p);

  -- 3 Aprovado (not sent): two orders, the boots from the second supplier.
  p := pg_temp.processo(12, 'EPI - REPOSICAO DO ESTOQUE');
  PERFORM pg_temp.solicitar(p, 6001, 48, 14);
  PERFORM pg_temp.solicitar(p, 6002, 500, 14);
  PERFORM pg_temp.solicitar(p, 6004, 100, 13);
  PERFORM pg_temp.solicitar(p, 6005, 20, 13, 'S', 1, 2, 'NUMERACAO: 10 PARES 40, 10 PARES 42');
  PERFORM pg_temp.participante(p, 15, 1.00, 1, 1, 1, 5);
  PERFORM pg_temp.participante(p, 11, 1.02, 1, 3, 1, 8);
  PERFORM pg_temp.apurar(p);
  PERFORM pg_temp.gerar_ordens(p, 2);
  PERFORM pg_temp.aprovar(p, 'S', 1);

  -- 4 Reprovado.
  p := pg_temp.processo(14, 'CHAPAS MDF - PEDIDO EXTRA');
  PERFORM pg_temp.solicitar(p, 4001, 30, 15, 'S', 1, 1);
  PERFORM pg_temp.solicitar(p, 4002, 20, 15, 'S', 1, 1);
  PERFORM pg_temp.participante(p, 13, 1.12, 1, 6, 1, 20, 450);
  PERFORM pg_temp.apurar(p);
  PERFORM pg_temp.gerar_ordens(p, 1);
  PERFORM pg_temp.aprovar(p, 'N', 2);

  -- 5 Aguardando Recebimento: sent, delivery still ahead.
  p := pg_temp.processo(16, 'PAPEL A4 E A3 - CONTRATO ANUAL');
  PERFORM pg_temp.solicitar(p, 1001, 200, 18);
  PERFORM pg_temp.solicitar(p, 1002, 40, 18);
  PERFORM pg_temp.participante(p, 10, 0.97, 1, 2, 1, 30);
  PERFORM pg_temp.participante(p, 17, 1.00, 1, 2, 1, 20);
  PERFORM pg_temp.apurar(p);
  PERFORM pg_temp.gerar_ordens(p, 1);
  PERFORM pg_temp.aprovar(p, 'S', 1);
  PERFORM pg_temp.enviar(p, 2);
  INSERT INTO norva_mat.hist_alt_cotacao_compra (id_cotacao_compra, data_alteracao, usuario, nome_campo,
                                                 valor_anterior, valor_atual)
  VALUES (p, (current_date - 10) + time '11:00', 'COMPRADOR', 'PRAZO_ENTREGA', '20', '30'),
         (p, (current_date - 8) + time '16:20', 'NORVA_WEB', 'PRAZO_ENTREGA', '30', ' 35 ');

  -- 6 Recebimento em Atraso: sent, expected date passed, nothing received.
  p := pg_temp.processo(20, 'MADEIRA MACICA - PROJETO MESA DE JANTAR');
  PERFORM pg_temp.solicitar(p, 4006, 120, 22, 'S', 1, 1);
  PERFORM pg_temp.solicitar(p, 4007, 50, 22, 'S', 1, 1);
  PERFORM pg_temp.participante(p, 13, 1.00, 1, 6, 1, 6);
  PERFORM pg_temp.apurar(p);
  PERFORM pg_temp.gerar_ordens(p, 1);
  PERFORM pg_temp.aprovar(p, 'S', 0);
  PERFORM pg_temp.enviar(p, 1);

  -- 7 Recebimento Parcial: half of every item received.
  p := pg_temp.processo(23, 'PARAFUSOS E MINIFIX - PRODUCAO');
  PERFORM pg_temp.solicitar(p, 5001, 10000, 25);
  PERFORM pg_temp.solicitar(p, 5002, 20000, 25);
  PERFORM pg_temp.solicitar(p, 5007, 3000, 24);
  PERFORM pg_temp.participante(p, 14, 1.00, 1, 3, 1, 7);
  PERFORM pg_temp.participante(p, 16, 0.90, 1, 4, 2, 10, 95);
  PERFORM pg_temp.apurar(p);
  PERFORM pg_temp.gerar_ordens(p, 1);
  PERFORM pg_temp.aprovar(p, 'S', 1);
  PERFORM pg_temp.enviar(p, 1);
  PERFORM pg_temp.receber(p, 0.5, 6);

  -- 8 Recebimento Integral.
  p := pg_temp.processo(26, 'DESCARTAVEIS - LIMPEZA');
  PERFORM pg_temp.solicitar(p, 2006, 96, 28);
  PERFORM pg_temp.solicitar(p, 2007, 1000, 28);
  PERFORM pg_temp.solicitar(p, 2008, 60, 27);
  PERFORM pg_temp.participante(p, 11, 0.99, 1, 3, 1, 3);
  PERFORM pg_temp.participante(p, 10, 1.02, 1, 2, 1, 5);
  PERFORM pg_temp.apurar(p);
  PERFORM pg_temp.gerar_ordens(p, 1);
  PERFORM pg_temp.aprovar(p, 'S', 0);
  PERFORM pg_temp.enviar(p, 1);
  PERFORM pg_temp.receber(p, 1, 4);

  -- 9 Baixadas: written off with an item never received.
  p := pg_temp.processo(28, 'COMPONENTES ELETRICOS - MANUTENCAO');
  PERFORM pg_temp.solicitar(p, 3007, 24, 30, 'S', 1, 3);
  PERFORM pg_temp.solicitar(p, 3008, 30, 30, 'S', 1, 3);
  PERFORM pg_temp.solicitar(p, 3009, 40, 30, 'S', 1, 3);
  PERFORM pg_temp.participante(p, 12, 1.00, 1, 2);
  PERFORM pg_temp.apurar(p);
  PERFORM pg_temp.gerar_ordens(p, 0);
  PERFORM pg_temp.aprovar(p, 'S', 0);
  PERFORM pg_temp.enviar(p, 1);
  UPDATE norva_mat.ordem_compra o SET data_baixa = current_date - 3
    FROM pg_temp.ordens(p) x
   WHERE (o.ano_ordem_compra, o.numero_ordem_compra) = (x.ano_ordem_compra, x.numero_ordem_compra);

  -- Older than the list's default window: received in full two months ago.
  p := pg_temp.processo(60, 'PAPEL HIGIENICO E TOALHA - BIMESTRE', 1, 1, 'POSTGRES');
  PERFORM pg_temp.solicitar(p, 2005, 30, 62);
  PERFORM pg_temp.solicitar(p, 2006, 48, 62);
  PERFORM pg_temp.participante(p, 11, 1.00, 1, 3, 1, 4);
  PERFORM pg_temp.apurar(p);
  PERFORM pg_temp.gerar_ordens(p, 1);
  PERFORM pg_temp.aprovar(p, 'S', 0);
  PERFORM pg_temp.enviar(p, 1);
  PERFORM pg_temp.receber(p, 1, 5);

  -- The second company: a process of its own, in quotation.
  p := pg_temp.processo(3, 'ESCRITORIO - DEPOSITO NORDESTE', 2, 3);
  PERFORM pg_temp.solicitar(p, 1003, 500, 4, 'S', 2);
  PERFORM pg_temp.solicitar(p, 1004, 100, 4, 'S', 2);
  PERFORM pg_temp.participante(p, 10, 1.00, 1, 2);
  PERFORM pg_temp.participante(p, 17, NULL, NULL, 2);

  -- 1 Pendente: the quotation in full swing (2/5), the one to open in the
  -- map: two closed participants, one of them quoting in dollars with
  -- freight, two still typing (one has not priced the minifix), and the
  -- web supplier, invited, with nothing typed yet.
  p := pg_temp.processo(1, 'FERRAGENS E ACESSORIOS - LINHA DE DORMITORIOS');
  PERFORM pg_temp.solicitar(p, 5003, 2000, 4);
  PERFORM pg_temp.solicitar(p, 5004, 600, 4);
  PERFORM pg_temp.solicitar(p, 5005, 120, 4);
  PERFORM pg_temp.solicitar(p, 5005, 80, 3, 'S', 1, 1);
  PERFORM pg_temp.solicitar(p, 5006, 400, 3, 'S', 1, 2, 'PUXADOR ESCOVADO CONFORME PROJETO 2240');
  PERFORM pg_temp.solicitar(p, 5007, 1500, 3);
  PERFORM pg_temp.solicitar(p, 5008, 800, 2);
  PERFORM pg_temp.solicitar(p, 4005, 300, 2, 'S', 1, 1);
  PERFORM pg_temp.solicitar(p, 4007, 40, 2, 'S', 1, 1);
  PERFORM pg_temp.participante(p, 14, 1.00, 1, 3, 1, 12);
  PERFORM pg_temp.participante(p, 16, 0.91, 1, 4, 2, 30, 180);
  PERFORM pg_temp.participante(p, 13, 1.06, 0, 6, 1, 8);
  PERFORM pg_temp.participante(p, 19, 1.03, 0, 5, 1, 15, 0, 2);
  PERFORM pg_temp.participante(p, 17, NULL, NULL, 2);
  UPDATE norva_mat.cotacao_compra_material cm SET valor_unitario = 0, valor_total = 0, marca = NULL
    FROM norva_mat.cotacao_compra_fornecedor cf
   WHERE cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor
     AND cf.id_cotacao_compra = p AND cf.codigo_fornecedor = 13 AND cm.codigo_material = 5007;
  UPDATE norva_mat.cotacao_compra_fornecedor cf
     SET valor_total = (SELECT sum(valor_total) FROM norva_mat.cotacao_compra_material cm
                         WHERE cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor)
   WHERE cf.id_cotacao_compra = p AND cf.codigo_fornecedor = 13;
  UPDATE norva_mat.cotacao_compra_fornecedor SET enviou_proposta = 1, formato_envio = NULL
   WHERE id_cotacao_compra = p AND codigo_fornecedor = 17;

  -- Requisitions not yet in a process: approved, waiting and refused.
  PERFORM pg_temp.solicitar(NULL, 1008, 144, 1);
  PERFORM pg_temp.solicitar(NULL, 1009, 24, 1, 'P');
  PERFORM pg_temp.solicitar(NULL, 2001, 8, 2, 'S', 1, 2, 'PARA A COZINHA INDUSTRIAL');
  PERFORM pg_temp.solicitar(NULL, 3006, 6, 2, 'P', 1, 3, NULL, 1);
  PERFORM pg_temp.solicitar(NULL, 3010, 2, 4, 'S', 1, 3, 'URGENTE: CONTATOR DA SERRA ESQUADREJADEIRA', 1);
  PERFORM pg_temp.solicitar(NULL, 4003, 40, 5, 'S', 1, 1);
  PERFORM pg_temp.solicitar(NULL, 4005, 500, 5, 'S', 1, 1);
  PERFORM pg_temp.solicitar(NULL, 5008, 400, 6);
  PERFORM pg_temp.solicitar(NULL, 6003, 30, 8, 'N', 1, 2, 'JA ATENDIDO PELO ESTOQUE');
  PERFORM pg_temp.solicitar(NULL, 6006, 15, 9);
  PERFORM pg_temp.solicitar(NULL, 1010, 20, 2, 'S', 2);
  PERFORM pg_temp.solicitar(NULL, 2007, 500, 3, 'P', 2);
END $$;

-- Written off: an old requisition that is no longer needed.
UPDATE norva_mat.solicitacao_compra SET data_baixa = current_date - 1, usuario_baixa = 'COMPRADOR'
 WHERE codigo_material = 6006 AND ano_processo IS NULL;

INSERT INTO norva_mat.solicitacao_compra_anexos (ano_solicitacao, numero_solicitacao, nome_arquivo, observacao,
                                                 anexo, enviar_fornecedor, usuario)
SELECT ano_solicitacao, numero_solicitacao, 'projeto_2231_puxadores.txt', 'DESENHO DO PUXADOR',
       convert_to(E'Projeto 2231 - linha de cozinhas\nPuxador 128mm, aluminio escovado, furacao padrao.\n', 'UTF8'), 1,
       'SOLICITANTE'
  FROM norva_mat.solicitacao_compra WHERE codigo_material = 5006;

-- The approved EPI process: a size chart for the supplier of the boots, and a
-- note that stays in the house.
INSERT INTO norva_mat.solicitacao_compra_anexos (ano_solicitacao, numero_solicitacao, nome_arquivo, observacao,
                                                 anexo, enviar_fornecedor, usuario)
SELECT s.ano_solicitacao, s.numero_solicitacao, a.nome, a.observacao, convert_to(a.conteudo, 'UTF8'), a.enviar,
       'SOLICITANTE'
  FROM norva_mat.solicitacao_compra s
  JOIN norva_mat.processo_compra p USING (ano_processo, numero_processo)
 CROSS JOIN (VALUES
   ('numeracao_botinas.txt', 'NUMERACAO DOS PARES',
    E'Botina de seguranca bico PVC\n10 pares tamanho 40\n10 pares tamanho 42\n', 1),
   ('orcamento_interno.txt', 'SO PARA USO INTERNO', E'Teto de gasto: R$ 2.000,00\n', 0)) AS a(nome, observacao, conteudo, enviar)
 WHERE s.codigo_material = 6005 AND p.descricao = 'EPI - REPOSICAO DO ESTOQUE';

-- The Paraguayan company, in Guarani: whole prices, since the currency has
-- no cents. One process with its winners settled and no order yet, and one
-- whose order is approved and waiting to be sent.
CREATE FUNCTION pg_temp.precos_inteiros(p_id_cotacao integer) RETURNS void LANGUAGE sql AS $$
  UPDATE norva_mat.cotacao_compra_material cm
     SET valor_unitario = round(cm.valor_unitario),
         valor_total = norva_mat.total_item(cm.quantidade_compra, round(cm.valor_unitario), cm.tipo_imposto,
                                            cm.percentual_icms, cm.valor_imposto, cm.valor_icms_st,
                                            cm.valor_desconto, cm.valor_acrescimo)
    FROM norva_mat.cotacao_compra_fornecedor cf
   WHERE cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor AND cf.id_cotacao_compra = p_id_cotacao;
  UPDATE norva_mat.cotacao_compra_fornecedor cf
     SET valor_total = (SELECT sum(valor_total) FROM norva_mat.cotacao_compra_material cm
                         WHERE cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor) + cf.valor_frete
   WHERE cf.id_cotacao_compra = p_id_cotacao;
$$;

DO $$
DECLARE
  p integer;
BEGIN
  p := pg_temp.processo(3, 'HERRAJES - LINEA DE COCINAS', 3, 4, 'COMPRADORPY');
  PERFORM pg_temp.solicitar(p, 5005, 60, 4, 'S', 3);
  PERFORM pg_temp.solicitar(p, 5008, 400, 4, 'S', 3);
  PERFORM pg_temp.participante(p, 14, 1.00, 1, 2, 4, 10, 150000);
  PERFORM pg_temp.participante(p, 16, 0.95, 1, 4, 2, 30);
  PERFORM pg_temp.precos_inteiros(p);
  PERFORM pg_temp.apurar(p);

  p := pg_temp.processo(6, 'HERRAJES - DEPOSITO ASUNCION', 3, 4, 'COMPRADORPY');
  PERFORM pg_temp.solicitar(p, 5004, 200, 7, 'S', 3);
  PERFORM pg_temp.solicitar(p, 5006, 150, 7, 'S', 3, 2, 'TIRADOR CEPILLADO SEGUN PROYECTO 2240');
  PERFORM pg_temp.participante(p, 14, 1.00, 1, 2, 4, 10);
  PERFORM pg_temp.precos_inteiros(p);
  PERFORM pg_temp.apurar(p);
  PERFORM pg_temp.gerar_ordens(p, 1);
  PERFORM pg_temp.aprovar(p, 'S', 1);

  UPDATE norva_mat.solicitacao_compra SET codigo_almoxarifado = 4 WHERE codigo_empresa = 3;
END $$;
