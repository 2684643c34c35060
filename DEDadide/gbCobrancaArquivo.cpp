// Saving remittance files and loading return files for the bank classes.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "gbCobArquivo.h"

namespace dedadide {

namespace {

constexpr std::string_view kSemBanco =
    "Processamento de arquivos remessa / retorno para o banco %s não está disponível";

std::string LerArquivo(const std::string &nome)
{
    // A folder opens as a stream too, but its size reads as the largest
    // offset: only a regular file is a return file.
    std::error_code erro;
    std::ifstream arquivo;
    if (std::filesystem::is_regular_file(nome, erro))
        arquivo.open(nome, std::ios::binary | std::ios::ate);
    if (!arquivo.is_open())
        throw EgbCobranca(Mensagem("O arquivo %s não foi localizado", {nome}));
    std::string bytes(static_cast<std::size_t>(arquivo.tellg()), '\0');
    arquivo.seekg(0).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!arquivo)
        throw EgbCobranca(Mensagem("Não foi possível ler o arquivo %s", {nome}));
    return bytes;
}

// Characters above 255 cannot stand in a record; they read as "?".
void AcrescentarLatin1(std::string &destino, char32_t c)
{
    destino += c < 256 ? static_cast<char>(c) : '?';
}

std::string Utf16ParaLatin1(std::string_view bytes, bool bigEndian)
{
    std::string saida;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        AcrescentarLatin1(saida, bigEndian ? (a << 8 | b) : (b << 8 | a));
    }
    return saida;
}

std::string Utf8ParaLatin1(std::string_view bytes)
{
    std::string saida;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const std::size_t n = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        char32_t c = n == 1 ? b : b & (0x7F >> n);
        for (std::size_t k = 1; k < n && i + k < bytes.size(); ++k)
            c = c << 6 | (bytes[i + k] & 0x3F);
        AcrescentarLatin1(saida, c);
        i += n;
    }
    return saida;
}

// One character per byte (Latin-1), as the records count columns. A
// byte-order mark selects UTF-8 or UTF-16; without one the file is taken
// as the single-byte code page the banks write.
std::string EmLatin1(std::string bytes)
{
    const std::string_view b = bytes;
    if (b.starts_with("\xEF\xBB\xBF"))
        return Utf8ParaLatin1(b.substr(3));
    if (b.starts_with("\xFF\xFE"))
        return Utf16ParaLatin1(b.substr(2), false);
    if (b.starts_with("\xFE\xFF"))
        return Utf16ParaLatin1(b.substr(2), true);
    return bytes;
}

// Where `c` next stands from `de` on; the text's size when nowhere.
std::size_t Proximo(std::string_view texto, char c, std::size_t de)
{
    if (de >= texto.size())
        return texto.size();
    const void *achado = std::memchr(texto.data() + de, c, texto.size() - de);
    return achado ? static_cast<std::size_t>(static_cast<const char *>(achado) - texto.data()) : texto.size();
}

// Lines end in CR LF, LF or CR; the last line's end makes no empty line.
// Each kind of break is searched for by memchr and its next place kept until
// passed, so a file of one kind is scanned once for the other. The lines
// stand in `texto`.
std::vector<std::string_view> Linhas(std::string_view texto)
{
    std::vector<std::string_view> linhas;
    std::size_t inicio = 0, cr = Proximo(texto, '\r', 0), lf = Proximo(texto, '\n', 0);
    while (inicio < texto.size()) {
        if (cr < inicio)
            cr = Proximo(texto, '\r', inicio);
        if (lf < inicio)
            lf = Proximo(texto, '\n', inicio);
        const std::size_t fim = std::min(cr, lf);
        linhas.emplace_back(texto.substr(inicio, fim - inicio));
        inicio = fim + (texto.compare(fim, 2, "\r\n") == 0 ? 2 : 1);
    }
    return linhas;
}

void GravarArquivo(const std::string &nome, const std::vector<std::string> &linhas)
{
    std::ofstream arquivo(nome, std::ios::binary | std::ios::trunc);
    for (const std::string &linha : linhas)
        arquivo << linha << "\r\n";
    arquivo.close();
    if (!arquivo)
        throw EgbCobranca(Mensagem("Não foi possível gravar o arquivo %s", {nome}));
}

} // namespace

bool TgbCobranca::GerarRemessa()
{
    if (Titulos.Count() == 0)
        throw EgbCobranca("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia");
    if (TipoMovimento != tmRemessa && TipoMovimento != tmRemessaTeste)
        TipoMovimento = tmRemessa;
    std::vector<std::string> remessa;
    if (!BancoDoCodigo(Titulos[0].CodigoBanco(), kSemBanco).GerarRemessa(*this, remessa))
        return false;
    GravarArquivo(NomeArquivo, remessa);
    return true;
}

bool TgbCobranca::LerRetorno()
{
    // Empties the list; the bank's reader gives its titles' memory to the new ones.
    TgbReleituraTitulos releitura(Titulos);
    const std::string texto = EmLatin1(LerArquivo(NomeArquivo));
    const std::vector<std::string_view> retorno = Linhas(texto);
    if (retorno.size() <= 2)
        return false;
    const std::string_view cabecalho = retorno.front();
    std::string_view banco;
    if (cabecalho.size() == 240) {
        LayoutArquivo = laCNAB240;
        if (cabecalho[142] != '2')
            throw EgbCobranca(NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB240");
        banco = cabecalho.substr(0, 3);
    } else if (cabecalho.size() == 400) {
        LayoutArquivo = laCNAB400;
        if (!cabecalho.starts_with("02RETORNO01COBRANCA"))
            throw EgbCobranca(NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB400");
        banco = cabecalho.substr(76, 3);
    } else {
        LayoutArquivo = laOutro;
        throw EgbCobranca(NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400");
    }
    TipoMovimento = tmRetorno;
    return BancoDoCodigo(banco, kSemBanco).LerRegistrosRetorno(*this, retorno);
}

} // namespace dedadide
