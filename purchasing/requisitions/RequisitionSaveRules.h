#pragma once
// The rules a purchase requisition passes every time it is posted: the
// warehouse, the material's block, requester rights, identification and
// group, the columns the requester does not type (account and cost object of
// a stock requisition, unit, approval), the account and cost object under a
// unified chart, the quantity, and the question about pending purchases.
// Each refusal shows its message and ends the post silently; what earlier
// steps set stays in the record. The screen hands in what it shows; nothing
// here needs a window.

#include "platform/db/value.h"

#include <QString>

#include <functional>

namespace tavolin::db {
class Query;
}

namespace tavolin::purchasing {

// What the requisition editor shows that the rules depend on.
struct ContextoGravacao {
    bool baixaEmUso = false;           // requisitions can be written off
    bool planoContasUnificado = false; // the editor's setting, read when it was shown
    bool classificacaoEmUso = true;    // the "Classificação Consumo" box is shown
    // The stock panel's texts; anything but "0,00" and "0.00" means pending.
    QString solicitacoesPendentes = QStringLiteral("0,00");
    QString ordensPendentes = QStringLiteral("0,00");
};

// The account query of the editor (Q_ContaContabil): a commitment of the
// company's chart, its cost-centre flag and the cost objects it allows.
struct ContaContabil {
    bool encontrada = false;
    int possuiCentroCusto = 0;
    int possuiObjetoCusto = 0;
    db::Value codigoObjetoCusto; // the single allowed one, else Null
    db::Value codigoContaContabil;
    QString descricao; // of that cost object
};

// How the account leaves the cost-object field of the editor.
enum class CampoObjetoCusto {
    Fixo,   // the account's single cost object, not to be changed
    Livre,  // the requester chooses one
    Nenhum, // the account takes none
};

class RequisitionSaveRules {
public:
    // The editor's part of verifica_conta_contabil: the field, its search
    // button and the description label.
    std::function<void(CampoObjetoCusto, const QString &descricao)> aoVerificarConta;

    // The chain, on the record being posted (in edit or insert state).
    void executa(db::Query &solicitacao, const ContextoGravacao &contexto);

    // True when the material's latest block-history row is a block ("B").
    static bool materialBloqueado(const db::Value &codigoMaterial);
    // Refuses a warehouse that does not hold the material (any material when
    // 0) for the company, or holds it deactivated.
    static void validaAlmoxarifado(const db::Value &codigoAlmoxarifado, const db::Value &codigoEmpresa,
                                   const db::Value &codigoMaterial);
    // Couples the cost object to the account of a unified chart.
    void verificaContaContabil(db::Query &solicitacao, const db::Value &codigoEmpenho);
    // While the requisition is being changed, its approval as stored now.
    static void atualizaAprovacao(db::Query &solicitacao);

    // The account as last verified.
    const ContaContabil &contaContabil() const { return conta_; }

private:
    ContaContabil conta_;

    static void materialRequisitavel(db::Query &solicitacao);
    static void contaEObjetoDeEstoque(db::Query &solicitacao);
    static void unidadeDefault(db::Query &solicitacao);
    static void identificacaoEGrupo(db::Query &solicitacao);
    static void objetoCustoDoUsuario(db::Query &solicitacao);
    static void objetoCustoPermitido(db::Query &solicitacao);
    void contaDoPlanoUnificado(db::Query &solicitacao);
    static void pendencias(const ContextoGravacao &contexto);
};

// The material's group, active, and the current user's right to ask for it;
// joins to the material "m".
extern const QString grupoDoSolicitante;

// The company's chart: its own accounts and those of the head company it is
// a branch of. Takes the company as ":codigo_empresa"; "cc" is the account.
extern const QString planoDaEmpresa;

} // namespace tavolin::purchasing
