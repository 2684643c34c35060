/*
 * Builds and fills the printed consumption history, one requisition after another. The constructor
 * lays out the bands once: the requisition itself, then sub-details for consumption, last
 * purchases and open requests. abre loads the requisitions, and before each one is printed
 * antesDaSolicitacao fills the labels and reopens the material queries that the sub-details read.
 * The labels it fills are kept as pointers from the layout step, so the layout must be complete
 * before printing starts.
 */
#include "purchasing/consumption_history/TF_Rel_Historico_Consumo_Compras.h"

#include "framework/QueryDataSource.h"
#include "platform/format/format_settings.h"

using namespace tavolin;
using namespace tavolin::report;

namespace {

// Height of one line of text, shared by captions and fields so that those on the same row line up.
constexpr qreal kLinha = 5;

QFont negrito(qreal pontos = 8)
{
    return Printable::defaultFont(pontos, true);
}

// A caption and a field of the band's rows beside it.
void rotuloECampo(Band &band, qreal x, qreal y, qreal larguraRotulo, qreal larguraCampo, const QString &rotulo,
                  const QString &campo)
{
    band.addLabel({x, y, larguraRotulo, kLinha}, rotulo).style.font = negrito();
    // The field is named after the column it shows, which is what lets the layout find it again by
    // that name to change its alignment.
    band.addField({x + larguraRotulo, y, larguraCampo, kLinha}, campo, campo);
}

QString quantidade(double valor)
{
    return FormatSettings::current().number(valor, 2, true);
}

} // namespace

// Both data sources refer to queries inside dados, so dados has to be constructed before them and
// has to outlive them.
TF_Rel_Historico_Consumo_Compras::TF_Rel_Historico_Consumo_Compras()
    : compras_(std::make_unique<QueryDataSource>(dados.Q_Ultima_Compra)),
      pedidos_(std::make_unique<QueryDataSource>(dados.Q_Ultimo_Pedido))
{
    report().name = QStringLiteral("Solicitação de Compras");
    QRLabel1->caption = QStringLiteral("Solicitação de Compras");
    setSource(std::make_unique<QueryDataSource>(dados.Q_Relatorio));
    setPreviewZoom(80);
    // Each requisition on a page of its own.
    Group porSolicitacao;
    // A new page starts whenever the key changes. This relies on rows with the same key being
    // adjacent, which the ordering of Q_Relatorio by key position provides.
    porSolicitacao.field = QStringLiteral("SEQUENCIAL_SOLICITACAO");
    porSolicitacao.newPage = true;
    report().groups.push_back(std::move(porSolicitacao));
    // Sub-details print in the order they are added, and the heading of the purchases and that of
    // the requests each sit in the footer of the block before. Changing the order of these calls
    // would put the headings over the wrong rows.
    montaSolicitacao();
    montaConsumo();
    montaCompras();
    montaPedidos();
}

void TF_Rel_Historico_Consumo_Compras::abre(const std::vector<qint64> &chaves)
{
    // Only the requisitions are loaded here; the material queries wait for antesDaSolicitacao,
    // since their parameters come from the current row.
    dados.abreRelatorio(chaves);
}

// The requisition, ending with its observation, which may grow.
void TF_Rel_Historico_Consumo_Compras::montaSolicitacao()
{
    Band &b = report().detail;
    b.height = 48;
    rotuloECampo(b, 0, 1, 22, 168, "Empresa:", "RAZAO_SOCIAL");
    b.addLabel({0, 7, 22, kLinha}, "Solicitação:").style.font = negrito();
    // Created without text and kept as a pointer, because year and number are two fields that
    // antesDaSolicitacao joins into one caption.
    lblSolicitacao = &b.addLabel({22, 7, 40, kLinha}, {}, "lblSolicitacao");
    rotuloECampo(b, 70, 7, 22, 98, "Solicitante:", "SOLICITANTE");
    rotuloECampo(b, 0, 13, 22, 20, "Material:", "CODIGO_MATERIAL");
    b.addField({44, 13, 146, kLinha}, "MATERIAL", "MATERIAL");
    rotuloECampo(b, 0, 19, 22, 70, "Grupo:", "GRUPO");
    rotuloECampo(b, 100, 19, 16, 74, "Família:", "FAMILIA");
    rotuloECampo(b, 0, 25, 22, 35, "Data:", "DATA");
    rotuloECampo(b, 62, 25, 33, 22, "Data de Necessidade:", "PREVISAO_ENTREGA");
    rotuloECampo(b, 125, 25, 20, 24, "Quantidade:", "QUANTIDADE");
    report().detail.find<FieldText>("QUANTIDADE")->style.alignment = Qt::AlignRight | Qt::AlignTop;
    b.addField({171, 25, 19, kLinha}, "CODIGO_UNIDADE_MEDIDA", "CODIGO_UNIDADE_MEDIDA");
    rotuloECampo(b, 0, 31, 24, 20, "ICMS Entrada:", "ICMS_ENTRADA");
    rotuloECampo(b, 48, 31, 22, 20, "IPI Entrada:", "IPI_ENTRADA");
    rotuloECampo(b, 95, 31, 22, 20, "ICMS Saída:", "ICMS_SAIDA");
    rotuloECampo(b, 142, 31, 20, 20, "IPI Saída:", "IPI_SAIDA");
    b.addLabel({0, 37, 22, kLinha}, "Observação:").style.font = negrito();
    Memo &observacao = b.add<Memo>({22, 37, 168, 10}, "OBSERVACAO");
    observacao.field = QStringLiteral("OBSERVACAO");
    // The hook runs ahead of the requisition's band, so the sub-details printed after it already
    // find their queries on the right material.
    b.beforePrint = [this](Band &) { antesDaSolicitacao(); };
}

