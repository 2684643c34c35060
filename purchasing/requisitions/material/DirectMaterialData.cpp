#include "purchasing/requisitions/material/DirectMaterialData.h"

#include "platform/db/statement.h"
#include "purchasing/requisitions/codes.h"
#include "runtime/U_NORVA.h"
#include "runtime/module_names.h"

namespace tavolin::purchasing {

DirectMaterialData::DirectMaterialData()
{
    Q_Material.sql().setText("select * from norva_mat.v_material where codigo_material = CAST(:material AS integer)");
    // Only new materials are written here.
    Q_Material.setUpdateSql(db::TableWrite{.table = "norva_mat.material",
                                           .keyFields = {"CODIGO_MATERIAL"},
                                           .insertColumns = {"CODIGO_MATERIAL", "CODIGO_GRUPO", "CODIGO_FAMILIA",
                                                             "CODIGO_UNIDADE_MEDIDA", "NOME", "APLICACAO_DIRETA"}}
                                .statements());
    Q_Unidade_Medida.sql().setText("select codigo_unidade_medida, descricao from norva_mat.unidade_medida\n"
                                   " order by codigo_unidade_medida");
}

void DirectMaterialData::abreMaterial(const db::Value &material)
{
    Q_Material.close();
    Q_Material.paramByName(QStringLiteral("material")).setValue(codigoOuZero(material));
    Q_Material.open();
}

int DirectMaterialData::ultimaMaterial()
{
    db::Statement c(runtime::kDataBase, "select result from norva_mat.ultima_material()");
    return inteiro(c.value("result"));
}

std::vector<std::pair<QString, QString>> DirectMaterialData::unidades()
{
    db::Query &u = Q_Unidade_Medida;
    u.close();
    u.open();
    std::vector<std::pair<QString, QString>> lista;
    for (u.first(); !u.eof(); u.next())
        lista.emplace_back(u.field(0).asString(), u.field(0).asString() + " - " + u.field(1).asString());
    return lista;
}

void DirectMaterialData::novo()
{
    abreMaterial(db::Value(0));
    Q_Material.insert();
    Q_Material.fieldByName(QStringLiteral("CODIGO_MATERIAL")).setValue(db::Value(ultimaMaterial()));
}

int DirectMaterialData::grava()
{
    db::Query &q = Q_Material;
    if (q.state() == db::Query::State::Browse)
        q.edit();
    q.fieldByName(QStringLiteral("APLICACAO_DIRETA")).setValue(db::Value(1));
    const int codigo = int(q.fieldByName(QStringLiteral("CODIGO_MATERIAL")).asInteger());
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    return codigo;
}

void DirectMaterialData::descarta()
{
    db::Query &q = Q_Material;
    if (q.isOpen() && q.state() != db::Query::State::Browse)
        q.cancel();
    q.cancelUpdates();
}

QString DirectMaterialData::nomeFamilia(const db::Value &codigo)
{
    return runtime::BuscaValor("NORVA_MAT.FAMILIA", "nome", "codigo_familia", codigo).toString();
}

QString DirectMaterialData::nomeGrupo(const db::Value &codigo, int codigoFamilia)
{
    return runtime::BuscaValor("NORVA_MAT.GRUPO", "nome", "codigo_grupo", codigo,
                               "CODIGO_FAMILIA=" + QString::number(codigoFamilia))
        .toString();
}

QString DirectMaterialData::pesquisaFamilia()
{
    return QStringLiteral("select nome as \"Família\", codigo_familia as \"Código\" from norva_mat.familia\n"
                          " where upper(nome) like :WordSearch");
}

QString DirectMaterialData::pesquisaGrupo()
{
    return QStringLiteral("select nome as \"Grupo\", codigo_grupo as \"Código\" from norva_mat.grupo\n"
                          " where codigo_familia = CAST(:codigo_familia AS integer)\n"
                          "   and upper(nome) like :WordSearch");
}

} // namespace tavolin::purchasing
