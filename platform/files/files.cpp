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

const QStringList &refusedSuffixes()
{
    static const QStringList suffixes = {
        // programs and installers
        QStringLiteral("exe"),
        QStringLiteral("com"),
        QStringLiteral("msi"),
        QStringLiteral("scr"),
        QStringLiteral("bin"),
        QStringLiteral("run"),
        QStringLiteral("appimage"),
        QStringLiteral("jar"),
        QStringLiteral("deb"),
        QStringLiteral("rpm"),
        QStringLiteral("so"),
        QStringLiteral("dll"),
        // scripts
        QStringLiteral("sh"),
        QStringLiteral("bash"),
        QStringLiteral("csh"),
        QStringLiteral("zsh"),
        QStringLiteral("py"),
        QStringLiteral("pl"),
        QStringLiteral("rb"),
        QStringLiteral("php"),
        QStringLiteral("js"),
        QStringLiteral("vbs"),
        QStringLiteral("ps1"),
        QStringLiteral("bat"),
        QStringLiteral("cmd"),
        QStringLiteral("command"),
        // desktop entries and shortcuts
        QStringLiteral("desktop"),
        QStringLiteral("lnk"),
        QStringLiteral("url"),
    };
    return suffixes;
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
    if (refusedSuffixes().contains(info.suffix(), Qt::CaseInsensitive) || info.isExecutable() || runsByItsBytes(path))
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
