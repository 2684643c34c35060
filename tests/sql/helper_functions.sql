-- Helper functions, one table of cases per behaviour.
INSERT INTO norva_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'EMPRESA UM'), (2, 'EMPRESA DOIS');
INSERT INTO norva_fin.indice VALUES (1, 'REAL', 'R$'), (2, 'DOLAR', 'US$'), (3, 'EURO', '€'), (4, 'IGPM', 'IGPM');
INSERT INTO norva.config_norva (moeda_nacional, moeda_estrangeira1) VALUES (1, 2);
INSERT INTO norva_fin.indice_valor VALUES (2, '2026-01-01', 5.0), (2, '2026-01-10', 5.5), (4, '2026-01-01', 1.1);

DO $$
DECLARE c record; got numeric;
BEGIN
  FOR c IN SELECT * FROM (VALUES
    (1, DATE '1990-01-01', 1.0),          -- national currency: always 1
    (2, DATE '2026-01-01', 5.0),          -- value of that very day
    (2, DATE '2026-01-09', 5.0),          -- latest on or before
    (2, DATE '2026-03-01', 5.5),
    (2, DATE '2025-12-31', NULL),         -- nothing yet
    (3, DATE '2026-01-05', NULL)          -- never quoted
  ) AS t(indice, data, esperado) LOOP
    got := norva_fin.valor_indice(c.indice, c.data);
    ASSERT got IS NOT DISTINCT FROM c.esperado, format('valor_indice(%s, %s) = %s', c.indice, c.data, got);
  END LOOP;
END $$;

-- 2026-04-17 is a Friday; 21 April is a national holiday.
INSERT INTO norva_fin.feriado (codigo_empresa, data) VALUES (NULL, '2026-04-21'), (1, '2026-04-22'), (2, '2026-04-24');
DO $$
DECLARE c record; got date;
BEGIN
  FOR c IN SELECT * FROM (VALUES
    (1, DATE '2026-04-17', DATE '2026-04-17'),  -- working day
    (1, DATE '2026-04-18', DATE '2026-04-20'),  -- Saturday
    (1, DATE '2026-04-19', DATE '2026-04-20'),  -- Sunday
    (1, DATE '2026-04-21', DATE '2026-04-23'),  -- national, then the company's own holiday
    (2, DATE '2026-04-21', DATE '2026-04-22'),  -- another company's holiday does not count
    (2, DATE '2026-04-24', DATE '2026-04-27')   -- company holiday on a Friday, then the weekend
  ) AS t(empresa, data, esperado) LOOP
    got := pkg_financeiro.vencimento_prorrogado(c.empresa, c.data);
    ASSERT got = c.esperado, format('vencimento_prorrogado(%s, %s) = %s', c.empresa, c.data, got);
  END LOOP;
END $$;

INSERT INTO norva_mat.unidade_medida VALUES ('UN', 'UNIDADE'), ('CX', 'CAIXA'), ('PC', 'PACOTE');
INSERT INTO norva_mat.familia VALUES (1, 'ESCRITORIO');
INSERT INTO norva_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES (1, 1, 'PAPEL');
INSERT INTO norva_mat.material (codigo_material, nome, codigo_unidade_medida, codigo_familia, codigo_grupo)
  VALUES (100, 'PAPEL A4', 'UN', 1, 1), (101, 'CANETA', 'UN', 1, 1);
INSERT INTO norva_mat.conversao_unidade VALUES (100, 'CX', 12, 1), (100, 'PC', 0.5, 0);
DO $$
DECLARE c record; got numeric;
BEGIN
  FOR c IN SELECT * FROM (VALUES
    (100, 'CX', 12), (100, 'PC', 0.5),
    (100, 'UN', 1),     -- the material's own unit has no conversion row
    (101, 'CX', 1)      -- no conversion for this material
  ) AS t(material, unidade, esperado) LOOP
    got := norva_mat.f_fator_conversao_compra(c.material, c.unidade);
    ASSERT got = c.esperado, format('f_fator_conversao_compra(%s, %s) = %s', c.material, c.unidade, got);
  END LOOP;
END $$;

