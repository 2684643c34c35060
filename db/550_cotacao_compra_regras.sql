-- A participant's stored total is its stored item totals plus freight and
-- surcharge, less the discount ("P" ones a percentage of the items), kept by
-- the server in the statement that writes any of them, whoever writes and
-- whatever the writer's screen last read. Writers take the purchase first
-- (pkg_cotacao_compra.trava_cotacao), so two buyers' writes never mix.

-- An item's total in its participant's currency: the goods (quantity times
-- unit price), each tax and each amount rounded to the cent on its own, then
-- added. A purchase order adds up the same parts, so the order of a sole
-- winner totals what the quotation showed for it. The tax type is the
-- stored code ("P" percent, "V" amount) or the grid's ("%", "$").
CREATE FUNCTION norva_mat.total_item(
    p_quantidade numeric, p_valor_unitario numeric, p_tipo_imposto text, p_percentual_icms numeric,
    p_valor_imposto numeric, p_valor_icms_st numeric, p_valor_desconto numeric, p_valor_acrescimo numeric)
  RETURNS numeric
  LANGUAGE sql IMMUTABLE AS $$
  SELECT round(b.mercadoria, 2)
         + CASE WHEN p_tipo_imposto IN ('%', 'P')
                THEN round(b.mercadoria * coalesce(p_percentual_icms, 0) / 100, 2)
                     + round(b.mercadoria * coalesce(p_valor_imposto, 0) / 100, 2)
                ELSE round(coalesce(p_percentual_icms, 0), 2) + round(coalesce(p_valor_imposto, 0), 2) END
         + round(coalesce(p_valor_icms_st, 0), 2) - round(coalesce(p_valor_desconto, 0), 2)
         + round(coalesce(p_valor_acrescimo, 0), 2)
    FROM (SELECT coalesce(p_quantidade, 0) * coalesce(p_valor_unitario, 0) AS mercadoria) b;
$$;

-- A percentage discount or surcharge is rounded to the cent on its own, as
-- the purchase order rounds it.
CREATE FUNCTION norva_mat.total_participante(
    p_id_cotacao_compra_fornecedor integer, p_valor_frete numeric, p_desconto numeric, p_tipo_desconto text,
    p_acrescimo numeric, p_tipo_acrescimo text)
  RETURNS numeric
  LANGUAGE sql STABLE AS $$
  SELECT i.itens + coalesce(p_valor_frete, 0)
         + CASE WHEN coalesce(p_acrescimo, 0) = 0 THEN 0
                WHEN p_tipo_acrescimo = 'P' THEN round(p_acrescimo / 100 * i.itens, 2) ELSE p_acrescimo END
         - CASE WHEN coalesce(p_desconto, 0) = 0 THEN 0
                WHEN p_tipo_desconto = 'P' THEN round(p_desconto / 100 * i.itens, 2) ELSE p_desconto END
    FROM (SELECT coalesce(sum(valor_total), 0) AS itens
            FROM norva_mat.cotacao_compra_material
           WHERE id_cotacao_compra_fornecedor = p_id_cotacao_compra_fornecedor) i;
$$;

-- A new participant, a header saved with any total, or the items' trigger
-- below asking for it: the total is the one of the stored rows.
CREATE FUNCTION norva_mat.cotacao_compra_fornecedor_total() RETURNS trigger
  LANGUAGE plpgsql AS $$
BEGIN
  NEW.valor_total := norva_mat.total_participante(
    NEW.id_cotacao_compra_fornecedor, NEW.valor_frete, NEW.desconto, NEW.tipo_desconto,
    NEW.acrescimo, NEW.tipo_acrescimo);
  RETURN NEW;
END $$;
CREATE TRIGGER cotacao_compra_fornecedor_total
  BEFORE INSERT OR UPDATE OF valor_total, valor_frete, desconto, tipo_desconto, acrescimo, tipo_acrescimo
  ON norva_mat.cotacao_compra_fornecedor
  FOR EACH ROW EXECUTE FUNCTION norva_mat.cotacao_compra_fornecedor_total();

-- Item totals written, added or removed: once per statement and
-- participant, so a bulk write does not sum a participant's items per row.
CREATE FUNCTION norva_mat.cotacao_compra_material_total() RETURNS trigger
  LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    UPDATE norva_mat.cotacao_compra_fornecedor cf SET valor_total = NULL
     WHERE cf.id_cotacao_compra_fornecedor IN (SELECT n.id_cotacao_compra_fornecedor FROM novas n
                                                WHERE coalesce(n.valor_total, 0) <> 0);
  ELSIF TG_OP = 'DELETE' THEN
    UPDATE norva_mat.cotacao_compra_fornecedor cf SET valor_total = NULL
     WHERE cf.id_cotacao_compra_fornecedor IN (SELECT o.id_cotacao_compra_fornecedor FROM antigas o
                                                WHERE coalesce(o.valor_total, 0) <> 0);
  ELSE
    -- Rows whose total or participant changed, old and new side: set
    -- differences, which hash, where a join of two large transition tables
    -- could be planned as a nested loop.
    UPDATE norva_mat.cotacao_compra_fornecedor cf SET valor_total = NULL
     WHERE cf.id_cotacao_compra_fornecedor IN (
             SELECT m.id_cotacao_compra_fornecedor
               FROM (SELECT id_cotacao_compra_material, id_cotacao_compra_fornecedor, valor_total FROM novas
                     EXCEPT
                     SELECT id_cotacao_compra_material, id_cotacao_compra_fornecedor, valor_total FROM antigas) m
             UNION
             SELECT m.id_cotacao_compra_fornecedor
               FROM (SELECT id_cotacao_compra_material, id_cotacao_compra_fornecedor, valor_total FROM antigas
                     EXCEPT
                     SELECT id_cotacao_compra_material, id_cotacao_compra_fornecedor, valor_total FROM novas) m);
  END IF;
  RETURN NULL;
END $$;
CREATE TRIGGER cotacao_compra_material_total_inclusao
  AFTER INSERT ON norva_mat.cotacao_compra_material REFERENCING NEW TABLE AS novas
  FOR EACH STATEMENT EXECUTE FUNCTION norva_mat.cotacao_compra_material_total();
CREATE TRIGGER cotacao_compra_material_total_alteracao
  AFTER UPDATE ON norva_mat.cotacao_compra_material REFERENCING OLD TABLE AS antigas NEW TABLE AS novas
  FOR EACH STATEMENT EXECUTE FUNCTION norva_mat.cotacao_compra_material_total();
CREATE TRIGGER cotacao_compra_material_total_exclusao
  AFTER DELETE ON norva_mat.cotacao_compra_material REFERENCING OLD TABLE AS antigas
  FOR EACH STATEMENT EXECUTE FUNCTION norva_mat.cotacao_compra_material_total();
