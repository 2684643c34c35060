#pragma once
// Settling the winners of a quotation whose participants are all closed:
// the checks before the server decides (open participants, a material
// nobody priced, the minimum number of participants for the values
// quoted), the determination and its cancelling, each in one transaction
// with the materials read again, and a traceability check that undoes a
// determination leaving a tracked material without a winner.

#include "platform/db/value.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tavolin::purchasing {
class QuotationMapData;
}

namespace quotation_map {

class Winners {
public:
    // The refusal naming the participants still open, in upper case; empty when none.
    static QString participantesAbertos(const QStringList &razoesSociais);
    // The name of the first material whose totals are 0 for every participant.
    static std::optional<QString> materialSemValor(const tavolin::db::Value &idCotacao);
    // Raises when fewer participants hold a total than the company's range
    // of the highest total requires.
    static void verificaMinimoParticipantes(const tavolin::db::Value &idParametroMateriais,
                                            const tavolin::db::Value &idCotacao);
    // The server settles every material's winner; with the traceability
    // standard in use a tracked material left without one undoes it all.
    static void apura(tavolin::purchasing::QuotationMapData &dados, int participantes);
    static void cancela(tavolin::purchasing::QuotationMapData &dados, int participantes);
};

} // namespace quotation_map
