-- Session state, rights and accounting inconsistencies.
INSERT INTO norva_fis.empresa (codigo_empresa, razao_social) VALUES (7, 'SETE'), (8, 'OITO');
INSERT INTO norva.usuario_empresa VALUES (upper(session_user::text), 7);

DO $$
DECLARE
  recusada boolean := false;
BEGIN
  ASSERT pkg_norva.get_empresa() IS NULL, 'no company before set_empresa';
  PERFORM pkg_norva.set_empresa(7);
  ASSERT pkg_norva.get_empresa() = 7, 'company set';
  -- A company the user may not use, or one that does not exist, is refused
  -- and the session keeps the company it had.
  FOR i IN 8..9 LOOP
    BEGIN
      PERFORM pkg_norva.set_empresa(i);
    EXCEPTION WHEN insufficient_privilege THEN
      recusada := true;
    END;
    ASSERT recusada, format('company %s refused', i);
    ASSERT pkg_norva.get_empresa() = 7, format('company kept after refusing %s', i);
    recusada := false;
  END LOOP;

  ASSERT (pkg_norva.get_no_insert(), pkg_norva.get_no_update(), pkg_norva.get_no_delete())
         = (0, 0, 0), 'everything allowed by default';
  PERFORM pkg_norva.set_direitos(1, 0, NULL);
  ASSERT (pkg_norva.get_no_insert(), pkg_norva.get_no_update(), pkg_norva.get_no_delete())
         = (1, 0, 0), 'rights handed over';

  PERFORM norva.set_nls_parameters();
  ASSERT '03/04/2026'::date = DATE '2026-04-03', 'day-first dates';
  ASSERT to_char(1.5, 'FM9D9') = '1.5', 'decimal point';

  PERFORM pkg_inconsistencia_contabil.registra(1, DATE '2026-01-02', 'K1', 'NF', '123', 'Conta sem centro de custo');
  PERFORM pkg_inconsistencia_contabil.grava_inconsistencia();
  ASSERT (SELECT count(*) FROM norva_fis.inconsistencia_contabilizacao WHERE chave = 'K1') = 1, 'recorded';
  PERFORM pkg_inconsistencia_contabil.grava_inconsistencia();
  ASSERT (SELECT count(*) FROM norva_fis.inconsistencia_contabilizacao) = 1, 'recorded once';
  PERFORM pkg_inconsistencia_contabil.zera_inconsistencia();
  ASSERT NOT EXISTS (SELECT 1 FROM norva_fis.inconsistencia_contabilizacao), 'reset';
END $$;

-- User texts for the raw messages the server really produces.
CREATE SCHEMA norva_teste;
CREATE TABLE norva_teste.pai (id integer PRIMARY KEY);
COMMENT ON TABLE norva_teste.pai IS 'Processo de compra';
CREATE TABLE norva_teste.filho (
  id       integer PRIMARY KEY,
  id_pai   integer NOT NULL REFERENCES norva_teste.pai,
  situacao char(1) CONSTRAINT ck_filho_situacao CHECK (situacao IN ('D', 'E')),
  valor    numeric(5,2),
  nome     varchar(3),
  UNIQUE (id_pai, nome));
COMMENT ON COLUMN norva_teste.filho.situacao IS 'Situação';
COMMENT ON CONSTRAINT ck_filho_situacao ON norva_teste.filho IS 'Use D (digitado) ou E (liberado).';
INSERT INTO norva_teste.pai VALUES (1);
INSERT INTO norva_teste.filho VALUES (1, 1, 'D', 1, 'ABC');

DO $$
DECLARE
  caso record;
  msg text; det text; bruta text; texto text;
