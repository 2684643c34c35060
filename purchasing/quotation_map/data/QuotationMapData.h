#pragma once
// The data of the quotation map of one process: the materials dataset every
// grid shows, the company's purchasing settings, the look-ups of the
// opening (participants, currencies, orders, winners, the buyer's right),
// each participant's header dataset opened and saved, and the transactions.
// The form shows and wires; everything that reads or writes is here.

#include "purchasing/quotation_common/Participants.h"
#include "platform/db/query.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace tavolin::purchasing {

class QuotationMapData {
public:
    QuotationMapData();
    ~QuotationMapData();

    // The dataset whose current row is the process the map shows.
    void setProcessos(tavolin::db::Query &processos) { processos_ = &processos; }
    tavolin::db::Query &processos() { return *processos_; }

    // "year/number" of the process.
    QString processoCompra();
    ProcessoMapa processoMapa();
    tavolin::db::Value idCotacao();

    // Every grid of the map shows this dataset.
    tavolin::db::Query &Q_Material() { return *materiais_; }
    tavolin::db::Query &Q_Parametros() { return *parametros_; }
    tavolin::db::Query &Q_Dados_Empresa() { return *dadosEmpresa_; }

    // Participants of the process, counted afresh at each call.
    int TotalFornecedores();
    // The company's purchasing settings; an empty dataset when it has none.
    void abreParametros();
    bool permiteVariosVencedores();
    bool usaProcessoWeb();
    bool usaNormativaBrc();
    // Whether the participants quote in more than one currency ("S"), as
    // stored; read again at every opening of the materials.
    void verificaConversao();
    const QString &converter() const { return converter_; }
    // A header save found the currencies the same ("N") or not ("S"): the
    // materials statement converts accordingly from its next opening on.
    void setConverter(const QString &converter);
    // The user's right to extend delivery and payment terms of a closed
    // participant; 0 without an employee row.
    int permiteAlterar();

    // Rebuilds the materials statement for this many participants and opens it.
    void MontaConsultaMateriais(int participantes);
    // Opens a query of the materials statement (or of its plan) with the
    // server memory the statement is read with.
    static void leMateriais(tavolin::db::Query &materiais);
    // Display formats, and the price fields each participant may type in
    // (decided on the first row); the rest is never typed.
    // Without the update right no field of the map's datasets is typed.
    void setSomenteLeitura(bool somenteLeitura) { somenteLeitura_ = somenteLeitura; }
    void formataMateriais();
    // Participant n's item totals with its currency's decimals; the row's lowest
    // value likewise while no currency is converted (converted amounts keep
    // two).
    void casasDoParticipante(int n, int casas);
    // The materials' row of the material as stored now, in the fields'
    // order; empty when the process no longer has the material.
    tavolin::db::Record linhaGravada(const tavolin::db::Value &codigoMaterial);
    // ITENS_BRC_RASTREADO of the first row; -1 when there is none.
    int itensRastreados();

    // Participant n's header and the payment conditions offered to it.
    void abreFornecedor(tavolin::db::Query &fornecedor, int n);
    void abrePrazosPagamento(tavolin::db::Query &prazos, const tavolin::db::Value &codigoFornecedor);
    // Saves a posted header in one transaction; when its delivery days or
    // payment condition changed and the process has orders, the orders follow.
    // On failure the header is back in edit with what was typed.
    void gravaFornecedor(tavolin::db::Query &fornecedor);
    // A participant's header saves itself as it is posted: prepared with the
    // send format its column shows (formatoEnvio, ComboProposta's index),
    // then written (Q_FornecedorBeforePost, Q_FornecedorAfterPost).
    void ligaFornecedor(tavolin::db::Query &fornecedor, std::function<int()> formatoEnvio);
    // The supplier's BRC homologation in force: its id, 0 when none, -1 for no supplier.
    int VerificaHologBRCFornecedor(const tavolin::db::Value &codigoFornecedor);

    // The process's orders ("year/number" each); none while it is open.
    QStringList ordensCompra();
    bool existeVencedor();
    void abreDadosEmpresa();
    // The send formats offered to participants, in the order of their codes.
    QStringList CarregaFormatosEnvio();
    // "code - name" of the employee of the process's first requisition of
    // the material; "" when none.
    QString solicitanteMaterial(const tavolin::db::Value &codigoMaterial);

    // A dataset whose edits are not yet written.
    static bool alterado(tavolin::db::Query &query);

private:
    void Q_MaterialAfterInsert();
    void Q_FornecedorBeforePost(tavolin::db::Query &fornecedor, int formatoEnvio);
    void Q_FornecedorAfterPost(tavolin::db::Query &fornecedor);
    tavolin::db::Query *processos_ = nullptr;
    std::unique_ptr<tavolin::db::Query> materiais_;
    std::unique_ptr<tavolin::db::Query> parametros_;
    std::unique_ptr<tavolin::db::Query> dadosEmpresa_;
    QString converter_ = QStringLiteral("N");
    int participantes_ = 0; // of the materials statement
    bool somenteLeitura_ = false; // no update right: no field is typed

    tavolin::db::Value campo(const char *nome);
    // Binds ano_processo and numero_processo of the process.
    void paraProcesso(tavolin::db::Query &q);
    // Opens the materials with the conversion the stored currencies ask for.
    void abreMateriais();
    tavolin::db::Value valor(const QString &sql, const QString &parametro, const tavolin::db::Value &valor);
    int flagParametro(const char *nome);
};

} // namespace tavolin::purchasing

namespace quotation_map {

// A dataset being typed in: edited or inserted, not yet posted.
bool isEditing(const tavolin::db::Query &q);

} // namespace quotation_map
