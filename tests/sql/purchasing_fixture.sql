-- Small purchasing world for the server-routine tests and benchmark, and
-- helpers that build a quotation in a few calls. Plain SQL (no psql
-- commands): the C++ tests run it as one text.

INSERT INTO norva_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'EMPRESA TESTE');
INSERT INTO norva_mat.local_entrega (sequencial_local_entrega, descricao_local, local_default)
  VALUES (1, 'SEDE', 1), (2, 'FILIAL', 0);
INSERT INTO norva_fin.indice VALUES (1, 'REAL', 'R$'), (2, 'DOLAR', 'US$'), (3, 'EURO', 'EUR');
INSERT INTO norva.config_norva (id_config_norva, moeda_nacional) VALUES (1, 1);
-- The demo's buyer (a login of the cluster) works in the company, and so do
-- the tests' own sessions, as in the demo.
INSERT INTO norva.usuario_empresa VALUES ('COMPRADOR', 1), ('POSTGRES', 1);
INSERT INTO norva_fin.indice_valor VALUES (2, DATE '2026-01-01', 5);
INSERT INTO norva_mat.unidade_medida VALUES ('UN', 'UNIDADE'), ('CX', 'CAIXA');
INSERT INTO norva_mat.familia VALUES (1, 'GERAL');
INSERT INTO norva_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES (1, 1, 'GERAL');
INSERT INTO norva_mat.material (codigo_material, nome, codigo_unidade_medida, codigo_familia, codigo_grupo)
  SELECT m, 'MATERIAL ' || m, 'UN', 1, 1 FROM generate_series(101, 105) m;
INSERT INTO norva_mat.conversao_unidade VALUES (105, 'CX', 10, 1);
INSERT INTO norva_mat.fornecedor (codigo_fornecedor, razao_social)
  SELECT f, 'FORNECEDOR ' || f FROM generate_series(10, 14) f;
INSERT INTO norva_mat.forma_pagamento VALUES
  (1, '30 DIAS', 30, 0), (2, '60 DIAS', 60, 0), (3, 'DATA FIXA', 0, 1), (4, '90 DIAS', 90, 0);
INSERT INTO norva_mat.condicao_pagamento_compra (id_condicao_pagamento_compra, descricao)
  VALUES (1, '30/60'), (2, '30/60/90'), (3, 'SEM PARCELAS');
INSERT INTO norva_mat.condicao_pagamento_compra_item
       (id_condicao_pagamento_compra, codigo_forma_pagamento, percentual_pagamento)
  VALUES (1, 1, 50), (1, 2, 50), (2, 1, 33.3333), (2, 2, 33.3333), (2, 4, 33.3334);
INSERT INTO norva_mat.parametro_materiais (codigo_empresa) VALUES (1);

CREATE SCHEMA teste;

-- Process 2026/n, opened on 2026-03-02, with its quotation (id n).
CREATE FUNCTION teste.processo(p_numero integer) RETURNS integer LANGUAGE sql AS $$
  INSERT INTO norva_mat.processo_compra
         (ano_processo, numero_processo, data_abertura, codigo_empresa, sequencial_local_entrega)
  VALUES (2026, p_numero, DATE '2026-03-02', 1, 1);
  INSERT INTO norva_mat.cotacao_compra VALUES (p_numero, 2026, p_numero);
  SELECT p_numero;
$$;

CREATE SEQUENCE teste.sq_requisicao;
CREATE FUNCTION teste.requisicao(p_cotacao integer, p_material integer, p_quantidade numeric,
                                 p_unidade text DEFAULT 'UN') RETURNS void LANGUAGE sql AS $$
  INSERT INTO norva_mat.solicitacao_compra
         (ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_material, quantidade,
          codigo_unidade_medida, aprovado, ano_processo, numero_processo)
  VALUES (2026, nextval('teste.sq_requisicao'), 1, p_material, p_quantidade, p_unidade, 'S',
          2026, p_cotacao);
$$;

-- A participant in the next column, with its item rows; returns its id.
CREATE FUNCTION teste.participante(p_cotacao integer, p_fornecedor integer, p_moeda integer DEFAULT 1,
                                   p_condicao integer DEFAULT 1, p_prazo integer DEFAULT 10)
  RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  v_id integer := nextval('norva_mat.sq_cotacao_compra_fornecedor');
BEGIN
  INSERT INTO norva_mat.cotacao_compra_fornecedor
         (id_cotacao_compra_fornecedor, id_cotacao_compra, codigo_fornecedor, ordem, codigo_moeda,
          id_condicao_pagamento_compra, prazo_entrega)
  SELECT v_id, p_cotacao, p_fornecedor, coalesce(max(ordem), 0) + 1, p_moeda, p_condicao, p_prazo
    FROM norva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = p_cotacao;
  PERFORM pkg_cotacao_compra_material.gera_cotacao_material(p_cotacao, 'F', v_id);
  RETURN v_id;
END $$;

