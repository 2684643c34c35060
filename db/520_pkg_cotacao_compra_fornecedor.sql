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

-- Adding a supplier: read under the purchase's lock, so a second buyer
-- adding the same supplier at once is told so instead of meeting the
-- unique constraint.
CREATE FUNCTION pkg_cotacao_compra_fornecedor.recusa_ja_participante(
    p_id_cotacao_compra numeric, p_codigo_fornecedor numeric)
  RETURNS void
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM norva_mat.cotacao_compra_fornecedor
              WHERE id_cotacao_compra = p_id_cotacao_compra::integer
                AND codigo_fornecedor = p_codigo_fornecedor::integer) THEN
    RAISE EXCEPTION 'O fornecedor % já participa desta cotação (incluído por outro usuário)! Por favor, saia e entre novamente neste Processo de Compra para Atualizar a sua tela! ',
      p_codigo_fornecedor;
  END IF;
END $$;
