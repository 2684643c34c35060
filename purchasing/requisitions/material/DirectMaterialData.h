#pragma once
// The data of "Materiais Aplicação Direta": the new material's row, the
// units it may be measured in, its save as a direct-application material,
// and the look-ups of its family and group.

#include "platform/db/query.h"
#include "runtime/module_names.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace tavolin::purchasing {

class DirectMaterialData {
public:
    DirectMaterialData();

    // The material being registered (insert only).
    db::Query Q_Material{runtime::kDataBase};
    db::Query Q_Unidade_Medida{runtime::kDataBase};

    // The units, as code and "code - description".
    std::vector<std::pair<QString, QString>> unidades();
    // A new row, numbered with a code no material has.
    void novo();
    // Marks the row a direct-application material and writes it; returns
    // its code.
    int grava();
    // Drops the row not written.
    void descarta();

    // The family's and the group's names; empty when there is none.
    static QString nomeFamilia(const db::Value &codigo);
    static QString nomeGrupo(const db::Value &codigo, int codigoFamilia);
    // The statements of the family and group searches, with "WordSearch";
    // the group's with "codigo_familia".
    static QString pesquisaFamilia();
    static QString pesquisaGrupo();

private:
    void abreMaterial(const db::Value &material);
    static int ultimaMaterial();
};

} // namespace tavolin::purchasing
