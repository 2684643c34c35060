#include "services/documents/U_GeraEtiquetaProducao.h"

namespace tavolin::documents {

namespace {

constinit std::mutex trava;

} // namespace

std::mutex &TravaEtiquetaProducao()
{
    return trava;
}

} // namespace tavolin::documents
