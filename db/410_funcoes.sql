-- Helper functions of the ERP that purchasing statements call.
--
-- Numbers arrive as numeric (the client binds them untyped); keys are
-- integer columns, so every comparison casts the parameter, never the
-- column, and the key's index stays usable.

CREATE SCHEMA pkg_financeiro;
CREATE SCHEMA pkg_titulo_pagar;
CREATE SCHEMA pkg_conta_contabil;
CREATE SCHEMA pkg_solicitacao_compra;
CREATE SCHEMA pkg_ordem_compra;

-- Texts -----------------------------------------------------------------------

CREATE FUNCTION norva.so_numero(p_texto text) RETURNS text
  LANGUAGE sql IMMUTABLE AS $$
  SELECT nullif(regexp_replace(p_texto, '[^0-9]', '', 'g'), '');
$$;

-- A value of the wrong length comes back as typed, so nothing is lost.
CREATE FUNCTION norva.formata_cnpj(p_cnpj text) RETURNS text
  LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN length(norva.so_numero(p_cnpj)) = 14
              THEN regexp_replace(norva.so_numero(p_cnpj),
                     '^(\d{2})(\d{3})(\d{3})(\d{4})(\d{2})$', '\1.\2.\3/\4-\5')
              ELSE p_cnpj END;
$$;

CREATE FUNCTION norva.formata_cpf(p_cpf text) RETURNS text
  LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN length(norva.so_numero(p_cpf)) = 11
              THEN regexp_replace(norva.so_numero(p_cpf),
                     '^(\d{3})(\d{3})(\d{3})(\d{2})$', '\1.\2.\3-\4')
              ELSE p_cpf END;
$$;

-- Currencies ------------------------------------------------------------------

-- Value of one unit of the index in the national currency on a date: 1 for
-- the national currency, else the latest value on or before the date, NULL
-- when there is none (the caller must not price with a guess).
CREATE FUNCTION norva_fin.valor_indice(p_codigo_indice numeric, p_data date) RETURNS numeric
  LANGUAGE sql STABLE AS $$
  SELECT CASE
           WHEN p_codigo_indice = coalesce((SELECT moeda_nacional FROM norva.config_norva), 1) THEN 1
           ELSE (SELECT v.valor FROM norva_fin.indice_valor v
                  WHERE v.codigo_indice = p_codigo_indice::integer AND v.data <= p_data
                  ORDER BY v.data DESC LIMIT 1)
         END;
$$;

-- Materials and suppliers -------------------------------------------------------

-- Requisition units per purchase unit; 1 when the unit has no conversion.
CREATE FUNCTION norva_mat.f_fator_conversao_compra(p_codigo_material numeric, p_unidade text)
  RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT fator FROM norva_mat.conversao_unidade
                    WHERE codigo_material = p_codigo_material::integer
                      AND unidade_medida_conversao = p_unidade), 1);
$$;

CREATE FUNCTION norva_mat.nome_material(p_codigo_material numeric, p_codigo_fornecedor numeric)
  RETURNS text LANGUAGE sql STABLE AS $$
  SELECT coalesce(
    (SELECT nullif(btrim(nome_material_fornecedor), '') FROM norva_mat.material_fornecedor
      WHERE codigo_material = p_codigo_material::integer
        AND codigo_fornecedor = p_codigo_fornecedor::integer),
    (SELECT nome FROM norva_mat.material WHERE codigo_material = p_codigo_material::integer));
$$;

-- 'B' when the supplier may not be bought from.
CREATE FUNCTION norva_mat.situacao_fornecedor(p_codigo_fornecedor numeric) RETURNS text
  LANGUAGE sql STABLE AS $$
  SELECT situacao::text FROM norva_mat.fornecedor WHERE codigo_fornecedor = p_codigo_fornecedor::integer;
$$;

-- The payment condition the order's supplier chose in the quotation.
CREATE FUNCTION norva_mat.f_condicao_pagamento(p_ano_ordem_compra numeric, p_numero_ordem_compra numeric)
  RETURNS text LANGUAGE sql STABLE AS $$
  SELECT cp.descricao::text
    FROM norva_mat.ordem_compra o
    JOIN norva_mat.cotacao_compra c
      ON c.ano_processo = o.ano_processo AND c.numero_processo = o.numero_processo
    JOIN norva_mat.cotacao_compra_fornecedor cf
      ON cf.id_cotacao_compra = c.id_cotacao_compra AND cf.codigo_fornecedor = o.codigo_fornecedor
    JOIN norva_mat.condicao_pagamento_compra cp
      ON cp.id_condicao_pagamento_compra = cf.id_condicao_pagamento_compra
   WHERE o.ano_ordem_compra = p_ano_ordem_compra::integer
     AND o.numero_ordem_compra = p_numero_ordem_compra::integer;
