// brelvane-data import --kind workouts: each format's fixture read back through export --kind
// workouts day by day, a second import of the same file adding nothing, the exercise mapping and
// the new exercises listed, files of an unknown shape refused without a change, and an import
// killed part-way leaving the diary as it was or complete once it is opened again.
#include "DataToolRun.h"
#include "FolderSnapshot.h"
#include "KilledToolRun.h"
#include "SavedUser.h"
#include "TestDataFolder.h"

#include "training/DrillDB.h"
#include "training/TrainDB.h"
#include "training/WorkoutDocuments.h"
#include "training/import/RememberedExerciseMap.h"
#include "training/import/WorkoutImport.h"

#include "energy/CalorieStat.h"
#include "energy/EnergyStatKinds.h"
#include "shell/Configurator.h"
#include "shell/CsvRecords.h"
#include "shell/UsersData.h"
#include "storage/DBFManager.h"
#include "storage/DayNumber.h"
#include "storage/PData.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <cmath>
#include <iostream>
#include <map>

namespace {

// QStringLiteral needs a literal, so BRELVANE_TEST_DATA is joined to "/workouts/" as adjacent
// string literals before the file name is appended.
QString Fixture(const char* name)
{
    return QStringLiteral(BRELVANE_TEST_DATA "/workouts/") + QString::fromLatin1(name);
}

// One day's sums as the export lists them; the defaulted == lets whole day maps be compared with
// EXPECT_EQ.
struct TDayTotals {
    double Volume = 0;
    int Lifts = 0;
    bool operator==(const TDayTotals& other) const = default;
};

// Lets gtest print a mismatched day as "volume 2446, lifts 37" instead of its raw bytes.
void PrintTo(const TDayTotals& t, std::ostream* os) { *os << "volume " << t.Volume << ", lifts " << t.Lifts; }

using TDays = std::map<QString, TDayTotals>;

class WorkoutImportCommand : public ::testing::Test {
protected:
    // Every test starts from a reset data folder with a saved user and a dictionary of five
    // exercises, one for each measure the fixtures need.
    void SetUp() override
    {
        ResetDataFolder();
        RegisterEnergyStatKinds();
        RegisterTrainStatKinds();
        // The unit system and decimal character that the expected texts and numbers below are
        // written for.
        AppConfigurator().SetMetricSystem(msMetric);
        AppConfigurator().SetFloatingChar(u'.');
        user = SavedUser({.born = QDate(1980, 1, 1), .height = 175, .sex = sexMale});
        OpenDrillFile(TestDataFolder());
        LoadDrills();
        // The names the fixtures and map files point to; Push-Ups and Run stand for the reps-only
        // and the distance-and-time rows.
        for (const auto& [name, measure] : std::vector<std::pair<const char*, TDM>>{{"Squat", tdmWeight},
                                                                                    {"Bench Press", tdmWeight},
                                                                                    {"Deadlift", tdmWeight},
                                                                                    {"Push-Ups", tdmReps},
                                                                                    {"Run", tdmDistanceTime}}) {
            auto drill = std::make_unique<TDrill>();
            drill->Name = QString::fromLatin1(name);
            drill->DrillTDM = measure;
            SaveDrill(*drill);
            ActiveDrills().push_back(std::move(drill));
        }
        // The dictionary is saved to its file and then dropped from memory, so each tool run, a
        // process of its own, reads it from disk.
        CloseDrillFile();
        FreeDrills();
    }

    void TearDown() override
    {
        // The store is closed only if a test left it open, such as one that stopped between Open
        // and Close.
        if (IsStatStoreOpen())
            CloseStatStore();
        ClearCurrentUser();
        FreeDrills();
    }

    // The tests look into the store only between Open and Close, and run the tool only while it is
    // closed.
    void Open()
    {
        user.Login();
        OpenStatStore(user.UDir);
    }
    void Close()
    {
        CloseStatStore();
        ClearCurrentUser();
    }

    // Runs the data tool as "import --user Ann --kind workouts", then the case's options, with the
    // file last.
    static ToolRun Import(const QString& file, QStringList options = {})
    {
        return RunDataTool(QStringLiteral("import"), QStringList{QStringLiteral("--user"), QStringLiteral("Ann"),
                                                                 QStringLiteral("--kind"), QStringLiteral("workouts")} +
                                                         options + QStringList{file});
    }

