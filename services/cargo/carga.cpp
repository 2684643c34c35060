#include "services/cargo/carga.h"
#include "services/cargo/enumeradores.h"
#include "services/cargo/frota.h"
#include "services/cargo/namespaces_menores.h"
#include "services/cargo/objetos_de_valor.h"
#include "services/cargo/pedido.h"
#include "services/cargo/pessoas.h"
#include "services/cargo/soap/Serializacao.h"

namespace tavolin::cargo {

namespace embarcador_carga {

constinit const Contrato AgrupamentoCarga{ns, "AgrupamentoCarga", {
    {"ProtocoloCargaAgrupadora", xs::int_, opt},
    {"ProtocoloCargasAgrupadas", serializacao::ArrayOfint, opt_nil},
}};

constinit const Contrato Anexo{ns, "Anexo", {
    {"Arquivo", xs::string, opt_nil},
    {"Extensao", xs::string, opt_nil},
    {"Nome", xs::string, opt_nil},
}};

constinit const Contrato Averbacao{ns, "Averbacao", {
    {"CNPJResponsavel", xs::string, opt_nil},
    {"CNPJSeguradora", xs::string, opt_nil},
    {"NomeSeguradora", xs::string, opt_nil},
    {"NumeroApolice", xs::string, opt_nil},
    {"NumeroAverbacao", xs::string, opt_nil},
}};

constinit const Contrato BlocoCarregamento{ns, "BlocoCarregamento", {
    {"CodigoIntegracao", xs::string, opt_nil},
    {"Descricao", xs::string, opt_nil},
}};

constinit const Contrato CargaPedidoProduto{ns, "CargaPedidoProduto", {
    {"NumeroLotePedidoProdutoLote", xs::string, opt_nil},
    {"PesoTotalEmbalagem", xs::decimal, opt},
    {"PesoUnitario", xs::decimal, opt},
    {"Produto", xs::string, opt_nil},
    {"Quantidade", xs::decimal, opt},
    {"QuantidadePlanejada", xs::decimal, opt},
    {"Valor", xs::decimal, opt},
    {"ValorUnitario", xs::decimal, opt},
}};

constinit const Contrato Carregamento{ns, "Carregamento", {
    {"BlocosPedidosCarregamento", embarcador_pedido::ArrayOfBlocosPedidosCarregamento, opt_nil},
    {"CodigoIntegracaoFilial", xs::string, opt_nil},
    {"CodigoIntegracaoTipoCarga", xs::string, opt_nil},
    {"CodigoIntegracaoTipoOperacao", xs::string, opt_nil},
    {"CodigoModeloVeicular", xs::string, opt_nil},
    {"Motorista", Motorista, opt_nil},
    {"NumeroCarregamento", xs::string, opt_nil},
    {"Observacao", xs::string, opt_nil},
    {"ProtocoloCarregamento", xs::int_, opt},
    {"ProtocoloIntegracaoCarga", xs::int_, opt},
    {"ProtocoloPreCarga", xs::string, opt_nil},
    {"ProtocolosPedidos", serializacao::ArrayOfint, opt_nil},
    {"Reboque1", embarcador_frota::Veiculo, opt_nil},
    {"Veiculo", embarcador_frota::Veiculo, opt_nil},
}};

constinit const Contrato CarregamentoPreCarga{ns, "CarregamentoPreCarga", {
    {"Motoristas", ArrayOfMotorista, opt_nil},
    {"NumeroPreCarga", xs::string, opt_nil},
    {"Transportador", embarcador_pessoas::Empresa, opt_nil},
    {"Veiculo", embarcador_frota::Veiculo, opt_nil},
}};

constinit const Contrato CentroCusto{ns, "CentroCusto", {
    {"CodigoIntegracao", xs::string, opt_nil},
    {"Descricao", xs::string, opt_nil},
}};

constinit const Contrato Container{ns, "Container", {
    {"Atualizar", xs::boolean, opt},
    {"Codigo", xs::int_, opt},
    {"CodigoIntegracao", xs::int_, opt},
    {"DencidadeProduto", xs::decimal, opt},
    {"Descricao", xs::string, opt_nil},
    {"InativarCadastro", xs::boolean, opt},
    {"Lacre1", xs::string, opt_nil},
    {"Lacre2", xs::string, opt_nil},
    {"Lacre3", xs::string, opt_nil},
    {"Numero", xs::string, opt_nil},
    {"PesoLiquido", xs::decimal, opt},
    {"Tara", xs::int_, opt},
    {"TipoContainer", TipoContainer, opt_nil},
    {"TipoPropriedade", embarcador_enumeradores::TipoPropriedadeContainer, opt},
    {"Volume", xs::decimal, opt},
}};

constinit const Contrato Distribuicao{ns, "Distribuicao", {
    {"TipoOperacao", TipoOperacao, opt_nil},
    {"TransportadorDistribuidor", embarcador_pessoas::Empresa, opt_nil},
    {"Veiculo", embarcador_frota::Veiculo, opt_nil},
}};

constinit const Contrato DivisaoCapacidadeModeloVeicular{ns, "DivisaoCapacidadeModeloVeicular", {
    {"Capacidade", xs::decimal, opt},
    {"Codigo", xs::int_, opt},
    {"Coluna", xs::int_, opt_nil},
    {"Descricao", xs::string, opt_nil},
    {"Piso", xs::int_, opt_nil},
    {"UnidadeDeMedida", UnidadeDeMedida, opt_nil},
}};

constinit const Contrato Doca{ns, "Doca", {
    {"CodigoIntegracao", xs::string, opt_nil},
}};

constinit const Contrato EDINotfis{ns, "EDINotfis", {
    {"DataCriacaoEDI", xs::string, opt_nil},
    {"EDI", xs::string, opt_nil},
    {"ProtocoloCarga", xs::int_, opt},
}};

constinit const Contrato EmpresaResponsavel{ns, "EmpresaResponsavel", {
    {"CodigoIntegracao", xs::string, opt_nil},
    {"Descricao", xs::string, opt_nil},
}};

constinit const Contrato FaixaTemperatura{ns, "FaixaTemperatura", {
    {"CodigoIntegracao", xs::string, opt_nil},
    {"Descricao", xs::string, opt_nil},
}};

constinit const Contrato FreteNegociado{ns, "FreteNegociado", {
    {"Aprovadores", ArrayOfFreteNegociadoAprovador, opt_nil},
    {"CPFOperador", xs::string, opt_nil},
    {"NomeOperador", xs::string, opt_nil},
}};

constinit const Contrato FreteNegociadoAprovador{ns, "FreteNegociadoAprovador", {
    {"CPF", xs::string, opt_nil},
    {"Nome", xs::string, opt_nil},
}};

constinit const Contrato Funcionario{ns, "Funcionario", {
    {"CNPJ", xs::string, opt_nil},
    {"CPF", xs::string, opt_nil},
    {"CodigoIntegracao", xs::string, opt_nil},
    {"Email", xs::string, opt_nil},
    {"Login", xs::string, opt_nil},
    {"Nome", xs::string, opt_nil},
    {"PerfilAcesso", embarcador_usuarios::PerfilAcesso, opt_nil},
    {"RG", xs::string, opt_nil},
    {"Telefone", xs::string, opt_nil},
    {"TipoComercial", embarcador_enumeradores::TipoComercial, opt},
}};

constinit const Contrato ModeloVeicular{ns, "ModeloVeicular", {
    {"CodigoAgrupamentoCarga", xs::string, opt_nil},
    {"CodigoIntegracao", xs::string, opt_nil},
    {"CodigoInterno", xs::int_, opt},
    {"Descricao", xs::string, opt_nil},
    {"DivisaoCapacidade", ArrayOfDivisaoCapacidadeModeloVeicular, opt_nil},
    {"QuantidadeExtraExcedenteTolerado", xs::decimal, opt},
    {"TipoModeloVeicular", embarcador_enumeradores::TipoModeloVeicularCarga, opt},
}};

constinit const Contrato Motorista{ns, "Motorista", {
    {"Ativo", xs::boolean, opt_nil},
    {"CPF", xs::string, opt_nil},
    {"CategoriaCNH", xs::string, opt_nil},
    {"Codigo", xs::int_, opt},
    {"CodigoIntegracao", xs::string, opt_nil},
    {"DadosBancarios", embarcador_pessoas::DadosBancarios, opt_nil},
    {"DataAdmissao", xs::string, opt_nil},
    {"DataEmissaoRG", xs::string, opt_nil},
    {"DataHabilitacao", xs::string, opt_nil},
    {"DataNascimento", xs::string, opt_nil},
    {"DataSuspensaoFim", xs::string, opt_nil},
    {"DataSuspensaoInicio", xs::string, opt_nil},
    {"DataValidadeGR", xs::string, opt_nil},
    {"DataVencimentoHabilitacao", xs::string, opt_nil},
    {"Email", xs::string, opt_nil},
    {"Endereco", embarcador_localidade::Endereco, opt_nil},
    {"Escolaridade", embarcador_enumeradores::Escolaridade, opt_nil},
    {"EstadoCivil", embarcador_enumeradores::EstadoCivil, opt_nil},
    {"EstadoRG", xs::string, opt_nil},
    {"ListaContatos", ArrayOfMotoristaContato, opt_nil},
    {"ListaDadosBancarios", embarcador_pessoas::ArrayOfDadosBancarios, opt_nil},
    {"MotivoBloqueio", xs::string, opt_nil},
    {"Nome", xs::string, opt_nil},
    {"NumeroCartao", xs::string, opt_nil},
    {"NumeroHabilitacao", xs::string, opt_nil},
    {"NumeroPISPASEP", xs::string, opt_nil},
    {"OrgaoEmissorRG", enumerador::OrgaoEmissorRG, opt_nil},
    {"RG", xs::string, opt_nil},
    {"Transportador", embarcador_pessoas::Empresa, opt_nil},
    {"tipoMotorista", embarcador_enumeradores::TipoMotorista, opt},
}};

constinit const Contrato MotoristaContato{ns, "MotoristaContato", {
    {"CPF", xs::string, opt_nil},
    {"DataNascimento", xs::string, opt_nil},
    {"Email", xs::string, opt_nil},
    {"Nome", xs::string, opt_nil},
    {"Telefone", xs::string, opt_nil},
    {"TipoParentesco", embarcador_enumeradores::TipoParentesco, opt},
}};

constinit const Contrato Navio{ns, "Navio", {
    {"Atualizar", xs::boolean, opt},
    {"Codigo", xs::int_, opt},
    {"CodigoDocumento", xs::string, opt_nil},
    {"CodigoEmbarcacao", xs::string, opt_nil},
    {"CodigoIMO", xs::string, opt_nil},
    {"CodigoIRIN", xs::string, opt_nil},
    {"CodigoIntegracao", xs::int_, opt},
    {"Descricao", xs::string, opt_nil},
    {"InativarCadastro", xs::boolean, opt},
    {"TipoEmbarcacao", embarcador_enumeradores::TipoEmbarcacao, opt},
}};

constinit const Contrato Porto{ns, "Porto", {
    {"AtivarDespachanteComoConsignatario", xs::boolean, opt},
    {"Atualizar", xs::boolean, opt},
    {"Codigo", xs::int_, opt},
    {"CodigoDocumento", xs::string, opt_nil},
    {"CodigoIATA", xs::string, opt_nil},
    {"CodigoIntegracao", xs::int_, opt},
    {"CodigoMercante", xs::string, opt_nil},
    {"Descricao", xs::string, opt_nil},
    {"DiasAntesDoPodParaEnvioDaDocumentacao", xs::int_, opt_nil},
    {"Empresa", embarcador_pessoas::Empresa, opt_nil},
    {"InativarCadastro", xs::boolean, opt},
    {"Localidade", embarcador_localidade::Endereco, opt_nil},
    {"QuantidadeHorasFaturamentoAutomatico", xs::int_, opt},
}};

constinit const Contrato PropostaComercial{ns, "PropostaComercial", {
    {"CodigoIntegracao", xs::int_, opt},
    {"Descricao", xs::string, opt_nil},
}};

constinit const Contrato Schedule{ns, "Schedule", {
    {"Atualizar", xs::boolean, opt},
    {"DataDeadLine", xs::string, opt_nil},
    {"DataPrevisaoChegadaNavio", xs::string, opt_nil},
    {"DataPrevisaoSaidaNavio", xs::string, opt_nil},
    {"ETAConfirmado", xs::boolean, opt},
    {"ETSConfirmado", xs::boolean, opt},
    {"InativarCadastro", xs::boolean, opt},
    {"PortoAtracacao", Porto, opt_nil},
    {"TerminalAtracacao", TerminalPorto, opt_nil},
}};

constinit const Contrato TerminalPorto{ns, "TerminalPorto", {
    {"Atualizar", xs::boolean, opt},
    {"Codigo", xs::int_, opt},
    {"CodigoDocumento", xs::string, opt_nil},
    {"CodigoIntegracao", xs::int_, opt},
    {"CodigoMercante", xs::string, opt_nil},
    {"CodigoObservacaoContribuinte", xs::string, opt_nil},
    {"CodigoTerminal", xs::string, opt_nil},
    {"Descricao", xs::string, opt_nil},
    {"InativarCadastro", xs::boolean, opt},
    {"Porto", Porto, opt_nil},
    {"QuantidadeDiasEnvioDocumentacao", xs::int_, opt},
    {"Terminal", embarcador_pessoas::Pessoa, opt_nil},
}};

constinit const Contrato TipoCargaEmbarcador{ns, "TipoCargaEmbarcador", {
    {"CNPJsDoTipoCargaNoEmbarcador", serializacao::ArrayOfstring, opt_nil},
    {"ClasseONU", xs::string, opt_nil},
    {"CodigoIntegracao", xs::string, opt_nil},
    {"CodigoPSNONU", xs::string, opt_nil},
    {"Descricao", xs::string, opt_nil},
    {"ObservacaoONU", xs::string, opt_nil},
    {"SequenciaONU", xs::string, opt_nil},
}};

constinit const Contrato TipoContainer{ns, "TipoContainer", {
    {"Atualizar", xs::boolean, opt},
    {"Codigo", xs::int_, opt},
    {"CodigoDocumento", xs::string, opt_nil},
    {"CodigoIntegracao", xs::int_, opt},
    {"Descricao", xs::string, opt_nil},
    {"FFE", xs::string, opt_nil},
    {"InativarCadastro", xs::boolean, opt},
    {"MetrosCubicos", xs::decimal, opt},
    {"PesoLiquido", xs::decimal, opt},
    {"PesoMaximo", xs::decimal, opt},
    {"TEU", xs::string, opt_nil},
    {"Tara", xs::decimal, opt},
    {"Valor", xs::decimal, opt},
}};

constinit const Contrato TipoDetalhe{ns, "TipoDetalhe", {
    {"CodigoIntegracao", xs::string, opt_nil},
    {"Descricao", xs::string, opt_nil},
}};

constinit const Contrato TipoOperacao{ns, "TipoOperacao", {
    {"Atualizar", xs::boolean, opt},
    {"BloquearEmissaoDeEntidadeSemCadastro", xs::boolean, opt},
    {"BloquearEmissaoDosDestinatario", xs::boolean, opt},
    {"CNPJsDaOperacao", serializacao::ArrayOfstring, opt_nil},
    {"CNPJsDestinatariosNaoAutorizados", serializacao::ArrayOfstring, opt_nil},
    {"CodigoIntegracao", xs::string, opt_nil},
    {"Descricao", xs::string, opt_nil},
    {"ModalPropostaMultimodal", embarcador_enumeradores::ModalPropostaMultimodal, opt},
    {"TipoCobrancaMultimodal", embarcador_enumeradores::TipoCobrancaMultimodal, opt},
    {"TipoPropostaMultimodal", embarcador_enumeradores::TipoPropostaMultimodal, opt},
    {"TipoServicoMultimodal", embarcador_enumeradores::TipoServicoMultimodal, opt},
}};

constinit const Contrato Transbordo{ns, "Transbordo", {
    {"CodigoIntegracao", xs::int_, opt},
    {"Navio", Navio, opt_nil},
    {"Porto", Porto, opt_nil},
    {"Sequencia", xs::int_, opt},
    {"Terminal", TerminalPorto, opt_nil},
    {"Viagem", Viagem, opt_nil},
}};

constinit const Contrato UnidadeDeMedida{ns, "UnidadeDeMedida", {
    {"Codigo", xs::int_, opt},
    {"Descricao", xs::string, opt_nil},
    {"UnidadeMedida", dominio_enumeradores::UnidadeMedida, opt},
}};

constinit const Contrato Viagem{ns, "Viagem", {
    {"Atualizar", xs::boolean, opt},
    {"Codigo", xs::int_, opt},
    {"CodigoIntegracao", xs::int_, opt},
    {"DataDeadLine", xs::string, opt_nil},
    {"DataPrevisaoChegadaNavio", xs::string, opt_nil},
    {"DataPrevisaoSaidaNavio", xs::string, opt_nil},
    {"Descricao", xs::string, opt_nil},
    {"Direcao", embarcador_enumeradores::DirecaoViagemMultimodal, opt},
    {"ETAConfirmado", xs::boolean, opt},
    {"ETSConfirmado", xs::boolean, opt},
    {"InativarCadastro", xs::boolean, opt},
    {"Navio", Navio, opt_nil},
    {"NumeroViagem", xs::int_, opt},
    {"PortoAtracacao", Porto, opt_nil},
    {"Schedules", ArrayOfSchedule, opt_nil},
    {"TerminalAtracacao", TerminalPorto, opt_nil},
}};

constinit const Arranjo ArrayOfAnexo{ns, "ArrayOfAnexo", Anexo};
constinit const Arranjo ArrayOfBlocoCarregamento{ns, "ArrayOfBlocoCarregamento", BlocoCarregamento};
constinit const Arranjo ArrayOfCargaPedidoProduto{ns, "ArrayOfCargaPedidoProduto", CargaPedidoProduto};
constinit const Arranjo ArrayOfCarregamento{ns, "ArrayOfCarregamento", Carregamento};
constinit const Arranjo ArrayOfContainer{ns, "ArrayOfContainer", Container};
constinit const Arranjo ArrayOfDistribuicao{ns, "ArrayOfDistribuicao", Distribuicao};
constinit const Arranjo ArrayOfDivisaoCapacidadeModeloVeicular{ns, "ArrayOfDivisaoCapacidadeModeloVeicular",
    DivisaoCapacidadeModeloVeicular};
constinit const Arranjo ArrayOfEDINotfis{ns, "ArrayOfEDINotfis", EDINotfis};
constinit const Arranjo ArrayOfFreteNegociadoAprovador{ns, "ArrayOfFreteNegociadoAprovador", FreteNegociadoAprovador};
constinit const Arranjo ArrayOfModeloVeicular{ns, "ArrayOfModeloVeicular", ModeloVeicular};
constinit const Arranjo ArrayOfMotorista{ns, "ArrayOfMotorista", Motorista};
constinit const Arranjo ArrayOfMotoristaContato{ns, "ArrayOfMotoristaContato", MotoristaContato};
constinit const Arranjo ArrayOfSchedule{ns, "ArrayOfSchedule", Schedule};
constinit const Arranjo ArrayOfTipoCargaEmbarcador{ns, "ArrayOfTipoCargaEmbarcador", TipoCargaEmbarcador};
constinit const Arranjo ArrayOfTipoOperacao{ns, "ArrayOfTipoOperacao", TipoOperacao};
constinit const Arranjo ArrayOfTransbordo{ns, "ArrayOfTransbordo", Transbordo};

} // namespace embarcador_carga

namespace embarcador_carga_montagemcarga {

constinit const Contrato BlocoCarregamento{ns, "BlocoCarregamento", {
    {"Bloco", xs::string, opt_nil},
    {"Codigo", xs::int_, opt},
}};

constinit const Arranjo ArrayOfBlocoCarregamento{ns, "ArrayOfBlocoCarregamento", BlocoCarregamento};

} // namespace embarcador_carga_montagemcarga

namespace embarcador_logistica {

constinit const Contrato Fronteira{ns, "Fronteira", {
    {"CodigoFronteiraEmbarcador", xs::string, opt_nil},
    {"CodigoIntegracao", xs::string, opt_nil},
    {"Descricao", xs::string, opt_nil},
    {"FronteiraOutroLado", Fronteira, opt_nil},
    {"Localidade", objetos_de_valor::Localidade, opt_nil},
}};

constinit const Contrato SubareaCliente{ns, "SubareaCliente", {
    {"Area", xs::string, opt_nil},
    {"Codigo", xs::int_, opt},
    {"CodigoCliente", xs::double_, opt},
    {"Descricao", xs::string, opt_nil},
    {"TipoSubarea", embarcador_enumeradores::TipoTipoSubareaCliente, opt},
}};

constinit const Arranjo ArrayOfSubareaCliente{ns, "ArrayOfSubareaCliente", SubareaCliente};

} // namespace embarcador_logistica

namespace embarcador_produtos {

constinit const Contrato EnderecoProduto{ns, "EnderecoProduto", {
    {"CodigoIntegracao", xs::string, opt_nil},
    {"Descricao", xs::string, opt_nil},
    {"Filial", embarcador_filial::Filial, opt_nil},
    {"NivelPrioridade", xs::int_, opt},
}};

} // namespace embarcador_produtos

constinit const ListaDeTipos kTiposCarga = {
    {"AgrupamentoCarga2", embarcador_carga::AgrupamentoCarga, "AgrupamentoCarga"},
    {"Anexo2", embarcador_carga::Anexo, "Anexo"},
    {"Averbacao2", embarcador_carga::Averbacao, "Averbacao"},
    {"BlocoCarregamento4", embarcador_carga::BlocoCarregamento, "BlocoCarregamento2"},
    {"CargaPedidoProduto2", embarcador_carga::CargaPedidoProduto, "CargaPedidoProduto"},
    {"Carregamento3", embarcador_carga::Carregamento, "Carregamento2"},
    {"CarregamentoPreCarga2", embarcador_carga::CarregamentoPreCarga, "CarregamentoPreCarga"},
    {"CentroCusto2", embarcador_carga::CentroCusto, "CentroCusto"},
    {"Container2", embarcador_carga::Container, "Container"},
    {"Distribuicao2", embarcador_carga::Distribuicao, "Distribuicao"},
    {"DivisaoCapacidadeModeloVeicular2", embarcador_carga::DivisaoCapacidadeModeloVeicular,
     "DivisaoCapacidadeModeloVeicular"},
    {"Doca2", embarcador_carga::Doca, "Doca"},
    {"EDINotfis2", embarcador_carga::EDINotfis, "EDINotfis"},
    {"EmpresaResponsavel2", embarcador_carga::EmpresaResponsavel, "EmpresaResponsavel"},
    {"FaixaTemperatura2", embarcador_carga::FaixaTemperatura, "FaixaTemperatura"},
    {"FreteNegociado2", embarcador_carga::FreteNegociado, "FreteNegociado"},
    {"FreteNegociadoAprovador2", embarcador_carga::FreteNegociadoAprovador, "FreteNegociadoAprovador"},
    {"Funcionario2", embarcador_carga::Funcionario, "Funcionario"},
    {"ModeloVeicular2", embarcador_carga::ModeloVeicular, "ModeloVeicular"},
    {"Motorista6", embarcador_carga::Motorista, "Motorista3"},
    {"MotoristaContato2", embarcador_carga::MotoristaContato, "MotoristaContato"},
    {"Navio2", embarcador_carga::Navio, "Navio"},
    {"Porto2", embarcador_carga::Porto, "Porto"},
    {"PropostaComercial2", embarcador_carga::PropostaComercial, "PropostaComercial"},
    {"Schedule2", embarcador_carga::Schedule, "Schedule"},
    {"TerminalPorto2", embarcador_carga::TerminalPorto, "TerminalPorto"},
    {"TipoCargaEmbarcador2", embarcador_carga::TipoCargaEmbarcador, "TipoCargaEmbarcador"},
    {"TipoContainer2", embarcador_carga::TipoContainer, "TipoContainer"},
    {"TipoDetalhe2", embarcador_carga::TipoDetalhe, "TipoDetalhe"},
    {"TipoOperacao2", embarcador_carga::TipoOperacao, "TipoOperacao"},
    {"Transbordo2", embarcador_carga::Transbordo, "Transbordo"},
    {"UnidadeDeMedida2", embarcador_carga::UnidadeDeMedida, "UnidadeDeMedida"},
    {"Viagem2", embarcador_carga::Viagem, "Viagem"},
    {"ArrayOfAnexo", embarcador_carga::ArrayOfAnexo},
    {"ArrayOfBlocoCarregamento2", embarcador_carga::ArrayOfBlocoCarregamento},
    {"ArrayOfCargaPedidoProduto", embarcador_carga::ArrayOfCargaPedidoProduto},
    {"ArrayOfCarregamento", embarcador_carga::ArrayOfCarregamento},
    {"ArrayOfContainer", embarcador_carga::ArrayOfContainer},
    {"ArrayOfDistribuicao", embarcador_carga::ArrayOfDistribuicao},
    {"ArrayOfDivisaoCapacidadeModeloVeicular", embarcador_carga::ArrayOfDivisaoCapacidadeModeloVeicular},
    {"ArrayOfEDINotfis", embarcador_carga::ArrayOfEDINotfis},
    {"ArrayOfFreteNegociadoAprovador", embarcador_carga::ArrayOfFreteNegociadoAprovador},
    {"ArrayOfModeloVeicular", embarcador_carga::ArrayOfModeloVeicular},
    {"ArrayOfMotorista2", embarcador_carga::ArrayOfMotorista},
    {"ArrayOfMotoristaContato", embarcador_carga::ArrayOfMotoristaContato},
    {"ArrayOfSchedule", embarcador_carga::ArrayOfSchedule},
    {"ArrayOfTipoCargaEmbarcador", embarcador_carga::ArrayOfTipoCargaEmbarcador},
    {"ArrayOfTipoOperacao", embarcador_carga::ArrayOfTipoOperacao},
    {"ArrayOfTransbordo", embarcador_carga::ArrayOfTransbordo},
    {"BlocoCarregamento3", embarcador_carga_montagemcarga::BlocoCarregamento, "BlocoCarregamento"},
    {"ArrayOfBlocoCarregamento", embarcador_carga_montagemcarga::ArrayOfBlocoCarregamento},
    {"Fronteira2", embarcador_logistica::Fronteira, "Fronteira"},
    {"SubareaCliente2", embarcador_logistica::SubareaCliente, "SubareaCliente"},
    {"ArrayOfSubareaCliente", embarcador_logistica::ArrayOfSubareaCliente},
    {"EnderecoProduto2", embarcador_produtos::EnderecoProduto, "EnderecoProduto"},
};

} // namespace tavolin::cargo
