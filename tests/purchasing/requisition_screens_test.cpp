// The requisition screens inside the module, on the demo data: the list and
// its colours, the write-off, a requisition typed and saved, delete with its
// files, the consultation mode, files added and opened, the stock panel
// against the pending dialog, and a change another user made meanwhile.
#include "requisition_screens_fixture.h"

using tavolin::test::lastOf;

TEST_F(RequisitionScreens, TheListInItsSituationsAndColours)
{
    TF_Solicitacao_Compra2_Novo &f = abre();
    EXPECT_EQ(f.windowTitle(), "Solicitação de Compra");
    EXPECT_EQ(control<QWidget>(f, "Panel1")->height(), 100) << "the demo writes requisitions off";
    EXPECT_TRUE(control<QCheckBox>(f, "CheckBox6")->isVisible());
    EXPECT_TRUE(control<QLineEdit>(f, "Edit_Solicitacao")->isVisible());
    TDBGrid *grade = control<TDBGrid>(f, "DBGrid1");
    QStringList titulos;
    for (int v = 0; v < 6; ++v)
        titulos << grade->model()->headerData(grade->horizontalHeader()->logicalIndex(v), Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"Empresa", "Tipo", "Data", "Chave", "Ano", "Nº Solicitação"}));
    todasAsSituacoes();
    const std::pair<int, QColor> cores[] = {
        {1009, QColor(128, 0, 128)},   // waiting
        {1008, QColor(0, 128, 0)},     // approved
        {6003, Qt::red},               // refused
        {6006, QColor(128, 128, 128)}, // written off
        {5006, Qt::blue},              // in a process without order
    };
    for (const auto &[material, cor] : cores) {
        vaiPara(material);
        EXPECT_EQ(f.corDaLinha(solicitacoes().recNo()), cor) << material;
    }
    noModal([](QDialog *d) { EXPECT_EQ(d->windowTitle(), "Legenda"); });
    f.b_legendaClick();
}

