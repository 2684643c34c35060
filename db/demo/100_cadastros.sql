-- Demo: users, companies, currencies, entities, accounts, materials,
-- suppliers, stock and purchase settings.

-- Login roles are cluster-wide: created only when missing.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'comprador') THEN
    CREATE ROLE comprador LOGIN IN ROLE norva_user;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'solicitante') THEN
    CREATE ROLE solicitante LOGIN IN ROLE norva_user;
  END IF;
END $$;

INSERT INTO norva_fin.cidade VALUES
  (1, 'FORTALEZA', 'CE'), (2, 'MARACANAU', 'CE'), (3, 'SAO PAULO', 'SP'),
  (4, 'CAXIAS DO SUL', 'RS'), (5, 'RECIFE', 'PE'), (6, 'CURITIBA', 'PR');

INSERT INTO norva_fis.empresa (codigo_empresa, razao_social, fantasia, cgc, inscricao_estadual, endereco, numero,
                               bairro, cep, codigo_cidade, fone, fax, smtp, porta, e_mail_comprador) VALUES
  (1, 'TAVOLIN INDUSTRIA DE MOVEIS LTDA', 'TAVOLIN MOVEIS', '07345128000190', '061234567',
   'AV. GODOFREDO MACIEL', '2300', 'MARAPONGA', '60710-000', 1, '(85) 3456-7800', '(85) 3456-7801',
   'smtp.tavolin.example', 587, 'compras@tavolin.example'),
  (2, 'TAVOLIN NORDESTE DISTRIBUICAO LTDA', 'TAVOLIN NORDESTE', '07345128000271', '062345678',
   'RUA DO DISTRITO INDUSTRIAL', '450', 'DISTRITO INDUSTRIAL', '61939-000', 2, '(85) 3380-2200', NULL,
   'smtp.tavolin.example', 587, 'compras.ne@tavolin.example');
INSERT INTO norva_fis.filial VALUES (1, 2);

INSERT INTO norva.usuario_empresa VALUES
  ('COMPRADOR', 1), ('COMPRADOR', 2), ('SOLICITANTE', 1), ('POSTGRES', 1), ('POSTGRES', 2);

INSERT INTO norva_fin.indice VALUES (1, 'REAL', 'R$'), (2, 'DOLAR', 'US$'), (3, 'EURO', '€');

INSERT INTO norva.config_norva (ativa_log_auditoria, utiliza_baixa_solicit_compra, utiliza_grupo_contas,
    utiliza_lead_time, plano_contas_unificado, data_solicitacao_compra, utiliza_replicacao_dados,
    codigo_pais_empresa, mascara_cnpj, moeda_nacional, moeda_estrangeira1)
  VALUES (0, 1, 0, 1, 0, 1, 0, 1058, '99.999.999/9999-99;0;_', 1, 2);

-- Daily quotes of the last four months, weekdays only, with a gentle drift.
INSERT INTO norva_fin.indice_valor (codigo_indice, data, valor)
SELECT i.codigo, d::date,
       round(i.base + i.amplitude * sin(extract(doy FROM d) / 9.0), 4)
  FROM generate_series(current_date - 120, current_date, interval '1 day') d,
       (VALUES (2, 5.42, 0.12), (3, 5.88, 0.10)) AS i(codigo, base, amplitude)
 WHERE extract(isodow FROM d) < 6;

INSERT INTO norva_fin.feriado (codigo_empresa, data, descricao)
SELECT NULL, make_date(y, m, d), n
  FROM generate_series(extract(year FROM current_date)::int - 1, extract(year FROM current_date)::int + 1) y,
       (VALUES (1, 1, 'CONFRATERNIZACAO UNIVERSAL'), (4, 21, 'TIRADENTES'), (5, 1, 'DIA DO TRABALHO'),
               (9, 7, 'INDEPENDENCIA'), (10, 12, 'NOSSA SENHORA APARECIDA'), (11, 2, 'FINADOS'),
               (11, 15, 'PROCLAMACAO DA REPUBLICA'), (11, 20, 'CONSCIENCIA NEGRA'), (12, 25, 'NATAL'))
         AS f(m, d, n)
UNION ALL
SELECT 1, make_date(y, 3, 19), 'SAO JOSE (FORTALEZA)'
  FROM generate_series(extract(year FROM current_date)::int - 1, extract(year FROM current_date)::int + 1) y;

-- Entities ------------------------------------------------------------------

INSERT INTO norva_ven.tipo_entidade VALUES
  (1, 1, 'CLIENTE'), (2, 2, 'REPRESENTANTE'), (3, 3, 'FORNECEDOR'), (4, 4, 'TRANSPORTADORA'), (7, 7, 'FUNCIONARIO');

