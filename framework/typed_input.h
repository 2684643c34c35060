#pragma once
// What may be typed where a number or a date goes, the same in every edit
// and grid cell of the module: a number takes digits, the separators of the
// format settings and a leading minus, nothing else; a date is typed into
// its "dd/mm/yyyy" mask, and an impossible one is refused in the session's
// language.

#include <QDate>
#include <QString>

#include <optional>

class QLineEdit;

namespace tavolin::db {
enum class DataType;
}

namespace typed_input {

// Makes the edit take only what a field of that type can hold (numbers and
// dates; other types are left free).
void forField(QLineEdit *edit, tavolin::db::DataType type);

// The date mask; blank is "no date".
void maskDate(QLineEdit *edit);
bool isDateEdit(const QLineEdit *edit);
// The mask's text with nothing typed into it.
bool blankDate(const QString &text);

// The date a typed text is; nullopt when it is none.
std::optional<QDate> date(const QString &text);
// "… is not a valid date", in the session's language.
QString notADate(const QString &text);
// Tells the user the edit's text is no date, gives the focus back to the
// edit once it has settled where it was going, and ends the action
// silently; the text stays as typed.
[[noreturn]] void refuseDate(QLineEdit *edit);

} // namespace typed_input
