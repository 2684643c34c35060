#pragma once
// Two orders of a process of 2030 on the demo data, with amounts whose sums
// are known: order 801 (OFFICE WORLD, e-mailed, approved in the
// workflow, two requisitions under its first item, two instalments) and
// order 802 (SERRA VERDE, printed, a material with special conditions).

#include <string>

inline const std::string pedidosDeTeste = R"SQL(
INSERT INTO norva_mat.processo_compra (ano_processo, numero_processo, data_abertura, descricao, situacao,
                                       codigo_usuario, codigo_empresa, sequencial_local_entrega)
  VALUES (2030, 9001, DATE '2030-01-05', 'DOCUMENTO DE TESTE', 'E', 'COMPRADOR', 1, 1);
INSERT INTO norva_mat.cotacao_compra VALUES (9001, 2030, 9001);
INSERT INTO norva_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, id_cotacao_compra, codigo_fornecedor,
                                                 ordem, codigo_moeda, id_condicao_pagamento_compra, formato_envio)
  VALUES (9001, 9001, 17, 1, 1, 3, 'E'), (9002, 9001, 13, 2, 1, 6, 'I');
INSERT INTO norva_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, ano_processo, numero_processo,
    codigo_fornecedor, codigo_empresa, codigo_indice, sequencial_local_entrega, tipo_frete, frete, valor_descontos,
    valor_acrescimos, ipi, valor_total, data_emissao, previsao_entrega, observacao, aprovado, data_aprovado,
    usuario_criacao)
  VALUES (2030, 801, 2030, 9001, 17, 1, 1, 1, 'C', 15, 5, 2, 2.50, 437.98, DATE '2030-01-10', DATE '2030-01-25',
          'ENTREGAR NO PORTAO 2', 'S', TIMESTAMP '2030-01-11 14:10', 'COMPRADOR'),
         (2030, 802, 2030, 9001, 13, 1, 1, 1, 'F', 0, 0, 0, 0, 100, DATE '2030-01-10', NULL, NULL, 'S',
          TIMESTAMP '2030-01-11 15:00', 'COMPRADOR');
INSERT INTO norva_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra, codigo_material,
    codigo_unidade_medida, quantidade, valor_unitario, valor_total, percentual_icms, percentual_ipi, valor_icms_st,
    marca, aprovado)
  VALUES (90001, 2030, 801, 1001, 'RS', 10, 2.5, 25, 18, 10, 1.5, 'CHAMEX', 1),
         (90002, 2030, 801, 1002, 'RS', 3.5, 100.12345, 350.43, 12, 0, 0, NULL, 1),
         (90003, 2030, 801, 1003, 'UN', 99, 1, 99, 0, 0, 0, 'REPROVADO', 0),
         (90004, 2030, 802, 4001, 'CH', 1, 100, 100, 0, 0, 0, NULL, 1);
INSERT INTO norva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_material,
    quantidade, codigo_unidade_medida, codigo_objeto_custo, codigo_empenho, codigo_funcionario, codigo_usuario,
    observacao, aprovado, autorizante, ano_processo, numero_processo, id_item_compra)
  VALUES (2030, 901, 1, 1001, 4, 'RS', 10, 3101, 2, 'SOLICITANTE', 'PARA O RH', 'S', 'SOLICITANTE', 2030, 9001, 90001),
         (2030, 902, 1, 1001, 6, 'RS', 20, 3101, 2, 'SOLICITANTE', NULL, 'S', 'DIRETOR', 2030, 9001, 90001);
INSERT INTO norva_mat.pagamento_compra (ano_processo, numero_processo, codigo_fornecedor, codigo_forma_pagamento,
                                        data_vencimento, valor_parcela)
  VALUES (2030, 9001, 17, 3, DATE '2030-02-24', 200), (2030, 9001, 17, 4, DATE '2030-03-26', 237.98);
INSERT INTO norva_ger.historico_workflow (id_tabela_base, chave, resposta, usuario, codigo_funcionario, data_hora)
  SELECT 2, sequencial_ordem_compra, 'A', 'COMPRADOR', 1, TIMESTAMP '2030-01-11 14:10'
    FROM norva_mat.ordem_compra WHERE numero_ordem_compra = 801;
)SQL";