BEGIN
  FOR caso IN SELECT * FROM (VALUES
    ('INSERT INTO norva_teste.filho VALUES (2, 1, ''X'', 1, ''A'')',
     'Valor não permitido para "Situação" em Filho.%'),
    ('INSERT INTO norva_teste.filho VALUES (2, 1, ''X'', 1, ''A'')',
     '%Use D (digitado) ou E (liberado).'),
    ('INSERT INTO norva_teste.filho VALUES (2, 1, ''D'', 1, ''ABC'')',
     'Já existe um registro de Filho com Id Pai, Nome = 1, ABC.'),
    ('INSERT INTO norva_teste.filho VALUES (2, 9, ''D'', 1, ''A'')',
     'Id Pai = 9 não está cadastrado em Processo de compra (Filho).'),
    ('DELETE FROM norva_teste.pai',
     'O registro de Processo de compra não pode ser excluído ou alterado: ainda é usado em Filho.'),
    ('INSERT INTO norva_teste.filho VALUES (2, NULL, ''D'', 1, ''A'')',
     'Informe "Id Pai" em Filho.'),
    ('SELECT ''12,5''::numeric',            '"12,5" não é um número válido.'),
    ('SELECT ''31/02/2026''::date',          '"31/02/2026" não é uma data válida.'),
    ('SELECT ''amanhã''::date',              '"amanhã" não é uma data válida.'),
    ('UPDATE norva_teste.filho SET nome = ''ABCD''', 'Texto longo demais: o campo aceita no máximo 3 caracteres.'),
    ('UPDATE norva_teste.filho SET valor = 1000', 'Número grande demais para o campo.'),
    ('DO $b$ BEGIN SET LOCAL transaction_read_only = on; DELETE FROM norva_teste.filho; END $b$',
     'Esta consulta só lê dados: o critério de seleção não pode alterá-los.'),
    ('DO $b$ BEGIN RAISE EXCEPTION ''A compra já possui ordens de compra''; END $b$',
     'A compra já possui ordens de compra')
  ) AS t(comando, esperado)
  LOOP
    BEGIN
      EXECUTE caso.comando;
      RAISE EXCEPTION 'no error from %', caso.comando;
    EXCEPTION WHEN OTHERS THEN
      GET STACKED DIAGNOSTICS msg = MESSAGE_TEXT, det = PG_EXCEPTION_DETAIL;
    END;
    bruta := 'ERROR:  ' || msg || coalesce(E'\nDETAIL:  ' || nullif(det, ''), '')
             || E'\nCONTEXT:  SQL statement';
    texto := pkg_erro.mensagem_erro(bruta);
    IF texto NOT LIKE caso.esperado THEN
      RAISE EXCEPTION E'%\n  raw: %\n  got: %\n  expected: %', caso.comando, bruta, texto, caso.esperado;
    END IF;
  END LOOP;

  -- Messages of no known kind pass unchanged; nothing makes it raise.
  ASSERT pkg_erro.mensagem_erro('server closed the connection unexpectedly')
         = 'server closed the connection unexpectedly';
  ASSERT pkg_erro.mensagem_erro('') = '';
  ASSERT pkg_erro.mensagem_erro(NULL) IS NULL;
  ASSERT pkg_erro.mensagem_erro('ERROR:  new row for relation "x" violates check constraint "y"')
         LIKE 'Os dados de X não atendem à regra "Y".';
END $$;

-- A refusal reaches the user in the session's language; the names of the
-- tables and columns stay their descriptions.
DO $$
DECLARE
  caso record;
  msg text;
