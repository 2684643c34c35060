// The bank classes: one per bank code, registered by name "TgbBanco" + code.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gbCobranca.h"

namespace dedadide {

// What a slip prints in its branch/beneficiary-code, nosso-número, portfolio,
// document-kind and bank-use boxes.
struct TgbTextosBoleto {
    std::string AgenciaCodigoCedente, NossoNumero, Carteira, EspecieDocumento, UsoBanco;
};

// Digits joined on the stack for a check-digit routine or a barcode's free
// field, which run on every slip; at most kMaximo digits.
class Juntos {
public:
    static constexpr std::size_t kMaximo = 64;
    Juntos(std::initializer_list<std::string_view> partes);
    operator std::string_view() const { return {texto_, tamanho_}; }
    std::size_t size() const { return tamanho_; }

private:
    char texto_[kMaximo];
    std::size_t tamanho_ = 0;
};

// Banks without remittance and return files either refuse them with an error
// or decline them quietly (false, nothing touched); each bank's class says which.
enum class TSemArquivos { Erro, Recusa };

// A bank's own rules. Stateless: every operation takes all it needs from its
// arguments, so one instance per class serves every caller.
class TgbPluginBanco {
public:
    virtual ~TgbPluginBanco() = default;
    const std::string &Codigo() const { return codigo_; }
    const std::string &GetNomeBanco() const { return nome_; }

    virtual std::string CalcularDigitoNossoNumero(const TgbTitulo &titulo) const = 0;
    // The 25 digits at positions 20 to 44 of the barcode.
    virtual Juntos GetCampoLivreCodigoBarra(const TgbTitulo &titulo) const = 0;
    // Replaces the texts the bank prints its own way; the caller presets them.
    virtual void FormatarBoleto(const TgbTitulo &titulo, TgbTextosBoleto &textos) const = 0;
    // Fills `remessa` with the records of the collection's remittance file.
    virtual bool GerarRemessa(const TgbCobranca &cobranca, std::vector<std::string> &remessa) const;
    // Reads the records of a return file into the collection.
    bool LerRetorno(TgbCobranca &cobranca, const std::vector<std::string> &retorno) const;
    // The same, from the records as they stand in the file's text, which is
    // not copied line by line: a return holds hundreds of thousands of them.
    virtual bool LerRegistrosRetorno(TgbCobranca &cobranca, const std::vector<std::string_view> &retorno) const;

protected:
    TgbPluginBanco(std::string codigo, std::string nome, TSemArquivos semArquivos = TSemArquivos::Erro)
        : codigo_(std::move(codigo)), nome_(std::move(nome)), semArquivos_(semArquivos)
    {
    }

private:
    std::string codigo_, nome_;
    TSemArquivos semArquivos_;
};

// Registers a bank class under "TgbBanco" + its code; a name registers once.
void RegistrarClasseBanco(std::unique_ptr<TgbPluginBanco> banco);
// The class registered under that name, letter case ignored; null when none.
const TgbPluginBanco *ProcurarClasseBanco(std::string_view nomeClasse);
// The class of a three-digit bank code; when there is none, raises
// `mensagemAusente` with its "%s" replaced by `codigoNaMensagem`, or by the
// code when that is empty.
const TgbPluginBanco &BancoDoCodigo(std::string_view codigo, std::string_view mensagemAusente,
                                    std::string_view codigoNaMensagem = {});

// "%s" of the model replaced by the arguments in order.
std::string Mensagem(std::string_view modelo, std::initializer_list<std::string_view> argumentos);

} // namespace dedadide
