#pragma once

// Ways of doing one job, timed in turns within each iteration, so that all of them meet the
// same state of a machine whose speed wanders from minute to minute. Benchmarks run one after
// another compare figures taken up to a minute apart; these compare figures taken milliseconds
// apart. The counters are the median of each way and its ratio to the first one added; the
// ratio of the means is given too, as it also carries the rare slow runs (a thread that had to
// wait for a core).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

class TimesInTurn {
public:
    // Runs `job`, adds its time to the series `name` and returns it in seconds.
    template <typename Job>
    double Time(const std::string& name, Job&& job)
    {
        const auto start = std::chrono::steady_clock::now();
        std::forward<Job>(job)();
        const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
        Series(name).push_back(taken.count());
        return taken.count();
    }

    // "<name>_ms" for each series, and "<name>/<first>" and "<name>/<first>_mean" for each
    // after the first.
    void Report(benchmark::State& state) const
    {
        if (m_series.empty())
            return;
        const auto& [firstName, firstTimes] = m_series.front();
        for (const auto& [name, times] : m_series) {
            state.counters[name + "_ms"] = Median(times) * 1000;
            if (&name == &firstName)
                continue;
            state.counters[name + "/" + firstName] = Median(times) / Median(firstTimes);
            state.counters[name + "/" + firstName + "_mean"] = Mean(times) / Mean(firstTimes);
        }
    }

private:
    std::vector<double>& Series(const std::string& name)
    {
        for (auto& [n, times] : m_series)
            if (n == name)
                return times;
        return m_series.emplace_back(name, std::vector<double>{}).second;
    }

    static double Mean(const std::vector<double>& times)
    {
        return times.empty() ? 0 : std::accumulate(times.begin(), times.end(), 0.0) / double(times.size());
    }

    static double Median(std::vector<double> times)
    {
        if (times.empty())
            return 0;
        const auto middle = times.begin() + std::ptrdiff_t(times.size() / 2);
        std::nth_element(times.begin(), middle, times.end());
        return *middle;
    }

    std::vector<std::pair<std::string, std::vector<double>>> m_series;
};