// The six months of consumption, then the framed figures and the heading of
// the last purchases; printed once per requisition after it.
void TF_Rel_Historico_Consumo_Compras::montaConsumo()
{
    SubDetail consumo;
    consumo.detail.height = 18;
    consumo.detail.addLabel({0, 1, 100, kLinha}, "Consumo nos últimos 6 meses").style.font = negrito();
    reConsumo = &consumo.detail.add<Memo>({0, 7, 190, 10}, "reConsumo");

    Band &quadros = consumo.footer;
    quadros.height = 34;
    // Each caption is paired with the address of the member that will point to its value label, so
    // the loop both draws the box and stores the pointer.
    const std::pair<const char *, Label **> figuras[] = {{"Média de Consumo:", &lblMediaConsumo},
                                                         {"Est. Mínimo:", &lblEstoqueMinimo},
                                                         {"Qtd Estoque:", &lblEstoque},
                                                         {"Lead Time:", &lblLeadTime}};
    // A framed box each: the caption above, the figure below it on the right.
    qreal x = 0;
    for (const auto &[rotulo, valor] : figuras) {
        quadros.add<Shape>({x, 1, 46, 12});
        quadros.addLabel({x + 1, 2, 44, kLinha}, rotulo).style.font = negrito();
        *valor = &quadros.addLabel({x + 1, 7, 44, kLinha}, {}, rotulo);
        (*valor)->style.alignment = Qt::AlignRight | Qt::AlignTop;
        // Boxes are 46 wide and start 48 apart, at 0, 48, 96 and 144; the last ends at 190, the
        // full width used by the other bands.
        x += 48;
    }
    quadros.addLabel({0, 17, 100, 6}, "3 Últimas Compras").style.font = negrito(10);
    // These titles stand over the fields placed in montaCompras, so moving a column means changing
    // its position in both methods.
    const std::pair<qreal, const char *> titulos[] = {{0, "Data"},         {22, "CNPJ / CPF"}, {55, "Fornecedor"},
                                                      {118, "Prev. Ent."}, {140, "Qtd. Req."}, {165, "Valor"}};
    for (const auto &[px, titulo] : titulos)
        quadros.addLabel({px, 25, 30, kLinha}, titulo).style.font = negrito();
    quadros.add<Line>({}).line = QLineF(0, 31, 190, 31);
    // The label and memo pointers taken above are used long after this move, so they depend on the
    // band's items staying at their addresses when the block is moved.
    report().subDetails.push_back(std::move(consumo));
}

