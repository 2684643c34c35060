#pragma once
// Many buyers at once on a few quotations, each buyer its own session
// sending the statements the map sends for its actions (price posts, header
// saves, closing and reopening, settling and cancelling winners, changing a
// winner, the several-winners quantity, adding and removing participants,
// closing the purchase into orders and undoing them),
// each action in a transaction that first takes the purchase as the map's
// data classes do. A row read before the action is written only while it
// has the version read (the stale-row check). Every buyer picks its actions
// from its own seeded generator. Afterwards the quotation's rules are
// checked on what is stored. Used by the load test (seconds) and the
// benchmark (minutes).
#include "test_database.h"

#include <libpq-fe.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace quotation_load {

enum Acao {
    Preco,
    Cabecalho,
    Encerra,
    Reabre,
    Apura,
    Cancela,
    MudaVencedor,
    Quantidade,
    Inclui,
    Exclui,
    FechaCompra,
    DesfazCompra,
    kAcoes
};

// The rows of a result: one per action, then the cancels and undos the
// server accepted with nothing to take back (no winner, no order), which
// change nothing and are not counted as the action accepted.
enum Linha { CancelaSemVencedor = kAcoes, DesfazSemOrdens, kLinhas };

inline const char *nome(int linha)
{
    static const char *const nomes[kLinhas] = {
        "price post",         "header save",       "close participant", "reopen",
        "settle winners",     "cancel winners",    "change winner",     "winner quantity",
        "add participant",    "remove participant", "close into orders", "undo the orders",
        "cancel, no winner",  "undo, no order"};
    return nomes[linha];
}

// What became of one kind of action.
struct Contagem {
    long aceitas = 0;
    long recusadas = 0; // the module's own message, or a stale row
    long deadlocks = 0;
    long brutas = 0; // any other database text reaching the buyer
    std::vector<double> duracoes; // seconds, accepted ones
    std::vector<double> todas;    // seconds, every one, refused and failed included
    std::vector<std::string> exemplos; // of the raw texts
};

using Resultado = std::array<Contagem, kLinhas>;

struct Carga {
    int compradores = 4;
    std::chrono::milliseconds duracao{2000};
    unsigned semente = 39;
};

constexpr int kProcessos = 4;
constexpr int kMateriais = 6;        // 101 .. 106
constexpr int kFornecedores = 8;     // 10 .. 17

// The world: kProcessos quotations asking for each material, three open
// participants each, every offer priced; and a record of every price
// written while its participant was closed (checked at the end).
inline std::string preparo()
{
    return "INSERT INTO norva_mat.material (codigo_material, nome, codigo_unidade_medida, codigo_familia, "
           "codigo_grupo) VALUES (106, 'MATERIAL 106', 'UN', 1, 1);"
           "INSERT INTO norva_mat.fornecedor (codigo_fornecedor, razao_social) "
           "SELECT f, 'FORNECEDOR ' || f FROM generate_series(15, 17) f;"
           "UPDATE norva_mat.parametro_materiais SET permite_varios_vencedores = 1;"
           "SELECT teste.processo(p) FROM generate_series(1, 4) p;"
           "SELECT teste.requisicao(p, m, 10) FROM generate_series(1, 4) p, generate_series(101, 106) m "
           "WHERE m <> 105;"
           "SELECT teste.participante(p, f) FROM generate_series(1, 4) p, generate_series(10, 12) f ORDER BY p, f;"
           "SELECT teste.preco(p, f, m, 1 + (p + f + m) % 5) FROM generate_series(1, 4) p, "
           "generate_series(10, 12) f, generate_series(101, 106) m;"
           "CREATE TABLE teste.preco_encerrado (id_cotacao_compra_material integer);"
           "GRANT INSERT ON teste.preco_encerrado TO norva_user;"
           "CREATE FUNCTION teste.vigia_encerrado() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
           "  INSERT INTO teste.preco_encerrado SELECT n.id_cotacao_compra_material FROM novas n "
           "    JOIN antigas o USING (id_cotacao_compra_material) "
           "    JOIN norva_mat.cotacao_compra_fornecedor cf ON cf.id_cotacao_compra_fornecedor = "
           "n.id_cotacao_compra_fornecedor "
           "   WHERE cf.encerrada = 1 AND (n.valor_unitario, n.valor_total, n.quantidade_compra) "
           "         IS DISTINCT FROM (o.valor_unitario, o.valor_total, o.quantidade_compra); "
           "  RETURN NULL; END $$;"
           "CREATE TRIGGER vigia_encerrado AFTER UPDATE ON norva_mat.cotacao_compra_material "
           "REFERENCING OLD TABLE AS antigas NEW TABLE AS novas FOR EACH STATEMENT "
           "EXECUTE FUNCTION teste.vigia_encerrado();";
}