    // The export's rows, the header first.
    static std::vector<TCsvRecord> ExportRows()
    {
        const ToolRun run =
            RunDataTool(QStringLiteral("export"), {QStringLiteral("--user"), QStringLiteral("Ann"),
                                                   QStringLiteral("--kind"), QStringLiteral("workouts")});
        // A failed export is reported but its rows are still read, so the test goes on to show
        // what it did print.
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return ReadCsvRecords(run.out).Records;
    }

    // Volume and lifts of each day the export lists.
    static TDays ExportedDays()
    {
        const std::vector<TCsvRecord> rows = ExportRows();
        TDays days;
        if (rows.empty())
            return days;
        // Columns are found by their header titles, so the sums below do not depend on the
        // export's column order.
        const QStringList& header = rows.front().Cells;
        const int date = int(header.indexOf(QStringLiteral("Date"))),
                  volume = int(header.indexOf(QStringLiteral("Volume"))),
                  lifts = int(header.indexOf(QStringLiteral("Lifts")));
        // Index 0 is the header; rows of one date add up, so a day whose rows hold volumes of 1200
        // and 1246 gives 2446.
        for (std::size_t i = 1; i < rows.size(); ++i) {
            TDayTotals& day = days[rows[i].Cell(date)];
            day.Volume += rows[i].Cell(volume).toDouble();
            day.Lifts += rows[i].Cell(lifts).toInt();
        }
        return days;
    }

