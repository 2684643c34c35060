// PreencherBoleto104, PreencherBoleto021 and PreencherBoletoSemRegistro: the
// general fill with each form's own rules.
#include "gbCobPreencher.h"

#include "gbCobBoleto.h"

namespace dedadide {

namespace {

// The branch and the beneficiary code for every bank.
std::string AgenciaBarraCedente(const TgbTitulo &titulo)
{
    return titulo.Cedente.ContaBancaria.CodigoAgencia + "/" + titulo.Cedente.CodigoCedente;
}

// What the slips of banks 104 and 021 share: the bank's own code, document
// kind, portfolio and write-off code, "R$", no bank-329 order and no
// exception for bank 341.
class TPreenchimentoBanco : public TPreenchimento {
protected:
    using TPreenchimento::TPreenchimento;

    std::string AgenciaCodigoCedente() const override { return AgenciaBarraCedente(titulo_); }
    bool InstrucoesPrimeiro() const override { return false; }
    QString CodigoDoBanco() const override
    {
        const TgbBanco &banco = titulo_.Cedente.ContaBancaria.Banco;
        return Txt(banco.Codigo() + "-" + banco.Digito());
    }
    QString EspecieDocumento() const override { return Txt(textos_.EspecieDocumento); }
    QString EspecieMoeda() const override { return QStringLiteral("R$"); }
    QString Carteira() const override { return Txt(textos_.Carteira); }
    bool SemValoresOpcionais() const override { return false; }
    QString CodigoBaixa() const override { return Txt(textos_.NossoNumero); }
};

class TPreenchimento104 final : public TPreenchimentoBanco {
public:
    using TPreenchimentoBanco::TPreenchimentoBanco;

protected:
    // One logo per part, shown for bank 104 only, in place of the name.
    void CabecalhoBanco(TParteBoleto parte) override
    {
        TElementoBoleto &nome = E("txtNomeBanco", parte);
        TElementoBoleto &logo = E("imgNomeBanco", parte);
        const bool caixa = banco_ == "104";
        logo.Texto = caixa ? QStringLiteral("104") : QString();
        nome.Texto = caixa ? QString() : nomeBanco_;
        if (!caixa)
            nome.Fonte = 10;
    }
    void LegendaLocalPagamento(TParteBoleto parte) override
    {
        Texto("lblLocalPagamento", parte, QStringLiteral("Local de Pagamento"));
    }
    void LocalPagamento(TParteBoleto parte) override
    {
        Texto("txtLocalPagamento", parte, Maiusculas(titulo_.LocalPagamento));
    }
    void LinhaDigitavelRecibo() override {}
    QString LegendaInstrucoes(TParteBoleto parte) const override
    {
        if (titulo_.Cedente.ContaBancaria.BoletoResponsabilidade != "S")
            return QStringLiteral("Instruções (Texto de Responsabilidade do Beneficiário)");
        return parte == pbFichaRegistro ? QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista.)")
                                        : QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista)");
    }
    bool TemCIP() const override { return false; }
    // The typeable line is always on the payer's receipt too.
    void Final() override
    {
        TPreenchimento::Final();
        Texto("txtLinhaDigitavel4", pbRecibo, Txt(CodigoBarra().LinhaDigitavel()));
    }
};

class TPreenchimento021 final : public TPreenchimentoBanco {
public:
    using TPreenchimentoBanco::TPreenchimentoBanco;

protected:
    QStringList LinhasCorrespondente320() const override { return {}; }
    // The form has no bank name: its one logo is bank 021's, whatever the bank.
    void CabecalhoBanco(TParteBoleto parte) override
    {
        static constexpr const char *kLogos[kPartesBoleto] = {"imgNomeBancoEntregaBanestes", "imgNomeBancoBanestes1",
                                                              "imgNomeBancoBanestes2", "imgNomeBancoBanestes3"};
        form_[kLogos[parte]].Texto = QStringLiteral("021");
    }
    void LegendaLocalPagamento(TParteBoleto) override {}
    void LocalPagamento(TParteBoleto parte) override
    {
        TElementoBoleto &local = E("txtLocalPagamento", parte);
        local.Texto = Maiusculas(titulo_.LocalPagamento);
        if (parte != pbEntrega)
            local.Fonte = 8;
    }
    QString NomeCedente(TParteBoleto parte) const override
    {
        if (parte == pbFichaRegistro)
            return TPreenchimento::NomeCedente(parte);
        return Maiusculas(titulo_.Cedente.Nome);
    }
    // The compensation slip never shows the beneficiary's address.
    void EnderecoCedente(TParteBoleto parte) override
    {
        LugarEndereco(parte, parte != pbCompensacao && !titulo_.Cedente.EnderecoCedente.empty());
    }
    // The ASBACE key is the free field of the barcode, computed first.
    void Extras(TParteBoleto parte) override
    {
        if (parte == pbEntrega)
            return;
        CodigoBarra();
        const QString nome =
            parte == pbRecibo ? QStringLiteral("txtChaveASBACE1") : desenho::Nome("txtChaveASBACE", parte);
        form_[nome].Texto = QStringLiteral("CHAVE ASBACE: ") + Txt(titulo_.ChaveASBACE);
    }
};

