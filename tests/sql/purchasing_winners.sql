-- Winner determination: lowest converted total, ties, currencies, refusals.
\ir purchasing_fixture.sql

-- A currency whose value makes rounding matter.
INSERT INTO norva_fin.indice VALUES (4, 'IENE', 'JPY');
INSERT INTO norva_fin.indice_valor VALUES (4, DATE '2026-01-01', 0.0333);

-- One material (quantity 1), one offer per supplier in column order.
CREATE TEMP TABLE caso (n integer, descricao text, converter text, vencedor integer);
CREATE TEMP TABLE oferta (n integer, fornecedor integer, moeda integer, unitario numeric, prazo integer);
INSERT INTO caso VALUES
  (1, 'o menor total vence',                                   'N', 11),
  (2, 'mais barata em dólar mas mais cara convertida perde',   'S', 10),
  (3, 'dólar mais barato depois de convertido vence',          'S', 11),
  (4, 'empate de total: o menor prazo vence',                  'N', 11),
  (5, 'empate de total e prazo: a menor coluna vence',         'N', 10),
  (6, 'prazo informado vence prazo vazio',                     'N', 11),
  (7, 'item sem preço nunca vence',                            'N', 11),
  (8, 'ninguém cotou: sem vencedor',                           'N', NULL),
  (9, 'empate só depois do arredondamento do mapa: prazo',     'S', 10);
INSERT INTO oferta VALUES
  (1, 10, 1, 5, NULL),     (1, 11, 1, 4, NULL),     (1, 12, 1, 6, NULL),
  (2, 10, 1, 45, NULL),    (2, 11, 2, 10, NULL),
  (3, 10, 1, 45, NULL),    (3, 11, 2, 8, NULL),
  (4, 10, 1, 5, 20),       (4, 11, 1, 5, 10),
  (5, 10, 1, 5, 10),       (5, 11, 1, 5, 10),
  (6, 10, 1, 5, NULL),     (6, 11, 1, 5, 30),
  (7, 10, 1, 0, NULL),     (7, 11, 1, 7, NULL),
  (8, 10, 1, 0, NULL),     (8, 11, 1, 0, NULL),
  (9, 10, 1, 16.65, 10),   (9, 11, 4, 499.85, 20);

DO $$
DECLARE
  c record;
  o record;
  v_menor numeric;
  v_vencedor numeric;
BEGIN
  FOR c IN SELECT * FROM caso ORDER BY n LOOP
    PERFORM teste.processo(c.n);
    PERFORM teste.requisicao(c.n, 101, 1);
    FOR o IN SELECT * FROM oferta WHERE n = c.n ORDER BY fornecedor LOOP
      PERFORM teste.participante(c.n, o.fornecedor, o.moeda);
      PERFORM teste.preco(c.n, o.fornecedor, 101, o.unitario, o.prazo);
    END LOOP;
    PERFORM teste.encerra(c.n);

    PERFORM pkg_cotacao_compra.apurar_vencedor(c.n, DATE '2026-03-02', c.converter);
    ASSERT teste.vencedores(c.n) = coalesce('101:' || c.vencedor, ''),
      format('caso %s (%s): vencedores %s', c.n, c.descricao, teste.vencedores(c.n));

    -- The winner holds the row's lowest value as the map computes it.
    SELECT min(v) FILTER (WHERE v <> 0), min(v) FILTER (WHERE x.vencedor = 1)
      INTO v_menor, v_vencedor
      FROM (SELECT cm.vencedor,
                   CASE c.converter WHEN 'N' THEN cm.valor_total
                        ELSE round(cm.valor_total * norva_fin.valor_indice(cf.codigo_moeda, DATE '2026-03-02'), 2) END v
              FROM norva_mat.cotacao_compra_material cm
              JOIN norva_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor)
             WHERE cf.id_cotacao_compra = c.n) x;
    ASSERT v_vencedor IS NOT DISTINCT FROM v_menor, format('caso %s: menor valor %s, vencedor %s', c.n, v_menor, v_vencedor);
  END LOOP;
END $$;

-- Several materials: one winner each; a second run and a cancel.
DO $$
DECLARE
  v_primeira text;
