#include "services/cargo/objetos_de_valor.h"
#include "services/cargo/carga.h"
#include "services/cargo/enumeradores.h"
#include "services/cargo/namespaces_menores.h"
#include "services/cargo/soap/Serializacao.h"

namespace tavolin::cargo {

namespace objetos_de_valor {

constinit const Contrato Empresa{ns, "Empresa", {
    {"ANTT", xs::string, opt_nil},
    {"Bairro", xs::string, opt_nil},
    {"CEP", xs::string, opt_nil},
    {"CNAE", xs::string, opt_nil},
    {"CNPJ", xs::string, opt_nil},
    {"CodigoIBGECidade", xs::int_, opt},
    {"CodigoIntegracao", xs::string, opt_nil},
    {"Complemento", xs::string, opt_nil},
    {"Contato", xs::string, opt_nil},
    {"DataEmissaoANTT", xs::string, opt_nil},
    {"DataFinalCertificado", xs::string, opt_nil},
    {"DataInicialCertificado", xs::string, opt_nil},
    {"DataValidadeANTT", xs::string, opt_nil},
    {"Email", xs::string, opt_nil},
    {"EmailAdministrativo", xs::string, opt_nil},
    {"EmailContador", xs::string, opt_nil},
    {"Endereco", xs::string, opt_nil},
    {"Fax", xs::string, opt_nil},
    {"InscricaoEstadual", xs::string, opt_nil},
    {"Inscricao_ST", xs::string, opt_nil},
    {"NomeContador", xs::string, opt_nil},
    {"NomeFantasia", xs::string, opt_nil},
    {"Numero", xs::string, opt_nil},
    {"OptanteSimplesNacional", xs::boolean, opt_nil},
    {"RazaoSocial", xs::string, opt_nil},
    {"Responsavel", xs::string, opt_nil},
    {"SenhaCertificado", xs::string, opt_nil},
    {"SerieCertificado", xs::string, opt_nil},
    {"Status", xs::string, opt_nil},
    {"StatusEmail", xs::boolean, opt},
    {"StatusEmailAdministrativo", xs::boolean, opt},
    {"StatusEmailContador", xs::boolean, opt},
    {"Suframa", xs::string, opt_nil},
    {"Telefone", xs::string, opt_nil},
    {"TelefoneContador", xs::string, opt_nil},
    {"TelefoneContato", xs::string, opt_nil},
    {"TipoInclusaoPedagioBaseCalculoICMS", embarcador_enumeradores::TipoInclusaoPedagioBaseCalculoICMS, opt},
}};

constinit const Contrato Filial{ns, "Filial", {
    {"CNPJ", xs::string, opt_nil},
    {"Codigo", xs::int_, opt},
    {"NomeFantasia", xs::string, opt_nil},
    {"RazaoSocial", xs::string, opt_nil},
}};

constinit const Contrato Motorista{ns, "Motorista", {
    {"Ativo", xs::boolean, opt},
    {"CPF", xs::string, opt_nil},
    {"Codigo", xs::int_, opt},
    {"Excluir", xs::boolean, opt},
    {"Nome", xs::string, opt_nil},
}};

constinit const Contrato Localidade{ns, "Localidade", {
    {"Atualizar", xs::boolean, opt},
    {"Codigo", xs::int_, opt},
    {"CodigoDocumento", xs::string, opt_nil},
    {"CodigoIntegracao", xs::string, opt_nil},
    {"Descricao", xs::string, opt_nil},
    {"IBGE", xs::int_, opt},
    {"Pais", embarcador_localidade::Pais, opt_nil},
    {"Regiao", embarcador_localidade::Regiao, opt_nil},
    {"SiglaUF", xs::string, opt_nil},
}};

constinit const Contrato Cliente{ns, "Cliente", {
    {"Area", xs::string, opt_nil},
    {"Bairro", xs::string, opt_nil},
    {"CEP", xs::string, opt_nil},
    {"CPFCNPJ", xs::string, opt_nil},
    {"Cidade", xs::string, opt_nil},
    {"Cidades", serializacao::ArrayOfanyType, opt_nil},
    {"ClassificacaoPessoaCor", xs::string, opt_nil},
    {"Codigo", xs::double_, opt},
    {"CodigoAtividade", xs::int_, opt},
    {"CodigoIntegracao", xs::string, opt_nil},
    {"CodigoPais", xs::int_, opt},
    {"Complemento", xs::string, opt_nil},
    {"DataCadastro", xs::string, opt_nil},
    {"DescricaoAtividade", xs::string, opt_nil},
    {"DescricaoPais", xs::string, opt_nil},
    {"Emails", xs::string, opt_nil},
    {"EmailsContador", xs::string, opt_nil},
    {"EmailsContato", xs::string, opt_nil},
    {"EmailsTransportador", xs::string, opt_nil},
    {"Endereco", xs::string, opt_nil},
    {"Exportacao", xs::boolean, opt},
    {"IM", xs::string, opt_nil},
    {"InscricaoSuframa", xs::string, opt_nil},
    {"Latitude", xs::double_, opt},
    {"Localidade", xs::int_, opt},
    {"Longitude", xs::double_, opt},
    {"Nome", xs::string, opt_nil},
    {"NomeFantasia", xs::string, opt_nil},
    {"Numero", xs::string, opt_nil},
    {"NumeroDocumentoExportacao", xs::string, opt_nil},
    {"PontoTransbordo", xs::boolean, opt},
    {"RGIE", xs::string, opt_nil},
    {"Raio", xs::int_, opt},
    {"RazaoSocial", xs::string, opt_nil},
    {"SalvarEndereco", xs::boolean, opt},
    {"SiglaPais", xs::string, opt_nil},
    {"StatusEmails", xs::boolean, opt},
    {"StatusEmailsContador", xs::boolean, opt},
    {"StatusEmailsContato", xs::boolean, opt},
    {"StatusEmailsTransportador", xs::boolean, opt},
    {"Subareas", embarcador_logistica::ArrayOfSubareaCliente, opt_nil},
    {"Telefone1", xs::string, opt_nil},
    {"Telefone2", xs::string, opt_nil},
    {"Tipo", xs::string, opt_nil},
    {"TipoArea", embarcador_enumeradores::TipoArea, opt},
    {"UF", xs::string, opt_nil},
}};

constinit const Arranjo ArrayOfMotorista{ns, "ArrayOfMotorista", Motorista};

} // namespace objetos_de_valor

constinit const ListaDeTipos kTiposObjetosDeValor = {
    {"Empresa4", objetos_de_valor::Empresa, "Empresa2"},
    {"Filial3", objetos_de_valor::Filial, "Filial"},
    {"Motorista5", objetos_de_valor::Motorista, "Motorista2"},
    {"Localidade2", objetos_de_valor::Localidade, "Localidade"},
    {"Cliente2", objetos_de_valor::Cliente, "Cliente"},
    {"ArrayOfMotorista", objetos_de_valor::ArrayOfMotorista},
};

} // namespace tavolin::cargo
