#pragma once
// The participants of a process's quotation: adding a supplier with the
// defaults of its last valid proposal or contract, removing one and closing
// the gap in the column numbers, and the BRC homologation look-ups the
// participant picker and the map's columns need.
//
// Adding and removing each run in one transaction that first takes the
// process row (the lock every purchasing routine starts with), so two
// buyers adding to one process never get one column number nor one supplier
// twice, and a failed step leaves nothing behind. Neither runs once the
// quotation has a winner. A new participant's total (its freight, a
// contract's price) is the server's, in the same transaction.

#include "platform/db/value.h"

#include <QString>

namespace tavolin::db {
class Query;
}

namespace tavolin::purchasing {

// The process the map shows.
struct ProcessoMapa {
    int anoProcesso = 0;
    int numeroProcesso = 0;
    int idCotacaoCompra = 0;
    int codigoEmpresa = 0;
};

// The participant a new supplier became.
struct NovoParticipante {
    int idCotacaoCompraFornecedor = 0;
    int ordem = 0; // its column
};

// The supplier of a homologation and its homologation of one material type
// (0 when the type is not homologated).
struct HomologacaoTipoMaterial {
    QString codigoFornecedor;
    QString razaoSocial;
    int idHomologFornecMaterial = 0;
};

class ParticipantsData {
public:
    // Adds supplier fornecedor to the quotation with its item rows; the
    // valid contract found for codigoMaterial prices that material's row.
    NovoParticipante InsereFornecedor(const ProcessoMapa &processo, const tavolin::db::Value &codigoMaterial,
                                      int codigoFornecedor);

    // Removes the participant read with that row version and renumbers the
    // rest 1..count; refused with the stale-row error when another user
    // changed or removed it since.
    void ExcluiParticipante(const ProcessoMapa &processo, int idCotacaoCompraFornecedor, const QString &rowVersion);

    // The id of the supplier's BRC homologation in force, 0 when its newest
    // homologation is not in force (or it has none), -1 for a code below 1.
    int VerificaHologBRCFornecedor(double codigoFornecedor);
    HomologacaoTipoMaterial TipoMaterialHomologBRC(int idTipoMaterialBrc, int idHomologFornecedor);

    // The picker's checks before a supplier is added; each refuses with its
    // message. materiais is the map's materials dataset (walked to its end).
    void VerificaEntidadeAtiva(int codigoFornecedor);
    void VerificaHomologacaoBRC(int codigoFornecedor, tavolin::db::Query &materiais);
};

} // namespace tavolin::purchasing
