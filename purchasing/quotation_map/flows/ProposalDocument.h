#pragma once
// The proposal form a participant receives: the company, the process, the
// supplier, one line per material of the process with empty columns for the
// supplier's prices, brand and delivery, the material's observation under
// its line, the delivery place and the conditions of supply. ppReport1 goes
// to the screen preview, ppReportMail into "COTACAO.PDF" or "COTACAO.XLS";
// both show the same.

#include "framework/QueryDataSource.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "runtime/module_names.h"

#include <QByteArray>

namespace quotation_map {

class ProposalDocument {
public:
    ProposalDocument();
    ProposalDocument(const ProposalDocument &) = delete;
    ProposalDocument &operator=(const ProposalDocument &) = delete;

    tavolin::db::Query Q_Proposta{tavolin::runtime::kDataBase};
    tavolin::report::Report ppReport1;
    tavolin::report::Report ppReportMail;

    // The materials of the process for participant idCotacaoCompraFornecedor.
    void abre(const tavolin::db::Value &idCotacaoCompraFornecedor);

private:
    QueryDataSource ppDBPipeline1{Q_Proposta};
    // The company's logo, read once for the life of the map.
    QByteArray logo_;
    bool logoCarregado_ = false;

    void monta(tavolin::report::Report &report);
    void montaCabecalho(tavolin::report::Band &band);
    void montaFornecedor(tavolin::report::Band &band);
    void montaTitulos(tavolin::report::Band &band);
    void montaMaterial(tavolin::report::Band &band);
    void montaFechamento(tavolin::report::Band &band);
    void montaRodape(tavolin::report::Band &band);

    void ppReportBeforePrint(tavolin::report::Report &report);
    void ppDetailBandBeforePrint(tavolin::report::Band &band);
};

} // namespace quotation_map
