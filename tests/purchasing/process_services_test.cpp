// The two services of "Compra de Suprimentos" beside the map: the change
// history its "Histórico Prorrogação" opens, and the web-portal link of a
// participant, asked of a link-token service on the loopback address with
// the addresses of the process's company settings.
#include "../framework2/modal.h"
#include "framework/TDBGrid.h"
#include "form_controls.h"
#include "http_server.h"
#include "module_test.h"
#include "platform/db/query.h"
#include "purchasing/change_history/TF_CotacaoCompraHistorico.h"
#include "purchasing/process_list/LinkCotacaoWeb.h"
#include "purchasing/process_list/TF_CotacaoCompra.h"
#include "test_database.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace tavolin;
using tavolin::test::control;
using tavolin::test::exec;

namespace {

// Used as the default for both the current row and the quotation's key, so the two helpers speak
// of the same process. It is compared for equality and must match the demo data exactly.
const char kProcesso[] = "PAPEL A4 E A3 - CONTRATO ANUAL";

// Opens the list on one chosen process and reaches both services from there, since the history and
// the portal link each work on the current row. The tests write settings and history over admin
// and read the results from the dialog, the form or the requests the local service received.
class Servicos : public tavolin::test::ModuleTest {
protected:
    tavolin::test::Conn admin{db.connect(), &PQfinish};

    void TearDown() override { delete F_CotacaoCompra; }

    // The list with every situation ticked, on the demo process with history.
    TF_CotacaoCompra &abre(const char *descricao = kProcesso)
    {
        DBSync(nullptr, host.get(), nullptr);
        Ex_F_CotacaoCompra(nullptr, false);
        TF_CotacaoCompra &f = *F_CotacaoCompra;
        // On opening only pending processes are listed; with every box ticked the wanted one is
        // found whatever its situation.
        for (const char *nome : {"ckbPendente", "ckbLiberadoAprovacao", "ckbAprovado", "ckbReprovado",
                                 "ckbAguardandoRecebimento", "ckbRecebidas", "ckbBaixadas"})
            control<QCheckBox>(f, nome)->setChecked(true);
        f.B_LocalizaClick();
        // locate() also makes the process the current row, which is what the history button and
        // the link go by.
        EXPECT_TRUE(f.Q_Maintable->locate("DESCRICAO", {db::Value(descricao)}));
        return f;
    }

    // The key is returned as text, ready to be put into the SQL of an insert.
    std::string idCotacao(const char *descricao = kProcesso)
    {
        return test::scalar(admin.get(), std::string("SELECT c.id_cotacao_compra FROM norva_mat.cotacao_compra c "
                                                     "JOIN norva_mat.processo_compra p USING (ano_processo, "
                                                     "numero_processo) WHERE p.descricao = '") +
                                             descricao + "'");
    }
};

// Each row of the history grid as shown: date, user, field, before, after;
// a value that is no number shows as stored, over the empty number cell.
QStringList linhas(TF_CotacaoCompraHistorico &h)
{
    QStringList out;
    TDBGrid *grade = control<TDBGrid>(h, "DBGrid1");
    QAbstractItemModel *m = grade->model();
    // A grid without a model gives an empty list, so the caller's comparison fails instead of the
    // test crashing.
    for (int r = 0; m && r < m->rowCount(); ++r) {
        QStringList celulas;
        for (int c = 0; c < m->columnCount(); ++c) {
            const QString campo = grade->fieldAt(c).name().toUpper();
            const QString texto = campo.startsWith("VALOR") ? h.dados().textoNaoNumerico(r, campo) : QString();
            // A delegate is expected on the two value columns and on no other, because only they
            // must show a stored text over a numeric cell.
            EXPECT_EQ(grade->itemDelegateForColumn(c) != nullptr, campo.startsWith("VALOR")) << c;
            celulas << (texto.isEmpty() ? m->index(r, c).data().toString() : texto);
        }
        out << celulas.join(QStringLiteral(" | "));
    }
    return out;
}

} // namespace

