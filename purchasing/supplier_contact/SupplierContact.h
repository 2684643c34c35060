#pragma once
// "Detalhes Participante": the buyer corrects a participant's supplier
// contact data (phone, fax, e-mail, salesperson) without leaving the map;
// the names are shown but not typed. Saving writes the supplier's entity and
// every register of it in one transaction; "&Sair" drops what was typed
// without asking.

#include "SupplierContactData.h"
#include "framework/TF_DetailGrid2.h"

class QLabel;
class TDBEdit;

class TF_CotacaoCompraDetalheFornecedor : public TF_DetailGrid2 {
public:
    explicit TF_CotacaoCompraDetalheFornecedor(QWidget *parent = nullptr);

    // Creates the dialog owned by owner, edits the supplier's data in it and
    // releases it, also on failure.
    static void AlteraFornecedor(QWidget *owner, const tavolin::db::Value &codigoFornecedor);

    void FormShow() override;
    bool FormClose() override;

private:
    tavolin::purchasing::SupplierContactData dados;

    // Found by their object names.
    QLabel *DBTextCodigo;
    QLabel *DBTextCGC;
    TDBEdit *DBEdit1; // razão social
    TDBEdit *DBEdit2; // nome fantasia
    TDBEdit *DBEdit3; // telefone
    TDBEdit *DBEdit6; // fax
    TDBEdit *DBEdit4; // e-mail
    TDBEdit *DBEdit5; // vendedor
};
