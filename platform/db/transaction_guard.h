#pragma once
// One transaction around a unit of work on a connection. The guard starts a
// transaction when none is open, and then commits it at commit() and rolls
// it back when it goes without one (an exception left the work). When the
// caller already holds a transaction, the guard joins it and does nothing:
// the caller's own guard decides.
//
//     TransactionGuard transaction(connection);
//     ... writes ...
//     transaction.commit();

namespace tavolin::db {

class Connection;

class TransactionGuard {
public:
    explicit TransactionGuard(Connection &connection);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    // True when this guard started the transaction.
    bool owns() const { return owns_; }
    // Commits a transaction this guard started; server code may have ended it already.
    void commit();

private:
    Connection &connection_;
    bool owns_;
    bool done_ = false;
};

} // namespace tavolin::db
