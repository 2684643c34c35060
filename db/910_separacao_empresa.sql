-- Company separation on the server.
--
-- The screens show a user only the companies norva.permissao_empresa allows
-- (the rows of norva.empresas_permitidas); the same rule holds here for any
-- statement, whatever program sends it. Every table that holds a company's
-- rows has row-level security: a row of a company the session's user may not
-- use is neither read nor written, and a row may not be written into such a
-- company. Rows that belong to another row (a quotation to its process, a
-- price to its participant, an instalment to its order, a credit to its
-- return invoice) follow that row, so they are visible exactly while it is.
--
-- A row's company is compared with the companies norva.permissao_empresa
-- answers 1 for (norva.empresas_permitidas), taken once per statement as
-- one array: a test of a few integers per row and nothing to plan.
--
-- The rule reads the permission of the session's user (upper(session_user)),
-- so it holds alike for a login that inherits the application role and for
-- one that switched to it with SET ROLE. The tables belong to the installing
-- superuser, which (as owner and as superuser) is not bound by the policies:
-- the database's maintenance and the loaders see every company. Owner-rights
-- functions that read these tables (the triggers below, a participant's
-- total, the quotation unit) read only rows a writer may reach or check the
-- company first.
--
-- The company register itself (norva_fis.empresa, norva_fis.filial) and the
-- permission table stay readable: they say which companies exist and who may
-- use them, not what a company holds.

-- An account chart is kept by the head company and used by its branches: a
-- user of a branch reaches the head company's accounts too (and only those).
CREATE VIEW norva.empresas_plano_contas AS
  SELECT codigo_empresa FROM norva.empresas_permitidas
  UNION
  SELECT f.codigo_empresa
    FROM norva_fis.filial f
    JOIN norva.empresas_permitidas p ON p.codigo_empresa = f.codigo_empresa_filial;

CREATE FUNCTION norva.empresas_da_sessao() RETURNS integer[]
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN ARRAY(SELECT codigo_empresa FROM norva.empresas_permitidas);
END $$;

-- Quotations, participants and prices carry their process's company, which
-- the server keeps: a row takes its parent's whatever it was written with,
-- and follows it when the process changes company. Their rule is then the
-- same test as a process's. Through the parent row it would be a look-up
-- per row and per level: the quotation map's statement names these tables
-- thirty times and a price post sums 60,000 prices, where that costs more
-- than the statement itself.
ALTER TABLE norva_mat.cotacao_compra ADD COLUMN codigo_empresa integer;
ALTER TABLE norva_mat.cotacao_compra_fornecedor ADD COLUMN codigo_empresa integer;
ALTER TABLE norva_mat.cotacao_compra_material ADD COLUMN codigo_empresa integer;

-- The parent is read by the owner: whether the writer may use its company
-- is the policy's to say, after the row has it.
CREATE FUNCTION norva_mat.cotacao_compra_empresa() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  NEW.codigo_empresa := (SELECT p.codigo_empresa FROM norva_mat.processo_compra p
                          WHERE p.ano_processo = NEW.ano_processo AND p.numero_processo = NEW.numero_processo);
  RETURN NEW;
END $$;
CREATE TRIGGER cotacao_compra_empresa
  BEFORE INSERT OR UPDATE OF ano_processo, numero_processo, codigo_empresa ON norva_mat.cotacao_compra
  FOR EACH ROW EXECUTE FUNCTION norva_mat.cotacao_compra_empresa();

CREATE FUNCTION norva_mat.cotacao_compra_fornecedor_empresa() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  NEW.codigo_empresa := (SELECT c.codigo_empresa FROM norva_mat.cotacao_compra c
                          WHERE c.id_cotacao_compra = NEW.id_cotacao_compra);
  RETURN NEW;
END $$;
CREATE TRIGGER cotacao_compra_fornecedor_empresa
  BEFORE INSERT OR UPDATE OF id_cotacao_compra, codigo_empresa ON norva_mat.cotacao_compra_fornecedor
  FOR EACH ROW EXECUTE FUNCTION norva_mat.cotacao_compra_fornecedor_empresa();

CREATE FUNCTION norva_mat.cotacao_compra_material_empresa() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  NEW.codigo_empresa := (SELECT f.codigo_empresa FROM norva_mat.cotacao_compra_fornecedor f
                          WHERE f.id_cotacao_compra_fornecedor = NEW.id_cotacao_compra_fornecedor);
  RETURN NEW;
