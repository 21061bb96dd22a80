// The energy model's recalculation at the scale of one user's five years: a daily energy
// record (food every day, two activities) and a weekly weigh-in. A full run from the oldest
// weigh-in, with the opening of the store, is set against the work no run can avoid, done the
// same way in the same process: opening the store, loading every record of the window, saving
// every energy record back and committing. Both commit the same files durably, so the ratio
// does not depend on how fast the disk syncs. A second run must save nothing.
//   build/bench/bench_energy --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "energy/CalorieStat.h"
#include "energy/EnergyRecalc.h"
#include "energy/EnergyRecords.h"
#include "energy/EnergyStatKinds.h"
#include "energy/WeightStat.h"
#include "shell/UsersData.h"
#include "storage/DayNumber.h"
#include "storage/PData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>
#include <sys/stat.h>

namespace {

constexpr int kYears = 5;
const QDate kToday(2016, 6, 1);

TUser& BenchUser()
{
    static TUser user;
    user.UName = QStringLiteral("Bench");
    user.UBirthDate = DayNumber::FromDate(QDate(1975, 3, 14));
    user.UHeight = 176;
    user.USex = sexFemale;
    user.UActivityLevel = 1;
    return user;
}

void Setup()
{
    static const bool done = [] {
        RegisterEnergyStatKinds();
        DayNumber::SetNow(QDateTime(kToday, QTime(21, 0)));
        BenchUser().Login();
        return true;
    }();
    Q_UNUSED(done);
}

// Five years of diary as the food log, activity log and weight log leave it, never
// recalculated; written once for the whole run.
QString PristineFolder()
{
    static QTemporaryDir folder;
    static const bool written = [] {
        Setup();
        OpenStatStore(folder.path());
        const int today = int(DayNumber::FromDate(kToday));
        const int first = today - int(365.25 * kYears);
        for (int day = first; day <= today; ++day) {
            if ((day - first) % 7 == 0) {
                auto weighIn = std::make_unique<TWeightStat>();
                weighIn->Weight = 74 - (day - first) * 0.004 + (day % 5) * 0.15;
                AddStat(std::move(weighIn), TWeightStat::Kind, day)->Save();
            }
            auto record = std::make_unique<TCalStat>();
            record->P = 80 + day % 13;
            record->F = 60 + day % 7;
            record->C = 230 + day % 31;
            record->A = day % 4 == 0 ? 14 : 0;
            record->Fi = 25;
            record->E = record->MacroEnergy() + day % 3;
            record->SECE.push_back({0.3, QStringLiteral("walking, 3.5 mph"), 4.3f, 35, 0});
            record->SECE.push_back({0.75, QStringLiteral("Legs and back"), 5.0f, 55, 1});
            AddStat(std::move(record), TCalStat::Kind, day)->Save();
        }
        CloseStatStore();
        return true;
    }();
    Q_UNUSED(written);
    return folder.path();
}

void CopyFolder(const QString& from, const QString& to)
{
    QDir(to).removeRecursively();
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files))
        QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name));
}

// name -> inode: a commit that writes a file replaces it.
std::map<QString, ino_t> Inodes(const QString& folder)
{
    std::map<QString, ino_t> inodes;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("PS*.dat")}, QDir::Files)) {
        struct stat info {};
        ::stat(QFile::encodeName(QDir(folder).filePath(name)).constData(), &info);
        inodes[name] = info.st_ino;
    }
    return inodes;
}

// The folder after one full run, for the baseline and the second runs.
QString RecalculatedFolder()
{
    static QTemporaryDir folder;
    static const bool done = [] {
        CopyFolder(PristineFolder(), folder.path());
        OpenStatStore(folder.path());
        RecalculateEnergyEstimates();
        CloseStatStore();
        return true;
    }();
    Q_UNUSED(done);
    return folder.path();
}

// Sums the bytes of the statistics files, for the counters.
qint64 FolderBytes(const QString& folder)
{
    qint64 bytes = 0;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        bytes += QFile(QDir(folder).filePath(name)).size();
    return bytes;
}

// Times `run` over a fresh copy of the never-recalculated diary each iteration; the copy and
// the closing of the store (nothing is left to commit then) are not timed.
template <class Run>
void TimeOverPristineCopies(benchmark::State& state, Run run)
{
    const QString pristine = PristineFolder();
    QTemporaryDir work;
    for (auto _ : state) {
        state.PauseTiming();
        CopyFolder(pristine, work.path());
        state.ResumeTiming();
        OpenStatStore(work.path());
        run();
        state.PauseTiming();
        CloseStatStore();
        state.ResumeTiming();
    }
    state.counters["days"] = 365.25 * kYears;
    state.counters["file_bytes"] = double(FolderBytes(work.path()));
}

void BM_RecalculateFromOldestWeighIn(benchmark::State& state)
{
    TimeOverPristineCopies(state, [] { RecalculateEnergyEstimates(); });
}
BENCHMARK(BM_RecalculateFromOldestWeighIn)->Unit(benchmark::kMillisecond)->Iterations(5);

// The unavoidable part of that run: every energy record and weigh-in from the oldest weigh-in
// to today loaded, every energy record saved back unchanged, the store committed.
void BM_LoadSaveCommitWindow(benchmark::State& state)
{
    TimeOverPristineCopies(state, [] {
        const auto& weighIns = StatLists(TWeightStat::Kind);
        const double first = weighIns.front()->IDDate;
        const double today = DayNumber::Today();
        for (double day = first; day <= today; ++day) {
            benchmark::DoNotOptimize(FindWeighIn(day));
            GetCalStat(day).Parent->Save();
        }
        StatManager().CommitAll();
    });
}
BENCHMARK(BM_LoadSaveCommitWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

// Second runs in the same session (records in memory): each one must save nothing.
void BM_SecondRun(benchmark::State& state)
{
    QTemporaryDir work;
    CopyFolder(RecalculatedFolder(), work.path());
    OpenStatStore(work.path());
    RecalculateEnergyEstimates(); // loads what a run reads
    const auto before = Inodes(work.path());
    for (auto _ : state)
        RecalculateEnergyEstimates();
    state.counters["files_rewritten"] = double(Inodes(work.path()) != before);
    CloseStatStore();
}
BENCHMARK(BM_SecondRun)->Unit(benchmark::kMicrosecond);

// A second run right after login: the store just opened, records loaded as the run needs them.
void BM_SecondRunAfterOpening(benchmark::State& state)
{
    QTemporaryDir work;
    CopyFolder(RecalculatedFolder(), work.path());
    const auto before = Inodes(work.path());
    for (auto _ : state) {
        state.PauseTiming();
        OpenStatStore(work.path());
        state.ResumeTiming();
        RecalculateEnergyEstimates();
        state.PauseTiming();
        CloseStatStore();
        state.ResumeTiming();
    }
    state.counters["files_rewritten"] = double(Inodes(work.path()) != before);
}
BENCHMARK(BM_SecondRunAfterOpening)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
