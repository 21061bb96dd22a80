#pragma once

// Ctrl-C, a closed terminal or a kill while a long command works with temporary files: the
// command stops at its next Check(), its temporary files go as it unwinds, and the process then
// ends by that signal, as it would have without the watch.

// Thrown by Check(); not an error of the command's, so no handler for errors takes it.
struct TInterrupted {
    int Signal;
};

class TInterruptionWatch {
public:
    // Catches SIGINT, SIGTERM and SIGHUP until the watch ends.
    TInterruptionWatch();
    ~TInterruptionWatch();
    TInterruptionWatch(const TInterruptionWatch&) = delete;
    TInterruptionWatch& operator=(const TInterruptionWatch&) = delete;

    // Throws TInterrupted when one of them has come.
    static void Check();
    // Once the command has unwound: ends the process by the signal it was interrupted by.
    [[noreturn]] void EndBy(const TInterrupted& interrupted);
};