TEST_F(RequisitionScreens, CollectedRequisitionsAreWrittenOffAndBack)
{
    TF_Solicitacao_Compra2_Novo &f = abre();
    todasAsSituacoes();
    vaiPara(1008);
    const std::string numero = solicitacoes().fieldByName("NUMERO_SOLICITACAO").asString().toStdString();
    TDBGrid *grade = control<TDBGrid>(f, "DBGrid1");
    QLineEdit *colhidas = control<QLineEdit>(f, "Edit_Solicitacao");
    QToolButton *baixar = control<QToolButton>(f, "b_baixar");
    grade->setFocus();
    grade->selectRow(solicitacoes().recNo());
    QTest::keyClick(grade, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(colhidas->text().toStdString(), numero);
    EXPECT_TRUE(grade->isRowHidden(solicitacoes().recNo())) << "taken out of the display only";
    EXPECT_EQ(valor("SELECT count(*) FROM norva_mat.solicitacao_compra WHERE numero_solicitacao = " + numero), "1");

    prompts->answer(ui::Answer::Yes);
    baixar->click();
    EXPECT_EQ(lastOf(mensagens()), "Registro(s) baixado(s)!!\nQuantidade: 1");
    EXPECT_EQ(valor("SELECT usuario_baixa FROM norva_mat.solicitacao_compra WHERE numero_solicitacao = " + numero),
              "COMPRADOR");
    EXPECT_TRUE(colhidas->text().isEmpty());

    // Cancelling needs a written-off current row.
    f.b_executaClick();
    vaiPara(1008);
    colhidas->setText(QString::fromStdString(numero));
    control<QComboBox>(f, "Combo_Tipo")->setCurrentIndex(1);
    prompts->answer(ui::Answer::Yes);
    baixar->click();
    EXPECT_EQ(lastOf(mensagens()), "Registro(s) cancelado(s)!!\nQuantidade: 1");
    EXPECT_EQ(valor("SELECT count(*) FROM norva_mat.solicitacao_compra WHERE numero_solicitacao = " + numero +
                    " AND data_baixa IS NULL"),
              "1");
    f.b_executaClick();
    vaiPara(1008);
    colhidas->setText(QString::fromStdString(numero));
    prompts->clear();
    baixar->click();
    EXPECT_EQ(mensagens(), QStringList{"Tipo selecionado incorreto!! Selecione outro."});
}

TEST_F(RequisitionScreens, AMalformedWriteOffListIsRefusedBeforeAnySql)
{
    TF_Solicitacao_Compra2_Novo &f = abre();
    todasAsSituacoes();
    vaiPara(1008);
    const std::string antes = valor("SELECT count(*) FROM norva_mat.solicitacao_compra WHERE data_baixa IS NOT NULL");
    for (const char *lista :
         {"1,2; delete from norva_mat.solicitacao_compra", "1) or (1=1", "1 or 1=1", "abc", "1,,2"}) {
        prompts->clear();
        control<QLineEdit>(f, "Edit_Solicitacao")->setText(QString::fromUtf8(lista));
        control<QToolButton>(f, "b_baixar")->click();
        EXPECT_EQ(prompts->asked().size(), 1u) << lista << ": no question, nothing run";
        EXPECT_EQ(mensagens(), QStringList{"Informe somente números de solicitação separados por vírgula!"}) << lista;
    }
    EXPECT_EQ(valor("SELECT count(*) FROM norva_mat.solicitacao_compra WHERE data_baixa IS NOT NULL"), antes);
    EXPECT_EQ(valor("SELECT count(*) FROM norva_mat.solicitacao_compra"),
              valor("SELECT count(*) FROM "
                    "norva_mat.v_solicitacao_compra_aberto"));
}

TEST_F(RequisitionScreens, WriteOffNeedsTheChangeRight)
{
    exec(host.get(), "SELECT pkg_norva.set_direitos(0, 1, 0)");
    TF_Solicitacao_Compra2_Novo &f = abre();
    EXPECT_EQ(f.B_Altera->text(), "&Visualiza");
    vaiPara(1008);
    control<QLineEdit>(f, "Edit_Solicitacao")->setText("1,2");
    control<QToolButton>(f, "b_baixar")->click();
    EXPECT_EQ(mensagens(), QStringList{"Usuário sem permissão para alterar solicitações de compra!"});
}

TEST_F(RequisitionScreens, ARequisitionTypedAndSaved)
{
    TF_Solicitacao_Compra2_Novo &f = abre();
    prompts->answer(ui::Answer::Yes); // pending purchases of the material: go on
    noModal([&](QDialog *d) {
        TF_Detalhe_Solicitacao_Compra2_Novo &e = editor();
        EXPECT_EQ(f.situacao, "N");
        EXPECT_EQ(control<TDBEdit>(e, "DBEdit11")->text(), "1") << "the requester is the user";
        EXPECT_FALSE(control<TDBEdit>(e, "DBEdit7")->text().isEmpty()) << "numbered from the sequence";
        EXPECT_EQ(control<TDBRadioGroup>(e, "AdrockDBRadioGroup1")->value(), "1");
        digita(control<TDBEdit>(e, "DBEdit13"), "1");
        digita(control<TDBEdit>(e, "DBEdit2"), "1001");
        digita(control<TDBEdit>(e, "DBEdit3"), "10");
        digita(control<TDBMemo>(e, "DBMemo1"), "PARA O ESCRITORIO");
        EXPECT_EQ(control<TDBEdit>(e, "DBEdit4")->text(), "PAPEL SULFITE A4 75G 210X297MM");
        EXPECT_EQ(control<QLabel>(e, "lblAlmoxarifado")->text(), "ALMOXARIFADO CENTRAL");
        TDBDateEdit *previsao = control<TDBDateEdit>(e, "AdrockDBDateTimeEdit2");
        EXPECT_FALSE(previsao->isEnabled()) << "the lead time fills the delivery date";
        EXPECT_EQ(previsao->text(), QDate::currentDate().addDays(7).toString("dd/MM/yyyy"));
        EXPECT_NE(control<QLabel>(e, "stEstoqueInicial")->text(), "");
        e.B_Grava->click();
        EXPECT_FALSE(d->isVisible()) << mensagens().join('|').toStdString() << erros.join('|').toStdString();
        EXPECT_EQ(f.situacao, "A") << "the editor tells the list the requisition is saved";
    });
    f.B_NovoClick();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
    EXPECT_EQ(
        valor("SELECT concat_ws('/', quantidade::numeric(10,2), aprovado, codigo_unidade_medida, codigo_empenho, "
              "codigo_objeto_custo_orcamento, codigo_almoxarifado, previsao_entrega - data::date, forma, tipo, "
              "observacao) FROM norva_mat.solicitacao_compra WHERE codigo_material = 1001 AND ano_processo IS NULL"),
        "10.00/S/RS/3101/50/1/7/1/1/PARA O ESCRITORIO");
}

TEST_F(RequisitionScreens, SaveRefusalsKeepTheEditorOpen)
{
    TF_Solicitacao_Compra2_Novo &f = abre();
    noModal([&](QDialog *d) {
        TF_Detalhe_Solicitacao_Compra2_Novo &e = editor();
        digita(control<TDBEdit>(e, "DBEdit2"), "6901");
        digita(control<TDBEdit>(e, "DBEdit3"), "1");
        EXPECT_EQ(mensagens().value(0), "Não é possível realizar esta operação com um material bloqueado !");
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), control<TDBEdit>(e, "DBEdit2")) << "a refused exit keeps the focus";
        prompts->clear();
        e.B_Grava->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(mensagens().isEmpty());
        EXPECT_EQ(valor("SELECT count(*) FROM norva_mat.solicitacao_compra WHERE codigo_material = 6901"), "0");
        prompts->answer(ui::Answer::No); // the close question: drop it
        d->reject();
    });
    f.B_NovoClick();
    EXPECT_EQ(valor("SELECT count(*) FROM norva_mat.solicitacao_compra WHERE codigo_material = 6901"), "0");
}

