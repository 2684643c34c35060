// Remittance files of bank 104, CNAB 240 and CNAB 400.
#include <optional>

#include "gbCobArquivo.h"

namespace dedadide::bancos {

namespace {

std::optional<std::string_view> CodigoMovimento(TTipoOcorrencia tipo)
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
    case toRemessaConcederDesconto:
        return "07";
    case toRemessaCancelarDesconto:
        return "08";
    case toRemessaProtestar:
        return "09";
    case toRemessaCancelarInstrucaoProtesto:
        return "10";
    case toRemessaDispensarJuros:
    case toRemessaAlterarNomeEnderecoSacado:
        return "31";
    default:
        return std::nullopt;
    }
}

std::string_view CodigoEspecie(TEspecieDocumento especie)
{
    switch (especie) {
    case edCheque:
        return "01";
    case edDuplicataMercantil:
        return "02";
    case edDuplicataMercantialIndicacao:
        return "03";
    case edDuplicataServico:
        return "04";
    case edDuplicataServicoIndicacao:
        return "05";
    case edDuplicataRural:
        return "06";
    case edLetraCambio:
        return "07";
    case edNotaCreditoComercial:
        return "08";
    case edNotaCreditoExportacao:
        return "09";
    case edNotaCreditoIndustrial:
        return "10";
    case edNotaCreditoRural:
        return "11";
    case edNotaPromissoria:
        return "12";
    case edNotaPromissoriaRural:
        return "13";
    case edTriplicataMercantil:
        return "14";
    case edTriplicataServico:
        return "15";
    case edNotaSeguro:
        return "16";
    case edRecibo:
        return "17";
    case edFatura:
        return "18";
    case edNotaDebito:
        return "19";
    case edApoliceSeguro:
        return "20";
    case edMensalidadeEscolar:
        return "21";
    case edParcelaConsorcio:
        return "22";
    default:
        return "99";
    }
}

std::string_view CodigoEmissao(TEmissaoBoleto emissao)
{
    switch (emissao) {
    case ebBancoEmite:
        return "11";
    case ebClienteEmite:
        return "22";
    case ebBancoReemite:
        return "41";
    default:
        return "52";
    }
}

Campo Inscricao(const TgbCedente &cedente)
{
    return {cedente.NumeroCPFCGC, "Cedente.NumeroCPFCGC"};
}
Campo NumeroArquivo(const std::string &numero)
{
    return {numero, "NumeroArquivo"};
}

// The bank's own nosso número has 17 digits: a two-digit modality, then the
// title's number. The files' shorter fields take its rightmost digits, as
// long as what falls off is the modality and zeros; a number that would lose
// a significant digit is refused rather than sent as another title's.
std::string NossoNumeroCaixa(const TgbTitulo &t, std::size_t largura)
{
    constexpr std::size_t kComModalidade = 17;
    const std::string digitos = Num(NN(t));
    std::string_view n = digitos;
    while (n.size() > kComModalidade && n.front() == '0')
        n.remove_prefix(1);
    if (n.size() == kComModalidade)
        n.remove_prefix(2);
    while (n.size() > largura && n.front() == '0')
        n.remove_prefix(1);
    if (n.size() > largura)
        throw EgbCobranca(Mensagem("O campo NossoNumero \"%s\" não cabe nas %s posições do arquivo: só a modalidade "
                                   "(os 2 primeiros de 17 dígitos) e zeros podem ficar de fora",
                                   {t.NossoNumero, std::to_string(largura)}));
    return std::string(largura - n.size(), '0') + std::string(n);
}

// Check digit over branch and account.
std::string DigitoAgenciaConta(const TgbTitulo &t)
{
    return Digito(Modulo11(Juntos({Num(AG(t), 5), Num(CC(t), 12)}), 9));
}

// Branch, its digit, account, its digit and their joint digit, from `posicao` on.
Registro &ContaCaixa(Registro &r, std::size_t posicao, const TgbTitulo &t)
{
    return r.Numero(posicao, 5, AG(t))
        .Numero(posicao + 5, 1, DAG(t))
        .Numero(posicao + 6, 12, CC(t))
        .Numero(posicao + 18, 1, DCC(t))
        .Literal(posicao + 19, DigitoAgenciaConta(t));
}

// Protest and write-off: a code, then the days after the due date the
// field holds; a term longer than the field is refused, not cut.
void Prazo(Registro &r, std::size_t posicao, std::size_t largura, const TgbTitulo &t, Data data,
           std::string_view semPrazo, std::string_view comPrazo, const char *campo)
{
    if (t.DataVencimento >= data) {
        r.Literal(posicao, semPrazo).Literal(posicao + 1, std::string(largura, '0'));
        return;
    }
    const auto dias = (data.Dia() - t.DataVencimento.Dia()).count();
    const std::string texto = std::to_string(dias);
    if (texto.size() > largura)
        throw EgbCobranca(Mensagem("O campo %s fica a %s dias do vencimento; o arquivo aceita até %s dígitos",
                                   {campo, texto, std::to_string(largura)}));
    r.Literal(posicao, comPrazo).Literal(posicao + 1, std::string(largura - texto.size(), '0') + texto);
}

