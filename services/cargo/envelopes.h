#pragma once
// The result and page envelopes of ZOZ.WebService, the answer of every
// operation of the cargo service. A result envelope carries the outcome of a
// call (success, message code and text, date as text) around the operation's
// payload `Objeto`; a page envelope one page of a longer list and the total
// number of records, and travels as the payload of a result envelope. A
// member's XML name is the family's prefix, its payload's XML name and a
// suffix fixed by the payload's namespace.

#include "services/cargo/namespaces.h"

// The two shapes, one row per member: the member's XML name (also its name
// here), then its payload's type and occurrence, or its items' array type.
#define TAVOLIN_RETORNO_OF(nome, objeto, ocorrencia)                                                                  \
    constinit const ::tavolin::soap::Contrato nome{::tavolin::cargo::zoz_webservice::ns, #nome,                        \
        {{"CodigoMensagem", ::tavolin::soap::xs::int_, ::tavolin::soap::opt},                                          \
         {"DataRetorno", ::tavolin::soap::xs::string, ::tavolin::soap::opt_nil},                                       \
         {"Mensagem", ::tavolin::soap::xs::string, ::tavolin::soap::opt_nil},                                          \
         {"Objeto", objeto, ocorrencia},                                                                               \
         {"Status", ::tavolin::soap::xs::boolean, ::tavolin::soap::opt}}}

#define TAVOLIN_PAGINACAO_OF(nome, itens)                                                                             \
    constinit const ::tavolin::soap::Contrato nome{::tavolin::cargo::zoz_webservice::ns, #nome,                        \
        {{"Itens", itens, ::tavolin::soap::opt_nil},                                                                   \
         {"NumeroTotalDeRegistro", ::tavolin::soap::xs::int_, ::tavolin::soap::opt}}}

// A member in a unit's type list: its type class bears its XML name followed
// by 2, its element class the XML name. _DE names a member declared in
// another C++ namespace than the cargo service's.
#define TAVOLIN_CLASSES_ENVELOPE_DE(escopo, nome) {#nome "2", escopo::nome, #nome}
#define TAVOLIN_CLASSES_ENVELOPE(nome) TAVOLIN_CLASSES_ENVELOPE_DE(::tavolin::cargo::zoz_webservice, nome)

namespace tavolin::cargo {

namespace zoz_webservice {
extern const Contrato RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU, PaginacaoOfProtocolosoGuvdyq5,
    RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU, PaginacaoOfint, RetornoOfPaginacaoOfint51p1vPsU,
    RetornoOfArrayOfDocumentacaooGuvdyq5, RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU,
    PaginacaoOfModeloVeicularYCIsJlsP, RetornoOfProtocolosVQbIXuKl, RetornoOfArrayOfCargaSituacaoVQbIXuKl,
    RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl, RetornoOfArrayOfCargaIntegracaoVQbIXuKl,
    RetornoOfCargaCancelamentoVQbIXuKl, RetornoOfAgrupamentoCargaYCIsJlsP, PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H,
    RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU, RetornoOfCargaVQbIXuKl, PaginacaoOfValePedagioVQbIXuKl,
    RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU, RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU,
    RetornoOfCargapqvO6z3K, RetornoOfArrayOfstringuHEDJ7Dj, RetornoOfArrayOfCargaCancelamentog6I2ue_Sm,
    RetornoOfCarregamentoPreCargaYCIsJlsP, RetornoOfArrayOfCargaVQbIXuKl, RetornoOfint, RetornoOfboolean,
    RetornoOfstring, RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU, PaginacaoOfTipoOperacaoYCIsJlsP,
    RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU, RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX,
    PaginacaoOfProtocolosVQbIXuKl, RetornoOfArrayOfProtocolosVQbIXuKl, PaginacaoOfTipoCargaEmbarcadorYCIsJlsP,
    RetornoOfArrayOfRateioFreteProdutoknUzgH84, RetornoOfArrayOfEDINotfisYCIsJlsP, PaginacaoOfCarregamentoYCIsJlsP;
} // namespace zoz_webservice

// The unit's classes of these types, in its declaration order.
extern const ListaDeTipos kTiposEnvelopes;

} // namespace tavolin::cargo
