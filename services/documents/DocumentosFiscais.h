#pragma once
// The NF-e, CT-e and MDF-e services of the transport-management platform
// beside its cargo service. Most of the contracts their messages carry are
// the cargo service's, which their units list under class names of their own
// (services/cargo); what they add lies in the namespaces below, one C++
// namespace per CLR namespace as there. The three units carry the streamed
// body; the NF-e and MDF-e units the manifests' toll voucher with its kind of
// purchase; the CT-e and MDF-e units the choice of documents a query returns:
// each is declared once (DocumentosFiscais.cpp).

#include "services/cargo/namespaces.h"

namespace tavolin::documents::dfe {

using namespace soap;

// A file or image sent whole: bytes, base64 on the wire.
extern const Arranjo StreamBody;

namespace zoz_webservice {
inline constexpr Namespace ns = cargo::zoz_webservice::ns;
extern const Contrato PaginacaoOfNotaFiscal6G1AQy_Sx, PaginacaoOfCanhoto6G1AQy_Sx, PaginacaoOfCanhotoAvulso6G1AQy_Sx,
    PaginacaoOfDadosNotaFiscalgj5B5PAD, RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU,
    RetornoOfCanhotoNotaFiscal6G1AQy_Sx, RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU,
    RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU, RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU,
    RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU, PaginacaoOfCTepIzbOyUQ, PaginacaoOfCTeComplementarpIzbOyUQ,
    RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU, PaginacaoOfCTeAverbacaopIzbOyUQ,
    RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU, PaginacaoOfCTeFaturapIzbOyUQ,
    RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU, RetornoOfDocumentosCTepIzbOyUQ, RetornoOfFaturasCTepIzbOyUQ,
    PaginacaoOfTitulopIzbOyUQ, RetornoOfCTepIzbOyUQ, RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU,
    RetornoOfArrayOfSituacaoCTepIzbOyUQ, RetornoOfCTe_S2VakUsz, RetornoOfArrayOfDadosAverbacao_S2VakUsz,
    PaginacaoOfMDFeUBGeyIFJ, RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU, RetornoOfStatusMDFeCgwIm_SdB,
    RetornoOfMDFeUBGeyIFJ, RetornoOfProtocoloMDFeManualUBGeyIFJ;
} // namespace zoz_webservice

namespace dominio_enumeradores {
inline constexpr Namespace ns = cargo::dominio_enumeradores::ns;
extern const Enumeracao TipoCompraValePedagio, StatusCCe, TipoCampoCCe, IntegradoraAverbacao;
} // namespace dominio_enumeradores

namespace embarcador_enumeradores {
inline constexpr Namespace ns = cargo::embarcador_enumeradores::ns;
extern const Enumeracao StatusNfe, TipoNotaFiscalIntegrada, TipoDocumentoRetorno, SituacaoFatura, StatusTitulo,
    SituacaoDocumento, ResponsavelSeguro, SeguradoraAverbacao, SituacaoAverbacaoFechamento, TipoModalMDFe;
} // namespace embarcador_enumeradores

namespace embarcador_carga {
inline constexpr Namespace ns = cargo::embarcador_carga::ns;
extern const Arranjo ArrayOfTerminalPorto;
} // namespace embarcador_carga

namespace embarcador_nfe {
inline constexpr Namespace ns = cargo::embarcador_nfe::ns;
extern const Contrato CanhotoNotaFiscal, CanhotoAvulso, TokenNF, NotaFiscalChave;
extern const Arranjo ArrayOfCanhoto, ArrayOfCanhotoAvulso, ArrayOfNotaFiscalChave, ArrayOfTokenNF;
} // namespace embarcador_nfe

namespace embarcador_cte {
inline constexpr Namespace ns = cargo::embarcador_cte::ns;
extern const Contrato ApoliceSeguro, DadosAverbacao, Seguradora, TokenCte;
extern const Arranjo ArrayOfDadosAverbacao, ArrayOfTokenCte;
} // namespace embarcador_cte

namespace embarcador_escrituracao {
inline constexpr Namespace ns = contrato_wcf("Dominio.ObjetosDeValor.Embarcador.Escrituracao");
extern const Contrato RetornoIntegracaoPagamento;
} // namespace embarcador_escrituracao

namespace mdfe {
inline constexpr Namespace ns = contrato_wcf("Dominio.ObjetosDeValor.MDFe");
extern const Contrato ValePedagio, CIOT;
extern const Arranjo ArrayOfCIOT, ArrayOfValePedagio;
} // namespace mdfe

namespace webservice_nfe {
inline constexpr Namespace ns = contrato_wcf("Dominio.ObjetosDeValor.WebService.NFe");
extern const Contrato DadosNotaFiscal;
extern const Arranjo ArrayOfDadosNotaFiscal;
} // namespace webservice_nfe

namespace webservice_cte {
inline constexpr Namespace ns = cargo::webservice_cte::ns;
extern const Contrato CCe, CTeAverbacao, CTeComplementar, CTeFatura, CampoCCe, CamposCCe, DadosCTes, DadosDoMercante,
    Faturas, FaturasCTe, RequestAnulacaoGerencial, SituacaoCTe, Titulo;
extern const Arranjo ArrayOfCampoCCe, ArrayOfCTeAverbacao, ArrayOfCTeComplementar, ArrayOfCTeFatura, ArrayOfFaturas,
    ArrayOfSituacaoCTe, ArrayOfTitulo;
} // namespace webservice_cte

namespace webservice_mdfe {
inline constexpr Namespace ns = contrato_wcf("Dominio.ObjetosDeValor.WebService.MDFe");
extern const Contrato ProtocoloMDFeManual, MDFe, MDFeAquaviario, MDFeManual;
extern const Arranjo ArrayOfMDFe;
} // namespace webservice_mdfe

namespace webservice_ocorrencia {
inline constexpr Namespace ns = contrato_wcf("Dominio.ObjetosDeValor.WebService.Ocorrencia");
extern const Contrato Ocorrencia, Pedido;
extern const Arranjo ArrayOfPedido;
} // namespace webservice_ocorrencia

} // namespace tavolin::documents::dfe
