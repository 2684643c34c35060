#pragma once
// A query's rows stay in libpq's own result, read cell by cell when asked:
// one owner frees it.

#include <libpq-fe.h>

#include <memory>

namespace tavolin::db {

struct ResultDeleter {
    void operator()(PGresult *result) const { PQclear(result); }
};
using ResultPtr = std::unique_ptr<PGresult, ResultDeleter>;

} // namespace tavolin::db
