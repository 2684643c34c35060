#pragma once
// The records that the cargo service exchanges around its loads: protocol
// numbers and look-up keys, loads with their orders and invoices, situation
// and grouped loads, freight pre-calculation, route, toll vouchers, transport
// and container data, bookings, cancellation details; the load grouping, the
// load summary, the fit-in loading, the yard stage and the code-and-description
// records of the root namespace.
//
// The booking contracts keep the service's own field order and have no
// optional field: every element is always written.

#include "services/cargo/namespaces.h"

namespace tavolin::cargo {

namespace webservice_carga {
extern const Contrato AjusteDatasPedido, Booking, BookingContainer, BookingContainerDetails, BookingPortage,
    BookingPortageCargoDetails, BookingPortageFreight, BookingPortageRoutingInformation, BookingStatus,
    BookingStatusAir, BookingStatusMaritme, Carga, CargaAgrupadaAguardandoIntegracao, CargaAtualizacaoRolagem,
    CargaCancelamento, CargaDocumentos, CargaFilhaAguardandoIntegracao, CargaIntegracaoCompleta, CargaPreCalculoFrete,
    CargaPreCalculoFreteDadosPedido, CargaRotaFrete, CargaSituacao, CodigosIntegracao, DadosTransporte,
    EmbarqueContainer, NotaFiscal, Pedido, PostagemCorreios, PracaValePedagio, Protocolos, RetornoBooking, ValePedagio;
extern const Arranjo ArrayOfCarga, ArrayOfCargaAgrupadaAguardandoIntegracao, ArrayOfCargaFilhaAguardandoIntegracao,
    ArrayOfCargaPreCalculoFreteDadosPedido, ArrayOfCargaSituacao, ArrayOfNotaFiscal, ArrayOfPedido,
    ArrayOfPostagemCorreios, ArrayOfPracaValePedagio, ArrayOfProtocolos, ArrayOfValePedagio;
} // namespace webservice_carga

namespace webservice_carga_agrupamento {
extern const Contrato Agrupador, PedidoAgrupamento, Roteirizacao;
extern const Arranjo ArrayOfPedidoAgrupamento, ArrayOfRoteirizacao;
} // namespace webservice_carga_agrupamento

namespace webservice_carga_resumo {
extern const Contrato Carga, Documento, Pedido;
extern const Arranjo ArrayOfDocumento, ArrayOfPedido;
} // namespace webservice_carga_resumo

namespace webservice_carregamento_encaixeretira {
extern const Contrato Carregamento, Pedido, Produto;
extern const Arranjo ArrayOfPedido, ArrayOfProduto;
} // namespace webservice_carregamento_encaixeretira

namespace webservice_gestaopatio {
extern const Contrato AtualizacaoStatusEtapa;
extern const Arranjo ArrayOfAtualizacaoStatusEtapa;
} // namespace webservice_gestaopatio

namespace webservice {
extern const Contrato InformacoesAdicionais, MesoRegiao, TipoDT, TipoPercurso, UnidadeNegocio;
} // namespace webservice

// The unit's classes of these types, in its declaration order.
extern const ListaDeTipos kTiposCargaWebService;

} // namespace tavolin::cargo
