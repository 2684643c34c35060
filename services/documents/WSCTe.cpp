#include "services/documents/WSCTe.h"

#include "services/cargo/carga.h"
#include "services/cargo/embarcador_cte.h"
#include "services/cargo/enumeradores.h"
#include "services/cargo/envelopes.h"
#include "services/cargo/frota.h"
#include "services/cargo/namespaces_menores.h"
#include "services/cargo/objetos_de_valor.h"
#include "services/cargo/pessoas.h"
#include "services/cargo/soap/Serializacao.h"
#include "services/cargo/webservice_carga.h"
#include "services/cargo/webservice_cte.h"
#include "services/documents/DocumentosFiscais.h"

// The CT-e service's own contracts: the pages and results its operations
// answer with, correction letters, invoices and titles of transport documents,
// complementary documents and their occurrences, endorsement files and data,
// insurance policies, document status, previous documents of a load,
// merchant-marine data, managerial annulment and the answer of a payment
// integration. The rest are the cargo service's.

namespace tavolin::documents::dfe {

namespace zoz_webservice {

TAVOLIN_RETORNO_OF(RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU, PaginacaoOfCTeComplementarpIzbOyUQ, opt_nil);
TAVOLIN_PAGINACAO_OF(PaginacaoOfCTepIzbOyUQ, cargo::webservice_cte::ArrayOfCTe);
TAVOLIN_PAGINACAO_OF(PaginacaoOfCTeComplementarpIzbOyUQ, webservice_cte::ArrayOfCTeComplementar);
TAVOLIN_RETORNO_OF(RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU, PaginacaoOfCTepIzbOyUQ, opt_nil);
TAVOLIN_PAGINACAO_OF(PaginacaoOfCTeAverbacaopIzbOyUQ, webservice_cte::ArrayOfCTeAverbacao);
TAVOLIN_RETORNO_OF(RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU, PaginacaoOfCTeAverbacaopIzbOyUQ, opt_nil);
TAVOLIN_PAGINACAO_OF(PaginacaoOfCTeFaturapIzbOyUQ, webservice_cte::ArrayOfCTeFatura);
TAVOLIN_RETORNO_OF(RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU, PaginacaoOfCTeFaturapIzbOyUQ, opt_nil);
TAVOLIN_RETORNO_OF(RetornoOfDocumentosCTepIzbOyUQ, cargo::webservice_cte::DocumentosCTe, opt_nil);
TAVOLIN_RETORNO_OF(RetornoOfFaturasCTepIzbOyUQ, webservice_cte::FaturasCTe, opt_nil);
TAVOLIN_PAGINACAO_OF(PaginacaoOfTitulopIzbOyUQ, webservice_cte::ArrayOfTitulo);
TAVOLIN_RETORNO_OF(RetornoOfCTepIzbOyUQ, cargo::webservice_cte::CTe, opt_nil);
TAVOLIN_RETORNO_OF(RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU, PaginacaoOfTitulopIzbOyUQ, opt_nil);
TAVOLIN_RETORNO_OF(RetornoOfArrayOfSituacaoCTepIzbOyUQ, webservice_cte::ArrayOfSituacaoCTe, opt_nil);
TAVOLIN_RETORNO_OF(RetornoOfCTe_S2VakUsz, cargo::embarcador_cte::CTe, opt_nil);
TAVOLIN_RETORNO_OF(RetornoOfArrayOfDadosAverbacao_S2VakUsz, embarcador_cte::ArrayOfDadosAverbacao, opt_nil);

} // namespace zoz_webservice

namespace webservice_cte {

constinit const Contrato CCe{ns, "CCe", {
    {"CampoCCe", ArrayOfCampoCCe, opt_nil},
    {"ChaveCTe", xs::string, opt_nil},
    {"CodigoErroSefaz", xs::int_, opt},
    {"CodigoIntegrador", xs::int_, opt},
    {"DataEmissao", xs::dateTime, opt_nil},
    {"DataRetornoSefaz", xs::dateTime, opt_nil},
    {"Log", xs::string, opt_nil},
    {"MensagemRetornoSefaz", xs::string, opt_nil},
    {"NumeroSequencialEvento", xs::int_, opt},
    {"Protocolo", xs::string, opt_nil},
    {"Status", dominio_enumeradores::StatusCCe, opt},
}};

constinit const Contrato CTeAverbacao{ns, "CTeAverbacao", {
    {"Chave", xs::string, opt_nil},
    {"Numero", xs::int_, opt},
    {"NumeroControle", xs::string, opt_nil},
    {"Protocolo", xs::int_, opt},
    {"XMLAverbacaoDefinitiva", xs::string, opt_nil},
    {"XMLAverbacaoProvisoria", xs::string, opt_nil},
}};

constinit const Contrato CTeComplementar{ns, "CTeComplementar", {
    {"CTe", cargo::webservice_cte::CTe, opt_nil},
    {"Ocorrencia", webservice_ocorrencia::Ocorrencia, opt_nil},
    {"ProtocoloCTeComplementado", xs::int_, opt},
}};

constinit const Contrato CTeFatura{ns, "CTeFatura", {
    {"Banco", xs::string, opt_nil},
    {"Chave", xs::string, opt_nil},
    {"DataEmissao", xs::string, opt_nil},
    {"DataEmissaoFatura", xs::dateTime, opt_nil},
    {"DataEmissaoFaturaFormatado", xs::string, opt_nil},
    {"DataEmissaoFormatado", xs::string, opt_nil},
    {"DataVencimento", xs::string, opt_nil},
    {"DataVencimentoFormatado", xs::string, opt_nil},
    {"Desconto", xs::decimal, opt},
    {"Empresa", cargo::embarcador_pessoas::Empresa, opt_nil},
    {"Favorecido", cargo::embarcador_pessoas::Pessoa, opt_nil},
    {"Numero", xs::int_, opt},
    {"NumeroBoleto", xs::string, opt_nil},
    {"NumeroControle", xs::string, opt_nil},
    {"NumeroFaturaAgrupado", xs::int_, opt},
    {"NumeroFaturaIndividual", xs::int_, opt},
    {"PDFBoleto", xs::string, opt_nil},
    {"PDFCTe", xs::string, opt_nil},
    {"PDFFatura", xs::string, opt_nil},
    {"Protocolo", xs::int_, opt},
    {"SituacaoFatura", embarcador_enumeradores::SituacaoFatura, opt_nil},
    {"ValorAgrupado", xs::decimal, opt},
    {"ValorIndividual", xs::decimal, opt},
    {"ValorTotal", xs::decimal, opt},
    {"Viagem", cargo::embarcador_carga::Viagem, opt_nil},
}};

constinit const Contrato CampoCCe{ns, "CampoCCe", {
    {"Descricao", xs::string, opt_nil},
    {"GrupoCampo", xs::string, opt_nil},
    {"IndicadorRepeticao", xs::boolean, opt},
    {"NomeCampo", xs::string, opt_nil},
    {"NumeroItemAlterado", xs::int_, opt},
    {"QuantidadeCaracteres", xs::int_, opt},
    {"QuantidadeDecimais", xs::int_, opt},
    {"QuantidadeInteiros", xs::int_, opt},
    {"TipoCampo", dominio_enumeradores::TipoCampoCCe, opt},
    {"ValorAlterado", xs::string, opt_nil},
}};

constinit const Contrato CamposCCe{ns, "CamposCCe", {
    {"CampoCCe", ArrayOfCampoCCe, opt_nil},
}};

constinit const Contrato DadosCTes{ns, "DadosCTes", {
    {"ListaCte", cargo::embarcador_cte::ArrayOfCTe, opt_nil},
    {"ProtocoloDaCarga", xs::int_, opt},
}};

constinit const Contrato DadosDoMercante{ns, "DadosDoMercante", {
    {"ChaveCte", xs::string, opt_nil},
    {"NumeroCe", xs::string, opt_nil},
    {"NumeroManifesto", xs::string, opt_nil},
    {"NumeroManifestoTransbordo", xs::string, opt_nil},
}};

constinit const Contrato Faturas{ns, "Faturas", {
    {"DataEmissaoFatura", xs::dateTime, opt_nil},
    {"DataEmissaoFaturaFormatado", xs::string, opt_nil},
    {"NumeroFaturaAgrupado", xs::int_, opt},
    {"PDFFatura", xs::string, opt_nil},
    {"SituacaoFatura", embarcador_enumeradores::SituacaoFatura, opt_nil},
    {"ValorAgrupado", xs::decimal, opt},
}};

constinit const Contrato FaturasCTe{ns, "FaturasCTe", {
    {"Banco", xs::string, opt_nil},
    {"Chave", xs::string, opt_nil},
    {"DataEmissao", xs::string, opt_nil},
    {"DataEmissaoFormatado", xs::string, opt_nil},
    {"DataVencimento", xs::string, opt_nil},
    {"DataVencimentoFormatado", xs::string, opt_nil},
    {"Desconto", xs::decimal, opt},
    {"Empresa", cargo::embarcador_pessoas::Empresa, opt_nil},
    {"Faturas", ArrayOfFaturas, opt_nil},
    {"Favorecido", cargo::embarcador_pessoas::Pessoa, opt_nil},
    {"Numero", xs::int_, opt},
    {"NumeroBoleto", xs::string, opt_nil},
    {"NumeroControle", xs::string, opt_nil},
    {"NumeroFaturaIndividual", xs::int_, opt},
    {"PDFBoleto", xs::string, opt_nil},
    {"PDFCTe", xs::string, opt_nil},
    {"Protocolo", xs::int_, opt},
    {"ValorIndividual", xs::decimal, opt},
    {"ValorTotal", xs::decimal, opt},
    {"Viagem", cargo::embarcador_carga::Viagem, opt_nil},
}};

constinit const Contrato RequestAnulacaoGerencial{ns, "RequestAnulacaoGerencial", {
    {"ChaveCte", xs::string, opt_nil},
    {"Motivo", xs::string, opt_nil},
    {"ProtocoloCarga", xs::int_, opt},
}};

constinit const Contrato SituacaoCTe{ns, "SituacaoCTe", {
    {"ChaveCTe", xs::string, opt_nil},
    {"ProtocoloCTe", xs::int_, opt},
    {"SituacaoDocumento", embarcador_enumeradores::SituacaoDocumento, opt},
}};

constinit const Contrato Titulo{ns, "Titulo", {
    {"CTe", cargo::webservice_cte::CTe, opt_nil},
    {"DataPagamento", xs::string, opt_nil},
    {"DataVencimento", xs::string, opt_nil},
    {"StatusPagamento", embarcador_enumeradores::StatusTitulo, opt},
    {"ValorTitulo", xs::decimal, opt},
}};

constinit const Arranjo ArrayOfCampoCCe{ns, "ArrayOfCampoCCe", CampoCCe};

constinit const Arranjo ArrayOfCTeAverbacao{ns, "ArrayOfCTeAverbacao", CTeAverbacao};

constinit const Arranjo ArrayOfCTeComplementar{ns, "ArrayOfCTeComplementar", CTeComplementar};

constinit const Arranjo ArrayOfCTeFatura{ns, "ArrayOfCTeFatura", CTeFatura};

constinit const Arranjo ArrayOfFaturas{ns, "ArrayOfFaturas", Faturas};

constinit const Arranjo ArrayOfSituacaoCTe{ns, "ArrayOfSituacaoCTe", SituacaoCTe};

constinit const Arranjo ArrayOfTitulo{ns, "ArrayOfTitulo", Titulo};

} // namespace webservice_cte

namespace embarcador_cte {

constinit const Contrato ApoliceSeguro{ns, "ApoliceSeguro", {
    {"DataUltimoAlerta", xs::dateTime, opt_nil},
    {"Empresa", cargo::embarcador_pessoas::Empresa, opt_nil},
    {"FimVigencia", xs::dateTime, opt},
    {"GrupoPessoa", cargo::embarcador_pessoas::GrupoPessoa, opt_nil},
    {"InicioVigencia", xs::dateTime, opt},
    {"NumeroApolice", xs::string, opt_nil},
    {"NumeroAverbacao", xs::string, opt_nil},
    {"Observacao", xs::string, opt_nil},
    {"Pessoa", cargo::embarcador_pessoas::Pessoa, opt_nil},
    {"Responsavel", embarcador_enumeradores::ResponsavelSeguro, opt},
    {"Seguradora", Seguradora, opt_nil},
    {"SeguradoraAverbacao", embarcador_enumeradores::SeguradoraAverbacao, opt},
    {"ValorLimiteApolice", xs::decimal, opt},
}};

constinit const Contrato DadosAverbacao{ns, "DadosAverbacao", {
    {"Adicional", xs::decimal, opt},
    {"ApoliceSeguroAverbacao", ApoliceSeguro, opt_nil},
    {"Averbacao", xs::string, opt_nil},
    {"CTe", cargo::embarcador_cte::CTe, opt_nil},
    {"ChaveCTe", xs::string, opt_nil},
    {"ChaveNFe", xs::string, opt_nil},
    {"CodigoIntegracao", xs::int_, opt},
    {"CodigoRetorno", xs::string, opt_nil},
    {"DataRetorno", xs::dateTime, opt_nil},
    {"Desconto", xs::decimal, opt},
    {"Forma", cargo::dominio_enumeradores::FormaAverbacaoCTE, opt},
    {"IOF", xs::decimal, opt},
    {"MensagemRetorno", xs::string, opt_nil},
    {"NumeroCarga", xs::string, opt_nil},
    {"NumeroOS", xs::string, opt_nil},
    {"NummeroBooking", xs::string, opt_nil},
    {"Percentual", xs::decimal, opt_nil},
    {"Protocolo", xs::string, opt_nil},
    {"SeguradoraAverbacao", dominio_enumeradores::IntegradoraAverbacao, opt},
    {"SituacaoFechamento", embarcador_enumeradores::SituacaoAverbacaoFechamento, opt},
    {"Status", cargo::dominio_enumeradores::StatusAverbacaoCTe, opt},
    {"Tipo", cargo::dominio_enumeradores::TipoAverbacaoCTe, opt},
    {"tentativasIntegracao", xs::int_, opt},
}};

constinit const Contrato Seguradora{ns, "Seguradora", {
    {"ClienteSeguradora", cargo::embarcador_pessoas::Pessoa, opt_nil},
    {"Nome", xs::string, opt_nil},
    {"Observacao", xs::string, opt_nil},
}};

constinit const Contrato TokenCte{ns, "TokenCte", {
    {"Token", xs::string, opt_nil},
}};

constinit const Arranjo ArrayOfDadosAverbacao{ns, "ArrayOfDadosAverbacao", DadosAverbacao};

constinit const Arranjo ArrayOfTokenCte{ns, "ArrayOfTokenCte", TokenCte};

} // namespace embarcador_cte

namespace embarcador_escrituracao {

constinit const Contrato RetornoIntegracaoPagamento{ns, "RetornoIntegracaoPagamento", {
    {"MensagemRetorno", xs::string, opt_nil},
    {"ProcessadoSucesso", xs::boolean, opt},
    {"ProtolocoIntegracao", xs::int_, opt},
}};

} // namespace embarcador_escrituracao

namespace webservice_ocorrencia {

constinit const Contrato Ocorrencia{ns, "Ocorrencia", {
    {"CPFResponsavel", xs::string, opt_nil},
    {"CodigoIntegracao", xs::string, opt_nil},
    {"Descricao", xs::string, opt_nil},
    {"NomeResponsavel", xs::string, opt_nil},
    {"NumeroCargaEmbarcador", xs::string, opt_nil},
    {"NumeroOcorrencia", xs::int_, opt},
    {"Pedidos", ArrayOfPedido, opt_nil},
    {"Protocolo", xs::int_, opt},
    {"ProtocoloCarga", xs::int_, opt},
}};

constinit const Contrato Pedido{ns, "Pedido", {
    {"NumeroEmbarcador", xs::string, opt_nil},
    {"Protocolo", xs::int_, opt},
}};

constinit const Arranjo ArrayOfPedido{ns, "ArrayOfPedido", Pedido};

} // namespace webservice_ocorrencia

namespace dominio_enumeradores {

constinit const Enumeracao StatusCCe{ns, "StatusCCe", {"EmDigitacao", "Pendente", "Enviado", "Autorizado", "Rejeicao"}};

constinit const Enumeracao TipoCampoCCe{ns, "TipoCampoCCe", {"Texto", "Inteiro", "Decimal", "Selecao", "Data"}};

constinit const Enumeracao IntegradoraAverbacao{ns, "IntegradoraAverbacao", {
    "NaoDefinido", "ATM", "Quorum", "PortoSeguro", "ELT", "Senig"
}};

} // namespace dominio_enumeradores

namespace embarcador_enumeradores {

constinit const Enumeracao SituacaoFatura{ns, "SituacaoFatura", {
    "EmAntamento", "Fechado", "Cancelado", "Liquidado", "EmFechamento", "EmCancelamento", "SemRegraAprovacao",
    "AguardandoAprovacao", "AprovacaoRejeitada"
}};

constinit const Enumeracao StatusTitulo{ns, "StatusTitulo", {
    "Todos", "EmAberto", "Atrazada", "Quitada", "Cancelado", "EmNegociacao", "Bloqueado"
}};

constinit const Enumeracao SituacaoDocumento{ns, "SituacaoDocumento", {
    "NaoLocalizado", "Aprovado", "Rejeitado", "Inconsistente"
}};

constinit const Enumeracao ResponsavelSeguro{ns, "ResponsavelSeguro", {"Transportador", "Embarcador"}};

constinit const Enumeracao SeguradoraAverbacao{ns, "SeguradoraAverbacao", {
    "NaoDefinido", "ATM", "Bradesco", "PortoSeguro", "ELT", "Senig"
}};

constinit const Enumeracao SituacaoAverbacaoFechamento{ns, "SituacaoAverbacaoFechamento", {
    "Todas", "EmAberto", "EmFechamento", "Finalizada"
}};

} // namespace embarcador_enumeradores

} // namespace tavolin::documents::dfe

