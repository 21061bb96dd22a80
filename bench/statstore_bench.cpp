// The statistics store at the scale of one user's ten years: a daily energy record with two
// activities, a weekly weigh-in and three workouts a week. Each operation is set against the
// bare cost it stands on: opening against reading the record headers alone, a commit against
// one durable copy of the file's bytes.
#include "storage/DayNumber.h"
#include "storage/PData.h"
#include "storage/XMLData.h"
#include "storage/XMLDatabase.h"
#include "storage/XMLUtil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A payload that keeps its tree as it is: the stand-in for the real payload classes.
class TTreeStat : public TDBD {
public:
    using TDBD::TDBD;
    // The payload keeps whatever X.Clone() returns as its Tree, and CopyToXML hands out
    // Tree->Clone() so that Tree stays owned here. CopyToXML dereferences Tree, so a stat must be
    // given a tree before it is saved, as the add lambda in UserFolder does.
    void CopyFromXML(const XMLNode& X) override { Tree = X.Clone(); }
    std::unique_ptr<XMLNode> CopyToXML() const override { return Tree->Clone(); }
    std::unique_ptr<XMLNode> Tree;
};

// Factory registered in UserFolder for kinds 111, 112 and 120; the new payload gets the parent
// container it is called with.
std::unique_ptr<TDBD> NewTreeStat(TDBC* parent) { return std::make_unique<TTreeStat>(parent); }

// Eleven numeric attributes of 1500 + day % 97 + i * 0.25, so they vary with the day (day % 97 = 3
// gives RMR 1503, DPA 1503.25 … FAT 1505.5), plus two activity children.
std::unique_ptr<XMLNode> DailyEnergy(int day)
{
    auto node = std::make_unique<XMLNode>(QStringLiteral("CS"));
    const char* keys[] = {"RMR", "DPA", "TEF", "EE", "CI", "PW", "AF", "EPK", "CARB", "PROT", "FAT"};
    for (int i = 0; i < 11; ++i)
        node->AddAttrF(QString::fromLatin1(keys[i]), 1500.0 + day % 97 + i * 0.25);
    for (int i = 0; i < 2; ++i) {
        XMLNode* activity = node->AddNode(QStringLiteral("SECE"));
        activity->AddAttrI(QStringLiteral("ID"), 100 + i);
        activity->AddAttrF(QStringLiteral("MIN"), 30 + i * 15);
        activity->AddAttrF(QStringLiteral("KCAL"), 210.5 + i);
        activity->AddAttrF(QStringLiteral("MET"), 6.0 + i);
        activity->AddAttr(QStringLiteral("N"), i ? QStringLiteral("Cycling, leisure") : QStringLiteral("Walking, brisk"));
    }
    return node;
}

std::unique_ptr<XMLNode> WeighIn(int day)
{
    auto node = std::make_unique<XMLNode>(QStringLiteral("WS"));
    // % and * bind left to right, so W is 82.0 - (day % 50) * 0.1, from 82.0 down to 77.1 at day %
    // 50 = 49.
    node->AddAttrF(QStringLiteral("W"), 82.0 - day % 50 * 0.1);
    node->AddAttrF(QStringLiteral("BF"), 21.5);
    return node;
}

// One workout of five exercise rows (D 21 to 25) with three sets each, 15 sets in all; the set
// weights run from "40 kg" to "60 kg" by row.
std::unique_ptr<XMLNode> Workout(int day)
{
    auto node = std::make_unique<XMLNode>(QStringLiteral("WW"));
    XMLNode* workout = node->AddNode(QStringLiteral("W"));
    workout->AddAttr(QStringLiteral("N"), QStringLiteral("Upper body %1").arg(day % 3));
    for (int e = 0; e < 5; ++e) {
        XMLNode* row = workout->AddNode(QStringLiteral("E"));
        row->AddAttrI(QStringLiteral("D"), 21 + e);
        for (int s = 0; s < 3; ++s) {
            XMLNode* set = row->AddNode(QStringLiteral("S"));
            set->AddAttrI(QStringLiteral("R"), 8 + s);
            set->AddAttr(QStringLiteral("W"), QStringLiteral("%1 kg").arg(40 + 5 * e));
        }
    }
    return node;
}

// The user's folder, written once for the whole run.
QString UserFolder()
{
    // Both statics are initialised on first call only, so the store is written once and the folder
    // stays on disk for the whole run.
    static QTemporaryDir folder;
    static const bool written = [] {
        // Kinds 111, 112 and 120 hold the weigh-ins, daily energy and workouts written below.
        for (int kind : {111, 112, 120})
            RegisterStatKind(kind, NewTreeStat);
        OpenStatStore(folder.path());
        // 2010-01-01 to 2019-12-31 inclusive is 3652 days, the range BM_FindStatOfARandomDay draws
        // from.
        const int first = int(DayNumber::FromDate(QDate(2010, 1, 1)));
        const int last = int(DayNumber::FromDate(QDate(2019, 12, 31)));
        const auto add = [](int kind, int day, std::unique_ptr<XMLNode> tree) {
            auto stat = std::make_unique<TTreeStat>(nullptr);
            stat->Tree = std::move(tree);
            AddStat(std::move(stat), kind, day)->Save();
        };
        // Every day gets an energy record; each seven days get one weigh-in (day % 7 == 0) and
        // three workouts (remainders 1, 3 and 5).
        for (int day = first; day <= last; ++day) {
            add(112, day, DailyEnergy(day));
            if (day % 7 == 0)
                add(111, day, WeighIn(day));
            if (day % 7 == 1 || day % 7 == 3 || day % 7 == 5)
                add(120, day, Workout(day));
        }
        // Closed so that each benchmark opens the store from its files.
        CloseStatStore();
        return true;
    }();
    Q_UNUSED(written);
    return folder.path();
}

