// The requisition editor's rules on screen, over the list that opens it and
// the demo data: the date lock of the installation setting, the delivery date
// against the requisition date on a day that is not today, an approved
// requisition locked, one in a purchase process keeping its material and
// quantity, the employee flag for the account, the type turned back to
// direct application, and the shorter form of a unified chart.
#include "requisition_screens_fixture.h"

#include <QRadioButton>

namespace {

class EditorRules : public RequisitionScreens {
protected:
    // Runs the steps in the editor opened by "&Altera" on requisition `numero`.
    void altera(int numero, const std::function<void(TF_Detalhe_Solicitacao_Compra2_Novo &, QDialog *)> &passos)
    {
        if (!lista)
            abre();
        todasAsSituacoes();
        ASSERT_TRUE(lista->Q_Solicitacao_Compra->locate("NUMERO_SOLICITACAO", {db::Value(numero)})) << numero;
        noModal([&](QDialog *d) {
            passos(editor(), d);
            prompts->answer(ui::Answer::No); // the close question: drop the changes
        });
        lista->B_Altera->click();
    }
    // Runs the steps in the editor of a new requisition.
    void nova(const std::function<void(TF_Detalhe_Solicitacao_Compra2_Novo &, QDialog *)> &passos)
    {
        if (!lista)
            abre();
        noModal([&](QDialog *d) {
            passos(editor(), d);
            prompts->answer(ui::Answer::No);
        });
        lista->B_NovoClick();
    }
    db::Field &campo(const char *nome) { return lista->Q_Solicitacao_Compra->fieldByName(QLatin1String(nome)); }
    static QRadioButton *tipo(TF_Detalhe_Solicitacao_Compra2_Novo &e, int i)
    {
        const auto botoes = e.AdrockDBRadioGroup1->findChildren<QRadioButton *>();
        return i < botoes.size() ? botoes[i] : nullptr;
    }
    // Every control the requester types or searches in.
    static std::vector<std::pair<const char *, QWidget *>> controles(TF_Detalhe_Solicitacao_Compra2_Novo &e)
    {
        return {{"date", e.AdrockDBDateTimeEdit1}, {"type", e.AdrockDBRadioGroup1}, {"company", e.DBEdit1},
                {"company search", e.b_Empresa},   {"material", e.DBEdit2},         {"material search", e.SpeedButton6},
                {"quantity", e.DBEdit3},           {"brand", e.DBEdit5},            {"delivery", e.AdrockDBDateTimeEdit2},
                {"requester", e.DBEdit11},         {"warehouse", e.DBEdit13},       {"notes", e.DBMemo1},
                {"internal", e.DBMemo2},           {"priority", e.DBCheckBox1},     {"cost object", e.DBEdit12},
                {"account", e.DBEdit14},           {"account search", e.SpeedButton5}};
    }
};

// Requisition 50 (material 1009) waits for approval outside any process;
// 49 (1008) is approved; 11 (5006) is in process 2026/3.
constexpr int kPendente = 50, kAprovada = 49, kEmProcesso = 11;

} // namespace

TEST_F(EditorRules, TheRequisitionDateIsTypedOnlyWhenTheSettingAllowsIt)
{
    const struct {
        const char *valor;
        bool somenteLeitura;
    } casos[] = {{"0", true}, {"1", false}};
    for (const auto &c : casos) {
        exec(admin.get(), std::string("UPDATE norva.config_norva SET data_solicitacao_compra = ") + c.valor);
        nova([&](TF_Detalhe_Solicitacao_Compra2_Novo &e, QDialog *) {
            EXPECT_EQ(e.AdrockDBDateTimeEdit1->isReadOnly(), c.somenteLeitura) << c.valor;
        });
        altera(kPendente, [&](TF_Detalhe_Solicitacao_Compra2_Novo &e, QDialog *) {
            EXPECT_EQ(e.AdrockDBDateTimeEdit1->isReadOnly(), c.somenteLeitura) << c.valor;
        });
    }
}