$$;

-- Next unused material code.
CREATE FUNCTION norva_mat.ultima_material(OUT result integer)
  LANGUAGE plpgsql VOLATILE AS $$
BEGIN
  LOOP
    result := nextval('norva_mat.sq_material');
    EXIT WHEN NOT EXISTS (SELECT 1 FROM norva_mat.material WHERE codigo_material = result);
  END LOOP;
END $$;

-- Finance ---------------------------------------------------------------------

-- The date itself when it is a working day, else the next one that is
-- neither a weekend nor a holiday of the company or of the country.
CREATE FUNCTION pkg_financeiro.vencimento_prorrogado(p_codigo_empresa numeric, p_data date)
  RETURNS date LANGUAGE plpgsql STABLE AS $$
DECLARE
  d date := p_data;
  v_empresa integer := p_codigo_empresa::integer;
BEGIN
  FOR i IN 1 .. 366 LOOP
    EXIT WHEN extract(isodow FROM d) < 6
          AND NOT EXISTS (SELECT 1 FROM norva_fin.feriado f
                           WHERE f.data = d
                             AND (f.codigo_empresa IS NULL OR f.codigo_empresa = v_empresa));
    d := d + 1;
  END LOOP;
  RETURN d;
END $$;

-- Open amount of a payable title on a date: its value less the payments
-- dated up to then. With p_converter = 1 a title in an index other than the
-- national currency and the first foreign currency is expressed in the
-- national currency at that date's value, as the payment screen does.
CREATE FUNCTION pkg_titulo_pagar.valor_aberto(p_sequencial_titulo_pagar numeric, p_data_base date,
                                              p_converter numeric)
  RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT (t.valor - coalesce((SELECT sum(p.valor_bruto) FROM norva_fin.pagamento_fatura p
                               WHERE p.sequencial_titulo_pagar = t.sequencial_titulo_pagar
                                 AND p.data <= p_data_base), 0))
         * CASE WHEN p_converter = 1
                 AND t.codigo_indice NOT IN (coalesce(c.moeda_nacional, 1), coalesce(c.moeda_estrangeira1, 0))
                THEN norva_fin.valor_indice(t.codigo_indice, p_data_base)
                ELSE 1 END
    FROM norva_fin.titulo_pagar t
    LEFT JOIN norva.config_norva c ON true
   WHERE t.sequencial_titulo_pagar = p_sequencial_titulo_pagar::integer;
$$;

CREATE FUNCTION pkg_titulo_pagar.valor_aberto(p_sequencial_titulo_pagar numeric) RETURNS numeric
  LANGUAGE sql STABLE AS $$
  SELECT pkg_titulo_pagar.valor_aberto(p_sequencial_titulo_pagar, current_date, 0);
$$;

