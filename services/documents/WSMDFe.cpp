#include "services/documents/WSMDFe.h"

#include "services/cargo/carga.h"
#include "services/cargo/enumeradores.h"
#include "services/cargo/envelopes.h"
#include "services/cargo/frota.h"
#include "services/cargo/namespaces_menores.h"
#include "services/cargo/objetos_de_valor.h"
#include "services/cargo/pessoas.h"
#include "services/cargo/soap/Serializacao.h"
#include "services/cargo/webservice_carga.h"
#include "services/documents/DocumentosFiscais.h"

// The MDF-e service's own contracts: the CIOT code of a manifest, the pages
// and results of its queries, a manifest, a waterway manifest, the data of a
// manual manifest and the protocol of its request. The rest are the cargo
// service's, the toll voucher and its kind of purchase, and the choice of
// documents to return (DocumentosFiscais.h).

namespace tavolin::documents::dfe {

namespace mdfe {

constinit const Contrato CIOT{ns, "CIOT", {
    {"CNPJCPFResponsavel", xs::string, opt_nil},
    {"Numero", xs::string, opt_nil},
}};

constinit const Arranjo ArrayOfCIOT{ns, "ArrayOfCIOT", CIOT};

constinit const Arranjo ArrayOfValePedagio{ns, "ArrayOfValePedagio", ValePedagio};

} // namespace mdfe

namespace zoz_webservice {

TAVOLIN_PAGINACAO_OF(PaginacaoOfMDFeUBGeyIFJ, webservice_mdfe::ArrayOfMDFe);
TAVOLIN_RETORNO_OF(RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU, PaginacaoOfMDFeUBGeyIFJ, opt_nil);
TAVOLIN_RETORNO_OF(RetornoOfStatusMDFeCgwIm_SdB, cargo::dominio_enumeradores::StatusMDFe, opt);
TAVOLIN_RETORNO_OF(RetornoOfMDFeUBGeyIFJ, webservice_mdfe::MDFe, opt_nil);
TAVOLIN_RETORNO_OF(RetornoOfProtocoloMDFeManualUBGeyIFJ, webservice_mdfe::ProtocoloMDFeManual, opt_nil);

} // namespace zoz_webservice

namespace webservice_mdfe {

constinit const Contrato ProtocoloMDFeManual{ns, "ProtocoloMDFeManual", {
    {"protocoloMDFeManual", xs::int_, opt},
}};

constinit const Contrato MDFe{ns, "MDFe", {
    {"Chave", xs::string, opt_nil},
    {"ChavesDeCTe", serializacao::ArrayOfstring, opt_nil},
    {"DataAutorizacao", xs::dateTime, opt},
    {"DataEmissao", xs::string, opt_nil},
    {"Numero", xs::int_, opt},
    {"PDF", xs::string, opt_nil},
    {"Protocolo", xs::int_, opt},
    {"ProtocoloAutorizacao", xs::string, opt_nil},
    {"ProtocolosDeCTe", serializacao::ArrayOfint, opt_nil},
    {"Serie", xs::int_, opt},
    {"StatusMDFe", cargo::dominio_enumeradores::StatusMDFe, opt},
    {"TransportadoraEmitente", cargo::embarcador_pessoas::Empresa, opt_nil},
    {"UFDestino", xs::string, opt_nil},
    {"UFOrigem", xs::string, opt_nil},
    {"XML", xs::string, opt_nil},
    {"XMLAutorizacao", xs::string, opt_nil},
}};

constinit const Contrato MDFeAquaviario{ns, "MDFeAquaviario", {
    {"Destino", cargo::objetos_de_valor::Localidade, opt_nil},
    {"MDFe", MDFe, opt_nil},
    {"Origem", cargo::objetos_de_valor::Localidade, opt_nil},
    {"PortoDesembarque", cargo::embarcador_carga::Porto, opt_nil},
    {"PortoEmbarque", cargo::embarcador_carga::Porto, opt_nil},
    {"TerminaisDestino", embarcador_carga::ArrayOfTerminalPorto, opt_nil},
    {"TerminaisOrigem", embarcador_carga::ArrayOfTerminalPorto, opt_nil},
    {"TipoModalMDFe", embarcador_enumeradores::TipoModalMDFe, opt},
    {"TransportadoraEmitente", cargo::objetos_de_valor::Empresa, opt_nil},
    {"UsarDadosCTe", xs::boolean, opt},
    {"UsarSeguroCTe", xs::boolean, opt},
    {"Viagem", cargo::embarcador_carga::Viagem, opt_nil},
}};

constinit const Contrato MDFeManual{ns, "MDFeManual", {
    {"ListaCIOT", mdfe::ArrayOfCIOT, opt_nil},
    {"ListaValePedagio", mdfe::ArrayOfValePedagio, opt_nil},
    {"Motoristas", cargo::embarcador_carga::ArrayOfMotorista, opt_nil},
    {"ProtocolosDasCargas", serializacao::ArrayOfint, opt_nil},
    {"Veiculo", cargo::embarcador_frota::Veiculo, opt_nil},
}};

constinit const Arranjo ArrayOfMDFe{ns, "ArrayOfMDFe", MDFe};

} // namespace webservice_mdfe

namespace embarcador_carga {

constinit const Arranjo ArrayOfTerminalPorto{ns, "ArrayOfTerminalPorto", cargo::embarcador_carga::TerminalPorto};

} // namespace embarcador_carga

namespace embarcador_enumeradores {

constinit const Enumeracao TipoModalMDFe{ns, "TipoModalMDFe", {"Todos", "Rodoviario", "Aquaviario"}};

} // namespace embarcador_enumeradores

} // namespace tavolin::documents::dfe

