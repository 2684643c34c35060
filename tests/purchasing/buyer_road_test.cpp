// The buyer's road through the real program: from the process list a new
// process, its requisitions (one bringing a contract supplier), participants
// from the picker, their headers and prices, closed; the winners settled and
// changed; the purchase closed into orders, released, undone and released
// again. And the side roads that broke it: a participant added and removed
// before the winners, the map reopened on a process with fewer columns than
// the one before, a release or an undo the server refuses. After each step
// what the server holds and what the screens show.
#include "form_controls.h"
#include "map_module_fixture.h"

#include "framework/TDBEdit.h"
#include "framework/TF_Preview.h"
#include "platform/ui/translation.h"
#include "purchasing/order_sending/TF_CotacaoCompraEnviarOrdemCompra.h"
#include "purchasing/purchase_closing/TF_CotacaoCompraDetalheFechamento.h"
#include "purchasing/justification/JustificationDialog.h"
#include "purchasing/requisition_picker/RequisitionPicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <optional>

using tavolin::test::control;

namespace {

const char *const kEstrada = "ESTRADA DO COMPRADOR";
const char *const kEscritorio = "MATERIAL DE ESCRITORIO - REPOSICAO MENSAL"; // no participant yet

class BuyerRoad : public QuotationMap {
protected:
    // The module installs its own error handler when the list starts: these
    // errors are collected from then on instead of reaching the error form.
    std::optional<CapturedErrors> capturados;
    const QStringList &erros() { return capturados->messages(); }
    TF_CotacaoCompra &lista()
    {
        TF_CotacaoCompra &f = list();
        if (!capturados)
            capturados.emplace();
        return f;
    }

    std::string valor(const std::string &sql) { return scalar(admin.get(), sql); }
    std::string doProcesso(const char *descricao, const std::string &coluna)
    {
        return valor("SELECT " + coluna + " FROM norva_mat.processo_compra WHERE descricao LIKE '" + descricao + "%'");
    }
    std::string ordens(const char *descricao)
    {
        return valor("SELECT count(*) FROM norva_mat.ordem_compra o JOIN norva_mat.processo_compra p USING "
                     "(ano_processo, numero_processo) WHERE p.descricao LIKE '" +
                     std::string(descricao) + "%'");
    }
    std::string participantes(const char *descricao, const char *coluna)
    {
        return valor(std::string("SELECT string_agg(") + coluna +
                     ", ' ' ORDER BY cf.ordem) FROM norva_mat.cotacao_compra_fornecedor cf JOIN "
                     "norva_mat.cotacao_compra c USING (id_cotacao_compra) JOIN norva_mat.processo_compra p USING "
                     "(ano_processo, numero_processo) WHERE p.descricao LIKE '" +
                     descricao + "%'");
    }
    QString situacaoNaLista()
    {
        return F_CotacaoCompra ? F_CotacaoCompra->Q_Maintable->fieldByName("SITUACAO_COMPRA").asString() : QString();
    }