BEGIN
  FOR caso IN SELECT * FROM (VALUES
    ('2', 'INSERT INTO norva_teste.filho VALUES (2, 1, ''X'', 1, ''A'')',
     'Valor no permitido para "Situação" en Filho. Use D (digitado) ou E (liberado).'),
    ('3', 'INSERT INTO norva_teste.filho VALUES (2, 1, ''X'', 1, ''A'')',
     'Value not allowed for "Situação" in Filho. Use D (digitado) ou E (liberado).'),
    ('2', 'UPDATE norva_teste.filho SET valor = 1000', 'Número demasiado grande para el campo.'),
    ('3', 'UPDATE norva_teste.filho SET valor = 1000', 'Number too large for the field.'),
    ('2', 'UPDATE norva_teste.filho SET nome = ''ABCD''',
     'Texto demasiado largo: el campo acepta como máximo 3 caracteres.'),
    ('3', 'SELECT ''31/02/2026''::date', '"31/02/2026" is not a valid date.'),
    ('2', 'DO $b$ BEGIN SET LOCAL transaction_read_only = on; DELETE FROM norva_teste.filho; END $b$',
     'Esta consulta solo lee datos: el criterio de selección no puede modificarlos.'),
    ('3', 'DO $b$ BEGIN SET LOCAL transaction_read_only = on; DELETE FROM norva_teste.filho; END $b$',
     'This query only reads data: the selection criterion cannot change them.'),
    ('1', 'UPDATE norva_teste.filho SET valor = 1000', 'Número grande demais para o campo.')
  ) AS t(idioma, comando, esperado)
  LOOP
    DELETE FROM norva.norva_session WHERE name = '*BDE*LANGUAGE';
    INSERT INTO norva.norva_session (name, c_value) VALUES ('*BDE*LANGUAGE', caso.idioma);
    BEGIN
      EXECUTE caso.comando;
      RAISE EXCEPTION 'no error from %', caso.comando;
    EXCEPTION WHEN OTHERS THEN
      GET STACKED DIAGNOSTICS msg = MESSAGE_TEXT;
    END;
    IF pkg_erro.mensagem_erro('ERROR:  ' || msg) IS DISTINCT FROM caso.esperado THEN
      RAISE EXCEPTION E'language %: %\n  got: %\n  expected: %', caso.idioma, caso.comando,
        pkg_erro.mensagem_erro('ERROR:  ' || msg), caso.esperado;
    END IF;
  END LOOP;
  DELETE FROM norva.norva_session WHERE name = '*BDE*LANGUAGE';
END $$;

-- A row written into a company the user may not use, and a wait for another
-- session's lock past the time-out, told in the session's language.
DO $$
DECLARE
  caso record;
BEGIN
  FOR caso IN SELECT * FROM (VALUES
    ('1', 'ERROR:  new row violates row-level security policy for table "processo_compra"',
     'O registro pertence a uma empresa que o usuário não tem permissão para usar. Nada foi gravado.'),
    ('2', 'ERROR:  new row violates row-level security policy for table "processo_compra"',
     'El registro pertenece a una empresa que el usuario no tiene permiso para usar. No se grabó nada.'),
    ('3', 'ERROR:  new row violates row-level security policy "empresa_permitida" for table "titulo_pagar"',
     'The record belongs to a company the user is not allowed to use. Nothing was saved.'),
    (NULL, E'ERROR:  canceling statement due to lock timeout\nCONTEXT:  SQL statement',
     'Os dados estão em uso por outro usuário há mais tempo do que a espera permitida. Nada foi gravado: tente novamente.'),
    ('3', 'ERROR:  canceling statement due to lock timeout',
     'Another user has held these data longer than the allowed wait. Nothing was saved: try again.')
  ) AS t(idioma, bruta, esperado)
  LOOP
    DELETE FROM norva.norva_session WHERE name = '*BDE*LANGUAGE';
    INSERT INTO norva.norva_session (name, c_value) SELECT '*BDE*LANGUAGE', caso.idioma WHERE caso.idioma IS NOT NULL;
    IF pkg_erro.mensagem_erro(caso.bruta) IS DISTINCT FROM caso.esperado THEN
      RAISE EXCEPTION E'language %: %\n  got: %', caso.idioma, caso.bruta, pkg_erro.mensagem_erro(caso.bruta);
    END IF;
  END LOOP;
  DELETE FROM norva.norva_session WHERE name = '*BDE*LANGUAGE';
END $$;
