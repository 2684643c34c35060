// Titles for the slip-form tests: fields that every bank's slip and barcode
// accept, a payer and a beneficiary.
#pragma once

#include "boleto_teste.h"

#include <QString>

#include <string_view>

#include "gbCobBoleto.h"

namespace dedadide::teste {

inline TgbTitulo TituloDoBanco(std::string_view banco)
{
    TgbTitulo t;
    TgbContaBancaria &conta = t.Cedente.ContaBancaria;
    conta.Banco.SetCodigo(banco);
    conta.CodigoAgencia = "123";
    conta.DigitoAgencia = "5";
    conta.PostoAgencia = "05";
    conta.NumeroConta = "12345";
    conta.DigitoConta = "6";
    conta.TipoContrato = "12";
    conta.NumeroContrato = "1234567";
    conta.DigitoContrato = "8";
    conta.CIP = "865";
    t.Cedente.Nome = "Comércio de Peças Ltda";
    t.Cedente.RazaoSocial = "Comércio de Peças Limitada";
    t.Cedente.NumeroCPFCGC = "12345678000195";
    t.Cedente.CodigoCedente = "12345";
    t.Cedente.DigitoCodigoCedente = "7";
    t.Cedente.CodigoConvenio = "1234567";
    t.Cedente.CodigoEmpresaBanco = "4321";
    t.Cedente.Endereco = {"Rua das Flores", "100", "sala 2", "Centro", "São Paulo", "SP", "01001000", ""};
    t.Carteira = "09";
    t.NossoNumero = "1234";
    t.NumeroDocumento = "NF-4711";
    t.Parcela = "001";
    t.DataJuliana = "0104";
    t.ValorDocumento = Moeda::DeCentavos(12345);
    t.DataDocumento = Dia(2025, 2, 20);
    t.DataVencimento = Dia(2025, 3, 10);
    t.Sacado.Nome = "João da Silva";
    t.Sacado.NumeroCPFCGC = "12345678909";
    t.Sacado.Endereco = {"Av. Brasil", "2000", "apto 3", "Jardins", "São Paulo", "SP", "01430001", ""};
    return t;
}

inline QString Q(const char *texto)
{
    return QString::fromUtf8(texto);
}

} // namespace dedadide::teste