TEST_F(Servicos, HistoryNewestFirstWithItsValuesAsNumbers)
{
    const std::string id = idCotacao();
    // The rows go in oldest first, so the reversed order expected below has to come from the
    // query. Their values cover a null, blanks, a decimal comma, a decimal point, a text that is
    // no number and a negative number.
    exec(admin.get(), "INSERT INTO norva_mat.hist_alt_cotacao_compra (id_cotacao_compra, data_alteracao, usuario, "
                      "nome_campo, valor_anterior, valor_atual) VALUES "
                      "(" + id + ", current_date - 5 + time '09:00', 'COMPRADOR', 'VALIDADE', NULL, '   '),"
                      "(" + id + ", current_date - 3 + time '10:30', 'COMPRADOR', 'FRETE', '12,5', '7.25'),"
                      "(" + id + ", current_date - 1 + time '08:15', 'NORVA_WEB', 'OBSERVACAO', 'a vista', '-3')");
    TF_CotacaoCompra &f = abre();
    ASSERT_TRUE(control<QToolButton>(f, "b_HistoricoProrrogacao")->isEnabled());
    EXPECT_EQ(control<QToolButton>(f, "b_HistoricoProrrogacao")->toolTip(),
              "Histórico de Prorrogação do processo selecionado");
    QStringList mostradas;
    QString titulo;
    QStringList colunas;
    // Titles and rows are copied out while the dialog is up, because it is gone by the time
    // trigger() returns and the checks below run.
    noModalDe<TF_CotacaoCompraHistorico>([&](TF_CotacaoCompraHistorico &h) {
        EXPECT_EQ(F_CotacaoCompraHistorico, &h);
        titulo = h.windowTitle();
        QAbstractItemModel *m = control<TDBGrid>(h, "DBGrid1")->model();
        for (int c = 0; m && c < m->columnCount(); ++c)
            colunas << m->headerData(c, Qt::Horizontal).toString();
        mostradas = linhas(h);
    });
    control<QAction>(f, "HistricoProrrogao1")->trigger();
    // The global pointer names the dialog only while it is open.
    EXPECT_EQ(F_CotacaoCompraHistorico, nullptr);
    EXPECT_EQ(titulo, "Histórico de Alterações Efetuadas");
    EXPECT_EQ(colunas, (QStringList{"Data", "Usuário", "Campo", "Valor Anterior", "Valor Novo"}));
    auto dia = [](int dias, const char *hora) {
        return QDate::currentDate().addDays(-dias).toString("dd/MM/yyyy") + ' ' + hora;
    };
    // Null and blanks both show as 0, "12,5" and "7.25" both come out with a comma, and "a vista"
    // stays as stored. The rows from 8 and 10 days ago are the demo's own, sorted in with the
    // three new ones.
    EXPECT_EQ(mostradas, (QStringList{
                             dia(1, "08:15:00") + " | NORVA_WEB | OBSERVACAO | a vista | -3",
                             dia(3, "10:30:00") + " | COMPRADOR | FRETE | 12,5 | 7,25",
                             dia(5, "09:00:00") + " | COMPRADOR | VALIDADE | 0 | 0",
                             dia(8, "16:20:00") + " | NORVA_WEB | PRAZO_ENTREGA | 30 | 35",
                             dia(10, "11:00:00") + " | COMPRADOR | PRAZO_ENTREGA | 20 | 30",
                         }));
}

TEST_F(Servicos, TheLinkOfAParticipantFromItsCompanysAddresses)
{
    test_http::Servidor servico;
    QTemporaryDir pasta;
    const QString config = pasta.filePath("tavolin.ini");
    {
        // The file lives in a block of its own so that it is closed, with everything written,
        // before the configuration is read.
        QFile arquivo(config);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        QTextStream(&arquivo) << "[processo_web]\nusuario=norva_web\nsenha=segredo\n";
    }
    qputenv("TAVOLIN_CONFIG", config.toUtf8());
    // Points the settings of company 1, to which the process belongs, at the local service. The
    // port is known only once the service runs, hence an update here and not a fixed value in the
    // demo data.
    exec(admin.get(), "UPDATE norva_mat.parametro_materiais SET url_criptografia_cotacao = '" +
                          servico.url("/token/").toStdString() + "' WHERE codigo_empresa = 1");
    TF_CotacaoCompra &f = abre();

    servico.resposta = test_http::Servidor::http(200, "\"T0k3n\"");
    f.LinkCotacaoWebFornecedor("77");
    // The service answers with a quoted string; the link is the portal's address followed by the
    // token without its quotes.
    EXPECT_EQ(f.URLcriptografado, "https://portal.tavolin.example/cotacao/T0k3n");
    ASSERT_EQ(servico.pedidos.size(), 1u);
    EXPECT_EQ(servico.pedidos[0].linha, "GET /token/77 HTTP/1.1");
    // The user and password from the configuration file go out as HTTP Basic authentication,
    // joined by a colon and encoded in Base64.
    EXPECT_EQ(servico.pedidos[0].cabecalhos.value("authorization"), "Basic " + QByteArray("norva_web:segredo").toBase64());

    // A failure leaves no link behind.
    servico.resposta = test_http::Servidor::http(500, "\"T0k3n\"");
    // The body is the same as in the good answer, so the status 500 alone must make the call fail,
    // and the link from the first call must be cleared.
    EXPECT_THROW(f.LinkCotacaoWebFornecedor("77"), ErroProcessoWeb);
    EXPECT_TRUE(f.URLcriptografado.isEmpty());

    // The company of the current process has no settings at all.
    servico.resposta = test_http::Servidor::http(200, "\"T0k3n\"");
    // Makes a valid link again first; otherwise the empty link checked after the next failure
    // would prove nothing.
    f.LinkCotacaoWebFornecedor("77");
    exec(admin.get(), "DELETE FROM norva_mat.parametro_cotacao_participante");
    exec(admin.get(), "DELETE FROM norva_mat.parametro_materiais WHERE codigo_empresa = 1");
    EXPECT_THROW(f.LinkCotacaoWebFornecedor("77"), ErroProcessoWeb);
    EXPECT_TRUE(f.URLcriptografado.isEmpty());
    // The first link, the failed one and the renewed one make three. The call without settings
    // stopped before asking the service.
    EXPECT_EQ(servico.pedidos.size(), 3u);
    // The variable belongs to the whole process and names a file that goes with the temporary
    // folder, so it must not stay set for later tests.
    qunsetenv("TAVOLIN_CONFIG");
}
