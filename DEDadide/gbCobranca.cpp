#include "gbCobranca.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <unordered_map>

#include "gbCobBanco.h"

namespace dedadide {

namespace {

bool EhDigito(char c)
{
    return c >= '0' && c <= '9';
}

bool SoDigitos(std::string_view s)
{
    for (const char c : s)
        if (!EhDigito(c))
            return false;
    return true;
}

// Next code point of UTF-8 text; a malformed byte counts as one unknown character.
char32_t ProximoCaractere(std::string_view s, std::size_t &i)
{
    const auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80)
        return b;
    const int extras = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (extras < 0 || i + static_cast<std::size_t>(extras) > s.size())
        return 0xFFFD;
    char32_t c = b & (0x3F >> extras);
    for (int k = 0; k < extras; ++k) {
        const auto cont = static_cast<unsigned char>(s[i]);
        if ((cont & 0xC0) != 0x80)
            return 0xFFFD;
        c = (c << 6) | (cont & 0x3F);
        ++i;
    }
    return c;
}

char32_t Maiuscula(char32_t c)
{
    if (c >= 'a' && c <= 'z')
        return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 32;
    return c;
}

// The ASCII character a record may hold for an upper-case character.
char ParaAscii(char32_t c)
{
    if (c >= 32 && c <= 126)
        return c == '?' ? ' ' : static_cast<char>(c);
    if (c >= 192 && c <= 196)
        return 'A';
    if (c == 199)
        return 'C';
    if (c >= 200 && c <= 203)
        return 'E';
    if (c >= 204 && c <= 207)
        return 'I';
    if (c == 209)
        return 'N';
    if (c >= 210 && c <= 214)
        return 'O';
    if (c >= 217 && c <= 220)
        return 'U';
    return ' ';
}

std::string TextoAscii(std::string_view texto)
{
    std::string saida;
    saida.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size();)
        saida += ParaAscii(Maiuscula(ProximoCaractere(texto, i)));
    return saida;
}

std::string_view SemBrancosNasPontas(std::string_view s)
{
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ')
        s.remove_suffix(1);
    return s;
}

[[noreturn]] void NaoNumerico(std::string_view texto)
{
    throw EgbCobranca(Mensagem("O texto \"%s\" deve conter apenas dígitos", {texto}));
}

// The value of a digit character; anything else is refused.
int ValorDigito(char c, std::string_view texto)
{
    const unsigned d = static_cast<unsigned char>(c) - '0';
    if (d > 9)
        NaoNumerico(texto);
    return static_cast<int>(d);
}

// The weights of modulo 11 for texts of up to kDigitosTabelados digits and
// largest weights up to kPesoTabelado: kPesosModulo11[pesoMaximo][k] weighs
// the k-th digit from the right.
constexpr std::size_t kDigitosTabelados = 64;
constexpr int kPesoTabelado = 43;
constexpr auto kPesosModulo11 = [] {
    std::array<std::array<std::uint8_t, kDigitosTabelados>, kPesoTabelado + 1> pesos{};
    for (int maximo = 2; maximo <= kPesoTabelado; ++maximo)
        for (std::size_t k = 0; k < kDigitosTabelados; ++k)
            pesos[static_cast<std::size_t>(maximo)][k] = static_cast<std::uint8_t>(2 + k % (maximo - 1));
    return pesos;
}();

// Weights 2..pesoMaximo from the right. The digits are checked as they are
// summed and the text refused at the end, which keeps the loop free of
// branches; it runs several times on every slip, so the usual weights come
// from a table rather than a counter carried from digit to digit.
int SomaModulo11(std::string_view digitos, int pesoMaximo)
{
    int soma = 0;
    bool soDigitos = true;
    const std::size_t n = digitos.size();
    if (pesoMaximo >= 2 && pesoMaximo <= kPesoTabelado && n <= kDigitosTabelados) {
        const auto &pesos = kPesosModulo11[static_cast<std::size_t>(pesoMaximo)];
        for (std::size_t i = 0; i < n; ++i) {
            const unsigned d = static_cast<unsigned char>(digitos[i]) - '0';
            soDigitos &= d <= 9;
            soma += static_cast<int>(d * pesos[n - 1 - i]);
        }
    } else {
        int peso = 2;
        for (std::size_t i = n; i-- > 0;) {
            const unsigned d = static_cast<unsigned char>(digitos[i]) - '0';
            soDigitos &= d <= 9;
            soma += static_cast<int>(d) * peso;
            peso = peso == pesoMaximo ? 2 : peso + 1;
        }
    }
    if (!soDigitos)
        NaoNumerico(digitos);
    return soma;
}

