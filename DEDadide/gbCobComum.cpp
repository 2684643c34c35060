#include "gbCobComum.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace dedadide {
namespace bancos {

namespace {

std::string_view SemBrancos(std::string_view s)
{
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ')
        s.remove_suffix(1);
    return s;
}

std::string_view SoDigitos(Campo campo)
{
    const std::string_view t = SemBrancos(campo.valor);
    // Every field of every slip passes here: one test at the end, none per character.
    bool soDigitos = true;
    for (const char c : t)
        soDigitos &= static_cast<unsigned char>(c) - unsigned{'0'} <= 9;
    if (!soDigitos)
        throw EgbCobranca(Mensagem("O campo %s deve conter apenas dígitos: \"%s\"", {campo.nome, campo.valor}));
    return t;
}

} // namespace

Digitos Num(Campo campo, std::size_t largura)
{
    std::string_view t = SoDigitos(campo);
    while (t.size() > largura && t.front() == '0')
        t.remove_prefix(1);
    if (t.size() > largura)
        throw EgbCobranca(
            Mensagem("O campo %s tem mais de %s dígitos: \"%s\"", {campo.nome, std::to_string(largura), campo.valor}));
    Digitos saida;
    const std::size_t zeros = largura - t.size();
    std::fill_n(saida.digitos_, zeros, '0');
    t.copy(saida.digitos_ + zeros, t.size());
    saida.tamanho_ = largura;
    return saida;
}

std::string Num(Campo campo)
{
    return std::string(SoDigitos(campo));
}

std::string Juntar(std::initializer_list<std::string_view> partes)
{
    std::size_t total = 0;
    for (const auto p : partes)
        total += p.size();
    std::string saida;
    saida.reserve(total);
    for (const auto p : partes)
        saida += p;
    return saida;
}

std::string Trim(std::string_view s)
{
    return std::string(SemBrancos(s));
}

std::string_view Trecho(std::string_view s, std::size_t inicio, std::size_t n)
{
    return inicio >= s.size() ? std::string_view() : s.substr(inicio, n);
}

void UsoBancoSePreenchido(const TgbTitulo &titulo, TgbTextosBoleto &textos, std::size_t largura)
{
    const std::string &ub = titulo.Cedente.ContaBancaria.UsoBanco;
    if (!SemBrancos(ub).empty())
        textos.UsoBanco = Fmt(ub, largura);
}

std::string ComDigitoSeImpresso(const TgbTitulo &t, std::string nossoNumero, const TgbPluginBanco &banco)
{
    if (t.Cedente.ContaBancaria.ImprimirDigitoBoleto != 1)
        return nossoNumero;
    return Juntar({nossoNumero, "-", banco.CalcularDigitoNossoNumero(t)});
}

std::size_t LarguraCedente(const TgbTitulo &titulo)
{
    return std::max<std::size_t>(7, SemBrancos(titulo.Cedente.CodigoCedente).size());
}

std::string DigitoBradesco(std::string_view digitos)
{
    const int r = Modulo11Resto(digitos, 7);
    return r == 1 ? "P" : Digito(r == 0 ? 0 : 11 - r);
}

std::string DigitoBancoReal(const TgbTitulo &t)
{
    return Digito(Modulo10(Juntos({Num(NN(t), 15), Num(AG(t), 4), Num(CC(t), 7)})));
}

namespace {

// The family's nosso número digit, from fields already checked.
std::string DigitoFamiliaA(std::string_view agencia, std::string_view carteira, std::string_view nossoNumero)
{
    return Digito(Modulo10(Juntos({agencia, carteira, nossoNumero})));
}

} // namespace

std::string TgbBancoFamiliaA::CalcularDigitoNossoNumero(const TgbTitulo &t) const
{
    const Digitos agencia = Num(AG(t), 4), carteira = Num(CART(t), 3), nossoNumero = Num(NN(t), 10);
    return DigitoFamiliaA(agencia, carteira, nossoNumero);
}

Juntos TgbBancoFamiliaA::GetCampoLivreCodigoBarra(const TgbTitulo &t) const
{
    // The nosso número's digit from the fields the free field holds, each checked once.
    const Digitos agencia = Num(AG(t), 4), carteira = Num(CART(t), 3), convenio = Num(CONV(t), 7),
                  nossoNumero = Num(NN(t), 10);
    return Juntos({agencia, carteira, convenio, nossoNumero, DigitoFamiliaA(agencia, carteira, nossoNumero)});
}

void TgbBancoFamiliaA::FormatarNossoNumero(const TgbTitulo &t, TgbTextosBoleto &textos, std::string_view agencia,
                                           std::string_view separador) const
{
    textos.NossoNumero =
        Juntar({agencia, "/", Fmt(CART(t), 3), "/", Fmt(NN(t), 10), separador, CalcularDigitoNossoNumero(t)});
    textos.Carteira = Fmt(CART(t), 3);
    textos.EspecieDocumento = "DM";
}

void TgbBancoFamiliaA5::FormatarBoleto(const TgbTitulo &t, TgbTextosBoleto &textos) const
{
    textos.AgenciaCodigoCedente = Juntar({Fmt(AG(t), 5), "/", Fmt(CED(t), 8), DCED(t).valor});
    FormatarNossoNumero(t, textos, Juntar({Fmt(AG(t), 4), Fmt(DAG(t), 1)}), "-");
    textos.UsoBanco = Trim(t.Cedente.ContaBancaria.UsoBanco);
}

std::string TgbBancoFamiliaB::CalcularDigitoNossoNumero(const TgbTitulo &t) const
{
    return DigitoBradesco(Juntos({Num(CART(t), 2), Num(NN(t), 11)}));
}

Juntos TgbBancoFamiliaB::GetCampoLivreCodigoBarra(const TgbTitulo &t) const
{
    return Juntos({Num(AG(t), 4), Num(CART(t), 2), Num(NN(t), 11), Num(CC(t), 7), "0"});
}

} // namespace bancos

Juntos::Juntos(std::initializer_list<std::string_view> partes)
{
    for (const auto p : partes) {
        if (tamanho_ + p.size() > kMaximo)
            throw std::length_error("Juntos: mais de 64 dígitos");
        tamanho_ += p.copy(texto_ + tamanho_, p.size());
    }
}

void RegistraBancos()
{
    using namespace bancos;
    // Registered in one fixed order, the same at every start.
    static constexpr Fabrica kBancos[] = {
        NovoBanco707, NovoBanco237, NovoBanco001, NovoBanco004, NovoBanco275, NovoBanco356, NovoBanco033,
        NovoBanco341, NovoBanco453, NovoBanco422, NovoBanco399, NovoBanco479, NovoBanco409, NovoBanco347,
        NovoBanco653, NovoBanco745, NovoBanco748, NovoBanco756, NovoBanco104, NovoBanco246, NovoBanco212,
        NovoBanco643, NovoBanco224, NovoBanco021, NovoBanco604, NovoBanco329, NovoBanco457};
    static std::once_flag umaVez;
    std::call_once(umaVez, [] {
        for (const Fabrica novo : kBancos)
            RegistrarClasseBanco(novo());
    });
}

} // namespace dedadide
