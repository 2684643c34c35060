-- The situation of each purchase process, from what its orders say: the
-- nine states are tried from 9 down to 1 and the first that holds wins (a
-- process that meets none has no code). Screens test the code; the text is
-- what the list shows.
CREATE VIEW norva_mat.v_situacao_compra AS
SELECT s.ano_processo, s.numero_processo, s.codigo_situacao_compra,
       CASE s.codigo_situacao_compra
            WHEN 1 THEN 'Pendente' WHEN 2 THEN 'Liberado Aprovação' WHEN 3 THEN 'Aprovado'
            WHEN 4 THEN 'Reprovado' WHEN 5 THEN 'Aguardando Recebimento' WHEN 6 THEN 'Recebimento em Atraso'
            WHEN 7 THEN 'Recebimento Parcial' WHEN 8 THEN 'Recebimento Integral' WHEN 9 THEN 'Baixadas'
       END AS situacao_compra
  FROM (SELECT p.ano_processo, p.numero_processo,
               CASE WHEN o.baixada THEN 9
                    WHEN o.ordens > 0 AND o.integral THEN 8
                    WHEN o.parcial THEN 7
                    WHEN o.atrasada THEN 6
                    WHEN o.aguardando THEN 5
                    WHEN o.ordens > 0 AND o.reprovadas THEN 4
                    WHEN o.aprovada THEN 3
                    WHEN p.situacao = 'E' AND o.sem_decisao THEN 2
                    WHEN o.ordens = 0 OR p.situacao <> 'E' THEN 1
               END AS codigo_situacao_compra
          FROM norva_mat.processo_compra p
          -- What the process's orders say, in one pass over them.
          CROSS JOIN LATERAL (
                SELECT count(*) AS ordens,
                       bool_or(oc.data_baixa IS NOT NULL AND oc.sem_receber) AS baixada,
                       bool_and(oc.data_baixa IS NOT NULL OR NOT oc.diferente) AS integral,
                       bool_or(oc.data_baixa IS NULL AND oc.falta AND oc.entregue) AS parcial,
                       bool_or(oc.enviada = 1 AND oc.previsao_entrega < current_date AND NOT oc.entregue) AS atrasada,
                       bool_or(oc.enviada = 1 AND oc.previsao_entrega >= current_date AND NOT oc.entregue) AS aguardando,
                       bool_and(oc.aprovado IS NOT DISTINCT FROM 'N') AS reprovadas,
                       bool_or(oc.aprovado = 'S' AND oc.enviada = 0) AS aprovada,
                       bool_or(oc.aprovado IS NULL) AS sem_decisao
                  FROM (SELECT oo.*,
                               EXISTS (SELECT 1 FROM norva_mat.item_compra i
                                        WHERE i.ano_ordem_compra = oo.ano_ordem_compra
                                          AND i.numero_ordem_compra = oo.numero_ordem_compra
                                          AND i.quantidade_recebida = 0) AS sem_receber,
                               EXISTS (SELECT 1 FROM norva_mat.item_compra i
                                        WHERE i.ano_ordem_compra = oo.ano_ordem_compra
                                          AND i.numero_ordem_compra = oo.numero_ordem_compra
                                          AND i.quantidade_recebida <> i.quantidade) AS diferente,
                               EXISTS (SELECT 1 FROM norva_mat.item_compra i
                                        WHERE i.ano_ordem_compra = oo.ano_ordem_compra
                                          AND i.numero_ordem_compra = oo.numero_ordem_compra
                                          AND i.quantidade_recebida < i.quantidade) AS falta,
                               EXISTS (SELECT 1 FROM norva_mat.ordem_compra_entregue e
                                        WHERE e.ano_ordem_compra = oo.ano_ordem_compra
                                          AND e.numero_ordem_compra = oo.numero_ordem_compra) AS entregue
                          FROM norva_mat.ordem_compra oo
                         WHERE oo.ano_processo = p.ano_processo
                           AND oo.numero_processo = p.numero_processo) oc) o) s;
