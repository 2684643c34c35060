/*
 * Drives a numeric edit through typed keys, assigned texts and values, and loss of focus, and
 * checks its text, value, painted form and signals. Key and focus tests work in a shown, active
 * window with a second control to move to; the others use a bare edit, since they need no focus.
 * Decimals and limits are set before the text or value they apply to.
 */
#include "framework/TNumEdit.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "qt_print.h"

namespace {

// A shown window with the edit focused and a second control to leave to.
struct Window {
    QWidget window;
    TNumEdit *edit = new TNumEdit(&window);
    QLineEdit *other = new QLineEdit(&window);

    Window()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        // Keyboard focus takes effect only in an active window, so without this wait the later
        // hasFocus checks and focus changes would depend on timing.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
    }
};

struct KeyCase {
    int decimals;
    QString text;
    int caret; // -1: the whole text selected
    QString keys;
    QString expected;
};

class NumEditKeys : public ::testing::TestWithParam<KeyCase> {};

} // namespace

TEST_P(NumEditKeys, TypedKeysFollowTheSignSeparatorAndDecimalRules)
{
    const KeyCase &c = GetParam();
    Window w;
    w.edit->setDecimals(quint8(c.decimals));
    w.edit->setText(c.text);
    if (c.caret < 0)
        w.edit->selectAll();
    else
        w.edit->setCursorPosition(c.caret);
    QTest::keyClicks(w.edit, c.keys);
    EXPECT_EQ(w.edit->text(), c.expected);
}

// With "1,50" and the caret at 0, the separator moves the caret to 2, the 7 makes "1,750", and the
// surplus last decimal is dropped: "1,75". With "12345" and the caret at 1, the text is first cut
// to 1 + 2 characters, "123", and the separator then goes in at the caret: "1,23".
INSTANTIATE_TEST_SUITE_P(
    Table, NumEditKeys,
    ::testing::Values(KeyCase{0, "12", 2, ",", "12"},      // no decimals: separator refused
                      KeyCase{2, "12", 2, ".", "12,"},     // "." is the decimal separator
                      KeyCase{2, "5,00", 1, "-", "-5,00"}, // sign toggles, caret stays with the digits
                      KeyCase{2, "5,00", 1, "--", "5,00"}, KeyCase{2, "0,00", 1, "-", "0,00"}, // zero keeps no sign
                      KeyCase{2, "5,00", -1, "-", "-"},     // whole text selected: typed over
                      KeyCase{2, "-5,00", 0, "3", "-5,00"}, // nothing before the minus
                      KeyCase{2, "1,23", 4, "4", "1,23"},   // decimals complete: refused at the end
                      KeyCase{2, "1,23", 3, "9", "1,29"},   // between them: last one drops out
                      KeyCase{2, "1,50", 0, ",7", "1,75"},  // separator jumps past the existing one
                      KeyCase{2, "12345", 1, ",", "1,23"},  // cut to caret + decimals first
                      KeyCase{2, "12", 2, "a+ ", "12"}));   // anything else refused

TEST(NumEdit, ValueReadsDigitsAndTheFirstSeparator)
{
    // Dots are skipped as grouping and commas after the first are ignored, so "1,2,3" reads as
    // 1.23. A minus counts ahead of the digits, once however often it is repeated, and not after
    // them; a text without digits is 0.
    const std::vector<std::pair<QString, double>> cases = {
        {"abc", 0}, {"-1,5", -1.5}, {"1.234,5", 1234.5}, {"1,2,3", 1.23}, {"-0", 0}, {"--3", -3}, {"7-", 7}};
    TNumEdit edit;
    for (const auto &[text, value] : cases) {
        edit.setText(text);
        EXPECT_DOUBLE_EQ(edit.value(), value) << text.toStdString();
    }
}

TEST(NumEdit, UnfocusedPaintingFormatsTheValue)
{
    struct Case {
        double value;
        int decimals;
        bool separator;
        QString painted;
        QString plain;
    };
    const std::vector<Case> cases = {{1234, 0, true, "1.234", "1234"},
                                     {1234, 0, false, "1234", "1234"},
                                     {1234.5, 2, true, "1.234,50", "1234,50"},
                                     {-1234567.891, 2, true, "-1.234.567,89", "-1234567,89"}};
    // The edit is never focused, so paintedText() gives the grouped form, while text() stays free
    // of grouping dots for editing.
    TNumEdit edit;
    for (const auto &c : cases) {
        edit.setDecimals(quint8(c.decimals));
        edit.setShowSeparator(c.separator);
        edit.setValue(c.value);
        EXPECT_EQ(edit.paintedText(), c.painted);
        EXPECT_EQ(edit.text(), c.plain);
    }
}

TEST(NumEdit, LeavingChecksTheRange)
{
    struct Case {
        double min, max, value;
        bool leaves;
    };
    // Limits of 0 and 0 mean no check, so 999 may leave; otherwise both bounds belong to the
    // range. A refused exit keeps the focus, emits outOfRange once in place of the two leaving
    // signals, and selects the whole text so that typing replaces it.
    const std::vector<Case> cases = {{0, 0, 999, true}, {1, 10, 10, true}, {1, 10, 11, false}, {1, 10, 0, false}};
    for (const auto &c : cases) {
        Window w;
        w.edit->setMinValue(c.min);
        w.edit->setMaxValue(c.max);
        w.edit->setValue(c.value);
        QSignalSpy exited(w.edit, &TNumEdit::exited);
        QSignalSpy editingFinished(w.edit, &QLineEdit::editingFinished);
        QSignalSpy outOfRange(w.edit, &TNumEdit::outOfRange);
        w.other->setFocus();
        EXPECT_EQ(w.edit->hasFocus(), !c.leaves) << c.value;
        EXPECT_EQ(exited.size(), c.leaves ? 1 : 0);
        EXPECT_EQ(editingFinished.size(), c.leaves ? 1 : 0);
        EXPECT_EQ(outOfRange.size(), c.leaves ? 0 : 1);
        if (!c.leaves) {
            EXPECT_EQ(w.edit->selectedText(), w.edit->text());
        }
    }
}
