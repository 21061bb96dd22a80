#include "ReportFixture.h"

#include "energy/MeasureStat.h"
#include "energy/RecoveryStat.h"
#include "shell/DateText.h"

namespace {

constexpr double kMay1 = 42491;

} // namespace

class BodyReportsTest : public ReportFixture {
protected:
    static void Goal(double day, qint32 kind, double weight, double target = 0)
    {
        TDBC* c = GetStat(TWeightGoalStat::Kind, day);
        c->Load();
        auto& goal = dynamic_cast<TWeightGoalStat&>(*c->DBData);
        goal.WeightGoal = kind;
        goal.TargetWeight = weight;
        goal.TargetDate = target;
        c->Save();
    }

    static void Recovery(double day, double hours, double wakeUp, qint32 answer, qint32 pulse)
    {
        TDBC* c = GetStat(TRecoveryStat::Kind, day);
        c->Load();
        auto& r = dynamic_cast<TRecoveryStat&>(*c->DBData);
        r.HoursSlept = hours;
        r.RWakeUpTime = wakeUp;
        r.RColds = 0;
        r.RSleep = r.RApetite = r.REnergy = r.RPerformance = r.RDesire = answer;
        r.RPulse = pulse;
        c->Save();
    }

    static QString Long(double day) { return LongDateText(day); }
};

TEST_F(BodyReportsTest, BodyweightRowsForEveryDayWithWeighInsGoalsAndProjections)
{
    WeighIn(kMay1 - 3, 80, 20);
    WeighIn(kMay1 + 1, 79.5);
    GetCalStat(kMay1).PW = 79.876;
    GetCalStat(kMay1).Parent->Save();
    Goal(kMay1 - 20, TWeightGoalStat::LoseWeight, 75, kMay1 - 2);
    Goal(kMay1, TWeightGoalStat::MaintainWeight, 80);

    const TMyReport report = Build(Request(TPeriodReportKind::Bodyweight, kMay1 - 3, kMay1 + 1));
    const std::vector<QStringList> rows = Rows(report);
    ASSERT_EQ(rows.size(), 6u); // header and five days, without period rows
    EXPECT_EQ(rows[0], QStringList({"Date", "Reported", "Goal", "Projected", "BF%", "Lean Body Mass", "Fat Mass"}));
    EXPECT_EQ(rows[1], QStringList({Long(kMay1 - 3), "80 kg", "(lose weight to) 75 kg", "N/A", "20%", "64 kg", "16 kg"}));
    // The lose goal ends on its target day; nothing applies until the maintain goal.
    EXPECT_EQ(rows[2], QStringList({Long(kMay1 - 2), "", "(lose weight to) 75 kg", "N/A", "", "", ""}));
    EXPECT_EQ(rows[3], QStringList({Long(kMay1 - 1), "", "Not Set", "N/A", "", "", ""}));
    EXPECT_EQ(rows[4], QStringList({Long(kMay1), "", "(maintain weight) 80 kg", "79.88 kg", "", "", ""}));
    EXPECT_EQ(rows[5], QStringList({Long(kMay1 + 1), "79.5 kg", "(maintain weight) 80 kg", "N/A", "", "", ""}));

    AppConfigurator().SetMetricSystem(msUS_Imperial);
    const TMyReport pounds = Build(Request(TPeriodReportKind::Bodyweight, kMay1 - 3, kMay1));
    EXPECT_EQ(Rows(pounds)[1],
              QStringList({Long(kMay1 - 3), "176 lbs", "(lose weight to) 165 lbs", "N/A", "20%", "140.8 lbs", "35.2 lbs"}));
    EXPECT_EQ(Cell(pounds, Long(kMay1), "Projected"), "175.73 lbs");
}

