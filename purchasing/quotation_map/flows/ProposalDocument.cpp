/*
 * Lays out the quotation form a supplier fills in, as two reports with the same content fed by one
 * query. The constructor stores the SQL and runs both reports through the same assembly steps, so
 * a layout change reaches the preview and the file alike. The query is then reopened for each
 * participant, and because both reports read it through one shared data source, they show
 * whichever participant was opened last. Two hooks finish the work at print time: one returns to
 * the first row and supplies the logo, the other fits each material line to its observation.
 * Positions and sizes are in millimetres.
 */
#include "ProposalDocument.h"

#include "platform/report/design.h"
#include "runtime/U_NORVA.h"

#include <QBuffer>

using namespace tavolin;
using report::Band;
using report::FieldText;
using report::Label;
using report::Memo;
namespace design = report::design;

namespace quotation_map {

namespace {

// A4 with margins of 6.35 mm on every side.
constexpr qreal kMargem = 6.35;
// Width between the margins: 210 - 12.7 = 197.3 mm. Positions start at the left margin, so a box
// reaches the right edge when its x plus its width gives 197.3.
constexpr qreal kLargura = 210 - 2 * kMargem;
// Height of a one-line text box. Rows must be at least this far apart: the company's rows are
// exactly 4 mm apart, so their boxes touch without overlapping.
constexpr qreal kLinha = 4;
// A material line without observation, and the observation's memo, in
// millimetres (0.3125 and 0.2815 inch).
constexpr qreal kLinhaMaterial = 7.94;
constexpr qreal kMemoObservacao = 7.15;
constexpr qreal kMaterialComObservacao = 6 + kMemoObservacao;

// The process's materials for one participant: quantities summed over the
// process's requisitions, in the quotation unit; the company's and the
// delivery place's texts in the installation country's conventions (5860:
// Paraguay). The delivery place is the participant's, else the process's,
// field by field. SEQ numbers the lines in their order.
const QString kProposta = QStringLiteral(
    "select /*PRG# 7131*/ row_number() over (order by m.nome_produto, m.codigo_material) as seq,\n"
    "       m.numero_processo_texto as numero_processo, p.descricao as descricao_processo,\n"
    "       m.codigo_material, m.nome_produto,\n"
    "       un.unidade_compra, trim_scale(m.quantidade) as quantidade,\n"
    "       trim_scale(case when fc.fator = 1 then m.quantidade else round(m.quantidade / fc.fator, 4) end)\n"
    "         as quantidade_compra,\n"
    "       pkg_solicitacao_compra.observacao(p.ano_processo, p.numero_processo, m.codigo_material) as observacao,\n"
    "       f.codigo_fornecedor || ' ' || f.razao_social as nome_fornecedor,\n"
    "       concat_ws(', ', nullif(btrim(f.endereco), ''), nullif(btrim(f.numero), '')) as endereco,\n"
    "       f.fone, f.fax, norva.formata_cnpj(f.cgc) as cgc, f.cidade, f.nome_vendedor, f.cep,\n"
    "       f.inscricao_estadual,\n"
    "       e.razao_social as razao_social_empresa, e.e_mail_comprador,\n"
    "       concat(e.endereco, ' ', e.numero, ' - ', e.bairro) as endereco_empresa,\n"
    "       case when cfg.paraguai then concat(ce.nome, ' - ', ce.uf)\n"
    "            else concat(e.cep, '   ', ce.nome, ' - ', ce.uf) end as municipio_empresa,\n"
    "       concat(e.fone, '  /  ', e.fax) as fone_fax_empresa,\n"
    "       case when cfg.paraguai then norva.formata_cnpj(e.cgc)\n"
    "            else concat(norva.formata_cnpj(e.cgc), '   /   ', e.inscricao_estadual) end as cnpj_ie_empresa,\n"
    "       coalesce(lf.descricao_local, lp.descricao_local) as descricao_local,\n"
    "       case when cfg.paraguai then\n"
    "              concat('Dirección de Entrega: ', coalesce(lf.endereco, lp.endereco),\n"
    "                     ' - Barrio: ', coalesce(lf.bairro, lp.bairro), ' - ', coalesce(clf.nome, clp.nome))\n"
    "            else concat('Endereço de Entrega: ', coalesce(lf.endereco, lp.endereco),\n"
    "                        ' - Bairro: ', coalesce(lf.bairro, lp.bairro), ' - ', coalesce(clf.nome, clp.nome),\n"
    "                        ' CEP: ', coalesce(lf.cep, lp.cep)) end as endereco_entrega,\n"
    "       case when cfg.paraguai then concat('RUC: ', coalesce(lf.cgc, lp.cgc))\n"
    "            else concat('CNPJ: ', coalesce(lf.cgc, lp.cgc),\n"
    "                        ' IE: ', coalesce(lf.inscricao_estadual, lp.inscricao_estadual)) end\n"
    "         as inscricao_entrega,\n"
    "       p.data_abertura + cf.prazo_entrega as data_entrega\n"
    "  from (select c.id_cotacao_compra, cf.id_cotacao_compra_fornecedor, c.ano_processo, c.numero_processo,\n"
    "               c.ano_processo || '   /   ' || c.numero_processo as numero_processo_texto,\n"
    "               s.codigo_material,\n"
    "               substr(norva_mat.nome_material(s.codigo_material, cf.codigo_fornecedor), 1, 250)\n"
    "                 as nome_produto,\n"
    "               sum(s.quantidade) as quantidade, max(s.codigo_unidade_medida) as unidade_solicitacao\n"
    "          from norva_mat.cotacao_compra_fornecedor cf\n"
    "          join norva_mat.cotacao_compra c on c.id_cotacao_compra = cf.id_cotacao_compra\n"
    "          join norva_mat.solicitacao_compra s\n"
    "            on s.ano_processo = c.ano_processo and s.numero_processo = c.numero_processo\n"
    "         where cf.id_cotacao_compra_fornecedor = :id_cotacao_compra_fornecedor\n"
    "         group by c.id_cotacao_compra, cf.id_cotacao_compra_fornecedor, cf.codigo_fornecedor,\n"
    "                  c.ano_processo, c.numero_processo, s.codigo_material) m\n"
    "  cross join lateral (select pkg_cotacao_compra_material.retorna_unidade_cotacao(\n"
    "                               m.id_cotacao_compra, m.codigo_material, m.unidade_solicitacao) as unidade_compra) un\n"
    "  cross join lateral (select norva_mat.f_fator_conversao_compra(m.codigo_material, un.unidade_compra) as fator) fc\n"
    "  join norva_mat.cotacao_compra_fornecedor cf on cf.id_cotacao_compra_fornecedor = m.id_cotacao_compra_fornecedor\n"
    "  join norva_mat.fornecedor f on f.codigo_fornecedor = cf.codigo_fornecedor\n"
    "  join norva_mat.processo_compra p\n"
    "    on p.ano_processo = m.ano_processo and p.numero_processo = m.numero_processo\n"
    "  join norva_fis.empresa e on e.codigo_empresa = p.codigo_empresa\n"
    "  left join norva_fin.cidade ce on ce.id_cidade = e.codigo_cidade\n"
    "  left join norva_mat.local_entrega lp on lp.sequencial_local_entrega = p.sequencial_local_entrega\n"
    "  left join norva_fin.cidade clp on clp.id_cidade = lp.codigo_cidade\n"
    "  left join norva_mat.local_entrega lf on lf.sequencial_local_entrega = cf.sequencial_local_entrega\n"
    "  left join norva_fin.cidade clf on clf.id_cidade = lf.codigo_cidade\n"
    "  left join (select codigo_pais_empresa = 5860 as paraguai from norva.config_norva) cfg on true\n"
    " order by m.nome_produto, m.codigo_material");

// Bold 8 point unless the caller says otherwise. The label is returned by reference so that the
// caller can still set its alignment, or the name by which a print hook finds it.
Label &rotulo(Band &band, const QRectF &rect, const QString &texto, qreal pontos = 8, bool negrito = true)
{
    Label &l = band.addLabel(rect, texto);
    l.style.font = design::font(pontos, negrito);
    return l;
}

// Runs from margin to margin whatever the band.
void linha(Band &band, qreal y)
{
    design::rule(band, 0, y, kLargura, y);
}

// The material columns: left edge, width, the heading's two lines, and the
// field shown (none: left for the supplier to fill in).
const struct Coluna {
    // The first columns leave a 1 mm gap before the next one. From 121 on, each column starts
    // where the previous one ends (121 + 18 = 139, 139 + 14 = 153), so the supplier's empty boxes
    // join into one row.
    qreal x;
    qreal largura;
    const char *titulo;
    // An empty string when the heading has one line, not null: montaTitulos reads its first
    // character.
    const char *subtitulo;
    // Null places no field. An empty box is drawn instead only from kPreencher on, which leaves
    // out PRODUTO, whose text is a memo added separately.
    const char *campo;
    Qt::Alignment alinhamento;
} kColunas[] = {
    {0, 8, "SEQ", "", "SEQ", Qt::AlignRight},
    {9, 15, "CÓDIGO", "INTERNO", "CODIGO_MATERIAL", Qt::AlignLeft},
    {25, 67, "PRODUTO", "", nullptr, Qt::AlignLeft}, // a memo: long names wrap
    {93, 16, "QTDE", "", "QUANTIDADE_COMPRA", Qt::AlignRight},
    {110, 10, "UND", "", "UNIDADE_COMPRA", Qt::AlignHCenter},
    {121, 18, "VALOR", "UNITÁRIO", nullptr, Qt::AlignHCenter},
    {139, 14, "IMPOSTO", "", nullptr, Qt::AlignHCenter},
    {153, 18, "VALOR", "TOTAL", nullptr, Qt::AlignHCenter},
    {171, 13, "MARCA", "", nullptr, Qt::AlignHCenter},
    {184, kLargura - 184, "PRAZO", "ENTREGA", nullptr, Qt::AlignHCenter},
};
// Must stay equal to the x of the first column the supplier fills in, since montaMaterial compares
// against it to decide which columns get a box.
constexpr qreal kPreencher = 121; // where the supplier's columns begin

} // namespace

// The SQL is set here once; abre changes only its parameter. Nothing is opened yet, so abre has to
// run before either report is shown or written.
ProposalDocument::ProposalDocument()
{
    Q_Proposta.sql().setText(kProposta);
    monta(ppReport1);
    monta(ppReportMail);
    ppReport1.showPrintDialog = true;
    // This report is written straight to a file, so no print dialog may come up; the preview's
    // report keeps its dialog.
    ppReportMail.showPrintDialog = false;
}

// Replaces the rows behind both reports at once. A report obtained for an earlier participant
// therefore shows the new one's data from here on.
void ProposalDocument::abre(const db::Value &idCotacaoCompraFornecedor)
{
    // Closed first, so that the query runs again with the new participant instead of keeping the
    // rows it already holds.
    Q_Proposta.close();
    Q_Proposta.paramByName(QStringLiteral("id_cotacao_compra_fornecedor"))
        .setValue(db::DataType::Float, idCotacaoCompraFornecedor);
    Q_Proposta.open();
}

// Sets up one report completely and is called once for each. The hooks keep this object and a
// reference to the report, so neither may move; the reports are members and the class cannot be
// copied, which keeps those references valid.
void ProposalDocument::monta(report::Report &r)
{
    r.name = QStringLiteral("Proposta de Compra");
    r.page.margins = QMarginsF(kMargem, kMargem, kMargem, kMargem);
    r.source = &ppDBPipeline1;
    r.beforePrint = [this, &r] { ppReportBeforePrint(r); };
    // The next two calls fill the same title band and share its coordinates: the heading's last
    // text ends at 34 mm, and the supplier's frame begins at 36.
    montaCabecalho(r.title);
    montaFornecedor(r.title);
    montaTitulos(r.columnHeader);
    montaMaterial(r.detail);
    r.detail.beforePrint = [this](Band &band) { ppDetailBandBeforePrint(band); };
    // The closing block follows the last material: the footer of a group
    // that every line shares.
    r.groups.push_back({QStringLiteral("NUMERO_PROCESSO"), false, {}, {}});
    // back() is the group pushed just above, so this call has to come after it.
    montaFechamento(r.groups.back().footer);
    montaRodape(r.pageFooter);
}

// Divides the top of the page into three parts: the logo up to 42 mm, the company's texts from 45
// to 153 and the process box from 155 to the right margin. The band's height is left to
// montaFornecedor, which draws below.
void ProposalDocument::montaCabecalho(Band &band)
{
    // Placed without a picture. ppReportBeforePrint finds it by this name and gives it the bytes,
    // so the two names must agree.
    auto &logo = band.add<report::Image>(QRectF(0, 0, 42, 22), QStringLiteral("ppImageLogo"));
    logo.fit = report::Image::Fit::KeepAspect;
    design::field(band, {45, 0, 108, 6}, "RAZAO_SOCIAL_EMPRESA", 11).style.font = design::font(11, true);
    const std::pair<const char *, const char *> empresa[] = {{"Endereço:", "ENDERECO_EMPRESA"},
                                                             {"Município:", "MUNICIPIO_EMPRESA"},
                                                             {"Fone/Fax:", "FONE_FAX_EMPRESA"},
                                                             {"CNPJ / I.E:", "CNPJ_IE_EMPRESA"}};
    // The four rows fall at 7, 11, 15 and 19 mm. The last ends at 23, just above the request text
    // at 25.
    qreal y = 7;
    for (const auto &[texto, nome] : empresa) {
        rotulo(band, {45, y, 18, kLinha}, QString::fromUtf8(texto));
        design::field(band, {63, y, 90, kLinha}, nome);
        y += 4;
    }
    design::frame(band, {155, 0, kLargura - 155, 22});
    // The box is 42.3 mm wide and its texts 38.3, which leaves 2 mm free on either side.
    rotulo(band, {157, 3, kLargura - 159, kLinha}, QStringLiteral("Processo Compra:"), 9)
        .style.alignment = Qt::AlignHCenter | Qt::AlignTop;
    design::field(band, {157, 10, kLargura - 159, 7}, "NUMERO_PROCESSO", 12, Qt::AlignHCenter).style.font = design::font(12, true);
    rotulo(band, {0, 25, kLargura, 5},
           QStringLiteral("Solicitamos proposta para fornecimento de materiais abaixo relacionados."), 9);
    rotulo(band, {0, 30, kLargura, kLinha}, QStringLiteral("Obs: Devolver sua proposta neste mesmo impresso."), 8,
           false);
}

void ProposalDocument::montaFornecedor(Band &band)
{
    // Covers the whole title band, montaCabecalho's part included: the frame ends at 36 + 34 = 70
    // mm, and 2 mm stay free below it.
    band.height = 72;
    design::frame(band, {0, 36, kLargura, 34});
    // Each value starts where its caption ends, so largura is also the value's offset. On the
    // fullest row the seller's name runs from 24 to 80, where "Fone:" begins; its value runs from
    // 90 to 130, and "Fax:" follows at 132. A wider caption or value there would overlap its
    // neighbour.
    const struct {
        qreal x, y, largura;
        const char *rotulo;
        const char *campo;
        qreal larguraCampo;
    } linhas[] = {
        {2, 38, 22, "Fornecedor:", "NOME_FORNECEDOR", 170},
        {2, 43, 22, "Endereço:", "ENDERECO", 170},
        {2, 48, 22, "CNPJ:", "CGC", 50},
        {80, 48, 25, "Inscr. Estadual:", "INSCRICAO_ESTADUAL", 50},
        {2, 53, 22, "Cidade:", "CIDADE", 50},
        {80, 53, 25, "CEP:", "CEP", 30},
        {2, 58, 22, "Vendedor(a):", "NOME_VENDEDOR", 56},
        {80, 58, 10, "Fone:", "FONE", 40},
        {132, 58, 8, "Fax:", "FAX", 50},
        {2, 63, 22, "e-mail:", "E_MAIL_COMPRADOR", 80},
        {110, 63, 22, "Data Entrega:", "DATA_ENTREGA", 40},
    };
    for (const auto &l : linhas) {
        rotulo(band, {l.x, l.y, l.largura, kLinha}, QString::fromUtf8(l.rotulo));
        design::field(band, {l.x + l.largura, l.y, l.larguraCampo, kLinha}, l.campo);
    }
}

// Takes positions from the same table as the material lines, so headings and values stay aligned
// when a column is moved or resized.
void ProposalDocument::montaTitulos(Band &band)
{
    band.height = 10;
    for (const Coluna &c : kColunas) {
        // The two heading lines sit at 0.5 and 4.5 mm, the second ending at 8.5, above the rule at
        // 9. An empty subtitle adds no label.
        for (auto [y, texto] : {std::pair{0.5, c.titulo}, std::pair{4.5, c.subtitulo}})
            if (*texto)
                rotulo(band, {c.x, y, c.largura, kLinha}, QString::fromUtf8(texto), 7).style.alignment =
                    Qt::AlignHCenter | Qt::AlignTop;
    }
    linha(band, 9);
}

void ProposalDocument::montaMaterial(Band &band)
{
    // Starts at the taller of the two heights; ppDetailBandBeforePrint chooses the right one again
    // for each row.
    band.height = kMaterialComObservacao;
    for (const Coluna &c : kColunas) {
        // A column with a field shows it, one without a field from 121 mm on gets an empty box,
        // and PRODUTO at 25 mm gets neither here.
        if (c.campo)
            design::field(band, {c.x, 1, c.largura, kLinha}, c.campo, 8, c.alinhamento);
        else if (c.x >= kPreencher)
            design::frame(band, {c.x, 0.5, c.largura, 5.5});
    }
    // Index 2 is PRODUTO, and index 1, used below, is CÓDIGO. These are positions in kColunas, so
    // inserting or reordering columns before them means changing the indexes too.
    design::memo(band, {kColunas[2].x, 1, kColunas[2].largura, kLinha}, "NOME_PRODUTO");
    // A label has no column to be found by, so it is given a name for ppDetailBandBeforePrint to
    // hide it with the observation.
    rotulo(band, {kColunas[1].x, 6, 18, kLinha}, QStringLiteral("Observação:"), 7).name =
        QStringLiteral("ppLblObservacao");
    // Starts after the 18 mm caption, at 27 mm, and is 197.3 - 9 - 18 = 170.3 mm wide, which ends
    // it at the right margin.
    design::memo(band, {kColunas[1].x + 18, 6, kLargura - kColunas[1].x - 18, kMemoObservacao}, "OBSERVACAO");
}

// Everything here is read from the query, except the conditions at the end, which are captions
// with room for the supplier's answers.
void ProposalDocument::montaFechamento(Band &band)
{
    band.height = 48;
    linha(band, 1);
    rotulo(band, {0, 3, 28, kLinha}, QStringLiteral("Local de Entrega:"));
    design::field(band, {28, 3, kLargura - 28, kLinha}, "DESCRICAO_LOCAL");
    design::field(band, {28, 7.5, kLargura - 28, kLinha}, "ENDERECO_ENTREGA");
    design::field(band, {28, 12, kLargura - 28, kLinha}, "INSCRICAO_ENTREGA");
    rotulo(band, {0, 16.5, 28, kLinha}, QStringLiteral("OBS:"));
    design::memo(band, {28, 16.5, kLargura - 28, kLinha}, "DESCRICAO_PROCESSO");
    rotulo(band, {0, 23, 80, kLinha}, QStringLiteral("Condições de Fornecimentos:"), 9);
    const std::pair<QPointF, const char *> condicoes[] = {
        {{0, 29}, "Pagamento:"},
        {{70, 29}, "Frete por Conta:      (  ) Emitente    (  ) Destinatário    (  ) A Retirar"},
        {{0, 35}, "Entrega Local:"},
        {{70, 35}, "Frete:"},
        {{0, 41}, "Valor Total:"},
        {{70, 41}, "Prazo Entrega:"},
    };
    // Captions at x = 0 are 68 mm wide and stop 2 mm before the second column at 70; those at 70
    // take the remaining 127.3 mm.
    for (const auto &[onde, texto] : condicoes)
        rotulo(band, {onde, QSizeF(onde.x() ? kLargura - onde.x() : 68, kLinha)}, QString::fromUtf8(texto));
}

void ProposalDocument::montaRodape(Band &band)
{
    band.height = 7;
    linha(band, 0.5);
    rotulo(band, {0, 2, 16, kLinha}, QStringLiteral("Emissão:"), 7);
    auto &quando = band.add<report::DateTimeText>(QRectF(16, 2, 40, kLinha));
    quando.format = QStringLiteral("dd/MM/yyyy h:mm");
    quando.style.font = design::font(7);
    // Starts 40 mm before the right margin and is aligned right, so the page number ends at the
    // margin however many digits it has.
    auto &pagina = band.add<report::PageNumber>(QRectF(kLargura - 40, 2, 40, kLinha));
    pagina.format = QStringLiteral("Página %1");
    pagina.style.font = design::font(7);
    pagina.style.alignment = Qt::AlignRight | Qt::AlignTop;
}

// The title reads the first material's row; the logo is read once, and a
// logo that cannot be read leaves the proposal without one.
void ProposalDocument::ppReportBeforePrint(report::Report &r)
{
    ppDBPipeline1.first();
    auto *logo = r.title.find<report::Image>(QStringLiteral("ppImageLogo"));
    // With the image missing or hidden, the logo is not even loaded.
    if (!logo || !logo->visible)
        return;
    if (!logoCarregado_) {
        // Set before the attempt, so a failed load is not repeated at every print. Both reports
        // share the flag and the bytes.
        logoCarregado_ = true;
        try {
            if (const auto imagem = runtime::LogotipoEmpresa()) {
                // The buffer writes directly into logo_, as PNG whatever form the image came in.
                // Without an image, logo_ stays empty.
                QBuffer png(&logo_);
                png.open(QIODevice::WriteOnly);
                imagem->save(&png, "PNG");
            }
        } catch (const std::exception &) {
            // Drops whatever a failed attempt had already written, so no partial picture is used.
            logo_.clear();
        }
    }
    // Assigned at every print and not only after loading, because each report has its own image
    // object.
    logo->bytes = logo_;
}

// A material without observation takes the shorter line and no "Observação:".
void ProposalDocument::ppDetailBandBeforePrint(Band &band)
{
    // An observation made only of spaces counts as none.
    const bool observacao = !ppDBPipeline1.text(QStringLiteral("OBSERVACAO")).trimmed().isEmpty();
    // The same band objects serve every row, so visibility is set in both directions; otherwise
    // one row without an observation would hide those after it. Both names must exist in the band,
    // where montaMaterial puts them.
    band.find(QStringLiteral("OBSERVACAO"))->visible = observacao;
    band.find(QStringLiteral("ppLblObservacao"))->visible = observacao;
    // 13.15 mm with an observation, 7.94 without.
    band.height = observacao ? kMaterialComObservacao : kLinhaMaterial;
    // Returns the memo to its 7.15 mm for each row, whatever height it had before.
    band.find(QStringLiteral("OBSERVACAO"))->rect.setHeight(kMemoObservacao);
}

} // namespace quotation_map
