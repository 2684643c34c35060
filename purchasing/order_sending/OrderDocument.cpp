/*
 * Prints purchase orders in Portuguese, Spanish or English, following the conventions of each
 * order's company and currency. The constructor sets the SQL and builds the bands once, keeping
 * pointers to the items that change later. abre() must then load the orders and their requisitions
 * before the report runs. While it prints, the beforePrint handlers set captions, visibility and
 * heights from the current order, item or requisition, and query the instalments and supply
 * conditions order by order. The order header's handler comes first, since it resets the item
 * number and sets the decimals the instalments use.
 */
#include "purchasing/order_sending/OrderDocument.h"

#include "runtime/U_NORVA.h"
#include "platform/format/format_settings.h"
#include "platform/report/design.h"
#include "purchasing/amounts.h"
#include "purchasing/order_sending/order_document_sql.h"

#include <QBuffer>

#include <algorithm>
#include <tuple>

using namespace tavolin;
using report::Band;
using report::FieldText;
using report::Label;
using report::Memo;
using report::Printable;
using ui::Texts;
namespace design = report::design;

namespace {

// A4 with margins of 6.35 mm on every side.
constexpr qreal kMargem = 6.35;
// 210 mm less 12.7 mm leaves 197.3 mm; widths written as kLargura minus an offset end at or near
// the right margin.
constexpr qreal kLargura = 210 - 2 * kMargem;
constexpr qreal kLinha = 4;

// An edit mask such as "99.999.999/9999-99;0;_" over the digits of a value;
// a value that does not fill the mask exactly is shown as it is.
QString aplicaMascara(const QString &mascara, const QString &valor)
{
    // Only the part before the first semicolon is the pattern; the rest of the mask is ignored.
    const QString formato = mascara.section(QLatin1Char(';'), 0, 0);
    auto vaga = [](QChar c) { return c == QLatin1Char('9') || c == QLatin1Char('0') || c == QLatin1Char('#'); };
    // Comparing the number of slots with the length keeps valor[i++] below within the text. The 14
    // slots of "99.999.999/9999-99" take a value of 14 characters; one that already carries its
    // punctuation has 18 and is returned unchanged, and so is an empty one.
    if (formato.isEmpty() || std::count_if(formato.begin(), formato.end(), vaga) != valor.size())
        return valor;
    QString texto;
    int i = 0;
    // Slots take the next character of the value and the rest of the pattern is copied:
    // "12345678901234" becomes "12.345.678/9012-34".
    for (QChar c : formato)
        texto += vaga(c) ? valor[i++] : c;
    return texto;
}

// Compares the currency's description exactly as stored, capitals included; any other currency
// gets the plain caption. The result does not depend on the document's language.
QString textoDaMoeda(const QString &descricaoMoeda)
{
    if (descricaoMoeda == QLatin1String("DOLAR"))
        return QStringLiteral("Total USD:");
    if (descricaoMoeda == QLatin1String("GUARANI"))
        return QStringLiteral("Total GS:");
    return QStringLiteral("Total:");
}

// Sets the flag both ways. The same items serve order after order, so what one order hid has to be
// shown again for the next.
void mostra(const std::vector<Printable *> &itens, bool visivel)
{
    for (Printable *p : itens)
        p->visible = visivel;
}

// Compared with CODIGO_PAIS_EMPRESA of each order to choose between the Paraguayan and the
// Brazilian layout.
constexpr int kParaguai = 5860;

// The tax number's caption follows the company's country, whatever the
// document's language.
QString tituloRegistro(bool paraguai)
{
    return paraguai ? QStringLiteral("RUC:") : QStringLiteral("CNPJ:");
}

// Amounts in the order's currency; percentages keep two decimals and the
// unit price its five.
const char *const camposValor[] = {"VALOR_ICMS_ST", "VALOR", "TOTAL_ITEM", "FRETE", "TOTAL_IPI", "TOTAL_ST",
                                   "TOTAL_ICMS", "VALOR_DESCONTO", "VALOR_ACRESCIMO", "VALOR_TOTAL_ORDEM"};

} // namespace

