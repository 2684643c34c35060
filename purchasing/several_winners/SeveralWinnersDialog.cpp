/*
 * Lets the buyer pick the winners of one material and then justify the choice, in two dialogs that
 * share state. The first rereads the participants at each show and posts edits and ticks row by
 * row; its OK turns the ticks into IN-lists, fills the old and new winner texts and sums the
 * winning quantities. The second, run modally from that OK, reads the first one's public flags to
 * decide what to ask, saves through confirma, then clears the flags and reopens the map's material
 * query.
 */
#include "SeveralWinnersDialog.h"

#include "framework/form_window.h"

#include "SeveralWinnersData.h"
#include "purchasing/quotation_common/MapaCotacao.h"

#include "framework/TDBGrid.h"
#include "framework/ToolBarFrame.h"
#include "purchasing/quotation_common/map_styles.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"
#include "runtime/U_NORVA.h"
#include "runtime/module_names.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavolin;
using purchasing::SeveralWinnersData;

namespace {

db::Value campo(db::Query &q, const char *nome)
{
    return q.fieldByName(QLatin1String(nome)).value();
}

db::Value materialAtual(quotation_map::MapaCotacao &mapa)
{
    return campo(mapa.Q_Material(), "CODIGO_MATERIAL");
}

QPlainTextEdit *memo(QGroupBox *grupo, const char *nome, int maximo)
{
    auto *m = new QPlainTextEdit(grupo);
    m->setObjectName(QLatin1String(nome));
    auto *l = new QVBoxLayout(grupo);
    l->addWidget(m);
    // Nothing past the limit gets in, typed or pasted.
    QObject::connect(m, &QPlainTextEdit::textChanged, m, [m, maximo] {
        // setPlainText emits textChanged again, so this runs a second time and stops at the size
        // test. With a limit of 200, a paste that brings the text to 205 keeps the first 200 and
        // leaves the cursor at the end.
        const QString texto = m->toPlainText();
        if (texto.size() <= maximo)
            return;
        m->setPlainText(texto.left(maximo));
        m->moveCursor(QTextCursor::End);
    });
    return m;
}

// Reads the row by its index and leaves the dataset's current row alone, since painting asks for
// other rows too. A null counts as not winning.
bool vence(db::Query &q, int linha)
{
    const db::Value v = q.rowValue(linha, q.fieldByName(QStringLiteral("VENCEDOR")).index());
    return !v.isNull() && v.toInteger() == 1;
}

// Winning rows in the map's light blue, "Vencedor" a check box that the
// click on the cell ticks or clears (never a text editor).
class VencedorDelegate : public QStyledItemDelegate {
public:
    explicit VencedorDelegate(TDBGrid *grade) : QStyledItemDelegate(grade), grade_(grade) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return ehVencedor(index) ? nullptr : QStyledItemDelegate::createEditor(parent, option, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Without an open dataset, or for a row past its end, the item keeps the default look, so
        // vence is not asked for a row that does not exist.
        db::Query *q = grade_->dataSet();
        if (!q || !q->isOpen() || index.row() >= q->recordCount())
            return;
        const bool marcado = vence(*q, index.row());
        if (marcado)
            option->backgroundBrush = quotation_map::panelColour(1);
        if (ehVencedor(index)) {
            option->features |= QStyleOptionViewItem::HasCheckIndicator;
            option->checkState = marcado ? Qt::Checked : Qt::Unchecked;
            // Otherwise the stored 1 or 0 would be drawn beside the box.
            option->text.clear();
        }
    }

private:
    TDBGrid *grade_;

    bool ehVencedor(const QModelIndex &index) const
    {
        // The column is known by its field name, so a new column order in the SELECT does not
        // break it.
        return grade_->dataSet() &&
               grade_->fieldAt(index.column()).name().compare(QLatin1String("VENCEDOR"), Qt::CaseInsensitive) == 0;
    }
};

} // namespace