-- A payment may not exceed what is open of its title; the title is written
-- off (on its last payment's date) exactly while nothing of it is open, so
-- it can never be paid twice.
CREATE FUNCTION pkg_titulo_pagar.baixa_por_pagamento() RETURNS trigger
  LANGUAGE plpgsql AS $$
DECLARE
  v_seq     integer;
  v_aberto  numeric;
  v_baixa   date;
BEGIN
  FOR v_seq IN
    SELECT DISTINCT s FROM unnest(ARRAY[CASE WHEN TG_OP <> 'INSERT' THEN OLD.sequencial_titulo_pagar END,
                                        CASE WHEN TG_OP <> 'DELETE' THEN NEW.sequencial_titulo_pagar END]) s
     WHERE s IS NOT NULL
  LOOP
    PERFORM 1 FROM norva_fin.titulo_pagar WHERE sequencial_titulo_pagar = v_seq FOR UPDATE;
    v_aberto := pkg_titulo_pagar.valor_aberto(v_seq, 'infinity'::date, 0);
    IF v_aberto < 0 THEN
      RAISE EXCEPTION 'O pagamento excede o valor aberto do título % (excesso de %).',
        (SELECT numero_titulo FROM norva_fin.titulo_pagar WHERE sequencial_titulo_pagar = v_seq),
        to_char(-v_aberto, 'FM999999999990.00');
    END IF;
    v_baixa := CASE WHEN v_aberto = 0
                    THEN (SELECT max(p.data) FROM norva_fin.pagamento_fatura p
                           WHERE p.sequencial_titulo_pagar = v_seq) END;
    UPDATE norva_fin.titulo_pagar SET data_baixa = v_baixa
     WHERE sequencial_titulo_pagar = v_seq AND data_baixa IS DISTINCT FROM v_baixa;
  END LOOP;
  RETURN NULL;
END $$;
CREATE TRIGGER baixa_por_pagamento
  AFTER INSERT OR DELETE OR UPDATE OF sequencial_titulo_pagar, valor_bruto, data
  ON norva_fin.pagamento_fatura
  FOR EACH ROW EXECUTE FUNCTION pkg_titulo_pagar.baixa_por_pagamento();

-- Accounts --------------------------------------------------------------------

-- 0 = a leaf account; otherwise the number of its sub-accounts.
CREATE FUNCTION pkg_conta_contabil.possui_filhos(p_codigo_conta_contabil numeric) RETURNS integer
  LANGUAGE sql STABLE AS $$
  SELECT count(*)::integer FROM norva_fis.conta_contabil
   WHERE codigo_conta_contabil_pai = p_codigo_conta_contabil::integer;
$$;

-- Stock and consumption ---------------------------------------------------------
-- Company or warehouse 0 (or NULL) stands for any.

CREATE FUNCTION norva_mat.estoque_atual_almoxarifado(p_codigo_material numeric,
    p_codigo_almoxarifado numeric, p_data timestamp) RETURNS numeric
  LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT s.quantidade_saldo FROM norva_mat.saldo_estoque s
                    WHERE s.codigo_material = p_codigo_material::integer
                      AND s.codigo_almoxarifado = p_codigo_almoxarifado::integer
                      AND s.data_saldo <= p_data::date
                    ORDER BY s.data_saldo DESC LIMIT 1), 0);
$$;

CREATE FUNCTION norva_mat.almoxarifados_empresa(p_codigo_empresa numeric)
  RETURNS SETOF integer LANGUAGE sql STABLE AS $$
  SELECT codigo_almoxarifado FROM norva_mat.almoxarifado
   WHERE coalesce(p_codigo_empresa, 0) = 0 OR codigo_empresa = p_codigo_empresa::integer;
$$;

CREATE FUNCTION norva_mat.estoque_atual(p_codigo_material numeric, p_data timestamp,
                                        p_codigo_empresa numeric) RETURNS numeric
  LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(norva_mat.estoque_atual_almoxarifado(p_codigo_material, a, p_data)), 0)
    FROM norva_mat.almoxarifados_empresa(p_codigo_empresa) a;
$$;

-- Quantity that left the company's warehouses between two dates (both
-- included).
CREATE FUNCTION norva_mat.saidas(p_codigo_material numeric, p_data_inicial date, p_data_final date,
                                 p_codigo_empresa numeric) RETURNS numeric
  LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(s.quantidade_saida), 0)
    FROM norva_mat.saldo_estoque s
   WHERE s.codigo_material = p_codigo_material::integer
     AND s.data_saldo BETWEEN p_data_inicial AND p_data_final
     AND s.codigo_almoxarifado IN (SELECT norva_mat.almoxarifados_empresa(p_codigo_empresa));
$$;

-- Average monthly consumption over the three full months before the date's
-- month.
CREATE FUNCTION pkg_solicitacao_compra.consumo_medio_trimestre(p_codigo_material numeric,
    p_data timestamp, p_codigo_empresa numeric) RETURNS numeric
  LANGUAGE sql STABLE AS $$
  SELECT round(norva_mat.saidas(p_codigo_material,
                                (date_trunc('month', p_data) - interval '3 months')::date,
                                (date_trunc('month', p_data) - interval '1 day')::date,
                                p_codigo_empresa) / 3, 4);
$$;

