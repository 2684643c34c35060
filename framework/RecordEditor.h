#pragma once
// What the two generations of record editor (TF_DetailGrid2, TF_DetailGrid5)
// share: a modal form over the current row of the caller's query, the
// toolbar and menus, the rights, the save and the delete in one
// transaction, the close question and the read-only mode. Editor is the
// generation's own class, which gives the steps where they differ (its
// Novo, its Grava, its texts, what runs before the close question); Root is
// the generation's root form.

#include "framework/TF_Global_Form.h"

#include <QPointer>

#include <functional>
#include <vector>

class QShowEvent;

namespace tavolin::db {
class Query;
}

// A control's state before the read-only mode; entry 0 of SavedObjects holds
// the form's show handler instead.
struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass; // "TSpeedButton", "TMenuItem" or "TDBGrid"
    bool Enabled = true;
    bool ReadOnly = false;
    std::function<void()> OnShow;
};
using TSavedObjects = std::vector<TSavedObject>;

// The Portuguese captions and hints of the toolbar; the generations word
// their hints differently.
struct RecordEditorHints {
    QString novo, grava, sair;
};

template <class Editor, class Root> class RecordEditor : public Root {
public:
    QToolButton *B_Novo;
    QToolButton *B_Grava;
    QToolButton *B_Sair;
    QMenu *PopupMenu1;
    QAction *Novo1;
    QAction *Grava1;
    QAction *Sair1;
    QMenu *PopupMenu2;
    QAction *Adiciona1;
    QAction *Modifica1;
    QAction *Exclui1;

    tavolin::db::Query *MainTable = nullptr;
    QWidget *FirstTabField = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // Inside the save (false) or delete (true) transaction, after the apply.
    std::function<void(bool)> OnCommit;
    bool SaveObjectsNow = false;
    TSavedObjects SavedObjects;
    int SavedObjectsCount() const { return int(SavedObjects.size()); }
    // The form's show handler; parked in SavedObjects[0] while read-only.
    std::function<void()> OnShow;

    void NovoRegistro(tavolin::db::Query &query);
    void AlteraRegistro(tavolin::db::Query &query);

    void Altera();
    void Cancela();

    virtual void FormShow();
    void FormActivate();
    // False keeps the form open; descendants add their steps after the base's.
    virtual bool FormClose();

protected:
    RecordEditor(QWidget *parent, const RecordEditorHints &hints);

    // Deletes the current row of the query in one transaction, OnCommit
    // inside; on failure the cached delete is undone and the failure goes on.
    void excluiEmTransacao(tavolin::db::Query &query);
    // Posts and applies the row in one transaction, OnCommit inside; on
    // failure the row is back in edit state with what was typed.
    void gravaEmTransacao();
    // The exit checks of the focused edit, once, with the focus taken away
    // and given back. Toolbar buttons take no focus, so a save would
    // otherwise miss them. Without qualquerControle only a data-aware edit
    // loses the focus.
    void executaSaida(bool qualquerControle);
    // Shows the row with saving off; with restaura the four save controls
    // get their earlier states back, otherwise they are enabled again.
    void consulta(tavolin::db::Query &query, bool restaura);

    void showEvent(QShowEvent *event) override;
    // Esc and close both come here: the close question may keep the form open.
    void reject() override;

private:
    bool consultando_ = false;

    Editor &editor() { return static_cast<Editor &>(*this); }
    void leDireitos();
    void mostraModal();
    void restauraObjetos();
    void registraObjetos();
    void emTransacao(const std::function<void()> &escrita, const std::function<void()> &desfaz);
};