// The rules on what is stored, each as the number of rows breaking it.
struct Regras {
    std::string totaisErrados; // how many participants' totals are not items + freight + surcharge -
                               // discount, and which
    std::string precosAposEncerrar; // prices written to a closed participant
    std::string abertosVencedores;  // open participants holding a winner
};

inline Regras verifica(PGconn *c)
{
    using tavolin::test::scalar;
    return {scalar(c, "SELECT count(*) || coalesce(' (' || string_agg(cf.id_cotacao_compra_fornecedor || ': ' || "
                      "cf.valor_total || ' for ' || t.i || '+' || concat_ws('/', cf.valor_frete, cf.acrescimo, "
                      "cf.tipo_acrescimo, cf.desconto, cf.tipo_desconto), ', ') || ')', '') "
                      "FROM norva_mat.cotacao_compra_fornecedor cf, LATERAL (SELECT "
                      "coalesce(sum(valor_total), 0) i FROM norva_mat.cotacao_compra_material cm "
                      "WHERE cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor) t "
                      "WHERE cf.valor_total <> round(t.i + coalesce(cf.valor_frete, 0) "
                      "+ CASE WHEN cf.tipo_acrescimo = 'P' THEN round(coalesce(cf.acrescimo, 0) * t.i / 100, 2) "
                      "       ELSE coalesce(cf.acrescimo, 0) END "
                      "- CASE WHEN cf.tipo_desconto = 'P' THEN round(coalesce(cf.desconto, 0) * t.i / 100, 2) "
                      "       ELSE coalesce(cf.desconto, 0) END, 2)"),
            scalar(c, "SELECT count(*) FROM teste.preco_encerrado"),
            scalar(c, "SELECT count(*) FROM norva_mat.cotacao_compra_material cm JOIN "
                      "norva_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor) "
                      "WHERE cm.vencedor = 1 AND coalesce(cf.encerrada, 0) <> 1")};
}

class Comprador {
public:
    Comprador(PGconn *conexao, unsigned semente) : c_(conexao), rng_(semente) {}

    void executa(const std::chrono::steady_clock::time_point &fim, Resultado &r)
    {
        while (std::chrono::steady_clock::now() < fim) {
            const int acao = int(rng_() % kAcoes);
            const auto inicio = std::chrono::steady_clock::now();
            const Fim desfecho = age(acao);
            const double duracao = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
            Contagem &k = r[size_t(desfecho == Fim::SemEfeito ? (acao == Cancela ? CancelaSemVencedor : DesfazSemOrdens)
                                                          : acao)];
            k.todas.push_back(duracao);
            switch (desfecho) {
            case Fim::Aceita:
            case Fim::SemEfeito:
                ++k.aceitas;
                k.duracoes.push_back(duracao);
                break;
            case Fim::Recusada:
                ++k.recusadas;
                break;
            case Fim::Deadlock:
                ++k.deadlocks;
                break;
            case Fim::Bruta:
                ++k.brutas;
                if (k.exemplos.size() < 3)
                    k.exemplos.push_back(erro_);
                break;
            }
        }
    }

private:
    // SemEfeito: accepted, with nothing there to take back.
    enum class Fim { Aceita, SemEfeito, Recusada, Deadlock, Bruta };
    PGconn *c_;
    std::mt19937 rng_;
    std::string erro_;

