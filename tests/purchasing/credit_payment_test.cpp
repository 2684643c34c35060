// The payment of a title by a supplier credit, computed on the server from
// the finance parameters at a fixed time: fine and interest routed by the
// parameters and only for a late title (a weekend due date counts from the
// Monday), the discount up to its date compared with the time of day, the
// daily discount by the fraction of days left, and each amount rounded to
// the cent with the net value made of the rounded amounts.
#include "../framework/test_app.h"
#include "platform/db/connection.h"
#include "purchasing/credit_identification/CreditIdentificationData.h"
#include "purchasing/credit_title_payment/TitlePaymentData.h"
#include "runtime/module_names.h"
#include "test_database.h"

#include <gtest/gtest.h>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << s.toStdString();
}
QT_END_NAMESPACE

using namespace tavolin;
using tavolin::test::exec;
using tavolin::test::scalar;

namespace {

class CreditPayment : public ::testing::Test {
protected:
    test::TestDatabase database{test::TestDatabase::Content::Demo};
    PGconn *session = database.connect();
    db::Connection connection{QString::fromLatin1(runtime::kDataBase)};
    int titulo = 0;

    CreditPayment()
    {
        testApp();
        connection.adopt(session);
        // R$ 1.000,00 of supplier 13 in company 1: fine 20, daily interest 1, expenses 5 and interest 2,50,
        // rebate 10, 2 % up to its discount date and 0,50 a day before its due date.
        titulo = std::stoi(scalar(
            session,
            "INSERT INTO norva_fin.titulo_pagar (numero_titulo, codigo_fornecedor, codigo_indice, codigo_empresa, "
            "codigo_empresa_local, id_especie_titulo, valor, data_emissao, data_vencimento, "
            "data_vencimento_original, data_desconto, desconto, tipo_desconto, despesas, valor_juros, multa, "
            "abatimento, desconto_diario, mora_diaria) VALUES ('T-1', 13, 1, 1, 1, 1, 1000, '2025-02-01', "
            "'2025-03-07', '2025-03-07', '2025-03-05', 2, 'P', 5, 2.50, 20, 10, 0.50, 1) "
            "RETURNING sequencial_titulo_pagar"));
    }
    ~CreditPayment() override
    {
        connection.detach();
        PQfinish(session);
    }

    // The twelve routing flags of company 1, in the order of their names here.
    void flags(const std::string &valores)
    {
        exec(session, "UPDATE norva_fin.parametros SET (pag_acrescimo1_outros, pag_acrescimo1_multa, "
                      "pag_acrescimo1_mora, pag_acrescimo2_outros, pag_acrescimo2_multa, pag_acrescimo2_mora, "
                      "pag_desconto1_abatimento, pag_desconto1_desconto_ate, pag_desconto1_desconto_diario, "
                      "pag_desconto2_abatimento, pag_desconto2_desconto_ate, pag_desconto2_desconto_diario) = (" +
                          valores + ") WHERE codigo_empresa = 1");
    }
    void vencimento(const std::string &data, const std::string &desconto)
    {
        exec(session, "UPDATE norva_fin.titulo_pagar SET data_vencimento_original = '" + data + "', data_desconto = " +
                          desconto + " WHERE sequencial_titulo_pagar = " + std::to_string(titulo));
    }
    static QString texto(const purchasing::CreditIdentificationData::Pagamento &p, const char *campo)
    {
        auto i = p.find(QString::fromLatin1(campo));
        return i == p.end() || i->second.isNull() ? QStringLiteral("-") : i->second.toString();
    }
    purchasing::CreditIdentificationData::Pagamento calcula(const QString &agora, const QDate &base = {2025, 3, 1})
    {
        return purchasing::CreditIdentificationData::calculaPagamento(db::Value(titulo), base, db::Value(1),
                                                                      QDateTime::fromString(agora, Qt::ISODate));
    }
    // "bruto a1 a2 d1 d2 = liquido [contas]"
    static QString resumo(const purchasing::CreditIdentificationData::Pagamento &p)
    {
        QStringList partes;
        for (const char *c : {"VALOR_BRUTO", "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2"})
            partes << texto(p, c);
        return partes.join(' ') + " = " + texto(p, "VALOR_LIQUIDO") + " [" + texto(p, "CONTA_CA1") + ' ' +
               texto(p, "CONTA_CA2") + ' ' + texto(p, "CONTA_CD1") + ' ' + texto(p, "CONTA_CD2") + ']';
    }
};

} // namespace

