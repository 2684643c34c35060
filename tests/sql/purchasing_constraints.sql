-- Rules the database keeps for the purchasing tables: codes, keys, cascades.
INSERT INTO norva_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'EMPRESA TESTE');
INSERT INTO norva_mat.local_entrega (sequencial_local_entrega, descricao_local, local_default) VALUES (1, 'SEDE', 1);
INSERT INTO norva_fin.indice VALUES (1, 'REAL', 'R$');
INSERT INTO norva_mat.fornecedor (codigo_fornecedor, razao_social) VALUES (10, 'FORNECEDOR A'), (11, 'FORNECEDOR B');
INSERT INTO norva_mat.unidade_medida VALUES ('UN', 'UNIDADE');
INSERT INTO norva_mat.familia VALUES (1, 'ESCRITORIO');
INSERT INTO norva_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES (1, 1, 'PAPEL');
INSERT INTO norva_mat.material (codigo_material, nome, codigo_unidade_medida, codigo_familia, codigo_grupo)
  VALUES (100, 'PAPEL A4', 'UN', 1, 1);
INSERT INTO norva_mat.forma_pagamento VALUES (1, '30 DIAS', 30, 0);
INSERT INTO norva_mat.condicao_pagamento_compra (id_condicao_pagamento_compra, descricao) VALUES (1, '30 DIAS');
INSERT INTO norva_mat.processo_compra (ano_processo, numero_processo, codigo_empresa, sequencial_local_entrega, codigo_usuario)
  VALUES (2026, 1, 1, 1, '123');
INSERT INTO norva_mat.cotacao_compra VALUES (1, 2026, 1);
INSERT INTO norva_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, id_cotacao_compra, codigo_fornecedor, ordem)
  VALUES (1, 1, 10, 1), (2, 1, 11, 2);
INSERT INTO norva_mat.cotacao_compra_forma_pagar VALUES (1, 1, 1);
INSERT INTO norva_mat.cotacao_compra_material (id_cotacao_compra_material, id_cotacao_compra_fornecedor, codigo_material, codigo_unidade_medida)
  VALUES (1, 1, 100, 'UN'), (2, 2, 100, 'UN');
INSERT INTO norva_mat.cotacao_compra_material_log (id_cotacao_compra_material, nome_campo) VALUES (1, 'VALOR_UNITARIO');
INSERT INTO norva_mat.hist_alt_cotacao_compra (id_cotacao_compra, nome_campo) VALUES (1, 'PRAZO');
INSERT INTO norva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_material, quantidade,
                                          ano_processo, numero_processo)
  VALUES (2026, 1, 1, 100, 5, 2026, 1);

-- Refusals, each with the user text the error form shows.
DO $$
DECLARE
  caso record;
  msg text; det text; texto text;
BEGIN
  FOR caso IN SELECT * FROM (VALUES
    ('UPDATE norva_mat.processo_compra SET situacao = ''X''',
     'Valor não permitido para "Situação" em Processo de compra. Use D (em digitação) ou E (liberado para aprovação).'),
    ('UPDATE norva_mat.processo_compra SET redespacho = 2',
     'Valor não permitido para "Redespacho" em Processo de compra.'),
    ('UPDATE norva_mat.cotacao_compra_fornecedor SET tipo_frete = ''X'' WHERE ordem = 1',
     'Valor não permitido para "Tipo Frete" em Participante da cotação. Use C (emitente), F (destinatário) ou R (a retirar).'),
    ('UPDATE norva_mat.cotacao_compra_fornecedor SET tipo_desconto = ''%'' WHERE ordem = 1',
     'Valor não permitido para "Tipo Desconto" em Participante da cotação. Use P (percentual) ou V (valor).'),
    ('UPDATE norva_mat.cotacao_compra_fornecedor SET formato_envio = ''X'' WHERE ordem = 1',
     'Valor não permitido para "Formato Envio" em Participante da cotação. Use I (impresso), E (e-mail) ou W (web).'),
    ('UPDATE norva_mat.cotacao_compra_material SET tipo_imposto = ''X''',
     'Valor não permitido para "Tipo Imposto" em Preço do participante. Use P (percentual) ou V (valor).'),
    ('UPDATE norva_mat.cotacao_compra_material SET vencedor = 2',
     'Valor não permitido para "Vencedor" em Preço do participante.'),
    ('UPDATE norva_mat.cotacao_compra_material SET justificativa_quantidade = ''   '', data_justificativa_qtd = current_date, usuario_justificativa_qtd = ''X''',
     'Preço do participante: A justificativa não fica em branco e vem com data e usuário.'),
    ('UPDATE norva_mat.cotacao_compra_material SET justificativa_quantidade = ''lote mínimo'', data_justificativa_qtd = current_date',
     'Preço do participante: A justificativa não fica em branco e vem com data e usuário.'),
    ('UPDATE norva_mat.solicitacao_compra SET aprovado = ''X''',
     'Valor não permitido para "Aprovado" em Solicitação de compra. Use P (aguardando), S (aprovada) ou N (reprovada).'),
    ('UPDATE norva_mat.solicitacao_compra SET quantidade = 0',
     'Valor não permitido para "Quantidade" em Solicitação de compra. A quantidade deve ser maior que zero.'),
    ('INSERT INTO norva_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, id_cotacao_compra, codigo_fornecedor, ordem) VALUES (9, 1, 10, 3)',
     'Já existe um registro de Participante da cotação com Id Cotacao Compra, Codigo Fornecedor = 1, 10.'),
    ('INSERT INTO norva_mat.cotacao_compra_material (id_cotacao_compra_material, id_cotacao_compra_fornecedor, codigo_material, codigo_unidade_medida) VALUES (9, 1, 100, ''UN'')',
     'Já existe um registro de Preço do participante com Id Cotacao Compra Fornecedor, Codigo Material = 1, 100.'),
    ('INSERT INTO norva_mat.cotacao_compra VALUES (2, 2026, 1)',
     'Já existe um registro de Cotação de compra com Ano Processo, Numero Processo = 2026, 1.'),
    ('INSERT INTO norva_mat.cotacao_compra VALUES (3, 2026, 99)',
     'Ano Processo, Numero Processo = 2026, 99 não está cadastrado em Processo de compra (Cotação de compra).'),
    ('INSERT INTO norva_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, id_cotacao_compra, codigo_fornecedor, ordem) VALUES (9, 1, 99, 3)',
     'Codigo Fornecedor = 99 não está cadastrado em Fornecedor (Participante da cotação).'),
    ('INSERT INTO norva_mat.processo_compra (ano_processo, numero_processo, codigo_empresa, sequencial_local_entrega) VALUES (2026, 2, 1, 0)',
     'Sequencial Local Entrega = 0 não está cadastrado em Local de entrega (Processo de compra).'),
    ('INSERT INTO norva_mat.processo_compra (ano_processo, numero_processo, codigo_empresa) VALUES (2026, 2, 1)',
     'Informe "Sequencial Local Entrega" em Processo de compra.'),
    ('DELETE FROM norva_mat.fornecedor WHERE codigo_fornecedor = 10',
     'O registro de Fornecedor não pode ser excluído ou alterado: ainda é usado em Participante da cotação.')
  ) AS t(comando, esperado)
  LOOP
    BEGIN
      EXECUTE caso.comando;
      RAISE EXCEPTION 'accepted: %', caso.comando;
    EXCEPTION WHEN integrity_constraint_violation OR check_violation OR not_null_violation
                   OR unique_violation OR foreign_key_violation THEN
      GET STACKED DIAGNOSTICS msg = MESSAGE_TEXT, det = PG_EXCEPTION_DETAIL;
    END;
    texto := pkg_erro.mensagem_erro('ERROR:  ' || msg || coalesce(E'\nDETAIL:  ' || nullif(det, ''), ''));
    IF texto IS DISTINCT FROM caso.esperado THEN
      RAISE EXCEPTION E'%\n  got:      %\n  expected: %', caso.comando, texto, caso.esperado;
    END IF;
  END LOOP;