-- Payable titles: open value by date, write-off kept by the payments.
INSERT INTO norva_mat.fornecedor (codigo_fornecedor, razao_social) VALUES (10, 'FORNECEDOR');
INSERT INTO norva_fin.especie_titulo VALUES (1, 'DUP', 'DUPLICATA');
INSERT INTO norva_fin.tipo_baixa VALUES (1, 'CREDITO');
INSERT INTO norva_fin.titulo_pagar (sequencial_titulo_pagar, numero_titulo, codigo_fornecedor, codigo_indice,
    codigo_empresa, codigo_empresa_local, id_especie_titulo, valor, data_emissao, data_vencimento, data_vencimento_original)
  VALUES (1, 'T1', 10, 1, 1, 1, 1, 1000, '2026-01-01', '2026-02-01', '2026-02-01'),
         (2, 'T2', 10, 1, 1, 1, 1, 400,  '2026-01-01', '2026-02-01', '2026-02-01'),
         (3, 'T3', 10, 4, 1, 1, 1, 100,  '2026-01-01', '2026-02-01', '2026-02-01'),
         (4, 'T4', 10, 2, 1, 1, 1, 100,  '2026-01-01', '2026-02-01', '2026-02-01');
INSERT INTO norva_fin.pagamento_fatura (sequencial_titulo_pagar, codigo_tipo_baixa, data, valor_bruto, valor_liquido)
  VALUES (1, 1, '2026-01-10', 300, 300), (1, 1, '2026-01-20', 200, 200),
         (2, 1, '2026-01-05', 150, 150), (2, 1, '2026-01-15', 250, 250);
DO $$
DECLARE c record; got numeric;
BEGIN
  FOR c IN SELECT * FROM (VALUES
    (1, DATE '2026-01-09', 0, 1000.0),   -- before any payment
    (1, DATE '2026-01-10', 0, 700.0),    -- partly paid
    (1, DATE '2026-12-31', 0, 500.0),
    (2, DATE '2026-12-31', 0, 0.0),      -- fully paid
    (3, DATE '2026-01-05', 1, 110.0),    -- index title in national currency
    (3, DATE '2026-01-05', 0, 100.0),
    (4, DATE '2026-01-05', 1, 100.0)     -- first foreign currency stays as it is
  ) AS t(titulo, data_base, converter, esperado) LOOP
    got := pkg_titulo_pagar.valor_aberto(c.titulo, c.data_base, c.converter);
    ASSERT got = c.esperado, format('valor_aberto(%s, %s, %s) = %s', c.titulo, c.data_base, c.converter, got);
  END LOOP;
  ASSERT pkg_titulo_pagar.valor_aberto(1) = 500;
  ASSERT (SELECT data_baixa FROM norva_fin.titulo_pagar WHERE sequencial_titulo_pagar = 1) IS NULL, 'partly paid: open';
  ASSERT (SELECT data_baixa FROM norva_fin.titulo_pagar WHERE sequencial_titulo_pagar = 2) = '2026-01-15', 'paid: written off';

  BEGIN
    INSERT INTO norva_fin.pagamento_fatura (sequencial_titulo_pagar, codigo_tipo_baixa, data, valor_bruto, valor_liquido)
      VALUES (2, 1, '2026-01-20', 10, 10);
    RAISE EXCEPTION 'paid twice';
  EXCEPTION WHEN raise_exception THEN
    ASSERT SQLERRM = 'O pagamento excede o valor aberto do título T2 (excesso de 10.00).', SQLERRM;
  END;
  DELETE FROM norva_fin.pagamento_fatura WHERE sequencial_titulo_pagar = 2 AND data = '2026-01-15';
  ASSERT (SELECT data_baixa FROM norva_fin.titulo_pagar WHERE sequencial_titulo_pagar = 2) IS NULL, 'reopened';
END $$;

-- Account tree: 1 > 2 > 3, 1 > 4.
INSERT INTO norva_fis.conta_contabil (codigo_conta_contabil, conta, descricao, codigo_empresa, codigo_conta_contabil_pai)
  VALUES (1, 3, 'DESPESAS', 1, NULL), (2, 31, 'MATERIAIS', 1, 1), (3, 311, 'ESCRITORIO', 1, 2), (4, 32, 'SERVICOS', 1, 1);
DO $$
DECLARE c record;
BEGIN
  FOR c IN SELECT * FROM (VALUES (1, 2), (2, 1), (3, 0), (4, 0), (99, 0)) AS t(conta, esperado) LOOP
    ASSERT pkg_conta_contabil.possui_filhos(c.conta) = c.esperado, format('possui_filhos(%s)', c.conta);
  END LOOP;
END $$;

DO $$
DECLARE c record;
BEGIN
  FOR c IN SELECT * FROM (VALUES
    (norva.formata_cnpj('12345678000195'), '12.345.678/0001-95'),
    (norva.formata_cnpj('12.345.678/0001-95'), '12.345.678/0001-95'),
    (norva.formata_cnpj('123'), '123'),
    (norva.formata_cpf('12345678909'), '123.456.789-09'),
    (norva.so_numero('12.345-678'), '12345678')
  ) AS t(got, esperado) LOOP
    ASSERT c.got = c.esperado, format('%s <> %s', c.got, c.esperado);
  END LOOP;
  ASSERT norva.so_numero('abc') IS NULL;