END $$;
CREATE TRIGGER cotacao_compra_material_empresa
  BEFORE INSERT OR UPDATE OF id_cotacao_compra_fornecedor, codigo_empresa ON norva_mat.cotacao_compra_material
  FOR EACH ROW EXECUTE FUNCTION norva_mat.cotacao_compra_material_empresa();

-- A new company goes down to the rows below (each takes it from its parent).
CREATE FUNCTION norva_mat.empresa_para_cotacao() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  UPDATE norva_mat.cotacao_compra SET codigo_empresa = NEW.codigo_empresa
   WHERE ano_processo = NEW.ano_processo AND numero_processo = NEW.numero_processo;
  RETURN NULL;
END $$;
CREATE TRIGGER empresa_para_cotacao
  AFTER UPDATE ON norva_mat.processo_compra
  FOR EACH ROW WHEN (OLD.codigo_empresa IS DISTINCT FROM NEW.codigo_empresa)
  EXECUTE FUNCTION norva_mat.empresa_para_cotacao();

CREATE FUNCTION norva_mat.empresa_para_participantes() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  UPDATE norva_mat.cotacao_compra_fornecedor SET codigo_empresa = NEW.codigo_empresa
   WHERE id_cotacao_compra = NEW.id_cotacao_compra;
  RETURN NULL;
END $$;
CREATE TRIGGER empresa_para_participantes
  AFTER UPDATE ON norva_mat.cotacao_compra
  FOR EACH ROW WHEN (OLD.codigo_empresa IS DISTINCT FROM NEW.codigo_empresa)
  EXECUTE FUNCTION norva_mat.empresa_para_participantes();

CREATE FUNCTION norva_mat.empresa_para_precos() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  UPDATE norva_mat.cotacao_compra_material SET codigo_empresa = NEW.codigo_empresa
   WHERE id_cotacao_compra_fornecedor = NEW.id_cotacao_compra_fornecedor;
  RETURN NULL;
END $$;
CREATE TRIGGER empresa_para_precos
  AFTER UPDATE ON norva_mat.cotacao_compra_fornecedor
  FOR EACH ROW WHEN (OLD.codigo_empresa IS DISTINCT FROM NEW.codigo_empresa)
  EXECUTE FUNCTION norva_mat.empresa_para_precos();

DO $$
DECLARE
  -- A row that names its company.
  propria constant text := 'codigo_empresa = ANY ((SELECT norva.empresas_da_sessao())::integer[])';
  r record;
