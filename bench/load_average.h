#pragma once
// The machine's one-minute load average, for beside a benchmark's figure
// (the development machine is shared: a figure means little without it).
#include <fstream>

namespace tavolin::bench {

inline double loadAverage()
{
    double minuto = 0;
    std::ifstream("/proc/loadavg") >> minuto;
    return minuto;
}

} // namespace tavolin::bench
