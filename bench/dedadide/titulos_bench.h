// Titles spread over the 27 banks, with fields that every bank's widths
// accept.
#pragma once

#include <chrono>
#include <iterator>
#include <string>

#include "gbCobranca.h"

namespace dedadide::bench {

inline constexpr const char *kBancos[] = {"001", "004", "021", "033", "104", "212", "224", "237", "246",
                                          "275", "329", "341", "347", "356", "399", "409", "422", "453",
                                          "457", "479", "604", "643", "653", "707", "745", "748", "756"};

// The title number i of the mix: its bank, nosso número, value and due date
// vary with i.
inline TgbTitulo TituloMisto(int i)
{
    TgbTitulo t;
    TgbContaBancaria &conta = t.Cedente.ContaBancaria;
    conta.Banco.SetCodigo(kBancos[static_cast<std::size_t>(i) % std::size(kBancos)]);
    conta.CodigoAgencia = "123";
    conta.DigitoAgencia = "5";
    conta.PostoAgencia = "05";
    conta.NumeroConta = "12345";
    conta.DigitoConta = "6";
    conta.TipoContrato = "12";
    conta.NumeroContrato = "1234567";
    conta.DigitoContrato = "8";
    t.Cedente.CodigoCedente = "12345";
    t.Cedente.DigitoCodigoCedente = "7";
    t.Cedente.CodigoConvenio = i % 2 ? "1234567" : "123456";
    t.Cedente.CodigoEmpresaBanco = "4321";
    t.Carteira = "09";
    t.NossoNumero = std::to_string(1 + i * 7919 % 9'999'999);
    t.Parcela = "001";
    t.ValorDocumento = Moeda::DeCentavos(100 + i * 37);
    t.DataVencimento = Data(std::chrono::year(2025) / 3 / 1 + std::chrono::months(i % 24));
    return t;
}

} // namespace dedadide::bench
