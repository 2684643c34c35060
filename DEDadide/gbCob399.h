// Bank 399, whose class offers one operation beyond the others: the Julian
// date that its unregistered slips carry.
#pragma once

#include "gbCobBanco.h"

namespace dedadide::bancos {

class TgbBanco399 final : public TgbPluginBanco {
public:
    TgbBanco399() : TgbPluginBanco("399", "HSBC") {}

    std::string CalcularDigitoNossoNumero(const TgbTitulo &titulo) const override;
    Juntos GetCampoLivreCodigoBarra(const TgbTitulo &titulo) const override;
    void FormatarBoleto(const TgbTitulo &titulo, TgbTextosBoleto &textos) const override;

    // The date as the bank's unregistered slip writes it (DDDA): the day of
    // the year times ten plus the last digit of the year, so 10/01/2024
    // gives 104 and 31/12/2025 gives 3655, four digits once filled with
    // zeros for the title's DataJuliana; 0 without a date.
    static int DataJuliano(Data DT);
};

} // namespace dedadide::bancos
