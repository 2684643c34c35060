// A filled slip form as a report of the module's engine, which lays it out
// on A4 pages and draws it on any device (preview, printer, PDF file,
// picture) with the one page painter of the engine.
#pragma once

#include "deDadideForm.h"
#include "platform/report/report.h"

#include <QImage>
#include <QPointF>

#include <string_view>

namespace dedadide {

// Where a part was printed: its page (from 1; 0 when it was not printed)
// and its top-left corner on the page, in the forms' unit (1/96 inch).
struct TPosicaoParte {
    int pagina = 0;
    QPointF canto;
};

// The delivery receipt is the report's title band, the payer's receipt and
// the registration slip its two sub-details, the compensation slip its
// summary: each prints once, in that order, under the one before; a part
// switched off is skipped, and a part that no longer fits its page begins
// the next one. The page is A4 with margins of 5 mm at the top and 10 mm at
// the sides.
class TRelatorioBoleto {
public:
    explicit TRelatorioBoleto(TFormBoleto form);
    TRelatorioBoleto(const TRelatorioBoleto &) = delete;
    TRelatorioBoleto &operator=(const TRelatorioBoleto &) = delete;

    const TFormBoleto &Form() const { return form_; }
    tavolin::report::Report &Relatorio() { return relatorio_; }
    // Lays the pages out, keeping where each part went.
    std::vector<tavolin::report::Page> Paginas();
    // Where the last layout put the part.
    TPosicaoParte Posicao(TParteBoleto parte) const { return posicoes_[parte]; }

    // The printer the slip is printed on; empty for the system's default.
    QString Impressora;

private:
    TFormBoleto form_;
    tavolin::report::Report relatorio_;
    std::array<TPosicaoParte, kPartesBoleto> posicoes_;
};

// The filled slip in the report preview, modally; on the printer after the
// print dialog.
void Visualizar(TRelatorioBoleto &relatorio);
void Imprimir(TRelatorioBoleto &relatorio);

// A page drawn as the picture of a slip: 96 pixels per inch, one bit per
// pixel.
QImage ImagemPagina(const tavolin::report::Page &pagina);

// The neutral picture standing for a bank's logo: its code and name on a
// plain badge, drawn by the module itself.
QImage LogoBanco(std::string_view banco);

// Millimetres of a length in the forms' unit.
constexpr qreal MilimetrosDeUnidades(qreal unidades)
{
    return unidades * 25.4 / 96;
}

} // namespace dedadide
