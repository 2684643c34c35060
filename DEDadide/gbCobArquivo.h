// Fixed-column records of remittance and return files (CNAB 240 and 400).
// Positions are 1-based columns, as the banks' layouts count them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gbCobComum.h"

namespace dedadide::bancos {

// A record being written: starts as blanks, fields laid over it.
class Registro {
public:
    explicit Registro(std::size_t tamanho) : linha_(tamanho, ' ') {}
    Registro &Literal(std::size_t posicao, std::string_view texto);
    // Text cleaned by FormatarCampo, left-aligned over blanks.
    Registro &Texto(std::size_t posicao, std::size_t largura, std::string_view texto);
    // Text cleaned by FormatarCampo, right-aligned over blanks.
    Registro &TextoDireita(std::size_t posicao, std::size_t largura, std::string_view texto);
    // A numeric field of the title: digits only, never cut.
    Registro &Numero(std::size_t posicao, std::size_t largura, Campo campo);
    // A count or sequence the file itself keeps.
    Registro &Contador(std::size_t posicao, std::size_t largura, std::int64_t valor);
    // An amount in cents; one that does not fit is refused.
    Registro &Valor(std::size_t posicao, std::size_t largura, Moeda valor, const char *campo);
    // ddmmyy and ddmmyyyy; zeros for no date.
    Registro &DataCurta(std::size_t posicao, Data data);
    Registro &DataLonga(std::size_t posicao, Data data);
    Registro &Hora(std::size_t posicao, std::chrono::seconds hora);
    // The finished record; the builder is spent.
    std::string Linha() { return std::move(linha_); }

private:
    std::string linha_;
};

// A record of a return file. Every read is checked against the line's
// length, and every malformed field is an error naming the file's line.
class LinhaRetorno {
public:
    LinhaRetorno(std::string_view linha, std::size_t numero) : linha_(linha), numero_(numero) {}
    // Refuses a record of any other length: its fields would be shifted.
    void ExigirTamanho(std::size_t tamanho) const;
    std::string_view Bruto(std::size_t posicao, std::size_t largura) const;
    // The text (read as Latin-1) in UTF-8, blanks around dropped.
    std::string Texto(std::size_t posicao, std::size_t largura) const;
    std::int64_t Numero(std::size_t posicao, std::size_t largura, const char *campo) const;
    // A number kept as text without its leading zeros; blanks give "".
    std::string NumeroTexto(std::size_t posicao, std::size_t largura, const char *campo) const;
    // Cents; blanks are zero.
    Moeda Valor(std::size_t posicao, std::size_t largura, const char *campo) const;
    // ddmmyy (years above 69 in the 1900s) and ddmmyyyy; blanks or zeros are no date.
    Data DataCurta(std::size_t posicao, const char *campo) const;
    Data DataLonga(std::size_t posicao, const char *campo) const;
    [[noreturn]] void Erro(std::string_view mensagem) const;

private:
    Data LerData(std::size_t posicao, std::size_t largura, const char *campo) const;
    std::string_view linha_;
    std::size_t numero_;
};

// Kind of registration as the CNAB files code it.
std::string_view CodigoInscricao(TTipoInscricao tipo, std::string_view fisica, std::string_view juridica,
                                 std::string_view outro);
TTipoInscricao InscricaoDoCodigo(std::string_view codigo, std::string_view fisica, std::string_view juridica);

// The payer's address from `posicao` on: street, number and complement (40),
// district, postcode (8), city (15) and state (2).
Registro &EnderecoSacado(Registro &r, std::size_t posicao, const TgbEndereco &e, std::size_t larguraBairro);
// The payer of a CNAB 400 detail, columns 219 to 351.
Registro &SacadoCnab400(Registro &r, const TgbPessoa &sacado, std::size_t larguraNome);
// The amounts of a CNAB 400 return detail (columns 153 to 292) and the payer's name.
void ValoresRetornoCnab400(TgbTitulo &titulo, const LinhaRetorno &linha);
// The instruction lines joined by line breaks, which FormatarCampo blanks.
std::string InstrucoesLinha(const TgbTitulo &titulo);

} // namespace dedadide::bancos

namespace dedadide {

// Empties a collection's list for the read of a return and, while it lasts,
// lets the titles of the previous read give their memory to the new ones.
// A title is large (several kilobytes), so a return of 100,000 titles takes
// hundreds of megabytes; memory freshly taken from the system costs a page
// fault and a page clearing for every 4 KB, more than reading the records.
// Each old title is released as its memory is taken, and those left over
// when the read ends, so the list keeps nothing afterwards.
class TgbReleituraTitulos {
public:
    explicit TgbReleituraTitulos(TgbTituloList &titulos);
    ~TgbReleituraTitulos();
    TgbReleituraTitulos(const TgbReleituraTitulos &) = delete;
    TgbReleituraTitulos &operator=(const TgbReleituraTitulos &) = delete;
    // A title in its constructor's state, at the end of the list.
    TgbTitulo &Novo();
    // Drops the last title, whose record failed to read.
    void DescartarUltimo();

private:
    TgbTituloList &titulos_;
};

} // namespace dedadide

namespace dedadide::bancos {

// Appends a title read straight into the object the list keeps: a title is
// large, and building it aside to move it in costs more than reading it. A
// title whose record fails to read is not kept.
template <class Ler> void AcrescentarLido(TgbReleituraTitulos &releitura, Ler ler)
{
    TgbTitulo &titulo = releitura.Novo();
    try {
        ler(titulo);
    } catch (...) {
        releitura.DescartarUltimo();
        throw;
    }
}

// "O título ... não pertence ao banco": every title of a file is of its bank.
bool DoBanco(const TgbTitulo &titulo, const TgbPluginBanco &banco);

} // namespace dedadide::bancos

namespace dedadide::bancos {

// Banks 341 and 653: the CNAB 400 remittance and return of bank 341.
class TgbBancoCnab400Itau : public TgbPluginBanco {
public:
    bool GerarRemessa(const TgbCobranca &cobranca, std::vector<std::string> &remessa) const override;
    bool LerRegistrosRetorno(TgbCobranca &cobranca, const std::vector<std::string_view> &retorno) const override;

protected:
    using TgbPluginBanco::TgbPluginBanco;
};

// The first line of a return file, or the error of an empty one.
std::string_view PrimeiraLinha(const std::vector<std::string_view> &retorno);
[[noreturn]] void TituloDeOutroBanco(const TgbPluginBanco &banco);
[[noreturn]] void OcorrenciaInvalida(const TgbTitulo &titulo);

} // namespace dedadide::bancos

namespace dedadide::bancos {

// Bank 104's files, in the layout the collection names.
bool GerarRemessaCaixa(const TgbCobranca &cobranca, std::vector<std::string> &remessa, const TgbPluginBanco &banco);
bool LerRetornoCaixa(TgbCobranca &cobranca, const std::vector<std::string_view> &retorno, const TgbPluginBanco &banco);

} // namespace dedadide::bancos