TEST_F(RequisitionScreens, DeletingARequisitionTakesItsFilesInTheSameTransaction)
{
    exec(admin.get(), "INSERT INTO norva_mat.solicitacao_compra_anexos (ano_solicitacao, numero_solicitacao, "
                      "nome_arquivo, anexo) SELECT ano_solicitacao, numero_solicitacao, 'a.txt', 'x' "
                      "FROM norva_mat.solicitacao_compra WHERE codigo_material IN (1008, 1009)");
    // A failure after the files went rolls both back.
    exec(admin.get(),
         "CREATE FUNCTION public.recusa_1009() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
         "IF OLD.codigo_material = 1009 THEN RAISE EXCEPTION 'exclusao recusada'; END IF; RETURN OLD; END $$");
    exec(admin.get(), "CREATE TRIGGER recusa BEFORE DELETE ON norva_mat.solicitacao_compra "
                      "FOR EACH ROW EXECUTE FUNCTION public.recusa_1009()");
    TF_Solicitacao_Compra2_Novo &f = abre();
    todasAsSituacoes();
    auto anexos = [&](int material) {
        return valor("SELECT count(*) FROM norva_mat.solicitacao_compra_anexos a JOIN norva_mat.solicitacao_compra s "
                     "USING (ano_solicitacao, numero_solicitacao) WHERE s.codigo_material = " +
                     std::to_string(material));
    };
    auto requisicoes = [&](int material) {
        return valor("SELECT count(*) FROM norva_mat.solicitacao_compra WHERE codigo_material = " +
                     std::to_string(material));
    };

    vaiPara(1009);
    prompts->answer(ui::Answer::Yes);
    f.B_Exclui->click();
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros.first().contains("exclusao recusada"));
    EXPECT_EQ(requisicoes(1009), "1");
    EXPECT_EQ(anexos(1009), "1") << "the files stay with their requisition";

    vaiPara(1008);
    prompts->answer(ui::Answer::Yes);
    f.B_Exclui->click();
    EXPECT_EQ(requisicoes(1008), "0");
    EXPECT_EQ(valor("SELECT count(*) FROM norva_mat.solicitacao_compra_anexos WHERE nome_arquivo = 'a.txt'"), "1");
}

