-- Views the purchasing screens read.

-- Database users under the dictionary name the ERP's statements use, on the
-- search path so statements can name it unqualified.
CREATE VIEW public.all_users AS
  SELECT upper(rolname)::varchar(128) AS username, oid::bigint AS user_id
    FROM pg_roles
   WHERE rolcanlogin;
GRANT SELECT ON public.all_users TO norva_user;

-- Companies the session's user may work in.
CREATE VIEW norva.empresas_permitidas AS
  SELECT codigo_empresa
    FROM norva.usuario_empresa
   WHERE username = norva.usuario_atual();

CREATE VIEW norva_ven.v_entidade AS
  SELECT * FROM norva_ven.entidade;

CREATE VIEW norva_mat.v_material AS
  SELECT * FROM norva_mat.material WHERE codigo_material <> 0;

CREATE VIEW norva_mat.v_almoxarifado AS
  SELECT codigo_almoxarifado, nome, codigo_empresa, codigo_objeto_custo
    FROM norva_mat.almoxarifado
   WHERE ativo = 1;

-- Units a material may be bought in: its conversion units and its own unit
-- (factor 1) unless a conversion row already names it.
CREATE VIEW norva_mat.v_conversao_unidade AS
  SELECT c.codigo_material, c.unidade_medida_conversao, m.codigo_unidade_medida,
         c.fator, c.unidade_default
    FROM norva_mat.conversao_unidade c
    JOIN norva_mat.material m ON m.codigo_material = c.codigo_material
  UNION ALL
  SELECT m.codigo_material, m.codigo_unidade_medida, m.codigo_unidade_medida, 1, 0
    FROM norva_mat.material m
   WHERE NOT EXISTS (SELECT 1 FROM norva_mat.conversao_unidade c
                      WHERE c.codigo_material = m.codigo_material
                        AND c.unidade_medida_conversao = m.codigo_unidade_medida);

-- The name keeps the spelling the screens use.
CREATE VIEW norva_mat.v_brc_homolog_forncedor AS
  SELECT h.id_homolog_fornecedor, h.codigo_fornecedor, h.data_inicial, h.data_final,
         CASE h.situacao WHEN 'S' THEN 'SUSPENSA'
                         WHEN 'C' THEN 'CANCELADA'
                         ELSE CASE WHEN h.data_final < current_date THEN 'VENCIDA' ELSE 'VIGENTE' END
         END::varchar(20) AS descricao_situacao
    FROM norva_mat.brc_homolog_fornecedor h;

-- The suppliers that took part in a process, with their sales contact.
CREATE VIEW norva_mat.participante_compra AS
  SELECT c.ano_processo, c.numero_processo, cf.codigo_fornecedor, f.nome_vendedor AS vendedor
    FROM norva_mat.cotacao_compra c
    JOIN norva_mat.cotacao_compra_fornecedor cf ON cf.id_cotacao_compra = c.id_cotacao_compra
    JOIN norva_mat.fornecedor f ON f.codigo_fornecedor = cf.codigo_fornecedor;

-- ROW_VERSION: the row's version, for the stale-row check of the screens
-- that change requisitions through this view.
CREATE VIEW norva_mat.v_solicitacao_compra_aberto AS
  SELECT s.*,
         cast(s.xmin AS text) AS row_version,
         m.nome AS material,
         u.descricao AS unidade_medida,
         fa.nome AS familia,
         g.nome AS grupo,
         coalesce(ic.numero_ordem_compra, 0) AS ordem_compra,
         os.descricao_ordem_servico
    FROM norva_mat.solicitacao_compra s
    JOIN norva_mat.material m ON m.codigo_material = s.codigo_material
    JOIN norva_mat.familia fa ON fa.codigo_familia = m.codigo_familia
    JOIN norva_mat.grupo g ON g.codigo_familia = m.codigo_familia AND g.codigo_grupo = m.codigo_grupo
    LEFT JOIN norva_mat.unidade_medida u ON u.codigo_unidade_medida = s.codigo_unidade_medida
    LEFT JOIN norva_mat.item_compra ic ON ic.id_item_compra = s.id_item_compra
    LEFT JOIN norva_man.ordem_servico os ON os.sequencial_ordem_servico = s.sequencial_ordem_servico;

-- SEQUENCIAL_SOLICITACAO: the digits of the year followed by those of the
-- number, the report's key of a requisition.
CREATE VIEW norva_mat.v_historico_consumo_compra AS
  SELECT s.ano_solicitacao, s.numero_solicitacao,
         (s.ano_solicitacao::text || s.numero_solicitacao::text)::bigint AS sequencial_solicitacao,
         s.codigo_empresa,
         fu.nome AS solicitante,
         s.codigo_material, m.nome AS material, g.nome AS grupo, fa.nome AS familia,
         s.data, s.previsao_entrega, s.quantidade,
         coalesce(s.codigo_unidade_medida, m.codigo_unidade_medida) AS codigo_unidade_medida,
         m.icms_entrada, m.ipi_entrada, m.icms_saida, m.ipi_saida,
         s.observacao
    FROM norva_mat.solicitacao_compra s
    JOIN norva_mat.material m ON m.codigo_material = s.codigo_material
    JOIN norva_mat.familia fa ON fa.codigo_familia = m.codigo_familia
    JOIN norva_mat.grupo g ON g.codigo_familia = m.codigo_familia AND g.codigo_grupo = m.codigo_grupo
    LEFT JOIN norva_rh.funcionario fu ON fu.codigo_funcionario = s.codigo_funcionario;
