// Bank slips (boletos) of Brazilian banks: titles, collections, check digits,
// the FEBRABAN barcode and its typeable line.
//
// Start-up: the library's ordered initialisation calls RegistraBancos() once,
// before any title is built; it registers the 27 bank classes by name
// ("TgbBanco" + three-digit code, looked up without regard to letter case).
// Nothing here runs at load by itself.
//
// Every failure is an EgbCobranca whose Portuguese message names the field or
// the bank at fault; the component never shows anything to the user.
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class QImage;

namespace dedadide {

class EgbCobranca : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Registers the bank classes; further calls do nothing.
void RegistraBancos();

// Fixed-point amount with four decimals, as the ERP's currency type stores it.
class Moeda {
public:
    constexpr Moeda() = default;
    static constexpr Moeda DeDezMilesimos(std::int64_t v) { return Moeda(v); }
    static constexpr Moeda DeCentavos(std::int64_t c) { return Moeda(c * 100); }
    constexpr std::int64_t DezMilesimos() const { return valor_; }
    // Rounded to the nearest cent, halves away from zero; rounding the
    // remainder alone keeps amounts at the ends of the range from overflowing.
    constexpr std::int64_t Centavos() const
    {
        return valor_ / 100 + (valor_ % 100 >= 50 ? 1 : 0) - (valor_ % 100 <= -50 ? 1 : 0);
    }
    constexpr auto operator<=>(const Moeda &) const = default;

private:
    constexpr explicit Moeda(std::int64_t v) : valor_(v) {}
    std::int64_t valor_ = 0;
};

// A calendar day counted as the ERP counts it (days since 1899-12-30), so that
// 0, the default, keeps its meaning "no date".
class Data {
public:
    constexpr Data() = default;
    constexpr explicit Data(std::chrono::year_month_day d) : dias_((std::chrono::sys_days(d) - Origem()).count()) {}
    constexpr bool Vazia() const { return dias_ == 0; }
    constexpr std::chrono::sys_days Dia() const { return Origem() + std::chrono::days(dias_); }
    constexpr std::chrono::year_month_day Ymd() const { return std::chrono::year_month_day(Dia()); }
    constexpr auto operator<=>(const Data &) const = default;

private:
    static constexpr std::chrono::sys_days Origem()
    {
        using namespace std::chrono;
        return sys_days(year(1899) / December / 30);
    }
    std::int32_t dias_ = 0;
};

// Date and time of a remittance or return file.
struct DataHora {
    Data Dia;
    std::chrono::seconds Hora{0};
    constexpr auto operator<=>(const DataHora &) const = default;
};

// The first `maximo` characters (not bytes) of UTF-8 text.
std::string CortarCaracteres(std::string_view utf8, std::size_t maximo);

// A text of at most N characters: a longer value is cut when stored.
template <std::size_t N> class TextoCurto {
public:
    TextoCurto() = default;
    TextoCurto(std::string_view s) : texto_(CortarCaracteres(s, N)) {}
    TextoCurto(const char *s) : TextoCurto(std::string_view(s)) {}
    TextoCurto(const std::string &s) : TextoCurto(std::string_view(s)) {}
    operator const std::string &() const { return texto_; }
    const std::string &str() const { return texto_; }
    bool operator==(const TextoCurto &) const = default;

private:
    std::string texto_;
};
using TEstado = TextoCurto<2>;
using TCEP = TextoCurto<8>;

enum TTipoInscricao : std::uint8_t { tiPessoaFisica, tiPessoaJuridica, tiOutro };
enum TAceiteDocumento : std::uint8_t { adSim, adNao };
enum TImprimeComprovanteEntrega : std::uint8_t { aSim, aNao };
enum TImprimeFichaRegistro : std::uint8_t { tSim, tNao };
enum TEmissaoBoleto : std::uint8_t { ebBancoEmite, ebClienteEmite, ebBancoReemite, ebBancoNaoReemite };
enum TLayoutArquivo : std::uint8_t { laCNAB240, laCNAB400, laOutro };
enum TTipoMovimento : std::uint8_t { tmRemessa, tmRetorno, tmRemessaTeste, tmRetornoTeste, tmOutro };

enum TEspecieDocumento : std::uint8_t {
    edAluguel,
    edApoliceSeguro,
    edCheque,
    edContrato,
    edContribuicaoConfederativa,
    edCosseguros,
    edDividaAtivaEstado,
    edDividaAtivaMunicipio,
    edDividaAtivaUniao,
    edDuplicataMercantil,
    edDuplicataMercantialIndicacao,
    edDuplicataRural,
    edDuplicataServico,
    edDuplicataServicoIndicacao,
    edFatura,
    edLetraCambio,
    edMensalidadeEscolar,
    edNotaCreditoComercial,
    edNotaCreditoExportacao,
    edNotaCreditoIndustrial,
    edNotaCreditoRural,
    edNotaDebito,
    edNotaPromissoria,
    edNotaPromissoriaRural,
    edNotaSeguro,
    edOutros,
    edParcelaConsorcio,
    edRecibo,
    edTriplicataMercantil,
    edTriplicataServico,
    edWarrant
};

// Instructions sent in a remittance (toRemessa...) and events read from a return (toRetorno...).
enum TTipoOcorrencia : std::uint8_t {
    toRemessaRegistrar,
    toRemessaBaixar,
    toRemessaDebitarEmConta,
    toRemessaConcederAbatimento,
    toRemessaCancelarAbatimento,
    toRemessaConcederDesconto,
    toRemessaCancelarDesconto,
    toRemessaAlterarVencimento,
    toRemessaProtestar,
    toRemessaCancelarInstrucaoProtesto,
    toRemessaDispensarJuros,
    toRemessaAlterarNomeEnderecoSacado,
    toRemessaAlterarNumeroControle,
    toRemessaOutrasOcorrencias,
    toRetornoRegistroConfirmado,
    toRetornoRegistroRecusado,
    toRetornoComandoRecusado,
    toRetornoLiquidado,
    toRetornoLiquidadoEmCartorio,
    toRetornoLiquidadoParcialmente,
    toRetornoLiquidadoSaldoRestante,
    toRetornoLiquidadoSemRegistro,
    toRetornoLiquidadoPorConta,
    toRetornoBaixaSolicitada,
    toRetornoBaixado,
    toRetornoBaixadoPorDevolucao,
    toRetornoBaixadoFrancoPagamento,
    toRetornoBaixaPorProtesto,
    toRetornoRecebimentoInstrucaoBaixar,
    toRetornoBaixaOuLiquidacaoEstornada,
    toRetornoTituloEmSer,
    toRetornoRecebimentoInstrucaoConcederAbatimento,
    toRetornoAbatimentoConcedido,
    toRetornoRecebimentoInstrucaoCancelarAbatimento,
    toRetornoAbatimentoCancelado,
    toRetornoRecebimentoInstrucaoConcederDesconto,
    toRetornoDescontoConcedido,
    toRetornoRecebimentoInstrucaoCancelarDesconto,
    toRetornoDescontoCancelado,
    toRetornoRecebimentoInstrucaoAlterarDados,
    toRetornoDadosAlterados,
    toRetornoRecebimentoInstrucaoAlterarVencimento,
    toRetornoVencimentoAlterado,
    toRetornoAlteracaoDadosNovaEntrada,
    toRetornoAlteracaoDadosBaixa,
    toRetornoRecebimentoInstrucaoProtestar,
    toRetornoProtestado,
    toRetornoRecebimentoInstrucaoSustarProtesto,
    toRetornoProtestoSustado,
    toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente,
    toRetornoDebitoEmConta,
    toRetornoRecebimentoInstrucaoAlterarNomeSacado,
    toRetornoNomeSacadoAlterado,
    toRetornoRecebimentoInstrucaoAlterarEnderecoSacado,
    toRetornoEnderecoSacadoAlterado,
    toRetornoEncaminhadoACartorio,
    toRetornoRetiradoDeCartorio,
    toRetornoRecebimentoInstrucaoDispensarJuros,
    toRetornoJurosDispensados,
    toRetornoManutencaoTituloVencido,
    toRetornoRecebimentoInstrucaoAlterarTipoCobranca,
    toRetornoTipoCobrancaAlterado,
    toRetornoDespesasProtesto,
    toRetornoDespesasSustacaoProtesto,
    toRetornoDebitoCustasAntecipadas,
    toRetornoCustasCartorioDistribuidor,
    toRetornoCustasEdital,
    toRetornoProtestoOuSustacaoEstornado,
    toRetornoDebitoTarifas,
    toRetornoAcertoDepositaria,
    toRetornoOutrasOcorrencias
};

// Copying any of the objects below copies every field, owned objects included.

struct TgbEndereco {
    std::string Rua, Numero, Complemento, Bairro, Cidade;
    TEstado Estado;
    TCEP CEP;
    std::string EMail;
};

class TgbBanco {
public:
    const std::string &Codigo() const { return codigo_; }
    // Stored as three digits ("1" becomes "001"); "000" stores no bank.
    void SetCodigo(std::string_view codigo);
    // Modulo 11 of the code; empty without a code.
    std::string Digito() const;
    // The bank's name as its class gives it; an unknown bank is an error.
    std::string Nome() const;

private:
    std::string codigo_;
};

struct TgbContaBancaria {
    TgbBanco Banco;
    std::string CodigoAgencia, DigitoAgencia, PostoAgencia, NumeroConta, DigitoConta;
    std::string BancoCorrespondente, CodigoAgenciaCorrespondente, DigitoAgenciaCorrespondente,
        NumeroContaCorrespondente, DigitoContaCorrespondente;
    std::string CIP, NomeCliente, TipoConta, UsoBanco, TipoContrato, NumeroContrato, DigitoContrato;
    int ImprimirDigitoBoleto = 0;
    int NossoNumeroRegraPadrao = 0;
    std::string BoletoResponsabilidade;
};

struct TgbPessoa {
    TTipoInscricao TipoInscricao = tiPessoaFisica;
    std::string NumeroCPFCGC, Nome, EnderecoCedente, RazaoSocial;
    TgbEndereco Endereco;
    TgbContaBancaria ContaBancaria;
};

struct TgbCedente : TgbPessoa {
    std::string CodigoConvenio, IdentificacaoEmpresa, CodigoEmpresaBanco;
    std::string CodigoCedente, DigitoCodigoCedente, LinhaDigitavelRecibPagador;
    bool Cedente7posicoes = false;
};

class TgbCobCodBar;

struct TgbTitulo {
    TTipoOcorrencia TipoOcorrencia = toRemessaRegistrar;
    std::string OcorrenciaOriginal, MotivoRejeicaoComando;
    std::string LocalPagamento = "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO";
    TgbCedente Cedente;
    TgbPessoa Sacado, SacadoAvalista;
    std::string SeuNumero, NossoNumero, NumeroDocumento, Carteira;
    TAceiteDocumento AceiteDocumento = adNao;
    TImprimeComprovanteEntrega ImprimeComprovanteEntrega = aNao;
    TImprimeFichaRegistro ImprimeFichaRegistro = tNao;
    TEspecieDocumento EspecieDocumento = edRecibo;
    Data DataProcessamento, DataDocumento, DataVencimento, DataOcorrencia, DataCredito, DataAbatimento, DataDesconto,
        DataMoraJuros, DataProtesto, DataBaixa;
    Moeda ValorDocumento, ValorDespesaCobranca, ValorAbatimento, ValorDesconto, ValorMoraJuros, ValorIOF,
        ValorOutrasDespesas, ValorOutrosCreditos;
    std::vector<std::string> Instrucoes;
    TEmissaoBoleto EmissaoBoleto = ebClienteEmite;
    Moeda DescontoAbatimento, ValorCobrado;
    std::string Parcela;
    int TipoIdentificadorBoleto = 4;
    int CobrancaRegistrada = 1;
    std::string DataJuliana;
    // The free field of the last barcode built, kept for bank 021's slip.
    std::string ChaveASBACE;
    int GeraObsevacaoPadraoVariaveis = 0;