TEST_F(BodyReportsTest, TrendColumnSmoothsTheWeighInsWhenChosen)
{
    WeighIn(kMay1 - 10, 80);
    WeighIn(kMay1 - 1, 90);
    WeighIn(kMay1 + 1, 70);
    TPeriodReportRequest request = Request(TPeriodReportKind::Bodyweight, kMay1 - 12, kMay1 + 2);
    const std::vector<TReportColumn> columns = ReportColumns(TPeriodReportKind::Bodyweight);
    ASSERT_EQ(columns.back().Key, "Trend");
    EXPECT_FALSE(columns.back().CheckedAtStart);
    EXPECT_FALSE(Rows(Build(request)).front().contains("Trend"));

    request.Checked = {true, false, false, false, false, false, true};
    const TMyReport report = Build(request);
    EXPECT_EQ(Rows(report).front(), QStringList({"Date", "Reported", "Trend"}));
    EXPECT_EQ(Cell(report, Long(kMay1 - 11), "Trend"), ""); // before the first weigh-in
    EXPECT_EQ(Cell(report, Long(kMay1 - 10), "Trend"), "80 kg");
    EXPECT_EQ(Cell(report, Long(kMay1 - 2), "Trend"), "80 kg");
    EXPECT_EQ(Cell(report, Long(kMay1 - 1), "Trend"), "81 kg");   // 10 % of the way to 90
    EXPECT_EQ(Cell(report, Long(kMay1), "Trend"), "81 kg");       // carried
    EXPECT_EQ(Cell(report, Long(kMay1 + 1), "Trend"), "79.9 kg"); // 81 + 0.1 x (70 - 81)
    EXPECT_EQ(Cell(report, Long(kMay1 + 2), "Trend"), "79.9 kg");

    // A period starting after the weigh-ins still carries the trend of the earlier ones.
    request.Period = {Date(kMay1), Date(kMay1 + 1)};
    EXPECT_EQ(Cell(Build(request), Long(kMay1), "Trend"), "81 kg");
}

TEST_F(BodyReportsTest, RecoveryRowsAndAveragesOfTheKnownValues)
{
    Recovery(kMay1, 8, 7.25 / 24, 0, 0);
    Recovery(kMay1 + 2, 6.5, 6.5 / 24, 1, 1);
    Recovery(kMay1 + 3, -1, -1, 1, 1);
    const TMyReport report = Build(Request(TPeriodReportKind::Recovery, kMay1 - 1, kMay1 + 4));
    const std::vector<QStringList> rows = Rows(report);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], QStringList({"Date", "Wake Up Time", "Hours of Sleep", "Recovery Score"}));
    EXPECT_EQ(rows[1], QStringList({Long(kMay1), "07:15", "8 hours", "4.62"}));
    EXPECT_EQ(rows[2], QStringList({Long(kMay1 + 2), "06:30", "6.5 hours", "3.94"}));
    EXPECT_EQ(rows[3], QStringList({Long(kMay1 + 3), "", "", ""}));
    EXPECT_EQ(rows[4], QStringList({"For The Whole Period", "Wake Up Time", "Hours of Sleep", "Recovery Score"}));
    EXPECT_EQ(rows[5], QStringList({ShortDateText(kMay1 - 1) + " to " + ShortDateText(kMay1 + 4), "", "7.3 hours",
                                    "4.28"}));

    const TMyReport empty = Build(Request(TPeriodReportKind::Recovery, kMay1 + 5, kMay1 + 6));
    EXPECT_EQ(Rows(empty).back(), QStringList({ShortDateText(kMay1 + 5) + " to " + ShortDateText(kMay1 + 6), "",
                                               "N/A", "N/A"}));
}

TEST_F(BodyReportsTest, MeasurementsInCentimetresOrInchesLeftBeforeRight)
{
    TDBC* c = GetStat(TMeasureStat::Kind, kMay1);
    c->Load();
    auto& m = dynamic_cast<TMeasureStat&>(*c->DBData);
    m.Site(TMeasureStat::Neck) = 40;
    m.Site(TMeasureStat::Chest) = 101.6;
    m.Site(TMeasureStat::LBiceps) = 35.5;
    m.Site(TMeasureStat::RCalf) = 38;
    c->Save();

    TPeriodReportRequest request = Request(TPeriodReportKind::Measurements, kMay1 - 5, kMay1 + 5);
    const std::vector<QStringList> rows = Rows(Build(request));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], QStringList({"Date", "Neck", "Chest", "Shoulders", "Waist", "Hips", "Biceps(L)", "Biceps(R)",
                                    "Forearms(L)", "Forearms(R)", "Thighs(L)", "Thighs(R)", "Calves(L)", "Calves(R)"}));
    EXPECT_EQ(rows[1], QStringList({Long(kMay1), "40 cm", "101.6 cm", "", "", "", "35.5 cm", "", "", "", "", "", "",
                                    "38 cm"}));

    AppConfigurator().SetMetricSystem(msUS_Imperial);
    request.Checked = {true, true, false, false, false, true, false, false, false};
    const std::vector<QStringList> inches = Rows(Build(request));
    EXPECT_EQ(inches[0], QStringList({"Date", "Neck", "Chest", "Biceps(L)", "Biceps(R)"}));
    EXPECT_EQ(inches[1], QStringList({Long(kMay1), "15.75 inches", "40 inches", "13.98 inches", ""}));
}
