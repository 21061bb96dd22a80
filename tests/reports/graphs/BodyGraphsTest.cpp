// The series of the nutrition, bodyweight and recovery graphs as (day, value) lists, computed
// from a diary in a temporary statistics store, without drawing anything.
#include "EnergyFixture.h"
#include "FolderSnapshot.h"

#include "energy/EnergyModelTable.h"
#include "energy/EnergyRecalc.h"
#include "energy/RecoveryStat.h"
#include "reports/graphs/BodyGraphs.h"
#include "reports/graphs/EnergyModelGraph.h"
#include "reports/graphs/WeightTrend.h"
#include "reports/period/ReportEnergy.h"
#include "shell/ConfData.h"

#include <cmath>

// These PrintTo overloads let gtest print QStrings and chart points readably in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const TChartPoint& p, std::ostream* os) { *os << '(' << p.X << ", " << p.Y << ')'; }

namespace {

using Points = std::vector<TChartPoint>;

class BodyGraphsTest : public EnergyFixture {
protected:
    // Most tests draw the week kFrom to kFrom + 6, where kFrom is kToday - 20.
    static constexpr double kFrom = kToday - 20;

    // E is derived from the grams before saving. The first test's numbers show the factors are 4
    // kcal per gram of protein and carbs and 9 per gram of fat: 50/20/200 g gives 200 + 180 + 800
    // = 1180 kcal.
    static TCalStat& Day(double day, double protein, double fats, double carbs)
    {
        TCalStat& record = GetCalStat(day);
        record.P = protein;
        record.F = fats;
        record.C = carbs;
        record.E = record.MacroEnergy();
        record.Parent->Save();
        return record;
    }

    // A weight-goal record is keyed by its adoption day. A targetDate of 0 means the goal has no
    // target day.
    static void Goal(double adopted, int goal, double targetWeight, double targetDate)
    {
        TDBC* record = GetStat(TWeightGoalStat::Kind, adopted);
        auto& stat = static_cast<TWeightGoalStat&>(*record->DBData);
        stat.WeightGoal = goal;
        stat.TargetWeight = targetWeight;
        stat.TargetDate = targetDate;
        record->Save();
    }

    // Series are found by title. On a miss the test fails, but a static empty series is returned
    // so the caller can go on without a dangling reference.
    static const TChartSeries& Series(const TChartData& chart, const QString& title)
    {
        for (const TChartSeries& s : chart.Series) {
            if (s.Title == title)
                return s;
        }
        ADD_FAILURE() << "no series " << title.toStdString();
        static const TChartSeries none;
        return none;
    }

    // X must match exactly, while Y is compared within 1e-9. A size mismatch ends only this
    // helper, not the calling test.
    static void ExpectPoints(const Points& actual, const Points& expected)
    {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) {
            EXPECT_EQ(actual[i].X, expected[i].X) << i;
            EXPECT_NEAR(actual[i].Y, expected[i].Y, 1e-9) << i;
        }
    }
};

