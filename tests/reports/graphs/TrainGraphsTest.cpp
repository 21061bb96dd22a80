// The training graphs' points as (day, value) lists, from workouts stored in a temporary
// statistics store, without drawing anything.
#include "TrainFixture.h"

#include "reports/graphs/TrainGraphs.h"
#include "training/PersonalRecords.h"
#include "training/TrainUtils.h"

// At global scope beside QString so GoogleTest's printer finds it and quotes QString values in
// failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

using Points = std::vector<TChartPoint>;

class TrainGraphsTest : public TrainFixture {
protected:
    // Lost (99) is never added to the dictionary; it stands for a row whose exercise was deleted.
    enum : qint32 { Squat = 1, Bench = 2, Run = 3, Plank = 4, Pushup = 5, Lost = 99 };
    // Graph looks from five days before this day to five days after it.
    static constexpr double kDay = kToday - 10;

    void SetUp() override
    {
        TrainFixture::SetUp();
        BuildRepMaxTable();
        AddDrill(Squat, QStringLiteral("Squat"), tdmWeight);
        AddDrill(Bench, QStringLiteral("Bench Press"), tdmWeight);
        AddDrill(Run, QStringLiteral("Running"), tdmDistanceTime);
        AddDrill(Plank, QStringLiteral("Plank"), tdmTime);
        AddDrill(Pushup, QStringLiteral("Push-up"), tdmReps);
    }

    // Appends a new workout to the day's list and returns it. The workout lives in its own heap
    // object, so a reference stays usable after more workouts join the same day. Minutes left at
    // -1 mean no duration, as in the sections test, where Density stays empty.
    static TWorkout& Workout(double day, int minutes = -1)
    {
        TDBC* c = GetStat(TWWrapper::Kind, day);
        auto& list = dynamic_cast<TWWrapper&>(*c->DBData).WList;
        auto w = std::make_unique<TWorkout>();
        w->Name = QStringLiteral("Workout");
        w->WDate = day;
        w->Duration = minutes;
        list.push_back(std::move(w));
        return *list.back();
    }
    static void Add(TWorkout& w, const TDrillSet& row) { w.WSets.push_back(std::make_unique<TDrillSet>(row)); }
    // Rows after the section repeat Reps times: three rounds of 10 × 50 kg for the squat plus the
    // bench give 3 × 1000 = 3000 kg.
    static void Section(TWorkout& w, int rounds)
    {
        auto s = std::make_unique<TWSection>();
        s->Reps = rounds;
        w.WSets.push_back(std::move(s));
    }
    // A row with distance in the given unit and a duration in seconds; passing -1 as the distance
    // logs time only.
    static TDrillSet Cardio(qint32 drill, double distance, TDistType unit, int seconds)
    {
        TDrillSet row;
        row.WDrillID = drill;
        row.WDist = TDistWrap(distance, unit);
        row.WDuration = seconds;
        return row;
    }
    // Rows reach storage only when the day's record is saved, so each test saves once the day's
    // workouts are complete.
    static void Save(double day) { FindStat(TWWrapper::Kind, day)->Save(); }

    // Returns only the first series' points, so tests of several-series graphs call TrainGraph
    // directly.
    static Points Graph(TTrainGraph g, std::vector<qint32> drills = {Squat, Bench, Run, Plank, Pushup},
                        TDistType unit = tdtKM)
    {
        return TrainGraph(g, kDay - 5, kDay + 5, drills, unit).Series.at(0).Points;
    }

    // X must match exactly and Y within 1e-9; the index streamed into each check shows which point
    // differs.
    static void ExpectPoints(const Points& actual, const Points& expected)
    {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) {
            EXPECT_EQ(actual[i].X, expected[i].X) << i;
            EXPECT_NEAR(actual[i].Y, expected[i].Y, 1e-9) << i;
        }
    }
};

