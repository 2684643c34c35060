#pragma once
// The production-label generation keeps one lock for the whole process,
// there from load on and never released.

#include <mutex>

namespace tavolin::documents {

std::mutex &TravaEtiquetaProducao();

} // namespace tavolin::documents