    int de(int n) { return int(rng_() % unsigned(n)); }

    // One statement of the action; false when it failed (classified in erro_/fim_).
    bool roda(const std::string &sql, std::string *valor = nullptr, int *linhas = nullptr)
    {
        std::unique_ptr<PGresult, decltype(&PQclear)> r(PQexec(c_, sql.c_str()), &PQclear);
        const ExecStatusType s = PQresultStatus(r.get());
        if (s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK) {
            if (valor)
                *valor = PQntuples(r.get()) > 0 && !PQgetisnull(r.get(), 0, 0) ? PQgetvalue(r.get(), 0, 0) : "";
            if (linhas)
                *linhas = s == PGRES_TUPLES_OK ? PQntuples(r.get()) : std::atoi(PQcmdTuples(r.get()));
            return true;
        }
        const char *estado = PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
        const char *texto = PQresultErrorField(r.get(), PG_DIAG_MESSAGE_PRIMARY);
        estado_ = estado ? estado : "";
        erro_ = texto ? texto : PQerrorMessage(c_);
        return false;
    }
    std::string estado_;

    Fim falhou()
    {
        roda("ROLLBACK");
        if (estado_ == "40P01")
            return Fim::Deadlock;
        // The module's own texts (RAISE EXCEPTION), worded for the buyer.
        return estado_ == "P0001" || (estado_ == "55P03" && erro_.rfind("O Processo de Compra", 0) == 0)
                   ? Fim::Recusada
                   : Fim::Bruta;
    }

    // A row as the screen read it before the action: its key and version.
    struct Lido {
        std::string id, versao;
    };
    bool le(const std::string &sql, Lido &l)
    {
        std::unique_ptr<PGresult, decltype(&PQclear)> r(PQexec(c_, sql.c_str()), &PQclear);
        if (PQresultStatus(r.get()) != PGRES_TUPLES_OK || PQntuples(r.get()) == 0)
            return false;
        l.id = PQgetvalue(r.get(), 0, 0);
        l.versao = PQgetvalue(r.get(), 0, 1);
        return true;
    }

    // BEGIN, the statements, COMMIT; the last statement must touch a row
    // (the stale-row check) unless it is a routine call.
    Fim transacao(const std::vector<std::string> &passos, bool confereLinha)
    {
        if (!roda("BEGIN"))
            return falhou();
        int linhas = 1;
        for (const std::string &p : passos)
            if (!roda(p, nullptr, &linhas))
                return falhou();
        if (confereLinha && linhas == 0) {
            roda("ROLLBACK");
            return Fim::Recusada; // stale row
        }
        return roda("COMMIT") ? Fim::Aceita : falhou();
    }

    // A routine that takes something back: the purchase taken by trava,
    // what there is to take back counted, the routine called. SemEfeito when
    // the count was 0.
    Fim desfaz(const std::string &trava, const std::string &conta, const std::string &rotina)
    {
        std::string havia;
        if (!roda("BEGIN") || !roda(trava) || !roda(conta, &havia) || !roda(rotina) || !roda("COMMIT"))
            return falhou();
        return havia == "0" ? Fim::SemEfeito : Fim::Aceita;
    }

