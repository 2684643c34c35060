#pragma once
// The one exception type of the dataset layer. Screens hand it to the error
// form, which asks the database for a user text by the server's own message,
// so the raw message, SQLSTATE and detail travel unchanged.

#include <QString>

#include <stdexcept>

namespace tavolin::db {

class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString &message, const QString &sqlState = {}, const QString &detail = {});

    // A cached change or delete of a record whose row another user changed
    // or deleted since it was read.
    static DatabaseError staleRow();
    bool isStaleRow() const;
    // The session ended under the statement (connection failure, terminated
    // backend, server shut down): its open transaction is gone with it.
    bool isConnectionLost() const;
    // A wait for a lock another session holds ran out (lock time-out, or the
    // purchase's own lock).
    bool isLockWait() const;

    const QString &message() const { return message_; }
    // Five characters ("23505"); empty for errors raised on the client side.
    const QString &sqlState() const { return sqlState_; }
    const QString &detail() const { return detail_; }

    // What the screen that met the error did about it (the values it did not
    // save, say), for the user to read after the error's own text.
    void setUserNote(const QString &note) { userNote_ = note; }
    const QString &userNote() const { return userNote_; }

private:
    QString message_;
    QString sqlState_;
    QString detail_;
    QString userNote_;
};

} // namespace tavolin::db