TF_CotacaoCompraDetalheVencedores::TF_CotacaoCompraDetalheVencedores(quotation_map::MapaCotacao &mapa)
    : TFilter(mapa.janela()), mapa_(mapa), vencedores_(std::make_unique<db::Query>(runtime::kDataBase))
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalheVencedores"));
    setWindowTitle(QStringLiteral("Vencedores"));
    SeveralWinnersData::ligaVencedores(*vencedores_,
                                       [this] { return campo(mapa_.processo(), "ID_COTACAO_COMPRA"); });
    // Runs at every open, as showEvent closes and reopens the query. All fields are locked first
    // and two released, so a column added to the SELECT starts read only.
    vencedores_->events.afterOpen = [](db::Query &q) {
        for (int i = 0; i < q.fieldCount(); ++i)
            q.field(i).setReadOnly(true);
        q.fieldByName(QStringLiteral("QUANTIDADE")).setReadOnly(false);
        q.fieldByName(QStringLiteral("VENCEDOR")).setReadOnly(false);
        q.fieldByName(QStringLiteral("QUANTIDADE")).setDisplayFormat(2, true);
    };
    cxGrid1 = new TDBGrid(body());
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setMinimumSize(460, 220);
    cxGrid1->setItemDelegate(new VencedorDelegate(cxGrid1));
    auto *l = new QVBoxLayout(body());
    l->addWidget(cxGrid1);
    // A click on the "Vencedor" cell ticks or clears it.
    connect(cxGrid1, &QAbstractItemView::clicked, this, [this](const QModelIndex &celula) {
        // Posting can throw, for instance on a stale row, and an exception must not escape from a
        // slot into Qt's event loop. Anything but 1 counts as unticked, so the click sets 1; a 1
        // becomes 0.
        ui::guarded([&] {
            if (cxGrid1->fieldAt(celula.column()).name().compare(QLatin1String("VENCEDOR"), Qt::CaseInsensitive) == 0)
                marcaVencedor(celula.row(), Q_Vencedores().rowValue(celula.row(), celula.column()).toInteger() != 1);
        });
    });
}

void TF_CotacaoCompraDetalheVencedores::showEvent(QShowEvent *event)
{
    db::Query &q = *vencedores_;
    // The map's current process and material may have changed since the last show, so the
    // parameters are set anew, with the query closed, before it is opened.
    q.close();
    db::Query &processo = mapa_.processo();
    q.paramByName(QStringLiteral("ano_processo")).setValue(campo(processo, "ANO_PROCESSO"));
    q.paramByName(QStringLiteral("numero_processo")).setValue(campo(processo, "NUMERO_PROCESSO"));
    q.paramByName(QStringLiteral("codigo_material")).setValue(materialAtual(mapa_));
    q.open();
    const struct {
        const char *campo;
        const char *titulo;
    } colunas[] = {{"CODIGO_FORNECEDOR", "Código"},
                   {"NOME_FANTASIA", "Fornecedor"},
                   {"QUANTIDADE", "Quantidade"},
                   {"VENCEDOR", "Vencedor"}};
    // The grid's titles are the fields' labels.
    for (const auto &coluna : colunas)
        q.fieldByName(QLatin1String(coluna.campo)).setDisplayLabel(QString::fromUtf8(coluna.titulo));
    cxGrid1->setDataSet(q);
    // A field's index serves as its column number. Hiding everything first keeps the ids, the unit
    // and the order available to the code without showing them.
    for (int c = 0; c < q.fieldCount(); ++c)
        cxGrid1->setColumnHidden(c, true);
    for (const auto &coluna : colunas)
        cxGrid1->setColumnHidden(q.fieldByName(QLatin1String(coluna.campo)).index(), false);
    TFilter::showEvent(event);
}

