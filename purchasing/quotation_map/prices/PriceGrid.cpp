/*
 * Supplies the delegates and the hint text that connect grid cells to callbacks given by their
 * owner. The price delegate watches its editors' key presses, runs the callback first and then
 * asks the grid again whether the cell may be edited. The button delegate draws a push button
 * without creating a widget and calls back with the cell's index on a click or Space.
 */
#include "PriceGrid.h"

#include "platform/ui/guard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace quotation_map {

namespace {

// An item view's editor is normally a child of the viewport, not of the view itself, so the
// parents are climbed until a view turns up. A null editor gives null.
QAbstractItemView *gradeDoEditor(QObject *editor)
{
    for (QObject *o = editor ? editor->parent() : nullptr; o; o = o->parent())
        if (auto *view = qobject_cast<QAbstractItemView *>(o))
            return view;
    return nullptr;
}

} // namespace

PriceCellDelegate::PriceCellDelegate(std::function<void(QAbstractItemView *)> aoDigitar, QObject *parent)
    : FieldDelegate(parent), aoDigitar_(std::move(aoDigitar))
{
}

bool PriceCellDelegate::eventFilter(QObject *editor, QEvent *event)
{
    // Keys without text, such as the arrows or a lone Shift, go straight to the base filter and do
    // not run the callback.
    if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent *>(event)->text().isEmpty()) {
        if (QAbstractItemView *grade = gradeDoEditor(editor)) {
            tavolin::ui::guarded([&] { aoDigitar_(grade); });
            // The flags are read after the callback because it may have just locked the cell.
            // Returning true then swallows the key, and the editor closes without committing its
            // text.
            if (!(grade->currentIndex().flags() & Qt::ItemIsEditable)) {
                if (auto *w = qobject_cast<QWidget *>(editor))
                    emit closeEditor(w, RevertModelCache);
                return true;
            }
        }
    }
    return FieldDelegate::eventFilter(editor, event);
}

DetailsButtonDelegate::DetailsButtonDelegate(std::function<void(const QModelIndex &)> aoClicar, QObject *parent)
    : QStyledItemDelegate(parent), aoClicar_(std::move(aoClicar))
{
}

void DetailsButtonDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &) const
{
    QStyleOptionButton botao;
    botao.rect = option.rect.adjusted(1, 1, -1, -1);
    botao.text = QStringLiteral("...");
    botao.state = QStyle::State_Enabled | QStyle::State_Raised;
    const QWidget *w = option.widget;
    (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_PushButton, &botao, painter, w);
}

bool DetailsButtonDelegate::editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &option,
                                        const QModelIndex &index)
{
    // Space on the button's cell works it as a click does.
    if (event->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent *>(event)->key() != Qt::Key_Space)
            return false;
    } else {
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The release must fall inside the cell, so letting go of the button elsewhere does
        // nothing.
        if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()))
            return false;
    }
    tavolin::ui::guarded([&] { aoClicar_(index); });
    return true;
}

QString hintMaterial(const QString &codigo, const QString &nome, const QString &solicitante, const QString &marca)
{
    return QStringLiteral("Código: ") + codigo + QStringLiteral("\nDescrição: ") + nome +
           QStringLiteral("\n\nSolicitante: ") + solicitante + QStringLiteral("\nMarca Solicitada: ") + marca;
}

} // namespace quotation_map
