#include "services/documents/WSIntegracaoRavex.h"

#include "services/documents/Provedores.h"

namespace tavolin::documents::ravex {

using namespace soap;

// Every contract and array of the service lies in the service's own
// namespace, on the provider's host.
inline constexpr Namespace nsServico = configurado(nsRavex);

extern const Contrato Anomalia, Cliente, CoordenadaRoteiro, DestinatarioProgramacao, Entrega, EntregaPlanejada,
    Indicadores, Item, ItemAnomalia, ItemDevolucao, Motorista, NotaEntregue, NotaFiscal, Pessoa, Produto, Retorno,
    RetornoDevolucao, ReturnDataset, RoteiroViagem, StatusVeiculo, Table1, Transportadora, Viagem, ViagemPlanejada,
    programacao, sgrAdicionarProgramacaoResult, sgrCancelaProgramacaoResult, sgrEditarProgramacaoResult,
    sgrRetornaReservasCliente, sgrRetornaReservasClienteResult;
extern const Arranjo ArrayOfAnomalia, ArrayOfCoordenadaRoteiro, ArrayOfDestinatarioProgramacao, ArrayOfEntrega,
    ArrayOfEntregaPlanejada, ArrayOfIndicadores, ArrayOfItem, ArrayOfItemAnomalia, ArrayOfItemDevolucao,
    ArrayOfNotaEntregue, ArrayOfNotaFiscal, ArrayOfRetornoDevolucao, ArrayOfTable1;

// ---------------------------------------------------------------- records

// In the provider's own field order (its element order), not alphabetical.

constinit const Contrato Anomalia{nsServico, "Anomalia", {
    {"TipoRetorno", xs::int_, req},
    {"SenhaControle", xs::string, opt},
    {"CodigoMotivo", xs::string, opt},
    {"Motivo", xs::string, opt},
    {"IdSetor", xs::int_, req},
    {"Setor", xs::string, opt},
    {"IdArea", xs::int_, req},
    {"Area", xs::string, opt},
    {"Observacao", xs::string, opt},
    {"IdUsuario", xs::int_, req},
    {"IdOperador", xs::int_, req},
    {"LoginUsuario", xs::string, opt},
    {"Operador", xs::string, opt},
    {"NumeroViagem", xs::string, opt},
    {"CNPJUnidade", xs::string, opt},
    {"NumeroNF", xs::string, opt},
    {"SerieNF", xs::string, opt},
    {"Placa", xs::string, opt},
    {"IdViagem", xs::int_, req},
    {"DevolucaoContabil", xs::boolean, req},
    {"ItensDevolvidos", ArrayOfItemAnomalia, opt},
}};

constinit const Contrato Cliente{nsServico, "Cliente", {
    {"Latitude", xs::decimal, req},
    {"Longitude", xs::decimal, req},
    {"Nome", xs::string, opt},
    {"Cidade", xs::string, opt},
    {"Codigo", xs::string, opt},
    {"Endereco", xs::string, opt},
    {"Email", xs::string, opt},
    {"Telefone", xs::string, opt},
    {"Cep", xs::string, opt},
    {"Bairro", xs::string, opt},
}};

constinit const Contrato CoordenadaRoteiro{nsServico, "CoordenadaRoteiro", {
    {"Latitude", xs::decimal, req},
    {"Longitude", xs::decimal, req},
    {"Orderm", xs::int_, req},
}};

constinit const Contrato DestinatarioProgramacao{nsServico, "DestinatarioProgramacao", {
    {"nrCGCCPFLocalDescarga", xs::string, opt},
    {"dsCliDestino", xs::string, opt},
    {"cdCidDestino", xs::string, opt},
    {"dtPrevChegada", xs::dateTime, req},
    {"cdProdutoDestinatario", xs::string, opt},
    {"vlProdutoDestinatario", xs::decimal, req_nil},
    {"nrControleProgramacao1", xs::string, opt},
    {"Observacao", xs::string, opt},
    {"flTrocaNota", xs::string, opt},
}};

constinit const Contrato Entrega{nsServico, "Entrega", {
    {"Sequencia", xs::short_, req},
    {"Codigo", xs::string, opt},
    {"Referencia", xs::string, opt},
    {"Latitude", xs::decimal, req_nil},
    {"Longitude", xs::decimal, req_nil},
    {"EstimativaInicio", xs::dateTime, req},
    {"EstimativaFim", xs::dateTime, req},
    {"Peso", xs::decimal, req_nil},
    {"Cubagem", xs::decimal, req_nil},
    {"Valor", xs::decimal, req_nil},
    {"Endereco", xs::string, opt},
    {"Bairro", xs::string, opt},
    {"Cidade", xs::string, opt},
    {"TipoCliente", xs::string, opt},
    {"NotasFiscais", ArrayOfNotaFiscal, opt, sem_item},
    {"QtdCaixas", xs::int_, req},
    {"TempoEntrega", xs::int_, req_nil},
    {"IniRecebManha", xs::string, opt},
    {"FimRecebManha", xs::string, opt},
    {"IniRecebTarde", xs::string, opt},
    {"FimRecebTarde", xs::string, opt},
}};

constinit const Contrato EntregaPlanejada{nsServico, "EntregaPlanejada", {
    {"Id", xs::int_, req},
    {"DataCriacao", xs::dateTime, req},
    {"CodigoCliente", xs::string, opt},
    {"IdReferencia", xs::int_, req},
    {"PesoTotal", xs::decimal, req},
    {"PesoLiquidoTotal", xs::decimal, req},
    {"CubagemTotal", xs::decimal, req},
    {"ValorTotal", xs::decimal, req},
    {"QtdCaixas", xs::int_, req},
    {"Sequencia", xs::int_, req},
    {"Observacoes", xs::string, opt},
    {"Status", xs::int_, req},
    {"EstimativaInicio", xs::dateTime, req},
    {"EstimativaFim", xs::dateTime, req},
}};

constinit const Contrato Indicadores{nsServico, "Indicadores", {
    {"TripId", xs::int_, req},
    {"EfetividadeNF", xs::decimal, req},
    {"Devolucao", xs::decimal, req},
    {"Reentrega", xs::decimal, req},
    {"ViagensAprovadasFrio", xs::decimal, req},
    {"Homologacao", xs::decimal, req},
    {"Largada", xs::decimal, req},
    {"Motivo", xs::string, opt},
}};

constinit const Contrato Item{nsServico, "Item", {
    {"Sequencia", xs::unsignedByte, req},
    {"Codigo", xs::string, opt},
    {"Descricao", xs::string, opt},
    {"Unidade", xs::string, opt},
    {"Quantidade", xs::decimal, req},
    {"ValorUnitario", xs::decimal, req},
    {"PesoUnitario", xs::decimal, req},
    {"PesoTotalBruto", xs::decimal, req},
    {"PesoTotalLiquido", xs::decimal, req},
    {"PesoLiquidoUnitario", xs::decimal, req},
    {"CubagemUnitaria", xs::decimal, req},
    {"Lote", xs::string, opt},
    {"ValidoAte", xs::dateTime, req_nil},
    {"FabricadoEm", xs::dateTime, req_nil},
    {"DiasValidade", xs::int_, req},
}};

constinit const Contrato ItemAnomalia{nsServico, "ItemAnomalia", {
    {"Codigo", xs::string, opt},
    {"QtdeDevolvida", xs::decimal, req_nil},
    {"PesoBrutoDevolvido", xs::decimal, req_nil},
    {"PesoLiquidoDevolvido", xs::decimal, req_nil},
    {"NFDevolucao", xs::string, opt},
    {"SerieNFDevolucao", xs::string, opt},
    {"CodigoMotivo", xs::string, opt},
    {"Motivo", xs::string, opt},
    {"IdSetor", xs::int_, req},
    {"Setor", xs::string, opt},
    {"IdArea", xs::int_, req},
    {"Area", xs::string, opt},
}};

constinit const Contrato ItemDevolucao{nsServico, "ItemDevolucao", {
    {"Codigo", xs::string, opt},
    {"QtdeDevolvida", xs::decimal, req_nil},
    {"ValorDevolvido", xs::decimal, req_nil},
    {"PesoBrutoDevolvido", xs::decimal, req_nil},
    {"PesoLiquidoDevolvido", xs::decimal, req_nil},
    {"CubagemDevolida", xs::decimal, req_nil},
    {"NFDevolucao", xs::string, opt},
    {"SerieNFDevolucao", xs::string, opt},
}};

constinit const Contrato Motorista{nsServico, "Motorista", {
    {"Apelido", xs::string, opt},
    {"Nome", xs::string, opt},
    {"Endereco", xs::string, opt},
    {"Complemento", xs::string, opt},
    {"Cep", xs::string, opt},
    {"Cidade", xs::string, opt},
    {"Estado", xs::string, opt},
    {"RG", xs::string, opt},
    {"CPF", xs::string, opt},
    {"CNH", xs::string, opt},
    {"Categoria", xs::string, opt},
    {"TelefoneCasa", xs::string, opt},
    {"Celular", xs::string, opt},
    {"Email", xs::string, opt},
    {"DataAdmissao", xs::dateTime, req_nil},
    {"DataDemissao", xs::dateTime, req_nil},
    {"Ativo", xs::boolean, req},
    {"LicencaMotoristaVencimento", xs::dateTime, req_nil},
    {"DataLicenca", xs::dateTime, req_nil},
    {"NomePai", xs::string, opt},
    {"NomeMae", xs::string, opt},
    {"TempoServico", xs::int_, req},
    {"DataValidadeCNH", xs::dateTime, req_nil},
    {"TelefoneTrabalho", xs::string, opt},
}};

constinit const Contrato NotaEntregue{nsServico, "NotaEntregue", {
    {"Identificador", xs::string, opt},
    {"IdViagem", xs::int_, req},
    {"Placa", xs::string, opt},
    {"NotaFiscal", xs::string, opt},
    {"Serie", xs::int_, req},
    {"InicioEntrega", xs::dateTime, req},
    {"ConclusaoEntrega", xs::dateTime, req},
    {"EntregaManual", xs::boolean, req},
    {"IdOperador", xs::int_, req},
    {"Operador", xs::string, opt},
}};

constinit const Contrato NotaFiscal{nsServico, "NotaFiscal", {
    {"Sequencia", xs::short_, req},
    {"Numero", xs::string, opt},
    {"Serie", xs::int_, req_nil},
    {"TipoOperacao", xs::string, opt},
    {"Referencia", xs::string, opt},
    {"EstimativaInicio", xs::dateTime, req},
    {"EstimativaFim", xs::dateTime, req},
    {"Peso", xs::decimal, req_nil},
    {"PesoLiquido", xs::decimal, req_nil},
    {"Cubagem", xs::decimal, req_nil},
    {"Valor", xs::decimal, req_nil},
    {"Observacoes", xs::string, opt},
    {"CodigoVendedor", xs::string, opt},
    {"CodigoPromotor", xs::string, opt},
    {"CodigoSupervisor", xs::string, opt},
    {"CodigoGerente", xs::string, opt},
    {"IdVendedor", xs::string, opt},
    {"NomeVendedor", xs::string, opt},
    {"FoneVendedor", xs::string, opt},
    {"EmailVendedor", xs::string, opt},
    {"NomeSupervisor", xs::string, opt},
    {"FoneSupervisor", xs::string, opt},
    {"EmailSupervisor", xs::string, opt},
    {"IdPromotor", xs::string, opt},
    {"NomePromotor", xs::string, opt},
    {"FonePromotor", xs::string, opt},
    {"EmailPromotor", xs::string, opt},
    {"IdGerente", xs::string, opt},
    {"NomeGerente", xs::string, opt},
    {"FoneGerente", xs::string, opt},
    {"EmailGerente", xs::string, opt},
    {"Itens", ArrayOfItem, opt, sem_item},
    {"DivisaoEmpresarial", xs::int_, req_nil},
    {"NumeroOrdem", xs::string, opt},
    {"QtdCaixas", xs::int_, req},
    {"OrdemEspecial", xs::boolean, req},
    {"NumeroPedido", xs::int_, req_nil},
}};

constinit const Contrato Pessoa{nsServico, "Pessoa", {
    {"Cargo", xs::string, opt},
    {"Celular", xs::string, opt},
    {"Codigo", xs::string, opt},
    {"Email", xs::string, opt},
    {"Fone", xs::string, opt},
    {"Nome", xs::string, opt},
}};

constinit const Contrato Produto{nsServico, "Produto", {
    {"Codigo", xs::string, opt},
    {"Descricao", xs::string, opt},
    {"Peso", xs::decimal, req_nil},
    {"Cubagem", xs::decimal, req_nil},
    {"Valor", xs::decimal, req_nil},
    {"Unidade", xs::string, opt},
    {"Status", xs::int_, req},
}};

constinit const Contrato Retorno{nsServico, "Retorno", {
    {"Id", xs::int_, req},
    {"Mensagem", xs::string, opt},
    {"Identificador", xs::string, opt},
}};

constinit const Contrato RetornoDevolucao{nsServico, "RetornoDevolucao", {
    {"TipoRetorno", xs::int_, req},
    {"SenhaControle", xs::string, opt},
    {"CodigoMotivo", xs::string, opt},
    {"Motivo", xs::string, opt},
    {"NumeroViagem", xs::string, opt},
    {"CNPJUnidade", xs::string, opt},
    {"NumeroNF", xs::string, opt},
    {"Placa", xs::string, opt},
    {"IdViagem", xs::int_, req},
    {"ItensDevolvidos", ArrayOfItemDevolucao, opt},
}};

// A .NET DataSet: its schema, a whole XML document that is a reference to the
// global element (the document's root stands in its place), followed by its
// data, any one element (a diffgram), kept as a document of its own. The unit
// declares this record twice, ReturnDataset and ReturnDataset2, one per
// schedule result.
constinit const Contrato ReturnDataset{nsServico, "ReturnDataset", {
    {"schema", documento_xml, ref},
    {"any", documento_xml, opt | qualquer},
}};

constinit const Contrato RoteiroViagem{nsServico, "RoteiroViagem", {
    {"Identificador", xs::string, opt},
    {"Placa", xs::string, opt},
    {"Coordenadas", ArrayOfCoordenadaRoteiro, opt},
    {"Observacoes", xs::string, opt},
}};

constinit const Contrato StatusVeiculo{nsServico, "StatusVeiculo", {
    {"Placa", xs::string, opt},
    {"Status", xs::string, opt},
    {"CodigoStatus", xs::int_, req},
}};

constinit const Contrato Table1{nsServico, "Table1", {
    {"CDMONIT", xs::string, opt},
    {"CDPROGRAMACAO", xs::string, opt},
    {"NRPLACA", xs::string, opt},
    {"CARRETA1", xs::string, opt},
    {"NRCPFMOT", xs::string, opt},
    {"DSMOT", xs::string, opt},
    {"FLSITUACAO", xs::string, opt},
    {"DSFLSITUACAO", xs::string, opt},
    {"CDCIDORIG", xs::string, opt},
    {"DSNOMECIDORIG", xs::string, opt},
    {"CDCIDDEST", xs::string, opt},
    {"DSNOMECIDDEST", xs::string, opt},
    {"NRCONTROLEPROGRAMACAO1", xs::string, opt},
    {"NRCONTROLEPROGRAMACAO2", xs::string, opt},
    {"NRCONTROLEPROGRAMACAO3", xs::string, opt},
    {"NRCONTROLEPROGRAMACAO4", xs::string, opt},
    {"NRCONTROLEPROGRAMACAO6", xs::string, opt},
    {"DTINCL", xs::dateTime, req},
    {"CARACTERISTICAVEICULO", xs::string, opt},
    {"DSNOMEDESTINATARIO", xs::string, opt},
    {"DTPREVORIG", xs::dateTime, req},
    {"DTPREVCHEGADA", xs::dateTime, req},
    {"DTULTPOS", xs::dateTime, req},
    {"PROGRAMADORINCLUSAO", xs::string, opt},
}};

constinit const Contrato Transportadora{nsServico, "Transportadora", {
    {"Nome", xs::string, opt},
    {"NomeFantasia", xs::string, opt},
    {"CNPJ", xs::string, opt},
    {"Endereco", xs::string, opt},
    {"Complemento", xs::string, opt},
    {"CEP", xs::string, opt},
    {"Cidade", xs::string, opt},
    {"Estado", xs::string, opt},
    {"Fone", xs::string, opt},
    {"Fax", xs::string, opt},
    {"Celular", xs::string, opt},
    {"Fone2", xs::string, opt},
    {"Email", xs::string, opt},
    {"Skype", xs::string, opt},
    {"Email2", xs::string, opt},
    {"EmailsPanico", xs::string, opt},
    {"Observacoes", xs::string, opt},
    {"Website", xs::string, opt},
    {"Unidade", xs::boolean, req},
    {"Cooperativa", xs::boolean, req},
}};

constinit const Contrato Viagem{nsServico, "Viagem", {
    {"Identificador", xs::string, opt},
    {"EstimativaInicio", xs::dateTime, req},
    {"EstimativaFim", xs::dateTime, req},
    {"IdCliente", xs::int_, req_nil},
    {"IdEmbarcador", xs::int_, req_nil},
    {"IdUnidade", xs::int_, req_nil},
    {"CNPJUnidade", xs::string, opt},
    {"IdCooperativa", xs::int_, req_nil},
    {"IdTransportadora", xs::int_, req_nil},
    {"CodigoOrigem", xs::string, opt},
    {"Origem", xs::string, opt},
    {"CodigoDestino", xs::string, opt},
    {"Destino", xs::string, opt},
    {"TemperaturaMinima", xs::int_, req_nil},
    {"TemperaturaMaxima", xs::int_, req_nil},
    {"Produto", xs::string, opt},
    {"Observacoes", xs::string, opt},
    {"Motorista", xs::string, opt},
    {"Placa", xs::string, opt},
    {"FoneMotorista", xs::string, opt},
    {"Tipo", xs::string, opt},
    {"Peso", xs::decimal, req_nil},
    {"Valor", xs::decimal, req_nil},
    {"Cubagem", xs::decimal, req_nil},
    {"ViagemPrioritaria", xs::int_, req},
    {"Entregas", ArrayOfEntrega, opt, sem_item},
    {"NumeroOrdemCarregamento", xs::string, opt},
    {"QtdCaixas", xs::int_, req},
    {"PossuiOrdemEspecial", xs::boolean, req},
    {"InicioCarregamento", xs::dateTime, req_nil},
    {"FimCarregamento", xs::dateTime, req_nil},
    {"InicioPreFrio", xs::dateTime, req_nil},
}};

constinit const Contrato ViagemPlanejada{nsServico, "ViagemPlanejada", {
    {"Id", xs::int_, req},
    {"Identificador", xs::string, opt},
    {"DataCriacao", xs::dateTime, req},
    {"DataEstimada", xs::dateTime, req},
    {"CodigoRota", xs::string, opt},
    {"IdVeiculo", xs::int_, req},
    {"PesoTotal", xs::decimal, req},
    {"PesoLiquidoTotal", xs::decimal, req},
    {"CubagemTotal", xs::decimal, req},
    {"ValorTotal", xs::decimal, req},
    {"QtdCaixas", xs::int_, req},
    {"QtdEntregas", xs::int_, req},
    {"DataConfirmacao", xs::dateTime, req_nil},
    {"Observacoes", xs::string, opt},
    {"IdEmbarcador", xs::int_, req_nil},
    {"IdUnidade", xs::int_, req_nil},
    {"IdCooperativa", xs::int_, req_nil},
    {"IdTransportadora", xs::int_, req_nil},
    {"Status", xs::int_, req},
    {"Placa", xs::string, opt},
    {"CNPJUnidade", xs::string, opt},
    {"OrdemEmbarque", xs::string, opt},
    {"Doca", xs::string, opt},
    {"Entregas", ArrayOfEntregaPlanejada, opt},
}};

constinit const Contrato programacao{nsServico, "programacao", {
    {"nrProgramacao", xs::string, opt},
    {"cdProduto", xs::string, opt},
    {"vlPeso", xs::decimal, req_nil},
    {"cdTipoCarga", xs::string, opt},
    {"nrCGCCPFLocalCarregamento", xs::string, opt},
    {"dtPrevIniCarreg", xs::dateTime, req},
    {"dtPrevFimCarreg", xs::dateTime, req},
    {"dtConfirmacao", xs::dateTime, req},
    {"destinatarios", ArrayOfDestinatarioProgramacao, opt},
}};

constinit const Contrato sgrAdicionarProgramacaoResult{nsServico, "sgrAdicionarProgramacaoResult", {
    {"ReturnID", xs::int_, req},
    {"ReturnDescription", xs::string, opt},
    {"ReturnDataset", ReturnDataset, opt},
}};

constinit const Contrato sgrCancelaProgramacaoResult{nsServico, "sgrCancelaProgramacaoResult", {
    {"Codigo", xs::int_, req},
    {"Mensagem", xs::string, opt},
}};

constinit const Contrato sgrEditarProgramacaoResult{nsServico, "sgrEditarProgramacaoResult", {
    {"ReturnID", xs::int_, req},
    {"ReturnDescription", xs::string, opt},
    {"ReturnDataset", proprio("ReturnDataset2"), opt},  // the second class of the dataset
}};

constinit const Contrato sgrRetornaReservasCliente{nsServico, "sgrRetornaReservasCliente", {
    {"Table", ArrayOfTable1, opt},
}};

constinit const Contrato sgrRetornaReservasClienteResult{nsServico, "sgrRetornaReservasClienteResult", {
    {"sgrRetornaReservasCliente", sgrRetornaReservasCliente, opt},
}};

// ---------------------------------------------------------------- arrays

constinit const Arranjo ArrayOfAnomalia{nsServico, "ArrayOfAnomalia", Anomalia};
constinit const Arranjo ArrayOfCoordenadaRoteiro{nsServico, "ArrayOfCoordenadaRoteiro", CoordenadaRoteiro};
constinit const Arranjo ArrayOfDestinatarioProgramacao{nsServico, "ArrayOfDestinatarioProgramacao",
                                                      DestinatarioProgramacao};
constinit const Arranjo ArrayOfEntrega{nsServico, "ArrayOfEntrega", Entrega};
constinit const Arranjo ArrayOfEntregaPlanejada{nsServico, "ArrayOfEntregaPlanejada", EntregaPlanejada};
constinit const Arranjo ArrayOfIndicadores{nsServico, "ArrayOfIndicadores", Indicadores};
constinit const Arranjo ArrayOfItem{nsServico, "ArrayOfItem", Item};
constinit const Arranjo ArrayOfItemAnomalia{nsServico, "ArrayOfItemAnomalia", ItemAnomalia};
constinit const Arranjo ArrayOfItemDevolucao{nsServico, "ArrayOfItemDevolucao", ItemDevolucao};
constinit const Arranjo ArrayOfNotaEntregue{nsServico, "ArrayOfNotaEntregue", NotaEntregue};
constinit const Arranjo ArrayOfNotaFiscal{nsServico, "ArrayOfNotaFiscal", NotaFiscal};
constinit const Arranjo ArrayOfRetornoDevolucao{nsServico, "ArrayOfRetornoDevolucao", RetornoDevolucao};
constinit const Arranjo ArrayOfTable1{nsServico, "ArrayOfTable1", Table1};

namespace {

// ---------------------------------------------------------------- interfaces

// The SOAP binding: document style, each action the namespace, "/" and the
// operation. The pairs of classes and arrays that share an XML name answer
// the SOAP binding with the first of each pair, the HTTP bindings with the
// second.
constinit const Interface SiviraFullWebServiceSoap{
    "SiviraFullWebServiceSoap", "", nsServico, "utf-8", "/%operationName%", {ioDocument}, RegistroOperacoes::nenhuma,
    {
        {"sgrImportarProgramacao",
         {{"Login", xs::string}, {"Senha", xs::string}, {"CNPJUnidade", xs::string}, {"IdUnidade", xs::int_},
          {"programacao", programacao}}, sgrAdicionarProgramacaoResult},
        {"sgrAdicionarProgramacao",
         {{"Login", xs::string}, {"Senha", xs::string}, {"CNPJUnidade", xs::string}, {"IdUnidade", xs::int_},
          {"programacao", programacao}}, sgrAdicionarProgramacaoResult},
        {"sgrCancelaProgramacao",
         {{"Login", xs::string}, {"Senha", xs::string}, {"CNPJUnidade", xs::string}, {"IdUnidade", xs::int_},
          {"cdProgramacao", xs::string}, {"cdMotivoCancelaProg", xs::string}, {"dsDetalhamentoCancela", xs::string},
          {"dsEmail", xs::string}}, proprio("sgrCancelaProgramacaoResult2")},
        {"sgrEditarProgramacao",
         {{"Login", xs::string}, {"Senha", xs::string}, {"CNPJUnidade", xs::string}, {"IdUnidade", xs::int_},
          {"programacao", programacao}}, sgrEditarProgramacaoResult},
        {"sgrRetornaReservasCliente",
         {{"Login", xs::string}, {"Senha", xs::string}, {"CNPJUnidade", xs::string}, {"IdUnidade", xs::int_},
          {"dtInicial", xs::dateTime}, {"dtFinal", xs::dateTime}}, proprio("sgrRetornaReservasClienteResult2")},
        {"Autenticar", {{"Login", xs::string}, {"Senha", xs::string}}, proprio("Retorno2")},
        {"ImportarViagem", {{"Login", xs::string}, {"Senha", xs::string}, {"Viagem", Viagem}}, proprio("Retorno2")},
        {"ImportarVendedor", {{"Login", xs::string}, {"Senha", xs::string}, {"Vendedor", Pessoa}}, proprio("Retorno2")},
        {"ImportarGerente", {{"Login", xs::string}, {"Senha", xs::string}, {"Gerente", Pessoa}}, proprio("Retorno2")},
        {"ImportarSupervisor",
         {{"Login", xs::string}, {"Senha", xs::string}, {"Supervisor", Pessoa}}, proprio("Retorno2")},
        {"ImportarPromotor", {{"Login", xs::string}, {"Senha", xs::string}, {"Promotor", Pessoa}}, proprio("Retorno2")},
        {"ImportarMotorista",
         {{"Login", xs::string}, {"Senha", xs::string}, {"Motorista", Motorista}}, proprio("Retorno2")},
        {"GravarLog", {{"Login", xs::string}, {"Senha", xs::string}, {"Texto", xs::string}, {"Arquivo", xs::string}}},
        {"ImportarCliente", {{"Login", xs::string}, {"Senha", xs::string}, {"Cliente", Cliente}}, proprio("Retorno2")},
        {"ImportarTransportadora",
         {{"Login", xs::string}, {"Senha", xs::string}, {"Transportadora", Transportadora}}, proprio("Retorno2")},
        {"ImportarProduto", {{"Login", xs::string}, {"Senha", xs::string}, {"Produto", Produto}}, proprio("Retorno2")},
        {"RetornarViagemDevolucao",
         {{"Login", xs::string}, {"Senha", xs::string}, {"CNPJEmissor", xs::string}, {"viagemFechadas", xs::boolean},
          {"viagensCanceladas", xs::boolean}, {"periodoHoras", xs::int_}}, proprio("ArrayOfRetornoDevolucao2")},
        {"CancelarViagem",
         {{"Login", xs::string}, {"Senha", xs::string}, {"IdViagem", xs::int_}, {"Identificador", xs::string},
          {"Cnpj", xs::string}, {"Anomalia", xs::string}}, proprio("Retorno2")},
        {"ConsultaIndicadores",
         {{"Login", xs::string}, {"Senha", xs::string}, {"IdUnidade", xs::int_}, {"TipoRetorno", xs::string},
          {"CNPJTransportadora", xs::string}, {"InicioPeriodo", xs::dateTime}, {"FimPeriodo", xs::dateTime}},
         ArrayOfIndicadores},
        {"ImportarRoteiroViagem",
         {{"Login", xs::string}, {"Senha", xs::string}, {"Roteiro", RoteiroViagem}}, proprio("Retorno2")},
        {"RetornarAnomalias",
         {{"Login", xs::string}, {"Senha", xs::string}, {"CNPJEmissor", xs::string}, {"viagemFechadas", xs::boolean},
          {"viagensCanceladas", xs::boolean}, {"periodoHoras", xs::int_}}, proprio("ArrayOfAnomalia2")},
        {"RetornarNFsEntregues",
         {{"Login", xs::string}, {"Senha", xs::string}, {"CNPJEmissor", xs::string}, {"viagemFechadas", xs::boolean},
          {"periodoHoras", xs::int_}}, proprio("ArrayOfNotaEntregue2")},
        {"RetornarStatusVeiculo",
         {{"Login", xs::string}, {"Senha", xs::string}, {"Placa", xs::string}}, proprio("StatusVeiculo2")},
        {"ConsultarPlacaDisponivel",
         {{"Login", xs::string}, {"Senha", xs::string}, {"Placa", xs::string}}, proprio("StatusVeiculo2")},
        {"ImportarViagemFaturada",
         {{"Login", xs::string}, {"Senha", xs::string}, {"Viagem", Viagem}}, proprio("Retorno2")},
        {"ImportarViagemPlanejada",
         {{"Login", xs::string}, {"Senha", xs::string}, {"ViagemPlanejada", ViagemPlanejada}}, proprio("Retorno2")},
        {"CancelarViagemPlanejada",
         {{"Login", xs::string}, {"Senha", xs::string}, {"IdViagem", xs::int_}, {"Identificador", xs::string},
          {"Anomalia", xs::string}}, proprio("Retorno2")},
    }};

// The HTTP GET and POST bindings carry every parameter as a text.
constinit const std::initializer_list<Operacao> kOperacoesHttp = {
    {"sgrCancelaProgramacao",
     {{"Login", xs::string}, {"Senha", xs::string}, {"CNPJUnidade", xs::string}, {"IdUnidade", xs::string},
      {"cdProgramacao", xs::string}, {"cdMotivoCancelaProg", xs::string}, {"dsDetalhamentoCancela", xs::string},
      {"dsEmail", xs::string}}, proprio("sgrCancelaProgramacaoResult")},
    {"sgrRetornaReservasCliente",
     {{"Login", xs::string}, {"Senha", xs::string}, {"CNPJUnidade", xs::string}, {"IdUnidade", xs::string},
      {"dtInicial", xs::string}, {"dtFinal", xs::string}}, proprio("sgrRetornaReservasClienteResult")},
    {"Autenticar", {{"Login", xs::string}, {"Senha", xs::string}}, proprio("Retorno")},
    {"GravarLog", {{"Login", xs::string}, {"Senha", xs::string}, {"Texto", xs::string}, {"Arquivo", xs::string}}},
    {"RetornarViagemDevolucao",
     {{"Login", xs::string}, {"Senha", xs::string}, {"CNPJEmissor", xs::string}, {"viagemFechadas", xs::string},
      {"viagensCanceladas", xs::string}, {"periodoHoras", xs::string}}, proprio("ArrayOfRetornoDevolucao")},
    {"CancelarViagem",
     {{"Login", xs::string}, {"Senha", xs::string}, {"IdViagem", xs::string}, {"Identificador", xs::string},
      {"Cnpj", xs::string}, {"Anomalia", xs::string}}, proprio("Retorno")},
    {"RetornarAnomalias",
     {{"Login", xs::string}, {"Senha", xs::string}, {"CNPJEmissor", xs::string}, {"viagemFechadas", xs::string},
      {"viagensCanceladas", xs::string}, {"periodoHoras", xs::string}}, proprio("ArrayOfAnomalia")},
    {"RetornarNFsEntregues",
     {{"Login", xs::string}, {"Senha", xs::string}, {"CNPJEmissor", xs::string}, {"viagemFechadas", xs::string},
      {"periodoHoras", xs::string}}, proprio("ArrayOfNotaEntregue")},
    {"RetornarStatusVeiculo",
     {{"Login", xs::string}, {"Senha", xs::string}, {"Placa", xs::string}}, proprio("StatusVeiculo")},
    {"ConsultarPlacaDisponivel",
     {{"Login", xs::string}, {"Senha", xs::string}, {"Placa", xs::string}}, proprio("StatusVeiculo")},
    {"CancelarViagemPlanejada",
     {{"Login", xs::string}, {"Senha", xs::string}, {"IdViagem", xs::string}, {"Identificador", xs::string},
      {"Anomalia", xs::string}}, proprio("Retorno")},
};

constinit const Interface SiviraFullWebServiceHttpGet{
    "SiviraFullWebServiceHttpGet", "", nsServico, "utf-8", nullptr, {}, RegistroOperacoes::nenhuma, kOperacoesHttp};

constinit const Interface SiviraFullWebServiceHttpPost{
    "SiviraFullWebServiceHttpPost", "", nsServico, "utf-8", nullptr, {}, RegistroOperacoes::nenhuma, kOperacoesHttp};

// ---------------------------------------------------------------- the unit

// Each first of a pair is registered under its XML name before its twin.
constinit const ListaDeTipos kRegistros = {
    {"Anomalia", Anomalia},
    {"Cliente", Cliente},
    {"CoordenadaRoteiro", CoordenadaRoteiro},
    {"DestinatarioProgramacao", DestinatarioProgramacao},
    {"Entrega", Entrega},
    {"EntregaPlanejada", EntregaPlanejada},
    {"Indicadores", Indicadores},
    {"Item", Item},
    {"ItemAnomalia", ItemAnomalia},
    {"ItemDevolucao", ItemDevolucao},
    {"Motorista", Motorista},
    {"NotaEntregue", NotaEntregue},
    {"NotaFiscal", NotaFiscal},
    {"Pessoa", Pessoa},
    {"Produto", Produto},
    {"Retorno2", Retorno, "Retorno"},
    {"RetornoDevolucao", RetornoDevolucao},
    {"ReturnDataset", ReturnDataset},
    {"ReturnDataset2", ReturnDataset},
    {"RoteiroViagem", RoteiroViagem},
    {"StatusVeiculo2", StatusVeiculo, "StatusVeiculo"},
    {"Table1", Table1},
    {"Transportadora", Transportadora},
    {"Viagem", Viagem},
    {"ViagemPlanejada", ViagemPlanejada},
    {"programacao", programacao},
    {"sgrAdicionarProgramacaoResult", sgrAdicionarProgramacaoResult},
    {"sgrCancelaProgramacaoResult2", sgrCancelaProgramacaoResult, "sgrCancelaProgramacaoResult"},
    {"sgrEditarProgramacaoResult", sgrEditarProgramacaoResult},
    {"sgrRetornaReservasCliente", sgrRetornaReservasCliente},
    {"sgrRetornaReservasClienteResult2", sgrRetornaReservasClienteResult, "sgrRetornaReservasClienteResult"},
};

constinit const ListaDeTipos kArranjos = {
    {"ArrayOfAnomalia2", ArrayOfAnomalia},
    {"ArrayOfAnomalia", ArrayOfAnomalia},
    {"ArrayOfCoordenadaRoteiro", ArrayOfCoordenadaRoteiro},
    {"ArrayOfDestinatarioProgramacao", ArrayOfDestinatarioProgramacao},
    {"ArrayOfEntrega", ArrayOfEntrega},
    {"ArrayOfEntregaPlanejada", ArrayOfEntregaPlanejada},
    {"ArrayOfIndicadores", ArrayOfIndicadores},
    {"ArrayOfItem", ArrayOfItem},
    {"ArrayOfItemAnomalia", ArrayOfItemAnomalia},
    {"ArrayOfItemDevolucao", ArrayOfItemDevolucao},
    {"ArrayOfNotaEntregue2", ArrayOfNotaEntregue},
    {"ArrayOfNotaEntregue", ArrayOfNotaEntregue},
    {"ArrayOfNotaFiscal", ArrayOfNotaFiscal},
    {"ArrayOfRetornoDevolucao2", ArrayOfRetornoDevolucao},
    {"ArrayOfRetornoDevolucao", ArrayOfRetornoDevolucao},
    {"ArrayOfTable1", ArrayOfTable1},
};

constinit const DeclaracaoUnidade kWSIntegracaoRavex{
    "WSIntegracaoRavex", {&SiviraFullWebServiceSoap, &SiviraFullWebServiceHttpGet, &SiviraFullWebServiceHttpPost},
    {&kRegistros, &kArranjos}};

} // namespace

} // namespace tavolin::documents::ravex

namespace tavolin::documents {

constinit soap::Unidade WSIntegracaoRavex{ravex::kWSIntegracaoRavex};

} // namespace tavolin::documents
