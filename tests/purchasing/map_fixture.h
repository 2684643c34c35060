#pragma once
// The demo database behind "Data_Base" in the buyer's session (role and
// company as the host sets them up), an administrator's session to arrange
// and read rows, and the dialogs answered from a script.

#include "../framework/test_app.h"
#include "../report/qt_print.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "purchasing/quotation_common/Participants.h"
#include "purchasing/quotation_map/data/map_sql.h"
#include "runtime/module_names.h"
#include "scripted_prompts.h"
#include "test_database.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

class MapaBanco : public ::testing::Test {
protected:
    using Conn = std::unique_ptr<PGconn, decltype(&PQfinish)>;

    tavolin::test::TestDatabase db{tavolin::test::TestDatabase::Content::Demo};
    Conn admin{db.connect(), &PQfinish};
    PGconn *sessao = db.connect("comprador");
    tavolin::db::Connection connection{QString::fromLatin1(tavolin::runtime::kDataBase)};
    tavolin::test::ScriptedPromptsScope prompts;

    MapaBanco()
    {
        testApp();
        for (const char *sql :
             {"SET ROLE norva_user", "SELECT norva.set_nls_parameters()", "SELECT pkg_norva.set_empresa(1)"})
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
    tavolin::purchasing::ProcessoMapa processo(int numero, std::initializer_list<int> materiais)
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
    void participante(tavolin::db::Query &q, const tavolin::purchasing::ProcessoMapa &p, int n)
    {
        q.close();
        q.sql().setText(quotation_map::sql::participante());
        q.setUpdateSql(quotation_map::sql::atualizaParticipante());
        q.paramByName("ordem").setValue(tavolin::db::Value(n));
        q.paramByName("ano_processo").setValue(tavolin::db::Value(p.anoProcesso));
        q.paramByName("numero_processo").setValue(tavolin::db::Value(p.numeroProcesso));
        q.open();
    }

    // "supplier:column" of the quotation's participants in column order.
    std::string colunas(const tavolin::purchasing::ProcessoMapa &p)
    {
        return valor("SELECT string_agg(codigo_fornecedor || ':' || ordem, ' ' ORDER BY ordem) "
                     "FROM norva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = " +
                     std::to_string(p.idCotacaoCompra));
    }
};
