#include "services/documents/WS_PamCard.h"

#include "services/documents/Provedores.h"

namespace tavolin::documents::pamcard {

using namespace soap;

namespace {

// The provider's package namespace; every element below the operation is
// written without it.
constexpr Namespace nsServico = configurado(nsPamCard);

extern const Contrato fieldTO;

// The pairs: the request's `fields` and the operation's result.
constinit const Arranjo responseTO{nsServico, "responseTO", fieldTO};

constinit const Contrato requestTO{nsServico, "requestTO", {
    {"context", xs::string, opt | unqualified},
    {"fields", responseTO, opt_nil | unbounded | unqualified, "fields"},
}};

constinit const Contrato fieldTO{nsServico, "fieldTO", {
    {"key", xs::string, opt | unqualified},
    {"value", xs::string, opt | unqualified},
}};

// No encoding and an empty action; the result element is `return`, which
// may be absent, holding its pairs as elements named `fields`.
constinit const Interface WSTransacional{
    "WSTransacional", "", nsServico, "", nullptr, {ioDocument}, RegistroOperacoes::proprio,
    {
        {"execute", {{"arg0", requestTO, unqualified}}, responseTO,
         {"return", opt | unqualified, unqualified, false, "fields"}},
    }};

constinit const ListaDeTipos kTipos = {
    {"responseTO", responseTO},
    {"requestTO", requestTO},
    {"fieldTO", fieldTO},
};

constinit const DeclaracaoUnidade kWS_PamCard{"WS_PamCard", {&WSTransacional}, {&kTipos}};

} // namespace

} // namespace tavolin::documents::pamcard

namespace tavolin::documents {

constinit soap::Unidade WS_PamCard{pamcard::kWS_PamCard};

} // namespace tavolin::documents
