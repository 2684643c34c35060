#pragma once
// Record-editor base: a modal form over the current row of the caller's
// query. The caller hands the query to one entry operation; the editor
// edits the row in the query's cache and saves it in one transaction, with
// OnCommit inside it. A user without update rights gets the same form with
// everything but "&Sair" disabled.

#include "framework/TF_Global_Form.h"

#include <QPointer>

#include <functional>
#include <vector>

namespace tavolin::db {
class Query;
}
namespace tavolin::ui {
class Translation;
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

class TF_DetailGrid2 : public TF_Global_Form {
public:
    explicit TF_DetailGrid2(QWidget *parent = nullptr);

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
    tavolin::ui::Translation *siLang_F_DetailGrid2;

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
    void ExcluiRegistro(tavolin::db::Query &query);
    void ConsultaRegistro(tavolin::db::Query &query);

    virtual void Novo();
    virtual void Grava();
    void Altera();
    void Cancela();
    void ExecutaOnExit();

    virtual void FormShow();
    void FormActivate();
    // False keeps the form open.
    virtual bool FormClose();
    virtual void B_NovoClick();
    virtual void B_GravaClick();

protected:
    void showEvent(QShowEvent *event) override;
    // Esc and close both come here: the close question may keep the form open.
    void reject() override;

private:
    bool consultando_ = false; // shown by ConsultaRegistro

    void leDireitos();
    void restauraObjetos();
    void registraObjetos();
    void mostraModal();
    // Runs the writes in one transaction; on failure rolls back, undoes with
    // desfaz and lets the failure go on.
    void emTransacao(const std::function<void()> &escrita, const std::function<void()> &desfaz);
    void traduz();
};
