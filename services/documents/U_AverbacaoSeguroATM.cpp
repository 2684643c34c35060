#include "services/documents/U_AverbacaoSeguroATM.h"

namespace tavolin::documents::atm {

using namespace soap;

namespace {

// Every parameter and result is a text, and every operation begins with the
// account: user, password and the customer's code at the insurer.
#define TAVOLIN_CONTA_ATM {"usuario", xs::string}, {"senha", xs::string}, {"codatm", xs::string}

// RPC style, and the module's only interface in ISO-8859-1.
constinit const Interface ATMWebSvrPortType{
    "ATMWebSvrPortType", "", uri("urn:ATMWebSvr"), "ISO-8859-1", "#%operationName%", {}, RegistroOperacoes::nenhuma,
    {
        {"averbaCTe", {TAVOLIN_CONTA_ATM, {"xmlCTe", xs::string}}, xs::string},
        {"averbaCTe20", {TAVOLIN_CONTA_ATM, {"xmlCTe", xs::string}}, xs::string},
        {"averbaNFe", {TAVOLIN_CONTA_ATM, {"xmlNFe", xs::string}}, xs::string},
        {"averbaNFe20", {TAVOLIN_CONTA_ATM, {"xmlNFe", xs::string}}, xs::string},
        {"averbaATM",
         {TAVOLIN_CONTA_ATM,
          {"Serie", xs::string}, {"Numero", xs::string}, {"UFOrigem", xs::string}, {"UFDestino", xs::string},
          {"Urbano", xs::string}, {"TipoMercadoria", xs::string}, {"ValorMercadoria", xs::string},
          {"Placa", xs::string}, {"CodigoLiberacao", xs::string}, {"CPFMotorista", xs::string},
          {"CNPJEmissor", xs::string}, {"OCD", xs::string}, {"IC", xs::string}, {"RI", xs::string},
          {"TranspProprio", xs::string}, {"DataEmissao", xs::string}, {"TipoDocto", xs::string},
          {"TipoTransporte", xs::string}, {"TipoMovimento", xs::string}, {"TaxaRCFDC", xs::string},
          {"PercursoComplementar", xs::string}, {"PercursoComplementarTransporte", xs::string},
          {"PercursoComplementarUFOrigem", xs::string}, {"PercursoComplementarUFDestino", xs::string},
          {"RGMotorista", xs::string}, {"Ramo", xs::string}, {"Filial", xs::string}, {"Rastreado", xs::string},
          {"Escolta", xs::string}, {"Observacoes", xs::string}, {"ValorContainner", xs::string},
          {"ValorAcessorios", xs::string}, {"MeiosProprios", xs::string}, {"DataEmbarque", xs::string},
          {"ValorFrete", xs::string}, {"ValorDespesas", xs::string}, {"ValorImpostos", xs::string},
          {"ValorLucrosEsperados", xs::string}, {"ValorAvarias", xs::string}, {"CodigoDaMercadoria", xs::string},
          {"HoraEmbarque", xs::string}, {"CEPOrigem", xs::string}, {"CEPDestino", xs::string}, {"CNPJDDR", xs::string},
          {"MercadoriaNova", xs::string}, {"TipoDeViagem", xs::string}},
         xs::string},
        {"listaErros", {TAVOLIN_CONTA_ATM}, xs::string},
        {"AddBackMail",
         {TAVOLIN_CONTA_ATM, {"aplicacao", xs::string}, {"assunto", xs::string}, {"remetentes", xs::string},
          {"destinatarios", xs::string}, {"corpo", xs::string}, {"chave", xs::string}, {"chaveresp", xs::string}},
         xs::string},
    }};

#undef TAVOLIN_CONTA_ATM

constinit const DeclaracaoUnidade kU_AverbacaoSeguroATM{"U_AverbacaoSeguroATM", {&ATMWebSvrPortType}, {}};

} // namespace

} // namespace tavolin::documents::atm

namespace tavolin::documents {

constinit soap::Unidade U_AverbacaoSeguroATM{atm::kU_AverbacaoSeguroATM};

} // namespace tavolin::documents
