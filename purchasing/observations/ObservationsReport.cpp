/*
 * Lays out and fills a landscape report whose sections are told apart by the QUEBRA number of each
 * row. The constructor builds the bands once; what depends on the run, such as the title, the
 * participant's name and the logo, is filled in by beforePrint handlers. Three groups break on
 * QUEBRA, and their bands show themselves while the current row carries their number: 1 prints
 * through the detail band, 2 and 3 through a group footer. The rows must therefore arrive sorted
 * by QUEBRA, and processoCompra and nomeParticipante must be set before the run.
 */
#include "ObservationsReport.h"

#include "platform/db/query.h"
#include "runtime/U_NORVA.h"

#include <QBuffer>

using namespace tavolin;
using report::Band;
using report::Printable;

namespace {

// A4 across, within the default margins of 10 mm: the notes of the history, up to a few
// hundred characters, take what the other columns leave of that width.
constexpr QPageLayout::Orientation kOrientacao = QPageLayout::Landscape;
// 297 mm less 10 mm on each side leaves 277 mm, so the last column of the history, which starts at
// 200, gets 77 mm.
constexpr qreal kLargura = 297 - 2 * 10;
constexpr qreal kLinha = 4.5;

// Column of the history: caption, field, left edge and width in mm, with
// 2 mm between columns so that neither headings nor values touch.
struct Coluna {
    const char *titulo;
    const char *campo;
    qreal x;
    qreal largura;
    bool direita;
};
const Coluna kColunas[] = {
    {"Material", "NOME_MATERIAL", 0, 58, false},
    {"Data", "DATA_ALTERACAO", 60, 28, false},
    {"Usuário", "USUARIO", 90, 24, false},
    {"Campo", "NOME_CAMPO", 116, 36, false},
    {"Valor Anterior", "VALOR_ANTERIOR", 154, 22, true},
    {"Valor Novo", "VALOR_ATUAL", 178, 20, true},
    {"Observações", "OBSERVACAO", 200, kLargura - 200, false},
};

// Returns the item it was given, so the caller can go on setting its style in the same expression.
Printable &negrito(Printable &p, qreal pontos = 8)
{
    p.style.font = Printable::defaultFont(pontos, true);
    return p;
}

} // namespace

ObservationsReport::ObservationsReport(db::Query &relatorio) : linhas_(relatorio)
{
    ppReport1.name = QStringLiteral("Observações e Histórico");
    ppReport1.source = &linhas_;
    ppReport1.page.orientation = kOrientacao;
    ppReport1.beforePrint = [this] { ppReport1BeforePrint(); };
    montaCabecalho(ppReport1.pageHeader);
    // The three groups share one key, so a change of QUEBRA ends and starts them together; the
    // visibility tests then decide which one prints.
    for (int i = 0; i < 3; ++i)
        ppReport1.groups.push_back({QStringLiteral("QUEBRA"), false, {}, {}});
    montaHistorico(ppReport1.groups[0].header, ppReport1.detail);
    montaObservacao(ppReport1.groups[1], QStringLiteral("Observações Proposta"), 2);
    montaObservacao(ppReport1.groups[2], QStringLiteral("Observações Fornecedor"), 3);
    montaRodape(ppReport1.pageFooter);
}

int ObservationsReport::quebra() const
{
    return int(linhas_.current().fieldByName(QStringLiteral("QUEBRA")).asInteger());
}

void ObservationsReport::montaCabecalho(Band &band)
{
    band.height = 24;
    ppImageLogo = &band.add<report::Image>({0, 0, 40, 15}, QStringLiteral("ppImageLogo"));
    ppImageLogo->fit = report::Image::Fit::KeepAspect;
    ppLbTitulo = &band.addLabel({45, 2, kLargura - 45, 7}, {}, QStringLiteral("ppLbTitulo"));
    negrito(*ppLbTitulo, 12).style.alignment = Qt::AlignRight | Qt::AlignTop;
    negrito(band.addLabel({0, 17, 22, kLinha}, QStringLiteral("Fornecedor:")));
    ppLbNomeParticipante = &band.addLabel({22, 17, kLargura - 22, kLinha}, {}, QStringLiteral("ppLbNomeParticipante"));
    band.add<report::Line>({}).line = QLineF(0, 23, kLargura, 23);
    band.beforePrint = [this](Band &) { ppLbNomeParticipante->caption = nomeParticipante; };
}