OrderDocument::OrderDocument()
{
    Q_Relatorio.sql().setText(order_document_sql::relatorio());
    Q_Solicitacao.sql().setText(order_document_sql::solicitacao());
    Q_PagamentoCompra.sql().setText(order_document_sql::pagamentoCompra());
    Q_CondicaoF.sql().setText(order_document_sql::condicaoF());
    Q_CondicaoFE.sql().setText(order_document_sql::condicaoFE());

    ppReport1.name = QStringLiteral("Ordem de Compra");
    ppReport1.page.margins = QMarginsF(kMargem, kMargem, kMargem, kMargem);
    ppReport1.source = &ppDBPipeline1;
    ppReport1.showPrintDialog = true;
    ppReport1.beforePrint = [this] { ppReport1BeforePrint(); };

    // One group per order, on pages of its own; the bands that follow each
    // other under the order header are groups on the same key.
    for (int i = 0; i < 4; ++i)
        ppReport1.groups.push_back({QStringLiteral("ORDEM_COMPRA"), i == 0, {}, {}});
    // Headers print from group 0 to group 3: order data, payment terms, instalments, item
    // headings. The footers filled further down close the groups from the inside out: totals in
    // group 3, approval in group 2, supply conditions in group 0. Moving a band to another group
    // therefore changes its place on the page.
    montaCabecalho(ppReport1.groups[0].header);
    ppReport1.groups[0].header.beforePrint = [this](Band &) { ppGroupHeaderOrdemBeforePrint(); };
    // The callback is optional, and is looked up when the header has printed, so it may be
    // assigned after construction.
    ppReport1.groups[0].header.afterPrint = [this] {
        if (AfterPrintOrdem)
            AfterPrintOrdem(ppDBPipeline1.current());
    };
    montaCondicoes(ppReport1.groups[1].header);
    montaParcelas(ppReport1.groups[2].header);
    ppReport1.groups[2].header.beforePrint = [this](Band &) { ppGroupHeaderParcelasBeforePrint(); };
    montaTitulosItens(ppReport1.groups[3].header);

    montaItem(ppReport1.detail);
    ppReport1.detail.beforePrint = [this](Band &) { ppDetailBand1BeforePrint(); };
    report::SubDetail solicitacoes;
    solicitacoes.source = &ppDBPipeline2;
    // Narrows the requisition source to the rows of the item being printed; without it the
    // sub-detail would not be tied to its item.
    solicitacoes.requery = [this] { mostraSolicitacoesDoItem(); };
    ppReport1.subDetails.push_back(std::move(solicitacoes));
    // The band is filled after the sub-detail has moved into the report, so the item pointers kept
    // by montaSolicitacao come from the band that is printed.
    montaSolicitacao(ppReport1.subDetails[0].detail);
    ppReport1.subDetails[0].detail.beforePrint = [this](Band &band) { ppDetailBand2BeforePrint(band); };

    montaTotais(ppReport1.groups[3].footer);
    ppReport1.groups[3].footer.beforePrint = [this](Band &) { ppGroupFooterTotaisBeforePrint(); };
    montaAprovacao(ppReport1.groups[2].footer);
    ppReport1.groups[2].footer.beforePrint = [this](Band &) { ppGroupFooterAprovacaoBeforePrint(); };
    montaCondicoesFornecimento(ppReport1.groups[0].footer);
    ppReport1.groups[0].footer.beforePrint = [this](Band &) { ppGroupFooterCondicoesBeforePrint(); };
    montaRodape(ppReport1.pageFooter);
}

// Adds a caption and records it with its three texts in rotulos_, from which ppReport1BeforePrint
// puts it in the document's language on each run. The Portuguese text is just the starting value.
// A caption added with addLabel instead is left alone by that loop, which suits those that are the
// same in all three languages or are set by a handler.
Label &OrderDocument::rotulo(Band &band, const QRectF &rect, Texts texts, qreal pontos, bool negrito)
{
    Label &label = band.addLabel(rect, texts.pt);
    label.style.font = design::font(pontos, negrito);
    // The texts are moved away here, so the Portuguese caption has to be taken from them before
    // this line.
    rotulos_.push_back({&label, std::move(texts)});
    return label;
}

void OrderDocument::montaCabecalho(Band &band)
{
    band.height = 82;
    ppImageLogo = &band.add<report::Image>(QRectF(0, 0, 45, 22), QStringLiteral("ppImageLogo"));
    ppImageLogo->fit = report::Image::Fit::KeepAspect;

    rotulo(band, {48, 0, 40, kLinha}, {"Faturar para:", "Facturar a:", "Bill to:"});
    design::field(band, {48, 4, 92, 4.5}, "EMPRESA", 9).style.font = design::font(9, true);
    design::field(band, {48, 8.5, 92, kLinha}, "EMP_ENDERECO");
    design::field(band, {48, 12.5, 92, kLinha}, "EMP_MUNICIPIO");
    design::field(band, {48, 16.5, 92, kLinha}, "EMP_FONE_FAX");
    // Not made with rotulo: this caption depends on the company's country and not on the language,
    // and is set again for each order.
    ppLblTituloCnpjEmpresa = &band.addLabel({48, 20.5, 12, kLinha}, tituloRegistro(false));
    ppLblTituloCnpjEmpresa->style.font = design::font(8, true);
    // A label and not a field, because the number goes through the mask before it is shown; the
    // order header's handler fills it.
    ppLblCnpjEmpresa = &band.addLabel({60, 20.5, 36, kLinha}, {}, QStringLiteral("EMP_CNPJ"));
    ppLblCnpjEmpresa->style.font = design::font(8);
    // This assignment replaces the whole list, so it has to run before montaFornecedor, which
    // appends the supplier's items to it. In the other order those items would drop out and stay
    // visible for a Paraguayan company.
    soBrasil_ = {&band.addLabel({97, 20.5, 9, kLinha}, QStringLiteral("I.E.:")),
                 &design::field(band, {106, 20.5, 34, kLinha}, "EMP_IE")};
    soBrasil_[0]->style.font = design::font(8, true);

    design::frame(band, {142, 0, kLargura - 142, 22});
    rotulo(band, {142, 2, kLargura - 142, 5}, {"Ordem de Compra Nº", "Orden de Compra Nº", "Purchase Order No."}, 10)
        .style.alignment = Qt::AlignHCenter | Qt::AlignTop;
    design::field(band, {142, 8, kLargura - 142, 7}, "ORDEM_COMPRA", 14, Qt::AlignHCenter).style.font = design::font(14, true);
    rotulo(band, {144, 16.5, 16, kLinha}, {"Emissão:", "Emisión:", "Issued:"});
    design::field(band, {160, 16.5, 35, kLinha}, "DATA_EMISSAO");

    montaFornecedor(band);

    const Texts frete{"Frete:", "Flete:", "Freight:"};
    rotulo(band, {0, 54, 28, kLinha}, frete);
    design::field(band, {28, 54, 70, kLinha}, "TIPO_FRETE");
    rotulo(band, {100, 54, 33, kLinha}, {"Moeda:", "Moneda:", "Currency:"});
    design::field(band, {133, 54, 64, kLinha}, "DESCRICAO_MOEDA");
    rotulo(band, {0, 58.5, 28, kLinha}, {"Prazo de Entrega:", "Plazo de Entrega:", "Delivery:"});
    // Filled by previsao(), which joins the days and the date in one text.
    ppLblPrevisao = &band.addLabel({28, 58.5, 70, kLinha}, {}, QStringLiteral("PREVISAO"));
    ppLblPrevisao->style.font = design::font(8);
    rotulo(band, {100, 58.5, 33, kLinha}, {"Processo de Compra:", "Proceso de Compra:", "Purchase Process:"});
    design::field(band, {133, 58.5, 64, kLinha}, "PROCESSO");

    rotulo(band, {0, 63, 28, kLinha}, {"Local de Entrega:", "Lugar de Entrega:", "Deliver to:"});
    design::field(band, {28, 63, 169, kLinha}, "DESCRICAO_LOCAL");
    design::field(band, {28, 67.5, 100, kLinha}, "ENDERECO_ENTREGA");
    design::field(band, {130, 67.5, 67, kLinha}, "BAIRRO_ENTREGA");
    design::field(band, {28, 72, 25, kLinha}, "CEP_ENTREGA");
    design::field(band, {55, 72, 70, kLinha}, "CIDADE_ENTREGA");
    design::field(band, {127, 72, 10, kLinha}, "UF_ENTREGA");

    rotulo(band, {0, 77, 28, kLinha}, {"Observação:", "Observación:", "Notes:"});
    design::memo(band, {28, 77, kLargura - 28, kLinha}, "OBSERVACAO");
}

