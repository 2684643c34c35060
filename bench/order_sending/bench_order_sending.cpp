// Sending the orders of one process by e-mail: 50 approved orders of 40
// items each, every item bought for a requisition, and a 1 MB requisition
// file that goes with every e-mail. Each run renders the 50 documents into
// "ORDEM_COMPRA.PDF" and queues the 50 e-mails with their files. The peak
// resident size is reported after each run: it must not grow with the runs.
//
// Run with QT_QPA_PLATFORM=offscreen and TAVOLIN_PG_SOCKET_FILE set (README).

#include "platform/db/connection.h"
#include "platform/ui/prompt.h"
#include "purchasing/order_sending/OrderSendingData.h"
#include "test_database.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>

using namespace tavolin;

namespace {

constexpr int kOrdens = 50;
constexpr int kItens = 40;

// Process 2031/9100 with its quotation, a participant per supplier, the
// orders (suppliers in turn), their items and the requisitions they buy.
void geraProcesso(PGconn *admin)
{
    test::exec(admin, R"SQL(
DO $$
DECLARE
  fornecedores integer[] := ARRAY(SELECT codigo_fornecedor FROM norva_mat.fornecedor WHERE situacao = 'A'
                                   ORDER BY codigo_fornecedor);
  materiais integer[] := ARRAY(SELECT codigo_material FROM norva_mat.material ORDER BY codigo_material LIMIT 40);
BEGIN
  INSERT INTO norva_mat.processo_compra (ano_processo, numero_processo, descricao, situacao, codigo_empresa,
                                         sequencial_local_entrega)
    VALUES (2031, 9100, 'BENCHMARK DE ENVIO', 'E', 1, 1);
  INSERT INTO norva_mat.cotacao_compra VALUES (9100, 2031, 9100);
  INSERT INTO norva_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, ordem, codigo_moeda,
                                                   id_condicao_pagamento_compra, formato_envio)
    SELECT 9100, f, row_number() OVER (), 1, 3, 'E' FROM unnest(fornecedores) f;
  INSERT INTO norva_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, ano_processo, numero_processo,
      codigo_fornecedor, codigo_empresa, codigo_indice, sequencial_local_entrega, tipo_frete, frete, ipi,
      valor_total, previsao_entrega, aprovado, data_aprovado)
    SELECT 2031, 5000 + o, 2031, 9100, fornecedores[1 + o % array_length(fornecedores, 1)], 1, 1, 1, 'C', 10, 0,
           1000, current_date + 10, 'S', localtimestamp(0)
      FROM generate_series(1, 50) o;
  INSERT INTO norva_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra, codigo_material,
      codigo_unidade_medida, quantidade, valor_unitario, valor_total, percentual_icms, percentual_ipi, marca)
    SELECT 900000 + o * 100 + i, 2031, 5000 + o, m.codigo_material, m.codigo_unidade_medida, 2 + i, 1.5 + i,
           round((2 + i) * (1.5 + i), 2), 18, 5, 'MARCA ' || i
      FROM generate_series(1, 50) o, generate_series(1, 40) i
      JOIN norva_mat.material m ON m.codigo_material = materiais[i];
  INSERT INTO norva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_material,
      quantidade, codigo_objeto_custo, codigo_empenho, codigo_funcionario, codigo_usuario, observacao, aprovado,
      autorizante, ano_processo, numero_processo, id_item_compra)
    SELECT 2031, 9000000 + ic.id_item_compra, 1, ic.codigo_material, ic.quantidade, 10, 3101, 2, 'SOLICITANTE',
           'PARA A LINHA ' || ic.id_item_compra % 7, 'S', 'COMPRADOR', 2031, 9100, ic.id_item_compra
      FROM norva_mat.item_compra ic WHERE ic.ano_ordem_compra = 2031;
  INSERT INTO norva_mat.solicitacao_compra_anexos (ano_solicitacao, numero_solicitacao, nome_arquivo, anexo,
                                                   enviar_fornecedor)
    SELECT 2031, min(numero_solicitacao), 'projeto.bin', decode(repeat('ab', 1048576), 'hex'), 1
      FROM norva_mat.solicitacao_compra WHERE ano_solicitacao = 2031;
END $$)SQL");
    test::exec(admin, "ANALYZE");
}

long picoRssMb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss / 1024;
}

struct Ambiente {
    test::TestDatabase db{test::TestDatabase::Content::Demo};
    std::unique_ptr<PGconn, decltype(&PQfinish)> admin{db.connect(), &PQfinish};
    std::unique_ptr<PGconn, decltype(&PQfinish)> sessao{db.connect("comprador"), &PQfinish};
    db::Connection conexao{QStringLiteral("Data_Base")};

    Ambiente()
    {
        geraProcesso(admin.get());
        test::exec(sessao.get(), "SELECT pkg_norva.set_empresa(1)");
        conexao.adopt(sessao.get());
        ui::setPromptBackend(std::make_unique<ui::ScriptedPrompts>());
    }
    ~Ambiente()
    {
        conexao.closeDatasets();
        conexao.detach();
    }
};

