-- Three requisitions of 2020 (numbers 700001-700003) for three materials with
-- a long, a short and no history in company 1, on the demo data.
INSERT INTO norva_mat.material (codigo_material, nome, codigo_unidade_medida, codigo_familia, codigo_grupo,
                                codigo_identificacao, data_visto, codigo_almoxarifado, lead_time, estoque_minimo,
                                icms_entrada, ipi_entrada, icms_saida, ipi_saida)
VALUES (7001, 'MATERIAL HISTORICO LONGO', 'UN', 1, 1, 1, '2020-01-01', 1, 9, 50, 18, 5, 12, 0),
       (7002, 'MATERIAL HISTORICO CURTO', 'UN', 1, 1, 1, '2020-01-01', 1, 3, NULL, 18, 0, 18, 0),
       (7003, 'MATERIAL SEM HISTORICO', 'UN', 1, 1, 1, '2020-01-01', 1, NULL, 10, 0, 0, 0, 0);
INSERT INTO norva_mat.estoque (codigo_material, codigo_almoxarifado) VALUES (7001, 1), (7002, 1), (7003, 1);
-- 7001 left 10, 20 ... 80 in January to August 2024 and ended with 500.
INSERT INTO norva_mat.saldo_estoque (codigo_material, codigo_almoxarifado, data_saldo, quantidade_saida,
                                     quantidade_saldo)
SELECT 7001, 1, make_date(2024, m, 15), m * 10, 500 FROM generate_series(1, 8) m
UNION ALL SELECT 7002, 1, '2024-07-15', 20, 5
UNION ALL SELECT 7002, 1, '2024-08-15', 40, 7
-- another company's warehouse does not count
UNION ALL SELECT 7002, 3, '2024-08-20', 1000, 0;

-- A process whose orders bought 7001 four times, received, and once more, not yet delivered.
INSERT INTO norva_mat.processo_compra (ano_processo, numero_processo, data_abertura, descricao, codigo_empresa,
                                       sequencial_local_entrega, codigo_usuario)
VALUES (2020, 9001, '2024-01-01', 'HISTORICO', 1, 1, 'COMPRADOR');
INSERT INTO norva_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, ano_processo, numero_processo,
                                    codigo_fornecedor, codigo_empresa, codigo_indice, data_emissao, previsao_entrega)
SELECT 2020, 9000 + k, 2020, 9001, 13, 1, 1, make_date(2024, k, 1), make_date(2024, k, 20)
  FROM generate_series(1, 6) k;
INSERT INTO norva_mat.item_compra (ano_ordem_compra, numero_ordem_compra, codigo_material, codigo_unidade_medida,
                                   quantidade)
SELECT 2020, 9000 + k, 7001, 'UN', 10 FROM generate_series(1, 6) k;
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, codigo_empresa, codigo_fornecedor,
                                    data_emissao, data_entrada)
SELECT 9000 + k, 90000 + k, 1, 13, make_date(2024, k, 10), make_date(2024, k, 10) FROM generate_series(1, 4) k;
INSERT INTO norva_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material,
                                    codigo_unidade_medida, quantidade, valor_unitario, valor_total)
SELECT 9000 + k, 9000 + k, 7001, 'UN', 10, k, 10 * k FROM generate_series(1, 4) k;
INSERT INTO norva_mat.ordem_compra_entregue (ano_ordem_compra, numero_ordem_compra, sequencial_nota_entrada)
SELECT 2020, 9000 + k, 9000 + k FROM generate_series(1, 4) k;
-- Order 9005 was delivered without an invoice of this material; 9006 is still on its way.
INSERT INTO norva_mat.ordem_compra_entregue (ano_ordem_compra, numero_ordem_compra, sequencial_nota_entrada)
VALUES (2020, 9005, 9001);

INSERT INTO norva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, data,
                                          codigo_material, quantidade, previsao_entrega, codigo_funcionario,
                                          observacao, aprovado, ano_processo, numero_processo)
VALUES (2020, 700001, 1, '2024-05-01 10:00', 7001, 12.5, '2024-05-20', 2, 'PARA A LINHA 2', 'S', NULL, NULL),
       (2020, 700002, 1, '2024-08-20 10:00', 7002, 3, '2024-09-01', 2, NULL, 'S', NULL, NULL),
       (2020, 700003, 1, '2024-08-21 10:00', 7003, 1, '2024-09-01', 2, NULL, 'P', NULL, NULL),
       -- older requisitions of 7001 without a process, and one in the process
       (2020, 700011, 1, '2024-01-01 10:00', 7001, 1, NULL, 2, NULL, 'S', NULL, NULL),
       (2020, 700012, 1, '2024-02-01 10:00', 7001, 2, NULL, 2, NULL, 'S', NULL, NULL),
       (2020, 700013, 1, '2024-03-01 10:00', 7001, 3, NULL, 2, NULL, 'S', NULL, NULL),
       (2020, 700014, 1, '2024-04-01 10:00', 7001, 4, NULL, 2, NULL, 'S', NULL, NULL),
       (2020, 700015, 1, '2023-12-01 10:00', 7001, 7, NULL, 2, NULL, 'S', 2020, 9001);
