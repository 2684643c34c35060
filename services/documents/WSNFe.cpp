#include "services/documents/WSNFe.h"

#include "services/cargo/carga.h"
#include "services/cargo/enumeradores.h"
#include "services/cargo/envelopes.h"
#include "services/cargo/frota.h"
#include "services/cargo/namespaces_menores.h"
#include "services/cargo/nfe.h"
#include "services/cargo/objetos_de_valor.h"
#include "services/cargo/pedido.h"
#include "services/cargo/pessoas.h"
#include "services/cargo/soap/Serializacao.h"
#include "services/cargo/webservice_carga.h"
#include "services/documents/DocumentosFiscais.h"

// The NF-e service's own contracts: the pages and results of its invoice and
// receipt queries, the invoice summary of a load, the receipt file, the
// stand-alone receipt, the token of an invoice's XML and the key of an invoice
// to link. The rest are the cargo service's and the toll voucher of the
// manifests (DocumentosFiscais.h).

namespace tavolin::documents::dfe {

namespace zoz_webservice {

TAVOLIN_PAGINACAO_OF(PaginacaoOfNotaFiscal6G1AQy_Sx, cargo::embarcador_nfe::ArrayOfNotaFiscal);
TAVOLIN_PAGINACAO_OF(PaginacaoOfCanhoto6G1AQy_Sx, embarcador_nfe::ArrayOfCanhoto);
TAVOLIN_PAGINACAO_OF(PaginacaoOfCanhotoAvulso6G1AQy_Sx, embarcador_nfe::ArrayOfCanhotoAvulso);
TAVOLIN_PAGINACAO_OF(PaginacaoOfDadosNotaFiscalgj5B5PAD, webservice_nfe::ArrayOfDadosNotaFiscal);
TAVOLIN_RETORNO_OF(RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU, PaginacaoOfNotaFiscal6G1AQy_Sx, opt_nil);
TAVOLIN_RETORNO_OF(RetornoOfCanhotoNotaFiscal6G1AQy_Sx, embarcador_nfe::CanhotoNotaFiscal, opt_nil);
TAVOLIN_RETORNO_OF(RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU, PaginacaoOfCanhotoAvulso6G1AQy_Sx, opt_nil);
TAVOLIN_RETORNO_OF(RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU, PaginacaoOfCanhoto6G1AQy_Sx, opt_nil);
TAVOLIN_RETORNO_OF(RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU, PaginacaoOfDadosNotaFiscalgj5B5PAD, opt_nil);

} // namespace zoz_webservice

namespace webservice_nfe {

constinit const Contrato DadosNotaFiscal{ns, "DadosNotaFiscal", {
    {"Chave", xs::string, opt_nil},
    {"CodigoIntegracaoDestinatario", xs::string, opt_nil},
    {"CodigoIntegracaoEmitente", xs::string, opt_nil},
    {"Numero", xs::int_, opt},
    {"NumeroCarga", xs::string, opt_nil},
    {"Serie", xs::string, opt_nil},
}};

constinit const Arranjo ArrayOfDadosNotaFiscal{ns, "ArrayOfDadosNotaFiscal", DadosNotaFiscal};

} // namespace webservice_nfe

namespace embarcador_nfe {

constinit const Contrato CanhotoNotaFiscal{ns, "CanhotoNotaFiscal", {
    {"Arquivo", xs::string, opt_nil},
    {"Extensao", xs::string, opt_nil},
}};

constinit const Contrato CanhotoAvulso{ns, "CanhotoAvulso", {
    {"DataEmissao", xs::string, opt_nil},
    {"Destinatario", cargo::embarcador_pessoas::Pessoa, opt_nil},
    {"Numero", xs::int_, opt},
    {"PDF", xs::string, opt_nil},
    {"SituacaoCanhoto", cargo::embarcador_enumeradores::SituacaoCanhoto, opt},
}};

constinit const Contrato TokenNF{ns, "TokenNF", {
    {"AverbacaoNF", cargo::embarcador_carga::Averbacao, opt_nil},
    {"TipoNotaFiscalIntegrada", embarcador_enumeradores::TipoNotaFiscalIntegrada, opt},
    {"Token", xs::string, opt_nil},
}};

constinit const Contrato NotaFiscalChave{ns, "NotaFiscalChave", {
    {"ChaveNFe", xs::string, opt_nil},
    {"NumeroFatura", xs::string, opt_nil},
    {"Status", embarcador_enumeradores::StatusNfe, opt},
    {"TipoNotaFiscalIntegrada", embarcador_enumeradores::TipoNotaFiscalIntegrada, opt},
}};

constinit const Arranjo ArrayOfCanhoto{ns, "ArrayOfCanhoto", cargo::embarcador_nfe::Canhoto};

constinit const Arranjo ArrayOfCanhotoAvulso{ns, "ArrayOfCanhotoAvulso", CanhotoAvulso};

constinit const Arranjo ArrayOfNotaFiscalChave{ns, "ArrayOfNotaFiscalChave", NotaFiscalChave};

constinit const Arranjo ArrayOfTokenNF{ns, "ArrayOfTokenNF", TokenNF};

} // namespace embarcador_nfe

namespace embarcador_enumeradores {

constinit const Enumeracao StatusNfe{ns, "StatusNfe", {"Autorizado", "Cancelado"}};

constinit const Enumeracao TipoNotaFiscalIntegrada{ns, "TipoNotaFiscalIntegrada", {"Faturamento", "RemessaPallet"}};

} // namespace embarcador_enumeradores

} // namespace tavolin::documents::dfe

