#pragma once
// The data of "Compra de Suprimentos": the processes of one company in a
// date range and the companies the user may work in, the new process's
// defaults, its quotation created in the save's transaction, the quotation
// removed before the process, and the situation filter. The form shows and
// wires; everything that reads or writes the database is here.

#include "platform/db/query.h"
#include "purchasing/order_sending/ProcessoCompra.h"

#include <QDate>

#include <memory>
#include <vector>

class LinkCotacaoWeb;

namespace tavolin::purchasing {

class ProcessListData {
public:
    ProcessListData();

    tavolin::db::Query &processos() { return *processos_; }
    tavolin::db::Query &empresas() { return *empresas_; }

    // The list's parameters, read at each open.
    void setPeriodo(const QDate &inicial, const QDate &final);
    void escolheEmpresa(int posicao);
    // Keeps the processes whose situation code is one of these.
    void filtraSituacoes(const std::vector<int> &codigos);
    // Reads the list again, staying on the same process when it is still there.
    void reabre();

    // The current process.
    tavolin::db::Value idCotacao();
    int codigoSituacao();
    bool temHistorico();
    // Orders are sent for processes past approval, never pending, released or rejected ones.
    bool enviaOrdens();
    ProcessoCompra processoAtual();
    // An order of the current process was sent: an approved process shows
    // it awaits receipt until the list is read again (nothing is written).
    void mostraOrdemEnviada();

    // The web-portal link of participant `idParticipante` of the current
    // process, from the addresses of its company's settings (Q_Parametros,
    // read again at each call). Throws ErroProcessoWeb when the company has
    // no settings or the service gives no token.
    QString linkCotacaoWeb(const QString &idParticipante, const LinkCotacaoWeb &servico);

    // In the save's transaction, after the process is written: a new process
    // gets its quotation there, so both are committed or neither.
    void aposGravar();

private:
    std::unique_ptr<tavolin::db::Query> processos_;
    std::unique_ptr<tavolin::db::Query> empresas_;
    std::unique_ptr<tavolin::db::Query> parametros_;
    QDate inicial_;
    QDate final_;

    void antesDeAbrir();
    void preencheNovo();
    tavolin::db::Value campo(const char *nome);
};

} // namespace tavolin::purchasing