END $$;

-- Stock: balances per day, outputs in a range, quarterly average.
INSERT INTO norva_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa) VALUES (1, 'CENTRAL', 1), (2, 'FILIAL', 2);
INSERT INTO norva_mat.saldo_estoque (codigo_material, codigo_almoxarifado, data_saldo, quantidade_saida, quantidade_saldo)
  VALUES (100, 1, '2026-01-15', 30, 70), (100, 1, '2026-02-15', 60, 10), (100, 1, '2026-03-15', 0, 100),
         (100, 1, '2026-04-02', 90, 10), (100, 2, '2026-02-01', 5, 20);
DO $$
BEGIN
  ASSERT norva_mat.estoque_atual_almoxarifado(100, 1, '2026-02-20') = 10;
  ASSERT norva_mat.estoque_atual_almoxarifado(100, 1, '2026-01-01') = 0, 'no balance yet';
  ASSERT norva_mat.estoque_atual(100, '2026-03-31', 1) = 100;
  ASSERT norva_mat.estoque_atual(100, '2026-03-31', 0) = 120, 'any company';
  ASSERT norva_mat.saidas(100, '2026-01-01', '2026-02-15', 1) = 90;
  ASSERT pkg_solicitacao_compra.consumo_medio_trimestre(100, '2026-04-10', 1) = 30, 'January to March';
END $$;

-- Companies of the session's user.
INSERT INTO norva.usuario_empresa VALUES (upper(session_user::text), 2);
DO $$
BEGIN
  ASSERT norva.permissao_empresa(2) = 1;
  ASSERT norva.permissao_empresa(1) = 0;
END $$;

-- Names and situations of materials and suppliers; new material codes.
INSERT INTO norva_mat.fornecedor (codigo_fornecedor, razao_social, situacao) VALUES (11, 'BLOQUEADO', 'B');
INSERT INTO norva_mat.material_fornecedor VALUES (100, 10, 'A4 PAPER'), (101, 10, ' ');
DO $$
BEGIN
  ASSERT norva_mat.nome_material(100, 10) = 'A4 PAPER';
  ASSERT norva_mat.nome_material(101, 10) = 'CANETA', 'blank supplier name';
  ASSERT norva_mat.nome_material(100, 11) = 'PAPEL A4', 'no supplier name';
  ASSERT norva_mat.situacao_fornecedor(11) = 'B' AND norva_mat.situacao_fornecedor(10) = 'A';
  PERFORM setval('norva_mat.sq_material', 100);
  ASSERT (SELECT result FROM norva_mat.ultima_material()) = 102, 'skips codes in use';
END $$;

-- Receipts, orders and requisitions of material 100 (bought by CX of 12).
INSERT INTO norva_mat.local_entrega (sequencial_local_entrega, descricao_local) VALUES (1, 'SEDE');
INSERT INTO norva_mat.nota_entrada VALUES (1, 501, 1, 10, '2026-03-01', '2026-03-02'),
                                          (2, 502, 1, 10, '2026-04-01', '2026-04-03'),
                                          (3, 503, 2, 10, '2026-04-05', '2026-04-05');
INSERT INTO norva_mat.item_entrada VALUES (1, 1, 100, 'UN', 10, 10, 2, 20),
                                          (2, 2, 100, 'UN', 4, 4, 2.5, 10),
                                          (3, 3, 100, 'UN', 1, 1, 9, 9);
INSERT INTO norva_mat.forma_pagamento VALUES (1, '30 DIAS', 30, 0);
INSERT INTO norva_mat.condicao_pagamento_compra (id_condicao_pagamento_compra, descricao) VALUES (1, '30 DIAS');
INSERT INTO norva_mat.processo_compra (ano_processo, numero_processo, codigo_empresa, sequencial_local_entrega)
  VALUES (2026, 1, 1, 1), (2026, 2, 1, 1);
INSERT INTO norva_mat.cotacao_compra VALUES (1, 2026, 1);
INSERT INTO norva_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, id_cotacao_compra, codigo_fornecedor,
                                                 ordem, id_condicao_pagamento_compra) VALUES (1, 1, 10, 1, 1);
