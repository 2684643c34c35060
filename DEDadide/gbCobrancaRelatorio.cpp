// The text report of a collection.
#include <cstdio>

#include "gbCobBanco.h"

namespace dedadide {

namespace {

std::string TextoOcorrencia(TTipoOcorrencia tipo)
{
    switch (tipo) {
    case toRemessaRegistrar:
        return "Registrar o título no banco";
    case toRemessaBaixar:
        return "Baixar o título no banco";
    case toRemessaDebitarEmConta:
        return "Debitar em conta";
    case toRemessaConcederAbatimento:
        return "Conceder abatimento";
    case toRemessaCancelarAbatimento:
        return "Cancelar abatimento";
    case toRemessaConcederDesconto:
        return "Conceder desconto";
    case toRemessaCancelarDesconto:
        return "Cancelar desconto";
    case toRemessaAlterarVencimento:
        return "Alterar vencimento";
    case toRemessaProtestar:
        return "Protestar o título";
    case toRemessaCancelarInstrucaoProtesto:
        return "Cancelar instrução de protesto";
    case toRemessaDispensarJuros:
        return "Dispensar juros";
    case toRemessaAlterarNomeEnderecoSacado:
        return "Alterar nome e endereço do sacado";
    case toRemessaOutrasOcorrencias:
        return "Outras ocorrências de remessa";
    case toRetornoRegistroConfirmado:
        return "Registro do título foi confirmado";
    case toRetornoRegistroRecusado:
        return "Registro do título foi recusado";
    case toRetornoComandoRecusado:
        return "Comando recusado";
    case toRetornoLiquidado:
        return "O título foi liquidado";
    case toRetornoBaixado:
        return "O título foi baixado";
    case toRetornoRecebimentoInstrucaoBaixar:
        return "Recebimento de instrução para baixar título";
    case toRetornoBaixaOuLiquidacaoEstornada:
        return "Baixa / liquidação estornada";
    case toRetornoTituloEmSer:
        return "Título em ser";
    case toRetornoRecebimentoInstrucaoConcederAbatimento:
        return "Recebimento de instrução para conceder abatimento";
    case toRetornoAbatimentoConcedido:
        return "Abatimento concedido";
    case toRetornoRecebimentoInstrucaoCancelarAbatimento:
        return "Recebimento de instrução para cancelar abatimento";
    case toRetornoAbatimentoCancelado:
        return "Abatimento cancelado";
    case toRetornoRecebimentoInstrucaoConcederDesconto:
        return "Recebimento de instrução para conceder desconto";
    case toRetornoDescontoConcedido:
        return "Desconto concedido";
    case toRetornoRecebimentoInstrucaoCancelarDesconto:
        return "Recebimento de instrução para cancelar desconto";
    case toRetornoDescontoCancelado:
        return "Desconto cancelado";
    case toRetornoRecebimentoInstrucaoAlterarDados:
        return "Recebimento de instrução para alterar dados";
    case toRetornoDadosAlterados:
        return "Dados alterados";
    case toRetornoRecebimentoInstrucaoAlterarVencimento:
        return "Recebimento de instrução para alterar vencimento";
    case toRetornoVencimentoAlterado:
        return "Vencimento alterado";
    case toRetornoRecebimentoInstrucaoProtestar:
        return "Recebimento de instrução para protestar título";
    case toRetornoProtestado:
        return "Título protestado";
    case toRetornoRecebimentoInstrucaoSustarProtesto:
        return "Recebimento de instrução para sustar protesto";
    case toRetornoProtestoSustado:
        return "Protesto sustado";
    case toRetornoDebitoEmConta:
        return "Debitado em conta";
    case toRetornoRecebimentoInstrucaoAlterarNomeSacado:
        return "Recebimento de instrução para alterar nome do sacado";
    case toRetornoNomeSacadoAlterado:
        return "Nome do sacado alterado";
    case toRetornoRecebimentoInstrucaoAlterarEnderecoSacado:
        return "Recebimento instrução para alterar endereço do sacado";
    case toRetornoEnderecoSacadoAlterado:
        return "Endereço do sacado alterado";
    case toRetornoEncaminhadoACartorio:
        return "Título encaminhado para cartório";
    case toRetornoRetiradoDeCartorio:
        return "Título retirado do cartório";
    case toRetornoRecebimentoInstrucaoDispensarJuros:
        return "Recebimento de instrucão para dispensar juros";
    case toRetornoJurosDispensados:
        return "Juros dispensados";
    case toRetornoManutencaoTituloVencido:
        return "Manutenção de título vencido";
    case toRetornoRecebimentoInstrucaoAlterarTipoCobranca:
        return "Recebimento de instrução para alterar tipo de cobrança";
    case toRetornoTipoCobrancaAlterado:
        return "Tipo de cobrança alterado";
    case toRetornoDespesasProtesto:
        return "Despesas com protesto";
    case toRetornoDespesasSustacaoProtesto:
        return "Despesas com sustação de protesto";
    case toRetornoProtestoOuSustacaoEstornado:
        return "Protesto ou sustação estornado";
    case toRetornoDebitoTarifas:
        return "Débito de tarifas";
    case toRetornoOutrasOcorrencias:
        return "Outra ocorrência de retorno";
    default:
        return "Outra ocorrência não identificada";
    }
}

std::string TextoLayout(TLayoutArquivo layout)
{
    return layout == laCNAB240 ? "CNAB240" : layout == laCNAB400 ? "CNAB400" : "Outro";
}

std::string TextoMovimento(TTipoMovimento movimento)
{
    switch (movimento) {
    case tmRemessa:
        return "Remessa";
    case tmRetorno:
        return "Retorno";
    case tmRemessaTeste:
        return "Remessa - Teste";
    case tmRetornoTeste:
        return "Retorno - Teste";
    default:
        return "Outro";
    }
}

std::string_view Aparado(std::string_view s)
{
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ')
        s.remove_suffix(1);
    return s;
}

// dd/mm/yyyy, as the module's short date format.
std::string TextoData(Data data)
{
    if (data.Vazia())
        return {};
    const auto d = data.Ymd();
    char texto[16];
    std::snprintf(texto, sizeof texto, "%02u/%02u/%04d", static_cast<unsigned>(d.day()),
                  static_cast<unsigned>(d.month()), static_cast<int>(d.year()));
    return texto;
}

std::string TextoDataHora(const DataHora &dataHora)
{
    if (dataHora.Hora.count() == 0)
        return TextoData(dataHora.Dia);
    const std::chrono::hh_mm_ss<std::chrono::seconds> h(dataHora.Hora);
    char texto[16];
    std::snprintf(texto, sizeof texto, " %02d:%02d:%02d", static_cast<int>(h.hours().count()),
                  static_cast<int>(h.minutes().count()), static_cast<int>(h.seconds().count()));
    return TextoData(dataHora.Dia) + texto;
}

// #,##0.00 with the module's separators: thousands "." and decimals ",".
std::string TextoValor(Moeda valor)
{
    const std::int64_t centavos = valor.Centavos();
    const std::uint64_t absoluto =
        centavos < 0 ? 0 - static_cast<std::uint64_t>(centavos) : static_cast<std::uint64_t>(centavos);
    std::string inteiros = std::to_string(absoluto / 100);
    for (int i = static_cast<int>(inteiros.size()) - 3; i > 0; i -= 3)
        inteiros.insert(static_cast<std::size_t>(i), ".");
    char decimais[4];
    std::snprintf(decimais, sizeof decimais, "%02u", static_cast<unsigned>(absoluto % 100));
    return (centavos < 0 ? "-" : "") + inteiros + "," + decimais;
}

class TextoRelatorio {
public:
    void Linha(std::string texto) { linhas_.push_back(std::move(texto)); }
    void Se(bool condicao, std::string texto)
    {
        if (condicao)
            Linha(std::move(texto));
    }
    void Pessoa(const TgbPessoa &pessoa);
    void Titulo(const TgbTitulo &titulo);
    void Identificacao(const TgbTitulo &titulo);
    void Valores(const TgbTitulo &titulo);
    void Partes(const TgbTitulo &titulo);
    std::vector<std::string> Linhas() && { return std::move(linhas_); }

private:
    std::vector<std::string> linhas_;
};

void TextoRelatorio::Pessoa(const TgbPessoa &p)
{
    if (p.TipoInscricao == tiPessoaFisica)
        Linha(" Nome / CPF      : " + p.Nome + " / " + FormatarMascara("999.999.999-99", p.NumeroCPFCGC));
    else if (p.TipoInscricao == tiPessoaJuridica)
        Linha(" Nome / CNPJ     : " + p.Nome + " / " + FormatarMascara("99.999.999/9999-99", p.NumeroCPFCGC));
    else
        Linha(" Nome / Inscrição: " + p.Nome + " / " + p.NumeroCPFCGC);
    const TgbEndereco &e = p.Endereco;
    Se(!Aparado(e.Rua + e.Numero + e.Complemento + e.Bairro + e.Cidade + e.Estado.str() + e.CEP.str()).empty(),
       " Endereço        : " + e.Rua + " " + e.Numero + " " + e.Complemento + " - " + e.Bairro + " - " + e.Cidade +
           " - " + e.Estado.str() + " - " + FormatarMascara("99999-999", e.CEP.str()));
    const TgbContaBancaria &c = p.ContaBancaria;
    if (!Aparado(c.Banco.Codigo()).empty())
        Linha(" Banco/Ag./Conta : " + c.Banco.Codigo() + "-" + c.Banco.Digito() + " - " + c.Banco.Nome() + " / " +
              std::string(Aparado(c.CodigoAgencia)) + " / " + std::string(Aparado(c.NumeroConta)) + "-" +
              std::string(Aparado(c.DigitoConta)));
}

void TextoRelatorio::Titulo(const TgbTitulo &t)
{
    Linha("");
    Identificacao(t);
    Valores(t);
    Partes(t);
    Linha("");
    Linha(std::string(80, '-'));
}

void TextoRelatorio::Identificacao(const TgbTitulo &t)
{
    Linha("Tipo ocorrência  : " + TextoOcorrencia(t.TipoOcorrencia));
    Se(!Aparado(t.MotivoRejeicaoComando).empty(), "Motivo rejeição  : " + t.MotivoRejeicaoComando);
    Se(!Aparado(t.SeuNumero).empty(), "Seu número       : " + t.SeuNumero);
    if (!Aparado(t.NossoNumero).empty())
        Linha("Nosso número     : " + t.NossoNumero +
              (t.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1 ? "-" + t.DigitoNossoNumero() : ""));
    Se(!Aparado(t.Carteira).empty(), "Carteira         : " + t.Carteira);
    Se(!Aparado(t.NumeroDocumento).empty(), "Número documento : " + t.NumeroDocumento);
    Se(!t.DataDocumento.Vazia(), "Data documento   : " + TextoData(t.DataDocumento));
    Se(!t.DataVencimento.Vazia(), "Data vencimento  : " + TextoData(t.DataVencimento));
    Se(!t.DataOcorrencia.Vazia(), "Data ocorrência  : " + TextoData(t.DataOcorrencia));
    Se(!t.DataCredito.Vazia(), "Data crédito     : " + TextoData(t.DataCredito));
}

void TextoRelatorio::Valores(const TgbTitulo &t)
{
    Linha("Valor documento  : " + TextoValor(t.ValorDocumento));
    const Moeda zero;
    Se(t.ValorDespesaCobranca > zero, "Despesa cobrança : " + TextoValor(t.ValorDespesaCobranca));
    Se(!t.DataAbatimento.Vazia(), "Abatimento até   : " + TextoData(t.DataAbatimento));
    Se(t.ValorAbatimento > zero, "Valor abatimento : " + TextoValor(t.ValorAbatimento));
    if (t.ValorDesconto > zero && !t.DataDesconto.Vazia()) {
        Linha("Desconto até     : " + TextoData(t.DataDesconto));
        Linha("Vr. desconto/dia : " + TextoValor(t.ValorDesconto));
    } else {
        Se(t.ValorDesconto > zero, "Valor desconto   : " + TextoValor(t.ValorDesconto));
    }
    if (t.ValorMoraJuros > zero && !t.DataMoraJuros.Vazia()) {
        Linha("Juros a partir de: " + TextoData(t.DataMoraJuros));
        Linha("Valor juros/dia  : " + TextoValor(t.ValorMoraJuros));
    } else {
        Se(t.ValorMoraJuros > zero, "Valor mora/juros : " + TextoValor(t.ValorMoraJuros));
    }
    Se(t.ValorOutrosCreditos > zero, "Outros acréscimos: " + TextoValor(t.ValorOutrosCreditos));
    Se(t.ValorIOF > zero, "Valor IOF        : " + TextoValor(t.ValorIOF));
    Se(!t.DataCredito.Vazia(),
       "Valor do crédito : " +
           TextoValor(Moeda::DeDezMilesimos(t.ValorDocumento.DezMilesimos() - t.ValorDespesaCobranca.DezMilesimos() -
                                            t.ValorAbatimento.DezMilesimos() - t.ValorDesconto.DezMilesimos() +
                                            t.ValorMoraJuros.DezMilesimos() + t.ValorOutrosCreditos.DezMilesimos() -
                                            t.ValorOutrasDespesas.DezMilesimos())));
    Se(!t.DataProtesto.Vazia(), "Protestar em     : " + TextoData(t.DataProtesto));
    Se(!t.DataBaixa.Vazia(), "Baixar em        : " + TextoData(t.DataBaixa));
}

void TextoRelatorio::Partes(const TgbTitulo &t)
{
    Linha("CEDENTE");
    Pessoa(t.Cedente);
    Se(!Aparado(t.Cedente.CodigoCedente + t.Cedente.DigitoCodigoCedente).empty(),
       " Código cedente  : " + std::string(Aparado(t.Cedente.CodigoCedente)) + "-" +
           std::string(Aparado(t.Cedente.DigitoCodigoCedente)));
    Linha("SACADO");
    Pessoa(t.Sacado);
    std::string instrucoes;
    for (std::size_t i = 0; i < t.Instrucoes.size(); ++i)
        instrucoes += (i > 0 ? "\n" : "") + t.Instrucoes[i];
    if (!Aparado(instrucoes).empty()) {
        Linha("<INSTRUÇÕES>     :");
        Linha(std::move(instrucoes));
    }
}

} // namespace

std::vector<std::string> TgbCobranca::GerarRelatorio() const
{
    TextoRelatorio r;
    r.Linha(std::string(80, '='));
    r.Linha("");
    r.Linha("Nome do arquivo  : " + NomeArquivo);
    r.Linha("Número do arquivo: " + std::to_string(NumeroArquivo));
    r.Linha("Data do arquivo  : " + TextoDataHora(DataArquivo));
    r.Linha("Layout do arquivo: " + TextoLayout(LayoutArquivo));
    r.Linha("Tipo de movimento: " + TextoMovimento(TipoMovimento));
    r.Linha("");
    r.Linha(std::string(80, '='));
    for (int i = 0; i < Titulos.Count(); ++i)
        r.Titulo(Titulos[i]);
    return std::move(r).Linhas();
}

} // namespace dedadide