TEST_F(RequisitionScreens, ARequisitionInAProcessIsNotDeleted)
{
    TF_Solicitacao_Compra2_Novo &f = abre();
    todasAsSituacoes();
    vaiPara(5006);
    const std::string anexos = valor("SELECT count(*) FROM norva_mat.solicitacao_compra_anexos");
    const std::string requisicoes = valor("SELECT count(*) FROM norva_mat.solicitacao_compra");
    prompts->answer(ui::Answer::Yes);
    f.B_Exclui->click();
    EXPECT_EQ(mensagens(), QStringList{"Esta solicitação está vinculada a um processo de compra ou a uma ordem de "
                                       "compra e não pode ser excluída!"});
    EXPECT_EQ(valor("SELECT count(*) FROM norva_mat.solicitacao_compra_anexos"), anexos);
    EXPECT_EQ(valor("SELECT count(*) FROM norva_mat.solicitacao_compra"), requisicoes);
    EXPECT_TRUE(erros.isEmpty());
}

TEST_F(RequisitionScreens, ConsultationShowsTheRequisitionReadOnly)
{
    const std::string chave =
        valor("SELECT ano_solicitacao || '/' || numero_solicitacao FROM norva_mat.solicitacao_compra "
              "WHERE codigo_material = 5006 ORDER BY numero_solicitacao LIMIT 1");
    const QString ano = QString::fromStdString(chave).section('/', 0, 0);
    const QString numero = QString::fromStdString(chave).section('/', 1, 1);
    const int anexos = std::stoi(valor("SELECT count(*) FROM norva_mat.solicitacao_compra_anexos WHERE "
                                       "ano_solicitacao || '/' || numero_solicitacao = '" +
                                       chave + "'"));
    ASSERT_GT(anexos, 0);
    noModal([&](QDialog *) {
        TF_Detalhe_Solicitacao_Compra2_Novo &e = editor();
        EXPECT_EQ(control<TDBEdit>(e, "DBEdit2")->text(), "5006");
        EXPECT_TRUE(!control<TDBEdit>(e, "DBEdit2")->isEnabled() || control<TDBEdit>(e, "DBEdit2")->isReadOnly());
        EXPECT_TRUE(control<TDBMemo>(e, "DBMemo1")->isReadOnly());
        EXPECT_FALSE(e.B_Grava->isEnabled());
        EXPECT_FALSE(control<QToolButton>(e, "B_AdicionaAnexo")->isEnabled());
        EXPECT_TRUE(control<QToolButton>(e, "B_VisualizaAnexo")->isEnabled());
        EXPECT_FALSE(control<TDBCheckBox>(e, "DBCheckBox1")->isEnabled());
        const QAbstractItemModel *m = control<TDBGrid>(e, "cxGrid5")->model();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->rowCount(), anexos);
    });
    TF_Solicitacao_Compra2_Novo::ConsultaSolicitacao(nullptr, db::Value(1), db::Value(ano), db::Value(numero));
    EXPECT_EQ(F_Solicitacao_Compra2_Novo, nullptr) << "the list goes with the consultation";
    EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
}