TEST_F(CreditPayment, LateTitlesWeekendsAndTheRoutingOfFineAndInterest)
{
    const struct {
        const char *caso;
        std::string devido, flags;
        QString agora, esperado;
    } casos[] = {
        // Friday's title on Monday: 3 days late; expenses and interest, fine and 3 days of interest to surcharge 1.
        {"friday due, monday", "2025-03-07", "1,1,1, 0,0,0, 0,0,0, 0,0,0", "2025-03-10T10:00:00",
         "1000.00 30.50 0.00 0.00 0.00 = 1030.50 [3201 - - -]"},
        // The same routed to surcharge 2 instead.
        {"routed to 2", "2025-03-07", "0,0,0, 1,1,1, 0,0,0, 0,0,0", "2025-03-10T10:00:00",
         "1000.00 0.00 30.50 0.00 0.00 = 1030.50 [- 3202 - -]"},
        // Fine to 1, interest to 2, expenses to both.
        {"split", "2025-03-07", "1,1,0, 1,0,1, 0,0,0, 0,0,0", "2025-03-10T10:00:00",
         "1000.00 27.50 10.50 0.00 0.00 = 1038.00 [3201 3202 - -]"},
        // Saturday's and Sunday's titles count from Monday: not late, only the expenses.
        {"saturday due, monday", "2025-03-08", "1,1,1, 0,0,0, 0,0,0, 0,0,0", "2025-03-10T10:00:00",
         "1000.00 7.50 0.00 0.00 0.00 = 1007.50 [3201 - - -]"},
        {"sunday due, monday", "2025-03-09", "1,1,1, 0,0,0, 0,0,0, 0,0,0", "2025-03-10T10:00:00",
         "1000.00 7.50 0.00 0.00 0.00 = 1007.50 [3201 - - -]"},
        // On a Tuesday the weekend counts: 3 days late.
        {"saturday due, tuesday", "2025-03-08", "0,1,1, 0,0,0, 0,0,0, 0,0,0", "2025-03-11T08:00:00",
         "1000.00 23.00 0.00 0.00 0.00 = 1023.00 [3201 - - -]"},
        // Due today: not late.
        {"due today", "2025-03-10", "0,1,1, 0,0,0, 0,0,0, 0,0,0", "2025-03-10T18:00:00",
         "1000.00 0.00 0.00 0.00 0.00 = 1000.00 [- - - -]"},
    };
    for (const auto &c : casos) {
        vencimento(c.devido, "NULL");
        exec(session, "UPDATE norva_fin.titulo_pagar SET desconto_diario = 0, abatimento = NULL "
                      "WHERE sequencial_titulo_pagar = " +
                          std::to_string(titulo));
        flags(c.flags);
        EXPECT_EQ(resumo(calcula(c.agora)), c.esperado) << c.caso;
    }
}

