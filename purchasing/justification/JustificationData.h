#pragma once
// What the justification dialog of the quotation map checks and stores: a
// buyer's reason for offering another quantity than the requested one, and
// for moving a material's winner to another participant.

#include "platform/db/value.h"

#include <QString>

namespace tavolin::purchasing {

class JustificationData {
public:
    // Refuses an empty text, and one shorter than 15 characters once
    // trimmed with the caller's message (its wording differs by mode).
    static void valida(const QString &texto, const QString &mensagemCurta);
    // Stores the text as typed on the participant's item row of the
    // material, with today's date and the user.
    static void gravaQuantidade(const tavolin::db::Value &idCotacaoCompraFornecedor,
                                const tavolin::db::Value &codigoMaterial, const QString &texto);
    // Makes the participant the material's winner, records why and writes
    // the audit row, in one transaction.
    static void mudaVencedor(const tavolin::db::Value &idCotacaoCompra,
                             const tavolin::db::Value &idCotacaoCompraFornecedor,
                             const tavolin::db::Value &codigoMaterial, const QString &texto,
                             const QString &textoAuditoria);
};

} // namespace tavolin::purchasing
