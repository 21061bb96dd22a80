#include "Interruption.h"

#include <csignal>
#include <cstdlib>
#include <iterator>

namespace {

constexpr int kWatched[] = {SIGINT, SIGTERM, SIGHUP};
volatile std::sig_atomic_t g_signal = 0;
struct sigaction g_previous[std::size(kWatched)];

extern "C" void Note(int signal) { g_signal = signal; }

} // namespace

TInterruptionWatch::TInterruptionWatch()
{
    g_signal = 0;
    struct sigaction action {};
    action.sa_handler = Note;
    action.sa_flags = SA_RESTART; // a read waiting for more of a pipe goes on waiting
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kWatched); ++i) {
        sigaction(kWatched[i], &action, &g_previous[i]);
        if (g_previous[i].sa_handler == SIG_IGN) // as under nohup: it stays ignored
            sigaction(kWatched[i], &g_previous[i], nullptr);
    }
}

TInterruptionWatch::~TInterruptionWatch()
{
    for (std::size_t i = 0; i < std::size(kWatched); ++i)
        sigaction(kWatched[i], &g_previous[i], nullptr);
}

void TInterruptionWatch::Check()
{
    if (g_signal != 0)
        throw TInterrupted{int(g_signal)};
}

void TInterruptionWatch::EndBy(const TInterrupted& interrupted)
{
    for (std::size_t i = 0; i < std::size(kWatched); ++i)
        sigaction(kWatched[i], &g_previous[i], nullptr);
    std::signal(interrupted.Signal, SIG_DFL);
    std::raise(interrupted.Signal);
    std::_Exit(128 + interrupted.Signal); // the signal was blocked or ignored by the caller
}