TEST_F(RequisitionScreens, AFileIsAddedByItsBaseNameAndOpenedFromThePrivateFolder)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("orcamento.txt");
    {
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("orcamento do fornecedor\n");
    }
    const QString script = pasta.filePath("instala.sh");
    {
        QFile arquivo(script);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("#!/bin/sh\necho oi\n");
    }
    std::vector<QUrl> abertos;
    files::setOpener([&](const QUrl &url) {
        abertos.push_back(url);
        return true;
    });
    TF_Solicitacao_Compra2_Novo &f = abre();
    vaiPara(1009);
    noModal([&](QDialog *) {
        TF_Detalhe_Solicitacao_Compra2_Novo &e = editor();
        control<QTabWidget>(e, "PageControl1")->setCurrentIndex(1);
        prompts->answerFile(caminho);
        control<QToolButton>(e, "B_AdicionaAnexo")->click();
        ASSERT_EQ(anexosDe(e).recordCount(), 1);
        EXPECT_EQ(anexosDe(e).fieldByName("NOME_ARQUIVO").asString(), "orcamento.txt");
        EXPECT_EQ(anexosDe(e).fieldByName("ENVIAR_FORNECEDOR").asString(), "1");
        control<QToolButton>(e, "B_VisualizaAnexo")->click();
        ASSERT_EQ(abertos.size(), 1u);
        const QString aberto = abertos.front().toLocalFile();
        EXPECT_EQ(QFileInfo(aberto).fileName(), "orcamento.txt");
        EXPECT_NE(QFileInfo(aberto).absolutePath(), pasta.path());
        QFile copia(aberto);
        ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
        EXPECT_EQ(copia.readAll(), "orcamento do fornecedor\n");
        EXPECT_FALSE(QFileInfo(aberto).isExecutable());

        prompts->answerFile(script);
        control<QToolButton>(e, "B_AdicionaAnexo")->click();
        anexosDe(e).last();
        prompts->clear();
        control<QToolButton>(e, "B_VisualizaAnexo")->click();
        EXPECT_EQ(abertos.size(), 1u) << "a script is never opened";
        EXPECT_EQ(mensagens().size(), 1);

        // A description typed in the grid is written at once.
        anexosDe(e).first();
        anexosDe(e).edit();
        anexosDe(e).fieldByName("OBSERVACAO").setValue(db::Value("ORCAMENTO"));
        anexosDe(e).post();
        EXPECT_EQ(valor("SELECT observacao FROM norva_mat.solicitacao_compra_anexos WHERE nome_arquivo = "
                        "'orcamento.txt'"),
                  "ORCAMENTO");
    });
    f.B_AlteraClick();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
}

// Another user changed a file's row meanwhile: the description typed here
// and the delete are refused with the stale-row error, the other user's
// description stays, the typed one stays in the grid and the row stays listed.
TEST_F(RequisitionScreens, AFileRowChangedByAnotherUserIsNeitherOverwrittenNorDeleted)
{
    exec(admin.get(), "INSERT INTO norva_mat.solicitacao_compra_anexos (ano_solicitacao, numero_solicitacao, "
                      "nome_arquivo, anexo, enviar_fornecedor) SELECT ano_solicitacao, numero_solicitacao, "
                      "'planta.pdf', 'x', 1 FROM norva_mat.solicitacao_compra WHERE codigo_material = 1009");
    const std::string guardado = "SELECT coalesce(observacao, '-') || ' ' || count(*) OVER () FROM "
                                 "norva_mat.solicitacao_compra_anexos WHERE nome_arquivo = 'planta.pdf'";
    TF_Solicitacao_Compra2_Novo &f = abre();
    vaiPara(1009);
    noModal([&](QDialog *d) {
        TF_Detalhe_Solicitacao_Compra2_Novo &e = editor();
        db::Query &anexos = anexosDe(e);
        control<QTabWidget>(e, "PageControl1")->setCurrentIndex(1);
        ASSERT_EQ(anexos.recordCount(), 1);
        exec(admin.get(), "UPDATE norva_mat.solicitacao_compra_anexos SET observacao = 'DO OUTRO' "
                          "WHERE nome_arquivo = 'planta.pdf'");
        if (anexos.state() == db::Query::State::Browse)
            anexos.edit();
        anexos.fieldByName("OBSERVACAO").setValue(db::Value("DESTE"));
        EXPECT_FALSE(ui::guarded([&] { anexos.post(); }));
        EXPECT_EQ(anexos.fieldByName("OBSERVACAO").asString(), "DESTE");
        EXPECT_EQ(valor(guardado), "DO OUTRO 1");

        prompts->answer(ui::Answer::Yes);
        control<QToolButton>(e, "B_ExcluiAnexo")->click();
        EXPECT_EQ(anexos.recordCount(), 1) << "still listed";
        EXPECT_EQ(valor(guardado), "DO OUTRO 1");
        prompts->answer(ui::Answer::No);
        d->reject();
    });
    f.B_AlteraClick();
    ASSERT_EQ(erros.size(), 2) << erros.join('|').toStdString();
    for (const QString &e : erros)
        EXPECT_TRUE(e.contains("changed or deleted by another user")) << e.toStdString();
    EXPECT_EQ(valor(guardado), "DO OUTRO 1");
}

