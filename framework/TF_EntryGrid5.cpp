#include "framework/TF_EntryGrid5.h"

#include "framework/Direitos.h"
#include "framework/EnterAsTab.h"
#include "framework/TDBGrid.h"
#include "framework/TF_FiltroGlobal2.h"
#include "framework/TF_Listagem5.h"
#include "framework/ToolBarFrame.h"
#include "framework/filter2_sql.h"
#include "framework/form_window.h"
#include "framework/wait_cursor.h"
#include "platform/ui/guard.h"
#include "platform/ui/translation.h"
#include "runtime/U_NORVA.h"

#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QShowEvent>
#include <QToolButton>

using namespace tavolin;

namespace {

// Title of the printed listing, before the form's caption.
const QString IDS_0 = QStringLiteral("Listagem ");

} // namespace

TF_EntryGrid5::TF_EntryGrid5(QWidget *parent) : TF_Global_Form5(parent), siLang_F_EntryGrid5(new ui::Translation(this))
{
    setWindowButtons(this, Qt::WindowMinimizeButtonHint);
    B_Novo = Panel_ToolBar->addButton("B_Novo", "&Novo", "Cria um novo registro");
    B_Altera = Panel_ToolBar->addButton("B_Altera", "&Altera", "Altera o registro corrente");
    B_Exclui = Panel_ToolBar->addButton("B_Exclui", "&Exclui", "Exclui o registro corrente");
    Panel_ToolBar->addDivider();
    B_Localiza = Panel_ToolBar->addButton("B_Localiza", "&Localiza", "Localiza um registro");
    B_Pesquisa_Principal = Panel_ToolBar->addButton("B_Pesquisa_Principal", "&Pesquisa", "Localiza um registro");
    Panel_ToolBar->setButtonVisible(B_Pesquisa_Principal, false);
    B_Filtro = Panel_ToolBar->addButton("B_Filtro", "&Filtro", "Filtra os dados");
    B_Print = Panel_ToolBar->addButton("B_Print", "&Imprime", "Imprime relatório de conferência");
    Panel_ToolBar->addDivider();
    B_Sair = Panel_ToolBar->addButton("B_Sair", "&Sair", "Fechar a janela");
    static_cast<ListMenu &>(*this) = addListMenu(this, {B_Novo, B_Altera, B_Exclui, B_Filtro, B_Print, B_Sair});
    new EnterAsTab(this, MemoEnter::MovesOn);
    traduz();
    runtime::LogHabilitado = true;

    TF_FiltroGlobal2::abreCriterios(Q_Criterio_Filtro2);
    Q_Criterio_Filtro2.close();
    MainTable.events.afterOpen = [this](db::Query &) { MainTableAfterOpen(); };
    MainTable.events.afterPost = [this](db::Query &) { Ativa_Desativa_Botoes(); };
    MainTable.events.afterDelete = [this](db::Query &) { Ativa_Desativa_Botoes(); };

    ui::onSignal(B_Novo, &QToolButton::clicked, this, [this](bool) { B_NovoClick(); });
    ui::onSignal(B_Altera, &QToolButton::clicked, this, [this](bool) { B_AlteraClick(); });
    ui::onSignal(B_Exclui, &QToolButton::clicked, this, [this](bool) { B_ExcluiClick(); });
    ui::onSignal(B_Localiza, &QToolButton::clicked, this, [this](bool) { B_LocalizaClick(); });
    ui::onSignal(B_Filtro, &QToolButton::clicked, this, [this](bool) { B_FiltroClick(); });
    ui::onSignal(B_Print, &QToolButton::clicked, this, [this](bool) { B_PrintClick(); });
    ui::onSignal(B_Sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(); });
}

TF_EntryGrid5::~TF_EntryGrid5()
{
    MainTable.close();
}

// Hints without a translation of their own show in Portuguese.
void TF_EntryGrid5::traduz()
{
    ui::Translation &t = *siLang_F_EntryGrid5;
    const struct {
        QObject *botao;
        QObject *item;
        ui::Texts texto;
    } itens[] = {
        {B_Novo, Novo1, {"&Novo", "&Nuevo", "&New"}},
        {B_Altera, Altera1, {"&Altera", "&Edita", "&Edit"}},
        {B_Exclui, Exclui1, {"&Exclui", "&Borra", "&Delete"}},
        {B_Localiza, nullptr, {"&Localiza", "En&contra", "&Find"}},
        {B_Pesquisa_Principal, nullptr, {"&Pesquisa", {}, {}}},
        {B_Filtro, Filtro1, {"&Filtro", "&Filtro", "&Filter"}},
        {B_Print, Imprime1, {"&Imprime", "&Imprime", "&Print"}},
        {B_Sair, Sair1, {"&Sair", "&Salir", "E&xit"}},
    };
    for (const auto &i : itens) {
        t.add(i.botao, "text", i.texto);
        if (i.item)
            t.add(i.item, "text", i.texto);
    }
    // The caption follows the prefix: each language keeps its space.
    t.addMessage(IDS_0, {IDS_0, "Listado ", "Report "});
}