// Each amount alone through each of its flags, on a title three days late
// whose 3 % discount date is still ahead: other charges 7,50, fine 20,00,
// interest 3,00, rebate 10,00, discount 30,00; then a percentage discount
// beside a fixed fine, and the daily discount alone before the due date.
TEST_F(CreditPayment, EachAmountAloneThroughEachFlag)
{
    exec(session, "UPDATE norva_fin.titulo_pagar SET desconto = 3, tipo_desconto = 'P' WHERE sequencial_titulo_pagar = " +
                      std::to_string(titulo));
    const struct {
        std::string flags;
        QString esperado;
    } atrasado[] = {
        {"1,0,0, 0,0,0, 0,0,0, 0,0,0", "1000.00 7.50 0.00 0.00 0.00 = 1007.50 [3201 - - -]"},
        {"0,1,0, 0,0,0, 0,0,0, 0,0,0", "1000.00 20.00 0.00 0.00 0.00 = 1020.00 [3201 - - -]"},
        {"0,0,1, 0,0,0, 0,0,0, 0,0,0", "1000.00 3.00 0.00 0.00 0.00 = 1003.00 [3201 - - -]"},
        {"0,0,0, 1,0,0, 0,0,0, 0,0,0", "1000.00 0.00 7.50 0.00 0.00 = 1007.50 [- 3202 - -]"},
        {"0,0,0, 0,1,0, 0,0,0, 0,0,0", "1000.00 0.00 20.00 0.00 0.00 = 1020.00 [- 3202 - -]"},
        {"0,0,0, 0,0,1, 0,0,0, 0,0,0", "1000.00 0.00 3.00 0.00 0.00 = 1003.00 [- 3202 - -]"},
        {"0,0,0, 0,0,0, 1,0,0, 0,0,0", "1000.00 0.00 0.00 10.00 0.00 = 990.00 [- - 4101 -]"},
        {"0,0,0, 0,0,0, 0,1,0, 0,0,0", "1000.00 0.00 0.00 30.00 0.00 = 970.00 [- - 4101 -]"},
        {"0,0,0, 0,0,0, 0,0,0, 1,0,0", "1000.00 0.00 0.00 0.00 10.00 = 990.00 [- - - 4102]"},
        {"0,0,0, 0,0,0, 0,0,0, 0,1,0", "1000.00 0.00 0.00 0.00 30.00 = 970.00 [- - - 4102]"},
        // late: no daily discount
        {"0,0,0, 0,0,0, 0,0,1, 0,0,1", "1000.00 0.00 0.00 0.00 0.00 = 1000.00 [- - - -]"},
        // the "%" discount beside the fixed fine
        {"0,1,0, 0,0,0, 0,1,0, 0,0,0", "1000.00 20.00 0.00 30.00 0.00 = 990.00 [3201 - 4101 -]"},
    };
    vencimento("2025-03-07", "'2025-03-31'");
    for (const auto &c : atrasado) {
        flags(c.flags);
        EXPECT_EQ(resumo(calcula("2025-03-10T10:00:00")), c.esperado) << c.flags;
    }
    // Two days and six hours before the due date at 0,50 a day: 1,125 rounds to 1,13.
    const struct {
        std::string flags;
        QString esperado;
    } diario[] = {{"0,0,0, 0,0,0, 0,0,1, 0,0,0", "1000.00 0.00 0.00 1.13 0.00 = 998.87 [- - 4101 -]"},
                  {"0,0,0, 0,0,0, 0,0,0, 0,0,1", "1000.00 0.00 0.00 0.00 1.13 = 998.87 [- - - 4102]"}};
    vencimento("2025-03-12", "NULL");
    for (const auto &c : diario) {
        flags(c.flags);
        EXPECT_EQ(resumo(calcula("2025-03-09T18:00:00")), c.esperado) << c.flags;
    }
}