    // The bank of the beneficiary's account, always three digits ("000" for none).
    std::string CodigoBanco() const;
    // Check digit of NossoNumero by the bank's rule.
    std::string DigitoNossoNumero() const;
    // Builds the barcode; sets ChaveASBACE.
    TgbCobCodBar CodigoBarra();
};

// The titles of a collection, in order. The list owns its titles; a title
// keeps its place in memory while it is in the list, so callers may hold it
// and find or remove it by identity.
class TgbTituloList {
public:
    // Appends a copy; the caller's title stays the caller's.
    int Add(const TgbTitulo &titulo);
    int Add(TgbTitulo &&titulo);
    // Stores the title itself at `indice` (0 to Count()).
    void Insert(int indice, std::unique_ptr<TgbTitulo> titulo);
    TgbTitulo &operator[](int indice) { return *titulos_[Posicao(indice, Count() - 1)]; }
    const TgbTitulo &operator[](int indice) const { return *titulos_[Posicao(indice, Count() - 1)]; }
    // Stores the title itself at `indice`, releasing the one it replaces.
    void SetItems(int indice, std::unique_ptr<TgbTitulo> titulo);
    // The index of that very title; -1 when it is not in the list.
    int IndexOf(const TgbTitulo *titulo) const;
    // Removes and releases that very title: its former index, or -1.
    int Remove(const TgbTitulo *titulo);
    int Count() const { return static_cast<int>(titulos_.size()); }
    void Clear()
    {
        titulos_.clear();
        reserva_.clear();
    }
    void Reserve(int titulos) { titulos_.reserve(static_cast<std::size_t>(titulos)); }

private:
    friend class TgbReleituraTitulos;
    // `indice` as a position of the list, refused beyond 0 to `ultimo`.
    static std::size_t Posicao(int indice, int ultimo);
    std::vector<std::unique_ptr<TgbTitulo>> titulos_;
    // The titles of the previous read while a return is read again (see
    // TgbReleituraTitulos); empty at any other time.
    std::vector<std::unique_ptr<TgbTitulo>> reserva_;
};

// A collection and its remittance or return file.
struct TgbCobranca {
    std::string NomeArquivo;
    int NumeroArquivo = 0;
    DataHora DataArquivo;
    TLayoutArquivo LayoutArquivo = laCNAB400;
    TTipoMovimento TipoMovimento = tmRetorno;
    TgbTituloList Titulos;

