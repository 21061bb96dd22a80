// Not a test: grabs the reports screen and every period report on the report screen offscreen
// into PNG files, for a metric user counting kilocalories and an imperial one counting
// kilojoules, for a look at their layout.
//   build/tests/reports/period/report_screenshots  ->  /tmp/brelvane-shots/reports/*.png
#include "ReportFixture.h"

#include "energy/EnergyRecalc.h"
#include "energy/MeasureStat.h"
#include "energy/RecoveryStat.h"
#include "reports/period/ui/FReports.h"
#include "shell/ui/ReportForm.h"
#include "training/TrainUtils.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTest>

namespace {

// Drill ids for the sample dictionary, numbered from 1.
enum : qint32 { kRun = 1, kSquat, kBench };

// Fills 45 days of sample diary, weigh-ins, recovery, measurements and workouts. It then saves PNG
// images of the reports screen and of each period report, to look at by eye.
class ReportShots : public ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        // The data folder must exist before the stat store and the saved report file are written
        // into it.
        QDir().mkpath(GetDataFolder());
        BuildRepMaxTable();
        AddDrill(kRun, QStringLiteral("Running"), tdmDistanceTime);
        AddDrill(kSquat, QStringLiteral("Barbell Back Squat"), tdmWeight);
        AddDrill(kBench, QStringLiteral("Barbell Bench Press"), tdmWeight);
        // A squat best of 140 kg for 3 reps, dated before the sample days, gives the "80%1RM"
        // squat sets below a maximum to refer to.
        TDBC* prs = GetStat(TPRWrapper::Kind, kToday - 60);
        prs->Load();
        TDrillPR pr;
        pr.DrillID = kSquat;
        pr.PRWeight = TWeightWrap(QStringLiteral("140"), tdtKG);
        pr.PRReps = 3;
        pr.PRDate = kToday - 60;
        dynamic_cast<TPRWrapper&>(*prs->DBData).PRList.push_back(std::make_unique<TDrillPR>(pr));
        prs->Save();

