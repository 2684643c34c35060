#include "services/cargo/soap/TRemotable.h"

#include <QDateTime>

#include <atomic>
#include <span>

namespace tavolin::soap {

namespace {

std::atomic<int> g_vivos{0};

bool ehInteiro(Genero genero)
{
    return genero >= Genero::Inteiro8 && genero <= Genero::Inteiro64;
}

[[noreturn]] void recusa(const Onde &onde, const QString &motivo)
{
    throw ErroCampo((onde.texto() + QStringLiteral(": ") + motivo).toStdString());
}

// One item of a list of scalars, converted to what the item type holds.
QVariant itemConferido(const TipoValor &item, const QVariant &valor, const Onde &onde)
{
    const Genero g = item.genero;
    bool ok = valor.isValid();
    if (g == Genero::Variante || (g == Genero::Texto && !ok))
        return valor;  // an unassigned variant, a nil text
    if (g == Genero::Texto && valor.canConvert<QString>())
        return valor.toString();
    if (g == Genero::Logico && valor.canConvert<bool>())
        return valor.toBool();
    if ((g == Genero::Real32 || g == Genero::Real64) && ok) {
        const double d = valor.toDouble(&ok);
        if (ok)
            return d;
    }
    if ((ehInteiro(g) || g == Genero::Enumeracao) && ok) {
        qint64 n = 0;
        if (g == Genero::Enumeracao && valor.typeId() == QMetaType::QString)
            n = item.enumeracao()->ordinal(valor.toString());
        else
            n = valor.toLongLong(&ok);
        const int limite = g == Genero::Enumeracao ? item.enumeracao()->quantidade() : 0;
        if (ok && lexico::cabe(n, g) && (g != Genero::Enumeracao || (n >= 0 && n < limite)))
            return n;
    }
    if (g == Genero::Decimal && lexico::decimalValido(valor.toString().trimmed()))
        return valor.toString().trimmed();
    if (g == Genero::DataHora) {
        if (valor.typeId() == QMetaType::QDateTime)
            return TXSDateTime(valor.toDateTime()).NativeToXS();
        if (lexico::dataHoraValida(valor.toString().trimmed()))
            return valor.toString().trimmed();
    }
    recusa(onde, QStringLiteral("%1 is not a %2").arg(valor.toString(), item.descricao()));
}

// The records that a value holds.
std::span<const std::unique_ptr<TRemotable>> registrosDe(const Valor &valor)
{
    if (const auto *registro = std::get_if<std::unique_ptr<TRemotable>>(&valor))
        return {registro, 1};
    if (const auto *objetos = std::get_if<Objetos>(&valor))
        return *objetos;
    return {};
}

void confereRegistro(const Classe &esperada, const TRemotable *registro, const Onde &onde)
{
    if (registro && &registro->classe().contrato() != &esperada.contrato())
        recusa(onde, QStringLiteral("a %1 cannot hold a %2").arg(esperada.nome(), registro->classe().nome()));
}

} // namespace

Valor valorPadrao(const TipoValor &tipo)
{
    switch (tipo.genero) {
    case Genero::Texto: return QString();
    case Genero::Logico: return false;
    case Genero::Real32:
    case Genero::Real64: return 0.0;
    case Genero::Variante: return QVariant();
    case Genero::Decimal: return std::unique_ptr<TXSDecimal>();
    case Genero::DataHora: return std::unique_ptr<TXSDateTime>();
    case Genero::Registro: return std::unique_ptr<TRemotable>();
    case Genero::DocumentoXml: return Documento();
    case Genero::Arranjo: {
        const Genero item = tipo.arranjo()->item().genero;
        if (item == Genero::Registro)
            return Objetos();
        if (item == Genero::Inteiro8SemSinal)
            return QByteArray();
        return QVariantList();
    }
    default: return qint64(0);  // integers and enumeration ordinals
    }
}

Valor valorNulo(const TipoValor &tipo)
{
    switch (tipo.genero) {
    case Genero::Variante:
    case Genero::Decimal:
    case Genero::DataHora:
    case Genero::Registro:
    case Genero::DocumentoXml: return valorPadrao(tipo);
    default: return std::monostate();
    }
}

bool ehNulo(const Valor &v)
{
    if (const auto *r = std::get_if<std::unique_ptr<TRemotable>>(&v))
        return !*r;
    if (const auto *d = std::get_if<std::unique_ptr<TXSDecimal>>(&v))
        return !*d;
    if (const auto *h = std::get_if<std::unique_ptr<TXSDateTime>>(&v))
        return !*h;
    if (const auto *variante = std::get_if<QVariant>(&v))
        return !variante->isValid();
    if (const auto *documento = std::get_if<Documento>(&v))
        return !*documento;
    return std::holds_alternative<std::monostate>(v);
}

void confere(const TipoValor &tipo, Valor &valor, const Onde &onde)
{
    if (valor.index() != valorPadrao(tipo).index())
        recusa(onde, QStringLiteral("a %1 cannot hold this kind of value").arg(tipo.descricao()));
    if (const qint64 *n = std::get_if<qint64>(&valor)) {
        if (tipo.genero == Genero::Enumeracao && (*n < 0 || *n >= tipo.enumeracao()->quantidade()))
            recusa(onde, QStringLiteral("%1 is not an ordinal of %2").arg(*n).arg(tipo.descricao()));
        if (!lexico::cabe(*n, tipo.genero))
            recusa(onde, QStringLiteral("%1 does not fit a %2").arg(*n).arg(tipo.descricao()));
    } else if (const auto *registro = std::get_if<std::unique_ptr<TRemotable>>(&valor)) {
        confereRegistro(*tipo.classe(), registro->get(), onde);
    } else if (const auto *objetos = std::get_if<Objetos>(&valor)) {
        for (const auto &item : *objetos)
            confereRegistro(*tipo.arranjo()->item().classe(), item.get(), onde);
    } else if (auto *lista = std::get_if<QVariantList>(&valor)) {
        QVariantList conferida;
        conferida.reserve(lista->size());
        for (const QVariant &item : *lista)
            conferida.append(itemConferido(tipo.arranjo()->item(), item, onde));
        *lista = std::move(conferida);
    }
}

// ---------------------------------------------------------------- life

TRemotable::TRemotable(const Classe &classe) : classe_(classe)
{
    valores_.reserve(classe.campos().size());
    especificados_.reserve(classe.campos().size());
    for (const CampoClasse &c : classe.campos()) {
        // A nillable array holds nothing until assigned: null, not empty.
        valores_.push_back(c.nillable() && c.tipo.genero == Genero::Arranjo ? valorNulo(c.tipo) : valorPadrao(c.tipo));
        especificados_.push_back(false);
    }
    ++g_vivos;
}

TRemotable::~TRemotable()
{
    // Arrays of records first, each element taken out of its slot before it
    // goes; then the objects of the object fields, in declaration order.
    for (Valor &valor : valores_)
        if (auto *objetos = std::get_if<Objetos>(&valor)) {
            for (auto &slot : *objetos)
                std::unique_ptr<TRemotable>(std::move(slot)).reset();
            objetos->clear();
        }
    for (Valor &valor : valores_) {
        if (auto *registro = std::get_if<std::unique_ptr<TRemotable>>(&valor))
            std::unique_ptr<TRemotable>(std::move(*registro)).reset();
        else if (auto *decimal = std::get_if<std::unique_ptr<TXSDecimal>>(&valor))
            std::unique_ptr<TXSDecimal>(std::move(*decimal)).reset();
        else if (auto *dataHora = std::get_if<std::unique_ptr<TXSDateTime>>(&valor))
            std::unique_ptr<TXSDateTime>(std::move(*dataHora)).reset();
        else if (auto *documento = std::get_if<Documento>(&valor))
            documento->reset();
    }
    --g_vivos;
}

int TRemotable::vivos()
{
    return g_vivos;
}

// ---------------------------------------------------------------- fields

int TRemotable::indice(QStringView campo) const
{
    const int i = classe_.indice(campo);
    if (i < 0)
        throw ErroCampo(QStringLiteral("%1 has no field %2").arg(classe_.nome(), campo).toStdString());
    return i;
}

bool TRemotable::especificado(int indice) const
{
    return !campo(indice).opcional() || especificados_[indice];
}

bool TRemotable::especificado(QStringView campo) const
{
    return especificado(indice(campo));
}

bool TRemotable::nulo(QStringView campo) const
{
    const int i = indice(campo);
    return ehNulo(valores_[i]);
}

template <class T> const T &TRemotable::le(QStringView campo) const
{
    const int i = indice(campo);
    if (const T *valor = std::get_if<T>(&valores_[i]))
        return *valor;
    static const T vazio{};
    if (std::holds_alternative<std::monostate>(valores_[i]) && std::holds_alternative<T>(valorPadrao(this->campo(i).tipo)))
        return vazio;
    recusa({classe_.nome(), campo}, QStringLiteral("is a field of type %1").arg(this->campo(i).tipo.descricao()));
}

void TRemotable::podeGuardar(const TRemotable *filho, const Onde &onde) const
{
    if (!filho)
        return;
    if (filho->dono_)
        recusa(onde, QStringLiteral("the %1 is already held by another record").arg(filho->classe().nome()));
    for (const TRemotable *r = this; r; r = r->dono_)
        if (r == filho)
            recusa(onde, QStringLiteral("a record cannot hold itself or a record that holds it"));
}

Valor TRemotable::troca(int indice, Valor &&valor)
{
    const Onde onde{classe_.nome(), campo(indice).nome};
    if (!std::holds_alternative<std::monostate>(valor))
        confere(campo(indice).tipo, valor, onde);
    else if (campo(indice).nillable())
        valor = valorNulo(campo(indice).tipo);
    else
        recusa(onde, QStringLiteral("cannot be nil"));
    const auto filhos = registrosDe(valor);
    for (const auto &filho : filhos)
        podeGuardar(filho.get(), onde);
    // Each one is marked as held here; one met marked already stands twice.
    for (std::size_t i = 0; i < filhos.size(); ++i) {
        if (!filhos[i])
            continue;
        if (filhos[i]->dono_ == this) {
            for (std::size_t j = 0; j < i; ++j)
                if (filhos[j])
                    filhos[j]->dono_ = nullptr;
            recusa(onde, QStringLiteral("the same record stands twice in the array"));
        }
        filhos[i]->dono_ = this;
    }
    Valor antigo = std::exchange(valores_[indice], std::move(valor));
    for (const auto &filho : registrosDe(antigo))
        if (filho)
            filho->dono_ = nullptr;
    if (campo(indice).opcional())
        especificados_[indice] = true;
    return antigo;
}

template <class T> T TRemotable::guarda(int indice, T &&valor)
{
    Valor v(std::in_place_type<T>, std::move(valor));
    try {
        Valor antigo = troca(indice, std::move(v));
        if (T *anterior = std::get_if<T>(&antigo))  // else it was nil
            return std::move(*anterior);
        return T();
    } catch (...) {
        valor = std::move(std::get<T>(v));
        throw;
    }
}

QString TRemotable::texto(QStringView campo) const { return le<QString>(campo); }
qint64 TRemotable::inteiro(QStringView campo) const { return le<qint64>(campo); }
bool TRemotable::logico(QStringView campo) const { return le<bool>(campo); }
double TRemotable::real(QStringView campo) const { return le<double>(campo); }
QVariant TRemotable::variante(QStringView campo) const { return le<QVariant>(campo); }
int TRemotable::ordinal(QStringView campo) const { return int(le<qint64>(campo)); }
const TXSDecimal *TRemotable::decimal(QStringView campo) const { return le<std::unique_ptr<TXSDecimal>>(campo).get(); }
const TXSDateTime *TRemotable::dataHora(QStringView campo) const { return le<std::unique_ptr<TXSDateTime>>(campo).get(); }
TRemotable *TRemotable::objeto(QStringView campo) const { return le<std::unique_ptr<TRemotable>>(campo).get(); }
const Objetos &TRemotable::objetos(QStringView campo) const { return le<Objetos>(campo); }
QVariantList TRemotable::lista(QStringView campo) const { return le<QVariantList>(campo); }
QByteArray TRemotable::bytes(QStringView campo) const { return le<QByteArray>(campo); }
Documento TRemotable::documento(QStringView campo) const { return le<Documento>(campo); }

QString TRemotable::enumeracao(QStringView campo) const
{
    const TipoEnumeracao *tipo = this->campo(indice(campo)).tipo.enumeracao();
    if (!tipo)
        recusa({classe_.nome(), campo}, QStringLiteral("is not an enumeration"));
    return tipo->valor(ordinal(campo));
}

void TRemotable::setTexto(QStringView campo, const QString &valor) { guarda(indice(campo), QString(valor)); }
void TRemotable::setInteiro(QStringView campo, qint64 valor) { guarda(indice(campo), qint64(valor)); }
void TRemotable::setLogico(QStringView campo, bool valor) { guarda(indice(campo), bool(valor)); }
void TRemotable::setReal(QStringView campo, double valor) { guarda(indice(campo), double(valor)); }
void TRemotable::setVariante(QStringView campo, const QVariant &valor) { guarda(indice(campo), QVariant(valor)); }
void TRemotable::setOrdinal(QStringView campo, int ordinal) { guarda(indice(campo), qint64(ordinal)); }
void TRemotable::setLista(QStringView campo, const QVariantList &valor) { guarda(indice(campo), QVariantList(valor)); }
void TRemotable::setBytes(QStringView campo, const QByteArray &valor) { guarda(indice(campo), QByteArray(valor)); }
void TRemotable::setDocumento(QStringView campo, Documento valor) { guarda(indice(campo), std::move(valor)); }
void TRemotable::setNulo(QStringView campo) { troca(indice(campo), std::monostate()); }

void TRemotable::setEnumeracao(QStringView campo, QStringView valor)
{
    const int i = indice(campo);
    const TipoEnumeracao *tipo = this->campo(i).tipo.enumeracao();
    const int ordinal = tipo ? tipo->ordinal(valor) : -1;
    if (ordinal < 0)
        recusa({classe_.nome(), campo}, QStringLiteral("%1 is not one of its values").arg(valor));
    guarda(i, qint64(ordinal));
}

std::unique_ptr<TXSDecimal> TRemotable::setDecimal(QStringView campo, std::unique_ptr<TXSDecimal> &&valor)
{
    return guarda(indice(campo), std::move(valor));
}

std::unique_ptr<TXSDateTime> TRemotable::setDataHora(QStringView campo, std::unique_ptr<TXSDateTime> &&valor)
{
    return guarda(indice(campo), std::move(valor));
}

std::unique_ptr<TRemotable> TRemotable::setObjeto(QStringView campo, std::unique_ptr<TRemotable> &&valor)
{
    return guarda(indice(campo), std::move(valor));
}

Objetos TRemotable::setObjetos(QStringView campo, Objetos &&valor)
{
    return guarda(indice(campo), std::move(valor));
}

} // namespace tavolin::soap
