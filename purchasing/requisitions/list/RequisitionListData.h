#pragma once
// The data of the purchase-requisition list: the requisitions of a company
// in the ticked situations (with or without the write-off), the companies
// the user may use, the installation's write-off setting, the cached
// writes of the requisition editor, and the write-off itself.

#include "platform/db/query.h"
#include "runtime/module_names.h"

#include <QString>

#include <vector>

namespace tavolin::purchasing {

// The situation check boxes of the list.
struct Situacoes {
    bool aguardando = true;
    bool aprovada = true;
    bool naoAprovada = false;
    bool emCompra = true;
    bool comprada = false;
    bool baixada = false;
};

// What decides the text colour of a requisition in the list.
struct EstadoSolicitacao {
    QString aprovado;
    bool comDataAprovacao = false;
    qint64 numeroProcesso = 0; // 0 when none
    qint64 ordemCompra = 0;
    bool baixada = false;
};

enum class CorSolicitacao { Padrao, Branca, Cinza, Vermelha, Verde, Roxa, Azul, Preta };

// The first rule that applies: a selected row of the focused grid, written
// off (when write-off is in use), refused, approved outside a process,
// waiting, in a process, ordered.
CorSolicitacao corDaSolicitacao(const EstadoSolicitacao &e, bool baixaEmUso, bool selecionadaComFoco);

class RequisitionListData {
public:
    RequisitionListData();

    db::Query Q_Solicitacao_Compra{runtime::kDataBase};
    db::Query Q_Empresa{runtime::kDataBase};
    db::Query Q_Parametros{runtime::kDataBase};

    // The list statement when the installation writes requisitions off, and
    // when it does not; the marker line "/*FILTRO*/" ends their conditions.
    static QString listaSemBaixa();
    static QString listaComBaixa();
    static const QString marcadorFiltro;

    // UTILIZA_BAIXA_SOLICIT_COMPRA = 1, as Q_Parametros last read it.
    bool baixaEmUso();
    void usaListaComBaixa();
    // Company 0 lists every company.
    void defineFiltro(const db::Value &codigoEmpresa, const Situacoes &situacoes);
    // One requisition whatever its situation, for consulting it.
    void restringeA(const db::Value &codigoEmpresa, const db::Value &ano, const db::Value &numero);

    // Writes off (or cancels the write-off of) the requisitions with these
    // numbers in the companies the user may use, in one statement that
    // commits by itself; returns how many changed.
    static int baixa(const std::vector<int> &numeros, bool baixar);

    // The colour state of the requisition at a row of the list.
    EstadoSolicitacao estado(int linha) const;

    // A new requisition: the requester's cost object and employee code, the
    // company chosen in the list (the current one for "<Todos>"), no priority.
    void valoresIniciais(const db::Value &empresaSelecionada);
    // Before a requisition is deleted, inside the delete transaction: one tied
    // to a process or served by an order is refused. Its files go with it
    // (the server's cascade).
    void antesDeExcluir();
};

} // namespace tavolin::purchasing
