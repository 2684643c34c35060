#pragma once
// The printed check of a participant's observations and history: the change
// log of its item values under "Histórico Alterações Materiais", then its
// proposal observation, then the supplier's, each under its own heading,
// over the rows of ObservationsData::Q_Relatorio (broken by QUEBRA), on A4
// across so that the history's notes have room.

#include "framework/QueryDataSource.h"
#include "platform/report/report.h"

namespace tavolin::db {
class Query;
}

class ObservationsReport {
public:
    explicit ObservationsReport(tavolin::db::Query &relatorio);

    tavolin::report::Report ppReport1;

    // Set before each run: the process ("year/number") and the participant's name.
    QString processoCompra;
    QString nomeParticipante;

private:
    QueryDataSource linhas_;
    tavolin::report::Image *ppImageLogo = nullptr;
    int logoTag_ = 0; // 1 once the logo was loaded
    tavolin::report::Label *ppLbTitulo = nullptr;
    tavolin::report::Label *ppLbNomeParticipante = nullptr;

    void montaCabecalho(tavolin::report::Band &band);
    void montaHistorico(tavolin::report::Band &titulo, tavolin::report::Band &detalhe);
    void montaObservacao(tavolin::report::Group &grupo, const QString &titulo, int quebra);
    void montaRodape(tavolin::report::Band &band);
    int quebra() const;
    void ppReport1BeforePrint();
};