TEST_F(TrainGraphsTest, VolumeLiftsAndDensityOfAWorkout)
{
    TWorkout& w = Workout(kDay, 30);
    Add(w, Row(Squat, "10", "100", 3));
    Add(w, Row(Squat, "8", "120", 3));
    Add(w, Row(Pushup, "20", "", 3)); // repetitions only: in none of the three
    Save(kDay);
    TWorkout& repsOnly = Workout(kDay + 1, 20);
    Add(repsOnly, Row(Pushup, "20", "", 3));
    Save(kDay + 1);
    // No record is stored, so there is no percentage of 1RM to average.
    EXPECT_TRUE(Graph(TTrainGraph::AvgP1RM).empty());
    // 10 × 100 × 3 + 8 × 120 × 3 = 3000 + 2880 = 5880 kg. Lifts: 30 + 24 = 54. Density: 5880 / 30
    // minutes = 196. The push-up-only day gives no point.
    ExpectPoints(Graph(TTrainGraph::Volume), {{kDay, 5880}});
    ExpectPoints(Graph(TTrainGraph::TotalLifts), {{kDay, 54}});
    ExpectPoints(Graph(TTrainGraph::Density), {{kDay, 196}});

    const TChartData chart = TrainGraph(TTrainGraph::Volume, kDay, kDay, {Squat}, tdtKM);
    EXPECT_EQ(chart.Title, QStringLiteral("Volume Graph"));
    EXPECT_EQ(chart.ValueCaption, QStringLiteral("kg"));
    EXPECT_EQ(chart.Series[0].Kind, TChartSeriesKind::Bar);
    // Imperial: the kg rows are shown in lbs.
    AppConfigurator().SetMetricSystem(msUS_Imperial);
    // Imperial shows the same volume times 2.2, and Density's caption becomes lbs per minute.
    ExpectPoints(Graph(TTrainGraph::Volume), {{kDay, 5880 * 2.2}});
    EXPECT_EQ(TrainGraph(TTrainGraph::Density, kDay, kDay, {Squat}, tdtKM).ValueCaption, QStringLiteral("lbs per min"));
}

TEST_F(TrainGraphsTest, TwoWorkoutsOfADayGiveOnePoint)
{
    TWorkout& morning = Workout(kDay, 30);
    Add(morning, Row(Squat, "10", "100", 3));
    TWorkout& evening = Workout(kDay, 20);
    Add(evening, Row(Bench, "10", "50", 2));
    Add(evening, Cardio(Run, 5, tdtKM, 1500));
    TWorkout& later = Workout(kDay, 10);
    Add(later, Cardio(Run, 3, tdtKM, 900));
    Save(kDay);
    // The day's workouts merge into one point. Volume is 3000 + 1000 = 4000 kg and lifts are 30 +
    // 20 = 50. Runs give 5 + 3 = 8 km in 25 + 15 = 40 minutes, a pace of 40 / 8 = 5 minutes per
    // km.
    ExpectPoints(Graph(TTrainGraph::Volume), {{kDay, 4000}});
    ExpectPoints(Graph(TTrainGraph::TotalLifts), {{kDay, 50}});
    ExpectPoints(Graph(TTrainGraph::Density), {{kDay, 80}}); // the run-only workout's 10 minutes lifted nothing
    ExpectPoints(Graph(TTrainGraph::Distance), {{kDay, 8}});
    ExpectPoints(Graph(TTrainGraph::Time), {{kDay, 40}});
    ExpectPoints(Graph(TTrainGraph::AvgPace), {{kDay, 5}});
    // Only the chosen exercises count.
    ExpectPoints(Graph(TTrainGraph::Volume, {Bench}), {{kDay, 1000}});
    // The run alone has no volume, so the line has no point at all rather than a zero.
    EXPECT_TRUE(Graph(TTrainGraph::Volume, {Run}).empty());
}

