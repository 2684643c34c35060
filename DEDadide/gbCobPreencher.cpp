// PreencherBoleto: the general slip (TBoleto) filled from a title.
#include "gbCobPreencher.h"

#include "gbCobBoleto.h"
#include "gbCobComum.h"
#include "platform/format/format_settings.h"

#include <limits>

namespace dedadide {

namespace {

const QString kLegendaLocalPagamento = QStringLiteral("Local de Pagamento");

constexpr std::string_view kMascaraCEP = "00000-000;0; ";
constexpr std::string_view kMascaraCPF = "!000\\.000\\.000\\-00;0; ";
constexpr std::string_view kMascaraCNPJ = "!00\\.000\\.000\\/0000\\-00;0; ";

// The nosso número read as a whole number of up to 64 bits: empty or zero
// is refused, and what is no number at all is the number reader's error.
void ConferirNossoNumero(const std::string &nossoNumero)
{
    const std::string aparado = bancos::Trim(nossoNumero);
    const std::string_view t = aparado;
    const auto invalido = [&] { return EgbCobranca("Nosso Número em branco ou Inválido (" + nossoNumero + ")!"); };
    const auto naoNumero = [&] { return EgbCobranca(Mensagem("'%s' não é um valor inteiro válido", {nossoNumero})); };
    if (t.empty())
        throw invalido();
    const std::string_view digitos = t.front() == '-' || t.front() == '+' ? t.substr(1) : t;
    if (digitos.empty())
        throw naoNumero();
    constexpr auto kMaximo = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    std::uint64_t valor = 0;
    for (const char c : digitos) {
        if (c < '0' || c > '9' || valor > (kMaximo - static_cast<unsigned>(c - '0')) / 10)
            throw naoNumero();
        valor = valor * 10 + static_cast<unsigned>(c - '0');
    }
    if (valor == 0)
        throw invalido();
}

QString Juntar(std::initializer_list<std::string_view> partes)
{
    QString saida;
    for (const std::string_view p : partes)
        saida += QString::fromUtf8(p.data(), static_cast<qsizetype>(p.size()));
    return saida;
}

// Dates and amounts as the module's number and date settings write them.
QString TextoData(Data data)
{
    if (data.Vazia())
        return {};
    const auto d = data.Ymd();
    return tavolin::FormatSettings::current().date(QDate(static_cast<int>(d.year()),
                                                         static_cast<int>(static_cast<unsigned>(d.month())),
                                                         static_cast<int>(static_cast<unsigned>(d.day()))));
}

QString TextoValor(Moeda valor)
{
    const std::int64_t v = valor.DezMilesimos();
    const std::uint64_t absoluto = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    const QString canonico = QStringLiteral("%1%2.%3")
                                 .arg(v < 0 ? QStringLiteral("-") : QString())
                                 .arg(absoluto / 10000)
                                 .arg(absoluto % 10000, 4, 10, QLatin1Char('0'));
    return tavolin::FormatSettings::current().decimal(canonico, 2, true);
}

// The component's edit-mask formatter, for a number or postcode as stored.
QString Mascarado(std::string_view mascara, const std::string &texto)
{
    return Txt(FormatarMascara(mascara, texto));
}

} // namespace

QString Txt(const std::string &texto)
{
    return QString::fromStdString(texto);
}

QString Maiusculas(const std::string &texto)
{
    return Txt(texto).toUpper();
}

TPreenchimento::TPreenchimento(TgbTitulo &titulo, TFormBoleto &form)
    : titulo_(titulo), form_(form), banco_(titulo.CodigoBanco())
{
}

TElementoBoleto &TPreenchimento::E(QAnyStringView base, TParteBoleto parte)
{
    return form_[desenho::Nome(base, parte)];
}

void TPreenchimento::Texto(QAnyStringView base, TParteBoleto parte, const QString &texto)
{
    E(base, parte).Texto = texto;
}

const TgbCobCodBar &TPreenchimento::CodigoBarra()
{
    if (!codigoBarra_)
        codigoBarra_.emplace(titulo_.CodigoBarra());
    return *codigoBarra_;
}

QString TPreenchimento::Correspondente() const
{
    return Txt(titulo_.Cedente.ContaBancaria.BancoCorrespondente);
}

void TPreenchimento::Executar()
{
    Inicio();
    Instrucoes();
    nomeBanco_ = Txt(titulo_.Cedente.ContaBancaria.Banco.Nome());
    form_.Titulo = TituloRelatorio();
    hoje_ = tavolin::FormatSettings::current().date(AgoraBoleto().date());
    form_.Bandas[pbEntrega].Imprimir = titulo_.ImprimeComprovanteEntrega == aSim;
    if (form_.Bandas[pbEntrega].Imprimir)
        Entrega();
    Parte(pbRecibo);
    form_.Bandas[pbFichaRegistro].Imprimir = titulo_.ImprimeFichaRegistro == tSim;
    if (form_.Bandas[pbFichaRegistro].Imprimir)
        Parte(pbFichaRegistro);
    Parte(pbCompensacao);
    Final();
}

std::string TPreenchimento::AgenciaCodigoCedente() const
{
    const TgbCedente &cedente = titulo_.Cedente;
    if (banco_ == "399")
        return cedente.CodigoCedente;
    return cedente.ContaBancaria.CodigoAgencia + "/" + cedente.CodigoCedente;
}

std::string TPreenchimento::NossoNumeroImpresso() const
{
    if (titulo_.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1)
        return titulo_.NossoNumero + "-" + titulo_.DigitoNossoNumero();
    return titulo_.NossoNumero;
}

// The five texts the bank formats, from their presets.
void TPreenchimento::Inicio()
{
    textos_.AgenciaCodigoCedente = AgenciaCodigoCedente();
    ConferirNossoNumero(titulo_.NossoNumero);
    textos_.NossoNumero = NossoNumeroImpresso();
    textos_.Carteira = titulo_.Carteira;
    textos_.EspecieDocumento.clear();
    textos_.UsoBanco.clear();
    if (const TgbPluginBanco *plugin = ProcurarClasseBanco("TgbBanco" + banco_))
        plugin->FormatarBoleto(titulo_, textos_);
}

void TPreenchimento::Instrucoes()
{
    const auto proprias = [this] {
        for (const std::string &linha : titulo_.Instrucoes)
            instrucoes_ << Txt(linha);
    };
    if (InstrucoesPrimeiro())
        proprias();
    const TgbTitulo &t = titulo_;
    if (t.GeraObsevacaoPadraoVariaveis == 1) {
        const QString reais = QStringLiteral("R$ ");
        if (!t.DataProtesto.Vazia())
            instrucoes_ << QStringLiteral("Protestar em ") + TextoData(t.DataProtesto);
        if (t.ValorAbatimento != Moeda())
            instrucoes_ << QStringLiteral("Conceder abatimento de ") + reais + TextoValor(t.ValorAbatimento) +
                               QStringLiteral(" para pagamento até ") +
                               TextoData(t.DataAbatimento.Vazia() ? t.DataVencimento : t.DataAbatimento);
        if (t.ValorDesconto != Moeda())
            instrucoes_ << QStringLiteral("Conceder desconto de ") + reais + TextoValor(t.ValorDesconto) +
                               (t.DataDesconto.Vazia()
                                    ? QString()
                                    : QStringLiteral(" para pagamento até ") + TextoData(t.DataDesconto));
        if (t.ValorMoraJuros != Moeda())
            instrucoes_ << QStringLiteral("Cobrar juros de ") + reais + TextoValor(t.ValorMoraJuros) +
                               QStringLiteral(" por dia de atraso") +
                               (t.DataMoraJuros.Vazia()
                                    ? QString()
                                    : QStringLiteral(" para pagamento a partir de ") + TextoData(t.DataMoraJuros));
    }
    if (!InstrucoesPrimeiro())
        proprias();
    if (Correspondente() == QLatin1String("320"))
        instrucoes_ << LinhasCorrespondente320();
}

QStringList TPreenchimento::LinhasCorrespondente320() const
{
    const TgbCedente &c = titulo_.Cedente;
    const TgbEndereco &e = c.Endereco;
    return {QStringLiteral("Titulo cedido fiduciariamente, não pagar diretamente a ") + Txt(c.RazaoSocial),
            Juntar({c.RazaoSocial, " CNPJ: ", c.NumeroCPFCGC}),
            Juntar({e.Rua, ", ", e.Numero, " - ", e.CEP.str(), " ", e.Bairro, " ", e.Cidade, " ", e.Estado.str()})};
}

QString TPreenchimento::TituloRelatorio() const
{
    return QStringLiteral(" Cobrança - ") + Txt(titulo_.NumeroDocumento) + QStringLiteral("  ") + nomeBanco_ +
           QStringLiteral(" - Sacado: ") + Txt(titulo_.Sacado.Nome);
}

void TPreenchimento::LogoEBanco(TParteBoleto parte, bool nomeComLogo)
{
    TElementoBoleto &nome = E("txtNomeBanco", parte);
    nome.Texto = nomeBanco_;
    for (TElementoBoleto &e : form_.Bandas[parte].Elementos)
        if (e.Tipo == TTipoElemento::Logo)
            e.Texto.clear();
    const desenho::LogoBanco *logo = desenho::LogoDoBanco(banco_);
    const char *elemento = logo ? logo->elementos[parte] : nullptr;
    if (elemento)
        form_[elemento].Texto = Txt(banco_);
    if (logo && !nomeComLogo)
        nome.Texto.clear();
    if (!elemento)
        nome.Fonte = banco_ == "004" ? 8 : 10;
}

void TPreenchimento::CabecalhoBanco(TParteBoleto parte)
{
    LogoEBanco(parte, banco_ == "399" || banco_ == "356");
}

QString TPreenchimento::CodigoDoBanco() const
{
    const QString correspondente = Correspondente();
    if (banco_ == "237" && correspondente == QLatin1String("229"))
        return QStringLiteral("237-2");
    if (banco_ == "237" && correspondente == QLatin1String("707"))
        return QStringLiteral("237-4");
    if (banco_ == "748")
        return QStringLiteral("748-X");
    if (banco_ == "329")
        return QStringLiteral("329-8");
    const TgbBanco &banco = titulo_.Cedente.ContaBancaria.Banco;
    return Txt(banco.Codigo() + "-" + banco.Digito());
}

void TPreenchimento::LegendaLocalPagamento(TParteBoleto parte)
{
    const QString correspondente = Correspondente();
    QString legenda;
    if (banco_ == "341")
        legenda = QStringLiteral("Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)");
    else if (banco_ == "399")
        legenda = QStringLiteral("Local de Pagamento (Pagar preferencialmente em agência do HSBC)");
    else if (banco_ == "409")
        legenda = QStringLiteral("Local de Pagamento:   Até o vencimento pagável em qualquer Banco.");
    else if (banco_ == "001" || banco_ == "329" ||
             (banco_ == "237" && (correspondente == QLatin1String("229") || correspondente == QLatin1String("707"))))
        legenda = kLegendaLocalPagamento;
    else
        legenda = QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer Agência ") +
                  E("txtNomeBanco", parte).Texto + QStringLiteral(")");
    Texto("lblLocalPagamento", parte, legenda);
}

void TPreenchimento::LocalPagamento(TParteBoleto parte)
{
    TElementoBoleto &local = E("txtLocalPagamento", parte);
    local.Texto = banco_ == "409" ? Txt(titulo_.LocalPagamento) : Maiusculas(titulo_.LocalPagamento);
    if (parte != pbEntrega)
        local.Fonte = banco_ == "001" ? 7 : 8;
}

QString TPreenchimento::NomeCedente(TParteBoleto parte) const
{
    const TgbCedente &c = titulo_.Cedente;
    const QString correspondente = Correspondente();
    const QString nome = Maiusculas(c.Nome);
    if (correspondente == QLatin1String("707"))
        return nome + QStringLiteral(" / BANCO DAYCOVAL S.A");
    if (parte != pbEntrega && correspondente == QLatin1String("637") && !c.NumeroCPFCGC.empty())
        return nome + QStringLiteral("      CNPJ: ") + Txt(c.NumeroCPFCGC);
    return nome;
}

void TPreenchimento::EnderecoCedente(TParteBoleto parte)
{
    LugarEndereco(parte, !titulo_.Cedente.EnderecoCedente.empty());
}

// With the beneficiary's address the name keeps its place; without it the
// address is hidden and the name moves left, beside a raised caption.
void TPreenchimento::LugarEndereco(TParteBoleto parte, bool comEndereco)
{
    struct Lugares {
        int nome, endereco, rotulo;
    };
    static constexpr std::array<std::pair<Lugares, Lugares>, kPartesBoleto> kLugares = {{
        {},
        {{61, 74, 63}, {71, 74, 61}},
        {{59, 72, 61}, {68, 72, 59}},
        {{63, 76, 65}, {72, 76, 61}},
    }};
    const auto &[com, sem] = kLugares[parte];
    const Lugares &lugar = comEndereco ? com : sem;
    TElementoBoleto &endereco = E("txtEnderecoCedente", parte);
    endereco.Texto = comEndereco ? Txt(titulo_.Cedente.EnderecoCedente) : QString();
    endereco.Visivel = comEndereco;
    endereco.Retangulo.moveTop(lugar.endereco);
    QRect &nome = E("txtNomeCedente", parte).Retangulo;
    nome.moveTopLeft(QPoint(comEndereco ? 48 : 8, lugar.nome));
    E("lblNomeCedente", parte).Retangulo.moveTop(lugar.rotulo);
}

void TPreenchimento::LinhaDigitavelRecibo()
{
    const bool mostra = titulo_.Cedente.LinhaDigitavelRecibPagador == "1";
    TElementoBoleto &linha = E("txtLinhaDigitavel", pbRecibo);
    linha.Texto = mostra ? Txt(CodigoBarra().LinhaDigitavel()) : QString();
    linha.Visivel = mostra;
    TElementoBoleto &reciboPagador = E("lblReciboPagador", pbRecibo);
    reciboPagador.Texto = mostra ? QStringLiteral("Recibo Pagador") : QString();
    reciboPagador.Visivel = mostra;
    E("lblReciboSacado", pbRecibo).Visivel = !mostra;
}

QString TPreenchimento::LegendaInstrucoes(TParteBoleto) const
{
    if (titulo_.Cedente.ContaBancaria.BoletoResponsabilidade == "S")
        return QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do "
                              "Sacador/Avalista.)");
    return QStringLiteral(
        "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)");
}

