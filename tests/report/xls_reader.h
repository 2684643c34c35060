#pragma once
// The workbooks and compound files the module writes, read back by xlrd
// (python3-xlrd of the system's Python) through tests/report/xls_read.py.

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

#include <gtest/gtest.h>

namespace xls_test {

inline QByteArray runReader(const QStringList &arguments)
{
    QProcess p;
    p.start(QStringLiteral(TAVOLIN_SYSTEM_PYTHON), QStringList{QStringLiteral(TAVOLIN_XLS_READ)} + arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << "xlrd failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return p.readAllStandardOutput();
}

// The sheets as xlrd sees them: [{name, widths, rows: [[[type, value], ...], ...],
// formats: [[code, ...], ...]}].
inline QJsonArray readBook(const QString &path)
{
    return QJsonDocument::fromJson(runReader({QStringLiteral("book"), path})).array();
}

// The text of a PDF file, as pdftotext lays it out.
inline QString pdfText(const QString &pdf)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!text.waitForFinished(60000) || text.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << pdf.toStdString() << ": "
                      << text.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(text.readAllStandardOutput());
}

// What a spreadsheet program shows of a workbook: the text of the PDF it
// prints, cells as displayed ("###" or "1E+00" where a number does not fit
// its column). Nothing when the program is not installed.
inline std::optional<QString> shownBy(const QString &program, const QString &path)
{
    const QString executable = QStandardPaths::findExecutable(program);
    if (executable.isEmpty())
        return std::nullopt;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".pdf"));
    const QStringList arguments =
        program == QLatin1String("soffice")
            ? QStringList{QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                          QStringLiteral("--headless"),
                          QStringLiteral("--convert-to"),
                          QStringLiteral("pdf"),
                          QStringLiteral("--outdir"),
                          dir.path(),
                          path}
            : QStringList{path, pdf};
    QProcess convert;
    convert.start(executable, arguments);
    if (!convert.waitForFinished(120000) || convert.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << convert.readAllStandardError().toStdString();
        return QString();
    }
    return pdfText(pdf);
}

// LibreOffice Calc and Gnumeric (its converter), the buyers' and suppliers'
// spreadsheet programs here.
inline const QStringList kSpreadsheetPrograms = {QStringLiteral("soffice"), QStringLiteral("ssconvert")};

// xlrd's cell types.
constexpr int kText = 1;
constexpr int kNumber = 2;
constexpr int kDate = 3;
constexpr int kBlank = 6; // a cell with a format and no value; 0 is an empty one

// A one-sheet workbook as a spreadsheet program shows it: cells, their
// number formats and the columns' widths.
struct Book {
    QJsonArray rows;
    QJsonArray formats;
    QJsonObject widths;

    explicit Book(const QString &path)
    {
        const QJsonArray sheets = readBook(path);
        if (sheets.size() != 1) {
            ADD_FAILURE() << "sheets: " << sheets.size();
            return;
        }
        rows = sheets.at(0).toObject().value("rows").toArray();
        formats = sheets.at(0).toObject().value("formats").toArray();
        widths = sheets.at(0).toObject().value("widths").toObject();
    }
    // Row and column of the first cell holding `value`.
    std::pair<int, int> find(const QJsonValue &value) const
    {
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows.at(r).toArray().size(); ++c)
                if (rows.at(r).toArray().at(c).toArray().at(1) == value)
                    return {r, c};
        return {-1, -1};
    }
    int type(int r, int c) const { return rows.at(r).toArray().at(c).toArray().at(0).toInt(); }
    QString format(int r, int c) const { return formats.at(r).toArray().at(c).toString(); }
    double width(int c) const { return widths.value(QString::number(c)).toDouble() / 256; }
    // The columns a text may take before the next filled cell of its row.
    double span(int r, int c) const
    {
        const QJsonArray row = rows.at(r).toArray();
        double total = width(c);
        for (int n = c + 1; n < row.size() && type(r, n) % kBlank == 0; ++n)
            total += width(n);
        return total;
    }
};

} // namespace xls_test
