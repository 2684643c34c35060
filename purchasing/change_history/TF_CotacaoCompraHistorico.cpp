#include "purchasing/change_history/TF_CotacaoCompraHistorico.h"

#include "framework/TDBGrid.h"
#include "platform/ui/translation.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

using namespace tavolin;

TF_CotacaoCompraHistorico *F_CotacaoCompraHistorico = nullptr;

namespace {

// The grid's columns in order: field, title, centred.
const struct {
    const char *campo;
    ui::Texts titulo;
    bool centrada;
} kColunas[] = {
    {"DATA_ALTERACAO", {"Data", "Fecha", "Date"}, false},
    {"USUARIO", {"Usuário", "Usuario", "User"}, false},
    {"NOME_CAMPO", {"Campo", "Campo", "Field"}, false},
    {"VALOR_ANTERIOR", {"Valor Anterior", "Valor Anterior", "Previous Value"}, true},
    {"VALOR_ATUAL", {"Valor Novo", "Valor Nuevo", "New Value"}, true},
};

// A value column: centred, and a stored value that is no number as stored.
class ValorHistorico : public QStyledItemDelegate {
public:
    ValorHistorico(purchasing::ChangeHistoryData &dados, TDBGrid *grid)
        : QStyledItemDelegate(grid), dados_(dados), grid_(grid)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignCenter;
        const QString texto = dados_.textoNaoNumerico(index.row(), grid_->fieldAt(index.column()).name().toUpper());
        if (!texto.isEmpty())
            option->text = texto;
    }

private:
    purchasing::ChangeHistoryData &dados_;
    TDBGrid *grid_;
};

} // namespace

TF_CotacaoCompraHistorico::TF_CotacaoCompraHistorico(QWidget *parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_CotacaoCompraHistorico"));
    setWindowTitle(QStringLiteral("Histórico de Alterações Efetuadas"));
    DBGrid1 = new TDBGrid(body());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSet(dados_.Q_Historico);
    DBGrid1->setReadOnly(true);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    auto *layout = new QVBoxLayout(body());
    layout->addWidget(DBGrid1);
    traduz();
    resize(720, 380);
    F_CotacaoCompraHistorico = this;
}

TF_CotacaoCompraHistorico::~TF_CotacaoCompraHistorico()
{
    delete DBGrid1; // before the query it shows
    if (F_CotacaoCompraHistorico == this)
        F_CotacaoCompraHistorico = nullptr;
}

void TF_CotacaoCompraHistorico::traduz()
{
    siLang_F_CotacaoCompraHistorico = new ui::Translation(this);
    auto &t = *siLang_F_CotacaoCompraHistorico;
    t.add(this, "windowTitle",
          {"Histórico de Alterações Efetuadas", "Historial de Cambios Efectuados", "History of Changes Made"});
    t.add(B_Sair, "text", {"&Sair", "&Salir", "E&xit"});
    t.add(B_Sair, "toolTip", {"Fechar a tela", "Cerrar la pantalla", "Close the screen"});
    t.add(Sair1, "text", {"&Sair", "&Salir", "E&xit"});
    for (const auto &c : kColunas)
        t.addMessage(QLatin1String(c.campo), c.titulo);
}

void TF_CotacaoCompraHistorico::abre(const db::Value &idCotacaoCompra)
{
    dados_.abre(idCotacaoCompra);
    mostraColunas();
}

void TF_CotacaoCompraHistorico::mostraColunas()
{
    db::Query &q = dados_.Q_Historico;
    for (int i = 0; i < q.fieldCount(); ++i)
        q.field(i).setVisible(false);
    for (const auto &c : kColunas) {
        db::Field &f = q.fieldByName(QLatin1String(c.campo));
        f.setVisible(true);
        f.setDisplayLabel(siLang_F_CotacaoCompraHistorico->message(QLatin1String(c.campo)));
    }
    for (int coluna = 0; coluna < DBGrid1->model()->columnCount(); ++coluna) {
        const QString campo = DBGrid1->fieldAt(coluna).name();
        const bool centrada = std::any_of(std::begin(kColunas), std::end(kColunas), [&](const auto &c) {
            return c.centrada && campo.compare(QLatin1String(c.campo), Qt::CaseInsensitive) == 0;
        });
        if (centrada)
            DBGrid1->setItemDelegateForColumn(coluna, new ValorHistorico(dados_, DBGrid1));
    }
    DBGrid1->resizeColumnsToContents();
}