// A requisition of 10/05/2030 at 10:30, not of today: its delivery on the
// same day is accepted, one day earlier refused.
TEST_F(EditorRules, DeliveryOnTheRequisitionsDayIsAcceptedTheDayBeforeRefused)
{
    exec(admin.get(), "UPDATE norva.config_norva SET utiliza_lead_time = 0");
    exec(admin.get(), "UPDATE norva_mat.solicitacao_compra SET data = TIMESTAMP '2030-05-10 10:30', "
                      "previsao_entrega = DATE '2030-05-20' WHERE numero_solicitacao = " +
                          std::to_string(kPendente));
    altera(kPendente, [&](TF_Detalhe_Solicitacao_Compra2_Novo &e, QDialog *d) {
        EXPECT_EQ(e.AdrockDBDateTimeEdit1->text(), "10/05/2030");
        digita(e.AdrockDBDateTimeEdit2, "09/05/2030");
        prompts->clear();
        e.B_Grava->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(mensagens(), QStringList{"A data de solicitação (10/05/2030)\nnão pode ser maior do que a\n"
                                           "data prevista para entrega (09/05/2030)."});
        digita(e.AdrockDBDateTimeEdit2, "10/05/2030");
        prompts->clear();
        e.B_Grava->click();
        EXPECT_FALSE(d->isVisible()) << mensagens().join('|').toStdString() << erros.join('|').toStdString();
    });
    EXPECT_EQ(valor("SELECT previsao_entrega FROM norva_mat.solicitacao_compra WHERE numero_solicitacao = " +
                    std::to_string(kPendente)),
              "2030-05-10");
    EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
}

TEST_F(EditorRules, AnApprovedRequisitionIsLockedAPendingOneIsNot)
{
    altera(kAprovada, [&](TF_Detalhe_Solicitacao_Compra2_Novo &e, QDialog *) {
        for (const auto &[nome, w] : controles(e))
            EXPECT_FALSE(w->isEnabled()) << "approved: " << nome;
        EXPECT_TRUE(e.B_Sair->isEnabled());
    });
    altera(kPendente, [&](TF_Detalhe_Solicitacao_Compra2_Novo &e, QDialog *) {
        for (const auto &[nome, w] : controles(e))
            if (w != e.AdrockDBRadioGroup1) { // the type is chosen only for a new requisition
                EXPECT_TRUE(w->isEnabled()) << "pending: " << nome;
            }
    });
    // Closed, everything is free again for the next requisition.
    nova([&](TF_Detalhe_Solicitacao_Compra2_Novo &e, QDialog *) {
        for (const auto &[nome, w] : controles(e))
            EXPECT_TRUE(w->isEnabled()) << "new: " << nome;
    });
}

TEST_F(EditorRules, ARequisitionInAProcessKeepsItsMaterialAndQuantity)
{
    exec(admin.get(), "UPDATE norva_mat.solicitacao_compra SET aprovado = 'P' WHERE numero_solicitacao = " +
                          std::to_string(kEmProcesso));
    altera(kEmProcesso, [&](TF_Detalhe_Solicitacao_Compra2_Novo &e, QDialog *) {
        EXPECT_EQ(e.DBEdit2->text(), "5006");
        for (QWidget *w : std::initializer_list<QWidget *>{e.DBEdit2, e.DBEdit3, e.SpeedButton6})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        for (QWidget *w : std::initializer_list<QWidget *>{e.DBEdit5, e.DBMemo1, e.AdrockDBDateTimeEdit2, e.DBEdit13})
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    });
    altera(kPendente, [&](TF_Detalhe_Solicitacao_Compra2_Novo &e, QDialog *) {
        for (QWidget *w : std::initializer_list<QWidget *>{e.DBEdit2, e.DBEdit3, e.SpeedButton6})
            EXPECT_TRUE(w->isEnabled()) << "outside a process: " << w->objectName().toStdString();
    });
}

