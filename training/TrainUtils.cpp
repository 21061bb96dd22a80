#include "TrainUtils.h"

#include <array>
#include <cmath>

namespace {

std::array<double, kMaxTableReps + 1> g_table{};
bool g_built = false;

} // namespace

double RepMaxFormula(int r)
{
    if (r <= 7)
        return (102.78 - 2.78 * r) / 100.0;
    return (41.9 * std::exp(-0.055 * r) + 53.3) / 100.0;
}

void BuildRepMaxTable()
{
    if (g_built)
        return;
    for (int r = 1; r <= kMaxTableReps; ++r)
        g_table[r] = RepMaxFormula(r);
    g_built = true;
}

double RepMaxFraction(int r)
{
    if (r < 1 || r > kMaxTableReps)
        return -1.0;
    BuildRepMaxTable();
    return g_table[r];
}
