#pragma once
// A one-line edit for numbers. Focused, it shows the plain number and only
// lets digits, one decimal separator, a sign toggle and a fixed number of
// decimals through; unfocused, it paints the number with thousands
// separators. Leaving it can check a range.

#include <QLineEdit>

class TNumEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TNumEdit(QWidget *parent = nullptr);

    double value() const;
    void setValue(double value);
    int decimals() const { return decimals_; }
    void setDecimals(quint8 decimals);
    bool showSeparator() const { return showSeparator_; }
    void setShowSeparator(bool show);
    // Both 0: no range check.
    double minValue() const { return minValue_; }
    double maxValue() const { return maxValue_; }
    void setMinValue(double v) { minValue_ = v; }
    void setMaxValue(double v) { maxValue_ = v; }
    void setTextAlignment(Qt::Alignment alignment);

    // What the control paints while it does not have the focus.
    QString paintedText() const;

signals:
    // The value left the range on leaving; without a receiver the control beeps.
    void outOfRange();
    // The focus left with the value accepted.
    void exited();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString plainText(double value) const;
    bool allSelected() const;
    bool inRange() const;
    bool filter(QKeyEvent *event, QChar &key) const;
    void typeSign();
    void typeSeparator();
    void typeDigit(QChar digit);
    void leave(QFocusEvent *event);

    quint8 decimals_ = 2;
    bool showSeparator_ = true;
    double minValue_ = 0;
    double maxValue_ = 0;
    bool selectOnClick_ = false;
};
