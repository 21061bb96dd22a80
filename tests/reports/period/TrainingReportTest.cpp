/*
 * Checks the training period report against workouts stored for two days. SetUp gives the squat a
 * 100 kg one-rep record and stores a leg workout and an upper-body workout on kDay, plus a curl
 * workout two days later; the Workout, Row and Store helpers build these and save them in each
 * day's workout record. Each test then builds a report with the fixture's Build, usually through
 * Training for the period kDay - 1 to kDay + 3, and reads its rows or cells.
 */
#include "ReportFixture.h"

#include "shell/DateText.h"
#include "shell/NumberText.h"
#include "training/TrainCalc.h"
#include "training/TrainUtils.h"

namespace {

constexpr double kDay = 42500; // 10 May 2016
// kUnknown is never added by AddDrill.
constexpr qint32 kSquat = 30, kBench = 31, kRun = 32, kCurl = 33, kUnknown = 99;

} // namespace

class TrainingReportTest : public ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        BuildRepMaxTable();
        AddDrill(kSquat, QStringLiteral("Squat"), tdmWeight);
        AddDrill(kBench, QStringLiteral("Bench Press"), tdmWeight);
        AddDrill(kRun, QStringLiteral("Run"), tdmDistanceTime);
        AddDrill(kCurl, QStringLiteral("Curl"), tdmWeight);

        // With 100 kg for one rep, a squat row at 80%1RM lifts 80 kg; the bench press gets no
        // record, so its rows have no share of a maximum.
        TDrillPR pr;
        pr.DrillID = kSquat;
        pr.PRWeight = TWeightWrap(QStringLiteral("100"), tdtKG);
        pr.PRReps = 1;
        pr.PRDate = kDay - 5;
        TDBC* prs = GetStat(TPRWrapper::Kind, kDay - 5);
        prs->Load();
        dynamic_cast<TPRWrapper&>(*prs->DBData).PRList.push_back(std::make_unique<TDrillPR>(pr));
        prs->Save();

        // Two workouts on one day: 2 rounds of 3 x 5 squats at 80 % of the 1RM (30 lifts,
        // 2400 kg) in 30 minutes; 2 x 10 bench presses at 110 lbs (20 lifts, 1000 kg) and a
        // 5 km run in 25 minutes, in 20 minutes.
        TWorkout legs = Workout(kDay, 30);
        auto rounds = std::make_unique<TWSection>();
        rounds->Reps = 2;
        legs.WSets.push_back(std::move(rounds));
        legs.WSets.push_back(Row(kSquat, "5", "80%1RM", 3, tdtKG));
        // Its lifts appear nowhere in the day's totals: 50 lifts and 3400 kg count only the squats
        // and the bench presses.
        legs.WSets.push_back(Row(kUnknown, "5", "50", 3, tdtKG)); // an exercise the dictionary lost
        TWorkout upper = Workout(kDay, 20);
        upper.WSets.push_back(Row(kBench, "10", "110", 2, tdtLBS));
        auto run = std::make_unique<TDrillSet>();
        run->WDrillID = kRun;
        run->WDist = TDistWrap(5, tdtKM);
        run->WDuration = 1500;
        upper.WSets.push_back(std::move(run));
        Store(kDay, {legs, upper});

        // A later day with curls only.
        TWorkout arms = Workout(kDay + 2, 15);
        arms.WSets.push_back(Row(kCurl, "10", "20", 3, tdtKG));
        Store(kDay + 2, {arms});
    }

    static TWorkout Workout(double day, int minutes)
    {
        TWorkout w;
        // The fraction gives each workout a time within its day; the report still groups it under
        // the whole day.
        w.WDate = day + 0.75;
        w.Duration = minutes;
        return w;
    }

    static std::unique_ptr<TDrillSet> Row(qint32 drill, const char* reps, const char* weight, int sets, TWeightType unit)
    {
        auto row = std::make_unique<TDrillSet>();
        row->WDrillID = drill;
        row->WReps = QString::fromLatin1(reps);
        row->WWeight = TWeightWrap(QString::fromLatin1(weight), unit);
        row->WSets = sets;
        return row;
    }

    static void Store(double day, std::vector<TWorkout> workouts)
    {
        TDBC* c = GetStat(TWWrapper::Kind, day);
        c->Load();
        for (TWorkout& w : workouts)
            dynamic_cast<TWWrapper&>(*c->DBData).WList.push_back(std::make_unique<TWorkout>(std::move(w)));
        c->Save();
    }

    static TPeriodReportRequest Training(std::optional<std::vector<qint32>> exercises = std::nullopt)
    {
        // kDay - 1 to kDay + 3 takes in both workout days, and leaving Exercises unset asks for
        // all of them.
        TPeriodReportRequest request = Request(TPeriodReportKind::Training, kDay - 1, kDay + 3);
        request.Exercises = std::move(exercises);
        return request;
    }

    static QString Long(double day) { return LongDateText(day); }
};