// Modulo 10 of a text of digits only: every other digit from the right
// doubled, taken in pairs so that the loop carries no alternation.
int Modulo10DeDigitos(std::string_view digitos)
{
    // The digit sum of each doubled digit.
    static constexpr int kDobro[] = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};
    int soma = 0;
    std::size_t i = digitos.size();
    for (; i >= 2; i -= 2)
        soma += kDobro[digitos[i - 1] - '0'] + (digitos[i - 2] - '0');
    if (i == 1)
        soma += kDobro[digitos[0] - '0'];
    return (10 - soma % 10) % 10;
}

std::unordered_map<std::string, std::unique_ptr<TgbPluginBanco>> &Registro()
{
    static std::unordered_map<std::string, std::unique_ptr<TgbPluginBanco>> registro;
    return registro;
}

// The classes named "TgbBanco" + three digits, by that number, so that the
// look-up on every slip costs no hashing.
std::array<const TgbPluginBanco *, 1000> &PorCodigo()
{
    static std::array<const TgbPluginBanco *, 1000> porCodigo{};
    return porCodigo;
}

int NumeroDoCodigo(std::string_view codigo)
{
    if (codigo.size() != 3 || !SoDigitos(codigo))
        return -1;
    return (codigo[0] - '0') * 100 + (codigo[1] - '0') * 10 + (codigo[2] - '0');
}

std::string Maiusculas(std::string_view s)
{
    std::string r(s);
    for (char &c : r)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return r;
}

// Writes `valor` as exactly `largura` digits, zeros on the left.
void EscreverNumero(char *destino, int largura, std::int64_t valor)
{
    for (int i = largura - 1; i >= 0; --i, valor /= 10)
        destino[i] = static_cast<char>('0' + valor % 10);
}

// The cents of the barcode's 10-digit value field.
std::int64_t CentavosDoCodigo(Moeda valor)
{
    const std::int64_t centavos = valor.Centavos();
    if (centavos < 0)
        throw EgbCobranca("O campo ValorDocumento não pode ser negativo no código de barras");
    if (centavos > 9'999'999'999)
        throw EgbCobranca("O campo ValorDocumento excede o maior valor do código de barras (99.999.999,99)");
    return centavos;
}

int FatorVencimento(Data vencimento)
{
    using namespace std::chrono;
    if (vencimento.Vazia())
        return 0;
    constexpr sys_days kBase = sys_days(year(1997) / October / 7);
    constexpr sys_days kNovaBase = sys_days(year(2025) / February / 22);
    const sys_days dia = vencimento.Dia();
    if (dia < kBase)
        throw EgbCobranca("O campo DataVencimento é anterior a 07/10/1997, início do fator de vencimento");
    return static_cast<int>(dia < kNovaBase ? (dia - kBase).count() : 1000 + (dia - kNovaBase).count() % 9000);
}

void AcrescentarBarras(std::vector<std::uint8_t> &barras, char barra, char espaco)
{
    static constexpr const char *kPadroes[] = {"00110", "10001", "01001", "11000", "00101",
                                               "10100", "01100", "00011", "10010", "01010"};
    const char *b = kPadroes[barra - '0'];
    const char *e = kPadroes[espaco - '0'];
    for (int k = 0; k < 5; ++k) {
        barras.push_back(b[k] == '1' ? 3 : 1);
        barras.push_back(e[k] == '1' ? 3 : 1);
    }
}

} // namespace

