#pragma once
// The looks and locks of the quotation map, decided from the data alone so
// that every grid and panel of a participant's column agrees: odd columns
// blue-toned, even ones yellow-toned, winners bold in blue on a stronger
// tone, price fields locked while the participant is closed.

#include "platform/db/value.h"

#include <QColor>
#include <QString>

namespace quotation_map {

// pnlFornecedor_N: light cyan (odd N) or light yellow (even N).
QColor panelColour(int n);
// PanelFornecedor_N and its buttons strip: cyan or yellow.
QColor headerColour(int n);

struct CellStyle {
    QColor background;
    bool bold = false;
    QColor text; // invalid: the grid's own
};

// The style of a price cell of participant N, as the model gives it to the
// participant grids. With several winners allowed each participant shows
// its own winner flag; otherwise only the row's winner column (VENCEDOR) is
// strong. (Whether "Adicionar Vencedor" shows follows the company's setting
// when the map opens: WinnerActions.)
CellStyle cxGridForStylesGetContentStyle(int n, bool severalWinners, const tavolin::db::Value &vencedorN,
                                         const tavolin::db::Value &vencedorLinha);

// A participant's prices may be typed while it is open: its ENCERRADA is
// there and not above 0 (no item row, or closed, locks them).
bool participantOpen(const tavolin::db::Value &encerrada);

// From a component or field name: the part from its last "_" on ("_3"), or
// the whole name when it has none.
QString SufixoNomeComponente(const QString &name);
// The participant column a name ends in ("VALOR_TOTAL_12" gives 12); 0 when
// it ends in no number.
int columnNumber(const QString &name);

} // namespace quotation_map
