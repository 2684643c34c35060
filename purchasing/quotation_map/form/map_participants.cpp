// The quotation map's participants added through the picker and removed,
// and the process header's delivery place and "Redespacho". Each column
// handles its own header (ParticipantColumnHandlers.cpp); the data classes
// read and write; this wires.
#include "purchasing/quotation_map/columns/ParticipantColumns.h"
#include "purchasing/quotation_map/data/ParticipantHeader.h"
#include "TF_CotacaoCompraDetalhe.h"
#include "purchasing/participant_picker/TF_CotacaoCompraDetalheParticipante.h"
#include "purchasing/quotation_map/columns/map_triggers.h"

#include "framework/TDBEdit.h"
#include "framework/TF_Loading.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "runtime/U_NORVA.h"

#include <QCheckBox>
#include <QLabel>
#include <QToolButton>

using namespace tavolin;
using namespace quotation_map;

void TF_CotacaoCompraDetalhe::ligaCabecalhoProcesso()
{
    ui::onSignal(btnAdicionaFornecedor, &QToolButton::clicked, this, [this](bool) { btnAdicionaFornecedorClick(); });
    ui::onSignal(b_Local, &QToolButton::clicked, this, [this](bool) { b_LocalClick(); });
    DBEdit3->OnExit = [this](QObject *) { DBEdit3Exit(); };
    onTrigger(DBEdit3, Trigger::F3, [this] { DBEdit3KeyDown(); });
    // Follows the box also when a process is loaded.
    ui::onSignal(DBCkB_Redespacho, &QCheckBox::toggled, this, [this](bool) { DBCkB_RedespachoClick(); });
}

// Participants ---------------------------------------------------------------

void TF_CotacaoCompraDetalhe::btnAdicionaFornecedorClick()
{
    IncluiParticipante();
}

void TF_CotacaoCompraDetalhe::IncluiParticipante()
{
    if (isEditing(*MainTable)) {
        Grava();
        MainTable->edit();
    }
    FInserindoFornecedor = true;
    // Whatever the picker did, the map shows the participants there are now.
    try {
        comOverlay([this](TF_Loading &loading) { escolheParticipantes(loading); });
    } catch (...) {
        mostraParticipantes();
        throw;
    }
    mostraParticipantes();
}

void TF_CotacaoCompraDetalhe::escolheParticipantes(TF_Loading &loading)
{
    TF_CotacaoCompraDetalheParticipante seletor(*this, loading, this);
    seletor.exec();
}

void TF_CotacaoCompraDetalhe::mostraParticipantes()
{
    FInserindoFornecedor = false;
    OpenQueryFornecedor();
    for (int n = 1, total = TotalFornecedores(); n <= total; ++n)
        if (ParticipantColumn *c = coluna(n))
            c->rdgFretePorContaClick();
    dados_.MontaConsultaMateriais(TotalFornecedores());
    HabilitaDesabilitaBotaoVencedor();
    AtualizaGradesFornecedor();
}

void TF_CotacaoCompraDetalhe::InsereFornecedor(const db::Value &codigoMaterial, int codigoFornecedor)
{
    const int n = colunas_->add(codigoMaterial, codigoFornecedor);
    if (isEditing(*MainTable)) {
        Grava();
        MainTable->edit();
    }
    colunas_->showAdded(n, dados_.CarregaFormatosEnvio());
}

void TF_CotacaoCompraDetalhe::ExcluiParticipante(int n)
{
    if (MainTable->state() == db::Query::State::Insert) {
        Grava();
        MainTable->edit();
    }
    if (!colunas_->confirmRemoval(n))
        return;
    const Carregando carregando = mostraCarregando(QStringLiteral("Excluindo participante. Por favor aguarde..."));
    colunas_->remove(n);
    dados_.MontaConsultaMateriais(TotalFornecedores());
    OpenQueryFornecedor();
    HabilitaDesabilitaBotaoVencedor();
    AtualizaGradesFornecedor();
}

void TF_CotacaoCompraDetalhe::b_LocalClick()
{
    if (pickCode(DBEdit3, *MainTable, "SEQUENCIAL_LOCAL_ENTREGA", purchasing::ParticipantHeaderData::pesquisaLocalProcesso()))
        DBEdit3Exit();
}

void TF_CotacaoCompraDetalhe::DBEdit3Exit()
{
    if (isEditing(*MainTable))
        MainTable->fieldByName(QStringLiteral("DESCRICAO_LOCAL"))
            .setValue(purchasing::ParticipantHeaderData::DescricaoLocal(
                MainTable->fieldByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA")).value()));
}

// F3 in the place's code searches, as its button does (a disabled button
// ignores the click).
void TF_CotacaoCompraDetalhe::DBEdit3KeyDown()
{
    b_Local->click();
}

// "Destino", the company the goods go to, shows only with a redispatch.
void TF_CotacaoCompraDetalhe::DBCkB_RedespachoClick()
{
    const bool redespacho = DBCkB_Redespacho->isChecked();
    if (redespacho && MainTable && MainTable->isOpen())
        DBT_Destino->setText(runtime::NomeEmpresa(MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat()));
    lbDestino->setVisible(redespacho);
    DBT_Destino->setVisible(redespacho);
}
