#include "services/cargo/enumeradores.h"

namespace tavolin::cargo {

namespace enumerador {

constinit const Enumeracao OrgaoEmissorRG{ns, "OrgaoEmissorRG", {
    "Nenhum", "SSP", "CNH", "MMA", "DIC", "POF", "IFP", "POM", "IPF", "SES", "MAE", "MEX", "SJS", "SJ", "SPTC",
    "SECC", "SEJUSP"
}};

} // namespace enumerador

namespace dominio_enumeradores {

constinit const Enumeracao TipoServico{ns, "TipoServico", {
    "Normal", "SubContratacao", "Redespacho", "RedIntermediario", "ServVinculadoMultimodal", "TransporteDePessoas",
    "TransporteDeValores", "ExcessoDeBagagem"
}};

constinit const Enumeracao TipoCTE{ns, "TipoCTE", {"Todos", "Normal", "Complemento", "Anulacao", "Substituto"}};

constinit const Enumeracao StatusMDFe{ns, "StatusMDFe", {
    "Todos", "EmDigitacao", "Pendente", "Enviado", "Autorizado", "EmEncerramento", "Encerrado", "EmCancelamento",
    "Cancelado", "Rejeicao", "EmitidoContingencia", "AguardandoCompraValePedagio", "EventoInclusaoMotoristaEnviado"
}};

constinit const Enumeracao TipoDocumentoCTe{ns, "TipoDocumentoCTe", {"NFe", "NF", "Outros"}};

constinit const Enumeracao TipoDocumentoAnulacao{ns, "TipoDocumentoAnulacao", {"NFe", "CTe", "CTouNF"}};

constinit const Enumeracao OpcaoSimNao{ns, "OpcaoSimNao", {"Nao", "Sim", "Todos"}};

constinit const Enumeracao TipoAverbacaoCTe{ns, "TipoAverbacaoCTe", {"Autorizacao", "Cancelamento"}};

constinit const Enumeracao TipoPagamento{ns, "TipoPagamento", {"Pago", "A_Pagar", "Outros"}};

constinit const Enumeracao TipoDocumentoAverbacao{ns, "TipoDocumentoAverbacao", {"Conhecimento", "OrdemServico"}};

constinit const Enumeracao FormaAverbacaoCTE{ns, "FormaAverbacaoCTE", {"Definitiva", "Provisoria"}};

constinit const Enumeracao StatusAverbacaoCTe{ns, "StatusAverbacaoCTe", {
    "Pendente", "Sucesso", "Cancelado", "Enviado", "AgEmissao", "AgCancelamento", "Rejeicao", "Todos"
}};

constinit const Enumeracao TipoTomador{ns, "TipoTomador", {
    "NaoInformado", "Remetente", "Expedidor", "Recebedor", "Destinatario", "Intermediario", "Outros"
}};

constinit const Enumeracao TipoPropostaFeeder{ns, "TipoPropostaFeeder", {"Mercosul", "Alianca", "HSBR", "Outros"}};

constinit const Enumeracao TipoSeguro{ns, "TipoSeguro", {
    "Remetente", "Expedidor", "Recebedor", "Destinatario", "Emitente_CTE", "Tomador_Servico"
}};

constinit const Enumeracao TipoRateioProdutos{ns, "TipoRateioProdutos", {"Nenhum", "Peso", "Valor"}};

constinit const Enumeracao TipoImpressao{ns, "TipoImpressao", {"Retrato", "Paisagem"}};

constinit const Enumeracao TipoAmbiente{ns, "TipoAmbiente", {"Nenhum", "Producao", "Homologacao"}};

constinit const Enumeracao TipoProprietarioVeiculo{ns, "TipoProprietarioVeiculo", {
    "TACAgregado", "TACIndependente", "Outros"
}};

constinit const Enumeracao TipoPessoa{ns, "TipoPessoa", {"Fisica", "Juridica"}};

constinit const Enumeracao UnidadeMedida{ns, "UnidadeMedida", {"M3", "KG", "TON", "UN", "LT", "MMBTU", "M3_ST"}};

} // namespace dominio_enumeradores

namespace embarcador_enumeradores {

constinit const Enumeracao TipoTipoSubareaCliente{ns, "TipoTipoSubareaCliente", {
    "Portaria", "Patio", "Estacionamento", "Balanca", "Carregamento", "Descarregamento"
}};

constinit const Enumeracao TipoIntegracao{ns, "TipoIntegracao", {
    "NaoInformada", "NaoPossuiIntegracao", "Avior", "FTP", "Email", "Avon", "Natura", "OpenTech", "AngelLira",
    "SemParar", "BrasilRisk", "Buonny", "NOX", "Carrefour", "GoldenService", "GPA", "CIOT", "BuonnyRNTRC", "Ortec",
    "APIGoogle", "DodurOdavezorozCIOT", "Magalog", "MundialRisk", "DiariaMotoristaProprio", "Piracanjuba",
    "OnixSat", "Trafegus", "Marfrig", "Minerva", "Sascar", "Logiun", "InteliPost", "GPAMDFe", "Target", "Raster",
    "GPAEscrituracaoCTe", "DodurOdavezoroz", "MagalogMDFe", "Omnilink", "Autotrac", "TrelvastFourKites", "Digibee",
    "Sighra", "Telerisco", "Krona", "CargoX", "BrasilRiskGestao", "PH", "Infolog", "Ravex", "SmartTracking",
    "MagalogEscrituracao", "Riachuelo", "Boticario", "MercadoLivre", "Repom", "MixTelematics", "SaintGobain",
    "Toledo", "A52", "Intercement", "Adagio", "PagBem", "Trizy", "ANTT", "Qbit", "AX", "Sefaz", "Positron",
    "Ultragaz", "GVSAT", "Kaboo", "SAD", "Correios", "SystemSat", "Getrak", "Michelin", "KuehneNagel", "Dansales",
    "DBTrans", "Emillenium", "DTe", "MicDta", "VTEX", "TelhaNorte", "Vtrack", "QualP", "CadastrosMulti", "Totvs",
    "Gadle", "Cobasi", "A2", "Pamcard", "Onetrust", "MarfrigOrdemEmbarque", "InforDoc", "Sintegra", "Isis",
    "Magalu", "GSW", "DPA", "DPACiot", "CTASmart", "Havan", "Frota162", "Dexco", "Spytruck", "Intercab", "Link",
    "RastreamentoCSX", "Traffilog", "Protheus", "Trelvast", "NSTech", "Simonetti", "Marisa", "Deca"
}};

constinit const Enumeracao TipoUltimoPontoRoteirizacao{ns, "TipoUltimoPontoRoteirizacao", {
    "Todos", "Retornando", "AteOrigem", "PontoMaisDistante"
}};

constinit const Enumeracao Vazio{ns, "Vazio", {"Todos", "Ida", "Volta"}};

constinit const Enumeracao TipoModal{ns, "TipoModal", {
    "Todos", "Rodoviario", "Aereo", "Aquaviario", "Ferroviario", "Dutoviario", "Multimodal"
}};

constinit const Enumeracao TipoArea{ns, "TipoArea", {"Raio", "Poligono", "Ponto"}};

constinit const Enumeracao ModoCompraValePedagioTarget{ns, "ModoCompraValePedagioTarget", {
    "CartaoTarget", "PedagioTagViaFacil", "PedagioTagVeloe", "PedagioTagMoveMais"
}};

constinit const Enumeracao TipoVeiculo{ns, "TipoVeiculo", {"Tracao", "Reboque"}};

constinit const Enumeracao TipoMotorista{ns, "TipoMotorista", {"Todos", "Proprio", "Terceiro"}};

constinit const Enumeracao TipoParentesco{ns, "TipoParentesco", {
    "Nenhum", "Outro", "Pai", "Mae", "Filhos", "Irmao", "Avo", "Neto", "Tio", "Sobrinho", "Bisavo", "Bisneto",
    "Primo", "Trisavo", "Trineto", "TioAvo", "SobrinhoNeto", "Esposo"
}};

constinit const Enumeracao TipoRodado{ns, "TipoRodado", {
    "NaoAplicavel", "Truck", "Toco", "CavaloMecanico", "VAN", "Utilitario", "Outros"
}};

constinit const Enumeracao TipoPropriedadeVeiculo{ns, "TipoPropriedadeVeiculo", {"Proprio", "Terceiros"}};

constinit const Enumeracao TipoCarroceria{ns, "TipoCarroceria", {
    "NaoAplicavel", "Aberta", "FechadaBau", "Graneleira", "PortaContainer", "Utilitario", "Sider", "Todos"
}};

constinit const Enumeracao TipoPropriedadeContainer{ns, "TipoPropriedadeContainer", {"Nenhum", "Proprio", "Soc"}};

constinit const Enumeracao SituacaoCarga{ns, "SituacaoCarga", {
    "NaLogistica", "Nova", "CalculoFrete", "AgTransportador", "AgNFe", "PendeciaDocumentos",
    "AgImpressaoDocumentos", "ProntoTransporte", "EmTransporte", "LiberadoPagamento", "Encerrada", "Cancelada",
    "AgIntegracao", "EmTransbordo", "Anulada", "Todas", "PermiteCTeManual"
}};

constinit const Enumeracao SituacaoCancelamentoCarga{ns, "SituacaoCancelamentoCarga", {
    "AgConfirmacao", "EmCancelamento", "Cancelada", "RejeicaoCancelamento", "Anulada", "Reprovada",
    "AgCancelamentoMDFe", "AgCancelamentoAverbacaoMDFe", "AgCancelamentoCTe", "AgCancelamentoAverbacaoCTe",
    "AgIntegracao", "FinalizandoCancelamento", "AgAprovacaoSolicitacao", "SolicitacaoReprovada"
}};

constinit const Enumeracao TipoComponenteFrete{ns, "TipoComponenteFrete", {
    "TODOS", "ICMS", "PEDAGIO", "DESCARGA", "FRETE", "ADVALOREM", "ISS", "OUTROS", "ValorKM", "ValorKMExcedente",
    "CLIENTE", "PISCONFIS", "INCONSISTENTE"
}};

constinit const Enumeracao AcondicionamentoCarga{ns, "AcondicionamentoCarga", {
    "NaoDefinido", "Paletizado", "Estivado", "Pendurado", "Granel", "Outros"
}};

constinit const Enumeracao SituacaoCTeSefaz{ns, "SituacaoCTeSefaz", {
    "Autorizada", "Cancelada", "Denegada", "Rejeitada", "Pendente", "Enviada", "Inutilizada", "EmDigitacao",
    "EmCancelamento", "EmInutilizacao", "Anulado", "AguardandoAssinatura", "AguardandoAssinaturaCancelamento",
    "AguardandoAssinaturaInutilizacao", "AguardandoEmissaoEmail", "AguardandoNFSe", "ContingenciaFSDA",
    "AnuladoGerencialmente"
}};

constinit const Enumeracao TipoCancelamentoCarga{ns, "TipoCancelamentoCarga", {"Cancelamento", "Anulacao"}};

constinit const Enumeracao DirecaoViagemMultimodal{ns, "DirecaoViagemMultimodal", {
    "Todos", "Norte", "Sul", "Leste", "Oeste"
}};

constinit const Enumeracao UsoMaterial{ns, "UsoMaterial", {
    "Revenda", "ContinuacaoProcessamento", "Consumo", "Imobilizado"
}};

constinit const Enumeracao SituacaoFilial{ns, "SituacaoFilial", {
    "SemSitaucao", "RecibidoDeMRDR", "RequisitoDeCompra", "PrecoPadraoEstimado", "ProntoTodosUsuarios",
    "IntencaoDescontinuar", "EmDescontinuacao", "Descontinuado", "DesativadoCriadoComErro"
}};

constinit const Enumeracao TipoInclusaoPedagioBaseCalculoICMS{ns, "TipoInclusaoPedagioBaseCalculoICMS", {
    "UsarPadrao", "SempreIncluir", "NuncaIncluir"
}};

constinit const Enumeracao TipoEmbarcacao{ns, "TipoEmbarcacao", {
    "Nenhum", "Alvarenga", "Barcaca", "BarcacaPropulsada", "Cargueiro", "CatamaraMisto", "CatamaraPassageiros",
    "ChataCargueira", "ChataGraneleira", "ChataMista", "ChataTanque", "Empurrador", "Estimulacao", "FerryBoat",
    "Flotel", "Flutuante", "CabreaGuindaste", "LanchaMista", "LanchaPassageiros", "LanchaPratico",
    "ManuseioDeEspias", "Pesquisa", "Rebocador", "Suprimento", "Transbordador", "CargaPesada", "Frigorifico", "Glp",
    "Graneleiro", "MineroPetroleiro", "MultiProposito", "NavioCisterna", "Passageiros", "Petroleiro",
    "PortaConteiner", "TanqueQuimico", "RoRo", "Draga", "Outros", "Balsa", "Dsv", "Swath", "Rov", "Ahts", "Ut4000",
    "Ut750", "Rsv", "TanqueGlp", "PatrolVessel", "TanqueGnl", "LançamentoDeLinhas", "BarcoAMotor",
    "BalsaMotorizada", "Mpsv", "Pesqueiro", "Psv"
}};

constinit const Enumeracao TipoServicoCarga{ns, "TipoServicoCarga", {
    "Normal", "SubContratada", "NormalESubContratada", "Redespacho", "RedespachoIntermediario", "SVMProprio",
    "SVMTerceiro", "Feeder", "NaoInformado"
}};

constinit const Enumeracao TipoOperacaoNotaFiscal{ns, "TipoOperacaoNotaFiscal", {"Entrada", "Saida"}};

constinit const Enumeracao EstadoCivil{ns, "EstadoCivil", {
    "Outros", "Solteiro", "Casado", "Divorciado", "Desquitado", "Viuvo"
}};

constinit const Enumeracao DiaSemana{ns, "DiaSemana", {
    "Domingo", "Segunda", "Terca", "Quarta", "Quinta", "Sexta", "Sabado"
}};

constinit const Enumeracao TipoFilial{ns, "TipoFilial", {"Filial", "Matriz", "Agencia"}};

constinit const Enumeracao TipoFavorecidoCIOT{ns, "TipoFavorecidoCIOT", {"Transportador", "Motorista"}};

constinit const Enumeracao TipoEmissaoCTeDocumentos{ns, "TipoEmissaoCTeDocumentos", {
    "NaoInformado", "EmitePorPedidoAgrupado", "EmitePorNotaFiscalAgrupada", "EmitePorNotaFiscalIndividual",
    "EmitePorPedidoIndividual", "EmitePorNotaFiscalAgrupadaEntrePedidos"
}};

constinit const Enumeracao RegimeTributario{ns, "RegimeTributario", {
    "NaoInformado", "SimplesNacional", "LucroReal", "LucroPresumido"
}};

constinit const Enumeracao Escolaridade{ns, "Escolaridade", {
    "SemInstrucaoFormal", "EnsinoFundamental", "EnsinoMedio", "EnsinoSuperior", "PosGraduacao", "Mestrado",
    "Doutorado"
}};

constinit const Enumeracao TipoContaBanco{ns, "TipoContaBanco", {"Nenhum", "Corrente", "Poupança", "Salario"}};

constinit const Enumeracao TipoPagamentoCIOT{ns, "TipoPagamentoCIOT", {
    "SemPgto", "Cartao", "Deposito", "Transferencia"
}};

constinit const Enumeracao ParametroRateioFormula{ns, "ParametroRateioFormula", {
    "todos", "peso", "distancia", "porNotaFiscal", "ValorMercadoria", "porCTe", "porValorCTe", "MetroCubico",
    "porFracionadaTonelada", "porFracionadaMetroCubico", "PesoLiquido", "Volume"
}};

constinit const Enumeracao TipoCobrancaMultimodal{ns, "TipoCobrancaMultimodal", {
    "Nenhum", "BLLongoCurso", "NotaFiscalServico", "CTeRodoviario", "CTeMultimodal", "CTEAquaviario"
}};

constinit const Enumeracao ModalPropostaMultimodal{ns, "ModalPropostaMultimodal", {
    "Nenhum", "PortoPorta", "PortaPorto", "PortaPorta", "PortoPorto"
}};

constinit const Enumeracao TipoModeloVeicularCarga{ns, "TipoModeloVeicularCarga", {
    "SemModeloVeicular", "Todos", "Geral", "Reboque", "Tracao"
}};

constinit const Enumeracao IndicadorIE{ns, "IndicadorIE", {
    "ContribuinteICMS", "ContribuinteIsento", "NaoContribuinte"
}};

constinit const Enumeracao TipoServicoMultimodal{ns, "TipoServicoMultimodal", {
    "Nenhum", "Normal", "Subcontratacao", "RedespachoIntermediario", "VinculadoMultimodalTerceiro",
    "VinculadoMultimodalProprio", "Redespacho"
}};

constinit const Enumeracao TipoPropostaMultimodal{ns, "TipoPropostaMultimodal", {
    "Nenhum", "CargaFechada", "CargaFracionada", "Feeder", "VAS", "TakePayFeeder", "TAkePayCabotagem",
    "NoShowCabotagem", "FaturamentoContabilidade"
}};

constinit const Enumeracao IndicativoColetaEntrega{ns, "IndicativoColetaEntrega", {
    "NaoInformado", "Coleta", "Entrega"
}};

constinit const Enumeracao TipoComercial{ns, "TipoComercial", {
    "NaoComercial", "Vendedor", "Gerente", "Supervisor", "GerenteNacional", "GerenteRede", "GerenteArea",
    "Promotor", "SupervisorVelmar"
}};

constinit const Enumeracao SituacaoRetornoFreteRota{ns, "SituacaoRetornoFreteRota", {
    "Todos", "FreteValido", "TabelaNaoEncontrada", "NaoEncontrouTipoCarga", "NaoEncontrouModeloVeicularCarga",
    "MaisQueUmaTabelaParaRota"
}};

constinit const Enumeracao TipoCanhoto{ns, "TipoCanhoto", {"Todos", "NFe", "Avulso", "CTeSubcontratacao", "CTe"}};

constinit const Enumeracao SituacaoDigitalizacaoCanhoto{ns, "SituacaoDigitalizacaoCanhoto", {
    "Todas", "PendenteDigitalizacao", "AgAprovocao", "Digitalizado", "DigitalizacaoRejeitada", "Cancelada"
}};

constinit const Enumeracao SituacaoCanhoto{ns, "SituacaoCanhoto", {
    "Todas", "Pendente", "Justificado", "RecebidoFisicamente", "Extraviado", "EntregueMotorista", "EnviadoCliente",
    "RecebidoCliente", "Cancelado"
}};

constinit const Enumeracao FretePrepaid{ns, "FretePrepaid", {"Collect", "Prepaid", "PrepaidAbroad"}};

constinit const Enumeracao TipoTrafego{ns, "TipoTrafego", {"Proprio", "Mutuo", "Rodoferroviario", "Rodoviario"}};

constinit const Enumeracao FerroviaResponsavel{ns, "FerroviaResponsavel", {"FerroviaOrigem", "FerroviaDestino"}};

constinit const Enumeracao InformacaoManuseio{ns, "InformacaoManuseio", {
    "Im01", "Im02", "Im03", "Im04", "Im05", "Im06", "Im07", "Im08", "Im09", "Im10", "Im11", "Im12", "Im13", "Im14",
    "Im15", "Im99"
}};

constinit const Enumeracao UnidadeDeMedidaCTeAereo{ns, "UnidadeDeMedidaCTeAereo", {
    "Quilograma", "QuilogramaBruto", "Litros", "TI", "Unidades"
}};

constinit const Enumeracao TipoOutroDocumento{ns, "TipoOutroDocumento", {"Declaracao", "Dutoviario", "Outros"}};

constinit const Enumeracao ModeloNotaFiscal{ns, "ModeloNotaFiscal", {"NFModelo01Avulsa", "Produtor"}};

constinit const Enumeracao ClassificacaoNFe{ns, "ClassificacaoNFe", {
    "Todos", "SemClassificacao", "Revenda", "NaoRevenda", "NFEletronicos", "GrandesVolumes", "MateriaPrima",
    "Retira", "VM"
}};

constinit const Enumeracao TipoIMO{ns, "TipoIMO", {"Todos", "ApenasIMO", "TodosDocumentos"}};

constinit const Enumeracao SituacaoTrackingDocumentacao{ns, "SituacaoTrackingDocumentacao", {
    "Todos", "SemRegistros", "TodosRegistros"
}};

constinit const Enumeracao TipoProbe{ns, "TipoProbe", {"NaoDefinido", "Probe", "Termografo"}};

constinit const Enumeracao SituacaoAlteracaoPedido{ns, "SituacaoAlteracaoPedido", {
    "AguardandoAprovacao", "AguardandoAprovacaoTransportador", "Aprovada", "Reprovada"
}};

constinit const Enumeracao RetornoSolicitacaoCancelamento{ns, "RetornoSolicitacaoCancelamento", {
    "Cancelada", "EmCancelamento", "CancelamentoRejeitado", "AguardandoAprovacao"
}};

constinit const Enumeracao TipoTrackingDocumentacao{ns, "TipoTrackingDocumentacao", {"Todos", "Cabotagem", "Feeder"}};

constinit const Enumeracao TipoPedido{ns, "TipoPedido", {"Entrega", "Coleta", "Reentrega"}};

constinit const Enumeracao PagamentoMaritimo{ns, "PagamentoMaritimo", {
    "NaoDefinido", "Collect", "Prepaid", "PrepaidAbroad"
}};

constinit const Enumeracao SituacaoNFeSefaz{ns, "SituacaoNFeSefaz", {"Autorizada", "Cancelada", "Denegada"}};

constinit const Enumeracao ModalidadePagamentoFrete{ns, "ModalidadePagamentoFrete", {
    "Pago", "A_Pagar", "Outros", "NaoDefinido"
}};

constinit const Enumeracao TipoCalculoCargaFracionada{ns, "TipoCalculoCargaFracionada", {
    "Nenhum", "Tonelada", "MetroCubito"
}};

constinit const Enumeracao StatusPedidoEmbarcador{ns, "StatusPedidoEmbarcador", {
    "Todos", "NaoDefinido", "Aberto", "BloqueadoPorRegra", "BloqueadoPorVerba", "AguardandoSalesForce", "Liberado",
    "Encerrado"
}};

constinit const Enumeracao StatusEXP{ns, "StatusEXP", {
    "NaoDefinido", "AguardandoDistrib", "PEGerado", "EXPCancelada", "PEParcialGerado", "EXPEXPParcialDistrib",
    "Distrib", "PVGerado"
}};

constinit const Arranjo ArrayOfDiaSemana{ns, "ArrayOfDiaSemana", DiaSemana};

} // namespace embarcador_enumeradores

constinit const ListaDeTipos kTiposEnumeradores = {
    {"OrgaoEmissorRG", enumerador::OrgaoEmissorRG},
    {"TipoServico", dominio_enumeradores::TipoServico},
    {"TipoCTE", dominio_enumeradores::TipoCTE},
    {"StatusMDFe", dominio_enumeradores::StatusMDFe},
    {"TipoDocumentoCTe", dominio_enumeradores::TipoDocumentoCTe},
    {"TipoDocumentoAnulacao", dominio_enumeradores::TipoDocumentoAnulacao},
    {"OpcaoSimNao", dominio_enumeradores::OpcaoSimNao},
    {"TipoAverbacaoCTe", dominio_enumeradores::TipoAverbacaoCTe},
    {"TipoPagamento", dominio_enumeradores::TipoPagamento},
    {"TipoDocumentoAverbacao", dominio_enumeradores::TipoDocumentoAverbacao},
    {"FormaAverbacaoCTE", dominio_enumeradores::FormaAverbacaoCTE},
    {"StatusAverbacaoCTe", dominio_enumeradores::StatusAverbacaoCTe},
    {"TipoTomador", dominio_enumeradores::TipoTomador},
    {"TipoPropostaFeeder", dominio_enumeradores::TipoPropostaFeeder},
    {"TipoSeguro", dominio_enumeradores::TipoSeguro},
    {"TipoRateioProdutos", dominio_enumeradores::TipoRateioProdutos},
    {"TipoImpressao", dominio_enumeradores::TipoImpressao},
    {"TipoAmbiente", dominio_enumeradores::TipoAmbiente},
    {"TipoProprietarioVeiculo", dominio_enumeradores::TipoProprietarioVeiculo},
    {"TipoPessoa", dominio_enumeradores::TipoPessoa},
    {"UnidadeMedida2", dominio_enumeradores::UnidadeMedida},
    {"TipoTipoSubareaCliente", embarcador_enumeradores::TipoTipoSubareaCliente},
    {"TipoIntegracao", embarcador_enumeradores::TipoIntegracao},
    {"TipoUltimoPontoRoteirizacao", embarcador_enumeradores::TipoUltimoPontoRoteirizacao},
    {"Vazio", embarcador_enumeradores::Vazio},
    {"TipoModal", embarcador_enumeradores::TipoModal},
    {"TipoArea", embarcador_enumeradores::TipoArea},
    {"ModoCompraValePedagioTarget", embarcador_enumeradores::ModoCompraValePedagioTarget},
    {"TipoVeiculo", embarcador_enumeradores::TipoVeiculo},
    {"TipoMotorista", embarcador_enumeradores::TipoMotorista},
    {"TipoParentesco", embarcador_enumeradores::TipoParentesco},
    {"TipoRodado", embarcador_enumeradores::TipoRodado},
    {"TipoPropriedadeVeiculo", embarcador_enumeradores::TipoPropriedadeVeiculo},
    {"TipoCarroceria", embarcador_enumeradores::TipoCarroceria},
    {"TipoPropriedadeContainer", embarcador_enumeradores::TipoPropriedadeContainer},
    {"SituacaoCarga", embarcador_enumeradores::SituacaoCarga},
    {"SituacaoCancelamentoCarga", embarcador_enumeradores::SituacaoCancelamentoCarga},
    {"TipoComponenteFrete", embarcador_enumeradores::TipoComponenteFrete},
    {"AcondicionamentoCarga", embarcador_enumeradores::AcondicionamentoCarga},
    {"SituacaoCTeSefaz", embarcador_enumeradores::SituacaoCTeSefaz},
    {"TipoCancelamentoCarga", embarcador_enumeradores::TipoCancelamentoCarga},
    {"DirecaoViagemMultimodal", embarcador_enumeradores::DirecaoViagemMultimodal},
    {"UsoMaterial", embarcador_enumeradores::UsoMaterial},
    {"SituacaoFilial", embarcador_enumeradores::SituacaoFilial},
    {"TipoInclusaoPedagioBaseCalculoICMS", embarcador_enumeradores::TipoInclusaoPedagioBaseCalculoICMS},
    {"TipoEmbarcacao", embarcador_enumeradores::TipoEmbarcacao},
    {"TipoServicoCarga", embarcador_enumeradores::TipoServicoCarga},
    {"TipoOperacaoNotaFiscal", embarcador_enumeradores::TipoOperacaoNotaFiscal},
    {"EstadoCivil", embarcador_enumeradores::EstadoCivil},
    {"DiaSemana", embarcador_enumeradores::DiaSemana},
    {"TipoFilial", embarcador_enumeradores::TipoFilial},
    {"TipoFavorecidoCIOT", embarcador_enumeradores::TipoFavorecidoCIOT},
    {"TipoEmissaoCTeDocumentos", embarcador_enumeradores::TipoEmissaoCTeDocumentos},
    {"RegimeTributario", embarcador_enumeradores::RegimeTributario},
    {"Escolaridade", embarcador_enumeradores::Escolaridade},
    {"TipoContaBanco", embarcador_enumeradores::TipoContaBanco},
    {"TipoPagamentoCIOT", embarcador_enumeradores::TipoPagamentoCIOT},
    {"ParametroRateioFormula", embarcador_enumeradores::ParametroRateioFormula},
    {"TipoCobrancaMultimodal", embarcador_enumeradores::TipoCobrancaMultimodal},
    {"ModalPropostaMultimodal", embarcador_enumeradores::ModalPropostaMultimodal},
    {"TipoModeloVeicularCarga", embarcador_enumeradores::TipoModeloVeicularCarga},
    {"IndicadorIE", embarcador_enumeradores::IndicadorIE},
    {"TipoServicoMultimodal", embarcador_enumeradores::TipoServicoMultimodal},
    {"TipoPropostaMultimodal", embarcador_enumeradores::TipoPropostaMultimodal},
    {"IndicativoColetaEntrega", embarcador_enumeradores::IndicativoColetaEntrega},
    {"TipoComercial", embarcador_enumeradores::TipoComercial},
    {"SituacaoRetornoFreteRota", embarcador_enumeradores::SituacaoRetornoFreteRota},
    {"TipoCanhoto", embarcador_enumeradores::TipoCanhoto},
    {"SituacaoDigitalizacaoCanhoto", embarcador_enumeradores::SituacaoDigitalizacaoCanhoto},
    {"SituacaoCanhoto", embarcador_enumeradores::SituacaoCanhoto},
    {"FretePrepaid", embarcador_enumeradores::FretePrepaid},
    {"TipoTrafego", embarcador_enumeradores::TipoTrafego},
    {"FerroviaResponsavel", embarcador_enumeradores::FerroviaResponsavel},
    {"InformacaoManuseio", embarcador_enumeradores::InformacaoManuseio},
    {"UnidadeDeMedidaCTeAereo", embarcador_enumeradores::UnidadeDeMedidaCTeAereo},
    {"TipoOutroDocumento", embarcador_enumeradores::TipoOutroDocumento},
    {"ModeloNotaFiscal", embarcador_enumeradores::ModeloNotaFiscal},
    {"ClassificacaoNFe", embarcador_enumeradores::ClassificacaoNFe},
    {"TipoIMO", embarcador_enumeradores::TipoIMO},
    {"SituacaoTrackingDocumentacao", embarcador_enumeradores::SituacaoTrackingDocumentacao},
    {"TipoProbe", embarcador_enumeradores::TipoProbe},
    {"SituacaoAlteracaoPedido", embarcador_enumeradores::SituacaoAlteracaoPedido},
    {"RetornoSolicitacaoCancelamento", embarcador_enumeradores::RetornoSolicitacaoCancelamento},
    {"TipoTrackingDocumentacao", embarcador_enumeradores::TipoTrackingDocumentacao},
    {"TipoPedido", embarcador_enumeradores::TipoPedido},
    {"PagamentoMaritimo", embarcador_enumeradores::PagamentoMaritimo},
    {"SituacaoNFeSefaz", embarcador_enumeradores::SituacaoNFeSefaz},
    {"ModalidadePagamentoFrete", embarcador_enumeradores::ModalidadePagamentoFrete},
    {"TipoCalculoCargaFracionada", embarcador_enumeradores::TipoCalculoCargaFracionada},
    {"StatusPedidoEmbarcador", embarcador_enumeradores::StatusPedidoEmbarcador},
    {"StatusEXP", embarcador_enumeradores::StatusEXP},
    {"ArrayOfDiaSemana", embarcador_enumeradores::ArrayOfDiaSemana},
};

} // namespace tavolin::cargo