    // The user saved in SetUp; Open logs it in and opens the store in its folder.
    TUser user;
};

struct TFormatCase {
    const char* File;
    // Placed between the fixed arguments and the file.
    QStringList Options;
    TDays Days;             // the file's volume (in its unit) and lifts per day, read by hand
    QStringList Problems;   // the rows listed as not read
    QStringList NewDrills;  // the exercises listed as added
    const char* WeightUnit; // of every weighted row
};

TEST_F(WorkoutImportCommand, EachFormatReadsBackDayByDayAndOnlyOnce)
{
    const std::vector<TFormatCase> cases = {
        {"strong.csv",
         {QStringLiteral("--unit"), QStringLiteral("kg"), QStringLiteral("--map"), Fixture("exercise-map.csv")},
         {{QStringLiteral("2024-03-04"), {2446, 37}},
          {QStringLiteral("2024-03-06"), {1900, 26}},
          {QStringLiteral("2024-03-08"), {0, 0}}},
         {QStringLiteral("line 6: \"abc\" is not a weight"),
          QStringLiteral("line 13: \"2024-02-31 07:00:00\" is not a date")},
         {QStringLiteral("Leg Extension (Machine) (weight and reps)"), QStringLiteral("Plank (time)")},
         "kg"},
        {"strong-semicolon-lb.csv",
         {},
         {{QStringLiteral("2023-11-20"), {2994.5, 13}}, {QStringLiteral("2023-11-22"), {2220, 12}}},
         {},
         {QStringLiteral("Chin Up (reps)"), QStringLiteral("Rowing Machine (distance and time)")},
         "lbs"},
        {"hevy.csv",
         {},
         {{QStringLiteral("2025-07-26"), {2365, 38}}, {QStringLiteral("2025-07-27"), {0, 0}}},
         {QStringLiteral("line 6: \"abc\" is not a weight"),
          QStringLiteral("line 10: \"32 Jul 2025, 07:00\" is not a date and time")},
         {QStringLiteral("Lat Pulldown (Cable) (weight and reps)"), QStringLiteral("Running (distance and time)")},
         "kg"},
        {"fitnotes-lb.csv",
         {QStringLiteral("--format"), QStringLiteral("fitnotes")},
         {{QStringLiteral("2025-01-10"), {4240, 40}}, {QStringLiteral("2025-01-12"), {925, 5}}},
         {QStringLiteral("line 8: \"abc\" is not a weight"), QStringLiteral("line 9: \"2025-13-01\" is not a date")},
         {QStringLiteral("Flat Barbell Bench Press (weight and reps)"),
          QStringLiteral("Dumbbell Curl (weight and reps)"), QStringLiteral("Treadmill (distance and time)")},
         "lbs"},
    };
    // SetUp is called again for each format, so every case begins from an empty diary and the same
    // five exercises.
    for (const TFormatCase& c : cases) {
        SCOPED_TRACE(c.File);
        SetUp();
        const ToolRun first = Import(Fixture(c.File), c.Options);
        ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
        // The count of workouts is the count of days, so each case's file holds one workout per
        // day.
        EXPECT_TRUE(first.out.contains(QStringLiteral("%1 workouts with").arg(c.Days.size())))
            << first.out.toStdString();
        // The count of unread rows is checked only when the case expects some.
        EXPECT_TRUE(first.out.contains(QStringLiteral("%1 row(s) not read").arg(c.Problems.size())) ||
                    c.Problems.isEmpty())
            << first.out.toStdString();
        for (const QString& problem : c.Problems)
            EXPECT_TRUE(first.out.contains(problem)) << problem.toStdString() << "\n" << first.out.toStdString();
        EXPECT_TRUE(first.out.contains(QStringLiteral("%1 new exercise(s) added").arg(c.NewDrills.size())))
            << first.out.toStdString();
        for (const QString& drill : c.NewDrills)
            EXPECT_TRUE(first.out.contains(QStringLiteral("  ") + drill + u'\n')) << drill.toStdString();

        EXPECT_EQ(ExportedDays(), c.Days);
        const std::vector<TCsvRecord> rows = ExportRows();
        // Only rows with a unit are checked, so rows of reps-only or distance-and-time exercises
        // pass whatever they hold.
        const int unit = int(rows.front().Cells.indexOf(QStringLiteral("Weight unit")));
        for (std::size_t i = 1; i < rows.size(); ++i) {
            if (!rows[i].Cell(unit).isEmpty()) {
                EXPECT_EQ(rows[i].Cell(unit), QLatin1String(c.WeightUnit)) << rows[i].Text.toStdString();
            }
        }

        // Taken after the first import: importing the same file again must find every workout
        // already there, add no exercise and leave the snapshot as it was.
        const auto imported = Snapshot(TestDataFolder());
        const ToolRun second = Import(Fixture(c.File), c.Options);
        ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
        EXPECT_TRUE(
            second.out.contains(QStringLiteral("no workouts added, %1 already in the diary").arg(c.Days.size())))
            << second.out.toStdString();
        EXPECT_FALSE(second.out.contains(QLatin1String("new exercise"))) << second.out.toStdString();
        EXPECT_EQ(Snapshot(TestDataFolder()), imported);
    }
}

// The log as the editor would have saved it, beside the day's own log, with its energy entry.
TEST_F(WorkoutImportCommand, ImportedLogJoinsTheDayWithItsEnergyEntry)
{
    const double day = DayNumber::FromDate(QDate(2024, 3, 4));
    // A log saved the editor's way first, at 0.75 of the day, so the imported log must join the
    // day beside it and not replace it.
    Open();
    TWorkout own;
    own.Name = QStringLiteral("Own log");
    own.WDate = day;
    own.TOD = 0.75;
    double date = -1;
    int index = -1;
    StoreWorkoutLog(own, date, index);
    Close();

    // strong.csv needs --unit, as the refusals below show; no map is given, so its exercises are
    // matched or added by the import itself.
    ASSERT_EQ(Import(Fixture("strong.csv"), {QStringLiteral("--unit"), QStringLiteral("kg")}).exitCode, 0);
    Open();
    // Read from disk again because the import, in its own process, added exercises such as Leg
    // Extension (Machine) that FindDrill below must name.
    ReadDrillDictionary(TestDataFolder());
    TDBC* record = FindStat(TWWrapper::Kind, day);
    ASSERT_NE(record, nullptr);
    record->Load();
    const auto& logs = dynamic_cast<TWWrapper&>(*record->DBData).WList;
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0]->Name, QStringLiteral("Own log"));
    const TWorkout& w = *logs[1];
    EXPECT_EQ(w.Name, QStringLiteral("Leg Day"));
    // 07:30 as a fraction of the day, stored as a double, so it is compared with a tolerance.
    EXPECT_NEAR(w.TOD, 7.5 / 24, 1e-6);
    EXPECT_EQ(w.Duration, 65);
    EXPECT_EQ(w.Notes, QStringLiteral("Felt strong"));
    EXPECT_GT(w.MET, 0);
    // Warm-up section, its squat row marked warm-up (the "(w)"), then the work: two equal squat
    // sets in one row, the third apart for its RPE, the leg extension that read.
    QStringList rows;
    // Sections become "[name]" and sets become "name weight x reps x sets notes" with " (w)" for a
    // warm-up; trimmed drops the trailing space when there are no notes.
    for (const auto& r : w.WSets) {
        if (const auto* s = dynamic_cast<const TWSection*>(r.get())) {
            rows << QStringLiteral("[%1]").arg(s->Name);
        } else {
            const auto& set = static_cast<const TDrillSet&>(*r);
            rows << QStringLiteral("%1 %2x%3x%4 %5")
                        .arg(FindDrill(set.WDrillID)->Name, set.WWeight.Quant, set.WReps)
                        .arg(set.WSets)
                        .arg(set.WNotes)
                        .trimmed() +
                    (set.WWarmUp ? QStringLiteral(" (w)") : QString());
        }
    }
    EXPECT_EQ(rows,
              (QStringList{QStringLiteral("[Warm-up]"), QStringLiteral("Squat 40x10x1 (w)"), QStringLiteral("[Work sets]"),
                           QStringLiteral("Squat 100x5x2"), QStringLiteral("Squat 100x5x1 RPE 8"),
                           QStringLiteral("Leg Extension (Machine) 45.5x12x1")}));
    EXPECT_TRUE(WorkoutEntriesConsistent(day));
    TDBC* energy = FindStat(TCalStat::Kind, day);
    ASSERT_NE(energy, nullptr);
    energy->Load();
    const auto& entries = dynamic_cast<TCalStat&>(*energy->DBData).SECE;
    // One entry for each log of the day; the imported log's entry comes second and carries its
    // name, duration and MET.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].secName, QStringLiteral("Leg Day"));
    EXPECT_EQ(entries[1].secDUR, 65);
    EXPECT_EQ(entries[1].secMET, w.MET);
    Close();
}