std::string Mensagem(std::string_view modelo, std::initializer_list<std::string_view> argumentos)
{
    std::string saida;
    auto arg = argumentos.begin();
    for (std::size_t i = 0; i < modelo.size(); ++i) {
        if (modelo[i] == '%' && i + 1 < modelo.size() && modelo[i + 1] == 's' && arg != argumentos.end()) {
            saida += *arg++;
            ++i;
        } else {
            saida += modelo[i];
        }
    }
    return saida;
}

std::string CortarCaracteres(std::string_view utf8, std::size_t maximo)
{
    std::size_t i = 0;
    for (std::size_t n = 0; n < maximo && i < utf8.size(); ++n)
        ProximoCaractere(utf8, i);
    return std::string(utf8.substr(0, i));
}

std::string FormatarCampo(std::string_view texto, std::size_t largura, bool alinharEsquerda, char preenchimento)
{
    const bool alfanumerico = EhDigito(preenchimento) || (preenchimento >= 'A' && preenchimento <= 'Z') ||
                              (preenchimento >= 'a' && preenchimento <= 'z');
    const char enchimento =
        alfanumerico ? static_cast<char>(Maiuscula(static_cast<unsigned char>(preenchimento))) : ' ';
    const std::string limpo = TextoAscii(SemBrancosNasPontas(texto));
    const std::string_view t = limpo;
    if (t.size() >= largura)
        return std::string(alinharEsquerda ? t.substr(0, largura) : t.substr(t.size() - largura));
    const std::string enche(largura - t.size(), enchimento);
    return alinharEsquerda ? std::string(t) + enche : enche + std::string(t);
}

namespace {

bool LugarDaMascara(char c)
{
    return std::string_view("09#LlAaCc").find(c) != std::string_view::npos;
}

// The characters of UTF-8 text, each as its bytes.
std::vector<std::string_view> Caracteres(std::string_view texto)
{
    std::vector<std::string_view> caracteres;
    for (std::size_t i = 0; i < texto.size();) {
        const std::size_t inicio = i;
        ProximoCaractere(texto, i);
        caracteres.push_back(texto.substr(inicio, i - inicio));
    }
    return caracteres;
}

} // namespace

std::string FormatarMascara(std::string_view mascara, std::string_view texto)
{
    // The mask proper, with every literal marked as such.
    std::vector<std::pair<char, bool>> elementos;
    for (std::size_t i = 0; i < mascara.size() && mascara[i] != ';'; ++i) {
        if (mascara[i] == '\\' && i + 1 < mascara.size())
            elementos.emplace_back(mascara[++i], false);
        else if (mascara[i] != '!' && mascara[i] != '>' && mascara[i] != '<')
            elementos.emplace_back(mascara[i], LugarDaMascara(mascara[i]));
    }
    const std::vector<std::string_view> caracteres = Caracteres(texto);
    const auto lugares = std::count_if(elementos.begin(), elementos.end(), [](const auto &e) { return e.second; });
    if (caracteres.size() != static_cast<std::size_t>(lugares))
        return std::string(texto);
    std::string saida;
    auto proximo = caracteres.begin();
    for (const auto &[c, lugar] : elementos) {
        if (lugar)
            saida += *proximo++;
        else
            saida += c;
    }
    return saida;
}

int Modulo10(std::string_view digitos)
{
    if (!SoDigitos(digitos))
        NaoNumerico(digitos);
    return Modulo10DeDigitos(digitos);
}

int Modulo11Resto(std::string_view digitos, int pesoMaximo)
{
    return SomaModulo11(digitos, pesoMaximo) % 11;
}

int Modulo11(std::string_view digitos, int pesoMaximo)
{
    const int r = Modulo11Resto(digitos, pesoMaximo);
    return r > 1 ? 11 - r : 0;
}

int Modulo11Alternativo(std::string_view digitos, int pesoMaximo)
{
    const int r = Modulo11Resto(digitos, pesoMaximo);
    return r == 0 ? 1 : r == 1 ? 0 : 11 - r;
}