CREATE FUNCTION teste.id_participante(p_cotacao integer, p_fornecedor integer) RETURNS integer
  LANGUAGE sql AS $$
  SELECT id_cotacao_compra_fornecedor FROM norva_mat.cotacao_compra_fornecedor
   WHERE id_cotacao_compra = p_cotacao AND codigo_fornecedor = p_fornecedor;
$$;

-- Prices one item row the way the map's price post stores it (item total
-- = quantity x price + taxes + ST - discount + surcharge).
CREATE FUNCTION teste.preco(p_cotacao integer, p_fornecedor integer, p_material integer,
                            p_unitario numeric, p_prazo integer DEFAULT NULL,
                            p_tipo_imposto text DEFAULT 'P', p_ipi numeric DEFAULT 0,
                            p_icms numeric DEFAULT 0, p_st numeric DEFAULT 0,
                            p_desconto numeric DEFAULT 0, p_acrescimo numeric DEFAULT 0)
  RETURNS void LANGUAGE sql AS $$
  UPDATE norva_mat.cotacao_compra_material
     SET valor_unitario = p_unitario, prazo_entrega = p_prazo, tipo_imposto = p_tipo_imposto,
         valor_imposto = p_ipi, percentual_icms = p_icms, valor_icms_st = p_st,
         valor_desconto = p_desconto, valor_acrescimo = p_acrescimo,
         valor_total = quantidade_compra * p_unitario
                       + CASE p_tipo_imposto WHEN 'P' THEN quantidade_compra * p_unitario * (p_icms + p_ipi) / 100
                                             ELSE p_ipi + p_icms END
                       + p_st - p_desconto + p_acrescimo
   WHERE id_cotacao_compra_fornecedor = teste.id_participante(p_cotacao, p_fornecedor)
     AND codigo_material = p_material;
$$;

-- A large quotation for the benchmarks: process 2026/1 asking for 10 of
-- each of p_materiais materials (1001 on), p_participantes open
-- participants (suppliers 101 on, every third quoting in dollars), every
-- item priced (taxes in percent).
CREATE FUNCTION teste.cotacao_grande(p_participantes integer, p_materiais integer) RETURNS void
  LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO norva_mat.material (codigo_material, nome, codigo_unidade_medida, codigo_familia, codigo_grupo)
    SELECT m, 'MATERIAL ' || m, 'UN', 1, 1 FROM generate_series(1001, 1000 + p_materiais) m;
  INSERT INTO norva_mat.fornecedor (codigo_fornecedor, razao_social)
    SELECT f, 'FORNECEDOR ' || f FROM generate_series(101, 100 + p_participantes) f;
  PERFORM teste.processo(1);
  PERFORM teste.requisicao(1, m, 10) FROM generate_series(1001, 1000 + p_materiais) m;
  PERFORM teste.participante(1, f, CASE WHEN f % 3 = 0 THEN 2 ELSE 1 END, 1, 10)
     FROM generate_series(101, 100 + p_participantes) f ORDER BY f;
  UPDATE norva_mat.cotacao_compra_material cm
     SET valor_unitario = 1 + (cm.codigo_material * 7 + cf.codigo_fornecedor * 13) % 97 / 10.0,
         valor_imposto = 5, percentual_icms = 12, marca = 'MARCA',
         valor_total = round(cm.quantidade_compra * (1 + (cm.codigo_material * 7 + cf.codigo_fornecedor * 13)
                             % 97 / 10.0) * 1.17, 2)
    FROM norva_mat.cotacao_compra_fornecedor cf
   WHERE cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor;
END $$;

CREATE FUNCTION teste.encerra(p_cotacao integer) RETURNS void LANGUAGE sql AS $$
  UPDATE norva_mat.cotacao_compra_fornecedor SET encerrada = 1 WHERE id_cotacao_compra = p_cotacao;
$$;

-- "material:supplier" of every winning item row, e.g. '101:10 102:11'.
CREATE FUNCTION teste.vencedores(p_cotacao integer) RETURNS text LANGUAGE sql AS $$
  SELECT coalesce(string_agg(cm.codigo_material || ':' || cf.codigo_fornecedor, ' '
                             ORDER BY cm.codigo_material, cf.ordem), '')
    FROM norva_mat.cotacao_compra_material cm
    JOIN norva_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor)
   WHERE cf.id_cotacao_compra = p_cotacao AND cm.vencedor = 1;
$$;

-- The message of the error a statement raises ('' when it succeeds).
CREATE FUNCTION teste.erro(p_sql text) RETURNS text LANGUAGE plpgsql AS $$
BEGIN
  EXECUTE p_sql;
  RETURN '';
EXCEPTION WHEN OTHERS THEN
  RETURN SQLERRM;
END $$;

-- The buyer's sessions build their quotations with these helpers too.
GRANT USAGE ON SCHEMA teste TO norva_user;
GRANT USAGE ON ALL SEQUENCES IN SCHEMA teste TO norva_user;