void TF_Rel_Historico_Consumo_Compras::montaCompras()
{
    SubDetail compras;
    compras.source = compras_.get();
    compras.printIfEmpty = true; // the next block's heading is in its footer
    Band &linha = compras.detail;
    linha.height = 12;
    linha.addField({0, 1, 20, kLinha}, "DATA_ENTRADA", "DATA_ENTRADA");
    linha.addField({22, 1, 32, kLinha}, "CGC", "CGC");
    linha.addField({55, 1, 62, kLinha}, "FORNECEDOR", "FORNECEDOR");
    linha.addField({118, 1, 20, kLinha}, "PREVISAO_ENTREGA", "PREVISAO_ENTREGA");
    linha.addField({140, 1, 20, kLinha}, "QUANTIDADE", "QUANTIDADE");
    linha.addField({162, 1, 28, kLinha}, "VALOR_UNITARIO", "VALOR_UNITARIO");
    for (const char *numero : {"QUANTIDADE", "VALOR_UNITARIO"})
        linha.find<FieldText>(numero)->style.alignment = Qt::AlignRight | Qt::AlignTop;
    // The second line of each purchase starts at 6.5 and is 5 high, ending at 11.5 within the
    // band's height of 12.
    rotuloECampo(linha, 0, 6.5, 14, 60, "Contato:", "VENDEDOR");
    rotuloECampo(linha, 76, 6.5, 16, 40, "Telefone:", "FONE");
    rotuloECampo(linha, 134, 6.5, 24, 32, "Ordem Compra:", "ORDEM_COMPRA");
    Band &cabecalho = compras.footer;
    cabecalho.height = 15;
    cabecalho.addLabel({0, 2, 100, 6}, "4 Últimas Solicitações").style.font = negrito(10);
    // The positions 0, 22 and 60 are those of the three fields in montaPedidos, which print below
    // this footer.
    for (const auto &[px, titulo] :
         std::initializer_list<std::pair<qreal, const char *>>{{0, "Data"}, {22, "Qtde Solicitada"}, {60, "Situação"}})
        cabecalho.addLabel({px, 9, 36, kLinha}, titulo).style.font = negrito();
    report().subDetails.push_back(std::move(compras));
}

void TF_Rel_Historico_Consumo_Compras::montaPedidos()
{
    SubDetail pedidos;
    pedidos.source = pedidos_.get();
    pedidos.printIfEmpty = true;
    Band &linha = pedidos.detail;
    linha.height = 6;
    linha.addField({0, 0.5, 20, kLinha}, "DATA", "DATA");
    linha.addField({22, 0.5, 30, kLinha}, "QUANTIDADE", "QUANTIDADE").style.alignment = Qt::AlignRight | Qt::AlignTop;
    linha.addField({60, 0.5, 130, kLinha}, "SITUACAO", "SITUACAO");
    report().subDetails.push_back(std::move(pedidos));
}

// Before each requisition: its label, the consumption block and the figures
// of its material in its company.
void TF_Rel_Historico_Consumo_Compras::antesDaSolicitacao()
{
    db::Query &r = dados.Q_Relatorio;
    const db::Value material = r.fieldByName("CODIGO_MATERIAL").value();
    const db::Value empresa = r.fieldByName("CODIGO_EMPRESA").value();
    lblSolicitacao->caption =
        r.fieldByName("ANO_SOLICITACAO").asString() + "/" + r.fieldByName("NUMERO_SOLICITACAO").asString();

    // A shorter history averages over the months it has.
    const std::vector<purchasing::ConsumoMes> meses =
        purchasing::ConsumptionHistoryData::consumoMensal(material, empresa);
    QString texto;
    double soma = 0;
    for (const purchasing::ConsumoMes &m : meses) {
        // Every month ends with the separator, the last one included; with no months the text is
        // empty, which also clears what the previous requisition left.
        texto += m.mes + ": " + quantidade(m.quantidade) + " - ";
        soma += m.quantidade;
    }
    reConsumo->text = texto;
    // The divisor is the number of months found, not six: 10, 20 and 30 over three months average
    // 20. The empty case is split off to avoid dividing by zero.
    lblMediaConsumo->caption = quantidade(meses.empty() ? 0 : soma / double(meses.size()));

    // The sub-details that follow show this material too.
    dados.abreMaterial(material, empresa);
    // The figures are read only after abreMaterial has reopened Q_Dados; earlier they would still
    // belong to the previous requisition.
    db::Query &d = dados.Q_Dados;
    // A material that is not found gives a null value, which numero turns into 0 for the two stock
    // figures. The lead time skips numero and the two-decimal format and is shown as the text of
    // its value.
    auto figura = [&d](const char *campo) { return d.isEmpty() ? db::Value() : d.fieldByName(campo).value(); };
    auto numero = [](const db::Value &v) { return v.isNull() ? 0.0 : v.toDouble(); };
    lblEstoqueMinimo->caption = quantidade(numero(figura("ESTOQUE_MINIMO")));
    lblEstoque->caption = quantidade(numero(figura("ESTOQUE_ATUAL")));
    lblLeadTime->caption = figura("LEAD_TIME").toString();
}
