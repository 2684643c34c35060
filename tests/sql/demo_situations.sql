-- The demo processes land in the situations of the process list (the
-- situation view's rules, tried from 9 down to 1) and the default 30-day window of
-- each company shows them.
CREATE TEMP VIEW situacao AS
SELECT p.ano_processo, p.numero_processo, p.codigo_empresa, p.descricao, p.data_abertura,
  CASE
    WHEN EXISTS (SELECT 1 FROM norva_mat.ordem_compra o WHERE (o.ano_processo, o.numero_processo) = (p.ano_processo, p.numero_processo)
                   AND o.data_baixa IS NOT NULL
                   AND EXISTS (SELECT 1 FROM norva_mat.item_compra i WHERE (i.ano_ordem_compra, i.numero_ordem_compra) = (o.ano_ordem_compra, o.numero_ordem_compra)
                                 AND i.quantidade_recebida = 0)) THEN 9
    WHEN EXISTS (SELECT 1 FROM norva_mat.ordem_compra o WHERE (o.ano_processo, o.numero_processo) = (p.ano_processo, p.numero_processo))
     AND NOT EXISTS (SELECT 1 FROM norva_mat.ordem_compra o WHERE (o.ano_processo, o.numero_processo) = (p.ano_processo, p.numero_processo)
                       AND o.data_baixa IS NULL
                       AND EXISTS (SELECT 1 FROM norva_mat.item_compra i WHERE (i.ano_ordem_compra, i.numero_ordem_compra) = (o.ano_ordem_compra, o.numero_ordem_compra)
                                     AND i.quantidade_recebida <> i.quantidade)) THEN 8
    WHEN EXISTS (SELECT 1 FROM norva_mat.ordem_compra o WHERE (o.ano_processo, o.numero_processo) = (p.ano_processo, p.numero_processo)
                   AND o.data_baixa IS NULL
                   AND EXISTS (SELECT 1 FROM norva_mat.item_compra i WHERE (i.ano_ordem_compra, i.numero_ordem_compra) = (o.ano_ordem_compra, o.numero_ordem_compra)
                                 AND i.quantidade_recebida < i.quantidade)
                   AND EXISTS (SELECT 1 FROM norva_mat.ordem_compra_entregue e WHERE (e.ano_ordem_compra, e.numero_ordem_compra) = (o.ano_ordem_compra, o.numero_ordem_compra))) THEN 7
    WHEN EXISTS (SELECT 1 FROM norva_mat.ordem_compra o WHERE (o.ano_processo, o.numero_processo) = (p.ano_processo, p.numero_processo)
                   AND o.enviada = 1 AND o.previsao_entrega < current_date
                   AND NOT EXISTS (SELECT 1 FROM norva_mat.ordem_compra_entregue e WHERE (e.ano_ordem_compra, e.numero_ordem_compra) = (o.ano_ordem_compra, o.numero_ordem_compra))) THEN 6
    WHEN EXISTS (SELECT 1 FROM norva_mat.ordem_compra o WHERE (o.ano_processo, o.numero_processo) = (p.ano_processo, p.numero_processo)
                   AND o.enviada = 1 AND o.previsao_entrega >= current_date
                   AND NOT EXISTS (SELECT 1 FROM norva_mat.ordem_compra_entregue e WHERE (e.ano_ordem_compra, e.numero_ordem_compra) = (o.ano_ordem_compra, o.numero_ordem_compra))) THEN 5
    WHEN EXISTS (SELECT 1 FROM norva_mat.ordem_compra o WHERE (o.ano_processo, o.numero_processo) = (p.ano_processo, p.numero_processo))
     AND NOT EXISTS (SELECT 1 FROM norva_mat.ordem_compra o WHERE (o.ano_processo, o.numero_processo) = (p.ano_processo, p.numero_processo)
                       AND o.aprovado IS DISTINCT FROM 'N') THEN 4
    WHEN EXISTS (SELECT 1 FROM norva_mat.ordem_compra o WHERE (o.ano_processo, o.numero_processo) = (p.ano_processo, p.numero_processo)
                   AND o.aprovado = 'S' AND o.enviada = 0) THEN 3
    WHEN p.situacao = 'E'
     AND EXISTS (SELECT 1 FROM norva_mat.ordem_compra o WHERE (o.ano_processo, o.numero_processo) = (p.ano_processo, p.numero_processo)
                   AND o.aprovado IS NULL) THEN 2
    WHEN NOT EXISTS (SELECT 1 FROM norva_mat.ordem_compra o WHERE (o.ano_processo, o.numero_processo) = (p.ano_processo, p.numero_processo))
      OR p.situacao <> 'E' THEN 1
  END AS codigo
FROM norva_mat.processo_compra p
JOIN norva_mat.cotacao_compra c USING (ano_processo, numero_processo)
JOIN public.all_users u ON u.username = p.codigo_usuario
JOIN norva_mat.local_entrega l USING (sequencial_local_entrega);

DO $$
DECLARE
  faltam integer[];
BEGIN
  SELECT array_agg(s ORDER BY s) INTO faltam
    FROM generate_series(1, 9) s
   WHERE s NOT IN (SELECT codigo FROM situacao
                    WHERE codigo_empresa = 1 AND data_abertura BETWEEN current_date - 30 AND current_date);
  ASSERT faltam IS NULL, format('situations missing from the default list: %s', faltam);
  ASSERT NOT EXISTS (SELECT 1 FROM situacao WHERE codigo IS NULL), 'a process no situation lists';
  ASSERT EXISTS (SELECT 1 FROM situacao WHERE codigo_empresa = 2 AND data_abertura >= current_date - 30),
         'second company has nothing to show';
  ASSERT EXISTS (SELECT 1 FROM situacao WHERE data_abertura < current_date - 30), 'nothing outside the window';
  -- The situation view the list reads agrees with the rules written out above.
  ASSERT NOT EXISTS (
    SELECT 1 FROM situacao t JOIN norva_mat.v_situacao_compra v USING (ano_processo, numero_processo)
     WHERE v.codigo_situacao_compra IS DISTINCT FROM t.codigo), 'the situation view differs from its rules';
END $$;

-- What the closing and release steps rely on: instalments add up to each
-- order's total, every order has approved items, requisitions point to them.
DO $$
BEGIN
  ASSERT NOT EXISTS (
    SELECT 1 FROM norva_mat.ordem_compra o
     WHERE o.valor_total <> (SELECT sum(valor_parcela) FROM norva_mat.pagamento_compra pc
                              WHERE (pc.ano_processo, pc.numero_processo, pc.codigo_fornecedor)
                                  = (o.ano_processo, o.numero_processo, o.codigo_fornecedor))),
    'instalments differ from an order total';
  ASSERT NOT EXISTS (
    SELECT 1 FROM norva_mat.ordem_compra o
     WHERE NOT EXISTS (SELECT 1 FROM norva_mat.item_compra i
                        WHERE (i.ano_ordem_compra, i.numero_ordem_compra) = (o.ano_ordem_compra, o.numero_ordem_compra)
                          AND i.aprovado = 1)), 'order without items';
  ASSERT NOT EXISTS (
    SELECT 1 FROM norva_mat.solicitacao_compra s
      JOIN norva_mat.ordem_compra o USING (ano_processo, numero_processo)
     WHERE s.id_item_compra IS NULL), 'requisition of an ordered process without its item';
  ASSERT EXISTS (SELECT 1 FROM norva_mat.ordem_compra WHERE codigo_indice = 2), 'no order in dollars';
END $$;

-- The day an order is due divides "Aguardando Recebimento" (5: due today or
-- later) from "Recebimento em Atraso" (6: due before today), for a sent
-- order that nothing was delivered against.
DO $$
DECLARE
  caso record;
  codigo integer;
BEGIN
  FOR caso IN SELECT * FROM (VALUES (-1, 6), (0, 5), (1, 5)) AS t(dias, esperado) LOOP
    UPDATE norva_mat.ordem_compra o SET previsao_entrega = current_date + caso.dias
      FROM norva_mat.processo_compra p
     WHERE (o.ano_processo, o.numero_processo) = (p.ano_processo, p.numero_processo)
       AND p.descricao = 'PAPEL A4 E A3 - CONTRATO ANUAL' AND o.enviada = 1;
    SELECT v.codigo_situacao_compra INTO codigo
      FROM norva_mat.v_situacao_compra v JOIN norva_mat.processo_compra p USING (ano_processo, numero_processo)
     WHERE p.descricao = 'PAPEL A4 E A3 - CONTRATO ANUAL';
    ASSERT codigo = caso.esperado,
           format('sent order due in %s days: situation %s, expected %s', caso.dias, codigo, caso.esperado);
  END LOOP;
END $$;