int Modulo10Pesos(std::string_view digitos)
{
    static constexpr std::string_view kPesos = "019731973197319731973";
    if (digitos.size() > kPesos.size())
        throw EgbCobranca(Mensagem("O texto \"%s\" excede 21 dígitos", {digitos}));
    int soma = 0;
    for (std::size_t i = 0; i < digitos.size(); ++i)
        soma += ValorDigito(digitos[i], digitos) * (kPesos[i] - '0');
    return soma % 10;
}

std::string CalcularFatorVencimento(Data vencimento)
{
    std::string fator(4, '0');
    EscreverNumero(fator.data(), 4, FatorVencimento(vencimento));
    return fator;
}

void TgbBanco::SetCodigo(std::string_view codigo)
{
    const std::string_view t = SemBrancosNasPontas(codigo);
    if (!SoDigitos(t))
        throw EgbCobranca(Mensagem("O campo Codigo do banco deve conter apenas dígitos: \"%s\"", {codigo}));
    const std::string_view significativo = t.substr(std::min(t.find_first_not_of('0'), t.size()));
    if (significativo.size() > 3)
        throw EgbCobranca(Mensagem("O campo Codigo do banco tem mais de 3 dígitos: \"%s\"", {codigo}));
    codigo_ =
        significativo.empty() ? std::string() : std::string(3 - significativo.size(), '0') + std::string(significativo);
}

std::string TgbBanco::Digito() const
{
    return codigo_.empty() ? std::string() : std::string(1, static_cast<char>('0' + Modulo11(codigo_, 9)));
}

std::string TgbBanco::Nome() const
{
    return BancoDoCodigo(codigo_.empty() ? "000" : codigo_, "O banco %s não está disponível").GetNomeBanco();
}

namespace {

// Modulo 11 of the 43 digits of a barcode without its general digit, weights
// 2..9 from the right; a free field with anything but digits is refused.
// Counted from the right the weights repeat every 8 digits, so the 40
// rightmost digits are taken 8 at a time, one byte each in a 64-bit word:
// the five words are checked and added lane by lane (at most 5 x 9 per
// lane, no carry), and each lane weighed once.
int DigitoGeral(const char (&digitos)[43])
{
    constexpr std::uint64_t kAltos = 0xF0F0F0F0F0F0F0F0, kTres = 0x3030303030303030, kSeis = 0x0606060606060606,
                            kBaixos = 0x0F0F0F0F0F0F0F0F;
    std::uint64_t somas = 0;
    bool soDigitos = true;
    for (std::size_t inicio = 3; inicio < 43; inicio += 8) {
        std::uint64_t oito;
        std::memcpy(&oito, digitos + inicio, 8);
        // '0'..'9' are 0x30..0x39: high nibble 3, and still 3 after adding 6.
        soDigitos &= (oito & kAltos) == kTres && ((oito + kSeis) & kAltos) == kTres;
        somas += oito & kBaixos;
    }
    // On a little-endian machine the word's lowest byte holds the leftmost
    // of its 8 digits, weight 9; on a big-endian one the rightmost, weight 2.
    constexpr bool kLittle = std::endian::native == std::endian::little;
    unsigned soma = 0;
    for (unsigned lane = 0; lane < 8; ++lane)
        soma += static_cast<unsigned>((somas >> (8 * lane)) & 0xFF) * (kLittle ? 9 - lane : 2 + lane);
    // The three leftmost digits weigh 4, 3 and 2.
    for (std::size_t i = 0; i < 3; ++i) {
        const unsigned d = static_cast<unsigned char>(digitos[i]) - unsigned{'0'};
        soDigitos &= d <= 9;
        soma += d * static_cast<unsigned>(4 - i);
    }
    if (!soDigitos)
        NaoNumerico(std::string_view(digitos, 43));
    const unsigned r = soma % 11;
    return r > 1 ? static_cast<int>(11 - r) : 0;
}

// Bank 229 issues its slips as bank 237: the class is looked up by 229, but
// the barcode and the slip's messages carry 237.
std::string_view CodigoEmissor(std::string_view banco)
{
    return banco == "229" ? "237" : banco;
}

} // namespace

