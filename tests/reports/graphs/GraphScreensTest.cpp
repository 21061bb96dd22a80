// The graph screens on their own: what they list, what "Graph" draws, their warnings, the chart
// buttons, and pictures of every graph in both unit systems and both energy units (saved when
// BRELVANE_SHOTS_DIR names a folder).
#include "EnergyFixture.h"
#include "RecordingPrompts.h"
#include "ScreenDriving.h"

#include "energy/EnergyRecalc.h"
#include "energy/RecoveryStat.h"
#include "reports/graphs/ui/EnergyModelView.h"
#include "reports/graphs/ui/FGraphs.h"
#include "reports/graphs/ui/FTrainGraphs.h"
#include "reports/period/ui/PeriodPicker.h"
#include "shell/ui/chart/ChartView.h"
#include "storage/XMLData.h"
#include "storage/XMLUtil.h"
#include "training/PersonalRecords.h"
#include "training/TrainUtils.h"

#include <QCheckBox>
#include <QChart>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLegend>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>

// Declared at global scope beside QString so GoogleTest's printer finds it, and a failed QString
// comparison prints the text in quotes rather than as raw bytes.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// Drill ids used both by AddDrill in SetUp and by the workout rows that StoreMonth writes, so each
// stored row names an exercise the dictionary knows.
constexpr qint32 kSquat = 1;
constexpr qint32 kRun = 2;