TEST_F(BodyGraphsTest, NutrientEnergyInKilojoulesKeepsTheCalorieTitles)
{
    Day(kFrom + 1, 100, 0, 0);
    Day(kFrom + 3, 50, 20, 200);
    AppConfigurator().SetEnergySystem(eKJ);
    // Kilojoules are kcal x 4.184. Protein 400 kcal becomes 1673.6, and the total 1180 kcal
    // becomes 4937.12.
    const TChartData chart = BodyGraph(TBodyGraph::NutrientEnergy, kFrom, kFrom + 6);
    EXPECT_EQ(chart.Title, QStringLiteral("Protein/Fats/Carbs/Total KJ Graph"));
    EXPECT_EQ(chart.ValueCaption, QStringLiteral("Kilojoules"));
    ASSERT_EQ(chart.Series.size(), 4u);
    // Series titles stay in calories even when the values are in kilojoules; only the chart title
    // and caption change.
    const QStringList titles{QStringLiteral("Protein Calories"), QStringLiteral("Fat Calories"),
                             QStringLiteral("Carb Calories"), QStringLiteral("Total Calories")};
    const std::vector<TChartColor> colours{ChartColors::Green, ChartColors::Blue, ChartColors::Yellow,
                                           ChartColors::Silver};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(chart.Series[i].Title, titles[qsizetype(i)]);
        EXPECT_EQ(chart.Series[i].Color, colours[i]);
    }
    // Each series has a point on both diary days, including zero values such as the fat on kFrom +
    // 1.
    ExpectPoints(chart.Series[0].Points, {{kFrom + 1, 1673.6}, {kFrom + 3, 836.8}});
    ExpectPoints(chart.Series[1].Points, {{kFrom + 1, 0}, {kFrom + 3, 753.12}});
    ExpectPoints(chart.Series[2].Points, {{kFrom + 1, 0}, {kFrom + 3, 3347.2}});
    ExpectPoints(chart.Series[3].Points, {{kFrom + 1, 1673.6}, {kFrom + 3, 4937.12}});

    AppConfigurator().SetEnergySystem(eCalories);
    const TChartData calories = BodyGraph(TBodyGraph::NutrientEnergy, kFrom, kFrom + 6);
    EXPECT_EQ(calories.Title, QStringLiteral("Protein/Fats/Carbs/Total Calories Graph"));
    EXPECT_EQ(calories.ValueCaption, QStringLiteral("Calories"));
    ExpectPoints(calories.Series[0].Points, {{kFrom + 1, 400}, {kFrom + 3, 200}});
}

TEST_F(BodyGraphsTest, PeriodLimitsAndAnEmptyPeriod)
{
    // One day is placed just outside each end of the period and one on each end. Only kFrom and
    // kFrom + 6 come back, so both limits are inclusive.
    for (double day : {kFrom - 1, kFrom, kFrom + 6, kFrom + 7})
        Day(day, 10, 10, 10);
    const TChartData chart = BodyGraph(TBodyGraph::NutrientGrams, kFrom, kFrom + 6);
    ExpectPoints(chart.Series[0].Points, {{kFrom, 10}, {kFrom + 6, 10}});
    EXPECT_EQ(chart.Series[2].Title, QStringLiteral("Carb Grams"));
    EXPECT_EQ(chart.Series[2].Color, ChartColors::Red);
    // From equal to To is one day; a period without records draws empty series.
    EXPECT_EQ(BodyGraph(TBodyGraph::NutrientGrams, kFrom, kFrom).Series[0].Points.size(), 1u);
    // kFrom + 1 to kFrom + 5 holds no records, so every series is empty.
    for (const TChartSeries& s : BodyGraph(TBodyGraph::NutrientGrams, kFrom + 1, kFrom + 5).Series)
        EXPECT_TRUE(s.Empty());
}

TEST_F(BodyGraphsTest, BodyCompositionInBothUnitSystems)
{
    // The third argument is body fat in percent. 80 kg at 20% gives 16 kg fat and 64 kg lean. In
    // imperial, x 2.2 gives 176, 35.2 and 140.8 lbs.
    WeighIn(kFrom + 2, 80, 20);
    WeighIn(kFrom + 4, 79); // no body fat: no lean or fat mass point
    const struct {
        TMetricSystem metric;
        QString caption;
        Points weighIns, lean, fat;
    } cases[] = {
        {msMetric, QStringLiteral("Weight in KG"), {{kFrom + 2, 80}, {kFrom + 4, 79}}, {{kFrom + 2, 64}},
         {{kFrom + 2, 16}}},
        {msUS_Imperial, QStringLiteral("Weight in LBS"), {{kFrom + 2, 176}, {kFrom + 4, 173.8}}, {{kFrom + 2, 140.8}},
         {{kFrom + 2, 35.2}}},
    };
    for (const auto& c : cases) {
        AppConfigurator().SetMetricSystem(c.metric);
        const TChartData chart = BodyGraph(TBodyGraph::BodyComposition, kFrom, kFrom + 6);
        EXPECT_EQ(chart.ValueCaption, c.caption);
        // The cases run in order and the app is left in imperial, but the colour checks below do
        // not depend on units.
        ExpectPoints(Series(chart, QStringLiteral("Reported Bodyweight")).Points, c.weighIns);
        ExpectPoints(Series(chart, QStringLiteral("Lean Body Mass")).Points, c.lean);
        ExpectPoints(Series(chart, QStringLiteral("Fat Mass")).Points, c.fat);
    }
    const TChartData chart = BodyGraph(TBodyGraph::BodyComposition, kFrom, kFrom + 6);
    EXPECT_EQ(Series(chart, QStringLiteral("Reported Bodyweight")).Color, (TChartColor{67, 214, 41}));
    EXPECT_EQ(Series(chart, QStringLiteral("Fat Mass")).Color, (TChartColor{255, 128, 128}));
    // Without the box ticked there is no trend line.
    EXPECT_EQ(chart.Series.size(), 3u);
}

