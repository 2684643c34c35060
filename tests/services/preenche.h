#pragma once
// Records of a unit with every field set: nested records down to a depth
// (below it, nil), arrays with two items, scalars varied from field to field
// and at the edges of their ranges, bytes for a streamed body. For the wire
// round trips of the tests and the benchmarks.

#include "services/cargo/soap/TRemotable.h"

#include <QDateTime>
#include <QTimeZone>

#include <limits>
#include <stdexcept>

namespace teste {

using namespace tavolin::soap;

class Preenche {
public:
    std::unique_ptr<TRemotable> registro(const Classe &classe, int profundidade)
    {
        auto r = TRemotable::cria(classe);
        for (int i = 0; i < int(classe.campos().size()); ++i)
            r->troca(i, valor(classe.campos()[i].tipo, profundidade));
        return r;
    }

    // A value of the type; records and arrays of records `profundidade` levels down.
    Valor valor(const TipoValor &tipo, int profundidade)
    {
        ++semente_;
        switch (tipo.genero) {
        case Genero::Decimal: return std::make_unique<TXSDecimal>(QStringLiteral("-12345678901234567890.125"));
        case Genero::DataHora:
            return std::make_unique<TXSDateTime>(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58), QTimeZone::utc()));
        case Genero::Registro:
            return profundidade > 0 ? registro(*tipo.classe(), profundidade - 1) : std::unique_ptr<TRemotable>();
        case Genero::Arranjo: return arranjo(*tipo.arranjo(), profundidade);
        case Genero::Variante: return escalar(tipo);
        case Genero::Texto: return escalar(tipo).toString();
        case Genero::Logico: return escalar(tipo).toBool();
        case Genero::Real32:
        case Genero::Real64: return escalar(tipo).toDouble();
        default: return escalar(tipo).toLongLong();
        }
    }

private:
    Valor arranjo(const TipoArranjo &arranjo, int profundidade)
    {
        if (arranjo.item().genero == Genero::Inteiro8SemSinal)  // a streamed body
            return QByteArray("\0\x01\xff", 3) + QByteArray::number(++semente_);
        if (arranjo.item().genero != Genero::Registro)
            return QVariantList{escalar(arranjo.item()), escalar(arranjo.item())};
        Objetos itens;
        if (profundidade > 0)
            for (int i = 0; i < 2; ++i)
                itens.push_back(registro(*arranjo.item().classe(), profundidade - 1));
        return itens;
    }

    // A scalar (or an item of a list) of the type, varied from field to field.
    QVariant escalar(const TipoValor &tipo)
    {
        ++semente_;
        switch (tipo.genero) {
        case Genero::Texto: return QStringLiteral("Ação <&> %1").arg(semente_);
        case Genero::Logico: return semente_ % 2 == 0;
        case Genero::Real32:
        case Genero::Real64: return -23.5 - semente_;
        case Genero::Inteiro32: return qint64(std::numeric_limits<qint32>::min() + semente_);
        case Genero::Inteiro64: return qint64(std::numeric_limits<qint64>::max() - semente_);
        case Genero::Enumeracao: return qint64(semente_ % tipo.enumeracao()->quantidade());
        case Genero::Variante: {
            const QVariantList formas = {QVariant(qint64(9007199254740993)), QStringLiteral("x"), true, 0.1};
            return formas[semente_ % formas.size()];
        }
        default: throw std::logic_error("no value for " + tipo.descricao().toStdString());
        }
    }

    int semente_ = 0;
};

} // namespace teste