TEST_F(TrainingReportTest, OneRowPerWorkoutDayWithItsStrengthAndEnduranceTotals)
{
    const TMyReport report = Build(Training());
    EXPECT_TRUE(report.ReportHTML.contains("<h2>Exercises: All from the period</h2>"));
    const std::vector<QStringList> rows = Rows(report);
    ASSERT_EQ(rows.size(), 4u); // header, two workout days (one row for two workouts), the period
    EXPECT_EQ(rows[0], QStringList({"Date", "Avg. %1RM", "Avg. %NRM", "Volume", "Total Lifts", "Density", "Distance",
                                    "Time", "Avg. Pace", "Avg. Speed"}));
    const QString pace = GetPaceStr(TDistWrap(5, tdtKM), 1500);
    const QString speed = GetSpeedStr(TDistWrap(5, tdtKM), 1500);
    EXPECT_EQ(pace, "05:00 per km");
    // The bench presses have no record: only the squats count for the shares of maximums.
    const QString nRM = FormatNumber(0, 80 / RepMaxFraction(5)) + "%";
    // Density is 3400 kg / 50 minutes = 68; the 5 km run fills the endurance cells.
    EXPECT_EQ(rows[1], QStringList({Long(kDay), "80%", nRM, "3400 kg", "50 lifts", "68 kg per min", "5 km", "00:25:00",
                                    pace, speed}));
    // 600 kg of curls in 15 minutes.
    EXPECT_EQ(rows[2], QStringList({Long(kDay + 2), "N/A", "N/A", "600 kg", "30 lifts", "40 kg per min", "N/A", "N/A",
                                    "", ""}));
    // 4000 kg in 65 minutes.
    EXPECT_EQ(rows[3], QStringList({"For The Whole Period", "80%", nRM, "4000 kg", "80 lifts", "62 kg per min",
                                    "5 km", "00:25:00", pace, speed}));
    EXPECT_TRUE(report.ReportHTML.contains("  <tr class=\"table_subheader\">"));
}

TEST_F(TrainingReportTest, ChosenExercisesKeepEveryWorkoutDayAndItsMinutes)
{
    const TMyReport report = Build(Training(std::vector<qint32>{kSquat, kRun}));
    EXPECT_TRUE(report.ReportHTML.contains("<h2>Exercises: Squat; Run; </h2>"));
    const std::vector<QStringList> rows = Rows(report);
    ASSERT_EQ(rows.size(), 4u);
    // Only squats count here: 2400 kg, and 2400 / 50 = 48 per minute, because both workouts'
    // minutes stay in the day even though the bench press is left out.
    EXPECT_EQ(Cell(report, Long(kDay), "Volume"), "2400 kg");
    EXPECT_EQ(Cell(report, Long(kDay), "Density"), "48 kg per min");
    EXPECT_EQ(Cell(report, Long(kDay), "Distance"), "5 km");
    // The curl day still has its row, with nothing counted.
    EXPECT_EQ(rows[2], QStringList({Long(kDay + 2), "N/A", "N/A", "0 kg", "0 lifts", "N/A", "N/A", "N/A", "", ""}));

    // Nothing to account for: the table is its header alone.
    const TMyReport none = Build(Training(std::vector<qint32>{}));
    EXPECT_TRUE(none.ReportHTML.contains("<h2>Exercises: </h2>"));
    // An empty list differs from an unset one, which would mean every exercise.
    EXPECT_EQ(Rows(none).size(), 1u);
}