void OrderDocument::montaFornecedor(Band &band)
{
    design::frame(band, {0, 25, kLargura, 27});
    // Places two caption and value pairs on one line of the supplier's frame. The left value runs
    // from 22 to 132 mm and the right one from 148 to 196.3 mm, 1 mm inside the frame's edge.
    auto linhaFornecedor = [&](qreal y, Texts esquerda, const char *campoEsquerda, Texts direita,
                               const char *campoDireita) {
        rotulo(band, {2, y, 20, kLinha}, std::move(esquerda));
        design::field(band, {22, y, 110, kLinha}, campoEsquerda);
        rotulo(band, {134, y, 14, kLinha}, std::move(direita));
        design::field(band, {148, y, kLargura - 149, kLinha}, campoDireita);
    };
    rotulo(band, {2, 26, 20, kLinha}, {"Fornecedor:", "Proveedor:", "Supplier:"});
    design::field(band, {22, 26, kLargura - 24, kLinha}, "FORNECEDOR").style.font = design::font(8, true);
    linhaFornecedor(30.5, {"Endereço:", "Dirección:", "Address:"}, "FOR_ENDERECO", {"Cidade:", "Ciudad:", "City:"},
                    "FOR_CIDADE");
    ppLblTituloCnpjFornecedor = &band.addLabel({2, 35, 20, kLinha}, tituloRegistro(false));
    ppLblCnpjFornecedor = &band.addLabel({22, 35, 50, kLinha}, {}, QStringLiteral("FOR_CGC"));
    ppLblCnpjFornecedor->style.font = design::font(8);
    auto &ie = band.addLabel({74, 35, 10, kLinha}, QStringLiteral("I.E.:"));
    auto &cep = band.addLabel({134, 35, 14, kLinha}, QStringLiteral("Cep:"));
    for (Label *l : {ppLblTituloCnpjFornecedor, &ie, &cep})
        l->style.font = design::font(8, true);
    // Appends to the items montaCabecalho has already listed, so company and supplier data are
    // shown or hidden together by one call.
    soBrasil_.insert(soBrasil_.end(), {&ie, &design::field(band, {84, 35, 48, kLinha}, "FOR_INSCRICAO_ESTADUAL"), &cep,
                                       &design::field(band, {148, 35, kLargura - 149, kLinha}, "FOR_CEP")});
    linhaFornecedor(39.5, {"Vendedor(a):", "Vendedor(a):", "Salesperson:"}, "NOME_VENDEDOR",
                    {"Fone:", "Teléfono:", "Phone:"}, "FOR_FONE");
    linhaFornecedor(44, {"E-Mail:", "E-Mail:", "E-Mail:"}, "E_MAIL_FORNECEDOR", {"Fax:", "Fax:", "Fax:"}, "FOR_FAX");
}

void OrderDocument::montaCondicoes(Band &band)
{
    band.height = 5;
    rotulo(band, {0, 0.5, 38, kLinha}, {"Condições de Pagamento:", "Condiciones de Pago:", "Payment Terms:"});
    design::memo(band, {38, 0.5, kLargura - 38, kLinha}, "CONDICAO_PAGAMENTO");
}

