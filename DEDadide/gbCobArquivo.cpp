#include "gbCobArquivo.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <new>

namespace dedadide::bancos {

namespace {

void EscreverDigitos(std::string &linha, std::size_t inicio, std::size_t largura, std::int64_t valor)
{
    for (std::size_t i = largura; i-- > 0; valor /= 10)
        linha[inicio + i] = static_cast<char>('0' + valor % 10);
}

std::int64_t Potencia10(std::size_t n)
{
    std::int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

std::string Latin1ParaUtf8(std::string_view s)
{
    // Records are nearly always plain ASCII, which is UTF-8 as it stands.
    if (std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(s);
    std::string saida;
    saida.reserve(s.size());
    for (const char c : s) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            saida += c;
        } else {
            saida += static_cast<char>(0xC0 | (b >> 6));
            saida += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return saida;
}

std::string_view SemBrancos(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

} // namespace

Registro &Registro::Literal(std::size_t posicao, std::string_view texto)
{
    linha_.replace(posicao - 1, texto.size(), texto);
    return *this;
}

Registro &Registro::Texto(std::size_t posicao, std::size_t largura, std::string_view texto)
{
    return Literal(posicao, FormatarCampo(texto, largura, true, ' '));
}

Registro &Registro::TextoDireita(std::size_t posicao, std::size_t largura, std::string_view texto)
{
    return Literal(posicao, FormatarCampo(texto, largura, false, ' '));
}

Registro &Registro::Numero(std::size_t posicao, std::size_t largura, Campo campo)
{
    return Literal(posicao, Num(campo, largura));
}

Registro &Registro::Contador(std::size_t posicao, std::size_t largura, std::int64_t valor)
{
    if (valor < 0 || valor >= Potencia10(largura))
        throw EgbCobranca(Mensagem("O arquivo excede %s registros", {std::to_string(Potencia10(largura) - 1)}));
    EscreverDigitos(linha_, posicao - 1, largura, valor);
    return *this;
}

Registro &Registro::Valor(std::size_t posicao, std::size_t largura, Moeda valor, const char *campo)
{
    const std::int64_t centavos = valor.Centavos();
    if (centavos < 0 || centavos >= Potencia10(largura))
        throw EgbCobranca(Mensagem("O campo %s não cabe nas %s posições do arquivo: %s centavos",
                                   {campo, std::to_string(largura), std::to_string(centavos)}));
    EscreverDigitos(linha_, posicao - 1, largura, centavos);
    return *this;
}

Registro &Registro::DataCurta(std::size_t posicao, Data data)
{
    if (data.Vazia())
        return Literal(posicao, "000000");
    const auto d = data.Ymd();
    EscreverDigitos(linha_, posicao - 1, 2, static_cast<unsigned>(d.day()));
    EscreverDigitos(linha_, posicao + 1, 2, static_cast<unsigned>(d.month()));
    EscreverDigitos(linha_, posicao + 3, 2, static_cast<int>(d.year()) % 100);
    return *this;
}

Registro &Registro::DataLonga(std::size_t posicao, Data data)
{
    if (data.Vazia())
        return Literal(posicao, "00000000");
    const auto d = data.Ymd();
    EscreverDigitos(linha_, posicao - 1, 2, static_cast<unsigned>(d.day()));
    EscreverDigitos(linha_, posicao + 1, 2, static_cast<unsigned>(d.month()));
    EscreverDigitos(linha_, posicao + 3, 4, static_cast<int>(d.year()));
    return *this;
}

Registro &Registro::Hora(std::size_t posicao, std::chrono::seconds hora)
{
    const std::chrono::hh_mm_ss<std::chrono::seconds> h(hora);
    EscreverDigitos(linha_, posicao - 1, 2, h.hours().count());
    EscreverDigitos(linha_, posicao + 1, 2, h.minutes().count());
    EscreverDigitos(linha_, posicao + 3, 2, h.seconds().count());
    return *this;
}

void LinhaRetorno::Erro(std::string_view mensagem) const
{
    throw EgbCobranca(Mensagem("Linha %s do arquivo retorno: %s", {std::to_string(numero_), mensagem}));
}

void LinhaRetorno::ExigirTamanho(std::size_t tamanho) const
{
    if (linha_.size() != tamanho)
        Erro(Mensagem("o registro tem %s caracteres e deveria ter %s",
                      {std::to_string(linha_.size()), std::to_string(tamanho)}));
}

std::string_view LinhaRetorno::Bruto(std::size_t posicao, std::size_t largura) const
{
    if (posicao == 0 || posicao - 1 + largura > linha_.size())
        Erro(Mensagem("o registro termina antes da posição %s", {std::to_string(posicao - 1 + largura)}));
    return linha_.substr(posicao - 1, largura);
}

std::string LinhaRetorno::Texto(std::size_t posicao, std::size_t largura) const
{
    return Latin1ParaUtf8(SemBrancos(Bruto(posicao, largura)));
}

std::int64_t LinhaRetorno::Numero(std::size_t posicao, std::size_t largura, const char *campo) const
{
    const std::string_view t = SemBrancos(Bruto(posicao, largura));
    // One pass converts and checks: a non-digit anywhere refuses the field.
    std::uint64_t valor = 0;
    bool digitos = !t.empty() && t.size() <= 18;
    for (const char c : t) {
        const unsigned d = static_cast<unsigned char>(c) - '0';
        digitos &= d <= 9;
        valor = valor * 10 + d;
    }
    if (!digitos)
        Erro(
            Mensagem("o campo %s (posições %s a %s) não é um número: \"%s\"",
                     {campo, std::to_string(posicao), std::to_string(posicao + largura - 1), Bruto(posicao, largura)}));
    return static_cast<std::int64_t>(valor);
}

std::string LinhaRetorno::NumeroTexto(std::size_t posicao, std::size_t largura, const char *campo) const
{
    if (SemBrancos(Bruto(posicao, largura)).empty())
        return {};
    return std::to_string(Numero(posicao, largura, campo));
}

Moeda LinhaRetorno::Valor(std::size_t posicao, std::size_t largura, const char *campo) const
{
    if (SemBrancos(Bruto(posicao, largura)).empty())
        return {};
    return Moeda::DeCentavos(Numero(posicao, largura, campo));
}

Data LinhaRetorno::LerData(std::size_t posicao, std::size_t largura, const char *campo) const
{
    const std::string_view t = Bruto(posicao, largura);
    if (SemBrancos(t).empty() || t.find_first_not_of('0') == std::string_view::npos)
        return {};
    const auto numero = [&](std::size_t inicio, std::size_t n) {
        return static_cast<int>(Numero(posicao + inicio, n, campo));
    };
    int ano = numero(4, largura - 4);
    if (largura == 6)
        ano += ano > 69 ? 1900 : 2000;
    const std::chrono::year_month_day d{std::chrono::year(ano), std::chrono::month(static_cast<unsigned>(numero(2, 2))),
                                        std::chrono::day(static_cast<unsigned>(numero(0, 2)))};
    if (!d.ok())
        Erro(Mensagem("o campo %s (posições %s a %s) não é uma data válida: \"%s\"",
                      {campo, std::to_string(posicao), std::to_string(posicao + largura - 1), t}));
    return Data(d);
}

Data LinhaRetorno::DataCurta(std::size_t posicao, const char *campo) const
{
    return LerData(posicao, 6, campo);
}

Data LinhaRetorno::DataLonga(std::size_t posicao, const char *campo) const
{
    return LerData(posicao, 8, campo);
}

std::string_view CodigoInscricao(TTipoInscricao tipo, std::string_view fisica, std::string_view juridica,
                                 std::string_view outro)
{
    return tipo == tiPessoaFisica ? fisica : tipo == tiPessoaJuridica ? juridica : outro;
}

TTipoInscricao InscricaoDoCodigo(std::string_view codigo, std::string_view fisica, std::string_view juridica)
{
    return codigo == fisica ? tiPessoaFisica : codigo == juridica ? tiPessoaJuridica : tiOutro;
}

Registro &EnderecoSacado(Registro &r, std::size_t posicao, const TgbEndereco &e, std::size_t larguraBairro)
{
    const std::size_t cep = posicao + 40 + larguraBairro;
    return r.Texto(posicao, 40, e.Rua + " " + e.Numero + " " + e.Complemento)
        .Texto(posicao + 40, larguraBairro, e.Bairro)
        .Literal(cep, FormatarCampo(e.CEP.str(), 8, true, '0'))
        .Texto(cep + 8, 15, e.Cidade)
        .TextoDireita(cep + 23, 2, e.Estado.str());
}

Registro &SacadoCnab400(Registro &r, const TgbPessoa &sacado, std::size_t larguraNome)
{
    r.Literal(219, CodigoInscricao(sacado.TipoInscricao, "01", "02", "03"))
        .Numero(221, 14, {sacado.NumeroCPFCGC, "Sacado.NumeroCPFCGC"})
        .Texto(235, larguraNome, sacado.Nome);
    return EnderecoSacado(r, 275, sacado.Endereco, 12);
}

void ValoresRetornoCnab400(TgbTitulo &t, const LinhaRetorno &linha)
{
    t.ValorDocumento = linha.Valor(153, 13, "ValorDocumento");
    t.ValorDespesaCobranca = linha.Valor(176, 13, "ValorDespesaCobranca");
    t.ValorIOF = linha.Valor(215, 13, "ValorIOF");
    t.ValorAbatimento = linha.Valor(228, 13, "ValorAbatimento");
    t.ValorDesconto = linha.Valor(241, 13, "ValorDesconto");
    t.ValorMoraJuros = linha.Valor(267, 13, "ValorMoraJuros");
    t.ValorOutrosCreditos = linha.Valor(280, 13, "ValorOutrosCreditos");
    t.Sacado.Nome = linha.Texto(325, 30);
}

std::string InstrucoesLinha(const TgbTitulo &titulo)
{
    std::string texto;
    for (const std::string &linha : titulo.Instrucoes)
        texto += linha + "\r\n";
    return texto;
}

} // namespace dedadide::bancos

namespace dedadide {

TgbReleituraTitulos::TgbReleituraTitulos(TgbTituloList &titulos) : titulos_(titulos)
{
    auto &anteriores = titulos_.titulos_;
    auto &reserva = titulos_.reserva_;
    reserva.insert(reserva.end(), std::make_move_iterator(anteriores.begin()),
                   std::make_move_iterator(anteriores.end()));
    anteriores.clear();
}

TgbReleituraTitulos::~TgbReleituraTitulos()
{
    titulos_.reserva_.clear();
    titulos_.reserva_.shrink_to_fit();
}

TgbTitulo &TgbReleituraTitulos::Novo()
{
    auto &reserva = titulos_.reserva_;
    if (reserva.empty())
        return *titulos_.titulos_.emplace_back(std::make_unique<TgbTitulo>());
    // The old title is released and a new one built in its place.
    TgbTitulo *titulo = reserva.back().release();
    reserva.pop_back();
    std::destroy_at(titulo);
    try {
        std::construct_at(titulo);
    } catch (...) {
        ::operator delete(titulo);
        throw;
    }
    std::unique_ptr<TgbTitulo> novo(titulo);
    return *titulos_.titulos_.emplace_back(std::move(novo));
}

void TgbReleituraTitulos::DescartarUltimo()
{
    titulos_.titulos_.pop_back();
}

} // namespace dedadide

namespace dedadide::bancos {

bool DoBanco(const TgbTitulo &titulo, const TgbPluginBanco &banco)
{
    return titulo.CodigoBanco() == banco.Codigo();
}

std::string_view PrimeiraLinha(const std::vector<std::string_view> &retorno)
{
    if (retorno.empty())
        throw EgbCobranca("O retorno está vazio. Não há dados para processar");
    return retorno.front();
}

void TituloDeOutroBanco(const TgbPluginBanco &banco)
{
    throw EgbCobranca(Mensagem("Titulo não pertence ao banco %s - %s", {banco.Codigo(), banco.GetNomeBanco()}));
}

void OcorrenciaInvalida(const TgbTitulo &titulo)
{
    throw EgbCobranca(Mensagem("Ocorrência inválida em remessa - Nosso número: %s / Seu número: %s",
                               {titulo.NossoNumero, titulo.SeuNumero}));
}

} // namespace dedadide::bancos