TEST_F(EditorRules, TheEmployeeFlagDecidesWhetherTheAccountMayChange)
{
    const struct {
        const char *flag;
        bool muda;
    } casos[] = {{"1", true}, {"0", false}};
    for (const auto &c : casos) {
        exec(admin.get(), std::string("UPDATE norva_rh.funcionario SET alterar_empenho_solicit_compra = ") + c.flag +
                              " WHERE username = 'COMPRADOR'");
        altera(kPendente, [&](TF_Detalhe_Solicitacao_Compra2_Novo &e, QDialog *) {
            EXPECT_EQ(e.DBEdit14->isEnabled(), c.muda) << c.flag;
            EXPECT_EQ(e.SpeedButton5->isEnabled(), c.muda) << c.flag;
            EXPECT_TRUE(e.DBEdit12->isEnabled()) << c.flag;
        });
    }
}

TEST_F(EditorRules, EstoqueForADirectApplicationMaterialTurnsBackWithAWarning)
{
    nova([&](TF_Detalhe_Solicitacao_Compra2_Novo &e, QDialog *) {
        QRadioButton *estoque = tipo(e, 0), *direta = tipo(e, 1);
        ASSERT_TRUE(estoque && direta);
        EXPECT_EQ(estoque->text(), "Estoque");
        direta->click();
        EXPECT_EQ(campo("TIPO").asString(), "2");
        EXPECT_TRUE(e.edtOrdemServico->isEnabled()) << "a service order for a direct application";
        // A stock material may go either way.
        campo("CODIGO_MATERIAL").setValue(db::Value(1001));
        prompts->clear();
        estoque->click();
        EXPECT_EQ(campo("TIPO").asString(), "1");
        EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join('|').toStdString();
        EXPECT_FALSE(e.edtOrdemServico->isEnabled());
        direta->click();
        // A direct-application material does not.
        campo("CODIGO_MATERIAL").setValue(db::Value(3001));
        estoque->click();
        EXPECT_EQ(campo("TIPO").asString(), "2");
        EXPECT_EQ(e.AdrockDBRadioGroup1->value(), "2");
        EXPECT_EQ(mensagens(), QStringList{"Para o material informado, o tipo de Aplicação deve ser Direta."});
    });
}

// The form's height follows its layout: without the box it is shorter by it.
// The layout settles on posted events, so each height is waited for.
TEST_F(EditorRules, AUnifiedChartHidesTheClassificationOfAStockRequisition)
{
    exec(admin.get(), "UPDATE norva.config_norva SET plano_contas_unificado = 1");
    int curta = 0, alta = 0;
    nova([&](TF_Detalhe_Solicitacao_Compra2_Novo &e, QDialog *) {
        EXPECT_EQ(e.Label15->text(), "Conta Contábil");
        EXPECT_TRUE(e.GroupBox1->isHidden());
        QTest::qWait(0);
        curta = e.height();
        QRadioButton *estoque = tipo(e, 0), *direta = tipo(e, 1);
        ASSERT_TRUE(estoque && direta);
        direta->click();
        EXPECT_FALSE(e.GroupBox1->isHidden());
        EXPECT_TRUE(QTest::qWaitFor([&] { return e.height() >= curta + e.GroupBox1->height(); }, 2000))
            << curta << " " << e.height();
        alta = e.height();
        estoque->click();
        EXPECT_TRUE(e.GroupBox1->isHidden());
        EXPECT_TRUE(QTest::qWaitFor([&] { return e.height() == curta; }, 2000)) << curta << " " << e.height();
        EXPECT_FALSE(e.contextoGravacao().classificacaoEmUso) << "the save asks for no account";
    });
    exec(admin.get(), "UPDATE norva.config_norva SET plano_contas_unificado = 0");
    nova([&](TF_Detalhe_Solicitacao_Compra2_Novo &e, QDialog *) {
        EXPECT_EQ(e.Label15->text(), "Empenho");
        EXPECT_FALSE(e.GroupBox1->isHidden());
        EXPECT_TRUE(QTest::qWaitFor([&] { return e.height() == alta; }, 2000)) << alta << " " << e.height();
        EXPECT_TRUE(e.contextoGravacao().classificacaoEmUso);
    });
}

