#include "services/documents/WSIntegracaoSafeTrace.h"

#include "services/documents/Provedores.h"

namespace tavolin::documents::safetrace {

using namespace soap;

namespace {

// The provider's namespace ends in a slash; its encoding is written in upper
// case and its action is empty.
constinit const Interface LeitorCarnesWS{
    "LeitorCarnesWS", "", configurado(nsSafeTrace), "UTF-8", nullptr, {ioDocument}, RegistroOperacoes::nenhuma,
    {
        {"xml", {{"xml", xs::string}, {"codigoEmpresa", xs::string}, {"senha", xs::string}}, xs::string},
    }};

constinit const DeclaracaoUnidade kWSIntegracaoSafeTrace{"WSIntegracaoSafeTrace", {&LeitorCarnesWS}, {}};

} // namespace

} // namespace tavolin::documents::safetrace

namespace tavolin::documents {

constinit soap::Unidade WSIntegracaoSafeTrace{safetrace::kWSIntegracaoSafeTrace};

} // namespace tavolin::documents