// Dates and amounts go in two memos side by side, filled by ppGroupHeaderParcelasBeforePrint with
// one line per instalment. They need the same font and line count, or an amount would no longer
// stand beside its date.
void OrderDocument::montaParcelas(Band &band)
{
    band.height = 9;
    // Kept out of rotulos_ because its caption also depends on diasVencimento_, not on the
    // language alone.
    ppLblDataVencimento = &band.addLabel({38, 0, 30, kLinha}, {}, QStringLiteral("ppLblDataVencimento"));
    ppLblDataVencimento->style.font = design::font(8, true);
    rotulo(band, {70, 0, 30, kLinha}, {"Valor", "Valor", "Amount"}).style.alignment = Qt::AlignRight | Qt::AlignTop;
    ppDBDataVencimento = &band.add<Memo>(QRectF(38, 4, 30, kLinha), QStringLiteral("ppDBDataVencimento"));
    ppDBValorParcela = &band.add<Memo>(QRectF(70, 4, 30, kLinha), QStringLiteral("ppDBValorParcela"));
    ppDBValorParcela->style.alignment = Qt::AlignRight | Qt::AlignTop;
}

namespace {

struct Coluna {
    qreal x, largura;
    // Null for the sequence column, which has no field behind it and is numbered as the items
    // print.
    const char *campo;
    Texts titulo;
    Qt::Alignment alinhamento;
};

// Used for both the headings and the item line, so a change here moves the two together. The
// sequence must stay the first entry, because montaItem reads its position from index 0. Positions
// are in mm; the last column runs from 184 to the right edge and so is 13.3 mm wide.
const Coluna colunasItens[] = {
    {0, 7, nullptr, {"SEQ.", "SEC.", "SEQ."}, Qt::AlignLeft},
    {7, 14, "QUANTIDADE", {"QTDE", "CANT.", "QTY"}, Qt::AlignRight},
    {22, 8, "UNIDADE_MEDIDA", {"UND", "UND", "UNIT"}, Qt::AlignLeft},
    {30, 19, "CODIGO_MATERIAL", {"COD. INTERNO", "COD. INTERNO", "ITEM CODE"}, Qt::AlignLeft},
    {50, 58, "MATERIAL", {"PRODUTO", "PRODUCTO", "PRODUCT"}, Qt::AlignLeft},
    {109, 18, "MARCA", {"MARCA", "MARCA", "BRAND"}, Qt::AlignLeft},
    {128, 24, "VALOR_UNITARIO", {"VALOR UNITÁRIO", "VALOR UNITARIO", "UNIT PRICE"}, Qt::AlignRight},
    {153, 9, "PERCENTUAL_IPI", {"IPI", "IPI", "IPI"}, Qt::AlignRight},
    {163, 10, "VALOR_ICMS_ST", {"ST", "ST", "ST"}, Qt::AlignRight},
    {174, 9, "PERCENTUAL_ICMS", {"ICMS", "ICMS", "ICMS"}, Qt::AlignRight},
    {184, kLargura - 184, "VALOR", {"TOTAL", "TOTAL", "TOTAL"}, Qt::AlignRight},
};

} // namespace

void OrderDocument::montaTitulosItens(Band &band)
{
    band.height = 6;
    for (const Coluna &c : colunasItens)
        rotulo(band, {c.x, 1, c.largura, kLinha}, c.titulo, 7).style.alignment = c.alinhamento | Qt::AlignTop;
    design::rule(band, 0, 5.5, kLargura, 5.5);
}

void OrderDocument::montaItem(Band &band)
{
    band.height = 4;
    // A label, numbered by ppDetailBand1BeforePrint, stands in the column that has no field.
    ppLblSequencia = &band.addLabel({colunasItens[0].x, 0.3, colunasItens[0].largura, kLinha}, {},
                                    QStringLiteral("ppLblSequencia"));
    ppLblSequencia->style.font = design::font(7);
    for (const Coluna &c : colunasItens) {
        if (!c.campo)
            continue;
        // The material's description is a memo because it may not fit on one line of its 58 mm.
        if (QLatin1String(c.campo) == QLatin1String("MATERIAL"))
            design::memo(band, {c.x, 0.3, c.largura, 3.5}, c.campo, 7);
        else
            design::field(band, {c.x, 0.3, c.largura, kLinha}, c.campo, 7, c.alinhamento);
    }
}

