#include "framework/TF_DetailGrid2.h"

#include "framework/Direitos.h"
#include "framework/EnterAsTab.h"
#include "framework/TDBEdit.h"
#include "framework/TDBGrid.h"
#include "framework/ToolBarFrame.h"
#include "framework/form_window.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"
#include "platform/ui/translation.h"
#include "runtime/U_NORVA.h"

#include <QAction>
#include <QMenu>
#include <QShowEvent>
#include <QToolButton>

using namespace tavolin;

namespace {

const QString perguntaGravar = QStringLiteral("Dados alterados. Deseja gravar o registro?");
const QString perguntaExcluir = QStringLiteral("Deseja excluir registro?");

bool ehItemDeMenu(const QAction *action)
{
    if (action->isSeparator())
        return false;
    for (const QObject *o : action->associatedObjects())
        if (qobject_cast<const QMenu *>(o))
            return true;
    return false;
}

} // namespace

TF_DetailGrid2::TF_DetailGrid2(QWidget *parent)
    : TF_Global_Form(parent), siLang_F_DetailGrid2(new ui::Translation(this))
{
    setWindowButtons(this, Qt::WindowMinimizeButtonHint);
    B_Novo = Panel_ToolBar->addButton("B_Novo", "&Novo", "Grava e insere um novo registro");
    B_Grava = Panel_ToolBar->addButton("B_Grava", "&Grava", "Grava e fecha a tela");
    B_Sair = Panel_ToolBar->addButton("B_Sair", "&Sair", "Fechar a tela");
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
        removeAction(item);
    new EnterAsTab(this, MemoEnter::KeepsEnter);
    traduz();

    OnCommit = [](bool) {};
    OnShow = [this] { FormShow(); };
    ui::onSignal(B_Novo, &QToolButton::clicked, this, [this](bool) { B_NovoClick(); });
    ui::onSignal(B_Grava, &QToolButton::clicked, this, [this](bool) { B_GravaClick(); });
    ui::onSignal(B_Sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(); });
    ui::onSignal(Novo1, &QAction::triggered, this, [this](bool) { B_Novo->click(); });
    ui::onSignal(Grava1, &QAction::triggered, this, [this](bool) { B_Grava->click(); });
    ui::onSignal(Sair1, &QAction::triggered, this, [this](bool) { B_Sair->click(); });
}

void TF_DetailGrid2::traduz()
{
    ui::Translation &t = *siLang_F_DetailGrid2;
    t.add(B_Novo, "text", {"&Novo", "&Nuevo", "&New"});
    t.add(B_Novo, "toolTip",
          {"Grava e insere um novo registro", "Graba e inserta un nuevo registro", "Save and add a new record"});
    t.add(B_Grava, "text", {"&Grava", "&Graba", "&Save"});
    t.add(B_Grava, "toolTip", {"Grava e fecha a tela", "Graba y cierra la pantalla", "Save and close the screen"});
    t.add(B_Sair, "text", {"&Sair", "&Salir", "E&xit"});
    t.add(B_Sair, "toolTip", {"Fechar a tela", "Cerrar la pantalla", "Close the screen"});
    t.add(Novo1, "text", {"&Novo", "&Nuevo", "&New"});
    t.add(Grava1, "text", {"&Grava", "&Graba", "&Save"});
    t.add(Sair1, "text", {"&Sair", "&Salir", "E&xit"});
    t.add(Adiciona1, "text", {"&Adiciona", "&Agrega", "&Add"});
    t.add(Modifica1, "text", {"&Modifica", "&Modifica", "&Modify"});
    t.add(Exclui1, "text", {"&Exclui", "&Excluye", "&Delete"});
    t.addMessage(perguntaGravar, {perguntaGravar, "Datos modificados. ¿Desea grabar el registro?",
                                  "Data changed. Do you want to save the record?"});
    t.addMessage(perguntaExcluir,
                 {perguntaExcluir, "¿Desea excluir el registro?", "Do you want to delete the record?"});
}

void TF_DetailGrid2::leDireitos()
{
    const Direitos d = LeDireitos();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
}

void TF_DetailGrid2::mostraModal()
{
    exec();
    if (MainTable && MainTable->isOpen() && MainTable->state() != db::Query::State::Browse)
        MainTable->cancel();
}

void TF_DetailGrid2::NovoRegistro(db::Query &query)
{
    leDireitos();
    restauraObjetos();
    MainTable = &query;
    SaveObjectsNow = false;
    Novo();
    mostraModal();
}

void TF_DetailGrid2::AlteraRegistro(db::Query &query)
{
    MainTable = &query;
    leDireitos();
    if (!OnShow && !SavedObjects.empty())
        OnShow = SavedObjects.front().OnShow;
    SaveObjectsNow = NO_Update;
    Altera();
    mostraModal();
}

