#pragma once
// The data of "Condições Pagamento": the purchase payment conditions of one
// group (the global ones, or one supplier's) in the list base's query, the
// groups that have conditions and a new condition's defaults; a condition's
// supplier is checked by the condition editor's rule before it is written.

#include "platform/db/query.h"

#include <memory>

namespace tavolin::purchasing {

class PaymentConditionListData {
public:
    // Takes the list base's query and gives it its statements and rules.
    explicit PaymentConditionListData(tavolin::db::Query &condicoes);

    tavolin::db::Query &condicoes() { return condicoes_; }
    // "Globais" (code 0) and every supplier with a condition.
    tavolin::db::Query &grupos() { return *grupos_; }

    // The group whose conditions the list shows (0: the global ones).
    void setGrupo(const tavolin::db::Value &codigoGrupo);
    // Reads the groups again and stays on the given one when it is still
    // there, else on "Globais"; returns the group chosen.
    tavolin::db::Value releGrupos(const tavolin::db::Value &codigoGrupo);

private:
    tavolin::db::Query &condicoes_;
    std::unique_ptr<tavolin::db::Query> grupos_;

    void preencheNovo();
    void antesDeGravar();
};

} // namespace tavolin::purchasing
