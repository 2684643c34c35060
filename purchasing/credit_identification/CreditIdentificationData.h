#pragma once
// The data of "Detalhes Crédito Fornecedor": the payments one supplier
// credit made (Q_Titulo) and their total, the open payable title a user
// names, the payment of that title computed from the finance parameters at
// the server's time, and the credit's identification, which follows its
// payments in their own transaction.

#include "platform/db/query.h"

#include <QDateTime>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace tavolin::purchasing {

class CreditIdentificationData {
public:
    // How the user names a title: by its key, its number or its bank number.
    enum class Criterio { Chave = 0, NumeroTitulo = 1, CodigoBarras = 2 };
    using Pagamento = std::map<QString, tavolin::db::Value>;

    CreditIdentificationData();

    // Q_Titulo: the credit's payments, written by the payment dialog.
    tavolin::db::Query &pagamentos() { return *pagamentos_; }
    // The credit: the current row of the credit list.
    void setCredito(tavolin::db::Query &creditos) { creditos_ = &creditos; }
    tavolin::db::Value credito(const char *campo);

    void abrePagamentos();
    // Q_Total: the net values of the credit's payments.
    tavolin::db::Value total();
    // Reads the total again and shows the credit's pending value in the
    // list's row, without writing it.
    void AtualizaTotal();
    // Inside the caller's transaction: the credit is identified today by
    // this user exactly while its payments add up to its value, to the cent.
    void AtualizaDataIdentificacao();
    // Inside the caller's transaction, with the credit locked: refuses when
    // its payments add up to more than its value.
    void verificaSaldo();
    // The payments add up to more than the credit's value.
    bool totalUltrapassa();

    // The open title of the credit's company the text names; refuses one of
    // another currency or supplier, and a key that is not a number.
    tavolin::db::Value localizaTitulo(Criterio criterio, const QString &texto);
    // The payment of the title by this credit at the server's time:
    // every column of a new payment row. Refuses when the company has no
    // finance parameters.
    Pagamento calculaPagamento(const tavolin::db::Value &sequencial);
    // The same for any title, company, base date and time.
    static Pagamento calculaPagamento(const tavolin::db::Value &sequencial, const QDate &dataBase,
                                      const tavolin::db::Value &empresa, const QDateTime &agora);
    // The next row inserted into the payments takes this payment.
    void preparaPagamento(Pagamento pagamento) { proximo_ = std::move(pagamento); }

    // The open titles of the credit's supplier, currency and company.
    QString sqlPesquisaTitulos();

    // The server's time; tests set a fixed one.
    std::function<QDateTime()> relogio;

private:
    std::unique_ptr<tavolin::db::Query> pagamentos_;
    tavolin::db::Query *creditos_ = nullptr;
    std::optional<Pagamento> proximo_;

    void preencheNovo();
};

} // namespace tavolin::purchasing
