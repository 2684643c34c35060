#include "sql_parser.h"

namespace tavolin::db {

namespace {

bool isIdentStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

class Scanner {
public:
    explicit Scanner(const QString &sql) : s_(sql) {}

    ParsedSql run()
    {
        while (i_ < s_.size()) {
            if (!skipInert())
                step();
        }
        result_.onlyComments = !hasCode_;
        return std::move(result_);
    }

private:
    const QString &s_;
    qsizetype i_ = 0;
    bool hasCode_ = false;
    ParsedSql result_;

    QChar at(qsizetype k) const { return k < s_.size() ? s_[k] : QChar(); }

    void copyTo(qsizetype end)
    {
        end = std::min(end, s_.size());
        result_.text += QStringView(s_).mid(i_, end - i_);
        i_ = end;
    }

    // Comments, literals and quoted identifiers: copied unchanged.
    bool skipInert()
    {
        const QChar c = s_[i_];
        if (c == QLatin1Char('-') && at(i_ + 1) == QLatin1Char('-')) {
            qsizetype end = s_.indexOf(QLatin1Char('\n'), i_);
            copyTo(end < 0 ? s_.size() : end);
            return true;
        }
        if (c == QLatin1Char('/') && at(i_ + 1) == QLatin1Char('*')) {
            copyTo(blockCommentEnd());
            return true;
        }
        if (c.isSpace()) {
            copyTo(i_ + 1);
            return true;
        }
        return false;
    }

    void step()
    {
        hasCode_ = true;
        const QChar c = s_[i_];
        const bool afterIdent = i_ > 0 && isIdentChar(s_[i_ - 1]);
        if (c == QLatin1Char('\''))
            copyTo(quotedEnd(i_, QLatin1Char('\''), false));
        else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && at(i_ + 1) == QLatin1Char('\'') && !afterIdent)
            copyTo(quotedEnd(i_ + 1, QLatin1Char('\''), true));
        else if (c == QLatin1Char('"'))
            copyTo(quotedEnd(i_, QLatin1Char('"'), false));
        else if (c == QLatin1Char('$') && !afterIdent)
            copyTo(dollarQuotedEnd());
        else if (c == QLatin1Char(':') && at(i_ + 1) == QLatin1Char(':'))
            copyTo(i_ + 2);
        else if (c == QLatin1Char(':') && (isIdentStart(at(i_ + 1)) || (at(i_ + 1).isDigit() && !afterIdent)))
            parameter(); // names may be numbers (":1"), but "[1:2]" is an array slice
        else
            copyTo(i_ + 1);
    }

    qsizetype blockCommentEnd() const
    {
        int depth = 0;
        qsizetype k = i_;
        while (k < s_.size()) {
            if (s_[k] == QLatin1Char('/') && at(k + 1) == QLatin1Char('*')) {
                ++depth;
                k += 2;
            } else if (s_[k] == QLatin1Char('*') && at(k + 1) == QLatin1Char('/')) {
                k += 2;
                if (--depth == 0)
                    return k;
            } else {
                ++k;
            }
        }
        return k;
    }

    // From the opening quote at `open` to just past its closing twin;
    // a doubled quote stays inside, and so does a backslash escape in E''.
    qsizetype quotedEnd(qsizetype open, QChar quote, bool backslashEscapes) const
    {
        qsizetype k = open + 1;
        while (k < s_.size()) {
            if (backslashEscapes && s_[k] == QLatin1Char('\\')) {
                k += 2;
            } else if (s_[k] == quote) {
                if (at(k + 1) != quote)
                    return k + 1;
                k += 2;
            } else {
                ++k;
            }
        }
        return k;
    }

    qsizetype dollarQuotedEnd() const
    {
        qsizetype k = i_ + 1;
        if (isIdentStart(at(k)))
            while (k < s_.size() && isIdentChar(s_[k]) && s_[k] != QLatin1Char('$'))
                ++k;
        if (at(k) != QLatin1Char('$'))
            return i_ + 1; // "$1" or a lone "$": not a quote
        const QString tag = s_.mid(i_, k - i_ + 1);
        const qsizetype close = s_.indexOf(tag, k + 1);
        return close < 0 ? s_.size() : close + tag.size();
    }

    void parameter()
    {
        qsizetype end = i_ + 1;
        while (end < s_.size() && (s_[end].isLetterOrNumber() || s_[end] == QLatin1Char('_')))
            ++end;
        const QString name = s_.mid(i_ + 1, end - i_ - 1);
        qsizetype index = indexOf(name);
        if (index < 0) {
            result_.names.append(name);
            index = result_.names.size() - 1;
        }
        result_.text += QLatin1Char('$') + QString::number(index + 1);
        i_ = end;
    }

    qsizetype indexOf(const QString &name) const
    {
        for (qsizetype k = 0; k < result_.names.size(); ++k)
            if (result_.names[k].compare(name, Qt::CaseInsensitive) == 0)
                return k;
        return -1;
    }
};

} // namespace

ParsedSql parseSql(const QString &sql)
{
    return Scanner(sql).run();
}

} // namespace tavolin::db
