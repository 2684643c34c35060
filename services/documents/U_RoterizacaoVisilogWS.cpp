#include "services/documents/U_RoterizacaoVisilogWS.h"

namespace tavolin::documents::visilog {

using namespace soap;

namespace {

// Every parameter and result is a text; each action is the namespace
// directly followed by the operation.
constinit const Interface VisiLog_Rotas_PRO_WSSoap{
    "VisiLog_Rotas_PRO_WSSoap", "", ns::wcf_padrao, "utf-8", "%operationName%", {ioDocument},
    RegistroOperacoes::nenhuma,
    {
        {"getRotas",
         {{"SeacAut", xs::string}, {"Lote", xs::string}, {"status", xs::string}, {"codRota", xs::string},
          {"date", xs::string}},
         xs::string},
        {"deletePedidosLote", {{"SeacAut", xs::string}, {"Lote", xs::string}, {"Justificativa", xs::string}},
         xs::string},
        {"getRotasPer",
         {{"SeacAut", xs::string}, {"Lote", xs::string}, {"status", xs::string}, {"codRota", xs::string},
          {"dateI", xs::string}, {"dateF", xs::string}},
         xs::string},
    }};

constinit const DeclaracaoUnidade kU_RoterizacaoVisilogWS{"U_RoterizacaoVisilogWS", {&VisiLog_Rotas_PRO_WSSoap}, {}};

} // namespace

} // namespace tavolin::documents::visilog

namespace tavolin::documents {

constinit soap::Unidade U_RoterizacaoVisilogWS{visilog::kU_RoterizacaoVisilogWS};

} // namespace tavolin::documents