    Fim age(int acao)
    {
        const std::string q = std::to_string(1 + de(kProcessos));
        const std::string trava = "SELECT pkg_cotacao_compra.trava_cotacao(" + q + ")";
        const std::string travaSemVencedor = "SELECT pkg_cotacao_compra.trava_sem_vencedor(" + q + ")";
        const std::string participante = "SELECT id_cotacao_compra_fornecedor, cast(xmin as text) FROM "
                                         "norva_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = " +
                                         q + " ORDER BY ordem OFFSET " + std::to_string(de(4)) + " LIMIT 1";
        const std::string material = std::to_string(101 + de(kMateriais));
        Lido p;
        switch (acao) {
        case Preco: {
            if (!le(participante, p))
                return Fim::Recusada;
            Lido item;
            if (!le("SELECT id_cotacao_compra_material, cast(xmin as text) FROM norva_mat.cotacao_compra_material "
                    "WHERE id_cotacao_compra_fornecedor = " + p.id + " AND codigo_material = " + material,
                    item))
                return Fim::Recusada;
            const std::string unitario = std::to_string(1 + de(20)) + "." + std::to_string(de(100));
            return transacao({"SELECT pkg_cotacao_compra.trava_precos(" + q + ", ARRAY[" + p.id + "])",
                              "UPDATE norva_mat.cotacao_compra_material SET valor_unitario = " + unitario +
                                  ", valor_total = quantidade_compra * " + unitario +
                                  " WHERE id_cotacao_compra_material = " + item.id + " AND cast(xmin as text) = '" +
                                  item.versao + "'"},
                             true);
        }
        case Cabecalho:
            if (!le(participante, p))
                return Fim::Recusada;
            return transacao({travaSemVencedor, "UPDATE norva_mat.cotacao_compra_fornecedor SET valor_frete = " +
                                                    std::to_string(de(50)) + ", desconto = " + std::to_string(de(10)) +
                                                    ", tipo_desconto = '" + (de(2) ? "P" : "V") +
                                                    "', acrescimo = " + std::to_string(de(5)) +
                                                    ", tipo_acrescimo = '" + (de(2) ? "P" : "V") +
                                                    "' WHERE id_cotacao_compra_fornecedor = " + p.id +
                                                    " AND cast(xmin as text) = '" + p.versao + "'"},
                             true);
        case Encerra:
        case Reabre:
            if (!le(participante, p))
                return Fim::Recusada;
            return transacao({travaSemVencedor, "UPDATE norva_mat.cotacao_compra_fornecedor SET encerrada = " +
                                                    std::string(acao == Encerra ? "1" : "0") +
                                                    " WHERE id_cotacao_compra_fornecedor = " + p.id +
                                                    " AND cast(xmin as text) = '" + p.versao + "'"},
                             true);
        case Apura:
            return transacao({"SELECT pkg_cotacao_compra.apurar_vencedor(" + q + ", DATE '2026-03-02', 'N')"}, false);
        case Cancela:
            return desfaz(trava,
                          "SELECT count(*) FROM norva_mat.cotacao_compra_material cm JOIN "
                          "norva_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor) "
                          "WHERE cf.id_cotacao_compra = " + q + " AND cm.vencedor <> 0",
                          "SELECT pkg_cotacao_compra.cancelar_apuracao_vencedor(" + q + ")");
        case MudaVencedor:
            if (!le(participante, p))
                return Fim::Recusada;
            return transacao({"SELECT pkg_cotacao_compra_material.mudar_vencedor(" + q + ", " + p.id + ", " +
                              material + ", 'JUSTIFICATIVA DA TROCA DE VENCEDOR')"},
                             false);
        case Quantidade: {
            if (!le(participante, p))
                return Fim::Recusada;
            std::string lida;
            if (!roda("SELECT quantidade FROM norva_mat.cotacao_compra_material WHERE id_cotacao_compra_fornecedor = " +
                          p.id + " AND codigo_material = " + material,
                      &lida) ||
                lida.empty())
                return Fim::Recusada;
            return transacao({trava, "UPDATE norva_mat.cotacao_compra_material SET quantidade = " +
                                         std::to_string(1 + de(10)) + " WHERE id_cotacao_compra_fornecedor = " + p.id +
                                         " AND codigo_material = " + material +
                                         " AND quantidade IS NOT DISTINCT FROM " + lida},
                             true);
        }
        case Inclui: {
            const std::string f = std::to_string(10 + de(kFornecedores));
            std::string id;
            if (!roda("BEGIN") || !roda(travaSemVencedor) ||
                !roda("SELECT pkg_cotacao_compra_fornecedor.recusa_ja_participante(" + q + ", " + f + ")") ||
                !roda("INSERT INTO norva_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, ordem, "
                      "valor_frete, tipo_frete, id_condicao_pagamento_compra, prazo_entrega) SELECT " +
                          q + ", " + f +
                          ", coalesce(max(ordem), 0) + 1, 7, 'F', 1, 10 FROM norva_mat.cotacao_compra_fornecedor "
                          "WHERE id_cotacao_compra = " +
                          q + " RETURNING id_cotacao_compra_fornecedor",
                      &id) ||
                !roda("SELECT pkg_cotacao_compra_material.gera_cotacao_material(" + q + ", 'F', " + id + ")") ||
                !roda("COMMIT"))
                return falhou();
            return Fim::Aceita;
        }
        case FechaCompra:
            return transacao({"SELECT pkg_cotacao_compra.gerar_ordem_compra(2026, " + q + ")"}, false);
        case DesfazCompra:
            return desfaz(trava,
                          "SELECT count(*) FROM norva_mat.ordem_compra WHERE ano_processo = 2026 AND numero_processo = " + q,
                          "SELECT pkg_cotacao_compra.excluir_ordem_compra(2026, " + q + ")");
        case Exclui:
            if (!le(participante, p))
                return Fim::Recusada;
            return transacao({travaSemVencedor,
                              "SELECT norva_mat.exclui_cotacao_compra_fornecedor(" + p.id + ", '" + p.versao + "')",
                              "SELECT pkg_cotacao_compra_fornecedor.reorganiza_ordem(" + q + ")"},
                             false);
        }
        return Fim::Recusada;
    }
};