void OrderDocument::montaSolicitacao(Band &band)
{
    // Just the starting height, enough for the two lines that do not depend on the row;
    // ppDetailBand2BeforePrint sets it again for each requisition.
    band.height = 7;
    // Adds a caption with its value right after it: the first call puts the caption at 10 to 31 mm
    // and the value at 31 to 53 mm. It returns both pointers, so that a caller can keep those it
    // will change or hide later.
    auto par = [&](qreal x, qreal y, qreal larguraRotulo, Texts texto, const char *nome, qreal largura) {
        Label &l = rotulo(band, {x, y, larguraRotulo, 3.5}, std::move(texto), 6.5);
        FieldText &f = design::field(band, {x + larguraRotulo, y, largura, 3.5}, nome, 6.5);
        // The report's own source is the order's items, so each value here has to be pointed at
        // the requisitions instead.
        f.source = &ppDBPipeline2;
        return std::pair<Label *, FieldText *>(&l, &f);
    };
    par(10, 0, 21, {"Solicitação:", "Solicitud:", "Requisition:"}, "SOLICITACAO", 22);
    par(55, 0, 16, {"Quantidade:", "Cantidad:", "Quantity:"}, "QUANTIDADE", 18);
    // 91 mm plus the 17 mm caption is 108, so the value takes what is left up to the right margin.
    par(91, 0, 17, {"Obj. Custo:", "Obj. Costo:", "Cost Object:"}, "OBJETO", kLargura - 108);
    // Only the caption is kept, as ppReport1BeforePrint replaces it when the chart of accounts is
    // unified.
    ppLblEmpenho = par(10, 3.5, 21, {"Empenho:", "Compromiso:", "Commitment:"}, "EMPENHO", 59).first;
    par(91, 3.5, 17, {"Solicitante:", "Solicitante:", "Requester:"}, "NOME_SOLICITANTE", kLargura - 108);
    std::tie(ppLblAprovadoPor, ppDBAprovadoPor) =
        par(10, 7, 38, {"Aprovado Eletronicamente por:", "Aprobado Electrónicamente por:", "Approved Electronically by:"},
            "APROV_ELETRONICAMENTE_POR", 80);
    // Placed below the approval line at 7 mm; when that line is hidden, ppDetailBand2BeforePrint
    // moves the observation up into its place.
    ppLblObservacaoSolicitacao = &rotulo(band, {10, 10.5, 21, 3.5}, {"Observação:", "Observación:", "Notes:"}, 6.5);
    ppDBObservacaoSolicitacao = &design::memo(band, {31, 10.5, kLargura - 31, 3.5}, "OBSERVACAO", 6.5);
    ppDBObservacaoSolicitacao->source = &ppDBPipeline2;
}

void OrderDocument::montaTotais(Band &band)
{
    // Seven lines of 4 mm starting at 2 bring y to 30, and the total then takes 30.5 to 35 mm. One
    // more entry in the table needs 4 mm more here.
    band.height = 36;
    design::rule(band, 0, 0.5, kLargura, 0.5);
    const struct {
        const char *campo;
        Texts rotulo;
    } totais[] = {
        {"TOTAL_ITEM", {"Sub Total:", "Sub Total:", "Subtotal:"}},
        {"FRETE", {"Frete:", "Flete:", "Freight:"}},
        {"TOTAL_IPI", {"IPI:", "IPI:", "IPI:"}},
        {"TOTAL_ST", {"ST:", "ST:", "ST:"}},
        {"TOTAL_ICMS", {"ICMS:", "ICMS:", "ICMS:"}},
        {"VALOR_DESCONTO", {"Descontos:", "Descuentos:", "Discounts:"}},
        {"VALOR_ACRESCIMO", {"Acréscimos:", "Recargos:", "Surcharges:"}},
    };
    qreal y = 2;
    for (const auto &t : totais) {
        rotulo(band, {140, y, 30, kLinha}, t.rotulo).style.alignment = Qt::AlignRight | Qt::AlignTop;
        design::field(band, {170, y, kLargura - 170, kLinha}, t.campo, 8, Qt::AlignRight);
        y += kLinha;
    }
    // The caption is replaced for each order by ppGroupFooterTotaisBeforePrint, according to the
    // currency.
    ppLblTotal = &band.addLabel({140, y + 0.5, 30, 4.5}, QStringLiteral("Total:"), QStringLiteral("ppLblTotal"));
    ppLblTotal->style.font = design::font(9, true);
    ppLblTotal->style.alignment = Qt::AlignRight | Qt::AlignTop;
    design::field(band, {170, y + 0.5, kLargura - 170, 4.5}, "VALOR_TOTAL_ORDEM", 9, Qt::AlignRight).style.font =
        design::font(9, true);
}

// Builds two alternative layouts over the same area: lines to sign by hand, and the names of the
// buyer and of who approved electronically. Each item belongs to one of two lists, and
// ppGroupFooterAprovacaoBeforePrint shows one list and hides the other. An item added here but
// left out of both lists would print with either layout.
void OrderDocument::montaAprovacao(Band &band)
{
    band.height = 18;
    Label &data = band.addLabel({10, 5, 40, kLinha}, QStringLiteral("       /       /           "));
    data.style.alignment = Qt::AlignHCenter | Qt::AlignTop;
    assinaturaManual_.push_back(&data);
    const struct {
        qreal x;
        Texts texto;
    } assinaturas[] = {
        {10, {"Data", "Fecha", "Date"}},
        {75, {"Gerente", "Gerente", "Manager"}},
        {140, {"Aprovação", "Aprobación", "Approval"}},
    };
    for (const auto &a : assinaturas) {
        Label &l = rotulo(band, {a.x, 11, 45, kLinha}, a.texto, 8, false);
        l.style.alignment = Qt::AlignHCenter | Qt::AlignTop;
        // The stroke lies at 10.5 mm, just above its caption at 11, and spans the same 45 mm.
        auto &traco = band.add<report::Line>({});
        traco.line = QLineF(a.x, 10.5, a.x + 45, 10.5);
        assinaturaManual_.insert(assinaturaManual_.end(), {&l, &traco});
    }
    aprovacaoEletronica_ = {
        &rotulo(band, {0, 2, 25, kLinha}, {"Comprador(a):", "Comprador(a):", "Buyer:"}),
        &design::field(band, {25, 2, 100, kLinha}, "FANTASIA"),
        &rotulo(band, {0, 6.5, 75, kLinha},
                {"Ordem de Compra Aprovada Eletronicamente por: ", "Orden de Compra Aprobada Electrónicamente por: ",
                 "Purchase Order Approved Electronically by: "}),
        &design::memo(band, {75, 6.5, kLargura - 75, kLinha}, "USUARIO_APROVACAO"),
    };
}

