-- A participant's stored total follows a change of its discount's or its
-- surcharge's type alone, whatever statement writes it: the server keeps it
-- from the stored items and the header as it is after the write.
\ir purchasing_fixture.sql

DO $$
DECLARE
  c record;
  v_total numeric;
BEGIN
  PERFORM teste.processo(90);
  PERFORM teste.requisicao(90, 101, 10);
  PERFORM teste.participante(90, 10);
  -- Items worth 10 x 20,00 = 200,00; a 10 % discount and a 4,00 surcharge.
  PERFORM teste.preco(90, 10, 101, 20, p_tipo_imposto => 'V');
  UPDATE norva_mat.cotacao_compra_fornecedor SET desconto = 10, tipo_desconto = 'P', acrescimo = 4, tipo_acrescimo = 'V'
   WHERE id_cotacao_compra_fornecedor = teste.id_participante(90, 10);
  SELECT valor_total INTO v_total FROM norva_mat.cotacao_compra_fornecedor
   WHERE id_cotacao_compra_fornecedor = teste.id_participante(90, 10);
  ASSERT v_total = 184, format('200 - 20 + 4: %s', v_total);

  -- Each step writes one type and nothing else; the total is worked out from
  -- the 200,00 of items, the discount 10 and the surcharge 4 in their kinds.
  FOR c IN SELECT * FROM (VALUES
    (1, 'tipo_desconto', 'V', 194.00),   -- 200 - 10 + 4
    (2, 'tipo_acrescimo', 'P', 198.00),  -- 200 - 10 + 8 (4 % of 200)
    (3, 'tipo_desconto', 'P', 188.00),   -- 200 - 20 + 8
    (4, 'tipo_acrescimo', 'V', 184.00)   -- 200 - 20 + 4
  ) t(passo, coluna, tipo, esperado) ORDER BY passo LOOP
    EXECUTE format('UPDATE norva_mat.cotacao_compra_fornecedor SET %I = %L WHERE id_cotacao_compra_fornecedor = %s',
                   c.coluna, c.tipo, teste.id_participante(90, 10));
    SELECT valor_total INTO v_total FROM norva_mat.cotacao_compra_fornecedor
     WHERE id_cotacao_compra_fornecedor = teste.id_participante(90, 10);
    ASSERT v_total = c.esperado, format('%s = %s: %s, expected %s', c.coluna, c.tipo, v_total, c.esperado);
  END LOOP;
END $$;
