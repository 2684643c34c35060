#include "services/cargo/webservice_carga.h"
#include "services/cargo/carga.h"
#include "services/cargo/enumeradores.h"
#include "services/cargo/frota.h"
#include "services/cargo/namespaces_menores.h"
#include "services/cargo/nfe.h"
#include "services/cargo/objetos_de_valor.h"
#include "services/cargo/pedido.h"
#include "services/cargo/pessoas.h"
#include "services/cargo/soap/Serializacao.h"
#include "services/cargo/webservice_cte.h"

namespace tavolin::cargo {

namespace webservice_carga {

constinit const Contrato AjusteDatasPedido{ns, "AjusteDatasPedido", {
    {"DataPrevisaoEntrega", xs::string, opt_nil},
    {"DataValidade", xs::string, opt_nil},
    {"ProtocoloPedido", xs::int_, opt},
}};

constinit const Contrato Booking{ns, "Booking", {
    {"ProtocolReferenceIntegration", xs::string, req_nil},
    {"ClientReference", xs::string, req_nil},
    {"Reference", xs::string, req_nil},
    {"ModeOfTransport", xs::int_, req},
    {"TypeOfTransport", xs::int_, req},
    {"Status", BookingStatus, req_nil},
    {"Portage", BookingPortage, req_nil},
    {"Container", BookingContainer, req_nil},
}};

constinit const Contrato BookingContainer{ns, "BookingContainer", {
    {"ContainerDetails", BookingContainerDetails, req_nil},
}};

constinit const Contrato BookingContainerDetails{ns, "BookingContainerDetails", {
    {"EmptyGate", xs::dateTime, req},
    {"TerminalName", xs::string, req_nil},
    {"ContainerAtCY", xs::dateTime, req},
    {"ContainerNumber", xs::string, req_nil},
    {"SealNumber", xs::string, req_nil},
    {"EmptyGateInDestination", xs::dateTime, req},
}};

constinit const Contrato BookingPortage{ns, "BookingPortage", {
    {"Freight", BookingPortageFreight, req_nil},
    {"RoutingInformation", BookingPortageRoutingInformation, req_nil},
    {"CargoDetails", BookingPortageCargoDetails, req_nil},
}};

constinit const Contrato BookingPortageCargoDetails{ns, "BookingPortageCargoDetails", {
    {"TotalNumberOfPackages", xs::int_, req},
}};

constinit const Contrato BookingPortageFreight{ns, "BookingPortageFreight", {
    {"BookingDate", xs::dateTime, req},
    {"BookingNumber", xs::int_, req},
    {"Despachante", xs::string, req_nil},
    {"PortOfLoading", xs::string, req_nil},
    {"PortOfLoadingETS", xs::dateTime, req},
    {"PortOfDischargeETA", xs::dateTime, req},
    {"RevisionOfDeparture", xs::dateTime, req},
    {"Departure", xs::dateTime, req},
    {"RevisionArrival", xs::dateTime, req},
    {"FinalArrival", xs::dateTime, req},
    {"GateOutDestination", xs::dateTime, req},
    {"ShippingLineSCACCode", xs::string, req_nil},
    {"OceanBLNo", xs::string, req_nil},
    {"VoyageNo", xs::string, req_nil},
    {"VesselName", xs::string, req_nil},
    {"ShipmentMovement", xs::int_, req},
    {"CargoDeadline", xs::dateTime, req},
    {"DraftDeadline", xs::dateTime, req},
}};

constinit const Contrato BookingPortageRoutingInformation{ns, "BookingPortageRoutingInformation", {
    {"RoutingCode", xs::int_, req},
    {"VoyageNo", xs::int_, req},
    {"VesselName", xs::string, req_nil},
    {"PortOfoadingLocation", xs::string, req_nil},
    {"PortOfLoading", xs::dateTime, req},
    {"PortOfDischargLocation", xs::string, req_nil},
    {"PortOfDischarge", xs::dateTime, req},
}};

constinit const Contrato BookingStatus{ns, "BookingStatus", {
    {"ShipmentStatus", xs::int_, req},
    {"StatusMaritme", BookingStatusMaritme, req_nil},
    {"StatusAir", BookingStatusAir, req_nil},
}};

constinit const Contrato BookingStatusAir{ns, "BookingStatusAir", {
    {"StatusCode", xs::string, req_nil},
    {"StatusDateTime", xs::dateTime, req},
    {"UTCTimeDifference", xs::string, req_nil},
    {"StatusLocation", xs::string, req_nil},
}};

constinit const Contrato BookingStatusMaritme{ns, "BookingStatusMaritme", {
    {"StatusCode", xs::string, req_nil},
    {"StatusDateTime", xs::dateTime, req},
    {"UTCTimeDifference", xs::string, req_nil},
    {"StatusLocation", xs::string, req_nil},
    {"StatusRemarks", xs::string, req_nil},
}};

constinit const Contrato Carga{ns, "Carga", {
    {"CargaDePreCarga", xs::boolean, opt},
    {"DataCriacaoCarga", xs::string, opt_nil},
    {"DataPrevisaoEntrega", xs::string, opt_nil},
    {"Destino", xs::string, opt_nil},
    {"FilialOrigem", xs::string, opt_nil},
    {"Motoristas", embarcador_carga::ArrayOfMotorista, opt_nil},
    {"NumeroCarga", xs::string, opt_nil},
    {"Origem", xs::string, opt_nil},
    {"Pedidos", ArrayOfPedido, opt_nil},
    {"Protocolo", xs::int_, opt},
    {"TipoCarga", embarcador_carga::TipoCargaEmbarcador, opt_nil},
    {"Transportador", embarcador_pessoas::Empresa, opt_nil},
    {"Veiculo", embarcador_frota::Veiculo, opt_nil},
}};

constinit const Contrato CargaAgrupadaAguardandoIntegracao{ns, "CargaAgrupadaAguardandoIntegracao", {
    {"CargasFilhas", ArrayOfCargaFilhaAguardandoIntegracao, opt_nil},
    {"ProtocoloCarga", xs::int_, opt},
}};

constinit const Contrato CargaAtualizacaoRolagem{ns, "CargaAtualizacaoRolagem", {
    {"Container", embarcador_carga::Container, opt_nil},
    {"Lacre1", xs::string, opt_nil},
    {"Lacre2", xs::string, opt_nil},
    {"Lacre3", xs::string, opt_nil},
    {"NumeroCarga", xs::string, opt_nil},
    {"PortoDestino", embarcador_carga::Porto, opt_nil},
    {"PortoOrigem", embarcador_carga::Porto, opt_nil},
    {"ProtocoloCarga", xs::int_, opt},
    {"TerminalPortoDestino", embarcador_carga::TerminalPorto, opt_nil},
    {"TerminalPortoOrigem", embarcador_carga::TerminalPorto, opt_nil},
    {"Transbordo", embarcador_carga::ArrayOfTransbordo, opt_nil},
    {"Viagem", embarcador_carga::Viagem, opt_nil},
}};

constinit const Contrato CargaCancelamento{ns, "CargaCancelamento", {
    {"DataCancelamento", xs::string, opt_nil},
    {"MotivoCancelamento", xs::string, opt_nil},
    {"MotivoRejeicaoCancelamento", xs::string, opt_nil},
    {"SituacaoCancelamento", embarcador_enumeradores::RetornoSolicitacaoCancelamento, opt},
    {"UsuarioERP", xs::string, opt_nil},
    {"UsuarioRuvadudozevir", xs::string, opt_nil},
}};

constinit const Contrato CargaDocumentos{ns, "CargaDocumentos", {
    {"Conhecimentos", webservice_cte::ArrayOfCTe, opt_nil},
    {"PesoBruto", xs::decimal, opt},
    {"PesoLiquido", xs::decimal, opt},
    {"ProtocoloCarga", xs::int_, opt},
    {"ValorFrete", xs::decimal, opt},
    {"ValorFreteAPagar", xs::decimal, opt},
    {"ValorFreteEmbarcador", xs::decimal, opt},
    {"ValorFreteLiquido", xs::decimal, opt},
    {"ValorICMS", xs::decimal, opt},
}};

constinit const Contrato CargaFilhaAguardandoIntegracao{ns, "CargaFilhaAguardandoIntegracao", {
    {"ProtocoloCarga", xs::int_, opt},
}};

constinit const Contrato CargaIntegracaoCompleta{ns, "CargaIntegracaoCompleta", {
    {"DataCriacaoCarga", xs::string, opt_nil},
    {"FecharCargaAutomaticamente", xs::boolean, opt_nil},
    {"Filial", embarcador_filial::Filial, opt_nil},
    {"NumeroCarga", xs::string, opt_nil},
    {"NumeroPreCarga", xs::string, opt_nil},
    {"Pedidos", ArrayOfPedido, opt_nil},
}};

constinit const Contrato CargaPreCalculoFrete{ns, "CargaPreCalculoFrete", {
    {"DadosPedidos", ArrayOfCargaPreCalculoFreteDadosPedido, opt_nil},
    {"ProtocoloCarga", xs::int_, opt},
    {"ProtocoloTipoOperacao", xs::string, opt_nil},
}};

constinit const Contrato CargaPreCalculoFreteDadosPedido{ns, "CargaPreCalculoFreteDadosPedido", {
    {"PesoCargaPedido", xs::decimal, opt},
    {"ProtocoloPedido", xs::int_, opt},
}};

constinit const Contrato CargaRotaFrete{ns, "CargaRotaFrete", {
    {"Polilinha", xs::string, opt_nil},
    {"ProtocoloCarga", xs::int_, opt},
    {"TempoViagemMinutos", xs::int_, opt},
    {"TipoUltimoPontoRoteirizacao", embarcador_enumeradores::TipoUltimoPontoRoteirizacao, opt_nil},
}};

constinit const Contrato CargaSituacao{ns, "CargaSituacao", {
    {"Mensagem", xs::string, opt_nil},
    {"NumeroCarga", xs::string, opt_nil},
    {"ProtocoloCarga", xs::int_, opt},
    {"SituacaoCarga", embarcador_enumeradores::SituacaoCarga, opt},
}};

constinit const Contrato CodigosIntegracao{ns, "CodigosIntegracao", {
    {"CodigoIntegracaoFilial", xs::string, opt_nil},
    {"NumeroCarga", xs::string, opt_nil},
    {"NumeroPedidoEmbarcador", xs::string, opt_nil},
}};

constinit const Contrato DadosTransporte{ns, "DadosTransporte", {
    {"Motoristas", embarcador_carga::ArrayOfMotorista, opt_nil},
    {"NumeroCarga", xs::string, opt_nil},
    {"ProtocoloCarga", xs::int_, opt},
    {"Reboque1", embarcador_frota::Veiculo, opt_nil},
    {"Reboque2", embarcador_frota::Veiculo, opt_nil},
    {"Transportador", embarcador_pessoas::Empresa, opt_nil},
    {"Veiculo", embarcador_frota::Veiculo, opt_nil},
}};

constinit const Contrato EmbarqueContainer{ns, "EmbarqueContainer", {
    {"CodigoIntegracaoContainer", xs::string, opt_nil},
    {"DataEmbarque", xs::string, opt_nil},
    {"Descricao", xs::string, opt_nil},
}};

constinit const Contrato NotaFiscal{ns, "NotaFiscal", {
    {"Chave", xs::string, opt_nil},
    {"DataEmissao", xs::dateTime, opt},
    {"Destinatario", embarcador_pessoas::Pessoa, opt_nil},
    {"Emitente", embarcador_pessoas::Pessoa, opt_nil},
    {"Numero", xs::int_, opt},
    {"Peso", xs::decimal, opt},
    {"PossuiCTe", xs::boolean, opt},
    {"PossuiNFS", xs::boolean, opt},
    {"PossuiNFSManual", xs::boolean, opt},
    {"Produtos", embarcador_pedido::ArrayOfProduto, opt_nil},
    {"Serie", xs::string, opt_nil},
    {"TipoOperacaoNotaFiscal", embarcador_enumeradores::TipoOperacaoNotaFiscal, opt},
    {"Valor", xs::decimal, opt},
    {"ValorFrete", xs::decimal, opt},
    {"Volumes", xs::int_, opt},
}};

constinit const Contrato Pedido{ns, "Pedido", {
    {"CNPJsDestinatariosNaoAutorizados", serializacao::ArrayOfstring, opt_nil},
    {"CargaRefrigeradaPrecisaEnergia", xs::boolean, opt},
    {"CentroCusto", embarcador_carga::CentroCusto, opt_nil},
    {"CodigoBooking", xs::int_, opt},
    {"CodigoOrdemServico", xs::int_, opt},
    {"Container", embarcador_carga::Container, opt_nil},
    {"ContainerADefinir", xs::boolean, opt},
    {"ContemCargaPerigosa", xs::boolean, opt},
    {"ContemCargaRefrigerada", xs::boolean, opt},
    {"CubagemTotal", xs::decimal, opt},
    {"DataFinalCarregamento", xs::string, opt_nil},
    {"DataInicioCarregamento", xs::string, opt_nil},
    {"DataPrevisaoEntrega", xs::string, opt_nil},
    {"DescricaoCarrierNavioViagem", xs::string, opt_nil},
    {"DescricaoTipoPropostaFeeder", xs::string, opt_nil},
    {"Destinatario", embarcador_pessoas::Pessoa, opt_nil},
    {"Destino", embarcador_localidade::Endereco, opt_nil},
    {"Embarcador", embarcador_pessoas::Pessoa, opt_nil},
    {"EmpresaResponsavel", objetos_de_valor::Empresa, opt_nil},
    {"ExecaoCap", xs::boolean, opt_nil},
    {"Expedidor", embarcador_pessoas::Pessoa, opt_nil},
    {"FormaAverbacaoCTE", dominio_enumeradores::FormaAverbacaoCTE, opt},
    {"NecessitaAverbacao", xs::boolean, opt},
    {"NotasFiscais", ArrayOfNotaFiscal, opt_nil},
    {"NumeroBL", xs::string, opt_nil},
    {"NumeroBooking", xs::string, opt_nil},
    {"NumeroLacre1", xs::string, opt_nil},
    {"NumeroLacre2", xs::string, opt_nil},
    {"NumeroLacre3", xs::string, opt_nil},
    {"NumeroOrdemServico", xs::string, opt_nil},
    {"NumeroPedido", xs::string, opt_nil},
    {"NumeroPedidoEmbarcador", xs::string, opt_nil},
    {"Observacao", xs::string, opt_nil},
    {"ObservacaoLocalEntrega", xs::string, opt_nil},
    {"ObservacaoProposta", xs::string, opt_nil},
    {"Ordem", xs::string, opt_nil},
    {"Origem", embarcador_localidade::Endereco, opt_nil},
    {"PalletAgrupamento", xs::string, opt_nil},
    {"PedidoCancelado", xs::boolean, opt},
    {"PercentualADValorem", xs::decimal, opt},
    {"PesoBruto", xs::decimal, opt},
    {"PortoDestino", embarcador_carga::Porto, opt_nil},
    {"PortoOrigem", embarcador_carga::Porto, opt_nil},
    {"PossuiCTe", xs::boolean, opt},
    {"PossuiNFS", xs::boolean, opt},
    {"PossuiNFSManual", xs::boolean, opt},
    {"Produtos", embarcador_carga::ArrayOfCargaPedidoProduto, opt_nil},
    {"ProdutosPedido", embarcador_pedido::ArrayOfProduto, opt_nil},
    {"PropostaComercial", embarcador_carga::PropostaComercial, opt_nil},
    {"Protocolo", xs::int_, opt},
    {"ProvedorOS", embarcador_pessoas::Pessoa, opt_nil},
    {"QuantidadeConhecimentosTaxaDocumentacao", xs::int_, opt},
    {"QuantidadeContainerBooking", xs::int_, opt},
    {"QuantidadeTipoContainerReserva", xs::int_, opt},
    {"QuantidadeVolumes", xs::int_, opt},
    {"RealizarCobrancaTaxaDocumentacao", xs::boolean, opt},
    {"Recebedor", embarcador_pessoas::Pessoa, opt_nil},
    {"Remetente", embarcador_pessoas::Pessoa, opt_nil},
    {"TaraContainer", xs::int_, opt},
    {"Temperatura", xs::string, opt_nil},
    {"TemperaturaObservacao", xs::string, opt_nil},
    {"TerminalPortoDestino", embarcador_carga::TerminalPorto, opt_nil},
    {"TerminalPortoOrigem", embarcador_carga::TerminalPorto, opt_nil},
    {"TipoCargaEmbarcador", embarcador_carga::TipoCargaEmbarcador, opt_nil},
    {"TipoContainerReserva", embarcador_carga::TipoContainer, opt_nil},
    {"TipoDocumentoAverbacao", dominio_enumeradores::TipoDocumentoAverbacao, opt},
    {"TipoOperacao", embarcador_carga::TipoOperacao, opt_nil},
    {"TipoPagamento", dominio_enumeradores::TipoPagamento, opt},
    {"TipoPropostaFeeder", dominio_enumeradores::TipoPropostaFeeder, opt},
    {"TipoRateio", embarcador_enumeradores::TipoEmissaoCTeDocumentos, opt},
    {"TipoServicoCarga", embarcador_enumeradores::TipoServicoCarga, opt_nil},
    {"TipoTomador", dominio_enumeradores::TipoTomador, opt},
    {"Tomador", embarcador_pessoas::Pessoa, opt_nil},
    {"Transbordo", embarcador_carga::ArrayOfTransbordo, opt_nil},
    {"TransportadoraEmitente", objetos_de_valor::Empresa, opt_nil},
    {"TransportadoraEmitentePedido", embarcador_pessoas::Empresa, opt_nil},
    {"UsarOutroEnderecoDestino", xs::boolean, opt},
    {"UsarOutroEnderecoOrigem", xs::boolean, opt},
    {"ValidarNumeroContainer", xs::boolean, opt},
    {"ValorDescarga", xs::decimal, opt},
    {"ValorFrete", embarcador_frete::FreteValor, opt_nil},
    {"ValorFreteCalculado", xs::boolean, opt},
    {"ValorPedagio", xs::decimal, opt},
    {"ValorTaxaDocumento", xs::decimal, opt},
    {"ValorTotalPaletes", xs::decimal, opt},
    {"Viagem", embarcador_carga::Viagem, opt_nil},
    {"ViagemJaFoiFinalizada", xs::boolean, opt},
    {"ViagemLongoCurso", embarcador_carga::Viagem, opt_nil},
}};

constinit const Contrato PostagemCorreios{ns, "PostagemCorreios", {
    {"NumeroEtiqueta", xs::string, opt_nil},
    {"NumeroPedidoEmbarcador", xs::string, opt_nil},
    {"PLP", xs::string, opt_nil},
}};

constinit const Contrato PracaValePedagio{ns, "PracaValePedagio", {
    {"CodigoPraca", xs::int_, opt},
    {"ConcessionariaCodigo", xs::int_, opt},
    {"ConcessionariaNome", xs::string, opt_nil},
    {"NomePraca", xs::string, opt_nil},
    {"NomeRodovia", xs::string, opt_nil},
    {"Valor", xs::decimal, opt},
}};

constinit const Contrato Protocolos{ns, "Protocolos", {
    {"Destinatario", embarcador_pessoas::Pessoa, opt_nil},
    {"ParametroIdentificacaoCliente", xs::string, opt_nil},
    {"RastreamentoPedido", xs::string, opt_nil},
    {"Remetente", embarcador_pessoas::Pessoa, opt_nil},
    {"protocoloIntegracaoCarga", xs::int_, opt},
    {"protocoloIntegracaoPedido", xs::int_, opt},
}};

constinit const Contrato RetornoBooking{ns, "RetornoBooking", {
    {"CodigoMensagem", xs::int_, opt},
    {"Mensagem", xs::string, opt_nil},
    {"ProtocoloReferencia", xs::string, opt_nil},
    {"Status", xs::boolean, opt},
}};

constinit const Contrato ValePedagio{ns, "ValePedagio", {
    {"CompraComEixosSuspensos", xs::boolean, opt},
    {"NumeroValePedagio", xs::string, opt_nil},
    {"Observacao", xs::string, opt_nil},
    {"PracasValePedagio", ArrayOfPracaValePedagio, opt_nil},
    {"ProtocoloCarga", xs::int_, opt},
    {"QuantidadeEixos", xs::int_, opt},
    {"TipoIntegradora", embarcador_enumeradores::TipoIntegracao, opt},
    {"ValorTotalValePedagio", xs::decimal, opt},
}};

constinit const Arranjo ArrayOfCarga{ns, "ArrayOfCarga", Carga};
constinit const Arranjo ArrayOfCargaAgrupadaAguardandoIntegracao{ns, "ArrayOfCargaAgrupadaAguardandoIntegracao",
    CargaAgrupadaAguardandoIntegracao};
constinit const Arranjo ArrayOfCargaFilhaAguardandoIntegracao{ns, "ArrayOfCargaFilhaAguardandoIntegracao",
    CargaFilhaAguardandoIntegracao};
constinit const Arranjo ArrayOfCargaPreCalculoFreteDadosPedido{ns, "ArrayOfCargaPreCalculoFreteDadosPedido",
    CargaPreCalculoFreteDadosPedido};
constinit const Arranjo ArrayOfCargaSituacao{ns, "ArrayOfCargaSituacao", CargaSituacao};
constinit const Arranjo ArrayOfNotaFiscal{ns, "ArrayOfNotaFiscal", NotaFiscal};
constinit const Arranjo ArrayOfPedido{ns, "ArrayOfPedido", Pedido};
constinit const Arranjo ArrayOfPostagemCorreios{ns, "ArrayOfPostagemCorreios", PostagemCorreios};
constinit const Arranjo ArrayOfPracaValePedagio{ns, "ArrayOfPracaValePedagio", PracaValePedagio};
constinit const Arranjo ArrayOfProtocolos{ns, "ArrayOfProtocolos", Protocolos};
constinit const Arranjo ArrayOfValePedagio{ns, "ArrayOfValePedagio", ValePedagio};

} // namespace webservice_carga

namespace webservice_carga_agrupamento {

constinit const Contrato Agrupador{ns, "Agrupador", {
    {"CodigoAgrupador", xs::string, opt_nil},
    {"DataPrevisaoInicioViagem", xs::string, opt_nil},
    {"Pedidos", ArrayOfPedidoAgrupamento, opt_nil},
    {"Roteirizacao", ArrayOfRoteirizacao, opt_nil},
    {"TipoViagem", xs::string, opt_nil},
    {"Transportadora", embarcador_pessoas::Empresa, opt_nil},
    {"Veiculo", embarcador_frota::Veiculo, opt_nil},
}};

constinit const Contrato PedidoAgrupamento{ns, "PedidoAgrupamento", {
    {"DataCarregamento", xs::string, opt_nil},
    {"DataPrevisaoEntrega", xs::string, opt_nil},
    {"Expedidor", embarcador_pessoas::Pessoa, opt_nil},
    {"IDIntegracao", xs::int_, opt},
    {"NotasFiscal", embarcador_nfe::ArrayOfNotaFiscal, opt_nil},
    {"NumeroCarga", xs::string, opt_nil},
    {"NumeroPedido", xs::string, opt_nil},
    {"PedidoDeEncaixe", xs::boolean, opt},
    {"Recebedor", embarcador_pessoas::Pessoa, opt_nil},
    {"Reentrega", xs::boolean, opt},
}};

constinit const Contrato Roteirizacao{ns, "Roteirizacao", {
    {"DataInicioDescarregamento", xs::string, opt_nil},
    {"DataPrevisaoChegada", xs::string, opt_nil},
    {"Destinatario", embarcador_pessoas::Pessoa, opt_nil},
    {"IdEntrega", xs::string, opt_nil},
    {"JanelaDeRecebimento", xs::string, opt_nil},
    {"Sequencia", xs::int_, opt},
    {"TempoDescarregamentoMinutos", xs::int_, opt},
}};

constinit const Arranjo ArrayOfPedidoAgrupamento{ns, "ArrayOfPedidoAgrupamento", PedidoAgrupamento};
constinit const Arranjo ArrayOfRoteirizacao{ns, "ArrayOfRoteirizacao", Roteirizacao};

} // namespace webservice_carga_agrupamento

namespace webservice_carga_resumo {

constinit const Contrato Carga{ns, "Carga", {
    {"NumeroCarga", xs::string, opt_nil},
    {"Pedidos", ArrayOfPedido, opt_nil},
    {"Protocolo", xs::int_, opt},
    {"Situacao", xs::string, opt_nil},
}};

constinit const Contrato Documento{ns, "Documento", {
    {"ChaveCTe", xs::string, opt_nil},
    {"CodigoMensagem", xs::string, opt_nil},
    {"Mensagem", xs::string, opt_nil},
    {"Status", xs::string, opt_nil},
}};

constinit const Contrato Pedido{ns, "Pedido", {
    {"CTe", ArrayOfDocumento, opt_nil},
    {"NFSe", ArrayOfDocumento, opt_nil},
    {"NumeroPedidoEmbarcador", xs::string, opt_nil},
    {"Protocolo", xs::int_, opt},
}};

constinit const Arranjo ArrayOfDocumento{ns, "ArrayOfDocumento", Documento};
constinit const Arranjo ArrayOfPedido{ns, "ArrayOfPedido", Pedido};

} // namespace webservice_carga_resumo

namespace webservice_carregamento_encaixeretira {

constinit const Contrato Carregamento{ns, "Carregamento", {
    {"DataHoraEncaixe", xs::string, opt_nil},
    {"Filial", embarcador_filial::Filial, opt_nil},
    {"ModeloVeicular", embarcador_carga::ModeloVeicular, opt_nil},
    {"Motorista", embarcador_carga::Motorista, opt_nil},
    {"Pedidos", ArrayOfPedido, opt_nil},
    {"TipoCarga", embarcador_carga::TipoCargaEmbarcador, opt_nil},
    {"TipoOperacao", embarcador_carga::TipoOperacao, opt_nil},
    {"Transportador", embarcador_pessoas::Empresa, opt_nil},
    {"Veiculo", embarcador_frota::Veiculo, opt_nil},
}};

constinit const Contrato Pedido{ns, "Pedido", {
    {"CodigoIntegracao", xs::int_, opt},
    {"IdLote", xs::int_, opt},
    {"IdProposta", xs::int_, opt},
    {"Produtos", ArrayOfProduto, opt_nil},
}};

constinit const Contrato Produto{ns, "Produto", {
    {"CodigoIntegracao", xs::string, opt_nil},
    {"Peso", xs::decimal, opt},
    {"Quantidade", xs::decimal, opt},
}};

constinit const Arranjo ArrayOfPedido{ns, "ArrayOfPedido", Pedido};
constinit const Arranjo ArrayOfProduto{ns, "ArrayOfProduto", Produto};

} // namespace webservice_carregamento_encaixeretira

namespace webservice_gestaopatio {

constinit const Contrato AtualizacaoStatusEtapa{ns, "AtualizacaoStatusEtapa", {
    {"Data", xs::string, opt_nil},
    {"Hora", xs::string, opt_nil},
    {"Status", xs::string, opt_nil},
}};

constinit const Arranjo ArrayOfAtualizacaoStatusEtapa{ns, "ArrayOfAtualizacaoStatusEtapa", AtualizacaoStatusEtapa};

} // namespace webservice_gestaopatio

namespace webservice {

constinit const Contrato InformacoesAdicionais{ns, "InformacoesAdicionais", {
    {"GlobalStatus", xs::string, opt_nil},
}};

constinit const Contrato MesoRegiao{ns, "MesoRegiao", {
    {"CodigoIntegracao", xs::string, opt_nil},
    {"Descricao", xs::string, opt_nil},
}};

constinit const Contrato TipoDT{ns, "TipoDT", {
    {"CodigoIntegracao", xs::string, opt_nil},
    {"Descricao", xs::string, opt_nil},
}};

constinit const Contrato TipoPercurso{ns, "TipoPercurso", {
    {"Codigo", xs::int_, opt},
    {"Descricao", xs::string, opt_nil},
}};

constinit const Contrato UnidadeNegocio{ns, "UnidadeNegocio", {
    {"CodigoIntegracao", xs::string, opt_nil},
    {"Descricao", xs::string, opt_nil},
}};

} // namespace webservice

constinit const ListaDeTipos kTiposCargaWebService = {
    {"AjusteDatasPedido2", webservice_carga::AjusteDatasPedido, "AjusteDatasPedido"},
    {"Booking2", webservice_carga::Booking, "Booking"},
    {"BookingContainer2", webservice_carga::BookingContainer, "BookingContainer"},
    {"BookingContainerDetails2", webservice_carga::BookingContainerDetails, "BookingContainerDetails"},
    {"BookingPortage2", webservice_carga::BookingPortage, "BookingPortage"},
    {"BookingPortageCargoDetails2", webservice_carga::BookingPortageCargoDetails, "BookingPortageCargoDetails"},
    {"BookingPortageFreight2", webservice_carga::BookingPortageFreight, "BookingPortageFreight"},
    {"BookingPortageRoutingInformation2", webservice_carga::BookingPortageRoutingInformation,
     "BookingPortageRoutingInformation"},
    {"BookingStatus2", webservice_carga::BookingStatus, "BookingStatus"},
    {"BookingStatusAir2", webservice_carga::BookingStatusAir, "BookingStatusAir"},
    {"BookingStatusMaritme2", webservice_carga::BookingStatusMaritme, "BookingStatusMaritme"},
    {"Carga4", webservice_carga::Carga, "Carga2"},
    {"CargaAgrupadaAguardandoIntegracao2", webservice_carga::CargaAgrupadaAguardandoIntegracao,
     "CargaAgrupadaAguardandoIntegracao"},
    {"CargaAtualizacaoRolagem2", webservice_carga::CargaAtualizacaoRolagem, "CargaAtualizacaoRolagem"},
    {"CargaCancelamento4", webservice_carga::CargaCancelamento, "CargaCancelamento2"},
    {"CargaDocumentos2", webservice_carga::CargaDocumentos, "CargaDocumentos"},
    {"CargaFilhaAguardandoIntegracao2", webservice_carga::CargaFilhaAguardandoIntegracao,
     "CargaFilhaAguardandoIntegracao"},
    {"CargaIntegracaoCompleta2", webservice_carga::CargaIntegracaoCompleta, "CargaIntegracaoCompleta"},
    {"CargaPreCalculoFrete2", webservice_carga::CargaPreCalculoFrete, "CargaPreCalculoFrete"},
    {"CargaPreCalculoFreteDadosPedido2", webservice_carga::CargaPreCalculoFreteDadosPedido,
     "CargaPreCalculoFreteDadosPedido"},
    {"CargaRotaFrete2", webservice_carga::CargaRotaFrete, "CargaRotaFrete"},
    {"CargaSituacao2", webservice_carga::CargaSituacao, "CargaSituacao"},
    {"CodigosIntegracao2", webservice_carga::CodigosIntegracao, "CodigosIntegracao"},
    {"DadosTransporte2", webservice_carga::DadosTransporte, "DadosTransporte"},
    {"EmbarqueContainer2", webservice_carga::EmbarqueContainer, "EmbarqueContainer"},
    {"NotaFiscal4", webservice_carga::NotaFiscal, "NotaFiscal"},
    {"Pedido7", webservice_carga::Pedido, "Pedido3"},
    {"PostagemCorreios2", webservice_carga::PostagemCorreios, "PostagemCorreios"},
    {"PracaValePedagio2", webservice_carga::PracaValePedagio, "PracaValePedagio"},
    {"Protocolos4", webservice_carga::Protocolos, "Protocolos2"},
    {"RetornoBooking2", webservice_carga::RetornoBooking, "RetornoBooking"},
    {"ValePedagio2", webservice_carga::ValePedagio, "ValePedagio"},
    {"ArrayOfCarga", webservice_carga::ArrayOfCarga},
    {"ArrayOfCargaAgrupadaAguardandoIntegracao", webservice_carga::ArrayOfCargaAgrupadaAguardandoIntegracao},
    {"ArrayOfCargaFilhaAguardandoIntegracao", webservice_carga::ArrayOfCargaFilhaAguardandoIntegracao},
    {"ArrayOfCargaPreCalculoFreteDadosPedido", webservice_carga::ArrayOfCargaPreCalculoFreteDadosPedido},
    {"ArrayOfCargaSituacao", webservice_carga::ArrayOfCargaSituacao},
    {"ArrayOfNotaFiscal2", webservice_carga::ArrayOfNotaFiscal},
    {"ArrayOfPedido", webservice_carga::ArrayOfPedido},
    {"ArrayOfPostagemCorreios", webservice_carga::ArrayOfPostagemCorreios},
    {"ArrayOfPracaValePedagio", webservice_carga::ArrayOfPracaValePedagio},
    {"ArrayOfProtocolos2", webservice_carga::ArrayOfProtocolos},
    {"ArrayOfValePedagio", webservice_carga::ArrayOfValePedagio},
    {"Agrupador2", webservice_carga_agrupamento::Agrupador, "Agrupador"},
    {"PedidoAgrupamento2", webservice_carga_agrupamento::PedidoAgrupamento, "PedidoAgrupamento"},
    {"Roteirizacao2", webservice_carga_agrupamento::Roteirizacao, "Roteirizacao"},
    {"ArrayOfPedidoAgrupamento", webservice_carga_agrupamento::ArrayOfPedidoAgrupamento},
    {"ArrayOfRoteirizacao", webservice_carga_agrupamento::ArrayOfRoteirizacao},
    {"Carga3", webservice_carga_resumo::Carga, "Carga"},
    {"Documento2", webservice_carga_resumo::Documento, "Documento"},
    {"Pedido6", webservice_carga_resumo::Pedido, "Pedido2"},
    {"ArrayOfDocumento", webservice_carga_resumo::ArrayOfDocumento},
    {"ArrayOfPedido3", webservice_carga_resumo::ArrayOfPedido},
    {"Carregamento4", webservice_carregamento_encaixeretira::Carregamento, "Carregamento"},
    {"Pedido8", webservice_carregamento_encaixeretira::Pedido, "Pedido4"},
    {"Produto4", webservice_carregamento_encaixeretira::Produto, "Produto2"},
    {"ArrayOfPedido4", webservice_carregamento_encaixeretira::ArrayOfPedido},
    {"ArrayOfProduto2", webservice_carregamento_encaixeretira::ArrayOfProduto},
    {"AtualizacaoStatusEtapa2", webservice_gestaopatio::AtualizacaoStatusEtapa, "AtualizacaoStatusEtapa"},
    {"ArrayOfAtualizacaoStatusEtapa", webservice_gestaopatio::ArrayOfAtualizacaoStatusEtapa},
    {"InformacoesAdicionais2", webservice::InformacoesAdicionais, "InformacoesAdicionais"},
    {"MesoRegiao2", webservice::MesoRegiao, "MesoRegiao"},
    {"TipoDT2", webservice::TipoDT, "TipoDT"},
    {"TipoPercurso2", webservice::TipoPercurso, "TipoPercurso"},
    {"UnidadeNegocio2", webservice::UnidadeNegocio, "UnidadeNegocio"},
};

} // namespace tavolin::cargo