// Without a material every figure of the stock panel reads "0.00" and the
// pending button hides; with one, the figures are formatted.
TEST_F(EditorRules, TheEmptyStockPanel)
{
    nova([&](TF_Detalhe_Solicitacao_Compra2_Novo &e, QDialog *) {
        for (QLabel *l : {e.stEstoqueInicial, e.stEstoqueMinimo, e.stEstoqueMaximo, e.stConsumoAtual,
                          e.stConsumoAnterior, e.stConsumoTrimestral, e.stSolicitacoesPendentes, e.stOrdensPendentes,
                          e.stPrecoUltimaCompra})
            EXPECT_EQ(l->text(), "0.00") << l->objectName().toStdString();
        EXPECT_TRUE(e.B_SolicitacoesPendentes->isHidden());
    });
    altera(kPendente, [&](TF_Detalhe_Solicitacao_Compra2_Novo &e, QDialog *) {
        EXPECT_TRUE(e.stEstoqueMinimo->text().contains(',')) << e.stEstoqueMinimo->text().toStdString();
    });
}

// "&Ok" on a new direct-application material with only its unit or only its
// family chosen does not drop them silently: the database refuses the
// incomplete row, the dialog stays, and the completed row is saved.
TEST_F(EditorRules, AnIncompleteDirectApplicationMaterialIsRefusedNotDropped)
{
    const struct {
        const char *caso;
        bool unidade, familia;
    } casos[] = {{"unit only", true, false}, {"family only", false, true}};
    for (const auto &c : casos) {
        const std::string materiais = valor("SELECT count(*) FROM norva_mat.material");
        TF_Material_Aplicacao_Novo dialogo;
        noModal([&](QDialog *d) {
            if (c.unidade) {
                dialogo.DBLookupComboBox1->setCurrentIndex(dialogo.DBLookupComboBox1->findData("UN"));
                emit dialogo.DBLookupComboBox1->activated(dialogo.DBLookupComboBox1->currentIndex());
            }
            if (c.familia)
                digita(dialogo.DBEdit2, "3");
            erros.clear();
            dialogo.B_Sair->click();
            EXPECT_TRUE(d->isVisible()) << c.caso;
            EXPECT_EQ(erros.size(), 1) << c.caso;
            EXPECT_EQ(valor("SELECT count(*) FROM norva_mat.material"), materiais) << c.caso;
            // Completed, it goes.
            digita(dialogo.DBEdit11, QString("SUPORTE ") + c.caso);
            if (!c.unidade) {
                dialogo.DBLookupComboBox1->setCurrentIndex(dialogo.DBLookupComboBox1->findData("UN"));
                emit dialogo.DBLookupComboBox1->activated(dialogo.DBLookupComboBox1->currentIndex());
            }
            digita(dialogo.DBEdit2, "3");
            digita(dialogo.DBEdit3, "3");
            erros.clear();
            dialogo.B_Sair->click();
            EXPECT_FALSE(d->isVisible()) << c.caso << erros.join('|').toStdString();
        });
        dialogo.exec();
        EXPECT_GT(dialogo.materialCriado(), 0) << c.caso;
        EXPECT_EQ(valor("SELECT concat_ws('/', nome, codigo_unidade_medida, aplicacao_direta) FROM norva_mat.material "
                        "WHERE codigo_material = " +
                        std::to_string(dialogo.materialCriado())),
                  std::string("SUPORTE ") + c.caso + "/UN/1");
    }
    // Nothing typed: nothing saved, and no error.
    TF_Material_Aplicacao_Novo vazio;
    noModal([&](QDialog *) { vazio.B_Sair->click(); });
    erros.clear();
    vazio.exec();
    EXPECT_EQ(vazio.materialCriado(), 0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
}

// The delivery date of a new requisition counts the material's lead time
// (7 days for 1001) from the requisition's date, typed here as 10/05/2030,
// not from today; without lead times it is cleared and must be typed.
TEST_F(EditorRules, LeadTimeCountsFromTheRequisitionsDate)
{
    const struct {
        const char *usa;
        const char *previsao;
        bool travada;
    } casos[] = {{"1", "17/05/2030", true}, {"0", "", false}};
    for (const auto &c : casos) {
        exec(admin.get(), std::string("UPDATE norva.config_norva SET utiliza_lead_time = ") + c.usa);
        prompts->answer(ui::Answer::Yes); // pending purchases of the material: go on
        nova([&](TF_Detalhe_Solicitacao_Compra2_Novo &e, QDialog *) {
            digita(e.AdrockDBDateTimeEdit1, "10/05/2030");
            digita(e.DBEdit13, "1");
            digita(e.DBEdit2, "1001");
            digita(e.DBEdit3, "10");
            EXPECT_EQ(e.DBEdit4->text(), "PAPEL SULFITE A4 75G 210X297MM") << mensagens().join('|').toStdString();
            EXPECT_EQ(e.AdrockDBDateTimeEdit2->typed(), c.previsao) << c.usa;
            EXPECT_EQ(e.AdrockDBDateTimeEdit2->isEnabled(), !c.travada) << c.usa;
        });
    }
}

// The material's name, family, group and unit are shown whole, also a long
// family name (the old line of three cut "MATERIAL DE ESCRITORIO").
TEST_F(EditorRules, TheMaterialsNamesAreShownWhole)
{
    exec(admin.get(), "UPDATE norva_mat.material SET nome = 'CANETA ESFEROGRAFICA PRETA PONTA FINA 1.0MM' "
                      "WHERE codigo_material = 1007");
    altera(3, [&](TF_Detalhe_Solicitacao_Compra2_Novo &e, QDialog *) {
        e.show();
        QApplication::processEvents();
        ASSERT_EQ(e.DBEdit6->text(), "MATERIAL DE ESCRITORIO");
        for (TDBEdit *campo : {e.DBEdit4, e.DBEdit6, e.DBEdit9, e.DBEdit10}) {
            const QMargins m = campo->textMargins();
            EXPECT_LE(campo->fontMetrics().horizontalAdvance(campo->text()) + m.left() + m.right() + 8,
                      campo->contentsRect().width())
                << campo->objectName().toStdString() << " " << campo->text().toStdString();
        }
    });
}

// Leaving the cost object: an unknown code is told as unknown and as not
// active, an inactive one as not active, and both keep the focus; an active
// one shows its description (the demo's objects 20 and 90).
TEST_F(EditorRules, TheCostObjectIsCheckedWhenItsFieldIsLeft)
{
    const struct {
        const char *codigo;
        QStringList mensagens;
        std::vector<ui::MessageKind> tipos;
        const char *descricao;
    } casos[] = {
        {"77",
         {"Objeto de Custo Inexistente !", "Objeto de Custo não esta Ativo!!"},
         {ui::MessageKind::Error, ui::MessageKind::Warning},
         ""},
        {"90", {"Objeto de Custo não esta Ativo!!"}, {ui::MessageKind::Warning}, "PROJETO ENCERRADO"},
        {"20", {}, {}, "PRODUCAO - MARCENARIA"},
    };
    for (const auto &c : casos) {
        altera(kPendente, [&](TF_Detalhe_Solicitacao_Compra2_Novo &e, QDialog *) {
            ASSERT_FALSE(e.GroupBox1->isHidden());
            digita(e.DBEdit12, c.codigo);
            prompts->clear();
            e.DBEdit5->setFocus();
            QCoreApplication::processEvents();
            EXPECT_EQ(mensagens(), c.mensagens) << c.codigo;
            std::vector<ui::MessageKind> tipos;
            for (const auto &a : prompts->asked())
                tipos.push_back(a.kind);
            EXPECT_EQ(tipos, c.tipos) << c.codigo;
            EXPECT_EQ(e.Label17->text(), c.descricao) << c.codigo;
            EXPECT_EQ(e.DBEdit12->hasFocus(), !c.mensagens.isEmpty()) << c.codigo;
        });
    }
}