namespace tavolin::documents {

namespace {

using namespace soap;

// Document style and WCF actions, as the cargo service. A contract or array
// parameter is a nillable element with its type's namespace (an array's with
// its item name too), a text a nillable element; numbers and decimals are
// required and never nil; the choice of documents carries its namespace and
// is never nil, and so is a streamed body, in the message namespace.
// Operations in declaration order, which is their registration order.
constinit const Interface ICTe{
    "ICTe", "", ns::wcf_padrao, "utf-8", "ICTe/%operationName%", {ioDocument},
    RegistroOperacoes::wcf,
    {
        {"BuscarAverbacaoCTes",
         {{"protocolo", cargo::webservice_carga::Protocolos, req_nil, com_ns},
          {"tipoDocumentoRetorno", dfe::embarcador_enumeradores::TipoDocumentoRetorno, req, com_ns},
          {"inicio", xs::int_}, {"limite", xs::int_}},
         dfe::zoz_webservice::RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU},
        {"BuscarCTes",
         {{"protocolo", cargo::webservice_carga::Protocolos, req_nil, com_ns},
          {"tipoDocumentoRetorno", dfe::embarcador_enumeradores::TipoDocumentoRetorno, req, com_ns},
          {"inicio", xs::int_}, {"limite", xs::int_}},
         dfe::zoz_webservice::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU},
        {"BuscarCTesTk",
         {{"protocolo", cargo::webservice_carga::Protocolos, req_nil, com_ns},
          {"tipoDocumentoRetorno", dfe::embarcador_enumeradores::TipoDocumentoRetorno, req, com_ns},
          {"token", xs::string, req_nil}, {"inicio", xs::int_}, {"limite", xs::int_}},
         dfe::zoz_webservice::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU},
        {"BuscarCTesPorCarga",
         {{"protocoloIntegracaoCarga", xs::int_},
          {"tipoDocumentoRetorno", dfe::embarcador_enumeradores::TipoDocumentoRetorno, req, com_ns},
          {"inicio", xs::int_}, {"limite", xs::int_}},
         dfe::zoz_webservice::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU},
        {"BuscarCTesPorOcorrencia",
         {{"protocoloIntegracaoOcorrencia", xs::int_},
          {"tipoDocumentoRetorno", dfe::embarcador_enumeradores::TipoDocumentoRetorno, req, com_ns},
          {"inicio", xs::int_}, {"limite", xs::int_}},
         dfe::zoz_webservice::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU},
        {"BuscarCTesPorBoleto",
         {{"nossoNumeroBoleto", xs::string, req_nil}, {"numeroBanco", xs::string, req_nil},
          {"tipoDocumentoRetorno", dfe::embarcador_enumeradores::TipoDocumentoRetorno, req, com_ns},
          {"inicio", xs::int_}, {"limite", xs::int_}},
         dfe::zoz_webservice::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU},
        {"BuscarCTesPorPeriodo",
         {{"dataInicial", xs::string, req_nil}, {"dataFinal", xs::string, req_nil},
          {"tipoDocumentoRetorno", dfe::embarcador_enumeradores::TipoDocumentoRetorno, req, com_ns},
          {"inicio", xs::int_}, {"limite", xs::int_}, {"codigoTipoOperacao", xs::string, req_nil},
          {"situacao", xs::string, req_nil}},
         dfe::zoz_webservice::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU},
        {"BuscarCTesPorPeriodoTk",
         {{"dataInicial", xs::string, req_nil}, {"dataFinal", xs::string, req_nil},
          {"tipoDocumentoRetorno", dfe::embarcador_enumeradores::TipoDocumentoRetorno, req, com_ns},
          {"inicio", xs::int_}, {"limite", xs::int_}, {"codigoTipoOperacao", xs::string, req_nil},
          {"situacao", xs::string, req_nil}, {"token", xs::string, req_nil}},
         dfe::zoz_webservice::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU},
        {"BuscarCTesComplementaresAguardandoIntegracao",
         {{"tipoDocumentoRetorno", dfe::embarcador_enumeradores::TipoDocumentoRetorno, req, com_ns},
          {"codificarUTF8", xs::string, req_nil}, {"inicio", xs::int_}, {"limite", xs::int_}},
         dfe::zoz_webservice::RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU},
        {"ConfirmarIntegracaoCTeComplementar", {{"protocoloCTe", xs::int_}}, cargo::zoz_webservice::RetornoOfboolean},
        {"GerarCCe", {{"camposCCe", dfe::webservice_cte::CamposCCe, req_nil, com_ns}, {"protocoloCTe", xs::int_}},
         cargo::zoz_webservice::RetornoOfboolean},
        {"EnviarCCe", {{"cce", dfe::webservice_cte::CCe, req_nil, com_ns}}, cargo::zoz_webservice::RetornoOfboolean},
        {"ConfirmarRecebimentoCancelamentoCTeComplementar", {{"protocoloCTe", xs::int_}},
         cargo::zoz_webservice::RetornoOfboolean},
        {"BuscarCTePorProtocolo",
         {{"protocoloCTe", xs::int_},
          {"tipoDocumentoRetorno", dfe::embarcador_enumeradores::TipoDocumentoRetorno, req, com_ns}},
         dfe::zoz_webservice::RetornoOfCTepIzbOyUQ},
        {"InformarPrevisaoPagamentoCTe",
         {{"protocoloCTe", xs::int_}, {"dataPrevisaoPagamento", xs::string, req_nil},
          {"observacao", xs::string, req_nil}},
         cargo::zoz_webservice::RetornoOfboolean},
        {"ConfirmarPagamentoCTe",
         {{"protocoloCTe", xs::int_}, {"dataPagamento", xs::string, req_nil}, {"observacao", xs::string, req_nil}},
         cargo::zoz_webservice::RetornoOfboolean},
        {"BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta", {{"inicio", xs::int_}, {"limite", xs::int_}},
         cargo::zoz_webservice::RetornoOfPaginacaoOfint51p1vPsU},
        {"BuscarTitulosPorPeriodo",
         {{"inicio", xs::int_}, {"limite", xs::int_}, {"dataInicial", xs::string, req_nil},
          {"dataFinal", xs::string, req_nil}},
         dfe::zoz_webservice::RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU},
        {"BuscarCTeCanceladoPorProtocolo", {{"protocoloCTe", xs::int_}, {"statusCTe", xs::string, req_nil}},
         dfe::zoz_webservice::RetornoOfCTepIzbOyUQ},
        {"ConfirmarConsultaCTeCancelado", {{"protocoloCTe", xs::int_}}, cargo::zoz_webservice::RetornoOfboolean},
        {"BuscarOutrosDocsPorPeriodo",
         {{"dataInicial", xs::string, req_nil}, {"dataFinal", xs::string, req_nil},
          {"tipoDocumentoRetorno", dfe::embarcador_enumeradores::TipoDocumentoRetorno, req, com_ns},
          {"inicio", xs::int_}, {"limite", xs::int_}},
         dfe::zoz_webservice::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU},
        {"BuscarFaturaCTes",
         {{"protocolo", cargo::webservice_carga::Protocolos, req_nil, com_ns},
          {"tipoDocumentoRetorno", dfe::embarcador_enumeradores::TipoDocumentoRetorno, req, com_ns},
          {"inicio", xs::int_}, {"limite", xs::int_}},
         dfe::zoz_webservice::RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU},
        {"QuitarTituloCTe",
         {{"codigoTitulo", xs::int_}, {"dataPagamento", xs::string, req_nil}, {"observacao", xs::string, req_nil},
          {"valorAcrescimo", xs::decimal}, {"valorDesconto", xs::decimal}},
         cargo::zoz_webservice::RetornoOfboolean},
        {"BuscarFaturasCTePorProtocolo", {{"protocoloCTe", xs::int_}},
         dfe::zoz_webservice::RetornoOfFaturasCTepIzbOyUQ},
        {"BuscarNotaFiscal", {{"chaveNFe", xs::string, req_nil}}, dfe::zoz_webservice::RetornoOfDocumentosCTepIzbOyUQ},
        {"BuscarCTesFaturadosPendenteDeIntegracao", {{"inicio", xs::int_}, {"limite", xs::int_}},
         cargo::zoz_webservice::RetornoOfPaginacaoOfint51p1vPsU},
        {"ConfirmarIntegracaoCTeFaturado", {{"protocoloCTe", xs::int_}}, cargo::zoz_webservice::RetornoOfboolean},
        {"VerificarSituacaoCTe", {{"chavesCTe", serializacao::ArrayOfstring, req_nil, com_ns, "string"}},
         dfe::zoz_webservice::RetornoOfArrayOfSituacaoCTepIzbOyUQ},
        {"EnviarArquivoXMLCTe", {{"arquivo", dfe::StreamBody, req, com_ns}}, cargo::zoz_webservice::RetornoOfstring},
        {"AnularCTe",
         {{"protocoloCTe", xs::int_}, {"dataEventoDesacordo", xs::string, req_nil},
          {"valorCTeSustituicao", xs::decimal}, {"cnpjTomador", xs::string, req_nil},
          {"observacaoCTeAnulacao", xs::string, req_nil}, {"observacaoCTeSustituicao", xs::string, req_nil}},
         cargo::zoz_webservice::RetornoOfboolean},
        {"IntegrarDadosCTesAnteriores",
         {{"protocolo", cargo::webservice_carga::Protocolos, req_nil, com_ns},
          {"Ctes", cargo::embarcador_cte::ArrayOfCTe, req_nil, com_ns, "CTe"}},
         cargo::zoz_webservice::RetornoOfboolean},
        {"IntegrarCTesAnteriores",
         {{"protocolo", cargo::webservice_carga::Protocolos, req_nil, com_ns},
          {"TokensXMLCtes", dfe::embarcador_cte::ArrayOfTokenCte, req_nil, com_ns, "TokenCte"}},
         cargo::zoz_webservice::RetornoOfboolean},
        {"ReemitirCTesRejeitados", {{"protocoloCarga", xs::int_}}, cargo::zoz_webservice::RetornoOfboolean},
        {"RetornarIntegracaoPagamento",
         {{"retornoIntegracaoPagamento", dfe::embarcador_escrituracao::RetornoIntegracaoPagamento, req_nil, com_ns}},
         cargo::zoz_webservice::RetornoOfboolean},
        {"BuscarCTePorChave", {{"chaveCTe", xs::string, req_nil}}, dfe::zoz_webservice::RetornoOfCTe_S2VakUsz},
        {"EnviarCTeAnterior",
         {{"cte", cargo::embarcador_cte::CTe, req_nil, com_ns}, {"numeroCarga", xs::string, req_nil},
          {"numeroBooking", xs::string, req_nil}, {"numeroOS", xs::string, req_nil}},
         cargo::zoz_webservice::RetornoOfboolean},
        {"EnviarDadosAverbacao",
         {{"dadosAverbacao", dfe::embarcador_cte::DadosAverbacao, req_nil, com_ns},
          {"numeroCarga", xs::string, req_nil}, {"numeroBooking", xs::string, req_nil},
          {"numeroOS", xs::string, req_nil}},
         cargo::zoz_webservice::RetornoOfboolean},
        {"BuscarDadosAverbacao", {{"chaveCTe", xs::string, req_nil}},
         dfe::zoz_webservice::RetornoOfArrayOfDadosAverbacao_S2VakUsz},
        {"SalvarDadosDoMercante", {{"dadosDoMercante", dfe::webservice_cte::DadosDoMercante, req_nil, com_ns}},
         cargo::zoz_webservice::RetornoOfboolean},
        {"IntegrarDadosCTeAnteriores", {{"dadosCtes", dfe::webservice_cte::DadosCTes, req_nil, com_ns}},
         cargo::zoz_webservice::RetornoOfboolean},
        {"RealizarAnulacaoGerencial",
         {{"requestAnulacao", dfe::webservice_cte::RequestAnulacaoGerencial, req_nil, com_ns}},
         cargo::zoz_webservice::RetornoOfboolean},
        {"EnviarCTe", {{"cte", cargo::embarcador_cte::CTe, req_nil, com_ns}, {"protocoloCarga", xs::int_}},
         cargo::zoz_webservice::RetornoOfboolean},
    }};

// The unit's classes, in registration order: its arrays, its enumerations,
// then its contracts, its own before its copies of the cargo service's (in
// that unit's order). An element class bears the XML name unless a class of
// the unit bears it already; a type class bears a number.
constinit const ListaDeTipos kArranjosCTe = {
    {"ArrayOfCampoCCe", dfe::webservice_cte::ArrayOfCampoCCe},
    {"ArrayOfCTeAverbacao", dfe::webservice_cte::ArrayOfCTeAverbacao},
    {"ArrayOfCTeComplementar", dfe::webservice_cte::ArrayOfCTeComplementar},
    {"ArrayOfCTeFatura", dfe::webservice_cte::ArrayOfCTeFatura},
    {"ArrayOfFaturas", dfe::webservice_cte::ArrayOfFaturas},
    {"ArrayOfSituacaoCTe", dfe::webservice_cte::ArrayOfSituacaoCTe},
    {"ArrayOfTitulo", dfe::webservice_cte::ArrayOfTitulo},
    {"ArrayOfDadosAverbacao", dfe::embarcador_cte::ArrayOfDadosAverbacao},
    {"ArrayOfTokenCte", dfe::embarcador_cte::ArrayOfTokenCte},
    {"ArrayOfPedido", dfe::webservice_ocorrencia::ArrayOfPedido},
    {"StreamBody", dfe::StreamBody},
    {"ArrayOfint", serializacao::ArrayOfint},
    {"ArrayOfstring", serializacao::ArrayOfstring},
    {"ArrayOfDadosBancarios", cargo::embarcador_pessoas::ArrayOfDadosBancarios},
    {"ArrayOfComponenteAdicional", cargo::embarcador_frete::ArrayOfComponenteAdicional},
    {"ArrayOfContaContabil", cargo::embarcador_configuracaocontabil::ArrayOfContaContabil},
    {"ArrayOfObservacao", cargo::cte::ArrayOfObservacao},
    {"ArrayOfMotorista", cargo::objetos_de_valor::ArrayOfMotorista},
    {"ArrayOfAnexo", cargo::embarcador_carga::ArrayOfAnexo},
    {"ArrayOfContainer", cargo::embarcador_carga::ArrayOfContainer},
    {"ArrayOfDivisaoCapacidadeModeloVeicular", cargo::embarcador_carga::ArrayOfDivisaoCapacidadeModeloVeicular},
    {"ArrayOfModeloVeicular", cargo::embarcador_carga::ArrayOfModeloVeicular},
    {"ArrayOfMotorista2", cargo::embarcador_carga::ArrayOfMotorista},
    {"ArrayOfMotoristaContato", cargo::embarcador_carga::ArrayOfMotoristaContato},
    {"ArrayOfSchedule", cargo::embarcador_carga::ArrayOfSchedule},
    {"ArrayOfTipoOperacao", cargo::embarcador_carga::ArrayOfTipoOperacao},
    {"ArrayOfEquipamento", cargo::embarcador_frota::ArrayOfEquipamento},
    {"ArrayOfVeiculo", cargo::embarcador_frota::ArrayOfVeiculo},
    {"ArrayOfCTeAnteriorNota", cargo::webservice_cte::ArrayOfCTeAnteriorNota},
    {"ArrayOfCTe", cargo::webservice_cte::ArrayOfCTe},
    {"ArrayOfCTeAnterior", cargo::webservice_cte::ArrayOfCTeAnterior},
    {"ArrayOfDocumentosCTe", cargo::webservice_cte::ArrayOfDocumentosCTe},
    {"ArrayOfCTe2", cargo::embarcador_cte::ArrayOfCTe},
    {"ArrayOfDocumentoAnterior", cargo::embarcador_cte::ArrayOfDocumentoAnterior},
    {"ArrayOfDocumentoAnteriorPapel", cargo::embarcador_cte::ArrayOfDocumentoAnteriorPapel},
    {"ArrayOfModalAereoManuseio", cargo::embarcador_cte::ArrayOfModalAereoManuseio},
    {"ArrayOfModalAquaviarioBalsa", cargo::embarcador_cte::ArrayOfModalAquaviarioBalsa},
    {"ArrayOfModalAquaviarioContainer", cargo::embarcador_cte::ArrayOfModalAquaviarioContainer},
    {"ArrayOfModalAquaviarioContainerDocumento", cargo::embarcador_cte::ArrayOfModalAquaviarioContainerDocumento},
    {"ArrayOfModalFerroviarioFerrovia", cargo::embarcador_cte::ArrayOfModalFerroviarioFerrovia},
    {"ArrayOfModalMultimodalContainer", cargo::embarcador_cte::ArrayOfModalMultimodalContainer},
    {"ArrayOfModalMultimodalContainerDocumento", cargo::embarcador_cte::ArrayOfModalMultimodalContainerDocumento},
    {"ArrayOfNFe", cargo::embarcador_cte::ArrayOfNFe},
    {"ArrayOfNotaFiscal", cargo::embarcador_cte::ArrayOfNotaFiscal},
    {"ArrayOfObservacao2", cargo::embarcador_cte::ArrayOfObservacao},
    {"ArrayOfOutroDocumento", cargo::embarcador_cte::ArrayOfOutroDocumento},
    {"ArrayOfProdutoPerigoso", cargo::embarcador_cte::ArrayOfProdutoPerigoso},
    {"ArrayOfQuantidadeCarga", cargo::embarcador_cte::ArrayOfQuantidadeCarga},
    {"ArrayOfSeguro", cargo::embarcador_cte::ArrayOfSeguro},
};

constinit const ListaDeTipos kEnumeracoesCTe = {
    {"TipoDocumentoRetorno", dfe::embarcador_enumeradores::TipoDocumentoRetorno},
    {"StatusCCe", dfe::dominio_enumeradores::StatusCCe},
    {"TipoCampoCCe", dfe::dominio_enumeradores::TipoCampoCCe},
    {"SituacaoFatura", dfe::embarcador_enumeradores::SituacaoFatura},
    {"StatusTitulo", dfe::embarcador_enumeradores::StatusTitulo},
    {"SituacaoDocumento", dfe::embarcador_enumeradores::SituacaoDocumento},
    {"ResponsavelSeguro", dfe::embarcador_enumeradores::ResponsavelSeguro},
    {"SeguradoraAverbacao", dfe::embarcador_enumeradores::SeguradoraAverbacao},
    {"IntegradoraAverbacao", dfe::dominio_enumeradores::IntegradoraAverbacao},
    {"SituacaoAverbacaoFechamento", dfe::embarcador_enumeradores::SituacaoAverbacaoFechamento},
    {"OrgaoEmissorRG", cargo::enumerador::OrgaoEmissorRG},
    {"TipoServico", cargo::dominio_enumeradores::TipoServico},
    {"TipoCTE", cargo::dominio_enumeradores::TipoCTE},
    {"StatusMDFe", cargo::dominio_enumeradores::StatusMDFe},
    {"TipoDocumentoCTe", cargo::dominio_enumeradores::TipoDocumentoCTe},
    {"TipoDocumentoAnulacao", cargo::dominio_enumeradores::TipoDocumentoAnulacao},
    {"OpcaoSimNao", cargo::dominio_enumeradores::OpcaoSimNao},
    {"TipoAverbacaoCTe", cargo::dominio_enumeradores::TipoAverbacaoCTe},
    {"TipoPagamento", cargo::dominio_enumeradores::TipoPagamento},
    {"FormaAverbacaoCTE", cargo::dominio_enumeradores::FormaAverbacaoCTE},
    {"StatusAverbacaoCTe", cargo::dominio_enumeradores::StatusAverbacaoCTe},
    {"TipoTomador", cargo::dominio_enumeradores::TipoTomador},
    {"TipoPropostaFeeder", cargo::dominio_enumeradores::TipoPropostaFeeder},
    {"TipoSeguro", cargo::dominio_enumeradores::TipoSeguro},
    {"TipoImpressao", cargo::dominio_enumeradores::TipoImpressao},
    {"TipoAmbiente", cargo::dominio_enumeradores::TipoAmbiente},
    {"TipoProprietarioVeiculo", cargo::dominio_enumeradores::TipoProprietarioVeiculo},
    {"TipoPessoa", cargo::dominio_enumeradores::TipoPessoa},
    {"UnidadeMedida2", cargo::dominio_enumeradores::UnidadeMedida},
    {"TipoModal", cargo::embarcador_enumeradores::TipoModal},
    {"ModoCompraValePedagioTarget", cargo::embarcador_enumeradores::ModoCompraValePedagioTarget},
    {"TipoVeiculo", cargo::embarcador_enumeradores::TipoVeiculo},
    {"TipoMotorista", cargo::embarcador_enumeradores::TipoMotorista},
    {"TipoParentesco", cargo::embarcador_enumeradores::TipoParentesco},
    {"TipoRodado", cargo::embarcador_enumeradores::TipoRodado},
    {"TipoPropriedadeVeiculo", cargo::embarcador_enumeradores::TipoPropriedadeVeiculo},
    {"TipoCarroceria", cargo::embarcador_enumeradores::TipoCarroceria},
    {"TipoPropriedadeContainer", cargo::embarcador_enumeradores::TipoPropriedadeContainer},
    {"TipoComponenteFrete", cargo::embarcador_enumeradores::TipoComponenteFrete},
    {"SituacaoCTeSefaz", cargo::embarcador_enumeradores::SituacaoCTeSefaz},
    {"DirecaoViagemMultimodal", cargo::embarcador_enumeradores::DirecaoViagemMultimodal},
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
    {"TipoTrafego", cargo::embarcador_enumeradores::TipoTrafego},
    {"FerroviaResponsavel", cargo::embarcador_enumeradores::FerroviaResponsavel},
    {"InformacaoManuseio", cargo::embarcador_enumeradores::InformacaoManuseio},
    {"UnidadeDeMedidaCTeAereo", cargo::embarcador_enumeradores::UnidadeDeMedidaCTeAereo},
    {"TipoOutroDocumento", cargo::embarcador_enumeradores::TipoOutroDocumento},
    {"ModeloNotaFiscal", cargo::embarcador_enumeradores::ModeloNotaFiscal},
};

constinit const ListaDeTipos kContratosCTe = {
    TAVOLIN_CLASSES_ENVELOPE_DE(dfe::zoz_webservice, RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU),
    TAVOLIN_CLASSES_ENVELOPE_DE(dfe::zoz_webservice, PaginacaoOfCTepIzbOyUQ),
    TAVOLIN_CLASSES_ENVELOPE_DE(dfe::zoz_webservice, PaginacaoOfCTeComplementarpIzbOyUQ),
    TAVOLIN_CLASSES_ENVELOPE_DE(dfe::zoz_webservice, RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU),
    TAVOLIN_CLASSES_ENVELOPE_DE(dfe::zoz_webservice, PaginacaoOfCTeAverbacaopIzbOyUQ),
    TAVOLIN_CLASSES_ENVELOPE_DE(dfe::zoz_webservice, RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU),
    TAVOLIN_CLASSES_ENVELOPE_DE(dfe::zoz_webservice, PaginacaoOfCTeFaturapIzbOyUQ),
    TAVOLIN_CLASSES_ENVELOPE_DE(dfe::zoz_webservice, RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU),
    TAVOLIN_CLASSES_ENVELOPE_DE(dfe::zoz_webservice, RetornoOfDocumentosCTepIzbOyUQ),
    TAVOLIN_CLASSES_ENVELOPE_DE(dfe::zoz_webservice, RetornoOfFaturasCTepIzbOyUQ),
    TAVOLIN_CLASSES_ENVELOPE_DE(dfe::zoz_webservice, PaginacaoOfTitulopIzbOyUQ),
    TAVOLIN_CLASSES_ENVELOPE_DE(dfe::zoz_webservice, RetornoOfCTepIzbOyUQ),
    TAVOLIN_CLASSES_ENVELOPE_DE(dfe::zoz_webservice, RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU),
    TAVOLIN_CLASSES_ENVELOPE_DE(dfe::zoz_webservice, RetornoOfArrayOfSituacaoCTepIzbOyUQ),
    TAVOLIN_CLASSES_ENVELOPE_DE(dfe::zoz_webservice, RetornoOfCTe_S2VakUsz),
    TAVOLIN_CLASSES_ENVELOPE_DE(dfe::zoz_webservice, RetornoOfArrayOfDadosAverbacao_S2VakUsz),
    {"CCe2", dfe::webservice_cte::CCe, "CCe"},
    {"CTeAverbacao2", dfe::webservice_cte::CTeAverbacao, "CTeAverbacao"},
    {"CTeComplementar3", dfe::webservice_cte::CTeComplementar, "CTeComplementar"},
    {"CTeFatura2", dfe::webservice_cte::CTeFatura, "CTeFatura"},
    {"CampoCCe2", dfe::webservice_cte::CampoCCe, "CampoCCe"},
    {"CamposCCe2", dfe::webservice_cte::CamposCCe, "CamposCCe"},
    {"DadosCTes2", dfe::webservice_cte::DadosCTes, "DadosCTes"},
    {"DadosDoMercante2", dfe::webservice_cte::DadosDoMercante, "DadosDoMercante"},
    {"Faturas2", dfe::webservice_cte::Faturas, "Faturas"},
    {"FaturasCTe2", dfe::webservice_cte::FaturasCTe, "FaturasCTe"},
    {"RequestAnulacaoGerencial2", dfe::webservice_cte::RequestAnulacaoGerencial, "RequestAnulacaoGerencial"},
    {"SituacaoCTe2", dfe::webservice_cte::SituacaoCTe, "SituacaoCTe"},
    {"Titulo2", dfe::webservice_cte::Titulo, "Titulo"},
    {"ApoliceSeguro2", dfe::embarcador_cte::ApoliceSeguro, "ApoliceSeguro"},
    {"DadosAverbacao2", dfe::embarcador_cte::DadosAverbacao, "DadosAverbacao"},
    {"Seguradora2", dfe::embarcador_cte::Seguradora, "Seguradora"},
    {"TokenCte2", dfe::embarcador_cte::TokenCte, "TokenCte"},
    {"RetornoIntegracaoPagamento2", dfe::embarcador_escrituracao::RetornoIntegracaoPagamento,
     "RetornoIntegracaoPagamento"},
    {"Ocorrencia2", dfe::webservice_ocorrencia::Ocorrencia, "Ocorrencia"},
    {"Pedido2", dfe::webservice_ocorrencia::Pedido, "Pedido"},
    {"Certificado2", cargo::embarcador_pessoas::Certificado, "Certificado"},
    {"Banco2", cargo::embarcador_pessoas::Banco, "Banco"},
    {"GrupoPessoa2", cargo::embarcador_pessoas::GrupoPessoa, "GrupoPessoa"},
    {"Empresa2", cargo::embarcador_pessoas::Empresa, "Empresa"},
    {"DadosBancarios2", cargo::embarcador_pessoas::DadosBancarios, "DadosBancarios"},
    {"Pessoa2", cargo::embarcador_pessoas::Pessoa, "Pessoa"},
    {"CentroResultado3", cargo::embarcador_configuracaocontabil::CentroResultado, "CentroResultado"},
    {"Regiao2", cargo::embarcador_localidade::Regiao, "Regiao"},
    {"Pais2", cargo::embarcador_localidade::Pais, "Pais"},
    {"EnderecoDadosComplementares2", cargo::embarcador_localidade::EnderecoDadosComplementares,
     "EnderecoDadosComplementares"},
    {"Endereco2", cargo::embarcador_localidade::Endereco, "Endereco"},
    {"Componente2", cargo::embarcador_frete::Componente, "Componente"},
    {"ComponenteAdicional2", cargo::embarcador_frete::ComponenteAdicional, "ComponenteAdicional"},
    {"FreteValor2", cargo::embarcador_frete::FreteValor, "FreteValor"},
    {"ICMS2", cargo::embarcador_icms::ICMS, "ICMS"},
    {"ISS2", cargo::embarcador_iss::ISS, "ISS"},
    {"ContaContabil2", cargo::embarcador_configuracaocontabil::ContaContabil, "ContaContabil"},
    {"CentroResultado4", cargo::embarcador_financeiro::CentroResultado, "CentroResultado2"},
    {"Observacao3", cargo::cte::Observacao, "Observacao"},
    {"Motorista3", cargo::objetos_de_valor::Motorista, "Motorista"},
    {"Localidade2", cargo::objetos_de_valor::Localidade, "Localidade"},
    {"Anexo2", cargo::embarcador_carga::Anexo, "Anexo"},
    {"Container2", cargo::embarcador_carga::Container, "Container"},
    {"DivisaoCapacidadeModeloVeicular2", cargo::embarcador_carga::DivisaoCapacidadeModeloVeicular,
     "DivisaoCapacidadeModeloVeicular"},
    {"ModeloVeicular2", cargo::embarcador_carga::ModeloVeicular, "ModeloVeicular"},
    {"Motorista4", cargo::embarcador_carga::Motorista, "Motorista2"},
    {"MotoristaContato2", cargo::embarcador_carga::MotoristaContato, "MotoristaContato"},
    {"Navio2", cargo::embarcador_carga::Navio, "Navio"},
    {"Porto2", cargo::embarcador_carga::Porto, "Porto"},
    {"Schedule2", cargo::embarcador_carga::Schedule, "Schedule"},
    {"TerminalPorto2", cargo::embarcador_carga::TerminalPorto, "TerminalPorto"},
    {"TipoContainer2", cargo::embarcador_carga::TipoContainer, "TipoContainer"},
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
    {"CTeAnteriorNota2", cargo::webservice_cte::CTeAnteriorNota, "CTeAnteriorNota"},
    {"CTeAnterior2", cargo::webservice_cte::CTeAnterior, "CTeAnterior"},
    {"DocumentosCTe2", cargo::webservice_cte::DocumentosCTe, "DocumentosCTe"},
    {"CTe3", cargo::webservice_cte::CTe, "CTe"},
    {"Protocolos2", cargo::webservice_carga::Protocolos, "Protocolos"},
    {"MesoRegiao2", cargo::webservice::MesoRegiao, "MesoRegiao"},
    {"CTe4", cargo::embarcador_cte::CTe, "CTe2"},
    {"CTeAnulacao2", cargo::embarcador_cte::CTeAnulacao, "CTeAnulacao"},
    {"CTeComplementar4", cargo::embarcador_cte::CTeComplementar, "CTeComplementar2"},
    {"CTeSubstituicao2", cargo::embarcador_cte::CTeSubstituicao, "CTeSubstituicao"},
    {"DocumentoAnterior2", cargo::embarcador_cte::DocumentoAnterior, "DocumentoAnterior"},
    {"DocumentoAnteriorPapel2", cargo::embarcador_cte::DocumentoAnteriorPapel, "DocumentoAnteriorPapel"},
    {"Duplicata2", cargo::embarcador_cte::Duplicata, "Duplicata"},
    {"InformacaoCarga2", cargo::embarcador_cte::InformacaoCarga, "InformacaoCarga"},
    {"InformacaoModal2", cargo::embarcador_cte::InformacaoModal, "InformacaoModal"},
    {"ModalAereo2", cargo::embarcador_cte::ModalAereo, "ModalAereo"},
    {"ModalAereoManuseio2", cargo::embarcador_cte::ModalAereoManuseio, "ModalAereoManuseio"},
    {"ModalAquaviario2", cargo::embarcador_cte::ModalAquaviario, "ModalAquaviario"},
    {"ModalAquaviarioBalsa2", cargo::embarcador_cte::ModalAquaviarioBalsa, "ModalAquaviarioBalsa"},
    {"ModalAquaviarioContainer2", cargo::embarcador_cte::ModalAquaviarioContainer, "ModalAquaviarioContainer"},
    {"ModalAquaviarioContainerDocumento2", cargo::embarcador_cte::ModalAquaviarioContainerDocumento,
     "ModalAquaviarioContainerDocumento"},
    {"ModalDutoviario2", cargo::embarcador_cte::ModalDutoviario, "ModalDutoviario"},
    {"ModalFerroviario2", cargo::embarcador_cte::ModalFerroviario, "ModalFerroviario"},
    {"ModalFerroviarioFerrovia2", cargo::embarcador_cte::ModalFerroviarioFerrovia, "ModalFerroviarioFerrovia"},
    {"ModalMultimodal2", cargo::embarcador_cte::ModalMultimodal, "ModalMultimodal"},
    {"ModalMultimodalContainer2", cargo::embarcador_cte::ModalMultimodalContainer, "ModalMultimodalContainer"},
    {"ModalMultimodalContainerDocumento2", cargo::embarcador_cte::ModalMultimodalContainerDocumento,
     "ModalMultimodalContainerDocumento"},
    {"ModalRodoviario2", cargo::embarcador_cte::ModalRodoviario, "ModalRodoviario"},
    {"NFe2", cargo::embarcador_cte::NFe, "NFe"},
    {"NotaFiscal2", cargo::embarcador_cte::NotaFiscal, "NotaFiscal"},
    {"Observacao4", cargo::embarcador_cte::Observacao, "Observacao2"},
    {"OutroDocumento2", cargo::embarcador_cte::OutroDocumento, "OutroDocumento"},
    {"ProdutoPerigoso2", cargo::embarcador_cte::ProdutoPerigoso, "ProdutoPerigoso"},
    {"QuantidadeCarga2", cargo::embarcador_cte::QuantidadeCarga, "QuantidadeCarga"},
    {"Seguro2", cargo::embarcador_cte::Seguro, "Seguro"},
    {"UnidadeMedida3", cargo::embarcador_cte::UnidadeMedida, "UnidadeMedida"},
    TAVOLIN_CLASSES_ENVELOPE(PaginacaoOfint),
    TAVOLIN_CLASSES_ENVELOPE(RetornoOfPaginacaoOfint51p1vPsU),
    TAVOLIN_CLASSES_ENVELOPE(RetornoOfboolean),
    TAVOLIN_CLASSES_ENVELOPE(RetornoOfstring),
};

} // namespace

constinit const soap::DeclaracaoUnidade kWSCTe{"WSCTe", {&ICTe},
    {&kArranjosCTe, &kEnumeracoesCTe, &kContratosCTe}};

constinit soap::Unidade WSCTe{kWSCTe};

} // namespace tavolin::documents
