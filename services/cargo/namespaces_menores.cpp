#include "services/cargo/namespaces_menores.h"
#include "services/cargo/carga.h"
#include "services/cargo/enumeradores.h"
#include "services/cargo/objetos_de_valor.h"
#include "services/cargo/pedido.h"
#include "services/cargo/pessoas.h"
#include "services/cargo/soap/Serializacao.h"
#include "services/cargo/webservice_carga.h"

namespace tavolin::cargo {

namespace embarcador_localidade {

constinit const Contrato Regiao{ns, "Regiao", {
    {"CodigoIntegracao", xs::string, opt_nil},
    {"CodigoIntegracaoLocalidadePolo", xs::string, opt_nil},
    {"Descricao", xs::string, opt_nil},
    {"IBGELocalidadePolo", xs::int_, opt},
}};

constinit const Contrato Pais{ns, "Pais", {
    {"CodigoPais", xs::int_, opt},
    {"NomePais", xs::string, opt_nil},
    {"SiglaPais", xs::string, opt_nil},
}};

constinit const Contrato EnderecoDadosComplementares{ns, "EnderecoDadosComplementares", {
    {"Bairro", xs::string, opt_nil},
    {"Complemento", xs::string, opt_nil},
    {"Endereco", xs::string, opt_nil},
    {"NumeroLote", xs::string, opt_nil},
}};

constinit const Contrato Endereco{ns, "Endereco", {
    {"Bairro", xs::string, opt_nil},
    {"CEP", xs::string, opt_nil},
    {"CEPSemFormato", xs::string, opt_nil},
    {"Cidade", objetos_de_valor::Localidade, opt_nil},
    {"CodigoIntegracao", xs::string, opt_nil},
    {"CodigoTelefonicoPais", xs::string, opt_nil},
    {"Complemento", xs::string, opt_nil},
    {"DDDTelefone", xs::string, opt_nil},
    {"DadosComplementares", EnderecoDadosComplementares, opt_nil},
    {"EnderecoConcatenado", xs::string, opt_nil},
    {"InscricaoEstadual", xs::string, opt_nil},
    {"Latitude", xs::string, opt_nil},
    {"Logradouro", xs::string, opt_nil},
    {"Longitude", xs::string, opt_nil},
    {"Numero", xs::string, opt_nil},
    {"Telefone", xs::string, opt_nil},
    {"Telefone2", xs::string, opt_nil},
    {"UF", xs::string, opt_nil},
}};

} // namespace embarcador_localidade

namespace embarcador_frete {

constinit const Contrato FreteRota{ns, "FreteRota", {
    {"Codigo", xs::string, opt_nil},
    {"DescricaoDestinos", xs::string, opt_nil},
    {"Destino", xs::string, opt_nil},
    {"ModeloVeicularCarga", xs::string, opt_nil},
    {"Origem", xs::string, opt_nil},
    {"Tabela", xs::string, opt_nil},
    {"TipoCarga", xs::string, opt_nil},
    {"ValorFrete", xs::decimal, opt},
    {"ValorFreteAPagar", xs::decimal, opt},
    {"ValorFreteLeilao", xs::decimal, opt},
    {"ValorFreteOperador", xs::decimal, opt},
    {"ValorFreteTabelaFrete", xs::decimal, opt},
    {"ValorPedagio", xs::decimal, opt},
    {"rotaSemFrete", xs::anyType, opt_nil},
    {"situacao", embarcador_enumeradores::SituacaoRetornoFreteRota, opt},
    {"tabelas", xs::anyType, opt_nil},
}};

constinit const Contrato Componente{ns, "Componente", {
    {"CodigoIntegracao", xs::string, opt_nil},
    {"Descricao", xs::string, opt_nil},
    {"TipoComponenteFrete", embarcador_enumeradores::TipoComponenteFrete, opt},
}};

constinit const Contrato ComponenteAdicional{ns, "ComponenteAdicional", {
    {"Componente", Componente, opt_nil},
    {"DescontarValorTotalAReceber", xs::boolean, opt},
    {"IncluirBaseCalculoICMS", xs::boolean, opt},
    {"ValorComponente", xs::decimal, opt},
}};

constinit const Contrato FreteValor{ns, "FreteValor", {
    {"ComponentesAdicionais", ArrayOfComponenteAdicional, opt_nil},
    {"FreteFilialEmissora", xs::decimal, opt},
    {"FreteProprio", xs::decimal, opt},
    {"ICMS", embarcador_icms::ICMS, opt_nil},
    {"ISS", embarcador_iss::ISS, opt_nil},
    {"ValorAReceberSemImpostoIncluso", xs::decimal, opt},
    {"ValorPrestacaoServico", xs::decimal, opt},
    {"ValorTotalAReceber", xs::decimal, opt},
}};

constinit const Arranjo ArrayOfComponenteAdicional{ns, "ArrayOfComponenteAdicional", ComponenteAdicional};

} // namespace embarcador_frete

namespace webservice_cargacancelamento {

constinit const Contrato EnvioCancelamentoCTe{ns, "EnvioCancelamentoCTe", {
    {"Cancelado", xs::string, opt_nil},
    {"ChaveCTe", xs::string, opt_nil},
    {"DataAnulacao", xs::dateTime, opt_nil},
    {"DataCancelamento", xs::dateTime, opt_nil},
    {"DataRetornoSefaz", xs::dateTime, opt_nil},
    {"MensagemRetornoSefaz", xs::string, opt_nil},
    {"ObservacaoCancelamento", xs::string, opt_nil},
    {"ProtocoloCancelamentoInutilizacao", xs::string, opt_nil},
    {"Status", xs::string, opt_nil},
}};

constinit const Contrato EnvioCancelamentoCarga{ns, "EnvioCancelamentoCarga", {
    {"AverbacaoCTes", ArrayOfEnvioCancelamentoAverbacaoCTe, opt_nil},
    {"CTes", ArrayOfEnvioCancelamentoCTe, opt_nil},
    {"CancelarDocumentosEmitidosNoEmbarcador", xs::boolean, opt},
    {"DataCancelamento", xs::dateTime, opt_nil},
    {"DuplicarCarga", xs::boolean, opt},
    {"EnviouAverbacoesCTesParaCancelamento", xs::boolean, opt},
    {"Justificativa", embarcador_financeiro::Justificativa, opt_nil},
    {"JustificativaCancelamento", JustificativaCancelamento, opt_nil},
    {"LiberarPedidosParaMontagemCarga", xs::boolean, opt},
    {"MotivoCancelamento", xs::string, opt_nil},
    {"OperadorResponsavel", xs::string, opt_nil},
    {"ProtocoloCarga", xs::int_, opt},
    {"Situacao", embarcador_enumeradores::SituacaoCancelamentoCarga, opt},
    {"SituacaoCargaNoCancelamento", embarcador_enumeradores::SituacaoCarga, opt},
    {"Tipo", embarcador_enumeradores::TipoCancelamentoCarga, opt},
    {"Usuario", xs::string, opt_nil},
}};

constinit const Contrato EnvioCancelamentoAverbacaoCTe{ns, "EnvioCancelamentoAverbacaoCTe", {
    {"ChaveCTe", xs::string, opt_nil},
    {"CodigoIntegracao", xs::int_, opt},
    {"CodigoRetorno", xs::string, opt_nil},
    {"DataRetorno", xs::dateTime, opt_nil},
    {"MensagemRetorno", xs::string, opt_nil},
    {"Protocolo", xs::string, opt_nil},
    {"Status", dominio_enumeradores::StatusAverbacaoCTe, opt},
    {"Tipo", dominio_enumeradores::TipoAverbacaoCTe, opt},
}};

constinit const Contrato JustificativaCancelamento{ns, "JustificativaCancelamento", {
    {"Codigo", xs::int_, opt},
    {"CodigoIntegradao", xs::string, opt_nil},
    {"Descricao", xs::string, opt_nil},
}};

constinit const Contrato CargaCancelamento{ns, "CargaCancelamento", {
    {"DataCancelamento", xs::dateTime, opt_nil},
    {"MotivoCancelamento", xs::string, opt_nil},
    {"PossuiDocumentoCancelado", xs::boolean, opt},
    {"ProtocoloCancelamento", xs::int_, opt},
    {"ProtocoloCarga", xs::int_, opt},
}};

constinit const Arranjo ArrayOfCargaCancelamento{ns, "ArrayOfCargaCancelamento", CargaCancelamento};
constinit const Arranjo ArrayOfEnvioCancelamentoAverbacaoCTe{ns, "ArrayOfEnvioCancelamentoAverbacaoCTe",
    EnvioCancelamentoAverbacaoCTe};
constinit const Arranjo ArrayOfEnvioCancelamentoCTe{ns, "ArrayOfEnvioCancelamentoCTe", EnvioCancelamentoCTe};

} // namespace webservice_cargacancelamento

namespace webservice_pedido {

constinit const Contrato Filiais{ns, "Filiais", {
    {"CodigoIntegracao", xs::string, opt_nil},
    {"NCM", xs::string, opt_nil},
    {"Situacao", embarcador_enumeradores::SituacaoFilial, opt},
    {"UsoMaterial", embarcador_enumeradores::UsoMaterial, opt},
}};

constinit const Contrato Organizacao{ns, "Organizacao", {
    {"Canal", xs::string, opt_nil},
    {"CodigoIntegracao", xs::string, opt_nil},
    {"DescricaoHierarquia", xs::string, opt_nil},
    {"Hierarquia", xs::string, opt_nil},
    {"Nivel", xs::string, opt_nil},
    {"Setor", xs::string, opt_nil},
}};

constinit const Contrato AlteracaoPedido{ns, "AlteracaoPedido", {
    {"Companhia", xs::string, opt_nil},
    {"DataPrevisaoEntrega", xs::string, opt_nil},
    {"Destinatario", embarcador_pessoas::Pessoa, opt_nil},
    {"ETA", xs::string, opt_nil},
    {"Navio", xs::string, opt_nil},
    {"Ordem", xs::string, opt_nil},
    {"PesoBrutoTotal", xs::decimal, opt},
    {"PortoChegada", xs::string, opt_nil},
    {"PortoSaida", xs::string, opt_nil},
    {"ProtocoloIntegracaoPedido", xs::int_, opt},
    {"Recebedor", embarcador_pessoas::Pessoa, opt_nil},
    {"Remetente", embarcador_pessoas::Pessoa, opt_nil},
    {"Reserva", xs::string, opt_nil},
    {"Resumo", xs::string, opt_nil},
    {"Temperatura", xs::string, opt_nil},
    {"TipoEmbarque", xs::string, opt_nil},
    {"Vendedor", xs::string, opt_nil},
}};

constinit const Contrato RetornoAlteracaoPedido{ns, "RetornoAlteracaoPedido", {
    {"MotivoRejeicao", xs::string, opt_nil},
    {"ProtocoloIntegracaoPedido", xs::int_, opt},
    {"Situacao", embarcador_enumeradores::SituacaoAlteracaoPedido, opt},
}};

constinit const Arranjo ArrayOfFiliais{ns, "ArrayOfFiliais", Filiais};
constinit const Arranjo ArrayOfOrganizacao{ns, "ArrayOfOrganizacao", Organizacao};
constinit const Arranjo ArrayOfRetornoAlteracaoPedido{ns, "ArrayOfRetornoAlteracaoPedido", RetornoAlteracaoPedido};

} // namespace webservice_pedido

namespace embarcador_icms {

constinit const Contrato ICMS{ns, "ICMS", {
    {"Aliquota", xs::decimal, opt},
    {"CST", xs::string, opt_nil},
    {"ExibirNaDacte", xs::boolean, opt},
    {"IncluirICMSBC", xs::boolean, opt},
    {"ObservacaoCTe", xs::string, opt_nil},
    {"PercentualInclusaoBC", xs::decimal, opt},
    {"PercentualReducaoBC", xs::decimal, opt},
    {"SimplesNacional", xs::boolean, opt},
    {"ValorBaseCalculoICMS", xs::decimal, opt},
    {"ValorCreditoPresumido", xs::decimal, opt},
    {"ValorICMS", xs::decimal, opt},
    {"ValorTotalTributos", xs::decimal, opt},
}};

} // namespace embarcador_icms

namespace webservice_rest {

constinit const Contrato Veiculo{ns, "Veiculo", {
    {"Placa", xs::string, opt_nil},
    {"Reboques", ArrayOfVeiculo, opt_nil},
}};

constinit const Contrato Motorista{ns, "Motorista", {
    {"CPF", xs::string, opt_nil},
    {"Nome", xs::string, opt_nil},
}};

constinit const Contrato DocumentoTransporte{ns, "DocumentoTransporte", {
    {"DataCriacaoCarga", xs::string, opt_nil},
    {"DataInicioCarregamento", xs::string, opt_nil},
    {"DataTerminoCarregamento", xs::string, opt_nil},
    {"DocumentoGlobalizado", xs::boolean, opt},
    {"ExternalID1", xs::string, opt_nil},
    {"ExternalID2", xs::string, opt_nil},
    {"Filial", objetos_de_valor::Filial, opt_nil},
    {"InformacoesAdicionais", webservice::InformacoesAdicionais, opt_nil},
    {"Lacres", serializacao::ArrayOfstring, opt_nil},
    {"Motoristas", ArrayOfMotorista, opt_nil},
    {"NumeroCarga", xs::string, opt_nil},
    {"Pedido", webservice_rest_trelvast::ArrayOfPedido, opt_nil},
    {"TipoCargaEmbarcador", embarcador_carga::TipoCargaEmbarcador, opt_nil},
    {"TipoDT", webservice::TipoDT, opt_nil},
    {"TipoOperacao", embarcador_carga::TipoOperacao, opt_nil},
    {"TransportadoraEmitente", embarcador_pessoas::Empresa, opt_nil},
    {"UnidadeNegocio", webservice::UnidadeNegocio, opt_nil},
    {"Veiculo", Veiculo, opt_nil},
}};

constinit const Arranjo ArrayOfMotorista{ns, "ArrayOfMotorista", Motorista};
constinit const Arranjo ArrayOfVeiculo{ns, "ArrayOfVeiculo", Veiculo};

} // namespace webservice_rest

namespace embarcador_iss {

constinit const Contrato ISS{ns, "ISS", {
    {"Aliquota", xs::decimal, opt},
    {"IncluirISSBaseCalculo", xs::boolean, opt},
    {"PercentualRetencao", xs::decimal, opt},
    {"ValorBaseCalculoISS", xs::decimal, opt},
    {"ValorISS", xs::decimal, opt},
    {"ValorRetencaoISS", xs::decimal, opt},
}};

} // namespace embarcador_iss

namespace webservice_rest_trelvast {

constinit const Contrato Pedido{ns, "Pedido", {
    {"ProtocoloPedido", xs::string, opt_nil},
    {"Stage", ArrayOfStage, opt_nil},
    {"TipoPercurso", webservice::TipoPercurso, opt_nil},
}};

constinit const Contrato Stage{ns, "Stage", {
    {"Agrupamento", xs::string, opt_nil},
    {"CanalEntrega", embarcador_pedido::CanalEntrega, opt_nil},
    {"CanalVenda", embarcador_pedido::CanalVenda, opt_nil},
    {"Distancia", xs::decimal, opt},
    {"Expedidor", objetos_de_valor::Cliente, opt_nil},
    {"ModeloVeicular", embarcador_carga::ModeloVeicular, opt_nil},
    {"NaoPossuiValePedagio", xs::boolean, opt},
    {"NumeroStage", xs::string, opt_nil},
    {"NumeroVeiculo", xs::int_, opt},
    {"OrdemEntrega", xs::int_, opt},
    {"Recebedor", objetos_de_valor::Cliente, opt_nil},
    {"RelevanciaCusto", xs::boolean, opt},
    {"TipoModal", embarcador_enumeradores::TipoModal, opt},
    {"TipoPercurso", embarcador_enumeradores::Vazio, opt},
}};

constinit const Arranjo ArrayOfPedido{ns, "ArrayOfPedido", Pedido};
constinit const Arranjo ArrayOfStage{ns, "ArrayOfStage", Stage};

} // namespace webservice_rest_trelvast

namespace embarcador_documentos {

constinit const Contrato Protocolos{ns, "Protocolos", {
    {"Protocolo", xs::long_, opt},
}};

constinit const Contrato Documentacao{ns, "Documentacao", {
    {"CPFOperadorCarga", xs::string, opt_nil},
    {"CargaIMO", xs::boolean, opt},
    {"DataGeracao", xs::string, opt_nil},
    {"EmailOperadorCarga", xs::string, opt_nil},
    {"EmailOperadorTrakingDocumentacao", xs::string, opt_nil},
    {"NomeOperadorCarga", xs::string, opt_nil},
    {"PortoDestino", embarcador_carga::Porto, opt_nil},
    {"PortoOrigem", embarcador_carga::Porto, opt_nil},
    {"Protocolo", xs::long_, opt},
    {"SituacaoTrackingDocumentacao", embarcador_enumeradores::SituacaoTrackingDocumentacao, opt},
    {"TipoIMO", embarcador_enumeradores::TipoIMO, opt},
    {"TipoTrackingDocumentacao", embarcador_enumeradores::TipoTrackingDocumentacao, opt},
    {"Viagem", embarcador_carga::Viagem, opt_nil},
}};

constinit const Arranjo ArrayOfDocumentacao{ns, "ArrayOfDocumentacao", Documentacao};
constinit const Arranjo ArrayOfProtocolos{ns, "ArrayOfProtocolos", Protocolos};

} // namespace embarcador_documentos

namespace embarcador_configuracaocontabil {

constinit const Contrato ContaContabil{ns, "ContaContabil", {
    {"CodigoIntegracao", xs::string, opt_nil},
}};

constinit const Contrato CentroResultado{ns, "CentroResultado", {
    {"CodigoIntegracao", xs::string, opt_nil},
    {"Valor", xs::decimal, opt},
}};

constinit const Arranjo ArrayOfContaContabil{ns, "ArrayOfContaContabil", ContaContabil};

} // namespace embarcador_configuracaocontabil

namespace cte {

constinit const Contrato Observacao{ns, "Observacao", {
    {"Descricao", xs::string, opt_nil},
    {"Identificador", xs::string, opt_nil},
}};

constinit const Arranjo ArrayOfObservacao{ns, "ArrayOfObservacao", Observacao};

} // namespace cte

constinit const ListaDeTipos kTiposNamespacesMenores = {
    {"Regiao2", embarcador_localidade::Regiao, "Regiao"},
    {"Pais2", embarcador_localidade::Pais, "Pais"},
    {"EnderecoDadosComplementares2", embarcador_localidade::EnderecoDadosComplementares, "EnderecoDadosComplementares"},
    {"Endereco2", embarcador_localidade::Endereco, "Endereco"},
    {"FreteRota2", embarcador_frete::FreteRota, "FreteRota"},
    {"Componente2", embarcador_frete::Componente, "Componente"},
    {"ComponenteAdicional2", embarcador_frete::ComponenteAdicional, "ComponenteAdicional"},
    {"FreteValor2", embarcador_frete::FreteValor, "FreteValor"},
    {"ArrayOfComponenteAdicional", embarcador_frete::ArrayOfComponenteAdicional},
    {"EnvioCancelamentoCTe2", webservice_cargacancelamento::EnvioCancelamentoCTe, "EnvioCancelamentoCTe"},
    {"EnvioCancelamentoCarga2", webservice_cargacancelamento::EnvioCancelamentoCarga, "EnvioCancelamentoCarga"},
    {"EnvioCancelamentoAverbacaoCTe2", webservice_cargacancelamento::EnvioCancelamentoAverbacaoCTe,
     "EnvioCancelamentoAverbacaoCTe"},
    {"JustificativaCancelamento2", webservice_cargacancelamento::JustificativaCancelamento,
     "JustificativaCancelamento"},
    {"CargaCancelamento3", webservice_cargacancelamento::CargaCancelamento, "CargaCancelamento"},
    {"ArrayOfCargaCancelamento", webservice_cargacancelamento::ArrayOfCargaCancelamento},
    {"ArrayOfEnvioCancelamentoAverbacaoCTe", webservice_cargacancelamento::ArrayOfEnvioCancelamentoAverbacaoCTe},
    {"ArrayOfEnvioCancelamentoCTe", webservice_cargacancelamento::ArrayOfEnvioCancelamentoCTe},
    {"Filiais2", webservice_pedido::Filiais, "Filiais"},
    {"Organizacao2", webservice_pedido::Organizacao, "Organizacao"},
    {"AlteracaoPedido2", webservice_pedido::AlteracaoPedido, "AlteracaoPedido"},
    {"RetornoAlteracaoPedido2", webservice_pedido::RetornoAlteracaoPedido, "RetornoAlteracaoPedido"},
    {"ArrayOfFiliais", webservice_pedido::ArrayOfFiliais},
    {"ArrayOfOrganizacao", webservice_pedido::ArrayOfOrganizacao},
    {"ArrayOfRetornoAlteracaoPedido", webservice_pedido::ArrayOfRetornoAlteracaoPedido},
    {"ICMS2", embarcador_icms::ICMS, "ICMS"},
    {"Veiculo3", webservice_rest::Veiculo, "Veiculo"},
    {"Motorista4", webservice_rest::Motorista, "Motorista"},
    {"DocumentoTransporte2", webservice_rest::DocumentoTransporte, "DocumentoTransporte"},
    {"ArrayOfMotorista3", webservice_rest::ArrayOfMotorista},
    {"ArrayOfVeiculo", webservice_rest::ArrayOfVeiculo},
    {"ISS2", embarcador_iss::ISS, "ISS"},
    {"Pedido5", webservice_rest_trelvast::Pedido, "Pedido"},
    {"Stage2", webservice_rest_trelvast::Stage, "Stage"},
    {"ArrayOfPedido2", webservice_rest_trelvast::ArrayOfPedido},
    {"ArrayOfStage", webservice_rest_trelvast::ArrayOfStage},
    {"Protocolos3", embarcador_documentos::Protocolos, "Protocolos"},
    {"Documentacao2", embarcador_documentos::Documentacao, "Documentacao"},
    {"ArrayOfDocumentacao", embarcador_documentos::ArrayOfDocumentacao},
    {"ArrayOfProtocolos", embarcador_documentos::ArrayOfProtocolos},
    {"ContaContabil2", embarcador_configuracaocontabil::ContaContabil, "ContaContabil"},
    {"CentroResultado4", embarcador_configuracaocontabil::CentroResultado, "CentroResultado2"},
    {"ArrayOfContaContabil", embarcador_configuracaocontabil::ArrayOfContaContabil},
    {"Observacao4", cte::Observacao, "Observacao"},
    {"ArrayOfObservacao", cte::ArrayOfObservacao},
};

} // namespace tavolin::cargo
