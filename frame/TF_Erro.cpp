#include "frame/TF_Erro.h"

#include "frame/TF_ProcessarContabilizacaoInconsistencia.h"
#include "framework/form_window.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/ui/guard.h"
#include "platform/ui/translation.h"
#include "runtime/module_names.h"

#include <QAction>
#include <QClipboard>
#include <QDebug>
#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <optional>

TF_Erro *F_Erro = nullptr;

namespace {

// A server error as the server words it ("ERROR:  23505: ...", "DETAIL:  ..."),
// the form the database's message function reads.
QString rawMessage(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const tavolin::db::DatabaseError &e) {
        if (e.sqlState().isEmpty())
            return e.message();
        QString text = QStringLiteral("ERROR:  %1: %2").arg(e.sqlState(), e.message());
        if (!e.detail().isEmpty())
            text += QStringLiteral("\nDETAIL:  ") + e.detail();
        return text;
    } catch (...) {
        return tavolin::ui::exceptionText(std::current_exception());
    }
}

using tavolin::ui::Texts;

QString inSessionLanguage(const Texts &texts)
{
    return texts.in(tavolin::ui::TranslationDispatcher::instance().language());
}

// "value too long for type character varying(60)": the field's length.
QString tooLongText(const QString &serverMessage)
{
    static const QRegularExpression length(QStringLiteral("\\((\\d+)\\)"));
    const QRegularExpressionMatch m = length.match(serverMessage);
    if (!m.hasMatch())
        return inSessionLanguage({"Um texto digitado é maior do que o campo aceita. Nada foi gravado. Encurte o texto "
                                  "e grave novamente.",
                                  "Un texto ingresado es más largo de lo que el campo acepta. No se grabó nada. Acorte "
                                  "el texto y grabe nuevamente.",
                                  "A text you typed is longer than its field accepts. Nothing was saved. Shorten the "
                                  "text and save again."});
    return inSessionLanguage({"Um texto digitado é maior do que o campo aceita (no máximo %1 caracteres). Nada foi "
                              "gravado. Encurte o texto e grave novamente.",
                              "Un texto ingresado es más largo de lo que el campo acepta (máximo %1 caracteres). No se "
                              "grabó nada. Acorte el texto y grabe nuevamente.",
                              "A text you typed is longer than its field accepts (at most %1 characters). Nothing was "
                              "saved. Shorten the text and save again."})
        .arg(m.captured(1));
}

// The errors of the database layer itself, said in the session's language
// with what the user can do; nullopt for any other error, whose text the
// database gives.
std::optional<QString> databaseLayerText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const tavolin::db::DatabaseError &e) {
        if (e.isStaleRow())
            return inSessionLanguage(
                {"O registro foi alterado ou excluído por outro usuário depois que esta tela o leu. Nada foi gravado. "
                 "Clique em \"Localiza\" para ler os dados atuais e refaça a alteração.",
                 "El registro fue modificado o eliminado por otro usuario después de que esta pantalla lo leyó. No se "
                 "grabó nada. Haga clic en \"Localiza\" para leer los datos actuales y rehaga el cambio.",
                 "The record was changed or deleted by another user after this screen read it. Nothing was saved. "
                 "Click \"Localiza\" to read the current data and make your change again."});
        if (e.isConnectionLost())
            return inSessionLanguage(
                {"A conexão com o banco de dados foi perdida. O que esta operação fazia não foi gravado; os dados "
                 "digitados continuam na tela. Repita a operação: a conexão é restabelecida automaticamente.",
                 "Se perdió la conexión con la base de datos. Lo que hacía esta operación no se grabó; los datos "
                 "ingresados siguen en la pantalla. Repita la operación: la conexión se restablece automáticamente.",
                 "The connection to the database was lost. What this operation was doing was not saved; what you "
                 "typed is still on the screen. Repeat the operation: the connection is re-established "
                 "automatically."});
        if (e.sqlState() == QLatin1String("22001"))
            return tooLongText(e.message());
        if (e.sqlState() == QLatin1String("22003") || e.sqlState() == QLatin1String("22008"))
            return inSessionLanguage(
                {"Um valor digitado está fora do limite que o campo aceita. Nada foi gravado. Corrija o valor e grave "
                 "novamente.",
                 "Un valor ingresado está fuera del límite que el campo acepta. No se grabó nada. Corrija el valor y "
                 "grabe nuevamente.",
                 "A value you typed is outside the range its field accepts. Nothing was saved. Correct the value and "
                 "save again."});
    } catch (...) {
    }
    return std::nullopt;
}

// What the screen that met a database error added for the user.
QString userNote(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const tavolin::db::DatabaseError &e) {
        return e.userNote();
    } catch (...) {
    }
    return {};
}

