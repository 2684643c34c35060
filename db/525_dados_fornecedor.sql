-- A supplier's contact data corrected from the quotation map. The business
-- entity and every register that stands for it (customer, representative,
-- supplier, carrier, employee) take the same names, phone, fax and e-mail,
-- the supplier also its salesperson, so the contact holds everywhere. It
-- runs in the caller's transaction: a failure leaves every register as it was.
CREATE FUNCTION pkg_cotacao_compra_fornecedor.atualiza_dados_entidade(
    p_id_entidade numeric, p_razao_social text, p_nome_fantasia text, p_telefone text, p_fax text,
    p_e_mail text, p_nome_vendedor text)
  RETURNS void
  LANGUAGE plpgsql AS $$
DECLARE
  v_tipo integer;
BEGIN
  UPDATE norva_ven.entidade
     SET nome = p_razao_social, fantasia = p_nome_fantasia, fone = p_telefone, fax = p_fax, e_mail = p_e_mail
   WHERE id_entidade = p_id_entidade::integer;
  -- Nothing written must not pass for a saved change.
  IF NOT FOUND THEN
    RAISE EXCEPTION 'O fornecedor não está ligado a uma entidade: seus dados de contato não podem ser alterados.';
  END IF;

  FOR v_tipo IN SELECT t.codigo_tipo_entidade
                  FROM norva_ven.relacionamento_entidade r
                  JOIN norva_ven.tipo_entidade t USING (id_tipo_entidade)
                 WHERE r.id_entidade = p_id_entidade::integer
                   AND t.codigo_tipo_entidade IN (1, 2, 3, 4, 7)
  LOOP
    CASE v_tipo
      WHEN 1 THEN
        UPDATE norva_fin.cliente
           SET razao_social = p_razao_social, nome_fantazia = p_nome_fantasia, fone = p_telefone, fax = p_fax,
               e_mail = p_e_mail
         WHERE id_entidade = p_id_entidade::integer;
      WHEN 2 THEN
        UPDATE norva_fin.representante
           SET razao_social = p_razao_social, nome_fantasia = p_nome_fantasia, fone = p_telefone, fax = p_fax,
               e_mail = p_e_mail
         WHERE id_entidade = p_id_entidade::integer;
      WHEN 3 THEN
        UPDATE norva_mat.fornecedor
           SET razao_social = p_razao_social, nome_fantasia = p_nome_fantasia, fone = p_telefone, fax = p_fax,
               e_mail = p_e_mail, nome_vendedor = p_nome_vendedor
         WHERE id_entidade = p_id_entidade::integer;
      WHEN 4 THEN
        UPDATE norva_ven.transportadora
           SET razao_social = p_razao_social, telefone = p_telefone, fax = p_fax
         WHERE id_entidade = p_id_entidade::integer;
      WHEN 7 THEN
        UPDATE norva_rh.funcionario
           SET nome = p_razao_social
         WHERE id_entidade = p_id_entidade::integer;
    END CASE;
  END LOOP;
END $$;
