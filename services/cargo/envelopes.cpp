#include "services/cargo/envelopes.h"
#include "services/cargo/carga.h"
#include "services/cargo/enumeradores.h"
#include "services/cargo/integracao_carga.h"
#include "services/cargo/namespaces_menores.h"
#include "services/cargo/pedido.h"
#include "services/cargo/soap/Serializacao.h"
#include "services/cargo/webservice_carga.h"

namespace tavolin::cargo {

namespace zoz_webservice {

TAVOLIN_RETORNO_OF(RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU, PaginacaoOfProtocolosVQbIXuKl, opt_nil);
TAVOLIN_PAGINACAO_OF(PaginacaoOfProtocolosoGuvdyq5, embarcador_documentos::ArrayOfProtocolos);
TAVOLIN_RETORNO_OF(RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU, PaginacaoOfProtocolosoGuvdyq5, opt_nil);
TAVOLIN_PAGINACAO_OF(PaginacaoOfint, serializacao::ArrayOfint);
TAVOLIN_RETORNO_OF(RetornoOfPaginacaoOfint51p1vPsU, PaginacaoOfint, opt_nil);
TAVOLIN_RETORNO_OF(RetornoOfArrayOfDocumentacaooGuvdyq5, embarcador_documentos::ArrayOfDocumentacao, opt_nil);
TAVOLIN_RETORNO_OF(RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU,
                   PaginacaoOfTipoCargaEmbarcadorYCIsJlsP, opt_nil);
TAVOLIN_PAGINACAO_OF(PaginacaoOfModeloVeicularYCIsJlsP, embarcador_carga::ArrayOfModeloVeicular);
TAVOLIN_RETORNO_OF(RetornoOfProtocolosVQbIXuKl, webservice_carga::Protocolos, opt_nil);
TAVOLIN_RETORNO_OF(RetornoOfArrayOfCargaSituacaoVQbIXuKl, webservice_carga::ArrayOfCargaSituacao, opt_nil);
TAVOLIN_RETORNO_OF(RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl,
                   webservice_carga::ArrayOfCargaAgrupadaAguardandoIntegracao, opt_nil);
TAVOLIN_RETORNO_OF(RetornoOfArrayOfCargaIntegracaoVQbIXuKl, webservice_carga::ArrayOfCargaIntegracao, opt_nil);
TAVOLIN_RETORNO_OF(RetornoOfCargaCancelamentoVQbIXuKl, webservice_carga::CargaCancelamento, opt_nil);
TAVOLIN_RETORNO_OF(RetornoOfAgrupamentoCargaYCIsJlsP, embarcador_carga::AgrupamentoCarga, opt_nil);
TAVOLIN_PAGINACAO_OF(PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H, webservice_pedido::ArrayOfRetornoAlteracaoPedido);
TAVOLIN_RETORNO_OF(RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU, PaginacaoOfValePedagioVQbIXuKl, opt_nil);
TAVOLIN_RETORNO_OF(RetornoOfCargaVQbIXuKl, webservice_carga::Carga, opt_nil);
TAVOLIN_PAGINACAO_OF(PaginacaoOfValePedagioVQbIXuKl, webservice_carga::ArrayOfValePedagio);
TAVOLIN_RETORNO_OF(RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU,
                   PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H, opt_nil);
TAVOLIN_RETORNO_OF(RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU, PaginacaoOfCarregamentoYCIsJlsP, opt_nil);
TAVOLIN_RETORNO_OF(RetornoOfCargapqvO6z3K, webservice_carga_resumo::Carga, opt_nil);
TAVOLIN_RETORNO_OF(RetornoOfArrayOfstringuHEDJ7Dj, serializacao::ArrayOfstring, opt_nil);
TAVOLIN_RETORNO_OF(RetornoOfArrayOfCargaCancelamentog6I2ue_Sm,
                   webservice_cargacancelamento::ArrayOfCargaCancelamento, opt_nil);
TAVOLIN_RETORNO_OF(RetornoOfCarregamentoPreCargaYCIsJlsP, embarcador_carga::CarregamentoPreCarga, opt_nil);
TAVOLIN_RETORNO_OF(RetornoOfArrayOfCargaVQbIXuKl, webservice_carga::ArrayOfCarga, opt_nil);
TAVOLIN_RETORNO_OF(RetornoOfint, xs::int_, opt);
TAVOLIN_RETORNO_OF(RetornoOfboolean, xs::boolean, opt);
TAVOLIN_RETORNO_OF(RetornoOfstring, xs::string, opt_nil);
TAVOLIN_RETORNO_OF(RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU, PaginacaoOfModeloVeicularYCIsJlsP, opt_nil);
TAVOLIN_PAGINACAO_OF(PaginacaoOfTipoOperacaoYCIsJlsP, embarcador_carga::ArrayOfTipoOperacao);
TAVOLIN_RETORNO_OF(RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU, PaginacaoOfTipoOperacaoYCIsJlsP, opt_nil);
TAVOLIN_RETORNO_OF(RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX,
                   embarcador_enumeradores::RetornoSolicitacaoCancelamento, opt);
TAVOLIN_PAGINACAO_OF(PaginacaoOfProtocolosVQbIXuKl, webservice_carga::ArrayOfProtocolos);
TAVOLIN_RETORNO_OF(RetornoOfArrayOfProtocolosVQbIXuKl, webservice_carga::ArrayOfProtocolos, opt_nil);
TAVOLIN_PAGINACAO_OF(PaginacaoOfTipoCargaEmbarcadorYCIsJlsP, embarcador_carga::ArrayOfTipoCargaEmbarcador);
TAVOLIN_RETORNO_OF(RetornoOfArrayOfRateioFreteProdutoknUzgH84, embarcador_pedido::ArrayOfRateioFreteProduto, opt_nil);
TAVOLIN_RETORNO_OF(RetornoOfArrayOfEDINotfisYCIsJlsP, embarcador_carga::ArrayOfEDINotfis, opt_nil);
TAVOLIN_PAGINACAO_OF(PaginacaoOfCarregamentoYCIsJlsP, embarcador_carga::ArrayOfCarregamento);

} // namespace zoz_webservice

constinit const ListaDeTipos kTiposEnvelopes = {
    TAVOLIN_CLASSES_ENVELOPE(RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU),
    TAVOLIN_CLASSES_ENVELOPE(PaginacaoOfProtocolosoGuvdyq5),
    TAVOLIN_CLASSES_ENVELOPE(RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU),
    TAVOLIN_CLASSES_ENVELOPE(PaginacaoOfint),
    TAVOLIN_CLASSES_ENVELOPE(RetornoOfPaginacaoOfint51p1vPsU),
    TAVOLIN_CLASSES_ENVELOPE(RetornoOfArrayOfDocumentacaooGuvdyq5),
    TAVOLIN_CLASSES_ENVELOPE(RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU),
    TAVOLIN_CLASSES_ENVELOPE(PaginacaoOfModeloVeicularYCIsJlsP),
    TAVOLIN_CLASSES_ENVELOPE(RetornoOfProtocolosVQbIXuKl),
    TAVOLIN_CLASSES_ENVELOPE(RetornoOfArrayOfCargaSituacaoVQbIXuKl),
    TAVOLIN_CLASSES_ENVELOPE(RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl),
    TAVOLIN_CLASSES_ENVELOPE(RetornoOfArrayOfCargaIntegracaoVQbIXuKl),
    TAVOLIN_CLASSES_ENVELOPE(RetornoOfCargaCancelamentoVQbIXuKl),
    TAVOLIN_CLASSES_ENVELOPE(RetornoOfAgrupamentoCargaYCIsJlsP),
    TAVOLIN_CLASSES_ENVELOPE(PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H),
    TAVOLIN_CLASSES_ENVELOPE(RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU),
    TAVOLIN_CLASSES_ENVELOPE(RetornoOfCargaVQbIXuKl),
    TAVOLIN_CLASSES_ENVELOPE(PaginacaoOfValePedagioVQbIXuKl),
    TAVOLIN_CLASSES_ENVELOPE(RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU),
    TAVOLIN_CLASSES_ENVELOPE(RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU),
    TAVOLIN_CLASSES_ENVELOPE(RetornoOfCargapqvO6z3K),
    TAVOLIN_CLASSES_ENVELOPE(RetornoOfArrayOfstringuHEDJ7Dj),
    TAVOLIN_CLASSES_ENVELOPE(RetornoOfArrayOfCargaCancelamentog6I2ue_Sm),
    TAVOLIN_CLASSES_ENVELOPE(RetornoOfCarregamentoPreCargaYCIsJlsP),
    TAVOLIN_CLASSES_ENVELOPE(RetornoOfArrayOfCargaVQbIXuKl),
    TAVOLIN_CLASSES_ENVELOPE(RetornoOfint),
    TAVOLIN_CLASSES_ENVELOPE(RetornoOfboolean),
    TAVOLIN_CLASSES_ENVELOPE(RetornoOfstring),
    TAVOLIN_CLASSES_ENVELOPE(RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU),
    TAVOLIN_CLASSES_ENVELOPE(PaginacaoOfTipoOperacaoYCIsJlsP),
    TAVOLIN_CLASSES_ENVELOPE(RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU),
    TAVOLIN_CLASSES_ENVELOPE(RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX),
    TAVOLIN_CLASSES_ENVELOPE(PaginacaoOfProtocolosVQbIXuKl),
    TAVOLIN_CLASSES_ENVELOPE(RetornoOfArrayOfProtocolosVQbIXuKl),
    TAVOLIN_CLASSES_ENVELOPE(PaginacaoOfTipoCargaEmbarcadorYCIsJlsP),
    TAVOLIN_CLASSES_ENVELOPE(RetornoOfArrayOfRateioFreteProdutoknUzgH84),
    TAVOLIN_CLASSES_ENVELOPE(RetornoOfArrayOfEDINotfisYCIsJlsP),
    TAVOLIN_CLASSES_ENVELOPE(PaginacaoOfCarregamentoYCIsJlsP),
};

} // namespace tavolin::cargo