void TF_EntryGrid5::showEvent(QShowEvent *event)
{
    TF_Global_Form5::showEvent(event);
    if (!event->spontaneous())
        ui::guarded([this] { FormShow(); });
}

void TF_EntryGrid5::FormShow()
{
    Q_Criterio_Filtro2.open();
    QCoreApplication::processEvents();
    const Direitos d = LeDireitos();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
    MainTable.open();
    Ativa_Desativa_Botoes();
}

// Closing forgets the criteria.
void TF_EntryGrid5::done(int result)
{
    Q_Criterio_Filtro2.close();
    TF_Global_Form5::done(result);
}

void TF_EntryGrid5::MainTableAfterOpen()
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    const bool temLinhas = MainTable.isOpen() && !MainTable.isEmpty();
    B_Novo->setEnabled(!NO_Insert);
    B_Altera->setEnabled(temLinhas);
    B_Print->setEnabled(temLinhas);
    B_Exclui->setEnabled(temLinhas && !NO_Delete);
    const std::pair<QAction *, QToolButton *> itens[] = {
        {Novo1, B_Novo}, {Altera1, B_Altera}, {Exclui1, B_Exclui}, {Imprime1, B_Print}};
    for (const auto &[item, botao] : itens)
        item->setEnabled(botao->isEnabled());
}

void TF_EntryGrid5::B_LocalizaClick()
{
    if (QWidget *w = focusWidget())
        w->clearFocus();
}

void TF_EntryGrid5::CopiaRegistros(db::Query &destino, db::Query &origem)
{
    destino.close();
    destino.open();
    for (origem.first(); !origem.eof(); origem.next()) {
        destino.append();
        for (int i = 0; i < origem.fieldCount() && i < destino.fieldCount(); ++i)
            destino.field(i).setValue(origem.field(i).value());
        destino.post();
    }
}

void TF_EntryGrid5::B_FiltroClick()
{
    TF_FiltroGlobal2 filtro(this);
    F_FiltroGlobal2 = &filtro;
    try {
        if (!Q_Criterio_Filtro2.isOpen())
            Q_Criterio_Filtro2.open();
        CopiaRegistros(filtro.Q_Criterio, Q_Criterio_Filtro2);
        filtro.Filtro(MainTable);
        if (filtro.OK)
            CopiaRegistros(Q_Criterio_Filtro2, filtro.Q_Criterio);
    } catch (...) {
        F_FiltroGlobal2 = nullptr;
        throw;
    }
    F_FiltroGlobal2 = nullptr;
}

void TF_EntryGrid5::B_PrintClick()
{
    TDBGrid *grade = Grid ? Grid : cxGridTV ? cxGridTV : cxGridBandTV;
    if (!grade)
        return;
    TF_Listagem5 listagem;
    listagem.CriaRelatorio(grade);
    listagem.QRLabel1->caption = siLang_F_EntryGrid5->message(IDS_0) + windowTitle();
    listagem.preview(this);
}

void TF_EntryGrid5::CliqueTitulo(TDBGrid *grid, int column)
{
    CursorEspera espera;
    db::Query *query = grid->dataSet();
    framework::ordenaPorMarcador(query->sql(), grid->fieldAt(column).name(), {}, framework::MarcaWhere::SemWhere);
    query->open();
}

void TF_EntryGrid5::CliqueTituloCxGrid(TDBGrid *grid, int column)
{
    CursorEspera espera;
    QHeaderView *titulos = grid->horizontalHeader();
    const bool ascendente = titulos->isSortIndicatorShown() && titulos->sortIndicatorSection() == column &&
                            titulos->sortIndicatorOrder() == Qt::AscendingOrder;
    db::Query *query = grid->dataSet();
    framework::ordenaPorMarcador(query->sql(), grid->fieldAt(column).name(), ascendente ? "DESC" : "ASC",
                                 framework::MarcaWhere::SemWhere);
    query->open();
    titulos->setSortIndicatorShown(true);
    titulos->setSortIndicator(column, ascendente ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TF_EntryGrid5::ligaCliqueTitulo(TDBGrid *grid)
{
    ui::onSignal(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
                 [this, grid](int column) { CliqueTitulo(grid, column); });
}
