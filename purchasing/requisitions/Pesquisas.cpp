#include "purchasing/requisitions/Pesquisas.h"

#include "framework/TF_PesquisaGlobal.h"
#include "framework/TF_PesquisaGlobal5.h"

namespace tavolin::purchasing {

db::Value pesquisaCampo(QWidget *pai, const QString &sql, int resultado, int campo)
{
    TF_PesquisaGlobal5 pesquisa(pai);
    return pesquisa.Open(sql, resultado, campo, 1, pgWordSearch);
}

db::Value pesquisaPalavra(QWidget *pai, const QString &sql, int resultado,
                          const std::function<void(db::Query &)> &valores)
{
    TF_PesquisaGlobal pesquisa(pai);
    pesquisa.Query.sql().setText(sql);
    if (valores)
        valores(pesquisa.Query);
    pesquisa.ResultField = resultado;
    pesquisa.WordSearch = true;
    return pesquisa.Open();
}

} // namespace tavolin::purchasing
