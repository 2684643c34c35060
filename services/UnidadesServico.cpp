#include "services/UnidadesServico.h"

#include "services/cargo/WSCargas.h"
#include "services/documents/InvoiceCareServices1.h"
#include "services/documents/U_AverbacaoSeguroATM.h"
#include "services/documents/U_RoterizacaoVisilogWS.h"
#include "services/documents/WSCTe.h"
#include "services/documents/WSIntegracaoRavex.h"
#include "services/documents/WSIntegracaoSafeTrace.h"
#include "services/documents/WSMDFe.h"
#include "services/documents/WSNFe.h"
#include "services/documents/WS_CEP.h"
#include "services/documents/WS_MDE.h"
#include "services/documents/WS_PamCard.h"

#include <vector>

namespace tavolin::services {

namespace {

// The units in the order of UnidadesServico.h; each unit adds itself in its
// place.
std::vector<soap::Unidade *> unidades()
{
    return {
        &documents::WS_CEP,
        &documents::WSIntegracaoRavex,
        &documents::WSIntegracaoSafeTrace,
        &documents::WS_PamCard,
        &cargo::WSCargas,
        &documents::WSNFe,
        &documents::WSCTe,
        &documents::WSMDFe,
        &documents::InvoiceCareServices1,
        &documents::U_RoterizacaoVisilogWS,
        &documents::U_AverbacaoSeguroATM,
        &documents::WS_MDE,
    };
}

} // namespace

void InicializaUnidades()
{
    for (soap::Unidade *unidade : unidades())
        unidade->Inicializa();
}

void FinalizaUnidades()
{
    const auto lista = unidades();
    for (auto it = lista.rbegin(); it != lista.rend(); ++it)
        (*it)->Finaliza();
}

} // namespace tavolin::services