TEST_F(TrainGraphsTest, RunOfFiveKilometresInTwentyFiveMinutes)
{
    TWorkout& w = Workout(kDay);
    Add(w, Cardio(Run, 5, tdtKM, 1500));
    Save(kDay);
    TWorkout& other = Workout(kDay + 1);
    // A plank with no distance appears only in the Time graph: 750 seconds shown as 12.30, that is
    // 12 minutes 30 seconds.
    Add(other, Cardio(Plank, -1, tdtKM, 750));
    Save(kDay + 1);
    const struct {
        TTrainGraph graph;
        Points points;
        QString caption;
        TChartSeriesKind kind;
    } cases[] = {
        {TTrainGraph::Distance, {{kDay, 5}}, QStringLiteral("Distance in km"), TChartSeriesKind::Bar},
        {TTrainGraph::Time, {{kDay, 25}, {kDay + 1, 12.30}}, QStringLiteral("Time/Duration in minutes"),
         TChartSeriesKind::Bar},
        {TTrainGraph::AvgPace, {{kDay, 5}}, QStringLiteral("Minutes per km"), TChartSeriesKind::Line},
        {TTrainGraph::AvgSpeed, {{kDay, 12}}, QStringLiteral("km per hour"), TChartSeriesKind::Line},
    };
    for (const auto& c : cases) {
        const TChartData chart = TrainGraph(c.graph, kDay - 5, kDay + 5, {Run, Plank}, tdtKM);
        SCOPED_TRACE(chart.Title.toStdString());
        ExpectPoints(chart.Series.at(0).Points, c.points);
        EXPECT_EQ(chart.ValueCaption, c.caption);
        EXPECT_EQ(chart.Series[0].Kind, c.kind);
    }
    // In miles: 5 km is 3.107 miles, a pace of 8:02 per mile.
    const Points miles = Graph(TTrainGraph::Distance, {Run}, tdtMiles);
    ASSERT_EQ(miles.size(), 1u);
    EXPECT_NEAR(miles[0].Y, 5 / 1.609344, 1e-3);
    // The pace is 25 / 3.107 = 8.047 minutes, and 0.047 minutes is 2.8 seconds, written 8.02, so
    // leftover fractions of a second are dropped.
    ExpectPoints(Graph(TTrainGraph::AvgPace, {Run}, tdtMiles), {{kDay, 8.02}});
    EXPECT_EQ(TrainGraph(TTrainGraph::AvgSpeed, kDay, kDay, {Run}, tdtMiles).ValueCaption,
              QStringLiteral("miles per hour"));
}

TEST_F(TrainGraphsTest, MinutesAndSecondsAsHundredths)
{
    // Seconds become minutes before the point and seconds after it: 750 becomes 12.30, and 3725.9
    // becomes 62 minutes 5 seconds, with the .9 dropped.
    EXPECT_DOUBLE_EQ(MinutesAndSeconds(750), 12.30);
    EXPECT_DOUBLE_EQ(MinutesAndSeconds(1500), 25);
    EXPECT_DOUBLE_EQ(MinutesAndSeconds(59), 0.59);
    EXPECT_DOUBLE_EQ(MinutesAndSeconds(3725.9), 62.05);
}

TEST_F(TrainGraphsTest, IntensityFromRecordsAndRelativeWeights)
{
    StorePR(std::make_unique<TDrillPR>(Record(Squat, "100", 1, kDay - 30)));
    TWorkout& w = Workout(kDay);
    Add(w, Row(Squat, "5", "80", 2));      // 80 % of the 1RM, K = 10
    Add(w, Row(Bench, "10", "70%1RM", -1)); // no record needed; sets unset count once, K = 10
    Save(kDay);
    // The squat is 80 / 100 = 80 % and the bench row is written as 70 %, so the average is (80 +
    // 70) / 2 = 75.
    ExpectPoints(Graph(TTrainGraph::AvgP1RM), {{kDay, 75}});
    const double nrm5 = 80 / RepMaxFraction(5);
    const double nrm10 = 70 / RepMaxFraction(10);
    // %NRM divides each percentage by the rep-max fraction of its repetitions, 5 for the squat and
    // 10 for the bench.
    ExpectPoints(Graph(TTrainGraph::AvgPNRM), {{kDay, (nrm5 + nrm10) / 2}});
    // A record set after the workout does not count: only the relative row is left.
    ExpectPoints(Graph(TTrainGraph::AvgP1RM, {Squat}), {{kDay, 80}});
    // The earlier record is removed and one dated after the workout is stored, so the squat row
    // has no record to compare with and no point remains.
    RemovePR(kDay - 30, 0);
    StorePR(std::make_unique<TDrillPR>(Record(Squat, "100", 1, kDay + 1)));
    EXPECT_TRUE(Graph(TTrainGraph::AvgP1RM, {Squat}).empty());
    const TChartData chart = TrainGraph(TTrainGraph::AvgP1RM, kDay, kDay, {Squat}, tdtKM);
    EXPECT_EQ(chart.Title, QStringLiteral("Average %1RM Graph"));
    EXPECT_EQ(chart.ValueCaption, QStringLiteral("%1RM"));
}