void OrderDocument::montaCondicoesFornecimento(Band &band)
{
    band.height = 12;
    rotulo(band, {0, 2, kLargura, kLinha},
           {"LER COM ATENÇÃO AS CONDIÇÕES GERAIS DE FORNECIMENTO",
            "LEA CON ATENCIÓN LAS CONDICIONES GENERALES DE SUMINISTRO",
            "READ CAREFULLY THE GENERAL CONDITIONS OF SUPPLY"})
        .style.alignment = Qt::AlignHCenter | Qt::AlignTop;
    // The frame starts 0.5 mm above the memo and is 1 mm higher than one line of it.
    // ppGroupFooterCondicoesBeforePrint keeps that same 1 mm when it fits the frame to the text.
    ppShapeCondicoes = &band.add<report::Shape>(QRectF(0, 6.5, kLargura, 5), QStringLiteral("ppShapeCondicoes"));
    ppMemoCondicoes = &band.add<Memo>(QRectF(2, 7, kLargura - 4, kLinha), QStringLiteral("ppMemoCondicoes"));
    ppMemoCondicoes->style.font = design::font(7);
}

void OrderDocument::montaRodape(Band &band)
{
    band.height = 6;
    design::rule(band, 0, 0.5, kLargura, 0.5);
    rotulo(band, {0, 1.5, 80, kLinha},
           {"Tavolin - Compra de Suprimentos", "Tavolin - Compra de Suministros", "Tavolin - Supplies Purchasing"}, 7,
           false);
    auto &quando = band.add<report::DateTimeText>(QRectF(70, 1.5, 60, kLinha), QStringLiteral("ppSystemVariable1"));
    quando.style.font = design::font(7);
    quando.style.alignment = Qt::AlignHCenter | Qt::AlignTop;
    auto &pagina = band.add<report::PageNumber>(QRectF(147, 1.5, kLargura - 147, kLinha),
                                                QStringLiteral("ppSystemVariable2"));
    pagina.style.font = design::font(7);
    pagina.style.alignment = Qt::AlignRight | Qt::AlignTop;
    pagina.format = QStringLiteral("%1");
}

namespace {

// The orders of `ano` under IN-list `chave` (only `numero` unless it is 0).
void abreOrdens(db::Query &q, int chave, qint64 numero, int ano)
{
    // Closed first, so that the new parameters take effect when it opens again.
    q.close();
    q.paramByName(QStringLiteral("chave")).setValue(db::Value(chave));
    q.paramByName(QStringLiteral("numero")).setValue(db::Value(numero));
    q.paramByName(QStringLiteral("ano")).setValue(db::Value(ano));
    q.open();
    // Both queries opened through here return QUANTIDADE, so its format can be set in one place.
    q.fieldByName(QStringLiteral("QUANTIDADE")).setDisplayFormat(-1, true);
}

} // namespace

// Loads the orders and the requisitions with the same three parameters, so the two sets cover the
// same orders. It has to run before the report prints. The formats set here hold for any currency;
// those of the amounts wait for each order's header, where the currency is known.
void OrderDocument::abre(int chave, qint64 numero, int ano)
{
    abreOrdens(Q_Relatorio, chave, numero, ano);
    Q_Relatorio.fieldByName(QStringLiteral("VALOR_UNITARIO")).setDisplayFormat(5, true);
    for (const char *nome : {"PERCENTUAL_IPI", "PERCENTUAL_ICMS"})
        Q_Relatorio.fieldByName(QLatin1String(nome)).setDisplayFormat(2, true);
    // The mask is read only when there is an order to print.
    if (!Q_Relatorio.isEmpty())
        mascaraCnpj_ = runtime::ValorConfiguracao(QStringLiteral("mascara_cnpj")).toString();
    abreOrdens(Q_Solicitacao, chave, numero, ano);
    // Must follow the opening of Q_Solicitacao, because the index holds row numbers of that
    // result.
    indexaSolicitacoes();
}

// The requisitions of every item of the document are read at once and shown
// item by item.
void OrderDocument::indexaSolicitacoes()
{
    // Builds a map from "order/material" to a range of rows, the end being one past the last. Rows
    // 0 and 1 of item "15/300" followed by row 2 of "15/410" give {0, 2} and {2, 3}. Clearing
    // first drops the ranges of an earlier document.
    solicitacoesDoItem_.clear();
    // The column positions are looked up once, outside the loop over the rows.
    const int ordem = Q_Solicitacao.fieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA")).index();
    const int material = Q_Solicitacao.fieldByName(QStringLiteral("CODIGO_MATERIAL")).index();
    for (int linha = 0; linha < Q_Solicitacao.recordCount(); ++linha) {
        const QString item = Q_Solicitacao.rowValue(linha, ordem).toString() + QLatin1Char('/') +
                             Q_Solicitacao.rowValue(linha, material).toString();
        auto faixa = solicitacoesDoItem_.find(item);
        if (faixa == solicitacoesDoItem_.end())
            solicitacoesDoItem_.insert(item, {linha, linha + 1});
        else
            faixa->second = linha + 1;
    }
}