        // i counts back from 45 days ago to yesterday, so each day is kToday − i.
        for (int i = 45; i >= 1; --i) {
            const double day = kToday - i;
            if (i % 5 == 0)
                WeighIn(day, 84 - 0.08 * (45 - i) + (i % 3) * 0.3, float(21 - 0.05 * (45 - i)));
            // The day two back still gets no diary, recovery, measurements or workout. No weigh-in
            // falls on it either, since 2 is not a multiple of 5.
            if (i == 2) // today's diary is not written yet
                continue;
            TCalStat& record = GetCalStat(day);
            record.P = 140 + i % 9;
            record.F = 70 + i % 5;
            record.C = 250 - i % 17;
            // Eaten energy equals the sum of the macros, so the energy shares in the nutrition
            // report add up.
            record.E = record.MacroEnergy();
            if (i % 3 == 0)
                record.SECE.push_back(TSECERec{0.4, QStringLiteral("Cycling, leisurely"), 4, 45, 0});
            record.Parent->Save();
            // Every even day gets a recovery record: sleep from 6.5 to 8 hours, and a wake-up
            // stored as a fraction of a day, (6 to 6.5 h) / 24. Ratings cycle 0–2 and pulse 1–2.
            if (i % 2 == 0) {
                TDBC* r = GetStat(TRecoveryStat::Kind, day);
                r->Load();
                auto& rec = dynamic_cast<TRecoveryStat&>(*r->DBData);
                rec.HoursSlept = 6.5 + (i % 4) * 0.5;
                rec.RWakeUpTime = (6 + (i % 3) * 0.25) / 24;
                rec.RColds = 0;
                rec.RSleep = rec.RApetite = rec.REnergy = rec.RPerformance = rec.RDesire = i % 3;
                rec.RPulse = 1 + i % 2;
                r->Save();
            }
            // Every seventh day gets measurements. The chest and waist drift slowly, and the other
            // sites stay fixed.
            if (i % 7 == 0) {
                TDBC* m = GetStat(TMeasureStat::Kind, day);
                m->Load();
                auto& ms = dynamic_cast<TMeasureStat&>(*m->DBData);
                ms.Site(TMeasureStat::Neck) = 39.5;
                ms.Site(TMeasureStat::Chest) = 104 - i * 0.02;
                ms.Site(TMeasureStat::Waist) = 88 - (45 - i) * 0.05;
                ms.Site(TMeasureStat::LBiceps) = 36.2;
                ms.Site(TMeasureStat::RBiceps) = 36.6;
                ms.Site(TMeasureStat::LThigh) = 60.1;
                m->Save();
            }
            // A workout on every third day (i % 3 == 1), timed at 0.7 of the day. It has squats as
            // a share of the one-rep maximum, bench in pounds and a run in km, so the training
            // report mixes units.
            if (i % 3 == 1) {
                TDBC* w = GetStat(TWWrapper::Kind, day);
                w->Load();
                auto workout = std::make_unique<TWorkout>();
                workout->WDate = day + 0.7;
                workout->Duration = 65;
                auto squat = std::make_unique<TDrillSet>();
                squat->WDrillID = kSquat;
                squat->WReps = QStringLiteral("5");
                squat->WWeight = TWeightWrap(QStringLiteral("80%1RM"), tdtKG);
                squat->WSets = 5;
                workout->WSets.push_back(std::move(squat));
                auto bench = std::make_unique<TDrillSet>();
                bench->WDrillID = kBench;
                bench->WReps = QStringLiteral("8");
                bench->WWeight = TWeightWrap(QStringLiteral("185"), tdtLBS);
                bench->WSets = 4;
                workout->WSets.push_back(std::move(bench));
                auto run = std::make_unique<TDrillSet>();
                run->WDrillID = kRun;
                run->WDist = TDistWrap(3.2 + (i % 4) * 0.4, tdtKM);
                run->WDuration = 1100 + i * 7;
                workout->WSets.push_back(std::move(run));
                dynamic_cast<TWWrapper&>(*w->DBData).WList.push_back(std::move(workout));
                w->Save();
            }
        }
        // A weight-loss goal set 30 days back, aimed 60 days ahead, gives the bodyweight report a
        // target.
        TDBC* g = GetStat(TWeightGoalStat::Kind, kToday - 30);
        g->Load();
        auto& goal = dynamic_cast<TWeightGoalStat&>(*g->DBData);
        goal.WeightGoal = TWeightGoalStat::LoseWeight;
        goal.TargetWeight = 78;
        goal.TargetDate = kToday + 60;
        g->Save();
        // The energy model is recalculated only after all records are saved, so the model columns
        // cover the whole sample.
        RecalculateEnergyEstimates();
    }

    static void Save(QWidget& widget, const QString& name)
    {
        const QString folder = QStringLiteral("/tmp/brelvane-shots/reports");
        QDir().mkpath(folder);
        // Processing pending events lets layout and painting finish before the grab.
        QApplication::processEvents();
        EXPECT_TRUE(widget.grab().save(folder + u'/' + name + QStringLiteral(".png"))) << name.toStdString();
    }

    void ShootAll(const QString& mode)
    {
        TFReports screen;
        // Opens at least 760 × 520 even when the size hint is smaller.
        screen.resize(screen.sizeHint().expandedTo(QSize(760, 520)));
        screen.show();
        // The screen is shot on its three report tabs; every report kind is then built and shown
        // on its own form below.
        for (const TPeriodReportKind kind :
             {TPeriodReportKind::Nutrition, TPeriodReportKind::Bodyweight, TPeriodReportKind::Training}) {
            screen.ChooseKind(kind);
            Save(screen, QStringLiteral("screen-%1-%2").arg(PeriodReportTabNames()[int(kind)].toLower(), mode));
        }
        for (int kind = 0; kind < kPeriodReportKindCount; ++kind) {
            // Sixteen days, ending yesterday.
            TPeriodReportRequest request = Request(TPeriodReportKind(kind), kToday - 16, kToday - 1);
            // Replaces the fixture's fixed km with the user's default unit, so the imperial run
            // shows its own distance unit.
            request.DistanceUnit = DefaultReportDistanceUnit();
            request.Checked.assign(ReportColumns(request.Kind).size(), true); // the trend too // the trend too
            TMyReport report;
            BuildPeriodReport(request, report);
            TFReportForm form(report, GetDataFolder() + QStringLiteral("report.htm"));
            form.resize(1280, 760);
            form.show();
            // Gives the form time to lay out and render the report HTML before the grab.
            QTest::qWait(50);
            Save(form, QStringLiteral("report-%1-%2").arg(PeriodReportTabNames()[kind].toLower(), mode));
        }
    }
};

TEST_F(ReportShots, MetricKilocalories)
{
    AppConfigurator().SetMetricSystem(msMetric);
    AppConfigurator().SetEnergySystem(eCalories);
    ShootAll(QStringLiteral("metric-kcal"));
}

TEST_F(ReportShots, ImperialKilojoules)
{
    AppConfigurator().SetMetricSystem(msUS_Imperial);
    AppConfigurator().SetEnergySystem(eKJ);
    // The 12-hour clock holds only for this test, since the fixture's SetUp sets 24 hours again.
    AppConfigurator().SetTimeFormat(hr12);
    ShootAll(QStringLiteral("imperial-kj"));
}

} // namespace