INSERT INTO norva_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, fone, fax, e_mail, ativa) VALUES
  (1, 1001, 'ANA BEATRIZ COMPRADORA', 'ANA', '(85) 3456-7810', NULL, 'ana.compras@tavolin.example', 1),
  (2, 1002, 'BRUNO SOLICITANTE', 'BRUNO', '(85) 3456-7820', NULL, 'bruno@tavolin.example', 1),
  (10, 2010, 'PAPELARIA CENTRAL COMERCIO LTDA', 'PAPELARIA CENTRAL', '(85) 3221-4455', '(85) 3221-4456', 'vendas@papelariacentral.example', 1),
  (11, 2011, 'LIMPA BEM DISTRIBUIDORA LTDA', 'LIMPA BEM', '(85) 3288-1200', NULL, 'pedidos@limpabem.example', 1),
  (12, 2012, 'ELETRICA FORTALEZA MATERIAIS ELETRICOS LTDA', 'ELETRICA FORTALEZA', '(85) 3252-9090', NULL, 'orcamento@eletricafortaleza.example', 1),
  (13, 2013, 'MADEIREIRA SERRA VERDE S/A', 'SERRA VERDE', '(54) 3221-7000', '(54) 3221-7001', 'comercial@serraverde.example', 1),
  (14, 2014, 'FERRAGENS UNIAO INDUSTRIA E COMERCIO LTDA', 'FERRAGENS UNIAO', '(11) 4004-3030', NULL, 'vendas@ferragensuniao.example', 1),
  (15, 2015, 'PROTEC EQUIPAMENTOS DE SEGURANCA LTDA', 'PROTEC EPI', '(81) 3441-2020', NULL, 'contato@protecepi.example', 1),
  (16, 2016, 'GLOBAL HARDWARE SUPPLY INC', 'GLOBAL HARDWARE', '+1 305 555 0142', NULL, 'sales@globalhardware.example', 1),
  (17, 2017, 'OFFICE WORLD COMERCIO DE SUPRIMENTOS LTDA', 'OFFICE WORLD', '(41) 3025-8800', NULL, 'orcamentos@officeworld.example', 1),
  (18, 2018, 'ATACADAO DO ESCRITORIO LTDA', 'ATACADAO', '(85) 3499-0000', NULL, 'vendas@atacadao.example', 1),
  (19, 2019, 'ELETROSUL COMPONENTES LTDA', 'ELETROSUL', '(51) 3012-4545', NULL, 'comercial@eletrosul.example', 1),
  (30, 3030, 'TRANSPORTES RAPIDO NORDESTE LTDA', 'RAPIDO NORDESTE', '(85) 3111-2222', NULL, 'frete@rapidone.example', 1);
SELECT setval('norva_ven.sq_entidade', 100);

INSERT INTO norva_ven.relacionamento_entidade
SELECT id_entidade, CASE WHEN id_entidade < 10 THEN 7 WHEN id_entidade = 30 THEN 4 ELSE 3 END
  FROM norva_ven.entidade;
INSERT INTO norva_ven.transportadora VALUES (1, 30, 'TRANSPORTES RAPIDO NORDESTE LTDA', '(85) 3111-2222', NULL);

INSERT INTO norva_ven.entidade_email (id_entidade, tipo_mail, email)
SELECT id_entidade, CASE WHEN id_entidade < 10 THEN 'PE' ELSE 'CP' END, e_mail
  FROM norva_ven.entidade WHERE e_mail IS NOT NULL;
INSERT INTO norva_ven.entidade_email (id_entidade, tipo_mail, email) VALUES
  (13, 'FI', 'financeiro@serraverde.example'), (16, 'CP', 'quotes@globalhardware.example');

-- Accounts, commitments and cost objects --------------------------------------

INSERT INTO norva_ger.objeto_custo VALUES
  (10, 'ADMINISTRACAO', 1), (20, 'PRODUCAO - MARCENARIA', 1), (30, 'MANUTENCAO INDUSTRIAL', 1),
  (40, 'DEPOSITO NORDESTE', 1), (90, 'PROJETO ENCERRADO', 0);

INSERT INTO norva_fis.conta_contabil (codigo_conta_contabil, conta, descricao, codigo_empresa,
                                      possui_centro_custo, codigo_conta_contabil_pai) VALUES
  (1, 1, 'ATIVO', 1, 0, NULL),
  (2, 11, 'ESTOQUES', 1, 0, 1),
  (3, 1101, 'ESTOQUE DE MATERIA-PRIMA', 1, 0, 2),
  (4, 1102, 'ESTOQUE DE FERRAGENS', 1, 0, 2),
  (5, 3, 'DESPESAS', 1, 0, NULL),
  (6, 31, 'MATERIAIS DE CONSUMO', 1, 0, 5),
  (7, 3101, 'MATERIAL DE ESCRITORIO', 1, 1, 6),
  (8, 3102, 'MATERIAL DE LIMPEZA', 1, 1, 6),
  (9, 3103, 'MATERIAL DE MANUTENCAO', 1, 1, 6),
  (10, 3104, 'EQUIPAMENTOS DE PROTECAO', 1, 1, 6),
  (11, 32, 'DESPESAS FINANCEIRAS', 1, 0, 5),
  (12, 3201, 'JUROS PAGOS', 1, 0, 11),
  (13, 3202, 'MULTAS PAGAS', 1, 0, 11),
  (14, 4, 'RECEITAS', 1, 0, NULL),
  (15, 41, 'RECEITAS FINANCEIRAS', 1, 0, 14),
  (16, 4101, 'DESCONTOS OBTIDOS', 1, 0, 15),
  (17, 4102, 'ABATIMENTOS OBTIDOS', 1, 0, 15);

INSERT INTO norva_fis.conta_contabil_objeto_custo VALUES (7, 10), (7, 20), (8, 10), (9, 30), (10, 20), (10, 30);

INSERT INTO norva_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro)
SELECT conta, descricao, 1, 1 FROM norva_fis.conta_contabil WHERE conta >= 1000;

INSERT INTO norva_fin.parametros (codigo_empresa, pag_acrescimo1, pag_acrescimo2, pag_desconto1, pag_desconto2,
    pag_acrescimo1_mora, pag_acrescimo2_multa, pag_desconto1_desconto_ate, pag_desconto2_abatimento,
    pag_acrescimo2_permite_conta, pag_desconto2_permite_conta)
  VALUES (1, 12, 13, 16, 17, 1, 1, 1, 1, 0, 0), (2, 12, 13, 16, 17, 1, 1, 1, 1, 1, 1);
INSERT INTO norva_fin.especie_titulo VALUES (1, 'DUP', 'DUPLICATA'), (2, 'NF', 'NOTA FISCAL'), (3, 'INV', 'INVOICE');
INSERT INTO norva_fin.tipo_baixa VALUES (1, 'PAGAMENTO BANCARIO'), (2, 'CREDITO DE DEVOLUCAO'), (3, 'COMPENSACAO');

