/*
 * Keeps a line edit and one field of a query in step. Query notices lead to mostra, which loads
 * the field and clears the marks of typing; digitado sets its mark on each user edit, and
 * UpdateRecord hands over only marked text. The edit is itself the query's observer, so it must
 * leave the query on rebinding and destruction.
 */
#include "framework/TDBEdit.h"

#include "framework/typed_input.h"

#include "platform/db/query.h"
#include "platform/ui/guard.h"

TDBEdit::TDBEdit(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, &TDBEdit::digitado);
}

// Setting the text clears the line edit's own modified flag, so what was
// typed is remembered apart: a text turned to capitals must still be handed over.
void TDBEdit::digitado(const QString &texto)
{
    digitado_ = true;
    QString convertido = texto;
    if (charCase_ == CharCase::Upper)
        convertido = texto.toUpper();
    else if (charCase_ == CharCase::Lower)
        convertido = texto.toLower();
    if (convertido == texto)
        return;
    // setText moves the cursor to the end, so typing in the middle of a word would jump: in
    // "ABxCD" it stands at 3 and must stay there.
    const int cursor = cursorPosition();
    setText(convertido);
    setCursorPosition(cursor);
}

TDBEdit::~TDBEdit()
{
    if (query_)
        query_->removeObserver(this);
}

void TDBEdit::setCharCase(CharCase charCase)
{
    charCase_ = charCase;
}

void TDBEdit::setDataField(tavolin::db::Query &query, const QString &fieldName)
{
    if (query_)
        query_->removeObserver(this);
    query_ = &query;
    fieldName_ = fieldName;
    query_->addObserver(this);
    mostra();
}

void TDBEdit::UpdateRecord()
{
    if (!query_ || !(digitado_ || isModified()))
        return;
    const bool date = typed_input::isDateEdit(this);
    // Checked before edit(), so a refused date leaves the query's state untouched.
    if (date && !typed_input::blankDate(text()) && !typed_input::date(text()))
        typed_input::refuseDate(this);
    query_->edit();
    query_->fieldByName(fieldName_).setDisplayText(date && typed_input::blankDate(text()) ? QString() : text());
    digitado_ = false;
    setModified(false);
}

void TDBEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    tavolin::ui::guarded([this] {
        UpdateRecord();
        if (OnExit)
            OnExit(this);
    });
}

// Another control's change of the record must not wipe what is being typed here.
void TDBEdit::rowChanged(int)
{
    // The other notices, such as a move to another record, call mostra directly and do replace
    // unsaved text.
    if (!digitado_ && !isModified())
        mostra();
}

void TDBEdit::mostra()
{
    tavolin::db::Field *field =
        query_ && query_->isOpen() && query_->recNo() >= 0 ? query_->findField(fieldName_) : nullptr;
    // The type is known only once the query is open on a record, so the input rules are set at
    // each showing, before the text goes in.
    if (field)
        typed_input::forField(this, field->type());
    setText(field ? field->displayText() : QString());
    digitado_ = false;
    setModified(false);
}
