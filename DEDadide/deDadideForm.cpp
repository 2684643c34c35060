#include "deDadideDesenho.h"

#include "gbCobBanco.h"

#include <algorithm>

namespace dedadide {

namespace desenho {

QString Sufixo(TParteBoleto parte)
{
    static const QString kSufixos[kPartesBoleto] = {QStringLiteral("Entrega"), QString(), QStringLiteral("2"),
                                                    QStringLiteral("3")};
    return kSufixos[parte];
}

QString Nome(QAnyStringView base, TParteBoleto parte)
{
    return base.toString() + Sufixo(parte);
}

TElementoBoleto Elemento(const Rotulo &rotulo, const QString &sufixo)
{
    TElementoBoleto e;
    e.Nome = QString::fromLatin1(rotulo.nome) + sufixo;
    e.Retangulo = QRect(rotulo.l, rotulo.t, rotulo.w, 10);
    e.Fonte = 6;
    e.Texto = QString::fromUtf8(rotulo.texto);
    return e;
}

TElementoBoleto Elemento(const Valor &valor, const QString &sufixo)
{
    TElementoBoleto e;
    e.Nome = QString::fromLatin1(valor.nome) + sufixo;
    e.Retangulo = QRect(valor.l, valor.t, valor.w, valor.h);
    e.Fonte = valor.fonte;
    e.Negrito = valor.negrito;
    e.Alinhamento = valor.alinhamento;
    e.Cortado = true;
    e.Texto = QString::fromUtf8(valor.desenho);
    return e;
}

TElementoBoleto Memo(const QString &nome, QRect retangulo, qreal fonte, const QStringList &linhas)
{
    TElementoBoleto e;
    e.Nome = nome;
    e.Tipo = TTipoElemento::Memo;
    e.Retangulo = retangulo;
    e.Fonte = fonte;
    e.Linhas = linhas;
    return e;
}

TElementoBoleto ReguaHorizontal(Regua regua)
{
    TElementoBoleto e;
    e.Tipo = TTipoElemento::Regua;
    e.Retangulo = QRect(regua.de, regua.em, regua.ate - regua.de, 0);
    return e;
}

TElementoBoleto ReguaVertical(Regua regua)
{
    TElementoBoleto e;
    e.Tipo = TTipoElemento::Regua;
    e.Retangulo = QRect(regua.em, regua.de, 0, regua.ate - regua.de);
    return e;
}

TElementoBoleto Corte(QRect retangulo)
{
    TElementoBoleto e;
    e.Tipo = TTipoElemento::Corte;
    e.Retangulo = retangulo;
    return e;
}

TElementoBoleto Logo(const QString &nome, QRect retangulo, std::string_view banco, bool esticado)
{
    TElementoBoleto e;
    e.Nome = nome;
    e.Tipo = TTipoElemento::Logo;
    e.Retangulo = retangulo;
    e.Esticado = esticado;
    e.Texto = QString::fromLatin1(banco.data(), static_cast<qsizetype>(banco.size()));
    return e;
}

TElementoBoleto LogoDesligado(const QString &nome, QRect retangulo, std::string_view banco, bool esticado)
{
    TElementoBoleto e = Logo(nome, retangulo, banco, esticado);
    e.Habilitado = false;
    return e;
}

TElementoBoleto CodigoBarras(const QString &nome, QRect retangulo)
{
    TElementoBoleto e;
    e.Nome = nome;
    e.Tipo = TTipoElemento::CodigoBarras;
    e.Retangulo = retangulo;
    return e;
}

TElementoBoleto &Em(TBandaBoleto &banda, QAnyStringView nome)
{
    for (TElementoBoleto &e : banda.Elementos)
        if (QAnyStringView::compare(e.Nome, nome) == 0)
            return e;
    throw EgbCobranca(Mensagem("A parte %s do boleto não tem o elemento %s",
                               {banda.Nome.toStdString(), nome.toString().toStdString()}));
}

void Remover(TBandaBoleto &banda, std::initializer_list<QAnyStringView> nomes)
{
    for (const QAnyStringView nome : nomes) {
        const TElementoBoleto &e = Em(banda, nome);
        banda.Elementos.erase(banda.Elementos.begin() + (&e - banda.Elementos.data()));
    }
}

void Remover(TBandaBoleto &banda, bool (*condicao)(const TElementoBoleto &))
{
    std::erase_if(banda.Elementos, condicao);
}

void Mover(TBandaBoleto &banda, QAnyStringView nome, int l, int w)
{
    QRect &r = Em(banda, nome).Retangulo;
    r = QRect(l, r.top(), w, r.height());
}

void SemCIP(TBandaBoleto &banda, TParteBoleto parte)
{
    Remover(banda, {Nome(parte == pbCompensacao ? "QRLabel" : "lblCIP", parte), Nome("txtCIP", parte)});
    Remover(banda, [](const TElementoBoleto &e) {
        return e.Tipo == TTipoElemento::Regua && e.Retangulo.width() == 0 && e.Retangulo.x() == 97;
    });
}

void MoverCorte(TBandaBoleto &banda, int topo)
{
    for (TElementoBoleto &e : banda.Elementos)
        if (e.Tipo == TTipoElemento::Corte)
            e.Retangulo.moveTop(topo);
}

void TrocarTexto(Bandas &bandas, QAnyStringView de, QAnyStringView para)
{
    for (TBandaBoleto &banda : bandas)
        for (TElementoBoleto &e : banda.Elementos)
            if (e.Tipo == TTipoElemento::Texto && !e.Cortado && QAnyStringView::compare(e.Texto, de) == 0)
                e.Texto = para.toString();
}

const LogoBanco *LogoDoBanco(std::string_view banco)
{
    const auto it = std::find_if(std::begin(kLogos), std::end(kLogos),
                                 [banco](const LogoBanco &logo) { return logo.banco == banco; });
    return it == std::end(kLogos) ? nullptr : &*it;
}

} // namespace desenho

namespace {

struct Desenho {
    desenho::Bandas bandas;
    std::shared_ptr<const TFormBoleto::Indice> indice;
};

Desenho Desenhar(desenho::Bandas bandas)
{
    auto indice = std::make_shared<TFormBoleto::Indice>();
    for (int b = 0; b < kPartesBoleto; ++b) {
        const auto &elementos = bandas[static_cast<std::size_t>(b)].Elementos;
        for (int i = 0; i < static_cast<int>(elementos.size()); ++i) {
            const QString &nome = elementos[static_cast<std::size_t>(i)].Nome;
            if (!nome.isEmpty())
                indice->insert(nome, {b, i});
        }
    }
    return {std::move(bandas), std::move(indice)};
}

// Each form is designed once; a new form is a copy of its design.
const Desenho &DesenhoDe(TModeloBoleto modelo)
{
    static const Desenho kDesenhos[] = {Desenhar(desenho::Boleto()), Desenhar(desenho::Boleto104()),
                                        Desenhar(desenho::Boleto021()), Desenhar(desenho::BoletoSemRegistro())};
    return kDesenhos[static_cast<int>(modelo)];
}

} // namespace

TModeloBoleto ModeloBoleto(const TgbTitulo &titulo)
{
    const std::string banco = titulo.CodigoBanco();
    if (banco == "399" && titulo.CobrancaRegistrada == 0)
        return TModeloBoleto::BoletoSemRegistro;
    if (banco == "104")
        return TModeloBoleto::Boleto104;
    if (banco == "021")
        return TModeloBoleto::Boleto021;
    return TModeloBoleto::Boleto;
}

TFormBoleto::TFormBoleto(TModeloBoleto modelo) : modelo_(modelo)
{
    const Desenho &d = DesenhoDe(modelo);
    Bandas = d.bandas;
    indice_ = d.indice;
}

QString TFormBoleto::Classe() const
{
    static const QString kClasses[] = {QStringLiteral("TBoleto"), QStringLiteral("TBoleto104"),
                                       QStringLiteral("TBoleto021"), QStringLiteral("TBoletoSemRegistro")};
    return kClasses[static_cast<int>(modelo_)];
}

TElementoBoleto *TFormBoleto::Procurar(QAnyStringView nome)
{
    const auto it = indice_->constFind(nome.toString());
    if (it == indice_->constEnd())
        return nullptr;
    return &Bandas[static_cast<std::size_t>(it->banda)].Elementos[static_cast<std::size_t>(it->elemento)];
}

const TElementoBoleto *TFormBoleto::Procurar(QAnyStringView nome) const
{
    return const_cast<TFormBoleto *>(this)->Procurar(nome);
}

TElementoBoleto &TFormBoleto::operator[](QAnyStringView nome)
{
    if (TElementoBoleto *e = Procurar(nome))
        return *e;
    throw EgbCobranca(
        Mensagem("O formulário %s não tem o elemento %s", {Classe().toStdString(), nome.toString().toStdString()}));
}

const TElementoBoleto &TFormBoleto::operator[](QAnyStringView nome) const
{
    return const_cast<TFormBoleto &>(*this)[nome];
}

} // namespace dedadide