// Falls back to the raw message when the database cannot be asked.
QString userMessage(const QString &message)
{
    try {
        tavolin::db::Query q(tavolin::runtime::kDataBase);
        q.sql().setText(QStringLiteral("select pkg_erro.mensagem_erro(:mensagem) as mensagem"));
        q.paramByName(QStringLiteral("mensagem")).setValue(tavolin::db::DataType::Text, message);
        q.open();
        const QString text = q.fieldByName(QStringLiteral("mensagem")).asString();
        return text.isEmpty() ? message : text;
    } catch (...) {
        qWarning().noquote() << "Error text look-up failed:" << tavolin::ui::exceptionText(std::current_exception());
        return message;
    }
}

void execute(const QString &sql)
{
    tavolin::db::Statement(tavolin::runtime::kDataBase, sql).exec();
}

} // namespace

TF_Erro::TF_Erro(QWidget *parent)
    : QDialog(parent), Image2(new QLabel(this)), Memo1(new QPlainTextEdit(this)),
      SpeedButton1(new QPushButton("&OK", this))
{
    setObjectName("F_Erro");
    setWindowTitle("Mensagem");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    paintWhite(this);
    resize(460, 200);
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
    Image2->setAlignment(Qt::AlignTop);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SpeedButton1->setFlat(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    PopupMenu1 = addContextMenu(Memo1, "PopupMenu1");
    Copiarinformaestcnicas1 = addMenuItem(PopupMenu1, "Copiarinformaestcnicas1", "Copiar informações técnicas", {});
    Fechar1 = addMenuItem(PopupMenu1, "Fechar1", "Fechar", QKeySequence(Qt::Key_Return));
    tavolin::ui::onSignal(SpeedButton1, &QPushButton::clicked, this, [this](bool) { SpeedButton1Click(); });
    tavolin::ui::onSignal(Fechar1, &QAction::triggered, this, [this](bool) { SpeedButton1Click(); });
    tavolin::ui::onSignal(Copiarinformaestcnicas1, &QAction::triggered, this,
                          [this](bool) { Copiarinformaestcnicas1Click(); });

    auto *text = new QHBoxLayout;
    text->addWidget(Image2);
    text->addWidget(Memo1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(text, 1);
    layout->addWidget(SpeedButton1, 0, Qt::AlignRight);
}

void TF_Erro::install()
{
    tavolin::ui::setExceptionHandler([](std::exception_ptr error) {
        if (F_Erro)
            F_Erro->Translate(error);
        else
            qWarning().noquote() << "Unhandled error:" << tavolin::ui::exceptionText(error);
    });
}

void TF_Erro::Translate(std::exception_ptr error) noexcept
{
    try {
        const QString note = userNote(error);
        if (const std::optional<QString> text = databaseLayerText(error))
            mostra(rawMessage(error), *text, note);
        else
            traduz(rawMessage(error), note);
    } catch (...) {
        qWarning() << "The error form failed";
    }
}

void TF_Erro::Translate(const QString &message) noexcept
{
    try {
        traduz(message, {});
    } catch (...) {
        qWarning().noquote() << "The error form failed on:" << message;
    }
}

void TF_Erro::traduz(const QString &message, const QString &note)
{
    if (message.contains(QLatin1String("CTB_ONLINE")))
        processaContabilizacao(message);
    else
        mostra(message, userMessage(message), note);
}

// An error that arrives while the form is up replaces the one it shows.
void TF_Erro::mostra(const QString &message, const QString &userText, const QString &note)
{
    sMensagemTecnica = message;
    Memo1->setPlainText(note.isEmpty() ? userText : userText + QStringLiteral("\n\n") + note);
    if (isVisible())
        return;
    // Without a border the window manager places nothing: centred on the
    // screen the user works on.
    const QWidget *ativa = QApplication::activeWindow();
    if (const QScreen *tela = ativa ? ativa->screen() : QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    exec();
}

// The recorded inconsistencies are gone when this returns, whether or not
// the list could be shown; when it could not, the message is shown instead.
void TF_Erro::processaContabilizacao(const QString &message)
{
    bool listed = false;
    try {
        execute(QStringLiteral("select pkg_inconsistencia_contabil.grava_inconsistencia()"));
        TF_ProcessarContabilizacaoInconsistencia list;
        list.Q_Inconsistencia->close();
        list.Q_Inconsistencia->open();
        if (!list.Q_Inconsistencia->isEmpty())
            list.exec();
        listed = true;
    } catch (...) {
        qWarning().noquote() << "Accounting inconsistencies not shown:"
                             << tavolin::ui::exceptionText(std::current_exception());
    }
    try {
        execute(QStringLiteral("select pkg_inconsistencia_contabil.zera_inconsistencia()"));
    } catch (...) {
        qWarning().noquote() << "Accounting inconsistencies not cleared:"
                             << tavolin::ui::exceptionText(std::current_exception());
    }
    if (!listed)
        mostra(message, userMessage(message));
}

void TF_Erro::SpeedButton1Click()
{
    done(QDialog::Accepted);
}

void TF_Erro::Copiarinformaestcnicas1Click()
{
    QGuiApplication::clipboard()->setText(QStringList{"****** Mensagem Exibida ******", Memo1->toPlainText(), "",
                                                      "****** Mensagem Técnica ******", sMensagemTecnica}
                                              .join('\n'));
}