Ambiente &ambiente()
{
    static Ambiente a;
    return a;
}

// One order whose process holds three 48 MB requisition files over a 16 MB
// limit and one of 12 MB under it: the files over the limit are measured on
// the server and never read, so the peak resident size stays near the one
// file that goes (run this one first, or alone, to read its peak).
void BM_EnviaOrdemComArquivosGrandes(benchmark::State &state)
{
    PGconn *admin = ambiente().admin.get();
    const std::string limite = test::scalar(
        admin, "SELECT coalesce(tamanho_maximo_anexo::text, 'NULL') FROM norva_mat.parametro_materiais "
               "WHERE codigo_empresa = 1");
    test::exec(admin, "UPDATE norva_mat.parametro_materiais SET tamanho_maximo_anexo = 16 WHERE codigo_empresa = 1; "
                      "INSERT INTO norva_mat.solicitacao_compra_anexos (ano_solicitacao, numero_solicitacao, "
                      "nome_arquivo, anexo, enviar_fornecedor) "
                      "SELECT 2031, s.n, 'grande' || g || '.bin', decode(repeat('ab', 48 * 1048576), 'hex'), 1 "
                      "FROM (SELECT min(numero_solicitacao) AS n FROM norva_mat.solicitacao_compra "
                      "WHERE ano_solicitacao = 2031) s, generate_series(1, 3) g "
                      "UNION ALL SELECT 2031, min(numero_solicitacao), 'medio.bin', "
                      "decode(repeat('ab', 12 * 1048576), 'hex'), 1 FROM norva_mat.solicitacao_compra "
                      "WHERE ano_solicitacao = 2031");
    purchasing::OrderSendingData dados;
    for (auto _ : state) {
        state.PauseTiming();
        test::exec(admin, "TRUNCATE norva.notificacao CASCADE; UPDATE norva_mat.ordem_compra SET enviada = 0, "
                          "data_envio = NULL WHERE ano_processo = 2031");
        dados.abre({2031, 9100, 1, "2031/9100"});
        for (dados.Q_Fornecedor.first(); !dados.Q_Fornecedor.eof(); dados.Q_Fornecedor.next()) {
            dados.Q_Fornecedor.edit();
            dados.Q_Fornecedor.fieldByName(QStringLiteral("ENVIAR_ORDEM"))
                .setValue(db::Value(dados.Q_Fornecedor.currentRow() == 0 ? 1 : 0));
            dados.Q_Fornecedor.post();
        }
        state.ResumeTiming();
        dados.separaOrdens();
        dados.enviaEmails();
    }
    state.counters["peak_rss_mb"] = double(picoRssMb());
    state.counters["queued_mb"] = std::stod(test::scalar(
        admin, "SELECT round(sum(length(anexo)) / 1048576.0, 1) FROM norva.notificacao_anexo"));
    test::exec(admin, "DELETE FROM norva_mat.solicitacao_compra_anexos WHERE nome_arquivo <> 'projeto.bin'; "
                      "UPDATE norva_mat.parametro_materiais SET tamanho_maximo_anexo = " +
                          limite + " WHERE codigo_empresa = 1");
    static_cast<ui::ScriptedPrompts &>(ui::prompts()).clear();
}
BENCHMARK(BM_EnviaOrdemComArquivosGrandes)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_EnviaOrdensPorEmail(benchmark::State &state)
{
    Ambiente &ambiente = ::ambiente();
    purchasing::OrderSendingData dados;
    bool primeira = true;
    for (auto _ : state) {
        state.PauseTiming();
        test::exec(ambiente.admin.get(), "TRUNCATE norva.notificacao CASCADE; "
                                         "UPDATE norva_mat.ordem_compra SET enviada = 0, data_envio = NULL "
                                         "WHERE ano_processo = 2031");
        dados.abre({2031, 9100, 1, "2031/9100"});
        state.ResumeTiming();
        dados.separaOrdens();
        dados.enviaEmails();
        state.PauseTiming();
        state.counters[primeira ? "peak_rss_mb_first" : "peak_rss_mb_last"] = double(picoRssMb());
        primeira = false;
        state.ResumeTiming();
    }
    state.counters["emails"] = std::stod(test::scalar(ambiente.admin.get(), "SELECT count(*) FROM norva.notificacao"));
    state.counters["queued_mb"] = std::stod(test::scalar(
        ambiente.admin.get(), "SELECT round(sum(length(anexo)) / 1048576.0, 1) FROM norva.notificacao_anexo"));
    const QStringList mensagens = static_cast<ui::ScriptedPrompts &>(ui::prompts()).texts();
    if (!mensagens.isEmpty())
        state.SkipWithError(qPrintable(mensagens.join(QLatin1String(" | "))));
}
BENCHMARK(BM_EnviaOrdensPorEmail)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
