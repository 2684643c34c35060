#pragma once
// A unit of the document and partner services registered into registries of
// the test's own, and records with every field filled, for round trips.

#include "ambiente_teste.h"

#include <QDateTime>
#include <QTimeZone>

namespace teste {

struct Registrada {
    TInvokableClassRegistry interfaces;
    TRemotableTypeRegistry tipos;
    const Unidade &unidade;

    explicit Registrada(const Unidade &u) : unidade(u) { u.Registra(registros()); }
    Registros registros() { return {interfaces, tipos}; }
    const Classe &classe(const char *nome) const { return unidade.classe(QString::fromUtf8(nome)); }
    std::unique_ptr<TRemotable> cria(const char *nome) const { return TRemotable::cria(classe(nome)); }
    const InterfaceSoap &interface(const char *nome) const { return unidade.interface(QString::fromUtf8(nome)); }
    InfoInterface info(const char *nome) const { return *interfaces.interfaceInfo(interface(nome)); }
};

// An operation as "name:type" per parameter, (var) and (out) marked, then
// "-> result".
inline QStringList assinatura(const OperacaoSoap &op)
{
    QStringList partes;
    for (const ParametroSoap &p : op.parametros)
        partes << p.nome + u':' + p.tipo.descricao()
                      + (p.declaracao->direcao == Direcao::var     ? QStringLiteral(" var")
                         : p.declaracao->direcao == Direcao::saida ? QStringLiteral(" out")
                                                                   : QString());
    partes << QStringLiteral("-> ") + (op.temResultado ? op.resultado.descricao() : QStringLiteral("none"));
    return partes;
}

// A small schema document, as a dataset carries it.
inline Documento esquemaDeExemplo()
{
    const QString xsd = QString::fromLatin1(ns::xsd);
    NoXml elemento;
    elemento.ns = xsd;
    elemento.prefixo = QStringLiteral("xs");
    elemento.nome = QStringLiteral("element");
    elemento.atributos.append(QStringLiteral("name"), QStringLiteral("Table"));
    elemento.atributos.append(QStringLiteral("type"), QStringLiteral("xs:string"));
    auto documento = std::make_shared<DocumentoXml>();
    documento->raiz.ns = xsd;
    documento->raiz.prefixo = QStringLiteral("xs");
    documento->raiz.nome = QStringLiteral("schema");
    documento->raiz.declaracoes.append(QXmlStreamNamespaceDeclaration(QStringLiteral("xs"), xsd));
    documento->raiz.filhos.push_back(std::move(elemento));
    return documento;
}

void preenche(TRemotable &registro, int nivel = 0);

// A value of a type that is not its default; records and arrays of records
// filled in turn, a few levels deep.
inline Valor exemplo(const TipoValor &tipo, int nivel)
{
    switch (tipo.genero) {
    case Genero::Texto: return QStringLiteral("Zé <&> 1");
    case Genero::Logico: return true;
    case Genero::Inteiro8: return qint64(-100);
    case Genero::Inteiro8SemSinal: return qint64(255);
    case Genero::Inteiro16: return qint64(-32768);
    case Genero::Inteiro16SemSinal: return qint64(65535);
    case Genero::Inteiro32: return qint64(2147483647);
    case Genero::Inteiro32SemSinal: return qint64(4294967295);
    case Genero::Inteiro64: return qint64(-9007199254740993);
    case Genero::Real32:
    case Genero::Real64: return 0.1;
    case Genero::Decimal: return std::make_unique<TXSDecimal>(QStringLiteral("-1234567.890"));
    case Genero::DataHora:
        return std::make_unique<TXSDateTime>(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58), QTimeZone::utc()));
    case Genero::Variante: return QVariant(7);
    case Genero::Enumeracao: return qint64(tipo.enumeracao()->quantidade() - 1);
    case Genero::DocumentoXml: return esquemaDeExemplo();
    case Genero::Registro: {
        auto registro = TRemotable::cria(*tipo.classe());
        if (nivel < 6)
            preenche(*registro, nivel + 1);
        return registro;
    }
    case Genero::Arranjo: {
        const TipoValor &item = tipo.arranjo()->item();
        if (item.genero == Genero::Inteiro8SemSinal)
            return QByteArray("\0\x01\xff", 3);
        if (item.genero != Genero::Registro)
            return QVariantList{0, 1};
        Objetos itens;
        for (int i = 0; i < 2; ++i)
            itens.push_back(std::get<std::unique_ptr<TRemotable>>(exemplo(item, nivel)));
        return itens;
    }
    }
    return {};
}

inline void preenche(TRemotable &registro, int nivel)
{
    const auto &campos = registro.classe().campos();
    for (int i = 0; i < int(campos.size()); ++i)
        registro.troca(i, exemplo(campos[i].tipo, nivel));
}

} // namespace teste