    // "Incluir Solicitação" with the pending requisitions of these materials
    // of family 1, group 2.
    static void incluiSolicitacoes(TF_CotacaoCompraDetalhe &m, std::initializer_list<int> materiais)
    {
        std::vector<int> escolhidos(materiais);
        noModal([escolhidos](QDialog *d) {
            auto *s = dynamic_cast<TF_CotacaoCompraDetalheSolicitacao *>(d);
            ASSERT_NE(s, nullptr);
            db::Query *familias = control<TDBGrid>(*s, "DBGrid3")->dataSet();
            ASSERT_NE(familias, nullptr);
            ASSERT_TRUE(familias->locate("CODIGO_FAMILIA;CODIGO_GRUPO", {db::Value(1), db::Value(2)}));
            TDBGrid *grade = control<TDBGrid>(*s, "DBGrid1");
            db::Query *pendentes = grade->dataSet();
            ASSERT_NE(pendentes, nullptr);
            grade->clearSelection();
            for (int material : escolhidos) {
                ASSERT_TRUE(pendentes->locate("CODIGO_MATERIAL", {db::Value(material)})) << material;
                grade->selectionModel()->select(grade->model()->index(pendentes->currentRow(), 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
            s->B_OK->click();
        });
        control<QToolButton>(m, "b_AdicionaSolicitacao")->click();
    }

    // The terms a participant must have before it closes, through its header.
    static void prazos(TF_CotacaoCompraDetalhe &m, int n, double frete)
    {
        ASSERT_NE(m.coluna(n), nullptr) << n;
        db::Query &f = m.coluna(n)->Q_Fornecedor();
        f.edit();
        f.fieldByName("PRAZO_ENTREGA").setValue(db::Value(10));
        f.fieldByName("ID_CONDICAO_PAGAMENTO_COMPRA").setValue(db::Value(2));
        if (frete > 0) {
            f.fieldByName("TIPO_FRETE").setValue(db::Value(QStringLiteral("F")));
            f.fieldByName("VALOR_FRETE").setValue(db::Value(frete));
        }
        f.post();
    }

    // A "%" discount typed in participant n's header; leaving the header saves it.
    static void descontoPercentual(TF_CotacaoCompraDetalhe &m, int n, const char *desconto)
    {
        ASSERT_NE(m.coluna(n), nullptr) << n;
        ParticipantColumn &c = *m.coluna(n);
        if (!m.isActiveWindow()) {
            m.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&m));
        }
        control<TDBEdit>(c, "edtDesconto")->setFocus();
        control<TDBEdit>(c, "edtDesconto")->setText(QString::fromLatin1(desconto));
        control<TDBEdit>(c, "edtDesconto")->setModified(true);
        const int porcento = control<QComboBox>(c, "edtTipoDesconto")->findText(QStringLiteral("%"));
        control<QComboBox>(c, "edtTipoDesconto")->setCurrentIndex(porcento);
        emit control<QComboBox>(c, "edtTipoDesconto")->activated(porcento);
        control<TDBEdit>(m, "DBEdit2")->setFocus();
        QApplication::processEvents();
        QApplication::processEvents();
    }

    // A unit price typed in participant n's grid for the material.
    static void preco(TF_CotacaoCompraDetalhe &m, int n, int material, double unitario)
    {
        const QModelIndex celula = cell(m, material, QStringLiteral("VALOR_UNITARIO_%1").arg(n));
        EXPECT_TRUE(m.materiais().setData(celula, QString::number(unitario).replace('.', ',')));
        m.AtualizaDadosMateriais();
    }

    static bool encerra(TF_CotacaoCompraDetalhe &m, int n)
    {
        ParticipantColumn *c = m.coluna(n);
        EXPECT_NE(c, nullptr) << n;
        return c && ui::guarded([&] { c->closeOrReopen(); });
    }

    // "&Fechar Compra" / "&Reabrir Compra" answered Yes, with passos run in
    // the closing window it opens.
    void fechamento(TF_CotacaoCompraDetalhe &m, std::function<void(TF_CotacaoCompraDetalheFechamento &)> passos)
    {
        noModal([passos](QDialog *d) {
            auto *f = dynamic_cast<TF_CotacaoCompraDetalheFechamento *>(d);
            ASSERT_NE(f, nullptr);
            passos(*f);
        });
        prompts->answer(ui::Answer::Yes);
        control<QToolButton>(m, "b_FecharCotacao")->click();
    }
    void libera(TF_CotacaoCompraDetalheFechamento &f)
    {
        prompts->answer(ui::Answer::Yes);
        control<QToolButton>(f, "btnEnviarParaAprovacao")->click();
    }
    void desfaz(TF_CotacaoCompraDetalheFechamento &f)
    {
        prompts->answer(ui::Answer::Yes);
        control<QToolButton>(f, "btnDesfazerFechamento")->click();
    }
};

} // namespace

TEST_F(BuyerRoad, FromANewProcessToTheReleasedOrders)
{
    TF_CotacaoCompra &processos = lista();
    QTimer::singleShot(0, [] {
        TDBEdit *descricao = control<TDBEdit>(*F_CotacaoCompraDetalhe, "DBEdit2");
        descricao->setFocus();
        descricao->setText(kEstrada);
        descricao->setModified(true);
        F_CotacaoCompraDetalhe->B_Grava->click();
    });
    processos.B_NovoClick();
    ASSERT_EQ(doProcesso(kEstrada, "count(*)"), "1");

    inMap(kEstrada, [&](TF_CotacaoCompraDetalhe &m) {
        // Pencils, the one approved requisition of the group, bring the stationer's contract.
        incluiSolicitacoes(m, {1008});
        ASSERT_EQ(shownColumns(m), 1);
        EXPECT_EQ(control<QLabel>(m, "txtRazaoFornecedor", 1)->text(), "PAPELARIA CENTRAL");
        EXPECT_EQ(participantes(kEstrada, "cf.codigo_fornecedor::text"), "10");
        // The server wrote rows the screen holds: the next save starts from them.
        control<TDBEdit>(m, "DBEdit2")->setText(QString::fromLatin1(kEstrada) + " - LAPIS");
        control<TDBEdit>(m, "DBEdit2")->setModified(true);
        EXPECT_TRUE(ui::guarded([&] {
            m.Grava();
            m.Altera();
        }));
        EXPECT_EQ(doProcesso(kEstrada, "descricao"), "ESTRADA DO COMPRADOR - LAPIS");
        EXPECT_EQ(erros(), QStringList{});

        // Two more from the picker, one quoting in dollars.
        escolheNoSeletor(true, {17});
        control<QToolButton>(m, "btnAdicionaFornecedor")->click();
        escolheNoSeletor(false, {19});
        control<QToolButton>(m, "btnAdicionaFornecedor")->click();
        ASSERT_EQ(shownColumns(m), 3);
        EXPECT_EQ(participantes(kEstrada, "cf.codigo_fornecedor::text"), "10 17 19");
        // New participants have sent no proposal yet: no status picture.
        for (int n : {1, 2, 3})
            ASSERT_NE(m.coluna(n), nullptr) << n;
        for (int n : {2, 3})
            EXPECT_TRUE(m.coluna(n)->imgFornecedor->toolTip().isEmpty()) << n;
        db::Query &dolar = m.coluna(2)->Q_Fornecedor();
        dolar.edit();
        dolar.fieldByName("CODIGO_MOEDA").setValue(db::Value(2));
        dolar.post();

        // Headers, prices, and every participant closed.
        prazos(m, 1, 0);
        prazos(m, 2, 25);
        prazos(m, 3, 0);
        EXPECT_EQ(participantes(kEstrada, "coalesce(cf.valor_frete, 0)::text"), "0.00 25.00 0.00");
        // The second participant's 5% discount, typed in its header and left.
        descontoPercentual(m, 2, "5");
        EXPECT_EQ(participantes(kEstrada, "cf.desconto::text || cf.tipo_desconto"), "0.0000P 5.0000P 2.0000P");
        for (const auto &[n, lapis] : {std::pair{1, 0.6}, {2, 0.2}, {3, 0.7}})
            preco(m, n, 1008, lapis);
        // A quantity typed shows formatted at once, as the stored ones.
        const QModelIndex quantidade = cell(m, 1008, "QUANTIDADE_COMPRA_2");
        EXPECT_TRUE(m.materiais().setData(quantidade, "144"));
        EXPECT_EQ(m.materiais().data(quantidade).toString(), "144,0000");
        m.AtualizaDadosMateriais();
        for (int n = 1; n <= 3; ++n) {
            prompts->answer(ui::Answer::Yes);
            EXPECT_TRUE(encerra(m, n)) << n << erros().join("|").toStdString();
        }
        EXPECT_EQ(participantes(kEstrada, "cf.encerrada::text"), "1 1 1");
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(m.coluna(n)->imgFornecedor->toolTip(), "Cotação encerrada") << n;

        // The winners.
        prompts->answer(ui::Answer::Yes);
        control<QToolButton>(m, "b_vencedor")->click();
        EXPECT_EQ(control<QToolButton>(m, "b_vencedor")->text(), "Limpar Venced&or");
        EXPECT_NE(valor("SELECT count(*) FROM norva_mat.cotacao_compra_material cm JOIN "
                        "norva_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor) JOIN "
                        "norva_mat.cotacao_compra c USING (id_cotacao_compra) JOIN norva_mat.processo_compra p "
                        "USING (ano_processo, numero_processo) WHERE p.descricao LIKE 'ESTRADA%' AND cm.vencedor = 1"),
                  "0");

        // The pencils' win moved to the third participant, with its justification.
        ASSERT_TRUE(m.dados().Q_Material().locate("CODIGO_MATERIAL", {db::Value(1008)}));
        noModal([](QDialog *) {
            auto *justificativa =
                dynamic_cast<TF_CotacaoCompraDetalheJustificativa *>(QApplication::activeModalWidget());
            ASSERT_NE(justificativa, nullptr);
            control<QPlainTextEdit>(*justificativa, "Memo1")->setPlainText("MELHOR PRAZO DE ENTREGA");
            justificativa->B_OK->click();
        });
        prompts->answer(ui::Answer::Yes);
        m.coluna(3)->btnVencedor->click();
        EXPECT_EQ(valor("SELECT string_agg(cf.codigo_fornecedor::text, ' ') FROM norva_mat.cotacao_compra_material cm "
                        "JOIN norva_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor) JOIN "
                        "norva_mat.cotacao_compra c USING (id_cotacao_compra) JOIN norva_mat.processo_compra p "
                        "USING (ano_processo, numero_processo) WHERE p.descricao LIKE 'ESTRADA%' AND cm.vencedor = 1"),
                  "19");

        // Closed into orders and released: one unit; the list shows it.
        QStringList abas;
        QString totalParcelas;
        fechamento(m, [&](TF_CotacaoCompraDetalheFechamento &f) {
            for (int i = 0; i < control<QTabBar>(f, "tabOC")->count(); ++i)
                abas << control<QTabBar>(f, "tabOC")->tabText(i);
            totalParcelas = control<QLabel>(f, "lblTotalParcelas")->text();
            libera(f);
            EXPECT_FALSE(f.isVisible()) << erros().join("|").toStdString();
        });
        EXPECT_FALSE(abas.isEmpty());
        EXPECT_TRUE(totalParcelas.contains(',')) << totalParcelas.toStdString();
        EXPECT_EQ(ordens(kEstrada), std::to_string(abas.size()));
        EXPECT_EQ(doProcesso(kEstrada, "situacao"), "E");
        EXPECT_EQ(situacaoNaLista(), "Liberado Aprovação");
        EXPECT_TRUE(control<QCheckBox>(processos, "ckbLiberadoAprovacao")->isChecked());
        EXPECT_EQ(control<QToolButton>(m, "b_FecharCotacao")->text(), "&Reabrir Compra");
        EXPECT_EQ(erros(), QStringList{});

        // Undone: no order, the process pending again, the map can close it again.
        fechamento(m, [&](TF_CotacaoCompraDetalheFechamento &f) {
            desfaz(f);
            EXPECT_FALSE(f.isVisible());
        });
        EXPECT_EQ(ordens(kEstrada), "0");
        EXPECT_EQ(doProcesso(kEstrada, "situacao"), "D");
        EXPECT_EQ(situacaoNaLista(), "Pendente");
        EXPECT_EQ(control<QToolButton>(m, "b_FecharCotacao")->text(), "&Fechar Compra");
        EXPECT_TRUE(control<QToolButton>(m, "b_vencedor")->isEnabled());

        // Closed and released again.
        fechamento(m, [&](TF_CotacaoCompraDetalheFechamento &f) { libera(f); });
        EXPECT_EQ(ordens(kEstrada), std::to_string(abas.size()));
        EXPECT_EQ(situacaoNaLista(), "Liberado Aprovação");
        EXPECT_EQ(erros(), QStringList{});
    });
    // Leaving the map saves nothing stale.
    EXPECT_EQ(erros(), QStringList{});
    EXPECT_EQ(doProcesso(kEstrada, "situacao"), "E");

    // The approver (another program) approves the orders; "Enviar O.C." renders
    // the e-mailed ones to PDF and queues them, previews the printed ones, and
    // says what it did.
    exec(admin.get(), "UPDATE norva_mat.ordem_compra o SET aprovado = 'S', data_aprovado = current_date FROM "
                      "norva_mat.processo_compra p WHERE (p.ano_processo, p.numero_processo) = "
                      "(o.ano_processo, o.numero_processo) AND p.descricao LIKE 'ESTRADA%'");
    control<QCheckBox>(processos, "ckbAprovado")->setChecked(true);
    processos.B_LocalizaClick();
    ASSERT_TRUE(processos.Q_Maintable->locate("DESCRICAO", {db::Value("ESTRADA DO COMPRADOR - LAPIS")}));
    ASSERT_TRUE(control<QToolButton>(processos, "b_EnviarOrdemCompra")->isEnabled());
    // The sending window reads its orders while it is built: its steps wait for it.
    noModalDe<TF_CotacaoCompraEnviarOrdemCompra>([this](TF_CotacaoCompraEnviarOrdemCompra &e) {
        TF_CotacaoCompraEnviarOrdemCompra *envio = &e;
        control<QToolButton>(*envio, "b_SelecionarTodos")->click();
        db::Query &ordens = envio->dados().Q_Fornecedor;
        bool impressa = false;
        for (ordens.first(); !ordens.eof(); ordens.next())
            impressa = impressa || ordens.fieldByName("FORMA_ENVIO").asString() == "Impresso";
        if (impressa)
            noModalDe<TF_Preview>([](TF_Preview &p) { p.done(QDialog::Accepted); });
        prompts->answer(ui::Answer::Yes);
        control<QToolButton>(*envio, "b_Enviar")->click();
    });
    processos.b_EnviarOrdemCompraClick();
    EXPECT_EQ(erros(), QStringList{});
    EXPECT_EQ(valor("SELECT count(*) FROM norva_mat.ordem_compra o JOIN norva_mat.processo_compra p USING "
                    "(ano_processo, numero_processo) WHERE p.descricao LIKE 'ESTRADA%' AND o.enviada = 0"),
              "0");
    const std::string emails = valor("SELECT count(*) FROM norva.notificacao_anexo a JOIN norva.notificacao n USING "
                                     "(id_notificacao) WHERE a.nome_arquivo = 'ORDEM_COMPRA.PDF' AND "
                                     "substr(a.anexo, 1, 5) = '%PDF-'::bytea");
    const QStringList ditas = tavolin::test::messagesShown(*prompts);
    ASSERT_FALSE(ditas.isEmpty());
    EXPECT_EQ(ditas.last().toStdString(), "Ordens de compra enviadas: " + emails + " por e-mail (na fila de envio), " +
                                              std::to_string(std::stoi(ordens(kEstrada)) - std::stoi(emails)) +
                                              " impressa(s).");
}

// A release or an undo the server refuses leaves the orders and the process
// as they were, says why, and keeps the closing open.
TEST_F(BuyerRoad, ARefusedReleaseOrUndoChangesNothing)
{
    lista();
    const std::string antes = ordens(kLampadas);
    ASSERT_NE(antes, "0");
    inMap(kLampadas, [&](TF_CotacaoCompraDetalhe &m) {
        fechamento(m, [&](TF_CotacaoCompraDetalheFechamento &f) {
            exec(admin.get(), "UPDATE norva_mat.ordem_compra o SET enviada = 1, data_envio = current_date FROM "
                              "norva_mat.processo_compra p WHERE (p.ano_processo, p.numero_processo) = "
                              "(o.ano_processo, o.numero_processo) AND p.descricao = '" +
                                  std::string(kLampadas) + "'");
            libera(f);
            EXPECT_TRUE(f.isVisible());
            desfaz(f);
            EXPECT_TRUE(f.isVisible());
        });
    });
    // After the closing the list shows the processes released for approval too.
    EXPECT_TRUE(F_CotacaoCompra && control<QCheckBox>(*F_CotacaoCompra, "ckbLiberadoAprovacao")->isChecked());
    ASSERT_EQ(erros().size(), 2);
    EXPECT_TRUE(erros()[0].contains("já foi enviada")) << erros()[0].toStdString();
    EXPECT_TRUE(erros()[1].contains("Não é possível desfazer")) << erros()[1].toStdString();
    EXPECT_EQ(ordens(kLampadas), antes);
    EXPECT_EQ(doProcesso(kLampadas, "situacao"), "D");
}

// The second road: a participant added and removed, then the winners.
TEST_F(BuyerRoad, AParticipantAddedAndRemovedThenTheWinners)
{
    lista();
    inMap(kCozinhas, [&](TF_CotacaoCompraDetalhe &m) {
        const int antes = shownColumns(m);
        prompts->answer(ui::Answer::Yes);
        control<QToolButton>(m, "b_vencedor")->click(); // "Limpar Vencedor"
        ASSERT_EQ(control<QToolButton>(m, "b_vencedor")->text(), "&Obter Vencedor");
        escolheNoSeletor(false, {19});
        control<QToolButton>(m, "btnAdicionaFornecedor")->click();
        ASSERT_EQ(shownColumns(m), antes + 1);
        prompts->answer(ui::Answer::Yes);
        control<QToolButton>(m, "btnExcluiFornecedor", antes + 1)->click();
        ASSERT_EQ(shownColumns(m), antes);

        prompts->answer(ui::Answer::Yes);
        control<QToolButton>(m, "b_vencedor")->click();
        EXPECT_EQ(control<QToolButton>(m, "b_vencedor")->text(), "Limpar Venced&or");
    });
    EXPECT_EQ(erros(), QStringList{});
    EXPECT_EQ(tavolin::test::messagesShown(*prompts), QStringList{});
}

// A process with fewer participants than the one shown before: only its own
// columns are read, by "&Fechar Compra" as by "&Obter Vencedor".
TEST_F(BuyerRoad, TheMapReadsOnlyTheColumnsOfTheProcessOnScreen)
{
    lista();
    inMap(kDormitorios, [&](TF_CotacaoCompraDetalhe &m) { EXPECT_EQ(shownColumns(m), 5); });
    inMap(kCozinhas, [&](TF_CotacaoCompraDetalhe &m) {
        fechamento(m, [&](TF_CotacaoCompraDetalheFechamento &f) {
            ASSERT_EQ(control<QTabBar>(f, "tabOC")->count(), 1);
            // The dollar order's figures in the module's number format, as its grids.
            const auto figura = [&f](const char *nome) {
                auto *l = control<QWidget>(f, "pnlOrdem")->findChild<QLabel *>(nome);
                return l ? l->text().toStdString() : std::string("-");
            };
            EXPECT_EQ(figura("SUBTOTAL"), "1.097,42");
            EXPECT_EQ(figura("VALOR_FRETE"), "180,00");
            EXPECT_EQ(figura("TOTAL_ORDEM"), "1.332,29");
            EXPECT_EQ(control<QLabel>(f, "lblTotalParcelas")->text().toStdString(), "1.332,29");
        });
    });
    EXPECT_EQ(erros(), QStringList{});
    EXPECT_EQ(tavolin::test::messagesShown(*prompts), QStringList{});
}

// The Paraguayan company buys in Guarani: the Guarani participant's totals
// and the closed order's figures and instalments show whole amounts, the
// unit prices their decimals; beside a participant in dollars the lowest
// value and "Valor Ideal" are converted and keep two.
TEST_F(BuyerRoad, GuaraniAmountsAreWholeInTheMapAndTheClosing)
{
    exec(admin.get(), "INSERT INTO norva.usuario_empresa VALUES ('COMPRADOR', 3)");
    exec(host.get(), "SELECT pkg_norva.set_empresa(3)");
    const auto casas = [](const QString &texto, const char *decimais) {
        const QRegularExpression formato(QStringLiteral("^\\d{1,3}(\\.\\d{3})*") + QLatin1String(decimais) + "$");
        EXPECT_TRUE(formato.match(texto).hasMatch()) << texto.toStdString();
    };
    lista();
    inMap("HERRAJES - LINEA DE COCINAS", [&](TF_CotacaoCompraDetalhe &m) {
        ASSERT_EQ(participantRow("HERRAJES - LINEA DE COCINAS", 1, "codigo_moeda"), "4");
        casas(control<QLabel>(m, "txtValorTotal", 1)->text(), "");
        casas(cell(m, 5005, QStringLiteral("VALOR_TOTAL_1")).data().toString(), "");
        casas(cell(m, 5005, QStringLiteral("VALOR_UNITARIO_1")).data().toString(), ",00000");
        casas(cell(m, 5005, QStringLiteral("MENOR_VALOR")).data().toString(), ",\\d\\d");
        casas(control<QLabel>(m, "cxGrid5Footer")->text(), ",\\d\\d");
        fechamento(m, [&](TF_CotacaoCompraDetalheFechamento &f) {
            ASSERT_GE(control<QTabBar>(f, "tabOC")->count(), 1);
            auto *moeda = control<QWidget>(f, "pnlOrdem")->findChild<QLabel *>("DESCRICAO");
            ASSERT_NE(moeda, nullptr);
            EXPECT_EQ(moeda->text(), "GUARANI");
            for (const char *nome : {"SUBTOTAL", "VALOR_FRETE", "TOTAL_ORDEM"}) {
                auto *l = control<QWidget>(f, "pnlOrdem")->findChild<QLabel *>(nome);
                ASSERT_NE(l, nullptr) << nome;
                casas(l->text(), "");
            }
            casas(control<QLabel>(f, "lblTotalParcelas")->text(), "");
        });
    });
    EXPECT_EQ(erros(), QStringList{});
}

// The map asks in Portuguese only: in a Spanish session its question's
// buttons read in Portuguese too.
TEST_F(BuyerRoad, TheMapsQuestionsReadInOneLanguage)
{
    ui::TranslationDispatcher::instance().setLanguage(ui::Language::Spanish);
    struct Portugues {
        ~Portugues() { ui::TranslationDispatcher::instance().setLanguage(ui::Language::Portuguese); }
    } depois;
    lista();
    inMap(kLampadas, [&](TF_CotacaoCompraDetalhe &m) {
        prompts->answer(ui::Answer::No);
        control<QToolButton>(m, "b_FecharCotacao")->click();
        ASSERT_FALSE(prompts->asked().empty());
        EXPECT_EQ(prompts->asked().back().text, "Deseja reabrir a compra?");
        EXPECT_TRUE(prompts->asked().back().portugueseButtons);
    });
    EXPECT_EQ(erros(), QStringList{});
}

// ">|" shows the last participant's column whole, and the view stays there when
// the participants are read again; the bar moves by a column.
TEST_F(BuyerRoad, TheEndOfTheSuppliersShowsTheLastColumn)
{
    lista();
    inMap(kDormitorios, [&](TF_CotacaoCompraDetalhe &m) {
        m.resize(1200, 700);
        QApplication::processEvents();
        QScrollBar *barra = control<QScrollArea>(m, "ScrollBox1")->horizontalScrollBar();
        control<QToolButton>(m, "SpeedButton2")->click();
        ASSERT_NE(m.coluna(5), nullptr);
        QWidget *ultima = m.coluna(5)->pnlFornecedor;
        EXPECT_EQ(barra->value(), barra->maximum());
        EXPECT_LE(ultima->x() + ultima->width() - barra->value(), control<QScrollArea>(m, "ScrollBox1")->viewport()->width());
        EXPECT_EQ(barra->singleStep(), ultima->width());
        // Reading the participants again keeps the view where it was.
        const int fim = barra->value();
        control<QToolButton>(m, "B_Localiza")->click();
        EXPECT_EQ(barra->value(), fim);
        control<QToolButton>(m, "SpeedButton3")->click();
        EXPECT_EQ(barra->value(), 0);
    });
}

// The map opens maximised and can be resized.
TEST_F(BuyerRoad, TheMapIsMaximisedAndResizable)
{
    lista();
    inMap(kCozinhas, [&](TF_CotacaoCompraDetalhe &m) {
        EXPECT_TRUE(m.windowState() & Qt::WindowMaximized);
        EXPECT_NE(m.minimumSize(), m.maximumSize());
    });
}

// A participant in dollars added to a quotation in reais: "Valor Ideal"
// compares converted totals from then on. 50 R$ against US$ 10 (over R$ 50
// at any of the demo's rates) leaves the reais the lowest; removing the
// dollar participant compares reais alone again.
TEST_F(BuyerRoad, ValorIdealConvertsOnceAParticipantQuotesInAnotherCurrency)
{
    lista();
    inMap(kEscritorio, [&](TF_CotacaoCompraDetalhe &m) {
        db::Query &q = m.dados().Q_Material();
        escolheNoSeletor(false, {13});
        control<QToolButton>(m, "btnAdicionaFornecedor")->click();
        ASSERT_EQ(shownColumns(m), 1);
        ASSERT_FALSE(q.isEmpty());
        q.first();
        const int material = int(q.fieldByName("CODIGO_MATERIAL").asInteger());
        preco(m, 1, material, 50);
        escolheNoSeletor(false, {16});
        control<QToolButton>(m, "btnAdicionaFornecedor")->click();
        ASSERT_EQ(shownColumns(m), 2);
        EXPECT_EQ(control<QLabel>(m, "txtMoeda", 2)->text(), "DOLAR");
        preco(m, 2, material, 10);
        ASSERT_TRUE(q.locate("CODIGO_MATERIAL", {db::Value(material)}));
        const QString reais = q.fieldByName("VALOR_TOTAL_1").asString();
        EXPECT_EQ(q.fieldByName("MENOR_VALOR").asString(), reais);
        EXPECT_EQ(q.fieldByName("VALOR_TOTAL_CONVERTIDO_2").asString().toStdString(),
                  valor("SELECT round(" + q.fieldByName("VALOR_TOTAL_2").asString().toStdString() +
                        " * norva_fin.valor_indice(2, data_abertura), 2) FROM norva_mat.processo_compra WHERE "
                        "descricao = '" + kEscritorio + "'"));
        m.B_LocalizaClick();
        ASSERT_TRUE(q.locate("CODIGO_MATERIAL", {db::Value(material)}));
        EXPECT_EQ(q.fieldByName("MENOR_VALOR").asString(), reais);

        prompts->answer(ui::Answer::Yes);
        control<QToolButton>(m, "btnExcluiFornecedor", 2)->click();
        ASSERT_EQ(shownColumns(m), 1);
        ASSERT_TRUE(q.locate("CODIGO_MATERIAL", {db::Value(material)}));
        EXPECT_EQ(q.fieldByName("MENOR_VALOR").asString(), reais);
    });
    EXPECT_EQ(erros(), QStringList{});
}

// "Desfazer Fechamento" on a map opened on a closed purchase: once the
// orders are gone every button stands as when the map opens on the process,
// the winner buttons of each column enabled.
TEST_F(BuyerRoad, AfterTheUndoTheButtonsStandAsWhenTheMapOpens)
{
    const auto estado = [](TF_CotacaoCompraDetalhe &m) {
        QStringList botoes;
        for (int n = 1; n <= m.colunas().lastBuilt(); ++n)
            if (ParticipantColumn *c = m.coluna(n); c && !c->pnlFornecedor->isHidden())
                for (const char *nome : {"btnVencedor", "btnAlteraVencedor", "btnEncerrarCotacao", "btnExcluiFornecedor"})
                    botoes << QStringLiteral("%1%2:%3").arg(nome).arg(n).arg(control<QWidget>(m, nome, n)->isEnabled());
        for (const char *nome : {"b_vencedor", "b_FecharCotacao", "btnAdicionaFornecedor", "b_AdicionaSolicitacao",
                                 "b_EnviarConvite"})
            botoes << QStringLiteral("%1:%2").arg(nome).arg(control<QToolButton>(m, nome)->isEnabled());
        return botoes;
    };
    lista();
    QStringList depoisDeDesfazer;
    inMap(kLampadas, [&](TF_CotacaoCompraDetalhe &m) {
        fechamento(m, [&](TF_CotacaoCompraDetalheFechamento &f) { desfaz(f); });
        depoisDeDesfazer = estado(m);
        for (int n = 1; n <= m.colunas().lastBuilt(); ++n)
            if (ParticipantColumn *c = m.coluna(n); c && !c->pnlFornecedor->isHidden()) {
                EXPECT_TRUE(c->btnVencedor->isEnabled()) << n;
                EXPECT_TRUE(c->btnAlteraVencedor->isEnabled()) << n;
                EXPECT_TRUE(c->btnVencedor->isEnabledTo(&m)) << n;
            }
    });
    ASSERT_EQ(ordens(kLampadas), "0");
    inMap(kLampadas, [&](TF_CotacaoCompraDetalhe &m) { EXPECT_EQ(estado(m), depoisDeDesfazer); });
    EXPECT_EQ(erros(), QStringList{});
}
