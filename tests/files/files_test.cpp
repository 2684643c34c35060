#include "platform/files/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <vector>

using namespace tavolin::files;

namespace {

mode_t modeOf(const QString &path)
{
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st.st_mode & 07777;
}

TEST(Files, StoredNamesAreReducedToTheirBaseName)
{
    const struct {
        const char *stored, *base; // base nullptr: refused
    } cases[] = {
        {"proposta.pdf", "proposta.pdf"},
        {"docs/2024/proposta.pdf", "proposta.pdf"},
        {"C:\\Users\\compras\\ordem 12.pdf", "ordem 12.pdf"},
        {"../../etc/passwd", "passwd"},
        {"/tmp/.bashrc", ".bashrc"},
        {"", nullptr},
        {".", nullptr},
        {"..", nullptr},
        {"docs/..", nullptr},
        {"docs\\.", nullptr},
        {"docs/", nullptr},
    };
    for (const auto &c : cases) {
        if (c.base)
            EXPECT_EQ(baseName(QString::fromUtf8(c.stored)), QString::fromUtf8(c.base)) << c.stored;
        else
            EXPECT_THROW(baseName(QString::fromUtf8(c.stored)), FileError) << c.stored;
    }
}

TEST(Files, TheWorkingFolderIsPrivateMadeOnceAndRemovedAtExit)
{
    const QString folder = workingFolder();
    EXPECT_EQ(workingFolder(), folder);
    EXPECT_EQ(modeOf(folder), mode_t(0700));

    // A fresh process, not a fork of this one, which owns a folder already.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs this test again from the start: it finds the record's
    // path in the environment it inherits.
    QTemporaryDir scratch;
    if (qEnvironmentVariableIsEmpty("TAVOLIN_FILES_TEST_RECORD"))
        qputenv("TAVOLIN_FILES_TEST_RECORD", QFile::encodeName(scratch.filePath(QStringLiteral("folder"))));
    const QString record = qEnvironmentVariable("TAVOLIN_FILES_TEST_RECORD");
    EXPECT_EXIT(
        {
            std::ofstream(record.toStdString()) << saveForOpening(QStringLiteral("a.pdf"), "%PDF").toStdString();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    std::ifstream in(record.toStdString());
    std::string file;
    std::getline(in, file);
    ASSERT_FALSE(file.empty());
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(QString::fromStdString(file)).absolutePath()));
}

TEST(Files, FilesAreOnlyCreatedNewWithoutAnExecBit)
{
    QTemporaryDir dir;
    const QString path = createExclusive(dir.path(), QStringLiteral("x/ordem.pdf"), "%PDF-1.4");
    EXPECT_EQ(path, dir.filePath(QStringLiteral("ordem.pdf")));
    EXPECT_EQ(modeOf(path), mode_t(0600));
    EXPECT_THROW(createExclusive(dir.path(), QStringLiteral("ordem.pdf"), "other"), FileError);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("%PDF-1.4"));
    // A link planted under the name is neither followed nor replaced.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("alvo")), dir.filePath(QStringLiteral("link.pdf"))));
    EXPECT_THROW(createExclusive(dir.path(), QStringLiteral("link.pdf"), "x"), FileError);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("alvo"))));

    // Two stored files of one name both find a place.
    const QString a = saveForOpening(QStringLiteral("anexo.pdf"), "a");
    const QString b = saveForOpening(QStringLiteral("anexo.pdf"), "b");
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.startsWith(workingFolder() + QLatin1Char('/')));
}

TEST(Files, OnlyDocumentsAreOpenedNeverProgramsScriptsOrPages)
{
    std::vector<QUrl> opened;
    setOpener([&](const QUrl &url) {
        opened.push_back(url);
        return true;
    });
    const struct {
        const char *name;
        QByteArray bytes;
        bool opens;
    } cases[] = {
        {"proposta.pdf", "%PDF-1.4", true},
        {"foto.JPG", "\xff\xd8\xff", true},
        {"planilha.xlsx", "PK\x03\x04", true},
        {"leia.txt", "texto", true},
        {"setup.exe", "MZ", false},
        {"SETUP.EXE", "x", false},
        {"instala.sh", "echo", false},
        {"script.py", "print()", false},
        {"atalho.desktop", "[Desktop Entry]", false},
        {"lancador.DESKTOP", "[Desktop Entry]", false},
        {"fatura.pdf", "#!/bin/sh\nrm -rf ~", false}, // a script under a harmless name
        {"relatorio.pdf",
         "\x7f"
         "ELF\x02\x01",
         false}, // a program under a harmless name
        {"sem_extensao", "MZ\x90", false},
        // Only document types: a name the desktop would run after a trailing
        // blank or dot is dropped, pages a browser would run, and types the
        // list does not know.
        {"x.desktop ", "[Desktop Entry]", false},
        {"x.desktop.", "[Desktop Entry]", false},
        {"x.desktop..", "[Desktop Entry]", false},
        {"fatura.pdf ", "%PDF", false},
        {"fatura.pdf.exe", "MZ", false},
        {"proposta.html", "<script>alert(1)</script>", false},
        {"proposta.HTM", "<script>", false},
        {"logo.svg", "<svg onload=\"alert(1)\"/>", false},
        {"pagina.xhtml", "<html/>", false},
        {"pagina.shtml", "<html/>", false},
        {"nota.xml", "<?xml-stylesheet?>", false},
        {"macro.xlsm", "PK\x03\x04", false},
        {"pacote.zip", "PK\x03\x04", false},
        {"sem_extensao", "texto", false},
        {".pdf", "%PDF", true},
        {"contrato.v2.PDF", "%PDF", true},
        {"orcamento.docx", "PK\x03\x04", true},
        {"tabela.ods", "PK\x03\x04", true},
        {"planilha.xls", "\xd0\xcf\x11\xe0", true},
        {"dados.csv", "a;b", true},
        {"foto.png", "\x89PNG", true},
        {"scan.tiff", "II*", true},
    };
    for (const auto &c : cases) {
        opened.clear();
        const QString path = saveForOpening(QString::fromUtf8(c.name), c.bytes);
        if (c.opens) {
            EXPECT_NO_THROW(openFile(path)) << c.name;
            ASSERT_EQ(opened.size(), 1u) << c.name;
            EXPECT_EQ(opened[0], QUrl::fromLocalFile(path));
        } else {
            try {
                openFile(path);
                ADD_FAILURE() << c.name << " was opened";
            } catch (const FileError &e) {
                EXPECT_TRUE(e.message().contains(QFileInfo(path).fileName())) << e.message().toStdString();
            }
            EXPECT_TRUE(opened.empty()) << c.name;
        }
    }
    // A file marked executable is refused whatever its name.
    const QString marked = saveForOpening(QStringLiteral("nota.pdf"), "%PDF");
    QFile::setPermissions(marked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_THROW(openFile(marked), FileError);

    setOpener([](const QUrl &) { return false; });
    EXPECT_THROW(openFile(saveForOpening(QStringLiteral("nada.pdf"), "%PDF")), FileError);
    resetOpener();
}

} // namespace
