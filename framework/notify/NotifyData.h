#pragma once
// The data of the composer: the senders of the notification process, the
// recipient rows (one per entity, held in memory and never written), the look-ups of
// addresses and templates, the attachments, and the e-mails one send builds.

#include "framework/notify/U_Notify.h"
#include "platform/db/query.h"
#include "runtime/module_names.h"

#include <optional>

class NotifyData {
public:
    NotifyData();

    tavolin::db::Query qryRemetente{tavolin::runtime::kDataBase};
    tavolin::db::Query qryDestinatario{tavolin::runtime::kDataBase};
    // The composer's files, in the order attached, unique by name (ignoring case).
    std::vector<std::shared_ptr<const tavolin::framework::TAnexo>> listaAnexos;

    int idProcesso = 0;
    qint64 codigoEmpresa = 0;
    QString vTabela;
    // The caller's entities with their tags; unset when it gave none.
    std::optional<std::vector<std::shared_ptr<tavolin::framework::TEntidade>>> ListaEntidades;

    void abre(int processo, const QString &tabela, qint64 empresa);
    // One ticked row per entity with its addresses of the process's type.
    void alimentarGridDestinatario(const std::vector<std::shared_ptr<tavolin::framework::TEntidade>> &entidades);
    // The current row's entity: its addresses of the other types.
    QString sqlEmailsDestinatario();
    // Appends an address to the current row's e-mail.
    void acrescentaEmail(const QString &email);
    QString sqlModelos() const;
    // Subject and message of a template of the process.
    std::pair<QString, QString> modelo(const tavolin::db::Value &idAutoTexto) const;

    enum class Selecao { Todos, Nenhum, Inverter };
    void seleciona(Selecao selecao);
    bool algumSelecionado();

    // False (and a warning) when a file of that name is already attached.
    bool adicionarAnexo(const tavolin::framework::TAnexo &anexo, qint64 idEntidade);
    void removerAnexo(const QString &arquivo);
    std::shared_ptr<const tavolin::framework::TAnexo> anexo(const QString &arquivo) const;

    // One e-mail per ticked row, in grid order, sharing the attachments and
    // the caller's entity.
    tavolin::framework::ListaNotificacoes alimentarListaNotificacoes(const QString &assunto, const QString &mensagem);

private:
    QString tipoDestinatario() const;
};