-- Employees --------------------------------------------------------------------

INSERT INTO norva_rh.funcionario (codigo_funcionario, nome, username, id_entidade, codigo_objeto_custo,
                                  permite_prorrogar_entr_venc, alterar_empenho_solicit_compra) VALUES
  (1, 'ANA BEATRIZ COMPRADORA', 'COMPRADOR', 1, 10, 1, 1),
  (2, 'BRUNO SOLICITANTE', 'SOLICITANTE', 2, 20, 0, 0),
  (3, 'CARLOS MANUTENCAO', NULL, NULL, 30, 0, 0);
INSERT INTO norva_ger.objeto_custo_funcionario VALUES (1, 10), (1, 20), (1, 30), (2, 20), (2, 10), (3, 30);

-- E-mail processes and templates ---------------------------------------------

INSERT INTO norva.processo_notificacao VALUES
  (1, 'FINANCEIRO', 'financeiro@tavolin.example'), (2, 'COMPRAS', 'compras@tavolin.example');
INSERT INTO norva.auto_texto (id_auto_texto, id_processo_notificacao, nome, assunto, mensagem) VALUES
  (1, 2, 'PEDIDO DE COTACAO', 'Pedido de cotação - processo <NUMERO_PROCESSO>',
   E'Prezado fornecedor,\n\nSolicitamos cotação dos itens em anexo até <DATA_VALIDADE>.\n\nAtenciosamente,\n<NOME_COMPRADOR>\n<RAZAO_SOCIAL_EMPRESA>'),
  (2, 2, 'ORDEM DE COMPRA', 'Ordem de compra <NUMERO_ORDEM_COMPRA> - <RAZAO_SOCIAL_EMPRESA>',
   E'Prezado(a) <NOME_VENDEDOR>,\n\nSegue em anexo a ordem de compra <NUMERO_ORDEM_COMPRA> do processo <NUMERO_PROCESSO> (arquivos: <LISTA_ANEXO>).\nFavor confirmar o recebimento.\n\nAtenciosamente,\n<NOME_COMPRADOR> - <E_MAIL_COMPRADOR>\n<RAZAO_SOCIAL_EMPRESA>\n<ENDERECO_EMPRESA> - <FONE_EMPRESA>'),
  (3, 2, 'CONVITE PORTAL WEB', 'Convite para cotação web - processo <NUMERO_PROCESSO>',
   E'Prezado fornecedor,\n\nInforme seus preços no portal: <LINK_COTACAO>\n\nAtenciosamente,\n<RAZAO_SOCIAL_EMPRESA>');
SELECT setval('norva.sq_auto_texto', 10);

-- Materials --------------------------------------------------------------------

INSERT INTO norva_mat.unidade_medida VALUES
  ('UN', 'UNIDADE'), ('RS', 'RESMA'), ('CX', 'CAIXA'), ('PC', 'PACOTE'), ('GL', 'GALAO'), ('FD', 'FARDO'),
  ('RL', 'ROLO'), ('PAR', 'PAR'), ('M', 'METRO'), ('CH', 'CHAPA'), ('KG', 'QUILOGRAMA'), ('BD', 'BALDE'),
  ('L', 'LITRO');

INSERT INTO norva_mat.familia VALUES
  (1, 'MATERIAL DE ESCRITORIO'), (2, 'LIMPEZA E HIGIENE'), (3, 'MANUTENCAO ELETRICA'),
  (4, 'MATERIA-PRIMA MADEIRA'), (5, 'FERRAGENS'), (6, 'EQUIPAMENTOS DE PROTECAO');

INSERT INTO norva_mat.grupo (codigo_familia, codigo_grupo, nome, ativo, conta_contabil, codigo_empenho,
                             permite_todas_contas_consumo) VALUES
  (1, 1, 'PAPELARIA', 1, 7, 3101, 0), (1, 2, 'ESCRITA', 1, 7, 3101, 0),
  (2, 1, 'PRODUTOS QUIMICOS', 1, 8, 3102, 0), (2, 2, 'DESCARTAVEIS', 1, 8, 3102, 0),
  (3, 1, 'CABOS E FIOS', 1, 9, 3103, 0), (3, 2, 'ILUMINACAO', 1, 9, 3103, 0), (3, 3, 'COMPONENTES', 1, 9, 3103, 1),
  (4, 1, 'CHAPAS', 1, 3, 1101, 0), (4, 2, 'MADEIRA MACICA', 1, 3, 1101, 0),
  (5, 1, 'FIXACAO', 1, 4, 1102, 0), (5, 2, 'FERRAGENS DE MOVEIS', 1, 4, 1102, 0),
  (6, 1, 'PROTECAO INDIVIDUAL', 1, 10, 3104, 0), (6, 9, 'FORA DE LINHA', 0, 10, 3104, 0);

INSERT INTO norva_mat.grupo_conta_contabil (codigo_familia, codigo_grupo, codigo_empresa, conta_estoque)
SELECT codigo_familia, codigo_grupo, e.codigo_empresa, CASE WHEN codigo_familia = 5 THEN 4 ELSE 3 END
  FROM norva_mat.grupo, (VALUES (1), (2)) AS e(codigo_empresa)
 WHERE codigo_familia IN (4, 5);
INSERT INTO norva_mat.grupo_objeto_empenho VALUES (3, 1, 3103, 30), (3, 2, 3103, 30), (6, 1, 3104, 20), (6, 1, 3104, 30);

