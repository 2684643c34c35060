#pragma once
// The statements of the several-winners dialog: the participants quoting the
// material, a quantity stored as each row is posted, the conversion to the
// requisition's unit, the server's addition of winners and the quantity
// justification of the winners in the IN-list.

#include "platform/db/value.h"

#include <QString>

namespace quotation_map {

class SeveralWinnersData {
public:
    static QString vencedoresSql();
    static void gravaQuantidade(const tavolin::db::Value &quantidade, const tavolin::db::Value &idFornecedor,
                                const tavolin::db::Value &material);
    static double quantidadeConvertida(const tavolin::db::Value &material, const tavolin::db::Value &unidade,
                                       const tavolin::db::Value &quantidade);
    static void adicionaVencedor(const tavolin::db::Value &idCotacao, const tavolin::db::Value &material,
                                 const QString &justificativa);
    static void gravaJustificativaQuantidade(const QString &justificativa);
};

} // namespace quotation_map
