// libFuzzer target for one return reader: any bytes, read as the lines of a
// return file, end in titles or in an EgbCobranca, never in a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gbCobBanco.h"

namespace {

std::vector<std::string> Linhas(const std::uint8_t *dados, std::size_t tamanho)
{
    std::vector<std::string> linhas(1);
    for (std::size_t i = 0; i < tamanho; ++i) {
        if (dados[i] == '\n')
            linhas.emplace_back();
        else
            linhas.back() += static_cast<char>(dados[i]);
    }
    // The header gets the reader's record length, so that the fuzzer spends
    // its time inside the reader rather than on the length test before it.
    linhas.front().resize(TAMANHO_REGISTRO, ' ');
    return linhas;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho)
{
    using namespace dedadide;
    RegistraBancos();
    TgbCobranca cobranca;
    try {
        ProcurarClasseBanco("TgbBanco" BANCO)->LerRetorno(cobranca, Linhas(dados, tamanho));
    } catch (const EgbCobranca &) {
    }
    return 0;
}
