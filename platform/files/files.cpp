#include "files.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tavolin::files {

namespace {

// Made once; its destructor runs when the process ends (or the library is
// unloaded). A forked child leaves its parent's folder alone.
struct WorkingFolder {
    QString path;
    pid_t owner = ::getpid();
    WorkingFolder()
    {
        QByteArray pattern = QFile::encodeName(QDir::tempPath() + QStringLiteral("/tavolin-XXXXXX"));
        if (!mkdtemp(pattern.data())) // mode 0700
            throw FileError(QStringLiteral("Não foi possível criar a pasta de trabalho em %1.").arg(QDir::tempPath()));
        path = QFile::decodeName(pattern);
    }
    ~WorkingFolder()
    {
        if (::getpid() == owner)
            QDir(path).removeRecursively();
    }
};

// The document types the module stores and shows: proposals, supplier
// documents and requisition attachments. Anything else (programs, scripts,
// desktop entries, and pages a browser would run: .html, .svg, .xhtml) is
// never handed to the desktop.
const QStringList &documentSuffixes()
{
    static const QStringList suffixes = {
        // portable documents and text
        QStringLiteral("pdf"),
        QStringLiteral("txt"),
        QStringLiteral("csv"),
        QStringLiteral("rtf"),
        // images
        QStringLiteral("jpg"),
        QStringLiteral("jpeg"),
        QStringLiteral("png"),
        QStringLiteral("gif"),
        QStringLiteral("bmp"),
        QStringLiteral("tif"),
        QStringLiteral("tiff"),
        // office documents, without macros
        QStringLiteral("doc"),
        QStringLiteral("docx"),
        QStringLiteral("xls"),
        QStringLiteral("xlsx"),
        QStringLiteral("ppt"),
        QStringLiteral("pptx"),
        QStringLiteral("odt"),
        QStringLiteral("ods"),
        QStringLiteral("odp"),
    };
    return suffixes;
}

// The name's own type: what follows its last dot, exactly as written; a
// name ending in a blank or a dot ("x.desktop ") has none the list knows.
QString suffixOf(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot + 1);
}

bool runsByItsBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(QFileInfo(path).fileName()));
    const QByteArray head = f.read(4);
    return head.startsWith("#!") ||
           head.startsWith("\x7f"
                           "ELF") ||
           head.startsWith("MZ");
}

bool openWithDesktop(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

Opener &currentOpener()
{
    static Opener opener = openWithDesktop;
    return opener;
}

} // namespace

QString workingFolder()
{
    static const WorkingFolder folder;
    return folder.path;
}

QString baseName(const QString &storedName)
{
    const qsizetype cut = std::max(storedName.lastIndexOf(QLatin1Char('/')), storedName.lastIndexOf(QLatin1Char('\\')));
    const QString name = storedName.mid(cut + 1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        throw FileError(QStringLiteral("O nome de arquivo \"%1\" não é válido.").arg(storedName));
    return name;
}

QString createExclusive(const QString &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = QDir(folder).filePath(baseName(name));
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        throw FileError(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2")
                            .arg(path, QString::fromLocal8Bit(strerror(errno))));
    QFile f;
    const bool written =
        f.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle) && f.write(bytes) == bytes.size() && f.flush();
    if (!written) {
        f.close();
        QFile::remove(path);
        throw FileError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path));
    }
    return path;
}

QString saveForOpening(const QString &storedName, const QByteArray &bytes)
{
    const QString name = baseName(storedName);
    QByteArray pattern = QFile::encodeName(workingFolder() + QStringLiteral("/XXXXXX"));
    if (!mkdtemp(pattern.data()))
        throw FileError(QStringLiteral("Não foi possível criar uma pasta em %1.").arg(workingFolder()));
    return createExclusive(QFile::decodeName(pattern), name, bytes);
}

void checkOpenable(const QString &path)
{
    const QFileInfo info(path);
    if (!documentSuffixes().contains(suffixOf(info.fileName()), Qt::CaseInsensitive))
        throw FileError(QStringLiteral("O arquivo \"%1\" não é aberto: este sistema abre somente documentos "
                                       "(PDF, texto, imagens e documentos de escritório).")
                            .arg(info.fileName()));
    if (info.isExecutable() || runsByItsBytes(path))
        throw FileError(QStringLiteral("O arquivo \"%1\" não é aberto: programas, scripts e atalhos (.desktop) "
                                       "não são executados por este sistema.")
                            .arg(info.fileName()));
}

void setOpener(Opener opener)
{
    currentOpener() = std::move(opener);
}

void resetOpener()
{
    currentOpener() = openWithDesktop;
}

void openFile(const QString &path)
{
    checkOpenable(path);
    if (!currentOpener()(QUrl::fromLocalFile(path)))
        throw FileError(QStringLiteral("Nenhum programa abriu o arquivo \"%1\".").arg(QFileInfo(path).fileName()));
}

} // namespace tavolin::files
