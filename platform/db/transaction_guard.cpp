#include "transaction_guard.h"

#include "connection.h"
#include "database_error.h"

namespace tavolin::db {

TransactionGuard::TransactionGuard(Connection &connection) : connection_(connection), owns_(!connection.inTransaction())
{
    if (owns_)
        connection_.startTransaction();
    ++connection_.openUnits_;
}

// The failure that ends the work is what the caller must see, never one of
// the rollback: a lost session has rolled back by itself.
TransactionGuard::~TransactionGuard()
{
    --connection_.openUnits_;
    if (!owns_ || done_ || !connection_.inTransaction())
        return;
    try {
        connection_.rollback();
    } catch (const DatabaseError &) {
    }
}

void TransactionGuard::commit()
{
    done_ = true;
    if (owns_ && connection_.inTransaction())
        connection_.commit();
}

} // namespace tavolin::db