TEST_F(BodyGraphsTest, UnknownProjectionIsZeroOnTheWeightGraphAndMissingPerBodyweight)
{
    TCalStat& known = Day(kFrom + 1, 160, 80, 240);
    // A projected weight of 80 kg becomes 176 lbs in imperial, which is also the divisor for grams
    // per lbs below: 160 g protein / 176.
    known.PW = 80;
    known.Parent->Save();
    Day(kFrom + 2, 100, 50, 100); // PW -1
    AppConfigurator().SetMetricSystem(msUS_Imperial);
    const TChartData history = BodyGraph(TBodyGraph::WeightHistory, kFrom, kFrom + 6);
    // The day without a projection is plotted at 0 on the weight history, but it gets no point at
    // all on the per-bodyweight graph.
    ExpectPoints(Series(history, QStringLiteral("Projected Weight")).Points, {{kFrom + 1, 176}, {kFrom + 2, 0}});
    const TChartData perWeight = BodyGraph(TBodyGraph::GramsPerBodyweight, kFrom, kFrom + 6);
    EXPECT_EQ(perWeight.ValueCaption, QStringLiteral("Nutrient grams per lbs"));
    EXPECT_EQ(perWeight.Series[0].Title, QStringLiteral("Protein grams per lbs"));
    ExpectPoints(perWeight.Series[0].Points, {{kFrom + 1, 160 / 176.0}});
    ExpectPoints(perWeight.Series[1].Points, {{kFrom + 1, 80 / 176.0}});
    ExpectPoints(perWeight.Series[2].Points, {{kFrom + 1, 240 / 176.0}});
    AppConfigurator().SetMetricSystem(msMetric);
    // The titles follow the unit system even for a one-day period.
    EXPECT_EQ(BodyGraph(TBodyGraph::GramsPerBodyweight, kFrom, kFrom).Series[2].Title,
              QStringLiteral("Carb grams per kg"));
}

TEST_F(BodyGraphsTest, DaysWithoutAnyEnergyGiveFiniteValuesOnly)
{
    TCalStat& empty = Day(kFrom + 1, 0, 0, 0);
    empty.PW = 0; // a damaged projection must not divide by zero either
    empty.Parent->Save();
    for (TGraphTab tab : {TGraphTab::Nutrition, TGraphTab::Bodyweight, TGraphTab::Recovery}) {
        for (TBodyGraph graph : TabGraphs(tab)) {
            // The {true} option, which the trend test shows adds a Trend series, is passed so that
            // series is checked as well.
            for (const TChartSeries& s : BodyGraph(graph, kFrom, kFrom + 6, {true}).Series) {
                for (const TChartPoint& p : s.Points)
                    EXPECT_TRUE(std::isfinite(p.Y)) << s.Title.toStdString();
            }
        }
    }
    // A projection of 0 leaves no per-bodyweight point rather than dividing by it.
    EXPECT_TRUE(BodyGraph(TBodyGraph::GramsPerBodyweight, kFrom, kFrom + 6).Series[0].Points.empty());
}