QString TPreenchimento::EspecieDocumento() const
{
    return banco_ == "399" ? QStringLiteral("PD") : Txt(textos_.EspecieDocumento);
}

QString TPreenchimento::Aceite() const
{
    return titulo_.AceiteDocumento == adSim ? QStringLiteral("S") : QStringLiteral("N");
}

QString TPreenchimento::DataProcessamento() const
{
    return hoje_;
}

QString TPreenchimento::EspecieMoeda() const
{
    return banco_ == "399" ? QStringLiteral("REAL") : QStringLiteral("R$");
}

QString TPreenchimento::Carteira() const
{
    if (banco_ == "033" && textos_.Carteira == "101")
        return QStringLiteral("RCR");
    return Txt(textos_.Carteira);
}

bool TPreenchimento::SemValoresOpcionais() const
{
    return banco_ == "341" && titulo_.CobrancaRegistrada == 0;
}

QString TPreenchimento::CodigoBaixa() const
{
    return SemRegistro399() ? QString() : Txt(textos_.NossoNumero);
}

void TPreenchimento::Entrega()
{
    const TParteBoleto p = pbEntrega;
    CabecalhoBanco(p);
    Texto("txtCodigoBanco", p, CodigoDoBanco());
    LegendaLocalPagamento(p);
    LocalPagamento(p);
    Texto("txtDataVencimento", p, TextoData(titulo_.DataVencimento));
    Texto("txtNomeCedente", p, NomeCedente(p));
    Texto("txtAgenciaCodigoCedente", p, Txt(textos_.AgenciaCodigoCedente));
    Texto("txtNumeroDocumento", p, Txt(titulo_.NumeroDocumento));
    Texto("txtDataProcessamento", p, DataProcessamento());
    Texto("txtNossoNumero", p, Txt(textos_.NossoNumero));
    Texto("txtEspecieMoeda", p, EspecieMoeda());
    Texto("txtValorDocumento", p, TextoValor(titulo_.ValorDocumento));
    Texto("txtSacadoNome", p, Maiusculas(titulo_.Sacado.Nome));
}

