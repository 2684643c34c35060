#pragma once
// The enumerations of the cargo service's contracts, in the unit's declaration
// order, and the one array of an enumeration. Values go on the wire by name,
// spelt as written here; each enumeration is its own scope.

#include "services/cargo/namespaces.h"

namespace tavolin::cargo {

namespace enumerador {
extern const Enumeracao OrgaoEmissorRG;
} // namespace enumerador

namespace dominio_enumeradores {
extern const Enumeracao TipoServico, TipoCTE, StatusMDFe, TipoDocumentoCTe, TipoDocumentoAnulacao, OpcaoSimNao,
    TipoAverbacaoCTe, TipoPagamento, TipoDocumentoAverbacao, FormaAverbacaoCTE, StatusAverbacaoCTe, TipoTomador,
    TipoPropostaFeeder, TipoSeguro, TipoRateioProdutos, TipoImpressao, TipoAmbiente, TipoProprietarioVeiculo,
    TipoPessoa, UnidadeMedida;
} // namespace dominio_enumeradores

namespace embarcador_enumeradores {
extern const Enumeracao TipoTipoSubareaCliente, TipoIntegracao, TipoUltimoPontoRoteirizacao, Vazio, TipoModal,
    TipoArea, ModoCompraValePedagioTarget, TipoVeiculo, TipoMotorista, TipoParentesco, TipoRodado,
    TipoPropriedadeVeiculo, TipoCarroceria, TipoPropriedadeContainer, SituacaoCarga, SituacaoCancelamentoCarga,
    TipoComponenteFrete, AcondicionamentoCarga, SituacaoCTeSefaz, TipoCancelamentoCarga, DirecaoViagemMultimodal,
    UsoMaterial, SituacaoFilial, TipoInclusaoPedagioBaseCalculoICMS, TipoEmbarcacao, TipoServicoCarga,
    TipoOperacaoNotaFiscal, EstadoCivil, DiaSemana, TipoFilial, TipoFavorecidoCIOT, TipoEmissaoCTeDocumentos,
    RegimeTributario, Escolaridade, TipoContaBanco, TipoPagamentoCIOT, ParametroRateioFormula,
    TipoCobrancaMultimodal, ModalPropostaMultimodal, TipoModeloVeicularCarga, IndicadorIE, TipoServicoMultimodal,
    TipoPropostaMultimodal, IndicativoColetaEntrega, TipoComercial, SituacaoRetornoFreteRota, TipoCanhoto,
    SituacaoDigitalizacaoCanhoto, SituacaoCanhoto, FretePrepaid, TipoTrafego, FerroviaResponsavel,
    InformacaoManuseio, UnidadeDeMedidaCTeAereo, TipoOutroDocumento, ModeloNotaFiscal, ClassificacaoNFe, TipoIMO,
    SituacaoTrackingDocumentacao, TipoProbe, SituacaoAlteracaoPedido, RetornoSolicitacaoCancelamento,
    TipoTrackingDocumentacao, TipoPedido, PagamentoMaritimo, SituacaoNFeSefaz, ModalidadePagamentoFrete,
    TipoCalculoCargaFracionada, StatusPedidoEmbarcador, StatusEXP;
extern const Arranjo ArrayOfDiaSemana;
} // namespace embarcador_enumeradores

// The unit's classes of these types, in its declaration order.
extern const ListaDeTipos kTiposEnumeradores;

} // namespace tavolin::cargo
