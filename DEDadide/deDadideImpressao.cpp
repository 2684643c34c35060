#include "deDadideImpressao.h"

#include "gbCobBanco.h"

#include <QHash>
#include <QPainter>

#include <mutex>

namespace dedadide {

namespace {

using tavolin::report::PageItem;
using tavolin::report::Style;
using Kind = PageItem::Kind;

constexpr qreal kEspessuraRegua = 0.25; // mm: one pixel of the designed page

QRectF Milimetros(const QRect &r, QPointF origem)
{
    return {origem.x() + MilimetrosDeUnidades(r.x()), origem.y() + MilimetrosDeUnidades(r.y()),
            MilimetrosDeUnidades(r.width()), MilimetrosDeUnidades(r.height())};
}

// The looks every slip shares, made once: building a font's metrics costs
// more than laying out a whole part.
class Estilos {
public:
    static Estilos &Todos()
    {
        static auto *estilos = new Estilos;
        return *estilos;
    }

    // Left-aligned at the top: the slip places its texts itself.
    std::shared_ptr<const Style> Texto(qreal fonte, bool negrito)
    {
        const std::lock_guard trava(mutex_);
        auto &estilo = textos_[{fonte, negrito}];
        if (!estilo)
            estilo = std::make_shared<Style>(tavolin::report::Printable::defaultFont(fonte, negrito));
        return estilo;
    }

    std::shared_ptr<const Style> Linha(Qt::PenStyle tipo)
    {
        const std::lock_guard trava(mutex_);
        auto &estilo = tipo == Qt::SolidLine ? regua_ : corte_;
        if (!estilo) {
            auto s = std::make_shared<Style>();
            s->penWidth = kEspessuraRegua;
            s->penStyle = tipo;
            estilo = std::move(s);
        }
        return estilo;
    }

    // A filled area without outline: the bars, a white background.
    std::shared_ptr<const Style> Area(Qt::GlobalColor cor)
    {
        const std::lock_guard trava(mutex_);
        auto &estilo = cor == Qt::black ? barra_ : branco_;
        if (!estilo) {
            auto s = std::make_shared<Style>();
            s->fill = cor;
            s->penWidth = 0;
            estilo = std::move(s);
        }
        return estilo;
    }

    std::shared_ptr<const Style> Logo(const QString &banco)
    {
        const std::lock_guard trava(mutex_);
        auto &estilo = logos_[banco];
        if (!estilo) {
            auto s = std::make_shared<Style>();
            s->image = LogoBanco(banco.toStdString());
            estilo = std::move(s);
        }
        return estilo;
    }

private:
    struct Chave {
        qreal fonte;
        bool negrito;
        bool operator==(const Chave &) const = default;
    };
    struct HashChave {
        std::size_t operator()(const Chave &c) const { return qHashMulti(0, c.fonte, c.negrito); }
    };