TEST_F(BodyGraphsTest, GoalArrowsOfLoseAndGainGoalsOnly)
{
    WeighIn(kToday - 60, 90);
    // The weigh-in at kToday - 60 starts the projections that the goal arrows begin from.
    RecalculateEnergyEstimates(); // every day from the weigh-in has a projected weight
    Goal(kToday - 40, TWeightGoalStat::LoseWeight, 85, kFrom + 3); // adopted before, ends within
    Goal(kFrom + 2, TWeightGoalStat::MaintainWeight, 88, 0);       // no target day: no arrow
    Goal(kFrom + 5, TWeightGoalStat::GainWeight, 95, kToday + 90); // adopted within, ends after
    Goal(kToday - 50, TWeightGoalStat::LoseWeight, 80, kToday - 45); // wholly before the period
    Goal(kToday - 70, TWeightGoalStat::LoseWeight, 85, kFrom + 1);   // no energy record that day
    AppConfigurator().SetMetricSystem(msUS_Imperial);
    const TChartData chart = BodyGraph(TBodyGraph::WeightHistory, kFrom, kFrom + 6);
    EXPECT_EQ(chart.Title, QStringLiteral("Reported vs Projected vs Goal Weight Graph"));
    const TChartSeries& arrows = Series(chart, QStringLiteral("Goal Weight"));
    EXPECT_EQ(arrows.Kind, TChartSeriesKind::Arrow);
    EXPECT_EQ(arrows.Color, ChartColors::Silver);
    // Only the two goals set in the lines above are expected to give arrows, in order of adoption.
    ASSERT_EQ(arrows.Arrows.size(), 2u);
    EXPECT_EQ(arrows.Arrows[0].From.X, kToday - 40);
    // Each arrow starts at the adoption day's projected weight, converted to lbs (x 2.2). It ends
    // at the target: 85 kg gives 187 lbs and 95 kg gives 209 lbs.
    EXPECT_NEAR(arrows.Arrows[0].From.Y, FindCalStat(kToday - 40)->PW * 2.2, 1e-9);
    EXPECT_EQ(arrows.Arrows[0].To.X, kFrom + 3);
    EXPECT_NEAR(arrows.Arrows[0].To.Y, 187, 1e-9);
    EXPECT_EQ(arrows.Arrows[1].From.X, kFrom + 5);
    EXPECT_EQ(arrows.Arrows[1].To.X, kToday + 90);
    EXPECT_NEAR(arrows.Arrows[1].To.Y, 209, 1e-9);
}

TEST_F(BodyGraphsTest, AGoalInForceAcrossThePeriodDrawsItsArrow)
{
    WeighIn(kToday - 60, 90);
    RecalculateEnergyEstimates();
    Goal(kToday - 50, TWeightGoalStat::LoseWeight, 80, kToday + 40); // adopted before, ends after
    const TChartData chart = BodyGraph(TBodyGraph::WeightHistory, kFrom, kFrom + 6);
    const TChartSeries& arrows = Series(chart, QStringLiteral("Goal Weight"));
    ASSERT_EQ(arrows.Arrows.size(), 1u);
    // In metric no conversion is applied. The arrow runs from the projected weight on the adoption
    // day to 80 kg on the target day, even though both days lie outside the drawn period.
    EXPECT_EQ(arrows.Arrows[0].From, (TChartPoint{kToday - 50, FindCalStat(kToday - 50)->PW}));
    EXPECT_EQ(arrows.Arrows[0].To, (TChartPoint{kToday + 40, 80}));
}

