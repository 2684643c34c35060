#pragma once
// The data of the participant picker: the suppliers that may still join the
// process's quotation, in two lists ("Sugeridos", those that supply the
// process's materials or their group; "Todos", the others), and the search
// line and title sort that rewrite each list's statement after its
// "/* Clausula WHERE */" and "/* Clausula ORDER BY */" markers. The typed
// text always travels as the parameter :pParametro.

#include "purchasing/quotation_common/Participants.h"
#include "platform/db/query.h"

#include <QString>
#include <QStringList>

namespace tavolin::purchasing {

// The digits of a text.
QString RetiraString(const QString &texto);
// The comparison of a search line ("LIKE ('%' || ... || '%')", "= ...").
QString Predicado(const QString &operador, const QString &valor);

class ParticipantPickerData {
public:
    ParticipantPickerData();

    // The columns a search line offers (the lists' column titles) and its operators.
    static const QStringList &colunas();
    static const QStringList &operadores();

    tavolin::db::Query &sugeridos() { return sugeridos_; }
    tavolin::db::Query &todos() { return todos_; }

    void abre(const ProcessoMapa &processo);

    // coluna is a position in colunas(); the lists are read again.
    void pesquisaSugeridos(int coluna, const QString &operador, const QString &texto);
    void pesquisaTodos(int coluna, const QString &operador, const QString &texto);
    // Sorts a list by the field shown in a grid column (a copy of its name:
    // the fields go when the statement changes).
    static void ordena(tavolin::db::Query &lista, QString campo);

private:
    tavolin::db::Query sugeridos_;
    tavolin::db::Query todos_;
};

} // namespace tavolin::purchasing
