#include "services/cargo/pedido.h"
#include "services/cargo/carga.h"
#include "services/cargo/namespaces_menores.h"
#include "services/cargo/nfe.h"
#include "services/cargo/pessoas.h"

namespace tavolin::cargo {

namespace embarcador_pedido {

constinit const Contrato BlocosPedidosCarregamento{ns, "BlocosPedidosCarregamento", {
    {"BlocosCarregamento", embarcador_carga_montagemcarga::ArrayOfBlocoCarregamento, opt_nil},
    {"ProtocoloPedido", xs::int_, opt},
}};

constinit const Contrato CanalEntrega{ns, "CanalEntrega", {
    {"CodigoIntegracao", xs::string, opt_nil},
    {"Descricao", xs::string, opt_nil},
    {"Filial", embarcador_filial::Filial, opt_nil},
}};

constinit const Contrato CanalVenda{ns, "CanalVenda", {
    {"CodigoIntegracao", xs::string, opt_nil},
    {"Descricao", xs::string, opt_nil},
    {"Filial", embarcador_filial::Filial, opt_nil},
}};

constinit const Contrato Deposito{ns, "Deposito", {
    {"CodigoIntegracao", xs::string, opt_nil},
    {"Descricao", xs::string, opt_nil},
}};

constinit const Contrato FinalidadeProduto{ns, "FinalidadeProduto", {
    {"CodigoIntegracao", xs::string, opt_nil},
    {"Descricao", xs::string, opt_nil},
    {"PlanoContaCredito", embarcador_financeiro::PlanoDeConta, opt_nil},
    {"PlanoContaDebito", embarcador_financeiro::PlanoDeConta, opt_nil},
}};

constinit const Contrato LinhaSeparacao{ns, "LinhaSeparacao", {
    {"CodigoIntegracao", xs::string, opt_nil},
    {"Descricao", xs::string, opt_nil},
    {"Filial", embarcador_filial::Filial, opt_nil},
    {"NivelPrioridade", xs::int_, opt},
    {"Roteiriza", xs::boolean, opt},
}};

constinit const Contrato MarcaProduto{ns, "MarcaProduto", {
    {"CodigoIntegracao", xs::string, opt_nil},
    {"Descricao", xs::string, opt_nil},
}};

constinit const Contrato Produto{ns, "Produto", {
    {"Altura", xs::decimal, opt},
    {"AlturaCM", xs::decimal, opt},
    {"Atualizar", xs::boolean, opt},
    {"CSTICMS", xs::string, opt_nil},
    {"Camada", xs::decimal, opt},
    {"Canal", xs::string, opt_nil},
    {"CanalDistribuicao", xs::string, opt_nil},
    {"ClasseLogistica", xs::string, opt_nil},
    {"Codigo", xs::int_, opt},
    {"CodigoDocumentacao", xs::string, opt_nil},
    {"CodigoEAN", xs::string, opt_nil},
    {"CodigoGrupoProduto", xs::string, opt_nil},
    {"CodigoNCM", xs::string, opt_nil},
    {"CodigoNFCI", xs::string, opt_nil},
    {"CodigoOrganizacao", xs::string, opt_nil},
    {"CodigoProduto", xs::string, opt_nil},
    {"CodigocEAN", xs::string, opt_nil},
    {"Comprimento", xs::decimal, opt},
    {"ComprimentoCM", xs::decimal, opt},
    {"DescricaoGrupoProduto", xs::string, opt_nil},
    {"DescricaoProduto", xs::string, opt_nil},
    {"EnderecoProduto", embarcador_produtos::EnderecoProduto, opt_nil},
    {"Filiais", webservice_pedido::ArrayOfFiliais, opt_nil},
    {"FinalidadeProduto", FinalidadeProduto, opt_nil},
    {"IdDemanda", xs::string, opt_nil},
    {"Imuno", xs::int_, opt_nil},
    {"InativarCadastro", xs::boolean, opt},
    {"Largura", xs::decimal, opt},
    {"LarguraCM", xs::decimal, opt},
    {"Lastro", xs::decimal, opt},
    {"LinhaSeparacao", LinhaSeparacao, opt_nil},
    {"MarcaProduto", MarcaProduto, opt_nil},
    {"MetroCubito", xs::decimal, opt},
    {"Observacao", xs::string, opt_nil},
    {"ObservacaoCarga", xs::string, opt_nil},
    {"Organizacao", webservice_pedido::ArrayOfOrganizacao, opt_nil},
    {"OrigemMercadoria", xs::string, opt_nil},
    {"PalletFechado", xs::boolean, opt},
    {"PesoLiquidoUnitario", xs::decimal, opt},
    {"PesoTotalEmbalagem", xs::decimal, opt},
    {"PesoUnitario", xs::decimal, opt},
    {"ProdutoDivisoesCapacidade", ArrayOfProdutoDivisaoCapacidade, opt_nil},
    {"ProdutoLotes", embarcador_nfe::ArrayOfLote, opt_nil},
    {"QtdPalet", xs::decimal, opt},
    {"Quantidade", xs::decimal, opt},
    {"QuantidadeCaixa", xs::int_, opt},
    {"QuantidadeCaixaPorPallet", xs::int_, opt},
    {"QuantidadeCaixasVazias", xs::int_, opt},
    {"QuantidadeCaixasVaziasPlanejadas", xs::int_, opt},
    {"QuantidadeEmbalagem", xs::decimal, opt},
    {"QuantidadePallet", xs::decimal, opt},
    {"QuantidadePlanejada", xs::decimal, opt},
    {"QuantidadePorCaixa", xs::int_, opt},
    {"Setor", xs::string, opt_nil},
    {"SetorLogistica", xs::string, opt_nil},
    {"SiglaModalidade", xs::string, opt_nil},
    {"SiglaUnidade", xs::string, opt_nil},
    {"TemperaturaTransporte", xs::string, opt_nil},
    {"TipoEmbalagem", TipoEmbalagem, opt_nil},
    {"UnidadeMedida", xs::string, opt_nil},
    {"ValorDesconto", xs::decimal, opt},
    {"ValorTotal", xs::decimal, opt},
    {"ValorUnitario", xs::decimal, opt},
}};

constinit const Contrato ProdutoDivisaoCapacidade{ns, "ProdutoDivisaoCapacidade", {
    {"Capacidade", xs::decimal, opt},
    {"Coluna", xs::int_, opt_nil},
    {"Descricao", xs::string, opt_nil},
    {"Piso", xs::int_, opt_nil},
    {"Quantidade", xs::decimal, opt},
    {"QuantidadePlanejada", xs::decimal, opt},
    {"UnidadeDeMedida", embarcador_carga::UnidadeDeMedida, opt_nil},
}};

constinit const Contrato RateioFreteProduto{ns, "RateioFreteProduto", {
    {"ChaveNFe", xs::string, opt_nil},
    {"CodigoProduto", xs::string, opt_nil},
    {"DescricaoProduto", xs::string, opt_nil},
    {"ListaRateioComponentes", ArrayOfRateioFreteProdutoComponentes, opt_nil},
    {"NumeroCarga", xs::string, opt_nil},
    {"NumeroPedido", xs::string, opt_nil},
    {"ValorRateado", xs::decimal, opt},
    {"ValorRateadoFreteLiquido", xs::decimal, opt},
    {"ValorRateadoICMS", xs::decimal, opt},
    {"ValorRateadoValePedagio", xs::decimal, opt},
}};

constinit const Contrato RateioFreteProdutoComponentes{ns, "RateioFreteProdutoComponentes", {
    {"CodigoIntegracaoComponente", xs::string, opt_nil},
    {"DescricaoComponente", xs::string, opt_nil},
    {"ValorRateadoComponete", xs::decimal, opt},
}};

constinit const Contrato TipoEmbalagem{ns, "TipoEmbalagem", {
    {"CodigoIntegracao", xs::string, opt_nil},
    {"Descricao", xs::string, opt_nil},
}};

constinit const Arranjo ArrayOfBlocosPedidosCarregamento{ns, "ArrayOfBlocosPedidosCarregamento",
    BlocosPedidosCarregamento};
constinit const Arranjo ArrayOfProduto{ns, "ArrayOfProduto", Produto};
constinit const Arranjo ArrayOfProdutoDivisaoCapacidade{ns, "ArrayOfProdutoDivisaoCapacidade",
    ProdutoDivisaoCapacidade};
constinit const Arranjo ArrayOfRateioFreteProduto{ns, "ArrayOfRateioFreteProduto", RateioFreteProduto};
constinit const Arranjo ArrayOfRateioFreteProdutoComponentes{ns, "ArrayOfRateioFreteProdutoComponentes",
    RateioFreteProdutoComponentes};

} // namespace embarcador_pedido

constinit const ListaDeTipos kTiposPedido = {
    {"BlocosPedidosCarregamento2", embarcador_pedido::BlocosPedidosCarregamento, "BlocosPedidosCarregamento"},
    {"CanalEntrega2", embarcador_pedido::CanalEntrega, "CanalEntrega"},
    {"CanalVenda2", embarcador_pedido::CanalVenda, "CanalVenda"},
    {"Deposito2", embarcador_pedido::Deposito, "Deposito"},
    {"FinalidadeProduto2", embarcador_pedido::FinalidadeProduto, "FinalidadeProduto"},
    {"LinhaSeparacao2", embarcador_pedido::LinhaSeparacao, "LinhaSeparacao"},
    {"MarcaProduto2", embarcador_pedido::MarcaProduto, "MarcaProduto"},
    {"Produto3", embarcador_pedido::Produto, "Produto"},
    {"ProdutoDivisaoCapacidade2", embarcador_pedido::ProdutoDivisaoCapacidade, "ProdutoDivisaoCapacidade"},
    {"RateioFreteProduto2", embarcador_pedido::RateioFreteProduto, "RateioFreteProduto"},
    {"RateioFreteProdutoComponentes2", embarcador_pedido::RateioFreteProdutoComponentes,
     "RateioFreteProdutoComponentes"},
    {"TipoEmbalagem2", embarcador_pedido::TipoEmbalagem, "TipoEmbalagem"},
    {"ArrayOfBlocosPedidosCarregamento", embarcador_pedido::ArrayOfBlocosPedidosCarregamento},
    {"ArrayOfProduto", embarcador_pedido::ArrayOfProduto},
    {"ArrayOfProdutoDivisaoCapacidade", embarcador_pedido::ArrayOfProdutoDivisaoCapacidade},
    {"ArrayOfRateioFreteProduto", embarcador_pedido::ArrayOfRateioFreteProduto},
    {"ArrayOfRateioFreteProdutoComponentes", embarcador_pedido::ArrayOfRateioFreteProdutoComponentes},
};

} // namespace tavolin::cargo
