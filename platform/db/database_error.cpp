#include "database_error.h"

namespace tavolin::db {

DatabaseError::DatabaseError(const QString &message, const QString &sqlState, const QString &detail)
    : std::runtime_error(message.toStdString()), message_(message), sqlState_(sqlState), detail_(detail)
{
}

} // namespace tavolin::db
