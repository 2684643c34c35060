#include "services/documents/InvoiceCareServices1.h"

namespace tavolin::documents::invoicecare {

using namespace soap;

namespace {

// Both results are texts under names of their own.
constinit const Simples ObterDadosNFeResult{ns::wcf_padrao, "ObterDadosNFeResult", &xs::string};
constinit const Simples ObterListagemNFeResult{ns::wcf_padrao, "ObterListagemNFeResult", &xs::string};

// Each action is the namespace directly followed by the operation.
constinit const Interface InvoiceCareServicesSoap{
    "InvoiceCareServicesSoap", "", ns::wcf_padrao, "utf-8", "%operationName%", {ioDocument},
    RegistroOperacoes::nenhuma,
    {
        {"ObterDadosNFe", {{"userName", xs::string}, {"Password", xs::string}, {"chaveNFe", xs::string}},
         ObterDadosNFeResult},
        {"ObterListagemNFe",
         {{"userName", xs::string}, {"Password", xs::string}, {"tipoNfe", xs::int_}, {"PeriodoMesAno", xs::string}},
         ObterListagemNFeResult},
    }};

constinit const ListaDeTipos kTipos = {
    {"ObterDadosNFeResult", ObterDadosNFeResult},
    {"ObterListagemNFeResult", ObterListagemNFeResult},
};

constinit const DeclaracaoUnidade kInvoiceCareServices1{"InvoiceCareServices1", {&InvoiceCareServicesSoap}, {&kTipos}};

} // namespace

} // namespace tavolin::documents::invoicecare

namespace tavolin::documents {

constinit soap::Unidade InvoiceCareServices1{invoicecare::kInvoiceCareServices1};

} // namespace tavolin::documents
