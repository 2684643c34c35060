#pragma once
// Statements that carry a selection criterion typed by a user (the filters
// of the lists, the summaries and reports built on them). Whatever a screen
// does with such a statement, the query it went into runs it as a criterion
// statement: read-only, under a time-out, and leaving no session state
// behind (advisory locks the text took are released). The decision is made
// here and in Query, never by the screens.

#include <QString>

#include <chrono>

namespace tavolin::db {

// The time-out of one criterion statement; an installation setting, read
// at start-up. Non-positive values keep the default.
inline constexpr std::chrono::milliseconds kDefaultCriterionTimeout{30000};
void setCriterionTimeout(std::chrono::milliseconds timeout);
std::chrono::milliseconds criterionTimeout();

// Text a user typed as a selection criterion. It becomes SQL only through
// Query::criterionSql, which makes that query a criterion statement for
// good.
class TypedCriterion {
public:
    TypedCriterion() = default;
    explicit TypedCriterion(const QString &text) : text_(text) {}
    bool isEmpty() const { return text_.trimmed().isEmpty(); }
    // For showing it back to the user, never for building SQL.
    const QString &shown() const { return text_; }

private:
    friend class Query;
    QString text_;
};

} // namespace tavolin::db
