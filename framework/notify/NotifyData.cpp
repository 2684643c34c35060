#include "framework/notify/NotifyData.h"

#include "runtime/U_NORVA.h"
#include "framework/search_sql.h"
#include "platform/ui/prompt.h"

using namespace tavolin;
using framework::TAnexo;
using framework::TEntidade;

namespace {

db::Field &campo(db::Query &q, const char *nome)
{
    return q.fieldByName(QLatin1String(nome));
}

} // namespace

NotifyData::NotifyData()
{
    // Rows are made in memory and never written back.
    qryDestinatario.sql().setText(
        QStringLiteral("SELECT 0 SELECIONADO, ID_ENTIDADE, CODIGO_ENTIDADE AS CODIGO_CLIENTE, NOME AS RAZAO_SOCIAL,\n"
                       "       E_MAIL AS EMAIL\n"
                       "  FROM NORVA_VEN.ENTIDADE\n"
                       " WHERE 1 = 2"));
}

void NotifyData::abre(int processo, const QString &tabela, qint64 empresa)
{
    idProcesso = processo;
    vTabela = tabela;
    codigoEmpresa = empresa;
    qryDestinatario.close();
    qryDestinatario.open();
    campo(qryDestinatario, "ID_ENTIDADE").setVisible(false);
    framework::abreRemetentes(qryRemetente, processo);
}

QString NotifyData::tipoDestinatario() const
{
    return framework::tipoEmailProcesso(idProcesso);
}

void NotifyData::alimentarGridDestinatario(const std::vector<std::shared_ptr<TEntidade>> &entidades)
{
    db::Query enderecos(runtime::kDataBase);
    enderecos.sql().setText(QStringLiteral(
        "SELECT E.CODIGO_ENTIDADE, E.NOME, EE.EMAIL, coalesce(EE.TIPO_MAIL, 'PE') AS TIPO_MAIL\n"
        "  FROM NORVA_VEN.ENTIDADE E\n"
        "  LEFT JOIN NORVA_VEN.ENTIDADE_EMAIL EE ON EE.ID_ENTIDADE = E.ID_ENTIDADE\n"
        " WHERE E.ID_ENTIDADE = :ID_ENTIDADE\n"
        " ORDER BY EE.ID_ENTIDADE_EMAIL"));
    const QString tipo = tipoDestinatario();
    for (const auto &entidade : entidades) {
        enderecos.close();
        enderecos.paramByName(QStringLiteral("ID_ENTIDADE")).setValue(db::Value(entidade->idEntidade));
        enderecos.open();
        if (enderecos.isEmpty())
            continue;
        QStringList emails;
        for (; !enderecos.eof(); enderecos.next())
            if (!tipo.isEmpty() && campo(enderecos, "TIPO_MAIL").asString() == tipo)
                emails << campo(enderecos, "EMAIL").asString();
        enderecos.first();
        qryDestinatario.append();
        campo(qryDestinatario, "SELECIONADO").setValue(db::Value(1));
        campo(qryDestinatario, "CODIGO_CLIENTE").setValue(campo(enderecos, "CODIGO_ENTIDADE").value());
        campo(qryDestinatario, "RAZAO_SOCIAL").setValue(campo(enderecos, "NOME").value());
        campo(qryDestinatario, "ID_ENTIDADE").setValue(db::Value(entidade->idEntidade));
        campo(qryDestinatario, "EMAIL").setValue(db::Value(emails.join(QLatin1Char(';'))));
        qryDestinatario.post();
    }
    ListaEntidades = entidades;
    if (!qryDestinatario.isEmpty())
        qryDestinatario.first();
}

QString NotifyData::sqlEmailsDestinatario()
{
    const QString tipo = tipoDestinatario().isEmpty() ? QStringLiteral("TODOS") : tipoDestinatario();
    return QStringLiteral("SELECT EE.EMAIL AS \"Email\",\n"
                          "       CASE coalesce(EE.TIPO_MAIL, 'PE') WHEN 'FI' THEN 'Financeiro'\n"
                          "            WHEN 'FA' THEN 'Faturamento' WHEN 'CO' THEN 'Comercial'\n"
                          "            WHEN 'EX' THEN 'Exportação' WHEN 'PE' THEN 'Pessoal' WHEN 'CP' THEN 'Compras'\n"
                          "            ELSE 'Transferencia de Arquivos' END AS \"Tipo de Email\"\n"
                          "  FROM NORVA_VEN.ENTIDADE_EMAIL EE\n"
                          "  JOIN NORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = EE.ID_ENTIDADE\n"
                          " WHERE E.CODIGO_ENTIDADE = %1\n"
                          "   AND coalesce(EE.TIPO_MAIL, 'PE') <> %2")
        .arg(campo(qryDestinatario, "CODIGO_CLIENTE").asInteger())
        .arg(framework::literalTexto(tipo));
}