// The exercises chosen in an earlier import of the program (in the editor) are used again; a
// --map line wins over them.
TEST_F(WorkoutImportCommand, RememberedChoicesAreUsedUnlessTheMapSaysOtherwise)
{
    // Loaded only to turn names into ids for the remembered choices; FreeDrills below drops it
    // before the tool runs.
    ReadDrillDictionary(TestDataFolder());
    const auto id = [](const char* name) {
        for (const auto& d : ActiveDrills())
            if (d->Name == QLatin1String(name))
                return d->DID;
        ADD_FAILURE() << name;
        return -1;
    };
    Open();
    // Running goes to Run and Push Up to Squat; Bench Press (Barbell) is remembered as Deadlift,
    // but the map written below sends it to Bench Press, so no Deadlift shows up in the export.
    RememberExerciseChoices(TWorkoutFormat::Hevy, {{QStringLiteral("Running"), id("Run")},
                                                   {QStringLiteral("Bench Press (Barbell)"), id("Deadlift")},
                                                   {QStringLiteral("Push Up"), id("Squat")}});
    // Another program's choices play no part.
    RememberExerciseChoices(TWorkoutFormat::Strong, {{QStringLiteral("Lat Pulldown (Cable)"), id("Squat")}});
    Close();
    FreeDrills();
    // The process id in the name keeps separate test runs from sharing one map file.
    const QString map =
        QDir::temp().filePath(QStringLiteral("brelvane-map-%1.csv").arg(QCoreApplication::applicationPid()));
    {
        QFile f(map);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("Bench Press (Barbell),Bench Press\n");
    }
    const ToolRun run = Import(Fixture("hevy.csv"), {QStringLiteral("--map"), map});
    QFile::remove(map);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("1 new exercise(s) added to the dictionary:\n  Lat Pulldown (Cable)")))
        << run.out.toStdString();

    // The distinct exercise names of the export, sorted, to compare with the expected four.
    const std::vector<TCsvRecord> rows = ExportRows();
    const int exercise = int(rows.front().Cells.indexOf(QStringLiteral("Exercise")));
    QStringList names;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        if (!names.contains(rows[i].Cell(exercise)))
            names << rows[i].Cell(exercise);
    }
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Bench Press"), QStringLiteral("Lat Pulldown (Cable)"),
                                  QStringLiteral("Run"), QStringLiteral("Squat")}));
}