namespace tavolin::documents {

namespace {

using namespace soap;

// Document style and WCF actions, as the cargo service. A contract or array
// parameter is a nillable element with its type's namespace (an array's with
// its item name too), a text a nillable element; numbers and the event's
// date are required and never nil; an enumeration carries its namespace and
// is never nil, and so is a streamed body, in the message namespace.
// Operations in declaration order, which is their registration order.
constinit const Interface IMDFe{
    "IMDFe", "", ns::wcf_padrao, "utf-8", "IMDFe/%operationName%", {ioDocument},
    RegistroOperacoes::wcf,
    {
        {"BuscarMDFes",
         {{"protocoloIntegracaoCarga", xs::int_},
          {"tipoDocumentoRetorno", dfe::embarcador_enumeradores::TipoDocumentoRetorno, req, com_ns},
          {"inicio", xs::int_}, {"limite", xs::int_}},
         dfe::zoz_webservice::RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU},
        {"BuscarMDFesPorCarga",
         {{"protocoloIntegracaoCarga", xs::int_},
          {"tipoDocumentoRetorno", dfe::embarcador_enumeradores::TipoDocumentoRetorno, req, com_ns},
          {"inicio", xs::int_}, {"limite", xs::int_}},
         dfe::zoz_webservice::RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU},
        {"BuscarMDFesPorPeriodo",
         {{"dataInicial", xs::string, req_nil}, {"dataFinal", xs::string, req_nil},
          {"tipoDocumentoRetorno", dfe::embarcador_enumeradores::TipoDocumentoRetorno, req, com_ns},
          {"inicio", xs::int_}, {"limite", xs::int_}},
         dfe::zoz_webservice::RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU},
        {"BuscarMDFePorProtocolo",
         {{"protocoloMDFe", xs::int_},
          {"tipoDocumentoRetorno", dfe::embarcador_enumeradores::TipoDocumentoRetorno, req, com_ns}},
         dfe::zoz_webservice::RetornoOfMDFeUBGeyIFJ},
        {"SolicitarEncerramentoMDFePorChaveCTe", {{"chaveCTe", xs::string, req_nil}},
         cargo::zoz_webservice::RetornoOfboolean},
        {"EnviarArquivoXMLMDFe", {{"arquivo", dfe::StreamBody, req, com_ns}}, cargo::zoz_webservice::RetornoOfstring},
        {"ConsultaStatusMDFePorChaveCTe", {{"chaveCTe", xs::string, req_nil}},
         dfe::zoz_webservice::RetornoOfStatusMDFeCgwIm_SdB},
        {"SolicitarEmissaoMDFe", {{"mdfeManual", dfe::webservice_mdfe::MDFeManual, req_nil, com_ns}},
         dfe::zoz_webservice::RetornoOfProtocoloMDFeManualUBGeyIFJ},
        {"BuscarMDFesPorMDFeManual",
         {{"protocoloIntegracaoMDFeManual", xs::int_},
          {"tipoDocumentoRetorno", dfe::embarcador_enumeradores::TipoDocumentoRetorno, req, com_ns},
          {"inicio", xs::int_}, {"limite", xs::int_}},
         dfe::zoz_webservice::RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU},
        {"EnviarMDFeAquaviario", {{"mdfeAquaviario", dfe::webservice_mdfe::MDFeAquaviario, req_nil, com_ns}},
         cargo::zoz_webservice::RetornoOfboolean},
        {"AtualizarSituacaoMDFeAquaviario",
         {{"chaveMDFe", xs::string, req_nil}, {"statusMDFe", cargo::dominio_enumeradores::StatusMDFe, req, com_ns},
          {"protocolo", xs::string, req_nil}, {"dataEvento", xs::dateTime},
          {"mensagemRetornoSefaz", xs::string, req_nil}, {"motivo", xs::string, req_nil}},
         cargo::zoz_webservice::RetornoOfboolean},
    }};

// The unit's classes, in registration order: its arrays, its enumerations,
// then its contracts, its own before its copies of the cargo service's (in
// that unit's order). An element class bears the XML name unless a class of
// the unit bears it already; a type class bears a number.
constinit const ListaDeTipos kArranjosMDFe = {
    {"ArrayOfCIOT", dfe::mdfe::ArrayOfCIOT},
    {"ArrayOfValePedagio", dfe::mdfe::ArrayOfValePedagio},
    {"ArrayOfMDFe", dfe::webservice_mdfe::ArrayOfMDFe},
    {"ArrayOfTerminalPorto", dfe::embarcador_carga::ArrayOfTerminalPorto},
    {"StreamBody", dfe::StreamBody},
    {"ArrayOfint", serializacao::ArrayOfint},
    {"ArrayOfstring", serializacao::ArrayOfstring},
    {"ArrayOfDadosBancarios", cargo::embarcador_pessoas::ArrayOfDadosBancarios},
    {"ArrayOfAnexo", cargo::embarcador_carga::ArrayOfAnexo},
    {"ArrayOfDivisaoCapacidadeModeloVeicular", cargo::embarcador_carga::ArrayOfDivisaoCapacidadeModeloVeicular},
    {"ArrayOfModeloVeicular", cargo::embarcador_carga::ArrayOfModeloVeicular},
    {"ArrayOfMotorista", cargo::embarcador_carga::ArrayOfMotorista},
    {"ArrayOfMotoristaContato", cargo::embarcador_carga::ArrayOfMotoristaContato},
    {"ArrayOfSchedule", cargo::embarcador_carga::ArrayOfSchedule},
    {"ArrayOfTipoOperacao", cargo::embarcador_carga::ArrayOfTipoOperacao},
    {"ArrayOfEquipamento", cargo::embarcador_frota::ArrayOfEquipamento},
    {"ArrayOfVeiculo", cargo::embarcador_frota::ArrayOfVeiculo},
};

constinit const ListaDeTipos kEnumeracoesMDFe = {
    {"TipoModalMDFe", dfe::embarcador_enumeradores::TipoModalMDFe},
    {"TipoDocumentoRetorno", dfe::embarcador_enumeradores::TipoDocumentoRetorno},
    {"TipoCompraValePedagio", dfe::dominio_enumeradores::TipoCompraValePedagio},
    {"OrgaoEmissorRG", cargo::enumerador::OrgaoEmissorRG},
    {"StatusMDFe", cargo::dominio_enumeradores::StatusMDFe},
    {"TipoProprietarioVeiculo", cargo::dominio_enumeradores::TipoProprietarioVeiculo},
    {"TipoPessoa", cargo::dominio_enumeradores::TipoPessoa},
    {"UnidadeMedida", cargo::dominio_enumeradores::UnidadeMedida},
    {"ModoCompraValePedagioTarget", cargo::embarcador_enumeradores::ModoCompraValePedagioTarget},
    {"TipoVeiculo", cargo::embarcador_enumeradores::TipoVeiculo},
    {"TipoMotorista", cargo::embarcador_enumeradores::TipoMotorista},
    {"TipoParentesco", cargo::embarcador_enumeradores::TipoParentesco},
    {"TipoRodado", cargo::embarcador_enumeradores::TipoRodado},
    {"TipoPropriedadeVeiculo", cargo::embarcador_enumeradores::TipoPropriedadeVeiculo},
    {"TipoCarroceria", cargo::embarcador_enumeradores::TipoCarroceria},
    {"DirecaoViagemMultimodal", cargo::embarcador_enumeradores::DirecaoViagemMultimodal},
    {"TipoInclusaoPedagioBaseCalculoICMS", cargo::embarcador_enumeradores::TipoInclusaoPedagioBaseCalculoICMS},
    {"TipoEmbarcacao", cargo::embarcador_enumeradores::TipoEmbarcacao},
    {"EstadoCivil", cargo::embarcador_enumeradores::EstadoCivil},
    {"TipoFavorecidoCIOT", cargo::embarcador_enumeradores::TipoFavorecidoCIOT},
    {"TipoEmissaoCTeDocumentos", cargo::embarcador_enumeradores::TipoEmissaoCTeDocumentos},
    {"RegimeTributario", cargo::embarcador_enumeradores::RegimeTributario},
    {"Escolaridade", cargo::embarcador_enumeradores::Escolaridade},
    {"TipoContaBanco", cargo::embarcador_enumeradores::TipoContaBanco},
    {"TipoPagamentoCIOT", cargo::embarcador_enumeradores::TipoPagamentoCIOT},
    {"ParametroRateioFormula", cargo::embarcador_enumeradores::ParametroRateioFormula},
    {"TipoCobrancaMultimodal", cargo::embarcador_enumeradores::TipoCobrancaMultimodal},
    {"ModalPropostaMultimodal", cargo::embarcador_enumeradores::ModalPropostaMultimodal},
    {"TipoModeloVeicularCarga", cargo::embarcador_enumeradores::TipoModeloVeicularCarga},
    {"IndicadorIE", cargo::embarcador_enumeradores::IndicadorIE},
    {"TipoServicoMultimodal", cargo::embarcador_enumeradores::TipoServicoMultimodal},
    {"TipoPropostaMultimodal", cargo::embarcador_enumeradores::TipoPropostaMultimodal},
};

constinit const ListaDeTipos kContratosMDFe = {
    {"CIOT2", dfe::mdfe::CIOT, "CIOT"},
    {"ValePedagio2", dfe::mdfe::ValePedagio, "ValePedagio"},
    TAVOLIN_CLASSES_ENVELOPE_DE(dfe::zoz_webservice, PaginacaoOfMDFeUBGeyIFJ),
    TAVOLIN_CLASSES_ENVELOPE_DE(dfe::zoz_webservice, RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU),
    TAVOLIN_CLASSES_ENVELOPE_DE(dfe::zoz_webservice, RetornoOfStatusMDFeCgwIm_SdB),
    TAVOLIN_CLASSES_ENVELOPE_DE(dfe::zoz_webservice, RetornoOfMDFeUBGeyIFJ),
    TAVOLIN_CLASSES_ENVELOPE_DE(dfe::zoz_webservice, RetornoOfProtocoloMDFeManualUBGeyIFJ),
    {"ProtocoloMDFeManual2", dfe::webservice_mdfe::ProtocoloMDFeManual, "ProtocoloMDFeManual"},
    {"MDFe2", dfe::webservice_mdfe::MDFe, "MDFe"},
    {"MDFeAquaviario2", dfe::webservice_mdfe::MDFeAquaviario, "MDFeAquaviario"},
    {"MDFeManual2", dfe::webservice_mdfe::MDFeManual, "MDFeManual"},
    {"Certificado2", cargo::embarcador_pessoas::Certificado, "Certificado"},
    {"Banco2", cargo::embarcador_pessoas::Banco, "Banco"},
    {"GrupoPessoa2", cargo::embarcador_pessoas::GrupoPessoa, "GrupoPessoa"},
    {"Empresa3", cargo::objetos_de_valor::Empresa, "Empresa"},
    {"DadosBancarios2", cargo::embarcador_pessoas::DadosBancarios, "DadosBancarios"},
    {"Pessoa2", cargo::embarcador_pessoas::Pessoa, "Pessoa"},
    {"CentroResultado2", cargo::embarcador_financeiro::CentroResultado, "CentroResultado"},
    {"Regiao2", cargo::embarcador_localidade::Regiao, "Regiao"},
    {"Pais2", cargo::embarcador_localidade::Pais, "Pais"},
    {"EnderecoDadosComplementares2", cargo::embarcador_localidade::EnderecoDadosComplementares,
     "EnderecoDadosComplementares"},
    {"Endereco2", cargo::embarcador_localidade::Endereco, "Endereco"},
    {"Empresa4", cargo::embarcador_pessoas::Empresa, "Empresa2"},
    {"Localidade2", cargo::objetos_de_valor::Localidade, "Localidade"},
    {"Anexo2", cargo::embarcador_carga::Anexo, "Anexo"},
    {"DivisaoCapacidadeModeloVeicular2", cargo::embarcador_carga::DivisaoCapacidadeModeloVeicular,
     "DivisaoCapacidadeModeloVeicular"},
    {"ModeloVeicular2", cargo::embarcador_carga::ModeloVeicular, "ModeloVeicular"},
    {"Motorista2", cargo::embarcador_carga::Motorista, "Motorista"},
    {"MotoristaContato2", cargo::embarcador_carga::MotoristaContato, "MotoristaContato"},
    {"Navio2", cargo::embarcador_carga::Navio, "Navio"},
    {"Porto2", cargo::embarcador_carga::Porto, "Porto"},
    {"Schedule2", cargo::embarcador_carga::Schedule, "Schedule"},
    {"TerminalPorto2", cargo::embarcador_carga::TerminalPorto, "TerminalPorto"},
    {"TipoOperacao2", cargo::embarcador_carga::TipoOperacao, "TipoOperacao"},
    {"UnidadeDeMedida2", cargo::embarcador_carga::UnidadeDeMedida, "UnidadeDeMedida"},
    {"Viagem2", cargo::embarcador_carga::Viagem, "Viagem"},
    {"Proprietario2", cargo::embarcador_frota::Proprietario, "Proprietario"},
    {"TipoComunicacaoRastreador2", cargo::embarcador_frota::TipoComunicacaoRastreador, "TipoComunicacaoRastreador"},
    {"Marca2", cargo::embarcador_frota::Marca, "Marca"},
    {"SegmentoVeiculo2", cargo::embarcador_frota::SegmentoVeiculo, "SegmentoVeiculo"},
    {"TecnologiaRastreador2", cargo::embarcador_frota::TecnologiaRastreador, "TecnologiaRastreador"},
    {"Equipamento2", cargo::embarcador_frota::Equipamento, "Equipamento"},
    {"Modelo2", cargo::embarcador_frota::Modelo, "Modelo"},
    {"Veiculo2", cargo::embarcador_frota::Veiculo, "Veiculo"},
    {"MesoRegiao2", cargo::webservice::MesoRegiao, "MesoRegiao"},
    TAVOLIN_CLASSES_ENVELOPE(RetornoOfboolean),
    TAVOLIN_CLASSES_ENVELOPE(RetornoOfstring),
};

} // namespace

constinit const soap::DeclaracaoUnidade kWSMDFe{"WSMDFe", {&IMDFe},
    {&kArranjosMDFe, &kEnumeracoesMDFe, &kContratosMDFe}};

constinit soap::Unidade WSMDFe{kWSMDFe};

} // namespace tavolin::documents