// The bare cost of opening: find the files and read every record header, keeping nothing.
void BM_ReadRecordHeadersOnly(benchmark::State& state)
{
    const QString folderPath = UserFolder();
    qint64 records = 0;
    for (auto _ : state) {
        const QDir folder(folderPath);
        records = 0;
        // Period files matching PS*.dat, in name order; the count in records is reset per
        // iteration, so the counter reports one pass over all files.
        for (const QString& name : folder.entryList({QStringLiteral("PS*.dat")}, QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(name));
            if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
                state.SkipWithError("cannot open");
            const qint64 size = file.size();
            const uchar* bytes = file.map(0, size);
            qint64 sum = 0;
            // The walk reads each record header as a qint32 at offset 0, a qint64 at 4 and the
            // body length as a qint32 at 12; the next header starts after the header plus that
            // length. It stops once fewer bytes than a full header remain.
            for (qint64 at = kXMLDBFileHeaderSize; at + kXMLDBRecordHeaderSize <= size; ++records) {
                // Summing the two header fields gives the loop a result that DoNotOptimize keeps
                // alive.
                sum += qFromLittleEndian<qint32>(bytes + at) + qFromLittleEndian<qint64>(bytes + at + 4);
                at += kXMLDBRecordHeaderSize + qFromLittleEndian<qint32>(bytes + at + 12);
            }
            benchmark::DoNotOptimize(sum);
        }
    }
    state.counters["records"] = double(records);
}
BENCHMARK(BM_ReadRecordHeadersOnly)->Unit(benchmark::kMicrosecond);

void BM_OpenStatStore(benchmark::State& state)
{
    const QString folder = UserFolder();
    // Only the open is timed; closing is paused out so that each iteration starts from an unopened
    // store.
    for (auto _ : state) {
        OpenStatStore(folder);
        state.PauseTiming();
        CloseStatStore();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenStatStore)->Unit(benchmark::kMicrosecond);

void BM_FindStatOfARandomDay(benchmark::State& state)
{
    OpenStatStore(UserFolder());
    const int first = int(DayNumber::FromDate(QDate(2010, 1, 1)));
    QRandomGenerator random(42);
    std::vector<double> days(4096);
    // Fixed seed 42, so every run draws the same 4096 days; the + 0.5 puts each lookup at midday
    // of a day in [first, first + 3651], and every such day was given a kind-112 record.
    for (double& day : days)
        day = first + random.bounded(3652) + 0.5;
    std::size_t i = 0;
    // The days are cycled by i % 4096, so drawing them is not timed.
    for (auto _ : state)
        benchmark::DoNotOptimize(FindStat(112, days[i++ % days.size()]));
    CloseStatStore();
}
BENCHMARK(BM_FindStatOfARandomDay);

// A period file in the middle of the ten years, full: about 190 records.
double DayInAFullPeriod() { return DayNumber::FromDate(QDate(2015, 6, 15)); }

void BM_CommitOneChangedRecord(benchmark::State& state)
{
    OpenStatStore(UserFolder());
    TDBC* record = FindStat(112, DayInAFullPeriod());
    // The cast holds because kind 112 was registered with NewTreeStat; the CI attribute is found
    // once and rewritten in place each iteration.
    record->Load();
    auto* stat = static_cast<TTreeStat*>(record->DBData.get());
    XMLAttr* changed = stat->Tree->FindAttr(u"CI");
    double value = 0;
    for (auto _ : state) {
        // ++value gives 1, 2, 3 … so each commit carries a changed value.
        changed->Value = XMLNumbers::FloatText(++value);
        record->Save();
        record->Commit();
    }
    // The size of the record's file after the last commit, for comparison with BM_CopyPeriodFile.
    state.counters["file_bytes"] = double(QFile(record->File().FileName()).size());
    CloseStatStore();
}
BENCHMARK(BM_CommitOneChangedRecord)->Unit(benchmark::kMicrosecond);

// The bare cost of a commit: the file's bytes copied once into a new file that replaces the old
// one durably (synced, renamed over it). With sync = 0 the copy stays in the page cache.
void BM_CopyPeriodFile(benchmark::State& state)
{
    // Arg(1) runs the durable path, Arg(0) only rewrites the temporary file, truncated each
    // iteration, with no rename.
    const bool sync = state.range(0) != 0;
    const QString source = QDir(UserFolder()).filePath(QStringLiteral("PS22015.dat"));
    const QString copy = QDir(UserFolder()).filePath(QStringLiteral("copy.bin"));
    const QString temporary = TemporaryFileName(copy);
    for (auto _ : state) {
        QFile in(source);
        QFile out(temporary);
        if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered) ||
            !out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            state.SkipWithError("cannot open");
        const QByteArray bytes = in.readAll();
        out.write(bytes);
        if (sync) {
            ::fsync(out.handle());
            out.close();
            ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(copy).constData());
            const int folder = ::open(QFile::encodeName(UserFolder()).constData(), O_RDONLY | O_DIRECTORY);
            ::fsync(folder);
            ::close(folder);
        }
    }
    state.counters["file_bytes"] = double(QFile(source).size());
}
// Registers two runs, with sync first.
BENCHMARK(BM_CopyPeriodFile)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
