// The energy model's recalculation at the scale of one user's five years: a daily energy
// record (food every day, two activities) and a weekly weigh-in. A full run from the oldest
// weigh-in is set against the bare cost of its commit, one durable write of the same files'
// bytes; a second run must save nothing.
#include "energy/CalorieStat.h"
#include "energy/EnergyRecalc.h"
#include "energy/EnergyStatKinds.h"
#include "energy/WeightStat.h"
#include "shell/UsersData.h"
#include "storage/DayNumber.h"
#include "storage/PData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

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

void BM_RecalculateFromOldestWeighIn(benchmark::State& state)
{
    const QString pristine = PristineFolder();
    QTemporaryDir work;
    qint64 bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CopyFolder(pristine, work.path());
        OpenStatStore(work.path());
        state.ResumeTiming();
        RecalculateEnergyEstimates();
        state.PauseTiming();
        CloseStatStore();
        bytes = 0;
        for (const QString& name : QDir(work.path()).entryList(QDir::Files))
            bytes += QFile(QDir(work.path()).filePath(name)).size();
        state.ResumeTiming();
    }
    state.counters["days"] = 365.25 * kYears;
    state.counters["file_bytes"] = double(bytes);
}
BENCHMARK(BM_RecalculateFromOldestWeighIn)->Unit(benchmark::kMillisecond)->Iterations(5);

// The bare cost of the run's commit: the same files' bytes written once, each durably (synced,
// renamed over the old one, folder synced), as a commit writes them.
void BM_WriteSameFilesOnce(benchmark::State& state)
{
    const QString source = RecalculatedFolder();
    std::vector<std::pair<QString, QByteArray>> files;
    for (const QString& name : QDir(source).entryList({QStringLiteral("PS*.dat")}, QDir::Files)) {
        QFile in(QDir(source).filePath(name));
        in.open(QIODevice::ReadOnly);
        files.emplace_back(name, in.readAll());
    }
    QTemporaryDir work;
    const QByteArray folder = QFile::encodeName(work.path());
    for (auto _ : state) {
        for (const auto& [name, bytes] : files) {
            const QByteArray target = QFile::encodeName(QDir(work.path()).filePath(name));
            const QByteArray temporary = target + "tmp";
            const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || ::write(fd, bytes.constData(), std::size_t(bytes.size())) != bytes.size())
                state.SkipWithError("cannot write");
            ::fsync(fd);
            ::close(fd);
            ::rename(temporary.constData(), target.constData());
            const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
            ::fsync(dir);
            ::close(dir);
        }
    }
    state.counters["files"] = double(files.size());
}
BENCHMARK(BM_WriteSameFilesOnce)->Unit(benchmark::kMillisecond);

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
