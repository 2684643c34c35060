#include "services/cargo/pessoas.h"
#include "services/cargo/carga.h"
#include "services/cargo/enumeradores.h"
#include "services/cargo/namespaces_menores.h"
#include "services/cargo/webservice_carga.h"

namespace tavolin::cargo {

namespace embarcador_pessoas {

constinit const Contrato Certificado{ns, "Certificado", {
    {"CertificadoAtivo", xs::boolean, opt},
    {"DataFim", xs::dateTime, opt},
    {"DataInicio", xs::dateTime, opt},
}};

constinit const Contrato Banco{ns, "Banco", {
    {"CodigoBanco", xs::string, opt_nil},
    {"NomeBanco", xs::string, opt_nil},
}};

constinit const Contrato GrupoPessoa{ns, "GrupoPessoa", {
    {"CodigoIntegracao", xs::string, opt_nil},
    {"Descricao", xs::string, opt_nil},
    {"ModelosVeiculares", embarcador_carga::ArrayOfModeloVeicular, opt_nil},
    {"TiposOperacaoes", embarcador_carga::ArrayOfTipoOperacao, opt_nil},
}};

constinit const Contrato Empresa{ns, "Empresa", {
    {"Atividade", xs::int_, opt},
    {"Ativo", xs::boolean, opt_nil},
    {"CNPJ", xs::string, opt_nil},
    {"Certificado", Certificado, opt_nil},
    {"CodigoDocumento", xs::string, opt_nil},
    {"CodigoIntegracao", xs::string, opt_nil},
    {"DadosBancarios", DadosBancarios, opt_nil},
    {"Emails", xs::string, opt_nil},
    {"EmissaoDocumentosForaDoSistema", xs::boolean, opt},
    {"Endereco", embarcador_localidade::Endereco, opt_nil},
    {"IE", xs::string, opt_nil},
    {"InscricaoMunicipal", xs::string, opt_nil},
    {"InscricaoST", xs::string, opt_nil},
    {"LiberacaoParaPagamentoAutomatico", xs::boolean, opt},
    {"NomeFantasia", xs::string, opt_nil},
    {"RNTRC", xs::string, opt_nil},
    {"RazaoSocial", xs::string, opt_nil},
    {"RegimeTributario", embarcador_enumeradores::RegimeTributario, opt},
    {"SimplesNacional", xs::boolean, opt},
}};

constinit const Contrato DadosBancarios{ns, "DadosBancarios", {
    {"Agencia", xs::string, opt_nil},
    {"Banco", Banco, opt_nil},
    {"DigitoAgencia", xs::string, opt_nil},
    {"NumeroConta", xs::string, opt_nil},
    {"PortadorConta", Pessoa, opt_nil},
    {"TipoContaBanco", embarcador_enumeradores::TipoContaBanco, opt},
}};

constinit const Contrato Pessoa{ns, "Pessoa", {
    {"AdicionarComoOutroEndereco", xs::boolean, opt},
    {"AtualizarEnderecoPessoa", xs::boolean, opt},
    {"CNAE", xs::string, opt_nil},
    {"CPFCNPJ", xs::string, opt_nil},
    {"Cliente", xs::boolean, opt},
    {"ClienteExterior", xs::boolean, opt},
    {"Codigo", xs::string, opt_nil},
    {"CodigoAtividade", xs::int_, opt},
    {"CodigoCategoria", xs::string, opt_nil},
    {"CodigoDocumento", xs::string, opt_nil},
    {"CodigoDocumentoFornecedor", xs::string, opt_nil},
    {"CodigoIntegracao", xs::string, opt_nil},
    {"DadosBancarios", DadosBancarios, opt_nil},
    {"Email", xs::string, opt_nil},
    {"EmailFatura", xs::string, opt_nil},
    {"Endereco", embarcador_localidade::Endereco, opt_nil},
    {"ExigeAgendamento", xs::boolean, opt_nil},
    {"ExigirNumeroControleCliente", xs::boolean, opt},
    {"ExigirNumeroNumeroReferenciaCliente", xs::boolean, opt},
    {"Fornecedor", xs::boolean, opt},
    {"GerarCIOT", xs::boolean, opt_nil},
    {"GrupoPessoa", GrupoPessoa, opt_nil},
    {"IM", xs::string, opt_nil},
    {"InativarCliente", xs::boolean, opt},
    {"IndicadorIE", embarcador_enumeradores::IndicadorIE, opt_nil},
    {"MesoRegiao", webservice::MesoRegiao, opt_nil},
    {"NaoEObrigatorioInformarNfeNaColeta", xs::boolean, opt_nil},
    {"NaoEnviarParaDocsys", xs::boolean, opt},
    {"NaoExigePreenchimentoDeChecklistEntrega", xs::boolean, opt_nil},
    {"NomeFantasia", xs::string, opt_nil},
    {"NumeroCUITRUIT", xs::string, opt_nil},
    {"NumeroCartaoCIOT", xs::string, opt_nil},
    {"Observacao", xs::string, opt_nil},
    {"ParametroRateioFormulaExclusivo", embarcador_enumeradores::ParametroRateioFormula, opt},
    {"RGIE", xs::string, opt_nil},
    {"RNTRC", xs::string, opt_nil},
    {"RaioEmMetros", xs::int_, opt},
    {"RazaoSocial", xs::string, opt_nil},
    {"RegimeTributario", embarcador_enumeradores::RegimeTributario, opt},
    {"TipoEmissaoCTeDocumentosExclusivo", embarcador_enumeradores::TipoEmissaoCTeDocumentos, opt},
    {"TipoFavorecidoCIOT", embarcador_enumeradores::TipoFavorecidoCIOT, opt_nil},
    {"TipoPagamentoCIOT", embarcador_enumeradores::TipoPagamentoCIOT, opt_nil},
    {"TipoPessoa", dominio_enumeradores::TipoPessoa, opt},
}};

constinit const Arranjo ArrayOfDadosBancarios{ns, "ArrayOfDadosBancarios", DadosBancarios};

} // namespace embarcador_pessoas

namespace embarcador_filial {

constinit const Contrato Filial{ns, "Filial", {
    {"Ativo", xs::boolean, opt},
    {"CNPJ", xs::string, opt_nil},
    {"CodigoAtividade", xs::int_, opt},
    {"CodigoIntegracao", xs::string, opt_nil},
    {"Descricao", xs::string, opt_nil},
    {"Endereco", embarcador_localidade::Endereco, opt_nil},
    {"TipoFilial", embarcador_enumeradores::TipoFilial, opt},
}};

} // namespace embarcador_filial

namespace embarcador_usuarios {

constinit const Contrato PerfilAcesso{ns, "PerfilAcesso", {
    {"CodigoIntegracao", xs::string, opt_nil},
    {"Descricao", xs::string, opt_nil},
    {"HorarioFinalAcesso", xs::string, opt_nil},
    {"HorarioInicioAcesso", xs::string, opt_nil},
    {"Protocolo", xs::int_, opt},
    {"Situacao", xs::string, opt_nil},
}};

} // namespace embarcador_usuarios

namespace embarcador_financeiro {

constinit const Contrato CentroResultado{ns, "CentroResultado", {
    {"Codigo", xs::int_, opt},
    {"Descricao", xs::string, opt_nil},
}};

constinit const Contrato PlanoDeConta{ns, "PlanoDeConta", {
    {"Codigo", xs::int_, opt},
    {"CodigoIntegracao", xs::string, opt_nil},
    {"Descricao", xs::string, opt_nil},
    {"Plano", xs::string, opt_nil},
}};

constinit const Contrato Justificativa{ns, "Justificativa", {
    {"Codigo", xs::int_, opt},
    {"CodigoIntegradao", xs::string, opt_nil},
    {"Descricao", xs::string, opt_nil},
}};

} // namespace embarcador_financeiro

constinit const ListaDeTipos kTiposPessoas = {
    {"Certificado2", embarcador_pessoas::Certificado, "Certificado"},
    {"Banco2", embarcador_pessoas::Banco, "Banco"},
    {"GrupoPessoa2", embarcador_pessoas::GrupoPessoa, "GrupoPessoa"},
    {"Empresa3", embarcador_pessoas::Empresa, "Empresa"},
    {"DadosBancarios2", embarcador_pessoas::DadosBancarios, "DadosBancarios"},
    {"Pessoa2", embarcador_pessoas::Pessoa, "Pessoa"},
    {"ArrayOfDadosBancarios", embarcador_pessoas::ArrayOfDadosBancarios},
    {"Filial4", embarcador_filial::Filial, "Filial2"},
    {"PerfilAcesso2", embarcador_usuarios::PerfilAcesso, "PerfilAcesso"},
    {"CentroResultado3", embarcador_financeiro::CentroResultado, "CentroResultado"},
    {"PlanoDeConta2", embarcador_financeiro::PlanoDeConta, "PlanoDeConta"},
    {"Justificativa2", embarcador_financeiro::Justificativa, "Justificativa"},
};

} // namespace tavolin::cargo
