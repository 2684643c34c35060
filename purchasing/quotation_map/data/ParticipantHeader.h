#pragma once
// A participant's commercial conditions below its prices: the look-ups that
// fill the descriptions of what the buyer typed (currency, delivery place,
// payment condition and its discount), the participant's total, the send
// format codes, and saving the header. The header is the participant's
// dataset (Q_Fornecedor_N); its save writes the row with the stale-row check
// and, when delivery days or the payment condition changed on a process
// with orders, has the server adjust those orders, in one transaction.

#include "purchasing/quotation_common/Participants.h"

#include <QString>
#include <QStringList>

namespace tavolin::db {
class Query;
}

namespace tavolin::purchasing {

class ParticipantHeaderData {
public:
    // The send formats a combo offers ("Impresso", "E-Mail", "Web" with the
    // company's web portal) and the code each stands for.
    static QStringList CarregaFormatosEnvio(bool utilizaProcessoWeb);
    static QString formatoEnvio(int indice);
    // The combo item of a stored code; -1 leaves the combo as it is.
    static int indiceFormatoEnvio(const QString &codigo, bool utilizaProcessoWeb);
    static void AtualizaTipoEnvioFornecedor(const QString &tipo, double codigoFornecedor);

    // Field exits: each runs only while the participant is being edited.
    // A currency that does not exist is refused.
    static void moedaAlterada(tavolin::db::Query &participante);
    static void localEntregaAlterado(tavolin::db::Query &participante);
    // anterior: the condition when the combo was entered. A condition of
    // another supplier is refused; a new condition with a discount sets the
    // participant's discount to it, in percent.
    static void condicaoPagamentoAlterada(tavolin::db::Query &participante, const tavolin::db::Value &anterior);
    static QString DescricaoLocal(const tavolin::db::Value &sequencialLocalEntrega);

    // The word searches behind the code fields: currencies, a participant's
    // delivery places and the process's delivery place ("Código", "Descrição").
    static QString pesquisaMoedas();
    static QString pesquisaLocaisEntrega();
    static QString pesquisaLocalProcesso();

    // VALOR_TOTAL: the item totals plus freight and surcharge, less the
    // discount ("%" ones taken on the item totals); leaves it in edit.
    static void ValorTotalFornecedor(tavolin::db::Query &participante);

    // Before the post: fills the stored codes, refuses an expired validity
    // on closing and any change once the quotation has a winner. Returns the
    // materials statement's converter ("S" when the currencies differ).
    static QString antesDeGravar(tavolin::db::Query &participante, int indiceFormato, const ProcessoMapa &processo);
    // After the post: writes the row (and the orders' adjustment) in one
    // transaction; on failure the participant is back in edit with what was
    // typed, and the error goes on.
    static void aposGravar(tavolin::db::Query &participante, const ProcessoMapa &processo);

    static void VerificaCotacaoEncerrada(const ProcessoMapa &processo);
};

} // namespace tavolin::purchasing
