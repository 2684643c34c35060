#include "services/documents/WS_CEP.h"

#include "services/documents/ServidorAplicacao.h"

namespace tavolin::documents::cep {

using namespace soap;

namespace {

// The records lie in a namespace of their own, not the interface's.
constexpr Namespace nsRegistros = uri("urn:ActionWebService");

constinit const Contrato CepStruct{nsRegistros, "CepStruct", {
    {"cod_munic", xs::string, req},
    {"cep", xs::string, req},
    {"endereco", xs::string, req},
    {"uf", xs::string, req},
    {"nome_munic", xs::string, req},
    {"bairro", xs::string, req},
}};

constinit const Arranjo CepStructArray{nsRegistros, "CepStructArray", CepStruct};

constinit const Interface IKVRCep{
    "IKVRCep", "", uri("urn:U_KVR-IKVRCep"), "utf-8", "#%operationName%", {}, RegistroOperacoes::nenhuma,
    {
        TAVOLIN_OPERACOES_PROVEDOR_DE_DADOS,
        {"ConsultaCep", {{"pHashAut", xs::string}, {"cep", xs::string}, {"pInfo", xs::string}}, CepStructArray},
        {"ConsultaEndereco",
         {{"pHashAut", xs::string}, {"endereco", xs::string}, {"bairro", xs::string}, {"nome_munic", xs::string},
          {"uf", xs::string}, {"limit", xs::int_}, {"pInfo", xs::string}},
         CepStructArray},
    }};

constinit const ListaDeTipos kTipos = {
    {"CepStruct", CepStruct},
    {"CepStructArray", CepStructArray},
};

constinit const DeclaracaoUnidade kWS_CEP{"WS_CEP", {&IKVRCep}, {&kTipos}};

} // namespace

} // namespace tavolin::documents::cep

namespace tavolin::documents {

constinit soap::Unidade WS_CEP{cep::kWS_CEP};

} // namespace tavolin::documents
