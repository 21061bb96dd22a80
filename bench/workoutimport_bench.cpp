// Five years of a Strong export (one row per set, about 40,000 sets over twelve exercises) imported
// as the import command does it: the text read, the names matched against the dictionary, the
// workout logs made and stored into a fresh user's store with its change note, the commit and the
// recalculation. It is set against the work no import can avoid, done the same way in the same
// run: the same logs, made beforehand, appended to their days (workout record and energy entry,
// as the editor's save does) in a fresh store and committed. The ratio of the medians is printed
// at the end; the import's pieces are counters of its benchmark.
//   build/bench/bench_workoutimport --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
#include "training/DrillDB.h"
#include "training/TrainDB.h"
#include "training/WorkoutDocuments.h"
#include "training/import/ExerciseMatching.h"
#include "training/import/RememberedExerciseMap.h"
#include "training/import/WorkoutFileReader.h"
#include "training/import/WorkoutImport.h"

#include "energy/EnergyStatKinds.h"
#include "shell/Configurator.h"
#include "shell/UsersData.h"
#include "storage/DayNumber.h"
#include "storage/PData.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

const QDate kFirstDay(2020, 1, 6); // a Monday
constexpr int kWeeks = 5 * 52;

// How an exercise of the dictionary is measured and how the export names it.
struct TBenchExercise {
    const char* DictionaryName;
    const char* FileName;
    TDM Measure;
    double StartKg; // the first working weight; the lifter adds a little every month
};

const std::vector<TBenchExercise>& Exercises()
{
    static const std::vector<TBenchExercise> list{
        {"Squat", "Squat (Barbell)", tdmWeight, 80},
        {"Bench Press", "Bench Press (Barbell)", tdmWeight, 60},
        {"Deadlift", "Deadlift (Barbell)", tdmWeight, 100},
        {"Overhead Press", "Overhead Press (Barbell)", tdmWeight, 40},
        {"Bent Over Row", "Bent Over Row (Barbell)", tdmWeight, 55},
        {"Leg Press", "Leg Press (Machine)", tdmWeight, 120},
        {"Lunge", "Lunge (Dumbbell)", tdmWeight, 16},
        {"Bicep Curl", "Bicep Curl (Dumbbell)", tdmWeight, 12},
        {"Pull-Ups", "Pull Up", tdmReps, 0},
        {"Push-Ups", "Push Up", tdmReps, 0},
        {"Plank", "Plank", tdmTime, 0},
        {"Running", "Running", tdmDistanceTime, 0},
    };
    return list;
}

// Three programs in turn, seven exercises each (indices into Exercises()).
const int kPrograms[3][7] = {{0, 1, 4, 7, 5, 9, 10}, {2, 3, 8, 6, 7, 9, 11}, {5, 1, 4, 3, 6, 8, 10}};
const char* const kProgramNames[3] = {"Day A", "Day B", "Day C"};

// The rows of one exercise in a workout: warm-ups, then six working sets, the last ones often
// identical (so that rows share a set count as a person would type them).
void WriteSets(QString& csv, const QString& head, const QString& tail, const TBenchExercise& e, int session,
               int week)
{
    const QString name = QString::fromLatin1(e.FileName);
    auto row = [&](const QString& order, double kg, int reps, double km, int seconds, const QString& rpe) {
        csv += head + name + u',' + order + u',' + QString::number(kg) + u',' + QString::number(reps) + u',' +
               QString::number(km) + u',' + QString::number(seconds) + u',' + tail + u',' + rpe + u'\n';
    };
    switch (e.Measure) {
    case tdmWeight: {
        const double work = e.StartKg + 2.5 * (week / 4) * (e.StartKg >= 40 ? 1 : 0.2);
        row(QStringLiteral("W"), std::max(20.0, work * 0.5), 10, 0, 0, {});
        if (e.StartKg >= 60)
            row(QStringLiteral("W"), work * 0.75, 5, 0, 0, {});
        for (int set = 1; set <= 6; ++set) {
            const bool heavy = set >= 3;
            const int reps = heavy ? 5 : 8 - (session + set) % 2;
            row(set == 6 && session % 5 == 0 ? QStringLiteral("F") : QString::number(set), heavy ? work : work * 0.9,
                reps, 0, 0, set == 6 ? QString::number(7 + session % 3) : QString());
        }
        break;
    }
    case tdmReps:
        for (int set = 1; set <= 6; ++set)
            row(QString::number(set), 0, 8 + week / 26 - set / 3, 0, 0, {});
        break;
    case tdmTime:
        for (int set = 1; set <= 4; ++set)
            row(QString::number(set), 0, 0, 0, 45 + 15 * (week / 20) + 5 * (set % 2), {});
        break;
    default:
        row(QStringLiteral("1"), 0, 0, 3.0 + 0.5 * (session % 4), 1080 + 60 * (session % 4), {});
        break;
    }
}