void ObservationsReport::montaHistorico(Band &titulo, Band &detalhe)
{
    titulo.height = 13;
    negrito(titulo.addLabel({0, 1, kLargura, 5}, QStringLiteral("Histórico Alterações Materiais")), 10);
    detalhe.height = kLinha;
    // One pass over the table gives heading and value the same x and width, so a column changed
    // there stays aligned in both bands.
    for (const Coluna &c : kColunas) {
        Printable &t = negrito(titulo.addLabel({c.x, 8, c.largura, kLinha}, QString::fromUtf8(c.titulo)));
        Printable *v = nullptr;
        // The note is a memo because it may need more than one line.
        if (QLatin1String(c.campo) == QLatin1String("OBSERVACAO")) {
            auto &memo = detalhe.add<report::Memo>({c.x, 0, c.largura, kLinha});
            memo.field = QLatin1String(c.campo);
            v = &memo;
        } else {
            v = &detalhe.addField({c.x, 0, c.largura, kLinha}, QLatin1String(c.campo));
        }
        if (c.direita) {
            t.style.alignment = Qt::AlignRight | Qt::AlignTop;
            v->style.alignment = Qt::AlignRight | Qt::AlignTop;
        }
    }
    titulo.add<report::Line>({}).line = QLineF(0, 12.5, kLargura, 12.5);
    // Without this test the history's headings would print again when the group of each
    // observation starts.
    titulo.beforePrint = [this](Band &b) { b.visible = quebra() == 1; };
    detalhe.beforePrint = [this](Band &b) { b.visible = quebra() == 1; };
}

void ObservationsReport::montaObservacao(report::Group &grupo, const QString &titulo, int numero)
{
    grupo.header.height = 8;
    negrito(grupo.header.addLabel({0, 2, kLargura, 5}, titulo), 10);
    grupo.footer.height = kLinha + 2;
    // The text sits in the footer because the detail band belongs to the history and is hidden for
    // these rows.
    grupo.footer.add<report::Memo>({0, 0, kLargura, kLinha}).field = QStringLiteral("OBSERVACAO");
    // numero is captured by value, as the handler runs after this call has returned.
    const auto visivel = [this, numero](Band &b) { b.visible = quebra() == numero; };
    grupo.header.beforePrint = visivel;
    grupo.footer.beforePrint = visivel;
}

void ObservationsReport::montaRodape(Band &band)
{
    band.height = 6;
    band.add<report::Line>({}).line = QLineF(0, 0.5, kLargura, 0.5);
    band.addLabel({0, 1.5, 70, kLinha}, QStringLiteral("Tavolin - Compra de Suprimentos"));
    // The caption runs from 118.5 to 132.5 mm and the date and time start right there, which puts
    // the pair near the middle of the 277 mm.
    band.addLabel({kLargura / 2 - 20, 1.5, 14, kLinha}, QStringLiteral("Emissão:"));
    band.add<report::DateTimeText>({kLargura / 2 - 6, 1.5, 40, kLinha});
    band.addLabel({kLargura - 25, 1.5, 10, kLinha}, QStringLiteral("Pag.:"));
    band.add<report::PageNumber>({kLargura - 15, 1.5, 15, kLinha}).style.alignment = Qt::AlignRight | Qt::AlignTop;
}

void ObservationsReport::ppReport1BeforePrint()
{
    ppLbTitulo->caption = QStringLiteral("Observações e Histórico do Processo ") + processoCompra;
    // The logo is read once; without one, or when it cannot be read, the
    // report prints without it.
    if (ppImageLogo->visible && logoTag_ == 0) {
        // Set before the read, so a failed attempt is not repeated on the next run of this object.
        logoTag_ = 1;
        try {
            if (const auto logo = runtime::LogotipoEmpresa()) {
                QBuffer png(&ppImageLogo->bytes);
                png.open(QIODevice::WriteOnly);
                logo->save(&png, "PNG");
            }
        } catch (const db::DatabaseError &) {
        }
    }
}
