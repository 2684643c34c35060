// The services every screen relies on: the guard, the prompts, translation.
#include "platform/format/format_settings.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"
#include "platform/ui/translation.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <clocale>
#include <memory>

using namespace tavolin;
using namespace tavolin::ui;

TEST(Guard, RoutesErrorsToTheHandlerAndSwallowsAborts)
{
    QStringList seen;
    auto previous = setExceptionHandler([&](std::exception_ptr e) { seen << exceptionText(e); });

    EXPECT_TRUE(guarded([] {}));
    EXPECT_FALSE(guarded([] { Abort(); }));
    EXPECT_FALSE(guarded([] { throw std::runtime_error("ORA-00001: unique"); }));
    EXPECT_FALSE(guarded([] { throw 42; }));
    // Handed over directly, as the grids do with a refused value: still silent.
    handleException(std::make_exception_ptr(EAbort()));
    EXPECT_EQ(seen, (QStringList{"ORA-00001: unique", "Erro desconhecido"}));

    // A handler that fails itself never lets the exception escape.
    setExceptionHandler([](std::exception_ptr) { throw std::logic_error("handler broke"); });
    EXPECT_FALSE(guarded([] { throw std::runtime_error("x"); }));
    setExceptionHandler(std::move(previous));
}

TEST(Prompts, ScriptedAnswersAndCautiousDefaults)
{
    auto scripted = std::make_unique<ScriptedPrompts>();
    ScriptedPrompts *s = scripted.get();
    auto previous = setPromptBackend(std::move(scripted));

    s->answer(Answer::Yes);
    EXPECT_TRUE(confirm("Deseja excluir?"));
    EXPECT_FALSE(confirm("Outra vez?")); // unanswered: No
    EXPECT_EQ(inputBox("Valor", "Quantidade"), std::nullopt);
    EXPECT_THROW(refuse("Recusado"), EAbort);
    EXPECT_EQ(s->texts(), (QStringList{"Deseja excluir?", "Outra vez?", "Valor: Quantidade", "Recusado"}));
    EXPECT_EQ(s->asked().back().kind, MessageKind::Warning);

    setPromptBackend(std::move(previous));
}

TEST(Prompts, OnScreenAnswerIsTheButtonClicked)
{
    int argc = 1;
    char name[] = "ui_services_test";
    char *argv[] = {name, nullptr};
    QApplication app(argc, argv);
    const struct {
        Buttons buttons;
        QMessageBox::StandardButton clicked;
        Answer answer;
    } cases[] = {
        {Buttons::OkCancel, QMessageBox::Ok, Answer::Ok}, {Buttons::OkCancel, QMessageBox::Cancel, Answer::Cancel},
        {Buttons::YesNo, QMessageBox::Yes, Answer::Yes},  {Buttons::YesNoCancel, QMessageBox::No, Answer::No},
        {Buttons::Ok, QMessageBox::Ok, Answer::Ok},
    };
    WidgetPrompts screen;
    for (const auto &c : cases) {
        QTimer::singleShot(0, &app, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
                    box->button(c.clicked)->click();
        });
        EXPECT_EQ(screen.ask("Continuar?", MessageKind::Confirmation, c.buttons, {}), c.answer) << int(c.clicked);
    }
}

// A question written in Portuguese only reads its buttons in Portuguese in a
// Spanish session; any other question keeps the session's buttons.
TEST(Prompts, PortugueseQuestionHasPortugueseButtons)
{
    int argc = 1;
    char name[] = "ui_services_test";
    char *argv[] = {name, nullptr};
    QApplication app(argc, argv);
    auto &dispatcher = TranslationDispatcher::instance();
    dispatcher.setLanguage(Language::Spanish);
    const auto botoes = [&app](QStringList &textos) {
        QTimer::singleShot(0, &app, [&textos] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                    QAbstractButton *sim = box->button(QMessageBox::Yes), *nao = box->button(QMessageBox::No);
                    if (!sim || !nao) {
                        ADD_FAILURE() << "the question has no Yes and No buttons";
                        box->reject();
                        continue;
                    }
                    textos = {sim->text(), nao->text()};
                    sim->click();
                }
        });
    };
    QStringList emPortugues, daSessao;
    botoes(emPortugues);
    EXPECT_TRUE(confirmInPortuguese("Deseja reabrir a compra?"));
    EXPECT_EQ(emPortugues, QStringList({"&Sim", "&Não"}));
    botoes(daSessao);
    EXPECT_TRUE(confirm("¿Desea enviar el E-Mail?"));
    ASSERT_EQ(daSessao.size(), 2);
    EXPECT_NE(daSessao[0], "&Sim");
    dispatcher.setLanguage(Language::Portuguese);
    dispatcher.releaseQtTexts();
}