// Writes a picture only when the environment variable is set and nonempty. Otherwise it returns
// before grabbing, so ordinary runs write no files. mkpath creates the folder first, and the name
// gets ".png" added, giving for example "body-metric-kj-1-0.png".
void SaveShot(QWidget& screen, const QString& name)
{
    const QString folder = qEnvironmentVariable("BRELVANE_SHOTS_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    screen.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// A month of diary: weigh-ins with body fat every few days, meals, recovery ratings, a weight
// goal, and workouts of squats and runs.
class GraphScreensTest : public EnergyFixture {
protected:
    // Twenty-seven days before kToday, so the offsets 0 to 27 used in StoreMonth cover 28 days and
    // end on kToday.
    static constexpr double kFrom = kToday - 27;

    // The train stat kinds are registered before the base SetUp. FreeDrills empties the drill list
    // before the two drills are added, so ids 1 and 2 appear once each. Monday as the first day of
    // the week fixes the start of the "This week" preset that the first test checks.
    void SetUp() override
    {
        RegisterTrainStatKinds();
        EnergyFixture::SetUp();
        BuildRepMaxTable();
        FreeDrills();
        AddDrill(kSquat, QStringLiteral("Back Squat"), tdmWeight);
        AddDrill(kRun, QStringLiteral("Running"), tdmDistanceTime);
        AppConfigurator().SetFirstDOW(Monday);
    }
    // Drills are freed after the base teardown so the next test starts with an empty drill list
    // again.
    void TearDown() override
    {
        EnergyFixture::TearDown();
        FreeDrills();
    }

    // The new drill is moved into ActiveDrills, which owns it from then on; the TDM value decides
    // whether the exercise logs weight, distance and time, time alone, or repetitions.
    static void AddDrill(qint32 id, const QString& name, TDM tdm)
    {
        auto d = std::make_unique<TDrill>();
        d->DID = id;
        d->Name = name;
        d->DrillTDM = tdm;
        ActiveDrills().push_back(std::move(d));
    }

    static void StoreMonth()
    {
        // A weigh-in every third day gives 10 of them. The weight slopes down and every odd offset
        // adds 0.6: i = 0 gives 82 kg and 21 % fat, i = 3 gives 82 - 0.24 + 0.6 = 82.36 kg, and i
        // = 27 gives 19.65 % fat.
        for (int i = 0; i <= 27; i += 3)
            WeighIn(kFrom + i, 82 - i * 0.08 + (i % 2) * 0.6, float(21 - i * 0.05));
        // Runs once, after the weigh-ins and before any meals or workouts are written.
        RecalculateEnergyEstimates();
        // Every one of the 28 days gets food and a recovery record. The macros cycle with
        // different periods, and E is taken from MacroEnergy so the stored energy always agrees
        // with the macros.
        for (int i = 0; i <= 27; ++i) {
            TCalStat& r = GetCalStat(kFrom + i);
            r.P = 140 + (i % 5) * 8;
            r.F = 60 + (i % 3) * 9;
            r.C = 220 + (i % 4) * 25;
            r.E = r.MacroEnergy();
            // Even days also log a running entry in SECE.
            if (i % 2 == 0)
                r.SECE.push_back({0.75, QStringLiteral("Running"), 9, 30, 0});
            r.Parent->Save();
            TDBC* c = GetStat(TRecoveryStat::Kind, kFrom + i);
            auto& rec = static_cast<TRecoveryStat&>(*c->DBData);
            rec.HoursSlept = 5 + (i % 5);
            rec.RColds = 0;
            // All five answers share the value i % 4, so they cycle through 0 to 3.
            rec.RSleep = rec.RApetite = rec.REnergy = rec.RPerformance = rec.RDesire = qint32(i % 4);
            rec.RPulse = 0;
            c->Save();
        }
        // A single lose-weight goal set on the third day, aiming at 78 kg forty days after kToday.
        TDBC* goal = GetStat(TWeightGoalStat::Kind, kFrom + 2);
        auto& g = static_cast<TWeightGoalStat&>(*goal->DBData);
        g.WeightGoal = TWeightGoalStat::LoseWeight;
        g.TargetWeight = 78;
        g.TargetDate = kToday + 40;
        goal->Save();
        // A 130 kg single dated ten days before the month, so percentage-of-record graphs have a
        // record to divide by.
        auto record = std::make_unique<TDrillPR>();
        record->DrillID = kSquat;
        record->PRWeight = TWeightWrap(QStringLiteral("130"), tdtKG);
        record->PRReps = 1;
        record->PRDate = kFrom - 10;
        StorePR(std::move(record));
        // Workouts fall on even offsets 0 to 26, which makes 14 days. Each has five sets of five
        // squats at 100 + i kg and a run of 5 + i % 3 km. At i = 0 that is 5 × 5 × 100 = 2500 kg
        // of volume and a 5 km run, the first points the training test expects.
        for (int i = 0; i <= 27; i += 2) {
            TDBC* c = GetStat(TWWrapper::Kind, kFrom + i);
            auto w = std::make_unique<TWorkout>();
            w->WDate = kFrom + i;
            w->Duration = 45;
            TDrillSet squat;
            squat.WDrillID = kSquat;
            squat.WReps = QStringLiteral("5");
            squat.WWeight = TWeightWrap(QString::number(100 + i), tdtKG);
            squat.WSets = 5;
            w->WSets.push_back(std::make_unique<TDrillSet>(squat));
            TDrillSet run;
            run.WDrillID = kRun;
            run.WDist = TDistWrap(5 + (i % 3), tdtKM);
            run.WDuration = 1500 + i * 20;
            w->WSets.push_back(std::make_unique<TDrillSet>(run));
            // The workout goes into the day's TWWrapper list before c->Save, so the save writes
            // it.
            dynamic_cast<TWWrapper&>(*c->DBData).WList.push_back(std::move(w));
            c->Save();
        }
    }

    static void SetPeriod(TPeriodPicker& picker, double from, double to)
    {
        // Day numbers become QDates through DayNumber::ToDate, so tests can work in the fixture's
        // day arithmetic.
        picker.SetPeriod({DayNumber::ToDate(from), DayNumber::ToDate(to)});
    }

    static QStringList ListTexts(const QListWidget& list)
    {
        QStringList texts;
        for (int i = 0; i < list.count(); ++i)
            texts << list.item(i)->text();
        return texts;
    }

    // The legend entries the chart shows.
    static QStringList LegendTexts(const TChartView& chart)
    {
        QStringList texts;
        // Series with Active false are left out, so the list follows only what is drawn rather
        // than everything in Data().
        for (const TChartSeries& s : chart.Data().Series) {
            if (s.Active)
                texts << s.Title;
        }
        return texts;
    }

    // Collects every message the screens show; tests read LastText for a warning or check that
    // shown is still empty.
    RecordingPrompts prompts;
};

// Opening the screen draws nothing: the series list stays empty until "Graph" is pressed. The
// first tab lists five graphs, and the trend box is disabled there.
TEST_F(GraphScreensTest, BodyGraphsOpenOnThisWeekAndDrawOnlyOnGraph)
{
    StoreMonth();
    TFGraphs screen;
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Nutrition, Bodyweight and Recovery Graphs"));
    EXPECT_EQ(Part<QComboBox>(screen, "presetList")->currentText(), QStringLiteral("This week"));
    EXPECT_EQ(screen.Period()->Period().From, QDate(2016, 5, 30));
    auto* list = Part<QListWidget>(screen, "graphList");
    EXPECT_EQ(ListTexts(*list).size(), 5);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_TRUE(screen.Chart()->Data().Series.empty());
    EXPECT_FALSE(Part<QCheckBox>(screen, "trendCheck")->isEnabled());

    // Tab 1 lists the two bodyweight graphs, selects row 0 again, and enables the trend box, which
    // starts unchecked.
    Part<QTabBar>(screen, "graphTabs")->setCurrentIndex(1);
    EXPECT_EQ(ListTexts(*list), (QStringList{QStringLiteral("Body Composition"),
                                             QStringLiteral("Reported vs Projected vs Goal Weight")}));
    EXPECT_EQ(list->currentRow(), 0);
    auto* trend = Part<QCheckBox>(screen, "trendCheck");
    EXPECT_TRUE(trend->isEnabled());
    EXPECT_FALSE(trend->isChecked());
    // The period must be set before the click, since Graph reads it at that moment.
    SetPeriod(*screen.Period(), kFrom, kToday);
    Click(screen, "graphButton");
    EXPECT_EQ(screen.Chart()->Data().Title, QStringLiteral("Body Composition Graph"));
    EXPECT_EQ(LegendTexts(*screen.Chart()), (QStringList{QStringLiteral("Reported Bodyweight"),
                                                         QStringLiteral("Lean Body Mass"), QStringLiteral("Fat Mass")}));
    // Checking the trend box changes nothing until Graph is pressed again; then "Trend" joins the
    // legend.
    trend->setChecked(true);
    Click(screen, "graphButton");
    EXPECT_TRUE(LegendTexts(*screen.Chart()).contains(QStringLiteral("Trend")));

    // Changing tab refills the list but keeps the chart.
    Part<QTabBar>(screen, "graphTabs")->setCurrentIndex(2);
    EXPECT_EQ(ListTexts(*list), QStringList{QStringLiteral("Recovery")});
    EXPECT_EQ(screen.Chart()->Data().Title, QStringLiteral("Body Composition Graph"));
    // None of the steps above may show any message.
    EXPECT_TRUE(prompts.shown.empty());
}

// A From date after the To date is refused: DrawGraph returns false, shows the warning, and leaves
// the chart empty.
TEST_F(GraphScreensTest, DatesOutOfOrderWarnAndDrawNothing)
{
    TFGraphs body;
    SetPeriod(*body.Period(), kToday, kToday - 1);
    EXPECT_FALSE(body.DrawGraph());
    EXPECT_EQ(prompts.LastText(), QStringLiteral("Please, select a \"From Date\" that is before \"To Date\""));
    EXPECT_TRUE(body.Chart()->Data().Series.empty());
    // One day is a period.
    SetPeriod(*body.Period(), kToday, kToday);
    // From equal to To is accepted, so the rule is only that From must not come after To.
    EXPECT_TRUE(body.DrawGraph());

    // The training screen applies the same check with the same wording.
    TFTrainGraphs train;
    SetPeriod(*train.Period(), kToday, kToday - 1);
    EXPECT_FALSE(train.DrawGraph());
    EXPECT_EQ(prompts.LastText(), QStringLiteral("Please, select a \"From Date\" that is before \"To Date\""));
}

TEST_F(GraphScreensTest, ZoomScrollAndResetAfterGraph)
{
    StoreMonth();
    TFGraphs screen;
    SetPeriod(*screen.Period(), kFrom, kToday);
    // The screen is sized and shown so the chart has real geometry for its viewport.
    screen.resize(1100, 700);
    screen.show();
    Click(screen, "graphButton");
    // The viewport that Graph fits to the data; later steps are measured against it.
    const TChartViewport fitted = screen.Chart()->Viewport();
    Click(screen, "zoomInButton");
    // One zoom-in step divides the X span by 1.2.
    EXPECT_NEAR(screen.Chart()->Viewport().X.Span(), fitted.X.Span() / 1.2, 1e-6);
    Click(screen, "scrollRightButton");
    // Scrolling right raises the X minimum and scrolling up raises the Y minimum, each relative to
    // the fitted view.
    EXPECT_GT(screen.Chart()->Viewport().X.Min, fitted.X.Min);
    Click(screen, "scrollUpButton");
    EXPECT_GT(screen.Chart()->Viewport().Y.Min, fitted.Y.Min);
    // Reset returns X exactly to the fitted range.
    Click(screen, "resetZoomButton");
    EXPECT_EQ(screen.Chart()->Viewport().X, fitted.X);
    // Zooming out first leaves the view unfitted, so the next check shows that Graph fits again
    // rather than keeping the zoom.
    Click(screen, "zoomOutButton");
    Click(screen, "graphButton"); // each Graph fits the axes again
    EXPECT_EQ(screen.Chart()->Viewport().X, fitted.X);
}

TEST_F(GraphScreensTest, TrainingGraphsChooseExercisesAndUnits)
{
    StoreMonth();
    TFTrainGraphs screen;
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Training Graphs"));
    auto* graphs = Part<QListWidget>(screen, "graphList");
    EXPECT_EQ(graphs->currentItem()->text(), QStringLiteral("Volume"));
    EXPECT_EQ(Part<QComboBox>(screen, "distanceUnit")->currentText(), QStringLiteral("kilometers"));

    SetPeriod(*screen.Period(), kFrom, kToday);
    // PeriodChanged is emitted here after SetPeriod, and only then is the exercise list read and
    // the caption checked.
    emit screen.Period()->PeriodChanged();
    EXPECT_EQ(screen.ListedExercises(), (std::vector<qint32>{kSquat, kRun}));
    EXPECT_EQ(Part<QLabel>(screen, "exerciseListCaption")->text(),
              QStringLiteral("Exercises done from 5 May 2016 to 1 June 2016"));
    EXPECT_TRUE(screen.DrawGraph());
    const TChartData& volume = screen.Chart()->Data();
    EXPECT_EQ(volume.Title, QStringLiteral("Volume Graph"));
    ASSERT_EQ(volume.Series.size(), 1u);
    // One point per workout day, 14 in all; the first is 5 × 5 × 100 = 2500.
    EXPECT_EQ(volume.Series[0].Points.size(), 14u);
    EXPECT_EQ(volume.Series[0].Points.front().Y, 2500);

    // Only the run: no volume at all, but a distance.
    screen.SpecifyExercises({});
    // An empty selection is refused with the same message as a period without workouts.
    EXPECT_FALSE(screen.DrawGraph());
    EXPECT_EQ(prompts.LastText(), QStringLiteral("There are no selected or logged exercises for the selected period"));
    // Selecting 1 leaves only the run, so the volume line is empty while DrawGraph still reports
    // success.
    screen.SpecifyExercises({1});
    EXPECT_TRUE(screen.DrawGraph());
    EXPECT_TRUE(screen.Chart()->Data().Series[0].Points.empty());
    screen.SelectGraph(TTrainGraph::Distance);
    // Distance in metres: the first run's 5 km becomes 5000 and the caption names the unit.
    screen.SetDistanceUnit(tdtMeters);
    EXPECT_TRUE(screen.DrawGraph());
    EXPECT_EQ(screen.Chart()->Data().ValueCaption, QStringLiteral("Distance in meters"));
    EXPECT_EQ(screen.Chart()->Data().Series[0].Points.front().Y, 5000);

    // An empty period has nothing to consider.
    SetPeriod(*screen.Period(), kToday + 1, kToday + 3);
    Part<QAbstractButton>(screen, "allExercisesRadio")->click();
    EXPECT_FALSE(screen.DrawGraph());
    EXPECT_EQ(prompts.LastText(), QStringLiteral("There are no selected or logged exercises for the selected period"));

    AppConfigurator().SetMetricSystem(msUS_Imperial);
    TFTrainGraphs imperial;
    EXPECT_EQ(Part<QComboBox>(imperial, "distanceUnit")->currentText(), QStringLiteral("miles"));
}

// Every graph in the four unit combinations: the chart shows its title, every legend entry
// and its value caption whole; pictures for a look when asked for.
TEST_F(GraphScreensTest, EveryGraphInEveryUnit)
{
    StoreMonth();
    // The four unit combinations, each with the name used in its picture files.
    const struct {
        TMetricSystem metric;
        TEnergySystem energy;
        const char* name;
    } units[] = {{msMetric, eCalories, "metric-kcal"},
                 {msMetric, eKJ, "metric-kj"},
                 {msUS_Imperial, eCalories, "imperial-kcal"},
                 {msUS_Imperial, eKJ, "imperial-kj"}};
    for (const auto& u : units) {
        AppConfigurator().SetMetricSystem(u.metric);
        AppConfigurator().SetEnergySystem(u.energy);
        TFGraphs body;
        body.resize(1100, 680);
        body.show();
        SetPeriod(*body.Period(), kFrom, kToday);
        // The trend box stays checked for every bodyweight graph drawn below.
        Part<QCheckBox>(body, "trendCheck")->setChecked(true);
        for (TGraphTab tab : {TGraphTab::Nutrition, TGraphTab::Bodyweight, TGraphTab::Recovery}) {
            body.SelectTab(tab);
            // Every graph of every tab must draw a nonempty series for each unit combination.
            for (std::size_t g = 0; g < TabGraphs(tab).size(); ++g) {
                body.SelectGraph(int(g));
                ASSERT_TRUE(body.DrawGraph());
                // Processing events lets the QChart lay out before its title and plot area are
                // read.
                QApplication::processEvents();
                const QChart& chart = *body.Chart()->Chart();
                EXPECT_EQ(chart.title(), body.Chart()->Data().Title);
                // A plot wider than 300 pixels shows that the title, legend and captions did not
                // squeeze the plot away.
                EXPECT_TRUE(chart.plotArea().width() > 300) << chart.title().toStdString();
                for (const TChartSeries& s : body.Chart()->Data().Series)
                    EXPECT_FALSE(s.Empty()) << s.Title.toStdString() << " in " << chart.title().toStdString();
                SaveShot(body, QStringLiteral("body-%1-%2-%3").arg(QString::fromLatin1(u.name)).arg(int(tab)).arg(g));
            }
        }
        // The model tab has its own chart, so it is checked separately through ShowsModelChart and
        // ModelChart.
        body.SelectModelTab();
        ASSERT_TRUE(body.DrawGraph());
        EXPECT_TRUE(body.ShowsModelChart());
        EXPECT_FALSE(body.ModelChart()->Graph().Expenditure.empty());
        QApplication::processEvents();
        SaveShot(body, QStringLiteral("body-%1-model").arg(QString::fromLatin1(u.name)));

        TFTrainGraphs train;
        train.resize(1180, 680);
        train.show();
        SetPeriod(*train.Period(), kFrom, kToday);
        // Training graphs 0 to 8, each of which must draw a first series that is not empty.
        for (int g = 0; g < 9; ++g) {
            train.SelectGraph(TTrainGraph(g));
            ASSERT_TRUE(train.DrawGraph());
            QApplication::processEvents();
            EXPECT_FALSE(train.Chart()->Data().Series[0].Empty()) << train.Chart()->Data().Title.toStdString();
            SaveShot(train, QStringLiteral("train-%1-%2").arg(QString::fromLatin1(u.name)).arg(g));
        }
    }
}

TEST_F(GraphScreensTest, EnergyModelTabShowsTheLearnedExpenditure)
{
    StoreMonth();
    TFGraphs screen;
    screen.resize(1100, 680);
    screen.show();
    SetPeriod(*screen.Period(), kFrom, kToday);
    auto* tabs = Part<QTabBar>(screen, "graphTabs");
    // The fourth tab is the energy model.
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->tabText(3), QStringLiteral("Energy model"));
    Click(screen, "graphButton");
    // A normal Graph on the first tab keeps the ordinary chart.
    EXPECT_FALSE(screen.ShowsModelChart());
    screen.SelectModelTab();
    EXPECT_EQ(ListTexts(*Part<QListWidget>(screen, "graphList")), QStringList{QStringLiteral("Energy model")});
    EXPECT_FALSE(screen.ShowsModelChart()); // only "Graph" changes the chart
    Click(screen, "graphButton");
    ASSERT_TRUE(screen.ShowsModelChart());
    const TEnergyModelGraph& graph = screen.ModelChart()->Graph();
    ASSERT_FALSE(graph.WeighIns.empty());
    // Hovering a weigh-in's X gives that weigh-in's text, and an X far past the data gives an
    // empty string.
    EXPECT_EQ(screen.ModelChart()->MarkText(graph.WeighIns[0].X), graph.WeighInTexts[0]);
    EXPECT_TRUE(screen.ModelChart()->MarkText(kToday + 100).isEmpty());
    // Beside the learned line, what the other learning choice learns from the same diary.
    QStringList names;
    // Series names in drawing order: the steady line, the learned line, energy per weight, and the
    // weigh-in marks.
    for (const QAbstractSeries* series : screen.ModelChart()->Chart()->series())
        names << series->name();
    EXPECT_EQ(names, QStringList({QStringLiteral("Steady"), QStringLiteral("Learned (Standard)"),
                                  EnergyPerWeightTitle(), QStringLiteral("Weigh-ins")}));
    // The comparison line has one value per expenditure value.
    EXPECT_EQ(graph.Comparison.size(), graph.Expenditure.size());
    // The buttons act on the model chart now.
    Click(screen, "zoomInButton");
    Click(screen, "scrollLeftButton");
    Click(screen, "resetZoomButton");
    // Graph on the Bodyweight tab brings the ordinary chart back, and no message was shown at any
    // step.
    screen.SelectTab(TGraphTab::Bodyweight);
    Click(screen, "graphButton");
    EXPECT_FALSE(screen.ShowsModelChart());
    EXPECT_TRUE(prompts.shown.empty());
}

// A damaged energy record: the graphs that read it name the damage and draw nothing new; the
// screen stays open and the graphs that do not read it still draw.
TEST_F(GraphScreensTest, DamagedRecordIsNamedAndTheScreenStays)
{
    StoreMonth();
    TDBC* record = FindStat(TCalStat::Kind, kFrom + 5);
    // The calorie record of the sixth day is overwritten with an element that holds only P, and
    // the store is reopened so later reads load the damaged data.
    auto damaged = std::make_unique<XMLNode>(QStringLiteral("SCal"));
    damaged->AddAttrF(QStringLiteral("P"), 100); // no F, C, A, AC or PW
    record->File().Save(std::move(damaged), record->ID, record->IDDate, GetDataPassword());
    Reopen();

    TFGraphs screen;
    SetPeriod(*screen.Period(), kFrom, kToday);
    screen.SelectTab(TGraphTab::Bodyweight);
    ASSERT_TRUE(screen.DrawGraph()); // body composition reads weigh-ins only
    screen.SelectTab(TGraphTab::Nutrition);
    // Nutrition graphs read that record. They fail with exactly one error message, and the chart
    // keeps the body composition graph drawn before.
    EXPECT_FALSE(screen.DrawGraph());
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, Prompt::Kind::Error);
    EXPECT_FALSE(prompts.LastText().isEmpty());
    EXPECT_EQ(screen.Chart()->Data().Title, QStringLiteral("Body Composition Graph"));
    // A period that starts after the damaged day no longer reads it and draws again.
    SetPeriod(*screen.Period(), kFrom + 6, kToday);
    EXPECT_TRUE(screen.DrawGraph());
}

} // namespace
