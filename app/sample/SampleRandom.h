#pragma once

#include <QtGlobal>

#include <random>

// The chance of the sample diary: every draw comes from one seed, and the draws are made here
// rather than by the standard distributions, whose results differ between libraries, so that
// a seed gives the same diary wherever the tool runs.
class TSampleRandom {
public:
    explicit TSampleRandom(quint32 seed) : m_engine(seed) {}

    // Uniform in [0, 1).
    double Uniform();
    // Uniform in [low, high).
    double Between(double low, double high) { return low + (high - low) * Uniform(); }
    // A whole number from low to high, both included.
    int Whole(int low, int high);
    // Normally distributed around mean.
    double Normal(double mean, double deviation);
    // True with the given probability.
    bool Chance(double probability) { return Uniform() < probability; }

private:
    std::mt19937 m_engine;
    double m_spare = 0;
    bool m_hasSpare = false;
};
