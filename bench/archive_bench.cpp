// The backup archive of a data folder of 10 users with 5 years of diary each, set against
// `tar cf` of the same folder in the same run (the goal: within 1.5 times tar's time), and its
// verification against reading the archive file once.
//   build/bench/bench_archive
// The folder's shape follows what the program keeps: per user and year one file of each
// dated record kind (daily energy, food logs, workouts, weigh-ins, measurements, recovery),
// the user's login and settings files, and the shared dictionaries at the top. The contents
// are random bytes, as scrambled compressed files are to any reader.
#include "exchange/BackupArchive.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kUsers = 10;
constexpr int kYears = 5;

void WriteRandom(const QString& path, qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(quint32(qHash(path)));
    generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != size)
        std::abort();
}

struct Fixture {
    QTemporaryDir dir;
    QString data = dir.filePath(QStringLiteral("Brelvane"));
    QString archive = dir.filePath(QStringLiteral("backup.mlz"));
    QString tarFile = dir.filePath(QStringLiteral("backup.tar"));
    qint64 bytes = 0;
    int files = 0;

    void Add(const QString& path, qsizetype size)
    {
        WriteRandom(path, size);
        bytes += size;
        ++files;
    }

    Fixture()
    {
        QDir().mkpath(data);
        // The shared dictionaries: foods, user foods, recipes, food weights, menus, activities,
        // exercises, templates, strings and help.
        const std::pair<const char*, qsizetype> shared[] = {
            {"foods.dat", 4'200'000}, {"UF.DAT", 40'000}, {"RBOX.DAT", 60'000}, {"FW.DAT", 30'000},
            {"MENUS.DAT", 20'000},    {"SPORTS.DAT", 90'000}, {"GDDB.DAT", 150'000}, {"WT.DAT", 25'000},
            {"rs.dat", 80'000},       {"help.dat", 600'000}, {"UA.DAT", 2'000},    {"UPH.DAT", 500},
        };
        for (const auto& [name, size] : shared)
            Add(data + u'/' + QLatin1String(name), size);
        // A year of one user: the size of each dated record kind's file.
        const std::pair<const char*, qsizetype> yearly[] = {
            {"CS", 95'000}, {"FL", 210'000}, {"WO", 120'000}, {"BW", 6'000}, {"MS", 8'000}, {"RC", 5'000},
        };
        for (int user = 1; user <= kUsers; ++user) {
            const QString folder = data + QStringLiteral("/usr%1").arg(40000 + user * 731);
            QDir().mkpath(folder);
            Add(folder + QStringLiteral("/LI.DAT"), 300);
            Add(folder + QStringLiteral("/CI.DAT"), 400);
            Add(folder + QStringLiteral("/DM.DAT"), 2'000);
            for (int year = 2021; year < 2021 + kYears; ++year) {
                for (const auto& [kind, size] : yearly)
                    Add(folder + QStringLiteral("/%1%2.dat").arg(QLatin1String(kind)).arg(year), size);
            }
        }
    }
};

Fixture& Data()
{
    static Fixture fixture;
    return fixture;
}

void BM_Backup(benchmark::State& state)
{
    Fixture& f = Data();
    for (auto _ : state) {
        if (!CreateBackupArchive(f.archive, f.data) || !SealBackupArchive(f.archive))
            state.SkipWithError("backup failed");
    }
    state.SetBytesProcessed(state.iterations() * f.bytes);
    state.counters["files"] = f.files;
}
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the wizard does: the backup and then its test.
void BM_BackupAndTest(benchmark::State& state)
{
    Fixture& f = Data();
    for (auto _ : state) {
        if (!CreateBackupArchive(f.archive, f.data) || !SealBackupArchive(f.archive) || !TestBackupArchive(f.archive))
            state.SkipWithError("backup failed");
    }
    state.SetBytesProcessed(state.iterations() * f.bytes);
}
BENCHMARK(BM_BackupAndTest)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TarCf(benchmark::State& state)
{
    Fixture& f = Data();
    for (auto _ : state) {
        QFile::remove(f.tarFile);
        const int code = QProcess::execute(QStringLiteral("tar"), {QStringLiteral("cf"), f.tarFile, QStringLiteral("-C"),
                                                                   f.dir.path(), QStringLiteral("Brelvane")});
        if (code != 0)
            state.SkipWithError("tar failed");
    }
    state.SetBytesProcessed(state.iterations() * f.bytes);
}
BENCHMARK(BM_TarCf)->Unit(benchmark::kMillisecond)->UseRealTime();

// verify: the seal over the body and every entry checked.
void BM_Verify(benchmark::State& state)
{
    Fixture& f = Data();
    if (!CreateBackupArchive(f.archive, f.data) || !SealBackupArchive(f.archive))
        state.SkipWithError("backup failed");
    for (auto _ : state) {
        if (!TestBackupArchive(f.archive) || ReadBackupEntries(f.archive).isEmpty())
            state.SkipWithError("verify failed");
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(f.archive).size());
}
BENCHMARK(BM_Verify)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of any verification: the archive read once, in the same pieces.
void BM_ReadOnce(benchmark::State& state)
{
    Fixture& f = Data();
    if (!CreateBackupArchive(f.archive, f.data) || !SealBackupArchive(f.archive))
        state.SkipWithError("backup failed");
    QByteArray piece(kBackupCrcPiece, Qt::Uninitialized);
    for (auto _ : state) {
        QFile file(f.archive);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot open");
        qint64 total = 0;
        for (qint64 got; (got = file.read(piece.data(), piece.size())) > 0;)
            total += got;
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(f.archive).size());
}
BENCHMARK(BM_ReadOnce)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