namespace tavolin::documents {

namespace {

using namespace soap;

// Document style and WCF actions, as the cargo service. A contract or array
// parameter is a nillable element with its type's namespace (an array's with
// its item name too), a text or date-time a nillable element; numbers and
// decimals are required and never nil; a streamed body is never nil and
// carries the message namespace. Operations in declaration order, which is
// their registration order.
constinit const Interface INFe{
    "INFe", "", ns::wcf_padrao, "utf-8", "INFe/%operationName%", {ioDocument},
    RegistroOperacoes::wcf,
    {
        {"BuscarNotasFiscaisVinculadas",
         {{"protocoloCarga", xs::int_}, {"protocoloPedido", xs::int_}, {"chaveCTe", xs::string, req_nil},
          {"inicio", xs::int_}, {"limite", xs::int_}},
         dfe::zoz_webservice::RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU},
        {"EnviarStreamImagemCanhoto", {{"imagem", dfe::StreamBody, req, com_ns}},
         cargo::zoz_webservice::RetornoOfstring},
        {"EnviarImagemCanhotoLeituraOCR", {{"usuario", xs::int_}, {"tokenImagem", xs::string, req_nil}},
         cargo::zoz_webservice::RetornoOfboolean},
        {"EnviarImagemCanhoto",
         {{"latitude", xs::string, req_nil}, {"longitude", xs::string, req_nil}, {"usuario", xs::int_},
          {"canhoto", xs::int_}, {"tokenImagem", xs::string, req_nil},
          {"dataEntregaNotaCliente", xs::dateTime, req_nil}, {"chaveNFe", xs::string, req_nil},
          {"numeroNota", xs::int_}, {"serieNota", xs::int_}, {"cnpjCpfEmissor", xs::string, req_nil}},
         cargo::zoz_webservice::RetornoOfboolean},
        {"BuscarCargasAguardandoNotasFiscais",
         {{"inicio", xs::int_}, {"limite", xs::int_}, {"codigoTipoOperacao", xs::string, req_nil}},
         cargo::zoz_webservice::RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU},
        {"ConfirmarRecebimentoCargaAguardandoNotasFiscais",
         {{"protocolo", cargo::webservice_carga::Protocolos, req_nil, com_ns}},
         cargo::zoz_webservice::RetornoOfboolean},
        {"EnviarArquivoXMLNFe", {{"arquivo", dfe::StreamBody, req, com_ns}}, cargo::zoz_webservice::RetornoOfstring},
        {"IntegrarNotasFiscais",
         {{"protocolo", cargo::webservice_carga::Protocolos, req_nil, com_ns},
          {"TokensXMLNotasFiscais", dfe::embarcador_nfe::ArrayOfTokenNF, req_nil, com_ns, "TokenNF"}},
         cargo::zoz_webservice::RetornoOfboolean},
        {"IntegrarNotasFiscaisComAverbacaoeValePedagio",
         {{"protocolo", cargo::webservice_carga::Protocolos, req_nil, com_ns},
          {"TokensXMLNotasFiscais", dfe::embarcador_nfe::ArrayOfTokenNF, req_nil, com_ns, "TokenNF"},
          {"Averbacao", cargo::embarcador_carga::Averbacao, req_nil, com_ns},
          {"ValePedagio", dfe::mdfe::ValePedagio, req_nil, com_ns}},
         cargo::zoz_webservice::RetornoOfboolean},
        {"IntegrarNotaFiscal", {{"tokenXML", dfe::embarcador_nfe::TokenNF, req_nil, com_ns}},
         cargo::zoz_webservice::RetornoOfint},
        {"InformarCancelamentoNotaFiscal", {{"protocoloNFe", xs::int_}}, cargo::zoz_webservice::RetornoOfboolean},
        {"IntegrarNotaFiscalPorPedido",
         {{"Pedido", cargo::webservice_carga::Pedido, req_nil, com_ns},
          {"TokenXMLNotaFiscal", dfe::embarcador_nfe::TokenNF, req_nil, com_ns}},
         cargo::zoz_webservice::RetornoOfboolean},
        {"SolicitarNotasFiscais", {{"protocoloCarga", xs::int_}}, cargo::zoz_webservice::RetornoOfboolean},
        {"BuscarCanhotosAvulsos", {{"protocoloIntegracaoCarga", xs::int_}, {"inicio", xs::int_}, {"limite", xs::int_}},
         dfe::zoz_webservice::RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU},
        {"BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario", {{"inicio", xs::int_}, {"limite", xs::int_}},
         dfe::zoz_webservice::RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU},
        {"ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario", {{"protocoloNFe", xs::int_}},
         cargo::zoz_webservice::RetornoOfboolean},
        {"ExcluirNotaFiscalPorChave",
         {{"protocolo", cargo::webservice_carga::Protocolos, req_nil, com_ns}, {"chaveNFe", xs::string, req_nil}},
         cargo::zoz_webservice::RetornoOfboolean},
        {"ExcluirNotaFiscal",
         {{"protocolo", cargo::webservice_carga::Protocolos, req_nil, com_ns}, {"protocoloNotaFiscal", xs::int_}},
         cargo::zoz_webservice::RetornoOfboolean},
        {"RemoverNotaFiscal", {{"notaFiscal", cargo::webservice_carga::NotaFiscal, req_nil, com_ns}},
         cargo::zoz_webservice::RetornoOfboolean},
        {"InformarNotasFiscaisPorNumeroControle",
         {{"notasFiscais", cargo::embarcador_nfe::ArrayOfNotaFiscal, req_nil, com_ns, "NotaFiscal"},
          {"NumeroControle", xs::string, req_nil}},
         cargo::zoz_webservice::RetornoOfboolean},
        {"InformarDadosContabeisNotaFiscal",
         {{"notasFiscais", cargo::embarcador_nfe::ArrayOfNotaFiscal, req_nil, com_ns, "NotaFiscal"}},
         cargo::zoz_webservice::RetornoOfboolean},
        {"IntegrarDadosNotasFiscais",
         {{"protocolo", cargo::webservice_carga::Protocolos, req_nil, com_ns},
          {"notasFiscais", cargo::embarcador_nfe::ArrayOfNotaFiscal, req_nil, com_ns, "NotaFiscal"}},
         cargo::zoz_webservice::RetornoOfboolean},
        {"EnviarStreamImagemOcorrencia", {{"imagem", dfe::StreamBody, req, com_ns}},
         cargo::zoz_webservice::RetornoOfstring},
        {"EnviarDigitalizacaoCanhoto", {{"canhotoIntegracao", cargo::embarcador_nfe::Canhoto, req_nil, com_ns}},
         cargo::zoz_webservice::RetornoOfboolean},
        {"EnviarImagemOcorrencia",
         {{"usuario", xs::int_}, {"ocorrencia", xs::int_}, {"tokenImagem", xs::string, req_nil}},
         cargo::zoz_webservice::RetornoOfboolean},
        {"BuscarCanhotosNotasFiscaisDigitalizados", {{"inicio", xs::int_}, {"limite", xs::int_}},
         dfe::zoz_webservice::RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU},
        {"ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais", {{"protocolo", xs::int_}},
         cargo::zoz_webservice::RetornoOfboolean},
        {"BuscarCanhoto", {{"protocolo", xs::int_}}, dfe::zoz_webservice::RetornoOfCanhotoNotaFiscal6G1AQy_Sx},
        {"BuscarCanhotoPorChaveNFe", {{"chaveNFe", xs::string, req_nil}},
         dfe::zoz_webservice::RetornoOfCanhotoNotaFiscal6G1AQy_Sx},
        {"SolicitarCancelamentoDoPedido",
         {{"protocoloIntegracaoPedido", xs::int_}, {"motivoDoCancelamento", xs::string, req_nil}},
         cargo::zoz_webservice::RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX},
        {"EnvioNFeColeta",
         {{"numeroOS", xs::string, req_nil}, {"numeroContainer", xs::string, req_nil}, {"taraContainer", xs::decimal},
          {"listaLacres", serializacao::ArrayOfstring, req_nil, com_ns, "string"},
          {"listaChaves", serializacao::ArrayOfstring, req_nil, com_ns, "string"}},
         cargo::zoz_webservice::RetornoOfboolean},
        {"BuscarNotasPorNumeroCarga",
         {{"numerosCarga", serializacao::ArrayOfstring, req_nil, com_ns, "string"},
          {"dataCriacaoCargaInicial", xs::string, req_nil}, {"dataCriacaoCargaFinal", xs::string, req_nil},
          {"codigoIntegracaoFilial", xs::string, req_nil}, {"destinatario", xs::string, req_nil},
          {"codigoTipoOperacao", xs::string, req_nil}},
         dfe::zoz_webservice::RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU},
        {"EnviarXMLNotaFiscal", {{"arquivo", dfe::StreamBody, req, com_ns}}, cargo::zoz_webservice::RetornoOfstring},
        {"VincularNotaFiscal",
         {{"protocolo", cargo::webservice_carga::Protocolos, req_nil, com_ns},
          {"listaNotasFiscaisChaves", dfe::embarcador_nfe::ArrayOfNotaFiscalChave, req_nil, com_ns, "NotaFiscalChave"}},
         cargo::zoz_webservice::RetornoOfboolean},
    }};

// The unit's classes, in registration order: its arrays, its enumerations,
// then its contracts, its own before its copies of the cargo service's (in
// that unit's order). An element class bears the XML name unless a class of
// the unit bears it already; a type class bears a number.
constinit const ListaDeTipos kArranjosNFe = {
    {"ArrayOfCanhoto", dfe::embarcador_nfe::ArrayOfCanhoto},
    {"ArrayOfCanhotoAvulso", dfe::embarcador_nfe::ArrayOfCanhotoAvulso},
    {"ArrayOfNotaFiscalChave", dfe::embarcador_nfe::ArrayOfNotaFiscalChave},
    {"ArrayOfTokenNF", dfe::embarcador_nfe::ArrayOfTokenNF},
    {"ArrayOfDadosNotaFiscal", dfe::webservice_nfe::ArrayOfDadosNotaFiscal},
    {"StreamBody", dfe::StreamBody},
    {"ArrayOfstring", serializacao::ArrayOfstring},
    {"ArrayOfDadosBancarios", cargo::embarcador_pessoas::ArrayOfDadosBancarios},
    {"ArrayOfComponenteAdicional", cargo::embarcador_frete::ArrayOfComponenteAdicional},
    {"ArrayOfFiliais", cargo::webservice_pedido::ArrayOfFiliais},
    {"ArrayOfOrganizacao", cargo::webservice_pedido::ArrayOfOrganizacao},
    {"ArrayOfAnexo", cargo::embarcador_carga::ArrayOfAnexo},
    {"ArrayOfCargaPedidoProduto", cargo::embarcador_carga::ArrayOfCargaPedidoProduto},
    {"ArrayOfContainer", cargo::embarcador_carga::ArrayOfContainer},
    {"ArrayOfDivisaoCapacidadeModeloVeicular", cargo::embarcador_carga::ArrayOfDivisaoCapacidadeModeloVeicular},
    {"ArrayOfModeloVeicular", cargo::embarcador_carga::ArrayOfModeloVeicular},
    {"ArrayOfMotorista", cargo::embarcador_carga::ArrayOfMotorista},
    {"ArrayOfMotoristaContato", cargo::embarcador_carga::ArrayOfMotoristaContato},
    {"ArrayOfSchedule", cargo::embarcador_carga::ArrayOfSchedule},
    {"ArrayOfTipoOperacao", cargo::embarcador_carga::ArrayOfTipoOperacao},
    {"ArrayOfTransbordo", cargo::embarcador_carga::ArrayOfTransbordo},
    {"ArrayOfEquipamento", cargo::embarcador_frota::ArrayOfEquipamento},
    {"ArrayOfVeiculo", cargo::embarcador_frota::ArrayOfVeiculo},
    {"ArrayOfProduto", cargo::embarcador_pedido::ArrayOfProduto},
    {"ArrayOfProdutoDivisaoCapacidade", cargo::embarcador_pedido::ArrayOfProdutoDivisaoCapacidade},
    {"ArrayOfLote", cargo::embarcador_nfe::ArrayOfLote},
    {"ArrayOfVolume", cargo::embarcador_nfe::ArrayOfVolume},
    {"ArrayOfNotaFiscal", cargo::embarcador_nfe::ArrayOfNotaFiscal},
    {"ArrayOfNotaFiscal2", cargo::webservice_carga::ArrayOfNotaFiscal},
    {"ArrayOfProtocolos", cargo::webservice_carga::ArrayOfProtocolos},
};

constinit const ListaDeTipos kEnumeracoesNFe = {
    {"StatusNfe", dfe::embarcador_enumeradores::StatusNfe},
    {"TipoCompraValePedagio", dfe::dominio_enumeradores::TipoCompraValePedagio},
    {"TipoNotaFiscalIntegrada", dfe::embarcador_enumeradores::TipoNotaFiscalIntegrada},
    {"OrgaoEmissorRG", cargo::enumerador::OrgaoEmissorRG},
    {"TipoPagamento", cargo::dominio_enumeradores::TipoPagamento},
    {"TipoDocumentoAverbacao", cargo::dominio_enumeradores::TipoDocumentoAverbacao},
    {"FormaAverbacaoCTE", cargo::dominio_enumeradores::FormaAverbacaoCTE},
    {"TipoTomador", cargo::dominio_enumeradores::TipoTomador},
    {"TipoPropostaFeeder", cargo::dominio_enumeradores::TipoPropostaFeeder},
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
    {"TipoPropriedadeContainer", cargo::embarcador_enumeradores::TipoPropriedadeContainer},
    {"TipoComponenteFrete", cargo::embarcador_enumeradores::TipoComponenteFrete},
    {"DirecaoViagemMultimodal", cargo::embarcador_enumeradores::DirecaoViagemMultimodal},
    {"UsoMaterial", cargo::embarcador_enumeradores::UsoMaterial},
    {"SituacaoFilial", cargo::embarcador_enumeradores::SituacaoFilial},
    {"TipoInclusaoPedagioBaseCalculoICMS", cargo::embarcador_enumeradores::TipoInclusaoPedagioBaseCalculoICMS},
    {"TipoEmbarcacao", cargo::embarcador_enumeradores::TipoEmbarcacao},
    {"TipoServicoCarga", cargo::embarcador_enumeradores::TipoServicoCarga},
    {"TipoOperacaoNotaFiscal", cargo::embarcador_enumeradores::TipoOperacaoNotaFiscal},
    {"EstadoCivil", cargo::embarcador_enumeradores::EstadoCivil},
    {"TipoFilial", cargo::embarcador_enumeradores::TipoFilial},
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
    {"TipoCanhoto", cargo::embarcador_enumeradores::TipoCanhoto},
    {"SituacaoDigitalizacaoCanhoto", cargo::embarcador_enumeradores::SituacaoDigitalizacaoCanhoto},
    {"SituacaoCanhoto", cargo::embarcador_enumeradores::SituacaoCanhoto},
    {"ClassificacaoNFe", cargo::embarcador_enumeradores::ClassificacaoNFe},
    {"RetornoSolicitacaoCancelamento", cargo::embarcador_enumeradores::RetornoSolicitacaoCancelamento},
    {"SituacaoNFeSefaz", cargo::embarcador_enumeradores::SituacaoNFeSefaz},
    {"ModalidadePagamentoFrete", cargo::embarcador_enumeradores::ModalidadePagamentoFrete},
};

constinit const ListaDeTipos kContratosNFe = {
    TAVOLIN_CLASSES_ENVELOPE_DE(dfe::zoz_webservice, PaginacaoOfNotaFiscal6G1AQy_Sx),
    TAVOLIN_CLASSES_ENVELOPE_DE(dfe::zoz_webservice, PaginacaoOfCanhoto6G1AQy_Sx),
    TAVOLIN_CLASSES_ENVELOPE_DE(dfe::zoz_webservice, PaginacaoOfCanhotoAvulso6G1AQy_Sx),
    TAVOLIN_CLASSES_ENVELOPE_DE(dfe::zoz_webservice, PaginacaoOfDadosNotaFiscalgj5B5PAD),
    TAVOLIN_CLASSES_ENVELOPE_DE(dfe::zoz_webservice, RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU),
    TAVOLIN_CLASSES_ENVELOPE_DE(dfe::zoz_webservice, RetornoOfCanhotoNotaFiscal6G1AQy_Sx),
    TAVOLIN_CLASSES_ENVELOPE_DE(dfe::zoz_webservice, RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU),
    TAVOLIN_CLASSES_ENVELOPE_DE(dfe::zoz_webservice, RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU),
    TAVOLIN_CLASSES_ENVELOPE_DE(dfe::zoz_webservice, RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU),
    {"DadosNotaFiscal2", dfe::webservice_nfe::DadosNotaFiscal, "DadosNotaFiscal"},
    {"CanhotoNotaFiscal2", dfe::embarcador_nfe::CanhotoNotaFiscal, "CanhotoNotaFiscal"},
    {"CanhotoAvulso2", dfe::embarcador_nfe::CanhotoAvulso, "CanhotoAvulso"},
    {"TokenNF2", dfe::embarcador_nfe::TokenNF, "TokenNF"},
    {"NotaFiscalChave2", dfe::embarcador_nfe::NotaFiscalChave, "NotaFiscalChave"},
    {"ValePedagio2", dfe::mdfe::ValePedagio, "ValePedagio"},
    {"Certificado2", cargo::embarcador_pessoas::Certificado, "Certificado"},
    {"Banco2", cargo::embarcador_pessoas::Banco, "Banco"},
    {"GrupoPessoa2", cargo::embarcador_pessoas::GrupoPessoa, "GrupoPessoa"},
    {"Empresa3", cargo::embarcador_pessoas::Empresa, "Empresa"},
    {"DadosBancarios2", cargo::embarcador_pessoas::DadosBancarios, "DadosBancarios"},
    {"Pessoa2", cargo::embarcador_pessoas::Pessoa, "Pessoa"},
    {"Filial2", cargo::embarcador_filial::Filial, "Filial"},
    {"CentroResultado2", cargo::embarcador_financeiro::CentroResultado, "CentroResultado"},
    {"PlanoDeConta2", cargo::embarcador_financeiro::PlanoDeConta, "PlanoDeConta"},
    {"Regiao2", cargo::embarcador_localidade::Regiao, "Regiao"},
    {"Pais2", cargo::embarcador_localidade::Pais, "Pais"},
    {"EnderecoDadosComplementares2", cargo::embarcador_localidade::EnderecoDadosComplementares,
     "EnderecoDadosComplementares"},
    {"Endereco2", cargo::embarcador_localidade::Endereco, "Endereco"},
    {"Componente2", cargo::embarcador_frete::Componente, "Componente"},
    {"ComponenteAdicional2", cargo::embarcador_frete::ComponenteAdicional, "ComponenteAdicional"},
    {"FreteValor2", cargo::embarcador_frete::FreteValor, "FreteValor"},
    {"Filiais2", cargo::webservice_pedido::Filiais, "Filiais"},
    {"Organizacao2", cargo::webservice_pedido::Organizacao, "Organizacao"},
    {"ICMS2", cargo::embarcador_icms::ICMS, "ICMS"},
    {"ISS2", cargo::embarcador_iss::ISS, "ISS"},
    {"Empresa4", cargo::objetos_de_valor::Empresa, "Empresa2"},
    {"Localidade2", cargo::objetos_de_valor::Localidade, "Localidade"},
    {"Anexo2", cargo::embarcador_carga::Anexo, "Anexo"},
    {"Averbacao2", cargo::embarcador_carga::Averbacao, "Averbacao"},
    {"CargaPedidoProduto2", cargo::embarcador_carga::CargaPedidoProduto, "CargaPedidoProduto"},
    {"CentroCusto2", cargo::embarcador_carga::CentroCusto, "CentroCusto"},
    {"Container2", cargo::embarcador_carga::Container, "Container"},
    {"DivisaoCapacidadeModeloVeicular2", cargo::embarcador_carga::DivisaoCapacidadeModeloVeicular,
     "DivisaoCapacidadeModeloVeicular"},
    {"ModeloVeicular2", cargo::embarcador_carga::ModeloVeicular, "ModeloVeicular"},
    {"Motorista2", cargo::embarcador_carga::Motorista, "Motorista"},
    {"MotoristaContato2", cargo::embarcador_carga::MotoristaContato, "MotoristaContato"},
    {"Navio2", cargo::embarcador_carga::Navio, "Navio"},
    {"Porto2", cargo::embarcador_carga::Porto, "Porto"},
    {"PropostaComercial2", cargo::embarcador_carga::PropostaComercial, "PropostaComercial"},
    {"Schedule2", cargo::embarcador_carga::Schedule, "Schedule"},
    {"TerminalPorto2", cargo::embarcador_carga::TerminalPorto, "TerminalPorto"},
    {"TipoCargaEmbarcador2", cargo::embarcador_carga::TipoCargaEmbarcador, "TipoCargaEmbarcador"},
    {"TipoContainer2", cargo::embarcador_carga::TipoContainer, "TipoContainer"},
    {"TipoOperacao2", cargo::embarcador_carga::TipoOperacao, "TipoOperacao"},
    {"Transbordo2", cargo::embarcador_carga::Transbordo, "Transbordo"},
    {"UnidadeDeMedida2", cargo::embarcador_carga::UnidadeDeMedida, "UnidadeDeMedida"},
    {"Viagem2", cargo::embarcador_carga::Viagem, "Viagem"},
    {"EnderecoProduto2", cargo::embarcador_produtos::EnderecoProduto, "EnderecoProduto"},
    {"Proprietario2", cargo::embarcador_frota::Proprietario, "Proprietario"},
    {"TipoComunicacaoRastreador2", cargo::embarcador_frota::TipoComunicacaoRastreador, "TipoComunicacaoRastreador"},
    {"Marca2", cargo::embarcador_frota::Marca, "Marca"},
    {"SegmentoVeiculo2", cargo::embarcador_frota::SegmentoVeiculo, "SegmentoVeiculo"},
    {"TecnologiaRastreador2", cargo::embarcador_frota::TecnologiaRastreador, "TecnologiaRastreador"},
    {"Equipamento2", cargo::embarcador_frota::Equipamento, "Equipamento"},
    {"Modelo2", cargo::embarcador_frota::Modelo, "Modelo"},
    {"Veiculo2", cargo::embarcador_frota::Veiculo, "Veiculo"},
    {"FinalidadeProduto2", cargo::embarcador_pedido::FinalidadeProduto, "FinalidadeProduto"},
    {"LinhaSeparacao2", cargo::embarcador_pedido::LinhaSeparacao, "LinhaSeparacao"},
    {"MarcaProduto2", cargo::embarcador_pedido::MarcaProduto, "MarcaProduto"},
    {"Produto2", cargo::embarcador_pedido::Produto, "Produto"},
    {"ProdutoDivisaoCapacidade2", cargo::embarcador_pedido::ProdutoDivisaoCapacidade, "ProdutoDivisaoCapacidade"},
    {"TipoEmbalagem2", cargo::embarcador_pedido::TipoEmbalagem, "TipoEmbalagem"},
    {"Lote2", cargo::embarcador_nfe::Lote, "Lote"},
    {"Volume2", cargo::embarcador_nfe::Volume, "Volume"},
    {"NotaFiscalContabilizacao2", cargo::embarcador_nfe::NotaFiscalContabilizacao, "NotaFiscalContabilizacao"},
    {"Canhoto2", cargo::embarcador_nfe::Canhoto, "Canhoto"},
    {"NotaFiscal3", cargo::embarcador_nfe::NotaFiscal, "NotaFiscal"},
    {"NotaFiscal4", cargo::webservice_carga::NotaFiscal, "NotaFiscal2"},
    {"Pedido2", cargo::webservice_carga::Pedido, "Pedido"},
    {"Protocolos2", cargo::webservice_carga::Protocolos, "Protocolos"},
    {"MesoRegiao2", cargo::webservice::MesoRegiao, "MesoRegiao"},
    TAVOLIN_CLASSES_ENVELOPE(RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU),
    TAVOLIN_CLASSES_ENVELOPE(RetornoOfint),
    TAVOLIN_CLASSES_ENVELOPE(RetornoOfboolean),
    TAVOLIN_CLASSES_ENVELOPE(RetornoOfstring),
    TAVOLIN_CLASSES_ENVELOPE(RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX),
    TAVOLIN_CLASSES_ENVELOPE(PaginacaoOfProtocolosVQbIXuKl),
};

} // namespace

constinit const soap::DeclaracaoUnidade kWSNFe{"WSNFe", {&INFe},
    {&kArranjosNFe, &kEnumeracoesNFe, &kContratosNFe}};

constinit soap::Unidade WSNFe{kWSNFe};

} // namespace tavolin::documents
