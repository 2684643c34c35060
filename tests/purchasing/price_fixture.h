#pragma once
// A process of its own on the demo database with its participants, and the
// quotation map shown for it in the buyer's session: typing into a row of
// the materials and posting it as the grid does, and reading what is stored.

#include "module_test.h"
#include "form_controls.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "purchasing/justification/JustificationDialog.h"
#include "purchasing/quotation_map/columns/ParticipantColumn.h"
#include "purchasing/quotation_map/prices/PriceRules.h"
#include "purchasing/quotation_map/form/TF_CotacaoCompraDetalhe.h"
#include "runtime/module_names.h"

#include <QApplication>
#include <QTimer>

#include <functional>
#include <string>

namespace price_fixture {

using namespace tavolin;
using namespace quotation_map;
using tavolin::test::exec;
using tavolin::test::scalar;
using tavolin::test::control;

const char *const kProcesso = "PRECOS DO MAPA";

struct Participante {
    int fornecedor;
    int moeda = 1;
    const char *encerrada = "NULL"; // as stored: NULL, 0 or 1
};

class Precos : public tavolin::test::ModuleTest {
protected:
    tavolin::test::Conn admin{db.connect(), &PQfinish};
    db::Query processo{runtime::kDataBase};
    std::unique_ptr<TF_CotacaoCompraDetalhe> mapa;
    std::string cotacao; // ID_COTACAO_COMPRA of the process

    Precos() { DBSync(nullptr, host.get(), nullptr); }
    ~Precos() override
    {
        mapa.reset();
        processo.close();
    }

    std::string sql(const std::string &text) { return scalar(admin.get(), text); }
    void executa(const std::string &text) { exec(admin.get(), text); }

    // The process of today asking for 10 of each material (the requisitions
    // of employee 2), and its participants in column order with their item
    // rows; delivery in 10 days and a payment condition each.
    void cria(std::initializer_list<int> materiais, std::initializer_list<Participante> participantes)
    {
        executa("WITH p AS (INSERT INTO norva_mat.processo_compra (ano_processo, numero_processo, data_abertura, "
                "descricao, situacao, codigo_usuario, codigo_empresa, sequencial_local_entrega) VALUES "
                "(extract(year FROM current_date), nextval('norva_mat.sq_numero_processo_compra'), current_date, '" +
                std::string(kProcesso) +
                "', 'D', 'COMPRADOR', 1, 1) RETURNING *) "
                "INSERT INTO norva_mat.cotacao_compra SELECT nextval('norva_mat.sq_cotacao_compra'), ano_processo, "
                "numero_processo FROM p");
        cotacao = sql("SELECT max(id_cotacao_compra) FROM norva_mat.cotacao_compra");
        for (int m : materiais)
            executa("INSERT INTO norva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, "
                    "codigo_material, quantidade, codigo_unidade_medida, aprovado, codigo_funcionario, ano_processo, "
                    "numero_processo) SELECT c.ano_processo, nextval('norva_mat.sq_solicitacao_compra'), 1, m.codigo_material,"
                    " 10, m.codigo_unidade_medida, 'S', 2, c.ano_processo, c.numero_processo FROM norva_mat.material m, "
                    "norva_mat.cotacao_compra c WHERE m.codigo_material = " +
                    std::to_string(m) + " AND c.id_cotacao_compra = " + cotacao);
        int ordem = 0;
        for (const Participante &p : participantes)
            executa("WITH f AS (INSERT INTO norva_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, "
                    "id_cotacao_compra, codigo_fornecedor, ordem, codigo_moeda, tipo_frete, valor_frete, desconto, "
                    "tipo_desconto, acrescimo, tipo_acrescimo, prazo_entrega, id_condicao_pagamento_compra, encerrada) "
                    "VALUES (nextval('norva_mat.sq_cotacao_compra_fornecedor'), " +
                    cotacao + ", " + std::to_string(p.fornecedor) + ", " + std::to_string(++ordem) + ", " +
                    std::to_string(p.moeda) + ", 'C', 0, 0, 'P', 0, 'P', 10, 2, " + p.encerrada +
                    ") RETURNING *) SELECT pkg_cotacao_compra_material.gera_cotacao_material(id_cotacao_compra, 'F', "
                    "id_cotacao_compra_fornecedor) FROM f");
    }

