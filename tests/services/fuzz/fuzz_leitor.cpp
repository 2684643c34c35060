// libFuzzer target for the SOAP reader: any bytes, read as a response of the
// test contracts' operations or as one of their records, under the default
// limits or small ones, end in a value or in an ErroSoap, never in a crash, a
// leak or a hang.
#include "contratos_teste.h"
#include "services/cargo/soap/Mensagens.h"

#include <cstddef>
#include <cstdint>

using namespace teste;

namespace {

struct Ambiente {
    TInvokableClassRegistry interfaces;
    TRemotableTypeRegistry tipos;
    Unidade unidade{kUnidadeTeste};
    Ambiente() { unidade.Inicializa({interfaces, tipos}); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho)
{
    static Ambiente a;
    const Registros registros{a.interfaces, a.tipos};
    if (tamanho == 0)
        return 0;
    // The first byte picks what the rest is read as (its two low bits) and
    // under which limits (the next bit: the defaults, or limits so small that
    // short inputs reach each of them), so that one corpus reaches every
    // reader and every limit.
    static const LimitesLeitura pequenos{4096, 512, 256, 8, 8, 64};
    const LimitesLeitura &limites = dados[0] & 4 ? pequenos : limitesLeitura();
    const QByteArray xml(reinterpret_cast<const char *>(dados) + 1, qsizetype(tamanho) - 1);
    try {
        switch (dados[0] % 4) {
        case 0: LeResposta(a.unidade.interface(u"ICadastro"), u"BuscarPessoa", xml, registros, limites); break;
        case 1: LeResposta(a.unidade.interface(u"IExecuta"), u"execute", xml, registros, limites); break;
        case 2: LeRegistro(xml, a.unidade.classe(u"Agencia2"), registros, limites); break;
        default: LeRegistro(xml, a.unidade.classe(u"Esquema"), registros, limites); break;
        }
    } catch (const ErroSoap &) {
    }
    return 0;
}
