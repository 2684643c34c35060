#pragma once
// A data-aware edit: shows a field of the current record and hands what was
// typed to the field when it is left (or when UpdateRecord asks), putting
// the query into edit state. OnExit runs after the hand-over. Letters can be
// turned to capitals or small letters as they are typed; the text so changed
// still counts as typed, so it is handed over like any other. A number
// field takes only what a number can be, a date field its mask (an
// impossible date is refused and keeps the focus).

#include "platform/db/dataset_observer.h"

#include <QLineEdit>

#include <functional>

namespace tavolin::db {
class Query;
}

class TDBEdit : public QLineEdit, private tavolin::db::DatasetObserver {
    Q_OBJECT

public:
    enum class CharCase { Normal, Upper, Lower };

    explicit TDBEdit(QWidget *parent = nullptr);
    ~TDBEdit() override;

    void setCharCase(CharCase charCase);

    void setDataField(tavolin::db::Query &query, const QString &fieldName);
    // Writes the typed text into the field; nothing when nothing was typed.
    void UpdateRecord();

    std::function<void(QObject *sender)> OnExit;

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    tavolin::db::Query *query_ = nullptr;
    QString fieldName_;
    CharCase charCase_ = CharCase::Normal;
    bool digitado_ = false;

    void digitado(const QString &texto);

    void mostra();
    void datasetReset() override { mostra(); }
    void rowInserted(int) override { mostra(); }
    void rowRemoved(int) override { mostra(); }
    void rowChanged(int) override;
    void currentMoved(int) override { mostra(); }
    void datasetDestroyed() override { query_ = nullptr; }
};