class TPreenchimentoSemRegistro final : public TPreenchimento {
public:
    using TPreenchimento::TPreenchimento;

protected:
    std::string NossoNumeroImpresso() const override
    {
        return SemRegistro399() ? titulo_.NossoNumero : TPreenchimento::NossoNumeroImpresso();
    }
    bool InstrucoesPrimeiro() const override { return false; }
    // The beneficiary and its address, without the assignment notice.
    QStringList LinhasCorrespondente320() const override { return TPreenchimento::LinhasCorrespondente320().mid(1); }
    QString TituloRelatorio() const override
    {
        return QStringLiteral("Cobrança - ") + Txt(titulo_.NumeroDocumento) + QStringLiteral(" - ") + nomeBanco_ +
               QStringLiteral(" - Sacado: ") + Txt(titulo_.Sacado.Nome);
    }
    // Only banks 399 and 356 have a logo here; the name always stays.
    void CabecalhoBanco(TParteBoleto parte) override
    {
        TElementoBoleto &nome = E("txtNomeBanco", parte);
        nome.Texto = nomeBanco_;
        for (TElementoBoleto &e : form_.Bandas[parte].Elementos)
            if (e.Tipo == TTipoElemento::Logo)
                e.Texto.clear();
        if (banco_ == "399" || banco_ == "356")
            form_[desenho::LogoDoBanco(banco_)->elementos[parte]].Texto = Txt(banco_);
        nome.Fonte = banco_ == "033" ? 15 : banco_ == "004" ? 8 : 10;
        if (banco_ == "748")
            nome.Negrito = true;
    }
    void LocalPagamento(TParteBoleto parte) override
    {
        Texto("txtLocalPagamento", parte,
              banco_ == "409" ? Txt(titulo_.LocalPagamento) : Maiusculas(titulo_.LocalPagamento));
    }
    QString NomeCedente(TParteBoleto parte) const override
    {
        const TgbCedente &c = titulo_.Cedente;
        const QString nome = Maiusculas(c.Nome);
        if (Correspondente() == QLatin1String("707"))
            return nome + QStringLiteral(" / BANCO DAYCOVAL S.A");
        if (parte != pbEntrega && !c.NumeroCPFCGC.empty())
            return nome + QStringLiteral("      CNPJ: ") + Txt(c.NumeroCPFCGC);
        return nome;
    }
    // The address on two lines of the payer's receipt, as stored.
    void EnderecoCedente(TParteBoleto parte) override
    {
        if (parte != pbRecibo)
            return;
        const TgbEndereco &endereco = titulo_.Cedente.Endereco;
        form_["txtCedenteRuaNumeroComplementoBairro"].Texto = Txt(endereco.Rua);
        form_["txtCedenteCEPEstado"].Texto = Txt(endereco.Complemento);
    }
    void LinhaDigitavelRecibo() override {}
    QString EspecieDocumento() const override
    {
        return SemRegistro399() ? QString() : TPreenchimento::EspecieDocumento();
    }
    QString Aceite() const override { return SemRegistro399() ? QString() : TPreenchimento::Aceite(); }
    QString DataProcessamento() const override
    {
        return SemRegistro399() ? QString() : TPreenchimento::DataProcessamento();
    }
    bool SemValoresOpcionais() const override { return false; }
    bool TemCIP() const override { return false; }
    void Extras(TParteBoleto parte) override
    {
        if (parte != pbEntrega)
            Texto("txtParcela", parte, Txt(titulo_.Parcela));
    }
};

} // namespace

void PreencherBoleto104(TgbTitulo &titulo, TFormBoleto &form)
{
    TPreenchimento104(titulo, form).Executar();
}

void PreencherBoleto021(TgbTitulo &titulo, TFormBoleto &form)
{
    TPreenchimento021(titulo, form).Executar();
}

void PreencherBoletoSemRegistro(TgbTitulo &titulo, TFormBoleto &form)
{
    TPreenchimentoSemRegistro(titulo, form).Executar();
}

TFormBoleto FormBoletoPreenchido(TgbTitulo &titulo)
{
    using Preencher = void (*)(TgbTitulo &, TFormBoleto &);
    static constexpr Preencher kPreencher[] = {PreencherBoleto, PreencherBoleto104, PreencherBoleto021,
                                               PreencherBoletoSemRegistro};
    TFormBoleto form(ModeloBoleto(titulo));
    kPreencher[static_cast<int>(form.Modelo())](titulo, form);
    return form;
}

} // namespace dedadide