    // Writes the remittance file of the titles to NomeArquivo, by the bank of
    // the first title; false, and no file, when the bank declines.
    bool GerarRemessa();
    // Reads the return file NomeArquivo into Titulos; what the bank's reader
    // returned, or false for a file of two lines or fewer.
    bool LerRetorno();
    // A text report of the collection, one line per entry, except a title's
    // instructions: one entry, their lines joined by "\n".
    std::vector<std::string> GerarRelatorio() const;
    // The report anew at each read.
    std::vector<std::string> Relatorio() const { return GerarRelatorio(); }
};

// The 44-digit barcode of a slip.
class TgbCobCodBar {
public:
    // Only 44 digits are accepted.
    explicit TgbCobCodBar(std::string codigo);
    const std::string &Codigo() const { return codigo_; }
    // The five fields of the typeable line, 54 characters.
    std::string LinhaDigitavel() const;
    // Interleaved 2 of 5 elements, left to right, bars and spaces alternating
    // from a bar: width 1 (narrow) or 3 (wide).
    std::vector<std::uint8_t> Barras() const;
    // The bar picture drawn from Barras(), one bit per pixel, 50 pixels high
    // (405 wide): each element 1 or 3 pixels wide from x = 0, bars black,
    // spaces white. A new picture at each call.
    QImage Imagem() const;

private:
    friend struct TgbTitulo;
    // A code whose 44 digits its builder has already checked.
    struct Verificado {};
    TgbCobCodBar(std::string codigo, Verificado) : codigo_(std::move(codigo)) {}
    std::string codigo_;
};

// Interleaved 2 of 5 of any digit string (a 0 in front of an odd count),
// start and stop included; widths as in TgbCobCodBar::Barras.
std::vector<std::uint8_t> PadraoBarras(std::string_view digitos);

// The text cleaned for a fixed-width field: upper case, accents folded, every
// other non-ASCII character and "?" blanked, cut or filled to exactly
// `largura` characters (right-aligned fields lose their leftmost characters).
std::string FormatarCampo(std::string_view texto, std::size_t largura, bool alinharEsquerda, char preenchimento);

// The text laid into an edit mask ("99999-999", "!000\.000\.000\-00;0; "):
// each of the mask's places (0 9 # L l A a C c) takes the text's next
// character and the mask's literals ("\" makes the next one literal) are
// inserted; "!", ">" and "<" print nothing, and what follows ";" is not
// read: the text holds the bare characters, without the literals. A text
// whose length is not the number of places is returned as it stands, so
// that nothing is dropped or misplaced.
std::string FormatarMascara(std::string_view mascara, std::string_view texto);

// Check digits; the text must hold digits only.
int Modulo10(std::string_view digitos);
// Remainder of the weighted sum, weights 2..pesoMaximo from the right.
int Modulo11Resto(std::string_view digitos, int pesoMaximo);
// 11 - remainder, or 0 when the remainder is 0 or 1.
int Modulo11(std::string_view digitos, int pesoMaximo);
// As Modulo11 but remainder 0 gives 1 and remainder 1 gives 0.
int Modulo11Alternativo(std::string_view digitos, int pesoMaximo);
// Weights 0,1,9,7,3,1,9,7... from the left; the sum mod 10 itself.
int Modulo10Pesos(std::string_view digitos);

// The FEBRABAN due-date factor, four digits: days since 1997-10-07 up to
// 2025-02-21 (9999), then 1000 again on 2025-02-22, cycling every 9000 days;
// "0000" without a due date.
std::string CalcularFatorVencimento(Data vencimento);

} // namespace dedadide
