#include "framework/TDBEdit.h"

#include "platform/db/query.h"
#include "platform/ui/guard.h"

TDBEdit::TDBEdit(QWidget *parent) : QLineEdit(parent) {}

TDBEdit::~TDBEdit()
{
    if (query_)
        query_->removeObserver(this);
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
    if (!query_ || !isModified())
        return;
    query_->edit();
    query_->fieldByName(fieldName_).setDisplayText(text());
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
    if (!isModified())
        mostra();
}

void TDBEdit::mostra()
{
    tavolin::db::Field *field =
        query_ && query_->isOpen() && query_->recNo() >= 0 ? query_->findField(fieldName_) : nullptr;
    setText(field ? field->displayText() : QString());
    setModified(false);
}