TEST_F(RequisitionScreens, ThePanelsPendingValueIsThePendingDialogsSum)
{
    // A material of its own, stocked in both companies: requisitions pending, written off before and after the
    // base date, refused, served by an order, in a process with an order, and dated after the base date.
    exec(admin.get(),
         "INSERT INTO norva_mat.material (codigo_material, nome, codigo_unidade_medida, codigo_familia, codigo_grupo, "
         "codigo_almoxarifado) VALUES (7101, 'MATERIAL PENDENTE', 'UN', 1, 1, 1);"
         "INSERT INTO norva_mat.estoque (codigo_material, codigo_almoxarifado) VALUES (7101, 1), (7101, 3);"
         "INSERT INTO norva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, data, "
         "codigo_material, quantidade, codigo_almoxarifado, aprovado, data_baixa, usuario_baixa, id_item_compra) "
         "VALUES (2020, 810001, 1, current_date - 10, 7101, 4, 1, 'S', NULL, NULL, NULL),"
         "(2020, 810002, 1, current_date - 9, 7101, 6, 1, 'P', NULL, NULL, NULL),"
         "(2020, 810003, 1, current_date - 8, 7101, 7, 1, 'S', current_date - 5, 'X', NULL),"
         "(2020, 810004, 1, current_date - 7, 7101, 8, 1, 'S', current_date + 1, 'X', NULL),"
         "(2020, 810005, 1, current_date - 6, 7101, 9, 1, 'N', NULL, NULL, NULL),"
         "(2020, 810006, 2, current_date - 6, 7101, 11, 3, 'S', NULL, NULL, NULL),"
         "(2020, 810007, 1, current_date + 3, 7101, 13, 1, 'S', NULL, NULL, NULL),"
         "(2020, 810008, 1, current_date - 6, 7101, 17, 1, 'S', NULL, NULL, "
         "(SELECT min(id_item_compra) FROM norva_mat.item_compra));"
         "INSERT INTO norva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, data, "
         "codigo_material, quantidade, codigo_almoxarifado, aprovado, ano_processo, numero_processo) "
         "SELECT 2020, 810009, 1, current_date - 6, 7101, 19, 1, 'S', ano_processo, numero_processo "
         "FROM norva_mat.ordem_compra LIMIT 1");
    const struct {
        int baixa, empresa, almoxarifado;
        double soma;
    } casos[] = {
        {1, 1, 1, 4 + 6 + 0 + 8 + 19}, // a write-off after the base date still counts; one before nets to nothing
        {1, 1, 0, 4 + 6 + 0 + 8 + 19}, // no warehouse: the material's standard one
        {1, 2, 3, 11},
        {0, 1, 1, 6 + 7 + 8}, // the requisition being edited and the one whose process has an order are left out
    };
    for (const auto &c : casos) {
        exec(admin.get(), "UPDATE norva.config_norva SET utiliza_baixa_solicit_compra = " + std::to_string(c.baixa));
        const purchasing::FigurasEstoque painel = purchasing::RequisitionEditorData::figurasEstoque(
            db::Value(7101), db::Value(c.almoxarifado), db::Value(c.empresa), QDate::currentDate(), db::Value(2020),
            db::Value(810001));
        TF_SolicitacoesPendentes pendentes;
        pendentes.atualiza_Grid(db::Value(7101), db::Value(c.empresa), painel.almoxarifado, QDate::currentDate(),
                                db::Value(2020), db::Value(810001));
        EXPECT_DOUBLE_EQ(pendentes.total(), c.soma) << c.baixa << "/" << c.empresa << "/" << c.almoxarifado;
        EXPECT_DOUBLE_EQ(painel.valores[6], pendentes.total()) << c.baixa << "/" << c.empresa << "/" << c.almoxarifado;
    }
}