INSERT INTO norva_mat.grupo_usuario (codigo_familia, codigo_grupo, usuario, solicita_compra)
SELECT codigo_familia, codigo_grupo, u, 1
  FROM norva_mat.grupo, (VALUES ('COMPRADOR'), ('SOLICITANTE'), ('POSTGRES')) AS t(u)
 WHERE ativo = 1 AND NOT (u = 'SOLICITANTE' AND codigo_familia = 4);

INSERT INTO norva_mat.identificacao VALUES
  (1, 'MATERIAL DE ESTOQUE', 0, 1), (2, 'APLICACAO DIRETA - REQUER APROVACAO', 1, 1), (3, 'NAO COMPRAR', 0, 0);
INSERT INTO norva_mat.brc_tipo_material VALUES (1, 'EMBALAGEM EM CONTATO COM PRODUTO'), (2, 'PRODUTO QUIMICO');

INSERT INTO norva_ger.objeto_custo VALUES (50, 'ALMOXARIFADO', 1);
-- Stock requisitions are charged to their warehouse's cost object.
INSERT INTO norva_ger.objeto_custo_funcionario VALUES (1, 40), (1, 50), (2, 50);
INSERT INTO norva_mat.almoxarifado VALUES
  (1, 'ALMOXARIFADO CENTRAL', 1, 50, 1), (2, 'ALMOXARIFADO MANUTENCAO', 1, 30, 1),
  (3, 'DEPOSITO NORDESTE', 2, 40, 1), (9, 'ALMOXARIFADO DESATIVADO', 1, 50, 0);
INSERT INTO norva_mat.endereco_almoxarifado VALUES (1, 1, 'RUA A - PRATELEIRA 01'), (2, 1, 'RUA B - PALETE 04'), (3, 2, 'ARMARIO 02');

-- codigo, nome, unidade, familia, grupo, unidade de compra, fator, preço de referência.
CREATE TEMP TABLE demo_material (codigo integer, nome text, un text, fam integer, grp integer,
                                 un_compra text, fator numeric, preco numeric);
INSERT INTO demo_material VALUES
  (1001, 'PAPEL SULFITE A4 75G 210X297MM', 'RS', 1, 1, 'CX', 10, 28.90),
  (1002, 'PAPEL SULFITE A3 75G 297X420MM', 'RS', 1, 1, 'CX', 5, 62.00),
  (1003, 'ENVELOPE PARDO 240X340MM', 'UN', 1, 1, 'CX', 100, 0.45),
  (1004, 'PASTA SUSPENSA KRAFT COM HASTE', 'UN', 1, 1, 'CX', 50, 2.10),
  (1005, 'BLOCO ADESIVO 76X76MM AMARELO', 'UN', 1, 1, 'PC', 4, 4.80),
  (1006, 'CANETA ESFEROGRAFICA AZUL 1.0MM', 'UN', 1, 2, 'CX', 50, 1.20),
  (1007, 'CANETA ESFEROGRAFICA PRETA 1.0MM', 'UN', 1, 2, 'CX', 50, 1.20),
  (1008, 'LAPIS GRAFITE HB N.2', 'UN', 1, 2, 'CX', 72, 0.65),
  (1009, 'MARCADOR PERMANENTE PRETO', 'UN', 1, 2, 'CX', 12, 3.90),
  (1010, 'GRAMPO 26/6 GALVANIZADO CX 5000', 'CX', 1, 1, NULL, NULL, 6.50),
  (2001, 'DETERGENTE NEUTRO CONCENTRADO 5L', 'GL', 2, 1, 'CX', 4, 18.50),
  (2002, 'DESINFETANTE LAVANDA 5L', 'GL', 2, 1, 'CX', 4, 21.00),
  (2003, 'ALCOOL ETILICO 70% 1L', 'L', 2, 1, 'CX', 12, 8.90),
  (2004, 'SABONETE LIQUIDO ERVA DOCE 5L', 'GL', 2, 1, 'CX', 4, 35.00),
  (2005, 'PAPEL TOALHA INTERFOLHADO 2 DOBRAS', 'FD', 2, 2, NULL, NULL, 89.00),
  (2006, 'PAPEL HIGIENICO ROLAO 300M', 'RL', 2, 2, 'FD', 8, 12.40),
  (2007, 'SACO DE LIXO PRETO 100L', 'UN', 2, 2, 'PC', 100, 0.55),
  (2008, 'LUVA LATEX PARA LIMPEZA TAM M', 'PAR', 2, 2, 'CX', 12, 4.20),
  (3001, 'CABO FLEXIVEL 2,5MM2 750V AZUL', 'M', 3, 1, 'RL', 100, 2.35),
  (3002, 'CABO FLEXIVEL 4MM2 750V PRETO', 'M', 3, 1, 'RL', 100, 3.80),
  (3003, 'CABO PP 3X2,5MM2', 'M', 3, 1, 'RL', 50, 7.90),
  (3004, 'LAMPADA LED TUBULAR T8 18W 6500K', 'UN', 3, 2, 'CX', 10, 14.90),
  (3005, 'LAMPADA LED BULBO 12W E27', 'UN', 3, 2, 'CX', 10, 9.50),
  (3006, 'REFLETOR LED 100W IP66', 'UN', 3, 2, NULL, NULL, 119.00),
  (3007, 'DISJUNTOR MONOPOLAR 20A CURVA C', 'UN', 3, 3, 'CX', 12, 16.80),
  (3008, 'TOMADA 2P+T 10A PADRAO NBR', 'UN', 3, 3, 'CX', 10, 7.40),
  (3009, 'FITA ISOLANTE 19MM X 20M', 'RL', 3, 3, 'CX', 10, 6.30),
  (3010, 'CONTATOR TRIPOLAR 25A 220V', 'UN', 3, 3, NULL, NULL, 185.00),
  (4001, 'CHAPA MDF BRANCO TX 15MM 2750X1850', 'CH', 4, 1, NULL, NULL, 189.00),
  (4002, 'CHAPA MDF CRU 18MM 2750X1850', 'CH', 4, 1, NULL, NULL, 175.00),
  (4003, 'CHAPA MDP BP CARVALHO 15MM', 'CH', 4, 1, NULL, NULL, 129.00),
  (4004, 'COMPENSADO NAVAL 12MM 2200X1600', 'CH', 4, 1, NULL, NULL, 210.00),
  (4005, 'FITA DE BORDA PVC BRANCA 22MM', 'M', 4, 1, 'RL', 50, 0.38),
  (4006, 'TABUA PINUS APLAINADA 25X300MM', 'M', 4, 2, NULL, NULL, 18.70),
  (4007, 'COLA PVA PARA MADEIRA', 'KG', 4, 2, 'BD', 5, 9.80),
  (5001, 'PARAFUSO CHIPBOARD 4,0X40 ZINCADO', 'UN', 5, 1, 'CX', 500, 0.06),
  (5002, 'PARAFUSO CHIPBOARD 4,0X16 ZINCADO', 'UN', 5, 1, 'CX', 1000, 0.03),
  (5003, 'CAVILHA DE MADEIRA 8X30MM', 'UN', 5, 1, 'PC', 1000, 0.02),
  (5004, 'DOBRADICA CANECO 35MM RETA', 'UN', 5, 2, 'CX', 50, 3.10),
  (5005, 'CORREDICA TELESCOPICA 450MM', 'PAR', 5, 2, 'CX', 10, 24.90),
  (5006, 'PUXADOR ALUMINIO 128MM ESCOVADO', 'UN', 5, 2, 'CX', 25, 7.80),
  (5007, 'MINIFIX 15MM COM TAMBOR', 'UN', 5, 2, 'CX', 500, 0.42),
  (5008, 'PE NIVELADOR REGULAVEL M8', 'UN', 5, 2, 'CX', 100, 1.15),
  (6001, 'OCULOS DE PROTECAO INCOLOR', 'UN', 6, 1, 'CX', 12, 6.90),
  (6002, 'PROTETOR AURICULAR PLUG SILICONE', 'PAR', 6, 1, 'CX', 100, 0.95),
  (6003, 'LUVA DE VAQUETA PUNHO CURTO', 'PAR', 6, 1, NULL, NULL, 14.50),
  (6004, 'RESPIRADOR PFF2 SEM VALVULA', 'UN', 6, 1, 'CX', 20, 3.80),
  (6005, 'BOTINA DE SEGURANCA BICO PVC', 'PAR', 6, 1, NULL, NULL, 79.00),
  (6006, 'CAPACETE DE SEGURANCA ABA FRONTAL', 'UN', 6, 1, NULL, NULL, 22.00),
  (6901, 'CINTO PARAQUEDISTA MODELO ANTIGO', 'UN', 6, 9, NULL, NULL, 240.00);