TEST_F(CreditPayment, DiscountsByTheServersTimeOfDay)
{
    const struct {
        const char *caso;
        std::string devido, desconto, flags;
        QString agora, esperado;
    } casos[] = {
        // 2 % of the gross value up to the discount date: the evening before counts, the day itself no more.
        {"23:59 before", "2025-03-20", "'2025-03-12'", "0,0,0, 0,0,0, 0,1,0, 0,0,0", "2025-03-11T23:59:00",
         "1000.00 0.00 0.00 20.00 0.00 = 980.00 [- - 4101 -]"},
        {"00:01 on the day", "2025-03-20", "'2025-03-12'", "0,0,0, 0,0,0, 0,1,0, 0,0,0", "2025-03-12T00:01:00",
         "1000.00 0.00 0.00 0.00 0.00 = 1000.00 [- - - -]"},
        {"midnight itself", "2025-03-20", "'2025-03-12'", "0,0,0, 0,0,0, 0,0,0, 0,1,0", "2025-03-12T00:00:00",
         "1000.00 0.00 0.00 0.00 20.00 = 980.00 [- - - 4102]"},
        // Daily discount: 1,5 days left at 0,50 a day; the rebate to discount 2.
        {"daily and rebate", "2025-03-12", "NULL", "0,0,0, 0,0,0, 0,0,1, 1,0,0", "2025-03-10T12:00:00",
         "1000.00 0.00 0.00 0.75 10.00 = 989.25 [- - 4101 4102]"},
        // A third of a day: 0,1666... rounds to 0,17.
        {"fraction rounds", "2025-03-12", "NULL", "0,0,0, 0,0,0, 0,0,1, 0,0,0", "2025-03-11T16:00:00",
         "1000.00 0.00 0.00 0.17 0.00 = 999.83 [- - 4101 -]"},
        // Past due: no daily discount, and the rebate still goes.
        {"past due", "2025-03-07", "NULL", "0,0,0, 0,0,0, 1,0,1, 0,0,0", "2025-03-10T12:00:00",
         "1000.00 0.00 0.00 10.00 0.00 = 990.00 [- - 4101 -]"},
    };
    for (const auto &c : casos) {
        vencimento(c.devido, c.desconto);
        flags(c.flags);
        EXPECT_EQ(resumo(calcula(c.agora)), c.esperado) << c.caso;
    }
}

TEST_F(CreditPayment, GrossValueIsWhatIsOpenOnTheCreditsDateAndAFixedDiscountIsAnAmount)
{
    exec(session, "UPDATE norva_fin.titulo_pagar SET tipo_desconto = 'V', desconto = 15, data_desconto = '2025-03-31' "
                  "WHERE sequencial_titulo_pagar = " +
                      std::to_string(titulo));
    exec(session, "INSERT INTO norva_fin.pagamento_fatura (sequencial_titulo_pagar, codigo_tipo_baixa, data, "
                  "valor_bruto, valor_liquido) VALUES (" +
                      std::to_string(titulo) + ", 1, '2025-03-03', 400, 400)");
    flags("0,0,0, 0,0,0, 0,1,0, 0,0,0");
    EXPECT_EQ(resumo(calcula("2025-03-10T10:00:00", {2025, 3, 1})),
              "1000.00 0.00 0.00 15.00 0.00 = 985.00 [- - 4101 -]")
        << "a payment after the credit's date is not yet subtracted";
    const auto p = calcula("2025-03-10T10:00:00", {2025, 3, 4});
    EXPECT_EQ(resumo(p), "600.00 0.00 0.00 15.00 0.00 = 585.00 [- - 4101 -]");
    EXPECT_EQ(texto(p, "VALOR_ABERTO_DIA"), "600.00");
    EXPECT_EQ(texto(p, "DATA_DIA"), "2025-03-10");
    EXPECT_EQ(texto(p, "DATA_BASE"), "2025-03-04");
}

TEST_F(CreditPayment, AccountSearchOffersTheGroupsLeafAccountsByNumber)
{
    db::Query q(QString::fromLatin1(runtime::kDataBase));
    q.sql().setText(purchasing::TitlePaymentData::sqlPesquisaContas());
    q.paramByName("wordsearch").setValue(db::Value("%PAG%"));
    q.paramByName("empresa").setValue(db::Value(2));
    q.open();
    QStringList contas;
    for (q.first(); !q.eof(); q.next())
        contas << q.field(1).asString() + ' ' + q.field(0).asString();
    contas.sort();
    EXPECT_EQ(contas, (QStringList{"3201 JUROS PAGOS", "3202 MULTAS PAGAS"}))
        << "the branch reaches its head office's accounts; the parent account is not offered";
    EXPECT_EQ(purchasing::TitlePaymentData::descricaoConta(db::Value(3202), db::Value(2)), "MULTAS PAGAS");
    EXPECT_EQ(purchasing::TitlePaymentData::descricaoConta(db::Value(9999), db::Value(1)), "");
    EXPECT_EQ(purchasing::TitlePaymentData::descricaoConta(db::Value(0), db::Value(1)), "");
}
