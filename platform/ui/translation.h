#pragma once
// Run-time translation of the screens into Portuguese, Spanish and English.
// Each translated form owns one Translation holding its texts in the three
// languages; the dispatcher switches every registered form at once.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTranslator>

#include <array>
#include <functional>
#include <vector>

namespace tavolin::ui {

enum class Language { Portuguese = 1, Spanish = 2, English = 3 };

// "1", "2", "3" pick a language; anything else means Portuguese.
Language languageFromText(const QString &text);

struct Texts {
    QString pt, es, en;
    const QString &in(Language l) const;
};

class Translation : public QObject {
public:
    // Registers with the dispatcher and takes the form as parent.
    explicit Translation(QObject *form);
    ~Translation() override;

    // A text property of a widget, action or other object ("windowTitle", "text").
    void add(QObject *target, const char *property, Texts texts);
    // Anything else that shows text (column titles, tab names).
    void add(std::function<void(const QString &)> setter, Texts texts);
    // A message the form shows, looked up by key in the active language.
    void addMessage(const QString &key, Texts texts);
    QString message(const QString &key) const;

    void apply(Language language);

private:
    struct Property {
        QPointer<QObject> target;
        QByteArray name;
        Texts texts;
    };
    std::vector<Property> properties_;
    std::vector<std::pair<std::function<void(const QString &)>, Texts>> setters_;
    QHash<QString, Texts> messages_;
};

class TranslationDispatcher {
public:
    static TranslationDispatcher &instance();

    Language language() const { return language_; }
    // Switches every registered form, and Qt's own texts (the buttons of
    // its dialogs, the menus of its edits) when Qt's translations are
    // installed.
    void setLanguage(Language language);
    // Gives the application Qt's built-in texts back (the module's exit).
    void releaseQtTexts();

    void add(Translation *t);
    void remove(Translation *t);

private:
    Language language_ = Language::Portuguese;
    std::vector<Translation *> translations_;
    QPointer<QTranslator> qtTexts_;

    void loadQtTexts();
};

} // namespace tavolin::ui