TEST_F(RequisitionScreens, ASaveOverAnotherUsersChangeIsRefused)
{
    TF_Solicitacao_Compra2_Novo &f = abre();
    vaiPara(1009);
    exec(admin.get(), "UPDATE norva_mat.solicitacao_compra SET aprovado = 'N', data_aprovacao = current_date, "
                      "autorizante = 'APROVADOR' WHERE codigo_material = 1009");
    noModal([&](QDialog *d) {
        TF_Detalhe_Solicitacao_Compra2_Novo &e = editor();
        digita(control<TDBEdit>(e, "DBEdit3"), "30");
        e.B_Grava->click();
        EXPECT_TRUE(d->isVisible());
        prompts->answer(ui::Answer::No);
        d->reject();
    });
    f.B_AlteraClick();
    ASSERT_FALSE(erros.isEmpty());
    EXPECT_TRUE(erros.last().contains("changed or deleted by another user")) << erros.last().toStdString();
    EXPECT_EQ(
        valor("SELECT aprovado || quantidade::int FROM norva_mat.solicitacao_compra WHERE codigo_material = 1009"),
        "N24");
}

// The session ends before the save: the editor stays with what was typed,
// nothing is written, and saving again works on a session set up anew.
TEST_F(RequisitionScreens, ASaveThatLosesTheSessionKeepsTheEditorAndSavesNextTime)
{
    TF_Solicitacao_Compra2_Novo &f = abre();
    vaiPara(1009);
    noModal([&](QDialog *d) {
        TF_Detalhe_Solicitacao_Compra2_Novo &e = editor();
        digita(control<TDBEdit>(e, "DBEdit3"), "30");
        exec(admin.get(), "SELECT pg_terminate_backend(" + std::to_string(PQbackendPID(host.get())) + ", 5000)");
        e.B_Grava->click();
        EXPECT_TRUE(d->isVisible());
        ASSERT_EQ(erros.size(), 1);
        EXPECT_TRUE(erros[0].startsWith("the connection to the database was lost")) << erros[0].toStdString();
        EXPECT_EQ(control<TDBEdit>(e, "DBEdit3")->text(), "30");
        EXPECT_EQ(valor("SELECT quantidade::int FROM norva_mat.solicitacao_compra WHERE codigo_material = 1009"),
                  "24");
        e.B_Grava->click();
        EXPECT_FALSE(d->isVisible()) << erros.join('|').toStdString() << mensagens().join('|').toStdString();
    });
    f.B_AlteraClick();
    EXPECT_EQ(erros.size(), 1) << erros.join('|').toStdString();
    EXPECT_EQ(valor("SELECT quantidade::int FROM norva_mat.solicitacao_compra WHERE codigo_material = 1009"), "30");
    EXPECT_EQ(scalar(host.get(), "SELECT current_user || ' ' || pkg_norva.get_empresa()"), "norva_user 1");
}