// Each refusal gives exit 1 for a file or map that cannot be used and 2 for a usage error such as
// a missing unit or an unknown option value.
TEST_F(WorkoutImportCommand, RefusedFilesChangeNothing)
{
    const QString path =
        QDir::temp().filePath(QStringLiteral("brelvane-workouts-%1.csv").arg(QCoreApplication::applicationPid()));
    const QString badMap = path + QStringLiteral(".map");
    const auto write = [](const QString& file, const char* text) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    };
    // Columns that match no export the tool knows, so it is refused by its header alone.
    write(path, "Date,Weight (kg)\n2024-03-04,80\n");
    write(badMap, "From,To\nRunning,Jogging in place\n");
    const auto untouched = Snapshot(TestDataFolder());
    const struct {
        QString File;
        QStringList Options;
        int Exit;
        const char* Says;
    } refusals[] = {
        {path, {}, 1, "is not that of a Strong, Hevy or FitNotes export"},
        {Fixture("strong-semicolon-lb.csv"),
         {QStringLiteral("--format"), QStringLiteral("hevy")},
         1,
         "is not that of a hevy export"},
        {Fixture("strong.csv"), {}, 2, "give the unit"},
        {Fixture("strong.csv"),
         {QStringLiteral("--unit"), QStringLiteral("kg"), QStringLiteral("--map"), badMap},
         1,
         "line 2: \"Jogging in place\" is not an exercise"},
        {Fixture("hevy.csv"), {QStringLiteral("--format"), QStringLiteral("myfitnesspal")}, 2, "usage"},
        {Fixture("hevy.csv"), {QStringLiteral("--existing"), QStringLiteral("keep")}, 2, "usage"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.Says);
        const ToolRun run = Import(r.File, r.Options);
        EXPECT_EQ(run.exitCode, r.Exit);
        EXPECT_TRUE(run.err.contains(QLatin1String(r.Says))) << run.err.toStdString();
        // Compared after every refusal, so a refusal that wrote anything fails in its own case.
        EXPECT_EQ(Snapshot(TestDataFolder()), untouched);
    }
    QFile::remove(path);
    QFile::remove(badMap);
}

// Every log of the diary as "date time name rows", as the next login finds them.
QStringList StoredLogs()
{
    // Completes an interrupted import first, as a login would, so the list is what the next login
    // finds.
    FinishInterruptedWorkoutImport();
    QStringList logs;
    // Each log reads "day number, time of day, name, row count": a log at 0.25 of day d with no
    // rows gives "d 0.25 name 0".
    for (const auto& record : StatLists(TWWrapper::Kind)) {
        record->Load();
        for (const auto& w : dynamic_cast<TWWrapper&>(*record->DBData).WList)
            logs << QStringLiteral("%1 %2 %3 %4").arg(record->IDDate).arg(w->TOD).arg(w->Name).arg(w->WSets.size());
    }
    return logs;
}

// An import cut short once its change of the store was made (its note written, its files
// not yet renamed): the next import (or login) finds the change finished, recalculates, and
// adds nothing twice.
TEST_F(WorkoutImportCommand, InterruptedImportIsCompletedFromItsNote)
{
    const double day = DayNumber::FromDate(QDate(2024, 5, 2));
    const QString note = QDir(user.UDir).filePath(TDBFManager::ChangeNoteName);
    Open();
    TWorkout stored;
    stored.Name = QStringLiteral("Committed before the stop");
    stored.WDate = day;
    stored.TOD = 0.25;
    TWorkout missing = stored;
    missing.Name = QStringLiteral("Made by the stopped import");
    double date = -1;
    int index = -1;
    StoreWorkoutLog(stored, date, index);
    // The second log is only appended, then the change is prepared, which writes the note and the
    // prepared files.
    AppendWorkoutLog(missing);
    StatManager().PrepareChange(kWorkoutImportChange);
    // What a stop right after the note leaves behind: the files as they were, the prepared
    // files and the note.
    const QString stopped = TestDataFolder() + QStringLiteral("stopped-user");
    // Copied between PrepareChange and FinishChange and put back after Close, so the folder looks
    // as if the process stopped right after writing the note.
    CopyFolder(user.UDir, stopped);
    StatManager().FinishChange();
    StatManager().EndChange();
    Close();
    CopyFolder(stopped, user.UDir);
    ASSERT_TRUE(QFile::exists(note));

    // The next import must finish the stopped change before doing its own work.
    const ToolRun run = Import(Fixture("hevy.csv"));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(
        run.out.startsWith(QLatin1String("An import of workouts that had been interrupted was completed first.")))
        << run.out.toStdString();
    EXPECT_FALSE(QFile::exists(note));
    // Neither the note nor any file ending in "new" is left once the change is finished.
    EXPECT_TRUE(QDir(user.UDir).entryList({QStringLiteral("*new")}).isEmpty());
    Open();
    const QStringList logs = StoredLogs();
    // Both logs of the stopped change appear exactly once; the other two of the four come from
    // hevy.csv's two days.
    EXPECT_EQ(logs.filter(QStringLiteral("stop")),
              (QStringList{QStringLiteral("%1 0.25 Committed before the stop 0").arg(day),
                           QStringLiteral("%1 0.25 Made by the stopped import 0").arg(day)}));
    EXPECT_EQ(logs.size(), 4);
    Close();
}