TEST_F(TrainGraphsTest, SectionsRepeatTheirRows)
{
    TWorkout& w = Workout(kDay);
    Section(w, 3);
    Add(w, Row(Squat, "10", "50", 1));
    Add(w, Row(Bench, "10", "50", -1));
    Save(kDay);
    // (10 × 50 × 1 + 10 × 50 × 1) × 3 rounds = 3000 kg and (10 + 10) × 3 = 60 lifts; the bench's
    // unset sets count as one.
    ExpectPoints(Graph(TTrainGraph::Volume), {{kDay, 3000}});
    ExpectPoints(Graph(TTrainGraph::TotalLifts), {{kDay, 60}});
    EXPECT_TRUE(Graph(TTrainGraph::Density).empty()); // no duration
}

TEST_F(TrainGraphsTest, ExercisesOfThePeriodInOrderOfFirstAppearance)
{
    TWorkout& first = Workout(kDay);
    Add(first, Row(Bench, "5", "60", 1));
    Add(first, Row(Lost, "5", "60", 1)); // gone from the dictionary
    Add(first, Row(Squat, "5", "60", 1));
    Save(kDay);
    TWorkout& second = Workout(kDay + 2);
    Add(second, Row(Squat, "5", "60", 1));
    Add(second, Cardio(Run, 1, tdtKM, 300));
    Save(kDay + 2);
    TWorkout& outside = Workout(kDay + 9);
    Add(outside, Row(Pushup, "5", "", 1));
    Save(kDay + 9);
    // Order of first appearance is bench, squat, run. The lost exercise is left out, and the
    // push-ups on the ninth day fall outside the window.
    EXPECT_EQ(PeriodExercises(kDay - 5, kDay + 5), (std::vector<qint32>{Bench, Squat, Run}));
    EXPECT_TRUE(PeriodExercises(kDay + 3, kDay + 5).empty());
    // The stored workout keeps its row of the lost exercise.
    const auto& stored = dynamic_cast<TWWrapper&>(*FindStat(TWWrapper::Kind, kDay)->DBData).WList[0];
    EXPECT_EQ(dynamic_cast<TDrillSet&>(*stored->WSets[1]).WDrillID, Lost);
}

TEST_F(TrainGraphsTest, GraphNamesAndDistanceUnits)
{
    // Ten graph names; their positions match the TTrainGraph values used to index them.
    EXPECT_EQ(TrainGraphNames().size(), 10);
    EXPECT_EQ(TrainGraphNames()[2], QStringLiteral("Volume"));
    EXPECT_EQ(TrainGraphNames()[int(TTrainGraph::EstimatedOneRM)], QStringLiteral("Estimated 1RM"));
    QStringList units;
    for (TDistType u : GraphDistanceUnits())
        units << GraphDistanceUnitText(u);
    // The distance units come in this fixed order, from miles to kilometres.
    EXPECT_EQ(units, (QStringList{QStringLiteral("miles"), QStringLiteral("feet"), QStringLiteral("yards"),
                                  QStringLiteral("meters"), QStringLiteral("kilometers")}));
}

} // namespace

