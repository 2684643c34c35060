#pragma once
// Files the screens take out of the database to show: participant documents,
// order attachments, requisition attachments, proposals and orders as PDF.
// They go to a working folder private to this process, under their stored
// name reduced to a plain base name, each written only as a new file without
// an exec bit, and are opened with the desktop's program for their type.
// Only document types are opened (PDF, text, images, office documents);
// programs, scripts, desktop entries and pages a browser would run are not.
//
// Include style: #include "platform/files/files.h" (target tavolin_files).

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <stdexcept>

namespace tavolin::files {

// A refused name or file, or one that could not be written or opened; the
// message is for the user.
class FileError : public std::runtime_error {
public:
    explicit FileError(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

// The process's working folder (mode 0700), made on first use and removed
// with what it holds when the process ends.
QString workingFolder();

// The last part of a stored name ("C:\docs\a.pdf" and "docs/a.pdf" give
// "a.pdf"); "", "." and ".." are refused.
QString baseName(const QString &storedName);

// Writes a new file (mode 0600) in folder; an existing file or link of that
// name is refused, never overwritten or followed. Returns its path.
QString createExclusive(const QString &folder, const QString &name, const QByteArray &bytes);

// Writes a stored file into a new folder of its own inside the working
// folder, so files of the same name never meet. Returns its path.
QString saveForOpening(const QString &storedName, const QByteArray &bytes);

// Refuses a file the desktop would run instead of show: a name whose type,
// as written to its last character, is not one of the document types, or a
// file whose first bytes make it a program or a "#!" script.
void checkOpenable(const QString &path);

// What opens a file: the desktop's program by default; tests put their own.
using Opener = std::function<bool(const QUrl &)>;
void setOpener(Opener opener);
void resetOpener();

// checkOpenable, then the opener.
void openFile(const QString &path);

} // namespace tavolin::files
