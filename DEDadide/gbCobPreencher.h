// Filling a slip form from a title, step by step. The general slip's rules
// stand here; the forms of banks 104 and 021 and the unregistered slip
// override the steps they do their own way (gbCobPreencherOutros.cpp).
#pragma once

#include "deDadideDesenho.h"
#include "gbCobBanco.h"

#include <optional>

namespace dedadide {

class TPreenchimento {
public:
    TPreenchimento(TgbTitulo &titulo, TFormBoleto &form);
    virtual ~TPreenchimento() = default;
    TPreenchimento(const TPreenchimento &) = delete;
    TPreenchimento &operator=(const TPreenchimento &) = delete;

    void Executar();

protected:
    // The branch and beneficiary code before the bank formats it.
    virtual std::string AgenciaCodigoCedente() const;
    // The nosso número as printed before the bank formats it.
    virtual std::string NossoNumeroImpresso() const;
    virtual bool InstrucoesPrimeiro() const { return banco_ == "329"; }
    // The lines added for titles assigned to correspondent 320.
    virtual QStringList LinhasCorrespondente320() const;
    virtual QString TituloRelatorio() const;
    virtual void CabecalhoBanco(TParteBoleto parte);
    virtual QString CodigoDoBanco() const;
    virtual void LegendaLocalPagamento(TParteBoleto parte);
    virtual void LocalPagamento(TParteBoleto parte);
    virtual QString NomeCedente(TParteBoleto parte) const;
    virtual void EnderecoCedente(TParteBoleto parte);
    virtual void LinhaDigitavelRecibo();
    virtual QString LegendaInstrucoes(TParteBoleto parte) const;
    virtual QString EspecieDocumento() const;
    virtual QString Aceite() const;
    virtual QString DataProcessamento() const;
    virtual QString EspecieMoeda() const;
    virtual QString Carteira() const;
    // Bank 341's unregistered titles print no portfolio and no optional values.
    virtual bool SemValoresOpcionais() const;
    virtual QString CodigoBaixa() const;
    virtual bool TemCIP() const { return true; }
    // What a form prints beyond the general slip, part by part.
    virtual void Extras(TParteBoleto) {}
    // The compensation slip's typeable line and barcode, last.
    virtual void Final();

    bool SemRegistro399() const { return banco_ == "399" && titulo_.CobrancaRegistrada == 0; }
    QString Correspondente() const;
    TElementoBoleto &E(QAnyStringView base, TParteBoleto parte);
    void Texto(QAnyStringView base, TParteBoleto parte, const QString &texto);
    const TgbCobCodBar &CodigoBarra();
    // The general rule for the bank-name text and the logos of a part.
    void LogoEBanco(TParteBoleto parte, bool nomeComLogo);
    void LugarEndereco(TParteBoleto parte, bool comEndereco);

    TgbTitulo &titulo_;
    TFormBoleto &form_;
    std::string banco_;
    TgbTextosBoleto textos_;
    QStringList instrucoes_;
    QString nomeBanco_;
    QString hoje_;

private:
    void Inicio();
    void Instrucoes();
    void Entrega();
    void Parte(TParteBoleto parte);
    void Caixas(TParteBoleto parte);
    void Avalista(TParteBoleto parte);

    std::optional<TgbCobCodBar> codigoBarra_;
};

// A text of the title as the slip shows it, and in upper case.
QString Txt(const std::string &texto);
QString Maiusculas(const std::string &texto);

} // namespace dedadide