void TF_CotacaoCompraDetalheVencedores::marcaVencedor(int linha, bool marcado)
{
    db::Query &q = *vencedores_;
    // The row has to be current before edit(), which works on the current row. post() fires the
    // afterPost handler, which sends the quantity but not the tick; B_OKClick reads the ticks from
    // this dataset.
    q.moveTo(linha);
    q.edit();
    q.fieldByName(QStringLiteral("VENCEDOR")).setValue(db::Value(marcado ? 1 : 0));
    q.post();
}

double TF_CotacaoCompraDetalheVencedores::quantidadeConvertida(db::Query &q)
{
    return SeveralWinnersData::quantidadeConvertida(campo(q, "CODIGO_MATERIAL"), campo(q, "UNIDADE_COMPRA"),
                                                    campo(q, "QUANTIDADE"));
}

// The suppliers winning the material on the map, in column order.
QString TF_CotacaoCompraDetalheVencedores::anteriores()
{
    db::Query &material = mapa_.Q_Material();
    QStringList codigos;
    // Participants are numbered from 1. With VENCEDOR_1 to VENCEDOR_3 holding 1, 0, 1 and supplier
    // codes 15, 22, 40, the result is "15, 40". A missing column, or a closed or empty
    // participant, is skipped.
    for (int n = 1, total = mapa_.TotalFornecedores(); n <= total; ++n) {
        db::Field *f = material.findField(QStringLiteral("VENCEDOR_%1").arg(n));
        db::Query *participante = mapa_.participante(n);
        if (f && participante && f->asInteger() == 1 && participante->isOpen() && !participante->isEmpty())
            codigos << campo(*participante, "CODIGO_FORNECEDOR").toString();
    }
    return codigos.join(QStringLiteral(", "));
}

void TF_CotacaoCompraDetalheVencedores::B_OKClick()
{
    TFilter::B_OKClick();
    vencedores_anteriores.clear();
    vencedores_atuais.clear();
    // Taken from the map's query, which still holds the winners from before this OK; the second
    // dialog reopens it after saving. The lists are cleared next, so that no row of an earlier OK
    // stays in them.
    vencedores_anteriores = anteriores();
    for (int chave : {runtime::kInVencedores, runtime::kInMaterialVencedores, runtime::kInNaoVencedores})
        runtime::LimpaClausulaIn(chave);
    db::Query &q = *vencedores_;
    const db::Value material = materialAtual(mapa_);
    double soma = 0;
    for (q.first(); !q.eof(); q.next()) {
        const bool ganha = campo(q, "VENCEDOR").toInteger() == 1;
        // A row goes to one of the two participant lists, by its tick. The material is added once
        // per row, and repeats do not change an IN test.
        runtime::InsereClausulaIn(ganha ? runtime::kInVencedores : runtime::kInNaoVencedores,
                                  campo(q, "ID_COTACAO_COMPRA_FORNECEDOR"));
        runtime::InsereClausulaIn(runtime::kInMaterialVencedores, material);
        if (ganha) {
            vencedores_atuais += campo(q, "CODIGO_FORNECEDOR").toString() + QStringLiteral(", ");
            soma += quantidadeConvertida(q);
        }
    }
    // Ten boxes at factor 12 sum to 120, so a request of 100 needs a justification, while a
    // request of exactly 120 does not. The flag is only raised here; the second dialog's OK clears
    // it after saving.
    if (campo(mapa_.Q_Material(), "QUANTIDADE_SOLICITACAO").toDouble() < soma)
        quantidade = true;
    TF_CotacaoCompraDetalheVencedoresJustificativa justificativa(*this);
    justificativa.exec();
}