TEST_F(BodyGraphsTest, RecoveryBarsAreColouredByTheirScore)
{
    const struct {
        double score;
        TChartColor colour;
    } bands[] = {{1.99, {255, 0, 0}}, {2, {245, 199, 103}}, {3, {255, 255, 0}}, {4, {0, 255, 0}}, {5, {0, 255, 0}}};
    for (const auto& b : bands)
        EXPECT_EQ(RecoveryColor(b.score), b.colour) << b.score;

    // Saves one recovery record for the day, with every rating the same, and returns its score
    // from GetRecScore.
    auto store = [](double day, double hours, qint32 rating) {
        TDBC* c = GetStat(TRecoveryStat::Kind, day);
        auto& r = static_cast<TRecoveryStat&>(*c->DBData);
        r.HoursSlept = hours;
        r.RColds = 0;
        r.RSleep = r.RApetite = r.REnergy = r.RPerformance = r.RDesire = rating;
        r.RPulse = 0;
        c->Save();
        return GetRecScore(r);
    };
    // 9.5 hours with all ratings at 0 scores the top mark of 5, while 2 hours with ratings of 3
    // scores under 2.
    const double good = store(kFrom + 1, 9.5, 0);
    const double poor = store(kFrom + 2, 2, 3);
    store(kFrom + 3, -1, 1); // no hours: no score, no bar
    ASSERT_EQ(good, 5);
    ASSERT_LT(poor, 2);
    const TChartData chart = BodyGraph(TBodyGraph::Recovery, kFrom, kFrom + 6);
    EXPECT_EQ(chart.ValueCaption, QStringLiteral("Score (0-5)"));
    ASSERT_EQ(chart.Series.size(), 1u);
    const TChartSeries& bars = chart.Series[0];
    EXPECT_EQ(bars.Kind, TChartSeriesKind::Bar);
    EXPECT_EQ(bars.Title, QStringLiteral("Recovery Score"));
    ExpectPoints(bars.Points, {{kFrom + 1, good}, {kFrom + 2, poor}});
    // Bar colours follow the scores: 5 gives Lime and the poor score gives Red.
    EXPECT_EQ(bars.BarColor(0), ChartColors::Lime);
    EXPECT_EQ(bars.BarColor(1), ChartColors::Red);
}

