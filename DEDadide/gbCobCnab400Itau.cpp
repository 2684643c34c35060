// The CNAB 400 files of bank 341, which bank 653 shares.
#include <optional>

#include "gbCobArquivo.h"

namespace dedadide::bancos {

namespace {

constexpr std::size_t kTamanho = 400;

std::optional<std::string_view> CodigoOcorrencia(TTipoOcorrencia tipo)
{
    switch (tipo) {
    case toRemessaRegistrar:
        return "01";
    case toRemessaBaixar:
        return "02";
    case toRemessaConcederAbatimento:
        return "04";
    case toRemessaCancelarAbatimento:
        return "05";
    case toRemessaAlterarVencimento:
        return "06";
    case toRemessaAlterarNumeroControle:
        return "08";
    case toRemessaProtestar:
        return "09";
    case toRemessaCancelarInstrucaoProtesto:
        return "18";
    case toRemessaDispensarJuros:
        return "47";
    default:
        return std::nullopt;
    }
}

std::string_view CodigoEspecie(TEspecieDocumento especie)
{
    switch (especie) {
    case edDuplicataMercantil:
    case edDuplicataMercantialIndicacao:
        return "01";
    case edNotaPromissoria:
    case edNotaPromissoriaRural:
        return "02";
    case edNotaSeguro:
        return "03";
    case edMensalidadeEscolar:
        return "04";
    case edRecibo:
        return "05";
    case edContrato:
        return "06";
    case edCosseguros:
        return "07";
    case edDuplicataServico:
    case edDuplicataServicoIndicacao:
        return "08";
    case edLetraCambio:
        return "09";
    case edNotaDebito:
        return "13";
    default:
        return "99";
    }
}

TTipoOcorrencia OcorrenciaRetorno(std::int64_t codigo)
{
    switch (codigo) {
    case 2:
        return toRetornoRegistroConfirmado;
    case 3:
        return toRetornoRegistroRecusado;
    case 6:
    case 8:
        return toRetornoLiquidado;
    case 9:
        return toRetornoBaixado;
    case 11:
        return toRetornoTituloEmSer;
    case 12:
        return toRetornoAbatimentoConcedido;
    case 13:
        return toRetornoAbatimentoCancelado;
    case 14:
        return toRetornoVencimentoAlterado;
    case 16:
    case 17:
        return toRetornoComandoRecusado;
    case 19:
        return toRetornoRecebimentoInstrucaoProtestar;
    case 20:
        return toRetornoRecebimentoInstrucaoSustarProtesto;
    case 23:
        return toRetornoEncaminhadoACartorio;
    case 32:
        return toRetornoProtestado;
    case 34:
    case 45:
        return toRetornoDespesasProtesto;
    case 35:
    case 46:
        return toRetornoDespesasSustacaoProtesto;
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
    case 33:
    case 36:
    case 37:
    case 38:
    case 39:
    case 40:
    case 41:
    case 42:
    case 43:
    case 44:
    case 48:
    case 51:
    case 52:
    case 53:
    case 54:
    case 55:
    case 56:
        return toRetornoDebitoTarifas;
    default:
        return toRetornoOutrasOcorrencias;
    }
}

TEspecieDocumento EspecieRetorno(const LinhaRetorno &linha)
{
    if (linha.Texto(174, 2).empty())
        return edOutros;
    switch (linha.Numero(174, 2, "EspecieDocumento")) {
    case 1:
        return edDuplicataMercantil;
    case 2:
        return edNotaPromissoria;
    case 3:
        return edNotaSeguro;
    case 4:
        return edMensalidadeEscolar;
    case 5:
        return edRecibo;
    case 6:
        return edContrato;
    case 7:
        return edCosseguros;
    case 8:
        return edDuplicataServico;
    case 9:
        return edLetraCambio;
    case 13:
        return edNotaDebito;
    default:
        return edOutros;
    }
}

Campo Inscricao(const TgbCedente &cedente)
{
    return {cedente.NumeroCPFCGC, "Cedente.NumeroCPFCGC"};
}

std::string Cabecalho(const TgbCobranca &cobranca, const TgbPluginBanco &banco)
{
    const TgbTitulo &t = cobranca.Titulos[0];
    return Registro(kTamanho)
        .Literal(1, "01REMESSA01")
        .Texto(12, 15, "COBRANCA")
        .Numero(27, 4, AG(t))
        .Literal(31, "00")
        .Numero(33, 5, CC(t))
        .Texto(38, 1, DCC(t).valor)
        .Texto(47, 30, t.Cedente.Nome)
        .Literal(77, banco.Codigo())
        .Texto(80, 15, banco.GetNomeBanco())
        .DataCurta(95, cobranca.DataArquivo.Dia)
        .Literal(395, "000001")
        .Linha();
}

std::string Detalhe(const TgbTitulo &t, std::string_view ocorrencia, int sequencia)
{
    Registro r(kTamanho);
    r.Literal(1, "1")
        .Literal(2, CodigoInscricao(t.Cedente.TipoInscricao, "01", "02", "03"))
        .Numero(4, 14, Inscricao(t.Cedente))
        .Numero(18, 4, AG(t))
        .Literal(22, "00")
        .Numero(24, 5, CC(t))
        .Texto(29, 1, DCC(t).valor)
        .Texto(38, 25, t.SeuNumero)
        .Numero(63, 8, NN(t))
        .Literal(71, "0000000000000")
        .Numero(84, 3, CART(t))
        .Literal(108, "I")
        .Literal(109, ocorrencia)
        .Texto(111, 10, t.NumeroDocumento)
        .DataCurta(121, t.DataVencimento)
        .Valor(127, 13, t.ValorDocumento, "ValorDocumento")
        .Literal(140, t.CodigoBanco())
        .Literal(143, "00000")
        .Literal(148, CodigoEspecie(t.EspecieDocumento))
        .Literal(150, t.AceiteDocumento == adSim ? "A" : "N")
        .DataCurta(151, t.DataDocumento)
        .Valor(161, 13, t.ValorMoraJuros, "ValorMoraJuros")
        .DataCurta(174, t.DataDesconto)
        .Valor(180, 13, t.ValorDesconto, "ValorDesconto")
        .Valor(193, 13, t.ValorIOF, "ValorIOF")
        .Valor(206, 13, t.ValorAbatimento, "ValorAbatimento");
    return SacadoCnab400(r, t.Sacado, 30).Contador(395, 6, sequencia).Linha();
}

void LerTitulo(TgbTitulo &t, const LinhaRetorno &linha, const std::string &banco, const std::string &cedente)
{
    linha.ExigirTamanho(kTamanho);
    TgbContaBancaria &conta = t.Cedente.ContaBancaria;
    conta.Banco.SetCodigo(banco);
    t.Cedente.Nome = cedente;
    t.Cedente.TipoInscricao = InscricaoDoCodigo(linha.Bruto(2, 2), "01", "02");
    t.Cedente.NumeroCPFCGC = linha.Texto(4, 14);
    conta.CodigoAgencia = linha.Texto(18, 4);
    conta.NumeroConta = t.Cedente.CodigoCedente = linha.Texto(24, 5);
    conta.DigitoConta = t.Cedente.DigitoCodigoCedente = linha.Texto(29, 1);
    t.SeuNumero = linha.Texto(38, 25);
    t.NossoNumero = linha.NumeroTexto(63, 8, "NossoNumero");
    t.Carteira = linha.Texto(83, 3);
    t.TipoOcorrencia = OcorrenciaRetorno(linha.Numero(109, 2, "TipoOcorrencia"));
    t.EspecieDocumento = EspecieRetorno(linha);
    ValoresRetornoCnab400(t, linha);
    t.DataCredito = linha.DataCurta(296, "DataCredito");
    t.Sacado.TipoInscricao = tiOutro;
}

} // namespace

bool TgbBancoCnab400Itau::GerarRemessa(const TgbCobranca &cobranca, std::vector<std::string> &remessa) const
{
    remessa.clear();
    std::vector<std::string> linhas{Cabecalho(cobranca, *this)};
    for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
        const TgbTitulo &t = cobranca.Titulos[i];
        if (!DoBanco(t, *this))
            TituloDeOutroBanco(*this);
        const auto ocorrencia = CodigoOcorrencia(t.TipoOcorrencia);
        if (!ocorrencia)
            OcorrenciaInvalida(t);
        linhas.push_back(Detalhe(t, *ocorrencia, i + 2));
    }
    linhas.push_back(Registro(kTamanho).Literal(1, "9").Contador(395, 6, cobranca.Titulos.Count() + 2).Linha());
    remessa = std::move(linhas);
    return true;
}

