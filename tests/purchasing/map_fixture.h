#pragma once
// The demo database behind "Data_Base" in the buyer's session (role and
// company as the host sets them up), an administrator's session to arrange
// and read rows, and the dialogs answered from a script.

#include "../framework/test_app.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "purchasing/quotation_map/Participants.h"
#include "runtime/module_names.h"
#include "scripted_prompts.h"
#include "test_database.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>

// Texts in failure messages as text.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

class MapaBanco : public ::testing::Test {
protected:
    using Conn = std::unique_ptr<PGconn, decltype(&PQfinish)>;

    tavolin::test::TestDatabase db{tavolin::test::TestDatabase::Content::Demo};
    Conn admin{db.connect(), &PQfinish};
    PGconn *sessao = db.connect("comprador");
    tavolin::db::Connection connection{QString::fromLatin1(tavolin::frame::kDataBase)};
    tavolin::test::ScriptedPromptsScope prompts;

    MapaBanco()
    {
        testApp();
        for (const char *sql : {"SET ROLE norva_user", "SELECT norva.set_nls_parameters()",
                                "SELECT pkg_norva.set_empresa(1)"})
            tavolin::test::exec(sessao, sql);
        connection.adopt(sessao);
    }
    ~MapaBanco() override
    {
        connection.closeDatasets();
        connection.detach();
        PQfinish(sessao);
    }

    // What was shown, without the questions and file dialogs.
    QStringList mensagens() const { return tavolin::test::messagesShown(*prompts); }
    std::string valor(const std::string &sql) { return tavolin::test::scalar(admin.get(), sql); }
    void executa(const std::string &sql) { tavolin::test::exec(admin.get(), sql); }

    // Process 2031/numero of company 1, its quotation numbered 9000 +
    // numero, asking for 10 of each material (one requisition each).
    quotation_map::ProcessoMapa processo(int numero, std::initializer_list<int> materiais)
    {
        const std::string n = std::to_string(numero);
        executa("INSERT INTO norva_mat.processo_compra (ano_processo, numero_processo, descricao, codigo_empresa, "
                "sequencial_local_entrega) VALUES (2031, " +
                n + ", 'TESTE', 1, 1); INSERT INTO norva_mat.cotacao_compra VALUES (9000 + " + n + ", 2031, " + n +
                ")");
        for (int m : materiais)
            executa("INSERT INTO norva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, "
                    "codigo_material, quantidade, codigo_unidade_medida, aprovado, ano_processo, numero_processo) "
                    "SELECT 2031, 100 * " +
                    n + " + codigo_material % 100, 1, codigo_material, 10, codigo_unidade_medida, 'S', 2031, " + n +
                    " FROM norva_mat.material WHERE codigo_material = " + std::to_string(m));
        return {2031, numero, 9000 + numero, 1};
    }

    // Participant n of the process as the map's column reads it, with the
    // map's header update and its stale-row check.
    void participante(tavolin::db::Query &q, const quotation_map::ProcessoMapa &p, int n)
    {
        q.close();
        q.sql().setText(
            "select CF.*, cast(CF.xmin as text) row_version, I.descricao descricao_moeda, I.cifra cifra_moeda,\n"
            "       case when CF.tipo_desconto = 'P' then '%' else '$' end descricao_tipo_desconto,\n"
            "       case when CF.tipo_acrescimo = 'P' then '%' else '$' end descricao_tipo_acrescimo,\n"
            "       CP.descricao descricao_condicao_pagamento, L.descricao_local\n"
            "  from norva_mat.cotacao_compra_fornecedor CF\n"
            "  join norva_mat.cotacao_compra C on C.id_cotacao_compra = CF.id_cotacao_compra\n"
            "  join norva_fin.indice I on I.codigo_indice = CF.codigo_moeda\n"
            "  left join norva_mat.condicao_pagamento_compra CP\n"
            "    on CP.id_condicao_pagamento_compra = CF.id_condicao_pagamento_compra\n"
            "  left join norva_mat.local_entrega L on L.sequencial_local_entrega = CF.sequencial_local_entrega\n"
            " where CF.ordem = :ordem::integer and C.ano_processo = :ano_processo::integer\n"
            "   and C.numero_processo = :numero_processo::integer");
        tavolin::db::UpdateSql u;
        u.modifySql =
            "update norva_mat.cotacao_compra_fornecedor\n"
            "   set codigo_moeda = :codigo_moeda, tipo_frete = :tipo_frete, valor_frete = :valor_frete,\n"
            "       desconto = :desconto, acrescimo = :acrescimo, tipo_acrescimo = :tipo_acrescimo,\n"
            "       prazo_entrega = :prazo_entrega, valor_total = :valor_total, encerrada = :encerrada,\n"
            "       tipo_desconto = :tipo_desconto, data_validade = :data_validade, observacao = :observacao,\n"
            "       enviou_proposta = :enviou_proposta, sequencial_local_entrega = :sequencial_local_entrega,\n"
            "       id_condicao_pagamento_compra = :id_condicao_pagamento_compra, nome_anexo = :nome_anexo,\n"
            "       formato_envio = :formato_envio, observacao_fornecedor = :observacao_fornecedor\n"
            " where id_cotacao_compra_fornecedor = :old_id_cotacao_compra_fornecedor";
        u.insertSql = u.deleteSql = "/* nothing */";
        u.staleCheck = tavolin::db::StaleRowCheck{"norva_mat.cotacao_compra_fornecedor", {"ID_COTACAO_COMPRA_FORNECEDOR"}};
        q.setUpdateSql(u);
        q.paramByName("ordem").setValue(tavolin::db::Value(n));
        q.paramByName("ano_processo").setValue(tavolin::db::Value(p.anoProcesso));
        q.paramByName("numero_processo").setValue(tavolin::db::Value(p.numeroProcesso));
        q.open();
    }

    // "supplier:column" of the quotation's participants in column order.
    std::string colunas(const quotation_map::ProcessoMapa &p)
    {
        return valor("SELECT string_agg(codigo_fornecedor || ':' || ordem, ' ' ORDER BY ordem) "
                     "FROM norva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = " +
                     std::to_string(p.idCotacaoCompra));
    }
};
