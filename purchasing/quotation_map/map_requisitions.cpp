// The requisitions of the quotation map's process: "Incluir Solicitação"
// through the requisition picker, and "Excluir Solicitação" of the current
// material (one requisition chosen in a search when several hold it, or the
// material with every participant's prices when only one does). The data
// classes read and write; this wires.
#include "ParticipantColumn.h"
#include "PriceRules.h"
#include "QuotationRequisitionsData.h"
#include "RequisitionPicker.h"
#include "TF_CotacaoCompraDetalhe.h"

#include "framework/TF_Loading.h"
#include "framework/TF_PesquisaGlobal2.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompt.h"

#include <QFrame>
#include <QToolButton>

using namespace tavolin;
using namespace quotation_map;

void TF_CotacaoCompraDetalhe::ligaSolicitacoes()
{
    ui::onSignal(b_AdicionaSolicitacao, &QToolButton::clicked, this, [this](bool) { b_AdicionaSolicitacaoClick(); });
    ui::onSignal(b_ExcluiSolicitacao, &QToolButton::clicked, this, [this](bool) { b_ExcluiSolicitacaoClick(); });
}

void TF_CotacaoCompraDetalhe::b_AdicionaSolicitacaoClick()
{
    if (MainTable->state() != db::Query::State::Browse) {
        Grava();
        MainTable->edit();
    }
    FLoading = std::make_unique<TF_Loading>();
    const Carregando carregando{*this};
    MapaDaSolicitacao mapa;
    mapa.mapa = this;
    mapa.loading = FLoading.get();
    mapa.processo = dados_.processoMapa();
    mapa.usaNormativaBrc = dados_.usaNormativaBrc();
    mapa.itensRastreados = [this] { return FItensRastreados; };
    mapa.totalFornecedores = [this] { return TotalFornecedores(); };
    mapa.homologacao = [this](int n) {
        ParticipantColumn *c = coluna(n);
        return c ? c->pnlFornecedor->property("tag").toInt() : 0;
    };
    mapa.insereFornecedor = [this](const db::Value &material, int fornecedor) {
        InsereFornecedor(material, fornecedor);
    };
    mapa.recalculaMaterial = [this](const db::Value &material) { recalculaMaterial(material); };
    mapa.atualizaMapa = [this] { atualizaDepoisDasSolicitacoes(); };
    TF_CotacaoCompraDetalheSolicitacao seletor(std::move(mapa), this);
    seletor.exec();
}

// The contract prices of the suppliers that joined reach the row's totals,
// written for every participant.
void TF_CotacaoCompraDetalhe::recalculaMaterial(const db::Value &codigoMaterial)
{
    db::Query &materiais = dados_.Q_Material();
    dados_.MontaConsultaMateriais(TotalFornecedores());
    if (!materiais.locate(QStringLiteral("CODIGO_MATERIAL"), {codigoMaterial}))
        return;
    materiais.edit();
    precos().RecalculaTotalItem();
    materiais.post();
}

void TF_CotacaoCompraDetalhe::atualizaDepoisDasSolicitacoes()
{
    dados_.MontaConsultaMateriais(TotalFornecedores());
    recalculaTotaisFornecedores();
    HabilitaDesabilitaBotaoVencedor();
    AtualizaGradesFornecedor();
}

// Every participant's total follows its item rows; each is saved. The
// server's requisition routines change the participants' rows: each header
// is read again first, so that no older row version is written back.
void TF_CotacaoCompraDetalhe::recalculaTotaisFornecedores()
{
    for (int n = 1, total = TotalFornecedores(); n <= total; ++n) {
        ParticipantColumn *c = coluna(n);
        if (!c)
            continue;
        dados_.abreFornecedor(c->Q_Fornecedor(), n);
        if (c->Q_Fornecedor().isEmpty())
            continue;
        c->Q_Fornecedor().edit();
        ValorTotalFornecedor(n);
        c->Q_Fornecedor().post();
    }
    OpenQueryFornecedor();
}

void TF_CotacaoCompraDetalhe::b_ExcluiSolicitacaoClick()
{
    db::Query &materiais = dados_.Q_Material();
    if (!ui::confirmInPortuguese(QStringLiteral("Deseja excluir a solicitação?")) || !materiais.isOpen() || materiais.isEmpty())
        return;
    const purchasing::ProcessoMapa processo = dados_.processoMapa();
    const db::Value material = materiais.fieldByName(QStringLiteral("CODIGO_MATERIAL")).value();
    if (purchasing::QuotationRequisitionsData::variasSolicitacoes(processo, material)) {
        TF_PesquisaGlobal2 pesquisa(this);
        const db::Value escolhida =
            pesquisa.Open(purchasing::QuotationRequisitionsData::pesquisaSolicitacoes(processo, material.toInteger()),
                          1, 1, 2, pgWordSearch);
        int ano = 0;
        int numero = 0;
        if (!escolhida.isNull() &&
            purchasing::QuotationRequisitionsData::numeroSolicitacao(escolhida.toString(), ano, numero)) {
            purchasing::QuotationRequisitionsData::desvinculaSolicitacao(processo, material, ano, numero);
            dados_.MontaConsultaMateriais(TotalFornecedores());
            // Open participants offer what the remaining requisitions ask for.
            if (materiais.locate(QStringLiteral("CODIGO_MATERIAL"), {material})) {
                materiais.edit();
                const db::Value pedida = materiais.fieldByName(QStringLiteral("QTDE_CONVERTIDA_SOLICITACAO")).value();
                for (int n = 1, total = TotalFornecedores(); n <= total; ++n)
                    if (db::Field *f = materiais.findField(QStringLiteral("QUANTIDADE_COMPRA_%1").arg(n));
                        f && !f->isReadOnly())
                        f->setValue(pedida);
                materiais.post();
            }
        }
    } else {
        purchasing::QuotationRequisitionsData::excluiMaterial(processo, material);
        dados_.MontaConsultaMateriais(TotalFornecedores());
        if (materiais.isEmpty())
            FItensRastreados = -1;
    }
    recalculaTotaisFornecedores();
    AtualizaGradesFornecedor();
}
