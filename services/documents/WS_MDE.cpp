#include "services/documents/WS_MDE.h"

#include "services/documents/ServidorAplicacao.h"

namespace tavolin::documents::mde {

using namespace soap;

namespace {

// The records lie in a namespace of their own, not the interface's.
constexpr Namespace nsRegistros = uri("urn:U_KVR");

constinit const Contrato NFeStruct{nsRegistros, "NFeStruct", {
    {"chave", xs::string, req},
    {"situacao", xs::string, req},
    {"serie", xs::string, req},
    {"dtautorizacao", xs::string, req},
    {"dtemissao", xs::string, req},
    {"dtcancelamento", xs::string, req},
    {"docdestinatario", xs::string, req},
    {"nomedestinatario", xs::string, req},
    {"cnpj", xs::string, req},
    {"nnf", xs::int_, req},
    {"codnf", xs::int_, req},
    {"xmldestinatario", xs::string, req},
    {"eventos", xs::int_, req},
    {"email", xs::string, req},
}};

constinit const Arranjo NFeStructArray{nsRegistros, "NFeStructArray", NFeStruct};

// XmlArmazenado answers a single unsigned byte.
constinit const Interface IKVR{
    "IKVR", "", uri("urn:U_KVR-IKVR"), "utf-8", "#%operationName%", {}, RegistroOperacoes::nenhuma,
    {
        TAVOLIN_OPERACOES_PROVEDOR_DE_DADOS,
        {"XmlArmazenado", {{"grupo", xs::string}, {"chave", xs::string}}, xs::unsignedByte},
        {"ConsultaNotasDestinadas",
         {{"grupo", xs::string}, {"cnpj", xs::string}, {"datainicial", xs::string}, {"datafinal", xs::string},
          {"limit", xs::int_}, {"customwhere", xs::string}},
         NFeStructArray},
    }};

constinit const ListaDeTipos kTipos = {
    {"NFeStruct", NFeStruct},
    {"NFeStructArray", NFeStructArray},
};

constinit const DeclaracaoUnidade kWS_MDE{"WS_MDE", {&IKVR}, {&kTipos}};

} // namespace

} // namespace tavolin::documents::mde

namespace tavolin::documents {

constinit soap::Unidade WS_MDE{mde::kWS_MDE};

} // namespace tavolin::documents