// The export: Monday, Wednesday and Friday every week, Saturday every other week.
QString StrongExport()
{
    QString csv =
        QStringLiteral("Date,Workout Name,Duration,Exercise Name,Set Order,Weight,Reps,Distance,Seconds,Notes,"
                       "Workout Notes,RPE\n");
    int session = 0;
    for (int week = 0; week < kWeeks; ++week) {
        for (int weekday : {0, 2, 4, 5}) {
            if (weekday == 5 && week % 2)
                continue;
            const QDate day = kFirstDay.addDays(7 * week + weekday);
            const int program = session % 3;
            const QString time = weekday == 5 ? QStringLiteral("09:15:00") : QStringLiteral("18:30:00");
            const QString duration = session % 4 ? QStringLiteral("1h 5m") : QStringLiteral("55m");
            const QString head = day.toString(Qt::ISODate) + u' ' + time + u',' +
                                 QString::fromLatin1(kProgramNames[program]) + u',' + duration + u',';
            const QString tail = session % 7 == 0 ? QStringLiteral(",Slept badly") : QStringLiteral(",");
            for (int exercise : kPrograms[program])
                WriteSets(csv, head, tail, Exercises()[std::size_t(exercise)], session, week);
            ++session;
        }
    }
    return csv;
}

const QString& ExportText()
{
    static const QString text = StrongExport();
    return text;
}

TUser& BenchUser()
{
    static TUser user;
    user.UName = QStringLiteral("Bench");
    user.UBirthDate = DayNumber::FromDate(QDate(1985, 5, 20));
    user.UHeight = 180;
    user.USex = sexMale;
    return user;
}

// The stat kinds, the clock and the exercise dictionary in the process's data folder; once.
void Setup()
{
    static const bool done = [] {
        RegisterEnergyStatKinds();
        RegisterTrainStatKinds();
        AppConfigurator().SetMetricSystem(msMetric);
        AppConfigurator().SetFloatingChar(u'.');
        DayNumber::SetNow(QDateTime(kFirstDay.addDays(7 * kWeeks + 3), QTime(21, 0)));
        QDir().mkpath(GetDataFolder());
        OpenDrillFile(GetDataFolder());
        LoadDrills();
        for (const TBenchExercise& e : Exercises()) {
            auto drill = std::make_unique<TDrill>();
            drill->Name = QString::fromLatin1(e.DictionaryName);
            drill->DrillTDM = e.Measure;
            SaveDrill(*drill);
            ActiveDrills().push_back(std::move(drill));
        }
        CloseDrillFile();
        FreeDrills();
        return true;
    }();
    Q_UNUSED(done);
}

// A fresh, empty user folder with the user logged in; the folder goes with the object.
struct TFreshUser {
    QTemporaryDir folder;
    TFreshUser()
    {
        BenchUser().UDir = folder.path();
        BenchUser().Login();
    }
    ~TFreshUser() { ClearCurrentUser(); }
};

// Per-iteration times of each benchmark, for the ratio printed at the end.
std::vector<double> importTimes, directTimes;

