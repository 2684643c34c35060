#include "framework/TF_DetailGrid2.h"

#include "framework/TDBEdit.h"
#include "platform/db/query.h"
#include "platform/ui/prompt.h"
#include "platform/ui/translation.h"

#include <QAction>
#include <QToolButton>

using namespace tavolin;

namespace {

const QString perguntaGravarTexto = QStringLiteral("Dados alterados. Deseja gravar o registro?");
const QString perguntaExcluir = QStringLiteral("Deseja excluir registro?");

} // namespace

TF_DetailGrid2::TF_DetailGrid2(QWidget *parent)
    : RecordEditor(parent, {"Grava e insere um novo registro", "Grava e fecha a tela", "Fechar a tela"}),
      siLang_F_DetailGrid2(new ui::Translation(this))
{
    traduz();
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
    t.add(Adiciona1, "text", {"&Adiciona", "&Añade", "&Adds"});
    t.add(Modifica1, "text", {"&Modifica", "&Modifica", "&Modify"});
    t.add(Exclui1, "text", {"&Exclui", "&Borra", "&Delete"});
    // The same questions as the second generation's editors ask.
    t.addMessage(perguntaGravarTexto, {perguntaGravarTexto, "Desea gravar el registro?", "Do you save record?"});
    t.addMessage(perguntaExcluir, {perguntaExcluir, "Desea borrar el registro?", "Do you delete record?"});
}

QString TF_DetailGrid2::perguntaGravar() const
{
    return siLang_F_DetailGrid2->message(perguntaGravarTexto);
}

void TF_DetailGrid2::ExcluiRegistro(db::Query &query)
{
    if (ui::confirm(siLang_F_DetailGrid2->message(perguntaExcluir)))
        excluiEmTransacao(query);
}

void TF_DetailGrid2::ConsultaRegistro(db::Query &query)
{
    consulta(query, false);
}

void TF_DetailGrid2::Novo()
{
    MainTable->insert();
}

void TF_DetailGrid2::Grava()
{
    ExecutaOnExit();
    gravaEmTransacao();
}

void TF_DetailGrid2::ExecutaOnExit()
{
    executaSaida(false);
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

// What was typed into the focused edit counts as a change, even before the
// edit was left.
void TF_DetailGrid2::antesDaPerguntaDeFechar()
{
    if (auto *edit = qobject_cast<TDBEdit *>(focusWidget()))
        edit->UpdateRecord();
}