// A day in the recalculation window whose record has no activity factor yet: GetTDEE would
// fill it in and save the record. Drawing must give the same TDEE and leave every file alone.
TEST_F(BodyGraphsTest, DrawingEveryGraphChangesNoFile)
{
    // Saved before any weigh-in, so outside the window and without a factor; the weigh-in
    // that puts it in the window comes later.
    TCalStat& day = GetCalStat(kToday - 3);
    day.E = 2500;
    day.PW = 80;
    day.Parent->Save();
    WeighIn(kToday - 40, 80, 20);
    Goal(kToday - 10, TWeightGoalStat::LoseWeight, 75, kToday + 60);
    // Reopening rereads the record from disk. AC of 0 confirms it has no activity factor yet.
    Reopen(); // everything on disk
    TCalStat* reread = FindCalStat(kToday - 3);
    ASSERT_EQ(reread->AC, 0.0f);

    // This is the state of the store folder before any drawing, compared again after the store is
    // closed.
    const auto before = Snapshot(folder.path());
    TChartData expenditure;
    for (TGraphTab tab : {TGraphTab::Nutrition, TGraphTab::Bodyweight, TGraphTab::Recovery}) {
        for (TBodyGraph graph : TabGraphs(tab)) {
            // The range from kToday - 45 covers both the weigh-in at kToday - 40 and the unfilled
            // day at kToday - 3.
            const TChartData chart = BodyGraph(graph, kToday - 45, kToday, {true});
            if (graph == TBodyGraph::Expenditure)
                expenditure = chart;
        }
    }
    // The in-memory record is still unfilled after every graph has been drawn.
    EXPECT_EQ(FindCalStat(kToday - 3)->AC, 0.0f);
    EXPECT_FALSE(EnergyModelGraph(kToday - 45, kToday).Expenditure.empty());
    // StorePending reports false, so nothing is waiting to be written.
    EXPECT_FALSE(StorePending());
    CloseStatStore(); // commits whatever a graph might have saved
    EXPECT_EQ(Snapshot(folder.path()), before);

    OpenStatStore(folder.path());
    TCalStat* record = FindCalStat(kToday - 3);
    // ViewTDEE computes without writing, while GetTDEE fills in the factor. Both must give the
    // same value, above the 2500 eaten.
    const double shown = ViewTDEE(*record);
    const double filled = record->GetTDEE(); // the writing path, for comparison
    EXPECT_GT(shown, 2500);
    EXPECT_DOUBLE_EQ(shown, filled);
    const TChartSeries& tdee = Series(expenditure, QStringLiteral("TDEE"));
    bool found = false;
    // The Expenditure graph's TDEE point on kToday - 3 must equal the value the writing path
    // computes.
    for (const TChartPoint& p : tdee.Points) {
        if (p.X == kToday - 3) {
            EXPECT_DOUBLE_EQ(p.Y, filled);
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(BodyGraphsTest, TrendMovesATenthOfTheWayAndCarriesOverDaysWithoutWeighIns)
{
    const double first = kToday - 12;
    WeighIn(first, 80);
    WeighIn(first + 2, 82);
    WeighIn(first + 3, 70);
    // The first weigh-in starts the trend; then 80 + 0.2 and 80.2 - 1.02, carried on.
    ExpectPoints(StoredWeightTrend(first, first + 5),
                 {{first, 80}, {first + 1, 80}, {first + 2, 80.2}, {first + 3, 79.18}, {first + 4, 79.18},
                  {first + 5, 79.18}});
    // A period after the first weigh-in still starts from the whole history; nothing before the
    // first weigh-in, nothing after today.
    ExpectPoints(StoredWeightTrend(first + 3, first + 4), {{first + 3, 79.18}, {first + 4, 79.18}});
    // A period that starts before the first weigh-in begins at that weigh-in, with no points
    // before it.
    ExpectPoints(StoredWeightTrend(first - 2, first + 1), {{first, 80}, {first + 1, 80}});
    // first is kToday - 12, so the trend runs kToday - 12 to kToday, which is 13 points. It stops
    // at today even though the period runs later.
    const Points untilToday = StoredWeightTrend(first, kToday + 30);
    ASSERT_EQ(untilToday.size(), 13u);
    EXPECT_EQ(untilToday.back().X, kToday);

    AppConfigurator().SetMetricSystem(msUS_Imperial);
    // first + 3 is kToday - 9, so the days up to today give 10 points, each at 79.18 kg x 2.2 in
    // lbs.
    const TChartData chart = BodyGraph(TBodyGraph::BodyComposition, first + 3, kToday + 6, {true});
    const TChartSeries& trend = Series(chart, QStringLiteral("Trend"));
    EXPECT_FALSE(trend.ShowPoints);
    ASSERT_EQ(trend.Points.size(), 10u);
    EXPECT_NEAR(trend.Points.front().Y, 79.18 * 2.2, 1e-9);
    EXPECT_NEAR(trend.Points.back().Y, 79.18 * 2.2, 1e-9);
    // The weight history graph with the same option carries the same Trend series.
    EXPECT_EQ(Series(BodyGraph(TBodyGraph::WeightHistory, first + 3, kToday, {true}), QStringLiteral("Trend"))
                  .Points.size(),
              10u);
}

TEST_F(BodyGraphsTest, GraphListsFollowTheEnergyUnit)
{
    AppConfigurator().SetEnergySystem(eKJ);
    QStringList names;
    for (TBodyGraph g : TabGraphs(TGraphTab::Nutrition))
        names << BodyGraphName(g);
    // In kJ mode the names with energy units say KJ and the others stay in grams. There are five
    // nutrition graphs, two bodyweight and one recovery.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Protein/Fats/Carbs/Total KJ"), QStringLiteral("Protein/Fats/Carbs grams"),
                                  QStringLiteral("TDEE/KJ Burned by Exercise/KJ Eaten"),
                                  QStringLiteral("Resting Metabolic Rate/TDEE"),
                                  QStringLiteral("Protein/Fats/Carbs grams per bodyweight")}));
    EXPECT_EQ(TabGraphs(TGraphTab::Bodyweight).size(), 2u);
    EXPECT_EQ(TabGraphs(TGraphTab::Recovery).size(), 1u);
}

