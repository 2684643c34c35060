// The printable slip forms: four parts (bands) printed one under the other on
// an A4 page, each a list of named elements at fixed places. The fills write
// into the elements by name; the printing (deDadideImpressao.h) draws them.
//
// Positions and sizes are in the forms' own unit, 1/96 inch (the page is
// 794 x 1123 of them): an element's rectangle is relative to its band, a
// band's to the page.
#pragma once

#include <QAnyStringView>
#include <QHash>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace dedadide {

struct TgbTitulo;

enum class TTipoElemento : std::uint8_t {
    Texto,       // one line of text
    Memo,        // lines of text, cut at the element's foot
    Logo,        // a bank's picture; its Texto names the bank ("" when emptied)
    Regua,       // a ruling line along the rectangle (its width or its height is 0)
    Corte,       // the dotted cut line between two parts
    CodigoBarras // the interleaved 2 of 5 bars of the 44 digits in its Texto
};

enum class TAlinhamento : std::uint8_t { Esquerda, Centro, Direita };

struct TElementoBoleto {
    QString Nome;
    TTipoElemento Tipo = TTipoElemento::Texto;
    QRect Retangulo;
    qreal Fonte = 8; // points, Arial (printed in Liberation Sans)
    bool Negrito = false;
    TAlinhamento Alinhamento = TAlinhamento::Esquerda;
    bool Justificado = false;    // memo: wrapped lines fill the width
    bool Cortado = false;        // text: cut at the element's width
    bool MolduraLateral = false; // framed left and right
    bool FundoBranco = false;
    bool Esticado = true; // a picture fills its rectangle; else its own size
    bool Visivel = true;
    bool Habilitado = true; // a disabled element never prints
    QString Texto;
    QStringList Linhas; // memo
};

enum class TTipoBanda : std::uint8_t { Titulo, SubDetalhe, Sumario };

// The four parts in their printing order.
enum TParteBoleto : std::uint8_t { pbEntrega, pbRecibo, pbFichaRegistro, pbCompensacao };
inline constexpr int kPartesBoleto = 4;

struct TBandaBoleto {
    QString Nome;
    TTipoBanda Tipo = TTipoBanda::SubDetalhe;
    QRect Retangulo;
    bool Imprimir = true; // switched off, the part is skipped and those below move up
    std::vector<TElementoBoleto> Elementos;
};

enum class TModeloBoleto : std::uint8_t { Boleto, Boleto104, Boleto021, BoletoSemRegistro };

// The form a title prints on: TBoletoSemRegistro for an unregistered title of
// bank 399, TBoleto104 and TBoleto021 for those banks, TBoleto otherwise.
TModeloBoleto ModeloBoleto(const TgbTitulo &titulo);

class TFormBoleto {
public:
    // A new form as designed.
    explicit TFormBoleto(TModeloBoleto modelo);

    TModeloBoleto Modelo() const { return modelo_; }
    // "TBoleto", "TBoleto104", "TBoleto021" or "TBoletoSemRegistro".
    QString Classe() const;

    // The report's title, set by the fill.
    QString Titulo;
    // The parts as designed: their elements change, but none is added or
    // removed, since the look-up by name relies on their places.
    std::array<TBandaBoleto, kPartesBoleto> Bandas;

    // The element of that name; a name the form lacks is a programming
    // error, raised as EgbCobranca naming it.
    TElementoBoleto &operator[](QAnyStringView nome);
    const TElementoBoleto &operator[](QAnyStringView nome) const;
    // Null when the form has no element of that name.
    TElementoBoleto *Procurar(QAnyStringView nome);
    const TElementoBoleto *Procurar(QAnyStringView nome) const;

    struct Lugar {
        int banda, elemento;
    };
    using Indice = QHash<QString, Lugar>;

private:
    TModeloBoleto modelo_;
    std::shared_ptr<const Indice> indice_;
};

} // namespace dedadide
