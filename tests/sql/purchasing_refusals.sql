-- Each refusal of the purchasing routines that the other files do not reach:
-- unknown process, quotation and order, a process without a quotation or
-- without orders, winners with nothing to buy, an order already sent, winners
-- added without a reason. A refused call leaves everything as it was.
\ir purchasing_fixture.sql

-- Process 60: one requisition of 5 of material 101, supplier 10 wins it.
DO $$
BEGIN
  PERFORM teste.processo(60);
  PERFORM teste.requisicao(60, 101, 5);
  PERFORM teste.participante(60, 10);
  PERFORM teste.preco(60, 10, 101, 2);
  PERFORM teste.encerra(60);
  PERFORM pkg_cotacao_compra.apurar_vencedor(60, DATE '2026-03-02', 'N');
  ASSERT teste.vencedores(60) = '101:10', teste.vencedores(60);
END $$;

-- Unknown keys, for each way in.
DO $$
DECLARE
  c record;
BEGIN
  FOR c IN SELECT * FROM (VALUES
      ('SELECT pkg_cotacao_compra.gerar_ordem_compra(2026, 61)', 'Processo de compra 2026/61 não encontrado.'),
      ('SELECT pkg_cotacao_compra.liberar_ordem_compra(2025, 60)', 'Processo de compra 2025/60 não encontrado.'),
      ('SELECT pkg_cotacao_compra.excluir_ordem_compra(2026, 61)', 'Processo de compra 2026/61 não encontrado.'),
      ('SELECT pkg_cotacao_compra.cancelar_apuracao_vencedor(61)', 'Cotação de compra 61 não encontrada.'),
      ('SELECT pkg_cotacao_compra.apurar_vencedor(61, DATE ''2026-03-02'', ''N'')',
       'Cotação de compra 61 não encontrada.'),
      ('SELECT pkg_cotacao_compra.gerar_parcelas(2026, 999)', 'Ordem de compra 2026/999 não encontrada.')) v(sql, msg)
  LOOP
    ASSERT teste.erro(c.sql) = c.msg, c.sql || ': ' || teste.erro(c.sql);
  END LOOP;
END $$;

-- Adding winners without a reason, blank or only spaces: the winner stays.
DO $$
BEGIN
  DELETE FROM norva.clausula_in WHERE chave IN (0, 1);
  INSERT INTO norva.clausula_in (chave, numero) VALUES (0, teste.id_participante(60, 10)), (1, 101);
  ASSERT teste.erro('SELECT pkg_cotacao_compra_material.adicionar_vencedor(60, 101, NULL)')
         = 'É necessário informar a justificativa por adicionar/remover vencedores no Processo de Compra!';
  ASSERT teste.erro('SELECT pkg_cotacao_compra_material.adicionar_vencedor(60, 101, ''   '')')
         = 'É necessário informar a justificativa por adicionar/remover vencedores no Processo de Compra!';
  ASSERT teste.vencedores(60) = '101:10', teste.vencedores(60);
  DELETE FROM norva.clausula_in WHERE chave IN (0, 1);
END $$;

-- A process without a quotation cannot be closed.
DO $$
BEGIN
  INSERT INTO norva_mat.processo_compra
         (ano_processo, numero_processo, data_abertura, codigo_empresa, sequencial_local_entrega)
  VALUES (2026, 62, DATE '2026-03-02', 1, 1);
  ASSERT teste.erro('SELECT pkg_cotacao_compra.gerar_ordem_compra(2026, 62)')
         = 'O processo de compra 2026/62 não possui cotação.';
END $$;

-- Releasing a process that has no orders yet.
DO $$
BEGIN
  ASSERT teste.erro('SELECT pkg_cotacao_compra.liberar_ordem_compra(2026, 60)')
         = 'O processo de compra 2026/60 não possui ordens de compra.';
  ASSERT (SELECT situacao FROM norva_mat.processo_compra WHERE numero_processo = 60) IS DISTINCT FROM 'E';
END $$;

-- A winner with nothing left to buy: no order, and the process as it was.
DO $$
DECLARE
  v_situacao text := (SELECT situacao FROM norva_mat.processo_compra WHERE numero_processo = 60);
BEGIN
  UPDATE norva_mat.cotacao_compra_material SET quantidade_compra = 0
   WHERE id_cotacao_compra_fornecedor = teste.id_participante(60, 10);
  ASSERT teste.erro('SELECT pkg_cotacao_compra.gerar_ordem_compra(2026, 60)')
         = 'Nenhuma ordem de compra foi gerada: os vencedores não têm quantidade a comprar.';
  ASSERT NOT EXISTS (SELECT 1 FROM norva_mat.ordem_compra WHERE numero_processo = 60);
  ASSERT NOT EXISTS (SELECT 1 FROM norva_mat.solicitacao_compra WHERE numero_processo = 60 AND id_item_compra IS NOT NULL);
  ASSERT (SELECT situacao FROM norva_mat.processo_compra WHERE numero_processo = 60) IS NOT DISTINCT FROM v_situacao;
  UPDATE norva_mat.cotacao_compra_material SET quantidade_compra = 5
   WHERE id_cotacao_compra_fornecedor = teste.id_participante(60, 10);
END $$;

-- An order already sent is not released again, and nothing of the process
-- changes: the other order keeps its approval.
DO $$
DECLARE
  v_oc text;
BEGIN
  PERFORM pkg_cotacao_compra.gerar_ordem_compra(2026, 60);
  v_oc := (SELECT ano_ordem_compra || '/' || numero_ordem_compra FROM norva_mat.ordem_compra WHERE numero_processo = 60);
  UPDATE norva_mat.ordem_compra SET enviada = 1, data_envio = current_date, aprovado = 'S',
                                    data_aprovado = TIMESTAMP '2026-03-03 10:00'
   WHERE numero_processo = 60;
  UPDATE norva_mat.processo_compra SET situacao = 'D' WHERE numero_processo = 60;
  ASSERT teste.erro('SELECT pkg_cotacao_compra.liberar_ordem_compra(2026, 60)')
         = format('A ordem de compra %s já foi enviada ao fornecedor.', v_oc),
    teste.erro('SELECT pkg_cotacao_compra.liberar_ordem_compra(2026, 60)');
  ASSERT (SELECT (aprovado, data_aprovado) = ('S', TIMESTAMP '2026-03-03 10:00')
            FROM norva_mat.ordem_compra WHERE numero_processo = 60);
  ASSERT (SELECT situacao FROM norva_mat.processo_compra WHERE numero_processo = 60) = 'D';
  -- Not sent, it goes.
  UPDATE norva_mat.ordem_compra SET enviada = 0 WHERE numero_processo = 60;
  ASSERT teste.erro('SELECT pkg_cotacao_compra.liberar_ordem_compra(2026, 60)') = '';
  ASSERT (SELECT situacao FROM norva_mat.processo_compra WHERE numero_processo = 60) = 'E';
END $$;