void NotifyData::acrescentaEmail(const QString &email)
{
    if (qryDestinatario.state() != db::Query::State::Browse)
        qryDestinatario.post();
    qryDestinatario.edit();
    db::Field &atual = campo(qryDestinatario, "EMAIL");
    const QString texto = atual.asString();
    atual.setValue(db::Value(texto.trimmed().isEmpty() ? email : texto + QLatin1Char(';') + email));
    qryDestinatario.post();
}

QString NotifyData::sqlModelos() const
{
    return QStringLiteral("SELECT ID_AUTO_TEXTO AS \"Código\", ASSUNTO AS \"Assunto\", MENSAGEM AS \"Mensagem\"\n"
                          "  FROM NORVA.AUTO_TEXTO\n"
                          " WHERE ID_PROCESSO_NOTIFICACAO = %1")
        .arg(idProcesso);
}

std::pair<QString, QString> NotifyData::modelo(const db::Value &idAutoTexto) const
{
    const QString doProcesso = QStringLiteral("ID_PROCESSO_NOTIFICACAO = %1").arg(idProcesso);
    auto valor = [&](const char *coluna) {
        return runtime::BuscaValor(QStringLiteral("NORVA.AUTO_TEXTO"), QLatin1String(coluna),
                                   QStringLiteral("ID_AUTO_TEXTO"), idAutoTexto, doProcesso)
            .toString();
    };
    return {valor("ASSUNTO"), valor("MENSAGEM")};
}

void NotifyData::seleciona(Selecao selecao)
{
    if (qryDestinatario.isEmpty())
        return;
    const db::Query::Bookmark volta = qryDestinatario.bookmark();
    for (qryDestinatario.first(); !qryDestinatario.eof(); qryDestinatario.next()) {
        const bool marcado = campo(qryDestinatario, "SELECIONADO").asInteger() != 0;
        const bool marca = selecao == Selecao::Todos || (selecao == Selecao::Inverter && !marcado);
        if (marca == marcado)
            continue;
        qryDestinatario.edit();
        campo(qryDestinatario, "SELECIONADO").setValue(db::Value(marca ? 1 : 0));
        qryDestinatario.post();
    }
    qryDestinatario.gotoBookmark(volta);
}

bool NotifyData::algumSelecionado()
{
    if (qryDestinatario.state() != db::Query::State::Browse)
        qryDestinatario.post();
    const int selecionado = campo(qryDestinatario, "SELECIONADO").index();
    for (int linha = 0; linha < qryDestinatario.recordCount(); ++linha)
        if (qryDestinatario.rowValue(linha, selecionado).toString() == QLatin1String("1"))
            return true;
    return false;
}

bool NotifyData::adicionarAnexo(const TAnexo &anexo, qint64 idEntidade)
{
    if (this->anexo(anexo.nomeArquivo)) {
        ui::showMessage(QStringLiteral("ATENÇÃO: O Arquivo \" ") + anexo.nomeArquivo +
                            QStringLiteral("\" já foi anexado. Por favor verifique."),
                        ui::MessageKind::Warning);
        return false;
    }
    auto copia = std::make_shared<TAnexo>(anexo);
    copia->idEntidade = idEntidade;
    listaAnexos.push_back(std::move(copia));
    return true;
}

void NotifyData::removerAnexo(const QString &arquivo)
{
    std::erase_if(listaAnexos, [&](const auto &a) { return a->nomeArquivo == arquivo; });
}

std::shared_ptr<const TAnexo> NotifyData::anexo(const QString &arquivo) const
{
    for (const auto &a : listaAnexos)
        if (a->nomeArquivo.compare(arquivo, Qt::CaseInsensitive) == 0)
            return a;
    return nullptr;
}

framework::ListaNotificacoes NotifyData::alimentarListaNotificacoes(const QString &assunto, const QString &mensagem)
{
    framework::ListaNotificacoes lista;
    const QString remetente =
        qryRemetente.isEmpty() ? QString() : campo(qryRemetente, "REMETENTE_DEFAULT").asString();
    for (qryDestinatario.first(); !qryDestinatario.eof(); qryDestinatario.next()) {
        if (campo(qryDestinatario, "SELECIONADO").asInteger() != 1)
            continue;
        auto n = std::make_shared<framework::TNotificacoes>();
        const qint64 idEntidade = campo(qryDestinatario, "ID_ENTIDADE").asInteger();
        n->assunto = assunto;
        n->mensagem = mensagem;
        n->remetente = remetente;
        n->destinatario = campo(qryDestinatario, "EMAIL").asString();
        n->tabela = vTabela;
        n->chave = QString::number(idEntidade);
        n->nome = campo(qryDestinatario, "RAZAO_SOCIAL").asString();
        n->idProcesso = idProcesso;
        n->codigoEmpresa = codigoEmpresa;
        n->ListaAnexos = listaAnexos;
        if (ListaEntidades)
            for (const auto &entidade : *ListaEntidades)
                if (entidade->idEntidade == idEntidade)
                    n->Entidade = entidade;
        lista.push_back(std::move(n));
    }
    qryDestinatario.first();
    return lista;
}
