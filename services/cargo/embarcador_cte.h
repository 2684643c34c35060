#pragma once
// The record of one CT-e with every part that hangs on it: the documents it
// carries, earlier transport documents, cargo, dangerous goods, insurance,
// the instalment, remarks, the complement, annulment and substitution blocks,
// and one block per transport mode.

#include "services/cargo/namespaces.h"

namespace tavolin::cargo {

namespace embarcador_cte {
extern const Contrato CTe, CTeAnulacao, CTeComplementar, CTeSubstituicao, DocumentoAnterior, DocumentoAnteriorPapel,
    Duplicata, InformacaoCarga, InformacaoModal, ModalAereo, ModalAereoManuseio, ModalAquaviario, ModalAquaviarioBalsa,
    ModalAquaviarioContainer, ModalAquaviarioContainerDocumento, ModalDutoviario, ModalFerroviario,
    ModalFerroviarioFerrovia, ModalMultimodal, ModalMultimodalContainer, ModalMultimodalContainerDocumento,
    ModalRodoviario, NFe, NotaFiscal, Observacao, OutroDocumento, ProdutoPerigoso, QuantidadeCarga, Seguro,
    UnidadeMedida;
extern const Arranjo ArrayOfCTe, ArrayOfDocumentoAnterior, ArrayOfDocumentoAnteriorPapel, ArrayOfModalAereoManuseio,
    ArrayOfModalAquaviarioBalsa, ArrayOfModalAquaviarioContainer, ArrayOfModalAquaviarioContainerDocumento,
    ArrayOfModalFerroviarioFerrovia, ArrayOfModalMultimodalContainer, ArrayOfModalMultimodalContainerDocumento,
    ArrayOfNFe, ArrayOfNotaFiscal, ArrayOfObservacao, ArrayOfOutroDocumento, ArrayOfProdutoPerigoso,
    ArrayOfQuantidadeCarga, ArrayOfSeguro;
} // namespace embarcador_cte

// The unit's classes of these types, in its declaration order.
extern const ListaDeTipos kTiposCTe;

} // namespace tavolin::cargo
