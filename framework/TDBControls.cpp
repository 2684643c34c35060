/*
 * Ties Qt input widgets to fields of a query. Each control owns a FieldLink, which observes the
 * query and calls the control's mostra to show the field; what the user does goes back through
 * FieldLink::write. The combos, check box and radio group write at once, while the memo and date
 * edit hold the text until UpdateRecord, called when focus leaves. Writing hangs on signals that
 * only user action raises, so showing a record does not write it back.
 */
#include "framework/TDBControls.h"

#include "framework/typed_input.h"

#include "platform/db/query.h"
#include "platform/format/format_settings.h"
#include "platform/ui/guard.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

using tavolin::db::Field;
using tavolin::db::Value;

FieldLink::~FieldLink()
{
    // query_ is null if nothing was bound or the query went first; otherwise the query must drop
    // this observer before it dies.
    if (query_)
        query_->removeObserver(this);
}

void FieldLink::bind(tavolin::db::Query &query, const QString &fieldName)
{
    // Leaving the old query first also covers binding to the same one again, which would otherwise
    // register this observer twice.
    if (query_)
        query_->removeObserver(this);
    query_ = &query;
    fieldName_ = fieldName;
    query_->addObserver(this);
    show_();
}

Field *FieldLink::field() const
{
    return query_ && query_->isOpen() && query_->recNo() >= 0 ? query_->findField(fieldName_) : nullptr;
}

Value FieldLink::value() const
{
    const Field *f = field();
    return f ? f->value() : Value();
}

void FieldLink::write(const Value &value)
{
    if (!query_ || !query_->isOpen())
        return;
    // Compared as text, so picking the value already there does not put the query into edit state.
    // Without a current record field() is null, the comparison is skipped and edit() is called.
    if (const Field *f = field(); f && f->asString() == value.toString())
        return;
    query_->edit();
    query_->fieldByName(fieldName_).setValue(value);
}

RowsLink::~RowsLink()
{
    if (query_)
        query_->removeObserver(this);
}

void RowsLink::bind(tavolin::db::Query &query)
{
    if (query_)
        query_->removeObserver(this);
    query_ = &query;
    query_->addObserver(this);
    show_();
}

tavolin::db::Query *RowsLink::query() const
{
    return query_ && query_->isOpen() ? query_ : nullptr;
}

// Text -----------------------------------------------------------------------

TDBText::TDBText(QWidget *parent) : QLabel(parent), link_([this] { mostra(); }) {}

void TDBText::mostra()
{
    const Field *f = link_.field();
    setText(f ? f->displayText() : QString());
}

// Combo of fixed values ------------------------------------------------------

TDBComboBox::TDBComboBox(QWidget *parent) : QComboBox(parent), link_([this] { mostra(); })
{
    tavolin::ui::onSignal(this, &QComboBox::activated, this,
                          [this](int index) { link_.write(Value(itemText(index))); });
}

void TDBComboBox::mostra()
{
    // A text that is not among the items makes findText return -1, which leaves the combo with
    // nothing selected.
    const Field *f = link_.field();
    setCurrentIndex(findText(f ? f->displayText() : QString()));
}

// Look-up combo --------------------------------------------------------------

TDBLookupComboBox::TDBLookupComboBox(QWidget *parent)
    : QComboBox(parent), link_([this] { mostra(); }), rows_([this] { preenche(); })
{
    tavolin::ui::onSignal(this, &QComboBox::activated, this, [this](int index) {
        link_.write(index < 0 ? Value() : Value(itemData(index).toString()));
    });
}

void TDBLookupComboBox::setListSource(tavolin::db::Query &list, const QString &keyField, const QString &listField)
{
    // The names must be stored before bind, because bind calls preenche at once and that looks the
    // fields up by them.
    keyField_ = keyField;
    listField_ = listField;
    rows_.bind(list);
}

void TDBLookupComboBox::mostra()
{
    const Field *f = link_.field();
    setCurrentIndex(f && !f->isNull() ? findData(f->asString()) : -1);
}

// Rebuilds the items with the display text as label and the key, as a string, as item data. A
// closed list query or an unknown field name leaves the combo empty. clear() also loses the
// selection, so mostra has to find the data field's key among the new items at the end.
void TDBLookupComboBox::preenche()
{
    clear();
    tavolin::db::Query *list = rows_.query();
    const Field *key = list ? list->findField(keyField_) : nullptr;
    const Field *text = list ? list->findField(listField_) : nullptr;
    for (int row = 0; key && text && row < list->rowCount(); ++row)
        addItem(text->displayText(list->rowValue(row, text->index())), list->rowValue(row, key->index()).toString());
    mostra();
}

// Memo ---------------------------------------------------------------------

TDBMemo::TDBMemo(QWidget *parent) : QPlainTextEdit(parent), link_([this] { mostra(); })
{
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (maxLength_ > 0 && toPlainText().size() > maxLength_) {
            // Blocking the memo's signals keeps setPlainText from entering this handler again.
            // With a limit of 5, "abcdefg" becomes "abcde" and the cursor goes to the end.
            const QSignalBlocker b(this);
            setPlainText(toPlainText().left(maxLength_));
            moveCursor(QTextCursor::End);
        }
    });
    connect(document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (removed || added)
            modificado_ = true;
    });
}