// The energy model graph: the replayed history in the settings' units, one mark per weigh-in
// that has a TDEE, each with its row as text.
TEST_F(BodyGraphsTest, EnergyModelGraphInTheSettingsUnits)
{
    WeighIn(kToday - 60, 90);
    // 61 days of 2000 kcal are eaten, from kToday - 60 through today, and the two weigh-ins
    // bracket the replay.
    for (int d = 60; d >= 0; --d)
        Eat(kToday - d, 2000);
    WeighIn(kToday - 30, 88);
    RecalculateEnergyEstimates();
    // The Standard history serves as the reference that the graph is checked against.
    const TEnergyModelHistory history = BuildEnergyModelHistory(elStandard, kToday - 45, kToday);
    ASSERT_FALSE(history.Rows.empty());

    AppConfigurator().SetMetricSystem(msUS_Imperial);
    AppConfigurator().SetEnergySystem(eKJ);
    const TEnergyModelGraph graph = EnergyModelGraph(kToday - 45, kToday);
    EXPECT_EQ(graph.Title, QStringLiteral("Energy model Graph"));
    EXPECT_EQ(graph.EnergyCaption, QStringLiteral("Kilojoules"));
    EXPECT_EQ(graph.PerWeightCaption, QStringLiteral("Kilojoules per lbs"));
    EXPECT_EQ(EnergyPerWeightTitle(), QStringLiteral("Energy per lb"));
    // Expenditure is the history value x 4.184 in kJ, and energy per weight is also divided by 2.2
    // for lbs.
    ASSERT_EQ(graph.Expenditure.size(), history.Expenditure.size());
    for (std::size_t i = 0; i < graph.Expenditure.size(); ++i) {
        EXPECT_EQ(graph.Expenditure[i].X, history.Expenditure[i].Date);
        EXPECT_NEAR(graph.Expenditure[i].Y, history.Expenditure[i].Value * 4.184, 1e-9);
        EXPECT_GE(graph.Expenditure[i].X, kToday - 45);
    }
    ASSERT_EQ(graph.EnergyPerWeight.size(), history.EnergyPerKg.size());
    EXPECT_NEAR(graph.EnergyPerWeight.front().Y, history.EnergyPerKg.front().Value * 4.184 / 2.2, 1e-9);
    // The weigh-in at kToday - 60 falls before the period start of kToday - 45, so only the one at
    // kToday - 30 gets a mark.
    ASSERT_EQ(graph.WeighIns.size(), 1u);
    EXPECT_EQ(graph.WeighIns[0].X, kToday - 30);
    ASSERT_EQ(graph.WeighInTexts.size(), 1);
    // 88 kg x 2.2 = 193.6 lbs.
    EXPECT_TRUE(graph.WeighInTexts[0].contains(QStringLiteral("Weighed: 193.6 lbs"))) << graph.WeighInTexts[0].toStdString();
    EXPECT_TRUE(graph.WeighInTexts[0].startsWith(QStringLiteral("2 May 2016")));
    // From after To: nothing to replay.
    EXPECT_TRUE(EnergyModelGraph(kToday, kToday - 1).Expenditure.empty());

    // With Steady chosen the learned line is Steady's and Standard's is drawn beside it.
    SetAppConfigData(std::make_unique<TConfigData>(folder.path()));
    AppConfigData()->Learning = elSteady;
    const TEnergyModelGraph steady = EnergyModelGraph(kToday - 45, kToday);
    SetAppConfigData(nullptr);
    EXPECT_EQ(steady.ExpenditureName, QStringLiteral("Learned (Steady)"));
    EXPECT_EQ(steady.ComparisonName, QStringLiteral("Standard"));
    ASSERT_EQ(steady.Comparison.size(), graph.Expenditure.size());
    for (std::size_t i = 0; i < graph.Expenditure.size(); ++i)
        EXPECT_EQ(steady.Comparison[i].Y, graph.Expenditure[i].Y);
    const TEnergyModelHistory steadyHistory = BuildEnergyModelHistory(elSteady, kToday - 45, kToday);
    ASSERT_EQ(steady.Expenditure.size(), steadyHistory.Expenditure.size());
    for (std::size_t i = 0; i < steady.Expenditure.size(); ++i)
        EXPECT_NEAR(steady.Expenditure[i].Y, steadyHistory.Expenditure[i].Value * 4.184, 1e-9);
}

} // namespace
