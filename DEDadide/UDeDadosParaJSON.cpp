#include "UDeDadosParaJSON.h"

namespace dedadide {

namespace {

constexpr ItemCampo kCamposBoleto[] = {
    {"LOCAL_PAGAMENTO", {"LOCAL_PAGAMENTO", "TituloLocalPagamento", tpString}},
    {"CONTA_CORRENTE_DEFAULT", {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", tpString}},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", tpString}},
    {"ID_ESPECIE_COBRANCA", {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", tpString}},
    {"CODIGO_BANCO", {"CODIGO_BANCO", "CedenteContaCodigoBanco", tpString}},
    {"CNPJ_CLIENTE", {"CNPJ_CLIENTE", "SacadoCPFCNPJ", tpString}},
    {"EMAIL_FINANCEIRO", {"EMAIL_FINANCEIRO", "SacadoEmail", tpString}},
    {"ENDERECO_NUMERO_PLUGBOLETO", {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", tpString}},
    {"BAIRRO", {"BAIRRO", "SacadoEnderecoBairro", tpString}},
    {"CEP", {"CEP", "SacadoEnderecoCep", tpString}},
    {"CIDADE", {"CIDADE", "SacadoEnderecoCidade", tpString}},
    {"COMPLEMENTO_CEDENTE", {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", tpString}},
    {"ENDERECO", {"ENDERECO", "SacadoEnderecoLogradouro", tpString}},
    {"SacadoEnderecoPais", {"SacadoEnderecoPais", "SacadoEnderecoPais", tpString}},
    {"UF", {"UF", "SacadoEnderecoUf", tpString}},
    {"NOME_CLIENTE", {"NOME_CLIENTE", "SacadoNome", tpString}},
    {"SacadoTelefone", {"SacadoTelefone", "SacadoTelefone", tpString}},
    {"SacadoCelular", {"SacadoCelular", "SacadoCelular", tpString}},
    {"DATA_EMISSAO", {"DATA_EMISSAO", "TituloDataEmissao", tpString}},
    {"DATA_VENCIMENTO", {"DATA_VENCIMENTO", "TituloDataVencimento", tpString}},
    {"NUMERO_TITULO_BANCO", {"NUMERO_TITULO_BANCO", "TituloNossoNumero", tpString}},
    {"NUMERO_TITULO", {"NUMERO_TITULO", "TituloNumeroDocumento", tpString}},
    {"VALOR", {"VALOR", "TituloValor", tpMoney}},
    {"ACEITE_COBRANCA", {"ACEITE_COBRANCA", "TituloAceite", tpString}},
    {"TituloDocEspecie", {"TituloDocEspecie", "TituloDocEspecie", tpString}},
    {"", {"", "TituloCodDesconto", tpString}},
    {"DATA_DESCONTO", {"DATA_DESCONTO", "TituloDataDesconto", tpString}},
    {"DESCONTO", {"DESCONTO", "TituloValorDescontoTaxa", tpString}},
    {"", {"", "TituloCodDesconto2", tpString}},
    {"", {"", "TituloDataDesconto2", tpString}},
    {"", {"", "TituloValorDescontoTaxa2", tpString}},
    {"", {"", "TituloCodigoJuros", tpString}},
    {"", {"", "TituloDataJuros", tpString}},
    {"", {"", "TituloValorJuros", tpString}},
    {"TituloCodigoMulta", {"TituloCodigoMulta", "TituloCodigoMulta", tpString}},
    {"TituloDataMulta", {"TituloDataMulta", "TituloDataMulta", tpString}},
    {"MULTA", {"MULTA", "TituloValorMultaTaxa", tpString}},
    {"TituloCodProtesto", {"TituloCodProtesto", "TituloCodProtesto", tpString}},
    {"DIAS_PROTESTO", {"DIAS_PROTESTO", "TituloPrazoProtesto", tpString}},
    {"", {"", "TituloCodBaixaDevolucao", tpString}},
    {"", {"", "TituloPrazoBaixa", tpString}},
    {"", {"", "TituloSacadorAvalista", tpString}},
    {"", {"", "TituloSacadorAvalistaEndereco", tpString}},
    {"", {"", "TituloSacadorAvalistaCidade", tpString}},
    {"", {"", "TituloSacadorAvalistaCEP", tpString}},
    {"", {"", "TituloSacadorAvalistaUF", tpString}},
    {"", {"", "TituloInscricaoSacadorAvalista", tpString}},
    {"", {"", "TituloEmissaoBoleto", tpString}},
    {"", {"", "TituloCategoria", tpString}},
    {"", {"", "TituloPostagemBoleto", tpString}},
    {"", {"", "TituloCodEmissaoBloqueto", tpString}},
    {"", {"", "TituloOutrosAcrescimos", tpString}},
    {"", {"", "TituloInformacoesAdicionais", tpString}},
    {"", {"", "TituloInstrucoes", tpString}},
    {"", {"", "TituloParcela", tpString}},
    {"", {"", "TituloVariacaoCarteira", tpString}},
    {"", {"", "TituloCodigoReferencia", tpString}},
    {"", {"", "TituloTipoCobranca", tpString}},
};

constexpr ItemCampo kCamposImpressao[] = {
    {"TIPO_IMPRESSAO_PLUGBOLETO", {"TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger}},
};

constexpr ItemCampo kCamposCedente[] = {
    {"CedenteRazaoSocial", {"", "", tpString}},
    {"CedenteNomeFantasia", {"", "", tpString}},
    {"CedenteCPFCNPJ", {"", "", tpString}},
    {"CedenteEnderecoLogradouro", {"", "", tpString}},
    {"CedenteEnderecoNumero", {"", "", tpString}},
    {"CedenteEnderecoComplemento", {"", "", tpString}},
    {"CedenteEnderecoBairro", {"", "", tpString}},
    {"CedenteEnderecoCEP", {"", "", tpString}},
    {"CedenteEnderecoCidadeIBGE", {"", "", tpString}},
    {"CedenteTelefone", {"", "", tpString}},
    {"CedenteEmail", {"", "", tpString}},
};

constexpr ItemCampo kCamposConta[] = {
    {"ContaCodigoBanco", {"", "", tpString}},        {"ContaAgencia", {"", "", tpString}},
    {"ContaAgenciaDV", {"", "", tpString}},          {"ContaNumero", {"", "", tpString}},
    {"ContaNumeroDV", {"", "", tpString}},           {"ContaTipo", {"", "", tpString}},
    {"ContaCodigoBeneficiario", {"", "", tpString}}, {"ContaCodigoEmpresa", {"", "", tpString}},
    {"ContaValidacaoAtiva", {"", "", tpBoolean}},    {"ContaImpressaoAtualizada", {"", "", tpBoolean}},
};

constexpr ItemCampo kCamposConvenio[] = {
    {"ConvenioNumero", {"", "", tpString}},
    {"ConvenioDescricao", {"", "", tpString}},
    {"ConvenioCarteira", {"", "", tpString}},
    {"ConvenioEspecie", {"", "", tpString}},
    {"ConvenioPadraoCNAB", {"", "", tpString}},
    {"ConvenioReiniciarDiariamente", {"", "", tpBoolean}},
    {"ConvenioNumeroRemessa", {"", "", tpString}},
    {"ConvenioUtilizaVan", {"", "", tpBoolean}},
    {"Conta", {"", "", tpInteger}},
    {"ConvenioDensidaDeRemessa", {"", "", tpInteger}},
    {"ConvenioApiId", {"", "", tpString}},
    {"ConvenioApiKey", {"", "", tpString}},
    {"ConvenioApiSecret", {"", "", tpString}},
    {"ConvenioEstacao", {"", "", tpString}},
    {"ConvenioNossoNumeroBanco", {"", "", tpBoolean}},
};

} // namespace

std::span<const ItemCampo> CamposBoleto()
{
    return kCamposBoleto;
}
std::span<const ItemCampo> CamposImpressao()
{
    return kCamposImpressao;
}
std::span<const ItemCampo> CamposCedente()
{
    return kCamposCedente;
}
std::span<const ItemCampo> CamposConta()
{
    return kCamposConta;
}
std::span<const ItemCampo> CamposConvenio()
{
    return kCamposConvenio;
}

const TDeDadosParaJSON *ProcurarCampo(std::span<const ItemCampo> lista, std::string_view chave)
{
    for (const ItemCampo &item : lista)
        if (item.Chave == chave)
            return &item.Entrada;
    return nullptr;
}

} // namespace dedadide
