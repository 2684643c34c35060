#include "framework/RecordEditor.h"

#include "framework/Direitos.h"
#include "framework/EnterAsTab.h"
#include "framework/TDBEdit.h"
#include "framework/TDBGrid.h"
#include "framework/TF_DetailGrid2.h"
#include "framework/TF_DetailGrid5.h"
#include "framework/ToolBarFrame.h"
#include "framework/form_window.h"
#include "platform/db/query.h"
#include "platform/db/transaction_guard.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"
#include "runtime/U_NORVA.h"

#include <QAction>
#include <QMenu>
#include <QShowEvent>
#include <QToolButton>

using namespace tavolin;

namespace {

bool ehItemDeMenu(const QAction *action)
{
    if (action->isSeparator())
        return false;
    for (const QObject *o : action->associatedObjects())
        if (qobject_cast<const QMenu *>(o))
            return true;
    return false;
}

bool podeReceberFoco(const QWidget *w)
{
    return w && w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus;
}

} // namespace

template <class Editor, class Root>
RecordEditor<Editor, Root>::RecordEditor(QWidget *parent, const RecordEditorHints &hints) : Root(parent)
{
    setWindowButtons(this, Qt::WindowMinimizeButtonHint);
    B_Novo = this->Panel_ToolBar->addButton("B_Novo", "&Novo", hints.novo);
    B_Grava = this->Panel_ToolBar->addButton("B_Grava", "&Grava", hints.grava);
    B_Sair = this->Panel_ToolBar->addButton("B_Sair", "&Sair", hints.sair);
    PopupMenu1 = addContextMenu(this, "PopupMenu1");
    Novo1 = addMenuItem(PopupMenu1, "Novo1", "&Novo", QKeySequence(Qt::Key_Insert));
    Grava1 = addMenuItem(PopupMenu1, "Grava1", "&Grava", QKeySequence(Qt::CTRL | Qt::Key_S));
    Sair1 = addMenuItem(PopupMenu1, "Sair1", "&Sair", QKeySequence(Qt::Key_Escape));
    // For the descendants' detail grids, which bind the items themselves.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName("PopupMenu2");
    Adiciona1 = addMenuItem(PopupMenu2, "Adiciona1", "&Adiciona", QKeySequence(Qt::Key_Insert));
    Modifica1 = addMenuItem(PopupMenu2, "Modifica1", "&Modifica", QKeySequence(Qt::ALT | Qt::Key_Return));
    Exclui1 = addMenuItem(PopupMenu2, "Exclui1", "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    for (QAction *item : PopupMenu2->actions())
        this->removeAction(item);
    new EnterAsTab(this, MemoEnter::KeepsEnter);

    OnCommit = [](bool) {};
    OnShow = [this] { FormShow(); };
    ui::onSignal(B_Novo, &QToolButton::clicked, this, [this](bool) { editor().B_NovoClick(); });
    ui::onSignal(B_Grava, &QToolButton::clicked, this, [this](bool) { editor().B_GravaClick(); });
    ui::onSignal(B_Sair, &QToolButton::clicked, this, [this](bool) { this->B_SairClick(); });
    ui::onSignal(Novo1, &QAction::triggered, this, [this](bool) { B_Novo->click(); });
    ui::onSignal(Grava1, &QAction::triggered, this, [this](bool) { B_Grava->click(); });
    ui::onSignal(Sair1, &QAction::triggered, this, [this](bool) { B_Sair->click(); });
}

template <class Editor, class Root> void RecordEditor<Editor, Root>::leDireitos()
{
    const Direitos d = LeDireitos();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
}

template <class Editor, class Root> void RecordEditor<Editor, Root>::mostraModal()
{
    this->exec();
    if (MainTable && MainTable->isOpen() && MainTable->state() != db::Query::State::Browse)
        MainTable->cancel();
}

template <class Editor, class Root> void RecordEditor<Editor, Root>::NovoRegistro(db::Query &query)
{
    MainTable = &query;
    leDireitos();
    restauraObjetos();
    SaveObjectsNow = false;
    editor().Novo();
    mostraModal();
}

template <class Editor, class Root> void RecordEditor<Editor, Root>::AlteraRegistro(db::Query &query)
{
    MainTable = &query;
    leDireitos();
    if (!OnShow && !SavedObjects.empty())
        OnShow = SavedObjects.front().OnShow;
    SaveObjectsNow = NO_Update;
    Altera();
    mostraModal();
}

template <class Editor, class Root> void RecordEditor<Editor, Root>::excluiEmTransacao(db::Query &query)
{
    MainTable = &query;
    emTransacao(
        [this] {
            MainTable->remove();
            MainTable->applyUpdates();
            OnCommit(true);
        },
        [this] { Cancela(); });
}

template <class Editor, class Root> void RecordEditor<Editor, Root>::consulta(db::Query &query, bool restaura)
{
    MainTable = &query;
    const std::pair<QObject *, bool> controles[] = {{B_Grava, B_Grava->isEnabled()},
                                                    {B_Novo, B_Novo->isEnabled()},
                                                    {Grava1, Grava1->isEnabled()},
                                                    {Novo1, Novo1->isEnabled()}};
    auto habilita = [](QObject *o, bool habilitado) {
        if (auto *a = qobject_cast<QAction *>(o))
            a->setEnabled(habilitado);
        else
            static_cast<QWidget *>(o)->setEnabled(habilitado);
    };
    for (const auto &[controle, estado] : controles)
        habilita(controle, false);
    consultando_ = true;
    this->exec();
    consultando_ = false;
    for (const auto &[controle, estado] : controles)
        habilita(controle, restaura ? estado : true);
}

template <class Editor, class Root> void RecordEditor<Editor, Root>::Altera()
{
    MainTable->edit();
}

template <class Editor, class Root> void RecordEditor<Editor, Root>::Cancela()
{
    MainTable->cancelUpdates();
}

template <class Editor, class Root> void RecordEditor<Editor, Root>::gravaEmTransacao()
{
    emTransacao(
        [this] {
            MainTable->post();
            MainTable->applyUpdates();
            OnCommit(false);
        },
        [this] { MainTable->edit(); });
}

template <class Editor, class Root>
void RecordEditor<Editor, Root>::emTransacao(const std::function<void()> &escrita, const std::function<void()> &desfaz)
{
    try {
        db::TransactionGuard transacao(db::Connection::byName(MainTable->databaseName()));
        escrita();
        transacao.commit();
    } catch (...) {
        desfaz();
        throw;
    }
    MainTable->commitUpdates();
}

template <class Editor, class Root> void RecordEditor<Editor, Root>::executaSaida(bool qualquerControle)
{
    QWidget *anterior = this->focusWidget();
    auto *edit = qobject_cast<TDBEdit *>(anterior);
    if (!anterior || (!edit && !qualquerControle))
        return;
    std::function<void(QObject *)> handler;
    if (edit) {
        handler = std::move(edit->OnExit);
        edit->OnExit = nullptr;
    }
    auto devolve = [&] {
        if (edit)
            edit->OnExit = handler;
        if (podeReceberFoco(anterior))
            anterior->setFocus();
    };
    try {
        anterior->clearFocus();
        if (edit) {
            edit->UpdateRecord();
            if (handler)
                handler(edit);
        }
    } catch (...) {
        devolve();
        throw;
    }
    devolve();
}

template <class Editor, class Root> void RecordEditor<Editor, Root>::FormShow()
{
    if (podeReceberFoco(FirstTabField))
        FirstTabField->setFocus();
}

// Restoring the minimised editor must not prepare the row again over what
// is being typed.
template <class Editor, class Root> void RecordEditor<Editor, Root>::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        fitTitle(this);
    Root::showEvent(event);
    if (event->spontaneous())
        return;
    ui::guarded([this] {
        if (OnShow)
            OnShow();
        // A modal form is activated right after it is shown.
        FormActivate();
    });
}