constexpr std::size_t k240 = 240;

std::string CabecalhoArquivo(const TgbCobranca &cobranca)
{
    const TgbTitulo &t = cobranca.Titulos[0];
    Registro r(k240);
    r.Literal(1, "1040000"
                 "0")
        .Literal(18, CodigoInscricao(t.Cedente.TipoInscricao, "1", "2", "3"))
        .Numero(19, 14, Inscricao(t.Cedente))
        .Numero(33, 16, CED(t));
    ContaCaixa(r, 53, t)
        .Texto(73, 30, t.Cedente.Nome)
        .Texto(103, 30, "CAIXA ECONOMICA FEDERAL")
        .Literal(143, "1")
        .DataLonga(144, cobranca.DataArquivo.Dia)
        .Hora(152, cobranca.DataArquivo.Hora)
        .Numero(158, 6, NumeroArquivo(std::to_string(cobranca.NumeroArquivo)))
        .Literal(164, "03000000");
    if (cobranca.TipoMovimento == tmRemessaTeste)
        r.Texto(192, 20, "REMESSA-TESTE");
    return r.Linha();
}

std::string CabecalhoLote(const TgbCobranca &cobranca)
{
    const TgbTitulo &t = cobranca.Titulos[0];
    Registro r(k240);
    r.Literal(1, "10400011R0100020")
        .Literal(18, CodigoInscricao(t.Cedente.TipoInscricao, "1", "2", "3"))
        .Numero(19, 15, Inscricao(t.Cedente))
        .Numero(34, 16, CED(t));
    return ContaCaixa(r, 54, t)
        .Texto(74, 30, t.Cedente.Nome)
        .Numero(184, 8, NumeroArquivo(std::to_string(cobranca.NumeroArquivo)))
        .DataLonga(192, cobranca.DataArquivo.Dia)
        .Linha();
}

// Interest and discount: a code, then date and amount only when there is an amount.
void Encargo(Registro &r, std::size_t posicao, std::string_view com, std::string_view sem, Data data, Moeda valor,
             const char *campo)
{
    if (valor > Moeda()) {
        r.Literal(posicao, com).DataLonga(posicao + 1, data).Valor(posicao + 9, 15, valor, campo);
    } else {
        r.Literal(posicao, sem).Literal(posicao + 1, std::string(23, '0'));
    }
}

std::string SegmentoP(const TgbTitulo &t, std::string_view movimento, int registro)
{
    Registro r(k240);
    r.Literal(1, "10400013").Contador(9, 5, registro).Literal(14, "P").Literal(16, movimento);
    ContaCaixa(r, 18, t)
        .Literal(47, NossoNumeroCaixa(t, 11))
        .Literal(58, "111")
        .Literal(61, CodigoEmissao(t.EmissaoBoleto))
        .Literal(63, FormatarCampo(t.SeuNumero, 11, false, '0'))
        .DataLonga(78, t.DataVencimento)
        .Valor(86, 15, t.ValorDocumento, "ValorDocumento")
        .Literal(101, "00000")
        .Literal(107, CodigoEspecie(t.EspecieDocumento))
        .Literal(109, t.AceiteDocumento == adSim ? "A" : "N")
        .DataLonga(110, t.DataDocumento);
    Encargo(r, 118, "1", "4", t.DataMoraJuros, t.ValorMoraJuros, "ValorMoraJuros");
    Encargo(r, 142, "1", "0", t.DataDesconto, t.ValorDesconto, "ValorDesconto");
    r.Valor(166, 15, t.ValorIOF, "ValorIOF")
        .Valor(181, 15, t.ValorAbatimento, "ValorAbatimento")
        .Texto(196, 25, t.SeuNumero);
    Prazo(r, 221, 2, t, t.DataProtesto, "3", "1", "DataProtesto");
    Prazo(r, 224, 3, t, t.DataBaixa, "2", "1", "DataBaixa");
    return r.Literal(228, "09").Linha();
}

std::string SegmentoQ(const TgbTitulo &t, std::string_view movimento, int registro)
{
    Registro r(k240);
    r.Literal(1, "10400013")
        .Contador(9, 5, registro)
        .Literal(14, "Q")
        .Literal(16, movimento)
        .Literal(18, CodigoInscricao(t.Sacado.TipoInscricao, "1", "2", "9"))
        .Numero(19, 15, {t.Sacado.NumeroCPFCGC, "Sacado.NumeroCPFCGC"})
        .Texto(34, 40, t.Sacado.Nome);
    return EnderecoSacado(r, 74, t.Sacado.Endereco, 15).Literal(154, std::string(16, '0')).Linha();
}