// Runs the buyers, each on its own session of the buyer's login (row-level
// security and time-outs as a buyer meets them), until the time is up.
inline Resultado executa(const tavolin::test::TestDatabase &db, const Carga &carga)
{
    std::vector<std::unique_ptr<PGconn, decltype(&PQfinish)>> conexoes;
    for (int i = 0; i < carga.compradores; ++i)
        conexoes.emplace_back(db.connect("comprador"), &PQfinish);
    std::vector<Resultado> parciais(size_t(carga.compradores));
    const auto fim = std::chrono::steady_clock::now() + carga.duracao;
    std::vector<std::thread> threads;
    for (int i = 0; i < carga.compradores; ++i)
        threads.emplace_back([&, i] {
            Comprador(conexoes[size_t(i)].get(), carga.semente + unsigned(i)).executa(fim, parciais[size_t(i)]);
        });
    for (std::thread &t : threads)
        t.join();
    Resultado total;
    for (const Resultado &p : parciais)
        for (int a = 0; a < kLinhas; ++a) {
            Contagem &k = total[size_t(a)];
            const Contagem &x = p[size_t(a)];
            k.aceitas += x.aceitas;
            k.recusadas += x.recusadas;
            k.deadlocks += x.deadlocks;
            k.brutas += x.brutas;
            k.duracoes.insert(k.duracoes.end(), x.duracoes.begin(), x.duracoes.end());
            k.todas.insert(k.todas.end(), x.todas.begin(), x.todas.end());
            for (const std::string &e : x.exemplos)
                if (k.exemplos.size() < 3)
                    k.exemplos.push_back(e);
        }
    return total;
}

// The q-quantile (0..1) of the durations, in seconds; 0 when none.
inline double quantil(std::vector<double> d, double q)
{
    if (d.empty())
        return 0;
    std::sort(d.begin(), d.end());
    return d[std::min(d.size() - 1, size_t(q * double(d.size())))];
}

} // namespace quotation_load
