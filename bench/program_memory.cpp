// The resident memory of the whole program, logged in, with a food database of packaged
// products: start-up as the program does it (the registered checks, settings, dictionaries and
// the main window), then the login of the sample person with a year of diary, the main window
// shown with the day's status panels. The diary is written with the shipped foods, and the
// made-up database (bench/GeneratedFoods.h) then replaces foods.dat, each in a process of its
// own so that this one holds only what the program would.
//   build/bench/bench_program_memory [PRODUCTS]    (300000 unless given; 0: the shipped foods)
#include "app/ProgramParts.h"
#include "app/sample/SampleDiary.h"
#include "nutrition/FoodDatabase.h"
#include "nutrition/FoodSearch.h"
#include "shell/UsersData.h"
#include "shell/ui/accounts/AccountSession.h"
#include "shell/ui/mainwindow/BrelvaneApplication.h"
#include "shell/ui/mainwindow/FMainForm.h"
#include "shell/ui/mainwindow/Startup.h"
#include "storage/XMLUtil.h"

#include "FoodFileReading.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs `make` in a child process; false when it failed.
template <class Make> bool InChild(Make make)
{
    const pid_t child = fork();
    if (child == 0) {
        try {
            make();
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

int main(int argc, char** argv)
{
    const int products = argc > 1 ? std::atoi(argv[1]) : 300000;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    QTemporaryDir lock;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    const QString shipped = QStringLiteral(BRELVANE_BUILD_DATA);

    if (!InChild([&] {
            TDeferredSync sync;
            PrepareSampleDictionaries(shipped, GetDataFolder());
            MakeSampleUser(QStringLiteral("Bench"), QString(), 52, kDefaultSampleSeed);
            sync.Finish();
        })) {
        std::fprintf(stderr, "bench_program_memory: the sample diary could not be made\n");
        return 1;
    }
    if (products > 0) {
        const QString foods = QDir(GetDataFolder()).filePath(kFoodDatabaseFileName.toString());
        const QByteArray command =
            QByteArray(BRELVANE_GENERATE_FOODS) + ' ' + QByteArray::number(products) + " '" + foods.toLocal8Bit() + "'";
        if (std::system(command.constData()) != 0) {
            std::fprintf(stderr, "bench_program_memory: the food database could not be made\n");
            return 1;
        }
    }

    TBrelvaneApplication app(argc, argv);
    RegisterProgramParts();
    const double before = ResidentMB();
    TStartupOptions options;
    options.LockFolder = lock.path();
    options.ShippedFolder = shipped;
    options.SplashHoldMs = 0;
    QElapsedTimer timer;
    timer.start();
    TStartup started = StartProgram(options);
    if (!started.Program || UserList().Count() != 1) {
        std::fprintf(stderr, "bench_program_memory: the program did not start\n");
        return 1;
    }
    const double startMs = double(timer.elapsed());
    Settle(200);
    const double atLogin = ResidentMB();
    if (!RunLoginSequence(nullptr, *UserList().At(0))) {
        std::fprintf(stderr, "bench_program_memory: the login failed\n");
        return 1;
    }
    TFMainForm& main = started.Program->MainForm();
    main.resize(1280, 800);
    main.show();
    Settle(1000);
    const double loggedIn = ResidentMB();
    // What a search adds, as the food log screen would do it.
    TSFoodList hits;
    SearchFoods(FoodTree(), hits, QStringLiteral("apple juice"), -1);
    hits.clear();
    const double searched = ResidentMB();

    std::printf("foods in the tree              %zu\n", FoodCountOf(FoodTree()));
    std::printf("start-up (to the login screen) %.0f ms\n", startMs);
    std::printf("resident before start-up       %.1f MB\n", before);
    std::printf("resident at the login screen   %.1f MB\n", atLogin);
    std::printf("resident logged in             %.1f MB\n", loggedIn);
    std::printf("resident after a word search   %.1f MB\n", searched);
    std::printf("peak resident                  %.1f MB\n", PeakResidentMB());
    started.Program.reset();
    return 0;
}