-- Unit value of the latest receipt of the material in the company on or
-- before the date; 0 when there is none.
CREATE FUNCTION pkg_solicitacao_compra.valor_ultima_compra(p_codigo_material numeric,
    p_data timestamp, p_codigo_empresa numeric) RETURNS numeric
  LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT round(i.valor_total / i.quantidade, 6)
                     FROM norva_mat.item_entrada i
                     JOIN norva_mat.nota_entrada n ON n.sequencial_nota_entrada = i.sequencial_nota_entrada
                    WHERE i.codigo_material = p_codigo_material::integer
                      AND (coalesce(p_codigo_empresa, 0) = 0 OR n.codigo_empresa = p_codigo_empresa::integer)
                      AND n.data_entrada <= p_data::date
                    ORDER BY n.data_entrada DESC, i.sequencial_item_entrada DESC LIMIT 1), 0);
$$;

-- The observations of the process's requisitions of the material.
CREATE FUNCTION pkg_solicitacao_compra.observacao(p_ano_processo numeric, p_numero_processo numeric,
                                                  p_codigo_material numeric) RETURNS text
  LANGUAGE sql STABLE AS $$
  SELECT string_agg(btrim(observacao), '; ' ORDER BY ano_solicitacao, numero_solicitacao)
    FROM norva_mat.solicitacao_compra
   WHERE ano_processo = p_ano_processo::integer AND numero_processo = p_numero_processo::integer
     AND codigo_material = p_codigo_material::integer AND nullif(btrim(observacao), '') IS NOT NULL;
$$;

-- Quantity still asked for by the other pending requisitions of the
-- material: the total of the pending-requisitions list, so the panel shows a
-- number other than 0 exactly when that list has rows.
CREATE FUNCTION pkg_solicitacao_compra.quantidade_solicitacao(p_codigo_material numeric,
    p_codigo_almoxarifado numeric, p_codigo_empresa numeric, p_data_base date,
    p_ano_solicitacao numeric, p_numero_solicitacao numeric) RETURNS numeric
  LANGUAGE sql STABLE AS $$
  WITH candidatas AS (
    SELECT s.*
      FROM norva_mat.solicitacao_compra s
     WHERE s.codigo_material = p_codigo_material::integer
       AND (coalesce(p_codigo_empresa, 0) = 0 OR s.codigo_empresa = p_codigo_empresa::integer)
       AND (coalesce(p_codigo_almoxarifado, 0) = 0 OR s.codigo_almoxarifado = p_codigo_almoxarifado::integer)
       AND s.data::date <= p_data_base
       AND s.aprovado IN ('S', 'P')
       AND s.id_item_compra IS NULL
  )
  SELECT coalesce(CASE WHEN (SELECT utiliza_baixa_solicit_compra FROM norva.config_norva) = 1
    THEN (SELECT sum(CASE WHEN s.data_baixa IS NOT NULL AND s.data_baixa <= p_data_base
                          THEN 0 ELSE s.quantidade END)
            FROM candidatas s
           WHERE EXISTS (SELECT 1 FROM norva_mat.estoque e WHERE e.codigo_material = s.codigo_material))
    ELSE (SELECT sum(s.quantidade)
            FROM candidatas s
           WHERE NOT EXISTS (SELECT 1 FROM norva_mat.ordem_compra o
                              WHERE o.ano_processo = s.ano_processo
                                AND o.numero_processo = s.numero_processo)
             AND (s.ano_solicitacao, s.numero_solicitacao)
                 IS DISTINCT FROM (p_ano_solicitacao::integer, p_numero_solicitacao::integer))
  END, 0);
$$;

-- Ordered and not yet received, in the material's unit, over the company's
-- orders that are neither written off nor refused.
CREATE FUNCTION pkg_ordem_compra.quantidade_pendente(p_codigo_material numeric,
                                                     p_codigo_empresa numeric) RETURNS numeric
  LANGUAGE sql STABLE AS $$
  SELECT round(coalesce(sum(greatest(i.quantidade - i.quantidade_recebida, 0)
                            * norva_mat.f_fator_conversao_compra(i.codigo_material, i.codigo_unidade_medida)), 0), 4)
    FROM norva_mat.item_compra i
    JOIN norva_mat.ordem_compra o
      ON o.ano_ordem_compra = i.ano_ordem_compra AND o.numero_ordem_compra = i.numero_ordem_compra
   WHERE i.codigo_material = p_codigo_material::integer
     AND (coalesce(p_codigo_empresa, 0) = 0 OR o.codigo_empresa = p_codigo_empresa::integer)
     AND o.data_baixa IS NULL
     AND o.aprovado IS DISTINCT FROM 'N';
$$;
