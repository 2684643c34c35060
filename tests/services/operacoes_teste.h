#pragma once
// Requests and answers of a platform service's operations: arguments for
// every parameter, the children of an element in the flat view of written
// XML, a response envelope around a record written alone, and the checks of a
// request and an answer for every operation of an interface.

#include "ambiente_teste.h"
#include "preenche.h"
#include "resposta.h"

#include <vector>

namespace teste {

// An argument for every parameter: records one level deep, lists of two.
inline std::vector<Valor> argumentos(const OperacaoSoap &op, Preenche &preenche)
{
    std::vector<Valor> valores;
    for (const ParametroSoap &p : op.parametros)
        valores.push_back(preenche.valor(p.tipo, 1));
    return valores;
}

// The names of the lines `nivel` levels deep ("t:inicio" of "      t:inicio=1").
inline QStringList filhos(const QStringList &linhas, int nivel)
{
    const QString recuo(2 * nivel, u' ');
    QStringList nomes;
    for (const QString &linha : linhas)
        if (linha.startsWith(recuo) && linha[recuo.size()] != u' ')
            nomes << linha.mid(recuo.size()).section(u'=', 0, 0).section(u' ', 0, 0);
    return nomes;
}

// An interface registered as the platform's services register theirs: the
// WCF default namespace, utf-8, the action "<namespace><interface>/%operationName%",
// document style; its operations in declaration order, each optional and
// nillable with its result element named after it, registered last, nillable,
// with the envelopes' namespace; no external names. Returns the number of
// parameter registrations, results included.
inline std::size_t confereRegistroWcf(const InfoInterface &i, const InterfaceSoap &interface)
{
    const QString nsEnvelopes = contrato_wcf("ZOZ.WebService").uri();
    EXPECT_EQ(i.nome, interface.nome());
    EXPECT_EQ(i.ns, kTempuri);
    EXPECT_EQ(i.codificacao, u"utf-8");
    EXPECT_TRUE(i.documentacao.isEmpty());
    EXPECT_TRUE(i.nomeExterno.isEmpty());
    EXPECT_EQ(i.acaoSoapPadrao, kTempuri + interface.nome() + QStringLiteral("/%operationName%"));
    EXPECT_EQ(i.opcoes,
              opcaoInvocacao(ioDocument) | opcaoInvocacao(ioHasDefaultSOAPAction) | opcaoInvocacao(ioHasNamespace));
    EXPECT_EQ(i.metodos.size(), interface.operacoes().size());
    std::size_t registros = 0;
    for (std::size_t k = 0; k < i.metodos.size() && k < interface.operacoes().size(); ++k) {
        const InfoMetodo &m = i.metodos[k];
        const OperacaoSoap &op = interface.operacoes()[k];
        const std::string onde = m.nome.toStdString();
        EXPECT_EQ(m.nome, op.nome);
        EXPECT_TRUE(m.nomeExterno.isEmpty()) << onde;
        EXPECT_EQ(m.opcoes, QStringLiteral("[ReturnName=\"") + m.nome + QStringLiteral("Result\"]"));
        EXPECT_EQ(m.bits, opt_nil.bits) << onde;
        for (const InfoParametro &p : m.parametros)
            EXPECT_TRUE(p.nomeExterno.isEmpty()) << onde << '.' << p.nome.toStdString();
        registros += m.parametros.size();
        if (m.parametros.empty()) {
            ADD_FAILURE() << onde << " has no result registered";
            continue;
        }
        const InfoParametro &resultado = m.parametros.back();
        EXPECT_EQ(resultado.nome, m.nome + QStringLiteral("Result"));
        EXPECT_EQ(resultado.opcoes, QStringLiteral("[Namespace=\"") + nsEnvelopes + QStringLiteral("\"]"));
        EXPECT_EQ(resultado.bits, req_nil.bits);
        EXPECT_EQ(op.resultado.tipo->ns(), nsEnvelopes) << onde;
    }
    return registros;
}

// A request for every operation, every argument filled: its SOAP action is
// the interface's namespace, name and the operation's name, its elements the
// parameters in their order. Returns how many operations were written.
inline int confereRequisicoes(const InterfaceSoap &interface, Registros registros)
{
    Preenche preenche;
    int operacoes = 0;
    for (const OperacaoSoap &op : interface.operacoes()) {
        ++operacoes;
        const std::vector<Valor> valores = argumentos(op, preenche);
        const Requisicao r = EscreveRequisicao(interface, op.nome, valores, registros);
        EXPECT_EQ(r.acaoSoap, kTempuri + interface.nome() + u'/' + op.nome);
        const QStringList linhas = elementos(r.envelope);
        EXPECT_EQ(linhas.value(2), QStringLiteral("    t:") + op.nome);
        QStringList esperados;
        for (const ParametroSoap &p : op.parametros)
            esperados << QStringLiteral("t:") + p.nome;
        EXPECT_EQ(filhos(linhas, 3), esperados) << op.nome.toStdString();
    }
    return operacoes;
}

// Every operation's answer, filled two levels deep, read back as written.
inline void confereRespostas(const InterfaceSoap &interface, Registros registros)
{
    const int vivosAntes = TRemotable::vivos();
    Preenche preenche;
    for (const OperacaoSoap &op : interface.operacoes()) {
        const Classe &classe = *op.resultado.classe();
        const QByteArray escrito = EscreveRegistro(*preenche.registro(classe, 2), registros);
        const Valor lido = LeResposta(interface, op.nome, resposta(op.nome, escrito), registros);
        const auto &retorno = std::get<std::unique_ptr<TRemotable>>(lido);
        ASSERT_TRUE(retorno) << op.nome.toStdString();
        EXPECT_EQ(&retorno->classe(), &classe) << op.nome.toStdString();
        EXPECT_EQ(EscreveRegistro(*retorno, registros), escrito) << op.nome.toStdString();
    }
    EXPECT_EQ(TRemotable::vivos(), vivosAntes);
}

} // namespace teste