template <class Editor, class Root> void RecordEditor<Editor, Root>::FormActivate()
{
    if (!SaveObjectsNow)
        return;
    restauraObjetos();
    registraObjetos();
    SaveObjectsNow = false;
}

template <class Editor, class Root> void RecordEditor<Editor, Root>::registraObjetos()
{
    TSavedObject formulario;
    formulario.OnShow = std::move(OnShow);
    OnShow = nullptr;
    SavedObjects.push_back(std::move(formulario));
    for (QObject *o : this->template findChildren<QObject *>()) {
        TSavedObject s;
        s.SavedObject = o;
        if (auto *b = qobject_cast<QToolButton *>(o); b && b != B_Sair && !b->objectName().startsWith("qt_")) {
            s.SavedClass = "TSpeedButton";
            s.Enabled = b->isEnabled();
            b->setEnabled(false);
        } else if (auto *a = qobject_cast<QAction *>(o); a && a != Sair1 && ehItemDeMenu(a)) {
            s.SavedClass = "TMenuItem";
            s.Enabled = a->isEnabled();
            a->setEnabled(false);
        } else if (auto *g = qobject_cast<TDBGrid *>(o)) {
            s.SavedClass = "TDBGrid";
            s.ReadOnly = g->isReadOnly();
            g->setReadOnly(true);
        } else {
            continue;
        }
        SavedObjects.push_back(std::move(s));
    }
}

template <class Editor, class Root> void RecordEditor<Editor, Root>::restauraObjetos()
{
    if (SavedObjects.empty())
        return;
    OnShow = SavedObjects.front().OnShow;
    for (size_t i = 1; i < SavedObjects.size(); ++i) {
        const TSavedObject &s = SavedObjects[i];
        if (!s.SavedObject)
            continue;
        if (s.SavedClass == "TDBGrid")
            static_cast<TDBGrid *>(s.SavedObject.data())->setReadOnly(s.ReadOnly);
        else if (auto *a = qobject_cast<QAction *>(s.SavedObject))
            a->setEnabled(s.Enabled);
        else
            static_cast<QWidget *>(s.SavedObject.data())->setEnabled(s.Enabled);
    }
    SavedObjects.clear();
}

template <class Editor, class Root> bool RecordEditor<Editor, Root>::FormClose()
{
    if (consultando_) {
        // Saving is off while consulting: what was typed is dropped, never saved.
        if (MainTable && MainTable->isOpen() && MainTable->state() != db::Query::State::Browse)
            MainTable->cancel();
        return true;
    }
    if (!MainTable || NO_Update || !MainTable->isOpen())
        return true;
    editor().antesDaPerguntaDeFechar();
    if (!(MainTable->updatesPending() || runtime::RegistroAlterado(MainTable)))
        return true;
    switch (ui::prompts().ask(editor().perguntaGravar(), ui::MessageKind::Confirmation, ui::Buttons::YesNoCancel, {})) {
    case ui::Answer::Yes:
        editor().Grava();
        return true;
    case ui::Answer::No:
        Cancela();
        return true;
    default:
        return false;
    }
}

template <class Editor, class Root> void RecordEditor<Editor, Root>::reject()
{
    if (ui::guarded([this] {
            if (!FormClose())
                ui::Abort();
        }))
        Root::reject();
}

template class RecordEditor<TF_DetailGrid2, TF_Global_Form>;
template class RecordEditor<TF_DetailGrid5, TF_Global_Form5>;
