#include "services/cargo/frota.h"
#include "services/cargo/carga.h"
#include "services/cargo/enumeradores.h"
#include "services/cargo/pessoas.h"

namespace tavolin::cargo {

namespace embarcador_frota {

constinit const Contrato Proprietario{ns, "Proprietario", {
    {"CIOT", xs::string, opt_nil},
    {"FornecedorValePedagio", embarcador_pessoas::Pessoa, opt_nil},
    {"NumeroCompraValePedagio", xs::string, opt_nil},
    {"ResponsavelValePedagio", embarcador_pessoas::Pessoa, opt_nil},
    {"TipoTACVeiculo", dominio_enumeradores::TipoProprietarioVeiculo, opt},
    {"TransportadorTerceiro", embarcador_pessoas::Empresa, opt_nil},
    {"ValorValePedagio", xs::decimal, opt},
}};

constinit const Contrato TipoComunicacaoRastreador{ns, "TipoComunicacaoRastreador", {
    {"CodigoIntegracao", xs::string, opt_nil},
    {"Descricao", xs::string, opt_nil},
}};

constinit const Contrato Marca{ns, "Marca", {
    {"Ativo", xs::boolean, opt},
    {"CodigoIntegracao", xs::string, opt_nil},
    {"Descricao", xs::string, opt_nil},
    {"TipoVeiculo", embarcador_enumeradores::TipoVeiculo, opt},
}};

constinit const Contrato SegmentoVeiculo{ns, "SegmentoVeiculo", {
    {"Codigo", xs::int_, opt},
    {"Descricao", xs::string, opt_nil},
}};

constinit const Contrato TecnologiaRastreador{ns, "TecnologiaRastreador", {
    {"CodigoIntegracao", xs::string, opt_nil},
    {"CodigoInterno", xs::int_, opt},
    {"Descricao", xs::string, opt_nil},
}};

constinit const Contrato Equipamento{ns, "Equipamento", {
    {"AnoFabricacao", xs::int_, opt},
    {"AnoModelo", xs::int_, opt},
    {"Ativo", xs::boolean, opt},
    {"CapacidadeTanque", xs::decimal, opt},
    {"CentroResultado", embarcador_financeiro::CentroResultado, opt_nil},
    {"Chassi", xs::string, opt_nil},
    {"Codigo", xs::int_, opt},
    {"Cor", xs::string, opt_nil},
    {"DataAquisicao", xs::string, opt_nil},
    {"Descricao", xs::string, opt_nil},
    {"Hodometro", xs::decimal, opt},
    {"Horimetro", xs::decimal, opt},
    {"Marca", xs::string, opt_nil},
    {"Modelo", xs::string, opt_nil},
    {"Numero", xs::string, opt_nil},
    {"Renavan", xs::string, opt_nil},
    {"Segmento", xs::string, opt_nil},
}};

constinit const Contrato Modelo{ns, "Modelo", {
    {"Ativo", xs::boolean, opt},
    {"CodigoFIPE", xs::string, opt_nil},
    {"CodigoIntegracao", xs::string, opt_nil},
    {"Descricao", xs::string, opt_nil},
    {"Marca", Marca, opt_nil},
    {"NumeroEixos", xs::int_, opt},
    {"PossuiArla32", xs::boolean, opt},
}};

constinit const Contrato Veiculo{ns, "Veiculo", {
    {"Anexos", embarcador_carga::ArrayOfAnexo, opt_nil},
    {"AnoFabricacao", xs::int_, opt},
    {"AnoModelo", xs::int_, opt},
    {"Ativo", xs::boolean, opt},
    {"CapacidadeKG", xs::int_, opt},
    {"CapacidadeM3", xs::int_, opt},
    {"CapacidadeMaximaTanque", xs::decimal, opt},
    {"CentroResultado", embarcador_financeiro::CentroResultado, opt_nil},
    {"Codigo", xs::int_, opt},
    {"Cor", xs::string, opt_nil},
    {"DataAquisicao", xs::string, opt_nil},
    {"DataRetiradaCtrn", xs::string, opt_nil},
    {"DataSuspensaoFim", xs::string, opt_nil},
    {"DataSuspensaoInicio", xs::string, opt_nil},
    {"DataValidadeGR", xs::string, opt_nil},
    {"DescricaoMarcaVeiculo", xs::string, opt_nil},
    {"DescricaoModeloVeiculo", xs::string, opt_nil},
    {"Equipamentos", ArrayOfEquipamento, opt_nil},
    {"GrupoPessoaSegmento", embarcador_pessoas::GrupoPessoa, opt_nil},
    {"KilometragemAtual", xs::int_, opt},
    {"MaxGross", xs::int_, opt},
    {"Modelo", Modelo, opt_nil},
    {"ModeloVeicular", embarcador_carga::ModeloVeicular, opt_nil},
    {"MotivoBloqueio", xs::string, opt_nil},
    {"Motoristas", embarcador_carga::ArrayOfMotorista, opt_nil},
    {"NumeroCartaoValePedagio", xs::string, opt_nil},
    {"NumeroChassi", xs::string, opt_nil},
    {"NumeroContainer", xs::string, opt_nil},
    {"NumeroEquipamentoRastreador", xs::string, opt_nil},
    {"NumeroFrota", xs::string, opt_nil},
    {"NumeroMotor", xs::string, opt_nil},
    {"OrdemReboque", xs::int_, opt},
    {"Placa", xs::string, opt_nil},
    {"PossuiRastreador", xs::boolean, opt},
    {"PossuiTagValePedagio", xs::boolean, opt_nil},
    {"Proprietario", Proprietario, opt_nil},
    {"RNTC", xs::string, opt_nil},
    {"Reboques", ArrayOfVeiculo, opt_nil},
    {"Renavam", xs::string, opt_nil},
    {"SegmentoVeiculo", SegmentoVeiculo, opt_nil},
    {"Tara", xs::int_, opt},
    {"TaraContainer", xs::int_, opt},
    {"TecnologiaRastreador", TecnologiaRastreador, opt_nil},
    {"TipoCarroceria", embarcador_enumeradores::TipoCarroceria, opt},
    {"TipoComunicacaoRastreador", TipoComunicacaoRastreador, opt_nil},
    {"TipoPropriedadeVeiculo", embarcador_enumeradores::TipoPropriedadeVeiculo, opt},
    {"TipoRodado", embarcador_enumeradores::TipoRodado, opt},
    {"TipoTagValePedagio", embarcador_enumeradores::ModoCompraValePedagioTarget, opt_nil},
    {"TipoVeiculo", embarcador_enumeradores::TipoVeiculo, opt},
    {"Transportador", embarcador_pessoas::Empresa, opt_nil},
    {"UF", xs::string, opt_nil},
    {"ValorContainerAverbacao", xs::decimal, opt},
    {"XCampo", xs::string, opt_nil},
    {"XTexto", xs::string, opt_nil},
}};

constinit const Arranjo ArrayOfEquipamento{ns, "ArrayOfEquipamento", Equipamento};
constinit const Arranjo ArrayOfVeiculo{ns, "ArrayOfVeiculo", Veiculo};

} // namespace embarcador_frota

constinit const ListaDeTipos kTiposFrota = {
    {"Proprietario2", embarcador_frota::Proprietario, "Proprietario"},
    {"TipoComunicacaoRastreador2", embarcador_frota::TipoComunicacaoRastreador, "TipoComunicacaoRastreador"},
    {"Marca2", embarcador_frota::Marca, "Marca"},
    {"SegmentoVeiculo2", embarcador_frota::SegmentoVeiculo, "SegmentoVeiculo"},
    {"TecnologiaRastreador2", embarcador_frota::TecnologiaRastreador, "TecnologiaRastreador"},
    {"Equipamento2", embarcador_frota::Equipamento, "Equipamento"},
    {"Modelo2", embarcador_frota::Modelo, "Modelo"},
    {"Veiculo4", embarcador_frota::Veiculo, "Veiculo2"},
    {"ArrayOfEquipamento", embarcador_frota::ArrayOfEquipamento},
    {"ArrayOfVeiculo2", embarcador_frota::ArrayOfVeiculo},
};

} // namespace tavolin::cargo