INSERT INTO norva_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, ano_processo, numero_processo,
                                    codigo_fornecedor, codigo_empresa, codigo_indice, aprovado, data_baixa) VALUES
  (2026, 1, 2026, 1, 10, 1, 1, NULL, NULL), (2026, 2, 2026, 1, 10, 1, 1, 'S', NULL),
  (2026, 3, 2026, 1, 10, 1, 1, 'N', NULL), (2026, 4, 2026, 1, 10, 1, 1, 'S', '2026-04-01'),
  (2026, 5, 2026, 1, 10, 2, 1, 'S', NULL);
INSERT INTO norva_mat.item_compra (ano_ordem_compra, numero_ordem_compra, codigo_material, codigo_unidade_medida,
                                   quantidade, quantidade_recebida) VALUES
  (2026, 1, 100, 'CX', 2, 1),      -- 1 box pending = 12
  (2026, 2, 100, 'UN', 5, 7),      -- over-received: counts 0
  (2026, 2, 100, 'UN', 3, 0),      -- 3
  (2026, 3, 100, 'UN', 50, 0),     -- refused order
  (2026, 4, 100, 'UN', 50, 0),     -- written off
  (2026, 5, 100, 'UN', 50, 0);     -- other company
INSERT INTO norva_mat.estoque (codigo_material, codigo_almoxarifado) VALUES (100, 1);
INSERT INTO norva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, data, codigo_material,
    quantidade, codigo_almoxarifado, aprovado, observacao, ano_processo, numero_processo, data_baixa, usuario_baixa) VALUES
  (2026, 1, 1, '2026-04-01 10:00', 100, 10, 1, 'S', 'URGENTE', NULL, NULL, NULL, NULL),
  (2026, 2, 1, '2026-04-02 10:00', 100, 20, 1, 'P', NULL, NULL, NULL, NULL, NULL),
  (2026, 3, 1, '2026-04-03 10:00', 100, 40, 1, 'N', NULL, NULL, NULL, NULL, NULL),            -- refused
  (2026, 4, 1, '2026-04-20 10:00', 100, 80, 1, 'S', NULL, NULL, NULL, NULL, NULL),            -- after the base date
  (2026, 5, 1, '2026-04-04 10:00', 100, 5, 1, 'S', 'COR AZUL', 2026, 1, NULL, NULL),          -- process has orders
  (2026, 6, 1, '2026-04-05 10:00', 100, 7, 2, 'S', NULL, 2026, 2, '2026-04-08', 'X'),         -- written off later
  (2026, 7, 1, '2026-04-05 10:00', 100, 9, 1, 'S', NULL, NULL, NULL, '2026-04-06', 'X'),      -- written off before
  (2026, 8, 2, '2026-04-05 10:00', 100, 11, 2, 'S', NULL, NULL, NULL, NULL, NULL);            -- other company
DO $$
DECLARE c record; got numeric;
BEGIN
  FOR c IN SELECT * FROM (VALUES
    ('valor_ultima_compra 2026-04-10 emp 1', pkg_solicitacao_compra.valor_ultima_compra(100, '2026-04-10', 1), 2.5),
    ('valor_ultima_compra 2026-03-15 emp 1', pkg_solicitacao_compra.valor_ultima_compra(100, '2026-03-15', 1), 2.0),
    ('valor_ultima_compra any company',      pkg_solicitacao_compra.valor_ultima_compra(100, '2026-04-10', 0), 9.0),
    ('valor_ultima_compra none yet',         pkg_solicitacao_compra.valor_ultima_compra(100, '2026-01-01', 1), 0),
    ('quantidade_pendente emp 1',            pkg_ordem_compra.quantidade_pendente(100, 1), 15),
    ('quantidade_pendente none',             pkg_ordem_compra.quantidade_pendente(101, 1), 0)
  ) AS t(caso, got, esperado) LOOP
    ASSERT c.got = c.esperado, format('%s = %s', c.caso, c.got);
  END LOOP;

  ASSERT norva_mat.f_condicao_pagamento(2026, 2) = '30 DIAS';
  ASSERT pkg_solicitacao_compra.observacao(2026, 1, 100) = 'COR AZUL';
  ASSERT pkg_solicitacao_compra.observacao(2026, 2, 100) IS NULL;

  -- Pending requisitions on 2026-04-10 for requisition 2026/1, company 1.
  -- Without write-off: 2 (20) + 6 (7) + 7 (9); 1 is the one being edited,
  -- 5 belongs to a process with orders.
  INSERT INTO norva.config_norva (utiliza_baixa_solicit_compra) VALUES (0)
    ON CONFLICT (id_config_norva) DO UPDATE SET utiliza_baixa_solicit_compra = 0;
  got := pkg_solicitacao_compra.quantidade_solicitacao(100, 0, 1, '2026-04-10', 2026, 1);
  ASSERT got = 36, format('without write-off: %s', got);
  got := pkg_solicitacao_compra.quantidade_solicitacao(100, 1, 1, '2026-04-10', 2026, 1);
  ASSERT got = 29, format('warehouse 1 only: %s', got);
  -- With write-off: 1 (10) + 2 (20) + 5 (5) + 6 (7, written off after the
  -- base date); 7 was written off before it.
  UPDATE norva.config_norva SET utiliza_baixa_solicit_compra = 1;
  got := pkg_solicitacao_compra.quantidade_solicitacao(100, 0, 1, '2026-04-07', 2026, 1);
  ASSERT got = 42, format('with write-off: %s', got);
  got := pkg_solicitacao_compra.quantidade_solicitacao(101, 0, 1, '2026-04-07', 2026, 1);
  ASSERT got = 0, 'no requisitions';