TEST(Translation, SwitchingTheLanguageUpdatesEveryRegisteredForm)
{
    auto &dispatcher = TranslationDispatcher::instance();
    dispatcher.setLanguage(Language::Portuguese);
    QObject formA, formB, label;
    auto *a = new Translation(&formA);
    a->add(&label, "objectName", {"Sair", "Salir", "Exit"});
    QString column;
    auto *b = new Translation(&formB);
    b->add([&](const QString &t) { column = t; }, {"Situação", "Situación", "Status"});
    b->addMessage("apagar", {"Excluir?", "¿Borrar?", "Delete?"});

    EXPECT_EQ(label.objectName(), "Sair");
    dispatcher.setLanguage(Language::English);
    EXPECT_EQ(label.objectName(), "Exit");
    EXPECT_EQ(column, "Status");
    EXPECT_EQ(b->message("apagar"), "Delete?");
    dispatcher.setLanguage(Language::Spanish);
    EXPECT_EQ(column, "Situación");
    dispatcher.setLanguage(Language::Portuguese);
}

// Qt's own texts (its dialogs' buttons) follow the chosen language.
TEST(Translation, QtsOwnTextsFollowTheLanguage)
{
    int argc = 1;
    char name[] = "ui_services_test";
    char *argv[] = {name, nullptr};
    QApplication app(argc, argv);
    auto &dispatcher = TranslationDispatcher::instance();
    const struct {
        Language language;
        const char *yes, *cancel;
    } cases[] = {
        {Language::Spanish, "&Sí", "Cancelar"},
        {Language::English, "&Yes", "Cancel"},
        {Language::Portuguese, "&Sim", "Cancelar"},
    };
    for (const auto &c : cases) {
        dispatcher.setLanguage(c.language);
        QMessageBox box(QMessageBox::Question, "t", "?", QMessageBox::Yes | QMessageBox::Cancel);
        EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QString::fromUtf8(c.yes)) << int(c.language);
        EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QString::fromUtf8(c.cancel)) << int(c.language);
    }
    dispatcher.releaseQtTexts();
    QMessageBox box(QMessageBox::Question, "t", "?", QMessageBox::Yes);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), "&Yes");
}

TEST(Translation, LanguageParameter)
{
    const std::pair<const char *, Language> cases[] = {
        {"1", Language::Portuguese}, {"2", Language::Spanish},      {"3", Language::English},
        {"", Language::Portuguese},  {"abc", Language::Portuguese}, {"4", Language::Portuguese},
        {" 3 ", Language::English},
    };
    for (auto [text, expected] : cases)
        EXPECT_EQ(languageFromText(text), expected) << text;
}

TEST(FormatSettings, DatesAndNumbersIgnoreTheProcessLocale)
{
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale::English);
    const auto &f = FormatSettings::current();
    EXPECT_EQ(f.date(QDate(2026, 3, 9)), "09/03/2026");
    EXPECT_EQ(f.dateTime(QDateTime(QDate(2026, 3, 9), QTime(0, 0))), "09/03/2026");
    EXPECT_EQ(f.dateTime(QDateTime(QDate(2026, 3, 9), QTime(14, 5, 7))), "09/03/2026 14:05:07");

    const struct {
        double v;
        int dec;
        bool th;
        const char *text;
    } numbers[] = {
        {1234567.891, 2, true, "1.234.567,89"},
        {-1234.5, 2, true, "-1.234,50"},
        {-0.001, 2, false, "0,00"},
        {12, 0, true, "12"},
        {999.999, 2, false, "1000,00"},
    };
    for (const auto &n : numbers)
        EXPECT_EQ(f.number(n.v, n.dec, n.th), n.text) << n.v;
    const struct {
        const char *canonical;
        int dec;
        const char *text;
    } decimals[] = {
        {"12345.6", 4, "12.345,6000"}, {"1.005", 2, "1,01"},  {"-1.005", 2, "-1,01"}, {"9.995", 2, "10,00"},
        {"999999.5", 0, "1.000.000"},  {"-0.004", 2, "0,00"}, {"0.1", 0, "0"},        {"7", 2, "7,00"},
    };
    for (const auto &d : decimals)
        EXPECT_EQ(f.decimal(d.canonical, d.dec, true), d.text) << d.canonical;

    // What a number typed into a filter becomes in its statement; what is
    // not a finite number is refused.
    const struct {
        const char *text;
        std::optional<QString> canonical;
    } typed[] = {
        {"1.234,50", "1234.50"}, {" -7 ", "-7"},        {"abc", std::nullopt},       {"", std::nullopt},
        {"nan", std::nullopt},   {"NaN", std::nullopt}, {"inf", std::nullopt},       {"-Infinity", std::nullopt},
        {"+INF", std::nullopt},  {"1,5e3", "1.5e3"},    {"1e999", std::nullopt},
    };
    for (const auto &t : typed)
        EXPECT_EQ(f.canonicalNumber(t.text), t.canonical) << t.text;
    EXPECT_EQ(f.parseDate("31/12/2026"), QDate(2026, 12, 31));
    EXPECT_EQ(f.parseDate("31/02/2026"), std::nullopt);
}
