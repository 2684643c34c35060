// The remotable record: defaults, setters and specified flags, values refused,
// ownership and destruction, and the two scalar classes.

#include "ambiente_teste.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using namespace teste;

namespace {

class Modelo : public ::testing::Test {
protected:
    Ambiente a;
};

TEST_F(Modelo, RegistroNovoTemOsPadroesEOsFlagsDesligados)
{
    auto p = a.cria("Pessoa2");
    EXPECT_EQ(p->texto(u"CPFCNPJ"), QString());
    EXPECT_EQ(p->inteiro(u"Codigo"), 0);
    EXPECT_EQ(p->inteiro(u"Protocolo"), 0);
    EXPECT_EQ(p->real(u"Nota"), 0.0);
    EXPECT_EQ(p->ordinal(u"Tipo"), 0);
    EXPECT_EQ(p->enumeracao(u"Tipo"), u"Fisica");
    EXPECT_EQ(p->objeto(u"Certificado"), nullptr);
    EXPECT_EQ(p->decimal(u"Limite"), nullptr);
    EXPECT_TRUE(p->lista(u"Apelidos").isEmpty());
    EXPECT_TRUE(p->bytes(u"Foto").isEmpty());
    EXPECT_FALSE(p->variante(u"Observacao").isValid());
    auto c = a.cria("Certificado2");
    EXPECT_FALSE(c->logico(u"CertificadoAtivo"));
    EXPECT_EQ(c->dataHora(u"DataFim"), nullptr);
    for (const auto &campo : p->classe().campos())
        EXPECT_EQ(p->especificado(campo.nome), !campo.opcional()) << campo.nome.toStdString();
}

TEST_F(Modelo, UmSetterMarcaOCampoParaSempreMesmoComTextoVazio)
{
    auto p = a.cria("Pessoa2");
    p->setTexto(u"CPFCNPJ", QString());
    EXPECT_TRUE(p->especificado(u"CPFCNPJ"));
    p->setTexto(u"CPFCNPJ", QStringLiteral("123"));
    p->setTexto(u"CPFCNPJ", QString());
    EXPECT_TRUE(p->especificado(u"CPFCNPJ"));
    p->setEnumeracao(u"Tipo", u"Juridica");
    EXPECT_EQ(p->ordinal(u"Tipo"), 1);
    p->setInteiro(u"Protocolo", std::numeric_limits<qint64>::min());
    EXPECT_EQ(p->inteiro(u"Protocolo"), std::numeric_limits<qint64>::min());
    p->setLista(u"TiposAceitos", {QStringLiteral("Juridica"), 0});
    EXPECT_EQ(p->lista(u"TiposAceitos"), (QVariantList{qint64(1), qint64(0)}));
}

TEST_F(Modelo, ValoresQueOCampoNaoComportaSaoRecusados)
{
    const std::vector<std::pair<const char *, std::function<void(TRemotable &)>>> casos = {
        {"campo inexistente", [](TRemotable &p) { p.setTexto(u"Nome", {}); }},
        {"texto em campo int", [](TRemotable &p) { p.setTexto(u"Codigo", {}); }},
        {"int acima do limite", [](TRemotable &p) { p.setInteiro(u"Codigo", qint64(1) << 31); }},
        {"unsignedByte negativo", [](TRemotable &p) { p.setInteiro(u"Idade", -1); }},
        {"unsignedByte acima de 255", [](TRemotable &p) { p.setInteiro(u"Idade", 256); }},
        {"nome fora da enumeracao", [](TRemotable &p) { p.setEnumeracao(u"Tipo", u"Outra"); }},
        {"ordinal fora da enumeracao", [](TRemotable &p) { p.setOrdinal(u"Tipo", 2); }},
        {"item que nao e int", [](TRemotable &p) { p.setLista(u"Cotas", {QStringLiteral("x")}); }},
        {"item fora da enumeracao", [](TRemotable &p) { p.setLista(u"TiposAceitos", {QStringLiteral("Outra")}); }},
        {"leitura com o tipo errado", [](TRemotable &p) { p.logico(u"Codigo"); }},
    };
    for (const auto &[nome, acao] : casos) {
        auto p = a.cria("Pessoa2");
        EXPECT_THROW(acao(*p), ErroCampo) << nome;
        EXPECT_FALSE(p->especificado(u"Tipo")) << nome;
    }
}

TEST_F(Modelo, UmRegistroDeOutroContratoNaoEntraNoCampo)
{
    auto dados = a.cria("DadosBancarios2");
    auto banco = a.cria("Certificado2");
    EXPECT_THROW(dados->setObjeto(u"Banco", std::move(banco)), ErroCampo);
    ASSERT_NE(banco, nullptr);  // refused: still the caller's
    EXPECT_FALSE(dados->especificado(u"Banco"));
}

TEST_F(Modelo, OSegundoObjetoSubstituiOPrimeiroQueVoltaAQuemChamou)
{
    const int antes = TRemotable::vivos();
    std::unique_ptr<TRemotable> primeiro;
    {
        auto dados = a.cria("DadosBancarios2");
        EXPECT_EQ(dados->setObjeto(u"Banco", a.cria("Banco2")), nullptr);
        TRemotable *noCampo = dados->objeto(u"Banco");
        primeiro = dados->setObjeto(u"Banco", a.cria("Banco"));
        EXPECT_EQ(primeiro.get(), noCampo);
        EXPECT_EQ(primeiro->dono(), nullptr);
        EXPECT_EQ(dados->objeto(u"Banco")->dono(), dados.get());
        EXPECT_EQ(TRemotable::vivos(), antes + 3);
    }
    // The record freed only the object it held; the first is alive and free.
    EXPECT_EQ(TRemotable::vivos(), antes + 1);
    auto outro = a.cria("DadosBancarios2");
    outro->setObjeto(u"Banco", std::move(primeiro));
    EXPECT_EQ(outro->objeto(u"Banco")->dono(), outro.get());
}

TEST_F(Modelo, DestruirLiberaCadaElementoDoArranjoSaltandoOsNulos)
{
    for (const char *classe : {"Agencia2", "Agencia"}) {
        const int antes = TRemotable::vivos();
        {
            auto agencia = a.cria(classe);
            Objetos bancos;
            bancos.push_back(a.cria("Banco2"));
            bancos.push_back(nullptr);
            bancos.push_back(a.cria("Banco2"));
            bancos.push_back(a.cria("Banco"));
            EXPECT_TRUE(agencia->setObjetos(u"Bancos", std::move(bancos)).empty());
            auto gerente = a.cria("Pessoa2");
            gerente->setDecimal(u"Limite", std::make_unique<TXSDecimal>(QStringLiteral("10.5")));
            gerente->setObjeto(u"DadosBancarios", a.cria("DadosBancarios2"));
            agencia->setObjeto(u"Gerente", std::move(gerente));
            EXPECT_EQ(agencia->objetos(u"Bancos").size(), 4u);
            EXPECT_EQ(TRemotable::vivos(), antes + 6) << classe;
        }
        EXPECT_EQ(TRemotable::vivos(), antes) << classe;
    }
}

TEST_F(Modelo, NenhumRegistroGuardaASiMesmoNemQuemOGuarda)
{
    auto pessoa = a.cria("Pessoa2");
    pessoa->setObjeto(u"DadosBancarios", a.cria("DadosBancarios2"));
    TRemotable *dados = pessoa->objeto(u"DadosBancarios");
    // The account holder would be the person that holds the account.
    EXPECT_THROW(dados->setObjeto(u"PortadorConta", std::move(pessoa)), ErroCampo);
    ASSERT_NE(pessoa, nullptr);
    EXPECT_EQ(pessoa->objeto(u"DadosBancarios"), dados);
    // A record already held by a field is not taken by another.
    auto outra = a.cria("Pessoa2");
    std::unique_ptr<TRemotable> roubado(dados);
    EXPECT_THROW(outra->setObjeto(u"DadosBancarios", std::move(roubado)), ErroCampo);
    (void)roubado.release();
    // Nor twice in one array.
    auto agencia = a.cria("Agencia2");
    Objetos bancos;
    bancos.push_back(a.cria("Banco2"));
    bancos.push_back(std::unique_ptr<TRemotable>(bancos.front().get()));
    EXPECT_THROW(agencia->setObjetos(u"Bancos", std::move(bancos)), ErroCampo);
    ASSERT_EQ(bancos.size(), 2u);
    (void)bancos.back().release();
}

TEST_F(Modelo, ClasseDerivadaTemOsCamposDaClasseDeTipo)
{
    const Classe &elemento = a.classe("Pessoa");
    ASSERT_NE(elemento.base(), nullptr);
    EXPECT_EQ(&elemento.tipoClasse(), &a.classe("Pessoa2"));
    EXPECT_EQ(elemento.campos().size(), a.classe("Pessoa2").campos().size());
    auto dados = a.cria("DadosBancarios2");
    dados->setObjeto(u"PortadorConta", a.cria("Pessoa"));
    EXPECT_EQ(&dados->objeto(u"PortadorConta")->classe(), &elemento);
}

TEST(Escalares, FormasLexicasDeDecimalEDataHora)
{
    // Each text, whether it is a lawful decimal or dateTime.
    const std::vector<std::tuple<QString, bool, bool>> casos = {
        {"0", true, false}, {"-12.50", true, false}, {"+.5", true, false}, {"7.", true, false},
        {" 3 ", true, false}, {"1e5", false, false}, {"", false, false}, {"1,5", false, false},
        {"--1", false, false}, {"NaN", false, false},
        {"2024-02-29T23:59:59", false, true}, {"2024-01-01T00:00:00.123Z", false, true},
        {"2024-01-01T24:00:00", false, true}, {"2024-06-30T10:00:00-03:00", false, true},
        {"2023-02-29T00:00:00", false, false}, {"2024-13-01T00:00:00", false, false},
        {"2024-01-01T24:00:01", false, false}, {"2024-01-01 10:00:00", false, false},
        {"2024-01-01T10:00:00+15:00", false, false}, {"24-01-01T10:00:00", false, false}};
    for (const auto &[texto, decimal, dataHora] : casos) {
        auto aceita = [&](auto &&leitura) {
            try {
                leitura();
                return true;
            } catch (const ErroLexico &) {
                return false;
            }
        };
        EXPECT_EQ(aceita([&] { TXSDecimal().setDecimalString(texto); }), decimal) << texto.toStdString();
        EXPECT_EQ(aceita([&] { TXSDateTime().XSToNative(texto); }), dataHora) << texto.toStdString();
    }
    TXSDateTime d;
    d.XSToNative(QStringLiteral("2024-06-30T10:00:00-03:00"));
    EXPECT_EQ(d.AsDateTime().toUTC(), QDateTime(QDate(2024, 6, 30), QTime(13, 0), QTimeZone::utc()));
    d.setAsDateTime(QDateTime(QDate(2024, 6, 30), QTime(13, 0, 0, 250), QTimeZone::utc()));
    EXPECT_EQ(d.NativeToXS(), u"2024-06-30T13:00:00.250Z");
}

} // namespace
