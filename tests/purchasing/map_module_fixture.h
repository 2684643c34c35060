#pragma once
// The quotation map opened from "Compra de Suprimentos" through the exports
// on the demo processes: open for quotation, winners settled, purchase
// closed into orders, and the five participants of the dormitory fittings.

#include "../report/qt_print.h"
#include "module_test.h"
#include "form_controls.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "purchasing/process_list/TF_CotacaoCompra.h"
#include "purchasing/quotation_map/prices/MaterialsModel.h"
#include "purchasing/quotation_map/columns/ParticipantColumn.h"
#include "purchasing/quotation_map/columns/ParticipantColumns.h"
#include "purchasing/quotation_map/form/TF_CotacaoCompraDetalhe.h"
#include "../framework2/modal.h"
#include "purchasing/participant_picker/TF_CotacaoCompraDetalheParticipante.h"
#include "framework/TDBGrid.h"

#include <QItemSelectionModel>
#include <QtTest/QTest>

#include "framework/TF_Loading.h"

#include <QApplication>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <string>

namespace {

using tavolin::test::Conn;
using namespace tavolin;
using namespace quotation_map;
using tavolin::test::exec;
using tavolin::test::scalar;
using tavolin::test::control;

const char *const kLimpeza = "MATERIAL DE LIMPEZA - TRIMESTRE";                   // 3 participants, one closed
const char *const kCozinhas = "FERRAGENS PARA LINHA DE COZINHAS";                 // winners settled
const char *const kLampadas = "LAMPADAS LED - GALPAO 2";                          // orders generated
const char *const kDormitorios = "FERRAGENS E ACESSORIOS - LINHA DE DORMITORIOS"; // 5 participants

// Errors that reach the module's handler while it lives, instead of the error form.
class CapturedErrors {
public:
    CapturedErrors()
        : previous_(ui::setExceptionHandler([this](std::exception_ptr e) { messages_ << ui::exceptionText(e); }))
    {
    }
    ~CapturedErrors() { ui::setExceptionHandler(previous_); }
    const QStringList &messages() const { return messages_; }

private:
    QStringList messages_;
    ui::ExceptionHandler previous_;
};

class QuotationMap : public tavolin::test::ModuleTest {
protected:
    Conn admin{db.connect(), &PQfinish};

    void TearDown() override { delete F_CotacaoCompra; }

    TF_CotacaoCompra &list()
    {
        if (!F_CotacaoCompra) {
            DBSync(nullptr, host.get(), nullptr);
            Ex_F_CotacaoCompra(nullptr, false);
        }
        return *F_CotacaoCompra;
    }

    // Opens the process in the map, runs check while the map is shown, and
    // leaves it (the test's own check may have left it already).
    void inMap(const char *descricao, const std::function<void(TF_CotacaoCompraDetalhe &)> &check)
    {
        TF_CotacaoCompra &f = list();
        ASSERT_TRUE(f.Q_Maintable->locate("DESCRICAO", {db::Value(descricao)})) << descricao;
        QTimer::singleShot(0, [&] {
            check(*F_CotacaoCompraDetalhe);
            if (F_CotacaoCompraDetalhe->isVisible())
                F_CotacaoCompraDetalhe->B_Sair->click();
            if (F_CotacaoCompraDetalhe->isVisible()) {
                ADD_FAILURE() << "the map stayed open";
                F_CotacaoCompraDetalhe->done(QDialog::Rejected);
            }
        });
        f.B_AlteraClick();
    }

    // Picks these suppliers in the picker's list and confirms, once the
    // picker the next action opens is up.
    static void escolheNoSeletor(bool sugeridos, std::initializer_list<int> fornecedores)
    {
        std::vector<int> escolhidos(fornecedores);
        noModal([sugeridos, escolhidos](QDialog *d) {
            auto *seletor = dynamic_cast<TF_CotacaoCompraDetalheParticipante *>(d);
            ASSERT_NE(seletor, nullptr);
            TDBGrid *grid = control<TDBGrid>(*seletor, sugeridos ? "DBGrid1" : "DBGrid2");
            db::Query &lista = *grid->dataSet();
            std::vector<int> linhas;
            for (int f : escolhidos) {
                ASSERT_TRUE(lista.locate("Fornecedor", {db::Value(f)})) << f;
                linhas.push_back(lista.currentRow());
            }
            for (int linha : linhas)
                grid->selectionModel()->select(grid->model()->index(linha, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
            seletor->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(seletor));
            grid->setFocus();
            seletor->B_OK->click();
        });
    }

    static int shownColumns(TF_CotacaoCompraDetalhe &m)
    {
        int shown = 0;
        for (int n = 1; n <= m.colunas().lastBuilt(); ++n)
            if (m.coluna(n) && !m.coluna(n)->pnlFornecedor->isHidden())
                ++shown;
        return shown;
    }

    static bool overlayShown()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (dynamic_cast<TF_Loading *>(w) && w->isVisible())
                return true;
        return false;
    }

    // The model index of a participant's field in the row of a material.
    static QModelIndex cell(TF_CotacaoCompraDetalhe &m, int material, const QString &field)
    {
        db::Query &q = m.dados().Q_Material();
        EXPECT_TRUE(q.locate("CODIGO_MATERIAL", {db::Value(material)})) << material;
        return m.materiais().index(q.currentRow(), m.materiais().column(field));
    }

    std::string participantRow(const char *processo, int ordem, const char *column)
    {
        return scalar(admin.get(), std::string("SELECT cf.") + column +
                                       " FROM norva_mat.cotacao_compra_fornecedor cf JOIN norva_mat.cotacao_compra c "
                                       "USING (id_cotacao_compra) JOIN norva_mat.processo_compra p USING "
                                       "(ano_processo, numero_processo) WHERE p.descricao = '" +
                                       processo + "' AND cf.ordem = " + std::to_string(ordem));
    }
};

} // namespace
