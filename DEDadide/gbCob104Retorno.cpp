// Return files of bank 104, CNAB 240 and CNAB 400.
#include "gbCobArquivo.h"

namespace dedadide::bancos {

namespace {

TTipoOcorrencia Ocorrencia240(std::int64_t codigo)
{
    switch (codigo) {
    case 2:
        return toRetornoRegistroConfirmado;
    case 3:
    case 30:
        return toRetornoRegistroRecusado;
    case 6:
    case 17:
        return toRetornoLiquidado;
    case 9:
        return toRetornoBaixado;
    case 12:
        return toRetornoRecebimentoInstrucaoConcederAbatimento;
    case 13:
        return toRetornoRecebimentoInstrucaoCancelarAbatimento;
    case 14:
        return toRetornoRecebimentoInstrucaoAlterarVencimento;
    case 19:
        return toRetornoRecebimentoInstrucaoProtestar;
    case 20:
        return toRetornoRecebimentoInstrucaoSustarProtesto;
    case 23:
        return toRetornoEncaminhadoACartorio;
    case 24:
        return toRetornoRetiradoDeCartorio;
    case 25:
        return toRetornoProtestado;
    case 26:
        return toRetornoComandoRecusado;
    case 27:
        return toRetornoRecebimentoInstrucaoAlterarDados;
    case 28:
        return toRetornoDebitoTarifas;
    case 36:
        return toRetornoRecebimentoInstrucaoConcederDesconto;
    case 37:
        return toRetornoRecebimentoInstrucaoCancelarDesconto;
    case 43:
        return toRetornoProtestoOuSustacaoEstornado;
    case 44:
        return toRetornoBaixaOuLiquidacaoEstornada;
    case 45:
        return toRetornoDadosAlterados;
    default:
        return toRetornoOutrasOcorrencias;
    }
}

TTipoOcorrencia Ocorrencia400(std::int64_t codigo)
{
    switch (codigo) {
    case 1:
        return toRetornoRegistroConfirmado;
    case 2:
    case 23:
    case 24:
        return toRetornoBaixado;
    case 3:
        return toRetornoAbatimentoConcedido;
    case 4:
        return toRetornoAbatimentoCancelado;
    case 5:
        return toRetornoVencimentoAlterado;
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 30:
        return toRetornoDadosAlterados;
    case 20:
        return toRetornoTituloEmSer;
    case 21:
    case 22:
        return toRetornoLiquidado;
    case 25:
        return toRetornoProtestado;
    case 26:
        return toRetornoEncaminhadoACartorio;
    case 27:
        return toRetornoProtestoSustado;
    case 28:
    case 29:
        return toRetornoProtestoOuSustacaoEstornado;
    case 31:
    case 32:
        return toRetornoDebitoTarifas;
    case 33:
        return toRetornoBaixaOuLiquidacaoEstornada;
    case 99:
        return toRetornoRegistroRecusado;
    default:
        return toRetornoOutrasOcorrencias;
    }
}

[[noreturn]] void DeOutroBanco(const TgbPluginBanco &banco)
{
    throw EgbCobranca(
        Mensagem("Este não é um retorno de cobrança do banco %s - %s", {banco.Codigo(), banco.GetNomeBanco()}));
}

// The beneficiary and account of the file header, which every title carries.
TgbCedente CedenteDoCabecalho(const LinhaRetorno &h, const TgbPluginBanco &banco)
{
    TgbCedente c;
    c.TipoInscricao = InscricaoDoCodigo(h.Bruto(18, 1), "1", "2");
    c.NumeroCPFCGC = h.Texto(19, 14);
    c.CodigoCedente = h.Texto(33, 16);
    c.ContaBancaria.CodigoAgencia = h.Texto(53, 5);
    c.ContaBancaria.DigitoAgencia = h.Texto(58, 1);
    c.ContaBancaria.NumeroConta = h.Texto(59, 12);
    c.ContaBancaria.DigitoConta = h.Texto(71, 1);
    c.Nome = h.Texto(73, 30);
    c.ContaBancaria.Banco.SetCodigo(banco.Codigo());
    return c;
}

bool Segmento(std::string_view linha, char letra)
{
    return linha.size() >= 14 && linha[13] == letra;
}

void LerSegmentoT(TgbTitulo &t, const LinhaRetorno &l)
{
    l.ExigirTamanho(240);
    t.TipoOcorrencia = Ocorrencia240(l.Numero(16, 2, "TipoOcorrencia"));
    t.NossoNumero = l.NumeroTexto(47, 10, "NossoNumero");
    t.SeuNumero = l.Texto(59, 11);
    t.DataVencimento = l.DataLonga(74, "DataVencimento");
    t.ValorDocumento = l.Valor(82, 15, "ValorDocumento");
    t.Sacado.TipoInscricao = InscricaoDoCodigo(l.Bruto(133, 1), "1", "2");
    t.Sacado.NumeroCPFCGC = l.Texto(134, 15);
    t.Sacado.Nome = l.Texto(149, 40);
    t.ValorDespesaCobranca = l.Valor(199, 15, "ValorDespesaCobranca");
    t.MotivoRejeicaoComando = l.Texto(214, 10);
}

void LerSegmentoU(TgbTitulo &t, const LinhaRetorno &l)
{
    l.ExigirTamanho(240);
    t.ValorMoraJuros = l.Valor(18, 15, "ValorMoraJuros");
    t.ValorDesconto = l.Valor(33, 15, "ValorDesconto");
    t.ValorAbatimento = l.Valor(48, 15, "ValorAbatimento");
    t.ValorIOF = l.Valor(63, 15, "ValorIOF");
    t.ValorOutrasDespesas = l.Valor(108, 15, "ValorOutrasDespesas");
    t.ValorOutrosCreditos = l.Valor(123, 15, "ValorOutrosCreditos");
    t.DataCredito = l.DataLonga(146, "DataCredito");
}

bool Retorno240(TgbCobranca &cobranca, TgbReleituraTitulos &releitura, const std::vector<std::string_view> &retorno,
                const TgbPluginBanco &banco)
{
    const LinhaRetorno cabecalho(retorno[0], 1);
    if (cabecalho.Bruto(143, 1) != "2")
        throw EgbCobranca(cobranca.NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB240");
    if (cabecalho.Bruto(1, 3) != banco.Codigo())
        DeOutroBanco(banco);
    if (cabecalho.Bruto(8, 1) != "0")
        throw EgbCobranca(
            "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240");
    const TgbCedente cedente = CedenteDoCabecalho(cabecalho, banco);
    if (retorno.size() < 2)
        cabecalho.Erro("falta o cabeçalho do lote na linha 2");
    const LinhaRetorno lote(retorno[1], 2);
    lote.ExigirTamanho(240);
    if (lote.Bruto(9, 3) != "T01")
        throw EgbCobranca("Este não é um lote de retorno de cobrança");
    cobranca.NumeroArquivo = static_cast<int>(lote.Numero(184, 8, "NumeroArquivo"));
    cobranca.DataArquivo = {lote.DataLonga(192, "DataArquivo"), {}};
    // A segment T opens a title and the U right after it completes it; any
    // other line between the batch header and the two trailers is passed over.
    const std::size_t fim = retorno.size() - 2;
    cobranca.Titulos.Reserve(static_cast<int>(fim / 2));
    for (std::size_t i = 2; i < fim; ++i) {
        if (!Segmento(retorno[i], 'T'))
            continue;
        AcrescentarLido(releitura, [&](TgbTitulo &t) {
            t.Cedente = cedente;
            LerSegmentoT(t, LinhaRetorno(retorno[i], i + 1));
            if (i + 1 < fim && Segmento(retorno[i + 1], 'U')) {
                ++i;
                LerSegmentoU(t, LinhaRetorno(retorno[i], i + 1));
            }
        });
    }
    return true;
}

void LerTitulo400(TgbTitulo &t, const LinhaRetorno &l, const TgbPluginBanco &banco, const std::string &cedente)
{
    l.ExigirTamanho(400);
    TgbContaBancaria &conta = t.Cedente.ContaBancaria;
    conta.Banco.SetCodigo(banco.Codigo());
    t.Cedente.Nome = cedente;
    t.Cedente.TipoInscricao = InscricaoDoCodigo(l.Bruto(2, 2), "01", "02");
    t.Cedente.NumeroCPFCGC = l.Texto(4, 14);
    conta.CodigoAgencia = l.Texto(18, 4);
    conta.NumeroConta = l.Texto(22, 11);
    conta.DigitoConta = l.Texto(33, 1);
    t.SeuNumero = l.Texto(38, 25);
    t.NossoNumero = l.NumeroTexto(63, 10, "NossoNumero");
    t.TipoOcorrencia = Ocorrencia400(l.Numero(80, 3, "TipoOcorrencia"));
    t.MotivoRejeicaoComando = l.Texto(80, 3);
    t.Carteira = l.Texto(107, 2);
    ValoresRetornoCnab400(t, l);
    t.DataCredito = l.DataCurta(294, "DataCredito");
}

bool Retorno400(TgbCobranca &cobranca, TgbReleituraTitulos &releitura, const std::vector<std::string_view> &retorno,
                const TgbPluginBanco &banco)
{
    const LinhaRetorno cabecalho(retorno[0], 1);
    if (cabecalho.Bruto(1, 19) != "02RETORNO01COBRANCA")
        throw EgbCobranca(cobranca.NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB400");
    if (cabecalho.Bruto(77, 3) != banco.Codigo())
        DeOutroBanco(banco);
    const std::string cedente = cabecalho.Texto(47, 30);
    cobranca.DataArquivo = {cabecalho.DataCurta(95, "DataArquivo"), {}};
    cobranca.NumeroArquivo = static_cast<int>(cabecalho.Numero(390, 5, "NumeroArquivo"));
    cobranca.Titulos.Reserve(static_cast<int>(retorno.size()));
    for (std::size_t i = 1; i + 1 < retorno.size(); ++i)
        if (retorno[i].starts_with('1'))
            AcrescentarLido(releitura,
                            [&](TgbTitulo &t) { LerTitulo400(t, LinhaRetorno(retorno[i], i + 1), banco, cedente); });
    return true;
}

} // namespace

bool LerRetornoCaixa(TgbCobranca &cobranca, const std::vector<std::string_view> &retorno, const TgbPluginBanco &banco)
{
    TgbReleituraTitulos releitura(cobranca.Titulos);
    const std::size_t tamanho = PrimeiraLinha(retorno).size();
    if (tamanho == 240) {
        cobranca.LayoutArquivo = laCNAB240;
        return Retorno240(cobranca, releitura, retorno, banco);
    }
    if (tamanho == 400) {
        cobranca.LayoutArquivo = laCNAB400;
        return Retorno400(cobranca, releitura, retorno, banco);
    }
    cobranca.LayoutArquivo = laOutro;
    throw EgbCobranca(Mensagem("Tamanho de registro inválido: %s", {std::to_string(tamanho)}));
}

} // namespace dedadide::bancos
