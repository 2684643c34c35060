// Filling the slip forms from a title, box by box.
#include "titulos_boleto.h"

#include "deDadideDesenho.h"
#include "gbCobBanco.h"

namespace dedadide::teste {
namespace {

const QDateTime kAgora(QDate(2025, 3, 1), QTime(10, 20, 30));

class Preenchimento : public ComBancos {
protected:
    void SetUp() override
    {
        anterior_ = DefinirRelogioBoleto([] { return kAgora; });
    }
    void TearDown() override { DefinirRelogioBoleto(anterior_); }

    // The title on its own form, with every part printed.
    static TFormBoleto Preenchido(TgbTitulo t)
    {
        t.ImprimeComprovanteEntrega = aSim;
        t.ImprimeFichaRegistro = tSim;
        return FormBoletoPreenchido(t);
    }

private:
    TRelogioBoleto anterior_;
};

constexpr TParteBoleto kPartes[] = {pbEntrega, pbRecibo, pbFichaRegistro, pbCompensacao};
constexpr TParteBoleto kPartesComCaixas[] = {pbRecibo, pbFichaRegistro, pbCompensacao};

QString Texto(const TFormBoleto &form, const char *base, TParteBoleto parte)
{
    return form[desenho::Nome(base, parte)].Texto;
}

// The logos that print in a part.
QStringList LogosVisiveis(const TFormBoleto &form, TParteBoleto parte)
{
    QStringList logos;
    for (const TElementoBoleto &e : form.Bandas[parte].Elementos)
        if (e.Tipo == TTipoElemento::Logo && e.Habilitado && e.Visivel && !e.Texto.isEmpty())
            logos << e.Nome;
    return logos;
}

TEST_F(Preenchimento, CodigoDoBancoELegendaDoLocalDePagamentoPorBanco)
{
    struct Caso {
        const char *banco, *correspondente, *codigo, *legenda;
    };
    const QString qualquerAgencia = Q("Local de Pagamento (Pagável preferencialmente em qualquer Agência ");
    const Caso casos[] = {
        {"341", "", "341-7", "Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)"},
        {"399", "", "399-9", "Local de Pagamento (Pagar preferencialmente em agência do HSBC)"},
        {"409", "", "409-0", "Local de Pagamento:   Até o vencimento pagável em qualquer Banco."},
        {"001", "", "001-9", "Local de Pagamento"},
        {"329", "", "329-8", "Local de Pagamento"},
        {"237", "229", "237-2", "Local de Pagamento"},
        {"237", "707", "237-4", "Local de Pagamento"},
        // Without a logo the caption ends with the bank's name; with one
        // the name is emptied first, except for banks 399 and 356.
        {"237", "", "237-2", "Local de Pagamento (Pagável preferencialmente em qualquer Agência BRADESCO S.A.)"},
        {"356", "", "356-5", "Local de Pagamento (Pagável preferencialmente em qualquer Agência Banco Real ABN AMRO)"},
        {"748", "", "748-X", "Local de Pagamento (Pagável preferencialmente em qualquer Agência )"},
        {"033", "", "033-7", "Local de Pagamento (Pagável preferencialmente em qualquer Agência )"},
    };
    for (const Caso &c : casos) {
        TgbTitulo t = TituloDoBanco(c.banco);
        t.Cedente.ContaBancaria.BancoCorrespondente = c.correspondente;
        const TFormBoleto form = Preenchido(t);
        for (const TParteBoleto parte : kPartes) {
            EXPECT_EQ(Texto(form, "txtCodigoBanco", parte), Q(c.codigo)) << c.banco << "/" << c.correspondente;
            EXPECT_EQ(Texto(form, "lblLocalPagamento", parte), Q(c.legenda)) << c.banco << "/" << c.correspondente;
        }
    }
}

TEST_F(Preenchimento, LogoENomeDoBancoEmCadaParte)
{
    struct Caso {
        const char *banco;
        std::array<const char *, kPartesBoleto> logos; // "" for none
        const char *nome;                              // the bank-name text where no logo prints
        qreal fonteSemLogo;
    };
    const Caso casos[] = {
        {"341", {"imgNomeBancoEntregaItau", "imgNomeBancoItau", "imgNomeBancoItau2", "imgNomeBancoItau3"}, "", 0},
        {"399", {"imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2", "imgNomeBanco03"}, "HSBC", 0},
        {"707", {"", "imgNomeBancoDaycoval1", "imgNomeBancoDaycoval2", "imgNomeBancoDaycoval3"}, "", 10},
        {"224", {"", "imgNomeBancoFibra1", "imgNomebancoFibra2", "imgNomeBancoFibra3"}, "", 10},
        {"237", {"", "", "", ""}, "BRADESCO S.A.", 10},
        {"004", {"", "", "", ""}, "BANCO DO NORDESTE", 8},
    };
    for (const Caso &c : casos) {
        const TFormBoleto form = Preenchido(TituloDoBanco(c.banco));
        for (const TParteBoleto parte : kPartes) {
            const QStringList esperado = *c.logos[parte] ? QStringList{Q(c.logos[parte])} : QStringList{};
            EXPECT_EQ(LogosVisiveis(form, parte), esperado) << c.banco << " " << parte;
            const TElementoBoleto &nome = form[desenho::Nome("txtNomeBanco", parte)];
            if (esperado.isEmpty()) {
                EXPECT_EQ(nome.Texto, Q(c.nome)) << c.banco << " " << parte;
                EXPECT_EQ(nome.Fonte, c.fonteSemLogo) << c.banco << " " << parte;
            }
        }
    }
    // Banks 399 and 356 keep their name behind the logo.
    EXPECT_EQ(Texto(Preenchido(TituloDoBanco("399")), "txtNomeBanco", pbCompensacao), "HSBC");
    EXPECT_EQ(Texto(Preenchido(TituloDoBanco("356")), "txtNomeBanco", pbRecibo), "Banco Real ABN AMRO");
}

TEST_F(Preenchimento, LinhasDeInstrucaoNaOrdem)
{
    TgbTitulo t = TituloDoBanco("341");
    t.Instrucoes = {"Própria 1", "Própria 2"};
    t.GeraObsevacaoPadraoVariaveis = 1;
    t.DataProtesto = Dia(2025, 4, 1);
    t.ValorAbatimento = Moeda::DeCentavos(-500); // not zero: still a line
    t.ValorDesconto = Moeda::DeCentavos(123456);
    t.ValorMoraJuros = Moeda::DeCentavos(12);
    t.DataMoraJuros = Dia(2025, 3, 11);
    const QStringList geradas = {
        Q("Protestar em 01/04/2025"),
        Q("Conceder abatimento de R$ -5,00 para pagamento até 10/03/2025"),
        Q("Conceder desconto de R$ 1.234,56"),
        Q("Cobrar juros de R$ 0,12 por dia de atraso para pagamento a partir de 11/03/2025"),
    };
    const QStringList proprias = {Q("Própria 1"), Q("Própria 2")};

    EXPECT_EQ(Preenchido(t)["txtInstrucoes"].Linhas, geradas + proprias);
    t.Cedente.ContaBancaria.Banco.SetCodigo("329");
    EXPECT_EQ(Preenchido(t)["txtInstrucoes"].Linhas, proprias + geradas);

    t.Cedente.ContaBancaria.Banco.SetCodigo("341");
    t.Cedente.ContaBancaria.BancoCorrespondente = "320";
    const QStringList correspondente = {
        Q("Titulo cedido fiduciariamente, não pagar diretamente a Comércio de Peças Limitada"),
        Q("Comércio de Peças Limitada CNPJ: 12345678000195"),
        Q("Rua das Flores, 100 - 01001000 Centro São Paulo SP"),
    };
    const TFormBoleto form = Preenchido(t);
    for (const TParteBoleto parte : kPartesComCaixas)
        EXPECT_EQ(form[desenho::Nome("txtInstrucoes", parte)].Linhas, geradas + proprias + correspondente);

    t.GeraObsevacaoPadraoVariaveis = 0;
    t.Cedente.ContaBancaria.BancoCorrespondente.clear();
    EXPECT_EQ(Preenchido(t)["txtInstrucoes"].Linhas, proprias);

    // A rebate without its own date runs to the due date; interest without
    // a date has no "from".
    t.GeraObsevacaoPadraoVariaveis = 1;
    t.Instrucoes.clear();
    t.DataProtesto = {};
    t.ValorDesconto = {};
    t.ValorAbatimento = Moeda::DeCentavos(100);
    t.DataAbatimento = Dia(2025, 3, 5);
    t.DataMoraJuros = {};
    EXPECT_EQ(Preenchido(t)["txtInstrucoes"].Linhas,
              (QStringList{Q("Conceder abatimento de R$ 1,00 para pagamento até 05/03/2025"),
                           Q("Cobrar juros de R$ 0,12 por dia de atraso")}));
}

// Nothing is filled before the nosso número is checked; a nosso número of
// 17 digits is a number like any other.
TEST_F(Preenchimento, NossoNumeroEmBrancoOuZeroRecusadoAntesDeTudo)
{
    struct Caso {
        const char *nossoNumero, *mensagem;
    };
    const Caso casos[] = {
        {"", "Nosso Número em branco ou Inválido ()!"},
        {"0", "Nosso Número em branco ou Inválido (0)!"},
        {"000", "Nosso Número em branco ou Inválido (000)!"},
        {"12a", "'12a' não é um valor inteiro válido"},
        {"99999999999999999999", "'99999999999999999999' não é um valor inteiro válido"},
    };
    for (const auto modelo : {TModeloBoleto::Boleto, TModeloBoleto::Boleto104, TModeloBoleto::Boleto021,
                              TModeloBoleto::BoletoSemRegistro}) {
        for (const Caso &c : casos) {
            TgbTitulo t = TituloDoBanco("341");
            t.NossoNumero = c.nossoNumero;
            t.ImprimeComprovanteEntrega = aSim;
            TFormBoleto form(modelo);
            const TFormBoleto desenho(modelo);
            static constexpr void (*kPreencher[])(TgbTitulo &, TFormBoleto &) = {
                PreencherBoleto, PreencherBoleto104, PreencherBoleto021, PreencherBoletoSemRegistro};
            EXPECT_EQ(MensagemDeErro([&] { kPreencher[int(modelo)](t, form); }), c.mensagem) << c.nossoNumero;
            for (int parte = 0; parte < kPartesBoleto; ++parte) {
                EXPECT_EQ(form.Bandas[parte].Imprimir, desenho.Bandas[parte].Imprimir);
                for (std::size_t i = 0; i < form.Bandas[parte].Elementos.size(); ++i) {
                    EXPECT_EQ(form.Bandas[parte].Elementos[i].Texto, desenho.Bandas[parte].Elementos[i].Texto);
                    EXPECT_EQ(form.Bandas[parte].Elementos[i].Linhas, desenho.Bandas[parte].Elementos[i].Linhas);
                }
            }
            EXPECT_TRUE(form.Titulo.isEmpty());
        }
    }
    TgbTitulo caixa = TituloDoBanco("104");
    caixa.NossoNumero = "14000000000000123";
    EXPECT_EQ(Preenchido(caixa)["txtNossoNumero3"].Texto, "14000000000000123-1");
}

TEST_F(Preenchimento, BancoSemClasseNaoGeraBoleto)
{
    TgbTitulo t = TituloDoBanco("999");
    EXPECT_EQ(MensagemDeErro([&] { FormBoletoPreenchido(t); }), "O banco 999 não está disponível");
}

TEST_F(Preenchimento, CaixasDoBoletoGeral)
{
    TgbTitulo t = TituloDoBanco("341");
    t.AceiteDocumento = adSim;
    t.DescontoAbatimento = Moeda::DeCentavos(150);
    t.ValorOutrosCreditos = Moeda::DeCentavos(-1);
    t.ValorCobrado = Moeda::DeCentavos(123456789);
    const TFormBoleto form = Preenchido(t);
    for (const TParteBoleto parte : kPartesComCaixas) {
        const std::pair<const char *, const char *> caixas[] = {
            {"txtDataVencimento", "10/03/2025"},
            {"txtAgenciaCodigoCedente", "0123/12345-7"},
            {"txtDataDocumento", "20/02/2025"},
            {"txtNumeroDocumento", "NF-4711"},
            {"txtCIP", "865"},
            {"txtEspecieDocumento", "DM"},
            {"txtAceite", "S"},
            {"txtDataProcessamento", "01/03/2025"},
            {"txtNossoNumero", "009/00001234-4"},
            {"txtCarteira", "009"},
            {"txtEspecieMoeda", "R$"},
            {"txtQuantidadeMoeda", ""},
            {"txtValorMoeda", ""},
            {"txtValorDocumento", "123,45"},
            {"txtValorDescontoAbatimento", "1,50"},
            {"txtValorDescontoAbatimentoB", ""},
            {"txtValorMoraMulta", ""},
            {"txtValorMoraMultaB", ""},
            {"txtValorCobrado", "1.234.567,89"},
            {"txtSacadoNome", "JOÃO DA SILVA"},
            {"txtSacadoRuaNumeroComplemento", "AV. BRASIL, 2000   APTO 3"},
            {"txtSacadoCEPBairroCidadeEstado", "01430-001    JARDINS    SÃO PAULO    SP"},
            {"txtSacadoCPFCGC", "CPF: 123.456.789-09"},
            {"txtCodigoBaixa", "009/00001234-4"},
            {"txtLocalPagamento", "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"},
            {"txtNomeCedente", "COMÉRCIO DE PEÇAS LTDA"},
            {"lblInstrucoes", "Instruções (Todas as informações deste bloqueto são de exclusiva "
                              "responsabilidade do beneficiário.)"},
        };
        for (const auto &[nome, valor] : caixas)
            EXPECT_EQ(Texto(form, nome, parte), Q(valor)) << nome << " " << parte;
        EXPECT_EQ(form[desenho::Nome("txtLocalPagamento", parte)].Fonte, 8);
    }
    const std::pair<const char *, const char *> entrega[] = {
        {"txtDataVencimento", "10/03/2025"},
        {"txtNomeCedente", "COMÉRCIO DE PEÇAS LTDA"},
        {"txtAgenciaCodigoCedente", "0123/12345-7"},
        {"txtNumeroDocumento", "NF-4711"},
        {"txtDataProcessamento", "01/03/2025"},
        {"txtNossoNumero", "009/00001234-4"},
        {"txtEspecieMoeda", "R$"},
        {"txtValorDocumento", "123,45"},
        {"txtSacadoNome", "JOÃO DA SILVA"},
        {"txtLocalPagamento", "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"},
    };
    for (const auto &[nome, valor] : entrega)
        EXPECT_EQ(Texto(form, nome, pbEntrega), Q(valor)) << nome;
    EXPECT_EQ(form["txtLocalPagamentoEntrega"].Fonte, 7);
    EXPECT_EQ(form.Titulo, Q(" Cobrança - NF-4711  Banco Itaú S.A. - Sacado: João da Silva"));
    EXPECT_EQ(form["txtLinhaDigitavel3"].Texto, Q(t.CodigoBarra().LinhaDigitavel().c_str()));
    EXPECT_EQ(form["imgCodigoBarras3"].Texto, Q(t.CodigoBarra().Codigo().c_str()));
}

TEST_F(Preenchimento, RegrasPorBancoDasCaixas)
{
    // Bank 399 registered on the general form.
    TgbTitulo hsbc = TituloDoBanco("399");
    hsbc.Cedente.ContaBancaria.CodigoAgencia = "1234";
    TFormBoleto form = Preenchido(hsbc);
    EXPECT_EQ(form["txtEspecieDocumento2"].Texto, "PD");
    EXPECT_EQ(form["txtEspecieMoeda3"].Texto, "REAL");
    EXPECT_EQ(form["txtEspecieMoedaEntrega"].Texto, "REAL");
    EXPECT_EQ(form["txtCodigoBaixa3"].Texto, form["txtNossoNumero3"].Texto);
    EXPECT_FALSE(form["txtCodigoBaixa3"].Texto.isEmpty());

    // Portfolio 101 of bank 033 prints "RCR".
    for (const auto &[carteira, impressa] : {std::pair("101", "RCR"), std::pair("102", "102")}) {
        TgbTitulo santander = TituloDoBanco("033");
        santander.Carteira = carteira;
        form = Preenchido(santander);
        for (const TParteBoleto parte : kPartesComCaixas)
            EXPECT_EQ(Texto(form, "txtCarteira", parte), Q(impressa));
    }

    // Bank 341 unregistered: no portfolio, no optional values, and the two
    // captions of the other deductions and additions emptied.
    TgbTitulo itau = TituloDoBanco("341");
    itau.CobrancaRegistrada = 0;
    itau.DescontoAbatimento = itau.ValorCobrado = itau.ValorOutrosCreditos = Moeda::DeCentavos(100);
    form = Preenchido(itau);
    for (const TParteBoleto parte : kPartesComCaixas)
        for (const char *nome : {"txtCarteira", "txtValorDescontoAbatimento", "txtValorCobrado", "txtValorMoraMultaB",
                                 "lblOutrasDeducoes", "lblOutrosAcrescimos"})
            EXPECT_EQ(Texto(form, nome, parte), "") << nome << " " << parte;

    // Bank 001: the payment place in 7 points; 409: as typed.
    TgbTitulo brasil = TituloDoBanco("001");
    EXPECT_EQ(Preenchido(brasil)["txtLocalPagamento2"].Fonte, 7);
    TgbTitulo unibanco = TituloDoBanco("409");
    unibanco.LocalPagamento = "Pagável em qualquer banco";
    EXPECT_EQ(Preenchido(unibanco)["txtLocalPagamento3"].Texto, Q("Pagável em qualquer banco"));
}

TEST_F(Preenchimento, NomeEEnderecoDoCedente)
{
    struct Lugar {
        const char *parte;
        int nomeTopo, nomeEsquerda, rotuloTopo;
    };
    const Lugar comEndereco[] = {{"", 61, 48, 63}, {"2", 59, 48, 61}, {"3", 63, 48, 65}};
    const Lugar semEndereco[] = {{"", 71, 8, 61}, {"2", 68, 8, 59}, {"3", 72, 8, 61}};
    TgbTitulo t = TituloDoBanco("237");
    for (const bool com : {true, false}) {
        t.Cedente.EnderecoCedente = com ? "Rua das Flores, 100" : "";
        const TFormBoleto form = Preenchido(t);
        for (const Lugar &l : com ? comEndereco : semEndereco) {
            const QString s = QString::fromLatin1(l.parte);
            const TElementoBoleto &endereco = form["txtEnderecoCedente" + s];
            EXPECT_EQ(endereco.Visivel, com);
            EXPECT_EQ(endereco.Texto, com ? Q("Rua das Flores, 100") : QString());
            EXPECT_EQ(form["txtNomeCedente" + s].Retangulo.topLeft(), QPoint(l.nomeEsquerda, l.nomeTopo)) << l.parte;
            EXPECT_EQ(form["lblNomeCedente" + s].Retangulo.top(), l.rotuloTopo) << l.parte;
        }
    }

    t.Cedente.ContaBancaria.BancoCorrespondente = "707";
    TFormBoleto form = Preenchido(t);
    for (const TParteBoleto parte : kPartes)
        EXPECT_EQ(Texto(form, "txtNomeCedente", parte), Q("COMÉRCIO DE PEÇAS LTDA / BANCO DAYCOVAL S.A"));
    t.Cedente.ContaBancaria.BancoCorrespondente = "637";
    form = Preenchido(t);
    EXPECT_EQ(Texto(form, "txtNomeCedente", pbRecibo), Q("COMÉRCIO DE PEÇAS LTDA      CNPJ: 12345678000195"));
    EXPECT_EQ(Texto(form, "txtNomeCedente", pbEntrega), Q("COMÉRCIO DE PEÇAS LTDA"));
}

TEST_F(Preenchimento, InscricaoDoPagadorEAvalista)
{
    TgbTitulo t = TituloDoBanco("237");
    t.Sacado.TipoInscricao = tiPessoaJuridica;
    t.Sacado.NumeroCPFCGC = "12345678000195";
    t.SacadoAvalista.Nome = "Maria Souza";
    t.SacadoAvalista.TipoInscricao = tiPessoaFisica; // the guarantor's number is always masked as a CNPJ
    t.SacadoAvalista.NumeroCPFCGC = "98765432000110";
    TFormBoleto form = Preenchido(t);
    EXPECT_EQ(form["txtSacadoCPFCGC3"].Texto, "CNPJ: 12.345.678/0001-95");
    for (const char *s : {"", "3"}) {
        EXPECT_EQ(form[QStringLiteral("txtSacadoAvalistaNome") + s].Texto, "MARIA SOUZA");
        EXPECT_EQ(form[QStringLiteral("txtSacadoAvalistaCPFCGC") + s].Texto, "CNPJ: 98.765.432/0001-10");
        EXPECT_EQ(form[QStringLiteral("lblSacadoAvalista") + s].Texto, "Sacador / Avalista ");
    }
    t.Sacado.TipoInscricao = tiOutro;
    t.Sacado.NumeroCPFCGC = "X-123";
    t.SacadoAvalista.Nome.clear();
    form = Preenchido(t);
    EXPECT_EQ(form["txtSacadoCPFCGC"].Texto, "X-123");
    for (const char *s : {"", "3"})
        for (const char *nome : {"lblSacadoAvalista", "txtSacadoAvalistaNome", "txtSacadoAvalistaCPFCGC"})
            EXPECT_EQ(form[QString::fromLatin1(nome) + s].Texto, "") << nome << s;
}

TEST_F(Preenchimento, LinhaDigitavelNoReciboDoPagador)
{
    TgbTitulo t = TituloDoBanco("237");
    for (const bool mostra : {true, false}) {
        t.Cedente.LinhaDigitavelRecibPagador = mostra ? "1" : "0";
        const TFormBoleto form = Preenchido(t);
        EXPECT_EQ(form["txtLinhaDigitavel"].Visivel, mostra);
        EXPECT_EQ(form["txtLinhaDigitavel"].Texto, mostra ? Q(t.CodigoBarra().LinhaDigitavel().c_str()) : QString());
        EXPECT_EQ(form["lblReciboPagador"].Visivel, mostra);
        EXPECT_EQ(form["lblReciboPagador"].Texto, mostra ? Q("Recibo Pagador") : QString());
        EXPECT_EQ(form["lblReciboSacado"].Visivel, !mostra);
    }
}

TEST_F(Preenchimento, PartesOpcionaisLigadasPeloTitulo)
{
    TgbTitulo t = TituloDoBanco("237");
    const TFormBoleto form = FormBoletoPreenchido(t);
    EXPECT_FALSE(form.Bandas[pbEntrega].Imprimir);
    EXPECT_FALSE(form.Bandas[pbFichaRegistro].Imprimir);
    EXPECT_EQ(form["txtNossoNumeroEntrega"].Texto, TFormBoleto(TModeloBoleto::Boleto)["txtNossoNumeroEntrega"].Texto);
    t.Cedente.ContaBancaria.BoletoResponsabilidade = "S";
    EXPECT_EQ(Preenchido(t)["lblInstrucoes2"].Texto,
              Q("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do "
                "Sacador/Avalista.)"));
}

TEST_F(Preenchimento, BoletoDoBanco104)
{
    TgbTitulo t = TituloDoBanco("104");
    t.Cedente.ContaBancaria.BoletoResponsabilidade = "S";
    t.Cedente.ContaBancaria.BancoCorrespondente = "320";
    t.Carteira = "RG";
    t.LocalPagamento = "Preferencialmente nas casas lotéricas";
    TFormBoleto form = Preenchido(t);
    EXPECT_EQ(form.Modelo(), TModeloBoleto::Boleto104);
    const char *logos[] = {"imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2", "imgNomeBanco3"};
    for (const TParteBoleto parte : kPartes) {
        EXPECT_EQ(LogosVisiveis(form, parte), QStringList{Q(logos[parte])}) << parte;
        EXPECT_EQ(Texto(form, "txtNomeBanco", parte), "") << parte;
        EXPECT_EQ(Texto(form, "txtCodigoBanco", parte), "104-0");
        EXPECT_EQ(Texto(form, "lblLocalPagamento", parte), "Local de Pagamento");
        EXPECT_EQ(Texto(form, "txtLocalPagamento", parte), Q("PREFERENCIALMENTE NAS CASAS LOTÉRICAS"));
    }
    EXPECT_EQ(form["lblInstrucoes"].Texto, Q("Instruções (Texto de Responsabilidade do Sacador/Avalista)"));
    EXPECT_EQ(form["lblInstrucoes2"].Texto, Q("Instruções (Texto de Responsabilidade do Sacador/Avalista.)"));
    EXPECT_EQ(form["lblInstrucoes3"].Texto, Q("Instruções (Texto de Responsabilidade do Sacador/Avalista)"));
    const QString linha = Q(t.CodigoBarra().LinhaDigitavel().c_str());
    EXPECT_EQ(form["txtLinhaDigitavel4"].Texto, linha);
    EXPECT_EQ(form["txtLinhaDigitavel3"].Texto, linha);
    EXPECT_EQ(form.Procurar("txtCIP3"), nullptr);
    EXPECT_EQ(form["txtCarteira3"].Texto, "RG");
    EXPECT_EQ(form["txtEspecieMoeda2"].Texto, "R$");
    EXPECT_EQ(form["txtEspecieDocumento"].Texto, "RC");
    EXPECT_EQ(form["txtCodigoBaixa3"].Texto, form["txtNossoNumero3"].Texto);
    EXPECT_EQ(form["txtInstrucoes3"].Linhas.size(), 3); // the three lines of correspondent 320

    t.Cedente.ContaBancaria.BoletoResponsabilidade.clear();
    form = Preenchido(t);
    for (const TParteBoleto parte : kPartesComCaixas)
        EXPECT_EQ(Texto(form, "lblInstrucoes", parte), Q("Instruções (Texto de Responsabilidade do Beneficiário)"));

    // Another bank's title on this form: no logo, the name in 10 points.
    TgbTitulo outro = TituloDoBanco("237");
    TFormBoleto form104(TModeloBoleto::Boleto104);
    PreencherBoleto104(outro, form104);
    for (const TParteBoleto parte : {pbRecibo, pbCompensacao}) {
        EXPECT_TRUE(LogosVisiveis(form104, parte).isEmpty());
        EXPECT_EQ(Texto(form104, "txtNomeBanco", parte), "BRADESCO S.A.");
        EXPECT_EQ(form104[desenho::Nome("txtNomeBanco", parte)].Fonte, 10);
    }
}

TEST_F(Preenchimento, BoletoDoBanco021)
{
    TgbTitulo t = TituloDoBanco("021");
    t.Cedente.EnderecoCedente = "Rua das Flores, 100";
    t.Cedente.ContaBancaria.BancoCorrespondente = "707";
    t.ChaveASBACE = "de um boleto anterior";
    const TFormBoleto form = Preenchido(t);
    EXPECT_EQ(form.Modelo(), TModeloBoleto::Boleto021);
    const QString nome = Q("COMÉRCIO DE PEÇAS LTDA");
    EXPECT_EQ(form["txtNomeCedenteEntrega"].Texto, nome);
    EXPECT_EQ(form["txtNomeCedente"].Texto, nome);
    EXPECT_EQ(form["txtNomeCedente2"].Texto, nome + " / BANCO DAYCOVAL S.A");
    EXPECT_EQ(form["txtNomeCedente3"].Texto, nome);
    // The compensation slip never shows the address.
    EXPECT_TRUE(form["txtEnderecoCedente"].Visivel);
    EXPECT_FALSE(form["txtEnderecoCedente3"].Visivel);
    EXPECT_EQ(form["txtNomeCedente3"].Retangulo.topLeft(), QPoint(8, 72));
    EXPECT_EQ(form["lblNomeCedente3"].Retangulo.top(), 61);
    // The key is the barcode's free field, computed before the key lines
    // are filled, even where no typeable line needs the barcode earlier.
    const std::string livre = t.CodigoBarra().Codigo().substr(19);
    for (const char *chave : {"txtChaveASBACE1", "txtChaveASBACE2", "txtChaveASBACE3"})
        EXPECT_EQ(form[chave].Texto, Q(("CHAVE ASBACE: " + livre).c_str())) << chave;
    for (const TParteBoleto parte : kPartes) {
        EXPECT_EQ(LogosVisiveis(form, parte).size(), 1) << parte;
        EXPECT_EQ(Texto(form, "txtCodigoBanco", parte), "021-3");
    }
    EXPECT_EQ(form["lblLocalPagamento3"].Texto,
              Q("Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)"));
    EXPECT_FALSE(form["txtLinhaDigitavel"].Visivel);
}

TEST_F(Preenchimento, BoletoSemRegistroDoBanco399)
{
    TgbTitulo t = TituloDoBanco("399");
    t.CobrancaRegistrada = 0;
    t.Cedente.CodigoCedente = "1234567";
    t.NossoNumero = "1234567890123";
    t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
    t.Cedente.ContaBancaria.BancoCorrespondente = "320";
    const TFormBoleto form = Preenchido(t);
    EXPECT_EQ(form.Modelo(), TModeloBoleto::BoletoSemRegistro);
    for (const TParteBoleto parte : kPartesComCaixas) {
        for (const char *vazio : {"txtEspecieDocumento", "txtAceite", "txtDataProcessamento", "txtCodigoBaixa"})
            EXPECT_EQ(Texto(form, vazio, parte), "") << vazio << " " << parte;
        EXPECT_EQ(Texto(form, "txtEspecieMoeda", parte), "REAL");
        EXPECT_EQ(Texto(form, "txtNossoNumero", parte), "1234567890123");
        EXPECT_EQ(Texto(form, "txtAgenciaCodigoCedente", parte), "1234567");
        EXPECT_EQ(Texto(form, "txtParcela", parte), "001");
        EXPECT_EQ(Texto(form, "txtNomeCedente", parte), Q("COMÉRCIO DE PEÇAS LTDA      CNPJ: 12345678000195"));
        EXPECT_EQ(Texto(form, "txtNomeBanco", parte), "HSBC");
        EXPECT_EQ(LogosVisiveis(form, parte).size(), 1);
    }
    EXPECT_EQ(form["txtDataProcessamentoEntrega"].Texto, "");
    EXPECT_EQ(form["txtNomeCedenteEntrega"].Texto, Q("COMÉRCIO DE PEÇAS LTDA"));
    EXPECT_EQ(form["txtCedenteRuaNumeroComplementoBairro"].Texto, "Rua das Flores");
    EXPECT_EQ(form["txtCedenteCEPEstado"].Texto, "sala 2");
    EXPECT_EQ(form["txtLinhaDigitavel3"].Texto, Q(t.CodigoBarra().LinhaDigitavel().c_str()));
    EXPECT_EQ(form.Titulo, Q("Cobrança - NF-4711 - HSBC - Sacado: João da Silva"));
    EXPECT_EQ(form["txtInstrucoes"].Linhas, (QStringList{Q("Comércio de Peças Limitada CNPJ: 12345678000195"),
                                                         Q("Rua das Flores, 100 - 01001000 Centro São Paulo SP")}));
    EXPECT_EQ(form["lblInstrucoes"].Texto, Q("Instruções (Todas as informações deste bloqueto são de exclusiva "
                                             "responsabilidade do beneficiário.)"));
    EXPECT_EQ(form["lblNomeCedente3"].Texto, "Cedente");
    EXPECT_EQ(form["lblSacadoCPFCGC"].Texto, "CPF/CNPJ do Sacado");

    // Bank 033 on the unregistered form: the name in 15 points, kept.
    TgbTitulo santander = TituloDoBanco("033");
    santander.Carteira = "101";
    TFormBoleto outro(TModeloBoleto::BoletoSemRegistro);
    PreencherBoletoSemRegistro(santander, outro);
    EXPECT_EQ(outro["txtNomeBanco3"].Texto, "Santander");
    EXPECT_EQ(outro["txtNomeBanco3"].Fonte, 15);
    EXPECT_TRUE(LogosVisiveis(outro, pbCompensacao).isEmpty());
    EXPECT_EQ(outro["txtCarteira3"].Texto, "RCR");
    EXPECT_EQ(outro["txtEspecieDocumento3"].Texto, "DM");
}

// The design texts of the value boxes ("Nosso Número", "000-0", the zero
// typeable line, "Linha 1" ...) never print: every printed part replaces
// or empties them.
TEST_F(Preenchimento, TextosDoDesenhoNuncaImprimem)
{
    const std::pair<const char *, int> bancos[] = {{"237", 1}, {"104", 1}, {"021", 1}, {"399", 0}};
    for (const auto &[banco, registrada] : bancos) {
        TgbTitulo t = TituloDoBanco(banco);
        t.CobrancaRegistrada = registrada;
        if (registrada == 0)
            t.Cedente.CodigoCedente = "1234567";
        t.Cedente.EnderecoCedente = "Rua das Flores, 100";
        t.Cedente.LinhaDigitavelRecibPagador = "1";
        const TFormBoleto form = Preenchido(t);
        const TFormBoleto desenho(form.Modelo());
        for (int parte = 0; parte < kPartesBoleto; ++parte) {
            ASSERT_TRUE(form.Bandas[parte].Imprimir);
            const auto &elementos = form.Bandas[parte].Elementos;
            for (std::size_t i = 0; i < elementos.size(); ++i) {
                const TElementoBoleto &e = elementos[i];
                const TElementoBoleto &d = desenho.Bandas[parte].Elementos[i];
                if (!e.Habilitado || !e.Visivel)
                    continue;
                if (e.Cortado && !d.Texto.isEmpty()) {
                    EXPECT_NE(e.Texto, d.Texto) << banco << ": " << e.Nome.toStdString();
                }
                if (e.Tipo == TTipoElemento::Memo && e.Nome.startsWith(QLatin1String("txtInstrucoes"))) {
                    EXPECT_NE(e.Linhas, d.Linhas) << banco << ": " << e.Nome.toStdString();
                }
            }
        }
    }
}

} // namespace
} // namespace dedadide::teste