INSERT INTO norva_mat.material (codigo_material, nome, codigo_unidade_medida, codigo_familia, codigo_grupo,
    id_tipo_material_brc, minimo_participante, aplicacao_direta, tipo_material, codigo_identificacao,
    data_visto, codigo_almoxarifado, lead_time, estoque_minimo, estoque_maximo,
    icms_entrada, ipi_entrada, icms_saida, ipi_saida)
SELECT codigo, nome, un, fam, grp,
       CASE WHEN fam = 2 AND grp = 1 THEN 2 END,
       CASE WHEN fam = 4 THEN 3 ELSE 2 END,
       CASE WHEN fam = 3 THEN 1 ELSE 0 END,
       CASE WHEN fam IN (4, 5) THEN 'MP' ELSE 'MC' END,
       CASE WHEN codigo = 6901 THEN 3 WHEN fam = 3 THEN 2 ELSE 1 END,
       current_date - 400,
       CASE WHEN fam = 3 THEN 2 ELSE 1 END,
       CASE fam WHEN 4 THEN 15 WHEN 5 THEN 20 ELSE 7 END,
       CASE WHEN preco < 5 THEN 500 WHEN preco < 50 THEN 20 ELSE 4 END,
       CASE WHEN preco < 5 THEN 3000 WHEN preco < 50 THEN 120 ELSE 20 END,
       18, CASE WHEN fam IN (3, 5) THEN 5 ELSE 0 END, 18, 0
  FROM demo_material;
SELECT setval('norva_mat.sq_material', 9000);

-- Each material is asked for in its own unit and may be bought by the pack.
INSERT INTO norva_mat.conversao_unidade (codigo_material, unidade_medida_conversao, fator, unidade_default)
SELECT codigo, un, 1, 1 FROM demo_material
UNION ALL
SELECT codigo, un_compra, fator, 0 FROM demo_material WHERE un_compra IS NOT NULL;

INSERT INTO norva_mat.historico_bloqueio_material (codigo_material, data, tipo) VALUES
  (6901, current_date - 200, 'B'), (3010, current_date - 90, 'B'), (3010, current_date - 60, 'D');

INSERT INTO norva_mat.estoque (codigo_material, codigo_almoxarifado, id_endereco_almoxarifado, ativo,
                               estoque_minimo, estoque_maximo)
SELECT m.codigo_material, m.codigo_almoxarifado, CASE WHEN m.codigo_almoxarifado = 1 THEN 1 + m.codigo_material % 2 ELSE 3 END,
       1, m.estoque_minimo, m.estoque_maximo
  FROM norva_mat.material m
UNION ALL
SELECT codigo_material, 3, NULL, 1, estoque_minimo, estoque_maximo
  FROM norva_mat.material WHERE codigo_familia IN (1, 2);