    // Shows the map for the process, as the list opens it.
    TF_CotacaoCompraDetalhe &abre()
    {
        processo.sql().setText(
            "select p.*, p.ano_processo || '/' || p.numero_processo as processo_compra, c.id_cotacao_compra,\n"
            "       l.descricao_local, '' as ordem_compra\n"
            "  from norva_mat.processo_compra p\n"
            "  join norva_mat.cotacao_compra c using (ano_processo, numero_processo)\n"
            "  join norva_mat.local_entrega l using (sequencial_local_entrega)\n"
            " where c.id_cotacao_compra = " +
            QString::fromStdString(cotacao));
        processo.open();
        if (!mapa)
            mapa = std::make_unique<TF_CotacaoCompraDetalhe>();
        mapa->MainTable = &processo;
        mapa->show();
        QApplication::processEvents();
        return *mapa;
    }

    db::Query &materiais() { return mapa->dados().Q_Material(); }
    // Participant n's header; a missing column fails the test and yields a
    // closed stand-in, so the test goes on to its end instead of crashing.
    db::Query &cabecalho(int n)
    {
        if (quotation_map::ParticipantColumn *c = mapa->coluna(n))
            return c->Q_Fornecedor();
        ADD_FAILURE() << "no participant " << n;
        return *new db::Query(QString()); // never freed: the test has already failed
    }

    void linha(int material)
    {
        ASSERT_TRUE(materiais().locate("CODIGO_MATERIAL", {db::Value(material)})) << material;
    }

    // Types values into the row of a material ("VALOR_UNITARIO_1", "10"), as the grid does.
    void digita(int material, std::initializer_list<std::pair<const char *, db::Value>> valores)
    {
        linha(material);
        if (materiais().state() == db::Query::State::Browse)
            materiais().edit();
        for (const auto &[campo, v] : valores)
            materiais().fieldByName(campo).setValue(v);
    }

    // Posts as leaving the row does; false when refused.
    bool posta()
    {
        return ui::guarded([&] { materiais().post(); });
    }

    std::string campo(const char *nome) { return materiais().fieldByName(nome).asString().toStdString(); }
    double numero(const char *nome) { return materiais().fieldByName(nome).asFloat(); }

    // A column of participant n's stored item row of a material.
    std::string item(int n, int material, const std::string &coluna)
    {
        return sql("SELECT cm." + coluna +
                   " FROM norva_mat.cotacao_compra_material cm JOIN norva_mat.cotacao_compra_fornecedor cf "
                   "USING (id_cotacao_compra_fornecedor) WHERE cf.id_cotacao_compra = " +
                   cotacao + " AND cf.ordem = " + std::to_string(n) +
                   " AND cm.codigo_material = " + std::to_string(material));
    }
    std::string participante(int n, const std::string &coluna)
    {
        return sql("SELECT " + coluna + " FROM norva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = " +
                   cotacao + " AND ordem = " + std::to_string(n));
    }
    // Every stored value of the process's item rows, to see that nothing was written.
    std::string itens()
    {
        return sql("SELECT string_agg(cm::text, ';' ORDER BY cm.id_cotacao_compra_material) "
                   "FROM norva_mat.cotacao_compra_material cm JOIN norva_mat.cotacao_compra_fornecedor cf "
                   "USING (id_cotacao_compra_fornecedor) WHERE cf.id_cotacao_compra = " +
                   cotacao);
    }

    QStringList mensagens() const
    {
        QStringList m;
        for (const auto &a : prompts->asked())
            if (a.buttons == ui::Buttons::Ok)
                m << a.text;
        return m;
    }

    // Runs passos on the justification dialog once the price post shows it.
    void quandoJustificar(std::function<void(TF_CotacaoCompraDetalheJustificativa &)> passos)
    {
        QTimer::singleShot(0, [passos = std::move(passos)] {
            auto *justificativa =
                dynamic_cast<TF_CotacaoCompraDetalheJustificativa *>(QApplication::activeModalWidget());
            ASSERT_NE(justificativa, nullptr);
            passos(*justificativa);
            if (justificativa->isVisible()) {
                ADD_FAILURE() << "the justification stayed open";
                justificativa->close();
            }
        });
    }
};

inline bool mesmo(const std::string &guardado, const char *esperado)
{
    return sameNumber(db::Value::numeric(QString::fromStdString(guardado)), db::Value::numeric(esperado));
}

} // namespace price_fixture