TEST_F(TrainingReportTest, PoundsAndOtherDistanceUnits)
{
    AppConfigurator().SetMetricSystem(msUS_Imperial);
    TPeriodReportRequest request = Training();
    request.DistanceUnit = tdtMiles;
    // The nine flags follow the columns after Date, so indices 2, 4 and 5 keep Volume, Density and
    // Distance.
    request.Checked = {false, false, true, false, true, true, false, false, false};
    const TMyReport report = Build(request);
    EXPECT_EQ(Rows(report)[0], QStringList({"Date", "Volume", "Density", "Distance"}));
    // 3400 kg becomes 7480 lbs, and 7480 / 50 minutes is about 150 per minute; 5 km is 3.107
    // miles.
    EXPECT_EQ(Rows(report)[1], QStringList({Long(kDay), "7480 lbs", "150 lbs per min", "3.107 miles"}));
    request.DistanceUnit = tdtMeters;
    EXPECT_EQ(Cell(Build(request), Long(kDay), "Distance"), "5000 meters");
}

TEST_F(TrainingReportTest, ExercisesOfThePeriodInOrderOfFirstUse)
{
    // Ids come in order of first use, with kUnknown missing; a reversed period gives none.
    EXPECT_EQ(ExercisesOfPeriod({Date(kDay - 1), Date(kDay + 3)}), (std::vector<qint32>{kSquat, kBench, kRun, kCurl}));
    EXPECT_EQ(ExercisesOfPeriod({Date(kDay + 1), Date(kDay + 3)}), (std::vector<qint32>{kCurl}));
    EXPECT_TRUE(ExercisesOfPeriod({Date(kDay + 3), Date(kDay + 1)}).empty());
    EXPECT_EQ(ExerciseListTitle({Date(kDay), Date(kDay + 2)}),
              "Exercises done from " + ShortDateText(kDay) + " to " + ShortDateText(kDay + 2));
    // A reversed period falls back to the bare title.
    EXPECT_EQ(ExerciseListTitle({Date(kDay + 2), Date(kDay)}), "Exercises");
}

TEST_F(TrainingReportTest, TimeOfADayOrMoreKeepsCountingHours)
{
    // A duration of -1 minutes leaves the workout with no minutes to divide by.
    TWorkout ultra = Workout(kDay + 10, -1);
    auto run = std::make_unique<TDrillSet>();
    run->WDrillID = kRun;
    run->WDist = TDistWrap(160, tdtKM);
    // 25 * 3600 + 61 seconds shows as 25:01:01; hours are not wrapped at 24.
    run->WDuration = 25 * 3600 + 61;
    run->WSets = 1;
    ultra.WSets.push_back(std::move(run));
    Store(kDay + 10, {ultra});
    TPeriodReportRequest request = Request(TPeriodReportKind::Training, kDay + 10, kDay + 10);
    const TMyReport report = Build(request);
    EXPECT_EQ(Cell(report, Long(kDay + 10), "Time"), "25:01:01");
    EXPECT_EQ(Cell(report, Long(kDay + 10), "Density"), "N/A"); // no workout minutes
    EXPECT_EQ(Cell(report, "For The Whole Period", "Time"), "25:01:01");
}

// A warm-up row is lifted (its lifts count) but is no part of the volume or the %1RM averages.
TEST_F(TrainingReportTest, WarmUpRowsCountInLiftsOnly)
{
    TWorkout warm = Workout(kDay + 3, 10);
    auto row = Row(kSquat, "5", "50%1RM", 2, tdtKG);
    row->WWarmUp = true;
    warm.WSets.push_back(std::move(row));
    Store(kDay + 3, {warm});
    const TMyReport report = Build(Training(std::vector<qint32>{kSquat}));
    // 2 sets of 5 give 10 lifts, yet the day's volume stays 0 and the period still shows kDay's
    // 2400 kg at 80%.
    EXPECT_EQ(Cell(report, Long(kDay + 3), "Total Lifts"), "10 lifts");
    EXPECT_EQ(Cell(report, Long(kDay + 3), "Volume"), "0 kg");
    EXPECT_EQ(Cell(report, Long(kDay + 3), "Avg. %1RM"), "N/A");
    EXPECT_EQ(Cell(report, QStringLiteral("For The Whole Period"), "Volume"), "2400 kg");
    EXPECT_EQ(Cell(report, QStringLiteral("For The Whole Period"), "Avg. %1RM"), "80%");
}