std::string TgbTitulo::CodigoBanco() const
{
    const std::string &codigo = Cedente.ContaBancaria.Banco.Codigo();
    return codigo.empty() ? "000" : codigo;
}

std::string TgbTitulo::DigitoNossoNumero() const
{
    const std::string banco = CodigoBanco();
    return BancoDoCodigo(banco, "Os boletos para o banco %s não estão disponíveis", CodigoEmissor(banco))
        .CalcularDigitoNossoNumero(*this);
}

TgbCobCodBar TgbTitulo::CodigoBarra()
{
    const std::string banco = CodigoBanco();
    const std::string_view emissor = CodigoEmissor(banco);
    const Juntos campoLivre = BancoDoCodigo(banco, "Os boletos para o banco %s não estão disponíveis", emissor)
                                  .GetCampoLivreCodigoBarra(*this);
    const std::string_view livre = campoLivre;
    if (livre.size() != 25)
        throw EgbCobranca(Mensagem("O campo livre do banco %s deve ter 25 dígitos: \"%s\"", {banco, livre}));
    // Bank, currency, factor, value and free field, without the general digit.
    char semDigito[43];
    emissor.copy(semDigito, 3);
    semDigito[3] = '9';
    EscreverNumero(semDigito + 4, 4, FatorVencimento(DataVencimento));
    EscreverNumero(semDigito + 8, 10, CentavosDoCodigo(ValorDocumento));
    livre.copy(semDigito + 18, 25);
    // FEBRABAN: the remainders that would give 0, 10 or 11 give 1.
    const int dv = DigitoGeral(semDigito);
    std::string codigo;
    codigo.reserve(44);
    codigo.append(semDigito, 4).append(1, static_cast<char>('0' + (dv == 0 ? 1 : dv))).append(semDigito + 4, 39);
    if (banco == "021")
        ChaveASBACE = livre;
    else
        ChaveASBACE.clear();
    // Modulo11 above has refused a free field with anything but digits.
    return TgbCobCodBar(std::move(codigo), TgbCobCodBar::Verificado());
}

namespace {

std::unique_ptr<TgbTitulo> TituloExigido(std::unique_ptr<TgbTitulo> titulo)
{
    if (!titulo)
        throw EgbCobranca("A lista de títulos não guarda um título vazio");
    return titulo;
}

} // namespace

std::size_t TgbTituloList::Posicao(int indice, int ultimo)
{
    if (indice < 0 || indice > ultimo)
        throw EgbCobranca(Mensagem("Índice de título fora da lista: %s", {std::to_string(indice)}));
    return static_cast<std::size_t>(indice);
}

int TgbTituloList::Add(const TgbTitulo &titulo)
{
    titulos_.push_back(std::make_unique<TgbTitulo>(titulo));
    return Count() - 1;
}

int TgbTituloList::Add(TgbTitulo &&titulo)
{
    titulos_.push_back(std::make_unique<TgbTitulo>(std::move(titulo)));
    return Count() - 1;
}

void TgbTituloList::Insert(int indice, std::unique_ptr<TgbTitulo> titulo)
{
    const std::size_t posicao = Posicao(indice, Count());
    titulos_.insert(titulos_.begin() + static_cast<std::ptrdiff_t>(posicao), TituloExigido(std::move(titulo)));
}

void TgbTituloList::SetItems(int indice, std::unique_ptr<TgbTitulo> titulo)
{
    titulos_[Posicao(indice, Count() - 1)] = TituloExigido(std::move(titulo));
}

int TgbTituloList::IndexOf(const TgbTitulo *titulo) const
{
    for (std::size_t i = 0; i < titulos_.size(); ++i)
        if (titulos_[i].get() == titulo)
            return static_cast<int>(i);
    return -1;
}

int TgbTituloList::Remove(const TgbTitulo *titulo)
{
    const int indice = IndexOf(titulo);
    if (indice >= 0)
        titulos_.erase(titulos_.begin() + indice);
    return indice;
}

TgbCobCodBar::TgbCobCodBar(std::string codigo) : codigo_(std::move(codigo))
{
    if (codigo_.size() != 44 || !SoDigitos(codigo_))
        throw EgbCobranca(Mensagem("O código de barras deve ter 44 dígitos: \"%s\"", {codigo_}));
}