    std::mutex mutex_;
    std::unordered_map<Chave, std::shared_ptr<const Style>, HashChave> textos_;
    QHash<QString, std::shared_ptr<const Style>> logos_;
    std::shared_ptr<const Style> regua_, corte_, barra_, branco_;
};

void Linha(std::vector<PageItem> &saida, QPointF de, QPointF ate, Qt::PenStyle tipo = Qt::SolidLine)
{
    saida.push_back({Kind::Line, QRectF(de, ate), {}, Estilos::Todos().Linha(tipo)});
}

// A line of text where its alignment puts it in the box, measured once
// here rather than again by the page painter.
void Alinhada(const QString &texto, qreal largura, const QRectF &caixa, TAlinhamento alinhamento,
              std::shared_ptr<const Style> estilo, std::vector<PageItem> &saida)
{
    qreal x = caixa.left();
    if (alinhamento == TAlinhamento::Direita)
        x = caixa.right() - largura;
    else if (alinhamento == TAlinhamento::Centro)
        x = caixa.left() + (caixa.width() - largura) / 2;
    saida.push_back({Kind::Text, QRectF(x, caixa.top(), largura, caixa.height()), texto, std::move(estilo)});
}

qreal Largura(const QString &texto, const Style &estilo)
{
    return estilo.metrics.horizontalAdvance(texto) * Style::mmPerPixel();
}

void Texto(const TElementoBoleto &e, QPointF origem, std::vector<PageItem> &saida)
{
    const QRectF r = Milimetros(e.Retangulo, origem);
    if (e.FundoBranco)
        saida.push_back({Kind::Rect, r, {}, Estilos::Todos().Area(Qt::white)});
    if (e.MolduraLateral) {
        Linha(saida, r.topLeft(), r.bottomLeft());
        Linha(saida, r.topRight(), r.bottomRight());
    }
    if (e.Texto.isEmpty())
        return;
    auto estilo = Estilos::Todos().Texto(e.Fonte, e.Negrito);
    if (!e.Cortado && e.Alinhamento == TAlinhamento::Esquerda) {
        saida.push_back({Kind::Text, r, e.Texto, std::move(estilo)});
        return;
    }
    QString texto = e.Texto;
    qreal largura = Largura(texto, *estilo);
    if (e.Cortado && largura > r.width()) {
        texto = tavolin::report::fitted(texto, estilo->metrics, r.width());
        largura = Largura(texto, *estilo);
    }
    Alinhada(texto, largura, r, e.Alinhamento, std::move(estilo), saida);
}

// The words of a wrapped line spread over the whole width.
void Justificada(const QString &linha, QRectF r, const std::shared_ptr<const Style> &estilo,
                 std::vector<PageItem> &saida)
{
    const QStringList palavras = linha.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const qreal mmPorPixel = Style::mmPerPixel();
    qreal ocupado = 0;
    for (const QString &p : palavras)
        ocupado += estilo->metrics.horizontalAdvance(p) * mmPorPixel;
    const qreal vao = palavras.size() > 1 ? (r.width() - ocupado) / qreal(palavras.size() - 1) : 0;
    qreal x = r.left();
    for (const QString &p : palavras) {
        const qreal largura = estilo->metrics.horizontalAdvance(p) * mmPorPixel;
        saida.push_back({Kind::Text, QRectF(x, r.top(), largura, r.height()), p, estilo});
        x += largura + vao;
    }
}

// The lines that fit the memo's height; the rest stays unprinted, as the
// box on the slip is fixed.
void Memo(const TElementoBoleto &e, QPointF origem, std::vector<PageItem> &saida)
{
    const QRectF r = Milimetros(e.Retangulo, origem);
    auto estilo = Estilos::Todos().Texto(e.Fonte, e.Negrito);
    const qreal altura = estilo->metrics.lineSpacing() * Style::mmPerPixel();
    qreal y = r.top();
    for (const QString &paragrafo : e.Linhas) {
        const QStringList linhas = tavolin::report::wrapped(paragrafo, estilo->metrics, r.width());
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            if (y + altura > r.bottom() + 0.01)
                return;
            const QRectF lugar(r.left(), y, r.width(), altura);
            if (e.Justificado && i + 1 < linhas.size())
                Justificada(linhas[i], lugar, estilo, saida);
            else if (e.Alinhamento != TAlinhamento::Esquerda)
                Alinhada(linhas[i], Largura(linhas[i], *estilo), lugar, e.Alinhamento, estilo, saida);
            else if (!linhas[i].isEmpty())
                saida.push_back({Kind::Text, lugar, linhas[i], estilo});
            y += altura;
        }
    }
}

void Logo(const TElementoBoleto &e, QPointF origem, std::vector<PageItem> &saida)
{
    if (e.Texto.isEmpty())
        return;
    auto estilo = Estilos::Todos().Logo(e.Texto);
    QRect lugar = e.Retangulo;
    if (!e.Esticado) {
        const QImage &imagem = estilo->image;
        const QSize natural(qRound(imagem.width() * 96 / (imagem.dotsPerMeterX() * 0.0254)),
                            qRound(imagem.height() * 96 / (imagem.dotsPerMeterY() * 0.0254)));
        lugar.setSize(natural.boundedTo(lugar.size()));
    }
    saida.push_back({Kind::Image, Milimetros(lugar, origem), {}, std::move(estilo)});
}

// The interleaved 2 of 5 bars of the digits, stretched over the element.
void Barras(const TElementoBoleto &e, QPointF origem, std::vector<PageItem> &saida)
{
    if (e.Texto.isEmpty())
        return;
    const std::vector<std::uint8_t> larguras = TgbCobCodBar(e.Texto.toStdString()).Barras();
    int modulos = 0;
    for (const std::uint8_t l : larguras)
        modulos += l;
    const QRectF r = Milimetros(e.Retangulo, origem);
    const qreal modulo = r.width() / modulos;
    auto estilo = Estilos::Todos().Area(Qt::black);
    qreal x = r.left();
    for (std::size_t i = 0; i < larguras.size(); ++i) {
        const qreal largura = larguras[i] * modulo;
        if (i % 2 == 0)
            saida.push_back({Kind::Rect, QRectF(x, r.top(), largura, r.height()), {}, estilo});
        x += largura;
    }
}

void Elemento(const TElementoBoleto &e, QPointF origem, std::vector<PageItem> &saida)
{
    const QRectF r = Milimetros(e.Retangulo, origem);
    switch (e.Tipo) {
    case TTipoElemento::Texto:
        Texto(e, origem, saida);
        break;
    case TTipoElemento::Memo:
        Memo(e, origem, saida);
        break;
    case TTipoElemento::Logo:
        Logo(e, origem, saida);
        break;
    case TTipoElemento::Regua:
        Linha(saida, r.topLeft(), r.bottomRight());
        break;
    case TTipoElemento::Corte:
        Linha(saida, QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()), Qt::DotLine);
        break;
    case TTipoElemento::CodigoBarras:
        Barras(e, origem, saida);
        break;
    }
}

