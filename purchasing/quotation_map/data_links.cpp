#include "data_links.h"

#include "platform/db/query.h"
#include "platform/ui/guard.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>

#include <functional>

namespace quotation_map {

using tavolin::db::Field;
using tavolin::db::Query;
using tavolin::db::Value;

namespace {

// Follows the dataset and shows its field in the control through show();
// write() hands a value chosen in the control back to the field. While it
// shows, the control's own change signals are ignored.
class DataLink : public QObject, private tavolin::db::DatasetObserver {
public:
    // A link of the whole dataset follows only its opening and its rows, not
    // the current record.
    DataLink(QObject *control, Query &query, const QString &field, std::function<void(const Field *)> show,
             bool wholeDataset = false)
        : QObject(control), query_(&query), field_(field), show_(std::move(show)), wholeDataset_(wholeDataset)
    {
        query_->addObserver(this);
        refresh();
    }
    ~DataLink() override
    {
        if (query_)
            query_->removeObserver(this);
    }

    bool showing() const { return showing_; }

    void write(const Value &value)
    {
        if (!query_ || showing_ || !query_->isOpen())
            return;
        if (query_->fieldByName(field_).asString() == value.toString())
            return;
        query_->edit();
        query_->fieldByName(field_).setValue(value);
    }

    void refresh()
    {
        if (showing_)
            return;
        showing_ = true;
        const Field *f = query_ && query_->isOpen() && query_->recNo() >= 0 ? query_->findField(field_) : nullptr;
        show_(f);
        showing_ = false;
    }

private:
    Query *query_;
    QString field_;
    std::function<void(const Field *)> show_;
    bool wholeDataset_;
    bool showing_ = false;

    void datasetReset() override { refresh(); }
    void rowInserted(int) override { refresh(); }
    void rowRemoved(int) override { refresh(); }
    void rowChanged(int) override
    {
        if (!wholeDataset_)
            refresh();
    }
    void currentMoved(int) override
    {
        if (!wholeDataset_)
            refresh();
    }
    void datasetDestroyed() override { query_ = nullptr; }
};

QString textOf(const Field *f)
{
    return f ? f->displayText() : QString();
}

// Writes a memo's text when it loses the focus.
class MemoExit : public QObject {
public:
    MemoExit(QPlainTextEdit *memo, DataLink *link) : QObject(memo), memo_(memo), link_(link)
    {
        memo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut && memo_->document()->isModified())
            tavolin::ui::guarded([this] {
                link_->write(Value(memo_->toPlainText()));
                memo_->document()->setModified(false);
            });
        return QObject::eventFilter(watched, event);
    }

private:
    QPlainTextEdit *memo_;
    DataLink *link_;
};

} // namespace

void refreshLinks(QObject *control)
{
    for (QObject *child : control->children())
        if (auto *link = dynamic_cast<DataLink *>(child))
            link->refresh();
}

void unlinkFields(QObject *control)
{
    // The memo's exit writer goes before the link it writes through.
    for (QObject *child : QObjectList(control->children()))
        if (dynamic_cast<MemoExit *>(child))
            delete child;
    for (QObject *child : QObjectList(control->children()))
        if (dynamic_cast<DataLink *>(child))
            delete child;
}

void linkLabel(QLabel *label, Query &query, const QString &field)
{
    new DataLink(label, query, field, [label](const Field *f) { label->setText(textOf(f)); });
}

void linkTextCombo(QComboBox *combo, Query &query, const QString &field)
{
    auto *link = new DataLink(combo, query, field,
                              [combo](const Field *f) { combo->setCurrentIndex(combo->findText(textOf(f))); });
    tavolin::ui::onSignal(combo, &QComboBox::activated, combo,
                          [combo, link](int index) { link->write(Value(combo->itemText(index))); });
}

void linkRadioGroup(QButtonGroup *group, const QStringList &codes, Query &query, const QString &field)
{
    auto *link = new DataLink(group, query, field, [group, codes](const Field *f) {
        const int id = f ? int(codes.indexOf(f->asString())) : -1;
        if (QAbstractButton *b = group->button(id)) {
            b->setChecked(true);
            return;
        }
        // No code: no button ticked.
        const bool exclusive = group->exclusive();
        group->setExclusive(false);
        for (QAbstractButton *b : group->buttons())
            b->setChecked(false);
        group->setExclusive(exclusive);
    });
    tavolin::ui::onSignal(group, &QButtonGroup::idClicked, group, [codes, link](int id) {
        if (id >= 0 && id < codes.size())
            link->write(Value(codes.at(id)));
    });
}

void linkCheckBox(QCheckBox *box, Query &query, const QString &field)
{
    auto *link = new DataLink(box, query, field,
                              [box](const Field *f) { box->setChecked(f && !f->isNull() && f->asInteger() == 1); });
    tavolin::ui::onSignal(box, &QCheckBox::clicked, box, [link](bool ticked) { link->write(Value(ticked ? 1 : 0)); });
}

void linkMemo(QPlainTextEdit *memo, Query &query, const QString &field)
{
    auto *link = new DataLink(memo, query, field, [memo](const Field *f) {
        if (memo->hasFocus() && memo->document()->isModified())
            return; // keep what is being typed
        memo->setPlainText(f ? f->asString() : QString());
        memo->document()->setModified(false);
    });
    new MemoExit(memo, link);
}

void linkLookupCombo(QComboBox *combo, Query &list, const QString &keyField, const QString &listField, Query &query,
                     const QString &field)
{
    // The items follow the list's rows; the current item follows the data field.
    auto *current = new DataLink(combo, query, field, [combo](const Field *f) {
        combo->setCurrentIndex(f && !f->isNull() ? combo->findData(f->asString()) : -1);
    });
    new DataLink(
        combo, list, keyField,
        [combo, &list, keyField, listField, current](const Field *) {
            combo->clear();
            const Field *key = list.isOpen() ? list.findField(keyField) : nullptr;
            const Field *text = list.isOpen() ? list.findField(listField) : nullptr;
            for (int row = 0; key && text && row < list.rowCount(); ++row)
                combo->addItem(text->displayText(list.rowValue(row, text->index())),
                               list.rowValue(row, key->index()).toString());
            current->refresh();
        },
        true);
    tavolin::ui::onSignal(combo, &QComboBox::activated, combo, [combo, current](int index) {
        current->write(index < 0 ? Value() : Value(combo->itemData(index).toString()));
    });
}

} // namespace quotation_map