BEGIN
  FOR r IN
    SELECT *
      FROM (VALUES
        -- Tables that name their company. Where the company may be empty
        -- (a national holiday, an e-mail of no company) the row is everyone's.
        ('norva_mat.processo_compra',         propria),
        ('norva_mat.ordem_compra',            propria),
        ('norva_mat.solicitacao_compra',      propria),
        ('norva_fin.titulo_pagar',            propria),
        ('norva_mat.nota_saida',              propria),
        ('norva_mat.nota_entrada',            propria),
        ('norva_mat.contrato_fornecedor',     propria),
        ('norva_mat.parametro_materiais',     propria),
        ('norva_fin.parametros',              propria),
        ('norva_mat.condicoes_compra',        propria),
        ('norva_mat.alcada',                  propria),
        ('norva_mat.alcada_especial',         propria),
        ('norva_mat.almoxarifado',            propria),
        ('norva_fin.feriado',                 'codigo_empresa IS NULL OR ' || propria),
        ('norva.notificacao',                 'codigo_empresa IS NULL OR ' || propria),
        ('norva_fis.conta_contabil',          'codigo_empresa IN (SELECT codigo_empresa FROM norva.empresas_plano_contas)'),
        ('norva_mat.grupo_conta_contabil',    'codigo_empresa IN (SELECT codigo_empresa FROM norva.empresas_plano_contas)'),
        ('norva_mat.cotacao_compra',            propria),
        ('norva_mat.cotacao_compra_fornecedor', propria),
        ('norva_mat.cotacao_compra_material',   propria),
        -- Rows of another row, through its key.
        ('norva_mat.pagamento_compra',
         'EXISTS (SELECT 1 FROM norva_mat.processo_compra p WHERE p.ano_processo = pagamento_compra.ano_processo AND p.numero_processo = pagamento_compra.numero_processo)'),
        ('norva_mat.hist_alt_cotacao_compra',
         'EXISTS (SELECT 1 FROM norva_mat.cotacao_compra c WHERE c.id_cotacao_compra = hist_alt_cotacao_compra.id_cotacao_compra)'),
        ('norva_mat.cotacao_compra_material_log',
         'EXISTS (SELECT 1 FROM norva_mat.cotacao_compra_material m WHERE m.id_cotacao_compra_material = cotacao_compra_material_log.id_cotacao_compra_material)'),
        ('norva_mat.item_compra',
         'EXISTS (SELECT 1 FROM norva_mat.ordem_compra o WHERE o.ano_ordem_compra = item_compra.ano_ordem_compra AND o.numero_ordem_compra = item_compra.numero_ordem_compra)'),
        ('norva_mat.ordem_compra_entregue',
         'EXISTS (SELECT 1 FROM norva_mat.ordem_compra o WHERE o.ano_ordem_compra = ordem_compra_entregue.ano_ordem_compra AND o.numero_ordem_compra = ordem_compra_entregue.numero_ordem_compra)'),
        ('norva_mat.aprovacao_ordem_compra',
         'EXISTS (SELECT 1 FROM norva_mat.ordem_compra o WHERE o.sequencial_ordem_compra = aprovacao_ordem_compra.sequencial_ordem_compra)'),
        -- The approval workflow's answers on an order (base table 2) follow
        -- the order; those on other base tables are not the module's.
        ('norva_ger.historico_workflow',
         'id_tabela_base <> 2 OR EXISTS (SELECT 1 FROM norva_mat.ordem_compra o WHERE o.sequencial_ordem_compra = historico_workflow.chave)'),
        ('norva_mat.solicitacao_compra_anexos',
         'EXISTS (SELECT 1 FROM norva_mat.solicitacao_compra s WHERE s.ano_solicitacao = solicitacao_compra_anexos.ano_solicitacao AND s.numero_solicitacao = solicitacao_compra_anexos.numero_solicitacao)'),
        ('norva_fin.pagamento_fatura',
         'EXISTS (SELECT 1 FROM norva_fin.titulo_pagar t WHERE t.sequencial_titulo_pagar = pagamento_fatura.sequencial_titulo_pagar)'),
        ('norva_mat.nota_devolucao',
         'EXISTS (SELECT 1 FROM norva_mat.nota_saida n WHERE n.sequencial_nota_saida = nota_devolucao.sequencial_nota_saida)'),
        ('norva_fin.credito_pagar',
         'EXISTS (SELECT 1 FROM norva_mat.nota_devolucao d WHERE d.id_nota_devolucao = credito_pagar.id_nota_devolucao)'),
        ('norva_fin.credito_pagar_identificado',
         'EXISTS (SELECT 1 FROM norva_fin.credito_pagar c WHERE c.id_credito_pagar = credito_pagar_identificado.id_credito_pagar)'),
        ('norva_mat.item_entrada',
         'EXISTS (SELECT 1 FROM norva_mat.nota_entrada n WHERE n.sequencial_nota_entrada = item_entrada.sequencial_nota_entrada)'),
        ('norva_mat.contrato_fornecedor_item',
         'EXISTS (SELECT 1 FROM norva_mat.contrato_fornecedor c WHERE c.id_contrato_fornecedor = contrato_fornecedor_item.id_contrato_fornecedor)'),
        ('norva_mat.parametro_cotacao_participante',
         'EXISTS (SELECT 1 FROM norva_mat.parametro_materiais p WHERE p.id_parametro_materiais = parametro_cotacao_participante.id_parametro_materiais)'),
        ('norva_mat.endereco_almoxarifado',
         'EXISTS (SELECT 1 FROM norva_mat.almoxarifado a WHERE a.codigo_almoxarifado = endereco_almoxarifado.codigo_almoxarifado)'),
        ('norva_mat.estoque',
         'EXISTS (SELECT 1 FROM norva_mat.almoxarifado a WHERE a.codigo_almoxarifado = estoque.codigo_almoxarifado)'),
        ('norva_mat.saldo_estoque',
         'EXISTS (SELECT 1 FROM norva_mat.almoxarifado a WHERE a.codigo_almoxarifado = saldo_estoque.codigo_almoxarifado)'),
        ('norva_fis.conta_contabil_objeto_custo',
         'EXISTS (SELECT 1 FROM norva_fis.conta_contabil c WHERE c.codigo_conta_contabil = conta_contabil_objeto_custo.codigo_conta_contabil)'),
        ('norva.notificacao_anexo',
         'EXISTS (SELECT 1 FROM norva.notificacao n WHERE n.id_notificacao = notificacao_anexo.id_notificacao)')
      ) AS t(tabela, regra)
  LOOP
    EXECUTE format('ALTER TABLE %s ENABLE ROW LEVEL SECURITY', r.tabela);
    EXECUTE format('CREATE POLICY empresa_permitida ON %s TO PUBLIC USING (%s) WITH CHECK (%s)',
                   r.tabela, r.regra, r.regra);
  END LOOP;
