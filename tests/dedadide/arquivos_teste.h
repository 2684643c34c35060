// Shared by the remittance and return tests.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "boleto_teste.h"

namespace dedadide::teste {

inline std::string LerBytes(const std::filesystem::path &caminho)
{
    std::ifstream f(caminho, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Records of a file whose every line ends in CR LF.
inline std::vector<std::string> Registros(const std::string &bytes)
{
    std::vector<std::string> linhas;
    for (std::size_t inicio = 0; inicio < bytes.size();) {
        const std::size_t fim = bytes.find("\r\n", inicio);
        if (fim == std::string::npos) {
            ADD_FAILURE() << "linha sem CR LF no fim";
            break;
        }
        linhas.push_back(bytes.substr(inicio, fim - inicio));
        inicio = fim + 2;
    }
    return linhas;
}

inline std::vector<std::string> Retorno(const char *nome)
{
    return Registros(LerBytes(std::filesystem::path(TAVOLIN_RETORNOS_DIR) / nome));
}

// A file of this test's own, removed when the test ends.
class ArquivoTemporario {
public:
    explicit ArquivoTemporario(const std::string &nome)
        : caminho_(std::filesystem::temp_directory_path() / (nome + "-" + std::to_string(::getpid())))
    {
    }
    ~ArquivoTemporario() { std::filesystem::remove(caminho_); }
    std::string Nome() const { return caminho_.string(); }
    void Gravar(const std::string &bytes) const { std::ofstream(caminho_, std::ios::binary) << bytes; }

private:
    std::filesystem::path caminho_;
};

// A title of `banco` with every field the files carry.
inline TgbTitulo TituloCompleto(const std::string &banco, int i)
{
    TgbTitulo t;
    TgbContaBancaria &conta = t.Cedente.ContaBancaria;
    conta.Banco.SetCodigo(banco);
    conta.CodigoAgencia = "1234";
    conta.DigitoAgencia = "5";
    conta.NumeroConta = "12345";
    conta.DigitoConta = "6";
    t.Cedente.Nome = "Empresa Exemplo Ltda";
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = "12345678000190";
    t.Cedente.CodigoCedente = "123456";
    t.Cedente.DigitoCodigoCedente = "7";
    t.Carteira = "14";
    t.NossoNumero = std::to_string(1000 + i);
    t.SeuNumero = "PEDIDO" + std::to_string(10000 + i);
    t.NumeroDocumento = "NF" + std::to_string(i);
    t.EspecieDocumento = edDuplicataMercantil;
    t.DataDocumento = Dia(2025, 3, 1);
    t.DataVencimento = Dia(2025, 4, 1 + static_cast<unsigned>(i % 28));
    t.ValorDocumento = Moeda::DeCentavos(10000 + i);
    t.ValorMoraJuros = Moeda::DeCentavos(i % 2 ? 33 : 0);
    t.DataMoraJuros = i % 2 ? Dia(2025, 4, 2) : Data();
    t.Sacado.Nome = "Sacado Número " + std::to_string(i);
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = "12345678909";
    t.Sacado.Endereco.Rua = "Rua das Flores";
    t.Sacado.Endereco.Numero = "10";
    t.Sacado.Endereco.Bairro = "Centro";
    t.Sacado.Endereco.Cidade = "São Paulo";
    t.Sacado.Endereco.Estado = "SP";
    t.Sacado.Endereco.CEP = "01001000";
    t.Instrucoes = {"Não receber após o vencimento"};
    return t;
}

inline TgbCobranca Cobranca(const std::string &banco, TLayoutArquivo layout, int titulos)
{
    TgbCobranca c;
    c.LayoutArquivo = layout;
    c.NumeroArquivo = 7;
    c.DataArquivo = {Dia(2025, 3, 15), std::chrono::hours(10) + std::chrono::minutes(15)};
    for (int i = 0; i < titulos; ++i)
        c.Titulos.Add(TituloCompleto(banco, i));
    return c;
}

} // namespace dedadide::teste