std::string TgbCobCodBar::LinhaDigitavel() const
{
    const std::string_view c = codigo_;
    char linha[54];
    char *p = linha;
    // Five digits, a point, the rest and the field's own modulo-10 digit.
    auto campo = [&p](std::string_view digitos) {
        p += digitos.copy(p, 5);
        *p++ = '.';
        p += digitos.copy(p, digitos.size() - 5, 5);
        *p++ = static_cast<char>('0' + Modulo10DeDigitos(digitos));
        *p++ = ' ';
    };
    char campo1[9];
    c.copy(campo1, 4, 0);
    c.copy(campo1 + 4, 5, 19);
    campo(std::string_view(campo1, 9));
    campo(c.substr(24, 10));
    campo(c.substr(34, 10));
    *p++ = c[4];
    *p++ = ' ';
    p += c.copy(p, 14, 5);
    return std::string(linha, static_cast<std::size_t>(p - linha));
}

std::vector<std::uint8_t> TgbCobCodBar::Barras() const
{
    return PadraoBarras(codigo_);
}

std::vector<std::uint8_t> PadraoBarras(std::string_view digitos)
{
    if (!SoDigitos(digitos))
        NaoNumerico(digitos);
    const std::string pares = digitos.size() % 2 ? "0" + std::string(digitos) : std::string(digitos);
    std::vector<std::uint8_t> barras{1, 1, 1, 1};
    barras.reserve(pares.size() * 5 + 7);
    for (std::size_t i = 0; i < pares.size(); i += 2)
        AcrescentarBarras(barras, pares[i], pares[i + 1]);
    barras.insert(barras.end(), {3, 1, 1});
    return barras;
}

bool TgbPluginBanco::GerarRemessa(const TgbCobranca &, std::vector<std::string> &) const
{
    if (semArquivos_ == TSemArquivos::Recusa)
        return false;
    throw EgbCobranca(
        Mensagem("Geração de arquivo remessa não está disponível para o banco %s - %s", {codigo_, nome_}));
}

bool TgbPluginBanco::LerRetorno(TgbCobranca &cobranca, const std::vector<std::string> &retorno) const
{
    return LerRegistrosRetorno(cobranca, std::vector<std::string_view>(retorno.begin(), retorno.end()));
}

bool TgbPluginBanco::LerRegistrosRetorno(TgbCobranca &, const std::vector<std::string_view> &) const
{
    if (semArquivos_ == TSemArquivos::Recusa)
        return false;
    throw EgbCobranca(
        Mensagem("Processamento de arquivo retorno não está disponível para o banco %s - %s", {codigo_, nome_}));
}

void RegistrarClasseBanco(std::unique_ptr<TgbPluginBanco> banco)
{
    const TgbPluginBanco *registrado = banco.get();
    const int numero = NumeroDoCodigo(registrado->Codigo());
    if (Registro().try_emplace(Maiusculas("TgbBanco" + registrado->Codigo()), std::move(banco)).second && numero >= 0)
        PorCodigo()[static_cast<std::size_t>(numero)] = registrado;
}

const TgbPluginBanco *ProcurarClasseBanco(std::string_view nomeClasse)
{
    const auto it = Registro().find(Maiusculas(nomeClasse));
    return it == Registro().end() ? nullptr : it->second.get();
}

const TgbPluginBanco &BancoDoCodigo(std::string_view codigo, std::string_view mensagemAusente,
                                    std::string_view codigoNaMensagem)
{
    const int numero = NumeroDoCodigo(codigo);
    const TgbPluginBanco *banco = numero < 0 ? ProcurarClasseBanco("TgbBanco" + std::string(codigo))
                                             : PorCodigo()[static_cast<std::size_t>(numero)];
    if (banco)
        return *banco;
    throw EgbCobranca(Mensagem(mensagemAusente, {codigoNaMensagem.empty() ? codigo : codigoNaMensagem}));
}

} // namespace dedadide
