#pragma once
// Data-aware controls of a participant's header: each keeps a control
// showing one field of a dataset's current record and, when the user
// changes the control, puts the dataset into edit and sets the field.
// Owned by the control they serve.

#include <QObject>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace tavolin::db {
class Query;
}

namespace quotation_map {

// A label showing the field's display text ("data text").
void linkLabel(QLabel *label, tavolin::db::Query &query, const QString &field);

// A combo whose item texts are the field's values ("%", "$").
void linkTextCombo(QComboBox *combo, tavolin::db::Query &query, const QString &field);

// Radio buttons, each storing one code (in the group's id order).
void linkRadioGroup(QButtonGroup *group, const QStringList &codes, tavolin::db::Query &query, const QString &field);

// A check box storing 1 when ticked and 0 when not.
void linkCheckBox(QCheckBox *box, tavolin::db::Query &query, const QString &field);

// A memo; what was typed reaches the field when the memo is left.
void linkMemo(QPlainTextEdit *memo, tavolin::db::Query &query, const QString &field);

// A look-up combo: lists listField of the rows of list and stores their
// keyField in the data field.
void linkLookupCombo(QComboBox *combo, tavolin::db::Query &list, const QString &keyField, const QString &listField,
                     tavolin::db::Query &query, const QString &field);

// Shows the control's field again (after its display format changed).
void refreshLinks(QObject *control);

// Unties the control from the dataset it showed, before it is linked to another.
void unlinkFields(QObject *control);

} // namespace quotation_map
