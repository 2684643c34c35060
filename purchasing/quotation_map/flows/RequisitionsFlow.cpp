// The requisitions of the quotation map's process: "Incluir Solicitação"
// through the requisition picker, and "Excluir Solicitação" of the current
// material (one requisition chosen in a search when several hold it, or the
// material with every participant's prices when only one does). The data
// classes read and write; this wires.
#include "RequisitionsFlow.h"

#include "purchasing/quotation_map/columns/ParticipantColumns.h"
#include "purchasing/quotation_map/data/QuotationMapData.h"
#include "QuotationRequisitionsData.h"
#include "purchasing/requisition_picker/RequisitionPicker.h"
#include "purchasing/quotation_common/MapaCotacao.h"

#include "framework/TF_Loading.h"
#include "framework/TF_PesquisaGlobal2.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"

#include <QFrame>
#include <QToolButton>

using namespace tavolin;
using purchasing::ProcessoMapa;
using purchasing::QuotationMapData;
using purchasing::QuotationRequisitionsData;

namespace quotation_map {

RequisitionsFlow::RequisitionsFlow(QToolButton &adiciona, QToolButton &exclui, MapaCotacao &mapa,
                                   QuotationMapData &dados, ParticipantColumns &colunas,
                                   std::function<void()> esqueceRastreados)
    : adiciona_(adiciona), exclui_(exclui), mapa_(mapa), dados_(dados), colunas_(colunas),
      esqueceRastreados_(std::move(esqueceRastreados))
{
    ui::onSignal(&adiciona_, &QToolButton::clicked, &adiciona_, [this](bool) { b_AdicionaSolicitacaoClick(); });
    ui::onSignal(&exclui_, &QToolButton::clicked, &exclui_, [this](bool) { b_ExcluiSolicitacaoClick(); });
}

void RequisitionsFlow::habilita(bool habilita)
{
    adiciona_.setEnabled(habilita);
    exclui_.setEnabled(habilita);
}

void RequisitionsFlow::b_AdicionaSolicitacaoClick()
{
    mapa_.gravaProcesso();
    mapa_.comOverlay([this](TF_Loading &loading) {
        TF_CotacaoCompraDetalheSolicitacao seletor(mapa_, loading, mapa_.janela());
        seletor.exec();
    });
}

void RequisitionsFlow::atualizaDepoisDasSolicitacoes()
{
    dados_.MontaConsultaMateriais(mapa_.TotalFornecedores());
    recalculaTotaisFornecedores();
    mapa_.HabilitaDesabilitaBotaoVencedor();
    mapa_.AtualizaGradesFornecedor();
}

// Every participant's total follows its item rows; each is saved. The
// server's requisition routines change the participants' rows: each header
// is read again first, so that no older row version is written back.
void RequisitionsFlow::recalculaTotaisFornecedores()
{
    for (int n = 1, total = mapa_.TotalFornecedores(); n <= total; ++n) {
        ParticipantColumn *c = colunas_.column(n);
        if (!c)
            continue;
        dados_.abreFornecedor(c->Q_Fornecedor(), n);
        if (c->Q_Fornecedor().isEmpty())
            continue;
        c->Q_Fornecedor().edit();
        c->updateTotal();
        c->Q_Fornecedor().post();
    }
    mapa_.OpenQueryFornecedor();
}

void RequisitionsFlow::b_ExcluiSolicitacaoClick()
{
    QuotationMapData &dados = dados_;
    db::Query &materiais = dados.Q_Material();
    if (!ui::confirmInPortuguese(QStringLiteral("Deseja excluir a solicitação?")) || !materiais.isOpen() ||
        materiais.isEmpty())
        return;
    const ProcessoMapa processo = dados.processoMapa();
    const db::Value material = materiais.fieldByName(QStringLiteral("CODIGO_MATERIAL")).value();
    if (QuotationRequisitionsData::variasSolicitacoes(processo, material)) {
        TF_PesquisaGlobal2 pesquisa(mapa_.janela());
        const db::Value escolhida = pesquisa.Open(
            QuotationRequisitionsData::pesquisaSolicitacoes(processo, material.toInteger()), 1, 1, 2, pgWordSearch);
        int ano = 0;
        int numero = 0;
        if (!escolhida.isNull() && QuotationRequisitionsData::numeroSolicitacao(escolhida.toString(), ano, numero)) {
            QuotationRequisitionsData::desvinculaSolicitacao(processo, material, ano, numero);
            dados.MontaConsultaMateriais(mapa_.TotalFornecedores());
            // Open participants offer what the remaining requisitions ask for.
            if (materiais.locate(QStringLiteral("CODIGO_MATERIAL"), {material})) {
                materiais.edit();
                const db::Value pedida = materiais.fieldByName(QStringLiteral("QTDE_CONVERTIDA_SOLICITACAO")).value();
                for (int n = 1, total = mapa_.TotalFornecedores(); n <= total; ++n)
                    if (db::Field *f = materiais.findField(QStringLiteral("QUANTIDADE_COMPRA_%1").arg(n));
                        f && !f->isReadOnly())
                        f->setValue(pedida);
                materiais.post();
            }
        }
    } else {
        QuotationRequisitionsData::excluiMaterial(processo, material);
        dados.MontaConsultaMateriais(mapa_.TotalFornecedores());
        if (materiais.isEmpty())
            esqueceRastreados_();
    }
    recalculaTotaisFornecedores();
    mapa_.AtualizaGradesFornecedor();
}

} // namespace quotation_map
