#pragma once
// Every message box, input box, file dialog and print dialog of the module goes
// through here, so tests can answer them headlessly (ScriptedPrompts).

#include <QString>
#include <QStringList>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

class QPrinter;
class QWidget;

namespace tavolin::ui {

enum class MessageKind { Error, Warning, Information, Confirmation };
enum class Answer { Ok, Yes, No, Cancel };
enum class Buttons { Ok, YesNo, YesNoCancel, OkCancel };

class PromptBackend {
public:
    virtual ~PromptBackend() = default;
    virtual Answer ask(const QString &text, MessageKind kind, Buttons buttons, const QString &caption) = 0;
    virtual std::optional<QString> input(const QString &caption, const QString &label, const QString &value) = 0;
    virtual QString openFileName(const QString &caption, const QString &filter) = 0;
    virtual QString saveFileName(const QString &caption, const QString &filter, const QString &suggested) = 0;
    virtual bool printDialog(QPrinter &printer) = 0;
};

// Shows the dialogs on screen.
class WidgetPrompts : public PromptBackend {
public:
    Answer ask(const QString &text, MessageKind kind, Buttons buttons, const QString &caption) override;
    std::optional<QString> input(const QString &caption, const QString &label, const QString &value) override;
    QString openFileName(const QString &caption, const QString &filter) override;
    QString saveFileName(const QString &caption, const QString &filter, const QString &suggested) override;
    bool printDialog(QPrinter &printer) override;
};

// Answers from a queue and records what was asked. An unanswered question gets
// the most cautious answer (No, Cancel, no file, no printing).
class ScriptedPrompts : public PromptBackend {
public:
    struct Asked {
        QString text;
        MessageKind kind;
        Buttons buttons;
        bool portugueseButtons = false;
    };

    void answer(Answer a) { answers_.push_back(a); }
    void answerInput(std::optional<QString> v) { inputs_.push_back(std::move(v)); }
    void answerFile(QString name) { files_.push_back(std::move(name)); }
    void answerPrint(bool ok) { prints_.push_back(ok); }

    const std::vector<Asked> &asked() const { return asked_; }
    QStringList texts() const;
    void clear() { asked_.clear(); }

    Answer ask(const QString &text, MessageKind kind, Buttons buttons, const QString &caption) override;
    std::optional<QString> input(const QString &caption, const QString &label, const QString &value) override;
    QString openFileName(const QString &caption, const QString &filter) override;
    QString saveFileName(const QString &caption, const QString &filter, const QString &suggested) override;
    bool printDialog(QPrinter &printer) override;

private:
    std::vector<Asked> asked_;
    std::deque<Answer> answers_;
    std::deque<std::optional<QString>> inputs_;
    std::deque<QString> files_;
    std::deque<bool> prints_;
};

// The backend in use (WidgetPrompts until replaced); returns the previous one.
std::unique_ptr<PromptBackend> setPromptBackend(std::unique_ptr<PromptBackend> backend);
PromptBackend &prompts();

// Shorthands used by the screens.
void showMessage(const QString &text, MessageKind kind = MessageKind::Information);
bool confirm(const QString &text); // Yes/No, true on Yes
// The same for a question written in Portuguese only, as the first-generation
// screens ask: its buttons read "Sim" and "Não" whatever the session's
// language, so that the box speaks one language.
bool confirmInPortuguese(const QString &text);
std::optional<QString> inputBox(const QString &caption, const QString &label, const QString &value = {});

// Shows the message and ends the current action silently.
[[noreturn]] void refuse(const QString &text, MessageKind kind = MessageKind::Warning);

} // namespace tavolin::ui
