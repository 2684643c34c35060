/*
 * Builds check digit, barcode free field and slip texts for bank 399, along two paths chosen by
 * whether the title is registered. A registered title's barcode carries nosso número, digit,
 * agency and account. An unregistered one carries the beneficiary code, a shortened nosso número
 * and the title's DataJuliana, a text that DataJuliano can supply as a number.
 */
#include "gbCob399.h"

#include "gbCobComum.h"

namespace dedadide::bancos {
namespace {

bool Registrada(const TgbTitulo &t)
{
    return t.CobrancaRegistrada != 0;
}

// Accounts of correspondent 637 with a one-digit check digit have six digits;
// every other account is five digits and a two-digit check digit, so the
// free field keeps its 25 digits whatever the digit holds.
bool ContaSeisDigitos(const TgbTitulo &t)
{
    return Trim(t.Cedente.ContaBancaria.BancoCorrespondente) == "637" && Trim(DCC(t).valor).size() == 1;
}

// Seven digits in either form, 6 + 1 or 5 + 2, which the registered free field relies on for its
// length.
std::string Conta(const TgbTitulo &t)
{
    if (ContaSeisDigitos(t))
        return Juntar({Num(CC(t), 6), Num(DCC(t), 1)});
    return Juntar({Num(CC(t), 5), Num(DCC(t), 2)});
}

} // namespace

std::string TgbBanco399::CalcularDigitoNossoNumero(const TgbTitulo &t) const
{
    // A registered number is taken at 10 digits with parameter 7, as in the free field; the two
    // must change together.
    if (Registrada(t))
        return Digito(Modulo11(Num(NN(t), 10), 7));
    return Digito(Modulo11(Num(NN(t)), 9));
}

Juntos TgbBanco399::GetCampoLivreCodigoBarra(const TgbTitulo &t) const
{
    if (Registrada(t)) {
        const Digitos nn = Num(NN(t), 10);
        // 10 + 1 + 4 + 7 + 3 = 25 digits.
        return Juntos({nn, Digito(Modulo11(nn, 7)), Num(AG(t), 4), Conta(t), "001"});
    }
    const std::string nn = Trim(NN(t).valor);
    // Drops the last three characters, so 123456789 leaves 123456. The size test keeps the
    // unsigned subtraction from wrapping on shorter text. The view points into nn, which must
    // outlive it.
    const std::string_view semFinal = std::string_view(nn).substr(0, nn.size() < 3 ? 0 : nn.size() - 3);
    // 7 + 13 + 4 + 1 = 25 digits.
    return Juntos({Num(CED(t), 7), Num({semFinal, "NossoNumero"}, 13), Num({t.DataJuliana, "DataJuliana"}, 4), "2"});
}

void TgbBanco399::FormatarBoleto(const TgbTitulo &t, TgbTextosBoleto &textos) const
{
    textos.EspecieDocumento.clear();
    // With any value but 1 the species is cleared and the other texts stay as the caller left
    // them.
    if (t.CobrancaRegistrada != 1)
        return;
    textos.AgenciaCodigoCedente = ContaSeisDigitos(t) ? Juntar({Fmt(AG(t), 4), "/", Fmt(CC(t), 6), "-", DCC(t).valor})
                                                      : Juntar({Fmt(AG(t), 4), "/", Fmt(CC(t), 5), "-", Fmt(DCC(t), 2)});
    textos.NossoNumero = Juntar({Fmt(NN(t), 10), "-", CalcularDigitoNossoNumero(t)});
    textos.UsoBanco = Trim(t.Cedente.ContaBancaria.UsoBanco);
}

int TgbBanco399::DataJuliano(Data DT)
{
    using namespace std::chrono;
    if (DT.Vazia())
        return 0;
    const year_month_day dia = DT.Ymd();
    // The difference from 1 January is zero on that day, hence the added one: 01/03/2024 lies 60
    // days on, is day 61 and gives 614.
    const auto diaDoAno = (DT.Dia() - sys_days(dia.year() / January / 1)).count() + 1;
    return static_cast<int>(diaDoAno) * 10 + static_cast<int>(dia.year()) % 10;
}

std::unique_ptr<TgbPluginBanco> NovoBanco399()
{
    return std::make_unique<TgbBanco399>();
}

} // namespace dedadide::bancos