// A line per exercise through each day's best estimate (warm-ups, sets past 10 reps and lbs rows
// as the bests count them) and the records of the period as marks beside it.
TEST_F(TrainGraphsTest, EstimatedOneRMPerExerciseWithTheRecordsMarked)
{
    TWorkout& first = Workout(kDay);
    TDrillSet warmUp = Row(Squat, "1", "200", 1);
    warmUp.WWarmUp = true;
    Add(first, warmUp);
    Add(first, Row(Squat, "5", "100", 3));
    // Twelve repetitions exceed the ten that the estimate allows, so this row gives no estimate,
    // while the warm-up single at 200 is ignored.
    Add(first, Row(Squat, "12", "110", 1)); // past 10 reps: no estimate
    Add(first, Row(Bench, "1", "80", 1));
    Save(kDay);
    TWorkout& second = Workout(kDay + 2);
    // 242 lbs is 242 / 2.2 = 110 kg, so the second day's estimate is 110 / RepMaxFraction(3).
    TDrillSet pounds = Row(Squat, "3", "242", 1);
    pounds.WWeight.WMetric = tdtLBS;
    Add(second, pounds);
    Add(second, Row(Pushup, "20", "", 1));
    Save(kDay + 2);
    // The record inside the period becomes a mark; the one before the period is not shown.
    StorePR(std::make_unique<TDrillPR>(Record(Squat, "100", 1, kDay + 1)));
    StorePR(std::make_unique<TDrillPR>(Record(Squat, "90", 1, kDay - 30))); // before the period

    const TChartData chart = TrainGraph(TTrainGraph::EstimatedOneRM, kDay - 5, kDay + 5, {Squat, Bench, Pushup}, tdtKM);
    EXPECT_EQ(chart.Title, QStringLiteral("Estimated 1RM Graph"));
    EXPECT_EQ(chart.ValueCaption, QStringLiteral("kg"));
    EXPECT_FALSE(chart.ShowLegend); // the screen keys the lines
    // Each weight exercise gets a line, and each that has records in the period gets a record
    // series after it.
    ASSERT_EQ(chart.Series.size(), 3u); // squat, its records, bench; push-ups have no weight
    EXPECT_EQ(chart.Series[0].Title, QStringLiteral("Squat"));
    EXPECT_TRUE(chart.Series[0].ShowLine);
    ExpectPoints(chart.Series[0].Points, {{kDay, 100 / RepMaxFraction(5)}, {kDay + 2, 110 / RepMaxFraction(3)}});
    EXPECT_EQ(chart.Series[1].Title, QStringLiteral("Squat (record)"));
    EXPECT_FALSE(chart.Series[1].ShowLine);
    // The record marks share their exercise's colour, while another exercise gets its own.
    EXPECT_EQ(chart.Series[1].Color, chart.Series[0].Color);
    ExpectPoints(chart.Series[1].Points, {{kDay + 1, 100}});
    EXPECT_EQ(chart.Series[2].Title, QStringLiteral("Bench Press"));
    ExpectPoints(chart.Series[2].Points, {{kDay, 80}});
    EXPECT_NE(chart.Series[2].Color, chart.Series[0].Color);

    // The warm-up single is no part of the volume either.
    ExpectPoints(Graph(TTrainGraph::Volume, {Squat}), {{kDay, 1500 + 1320}, {kDay + 2, 3 * 242 / 2.2}});

    AppConfigurator().SetMetricSystem(msUS_Imperial);
    const TChartData lbs = TrainGraph(TTrainGraph::EstimatedOneRM, kDay - 5, kDay + 5, {Squat}, tdtKM);
    EXPECT_EQ(lbs.ValueCaption, QStringLiteral("lbs"));
    // In lbs the pound row is used as written, and the 100 kg record becomes 220 lbs.
    EXPECT_NEAR(lbs.Series[0].Points[1].Y, 242 / RepMaxFraction(3), 1e-9);
    EXPECT_NEAR(lbs.Series[1].Points[0].Y, 220, 1e-9);
    // Nothing of a weight exercise: one empty line.
    const TChartData none = TrainGraph(TTrainGraph::EstimatedOneRM, kDay - 5, kDay + 5, {Pushup}, tdtKM);
    ASSERT_EQ(none.Series.size(), 1u);
    // Even with no weight exercise the chart keeps one empty series rather than none.
    EXPECT_TRUE(none.Series[0].Empty());
}