void TPreenchimento::Parte(TParteBoleto parte)
{
    CabecalhoBanco(parte);
    Texto("txtCodigoBanco", parte, CodigoDoBanco());
    LegendaLocalPagamento(parte);
    LocalPagamento(parte);
    Texto("txtNomeCedente", parte, NomeCedente(parte));
    EnderecoCedente(parte);
    if (parte == pbRecibo)
        LinhaDigitavelRecibo();
    Texto("lblInstrucoes", parte, LegendaInstrucoes(parte));
    Caixas(parte);
    if (parte != pbFichaRegistro)
        Avalista(parte);
    Extras(parte);
}

void TPreenchimento::Caixas(TParteBoleto parte)
{
    const TgbTitulo &t = titulo_;
    const auto seAcimaDeZero = [](Moeda valor) { return valor > Moeda() ? TextoValor(valor) : QString(); };
    Texto("txtDataVencimento", parte, TextoData(t.DataVencimento));
    Texto("txtAgenciaCodigoCedente", parte, Txt(textos_.AgenciaCodigoCedente));
    Texto("txtDataDocumento", parte, TextoData(t.DataDocumento));
    Texto("txtNumeroDocumento", parte, Txt(t.NumeroDocumento));
    if (TemCIP())
        Texto("txtCIP", parte, Txt(t.Cedente.ContaBancaria.CIP));
    Texto("txtEspecieDocumento", parte, EspecieDocumento());
    Texto("txtAceite", parte, Aceite());
    Texto("txtDataProcessamento", parte, DataProcessamento());
    Texto("txtNossoNumero", parte, Txt(textos_.NossoNumero));
    Texto("txtUsoBanco", parte, Txt(textos_.UsoBanco));
    Texto("txtEspecieMoeda", parte, EspecieMoeda());
    Texto("txtQuantidadeMoeda", parte, {});
    Texto("txtValorMoeda", parte, {});
    Texto("txtValorDocumento", parte, TextoValor(t.ValorDocumento));
    E("txtInstrucoes", parte).Linhas = instrucoes_;
    Texto("txtValorDescontoAbatimentoB", parte, {});
    Texto("txtValorMoraMulta", parte, {});
    if (SemValoresOpcionais()) {
        for (const char *nome : {"txtCarteira", "txtValorDescontoAbatimento", "txtValorCobrado", "txtValorMoraMultaB",
                                 "lblOutrasDeducoes", "lblOutrosAcrescimos"})
            Texto(nome, parte, {});
    } else {
        Texto("txtCarteira", parte, Carteira());
        Texto("txtValorDescontoAbatimento", parte, seAcimaDeZero(t.DescontoAbatimento));
        Texto("txtValorMoraMultaB", parte, seAcimaDeZero(t.ValorOutrosCreditos));
        Texto("txtValorCobrado", parte, seAcimaDeZero(t.ValorCobrado));
    }
    const TgbPessoa &sacado = t.Sacado;
    const TgbEndereco &e = sacado.Endereco;
    Texto("txtSacadoNome", parte, Maiusculas(sacado.Nome));
    Texto("txtSacadoRuaNumeroComplemento", parte, Maiusculas(e.Rua + ", " + e.Numero + "   " + e.Complemento));
    Texto("txtSacadoCEPBairroCidadeEstado", parte,
          (Mascarado(kMascaraCEP, e.CEP) + Juntar({"    ", e.Bairro, "    ", e.Cidade, "    ", e.Estado.str()}))
              .toUpper());
    QString inscricao;
    if (sacado.TipoInscricao == tiPessoaFisica)
        inscricao = QStringLiteral("CPF: ") + Mascarado(kMascaraCPF, sacado.NumeroCPFCGC);
    else if (sacado.TipoInscricao == tiPessoaJuridica)
        inscricao = QStringLiteral("CNPJ: ") + Mascarado(kMascaraCNPJ, sacado.NumeroCPFCGC);
    else
        inscricao = Txt(sacado.NumeroCPFCGC);
    Texto("txtSacadoCPFCGC", parte, inscricao);
    Texto("txtCodigoBaixa", parte, CodigoBaixa());
}

