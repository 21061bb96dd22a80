// Rewrites a statistics store generation after generation until it is killed.
// Arguments: the store's folder and the first generation to write. Prints "ready" once the
// store is open and "committed" after each generation.
#include "StatStoreCrashPlan.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    CrashPlan::RegisterKinds();
    OpenStatStore(QString::fromLocal8Bit(argv[1]));
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (qint64 generation = QByteArray(argv[2]).toLongLong();; ++generation) {
        CrashPlan::WriteGeneration(generation);
        StatManager().CommitAll();
        std::fputs("committed\n", stdout);
        std::fflush(stdout);
    }
}
