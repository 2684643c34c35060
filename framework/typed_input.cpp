#include "framework/typed_input.h"

#include "platform/db/value.h"
#include "platform/format/format_settings.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"
#include "platform/ui/translation.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace typed_input {

namespace {

const char *const kDateEdit = "typedDate";

bool isNumber(tavolin::db::DataType type)
{
    using tavolin::db::DataType;
    return type == DataType::Integer || type == DataType::Float || type == DataType::Numeric;
}

// Digits grouped or not by the thousands separator, the decimal separator
// once (not in an integer), a minus in front: "-1.234,5". No exponent, no
// "inf": nothing a numeric column refuses for its form.
QRegularExpression numberPattern(bool integer)
{
    const tavolin::FormatSettings &fs = tavolin::FormatSettings::current();
    const QString thousands = QRegularExpression::escape(QString(fs.thousandSeparator));
    const QString decimal = QRegularExpression::escape(QString(fs.decimalSeparator));
    QString pattern = QStringLiteral("-?[0-9%1]*").arg(thousands);
    if (!integer)
        pattern += QStringLiteral("(%1[0-9]*)?").arg(decimal);
    return QRegularExpression(pattern);
}

} // namespace

void forField(QLineEdit *edit, tavolin::db::DataType type)
{
    using tavolin::db::DataType;
    if (type == DataType::Date) {
        if (!isDateEdit(edit))
            maskDate(edit);
        return;
    }
    if (!isNumber(type) || edit->validator() || isDateEdit(edit))
        return;
    edit->setValidator(new QRegularExpressionValidator(numberPattern(type == DataType::Integer), edit));
}

void maskDate(QLineEdit *edit)
{
    // "0": a digit may be left out, so that a date can be emptied; what is
    // half typed is refused when the edit is left.
    edit->setInputMask(QStringLiteral("00/00/0000"));
    edit->setProperty(kDateEdit, true);
}

bool isDateEdit(const QLineEdit *edit)
{
    return edit->property(kDateEdit).toBool();
}

bool blankDate(const QString &text)
{
    QString digits = text;
    return digits.remove(QLatin1Char('/')).trimmed().isEmpty();
}

std::optional<QDate> date(const QString &text)
{
    static const QRegularExpression whole(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d\\d\\d$"));
    if (!whole.match(text.trimmed()).hasMatch())
        return std::nullopt;
    return tavolin::FormatSettings::current().parseDate(text);
}

QString notADate(const QString &text)
{
    const tavolin::ui::Texts texts{
        QStringLiteral("\"%1\" não é uma data válida. Digite uma data que exista, como dd/mm/aaaa."),
        QStringLiteral("\"%1\" no es una fecha válida. Escriba una fecha que exista, como dd/mm/aaaa."),
        QStringLiteral("\"%1\" is not a valid date. Type a date that exists, as dd/mm/yyyy.")};
    return texts.in(tavolin::ui::TranslationDispatcher::instance().language()).arg(text.trimmed());
}

// A save that leaves the edit and then asks it again within one action
// (the focus taken away, then the record updated) hears it once.
void refuseDate(QLineEdit *edit)
{
    const char *const refused = "dateRefused";
    if (edit->property(refused).toBool())
        tavolin::ui::Abort();
    edit->setProperty(refused, true);
    tavolin::ui::showMessage(notADate(edit->text()), tavolin::ui::MessageKind::Warning);
    QTimer::singleShot(0, edit, [edit, refused] {
        edit->setProperty(refused, false);
        edit->setFocus(Qt::OtherFocusReason);
    });
    tavolin::ui::Abort();
}

} // namespace typed_input
