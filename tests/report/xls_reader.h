#pragma once
// The workbooks and compound files the module writes, read back by xlrd
// (python3-xlrd of the system's Python) through tests/report/xls_read.py.

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStringList>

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

// The sheets as xlrd sees them: [{name, widths, rows: [[[type, value], ...], ...]}].
inline QJsonArray readBook(const QString &path)
{
    return QJsonDocument::fromJson(runReader({QStringLiteral("book"), path})).array();
}

// xlrd's cell types.
constexpr int kText = 1;
constexpr int kNumber = 2;

} // namespace xls_test
