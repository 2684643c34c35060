/*
 * Builds the exception from message, SQLSTATE and detail, and sorts errors by those values so that
 * callers need not compare codes.
 */
#include "database_error.h"

#include <QStringList>

namespace tavolin::db {

DatabaseError::DatabaseError(const QString &message, const QString &sqlState, const QString &detail)
    : std::runtime_error(message.toStdString()), message_(message), sqlState_(sqlState), detail_(detail)
{
}

namespace {
const QString staleRowMessage = QStringLiteral("the record was changed or deleted by another user");
}

DatabaseError DatabaseError::staleRow()
{
    return DatabaseError(staleRowMessage);
}

bool DatabaseError::isConnectionLost() const
{
    // These codes lie outside class 08, so they are listed singly; a cancelled statement, 57014,
    // does not count as a lost session.
    static const QStringList shutDown{QStringLiteral("57P01"), QStringLiteral("57P02"), QStringLiteral("57P03")};
    return sqlState_.startsWith(QLatin1String("08")) || shutDown.contains(sqlState_);
}

bool DatabaseError::isLockWait() const
{
    return sqlState_ == QLatin1String("55P03");
}

bool DatabaseError::isStaleRow() const
{
    // An error that carries a SQLSTATE never matches, even with the same text.
    return sqlState_.isEmpty() && message_ == staleRowMessage;
}

} // namespace tavolin::db
