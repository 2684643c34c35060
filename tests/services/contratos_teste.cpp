#include "contratos_teste.h"

namespace teste {

constinit const Enumeracao TipoPessoa{nsEnumeradores, "TipoPessoa", {"Fisica", "Juridica"}};
constinit const Enumeracao TipoContaBanco{nsEnumeradores, "TipoContaBanco", {"Corrente", "Poupança"}};

constinit const Arranjo ArrayOfstring{ns::arrays, "ArrayOfstring", xs::string};
constinit const Arranjo ArrayOfint{ns::arrays, "ArrayOfint", xs::int_};
constinit const Arranjo ArrayOfBanco{nsPessoas, "ArrayOfBanco", Banco};
constinit const Arranjo ArrayOfTipoPessoa{nsEnumeradores, "ArrayOfTipoPessoa", TipoPessoa};
constinit const Arranjo StreamBody{ns::mensagem, "StreamBody", xs::unsignedByte};
constinit const Arranjo responseTO{nsProvedor, "responseTO", fieldTO};
constinit const Simples TextoLivre{ns::wcf_padrao, "TextoLivre", &xs::string};

constinit const Contrato Certificado{nsPessoas, "Certificado", {
    {"CertificadoAtivo", xs::boolean, opt},
    {"DataFim", xs::dateTime, opt},
    {"DataInicio", xs::dateTime, opt},
}};

constinit const Contrato Banco{nsPessoas, "Banco", {
    {"CodigoBanco", xs::string, opt_nil},
    {"NomeBanco", xs::string, opt_nil},
}};

constinit const Contrato DadosBancarios{nsPessoas, "DadosBancarios", {
    {"Agencia", xs::string, opt_nil},
    {"Banco", Banco, opt_nil},
    {"PortadorConta", Pessoa, opt_nil},
    {"TipoContaBanco", TipoContaBanco, opt},
}};

constinit const Contrato Pessoa{nsPessoas, "Pessoa", {
    {"Apelidos", ArrayOfstring, opt_nil},
    {"CPFCNPJ", xs::string, opt_nil},
    {"Certificado", Certificado, opt_nil},
    {"Codigo", xs::int_, req},
    {"Cotas", ArrayOfint, opt},
    {"DadosBancarios", DadosBancarios, opt_nil},
    {"Foto", StreamBody, opt_nil},
    {"Idade", xs::unsignedByte, opt},
    {"Limite", xs::decimal, req_nil},
    {"Nota", xs::double_, opt},
    {"Observacao", xs::anyType, opt_nil},
    {"Protocolo", xs::long_, opt},
    {"Tipo", TipoPessoa, opt},
    {"TiposAceitos", ArrayOfTipoPessoa, opt_nil, "Tipo"},
}};

constinit const Contrato Agencia{nsPessoas, "Agencia", {
    {"Bancos", ArrayOfBanco, opt_nil},
    {"Gerente", Pessoa, req},
    {"Nome", xs::string, opt_nil},
}};

constinit const Contrato Esquema{nsProvedor, "Esquema", {
    {"schema", documento_xml, ref},
}};

constinit const Contrato RetornoOfPessoa{nsWebService, "RetornoOfPessoa", {
    {"CodigoMensagem", xs::int_, opt},
    {"DataRetorno", xs::string, opt_nil},
    {"Mensagem", xs::string, opt_nil},
    {"Objeto", Pessoa, opt_nil},
    {"Status", xs::boolean, opt},
}};

constinit const Contrato RetornoOfboolean{nsWebService, "RetornoOfboolean", {
    {"CodigoMensagem", xs::int_, opt},
    {"DataRetorno", xs::string, opt_nil},
    {"Mensagem", xs::string, opt_nil},
    {"Objeto", xs::boolean, opt},
    {"Status", xs::boolean, opt},
}};

constinit const Contrato fieldTO{nsProvedor, "fieldTO", {
    {"key", xs::string, opt | unqualified},
    {"value", xs::string, opt | unqualified},
}};

constinit const Contrato requestTO{nsProvedor, "requestTO", {
    {"context", xs::string, opt | unqualified},
    {"fields", responseTO, opt_nil | unbounded | unqualified, "fields"},
}};

constinit const Interface ICadastro{
    "ICadastro", "{0D3C2B1A-0000-4000-8000-000000000001}", ns::wcf_padrao, "utf-8", "ICadastro/%operationName%",
    {ioDocument}, RegistroOperacoes::wcf,
    {
        {"BuscarPessoa", {{"codigo", xs::int_}, {"filtro", xs::string, req_nil}}, RetornoOfPessoa},
        {"SalvarPessoa", {{"pessoa", Pessoa, req_nil, com_ns}}, RetornoOfboolean},
        {"AgruparCodigos", {{"ProtocoloCargas", ArrayOfint, req_nil, com_ns, "int"}}, RetornoOfboolean},
        {"EnviarArquivo", {{"arquivo", StreamBody, req, com_ns}}, RetornoOfboolean},
        {"ClassificarPessoa", {{"tipo", TipoPessoa, req, com_ns}, {"limite", xs::decimal}}, RetornoOfboolean},
        {"ContarPessoas", {{"filtro", xs::string, req_nil}, saida("total", xs::int_)},
         TextoLivre},
    }};

constinit const Interface IExecuta{
    "IExecuta", "{0D3C2B1A-0000-4000-8000-000000000002}", nsProvedor, "", nullptr,
    {ioDocument}, RegistroOperacoes::proprio,
    {
        {"execute", {{"arg0", requestTO, unqualified}}, responseTO, {"return", opt | unqualified, unqualified, false, "fields"}},
    }};

constinit const Interface IRpc{
    "IRpc", "{0D3C2B1A-0000-4000-8000-000000000003}", uri("urn:Teste-IRpc"), "utf-8", "#%operationName%",
    {}, RegistroOperacoes::nenhuma,
    {
        {"Consultar", {{"cep", xs::string}}, xs::string},
    }};

namespace {

constinit const ListaDeTipos kEnumeracoes = {
    {"TipoPessoa", TipoPessoa},
    {"TipoContaBanco2", TipoContaBanco},
};

constinit const ListaDeTipos kArranjos = {
    {"ArrayOfstring", ArrayOfstring},
    {"ArrayOfint", ArrayOfint},
    {"ArrayOfBanco", ArrayOfBanco},
    {"ArrayOfTipoPessoa", ArrayOfTipoPessoa},
    {"StreamBody", StreamBody},
    {"responseTO", responseTO},
    {"TextoLivre", TextoLivre},
};

constinit const ListaDeTipos kContratos = {
    {"Certificado2", Certificado, "Certificado"},
    {"Banco2", Banco, "Banco"},
    {"DadosBancarios2", DadosBancarios, "DadosBancarios"},
    {"Pessoa2", Pessoa},
    {"Agencia2", Agencia, "Agencia"},
    derivada("Pessoa", "Pessoa2"),
    {"Esquema", Esquema},
    {"RetornoOfPessoa2", RetornoOfPessoa, "RetornoOfPessoa"},
    {"RetornoOfboolean2", RetornoOfboolean, "RetornoOfboolean"},
    {"fieldTO", fieldTO},
    {"requestTO", requestTO},
};

constinit const ListaDeTipos kCopias = {
    {"Banco4", Banco, "Banco"},
    {"Certificado", Certificado},
};

} // namespace

constinit const DeclaracaoUnidade kUnidadeTeste{"UnidadeTeste", {&ICadastro, &IExecuta, &IRpc},
                                                {&kEnumeracoes, &kArranjos, &kContratos}};

constinit const DeclaracaoUnidade kUnidadeCopia{"UnidadeCopia", {}, {&kCopias}};

} // namespace teste