-- Monthly movement of the last seven months, ending at a level between the
-- minimum and maximum (some below the minimum, to show up in the panel).
INSERT INTO norva_mat.saldo_estoque (codigo_material, codigo_almoxarifado, data_saldo,
                                     quantidade_entrada, quantidade_saida, quantidade_saldo)
SELECT e.codigo_material, e.codigo_almoxarifado, (date_trunc('month', current_date) - (k || ' months')::interval)::date + 14,
       round(m.estoque_maximo * 0.4),
       round(m.estoque_minimo * (0.6 + ((e.codigo_material * 7 + k * 13) % 10) / 10.0)),
       round(m.estoque_minimo * (0.5 + ((e.codigo_material * 3 + k * 5) % 12) / 4.0))
  FROM norva_mat.estoque e
  JOIN norva_mat.material m ON m.codigo_material = e.codigo_material
 CROSS JOIN generate_series(0, 6) k
 WHERE (date_trunc('month', current_date) - (k || ' months')::interval)::date + 14 <= current_date
    OR k > 0;

-- Suppliers ---------------------------------------------------------------------

INSERT INTO norva_mat.fornecedor (codigo_fornecedor, razao_social, nome_fantasia, cgc, tipo_pessoa, inscricao_estadual,
    endereco, numero, cidade, cep, fone, fax, e_mail, nome_vendedor, id_entidade, forma_envio_cotacao, situacao)
SELECT e.id_entidade, e.nome, e.fantasia, f.cgc, 'J', f.ie, f.endereco, f.numero, f.cidade, f.cep,
       e.fone, e.fax, e.e_mail, f.vendedor, e.id_entidade, f.envio, f.situacao
  FROM norva_ven.entidade e
  JOIN (VALUES
    (10, '11222333000181', '060011122', 'RUA BARAO DO RIO BRANCO', '1200', 'FORTALEZA', '60025-061', 'MARCIA LIMA', 'E', 'A'),
    (11, '22333444000172', '060022233', 'AV. BEZERRA DE MENEZES', '850', 'FORTALEZA', '60325-001', 'JOSE RIBAMAR', 'E', 'A'),
    (12, '33444555000163', '060033344', 'RUA GOVERNADOR SAMPAIO', '77', 'FORTALEZA', '60060-310', 'PAULO HENRIQUE', 'F', 'A'),
    (13, '44555666000154', '0870012345', 'RODOVIA RS-122 KM 12', 'S/N', 'CAXIAS DO SUL', '95110-000', 'RENATA BOFF', 'E', 'A'),
    (14, '55666777000145', '114455667788', 'RUA DOS METALURGICOS', '310', 'SAO PAULO', '03047-000', 'ROBERTO SANTOS', 'E', 'A'),
    (15, '66777888000136', '0312345678', 'AV. MASCARENHAS DE MORAES', '4500', 'RECIFE', '51150-000', 'LUCIANA ARRUDA', 'E', 'A'),
    (16, NULL, NULL, '2100 NW 84TH AVE', 'STE 210', 'MIAMI', NULL, 'JOHN PARKER', 'E', 'A'),
    (17, '77888999000127', '9087654321', 'RUA XV DE NOVEMBRO', '1500', 'CURITIBA', '80060-000', 'FERNANDA KOWALSKI', 'W', 'A'),
    (18, '88999000000118', '060099988', 'AV. LESTE OESTE', '3000', 'FORTALEZA', '60010-000', 'SEM CONTATO', 'E', 'B'),
    (19, '99000111000109', '1234567890', 'AV. SERTORIO', '6600', 'PORTO ALEGRE', '91040-000', 'DIEGO MULLER', 'E', 'A')
  ) AS f(id, cgc, ie, endereco, numero, cidade, cep, vendedor, envio, situacao) ON f.id = e.id_entidade;

INSERT INTO norva_mat.grupo_fornecedor
SELECT g.codigo_familia, g.codigo_grupo, f.codigo_fornecedor
  FROM norva_mat.grupo g
  JOIN (VALUES (1, 10), (1, 17), (1, 18), (2, 11), (2, 10), (3, 12), (3, 19), (4, 13), (5, 14), (5, 16), (6, 15), (6, 11))
    AS f(codigo_familia, codigo_fornecedor) ON f.codigo_familia = g.codigo_familia
 WHERE g.ativo = 1;

INSERT INTO norva_mat.material_fornecedor VALUES
  (5005, 16, 'FULL EXTENSION DRAWER SLIDE 18IN'), (5004, 16, 'CONCEALED HINGE 35MM STRAIGHT ARM'),
  (5006, 16, 'ALUMINUM BAR PULL 128MM BRUSHED'), (1001, 17, 'PAPEL A4 CHAMEX 75G'), (3004, 19, NULL);

INSERT INTO norva_mat.brc_homolog_fornecedor VALUES
  (1, 11, current_date - 300, current_date + 65, 'V'), (2, 10, current_date - 500, current_date - 135, 'V');
INSERT INTO norva_mat.brc_homolog_fornec_material VALUES (1, 1, 2), (2, 2, 2);

-- Delivery places, payment forms and conditions ----------------------------------

INSERT INTO norva_mat.local_entrega VALUES
  (1, 'SEDE - ALMOXARIFADO CENTRAL', 'AV. GODOFREDO MACIEL, 2300', 'MARAPONGA', '60710-000', 1, '07345128000190', '061234567', 1),
  (2, 'FABRICA 2 - MARCENARIA', 'RUA 4, 120 - DISTRITO INDUSTRIAL', 'DISTRITO INDUSTRIAL', '61939-120', 2, '07345128000190', '061234567', 0),
  (3, 'DEPOSITO NORDESTE', 'RUA DO DISTRITO INDUSTRIAL, 450', 'DISTRITO INDUSTRIAL', '61939-000', 2, '07345128000271', '062345678', 0);

