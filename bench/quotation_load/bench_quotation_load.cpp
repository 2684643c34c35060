// Many buyers at once on four quotations (see tests/sql/quotation_load.h):
// actions per second and, per kind of action, the p50/p95/p99 of the
// accepted ones and the p99 of every one (refused and failed included), for
// 4, 16 and 32 buyers, each level on a fresh database, and whether the
// quotation's rules held afterwards. Cancels and undos that found nothing to
// take back have rows of their own and are not counted as accepted. The
// machine's load average is printed before and after each level.
//
//   bench_quotation_load [seconds per level, default 60] [buyers ...]
#include "bench/load_average.h"
#include "quotation_load.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace tavolin::test;

namespace {

void nivel(int compradores, int segundos)
{
    TestDatabase db;
    std::unique_ptr<PGconn, decltype(&PQfinish)> admin{db.connect(), &PQfinish};
    exec(admin.get(), readFile(TAVOLIN_PURCHASING_FIXTURE));
    exec(admin.get(), quotation_load::preparo());
    const double antes = tavolin::bench::loadAverage();
    const quotation_load::Resultado r =
        quotation_load::executa(db, {compradores, std::chrono::seconds(segundos), 39});
    long acoes = 0, aceitas = 0, semEfeito = 0, recusadas = 0, deadlocks = 0, brutas = 0;
    std::vector<double> aceitasDuracoes, todas;
    std::printf("\n%d buyers, %d s, load average %.1f before, %.1f after\n%-20s %9s %9s %9s %9s %9s %9s %9s %9s\n",
                compradores, segundos, antes, tavolin::bench::loadAverage(), "action", "accepted", "refused", "deadlock",
                "raw", "p50 ms", "p95 ms", "p99 ms", "p99 all");
    for (int a = 0; a < quotation_load::kLinhas; ++a) {
        const quotation_load::Contagem &k = r[size_t(a)];
        acoes += k.aceitas + k.recusadas + k.deadlocks + k.brutas;
        (a < quotation_load::kAcoes ? aceitas : semEfeito) += k.aceitas;
        recusadas += k.recusadas;
        deadlocks += k.deadlocks;
        brutas += k.brutas;
        if (a < quotation_load::kAcoes)
            aceitasDuracoes.insert(aceitasDuracoes.end(), k.duracoes.begin(), k.duracoes.end());
        todas.insert(todas.end(), k.todas.begin(), k.todas.end());
        std::printf("%-20s %9ld %9ld %9ld %9ld %9.1f %9.1f %9.1f %9.1f\n", quotation_load::nome(a), k.aceitas,
                    k.recusadas, k.deadlocks, k.brutas, 1000 * quotation_load::quantil(k.duracoes, 0.5),
                    1000 * quotation_load::quantil(k.duracoes, 0.95), 1000 * quotation_load::quantil(k.duracoes, 0.99),
                    1000 * quotation_load::quantil(k.todas, 0.99));
        for (const std::string &e : k.exemplos)
            std::printf("    raw: %s\n", e.c_str());
    }
    const quotation_load::Regras regras = quotation_load::verifica(admin.get());
    std::printf("| %d | %.0f | %.0f | %ld | %ld | %ld | %ld | %.3f s | %.3f s | %.3f s | %s / %s / %s |\n",
                compradores, double(acoes) / segundos, double(aceitas) / segundos, semEfeito, recusadas, deadlocks,
                brutas, quotation_load::quantil(aceitasDuracoes, 0.99), quotation_load::quantil(todas, 0.99),
                todas.empty() ? 0.0 : *std::max_element(todas.begin(), todas.end()), regras.totaisErrados.c_str(),
                regras.precosAposEncerrar.c_str(), regras.abertosVencedores.c_str());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    const int segundos = argc > 1 ? std::atoi(argv[1]) : 60;
    std::vector<int> niveis;
    for (int i = 2; i < argc; ++i)
        niveis.push_back(std::atoi(argv[i]));
    if (niveis.empty())
        niveis = {4, 16, 32};
    std::printf("| buyers | actions/s | accepted/s | cancels and undos with nothing to take back | refusals (stale row "
                "or the module's message) | deadlocks | raw errors shown | p99 accepted | p99 of every action | "
                "slowest action | wrong totals / prices after closing / open winners |\n");
    for (int n : niveis)
        nivel(n, segundos);
    return 0;
}