void TDBMemo::UpdateRecord()
{
    if (!modificado_)
        return;
    link_.write(Value(toPlainText()));
    // Cleared only after write returns, so a write that throws does not reach this line.
    modificado_ = false;
}

void TDBMemo::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    tavolin::ui::guarded([this] { UpdateRecord(); });
}

void TDBMemo::mostra()
{
    // While the user is typing here, a notice from the query must not replace the text; once focus
    // is gone the field's value wins.
    if (modificado_ && hasFocus())
        return;
    const QSignalBlocker b(this);
    setPlainText(link_.value().toString());
    // The blocker silences the memo but not its document, whose contentsChange sets modificado_
    // during setPlainText; the flag must therefore be cleared afterwards.
    modificado_ = false;
}

// Check box ------------------------------------------------------------------

TDBCheckBox::TDBCheckBox(const QString &text, QWidget *parent) : QCheckBox(text, parent), link_([this] { mostra(); })
{
    // clicked is used rather than toggled, because setChecked in mostra raises toggled too and
    // would write the shown value back.
    tavolin::ui::onSignal(this, &QCheckBox::clicked, this,
                          [this](bool marcada) { link_.write(Value(marcada ? ValueChecked : ValueUnchecked)); });
}

void TDBCheckBox::mostra()
{
    // Anything but ValueChecked shows as unticked. Both values are read at use, so set them before
    // binding.
    setChecked(link_.value().toString() == ValueChecked);
}

// Radio group ---------------------------------------------------------------

TDBRadioGroup::TDBRadioGroup(const QString &title, const QStringList &items, const QStringList &values, int columns,
                             QWidget *parent)
    : QGroupBox(title, parent), link_([this] { mostra(); }), values_(values), buttons_(new QButtonGroup(this))
{
    auto *grade = new QGridLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto *botao = new QRadioButton(items[i], this);
        // The id is the index into both items and values_. With two columns, item 3 lands in row
        // 1, column 1; columns must not be zero.
        buttons_->addButton(botao, i);
        grade->addWidget(botao, i / columns, i % columns);
    }
    tavolin::ui::onSignal(buttons_, &QButtonGroup::idClicked, this, [this](int id) { escolhe(id); });
}

QString TDBRadioGroup::value() const
{
    return shown_;
}

int TDBRadioGroup::itemIndex() const
{
    return buttons_->checkedId();
}

void TDBRadioGroup::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    for (QAbstractButton *b : buttons_->buttons())
        b->setAttribute(Qt::WA_TransparentForMouseEvents, readOnly);
    setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
}

void TDBRadioGroup::escolhe(int id)
{
    if (readOnly_)
        return;
    // An item without a matching entry in values_ writes an empty string. OnClick runs after the
    // write, even if the value was already there.
    link_.write(Value(values_.value(id)));
    if (OnClick)
        OnClick();
}

void TDBRadioGroup::mostra()
{
    const Value v = link_.value();
    const QString novo = v.isNull() ? QString() : v.toString();
    const int id = values_.indexOf(novo);
    {
        const QSignalBlocker b(buttons_);
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while
        // a value matching no item, id -1, clears them all.
        buttons_->setExclusive(false);
        for (QAbstractButton *botao : buttons_->buttons())
            botao->setChecked(buttons_->id(botao) == id);
        buttons_->setExclusive(true);
    }
    if (novo == shown_)
        return;
    // Stored before OnChange runs, so that value() already gives the new value inside the
    // callback.
    shown_ = novo;
    if (OnChange)
        OnChange();
}

// Date edit ------------------------------------------------------------------

TDBDateEdit::TDBDateEdit(QWidget *parent) : QLineEdit(parent), link_([this] { mostra(); })
{
    typed_input::maskDate(this);
}

QString TDBDateEdit::typed() const
{
    return typed_input::blankDate(text()) ? QString() : text();
}

void TDBDateEdit::UpdateRecord()
{
    if (!isModified())
        return;
    const QString t = typed();
    Value novo;
    if (!t.isEmpty()) {
        const std::optional<QDate> data = typed_input::date(t);
        // refuseDate must not return here, since the code below dereferences data.
        if (!data)
            typed_input::refuseDate(this);
        const Value atual = link_.value();
        const Field *f = link_.field();
        // A date-and-time field holding 14:30 keeps 14:30 on the newly typed day; if it was null,
        // or is a plain date, only the date is written. An emptied edit writes a default Value.
        const bool comHora = f && f->type() == tavolin::db::DataType::DateTime && !atual.isNull();
        novo = comHora ? Value(QDateTime(*data, atual.toDateTime().time())) : Value(*data);
    }
    link_.write(novo);
    setModified(false);
}

void TDBDateEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    tavolin::ui::guarded([this] {
        UpdateRecord();
        // Reached only when UpdateRecord has returned, so OnExit does not run after a hand-over
        // that throws.
        if (OnExit)
            OnExit(this);
    });
}

void TDBDateEdit::mostra()
{
    if (isModified() && hasFocus())
        return;
    const Value v = link_.value();
    setText(v.isNull() ? QString() : tavolin::FormatSettings::current().date(v.toDate()));
    setModified(false);
}