BEGIN
  PERFORM teste.processo(20);
  PERFORM teste.requisicao(20, m, 2) FROM generate_series(101, 103) m;
  PERFORM teste.participante(20, f) FROM generate_series(10, 12) f;
  PERFORM teste.preco(20, 10, 101, 3), teste.preco(20, 11, 101, 4), teste.preco(20, 12, 101, 5),
          teste.preco(20, 10, 102, 9), teste.preco(20, 11, 102, 8), teste.preco(20, 12, 102, 9),
          teste.preco(20, 10, 103, 7), teste.preco(20, 11, 103, 7, 5), teste.preco(20, 12, 103, 6.99, 60);
  PERFORM teste.encerra(20);
  PERFORM pkg_cotacao_compra.apurar_vencedor(20, DATE '2026-03-02', 'N');
  v_primeira := teste.vencedores(20);
  ASSERT v_primeira = '101:10 102:11 103:12', v_primeira;

  -- A stale winner left by hand is replaced, not added to.
  UPDATE norva_mat.cotacao_compra_material SET vencedor = 1
   WHERE id_cotacao_compra_fornecedor = teste.id_participante(20, 11) AND codigo_material = 101;
  PERFORM pkg_cotacao_compra.apurar_vencedor(20, DATE '2026-03-02', 'N');
  ASSERT teste.vencedores(20) = v_primeira, teste.vencedores(20);

  PERFORM pkg_cotacao_compra.cancelar_apuracao_vencedor(20);
  ASSERT teste.vencedores(20) = '', teste.vencedores(20);
END $$;

-- Refusals: nothing changes and the buyer reads why.
DO $$
DECLARE
  c record;
  v_erro text;
BEGIN
  PERFORM teste.processo(30);
  PERFORM teste.requisicao(30, 101, 1);
  PERFORM teste.participante(30, 10), teste.participante(30, 11, 3), teste.participante(30, 12, 3);
  PERFORM teste.preco(30, 10, 101, 5), teste.preco(30, 11, 101, 4);
  UPDATE norva_mat.cotacao_compra_fornecedor SET encerrada = 1
   WHERE id_cotacao_compra = 30 AND codigo_fornecedor = 10;

  FOR c IN SELECT * FROM (VALUES
    ('participantes em aberto', NULL, 30,
     'Os participantes (FORNECEDOR 11; FORNECEDOR 12) ainda não encerraram a cotação !'),
    ('moeda sem cotação na data (o participante sem preço nessa moeda não conta)',
     'UPDATE norva_mat.cotacao_compra_fornecedor SET encerrada = 1 WHERE id_cotacao_compra = 30', 30,
     'Cotação da moeda EUR não encontrada para 02/03/2026.'),
    ('cotação inexistente', NULL, 999, 'Cotação de compra 999 não encontrada.')
  ) t(descricao, preparo, cotacao, mensagem) LOOP
    IF c.preparo IS NOT NULL THEN EXECUTE c.preparo; END IF;
    v_erro := teste.erro(format('SELECT pkg_cotacao_compra.apurar_vencedor(%s, DATE ''2026-03-02'', ''S'')', c.cotacao));
    ASSERT v_erro = c.mensagem, format('%s: %s', c.descricao, v_erro);
    ASSERT teste.vencedores(30) = '', teste.vencedores(30);
  END LOOP;
  -- The currency is known once the offer is compared on a date with a value.
  INSERT INTO norva_fin.indice_valor VALUES (3, DATE '2026-03-01', 6);
  PERFORM pkg_cotacao_compra.apurar_vencedor(30, DATE '2026-03-02', 'S');
  ASSERT teste.vencedores(30) = '101:10', teste.vencedores(30);
END $$;

-- BRC: a tracked material goes only to a supplier whose homologation in
-- force covers its type.
DO $$
BEGIN
  INSERT INTO norva_mat.brc_tipo_material VALUES (1, 'ALIMENTO');
  UPDATE norva_mat.material SET id_tipo_material_brc = 1 WHERE codigo_material = 104;
  UPDATE norva_mat.parametro_materiais SET utiliza_normativa_brc = 1 WHERE codigo_empresa = 1;
  INSERT INTO norva_mat.brc_homolog_fornecedor VALUES
    (1, 11, DATE '2026-01-01', DATE '2099-12-31', 'V'),
    (2, 12, DATE '2025-01-01', DATE '2098-12-31', 'V'),
    (3, 12, DATE '2026-01-01', DATE '2099-12-31', 'S');
  INSERT INTO norva_mat.brc_homolog_fornec_material VALUES (1, 1, 1), (2, 2, 1), (3, 3, 1);

  PERFORM teste.processo(40);
  PERFORM teste.requisicao(40, 104, 1);
  PERFORM teste.participante(40, f) FROM generate_series(10, 12) f;
  PERFORM teste.preco(40, 10, 104, 1), teste.preco(40, 11, 104, 3), teste.preco(40, 12, 104, 2);
  PERFORM teste.encerra(40);
  PERFORM pkg_cotacao_compra.apurar_vencedor(40, DATE '2026-03-02', 'N');
  ASSERT teste.vencedores(40) = '104:11', teste.vencedores(40);
END $$;