INSERT INTO norva_mat.forma_pagamento VALUES
  (1, 'A VISTA', 0, 0), (2, '28 DIAS', 28, 0), (3, '30 DIAS', 30, 0), (4, '60 DIAS', 60, 0),
  (5, '90 DIAS', 90, 0), (6, 'ANTECIPADO', 0, 0), (7, 'DATA FIXA', 0, 1);

INSERT INTO norva_mat.condicao_pagamento_compra (id_condicao_pagamento_compra, descricao, desconto, codigo_fornecedor) VALUES
  (1, 'A VISTA', 2, NULL), (2, '30 DIAS', 0, NULL), (3, '30/60/90 DIAS', 0, NULL), (4, '28 DIAS (GLOBAL HARDWARE)', 0, 16),
  (5, '50% ANTECIPADO + 50% 30 DIAS', 0, NULL), (6, '30/60 DIAS (SERRA VERDE)', 0, 13);
INSERT INTO norva_mat.condicao_pagamento_compra_item (id_condicao_pagamento_compra_i, id_condicao_pagamento_compra,
                                                      codigo_forma_pagamento, percentual_pagamento, data) VALUES
  (1, 1, 1, 100, NULL), (2, 2, 3, 100, NULL),
  (3, 3, 3, 33.33, NULL), (4, 3, 4, 33.33, NULL), (5, 3, 5, 33.34, NULL),
  (6, 4, 2, 100, NULL), (7, 5, 6, 50, NULL), (8, 5, 3, 50, NULL), (9, 6, 3, 50, NULL), (10, 6, 4, 50, NULL);
SELECT setval('norva_mat.sq_condicao_pagamento_compra', 100);
SELECT setval('norva_mat.sq_condicao_pagamento_compra_i', 100);

INSERT INTO norva_mat.parametro_materiais (codigo_empresa, permite_varios_vencedores, utiliza_processo_web,
    url_processo_web, url_criptografia_cotacao, link_cotacao_web, utiliza_normativa_brc,
    tipo_tolerancia_prazo_pagto, valor_tolerancia_prazo_pagto, metodo_calc_prazo_entrega_oc,
    id_auto_texto_cotacao, id_auto_texto_ordem_compra, id_auto_texto_processo_web,
    formato_assunto_mail, formato_mensagem_mail, formato_assunto_web, formato_mensagem_web,
    assunto_mail_ordem_compra, mensagem_mail_ordem_compra, tamanho_maximo_anexo, imprime_prazo_pgto_oc) VALUES
  (1, 1, 1, 'https://portal.tavolin.example/cotacao/', 'https://portal.tavolin.example/token/',
   'Acesse o portal de cotações', 1, 'D', 5, 'E', 1, 2, 3,
   'Cotação <NUMERO_PROCESSO> - <RAZAO_SOCIAL_EMPRESA>', 'Segue pedido de cotação.',
   'Cotação web <NUMERO_PROCESSO>', 'Informe seus preços no portal.',
   'Ordem de compra <ORDEM_COMPRA>', 'Segue ordem de compra.', 5, 'D'),
  (2, 0, 0, NULL, NULL, NULL, 0, 'P', 10, 'E', 1, 2, NULL,
   'Cotação <NUMERO_PROCESSO>', 'Segue pedido de cotação.', NULL, NULL,
   'Ordem de compra <ORDEM_COMPRA>', 'Segue ordem de compra.', 5, 'P');
INSERT INTO norva_mat.parametro_cotacao_participante (id_parametro_materiais, valor_inicial, valor_final, quantidade_participante)
SELECT id_parametro_materiais, r.ini, r.fim, r.qtd
  FROM norva_mat.parametro_materiais,
       (VALUES (0, 1000, 1), (1000.01, 10000, 2), (10000.01, 999999999, 3)) AS r(ini, fim, qtd)
 WHERE codigo_empresa = 1;

INSERT INTO norva_mat.condicoes_compra VALUES
  (1, 'A NOTA FISCAL DEVE CITAR O NUMERO DA ORDEM DE COMPRA.', 1),
  (2, 'ENTREGAS DE SEGUNDA A SEXTA, DAS 8H AS 16H.', 1),
  (3, 'MATERIAIS FORA DA ESPECIFICACAO SERAO DEVOLVIDOS.', 1),
  (4, 'MADEIRA COM CERTIFICADO DE ORIGEM FLORESTAL.', 1),
  (5, 'A NOTA FISCAL DEVE CITAR O NUMERO DA ORDEM DE COMPRA.', 2);
INSERT INTO norva_mat.alcada VALUES (1, 1, 1), (1, 2, 1), (1, 3, 1), (2, 5, 1);
INSERT INTO norva_mat.alcada_especial VALUES (1, 4, 1, 4, 1), (1, 4, 2, 4, 1);

-- The stationer's contract covers the pencils a pending requisition asks
-- for: adding that requisition to a process brings the stationer along.
INSERT INTO norva_mat.contrato_fornecedor VALUES
  (1, 14, 1, current_date + 180, 'C', 10, 3, 1),
  (2, 12, 1, current_date - 10, 'F', 5, 2, 1),
  (3, 10, 1, current_date + 90, 'C', 7, 2, 1);
INSERT INTO norva_mat.contrato_fornecedor_item VALUES
  (1, 1, 5001, 0.055, 0), (2, 1, 5002, 0.028, 0), (3, 1, 5007, 0.40, 5), (4, 2, 3001, 2.20, 0),
  (5, 3, 1008, 0.60, 0);

INSERT INTO norva_man.ordem_servico VALUES
  (501, 'TROCA DA ILUMINACAO DO GALPAO 2', current_date - 20, NULL, NULL),
  (502, 'MANUTENCAO PREVENTIVA DO QUADRO GERAL', current_date - 45, current_date - 5, NULL),
  (503, 'REFORMA DA CABINE DE PINTURA', current_date - 200, current_date - 120, current_date - 110);