TEST_F(RequisitionScreens, ADirectApplicationMaterialIsRegistered)
{
    {
        TF_Material_Aplicacao_Novo dialogo;
        noModal([&](QDialog *) {
            EXPECT_FALSE(control<TDBEdit>(dialogo, "DBEdit1")->text().isEmpty()) << "numbered by the database";
            digita(control<TDBEdit>(dialogo, "DBEdit11"), "SUPORTE ESPECIAL DA PRENSA");
            escolheUnidade(dialogo, "UN");
            digita(control<TDBEdit>(dialogo, "DBEdit2"), "3");
            digita(control<TDBEdit>(dialogo, "DBEdit3"), "3");
            control<TDBEdit>(dialogo, "DBEdit11")->setFocus();
            EXPECT_EQ(control<QLabel>(dialogo, "Label5")->text(), "MANUTENCAO ELETRICA");
            EXPECT_EQ(control<QLabel>(dialogo, "Label6")->text(), "COMPONENTES");
            dialogo.B_Sair->click();
        });
        dialogo.exec();
        ASSERT_GT(dialogo.materialCriado(), 0);
        EXPECT_EQ(valor("SELECT concat_ws('/', nome, aplicacao_direta, codigo_familia, codigo_grupo) FROM "
                        "norva_mat.material WHERE codigo_material = " +
                        std::to_string(dialogo.materialCriado())),
                  "SUPORTE ESPECIAL DA PRENSA/1/3/3");
    }
    const std::string materiais = valor("SELECT count(*) FROM norva_mat.material");
    TF_Material_Aplicacao_Novo cancelado;
    noModal([&](QDialog *) {
        digita(control<TDBEdit>(cancelado, "DBEdit11"), "OUTRO MATERIAL");
        control<QToolButton>(cancelado, "SpeedButton1")->click();
    });
    cancelado.exec();
    EXPECT_EQ(cancelado.materialCriado(), 0);
    EXPECT_EQ(valor("SELECT count(*) FROM norva_mat.material"), materiais);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
}

TEST_F(RequisitionScreens, TheEditorFollowsTheLanguage)
{
    abre();
    ui::TranslationDispatcher &idioma = ui::TranslationDispatcher::instance();
    idioma.setLanguage(ui::Language::Spanish);
    TF_Detalhe_Solicitacao_Compra2_Novo &e = editor();
    EXPECT_EQ(e.windowTitle(), "Detalle Solicitud de Compra");
    EXPECT_EQ(control<QGroupBox>(e, "GroupBox1")->title(), "Clasificación Consumo");
    QStringList textos;
    for (QLabel *l : e.findChildren<QLabel *>())
        textos << l->text();
    EXPECT_TRUE(textos.contains("Almacén") && textos.contains("Órdenes Pendientes")) << textos.join('|').toStdString();
    idioma.setLanguage(ui::Language::English);
    EXPECT_EQ(e.B_Grava->text(), "&Save");
    idioma.setLanguage(ui::Language::Portuguese);
    EXPECT_EQ(e.windowTitle(), "Detalhe Solicitação de Compra");
}

// A new requisition belongs to the company the list shows, or to the
// session's company while the list shows every company ("<Todos>").
TEST_F(RequisitionScreens, ANewRequisitionTakesTheListsCompany)
{
    TF_Solicitacao_Compra2_Novo &f = abre();
    auto *empresas = control<QComboBox>(f, "DBLookupComboBox1");
    const struct {
        int escolhida;
        const char *esperada;
    } casos[] = {{2, "2"}, {0, "1"}};
    for (const auto &c : casos) {
        const int indice = empresas->findData(c.escolhida);
        ASSERT_GE(indice, 0) << c.escolhida;
        empresas->setCurrentIndex(indice);
        QString empresa;
        noModal([&](QDialog *) { empresa = control<TDBEdit>(editor(), "DBEdit1")->text(); });
        f.B_NovoClick();
        EXPECT_EQ(empresa.toStdString(), c.esperada) << c.escolhida;
    }
}