END $$;

GRANT SELECT ON norva.empresas_plano_contas TO norva_user;

-- A participant and the payment conditions it accepts are added in one
-- statement, whose later part does not see, in its own snapshot, the
-- participant the earlier part wrote. A volatile function reads with a
-- snapshot of its own, taken after what the statement wrote so far, so the
-- check of a new row uses it; reading keeps the plain rule.
CREATE FUNCTION norva_mat.participante_alcancavel(p_id_cotacao_compra_fornecedor integer) RETURNS boolean
  LANGUAGE plpgsql VOLATILE AS $$
BEGIN
  RETURN EXISTS (SELECT 1 FROM norva_mat.cotacao_compra_fornecedor
                  WHERE id_cotacao_compra_fornecedor = p_id_cotacao_compra_fornecedor);
END $$;
ALTER TABLE norva_mat.cotacao_compra_forma_pagar ENABLE ROW LEVEL SECURITY;
CREATE POLICY empresa_permitida ON norva_mat.cotacao_compra_forma_pagar TO PUBLIC
  USING (EXISTS (SELECT 1 FROM norva_mat.cotacao_compra_fornecedor f
                  WHERE f.id_cotacao_compra_fornecedor = cotacao_compra_forma_pagar.id_cotacao_compra_fornecedor))
  WITH CHECK (norva_mat.participante_alcancavel(id_cotacao_compra_fornecedor));

-- A company leaves the register only when nothing names it: deleting it
-- never takes users' permissions with it (they change through the
-- administrative role alone), and the application role deletes no company
-- (the deletes a company's removal cascades into run as the table's owner,
-- past the policies above).
ALTER TABLE norva.usuario_empresa
  DROP CONSTRAINT usuario_empresa_codigo_empresa_fkey,
  ADD CONSTRAINT usuario_empresa_codigo_empresa_fkey
    FOREIGN KEY (codigo_empresa) REFERENCES norva_fis.empresa;
REVOKE DELETE, TRUNCATE ON norva_fis.empresa FROM norva_user;

-- A participant's total is the sum of its item rows, worked out in a
-- trigger whenever the participant is written. The trigger reads those rows
-- as the tables' owner: the participant being written passed (or, for a new
-- row, is about to pass) the policies, and the price rows are its own, so
-- the sum needs no check of each.
ALTER FUNCTION norva_mat.cotacao_compra_fornecedor_total() SECURITY DEFINER SET search_path = pg_catalog, pg_temp;

-- The price post takes each of its participants' items total but for the
-- material posted: the sum of every other price of each (a map of 2,000
-- materials and 30 participants sums 60,000 prices). The prices are read as
-- their owner, each participant's company checked once (its prices carry
-- the same), instead of the policy's test of every price.
CREATE FUNCTION norva_mat.itens_participantes(p_ids integer[], p_codigo_material integer)
  RETURNS TABLE (id_cotacao_compra_fornecedor integer, itens numeric)
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  SELECT f.id_cotacao_compra_fornecedor,
         (SELECT coalesce(sum(m.valor_total), 0) FROM norva_mat.cotacao_compra_material m
           WHERE m.id_cotacao_compra_fornecedor = f.id_cotacao_compra_fornecedor
             AND m.codigo_material <> p_codigo_material)
    FROM norva_mat.cotacao_compra_fornecedor f
   WHERE f.id_cotacao_compra_fornecedor = ANY (p_ids)
     AND f.codigo_empresa = ANY (norva.empresas_da_sessao());
$$;
REVOKE ALL ON FUNCTION norva_mat.itens_participantes(integer[], integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION norva_mat.itens_participantes(integer[], integer) TO norva_user;
