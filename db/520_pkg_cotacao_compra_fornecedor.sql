-- Participants of a quotation.

-- After a participant is removed the map loads its columns 1 .. count by
-- ORDEM, so the numbers must close the gap. The unique (quotation, ORDEM)
-- constraint is checked at the end of the statement, which lets one update
-- shift every number at once.
CREATE FUNCTION pkg_cotacao_compra_fornecedor.reorganiza_ordem(p_id_cotacao_compra numeric)
  RETURNS void
  LANGUAGE plpgsql AS $$
BEGIN
  PERFORM pkg_cotacao_compra.trava_cotacao(p_id_cotacao_compra);
  PERFORM 1 FROM norva_mat.cotacao_compra_fornecedor
   WHERE id_cotacao_compra = p_id_cotacao_compra::integer
     FOR UPDATE;
  UPDATE norva_mat.cotacao_compra_fornecedor cf
     SET ordem = n.ordem
    FROM (SELECT id_cotacao_compra_fornecedor,
                 row_number() OVER (ORDER BY ordem, id_cotacao_compra_fornecedor) AS ordem
            FROM norva_mat.cotacao_compra_fornecedor
           WHERE id_cotacao_compra = p_id_cotacao_compra::integer) n
   WHERE cf.id_cotacao_compra_fornecedor = n.id_cotacao_compra_fornecedor
     AND cf.ordem <> n.ordem;
END $$;
