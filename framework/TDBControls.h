#pragma once
// The data-aware controls besides the edit: a memo, a check box, a radio
// group, a date edit, a text, a combo of fixed values and a look-up combo.
// Each shows a field of the query's current record and hands what the user
// did to the field, putting the query into edit state. setDataField binds a
// control to another query, or shows the same field again after its display
// format changed.

#include "platform/db/dataset_observer.h"
#include "platform/db/value.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>
#include <vector>

class QButtonGroup;

namespace tavolin::db {
class Field;
class Query;
} // namespace tavolin::db

// The tie between a control and one field; tells the control to show the
// field again whenever the query moves, changes or goes.
class FieldLink : private tavolin::db::DatasetObserver {
public:
    explicit FieldLink(std::function<void()> show) : show_(std::move(show)) {}
    ~FieldLink() override;
    FieldLink(const FieldLink &) = delete;
    FieldLink &operator=(const FieldLink &) = delete;

    void bind(tavolin::db::Query &query, const QString &fieldName);
    // The field on a current record, else nullptr.
    tavolin::db::Field *field() const;
    tavolin::db::Value value() const;
    // Puts the query in edit state and writes the value; a value the field
    // already shows, or a closed query, leaves the query as it is.
    void write(const tavolin::db::Value &value);

private:
    tavolin::db::Query *query_ = nullptr;
    QString fieldName_;
    std::function<void()> show_;

    void datasetReset() override { show_(); }
    void rowInserted(int) override { show_(); }
    void rowRemoved(int) override { show_(); }
    void rowChanged(int) override { show_(); }
    void currentMoved(int) override { show_(); }
    void datasetDestroyed() override { query_ = nullptr; }
};

// The tie between a control and the rows of a query; tells the control to
// show them again when the query opens, closes, or gains or loses a row (not
// when it only moves).
class RowsLink : private tavolin::db::DatasetObserver {
public:
    explicit RowsLink(std::function<void()> show) : show_(std::move(show)) {}
    ~RowsLink() override;
    RowsLink(const RowsLink &) = delete;
    RowsLink &operator=(const RowsLink &) = delete;

    void bind(tavolin::db::Query &query);
    // The query when it is open, else nullptr.
    tavolin::db::Query *query() const;

private:
    tavolin::db::Query *query_ = nullptr;
    std::function<void()> show_;

    void datasetReset() override { show_(); }
    void rowInserted(int) override { show_(); }
    void rowRemoved(int) override { show_(); }
    void rowChanged(int) override {}
    void currentMoved(int) override {}
    void datasetDestroyed() override { query_ = nullptr; }
};

// A text showing the field as its display format gives it; empty without a
// current record.
class TDBText : public QLabel {
public:
    explicit TDBText(QWidget *parent = nullptr);
    void setDataField(tavolin::db::Query &query, const QString &fieldName) { link_.bind(query, fieldName); }

private:
    FieldLink link_;
    void mostra();
};

// A combo whose items are the values the field takes ("%", "$"): shows the
// item of the field's text and writes the text of the item the user picks.
class TDBComboBox : public QComboBox {
public:
    explicit TDBComboBox(QWidget *parent = nullptr);
    void setDataField(tavolin::db::Query &query, const QString &fieldName) { link_.bind(query, fieldName); }

private:
    FieldLink link_;
    void mostra();
};

// A look-up combo: lists one field of the rows of a list query and writes the
// key of the row the user picks into the data field.
class TDBLookupComboBox : public QComboBox {
public:
    explicit TDBLookupComboBox(QWidget *parent = nullptr);
    void setDataField(tavolin::db::Query &query, const QString &fieldName) { link_.bind(query, fieldName); }
    void setListSource(tavolin::db::Query &list, const QString &keyField, const QString &listField);

private:
    FieldLink link_;
    RowsLink rows_;
    QString keyField_;
    QString listField_;
    void mostra();
    void preenche();
};

// A memo: what was typed goes to the field when the memo is left.
class TDBMemo : public QPlainTextEdit {
public:
    explicit TDBMemo(QWidget *parent = nullptr);
    void setDataField(tavolin::db::Query &query, const QString &fieldName) { link_.bind(query, fieldName); }
    // Characters beyond the limit are not taken (0: no limit).
    void setMaxLength(int maxLength) { maxLength_ = maxLength; }
    void UpdateRecord();

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    FieldLink link_;
    int maxLength_ = 0;
    bool modificado_ = false;
    void mostra();
};

// A check box storing one value when ticked and another when not; it tells
// that it toggled also when the record ticks or clears it.
class TDBCheckBox : public QCheckBox {
public:
    explicit TDBCheckBox(const QString &text, QWidget *parent = nullptr);
    void setDataField(tavolin::db::Query &query, const QString &fieldName) { link_.bind(query, fieldName); }
    QString ValueChecked = QStringLiteral("1");
    QString ValueUnchecked = QStringLiteral("0");

private:
    FieldLink link_;
    void mostra();
};

// Radio buttons, one per value; OnChange runs when the shown value changes
// (by the user or the record), OnClick when the user picks a button.
class TDBRadioGroup : public QGroupBox {
public:
    TDBRadioGroup(const QString &title, const QStringList &items, const QStringList &values, int columns,
                  QWidget *parent = nullptr);
    void setDataField(tavolin::db::Query &query, const QString &fieldName) { link_.bind(query, fieldName); }
    // The value shown, "" when none.
    QString value() const;
    // The buttons, each with its item's index as id; the index shown, -1 when none.
    QButtonGroup *group() const { return buttons_; }
    int itemIndex() const;
    // Read-only: shown, but nothing can be picked.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return readOnly_; }

    std::function<void()> OnChange;
    std::function<void()> OnClick;

private:
    FieldLink link_;
    QStringList values_;
    QButtonGroup *buttons_;
    QString shown_;
    bool readOnly_ = false;
    void mostra();
    void escolhe(int id);
};

// A date typed into its "dd/mm/yyyy" mask; a date-and-time field keeps its
// time. A date that does not exist is refused in the session's language,
// nothing is written and the focus stays on it.
class TDBDateEdit : public QLineEdit {
public:
    explicit TDBDateEdit(QWidget *parent = nullptr);
    void setDataField(tavolin::db::Query &query, const QString &fieldName) { link_.bind(query, fieldName); }
    // An impossible date is refused (shown), and the action that asked ends.
    void UpdateRecord();
    // The typed text without the mask's blanks; "" when nothing was typed.
    QString typed() const;

    std::function<void(QObject *sender)> OnExit;

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    FieldLink link_;
    void mostra();
};
