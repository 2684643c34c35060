// TBoleto104, the slip of bank 104: the general slip without the CIP box,
// with the bank's captions, its logo in every part, the typeable line always
// on the payer's receipt and the bank's service numbers under it.
#include "deDadideDesenho.h"

namespace dedadide::desenho {

namespace {

using enum TAlinhamento;

constexpr TParteBoleto kPartesComCaixas[] = {pbRecibo, pbFichaRegistro, pbCompensacao};

// The two rows of small boxes: the document date and the bank use are
// wider, so the document number, the portfolio and the currency move right.
void CaixasPequenas(TBandaBoleto &banda, TParteBoleto parte)
{
    static constexpr std::tuple<const char *, int, int> kCaixas[] = {
        {"lblDataDocumento", 2, 105},     {"txtDataDocumento", 6, 100}, {"lblNumeroDocumento", 115, 113},
        {"txtNumeroDocumento", 113, 115}, {"lblUsoBanco", 2, 105},      {"txtUsoBanco", 2, 107},
        {"lblCarteira", 115, 52},         {"txtCarteira", 113, 54},     {"lblEspecieMoeda", 174, 55},
        {"txtEspecieMoeda", 172, 55},
    };
    for (const auto &[nome, l, w] : kCaixas)
        Mover(banda, Nome(nome, parte), l, w);
    // One rule at 111 parts the first boxes of both rows; the portfolio
    // and the currency meet at 169.
    SemCIP(banda, parte);
    for (TElementoBoleto &e : banda.Elementos) {
        if (e.Tipo != TTipoElemento::Regua || e.Retangulo.width() != 0)
            continue;
        if (e.Retangulo.x() == 126 || e.Retangulo.x() == 127)
            e.Retangulo.moveLeft(111);
        else if (e.Retangulo.x() == 181)
            e.Retangulo.moveLeft(169);
    }
}

void Instrucoes(TBandaBoleto &banda, TParteBoleto parte)
{
    TElementoBoleto &memo = Em(banda, Nome("txtInstrucoes", parte));
    memo.Retangulo.setWidth(500);
    memo.Fonte = 6;
    memo.Justificado = false;
}

void Recibo(TBandaBoleto &banda)
{
    banda.Retangulo.setHeight(390);
    Remover(banda, {"lblReciboPagador", "txtLinhaDigitavel"});
    TElementoBoleto &recibo = Em(banda, "lblReciboSacado");
    recibo.Retangulo = QRect(581, 1, 125, 19);
    recibo.Fonte = 9;
    banda.Elementos.push_back(Elemento(Valor{"txtLinhaDigitavel4", 224, 16, 481, 19, 12, false, Centro,
                                             "00000.00000 00000.000000 00000.000000 0 00000000000000"}));
    TElementoBoleto sac =
        Memo(QStringLiteral("QRMemo1"), QRect(43, 343, 633, 36), 7,
             {QStringLiteral("SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios)"),
              QStringLiteral("Para pessoas com deficiência auditiva ou de fala: 0800 726 2492"),
              QStringLiteral("Ouvidoria: 0800 725 7474    www.caixa.gov.br")});
    sac.Alinhamento = Centro;
    banda.Elementos.push_back(std::move(sac));
    MoverCorte(banda, 380);
    banda.Elementos.push_back(LogoDesligado(QStringLiteral("imgNomeBancox3"), QRect(1, 2, 134, 32), "104"));
}

} // namespace

Bandas Boleto104()
{
    Bandas bandas = Boleto();
    bandas[pbFichaRegistro].Retangulo.moveTop(596);
    bandas[pbCompensacao].Retangulo = QRect(38, 935, 718, 380);

    static constexpr std::pair<const char *, QRect> kLogos104[] = {
        {"imgNomeBancoEntrega", QRect(3, 3, 136, 32)},
        {"imgNomeBanco", QRect(1, 2, 134, 32)},
        {"imgNomeBanco2", QRect(1, -1, 132, 32)},
        {"imgNomeBanco3", QRect(1, 2, 132, 32)},
    };
    for (int parte = 0; parte < kPartesBoleto; ++parte) {
        TBandaBoleto &banda = bandas[static_cast<std::size_t>(parte)];
        Remover(banda, [](const TElementoBoleto &e) { return e.Tipo == TTipoElemento::Logo; });
        const auto &[nome, lugar] = kLogos104[parte];
        banda.Elementos.push_back(Logo(QString::fromLatin1(nome), lugar, "104"));
        Em(banda, Nome("lblLocalPagamento", TParteBoleto(parte))).Texto = QStringLiteral("Local de Pagamento");
    }
    Em(bandas[pbRecibo], "txtNomeBanco").Retangulo = QRect(0, 10, 136, 19);
    Em(bandas[pbCompensacao], "txtNomeBanco3").Retangulo = QRect(0, 10, 136, 19);

    static constexpr std::pair<const char *, const char *> kRotulos[] = {
        {"lblEspecieMoeda", "Espécie Moeda"},
        {"lblQuantidadeMoeda", "Quantidade Moeda "},
        {"lblValorMoeda", "xValor"},
        {"lblValorDescontoAbatimento", "(-) Desconto"},
        {"lblOutrasDeducoes", "(-) Outras Deduções/Abatimentos"},
        {"lblMoraMulta", "(+) Mora/Multa/Juros"},
    };
    for (const TParteBoleto parte : kPartesComCaixas) {
        TBandaBoleto &banda = bandas[parte];
        CaixasPequenas(banda, parte);
        Instrucoes(banda, parte);
        for (const auto &[nome, texto] : kRotulos)
            Em(banda, Nome(nome, parte)).Texto = QString::fromUtf8(texto);
    }
    Recibo(bandas[pbRecibo]);
    Em(bandas[pbCompensacao], "imgCodigoBarras3").Retangulo = QRect(21, 316, 413, 50);
    return bandas;
}

} // namespace dedadide::desenho
