-- Demo: payable titles from the received orders and a few others, supplier
-- credits from returned goods, and payments made with them.

-- One title per instalment of every order that was received.
INSERT INTO norva_fin.titulo_pagar (numero_titulo, numero_titulo_banco, codigo_fornecedor, codigo_indice, codigo_empresa,
    codigo_empresa_local, id_especie_titulo, valor, data_emissao, data_vencimento, data_vencimento_original,
    desconto, tipo_desconto, mora_diaria)
SELECT n.nota_entrada || '/' || row_number() OVER (PARTITION BY n.sequencial_nota_entrada ORDER BY pc.data_vencimento),
       '23790' || lpad(n.nota_entrada::text, 8, '0') || lpad((row_number() OVER (PARTITION BY n.sequencial_nota_entrada
                                                               ORDER BY pc.data_vencimento))::text, 2, '0'),
       o.codigo_fornecedor, o.codigo_indice, o.codigo_empresa, o.codigo_empresa,
       CASE WHEN o.codigo_indice = 1 THEN 1 ELSE 3 END,
       pc.valor_parcela, n.data_emissao, pc.data_vencimento, pc.data_vencimento, 0, 'V',
       round(pc.valor_parcela * 0.00033, 4)
  FROM norva_mat.ordem_compra o
  JOIN norva_mat.ordem_compra_entregue e USING (ano_ordem_compra, numero_ordem_compra)
  JOIN norva_mat.nota_entrada n USING (sequencial_nota_entrada)
  JOIN norva_mat.pagamento_compra pc
    ON (pc.ano_processo, pc.numero_processo, pc.codigo_fornecedor) = (o.ano_processo, o.numero_processo, o.codigo_fornecedor)
 WHERE pc.valor_parcela > 0;

-- Titles of purchases made outside the module.
INSERT INTO norva_fin.titulo_pagar (numero_titulo, numero_titulo_banco, codigo_fornecedor, codigo_indice, codigo_empresa,
    codigo_empresa_local, id_especie_titulo, valor, data_emissao, data_vencimento, data_vencimento_original,
    data_desconto, desconto, tipo_desconto, despesas, valor_juros, multa, mora_diaria) VALUES
  ('88120/1', '34191099000881200001', 13, 1, 1, 1, 1, 4820.00, current_date - 40, current_date - 10, current_date - 10,
   NULL, 0, 'V', 0, 0, 96.40, 1.59),
  ('88120/2', '34191099000881200002', 13, 1, 1, 1, 1, 4820.00, current_date - 40, current_date + 20, current_date + 20,
   current_date + 15, 2, 'P', 0, 0, 0, 1.59),
  ('5531', NULL, 11, 1, 1, 1, 2, 1385.60, current_date - 25, current_date + 5, current_date + 5,
   NULL, 0, 'V', 12.50, 0, 0, 0.46),
  ('5547', NULL, 11, 1, 1, 1, 2, 742.30, current_date - 12, current_date + 18, current_date + 18,
   NULL, 0, 'V', 0, 0, 0, 0.24),
  ('INV-7781', NULL, 16, 2, 1, 1, 3, 2150.00, current_date - 30, current_date + 30, current_date + 30,
   NULL, 0, 'V', 0, 0, 0, 0),
  ('1207', NULL, 10, 1, 2, 2, 1, 960.00, current_date - 15, current_date + 15, current_date + 15,
   NULL, 0, 'V', 0, 0, 0, 0.32),
  -- Titles the open credits below pay in full.
  ('88135/1', '34191099000881350001', 13, 1, 1, 1, 1, 1250.00, current_date - 4, current_date + 26,
   current_date + 26, NULL, 0, 'V', 0, 0, 0, 0.41),
  ('INV-7790', NULL, 16, 2, 1, 1, 3, 420.00, current_date - 9, current_date + 21, current_date + 21,
   NULL, 0, 'V', 0, 0, 0, 0),
  ('1212', NULL, 10, 1, 2, 2, 2, 310.00, current_date - 40, current_date + 5, current_date + 5,
   NULL, 0, 'V', 0, 0, 0, 0.10);

-- The older process's titles were paid by the bank.
INSERT INTO norva_fin.pagamento_fatura (sequencial_titulo_pagar, codigo_tipo_baixa, data, valor_bruto, valor_liquido)
SELECT t.sequencial_titulo_pagar, 1, t.data_vencimento, t.valor, t.valor
  FROM norva_fin.titulo_pagar t
 WHERE t.data_vencimento < current_date - 3 AND t.codigo_fornecedor = 11 AND t.numero_titulo LIKE '%/%';

-- Returns to suppliers and the credits they gave.
INSERT INTO norva_mat.nota_saida VALUES
  (1, 7001, 1, 1, current_date - 6), (2, 7002, 1, 1, current_date - 20),
  (3, 7003, 1, 2, current_date - 11), (4, 7004, 2, 1, current_date - 45);
INSERT INTO norva_mat.nota_devolucao VALUES (1, 1, 7001), (2, 2, 7002), (3, 3, 7003), (4, 4, 7004);
INSERT INTO norva_fin.credito_pagar (id_credito_pagar, codigo_fornecedor, codigo_tipo_baixa, id_nota_devolucao, data, valor,
                                     data_identificacao, usuario_identificacao) VALUES
  (1, 13, 2, 1, current_date - 5, 1250.00, NULL, NULL),
  (2, 11, 2, 2, current_date - 19, 500.00, (current_date - 8) + time '10:42', 'COMPRADOR'),
  (3, 16, 2, 3, current_date - 10, 420.00, NULL, NULL),
  (4, 10, 2, 4, current_date - 44, 310.00, NULL, NULL);
SELECT setval('norva_fin.sq_credito_pagar', 100);

-- Credit 2 paid most of title 5531, with a small discount.
WITH pagamento AS (
  INSERT INTO norva_fin.pagamento_fatura (sequencial_titulo_pagar, codigo_tipo_baixa, data, valor_bruto,
                                          desconto1, valor_liquido, conta_desconto1)
  SELECT sequencial_titulo_pagar, 2, current_date - 19, 390.00, 10.00, 380.00, 16
    FROM norva_fin.titulo_pagar WHERE numero_titulo = '5531'
  RETURNING id_pagamento_fatura)
INSERT INTO norva_fin.credito_pagar_identificado (id_credito_pagar, id_pagamento_fatura)
SELECT 2, id_pagamento_fatura FROM pagamento;
