#pragma once
// The statements of the several-winners dialog: the participants quoting the
// material, a quantity stored as each row is posted (refused as stale when
// another buyer changed it since it was read), the conversion to the
// requisition's unit, and the dialog's OK: the server's addition of winners,
// its audit row and the quantity justification of the winners in the
// IN-list, all in one transaction. Each write takes the purchase first.

#include "platform/db/value.h"

#include <QString>

#include <functional>
#include <optional>

namespace tavolin::db {
class Query;
}

namespace tavolin::purchasing {

class SeveralWinnersData {
public:
    static QString vencedoresSql();
    // The participants quoting the material: each posted row stores its
    // quantity at once (Q_VencedoresAfterPost) for the quotation idCotacao
    // gives; nothing waits in the cache, and cancelling the dialog keeps it.
    static void ligaVencedores(tavolin::db::Query &vencedores, std::function<tavolin::db::Value()> idCotacao);
    static void gravaQuantidade(const tavolin::db::Value &idCotacao, const tavolin::db::Value &quantidade,
                                const tavolin::db::Value &quantidadeLida, const tavolin::db::Value &idFornecedor,
                                const tavolin::db::Value &material);
    static double quantidadeConvertida(const tavolin::db::Value &material, const tavolin::db::Value &unidade,
                                       const tavolin::db::Value &quantidade);
    // What the OK stores: the winners with their justification and audit
    // text, and the justification of a quantity above the requested one.
    struct Confirmacao {
        tavolin::db::Value idCotacao;
        tavolin::db::Value material;
        std::optional<QString> justificativaVencedores;
        QString auditoria;
        std::optional<QString> justificativaQuantidade;
    };
    static void confirma(const Confirmacao &c);

private:
    // A row another buyer changed since it was read is refused and shown as read.
    static void Q_VencedoresAfterPost(tavolin::db::Query &q, const tavolin::db::Value &idCotacao);
};

} // namespace tavolin::purchasing