// Three years of workouts (nine statistics files), the tool killed at several moments of its
// work: what the next login finds is the diary as it was or the whole import.
TEST_F(WorkoutImportCommand, KilledImportLeavesTheDiaryAsItWasOrComplete)
{
    // An export built by hand: workouts on Monday, Wednesday and Friday for three years from
    // Monday 4 January 2021, each with six squat sets and then six bench sets, weights 60 to 75 kg
    // in steps of 5 and 5 to 7 reps.
    QString text = QStringLiteral("Date,Workout Name,Duration,Exercise Name,Set Order,Weight,Reps,Distance,Seconds,"
                                  "Notes,Workout Notes,RPE\n");
    const QDate first(2021, 1, 4);
    int workouts = 0;
    // Friday jumps three days to Monday, and any other day jumps two.
    for (QDate date = first; date < first.addYears(3); date = date.addDays(date.dayOfWeek() == 5 ? 3 : 2)) {
        ++workouts;
        for (int set = 0; set < 12; ++set)
            text +=
                QStringLiteral("%1 18:00:00,Session,1h,%2,%3,%4,%5,0,0,,,\n")
                    .arg(date.toString(Qt::ISODate), set < 6 ? QStringLiteral("Squat") : QStringLiteral("Bench Press"))
                    .arg(set % 6 + 1)
                    .arg(60 + set % 4 * 5)
                    .arg(5 + set % 3);
    }
    const QString file = QDir(TestDataFolder()).filePath(QStringLiteral("big.csv"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.toUtf8());
    }
    const QString saved = TestDataFolder() + QStringLiteral("saved-user");
    // The user folder before any import, restored before each killed run.
    CopyFolder(user.UDir, saved);

    QElapsedTimer run;
    run.start();
    // The time of a whole import, over which the kill moments are spread.
    const ToolRun whole = Import(file, {QStringLiteral("--unit"), QStringLiteral("kg")});
    const qint64 duration = run.elapsed();
    ASSERT_EQ(whole.exitCode, 0) << whole.err.toStdString();
    Open();
    // The full diary, which each killed run must match unless it left the diary empty.
    const QStringList complete = StoredLogs();
    Close();
    ASSERT_EQ(complete.size(), workouts);

    const QString note = QDir(user.UDir).filePath(TDBFManager::ChangeNoteName);
    int unchanged = 0, completed = 0, completedAtLogin = 0;
    for (const TKillMoment& moment : KillMoments(duration, 20, 15)) {
        SCOPED_TRACE(moment.Text());
        CopyFolder(saved, user.UDir);
        // The returned flag says whether the kill left the change note; StoredLogs then finishes
        // that change, as a login would.
        const bool noteLeft = RunDataToolKilled(
            {QStringLiteral("import"), QStringLiteral("--user"), QStringLiteral("Ann"), QStringLiteral("--kind"),
             QStringLiteral("workouts"), QStringLiteral("--unit"), QStringLiteral("kg"), file},
            note, moment);
        Open();
        const QStringList after = StoredLogs();
        Close();
        // The saved folder has no logs, so an empty list means the diary is unchanged; a full
        // match counts as completed at login if the note was left, and as completed by the tool
        // otherwise.
        if (after.isEmpty())
            ++unchanged;
        else if (after == complete)
            ++(noteLeft ? completedAtLogin : completed);
        else
            ADD_FAILURE() << "a diary neither as it was nor complete: " << after.size() << " workouts";
        // By the time StoredLogs has run, no note may remain.
        EXPECT_FALSE(QFile::exists(note));
    }
    // The three counts are only printed, to show which moments the kills hit; they are not
    // checked.
    std::cout << "killed imports (" << workouts << " workouts, " << duration << " ms whole): " << unchanged
              << " unchanged, " << completedAtLogin << " completed at login, " << completed
              << " complete before the kill\n";
}

} // namespace
