// Shared rules of the bank classes: the title's fields as the banks weigh
// them, the families of banks that share a rule, and the bank factories.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "gbCobBanco.h"

namespace dedadide::bancos {

// A field of the title with the name its error messages show.
struct Campo {
    std::string_view valor;
    const char *nome;
};

inline Campo AG(const TgbTitulo &t)
{
    return {t.Cedente.ContaBancaria.CodigoAgencia, "CodigoAgencia"};
}
inline Campo DAG(const TgbTitulo &t)
{
    return {t.Cedente.ContaBancaria.DigitoAgencia, "DigitoAgencia"};
}
inline Campo PA(const TgbTitulo &t)
{
    return {t.Cedente.ContaBancaria.PostoAgencia, "PostoAgencia"};
}
inline Campo CC(const TgbTitulo &t)
{
    return {t.Cedente.ContaBancaria.NumeroConta, "NumeroConta"};
}
inline Campo DCC(const TgbTitulo &t)
{
    return {t.Cedente.ContaBancaria.DigitoConta, "DigitoConta"};
}
inline Campo CAG(const TgbTitulo &t)
{
    return {t.Cedente.ContaBancaria.CodigoAgenciaCorrespondente, "CodigoAgenciaCorrespondente"};
}
inline Campo TC(const TgbTitulo &t)
{
    return {t.Cedente.ContaBancaria.TipoContrato, "TipoContrato"};
}
inline Campo NC(const TgbTitulo &t)
{
    return {t.Cedente.ContaBancaria.NumeroContrato, "NumeroContrato"};
}
inline Campo DC(const TgbTitulo &t)
{
    return {t.Cedente.ContaBancaria.DigitoContrato, "DigitoContrato"};
}
inline Campo CED(const TgbTitulo &t)
{
    return {t.Cedente.CodigoCedente, "CodigoCedente"};
}
inline Campo DCED(const TgbTitulo &t)
{
    return {t.Cedente.DigitoCodigoCedente, "DigitoCodigoCedente"};
}
inline Campo CONV(const TgbTitulo &t)
{
    return {t.Cedente.CodigoConvenio, "CodigoConvenio"};
}
inline Campo EMP(const TgbTitulo &t)
{
    return {t.Cedente.CodigoEmpresaBanco, "CodigoEmpresaBanco"};
}
inline Campo CART(const TgbTitulo &t)
{
    return {t.Carteira, "Carteira"};
}
inline Campo NN(const TgbTitulo &t)
{
    return {t.NossoNumero, "NossoNumero"};
}

// A field's digits held on the stack: a barcode is built from many of them.
class Digitos {
public:
    static constexpr std::size_t kMaximo = 24;
    operator std::string_view() const { return {digitos_, tamanho_}; }

private:
    friend Digitos Num(Campo campo, std::size_t largura);
    char digitos_[kMaximo];
    std::size_t tamanho_ = 0;
};

// The field as `largura` digits (at most Digitos::kMaximo), zeros on the
// left. A barcode must never carry a cut or garbled field, so letters, or
// more significant digits than the width holds, are refused with the
// field's name.
Digitos Num(Campo campo, std::size_t largura);
// The field's digits as they stand (blanks around dropped).
std::string Num(Campo campo);

std::string Juntar(std::initializer_list<std::string_view> partes);

inline std::string Digito(int d)
{
    return std::string(1, static_cast<char>('0' + d));
}

// Texts printed on the slip: cut and filled to the width of their box.
inline std::string Fmt(std::string_view s, std::size_t n)
{
    return FormatarCampo(s, n, false, '0');
}
inline std::string Esq(std::string_view s, std::size_t n)
{
    return FormatarCampo(s, n, true, ' ');
}
inline std::string Branco(std::string_view s, std::size_t n)
{
    return FormatarCampo(s, n, false, ' ');
}
inline std::string Fmt(Campo c, std::size_t n)
{
    return Fmt(c.valor, n);
}
inline std::string Esq(Campo c, std::size_t n)
{
    return Esq(c.valor, n);
}
std::string Trim(std::string_view s);
// Characters from `inicio` on, at most `n`; empty past the end.
std::string_view Trecho(std::string_view s, std::size_t inicio, std::size_t n);
// The bank-use box: UB(n) when UB holds something, else the preset text.
void UsoBancoSePreenchido(const TgbTitulo &titulo, TgbTextosBoleto &textos, std::size_t largura);
// The printed nosso número, followed by "-" and its digit when the account
// asks for the digit on the slip.
std::string ComDigitoSeImpresso(const TgbTitulo &titulo, std::string nossoNumero, const TgbPluginBanco &banco);
// The printed width of the beneficiary code: 7, or more for longer codes.
std::size_t LarguraCedente(const TgbTitulo &titulo);

// Bradesco: remainder (weights 2..7) 1 gives "P", 0 gives "0", else 11 - r.
std::string DigitoBradesco(std::string_view digitos);

// Banks 275 and 356.
std::string DigitoBancoReal(const TgbTitulo &titulo);

// Banks 212, 224, 246, 604, 643 and 707.
class TgbBancoFamiliaA : public TgbPluginBanco {
public:
    std::string CalcularDigitoNossoNumero(const TgbTitulo &titulo) const override;
    Juntos GetCampoLivreCodigoBarra(const TgbTitulo &titulo) const override;

protected:
    using TgbPluginBanco::TgbPluginBanco;
    // agencia + "/" + CART(3) + "/" + NN(10) + separador + DV; the portfolio
    // box CART(3) and the kind "DM", as every bank of the family prints them.
    void FormatarNossoNumero(const TgbTitulo &titulo, TgbTextosBoleto &textos, std::string_view agencia,
                             std::string_view separador) const;
};

// Banks 212 and 246, which print the branch with five digits.
class TgbBancoFamiliaA5 : public TgbBancoFamiliaA {
public:
    void FormatarBoleto(const TgbTitulo &titulo, TgbTextosBoleto &textos) const override;

protected:
    using TgbBancoFamiliaA::TgbBancoFamiliaA;
};

// Banks 329 and 457: the Bradesco rule on the bank's own account.
class TgbBancoFamiliaB : public TgbPluginBanco {
public:
    std::string CalcularDigitoNossoNumero(const TgbTitulo &titulo) const override;
    Juntos GetCampoLivreCodigoBarra(const TgbTitulo &titulo) const override;

protected:
    TgbBancoFamiliaB(std::string codigo, std::string nome)
        : TgbPluginBanco(std::move(codigo), std::move(nome), TSemArquivos::Recusa)
    {
    }
};

using Fabrica = std::unique_ptr<TgbPluginBanco> (*)();
std::unique_ptr<TgbPluginBanco> NovoBanco001();
std::unique_ptr<TgbPluginBanco> NovoBanco004();
std::unique_ptr<TgbPluginBanco> NovoBanco021();
std::unique_ptr<TgbPluginBanco> NovoBanco033();
std::unique_ptr<TgbPluginBanco> NovoBanco104();
std::unique_ptr<TgbPluginBanco> NovoBanco212();
std::unique_ptr<TgbPluginBanco> NovoBanco224();
std::unique_ptr<TgbPluginBanco> NovoBanco237();
std::unique_ptr<TgbPluginBanco> NovoBanco246();
std::unique_ptr<TgbPluginBanco> NovoBanco275();
std::unique_ptr<TgbPluginBanco> NovoBanco329();
std::unique_ptr<TgbPluginBanco> NovoBanco341();
std::unique_ptr<TgbPluginBanco> NovoBanco347();
std::unique_ptr<TgbPluginBanco> NovoBanco356();
std::unique_ptr<TgbPluginBanco> NovoBanco399();
std::unique_ptr<TgbPluginBanco> NovoBanco409();
std::unique_ptr<TgbPluginBanco> NovoBanco422();
std::unique_ptr<TgbPluginBanco> NovoBanco453();
std::unique_ptr<TgbPluginBanco> NovoBanco457();
std::unique_ptr<TgbPluginBanco> NovoBanco479();
std::unique_ptr<TgbPluginBanco> NovoBanco604();
std::unique_ptr<TgbPluginBanco> NovoBanco643();
std::unique_ptr<TgbPluginBanco> NovoBanco653();
std::unique_ptr<TgbPluginBanco> NovoBanco707();
std::unique_ptr<TgbPluginBanco> NovoBanco745();
std::unique_ptr<TgbPluginBanco> NovoBanco748();
std::unique_ptr<TgbPluginBanco> NovoBanco756();

} // namespace dedadide::bancos
