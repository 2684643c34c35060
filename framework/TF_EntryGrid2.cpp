#include "framework/TF_EntryGrid2.h"

#include "framework/Direitos.h"
#include "framework/EnterAsTab.h"
#include "framework/TDBGrid.h"
#include "framework/TF_FiltroGlobal.h"
#include "framework/TF_Listagem.h"
#include "framework/TF_Listagem5.h"
#include "framework/ToolBarFrame.h"
#include "framework/filter_sql.h"
#include "framework/form_window.h"
#include "framework/search_sql.h"
#include "framework/wait_cursor.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/translation.h"
#include "runtime/U_NORVA.h"
#include "runtime/module_names.h"

#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QToolButton>

using namespace tavolin;
using namespace tavolin::framework;

TF_EntryGrid2::TF_EntryGrid2(QWidget *parent) : TF_Global_Form(parent)
{
    B_Novo = Panel_ToolBar->addButton("B_Novo", "&Novo", "Cria um novo registro");
    B_Altera = Panel_ToolBar->addButton("B_Altera", "&Altera", "Altera o registro corrente");
    B_Exclui = Panel_ToolBar->addButton("B_Exclui", "&Exclui", "Exclui o registro corrente");
    Panel_ToolBar->addDivider();
    B_Filtro = Panel_ToolBar->addButton("B_Filtro", "&Filtro", "Filtra os dados");
    B_Print = Panel_ToolBar->addButton("B_Print", "&Imprime", "Imprime relatório de conferência");
    B_Print->setEnabled(false);
    Panel_ToolBar->addDivider();
    B_Sair = Panel_ToolBar->addButton("B_Sair", "&Sair", "Fechar a tela");
    static_cast<ListMenu &>(*this) = addListMenu(this, {B_Novo, B_Altera, B_Exclui, B_Filtro, B_Print, B_Sair});
    Permisses1 = addMenuItem(PopupMenu1, "Permisses1", "Permissões", {});
    siLang_F_EntryGrid2 = new ui::Translation(this);
    traduz();
    new EnterAsTab(this, MemoEnter::MovesOn, GridEnter::MovesOn);
    runtime::LogHabilitado = true;

    ui::onSignal(B_Altera, &QToolButton::clicked, this, [this](bool) { B_AlteraClick(); });
    ui::onSignal(B_Exclui, &QToolButton::clicked, this, [this](bool) { B_ExcluiClick(); });
    ui::onSignal(B_Filtro, &QToolButton::clicked, this, [this](bool) { B_FiltroClick(); });
    ui::onSignal(B_Print, &QToolButton::clicked, this, [this](bool) { B_PrintClick(); });
    ui::onSignal(B_Sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(); });
}

void TF_EntryGrid2::traduz()
{
    ui::Translation &t = *siLang_F_EntryGrid2;
    const std::pair<QToolButton *, QAction *> pares[] = {
        {B_Novo, Novo1}, {B_Exclui, Exclui1}, {B_Filtro, Filtro1}, {B_Print, Imprime1}, {B_Sair, Sair1}};
    const ui::Texts textos[] = {{"&Novo", "&Nuevo", "&New"},
                                {"&Exclui", "&Borra", "&Delete"},
                                {"&Filtro", "&Filtro", "&Filter"},
                                {"&Imprime", "&Imprime", "&Print"},
                                {"&Sair", "&Salir", "E&xit"}};
    for (size_t i = 0; i < std::size(pares); ++i) {
        t.add(pares[i].first, "text", textos[i]);
        t.add(pares[i].second, "text", textos[i]);
    }
    t.add(B_Novo, "toolTip", {"Cria um novo registro", "Crea un nuevo registro", "Creates a new record"});
    t.add(B_Altera, "toolTip",
          {"Altera o registro corrente", "Modifica el registro actual", "Changes the current record"});
    t.add(B_Exclui, "toolTip",
          {"Exclui o registro corrente", "Borra el registro actual", "Deletes the current record"});
    t.add(B_Filtro, "toolTip", {"Filtra os dados", "Filtra los datos", "Filters the data"});
    t.add(B_Print, "toolTip",
          {"Imprime relatório de conferência", "Imprime informe de conferencia", "Prints a checking report"});
    t.add(B_Sair, "toolTip", {"Fechar a tela", "Cerrar la pantalla", "Close the screen"});
    t.add(Altera1, "text", {"&Altera", "&Edita", "&Edit"});
    t.add(Permisses1, "text", {"Permissões", "Permisos", "Permissions"});
    t.addMessage(QStringLiteral("altera"), {"&Altera", "&Edita", "&Edit"});
    t.addMessage(QStringLiteral("visualiza"), {"&Visualiza", "&Visualiza", "&View"});
}

