#include "framework/TNumEdit.h"

#include "platform/format/format_settings.h"
#include "platform/ui/guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPainter>
#include <QStyleOptionFrame>

namespace {

QChar separator()
{
    return tavolin::FormatSettings::current().decimalSeparator;
}

// Keys that move or end the edit rather than type into it.
bool passesThrough(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
        return true;
    default:
        return event->text().isEmpty();
    }
}

bool isClipboardKey(const QKeyEvent *event)
{
    return event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut) ||
           event->matches(QKeySequence::Paste);
}

} // namespace

TNumEdit::TNumEdit(QWidget *parent) : QLineEdit(parent)
{
    QLineEdit::setAlignment(Qt::AlignRight);
    setText(plainText(0));
}

QString TNumEdit::plainText(double value) const
{
    return tavolin::FormatSettings::current().number(value, decimals_);
}

// Every digit and the first decimal separator, in order; anything else is
// skipped. A leading minus makes it negative.
double TNumEdit::value() const
{
    QString digits = QStringLiteral("0");
    bool separatorSeen = false;
    for (QChar c : text()) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
        else if (c == separator() && !separatorSeen) {
            digits += QLatin1Char('.');
            separatorSeen = true;
        }
    }
    double v = digits.toDouble();
    return v != 0 && text().startsWith(QLatin1Char('-')) ? -v : v;
}

void TNumEdit::setValue(double value)
{
    setText(plainText(value));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setDecimals(quint8 decimals)
{
    double v = value();
    decimals_ = decimals;
    setValue(v);
}

void TNumEdit::setShowSeparator(bool show)
{
    if (show == showSeparator_)
        return;
    showSeparator_ = show;
    update();
}

void TNumEdit::setTextAlignment(Qt::Alignment alignment)
{
    QLineEdit::setAlignment(alignment);
    if (hasFocus())
        selectAll();
}

QString TNumEdit::paintedText() const
{
    return tavolin::FormatSettings::current().number(value(), decimals_, showSeparator_);
}

bool TNumEdit::allSelected() const
{
    return hasSelectedText() && selectedText().size() == text().size();
}

bool TNumEdit::inRange() const
{
    if (minValue_ == 0 && maxValue_ == 0)
        return true;
    double v = value();
    return minValue_ <= v && v <= maxValue_;
}

// Whether a typed key may go on; `key` gets the typed character with "," and
// "." read as the decimal separator.
bool TNumEdit::filter(QKeyEvent *event, QChar &key) const
{
    key = event->text().at(0);
    if (key == QLatin1Char(',') || key == QLatin1Char('.'))
        key = separator();
    const bool digit = key >= QLatin1Char('0') && key <= QLatin1Char('9');
    const bool accepted = digit || key == QLatin1Char('-') || key == separator() || event->key() == Qt::Key_Backspace ||
                          isClipboardKey(event);
    if (!accepted)
        return false;
    // Nothing can be typed in front of the minus.
    if (value() < 0 && key != QLatin1Char('-') && cursorPosition() == 0 && !hasSelectedText())
        return false;
    return key != separator() || decimals_ > 0;
}

void TNumEdit::typeSign()
{
    if (allSelected()) {
        insert(QStringLiteral("-"));
        return;
    }
    const double v = value();
    const int pos = cursorPosition();
    if (v > 0) {
        setText(QLatin1Char('-') + text());
        setCursorPosition(pos + 1);
    } else if (v < 0) {
        setText(text().mid(1));
        setCursorPosition(std::max(0, pos - 1));
    }
}

void TNumEdit::typeSeparator()
{
    const int at = text().indexOf(separator());
    if (at >= 0 && !allSelected()) {
        setCursorPosition(at + 1);
        return;
    }
    if (!allSelected()) {
        const int pos = cursorPosition();
        if (text().size() - pos > decimals_) {
            setText(text().left(pos + decimals_));
            setCursorPosition(pos);
        }
    }
    insert(QString(separator()));
}

// With the decimals complete, a digit typed among them replaces the last one;
// at the end it is refused.
void TNumEdit::typeDigit(QChar digit)
{
    const int at = text().indexOf(separator());
    const int pos = cursorPosition();
    const bool decimalsFull = at >= 0 && text().size() - at - 1 >= decimals_;
    if (at >= 0 && pos > at && !hasSelectedText() && decimalsFull) {
        if (pos == text().size()) {
            QApplication::beep();
            return;
        }
        QString t = text();
        t.chop(1);
        setText(t);
        setCursorPosition(pos);
    }
    insert(QString(digit));
}

void TNumEdit::keyPressEvent(QKeyEvent *event)
{
    tavolin::ui::guarded([&] {
        if (passesThrough(event)) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        QChar key;
        if (!filter(event, key)) {
            QApplication::beep();
            return;
        }
        if (event->key() == Qt::Key_Backspace || isClipboardKey(event))
            QLineEdit::keyPressEvent(event);
        else if (key == QLatin1Char('-'))
            typeSign();
        else if (key == separator())
            typeSeparator();
        else
            typeDigit(key);
    });
}

void TNumEdit::focusInEvent(QFocusEvent *event)
{
    tavolin::ui::guarded([&] {
        setText(plainText(value()));
        QLineEdit::focusInEvent(event);
        selectAll();
        selectOnClick_ = event->reason() == Qt::MouseFocusReason;
    });
}

void TNumEdit::mousePressEvent(QMouseEvent *event)
{
    tavolin::ui::guarded([&] {
        QLineEdit::mousePressEvent(event);
        if (selectOnClick_ && event->button() == Qt::LeftButton)
            selectAll();
        selectOnClick_ = false;
    });
}

void TNumEdit::leave(QFocusEvent *event)
{
    // Switching windows is not leaving the control.
    const bool leaving = event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
    if (leaving && !inRange()) {
        if (isSignalConnected(QMetaMethod::fromSignal(&TNumEdit::outOfRange)))
            emit outOfRange();
        else
            QApplication::beep();
        selectAll();
        setFocus();
        return;
    }
    update();
    QLineEdit::focusOutEvent(event);
    if (leaving)
        emit exited();
}

void TNumEdit::focusOutEvent(QFocusEvent *event)
{
    tavolin::ui::guarded([&] { leave(event); });
}

void TNumEdit::paintEvent(QPaintEvent *event)
{
    tavolin::ui::guarded([&] {
        if (hasFocus()) {
            QLineEdit::paintEvent(event);
            return;
        }
        QPainter p(this);
        QStyleOptionFrame opt;
        initStyleOption(&opt);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, this);
        QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this);
        r = r.marginsRemoved(textMargins()).adjusted(2, 0, -2, 0);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
        p.drawText(r, int(alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, paintedText());
    });
}
