-- A supplier's contact data reaches its entity and every register that
-- stands for the entity, and nothing else.
\ir purchasing_fixture.sql

INSERT INTO norva_ven.tipo_entidade VALUES
  (1, 1, 'CLIENTE'), (2, 2, 'REPRESENTANTE'), (3, 3, 'FORNECEDOR'), (4, 4, 'TRANSPORTADORA'), (7, 7, 'FUNCIONARIO');
INSERT INTO norva_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, fone, fax, e_mail) VALUES
  (50, 50, 'ANTIGA RAZAO', 'ANTIGA', '1111', '2222', 'antigo@x.example'),
  (51, 51, 'OUTRA ENTIDADE', 'OUTRA', '9999', NULL, 'outra@x.example');
-- Entity 50 is a supplier, a customer and a carrier; entity 51 a supplier only.
INSERT INTO norva_ven.relacionamento_entidade VALUES (50, 3), (50, 1), (50, 4), (51, 3);
UPDATE norva_mat.fornecedor SET id_entidade = 50, razao_social = 'ANTIGA RAZAO', fone = '1111', nome_vendedor = 'ZE'
 WHERE codigo_fornecedor = 10;
UPDATE norva_mat.fornecedor SET id_entidade = 51, razao_social = 'OUTRA ENTIDADE', fone = '9999'
 WHERE codigo_fornecedor = 11;
INSERT INTO norva_fin.cliente VALUES (7, 50, 'ANTIGA RAZAO', 'ANTIGA', '1111', '2222', 'antigo@x.example');
INSERT INTO norva_ven.transportadora VALUES (8, 50, 'ANTIGA RAZAO', '1111', '2222');
-- A representative row of the entity without the relationship is no register of it.
INSERT INTO norva_fin.representante VALUES (9, 50, 'ANTIGA RAZAO', 'ANTIGA', '1111', '2222', 'antigo@x.example');

CREATE FUNCTION teste.recusa_bloqueado() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM norva_ven.entidade WHERE id_entidade = NEW.id_entidade AND e_mail LIKE 'bloqueado%') THEN
    RAISE EXCEPTION 'transportadora bloqueada';
  END IF;
  RETURN NEW;
END $$;
CREATE TRIGGER recusa_bloqueado BEFORE UPDATE ON norva_ven.transportadora
  FOR EACH ROW EXECUTE FUNCTION teste.recusa_bloqueado();

DO $$
DECLARE
  v_erro text;
BEGIN
  -- Only the e-mail changes: every register is rewritten with the names it had.
  PERFORM pkg_cotacao_compra_fornecedor.atualiza_dados_entidade(
    50, 'ANTIGA RAZAO', 'ANTIGA', '3333', NULL, 'novo@x.example', 'MARIA');
  ASSERT (SELECT concat_ws('|', nome, fantasia, fone, fax, e_mail) FROM norva_ven.entidade WHERE id_entidade = 50)
         = 'ANTIGA RAZAO|ANTIGA|3333|novo@x.example';
  ASSERT (SELECT concat_ws('|', razao_social, nome_fantasia, fone, fax, e_mail, nome_vendedor)
            FROM norva_mat.fornecedor WHERE codigo_fornecedor = 10) = 'ANTIGA RAZAO|ANTIGA|3333|novo@x.example|MARIA';
  -- The customer keeps its column name NOME_FANTAZIA; the carrier takes the phone as TELEFONE.
  ASSERT (SELECT concat_ws('|', razao_social, nome_fantazia, fone, fax, e_mail) FROM norva_fin.cliente
           WHERE codigo_cliente = 7) = 'ANTIGA RAZAO|ANTIGA|3333|novo@x.example';
  ASSERT (SELECT concat_ws('|', razao_social, telefone, fax) FROM norva_ven.transportadora
           WHERE codigo_transportadora = 8) = 'ANTIGA RAZAO|3333';
  ASSERT (SELECT fone FROM norva_fin.representante WHERE codigo_representante = 9) = '1111';
  -- Other entities are untouched.
  ASSERT (SELECT concat_ws('|', nome, fone) FROM norva_ven.entidade WHERE id_entidade = 51) = 'OUTRA ENTIDADE|9999';
  ASSERT (SELECT fone FROM norva_mat.fornecedor WHERE codigo_fornecedor = 11) = '9999';

  -- A supplier without an entity cannot pass for saved.
  v_erro := teste.erro('SELECT pkg_cotacao_compra_fornecedor.atualiza_dados_entidade(NULL, ''X'', NULL, NULL, NULL, NULL, NULL)');
  ASSERT v_erro = 'O fornecedor não está ligado a uma entidade: seus dados de contato não podem ser alterados.', v_erro;

  -- A register that refuses the data undoes what the call wrote before it.
  v_erro := teste.erro('SELECT pkg_cotacao_compra_fornecedor.atualiza_dados_entidade(50, ''ANTIGA RAZAO'', '
                       '''ANTIGA'', ''4444'', NULL, ''bloqueado@x.example'', ''MARIA'')');
  ASSERT v_erro = 'transportadora bloqueada', v_erro;
  ASSERT (SELECT fone FROM norva_ven.entidade WHERE id_entidade = 50) = '3333';
  ASSERT (SELECT fone FROM norva_mat.fornecedor WHERE codigo_fornecedor = 10) = '3333';
END $$;