// A part of the slip as one printable of its band.
class ParteImpressa final : public tavolin::report::Printable {
public:
    const TBandaBoleto *banda = nullptr;
    TPosicaoParte *posicao = nullptr;

    void place(const tavolin::report::PlaceContext &ctx, std::vector<PageItem> &out) const override
    {
        constexpr qreal kUnidadesPorMm = 96 / 25.4;
        *posicao = {ctx.pageNumber, ctx.origin * kUnidadesPorMm};
        for (const TElementoBoleto &e : banda->Elementos)
            if (e.Habilitado && e.Visivel)
                Elemento(e, ctx.origin, out);
    }
};

} // namespace

TRelatorioBoleto::TRelatorioBoleto(TFormBoleto form) : form_(std::move(form))
{
    tavolin::report::Report &r = relatorio_;
    r.name = form_.Titulo;
    r.page.margins = QMarginsF(10, 5, 10, 0);
    r.subDetails.resize(2);
    tavolin::report::Band *bandas[kPartesBoleto] = {&r.title, &r.subDetails[0].detail, &r.subDetails[1].detail,
                                                    &r.summary};
    for (int parte = 0; parte < kPartesBoleto; ++parte) {
        const TBandaBoleto &banda = form_.Bandas[static_cast<std::size_t>(parte)];
        tavolin::report::Band &impressa = *bandas[parte];
        impressa.height = MilimetrosDeUnidades(banda.Retangulo.height());
        impressa.visible = banda.Imprimir;
        auto &parteImpressa = impressa.add<ParteImpressa>(QRectF(), banda.Nome);
        parteImpressa.banda = &banda;
        parteImpressa.posicao = &posicoes_[static_cast<std::size_t>(parte)];
    }
    // The title band comes first on every layout: it forgets the last one.
    r.title.beforePrint = [this](tavolin::report::Band &) { posicoes_ = {}; };
}

std::vector<tavolin::report::Page> TRelatorioBoleto::Paginas()
{
    return relatorio_.pages();
}

QImage LogoBanco(std::string_view banco)
{
    constexpr int kEscala = 4; // drawn finer than the page so that it prints sharp
    QImage imagem(128 * kEscala, 28 * kEscala, QImage::Format_RGB32);
    imagem.setDotsPerMeterX(qRound(96 * kEscala / 0.0254));
    imagem.setDotsPerMeterY(qRound(96 * kEscala / 0.0254));
    imagem.fill(Qt::white);
    const TgbPluginBanco *plugin = ProcurarClasseBanco("TgbBanco" + std::string(banco));
    const QString codigo = QString::fromLatin1(banco.data(), static_cast<qsizetype>(banco.size()));
    const QString nome = plugin ? QString::fromStdString(plugin->GetNomeBanco()) : codigo;
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kEscala, kEscala);
    p.setPen(QPen(Qt::black, 1));
    p.drawRoundedRect(QRectF(0.5, 0.5, 127, 27), 4, 4);
    p.fillRect(QRectF(3, 3, 30, 22), Qt::black);
    // Sizes in pixels of the designed page (9 and 8 points), the painter
    // being scaled to it.
    QFont fonte = tavolin::report::Printable::defaultFont(9, true);
    fonte.setPixelSize(12);
    p.setFont(fonte);
    p.setPen(Qt::white);
    p.drawText(QRectF(3, 3, 30, 22), Qt::AlignCenter, codigo);
    fonte.setPixelSize(11);
    p.setFont(fonte);
    p.setPen(Qt::black);
    p.drawText(QRectF(37, 2, 88, 24), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, nome);
    return imagem;
}

} // namespace dedadide