void OrderDocument::ppReport1BeforePrint()
{
    // The language is read again at each run, so a document kept open follows a change of language
    // the next time it prints.
    idioma_ = ui::TranslationDispatcher::instance().language();
    // Has to come before the caption of ppLblEmpenho is set below, because that label is also in
    // rotulos_ and would get its default text back.
    for (const Rotulo &r : rotulos_)
        r.label->caption = r.texts.in(idioma_);
    ppLblDataVencimento->caption = diasVencimento_ ? Texts{"Dias Vencimento", "Días Vencimiento", "Days to Due"}.in(idioma_)
                                                   : Texts{"Data Vencimento", "Fecha Vencimiento", "Due Date"}.in(idioma_);
    if (ppImageLogo->visible && !logoCarregado_) {
        // The image keeps its bytes, so later runs of this object do not read the logo again.
        logoCarregado_ = true;
        if (const auto logo = runtime::LogotipoEmpresa()) {
            QBuffer png(&ppImageLogo->bytes);
            png.open(QIODevice::WriteOnly);
            logo->save(&png, "PNG");
        }
    }
    planoContasUnificado_ =
        runtime::ValorConfiguracao(QStringLiteral("plano_contas_unificado")).toString() == QLatin1String("1");
    // With a unified chart of accounts the same value is presented as a ledger account and not as
    // a commitment.
    ppLblEmpenho->caption = planoContasUnificado_
                                ? Texts{"Conta Contábil:", "Cuenta Contable:", "Ledger Account:"}.in(idioma_)
                                : Texts{"Empenho:", "Compromiso:", "Commitment:"}.in(idioma_);
}

// Each order in its company's conventions: the tax captions and the
// requisitions by country, the amounts by currency.
void OrderDocument::ppGroupHeaderOrdemBeforePrint()
{
    // Item numbers start again at 1 in each order.
    sequencia_ = 0;
    db::Query &q = ppDBPipeline1.current();
    const bool paraguai = q.fieldByName(QStringLiteral("CODIGO_PAIS_EMPRESA")).asInteger() == kParaguai;
    // Both captions follow the country of the buying company, the supplier's included.
    ppLblTituloCnpjEmpresa->caption = ppLblTituloCnpjFornecedor->caption = tituloRegistro(paraguai);
    mostra(soBrasil_, !paraguai);
    // mostraSolicitacoesDoItem reads this flag later to decide whether the item has any rows to
    // show.
    ppReport1.subDetails[0].detail.visible = !paraguai;
    // Kept in a member because the instalments, printed in a later header of the same order, use
    // the same number of decimals.
    casasValor_ = purchasing::casasDaMoeda(q.fieldByName(QStringLiteral("DESCRICAO_MOEDA")).asString());
    for (const char *nome : camposValor)
        q.fieldByName(QLatin1String(nome)).setDisplayFormat(casasValor_, true);
    ppLblPrevisao->caption = previsao(q);
    ppLblCnpjEmpresa->caption = aplicaMascara(mascaraCnpj_, q.fieldByName(QStringLiteral("EMP_CNPJ")).asString());
    ppLblCnpjFornecedor->caption = aplicaMascara(mascaraCnpj_, q.fieldByName(QStringLiteral("FOR_CGC")).asString());
}

// Runs the payment query for the current order's process and supplier and turns its rows into two
// texts. Instalments due in 30 and 60 days give "30" and "60" on separate lines, with the two
// amounts on the matching lines of the other memo. When there are none, both memos are emptied, so
// nothing remains from the order before.
void OrderDocument::ppGroupHeaderParcelasBeforePrint()
{
    db::Query &q = ppDBPipeline1.current();
    Q_PagamentoCompra.close();
    for (const char *nome : {"ANO_PROCESSO", "NUMERO_PROCESSO", "CODIGO_FORNECEDOR"})
        Q_PagamentoCompra.paramByName(QLatin1String(nome)).setValue(q.fieldByName(QLatin1String(nome)).value());
    Q_PagamentoCompra.open();
    const FormatSettings &fs = FormatSettings::current();
    QStringList vencimentos, valores;
    for (Q_PagamentoCompra.first(); !Q_PagamentoCompra.eof(); Q_PagamentoCompra.next()) {
        // The same flag chose the heading in ppReport1BeforePrint, so heading and values agree on
        // days or dates.
        vencimentos << (diasVencimento_ ? Q_PagamentoCompra.fieldByName(QStringLiteral("DIAS")).asString()
                                        : fs.date(Q_PagamentoCompra.fieldByName(QStringLiteral("DATA_VENCIMENTO")).asDate()));
        valores << fs.decimal(Q_PagamentoCompra.fieldByName(QStringLiteral("VALOR_PARCELA")).asString(), casasValor_,
                              true);
    }
    ppDBDataVencimento->text = vencimentos.join(QLatin1Char('\n'));
    ppDBValorParcela->text = valores.join(QLatin1Char('\n'));
}

// "12 Dia(s) (30/12/2026)", in the document's language.
QString OrderDocument::previsao(db::Query &q) const
{
    const db::Field &dias = q.fieldByName(QStringLiteral("DIAS_PREVISAO"));
    // Without a number of days the text is empty, and nothing is printed beside the delivery
    // caption.
    if (dias.isNull())
        return {};
    // The three values go in one arg() call, which replaces them in a single pass, so a percent
    // sign inside one of them is not taken for a placeholder.
    return QStringLiteral("%1 %2 (%3)")
        .arg(dias.asString(), Texts{"Dia(s)", "Día(s)", "Day(s)"}.in(idioma_),
             FormatSettings::current().date(q.fieldByName(QStringLiteral("DATA_PREVISAO")).asDate()));
}

