#pragma once
// The data of the requisition picker: the companies the user may work in,
// the families and groups that hold pending requisitions, the pending
// requisitions of the current family and group (approved, of a permitted
// company, written off by nobody, in no process), in the order of their
// year and number, and tying one to the process. A requisition is tied and
// its item rows are generated in one transaction, under the process lock;
// one another buyer tied or changed since it was read is refused with the
// stale-row error and nothing is written.

#include "purchasing/quotation_common/Participants.h"

#include "platform/db/query.h"

#include <vector>

namespace tavolin::purchasing {

class RequisitionPickerData {
public:
    RequisitionPickerData();

    tavolin::db::Query Q_Empresa;
    tavolin::db::Query Q_Familia_Grupo;
    tavolin::db::Query Q_Solicitacao_Pendente;
    // The designed statement of Q_Familia_Grupo, restored when a filter is emptied.
    const QString Q_Familia_Grupo_bkp;

    // The families and groups of the company's pending requisitions (0: every
    // permitted company), and the requisitions of the first of them.
    void abre(const tavolin::db::Value &codigoEmpresa);
    // After a filter of the requisitions: the families and groups of the
    // filtered ones; an empty criterion brings the full list back.
    void filtraFamilias(bool comCriterio);

    // Ties the current requisition to the process and generates its item
    // rows in every participant of the quotation.
    void vinculaSolicitacao(const ProcessoMapa &processo);

    // Suppliers with a contract in force for the material that are not yet
    // participants of the quotation, in the order read.
    static std::vector<int> contratosDisponiveis(const tavolin::db::Value &codigoMaterial,
                                                 const tavolin::db::Value &idCotacaoCompra);
    // How many of the 5 participant columns the automatic additions may still take.
    static int colunasDisponiveis(const tavolin::db::Value &idCotacaoCompra);

private:
    void abreSolicitacoes();
};

} // namespace tavolin::purchasing
