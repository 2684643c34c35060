// Every helper that rounds money to the cent, on the same table of halves
// and near-halves: half away from zero on both signs, a carry through the
// units, and the digit after the half that must not matter.
#include "DEDadide/gbCobranca.h"
#include "platform/format/format_settings.h"
#include "purchasing/amounts.h"

#include <gtest/gtest.h>

using namespace tavolin;

namespace {

// An amount with four decimals and its cents, rounded by hand.
const struct {
    const char *valor;
    qint64 centavos;
    const char *texto; // as shown with two decimals and thousands
} kMeiosCentavos[] = {
    {"0.0050", 1, "0,01"},           {"0.0049", 0, "0,00"},          {"0.0150", 2, "0,02"},
    {"0.0250", 3, "0,03"},           {"1.0049", 100, "1,00"},        {"1.0051", 101, "1,01"},
    {"2.6750", 268, "2,68"},         {"9.9950", 1000, "10,00"},      {"999.9950", 100000, "1.000,00"},
    {"-0.0050", -1, "-0,01"},        {"-0.0049", 0, "0,00"},         {"-2.6750", -268, "-2,68"},
    {"-9.9950", -1000, "-10,00"},    {"-1.0051", -101, "-1,01"},     {"1234.5650", 123457, "1.234,57"},
    {"0.0000", 0, "0,00"},
};

// "12.3450" as ten-thousandths, by hand from the digits.
std::int64_t dezMilesimos(const char *texto)
{
    const QString s = QString::fromLatin1(texto);
    const bool negativo = s.startsWith('-');
    const QStringList partes = s.mid(negativo ? 1 : 0).split('.');
    const std::int64_t v = partes[0].toLongLong() * 10000 + partes[1].toLongLong();
    return negativo ? -v : v;
}

} // namespace

TEST(Rounding, CreditScreensCents)
{
    for (const auto &c : kMeiosCentavos)
        EXPECT_EQ(purchasing::centavos(db::Value::numeric(QString::fromLatin1(c.valor))), c.centavos) << c.valor;
    EXPECT_EQ(purchasing::centavos(db::Value()), 0);
}

TEST(Rounding, CentsBackToAnAmount)
{
    const struct {
        qint64 centavos;
        const char *valor;
    } casos[] = {{1, "0.01"}, {-1, "-0.01"}, {100, "1.00"}, {-101, "-1.01"}, {123457, "1234.57"}, {0, "0.00"}};
    for (const auto &c : casos)
        EXPECT_EQ(purchasing::valorDeCentavos(c.centavos).toString(), c.valor) << c.centavos;
}

TEST(Rounding, BankSlipCurrency)
{
    for (const auto &c : kMeiosCentavos)
        EXPECT_EQ(dedadide::Moeda::DeDezMilesimos(dezMilesimos(c.valor)).Centavos(), c.centavos) << c.valor;
}

TEST(Rounding, ShownAmounts)
{
    const FormatSettings f;
    for (const auto &c : kMeiosCentavos)
        EXPECT_EQ(f.decimal(QString::fromLatin1(c.valor), 2, true), QString::fromLatin1(c.texto)) << c.valor;
    // Halves a binary double holds exactly.
    const struct {
        double valor;
        int casas;
        const char *texto;
    } binarios[] = {{0.125, 2, "0,13"}, {-0.125, 2, "-0,13"}, {2.5, 0, "3"}, {-2.5, 0, "-3"}, {0.375, 2, "0,38"}};
    for (const auto &c : binarios)
        EXPECT_EQ(f.number(c.valor, c.casas), QString::fromLatin1(c.texto)) << c.valor;
}
