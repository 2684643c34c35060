#pragma once
// The details of one material of a quotation: its ten latest receipts (the
// same day's by note number), its stock in every warehouse of every company,
// and the participants of the process whose offered quantity differs from
// the item's, with their justification; and one participant's header, for
// the justification dialog.

#include "platform/db/query.h"

namespace tavolin::purchasing {

class LastPurchasesData {
public:
    LastPurchasesData();

    tavolin::db::Query Q_UltimasCompras;
    tavolin::db::Query Q_Estoque;
    tavolin::db::Query Q_QtdeAjustada;
    tavolin::db::Query Q_Fornecedor;

    void abre(const tavolin::db::Value &codigoMaterial, const tavolin::db::Value &anoProcesso,
              const tavolin::db::Value &numeroProcesso);
    void reabreQtdeAjustada();
    void abreFornecedor(const tavolin::db::Value &codigoFornecedor);

private:
    tavolin::db::Value anoProcesso_;
    tavolin::db::Value numeroProcesso_;
};

} // namespace tavolin::purchasing
