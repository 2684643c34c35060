/*
 * Shows a query's rows in a table and keeps the table's current row and the query's in step both
 * ways. Query moves arrive through the model and end in selectCurrent; the user's moves arrive
 * through the selection model and end in moveTo. The flag mudandoLinhas_ cuts the second path
 * while rows come or go. The grid also keeps a column order by field name, explains refused typing
 * and can paint a notice when empty.
 */
#include "framework/TDBGrid.h"

#include "platform/db/dataset_model.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "runtime/TDataModule_Library.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QToolTip>

namespace {

QString textoDaSuite(const char *chave, const QString &embutido)
{
    using tavolin::runtime::DataModule_Library;
    // Falls back to the built-in text while no data module exists.
    return DataModule_Library ? DataModule_Library->cxLocalizer.text(QLatin1String(chave), embutido) : embutido;
}

// Shared by the constructor and setReadOnly, so that ending read-only restores exactly the
// triggers the grid began with.
constexpr QAbstractItemView::EditTriggers editavel =
    QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed;

} // namespace

TDBGrid::TDBGrid(QWidget *parent) : GridTableView(parent)
{
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(editavel);
    horizontalHeader()->setSectionsClickable(true);
}

void TDBGrid::setDataSet(tavolin::db::Query &query)
{
    query_ = &query;
    model_ = new tavolin::db::DatasetModel(query, this);
    model_->setErrorHandler(tavolin::ui::handleException);
    // While the query inserts or removes a row the view picks another current
    // row of its own; the query decides which row is current, not the view.
    // Connected before the view's own handlers, so that they see the flag.
    for (auto sinal : {&QAbstractItemModel::rowsAboutToBeInserted, &QAbstractItemModel::rowsAboutToBeRemoved})
        connect(model_, sinal, this, [this] { mudandoLinhas_ = true; });
    setModel(model_);
    // Connected after setModel, so the view's own handlers have run by the time the flag drops and
    // selectCurrent puts the query's row back.
    for (auto sinal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model_, sinal, this, [this] {
            mudandoLinhas_ = false;
            selectCurrent();
        });
    connect(model_, &tavolin::db::DatasetModel::currentRowChanged, this, [this] { selectCurrent(); });
    // A reset can bring different columns, so the order is applied anew before the row is
    // selected.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        applyColumnOrder();
        selectCurrent();
    });
    // setModel gives the view a new selection model, so this must come after it. Comparing the
    // rows stops the echo: when the query moved first, selectCurrent changes the view, both rows
    // agree and moveTo is not called again.
    tavolin::ui::onSignal(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                          [this](const QModelIndex &current, const QModelIndex &) {
                              if (!mudandoLinhas_ && current.isValid() && query_->isOpen() &&
                                  current.row() != query_->currentRow())
                                  query_->moveTo(current.row());
                          });
}

tavolin::db::Field &TDBGrid::fieldAt(int column) const
{
    return model_->fieldAt(column);
}

void TDBGrid::setReadOnly(bool readOnly)
{
    setEditTriggers(readOnly ? NoEditTriggers : editavel);
}

// Only stores the hint and gives the cells the window's colour; editing is switched off separately
// by setReadOnly.
void TDBGrid::setReadOnlyHint(const tavolin::ui::Texts &hint)
{
    readOnlyHint_ = hint;
    QPalette p = palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    setPalette(p);
}

// A character typed where nothing can be typed is not lost without a sign.
void TDBGrid::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    // Keys without printable text, such as Enter or the arrows, and Ctrl or Alt combinations go on
    // to the view, so moving about and shortcuts still work.
    if (isReadOnly() && readOnlyHint_ && !typed.isEmpty() && typed.at(0).isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const QRect cell = visualRect(currentIndex());
        QToolTip::showText(viewport()->mapToGlobal(cell.isValid() ? cell.bottomLeft() : QPoint()),
                           readOnlyHint_->in(tavolin::ui::TranslationDispatcher::instance().language()), this);
        // The key stops here, so the view does not start its keyboard search with it.
        event->accept();
        return;
    }
    GridTableView::keyPressEvent(event);
}

void TDBGrid::setMostraSemDados(bool mostra)
{
    mostraSemDados_ = mostra;
    viewport()->update();
}

QString TDBGrid::textoSemDados() const
{
    return textoDaSuite("scxGridNoDataInfoText", QStringLiteral("<No data to display>"));
}

void TDBGrid::paintEvent(QPaintEvent *event)
{
    GridTableView::paintEvent(event);
    if (!mostraSemDados_ || (model() && model()->rowCount() > 0))
        return;
    // The cells are drawn on the viewport, so the notice must be too, after the base class has
    // painted. It starts half a line below the top.
    QPainter p(viewport());
    p.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    p.drawText(viewport()->rect().adjusted(0, fontMetrics().height() / 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
               textoSemDados());
}

void TDBGrid::setColumnOrder(const QStringList &fieldNames)
{
    columnOrder_ = fieldNames;
    applyColumnOrder();
}

// Moves the named columns to the front in the order given; the rest follow. With columns A, B, C
// and the order C, A the result is C, A, B. An unknown name takes no place, since visual grows
// only on a match. Without a model the names wait in columnOrder_ for a later modelReset.
void TDBGrid::applyColumnOrder()
{
    if (!model_ || columnOrder_.isEmpty())
        return;
    QHeaderView *header = horizontalHeader();
    int visual = 0;
    for (const QString &name : columnOrder_)
        for (int column = 0; column < model_->columnCount(); ++column)
            if (fieldAt(column).name().compare(name, Qt::CaseInsensitive) == 0) {
                // moveSection takes visual positions, and earlier moves may have shifted this
                // column, so its present place is looked up each time.
                header->moveSection(header->visualIndex(column), visual++);
                break;
            }
}

void TDBGrid::selectCurrent()
{
    if (!query_->isOpen() || query_->rowCount() == 0)
        return;
    // The column is kept, so a move of the query changes only the row under the user's cursor.
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    const QModelIndex target = model_->index(query_->currentRow(), column);
    if (target.isValid() && target != currentIndex())
        setCurrentIndex(target);
}
