-- Item rows of a new participant or material, the quotation unit, and the
-- renumbering of participants.
\ir purchasing_fixture.sql

-- "supplier:material:unit:quantity:offered" of a quotation's item rows.
CREATE FUNCTION teste.linhas(p_cotacao integer) RETURNS text LANGUAGE sql AS $$
  SELECT string_agg(concat_ws(':', cf.codigo_fornecedor, cm.codigo_material, cm.codigo_unidade_medida,
                              cm.quantidade::numeric(10,2), cm.quantidade_compra::numeric(10,2)), ' '
                    ORDER BY cf.ordem, cm.codigo_material)
    FROM norva_mat.cotacao_compra_material cm
    JOIN norva_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor)
   WHERE cf.id_cotacao_compra = p_cotacao;
$$;

DO $$
DECLARE
  c record;
  v_erro text;
BEGIN
  PERFORM teste.processo(80);
  -- 25 boxes of 10 units are quoted as 2.5 in the quotation unit.
  PERFORM teste.requisicao(80, 101, 10), teste.requisicao(80, 105, 25, 'CX');
  PERFORM teste.participante(80, 10);
  PERFORM pkg_cotacao_compra_material.gera_cotacao_material(80, 'f', teste.id_participante(80, 10));
  ASSERT teste.linhas(80) = '10:101:UN:10.00:10.00 10:105:CX:2.50:2.50', teste.linhas(80);

  -- A second requisition of a quoted material: the quantity follows; an
  -- offered quantity follows only where the offer is unpriced (an empty
  -- price too) and open.
  PERFORM teste.participante(80, 11), teste.participante(80, 12);
  PERFORM teste.preco(80, 10, 101, 5);
  UPDATE norva_mat.cotacao_compra_material SET valor_unitario = NULL
   WHERE id_cotacao_compra_fornecedor = teste.id_participante(80, 12) AND codigo_material = 101;
  UPDATE norva_mat.cotacao_compra_fornecedor SET encerrada = 1 WHERE id_cotacao_compra = 80 AND codigo_fornecedor = 11;
  PERFORM teste.requisicao(80, 101, 5), teste.requisicao(80, 102, 3);
  PERFORM pkg_cotacao_compra_material.gera_cotacao_material(80, 'M', 101);
  PERFORM pkg_cotacao_compra_material.gera_cotacao_material(80, 'M', 102);
  ASSERT teste.linhas(80) = '10:101:UN:15.00:10.00 10:102:UN:3.00:3.00 10:105:CX:2.50:2.50 '
                         || '11:101:UN:15.00:10.00 11:102:UN:3.00:3.00 11:105:CX:2.50:2.50 '
                         || '12:101:UN:15.00:15.00 12:102:UN:3.00:3.00 12:105:CX:2.50:2.50', teste.linhas(80);

  -- The quotation unit: a stored row's, else the requisition's, else the material's.
  FOR c IN SELECT * FROM (VALUES (101, 'CX', 'UN'), (103, 'CX', 'CX'), (103, NULL, 'UN'), (103, ' ', 'UN'))
                     t(material, pedida, esperada) LOOP
    ASSERT pkg_cotacao_compra_material.retorna_unidade_cotacao(80, c.material, c.pedida) = c.esperada,
      format('unidade de %s pedida %s', c.material, c.pedida);
  END LOOP;

  PERFORM teste.processo(81);
  FOR c IN SELECT * FROM (VALUES
    ('X', 101, 'Tipo de geração da cotação inválido (X): use F (participante) ou M (material).'),
    ('M', 104, 'O material 104 não está em nenhuma solicitação do processo 2026/80.'),
    ('F', (SELECT teste.participante(81, 10)), 'O participante %s não pertence à cotação 80.')
  ) t(tipo, chave, mensagem) LOOP
    v_erro := teste.erro(format('SELECT pkg_cotacao_compra_material.gera_cotacao_material(80, %L, %s)', c.tipo, c.chave));
    ASSERT v_erro = format(c.mensagem, c.chave), v_erro;
  END LOOP;

  UPDATE norva_mat.cotacao_compra_material SET vencedor = 1
   WHERE id_cotacao_compra_fornecedor = teste.id_participante(80, 10) AND codigo_material = 101;
  ASSERT teste.erro('SELECT pkg_cotacao_compra_material.gera_cotacao_material(80, ''M'', 102)')
         = 'A cotação já possui vencedor: cancele a apuração antes de incluir participantes ou materiais.';
END $$;

-- Removing participants leaves the rest numbered 1 .. n in their order.
DO $$
DECLARE
  c record;
BEGIN
  FOR c IN SELECT * FROM (VALUES
    (82, ARRAY[11], '10:1 12:2'),
    (83, ARRAY[10, 12], '11:1'),
    (84, ARRAY[]::integer[], '10:1 11:2 12:3')
  ) t(cotacao, removidos, ordens) LOOP
    PERFORM teste.processo(c.cotacao);
    PERFORM teste.participante(c.cotacao, f) FROM generate_series(10, 12) f;
    DELETE FROM norva_mat.cotacao_compra_fornecedor
     WHERE id_cotacao_compra = c.cotacao AND codigo_fornecedor = ANY (c.removidos);
    PERFORM pkg_cotacao_compra_fornecedor.reorganiza_ordem(c.cotacao);
    ASSERT (SELECT string_agg(codigo_fornecedor || ':' || ordem, ' ' ORDER BY ordem)
              FROM norva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = c.cotacao) = c.ordens,
      format('cotação %s', c.cotacao);
  END LOOP;
END $$;
