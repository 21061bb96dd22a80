#pragma once

#include <QString>
#include <memory>

class QLockFile;
class TFMainForm;
class TUpgradeInfo;

struct TStartupOptions {
    QString LockFolder;    // where the single-copy lock lives
    QString ShippedFolder; // the data files that come with the program; empty when none
    int SplashHoldMs = 1000;
};

// The lock in the user's runtime (else temporary) folder, the shipped files found from the
// program's own folder.
TStartupOptions DefaultStartupOptions();

// The program between start-up and its end: the single-copy lock, the shared dictionaries and
// the main window. Destroying it closes the window, then releases the dictionaries and the lock.
class TRunningProgram {
public:
    TRunningProgram();
    ~TRunningProgram();
    TRunningProgram(const TRunningProgram&) = delete;
    TRunningProgram& operator=(const TRunningProgram&) = delete;

    TFMainForm& MainForm() const { return *m_mainForm; }

private:
    friend struct TStartupSteps;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<TUpgradeInfo> m_upgradeInfo;
    std::unique_ptr<TFMainForm> m_mainForm;
};

struct TStartup {
    std::unique_ptr<TRunningProgram> Program; // null when the program is to end
    int ExitCode = 0;
};

// Start-up in its order: the single-copy lock (another running copy ends this one silently);
// the registered checks (a missing food database is found before anything is written); the
// shipped data files copied into a data folder that lacks them; the settings, the modules'
// own start-up, the user list, the upgrade flags and the strings file; the registered
// dictionaries and the help topics loaded behind the splash screen; the main window, with the
// F1 key. A step that fails is reported and ends start-up with nothing more written.
TStartup StartProgram(const TStartupOptions& options);