// Restoring a minimised window shows it again without it having been hidden:
// the list keeps its filter, order and rows.
void TF_EntryGrid2::showEvent(QShowEvent *event)
{
    TF_Global_Form::showEvent(event);
    if (!event->spontaneous())
        ui::guarded([this] { FormShow(); });
}

void TF_EntryGrid2::FormShow()
{
    if (!MainTableFiltro)
        MainTableFiltro = MainTable;
    SQL_INICIAL_Filtro = MainTableFiltro->sql().text();
    QCoreApplication::processEvents();
    const Direitos d = LeDireitos();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
    B_Novo->setEnabled(!NO_Insert);
    B_Exclui->setEnabled(!NO_Delete);
    B_Altera->setText(siLang_F_EntryGrid2->message(NO_Update ? QStringLiteral("visualiza") : QStringLiteral("altera")));
    Novo1->setEnabled(!NO_Insert);
    Exclui1->setEnabled(!NO_Delete);
    MainTable->open();
}

void TF_EntryGrid2::B_FiltroClick()
{
    filtra(false, ULTIMA_CONDICAO_EXTRA);
}

void TF_EntryGrid2::AplicaFiltro(const QString &Condicao)
{
    filtra(true, Condicao);
}

void TF_EntryGrid2::filtra(bool oculto, const QString &condicao)
{
    const QString atual = MainTableFiltro->sql().text();
    TF_FiltroGlobal filtro;
    filtro.SQL_MAINTABLE = SQL_INICIAL_Filtro;
    filtro.MemoWhere->setPlainText(ULTIMO_CRITERIO_Filtro);
    filtro.CONDICAO_EXTRA = condicao;
    filtro.setOrdem(lerCommaText(ULTIMO_ORDER_BY_Filtro));
    const QString novo = filtro.Filtro(*MainTableFiltro, oculto);
    if (novo.compare(atual, Qt::CaseInsensitive) == 0)
        return;
    ULTIMO_CRITERIO_Filtro = filtro.MemoWhere->toPlainText();
    ULTIMO_ORDER_BY_Filtro = escreveCommaText(filtro.ordem());
    if (oculto)
        ULTIMA_CONDICAO_EXTRA = filtro.CONDICAO_EXTRA;
    CursorEspera espera;
    MainTableFiltro->sql().setText(novo);
    MainTableFiltro->params().restore(filtro.ParametersValues);
    MainTableFiltro->open();
}

void TF_EntryGrid2::OnCliqueTitulo(TDBGrid *grid, int column)
{
    CursorEspera espera;
    const QString campo = grid->fieldAt(column).name();
    db::Query *query = grid->dataSet();
    ordenaLista(query->sql(), campo, true);
    if (query == MainTableFiltro)
        ULTIMO_ORDER_BY_Filtro = aspasDuplas(campo);
    query->open();
}

void TF_EntryGrid2::CliqueTituloGrid(TDBGrid *grid, int column)
{
    CursorEspera espera;
    db::Query *query = grid->dataSet();
    ordenaLista(query->sql(), grid->fieldAt(column).name(), false);
    query->open();
}

void TF_EntryGrid2::ligaCliqueTitulo(TDBGrid *grid)
{
    ui::onSignal(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
                 [this, grid](int column) { OnCliqueTitulo(grid, column); });
}

void TF_EntryGrid2::AtualizaValueFields(const QString &pChaveUnica)
{
    db::Field &chave = MainTable->fieldByName(pChaveUnica);
    db::Query q(tavolin::runtime::kDataBase);
    q.sql().setText("SELECT * FROM ( \n" + SQL_INICIAL_Filtro + "\n) X\n WHERE " + aspasDuplas(chave.name()) +
                    " = :pChaveUnica");
    q.params().restore(MainTable->params().save());
    q.paramByName("pChaveUnica").setValue(chave.value());
    q.open();
    if (q.isEmpty())
        return;
    db::Record valores;
    for (int i = 0; i < q.fieldCount(); ++i)
        valores.push_back(q.field(i).value());
    MainTable->refreshRow(valores);
}

void TF_EntryGrid2::B_PrintClick()
{
    const QString titulo = "Listagem " + windowTitle();
    if (Grid) {
        TF_Listagem listagem;
        listagem.CriaRelatorio(Grid);
        listagem.QRLabel1->caption = titulo;
        listagem.preview(this);
    } else if (TDBGrid *grade = cxGridTV ? cxGridTV : cxGridBandTV) {
        TF_Listagem5 listagem;
        listagem.CriaRelatorio(grade);
        listagem.QRLabel1->caption = titulo;
        listagem.preview(this);
    }
}
