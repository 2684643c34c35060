#include "services/cargo/embarcador_cte.h"
#include "services/cargo/enumeradores.h"
#include "services/cargo/frota.h"
#include "services/cargo/namespaces_menores.h"
#include "services/cargo/objetos_de_valor.h"
#include "services/cargo/pessoas.h"

namespace tavolin::cargo {

namespace embarcador_cte {

constinit const Contrato CTe{ns, "CTe", {
    {"CFOP", xs::int_, opt},
    {"CTeAnulacao", CTeAnulacao, opt_nil},
    {"CTeComplementar", CTeComplementar, opt_nil},
    {"CTeSubstituicao", CTeSubstituicao, opt_nil},
    {"Chave", xs::string, opt_nil},
    {"ChaveCTEReferenciado", xs::string, opt_nil},
    {"ChaveCTeComplementado", xs::string, opt_nil},
    {"Codigo", xs::int_, opt},
    {"CodigoDuplicado", xs::int_, opt},
    {"Containers", ArrayOfModalAquaviarioContainer, opt_nil},
    {"DataCancelamento", xs::dateTime, opt_nil},
    {"DataEmissao", xs::dateTime, opt},
    {"Destinatario", embarcador_pessoas::Pessoa, opt_nil},
    {"DetalhesRetira", xs::string, opt_nil},
    {"DocumentosAnteriores", ArrayOfDocumentoAnterior, opt_nil},
    {"DocumentosAnterioresDePapel", ArrayOfDocumentoAnteriorPapel, opt_nil},
    {"Duplicata", Duplicata, opt_nil},
    {"Emitente", embarcador_pessoas::Empresa, opt_nil},
    {"Expedidor", embarcador_pessoas::Pessoa, opt_nil},
    {"IndicadorGlobalizado", dominio_enumeradores::OpcaoSimNao, opt},
    {"IndicadorIETomador", embarcador_enumeradores::IndicadorIE, opt_nil},
    {"InformacaoAdicionalContribuinte", xs::string, opt_nil},
    {"InformacaoAdicionalFisco", xs::string, opt_nil},
    {"InformacaoCarga", InformacaoCarga, opt_nil},
    {"InformacaoModal", InformacaoModal, opt_nil},
    {"LocalidadeFimPrestacao", objetos_de_valor::Localidade, opt_nil},
    {"LocalidadeInicioPrestacao", objetos_de_valor::Localidade, opt_nil},
    {"MensagemRetornoSefaz", xs::string, opt_nil},
    {"ModalAereo", ModalAereo, opt_nil},
    {"ModalAquaviario", ModalAquaviario, opt_nil},
    {"ModalDutoviario", ModalDutoviario, opt_nil},
    {"ModalFerroviario", ModalFerroviario, opt_nil},
    {"ModalMultimodal", ModalMultimodal, opt_nil},
    {"ModalRodoviario", ModalRodoviario, opt_nil},
    {"NFEs", ArrayOfNFe, opt_nil},
    {"NaturezaOP", xs::string, opt_nil},
    {"NotasFiscais", ArrayOfNotaFiscal, opt_nil},
    {"Numero", xs::int_, opt},
    {"NumeroPedido", xs::string, opt_nil},
    {"NumeroRomaneio", xs::string, opt_nil},
    {"NumeroViagem", xs::string, opt_nil},
    {"ObservacoesContribuinte", ArrayOfObservacao, opt_nil},
    {"ObservacoesFisco", ArrayOfObservacao, opt_nil},
    {"ObservacoesGeral", Observacao, opt_nil},
    {"OutrosDocumentos", ArrayOfOutroDocumento, opt_nil},
    {"PesoTotal", xs::decimal, opt},
    {"ProdutosPerigosos", ArrayOfProdutoPerigoso, opt_nil},
    {"Protocolo", xs::string, opt_nil},
    {"ProtocoloCancelamentoInutilizacao", xs::string, opt_nil},
    {"QuantidadesCarga", ArrayOfQuantidadeCarga, opt_nil},
    {"Recebedor", embarcador_pessoas::Pessoa, opt_nil},
    {"Remetente", embarcador_pessoas::Pessoa, opt_nil},
    {"Retira", xs::boolean, opt},
    {"Seguros", ArrayOfSeguro, opt_nil},
    {"Serie", xs::string, opt_nil},
    {"SituacaoCTeSefaz", embarcador_enumeradores::SituacaoCTeSefaz, opt},
    {"TipoAmbiente", dominio_enumeradores::TipoAmbiente, opt},
    {"TipoCTE", dominio_enumeradores::TipoCTE, opt},
    {"TipoImpressao", dominio_enumeradores::TipoImpressao, opt},
    {"TipoModal", embarcador_enumeradores::TipoModal, opt},
    {"TipoPagamento", dominio_enumeradores::TipoPagamento, opt},
    {"TipoServico", dominio_enumeradores::TipoServico, opt},
    {"TipoTomador", dominio_enumeradores::TipoTomador, opt},
    {"Tomador", embarcador_pessoas::Pessoa, opt_nil},
    {"ValorFrete", embarcador_frete::FreteValor, opt_nil},
    {"Versao", xs::string, opt_nil},
    {"Xml", xs::string, opt_nil},
}};

constinit const Contrato CTeAnulacao{ns, "CTeAnulacao", {
    {"ChaveCTeAnulado", xs::string, opt_nil},
    {"DataAnulacao", xs::dateTime, opt},
}};

constinit const Contrato CTeComplementar{ns, "CTeComplementar", {
    {"ChaveCTeComplementado", xs::string, opt_nil},
}};

constinit const Contrato CTeSubstituicao{ns, "CTeSubstituicao", {
    {"Chave", xs::string, opt_nil},
    {"ChaveCTeSubstituido", xs::string, opt_nil},
    {"ContribuinteICMS", dominio_enumeradores::OpcaoSimNao, opt},
    {"DataEmissao", xs::dateTime, opt},
    {"Emitente", xs::double_, opt},
    {"ModeloDocumentoFiscal", xs::int_, opt},
    {"Numero", xs::string, opt_nil},
    {"Serie", xs::string, opt_nil},
    {"Subserie", xs::string, opt_nil},
    {"Tipo", dominio_enumeradores::TipoDocumentoAnulacao, opt},
    {"Valor", xs::decimal, opt},
}};

constinit const Contrato DocumentoAnterior{ns, "DocumentoAnterior", {
    {"ChaveAcesso", xs::string, opt_nil},
    {"Emitente", embarcador_pessoas::Pessoa, opt_nil},
}};

constinit const Contrato DocumentoAnteriorPapel{ns, "DocumentoAnteriorPapel", {
    {"DataEmissao", xs::dateTime, opt},
    {"Emitente", embarcador_pessoas::Pessoa, opt_nil},
    {"Numero", xs::string, opt_nil},
    {"Serie", xs::string, opt_nil},
    {"TipoDocumentoTransportaAnteriorPapel", xs::string, opt_nil},
}};

constinit const Contrato Duplicata{ns, "Duplicata", {
    {"DataDuplicata", xs::dateTime, opt},
    {"Parcela", xs::int_, opt},
    {"ValorDuplicata", xs::decimal, opt},
}};

constinit const Contrato InformacaoCarga{ns, "InformacaoCarga", {
    {"CaracteristicaServico", xs::string, opt_nil},
    {"CaracteristicaTransporte", xs::string, opt_nil},
    {"Container", xs::string, opt_nil},
    {"DataEntregaContainer", xs::dateTime, opt},
    {"NumeroLacreContainer", xs::string, opt_nil},
    {"OutrasCaracteristicas", xs::string, opt_nil},
    {"ProdutoPredominante", xs::string, opt_nil},
    {"ValorCargaAverbacao", xs::decimal, opt},
    {"ValorTotalCarga", xs::decimal, opt},
}};

constinit const Contrato InformacaoModal{ns, "InformacaoModal", {
    {"CodigoDocumentacaoPortoDestino", xs::string, opt_nil},
    {"CodigoDocumentacaoPortoOrigem", xs::string, opt_nil},
    {"CodigoDocumentacaoPortoPassagemCinco", xs::string, opt_nil},
    {"CodigoDocumentacaoPortoPassagemDois", xs::string, opt_nil},
    {"CodigoDocumentacaoPortoPassagemQuatro", xs::string, opt_nil},
    {"CodigoDocumentacaoPortoPassagemTres", xs::string, opt_nil},
    {"CodigoDocumentacaoPortoPassagemUm", xs::string, opt_nil},
    {"CodigoDocumentacaoTerminalDestino", xs::string, opt_nil},
    {"CodigoDocumentacaoTerminalOrigem", xs::string, opt_nil},
    {"DescricaoCarrier", xs::string, opt_nil},
    {"DescricaoViagem", xs::string, opt_nil},
    {"NumeroBooking", xs::string, opt_nil},
    {"NumeroControle", xs::string, opt_nil},
    {"OcorreuSinistroAvaria", xs::boolean, opt},
    {"PortoDestino", xs::int_, opt},
    {"PortoOrigem", xs::int_, opt},
    {"PortoPassagemCinco", xs::int_, opt},
    {"PortoPassagemDois", xs::int_, opt},
    {"PortoPassagemQuatro", xs::int_, opt},
    {"PortoPassagemTres", xs::int_, opt},
    {"PortoPassagemUm", xs::int_, opt},
    {"TerminalDestino", xs::int_, opt},
    {"TerminalOrigem", xs::int_, opt},
    {"TipoPropostaFeeder", dominio_enumeradores::TipoPropostaFeeder, opt},
    {"Viagem", xs::int_, opt},
}};

constinit const Contrato ModalAereo{ns, "ModalAereo", {
    {"ClasseTarifa", xs::string, opt_nil},
    {"CodigoTarifa", xs::string, opt_nil},
    {"DataPrevistaEntrega", xs::dateTime, opt},
    {"Dimensao", xs::string, opt_nil},
    {"Manuseios", ArrayOfModalAereoManuseio, opt_nil},
    {"NumeroMinuta", xs::long_, opt_nil},
    {"NumeroOperacionalConhecimentoAereo", xs::long_, opt_nil},
    {"ValorTarifa", xs::decimal, opt_nil},
}};

constinit const Contrato ModalAereoManuseio{ns, "ModalAereoManuseio", {
    {"InformacaoManuseio", embarcador_enumeradores::InformacaoManuseio, opt},
}};

constinit const Contrato ModalAquaviario{ns, "ModalAquaviario", {
    {"Balsas", ArrayOfModalAquaviarioBalsa, opt_nil},
    {"Direcao", xs::string, opt_nil},
    {"Navio", xs::int_, opt},
    {"NumeroViagem", xs::string, opt_nil},
    {"ValorAdicionalAfrmm", xs::decimal, opt_nil},
    {"ValorPrestacaoAfrmm", xs::decimal, opt_nil},
}};

constinit const Contrato ModalAquaviarioBalsa{ns, "ModalAquaviarioBalsa", {
    {"Balsa", xs::string, opt_nil},
}};

constinit const Contrato ModalAquaviarioContainer{ns, "ModalAquaviarioContainer", {
    {"Container", xs::int_, opt},
    {"Documentos", ArrayOfModalAquaviarioContainerDocumento, opt_nil},
    {"Lacre1", xs::string, opt_nil},
    {"Lacre2", xs::string, opt_nil},
    {"Lacre3", xs::string, opt_nil},
    {"NumeroContainer", xs::string, opt_nil},
}};

constinit const Contrato ModalAquaviarioContainerDocumento{ns, "ModalAquaviarioContainerDocumento", {
    {"Chave", xs::string, opt_nil},
    {"Numero", xs::string, opt_nil},
    {"Serie", xs::string, opt_nil},
    {"TipoDocumento", dominio_enumeradores::TipoDocumentoCTe, opt},
    {"UnidadeMedidaRateada", xs::decimal, opt},
}};

constinit const Contrato ModalDutoviario{ns, "ModalDutoviario", {
    {"DataFimPrestacaoServico", xs::dateTime, opt_nil},
    {"DataInicioPrestacaoServico", xs::dateTime, opt_nil},
    {"ValorTarifa", xs::decimal, opt_nil},
}};

constinit const Contrato ModalFerroviario{ns, "ModalFerroviario", {
    {"ChaveCTeFerroviaOrigem", xs::string, opt_nil},
    {"FerroviaEmitente", embarcador_enumeradores::FerroviaResponsavel, opt_nil},
    {"Ferrovias", ArrayOfModalFerroviarioFerrovia, opt_nil},
    {"NumeroFluxoFerroviario", xs::string, opt_nil},
    {"ResponsavelFaturamento", embarcador_enumeradores::FerroviaResponsavel, opt_nil},
    {"TipoTrafego", embarcador_enumeradores::TipoTrafego, opt},
    {"ValorFrete", xs::decimal, opt},
}};

constinit const Contrato ModalFerroviarioFerrovia{ns, "ModalFerroviarioFerrovia", {
    {"Ferrovia", xs::double_, opt},
}};

constinit const Contrato ModalMultimodal{ns, "ModalMultimodal", {
    {"Containers", ArrayOfModalMultimodalContainer, opt_nil},
    {"IndicadorNegociavel", dominio_enumeradores::OpcaoSimNao, opt_nil},
    {"NumeroCOTM", xs::string, opt_nil},
}};

constinit const Contrato ModalMultimodalContainer{ns, "ModalMultimodalContainer", {
    {"Container", xs::int_, opt},
    {"Documentos", ArrayOfModalMultimodalContainerDocumento, opt_nil},
    {"Lacre1", xs::string, opt_nil},
    {"Lacre2", xs::string, opt_nil},
    {"Lacre3", xs::string, opt_nil},
}};

constinit const Contrato ModalMultimodalContainerDocumento{ns, "ModalMultimodalContainerDocumento", {
    {"Chave", xs::string, opt_nil},
    {"Numero", xs::string, opt_nil},
    {"Serie", xs::string, opt_nil},
    {"TipoDocumento", dominio_enumeradores::TipoDocumentoCTe, opt},
    {"UnidadeMedidaRateada", xs::decimal, opt},
}};

constinit const Contrato ModalRodoviario{ns, "ModalRodoviario", {
    {"CIOT", xs::string, opt_nil},
    {"DataEntrega", xs::string, opt_nil},
    {"Lotacao", xs::boolean, opt},
    {"Motoristas", objetos_de_valor::ArrayOfMotorista, opt_nil},
    {"RNTRC", xs::string, opt_nil},
    {"Veiculos", embarcador_frota::ArrayOfVeiculo, opt_nil},
}};

constinit const Contrato NFe{ns, "NFe", {
    {"CFOP", xs::string, opt_nil},
    {"Chave", xs::string, opt_nil},
    {"DataEmissao", xs::dateTime, opt},
    {"NCMPredominante", xs::string, opt_nil},
    {"Numero", xs::int_, opt},
    {"NumeroControleCliente", xs::string, opt_nil},
    {"NumeroPedido", xs::string, opt_nil},
    {"NumeroReferenciaEDI", xs::string, opt_nil},
    {"NumeroRomaneio", xs::string, opt_nil},
    {"PINSuframa", xs::string, opt_nil},
    {"Peso", xs::decimal, opt},
    {"PesoCubado", xs::decimal, opt},
    {"Protocolo", xs::string, opt_nil},
    {"Transportador", embarcador_pessoas::Empresa, opt_nil},
    {"Valor", xs::decimal, opt},
    {"Volumes", xs::decimal, opt},
}};

constinit const Contrato NotaFiscal{ns, "NotaFiscal", {
    {"BaseCalculoICMS", xs::decimal, opt},
    {"BaseCalculoICMSST", xs::decimal, opt},
    {"CFOP", xs::string, opt_nil},
    {"DataEmissao", xs::dateTime, opt},
    {"ModeloNotaFiscal", embarcador_enumeradores::ModeloNotaFiscal, opt},
    {"NCMPredominante", xs::string, opt_nil},
    {"Numero", xs::string, opt_nil},
    {"NumeroControleCliente", xs::string, opt_nil},
    {"NumeroReferenciaEDI", xs::string, opt_nil},
    {"PIN", xs::string, opt_nil},
    {"PINSuframa", xs::string, opt_nil},
    {"Peso", xs::decimal, opt},
    {"Serie", xs::string, opt_nil},
    {"Valor", xs::decimal, opt},
    {"ValorICMS", xs::decimal, opt},
    {"ValorICMSST", xs::decimal, opt},
    {"ValorProdutos", xs::decimal, opt},
}};

constinit const Contrato Observacao{ns, "Observacao", {
    {"Campo", xs::string, opt_nil},
    {"Texto", xs::string, opt_nil},
}};

constinit const Contrato OutroDocumento{ns, "OutroDocumento", {
    {"CFOP", xs::string, opt_nil},
    {"DataEmissao", xs::dateTime, opt},
    {"Descricao", xs::string, opt_nil},
    {"NCMPredominante", xs::string, opt_nil},
    {"Numero", xs::string, opt_nil},
    {"NumeroControleCliente", xs::string, opt_nil},
    {"NumeroReferenciaEDI", xs::string, opt_nil},
    {"PINSuframa", xs::string, opt_nil},
    {"Peso", xs::decimal, opt},
    {"Tipo", embarcador_enumeradores::TipoOutroDocumento, opt},
    {"Valor", xs::decimal, opt},
}};

constinit const Contrato ProdutoPerigoso{ns, "ProdutoPerigoso", {
    {"ClasseRisco", xs::string, opt_nil},
    {"Grupo", xs::string, opt_nil},
    {"NomeApropriado", xs::string, opt_nil},
    {"NumeroONU", xs::int_, opt},
    {"PontoFulgor", xs::string, opt_nil},
    {"Quantidade", xs::string, opt_nil},
    {"QuantidadeTotal", xs::decimal, opt_nil},
    {"UnidadeDeMedida", embarcador_enumeradores::UnidadeDeMedidaCTeAereo, opt_nil},
    {"Volumes", xs::string, opt_nil},
}};

constinit const Contrato QuantidadeCarga{ns, "QuantidadeCarga", {
    {"Medida", xs::string, opt_nil},
    {"Quantidade", xs::decimal, opt},
    {"Unidade", dominio_enumeradores::UnidadeMedida, opt},
    {"UnidadeMedida", UnidadeMedida, opt_nil},
}};

constinit const Contrato Seguro{ns, "Seguro", {
    {"Apolice", xs::string, opt_nil},
    {"Averbacao", xs::string, opt_nil},
    {"CNPJSeguradora", xs::string, opt_nil},
    {"ResponsavelSeguro", dominio_enumeradores::TipoSeguro, opt},
    {"Seguradora", xs::string, opt_nil},
    {"Valor", xs::decimal, opt},
}};

constinit const Contrato UnidadeMedida{ns, "UnidadeMedida", {
    {"Codigo", xs::int_, opt},
    {"Descricao", xs::string, opt_nil},
}};

constinit const Arranjo ArrayOfCTe{ns, "ArrayOfCTe", CTe};
constinit const Arranjo ArrayOfDocumentoAnterior{ns, "ArrayOfDocumentoAnterior", DocumentoAnterior};
constinit const Arranjo ArrayOfDocumentoAnteriorPapel{ns, "ArrayOfDocumentoAnteriorPapel", DocumentoAnteriorPapel};
constinit const Arranjo ArrayOfModalAereoManuseio{ns, "ArrayOfModalAereoManuseio", ModalAereoManuseio};
constinit const Arranjo ArrayOfModalAquaviarioBalsa{ns, "ArrayOfModalAquaviarioBalsa", ModalAquaviarioBalsa};
constinit const Arranjo ArrayOfModalAquaviarioContainer{ns, "ArrayOfModalAquaviarioContainer",
    ModalAquaviarioContainer};
constinit const Arranjo ArrayOfModalAquaviarioContainerDocumento{ns, "ArrayOfModalAquaviarioContainerDocumento",
    ModalAquaviarioContainerDocumento};
constinit const Arranjo ArrayOfModalFerroviarioFerrovia{ns, "ArrayOfModalFerroviarioFerrovia",
    ModalFerroviarioFerrovia};
constinit const Arranjo ArrayOfModalMultimodalContainer{ns, "ArrayOfModalMultimodalContainer",
    ModalMultimodalContainer};
constinit const Arranjo ArrayOfModalMultimodalContainerDocumento{ns, "ArrayOfModalMultimodalContainerDocumento",
    ModalMultimodalContainerDocumento};
constinit const Arranjo ArrayOfNFe{ns, "ArrayOfNFe", NFe};
constinit const Arranjo ArrayOfNotaFiscal{ns, "ArrayOfNotaFiscal", NotaFiscal};
constinit const Arranjo ArrayOfObservacao{ns, "ArrayOfObservacao", Observacao};
constinit const Arranjo ArrayOfOutroDocumento{ns, "ArrayOfOutroDocumento", OutroDocumento};
constinit const Arranjo ArrayOfProdutoPerigoso{ns, "ArrayOfProdutoPerigoso", ProdutoPerigoso};
constinit const Arranjo ArrayOfQuantidadeCarga{ns, "ArrayOfQuantidadeCarga", QuantidadeCarga};
constinit const Arranjo ArrayOfSeguro{ns, "ArrayOfSeguro", Seguro};

} // namespace embarcador_cte

constinit const ListaDeTipos kTiposCTe = {
    {"CTe3", embarcador_cte::CTe, "CTe2"},
    {"CTeAnulacao2", embarcador_cte::CTeAnulacao, "CTeAnulacao"},
    {"CTeComplementar2", embarcador_cte::CTeComplementar, "CTeComplementar"},
    {"CTeSubstituicao2", embarcador_cte::CTeSubstituicao, "CTeSubstituicao"},
    {"DocumentoAnterior2", embarcador_cte::DocumentoAnterior, "DocumentoAnterior"},
    {"DocumentoAnteriorPapel2", embarcador_cte::DocumentoAnteriorPapel, "DocumentoAnteriorPapel"},
    {"Duplicata2", embarcador_cte::Duplicata, "Duplicata"},
    {"InformacaoCarga2", embarcador_cte::InformacaoCarga, "InformacaoCarga"},
    {"InformacaoModal2", embarcador_cte::InformacaoModal, "InformacaoModal"},
    {"ModalAereo2", embarcador_cte::ModalAereo, "ModalAereo"},
    {"ModalAereoManuseio2", embarcador_cte::ModalAereoManuseio, "ModalAereoManuseio"},
    {"ModalAquaviario2", embarcador_cte::ModalAquaviario, "ModalAquaviario"},
    {"ModalAquaviarioBalsa2", embarcador_cte::ModalAquaviarioBalsa, "ModalAquaviarioBalsa"},
    {"ModalAquaviarioContainer2", embarcador_cte::ModalAquaviarioContainer, "ModalAquaviarioContainer"},
    {"ModalAquaviarioContainerDocumento2", embarcador_cte::ModalAquaviarioContainerDocumento,
     "ModalAquaviarioContainerDocumento"},
    {"ModalDutoviario2", embarcador_cte::ModalDutoviario, "ModalDutoviario"},
    {"ModalFerroviario2", embarcador_cte::ModalFerroviario, "ModalFerroviario"},
    {"ModalFerroviarioFerrovia2", embarcador_cte::ModalFerroviarioFerrovia, "ModalFerroviarioFerrovia"},
    {"ModalMultimodal2", embarcador_cte::ModalMultimodal, "ModalMultimodal"},
    {"ModalMultimodalContainer2", embarcador_cte::ModalMultimodalContainer, "ModalMultimodalContainer"},
    {"ModalMultimodalContainerDocumento2", embarcador_cte::ModalMultimodalContainerDocumento,
     "ModalMultimodalContainerDocumento"},
    {"ModalRodoviario2", embarcador_cte::ModalRodoviario, "ModalRodoviario"},
    {"NFe2", embarcador_cte::NFe, "NFe"},
    {"NotaFiscal6", embarcador_cte::NotaFiscal, "NotaFiscal3"},
    {"Observacao3", embarcador_cte::Observacao, "Observacao2"},
    {"OutroDocumento2", embarcador_cte::OutroDocumento, "OutroDocumento"},
    {"ProdutoPerigoso2", embarcador_cte::ProdutoPerigoso, "ProdutoPerigoso"},
    {"QuantidadeCarga2", embarcador_cte::QuantidadeCarga, "QuantidadeCarga"},
    {"Seguro2", embarcador_cte::Seguro, "Seguro"},
    {"UnidadeMedida3", embarcador_cte::UnidadeMedida, "UnidadeMedida"},
    {"ArrayOfCTe", embarcador_cte::ArrayOfCTe},
    {"ArrayOfDocumentoAnterior", embarcador_cte::ArrayOfDocumentoAnterior},
    {"ArrayOfDocumentoAnteriorPapel", embarcador_cte::ArrayOfDocumentoAnteriorPapel},
    {"ArrayOfModalAereoManuseio", embarcador_cte::ArrayOfModalAereoManuseio},
    {"ArrayOfModalAquaviarioBalsa", embarcador_cte::ArrayOfModalAquaviarioBalsa},
    {"ArrayOfModalAquaviarioContainer", embarcador_cte::ArrayOfModalAquaviarioContainer},
    {"ArrayOfModalAquaviarioContainerDocumento", embarcador_cte::ArrayOfModalAquaviarioContainerDocumento},
    {"ArrayOfModalFerroviarioFerrovia", embarcador_cte::ArrayOfModalFerroviarioFerrovia},
    {"ArrayOfModalMultimodalContainer", embarcador_cte::ArrayOfModalMultimodalContainer},
    {"ArrayOfModalMultimodalContainerDocumento", embarcador_cte::ArrayOfModalMultimodalContainerDocumento},
    {"ArrayOfNFe", embarcador_cte::ArrayOfNFe},
    {"ArrayOfNotaFiscal3", embarcador_cte::ArrayOfNotaFiscal},
    {"ArrayOfObservacao2", embarcador_cte::ArrayOfObservacao},
    {"ArrayOfOutroDocumento", embarcador_cte::ArrayOfOutroDocumento},
    {"ArrayOfProdutoPerigoso", embarcador_cte::ArrayOfProdutoPerigoso},
    {"ArrayOfQuantidadeCarga", embarcador_cte::ArrayOfQuantidadeCarga},
    {"ArrayOfSeguro", embarcador_cte::ArrayOfSeguro},
};

} // namespace tavolin::cargo