void ExigirDoBanco240(const TgbTitulo &t, const TgbPluginBanco &banco)
{
    if (!DoBanco(t, banco))
        throw EgbCobranca(Mensagem("O título (Nosso Número: %s) não pertence ao banco %s (%s)",
                                   {t.NossoNumero, banco.Codigo(), banco.GetNomeBanco()}));
}

std::vector<std::string> Remessa240(const TgbCobranca &cobranca, const TgbPluginBanco &banco)
{
    if (cobranca.Titulos.Count() == 0)
        throw EgbCobranca("Não há títulos para gerar remessa");
    ExigirDoBanco240(cobranca.Titulos[0], banco);
    std::vector<std::string> linhas{CabecalhoArquivo(cobranca), CabecalhoLote(cobranca)};
    for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
        const TgbTitulo &t = cobranca.Titulos[i];
        ExigirDoBanco240(t, banco);
        const auto movimento = CodigoMovimento(t.TipoOcorrencia);
        if (!movimento)
            OcorrenciaInvalida(t);
        linhas.push_back(SegmentoP(t, *movimento, 2 * i + 1));
        linhas.push_back(SegmentoQ(t, *movimento, 2 * i + 2));
    }
    const auto registros = static_cast<std::int64_t>(linhas.size());
    linhas.push_back(Registro(k240)
                         .Literal(1, "10400015")
                         .Contador(18, 6, registros)
                         .Literal(24, std::string(23, '0'))
                         .Literal(70, std::string(23, '0'))
                         .Linha());
    linhas.push_back(
        Registro(k240).Literal(1, "10499999").Literal(18, "000001").Contador(24, 6, registros + 2).Linha());
    return linhas;
}

constexpr std::size_t k400 = 400;

std::string Cabecalho400(const TgbCobranca &cobranca)
{
    const TgbTitulo &t = cobranca.Titulos[0];
    return Registro(k400)
        .Literal(1, "01REMESSA01")
        .Texto(12, 15, "COBRANCA")
        .Numero(27, 4, AG(t))
        .Numero(31, 11, CC(t))
        .Texto(42, 1, DCC(t).valor)
        .Texto(47, 30, t.Cedente.Nome)
        .Literal(77, t.CodigoBanco())
        .Texto(80, 15, "C ECON FEDERAL")
        .DataCurta(95, cobranca.DataArquivo.Dia)
        .Numero(390, 5, NumeroArquivo(std::to_string(cobranca.NumeroArquivo)))
        .Literal(395, "000001")
        .Linha();
}

std::string Detalhe400(const TgbTitulo &t, const TgbPluginBanco &banco, int sequencia)
{
    Registro r(k400);
    r.Literal(1, "1")
        .Literal(2, CodigoInscricao(t.Cedente.TipoInscricao, "01", "02", "03"))
        .Numero(4, 14, Inscricao(t.Cedente))
        .Numero(18, 4, AG(t))
        .Numero(22, 11, CC(t))
        .Texto(33, 1, DCC(t).valor)
        .Literal(36, "00")
        .Texto(38, 25, t.SeuNumero)
        .Literal(63, NossoNumeroCaixa(t, 10))
        .Literal(73, banco.CalcularDigitoNossoNumero(t))
        .Texto(77, 30, InstrucoesLinha(t))
        .Numero(107, 2, CART(t))
        .Literal(109, "01")
        .Texto(111, 10, t.SeuNumero)
        .DataCurta(121, t.DataVencimento)
        .Valor(127, 13, t.ValorDocumento, "ValorDocumento")
        .Literal(140, t.CodigoBanco())
        .Literal(143, "0000009N")
        .DataCurta(151, t.DataDocumento)
        .Literal(161, std::string(58, '0'));
    return SacadoCnab400(r, t.Sacado, 40)
        .Literal(352, std::string(16, '0'))
        .Literal(390, "00001")
        .Contador(395, 6, sequencia)
        .Linha();
}

std::vector<std::string> Remessa400(const TgbCobranca &cobranca, const TgbPluginBanco &banco)
{
    std::vector<std::string> linhas{Cabecalho400(cobranca)};
    for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
        const TgbTitulo &t = cobranca.Titulos[i];
        if (!DoBanco(t, banco))
            TituloDeOutroBanco(banco);
        linhas.push_back(Detalhe400(t, banco, i + 2));
    }
    linhas.push_back(Registro(k400).Literal(1, "9").Contador(395, 6, cobranca.Titulos.Count() + 2).Linha());
    return linhas;
}

} // namespace

bool GerarRemessaCaixa(const TgbCobranca &cobranca, std::vector<std::string> &remessa, const TgbPluginBanco &banco)
{
    if (cobranca.LayoutArquivo == laOutro)
        return false;
    remessa.clear();
    remessa = cobranca.LayoutArquivo == laCNAB240 ? Remessa240(cobranca, banco) : Remessa400(cobranca, banco);
    return true;
}

} // namespace dedadide::bancos