// The guarantor's line, whatever kind of person: a name and a CNPJ, or nothing.
void TPreenchimento::Avalista(TParteBoleto parte)
{
    const TgbPessoa &avalista = titulo_.SacadoAvalista;
    const bool tem = !avalista.Nome.empty();
    if (!tem)
        Texto("lblSacadoAvalista", parte, {});
    Texto("txtSacadoAvalistaNome", parte, tem ? Maiusculas(avalista.Nome) : QString());
    Texto("txtSacadoAvalistaCPFCGC", parte,
          tem ? QStringLiteral("CNPJ: ") + Mascarado(kMascaraCNPJ, avalista.NumeroCPFCGC) : QString());
}

void TPreenchimento::Final()
{
    const TgbCobCodBar &codigo = CodigoBarra();
    Texto("txtLinhaDigitavel", pbCompensacao, Txt(codigo.LinhaDigitavel()));
    Texto("imgCodigoBarras", pbCompensacao, Txt(codigo.Codigo()));
}

void PreencherBoleto(TgbTitulo &titulo, TFormBoleto &form)
{
    TPreenchimento(titulo, form).Executar();
}

namespace {

TRelogioBoleto &Relogio()
{
    static TRelogioBoleto relogio = [] { return QDateTime::currentDateTime(); };
    return relogio;
}

} // namespace

TRelogioBoleto DefinirRelogioBoleto(TRelogioBoleto relogio)
{
    return std::exchange(Relogio(), std::move(relogio));
}

QDateTime AgoraBoleto()
{
    return Relogio()();
}

} // namespace dedadide
