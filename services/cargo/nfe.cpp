#include "services/cargo/nfe.h"
#include "services/cargo/carga.h"
#include "services/cargo/enumeradores.h"
#include "services/cargo/frota.h"
#include "services/cargo/pedido.h"
#include "services/cargo/pessoas.h"

namespace tavolin::cargo {

namespace embarcador_nfe {

constinit const Contrato Lote{ns, "Lote", {
    {"DataFabricacao", xs::dateTime, opt},
    {"DataValidade", xs::dateTime, opt},
    {"NumeroLote", xs::string, opt_nil},
    {"QuantidadeLote", xs::decimal, opt},
}};

constinit const Contrato Volume{ns, "Volume", {
    {"Especie", xs::string, opt_nil},
    {"MarcaVolume", xs::string, opt_nil},
    {"Numeracao", xs::string, opt_nil},
    {"NumeroLacre", xs::string, opt_nil},
    {"PesoBruto", xs::decimal, opt},
    {"PesoLiquido", xs::decimal, opt},
    {"Quantidade", xs::int_, opt},
}};

constinit const Contrato NotaFiscalContabilizacao{ns, "NotaFiscalContabilizacao", {
    {"CFOPEntrada", xs::string, opt_nil},
    {"CalcularPisCofins", xs::boolean, opt},
    {"CodigoEmpresa", xs::int_, opt},
    {"CodigoTransacaoRecebimento", xs::string, opt_nil},
    {"CodigoUnicoNF", xs::string, opt_nil},
    {"ContaTransacao", xs::string, opt_nil},
    {"DataContabilizacao", xs::string, opt_nil},
    {"DataOrdemVenda", xs::string, opt_nil},
    {"DataRecebimentoFisico", xs::string, opt_nil},
    {"Especie", xs::string, opt_nil},
    {"EstruturaVenda", xs::string, opt_nil},
    {"ItemFrete", xs::string, opt_nil},
    {"NomeEmpresa", xs::string, opt_nil},
    {"NumeroRecebimento", xs::int_, opt},
    {"OrdemVenda", xs::string, opt_nil},
    {"ReversaoRecebimento", xs::boolean, opt},
    {"TransacaoRecebimento", xs::string, opt_nil},
    {"UC", xs::string, opt_nil},
}};

constinit const Contrato Canhoto{ns, "Canhoto", {
    {"ChaveAcesso", xs::string, opt_nil},
    {"DataEntregaNota", xs::string, opt_nil},
    {"DataEnvioCanhoto", xs::string, opt_nil},
    {"ImagemCanhotoBase64", xs::string, opt_nil},
    {"Latitude", xs::string, opt_nil},
    {"Longitude", xs::string, opt_nil},
    {"NomeImagemCanhoto", xs::string, opt_nil},
    {"Observacao", xs::string, opt_nil},
    {"Protocolo", xs::int_, opt},
    {"SituacaoCanhoto", embarcador_enumeradores::SituacaoCanhoto, opt},
    {"SituacaoDigitalizacaoCanhoto", embarcador_enumeradores::SituacaoDigitalizacaoCanhoto, opt},
    {"TipoCanhoto", embarcador_enumeradores::TipoCanhoto, opt},
}};

constinit const Contrato NotaFiscal{ns, "NotaFiscal", {
    {"AliquotaICMS", xs::decimal, opt},
    {"BaseCalculoICMS", xs::decimal, opt},
    {"BaseCalculoST", xs::decimal, opt},
    {"CFOPPredominante", xs::string, opt_nil},
    {"Canhoto", Canhoto, opt_nil},
    {"Chave", xs::string, opt_nil},
    {"ChaveCTe", xs::string, opt_nil},
    {"ClassificacaoNFe", embarcador_enumeradores::ClassificacaoNFe, opt_nil},
    {"CodigoIntegracaoCliente", xs::string, opt_nil},
    {"CodigoProduto", xs::string, opt_nil},
    {"Contabilizacao", NotaFiscalContabilizacao, opt_nil},
    {"Containeres", embarcador_carga::ArrayOfContainer, opt_nil},
    {"Cubagem", xs::decimal, opt},
    {"DataEmissao", xs::string, opt_nil},
    {"DataEmissaoDT", xs::string, opt_nil},
    {"DataHoraCriacaoEmbrcador", xs::string, opt_nil},
    {"DataPrevisao", xs::string, opt_nil},
    {"DescricaoMercadoria", xs::string, opt_nil},
    {"Destinatario", embarcador_pessoas::Pessoa, opt_nil},
    {"DocumentoRecebidoViaNOTFIS", xs::boolean, opt},
    {"Emitente", embarcador_pessoas::Pessoa, opt_nil},
    {"Expedidor", embarcador_pessoas::Pessoa, opt_nil},
    {"GrauRisco", xs::string, opt_nil},
    {"IBGEInicioPrestacao", xs::string, opt_nil},
    {"InformacoesComplementares", xs::string, opt_nil},
    {"KMRota", xs::decimal, opt},
    {"MasterBL", xs::string, opt_nil},
    {"MetroCubico", xs::decimal, opt},
    {"ModalidadeFrete", embarcador_enumeradores::ModalidadePagamentoFrete, opt},
    {"Modelo", xs::string, opt_nil},
    {"ModeloVeicular", xs::string, opt_nil},
    {"NCMPredominante", xs::string, opt_nil},
    {"NaturezaOP", xs::string, opt_nil},
    {"Numero", xs::int_, opt},
    {"NumeroCanhoto", xs::string, opt_nil},
    {"NumeroCarregamento", xs::string, opt_nil},
    {"NumeroControleCliente", xs::string, opt_nil},
    {"NumeroDT", xs::string, opt_nil},
    {"NumeroDocumentoEmbarcador", xs::string, opt_nil},
    {"NumeroOutroDocumento", xs::string, opt_nil},
    {"NumeroPedido", xs::string, opt_nil},
    {"NumeroReferenciaEDI", xs::string, opt_nil},
    {"NumeroRomaneio", xs::string, opt_nil},
    {"NumeroSolicitacao", xs::string, opt_nil},
    {"NumeroTransporte", xs::string, opt_nil},
    {"ObsPlaca", xs::string, opt_nil},
    {"ObsTransporte", xs::string, opt_nil},
    {"Observacao", xs::string, opt_nil},
    {"PINSuframa", xs::string, opt_nil},
    {"PesoAferido", xs::decimal, opt},
    {"PesoBruto", xs::decimal, opt},
    {"PesoLiquido", xs::decimal, opt},
    {"PesoMiligrama", xs::string, opt_nil},
    {"Produtos", embarcador_pedido::ArrayOfProduto, opt_nil},
    {"Protocolo", xs::int_, opt},
    {"QuantidadePallets", xs::decimal, opt},
    {"Recebedor", embarcador_pessoas::Pessoa, opt_nil},
    {"Rota", xs::string, opt_nil},
    {"Serie", xs::string, opt_nil},
    {"SituacaoNFeSefaz", embarcador_enumeradores::SituacaoNFeSefaz, opt},
    {"SubRota", xs::string, opt_nil},
    {"TipoCarga", embarcador_carga::TipoCargaEmbarcador, opt_nil},
    {"TipoDeCarga", xs::string, opt_nil},
    {"TipoDocumento", xs::string, opt_nil},
    {"TipoOperacao", xs::string, opt_nil},
    {"TipoOperacaoNotaFiscal", embarcador_enumeradores::TipoOperacaoNotaFiscal, opt},
    {"Tomador", embarcador_pessoas::Pessoa, opt_nil},
    {"Transportador", embarcador_pessoas::Empresa, opt_nil},
    {"Ultimos7DigitosNumeroPedido", xs::string, opt_nil},
    {"Valor", xs::decimal, opt},
    {"ValorCOFINS", xs::decimal, opt},
    {"ValorComponenteAdValorem", xs::decimal, opt},
    {"ValorComponenteAdicionalEntrega", xs::decimal, opt},
    {"ValorComponenteDescarga", xs::decimal, opt},
    {"ValorComponenteFreteCrossDocking", xs::decimal, opt},
    {"ValorComponentePedagio", xs::decimal, opt},
    {"ValorDesconto", xs::decimal, opt},
    {"ValorFrete", xs::decimal, opt},
    {"ValorFreteLiquido", xs::decimal, opt},
    {"ValorICMS", xs::decimal, opt},
    {"ValorIPI", xs::decimal, opt},
    {"ValorImpostoImportacao", xs::decimal, opt},
    {"ValorOutros", xs::decimal, opt},
    {"ValorPIS", xs::decimal, opt},
    {"ValorST", xs::decimal, opt},
    {"ValorSeguro", xs::decimal, opt},
    {"ValorTotalProdutos", xs::decimal, opt},
    {"Veiculo", embarcador_frota::Veiculo, opt_nil},
    {"Volumes", ArrayOfVolume, opt_nil},
    {"VolumesTotal", xs::decimal, opt},
}};

constinit const Arranjo ArrayOfLote{ns, "ArrayOfLote", Lote};
constinit const Arranjo ArrayOfVolume{ns, "ArrayOfVolume", Volume};
constinit const Arranjo ArrayOfNotaFiscal{ns, "ArrayOfNotaFiscal", NotaFiscal};

} // namespace embarcador_nfe

constinit const ListaDeTipos kTiposNFe = {
    {"Lote2", embarcador_nfe::Lote, "Lote"},
    {"Volume2", embarcador_nfe::Volume, "Volume"},
    {"NotaFiscalContabilizacao2", embarcador_nfe::NotaFiscalContabilizacao, "NotaFiscalContabilizacao"},
    {"Canhoto2", embarcador_nfe::Canhoto, "Canhoto"},
    {"NotaFiscal5", embarcador_nfe::NotaFiscal, "NotaFiscal2"},
    {"ArrayOfLote", embarcador_nfe::ArrayOfLote},
    {"ArrayOfVolume", embarcador_nfe::ArrayOfVolume},
    {"ArrayOfNotaFiscal", embarcador_nfe::ArrayOfNotaFiscal},
};

} // namespace tavolin::cargo
