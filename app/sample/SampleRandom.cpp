#include "SampleRandom.h"

#include <algorithm>
#include <cmath>
#include <numbers>

double TSampleRandom::Uniform()
{
    // 53 random bits; mt19937 itself gives the same numbers on every platform.
    const quint64 high = m_engine() >> 5;
    const quint64 low = m_engine() >> 6;
    return double((high << 26) | low) / double(quint64(1) << 53);
}

int TSampleRandom::Whole(int low, int high)
{
    return low + std::min(high - low, int(Uniform() * (high - low + 1)));
}

double TSampleRandom::Normal(double mean, double deviation)
{
    // Box-Muller: two draws give two independent normal values; the second is kept.
    if (m_hasSpare) {
        m_hasSpare = false;
        return mean + deviation * m_spare;
    }
    const double u = 1 - Uniform(); // never 0, for the logarithm
    const double v = Uniform();
    const double radius = std::sqrt(-2 * std::log(u));
    m_spare = radius * std::sin(2 * std::numbers::pi * v);
    m_hasSpare = true;
    return mean + deviation * radius * std::cos(2 * std::numbers::pi * v);
}
