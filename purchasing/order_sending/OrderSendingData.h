#pragma once
// The data of "Enviar Orden(s) de Compra": the approved orders of a process
// with the way each goes out, the senders, the order document, the e-mail
// data and the requisitions' attachments meant for suppliers. E-mailed
// orders are rendered into "ORDEM_COMPRA.PDF" in the module's private working
// folder and queued with the attachments; printed orders are rendered in the
// preview. An e-mailed order is marked as sent once its e-mail is queued
// with all its files, a printed one when its page is rendered.

#include "framework/notify/U_Notify.h"
#include "platform/db/query.h"
#include "purchasing/order_sending/OrderDocument.h"
#include "purchasing/order_sending/ProcessoCompra.h"
#include "runtime/module_names.h"

#include <QHash>

#include <functional>
#include <optional>

namespace tavolin::purchasing {

class OrderSendingData {
public:
    OrderSendingData();

    tavolin::db::Query Q_Fornecedor{tavolin::runtime::kDataBase};
    tavolin::db::Query qryRemetente{tavolin::runtime::kDataBase};
    tavolin::db::Query Q_Dados_Empresa{tavolin::runtime::kDataBase};
    tavolin::db::Query qryEntidade{tavolin::runtime::kDataBase};
    tavolin::db::Query qryDadosEmail{tavolin::runtime::kDataBase};
    tavolin::db::Query qryAnexos{tavolin::runtime::kDataBase};
    OrderDocument documento;

    // Told each time an order is marked as sent (the list shows it awaiting receipt).
    std::function<void()> ordemEnviada;

    void abre(const ProcessoCompra &processo);
    void selecionarTodos();

    struct Selecao {
        int marcadas = 0;
        bool temEmail = false;
    };
    // Puts the ticked orders under IN-list keys 1 (printed) and 2 (the others),
    // starting a send.
    Selecao separaOrdens();
    // What the send did so far: e-mails queued, orders printed.
    struct Envio {
        int emails = 0;
        int impressas = 0;
    };
    const Envio &envio() const { return envio_; }
    // Renders and queues every ticked order that does not go printed, in
    // grid order; a refusal ends the whole send.
    void enviaEmails();
    // The ticked printed orders of the year of the current row, rendered
    // (and marked as sent) when the preview lays them out; false when none.
    bool preparaImpressas();

    // The attachment limit, "TAMANHO_MAXIMO_ANEXO" megabytes, of the e-mail being built.
    static QString textoLimite(const tavolin::db::Value &megabytes);

private:
    ProcessoCompra processo_;
    bool marcaAoImprimir_ = false;
    Envio envio_;
    // Requisition files written for this send, by attachment id.
    QHash<qint64, QString> arquivosAnexos_;

    void enviaEmail(const QString &arquivoDocumento);
    std::shared_ptr<tavolin::framework::TEntidade> entidadeDaLinha();
    bool EnviaEmailOrdemCompra(const std::shared_ptr<tavolin::framework::TEntidade> &entidade,
                               const QString &arquivo, qint64 anoOrdem, qint64 numeroOrdem);
    bool anexaArquivos(tavolin::framework::TNotificacoes &notificacao, const QString &arquivo,
                       std::optional<qint64> limite);
    QString arquivoDoAnexo();
    void AtualizarOrdemCompra(const tavolin::db::Value &ano, const tavolin::db::Value &numero);
    void reabreDadosEmpresa();
};

} // namespace tavolin::purchasing
