// Shared by the bank-slip tests: the banks registered once, as the library's
// start-up does.
#pragma once

#include <gtest/gtest.h>

#include <chrono>

#include "gbCobranca.h"

namespace dedadide::teste {

class ComBancos : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegistraBancos(); }
};

inline Data Dia(int ano, unsigned mes, unsigned dia)
{
    return Data(std::chrono::year(ano) / std::chrono::month(mes) / std::chrono::day(dia));
}

// The title of bank 341 whose barcode the bank's manual works out.
inline TgbTitulo TituloItau()
{
    TgbTitulo t;
    t.Cedente.ContaBancaria.Banco.SetCodigo("341");
    t.Cedente.ContaBancaria.CodigoAgencia = "57";
    t.Cedente.ContaBancaria.NumeroConta = "12345";
    t.Carteira = "109";
    t.NossoNumero = "12345678";
    t.ValorDocumento = Moeda::DeCentavos(12345);
    t.DataVencimento = Dia(2024, 1, 10);
    return t;
}

// The message of the EgbCobranca that `acao` raises; empty when none.
template <typename Acao> std::string MensagemDeErro(Acao &&acao)
{
    try {
        acao();
    } catch (const EgbCobranca &e) {
        return e.what();
    }
    return {};
}

} // namespace dedadide::teste
