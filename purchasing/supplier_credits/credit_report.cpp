#include "credit_report.h"

#include "platform/db/query.h"
#include "platform/format/format_settings.h"
#include "purchasing/amounts.h"

using namespace tavolin;
using namespace tavolin::report;

namespace {

struct Coluna {
    const char *campo;
    const char *titulo;
    qreal esquerda, largura;
    bool valor;
};

const Coluna colunas[] = {
    {"DATA", "Data", 0, 20, false},
    {"DOCUMENTO", "Documento", 22, 24, false},
    {"DATA_USUARIO_IDENTIFICACAO", "Identificação", 48, 56, false},
    {"VALOR", "Valor", 106, 28, true},
    {"VALOR_PENDENTE", "Pendente", 136, 28, true},
    {"SITUACAO", "Situação", 166, 24, false},
};

QString valor(qint64 c)
{
    return FormatSettings::current().decimal(purchasing::valorDeCentavos(c).toString(), 2, true);
}

QString valor(const db::Field &f)
{
    return valor(purchasing::centavos(f.value()));
}

Label &rotulo(Band &b, const QRectF &r, const QString &texto, bool negrito = false, bool direita = false,
              const QString &nome = {})
{
    Label &l = b.addLabel(r, texto, nome);
    l.style = Style(Printable::defaultFont(8, negrito));
    if (direita)
        l.style.alignment = Qt::AlignRight | Qt::AlignTop;
    return l;
}

} // namespace

CreditReport::CreditReport(db::Query &creditos, db::Query &resumo, std::function<CreditReportHeader()> cabecalho)
    : creditos_(creditos), resumo_(resumo), cabecalho_(std::move(cabecalho)), linhas_(creditos)
{
    report_.name = QStringLiteral("Identificação Crédito Fornecedor");
    report_.source = &linhas_;
    criaCabecalho();
    criaGrupos();
    criaDetalhe();
    criaResumo();
    criaRodape();
}

void CreditReport::criaCabecalho()
{
    Band &b = report_.pageHeader;
    b.height = 24;
    b.add<Image>({0, 0, 40, 15}, QStringLiteral("ppImage1"));
    Label &titulo = rotulo(b, {45, 0, 145, 7}, report_.name, true, true);
    titulo.style.font = Printable::defaultFont(12, true);
    rotulo(b, {45, 9, 145, 5}, {}, false, true, QStringLiteral("lbPeriodo"));
    rotulo(b, {45, 15, 145, 5}, {}, false, true, QStringLiteral("lbSituacao"));
    b.add<Line>({}).line = QLineF(0, 22, 190, 22);
    b.beforePrint = [this](Band &banda) {
        const CreditReportHeader h = cabecalho_();
        banda.find<Image>(QStringLiteral("ppImage1"))->bytes = h.logotipo;
        banda.find<Label>(QStringLiteral("lbPeriodo"))->caption = h.periodo;
        banda.find<Label>(QStringLiteral("lbSituacao"))->caption = h.situacao;
    };
}

void CreditReport::criaGrupos()
{
    Group fornecedor;
    fornecedor.field = QStringLiteral("RAZAO_SOCIAL_FORNECEDOR");
    fornecedor.header.height = 12;
    rotulo(fornecedor.header, {0, 1, 20, 5}, QStringLiteral("Fornecedor:"), true);
    fornecedor.header.addField({21, 1, 14, 5}, QStringLiteral("CODIGO_FORNECEDOR")).style =
        Style(Printable::defaultFont(8, true));
    fornecedor.header.addField({36, 1, 154, 5}, QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).style =
        Style(Printable::defaultFont(8, true));
    for (const Coluna &c : colunas)
        rotulo(fornecedor.header, {c.esquerda, 6.5, c.largura, 5}, QString::fromUtf8(c.titulo), true, c.valor);
    report_.groups.push_back(std::move(fornecedor));

    Group moeda;
    moeda.field = QStringLiteral("CODIGO_INDICE");
    moeda.footer.height = 6;
    moeda.footer.addField({90, 0.5, 14, 5}, QStringLiteral("CIFRA_INDICE")).style =
        Style(Printable::defaultFont(8, true));
    rotulo(moeda.footer, {106, 0.5, 28, 5}, {}, true, true, QStringLiteral("somaValor"));
    rotulo(moeda.footer, {136, 0.5, 28, 5}, {}, true, true, QStringLiteral("somaPendente"));
    moeda.footer.beforePrint = [this](Band &banda) { somaGrupo(banda); };
    report_.groups.push_back(std::move(moeda));
}