double Median(std::vector<double> times)
{
    if (times.empty())
        return 0;
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The import command's work on the export, into a fresh user's store.
void BM_ImportStrongExport(benchmark::State& state)
{
    Setup();
    const QString& text = ExportText();
    double read = 0, match = 0, make = 0, store = 0;
    int sets = 0, workouts = 0, newExercises = 0;
    for (auto _ : state) {
        auto user = std::make_unique<TFreshUser>();
        const auto start = Clock::now();
        OpenStatStore(BenchUser().UDir);
        FinishInterruptedWorkoutImport();
        TWorkoutFile file = ReadWorkoutFile(text, TWorkoutFormat::Unknown, tdtKG);
        // The fresh workouts are moved out of the file, which keeps their places.
        std::vector<TFileWorkout> fresh;
        for (TFileWorkout& w : file.Workouts) {
            if (!WorkoutAlreadyLogged(w))
                fresh.push_back(std::move(w));
        }
        const auto readDone = Clock::now();
        OpenDrillFile(GetDataFolder());
        LoadDrills();
        TExerciseMatching matching = MatchExercises(fresh, {}, RememberedExerciseMap(file.Format));
        AddNewExercises(matching);
        CloseDrillFile();
        const auto matchDone = Clock::now();
        std::vector<TWorkout> logs;
        sets = 0;
        for (const TFileWorkout& w : fresh) {
            logs.push_back(WorkoutLogOf(w, matching.Drills));
            sets += int(w.Sets.size());
        }
        const auto logsDone = Clock::now();
        StoreImportedWorkouts(logs);
        const auto end = Clock::now();

        state.SetIterationTime(Seconds(start, end));
        importTimes.push_back(Seconds(start, end));
        read += Seconds(start, readDone);
        match += Seconds(readDone, matchDone);
        make += Seconds(matchDone, logsDone);
        store += Seconds(logsDone, end);
        workouts = int(fresh.size());
        newExercises = int(matching.New.size());
        if (!file.Problems.empty())
            state.SkipWithError("the generated export has rows that cannot be read");
        CloseStatStore();
        FreeDrills();
        user.reset();
    }
    const double n = double(state.iterations());
    state.counters["sets"] = sets;
    state.counters["workouts"] = workouts;
    state.counters["new_exercises"] = newExercises; // 0: every name found in the dictionary
    state.counters["read_s"] = read / n;
    state.counters["match_s"] = match / n;
    state.counters["make_logs_s"] = make / n;
    state.counters["store_commit_recalc_s"] = store / n;
}
BENCHMARK(BM_ImportStrongExport)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The same logs, made once beforehand with the import's own conversion.
const std::vector<TWorkout>& PreparedLogs()
{
    static const std::vector<TWorkout> logs = [] {
        Setup();
        const TWorkoutFile file = ReadWorkoutFile(ExportText(), TWorkoutFormat::Unknown, tdtKG);
        OpenDrillFile(GetDataFolder());
        LoadDrills();
        const TExerciseMatching matching = MatchExercises(file.Workouts, {});
        CloseDrillFile();
        FreeDrills();
        std::vector<TWorkout> made;
        for (const TFileWorkout& w : file.Workouts)
            made.push_back(WorkoutLogOf(w, matching.Drills));
        return made;
    }();
    return logs;
}

// The unavoidable part: every log appended to its day (workout record and energy entry) in a
// fresh store, and the store committed.
void BM_AppendSameLogsDirectly(benchmark::State& state)
{
    const std::vector<TWorkout>& logs = PreparedLogs();
    for (auto _ : state) {
        auto user = std::make_unique<TFreshUser>();
        const auto start = Clock::now();
        OpenStatStore(BenchUser().UDir);
        for (const TWorkout& log : logs)
            AppendWorkoutLog(log);
        StatManager().CommitAll();
        const auto end = Clock::now();
        state.SetIterationTime(Seconds(start, end));
        directTimes.push_back(Seconds(start, end));
        CloseStatStore();
        user.reset();
    }
    state.counters["workouts"] = double(logs.size());
}
BENCHMARK(BM_AppendSameLogsDirectly)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // The exercise dictionary and the user folders live in a data folder of the run's own.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!importTimes.empty() && !directTimes.empty()) {
        const double imported = Median(importTimes), direct = Median(directTimes);
        std::printf("median import %.0f ms, median direct store %.0f ms, ratio %.2f (goal <= 1.5)\n",
                    imported * 1000, direct * 1000, imported / direct);
    }
    return 0;
}