void TF_DetailGrid2::ExcluiRegistro(db::Query &query)
{
    if (!ui::confirm(siLang_F_DetailGrid2->message(perguntaExcluir)))
        return;
    MainTable = &query;
    emTransacao(
        [this] {
            MainTable->remove();
            MainTable->applyUpdates();
            OnCommit(true);
        },
        [this] { Cancela(); });
}

void TF_DetailGrid2::ConsultaRegistro(db::Query &query)
{
    MainTable = &query;
    for (QToolButton *b : {B_Grava, B_Novo})
        b->setEnabled(false);
    for (QAction *a : {Grava1, Novo1})
        a->setEnabled(false);
    consultando_ = true;
    exec();
    consultando_ = false;
    for (QToolButton *b : {B_Grava, B_Novo})
        b->setEnabled(true);
    for (QAction *a : {Grava1, Novo1})
        a->setEnabled(true);
}

void TF_DetailGrid2::Novo()
{
    MainTable->insert();
}

void TF_DetailGrid2::Altera()
{
    MainTable->edit();
}

void TF_DetailGrid2::Cancela()
{
    MainTable->cancelUpdates();
}

void TF_DetailGrid2::Grava()
{
    ExecutaOnExit();
    emTransacao(
        [this] {
            MainTable->post();
            MainTable->applyUpdates();
            OnCommit(false);
        },
        [this] { MainTable->edit(); });
}

void TF_DetailGrid2::emTransacao(const std::function<void()> &escrita, const std::function<void()> &desfaz)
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

// Toolbar buttons take no focus: the exit checks of the field being edited
// must run before a save all the same, once.
void TF_DetailGrid2::ExecutaOnExit()
{
    auto *edit = qobject_cast<TDBEdit *>(focusWidget());
    if (!edit)
        return;
    std::function<void(QObject *)> handler = std::move(edit->OnExit);
    edit->OnExit = nullptr;
    try {
        edit->clearFocus();
        edit->UpdateRecord();
        if (handler)
            handler(edit);
    } catch (...) {
        edit->OnExit = handler;
        edit->setFocus();
        throw;
    }
    edit->OnExit = handler;
    if (edit->isEnabled() && edit->isVisible())
        edit->setFocus();
}

void TF_DetailGrid2::B_NovoClick()
{
    Grava();
    Novo();
    if (OnShow)
        OnShow();
}

void TF_DetailGrid2::B_GravaClick()
{
    Grava();
    close();
}

void TF_DetailGrid2::FormShow()
{
    if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->focusPolicy() != Qt::NoFocus)
        FirstTabField->setFocus();
}

// Restoring the minimised editor must not prepare the row again over what
// is being typed.
void TF_DetailGrid2::showEvent(QShowEvent *event)
{
    TF_Global_Form::showEvent(event);
    if (event->spontaneous())
        return;
    ui::guarded([this] {
        if (OnShow)
            OnShow();
        // A modal form is activated right after it is shown.
        FormActivate();
    });
}

void TF_DetailGrid2::FormActivate()
{
    if (!SaveObjectsNow)
        return;
    restauraObjetos();
    registraObjetos();
    SaveObjectsNow = false;
}

void TF_DetailGrid2::registraObjetos()
{
    TSavedObject formulario;
    formulario.OnShow = std::move(OnShow);
    OnShow = nullptr;
    SavedObjects.push_back(std::move(formulario));
    for (QObject *o : findChildren<QObject *>()) {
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

void TF_DetailGrid2::restauraObjetos()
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

bool TF_DetailGrid2::FormClose()
{
    if (consultando_) {
        // Saving is off while consulting: what was typed is dropped, never saved.
        if (MainTable && MainTable->isOpen() && MainTable->state() != db::Query::State::Browse)
            MainTable->cancel();
        return true;
    }
    if (auto *edit = qobject_cast<TDBEdit *>(focusWidget()))
        edit->UpdateRecord();
    if (!MainTable || NO_Update || !MainTable->isOpen() ||
        !(MainTable->updatesPending() || frame::RegistroAlterado(MainTable)))
        return true;
    switch (ui::prompts().ask(siLang_F_DetailGrid2->message(perguntaGravar), ui::MessageKind::Confirmation,
                              ui::Buttons::YesNoCancel, {})) {
    case ui::Answer::Yes:
        Grava();
        return true;
    case ui::Answer::No:
        Cancela();
        return true;
    default:
        return false;
    }
}

void TF_DetailGrid2::reject()
{
    if (ui::guarded([this] {
            if (!FormClose())
                ui::Abort();
        }))
        TF_Global_Form::reject();
}
