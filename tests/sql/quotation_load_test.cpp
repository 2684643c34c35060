// Several buyers at once on four quotations for a few seconds (fixed
// seeds): no deadlock, no database text reaching a buyer, and what is
// stored keeps the quotation's rules.
#include "quotation_load.h"

#include <gtest/gtest.h>

using namespace tavolin::test;

TEST(QuotationLoad, ManyBuyersKeepTheQuotationsRules)
{
    TestDatabase db;
    std::unique_ptr<PGconn, decltype(&PQfinish)> admin{db.connect(), &PQfinish};
    exec(admin.get(), readFile(TAVOLIN_PURCHASING_FIXTURE));
    exec(admin.get(), quotation_load::preparo());

    const quotation_load::Resultado r =
        quotation_load::executa(db, {6, std::chrono::milliseconds(3000), 39});

    long aceitas = 0;
    for (int a = 0; a < quotation_load::kLinhas; ++a) {
        const quotation_load::Contagem &k = r[size_t(a)];
        SCOPED_TRACE(quotation_load::nome(a));
        EXPECT_EQ(k.deadlocks, 0);
        EXPECT_EQ(k.brutas, 0) << (k.exemplos.empty() ? std::string() : k.exemplos.front());
        aceitas += k.aceitas;
    }
    EXPECT_GT(r[quotation_load::Preco].aceitas, 0);
    EXPECT_GT(r[quotation_load::Apura].aceitas + r[quotation_load::Encerra].aceitas, 0);
    EXPECT_GT(aceitas, 100);

    const quotation_load::Regras regras = quotation_load::verifica(admin.get());
    EXPECT_EQ(regras.totaisErrados, "0");
    EXPECT_EQ(regras.precosAposEncerrar, "0");
    EXPECT_EQ(regras.abertosVencedores, "0");
}
