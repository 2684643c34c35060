#pragma once
// The statements of the consumption history: the requisitions to choose
// from, and per chosen requisition its material's monthly consumption, stock
// figures, last purchases and what is still asked for or on order.

#include "platform/db/query.h"
#include "runtime/module_names.h"

#include <QDate>

#include <vector>

namespace tavolin::purchasing {

// The report's key of a requisition: the digits of the year followed by
// those of the number (2007 and 32657 give 200732657).
qint64 sequencialSolicitacao(int ano, int numero);

struct FiltroHistorico {
    QDate dataInicial, dataFinal;
    int material = 0; // 0: any
    qint64 solicitacaoInicial = 0, solicitacaoFinal = 0;
    int empresa = 0; // 0: every company the user may use
};

// One month of consumption of a material, newest first.
struct ConsumoMes {
    QString mes; // "MON/YYYY", month names in Portuguese
    double quantidade = 0;
};

class ConsumptionHistoryData {
public:
    ConsumptionHistoryData();

    db::Query Q_Solicitacao{runtime::kDataBase};
    db::Query Q_Relatorio{runtime::kDataBase};
    db::Query Q_Dados{runtime::kDataBase};
    db::Query Q_Ultima_Compra{runtime::kDataBase};
    db::Query Q_Ultimo_Pedido{runtime::kDataBase};

    void seleciona(const FiltroHistorico &filtro);
    // The report's requisitions, in the order of the keys.
    void abreRelatorio(const std::vector<qint64> &chaves);
    // The material's stock figures and its purchases, for one requisition.
    void abreMaterial(const db::Value &material, const db::Value &empresa);

    // The six newest months in which the material left the company's warehouses.
    static std::vector<ConsumoMes> consumoMensal(const db::Value &material, const db::Value &empresa);

    // The filter's look-ups: the name of a material (a company's is
    // nomeEmpresa of the requisitions' codes), and the statements of the
    // material and company word searches.
    static QString nomeMaterial(const db::Value &codigo);
    static QString pesquisaMaterial();
    static QString pesquisaEmpresa();
};

} // namespace tavolin::purchasing
