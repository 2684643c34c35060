#pragma once
// The NF-e, CT-e and MDF-e units, each registered into registries of the
// test's own (built once per run), with the wire view of the cargo tests
// ("Embarcador.NFe:Token=x").

#include "cargas_teste.h"
#include "parceiros_teste.h"
#include "services/documents/WSCTe.h"
#include "services/documents/WSMDFe.h"
#include "services/documents/WSNFe.h"

namespace teste {

inline Registrada &nfe()
{
    static Registrada r(tavolin::documents::WSNFe);
    return r;
}

inline Registrada &cte()
{
    static Registrada r(tavolin::documents::WSCTe);
    return r;
}

inline Registrada &mdfe()
{
    static Registrada r(tavolin::documents::WSMDFe);
    return r;
}

inline QStringList linhas(Registrada &r, const TRemotable &registro)
{
    return linhasCargas(EscreveRegistro(registro, r.registros()));
}

// The request of one operation, from its element down ("t:BuscarCTes", "  t:inicio=0", ...).
inline QStringList requisicao(Registrada &r, const char *interface, const char *operacao,
                              std::span<const Valor> argumentos)
{
    const Requisicao escrita =
        EscreveRequisicao(r.interface(interface), QString::fromLatin1(operacao), argumentos, r.registros());
    QStringList linhas = linhasCargas(escrita.envelope).mid(2);
    for (QString &linha : linhas)
        linha.remove(0, 4);
    return linhas;
}

} // namespace teste
