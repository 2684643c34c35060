#include "services/UnidadesServico.h"

#include "services/cargo/soap/Unidade.h"

#include <vector>

namespace tavolin::services {

namespace {

// The units in the order of UnidadesServico.h; each unit adds itself here.
std::vector<soap::Unidade *> unidades()
{
    return {};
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