bool TgbBancoCnab400Itau::LerRegistrosRetorno(TgbCobranca &cobranca, const std::vector<std::string_view> &retorno) const
{
    TgbReleituraTitulos releitura(cobranca.Titulos);
    const LinhaRetorno cabecalho(PrimeiraLinha(retorno), 1);
    cabecalho.ExigirTamanho(kTamanho);
    if (cabecalho.Bruto(1, 19) != "02RETORNO01COBRANCA")
        throw EgbCobranca(cobranca.NomeArquivo + " não é um arquivo de retorno de cobrança");
    if (cabecalho.Bruto(77, 3) != Codigo())
        throw EgbCobranca(Mensagem("Este não é um retorno de cobrança do banco %s - %s", {Codigo(), GetNomeBanco()}));
    const std::string cedente = cabecalho.Texto(47, 30);
    cobranca.DataArquivo = {cabecalho.DataCurta(95, "DataArquivo"), {}};
    cobranca.NumeroArquivo = static_cast<int>(cabecalho.Numero(109, 5, "NumeroArquivo"));
    cobranca.Titulos.Reserve(static_cast<int>(retorno.size()));
    for (std::size_t i = 1; i + 1 < retorno.size(); ++i)
        if (retorno[i].starts_with('1'))
            AcrescentarLido(releitura, [&](TgbTitulo &t) {
                LerTitulo(t, LinhaRetorno(retorno[i], i + 1), Codigo(), cedente);
            });
    return true;
}

} // namespace dedadide::bancos
