-- Winners moved or added by hand: checks, the several-winners setting, the
-- session's IN-list, and the justification in the change log.
\ir purchasing_fixture.sql

DO $$
BEGIN
  PERFORM teste.processo(70);
  PERFORM teste.requisicao(70, 101, 1), teste.requisicao(70, 102, 1);
  PERFORM teste.participante(70, f) FROM generate_series(10, 12) f;
  PERFORM teste.preco(70, 10, 101, 5), teste.preco(70, 11, 101, 6), teste.preco(70, 10, 102, 5);
  PERFORM teste.encerra(70);
  PERFORM pkg_cotacao_compra.apurar_vencedor(70, DATE '2026-03-02', 'N');
  PERFORM teste.processo(71);
  PERFORM teste.requisicao(71, 101, 1);
  PERFORM teste.participante(71, 13);
END $$;

-- mudar_vencedor: refusals leave the winner where it was.
DO $$
DECLARE
  c record;
  v_erro text;
BEGIN
  FOR c IN SELECT * FROM (VALUES
    ('justificativa curta', 11, '   14 caractere   ', 'A justificativa deve ter no mínimo 15 caracteres'),
    ('sem justificativa', 11, NULL, 'A justificativa deve ter no mínimo 15 caracteres'),
    ('participante sem preço', 12, 'fornecedor preferido', 'O fornecedor FORNECEDOR 12 não poderá ser o vencedor do material 101, pois não foram digitados os valores para o mesmo !'),
    ('participante de outra cotação', NULL, 'fornecedor preferido', 'O participante %s não pertence à cotação 70.')
  ) t(descricao, fornecedor, justificativa, mensagem) LOOP
    v_erro := teste.erro(format('SELECT pkg_cotacao_compra_material.mudar_vencedor(70, %s, 101, %L)',
                                coalesce(teste.id_participante(70, c.fornecedor), teste.id_participante(71, 13)),
                                c.justificativa));
    ASSERT v_erro = format(c.mensagem, teste.id_participante(71, 13)), format('%s: %s', c.descricao, v_erro);
  END LOOP;
  ASSERT teste.vencedores(70) = '101:10 102:10', teste.vencedores(70);
END $$;

-- A justification of exactly 15 characters after trimming moves the winner;
-- both changed rows are logged with it, as typed.
DO $$
BEGIN
  PERFORM pkg_cotacao_compra_material.mudar_vencedor(70, teste.id_participante(70, 11), 101, ' prazo melhor 15 ');
  ASSERT teste.vencedores(70) = '101:11 102:10', teste.vencedores(70);
  ASSERT (SELECT string_agg(cf.codigo_fornecedor || ':' || l.valor_anterior || '>' || l.valor_atual, ' '
                            ORDER BY cf.codigo_fornecedor)
            FROM norva_mat.cotacao_compra_material_log l
            JOIN norva_mat.cotacao_compra_material cm USING (id_cotacao_compra_material)
            JOIN norva_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor)
           WHERE l.nome_campo = 'VENCEDOR' AND l.observacao = ' prazo melhor 15 '
             AND l.usuario = upper(session_user) AND l.data_alteracao IS NOT NULL)
         = '10:1>0 11:0>1';
END $$;

-- adicionar_vencedor reads IN-list keys 0 (winners) and 1 (the material).
DO $$
DECLARE
  c record;
  v_erro text;
  v_logs bigint;
BEGIN
  FOR c IN SELECT * FROM (VALUES
    ('um vencedor', 0, ARRAY[10], 101, '', '101:10 102:10', 2),
    ('dois vencedores sem permissão da empresa', 0, ARRAY[10, 11], 101,
     'A empresa não permite mais de um vencedor por material.', '101:10 102:10', 0),
    ('dois vencedores com permissão', 1, ARRAY[10, 11], 101, '', '101:10 101:11 102:10', 1),
    ('vencedor sem preço', 1, ARRAY[10, 12], 101,
     'O fornecedor FORNECEDOR 12 não poderá ser o vencedor do material 101, pois não foram digitados os valores para o mesmo !',
     '101:10 101:11 102:10', 0),
    ('lista de outro material', 1, ARRAY[10], 102, 'A lista de vencedores não é do material 101.', '101:10 101:11 102:10', 0),
    ('nenhum marcado deixa o material sem vencedor', 1, ARRAY[]::integer[], 101, '', '102:10', 2)
  ) t(descricao, varios, vencedores, material_lista, mensagem, resultado, registros) LOOP
    UPDATE norva_mat.parametro_materiais SET permite_varios_vencedores = c.varios;
    DELETE FROM norva.clausula_in WHERE chave IN (0, 1, 2);
    INSERT INTO norva.clausula_in (chave, numero)
      SELECT CASE WHEN cf.codigo_fornecedor = ANY (c.vencedores) THEN 0 ELSE 2 END, cf.id_cotacao_compra_fornecedor
        FROM norva_mat.cotacao_compra_fornecedor cf WHERE cf.id_cotacao_compra = 70
      UNION ALL SELECT 1, c.material_lista;
    v_logs := (SELECT count(*) FROM norva_mat.cotacao_compra_material_log);
    v_erro := teste.erro('SELECT pkg_cotacao_compra_material.adicionar_vencedor(70, 101, ''ajuste de vencedores'')');
    ASSERT v_erro = c.mensagem, format('%s: %s', c.descricao, v_erro);
    ASSERT teste.vencedores(70) = c.resultado, format('%s: %s', c.descricao, teste.vencedores(70));
    -- One log row per item row whose flag changed, none otherwise.
    ASSERT (SELECT count(*) FROM norva_mat.cotacao_compra_material_log) - v_logs = c.registros, c.descricao;
  END LOOP;
END $$;

-- Once the purchase has orders the winners are frozen.
DO $$
BEGIN
  PERFORM pkg_cotacao_compra_material.mudar_vencedor(70, teste.id_participante(70, 10), 101, 'volta ao primeiro');
  PERFORM pkg_cotacao_compra.gerar_ordem_compra(2026, 70);
  ASSERT teste.erro(format('SELECT pkg_cotacao_compra_material.mudar_vencedor(70, %s, 101, ''volta ao segundo'')',
                           teste.id_participante(70, 11))) = 'A compra já possui ordens de compra.';
  ASSERT teste.erro('SELECT pkg_cotacao_compra_material.adicionar_vencedor(70, 101, ''qualquer motivo'')')
         = 'A compra já possui ordens de compra.';
END $$;
