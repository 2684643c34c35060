// The real host program with the real library: the hand-over, the exit codes
// of a failed start, and a clean load-run-unload under valgrind (or, in the
// sanitizers' build, under LeakSanitizer).
#include "test_database.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <memory>

using tavolin::test::scalar;
using tavolin::test::TestDatabase;

namespace {

struct HostRun {
    int exitCode;
    QString errors;
};

// Runs the host once and returns its exit code with what it wrote to standard error. The program
// path comes from TAVOLIN_HOST. With a wrapper, the wrapper becomes the started program, and the
// host's path and arguments follow the wrapper's own options.
HostRun runHost(const QString &conninfo, QStringList args, const QString &wrapper = {})
{
    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("TAVOLIN_DB", conninfo);
    env.insert("TAVOLIN_HOST_QUIET", "1");
    p.setProcessEnvironment(env);
    // The value goes in at index 1, right behind its flag, so {"--language", "3"} becomes
    // --close-after 500 --language 3.
    args.prepend("--close-after");
    args.insert(1, "500");
    QString program = qEnvironmentVariable("TAVOLIN_HOST");
    if (!wrapper.isEmpty()) {
        // Under valgrind a definite leak changes the exit code to 99, so a caller that expects 0
        // checks the run and the leaks at once.
        args = QStringList{"-q",
                           "--error-exitcode=99",
                           "--leak-check=full",
                           "--errors-for-leak-kinds=definite",
                           "--show-leak-kinds=definite",
                           "--suppressions=" + qEnvironmentVariable("TAVOLIN_VALGRIND_SUPP"),
                           program} +
               args;
        program = wrapper;
    }
    p.start(program, args);
    // The limit is four minutes. A timeout is recorded as a failure but does not leave the
    // function.
    EXPECT_TRUE(p.waitForFinished(240000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

TEST(Host, HandsItsSessionOverAndTheModuleTakesIt)
{
    TestDatabase db(TestDatabase::Content::Demo);
    const HostRun r = runHost(QString::fromStdString(db.conninfo("comprador")), {"--language", "3"});
    EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
    // Declared after db, so the connection closes before the database object is destroyed.
    std::unique_ptr<PGconn, decltype(&PQfinish)> admin(db.connect(), &PQfinish);
    EXPECT_EQ(scalar(admin.get(), "SELECT count(*) FROM norva_privado.norva_session"), "0");
}

TEST(Host, AFailedStartSaysWhyAndExitsNonZero)
{
    TestDatabase db(TestDatabase::Content::Demo);
    const QString good = QString::fromStdString(db.conninfo());
    // Exit code 1 covers a refused connection and a refused company. Code 2 covers a library that
    // cannot be loaded and one, libpq here, that loads but lacks the export.
    const struct {
        QString conninfo;
        QStringList args;
        int exitCode;
        const char *says;
    } cases[] = {
        {"host=/nonexistent dbname=x", {}, 1, "Could not connect"},
        {good, {"--library", "/nonexistent/libTavolin.so"}, 2, "Could not load the module"},
        {good, {"--library", "libpq.so.5"}, 2, "has no export DBSync"},
        {QString::fromStdString(db.conninfo("solicitante")), {"--company", "2"}, 1, "não tem permissão"},
    };
    std::unique_ptr<PGconn, decltype(&PQfinish)> admin(db.connect(), &PQfinish);
    for (const auto &c : cases) {
        const HostRun r = runHost(c.conninfo, c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.says;
        EXPECT_TRUE(r.errors.contains(c.says)) << r.errors.toStdString();
        // No module took the hand-over rows (the password among them): none are written.
        EXPECT_EQ(scalar(admin.get(), "SELECT count(*) FROM norva_privado.norva_session"), "0") << c.says;
    }
}

TEST(Host, LoadRunExitAndUnloadLeakNothing)
{
#ifdef __SANITIZE_ADDRESS__
    // Built with AddressSanitizer, the host looks for leaks itself as it
    // exits; valgrind cannot run such a program.
    const QString valgrind;
#else
    // findExecutable gives an empty string when nothing is found. An empty wrapper would make
    // runHost start the host directly and check no leaks, hence the skip.
    const QString valgrind = QStandardPaths::findExecutable("valgrind");
    if (valgrind.isEmpty())
        GTEST_SKIP() << "valgrind is not installed";
#endif
    TestDatabase db(TestDatabase::Content::Demo);
    const HostRun r = runHost(QString::fromStdString(db.conninfo("comprador")), {}, valgrind);
    EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
}