-- Past receipts: two per material, the later at today's reference price, so
-- "last purchases" and the last price have something to show.
INSERT INTO norva_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, codigo_empresa, codigo_fornecedor,
                                    data_emissao, data_entrada)
SELECT row_number() OVER (ORDER BY f.fam, k), 10000 + row_number() OVER (ORDER BY f.fam, k), 1, f.fornecedor,
       current_date - k * 70 - f.fam - 2, current_date - k * 70 - f.fam
  FROM (VALUES (1, 10), (2, 11), (3, 12), (4, 13), (5, 14), (6, 15)) AS f(fam, fornecedor),
       generate_series(1, 2) k;
INSERT INTO norva_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material,
    codigo_unidade_medida, quantidade, quantidade_conversao, valor_unitario, valor_total)
SELECT row_number() OVER (ORDER BY n.sequencial_nota_entrada, d.codigo), n.sequencial_nota_entrada, d.codigo, d.un, q.qtd, q.qtd,
       round(d.preco * p.fator, 4), round(q.qtd * round(d.preco * p.fator, 4), 2)
  FROM demo_material d
  JOIN norva_mat.nota_entrada n
    ON n.codigo_fornecedor = (ARRAY[10, 11, 12, 13, 14, 15])[d.fam]
  CROSS JOIN LATERAL (SELECT CASE WHEN d.preco < 5 THEN 1000 WHEN d.preco < 50 THEN 40 ELSE 6 END AS qtd) q
  CROSS JOIN LATERAL (SELECT CASE WHEN n.data_entrada < current_date - 100 THEN 0.94 ELSE 1 END AS fator) p
 WHERE d.codigo <> 6901;

-- The Paraguayan company ----------------------------------------------------------
-- Its own country and currency: the Guarani has no cents; the tax number is
-- a RUC and there is no state registration. It buys hardware in Guarani from
-- the suppliers the other companies use.

INSERT INTO norva_fin.cidade VALUES (7, 'ASUNCION', 'AS');
INSERT INTO norva_fin.indice VALUES (4, 'GUARANI', 'Gs');
INSERT INTO norva_fin.indice_valor (codigo_indice, data, valor)
SELECT 4, d::date, 0.00072
  FROM generate_series(current_date - 120, current_date, interval '1 day') d
 WHERE extract(isodow FROM d) < 6;

INSERT INTO norva_fis.empresa (codigo_empresa, razao_social, fantasia, cgc, inscricao_estadual, endereco, numero,
                               bairro, cep, codigo_cidade, fone, fax, smtp, porta, e_mail_comprador, codigo_pais) VALUES
  (3, 'TAVOLIN PARAGUAY S.A.', 'TAVOLIN PARAGUAY', '80098765-4', NULL, 'AV. MARISCAL LOPEZ', '3500', 'VILLA MORRA',
   NULL, 7, '(021) 600 100', NULL, 'smtp.tavolin.example', 587, 'compras.py@tavolin.example', 5860);
-- Its own buyer, so that the other users' companies stay as they were:
-- TAVOLIN_USER=compradorpy scripts/run.sh --company 3
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'compradorpy') THEN
    CREATE ROLE compradorpy LOGIN IN ROLE norva_user;
  END IF;
END $$;
INSERT INTO norva.usuario_empresa VALUES ('COMPRADORPY', 3);
INSERT INTO norva_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, fone, fax, e_mail, ativa) VALUES
  (3, 1003, 'MARIA GONZALEZ COMPRADORA', 'MARIA', '(021) 600 110', NULL, 'maria.compras@tavolin.example', 1);
INSERT INTO norva_ven.relacionamento_entidade VALUES (3, 7);
INSERT INTO norva_rh.funcionario (codigo_funcionario, nome, username, id_entidade, codigo_objeto_custo,
                                  permite_prorrogar_entr_venc, alterar_empenho_solicit_compra) VALUES
  (4, 'MARIA GONZALEZ COMPRADORA', 'COMPRADORPY', 3, 10, 1, 1);
INSERT INTO norva_ger.objeto_custo_funcionario VALUES (4, 10), (4, 20), (4, 50);

INSERT INTO norva_mat.almoxarifado VALUES (4, 'DEPOSITO ASUNCION', 3, 50, 1);
INSERT INTO norva_mat.local_entrega VALUES
  (4, 'DEPOSITO ASUNCION', 'AV. MARISCAL LOPEZ, 3500', 'VILLA MORRA', NULL, 7, '80098765-4', NULL, 0);
INSERT INTO norva_mat.parametro_materiais (codigo_empresa, permite_varios_vencedores, utiliza_processo_web,
    utiliza_normativa_brc, tipo_tolerancia_prazo_pagto, valor_tolerancia_prazo_pagto, metodo_calc_prazo_entrega_oc,
    id_auto_texto_cotacao, id_auto_texto_ordem_compra, formato_assunto_mail, formato_mensagem_mail,
    assunto_mail_ordem_compra, mensagem_mail_ordem_compra, tamanho_maximo_anexo, imprime_prazo_pgto_oc)
  VALUES (3, 0, 0, 0, 'P', 10, 'E', 1, 2, 'Cotización <NUMERO_PROCESSO>', 'Adjuntamos el pedido de cotización.',
          'Orden de compra <ORDEM_COMPRA>', 'Adjuntamos la orden de compra.', 5, 'D');
INSERT INTO norva_mat.condicoes_compra VALUES (6, 'LA FACTURA DEBE CITAR EL NUMERO DE LA ORDEN DE COMPRA.', 3);
INSERT INTO norva_mat.alcada VALUES (3, 6, 1);
