// brelvane-data sample's person, read back through the record classes: ten years of a body
// that stays human and follows its phases, goals set by the phases, three lifting days a week
// with loads that rise, measurements, recovery and phases; the same seed makes the same diary.
#include "DataToolRun.h"
#include "TestDataFolder.h"

#include "energy/EnergyStatKinds.h"
#include "energy/MeasureStat.h"
#include "energy/PhasesStat.h"
#include "energy/RecoveryStat.h"
#include "energy/WeightStat.h"
#include "nutrition/DietGoalStat.h"
#include "shell/UsersData.h"
#include "storage/PData.h"
#include "training/TrainDB.h"

#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <iostream>
#include <map>

namespace {

// The default 60 s suits short diaries. The ten-year suite passes its own, longer limit.
ToolRun Sample(const QStringList& args, int timeoutMs = 60000)
{
    return RunDataTool(QStringLiteral("sample"), args, timeoutMs);
}

// The one account's folder in the data folder.
QString OnlyUserFolder()
{
    // Account folders, matched as in the program's own layout.
    const QStringList folders =
        QDir(TestDataFolder()).entryList({QStringLiteral("usr*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    // Gives an empty path unless there is exactly one account.
    return folders.size() == 1 ? TestDataFolder() + folders.front() : QString();
}

// What the tests look at, read once from the diary's records.
struct TDiary {
    // One weekly reading, keyed by its day in WeighIns.
    struct TWeighIn {
        double Weight;
        float BodyFat;
    };
    // Kind holds a TWeightGoalStat goal value such as LoseWeight. Target is in the same unit as
    // the weigh-ins.
    struct TGoal {
        double Day;
        int Kind;
        double Target;
    };
    // Start and End are day numbers, and both are inside the phase. Coloured is read from
    // HasColor.
    struct TPhase {
        double Start;
        double End;
        QString Name;
        bool Coloured;
    };
    // Deload is true when the workout has notes.
    struct TWorkoutDay {
        double Day;
        QString Name;
        bool Deload;
        double Load; // the working weights of its rows, summed
    };
    // A map, so the weigh-ins are ordered by day and can be searched by range.
    std::map<double, TWeighIn> WeighIns;
    std::vector<TGoal> Goals;
    std::vector<double> DietGoalDays;
    std::vector<TPhase> Phases; // oldest first
    std::vector<TWorkoutDay> Workouts;
    int Measurements = 0;
    int Recoveries = 0;

    // Both need at least one weigh-in. On an empty map the result is undefined.
    double FirstDay() const { return WeighIns.begin()->first; }
    double LastDay() const { return WeighIns.rbegin()->first; } // a weigh-in day
    // The weigh-ins of a phase, in order.
    std::vector<double> WeightsIn(const TPhase& phase) const
    {
        std::vector<double> weights;
        // lower_bound starts at the first weigh-in on or after Start. The loop stops past End, so
        // both ends are included.
        for (auto it = WeighIns.lower_bound(phase.Start); it != WeighIns.end() && it->first <= phase.End; ++it)
            weights.push_back(it->second.Weight);
        return weights;
    }
};

// Loads every container of a stat kind and hands its day and its payload, cast to the given type,
// to the callback. A payload of another type makes the reference cast throw std::bad_cast.
template <class TPayload, class Read>
void ReadEach(int kind, Read read)
{
    for (const auto& container : StatLists(kind)) {
        container->Load();
        read(container->IDDate, dynamic_cast<const TPayload&>(*container->DBData));
    }
}

// Registers the stat kinds, opens the account's store, reads each kind in turn and closes the
// store before returning.
TDiary ReadDiary(const QString& userFolder)
{
    RegisterEnergyStatKinds();
    RegisterDietGoalStatKind();
    RegisterTrainStatKinds();
    OpenStatStore(userFolder);
    TDiary diary;
    ReadEach<TWeightStat>(TWeightStat::Kind, [&](double day, const TWeightStat& w) {
        diary.WeighIns[day] = {w.Weight, w.BodyFatPerc};
    });
    ReadEach<TWeightGoalStat>(TWeightGoalStat::Kind, [&](double day, const TWeightGoalStat& g) {
        diary.Goals.push_back({day, g.WeightGoal, g.TargetWeight});
    });
    ReadEach<TDietCompStat>(TDietCompStat::Kind, [&](double day, const TDietCompStat&) {
        diary.DietGoalDays.push_back(day);
    });
    ReadEach<TPhaseStat>(TPhaseStat::Kind, [&](double day, const TPhaseStat& p) {
        diary.Phases.push_back({day, p.EndDate, p.PhaseName, p.HasColor()});
    });
    // Each container of this kind may hold several workouts of its day, and each one becomes its
    // own entry.
    ReadEach<TWWrapper>(TWWrapper::Kind, [&](double day, const TWWrapper& w) {
        for (const auto& workout : w.WList) {
            double load = 0;
            for (const auto& row : workout->WSets) {
                if (const auto* set = dynamic_cast<const TDrillSet*>(row.get()))
                    load += QString(set->WWeight.Quant).replace(u',', u'.').toDouble();
            }
            diary.Workouts.push_back({day, workout->Name, !workout->Notes.isEmpty(), load});
        }
    });
    ReadEach<TMeasureStat>(TMeasureStat::Kind,
                           [&](double, const TMeasureStat& m) { diary.Measurements += !m.Empty(); });
    ReadEach<TRecoveryStat>(TRecoveryStat::Kind,
                            [&](double, const TRecoveryStat& r) { diary.Recoveries += !r.Empty(); });
    CloseStatStore();
    return diary;
}

// One diary of the longest length the tool makes, written once for every test of the suite.
class TenYearSampleTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, because making ten years of diary is slow. The limit of
    // 600000 ms is ten minutes.
    static void SetUpTestSuite()
    {
        ResetDataFolder();
        QElapsedTimer timer;
        timer.start();
        s_made = new ToolRun(Sample({QStringLiteral("--user"), QStringLiteral("Ten"), QStringLiteral("--weeks"),
                                     QStringLiteral("520")},
                                    600000));
        std::cout << "[ sample   ] 520 weeks made in " << timer.elapsed() / 1000.0 << " s\n";
        // If the tool failed, the diary stays empty, and SetUp stops every test before it reads
        // it.
        s_diary = new TDiary(s_made->exitCode == 0 ? ReadDiary(OnlyUserFolder()) : TDiary());
    }
    static void TearDownTestSuite()
    {
        delete s_diary;
        delete s_made;
    }
    // Each test asserts that the sample was made, so no test checks an empty diary and reports
    // misleading failures.
    void SetUp() override { ASSERT_EQ(s_made->exitCode, 0) << s_made->err.toStdString(); }

    static const TDiary& Diary() { return *s_diary; }

private:
    // Owned here, created in SetUpTestSuite and deleted in TearDownTestSuite.
    static inline ToolRun* s_made = nullptr;
    static inline TDiary* s_diary = nullptr;
};

TEST_F(TenYearSampleTest, BodyStaysHumanAndMovesWithThePhases)
{
    const TDiary& diary = Diary();
    // 520 weeks of weekly readings give 521, since both the first and the last day have one.
    ASSERT_EQ(diary.WeighIns.size(), 521u); // weekly, from the first day to the last
    double lightest = 1000, heaviest = 0;
    for (const auto& [day, w] : diary.WeighIns) {
        EXPECT_TRUE(w.Weight >= 55 && w.Weight <= 110) << w.Weight << " kg on " << day;
        EXPECT_TRUE(w.BodyFat >= 8 && w.BodyFat <= 35) << w.BodyFat << " % on " << day;
        lightest = std::min(lightest, w.Weight);
        heaviest = std::max(heaviest, w.Weight);
    }
    // A body that really goes through cuts and bulks should span at least 8 kg between its
    // lightest and heaviest reading.
    EXPECT_GE(heaviest - lightest, 8) << "the weight hardly moved in ten years";

    // A cut or bulk of ten weeks or more ends lighter or heavier than it began (first three and
    // last three readings, so that a day's water cannot decide it).
    int judged = 0;
    for (const TDiary::TPhase& phase : diary.Phases) {
        const std::vector<double> w = diary.WeightsIn(phase);
        // Maintenance is not judged. Nor is a phase shorter than 70 days or one with fewer than
        // ten weigh-ins, because its trend could be noise.
        if (phase.Name == QLatin1String("Maintenance") || phase.End - phase.Start < 70 || w.size() < 10)
            continue;
        const std::size_t n = w.size();
        // The mean of the last three readings minus the mean of the first three. For example, last
        // 80, 80.5, 81 and first 84, 84, 83 give (241.5 − 251) / 3 ≈ −3.17, a loss.
        const double change = (w[n - 1] + w[n - 2] + w[n - 3] - w[0] - w[1] - w[2]) / 3;
        if (phase.Name == QLatin1String("Cut")) {
            EXPECT_LT(change, 0) << "cut from " << phase.Start;
        } else {
            EXPECT_GT(change, 0) << "bulk from " << phase.Start;
        }
        ++judged;
    }
    // At least five phases must be long enough to be judged, or the checks above prove little.
    EXPECT_GE(judged, 5);
}

TEST_F(TenYearSampleTest, GoalsFollowThePhases)
{
    const TDiary& diary = Diary();
    // One weight goal and one diet goal per phase, paired by index. This holds only if all three
    // lists come out of the store in the same day order.
    ASSERT_EQ(diary.Goals.size(), diary.Phases.size());
    ASSERT_EQ(diary.DietGoalDays.size(), diary.Phases.size());
    for (std::size_t i = 0; i < diary.Goals.size(); ++i) {
        const TDiary::TGoal& goal = diary.Goals[i];
        const TDiary::TPhase& phase = diary.Phases[i];
        EXPECT_EQ(goal.Day, phase.Start);
        EXPECT_EQ(diary.DietGoalDays[i], phase.Start);
        // The goal is compared with that day's weight, so it must fall on a weigh-in day.
        ASSERT_TRUE(diary.WeighIns.count(goal.Day)) << "a goal set without a weigh-in on " << goal.Day;
        const double weight = diary.WeighIns.at(goal.Day).Weight;
        if (phase.Name == QLatin1String("Cut")) {
            EXPECT_EQ(goal.Kind, TWeightGoalStat::LoseWeight);
            EXPECT_LT(goal.Target, weight) << "on " << goal.Day;
        } else if (phase.Name == QLatin1String("Bulk")) {
            EXPECT_EQ(goal.Kind, TWeightGoalStat::GainWeight);
            EXPECT_GT(goal.Target, weight) << "on " << goal.Day;
        } else {
            EXPECT_EQ(goal.Kind, TWeightGoalStat::MaintainWeight);
        }
    }
}

TEST_F(TenYearSampleTest, LiftsThreeTimesAWeekWithLoadsThatRise)
{
    const TDiary& diary = Diary();
    // Counts the span in days, both ends included. For example, 521 weekly readings span 3640 + 1
    // days, and 3641 / 7 ≈ 520.1 weeks.
    const double weeks = (diary.LastDay() - diary.FirstDay() + 1) / 7;
    const double perWeek = double(diary.Workouts.size()) / weeks;
    EXPECT_TRUE(perWeek >= 2.4 && perWeek <= 3) << perWeek << " workouts a week";
    for (std::size_t i = 1; i < diary.Workouts.size(); ++i)
        EXPECT_NE(diary.Workouts[i].Day, diary.Workouts[i - 1].Day) << "two workouts on one day";

    // In every bulk of three months or more the two workouts end heavier than they began.
    int judged = 0;
    for (const TDiary::TPhase& phase : diary.Phases) {
        // Judges only bulks of at least 84 days, which is twelve weeks, that end by the last
        // weigh-in. A phase running past the diary's end would be cut short.
        if (phase.Name != QLatin1String("Bulk") || phase.End - phase.Start < 84 || phase.End > diary.LastDay())
            continue;
        std::map<QString, std::pair<double, double>> firstAndLast;
        for (const TDiary::TWorkoutDay& w : diary.Workouts) {
            if (w.Day < phase.Start || w.Day > phase.End || w.Deload)
                continue;
            // try_emplace sets both loads only on a name's first workout. The next line then
            // overwrites the second load with each later workout, so the pair ends as first and
            // last. Deloads are skipped because they are light on purpose.
            auto [it, added] = firstAndLast.try_emplace(w.Name, w.Load, w.Load);
            it->second.second = w.Load;
        }
        // The bulk must hold exactly two different workout names.
        EXPECT_EQ(firstAndLast.size(), 2u);
        double first = 0, last = 0;
        for (const auto& [name, loads] : firstAndLast) {
            first += loads.first;
            last += loads.second;
        }
        EXPECT_GT(last, first) << "in the bulk from " << phase.Start;
        ++judged;
    }
    EXPECT_GE(judged, 2);
    const auto deloads =
        std::count_if(diary.Workouts.begin(), diary.Workouts.end(), [](const auto& w) { return w.Deload; });
    // More than one workout in eight must be a deload.
    EXPECT_GT(deloads, std::ptrdiff_t(diary.Workouts.size() / 8));
}

TEST_F(TenYearSampleTest, MeasurementsRecoveryAndPhasesAreKept)
{
    const TDiary& diary = Diary();
    const double days = diary.LastDay() - diary.FirstDay() + 1;
    // For example, 3641 days / 30 × 2 ≈ 242.7, so at least 243 measurements are needed.
    EXPECT_GE(diary.Measurements, days / 30 * 2); // a few a month
    // For example, 3641 / 2 = 1820.5, so at least 1821 recovery records are needed.
    EXPECT_GE(diary.Recoveries, days / 2);        // most mornings
    ASSERT_FALSE(diary.Phases.empty());
    // The first phase must start on the first weigh-in day, so no day of the diary lacks a phase.
    EXPECT_EQ(diary.Phases.front().Start, diary.FirstDay());
    std::map<QString, int> names;
    for (std::size_t i = 0; i < diary.Phases.size(); ++i) {
        const TDiary::TPhase& phase = diary.Phases[i];
        ++names[phase.Name];
        EXPECT_TRUE(phase.Coloured);
        EXPECT_GE(phase.End, phase.Start);
        if (i > 0) {
            // Each phase must begin the day after the previous one ends, with no gap and no
            // overlap.
            EXPECT_EQ(phase.Start, diary.Phases[i - 1].End + 1) << "a gap or overlap before " << phase.Start;
        }
    }
    // Exactly three phase names, and they must be these three.
    EXPECT_EQ(names.size(), 3u);
    EXPECT_TRUE(names.count(QStringLiteral("Cut")) && names.count(QStringLiteral("Maintenance")) &&
                names.count(QStringLiteral("Bulk")));
}

TEST(SampleCommandTest, WeeksFromNoneToTenYearsAndAWholeSeed)
{
    // Starts from an empty data folder, so the final count sees only what these cases made.
    ResetDataFolder();
    struct TCase {
        const char* user;
        QStringList options;
        int exitCode;
    };
    const TCase cases[] = {
        {"None", {QStringLiteral("--weeks"), QStringLiteral("0")}, 0},
        {"Long", {QStringLiteral("--weeks"), QStringLiteral("521")}, 2},
        {"Back", {QStringLiteral("--weeks"), QStringLiteral("-1")}, 2},
        {"Word", {QStringLiteral("--weeks"), QStringLiteral("ten")}, 2},
        {"Seed", {QStringLiteral("--seed"), QStringLiteral("x")}, 2},
    };
    for (const TCase& c : cases) {
        // Each case has its own user name, so a refused case cannot fail merely because a name is
        // already taken, which would give exit code 1.
        const ToolRun run = Sample(QStringList{QStringLiteral("--user"), QString::fromUtf8(c.user)} + c.options);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.user << ": " << run.err.toStdString();
        if (c.exitCode == 0) {
            // Zero weeks still make a one-day diary.
            EXPECT_TRUE(run.out.contains(QLatin1String("with a diary of 1 day ("))) << run.out.toStdString();
        }
    }
    // Only the account from the zero-week case may exist. The usr* filter already leaves out . and
    // ..
    EXPECT_EQ(QDir(TestDataFolder()).entryList({QStringLiteral("usr*")}, QDir::Dirs).size(), 1);
}

// Every file of an account but its login file, dumped without the line that names the file.
std::map<QString, QString> DiaryFiles(const QString& user)
{
    // Reads the account list from disk. The folder stays empty if no account has that name.
    LoadUsers();
    QString folder;
    for (int i = 0; i < UserList().Count(); ++i) {
        if (UserList().At(i)->UName == user)
            folder = UserList().At(i)->UDir;
    }
    std::map<QString, QString> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        // The login file is left out, so the comparison covers the diary only.
        if (name == QLatin1String("LI.DAT"))
            continue;
        const ToolRun dump = RunDataTool(QStringLiteral("dump"), {folder + u'/' + name});
        // The first line of a dump names the file, whose path differs between accounts, so only
        // the lines after it are compared.
        files[name] = dump.out.section(u'\n', 1);
    }
    return files;
}

TEST(SampleCommandTest, SameSeedSameDiary)
{
    ResetDataFolder();
    for (const char* user : {"First", "Again", "Other"}) {
        // First and Again share seed 7, and Other uses 8.
        const QString seed = QLatin1String(user) == QLatin1String("Other") ? QStringLiteral("8") : QStringLiteral("7");
        ASSERT_EQ(Sample({QStringLiteral("--user"), QString::fromUtf8(user), QStringLiteral("--weeks"),
                          QStringLiteral("5"), QStringLiteral("--seed"), seed})
                      .exitCode,
                  0);
    }
    const auto first = DiaryFiles(QStringLiteral("First"));
    // At least five files, so the equality below compares a real diary.
    ASSERT_GE(first.size(), 5u);
    EXPECT_EQ(DiaryFiles(QStringLiteral("Again")), first);
    EXPECT_NE(DiaryFiles(QStringLiteral("Other")), first);
}

} // namespace