void CreditReport::criaDetalhe()
{
    Band &b = report_.detail;
    b.height = 5;
    for (const Coluna &c : colunas) {
        FieldText &f = b.addField({c.esquerda, 0, c.largura, 5}, QString::fromLatin1(c.campo));
        if (c.valor)
            f.style.alignment = Qt::AlignRight | Qt::AlignTop;
    }
}

void CreditReport::criaResumo()
{
    Band &b = report_.summary;
    b.height = 8;
    rotulo(b, {0, 2, 30, 5}, QStringLiteral("Total"), true);
    b.beforePrint = [this](Band &banda) { linhasResumo(banda); };
}

void CreditReport::criaRodape()
{
    Band &b = report_.pageFooter;
    b.height = 8;
    b.add<Line>({}).line = QLineF(0, 1, 190, 1);
    rotulo(b, {0, 2.5, 80, 5}, QStringLiteral("Tavolin - Compra de Suprimentos"));
    rotulo(b, {100, 2.5, 16, 5}, QStringLiteral("Emissão:"));
    b.add<DateTimeText>({116, 2.5, 30, 5}).format = QStringLiteral("dd/MM/yyyy");
    rotulo(b, {160, 2.5, 12, 5}, QStringLiteral("Pag.:"));
    b.add<PageNumber>({172, 2.5, 18, 5});
}

void CreditReport::somaGrupo(Band &rodape)
{
    // The footer prints on the group's last row: its supplier and currency.
    const QString fornecedor = linhas_.text(QStringLiteral("CODIGO_FORNECEDOR"));
    const QString indice = linhas_.text(QStringLiteral("CODIGO_INDICE"));
    qint64 soma = 0, pendente = 0;
    for (int i = 0; i < creditos_.recordCount(); ++i) {
        creditos_.moveTo(i);
        if (creditos_.fieldByName("CODIGO_FORNECEDOR").displayText() != fornecedor ||
            creditos_.fieldByName("CODIGO_INDICE").displayText() != indice)
            continue;
        soma += purchasing::centavos(creditos_.fieldByName("VALOR").value());
        pendente += purchasing::centavos(creditos_.fieldByName("VALOR_PENDENTE").value());
    }
    rodape.find<Label>(QStringLiteral("somaValor"))->caption = valor(soma);
    rodape.find<Label>(QStringLiteral("somaPendente"))->caption = valor(pendente);
}

void CreditReport::linhasResumo(Band &resumo)
{
    std::vector<const Printable *> antigos;
    for (const auto &p : resumo.items())
        if (p->name == QLatin1String("resumo"))
            antigos.push_back(p.get());
    for (const Printable *p : antigos)
        resumo.remove(p);
    qreal y = 2;
    for (resumo_.first(); !resumo_.eof(); resumo_.next(), y += 5) {
        rotulo(resumo, {90, y, 14, 5}, resumo_.fieldByName("cifra_indice").asString(), true, false,
               QStringLiteral("resumo"));
        rotulo(resumo, {106, y, 28, 5}, valor(resumo_.fieldByName("valor")), true, true, QStringLiteral("resumo"));
        rotulo(resumo, {136, y, 28, 5}, valor(resumo_.fieldByName("valor_pendente")), true, true,
               QStringLiteral("resumo"));
    }
    resumo.height = std::max<qreal>(8, y + 1);
}
