/*
 * Turns raw Qt events on a widget into callbacks. An event filter owned by the widget compares
 * each event with one trigger and runs the action through the guard, while the event still goes on
 * to the widget. The label button uses this same filter, once its focus, border and tab skipping
 * are set up. The two field helpers stand apart: they move the focus to a field and hand a chosen
 * code to a dataset, or a refusal back to the caller.
 */
#include "map_triggers.h"

#include "framework/EnterAsTab.h"
#include "framework/TF_PesquisaGlobal2.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QWidget>

using namespace tavolin;

namespace quotation_map {

namespace {

bool ativaPorTeclado(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// The widget is the parent, so the filter lives as long as the widget and nobody has to delete it.
class Gatilho : public QObject {
public:
    Gatilho(QWidget *w, Trigger evento, std::function<void()> acao) : QObject(w), evento_(evento), acao_(std::move(acao))
    {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (dispara(event))
            ui::guarded(acao_);
        // False lets the widget handle the event as well, and lets other filters on the same
        // widget see it.
        return false;
    }

private:
    Trigger evento_;
    std::function<void()> acao_;

    bool dispara(QEvent *event) const
    {
        switch (evento_) {
        case Trigger::Click:
            return event->type() == QEvent::MouseButtonRelease ||
                   (event->type() == QEvent::KeyPress && ativaPorTeclado(static_cast<QKeyEvent *>(event)));
        case Trigger::F3:
            return event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F3;
        // The combo's own list taking the focus and giving it back is no
        // leaving and no entering.
        case Trigger::FocusIn:
            return event->type() == QEvent::FocusIn &&
                   static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason;
        case Trigger::FocusOut:
            return event->type() == QEvent::FocusOut &&
                   static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason;
        }
        return false;
    }
};

// A label that shows nothing is no stop: Tab that reaches it goes on, in
// the same direction.
class SkipsWhenEmpty : public QObject {
public:
    explicit SkipsWhenEmpty(QLabel *label) : QObject(label), label_(label) { label->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::FocusIn || !label_->text().isEmpty())
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Focus given by the mouse or by code stays on an empty label; only Tab and Backtab pass
        // through.
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason)
            return false;
        QKeyEvent tab(QEvent::KeyPress, reason == Qt::TabFocusReason ? Qt::Key_Tab : Qt::Key_Backtab, Qt::NoModifier);
        // sendEvent delivers at once, so the label's own Tab handling has moved the focus on
        // before this filter returns.
        QApplication::sendEvent(label_, &tab);
        return false;
    }

private:
    QLabel *label_;
};

} // namespace

void onTrigger(QWidget *w, Trigger trigger, std::function<void()> action)
{
    new Gatilho(w, trigger, std::move(action));
}

void onClick(QWidget *w, std::function<void()> action)
{
    w->setFocusPolicy(Qt::StrongFocus);
    keepEnter(w);
    w->setStyleSheet(QStringLiteral("QLabel { border: 1px solid transparent; } QLabel:focus { border: 1px dotted; }"));
    if (auto *label = qobject_cast<QLabel *>(w))
        new SkipsWhenEmpty(label);
    onTrigger(w, Trigger::Click, std::move(action));
}

bool pickCode(QWidget *field, db::Query &q, const char *fieldName, const QString &sql)
{
    field->setFocus();
    TF_PesquisaGlobal2 dialogo(field->window());
    const db::Value codigo = dialogo.Open(sql, 1, 1, 2, pgWordSearch);
    if (codigo.isNull())
        return false;
    // The dataset is touched only after a code was chosen, so a cancelled search starts no edit.
    q.edit();
    q.fieldByName(QLatin1String(fieldName)).setValue(codigo);
    return true;
}

void focusOnRefusal(QWidget *field, const std::function<void()> &check)
{
    try {
        check();
    } catch (const ui::EAbort &) {
        // Other exceptions pass without moving the focus. The refusal is thrown on, so the caller
        // still stops.
        field->setFocus();
        throw;
    }
}

} // namespace quotation_map