END $$;

-- The creator: the client's numeric UID becomes the session's user name.
-- A quantity justification typed in the winners dialog may be short.
DO $$
BEGIN
  UPDATE norva_mat.cotacao_compra_material
     SET justificativa_quantidade = 'lote mínimo', data_justificativa_qtd = current_date,
         usuario_justificativa_qtd = 'X'
   WHERE id_cotacao_compra_material = 1;
  ASSERT (SELECT codigo_usuario FROM norva_mat.processo_compra) = upper(session_user::text);
  ASSERT (SELECT redespacho FROM norva_mat.processo_compra) = 0;
END $$;

-- Participant ordering may be swapped inside one transaction.
BEGIN;
SET CONSTRAINTS norva_mat.cotacao_compra_fornecedor_ordem DEFERRED;
UPDATE norva_mat.cotacao_compra_fornecedor SET ordem = 3 - ordem;
COMMIT;

-- Removing a participant takes its prices, logs and payment conditions.
DO $$
BEGIN
  DELETE FROM norva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra_fornecedor = 1;
  ASSERT NOT EXISTS (SELECT 1 FROM norva_mat.cotacao_compra_material WHERE id_cotacao_compra_fornecedor = 1);
  ASSERT NOT EXISTS (SELECT 1 FROM norva_mat.cotacao_compra_material_log);
  ASSERT NOT EXISTS (SELECT 1 FROM norva_mat.cotacao_compra_forma_pagar);
END $$;

-- A process with orders stays; without them its whole tree goes and its
-- requisitions are released.
DO $$
BEGIN
  INSERT INTO norva_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, ano_processo, numero_processo,
                                      codigo_fornecedor, codigo_empresa, codigo_indice)
    VALUES (2026, 1, 2026, 1, 11, 1, 1);
  BEGIN
    DELETE FROM norva_mat.processo_compra;
    RAISE EXCEPTION 'process with orders deleted';
  EXCEPTION WHEN foreign_key_violation THEN NULL;
  END;
  DELETE FROM norva_mat.ordem_compra;

  DELETE FROM norva_mat.processo_compra WHERE (ano_processo, numero_processo) = (2026, 1);
  ASSERT NOT EXISTS (SELECT 1 FROM norva_mat.cotacao_compra), 'quotation left';
  ASSERT NOT EXISTS (SELECT 1 FROM norva_mat.hist_alt_cotacao_compra), 'history left';
  ASSERT NOT EXISTS (SELECT 1 FROM norva_mat.cotacao_compra_fornecedor), 'participants left';
  ASSERT NOT EXISTS (SELECT 1 FROM norva_mat.cotacao_compra_material), 'prices left';
  ASSERT (SELECT (ano_processo, numero_processo) IS NULL FROM norva_mat.solicitacao_compra), 'requisition still linked';
END $$;

-- A requisition takes its attached files along.
DO $$
BEGIN
  INSERT INTO norva_mat.solicitacao_compra_anexos (ano_solicitacao, numero_solicitacao, nome_arquivo)
    VALUES (2026, 1, 'desenho.pdf');
  DELETE FROM norva_mat.solicitacao_compra;
  ASSERT NOT EXISTS (SELECT 1 FROM norva_mat.solicitacao_compra_anexos), 'attachment left';
END $$;