END $$;

-- The helpers take numbers as the client binds them (numeric) and look rows
-- up by integer keys: each must still reach its table through the key's
-- index, neither scanning the table nor walking the whole index on a later
-- column (ENTRADAS: the index entries a lookup by the key reads). A fresh
-- session, so no plan cached above hides the setting.
\c
SET enable_seqscan = off;
INSERT INTO norva_mat.conversao_unidade VALUES (101, 'CX', 10, 1);
DO $$
DECLARE c record; antes bigint; entradas bigint;
BEGIN
  FOR c IN SELECT * FROM (VALUES
    ('SELECT norva_fin.valor_indice(2, DATE ''2026-01-05'')',                    'norva_fin.indice_valor', 1),
    ('SELECT norva_mat.f_fator_conversao_compra(100, ''CX'')',                   'norva_mat.conversao_unidade', 1),
    ('SELECT norva_mat.nome_material(100, 10)',                                  'norva_mat.material_fornecedor', NULL),
    ('SELECT norva_mat.nome_material(100, 11)',                                  'norva_mat.material', NULL),
    ('SELECT norva_mat.situacao_fornecedor(10)',                                 'norva_mat.fornecedor', NULL),
    ('SELECT norva_mat.f_condicao_pagamento(2026, 2)',                           'norva_mat.ordem_compra', NULL),
    ('SELECT pkg_financeiro.vencimento_prorrogado(1, DATE ''2026-04-21'')',      'norva_fin.feriado', NULL),
    ('SELECT pkg_titulo_pagar.valor_aberto(1)',                                  'norva_fin.titulo_pagar', NULL),
    ('SELECT pkg_conta_contabil.possui_filhos(1)',                               'norva_fis.conta_contabil', NULL),
    ('SELECT norva_mat.estoque_atual_almoxarifado(100, 1, ''2026-02-20'')',      'norva_mat.saldo_estoque', NULL),
    ('SELECT norva_mat.saidas(100, ''2026-01-01'', ''2026-02-15'', 1)',          'norva_mat.saldo_estoque', NULL),
    ('SELECT pkg_solicitacao_compra.valor_ultima_compra(100, ''2026-04-10'', 1)', 'norva_mat.item_entrada', NULL),
    ('SELECT pkg_solicitacao_compra.observacao(2026, 1, 100)',                   'norva_mat.solicitacao_compra', NULL),
    ('SELECT pkg_solicitacao_compra.quantidade_solicitacao(100, 0, 1, ''2026-04-10'', 2026, 1)',
                                                                                 'norva_mat.solicitacao_compra', NULL),
    ('SELECT pkg_ordem_compra.quantidade_pendente(100, 1)',                      'norva_mat.item_compra', NULL)
  ) AS t(chamada, tabela, entradas) LOOP
    antes := pg_stat_get_xact_numscans(c.tabela::regclass);
    entradas := (SELECT sum(pg_stat_get_xact_tuples_returned(indexrelid)) FROM pg_index
                  WHERE indrelid = c.tabela::regclass);
    EXECUTE c.chamada;
    ASSERT pg_stat_get_xact_numscans(c.tabela::regclass) = antes,
      format('%s lê %s inteira', c.chamada, c.tabela);
    entradas := (SELECT sum(pg_stat_get_xact_tuples_returned(indexrelid)) FROM pg_index
                  WHERE indrelid = c.tabela::regclass) - entradas;
    ASSERT c.entradas IS NULL OR entradas <= c.entradas,
      format('%s lê %s entradas do índice de %s', c.chamada, entradas, c.tabela);
  END LOOP;
END $$;
RESET enable_seqscan;
