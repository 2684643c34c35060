// The SOAP reader's bounds in time and memory, each beside a bare
// QXmlStreamReader pass over the same bytes:
//   - a start tag with 80,000 attributes (789 KB) in a header, and 40,000 on
//     the envelope's own tag: refused in under 50 ms (counter "leitor_ms");
//   - a dataset's diffgram of 48 MB of small elements: refused with under
//     64 MB of memory growth (counter "pico_MB", the peak resident set's
//     growth while reading);
//   - a message of 64 MB (the document limit) whose every tag stands at the
//     attribute limit, also with as many namespace declarations in scope as
//     may be: read in time proportional to its bytes (counter "x_passagem",
//     against the bare pass).

#include "bench/services/lado_a_lado.h"
#include "services/cargo/soap/Mensagens.h"
#include "services/documents/Provedores.h"
#include "services/documents/WSIntegracaoRavex.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <functional>
#include <map>

namespace {

using namespace tavolin;

// A line of /proc/self/status, in kB.
long statusKb(const char *campo)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray linha = status.readLine(); !linha.isEmpty(); linha = status.readLine())
        if (linha.startsWith(campo))
            return linha.mid(qstrlen(campo)).trimmed().split(' ').first().toLong();
    return 0;
}

// How far the resident set grows above where it stood while `f` runs, in
// MB: memory freed earlier is handed back first, and the peak is reset.
double picoMb(const std::function<void()> &f)
{
    malloc_trim(0);
    const long antes = statusKb("VmRSS:");
    QFile limpa(QStringLiteral("/proc/self/clear_refs"));
    if (limpa.open(QIODevice::WriteOnly))
        limpa.write("5");
    limpa.close();
    f();
    return double(statusKb("VmHWM:") - antes) / 1024.0;
}

struct Servico {
    soap::TInvokableClassRegistry interfaces;
    soap::TRemotableTypeRegistry tipos;
    soap::Registros registros{interfaces, tipos};
    Servico() { documents::WSIntegracaoRavex.Registra(registros); }
    const soap::InterfaceSoap &interface() const
    {
        return documents::WSIntegracaoRavex.interface(u"SiviraFullWebServiceSoap");
    }
};

Servico &servico()
{
    static Servico s;
    return s;
}

const QByteArray kEnvelope = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"";

// A schedule's answer: a dataset's schema, then its diffgram holding `dados`.
QByteArray respostaDataset(const QByteArray &cabecalho, const QByteArray &dados)
{
    return kEnvelope + "><soap:Header>" + cabecalho + "</soap:Header><soap:Body><sgrImportarProgramacaoResponse xmlns=\""
           + documents::nsRavex().toUtf8()
           + "\"><sgrImportarProgramacaoResult><ReturnID>3</ReturnID><ReturnDataset>"
             R"(<xs:schema id="NewDataSet" xmlns="" xmlns:xs="http://www.w3.org/2001/XMLSchema"/>)"
             R"(<diffgr:diffgram xmlns:diffgr="urn:schemas-microsoft-com:xml-diffgram-v1">)"
           + dados + "</diffgr:diffgram></ReturnDataset></sgrImportarProgramacaoResult>"
                     "</sgrImportarProgramacaoResponse></soap:Body></soap:Envelope>";
}

soap::Valor le(const QByteArray &xml)
{
    return soap::LeResposta(servico().interface(), u"sgrImportarProgramacao", xml, servico().registros);
}

// Reads `xml`, which must be refused, beside the bare pass; with the memory
// growth of each as the counters "pico_MB" and "passagem_pico_MB", taken in
// runs of their own after the timed ones (the measuring itself hands memory
// back and reads /proc, which the times leave out).
void recusa(benchmark::State &state, const QByteArray &xml, bool comMemoria)
{
    bool lida = false;
    auto leitura = [&] {
        try {
            le(xml);
            lida = true;
        } catch (const soap::ErroSoap &) {
        }
    };
    bench_soap::ladoALado(state, xml, leitura);
    if (lida)
        state.SkipWithError("the message was read");
    if (!comMemoria)
        return;
    state.counters["pico_MB"] = picoMb(leitura);
    state.counters["passagem_pico_MB"] = picoMb([&] { bench_soap::passagem(xml); });
}

QByteArray atributos(int quantos)
{
    QByteArray texto;
    for (int i = 0; i < quantos; ++i)
        texto += " a" + QByteArray::number(i) + "=\"\"";
    return texto;
}

void BM_RecusaAtributosNoCabecalho(benchmark::State &state)
{
    static const QByteArray xml = respostaDataset("<x" + atributos(80'000) + "/>", {});
    recusa(state, xml, false);
}
BENCHMARK(BM_RecusaAtributosNoCabecalho)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RecusaAtributosNoEnvelope(benchmark::State &state)
{
    static const QByteArray xml = respostaDataset({}, {}).replace(kEnvelope, kEnvelope + atributos(40'000));
    recusa(state, xml, false);
}
BENCHMARK(BM_RecusaAtributosNoEnvelope)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RecusaDiffgramDeElementosPequenos(benchmark::State &state)
{
    static const QByteArray xml = [] {
        QByteArray linhas;
        linhas.reserve(48 << 20);
        while (linhas.size() < (48 << 20))
            linhas += "<a/>";
        return respostaDataset({}, linhas);
    }();
    recusa(state, xml, true);
}
BENCHMARK(BM_RecusaDiffgramDeElementosPequenos)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// A message at the document limit whose header tags stand at the limits;
// the reader skips the header, so its time is the parser's.
void lidaNoLimite(benchmark::State &state, const QByteArray &abre, const QByteArray &marca, const QByteArray &fecha)
{
    static std::map<QByteArray, QByteArray> mensagens;
    QByteArray &xml = mensagens[marca];
    if (xml.isEmpty()) {
        const QByteArray fim = respostaDataset({}, {});
        QByteArray cabecalho = abre;
        cabecalho.reserve(64 << 20);
        while (cabecalho.size() + marca.size() + fecha.size() + fim.size() < (64 << 20) - 64)
            cabecalho += marca;
        xml = QByteArray(fim).replace("<soap:Header>", "<soap:Header>" + cabecalho + fecha);
    }
    bench_soap::ladoALado(state, xml, [&] { benchmark::DoNotOptimize(le(xml)); });
}

void BM_AtributosNoLimite(benchmark::State &state)
{
    lidaNoLimite(state, {}, "<x" + atributos(int(soap::LimitesLeitura().atributos)) + "/>", {});
}
BENCHMARK(BM_AtributosNoLimite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// An element declaring as many prefixes as may be in scope, around tags whose
// every attribute names the first it declares: each lookup passes all the
// others.
void BM_DeclaracoesNoLimite(benchmark::State &state)
{
    const soap::LimitesLeitura limites;
    QByteArray abre = "<d";
    QByteArray fecha = "</d>";
    for (qint64 i = 1; i < limites.declaracoes; ++i)  // the envelope declares one
        abre += " xmlns:p" + QByteArray::number(i) + "=\"urn:" + QByteArray::number(i) + "\"";
    abre += ">";
    QByteArray marca = "<x";
    for (qint64 i = 0; i < limites.atributos; ++i)
        marca += " p1:a" + QByteArray::number(i) + "=\"\"";
    lidaNoLimite(state, abre, marca + "/>", fecha);
}
BENCHMARK(BM_DeclaracoesNoLimite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