TF_CotacaoCompraDetalheVencedoresJustificativa::TF_CotacaoCompraDetalheVencedoresJustificativa(
    TF_CotacaoCompraDetalheVencedores &vencedores)
    : TFilter(&vencedores), vencedores_(vencedores)
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalheVencedoresJustificativa"));
    setWindowTitle(QStringLiteral("Justificativa"));
    setNoWindowButtons(this);
    auto *l = new QVBoxLayout(body());
    GroupBox1 = new QGroupBox(
        QStringLiteral("Digite a justificativa por adicionar/remover vencedores na proposta de compra"), body());
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Memo1 = memo(GroupBox1, "Memo1", kMaximo);
    GroupBox2 =
        new QGroupBox(QStringLiteral("Digite a justificativa por informar quantidade maior que a solicitada"), body());
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    Memo2 = memo(GroupBox2, "Memo2", kMaximo);
    l->addWidget(GroupBox1);
    l->addWidget(GroupBox2);
}

void TF_CotacaoCompraDetalheVencedoresJustificativa::showEvent(QShowEvent *event)
{
    GroupBox1->setVisible(vencedores_.vencedor);
    GroupBox2->setVisible(vencedores_.quantidade);
    // Cancel is withheld while a quantity justification is due, which leaves OK as the button that
    // closes the dialog.
    Panel_ToolBar->setButtonVisible(B_Cancela, !vencedores_.quantidade);
    resize(width(), vencedores_.quantidade ? 228 : 150);
    TFilter::showEvent(event);
}

void TF_CotacaoCompraDetalheVencedoresJustificativa::reject()
{
    // QDialog turns Esc and a window close into reject(), so ignoring the call here blocks both
    // unless fecha() has raised the flag.
    if (pelosBotoes_)
        TFilter::reject();
}

void TF_CotacaoCompraDetalheVencedoresJustificativa::fecha()
{
    // close() reaches reject() while the flag is up; it is lowered afterwards so that a later show
    // is guarded again.
    pelosBotoes_ = true;
    close();
    pelosBotoes_ = false;
}

void TF_CotacaoCompraDetalheVencedoresJustificativa::B_CancelaClick()
{
    fecha();
}

void TF_CotacaoCompraDetalheVencedoresJustificativa::B_OKClick()
{
    // Blanks alone do not count as a justification, though the text is stored untrimmed. No return
    // follows ui::refuse, so both checks rely on it to leave the method.
    if (vencedores_.vencedor && Memo1->toPlainText().trimmed().isEmpty()) {
        Memo1->setFocus();
        ui::refuse(QStringLiteral("É necessário informar a justificativa por adicionar/remover vencedores no Processo "
                                  "de Compra!"),
                   ui::MessageKind::Error);
    }
    if (vencedores_.quantidade && Memo2->toPlainText().trimmed().isEmpty()) {
        Memo2->setFocus();
        ui::refuse(QStringLiteral("É necessário informar a justificativa por informar quantidade maior que a "
                                  "solicitada!"),
                   ui::MessageKind::Error);
    }
    quotation_map::MapaCotacao &mapa = vencedores_.mapa();
    SeveralWinnersData::Confirmacao c{
        campo(mapa.processo(), "ID_COTACAO_COMPRA"), materialAtual(mapa), std::nullopt, {}, std::nullopt};
    if (vencedores_.vencedor) {
        c.justificativaVencedores = Memo1->toPlainText();
        c.auditoria = QStringLiteral("(Alteração) Adicionado/Removido Vencedor no Processo de Compra: ") +
                      campo(mapa.processo(), "PROCESSO_COMPRA").toString() + QStringLiteral(" (Material: ") +
                      c.material.toString() + QStringLiteral(" - Vencedor(es) Anterior(es): ") +
                      vencedores_.vencedores_anteriores + QStringLiteral(" - Vencedores Atuais: ") +
                      vencedores_.vencedores_atuais + QLatin1Char(')');
    }
    if (vencedores_.quantidade)
        c.justificativaQuantidade = Memo2->toPlainText();
    SeveralWinnersData::confirma(c);
    // Reached only when confirma did not throw; after a failure the flags and the typed texts
    // remain for another try. Reopening the query makes the map read the winners again.
    vencedores_.vencedor = false;
    vencedores_.quantidade = false;
    db::Query &material = vencedores_.mapa().Q_Material();
    material.close();
    material.open();
    fecha();
}
