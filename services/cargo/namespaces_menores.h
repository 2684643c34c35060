#pragma once
// The smaller namespaces: addresses, freight values and route quotes with
// their ICMS and ISS records, load cancellation, order changes, the REST
// transport document with one customer's orders and stages, documentation
// tracking, accounting references and the taxpayer remark.

#include "services/cargo/namespaces.h"

namespace tavolin::cargo {

namespace embarcador_localidade {
extern const Contrato Regiao, Pais, EnderecoDadosComplementares, Endereco;
} // namespace embarcador_localidade

namespace embarcador_frete {
extern const Contrato FreteRota, Componente, ComponenteAdicional, FreteValor;
extern const Arranjo ArrayOfComponenteAdicional;
} // namespace embarcador_frete

namespace webservice_cargacancelamento {
extern const Contrato EnvioCancelamentoCTe, EnvioCancelamentoCarga, EnvioCancelamentoAverbacaoCTe,
    JustificativaCancelamento, CargaCancelamento;
extern const Arranjo ArrayOfCargaCancelamento, ArrayOfEnvioCancelamentoAverbacaoCTe, ArrayOfEnvioCancelamentoCTe;
} // namespace webservice_cargacancelamento

namespace webservice_pedido {
extern const Contrato Filiais, Organizacao, AlteracaoPedido, RetornoAlteracaoPedido;
extern const Arranjo ArrayOfFiliais, ArrayOfOrganizacao, ArrayOfRetornoAlteracaoPedido;
} // namespace webservice_pedido

namespace embarcador_icms {
extern const Contrato ICMS;
} // namespace embarcador_icms

namespace webservice_rest {
extern const Contrato Veiculo, Motorista, DocumentoTransporte;
extern const Arranjo ArrayOfMotorista, ArrayOfVeiculo;
} // namespace webservice_rest

namespace embarcador_iss {
extern const Contrato ISS;
} // namespace embarcador_iss

namespace webservice_rest_trelvast {
extern const Contrato Pedido, Stage;
extern const Arranjo ArrayOfPedido, ArrayOfStage;
} // namespace webservice_rest_trelvast

namespace embarcador_documentos {
extern const Contrato Protocolos, Documentacao;
extern const Arranjo ArrayOfDocumentacao, ArrayOfProtocolos;
} // namespace embarcador_documentos

namespace embarcador_configuracaocontabil {
extern const Contrato ContaContabil, CentroResultado;
extern const Arranjo ArrayOfContaContabil;
} // namespace embarcador_configuracaocontabil

namespace cte {
extern const Contrato Observacao;
extern const Arranjo ArrayOfObservacao;
} // namespace cte

// The unit's classes of these types, in its declaration order.
extern const ListaDeTipos kTiposNamespacesMenores;

} // namespace tavolin::cargo
