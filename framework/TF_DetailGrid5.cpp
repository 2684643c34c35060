#include "framework/TF_DetailGrid5.h"

#include "framework/TDBGrid.h"
#include "framework/filter2_sql.h"
#include "framework/wait_cursor.h"
#include "platform/db/query.h"
#include "platform/ui/prompt.h"
#include "platform/ui/translation.h"

#include <QAction>
#include <QToolButton>

using namespace tavolin;

namespace {

// IDS_0 and IDS_1 of the translation component.
const QString IDS_0 = QStringLiteral("Deseja excluir registro?");
const QString IDS_1 = QStringLiteral("Dados alterados. Deseja gravar o registro?");

} // namespace

TF_DetailGrid5::TF_DetailGrid5(QWidget *parent)
    : RecordEditor(parent, {"Gravar e inserir um registro", "Gravar e fechar a tela", "Fechar a janela"}),
      siLang_F_DetailGrid5(new ui::Translation(this))
{
    // Enter, where the first generation's grids keep it for moving between
    // columns; the item is active only in the grids a descendant gives it to.
    Modifica1->setShortcut(QKeySequence(Qt::Key_Return));
    traduz();
}

// Texts without a translation of their own show in Portuguese.
void TF_DetailGrid5::traduz()
{
    ui::Translation &t = *siLang_F_DetailGrid5;
    for (QObject *novo : {static_cast<QObject *>(B_Novo), static_cast<QObject *>(Novo1)})
        t.add(novo, "text", {"&Novo", "&Nuevo", "&New"});
    for (QObject *grava : {static_cast<QObject *>(B_Grava), static_cast<QObject *>(Grava1)})
        t.add(grava, "text", {"&Grava", {}, {}});
    for (QObject *sair : {static_cast<QObject *>(B_Sair), static_cast<QObject *>(Sair1)})
        t.add(sair, "text", {"&Sair", "&Salir", "E&xit"});
    t.add(Adiciona1, "text", {"&Adiciona", "&Añade", "&Adds"});
    t.add(Modifica1, "text", {"&Modifica", {}, {}});
    t.add(Exclui1, "text", {"&Exclui", "&Borra", "&Delete"});
    t.addMessage(IDS_0, {IDS_0, "Desea borrar el registro?", "Do you delete record?"});
    t.addMessage(IDS_1, {IDS_1, "Desea gravar el registro?", "Do you save record?"});
}

QString TF_DetailGrid5::perguntaGravar() const
{
    return siLang_F_DetailGrid5->message(IDS_1);
}

void TF_DetailGrid5::ExcluiRegistro(db::Query &query, bool Pergunta, int Retorno)
{
    if (Pergunta)
        Retorno = ui::confirm(siLang_F_DetailGrid5->message(IDS_0)) ? mrYes : 7;
    if (Retorno == mrYes)
        excluiEmTransacao(query);
}

void TF_DetailGrid5::ConsultaRegistro(db::Query &query)
{
    consulta(query, true);
}

void TF_DetailGrid5::Novo()
{
    MainTable->insert();
}

void TF_DetailGrid5::Grava()
{
    gravaEmTransacao();
}

void TF_DetailGrid5::ExecutaOnExit()
{
    executaSaida(true);
}

void TF_DetailGrid5::B_NovoClick()
{
    ExecutaOnExit();
    Grava();
    Novo();
    if (OnShow)
        OnShow();
}

void TF_DetailGrid5::B_GravaClick()
{
    ExecutaOnExit();
    Grava();
    close();
}

void TF_DetailGrid5::antesDaPerguntaDeFechar()
{
    const db::Query::State estado = MainTable->state();
    if (estado == db::Query::State::Edit || estado == db::Query::State::Insert)
        ExecutaOnExit();
}

void TF_DetailGrid5::CliqueTitulo(TDBGrid *grid, int column)
{
    CursorEspera espera;
    db::Query *query = grid->dataSet();
    framework::ordenaPorMarcador(query->sql(), grid->fieldAt(column).name(), {}, framework::MarcaWhere::SemOrderBy);
    query->open();
}
