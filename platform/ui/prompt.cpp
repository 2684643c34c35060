/*
 * Puts questions to the user through one replaceable backend. The free functions at the end call
 * prompts() for the current backend: WidgetPrompts opens Qt dialogs, while ScriptedPrompts records
 * what was asked and answers from queues filled beforehand. When no clear answer comes, both fall
 * back on the cautious one. The portugueseButtons flag carries the wish for Portuguese buttons
 * from confirmInPortuguese to either backend's ask(), whose parameters have no place for it.
 */
#include "prompt.h"

#include "guard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace tavolin::ui {

namespace {

// Created on first use, so Qt dialogs are the default without any set-up call.
std::unique_ptr<PromptBackend> &current()
{
    static std::unique_ptr<PromptBackend> backend = std::make_unique<WidgetPrompts>();
    return backend;
}

QWidget *dialogParent()
{
    // Null when no window of the application is active; the dialog then has no parent.
    return QApplication::activeWindow();
}

// Set while a question written in Portuguese only is asked.
bool portugueseButtons = false;

void writeButtonsInPortuguese(QMessageBox &box)
{
    const struct {
        QMessageBox::StandardButton button;
        const char *text;
    } texts[] = {{QMessageBox::Yes, "&Sim"}, {QMessageBox::No, "&Não"}};
    // button() returns null for a button the box does not have, so a box without Yes and No is
    // left as it is.
    for (const auto &t : texts)
        if (QAbstractButton *b = box.button(t.button))
            b->setText(QString::fromUtf8(t.text));
}

QMessageBox::Icon icon(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Confirmation:
        return QMessageBox::Question;
    case MessageKind::Information:
        break;
    }
    return QMessageBox::Information;
}

QMessageBox::StandardButtons standardButtons(Buttons b)
{
    switch (b) {
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// The answer that commits to nothing: Cancel where the question offers it, else No. A plain Ok has
// no alternative.
Answer cautious(Buttons b)
{
    switch (b) {
    case Buttons::YesNo:
        return Answer::No;
    case Buttons::YesNoCancel:
    case Buttons::OkCancel:
        return Answer::Cancel;
    case Buttons::Ok:
        break;
    }
    return Answer::Ok;
}

// An empty queue gives nullopt, which leaves the fallback to each caller.
template <class T> std::optional<T> pop(std::deque<T> &q)
{
    if (q.empty())
        return std::nullopt;
    T v = std::move(q.front());
    q.pop_front();
    return v;
}

} // namespace

Answer WidgetPrompts::ask(const QString &text, MessageKind kind, Buttons buttons, const QString &caption)
{
    QMessageBox box(icon(kind), caption.isEmpty() ? QApplication::applicationDisplayName() : caption, text,
                    standardButtons(buttons), dialogParent());
    if (portugueseButtons)
        writeButtonsInPortuguese(box);
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        // Reached when exec() reports none of the four buttons; the caller still gets an answer
        // its question allows.
        return buttons == Buttons::Ok ? Answer::Ok : cautious(buttons);
    }
}

std::optional<QString> WidgetPrompts::input(const QString &caption, const QString &label, const QString &value)
{
    bool ok = false;
    QString v = QInputDialog::getText(dialogParent(), caption, label, QLineEdit::Normal, value, &ok);
    // Keeps an accepted empty text apart from a cancelled dialog, which gives nullopt.
    return ok ? std::optional<QString>(v) : std::nullopt;
}

QString WidgetPrompts::openFileName(const QString &caption, const QString &filter)
{
    return QFileDialog::getOpenFileName(dialogParent(), caption, {}, filter);
}

QString WidgetPrompts::saveFileName(const QString &caption, const QString &filter, const QString &suggested)
{
    return QFileDialog::getSaveFileName(dialogParent(), caption, suggested, filter);
}

bool WidgetPrompts::printDialog(QPrinter &printer)
{
    QPrintDialog dialog(&printer, dialogParent());
    return dialog.exec() == QDialog::Accepted;
}

QStringList ScriptedPrompts::texts() const
{
    QStringList out;
    for (const auto &a : asked_)
        out << a.text;
    return out;
}

Answer ScriptedPrompts::ask(const QString &text, MessageKind kind, Buttons buttons, const QString &)
{
    asked_.push_back({text, kind, buttons, portugueseButtons});
    // A message with only Ok is recorded but takes nothing from the queue, so scripts list answers
    // for real questions only.
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    return pop(answers_).value_or(cautious(buttons));
}

std::optional<QString> ScriptedPrompts::input(const QString &caption, const QString &label, const QString &)
{
    asked_.push_back({caption + ": " + label, MessageKind::Confirmation, Buttons::OkCancel});
    // Each queued entry is itself optional, so a scripted cancel and an exhausted queue both come
    // out as nullopt.
    return pop(inputs_).value_or(std::nullopt);
}

QString ScriptedPrompts::openFileName(const QString &caption, const QString &)
{
    asked_.push_back({caption, MessageKind::Confirmation, Buttons::OkCancel});
    return pop(files_).value_or(QString());
}

QString ScriptedPrompts::saveFileName(const QString &caption, const QString &, const QString &)
{
    // Open and save share one queue of files, used up in the order the dialogs are asked for.
    return openFileName(caption, {});
}

bool ScriptedPrompts::printDialog(QPrinter &)
{
    asked_.push_back({QStringLiteral("print"), MessageKind::Confirmation, Buttons::OkCancel});
    return pop(prints_).value_or(false);
}

std::unique_ptr<PromptBackend> setPromptBackend(std::unique_ptr<PromptBackend> backend)
{
    // The caller receives the previous backend and can put it back later. The new one must not be
    // null, since prompts() dereferences it.
    return std::exchange(current(), std::move(backend));
}

PromptBackend &prompts()
{
    // The reference is good only while that backend lives; replacing it passes its ownership to
    // the caller of setPromptBackend.
    return *current();
}

void showMessage(const QString &text, MessageKind kind)
{
    prompts().ask(text, kind, Buttons::Ok, {});
}

bool confirm(const QString &text)
{
    return prompts().ask(text, MessageKind::Confirmation, Buttons::YesNo, {}) == Answer::Yes;
}

bool confirmInPortuguese(const QString &text)
{
    portugueseButtons = true;
    // The destructor clears the flag after confirm() has its answer, and also when it throws, so
    // later questions keep their usual buttons.
    const struct Reset {
        ~Reset() { portugueseButtons = false; }
    } reset;
    return confirm(text);
}

std::optional<QString> inputBox(const QString &caption, const QString &label, const QString &value)
{
    return prompts().input(caption, label, value);
}

void refuse(const QString &text, MessageKind kind)
{
    // The message must come before Abort(), whose exception the guard swallows without showing
    // anything. This function never returns normally, so code after a call to it does not run.
    showMessage(text, kind);
    Abort();
}

} // namespace tavolin::ui
