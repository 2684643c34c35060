#pragma once
// A pair of registries of the test's own with a unit (the test unit unless
// told otherwise) registered in it, and a flat view of written XML for
// comparing wire forms.

#include "contratos_teste.h"
#include "services/cargo/soap/Mensagens.h"
#include "services/cargo/soap/TRemotable.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTimeZone>
#include <QXmlStreamReader>

#include <map>
#include <string>
#include <vector>

namespace teste {

struct Ambiente {
    TInvokableClassRegistry interfaces;
    TRemotableTypeRegistry tipos;
    Unidade unidade;

    explicit Ambiente(const DeclaracaoUnidade &declaracao = kUnidadeTeste) : unidade(declaracao)
    {
        unidade.Inicializa(registros());
    }
    Registros registros() { return {interfaces, tipos}; }
    const Classe &classe(const char *nome) const { return unidade.classe(QString::fromUtf8(nome)); }
    std::unique_ptr<TRemotable> cria(const char *nome) const { return TRemotable::cria(classe(nome)); }
    const InterfaceSoap &interface(const char *nome) const { return unidade.interface(QString::fromUtf8(nome)); }
};

// One line per element, indented by depth: "p:Codigo=5", "p:Banco nil",
// "key=x" for an element without namespace. Namespaces by short names, the
// test's own ones added.
inline QStringList elementos(const QByteArray &xml, const std::map<QString, QString> &outros = {})
{
    std::map<QString, QString> curtos = {
        {nsPessoas.uri(), QStringLiteral("p")},     {nsWebService.uri(), QStringLiteral("w")},
        {ns::wcf_padrao.uri(), QStringLiteral("t")}, {ns::arrays.uri(), QStringLiteral("a")},
        {ns::mensagem.uri(), QStringLiteral("m")},  {nsEnumeradores.uri(), QStringLiteral("e")},
        {nsProvedor.uri(), QStringLiteral("v")},    {QString::fromLatin1(ns_envelope), QStringLiteral("soap")},
        {QString::fromLatin1(ns::xsd), QStringLiteral("xs")}};
    curtos.insert(outros.begin(), outros.end());
    QXmlStreamReader r(xml);
    QStringList linhas;
    std::vector<qsizetype> abertos;
    QString texto;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const QString ns = r.namespaceUri().toString();
            const auto curto = curtos.find(ns);
            QString linha = QString(qsizetype(abertos.size()) * 2, u' ');
            if (!ns.isEmpty())
                linha += (curto == curtos.end() ? ns : curto->second) + u':';
            linha += r.name();
            if (r.attributes().value(QString::fromLatin1(ns::xsi), QStringLiteral("nil")) == u"true")
                linha += QStringLiteral(" nil");
            linhas << linha;
            abertos.push_back(linhas.size() - 1);
            texto.clear();
        } else if (r.isCharacters()) {
            texto += r.text();
        } else if (r.isEndElement()) {
            if (abertos.back() == linhas.size() - 1 && !texto.isEmpty())
                linhas.last() += u'=' + texto;
            abertos.pop_back();
            texto.clear();
        }
    }
    return linhas;
}

// The action fails with an Erro whose text holds the message.
template <class Erro, class Acao> void esperaErro(Acao &&acao, const std::string &mensagem)
{
    try {
        acao();
        ADD_FAILURE() << "no error: " << mensagem;
    } catch (const Erro &erro) {
        EXPECT_NE(std::string(erro.what()).find(mensagem), std::string::npos) << mensagem << " / " << erro.what();
    }
}

} // namespace teste
