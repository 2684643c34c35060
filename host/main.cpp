// tavolin-host: stands in for the ERP's desktop program. It logs in, leaves the
// session parameters for the module in norva.norva_session, loads the module
// library and calls its exports in the order the ERP does.

#include "host_session.h"
#include "module_library.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

struct Options {
    int language = 1;
    int company = 1;
    QString library;
    int closeAfter = 0;
};

Options parseOptions(const QApplication &app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Opens the supplies-purchasing module. The database comes from "
                                                    "TAVOLIN_DB (a libpq connection string)."));
    parser.addHelpOption();
    QCommandLineOption language(QStringLiteral("language"), QStringLiteral("1 Portuguese, 2 Spanish, 3 English."),
                                QStringLiteral("n"), QStringLiteral("1"));
    QCommandLineOption company(QStringLiteral("company"), QStringLiteral("Default company code."), QStringLiteral("n"),
                               QStringLiteral("1"));
    QCommandLineOption library(QStringLiteral("library"), QStringLiteral("Module library to load."),
                               QStringLiteral("path"),
                               QDir(app.applicationDirPath()).filePath(QStringLiteral("libTavolin.so")));
    QCommandLineOption closeAfter(QStringLiteral("close-after"),
                                  QStringLiteral("Close every window after this many milliseconds (unattended runs)."),
                                  QStringLiteral("ms"), QStringLiteral("0"));
    parser.addOptions({language, company, library, closeAfter});
    parser.process(app);
    return {parser.value(language).toInt(), parser.value(company).toInt(), parser.value(library),
            parser.value(closeAfter).toInt()};
}

int fail(const QString &text, int code)
{
    std::fprintf(stderr, "tavolin-host: %s\n", qPrintable(text));
    if (qEnvironmentVariableIsEmpty("TAVOLIN_HOST_QUIET"))
        QMessageBox::critical(nullptr, QStringLiteral("Tavolin"), text);
    return code;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("tavolin-host"));
    app.setApplicationDisplayName(QStringLiteral("Tavolin"));
    const Options options = parseOptions(app);

    const QByteArray conninfo = qgetenv("TAVOLIN_DB");
    if (conninfo.isEmpty())
        return fail(QStringLiteral("TAVOLIN_DB is not set. Start the module with scripts/run.sh, or set TAVOLIN_DB "
                                   "to a libpq connection string."),
                    1);

    if (options.closeAfter > 0) {
        // Modal windows run their own loops; the timer fires inside them. It
        // waits for such a loop: a window closed while it is still being
        // shown would leave its loop running with nothing to end it.
        auto *timer = new QTimer(&app);
        QObject::connect(timer, &QTimer::timeout, &app, [] {
            if (QThread::currentThread()->loopLevel() > 0)
                QApplication::closeAllWindows();
        });
        timer->start(options.closeAfter);
    }

    try {
        HostSession session(conninfo);
        session.prepare(options.company);
        // Loaded first: rows written for a module that cannot load would stay
        // in the database, the password among them.
        ModuleLibrary module(options.library);
        session.writeParameters(options.language, options.company);
        module.DBSync(nullptr, session.handle(), nullptr);
        module.Ex_F_CotacaoCompra(nullptr, true);
        module.LibExit();
    } catch (const HostError &e) {
        return fail(QString::fromUtf8(e.what()), e.exitCode());
    }
    return 0;
}