void OrderDocument::ppDetailBand1BeforePrint()
{
    // Counts up from the 0 set by the order header, so each call takes a number: a second call for
    // the same item would leave a gap.
    ppLblSequencia->caption = QString::number(++sequencia_);
}

void OrderDocument::mostraSolicitacoesDoItem()
{
    db::Query &q = ppDBPipeline1.current();
    // The key must be put together exactly as in indexaSolicitacoes, with the order's number, a
    // slash and the material's code. An item that is not in the index gets the empty range {0, 0}.
    const auto faixa = solicitacoesDoItem_.value(q.fieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA")).asString() +
                                                     QLatin1Char('/') +
                                                     q.fieldByName(QStringLiteral("CODIGO_MATERIAL")).asString(),
                                                 {0, 0});
    // When requisitions are hidden for this company the range is emptied as well, so the
    // sub-detail has no rows to go through.
    if (ppReport1.subDetails[0].detail.visible)
        ppDBPipeline2.limita(faixa.first, faixa.second);
    else
        ppDBPipeline2.limita(0, 0);
}

// "Aprovado Eletronicamente por:" only when someone else approved it, and the
// observation only when there is one.
void OrderDocument::ppDetailBand2BeforePrint(Band &band)
{
    db::Query &s = ppDBPipeline2.current();
    const bool aprovado = !s.fieldByName(QStringLiteral("APROV_ELETRONICAMENTE_POR")).asString().isEmpty();
    const bool observacao = !s.fieldByName(QStringLiteral("OBSERVACAO")).isNull();
    // Set for both outcomes, since the same band prints one requisition after another and would
    // keep the state of the last.
    ppLblAprovadoPor->visible = ppDBAprovadoPor->visible = aprovado;
    const qreal y = aprovado ? 10.5 : 7;
    ppLblObservacaoSolicitacao->rect.moveTop(y);
    ppDBObservacaoSolicitacao->rect.moveTop(y);
    ppLblObservacaoSolicitacao->visible = ppDBObservacaoSolicitacao->visible = observacao;
    // The band ends right after its last visible line: 7 mm with neither extra, 10.5 mm with just
    // one of them, 14 mm with both. With the observation alone, its line starts at 7 and ends at
    // 10.5.
    band.height = observacao ? y + 3.5 : y;
}

void OrderDocument::ppGroupFooterTotaisBeforePrint()
{
    ppLblTotal->caption = textoDaMoeda(ppDBPipeline1.current().fieldByName(QStringLiteral("DESCRICAO_MOEDA")).asString());
}

void OrderDocument::ppGroupFooterAprovacaoBeforePrint()
{
    // A name made of blanks counts as no electronic approval, and the order then prints the lines
    // to sign by hand.
    const bool eletronica =
        !ppDBPipeline1.current().fieldByName(QStringLiteral("USUARIO_APROVACAO")).asString().trimmed().isEmpty();
    mostra(assinaturaManual_, !eletronica);
    mostra(aprovacaoEletronica_, eletronica);
}

// The special conditions of the order's materials replace the company's
// general ones; the frame follows the list's height.
void OrderDocument::ppGroupFooterCondicoesBeforePrint()
{
    db::Query &q = ppDBPipeline1.current();
    const db::Value empresa = q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value();
    Q_CondicaoFE.close();
    Q_CondicaoFE.paramByName(QStringLiteral("codigo_empresa")).setValue(empresa);
    Q_CondicaoFE.paramByName(QStringLiteral("ano")).setValue(q.fieldByName(QStringLiteral("ANO_ORDEM_COMPRA")).value());
    Q_CondicaoFE.paramByName(QStringLiteral("numero"))
        .setValue(q.fieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA")).value());
    Q_CondicaoFE.open();
    db::Query *condicoes = &Q_CondicaoFE;
    // An order without special conditions falls back on those registered for its company; the two
    // lists are not mixed.
    if (Q_CondicaoFE.isEmpty()) {
        Q_CondicaoF.close();
        Q_CondicaoF.paramByName(QStringLiteral("codigo_empresa")).setValue(empresa);
        Q_CondicaoF.open();
        condicoes = &Q_CondicaoF;
    }
    QStringList linhas;
    for (condicoes->first(); !condicoes->eof(); condicoes->next())
        linhas << condicoes->fieldByName(QStringLiteral("CONDICAO")).asString();
    // The text has to be set before the height is worked out, because the number of lines is
    // counted from it.
    ppMemoCondicoes->text = linhas.join(QLatin1Char('\n'));
    // The font's line spacing comes in pixels and is turned into mm, the unit of the band's
    // measures.
    const qreal entrelinha = report::Style(ppMemoCondicoes->style.font).metrics.lineSpacing() * report::Style::mmPerPixel();
    // At least one line of 4 mm is kept, so an empty list still gets a 5 mm frame. If the spacing
    // were 3 mm, ten lines would give 30 mm of text and a frame of 31.
    const qreal altura = std::max<qreal>(kLinha, ppMemoCondicoes->lines({}).size() * entrelinha);
    ppShapeCondicoes->rect.setHeight(altura + 1);
}
