#include "translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QVariant>

#include <algorithm>

namespace tavolin::ui {

Language languageFromText(const QString &text)
{
    bool ok = false;
    int n = text.trimmed().toInt(&ok);
    if (ok && n >= 1 && n <= 3)
        return static_cast<Language>(n);
    return Language::Portuguese;
}

const QString &Texts::in(Language l) const
{
    switch (l) {
    case Language::Spanish:
        return es.isEmpty() ? pt : es;
    case Language::English:
        return en.isEmpty() ? pt : en;
    case Language::Portuguese:
        break;
    }
    return pt;
}

Translation::Translation(QObject *form) : QObject(form)
{
    TranslationDispatcher::instance().add(this);
}

Translation::~Translation()
{
    TranslationDispatcher::instance().remove(this);
}

void Translation::add(QObject *target, const char *property, Texts texts)
{
    target->setProperty(property, texts.in(TranslationDispatcher::instance().language()));
    properties_.push_back({target, property, std::move(texts)});
}

void Translation::add(std::function<void(const QString &)> setter, Texts texts)
{
    setter(texts.in(TranslationDispatcher::instance().language()));
    setters_.emplace_back(std::move(setter), std::move(texts));
}

void Translation::addMessage(const QString &key, Texts texts)
{
    messages_.insert(key, std::move(texts));
}

QString Translation::message(const QString &key) const
{
    auto it = messages_.constFind(key);
    return it == messages_.constEnd() ? key : it->in(TranslationDispatcher::instance().language());
}

void Translation::apply(Language language)
{
    for (const auto &p : properties_)
        if (p.target)
            p.target->setProperty(p.name.constData(), p.texts.in(language));
    for (const auto &[setter, texts] : setters_)
        setter(texts.in(language));
}

TranslationDispatcher &TranslationDispatcher::instance()
{
    static TranslationDispatcher dispatcher;
    return dispatcher;
}

void TranslationDispatcher::setLanguage(Language language)
{
    language_ = language;
    loadQtTexts();
    for (Translation *t : translations_)
        t->apply(language);
}

// The translator belongs to the application, which may outlive the module.
void TranslationDispatcher::loadQtTexts()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    if (!qtTexts_)
        qtTexts_ = new QTranslator(app);
    QCoreApplication::removeTranslator(qtTexts_);
    const char *file = language_ == Language::Spanish   ? "qtbase_es"
                       : language_ == Language::English ? "qtbase_en"
                                                        : "qtbase_pt_BR";
    if (qtTexts_->load(QLatin1String(file), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTexts_);
}

void TranslationDispatcher::releaseQtTexts()
{
    delete qtTexts_.data();
}

void TranslationDispatcher::add(Translation *t)
{
    translations_.push_back(t);
}

void TranslationDispatcher::remove(Translation *t)
{
    translations_.erase(std::remove(translations_.begin(), translations_.end(), t), translations_.end());
}

} // namespace tavolin::ui
