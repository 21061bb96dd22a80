/*
 * Tests the Bodyweight, Recovery and Measurements period reports: a diary is stored, the report is
 * built for a period, and its rows are compared as lists of cell text. Helper methods write goals
 * and recovery answers into the statistics store and load the day's record first, so other values
 * of that day are kept. Checks cover each unit system and both energy units. They also cover the
 * optional Trend column and seven optional energy-model columns, which are compared with
 * BuildEnergyModelTable on weigh-in days.
 */
#include "ReportFixture.h"

#include "energy/EnergyModelTable.h"
#include "energy/EnergyRecalc.h"
#include "energy/MeasureStat.h"
#include "energy/RecoveryStat.h"
#include "shell/DateText.h"
#include "shell/Units.h"

#include <cmath>
#include <map>

namespace {

// The day every test counts from; Long and ShortDateText turn offsets from it into the row labels.
constexpr double kMay1 = 42491;

} // namespace

class BodyReportsTest : public ReportFixture {
protected:
    // A target of 0 is left for goals without a target date, such as maintaining weight.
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

    // All five answers get the same value. An hours or wake-up value of -1 leaves that day's cells
    // blank, as the recovery test shows.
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
    // 80 kg at 20 % body fat gives 16 kg of fat and 64 kg of lean mass; a day's projection shows
    // "N/A" when none was stored.
    EXPECT_EQ(rows[0], QStringList({"Date", "Reported", "Goal", "Projected", "BF%", "Lean Body Mass", "Fat Mass"}));
    EXPECT_EQ(rows[1], QStringList({Long(kMay1 - 3), "80 kg", "(lose weight to) 75 kg", "N/A", "20%", "64 kg", "16 kg"}));
    // The lose goal ends on its target day; nothing applies until the maintain goal.
    EXPECT_EQ(rows[2], QStringList({Long(kMay1 - 2), "", "(lose weight to) 75 kg", "N/A", "", "", ""}));
    EXPECT_EQ(rows[3], QStringList({Long(kMay1 - 1), "", "Not Set", "N/A", "", "", ""}));
    // The stored projection of 79.876 is shown with two decimals as 79.88 kg.
    EXPECT_EQ(rows[4], QStringList({Long(kMay1), "", "(maintain weight) 80 kg", "79.88 kg", "", "", ""}));
    EXPECT_EQ(rows[5], QStringList({Long(kMay1 + 1), "79.5 kg", "(maintain weight) 80 kg", "N/A", "", "", ""}));

    AppConfigurator().SetMetricSystem(msUS_Imperial);
    const TMyReport pounds = Build(Request(TPeriodReportKind::Bodyweight, kMay1 - 3, kMay1));
    // 80 × 2.2 = 176, 75 × 2.2 = 165, 64 × 2.2 = 140.8 and 16 × 2.2 = 35.2. The projection becomes
    // 79.876 × 2.2 = 175.7272, shown as 175.73.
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
    ASSERT_GT(columns.size(), 6u);
    // Column 6 is the optional Trend column; it is not checked at first, so the default report has
    // no Trend cell.
    ASSERT_EQ(columns[6].Key, "Trend");
    EXPECT_FALSE(columns[6].CheckedAtStart);
    EXPECT_FALSE(Rows(Build(request)).front().contains("Trend"));

    request.Checked.assign(columns.size(), false);
    // Only entries 0 and 6 are checked, which gives the header Date, Reported and Trend.
    request.Checked[0] = request.Checked[6] = true;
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

namespace {

// The number a model cell starts with ("+0.25 kg" -> 0.25); NaN for an empty cell.
double CellNumber(const QString& cell)
{
    return cell.isEmpty() ? std::nan("") : cell.section(u' ', 0, 0).toDouble();
}

// The seven model column titles in report order, columns 7 to 13 of the Bodyweight report.
const QStringList kModelTitles{"Model Projected",          "Model Difference",        "Factor Before", "Factor After",
                               "Energy per Weight Before", "Energy per Weight After", "Model TDEE"};

} // namespace

TEST_F(BodyReportsTest, EnergyModelColumnsShowTheModelTableOnWeighInDays)
{
    // Eight weekly weigh-ins; the person eats a known week pattern and loses more than the
    // model expects at first, so the factor and the energy per kg move.
    constexpr double kFirst = kMay1 - 35;
    static const double week[7] = {2100, 2400, 1900, 2250, 2000, 2300, 2500};
    double weight = 88;
    // 50 days from kFirst, with a weigh-in when n is 0, 7, ..., 49, eight in all. Weight falls by
    // (2800 - intake) / 7000 kg a day; 2100 kcal, for example, loses 0.1 kg. Weigh-ins are rounded
    // to a tenth.
    for (double day = kFirst; day <= kMay1 + 14; ++day) {
        const int n = int(day - kFirst);
        if (n % 7 == 0)
            WeighIn(day, std::round(weight * 10) / 10);
        Eat(day, week[n % 7]);
        weight -= (2800 - week[n % 7]) / 7000.0;
    }
    RecalculateEnergyEstimates();
    // Reopening makes the report read what the recalculation stored.
    Reopen();

    const std::vector<TReportColumn> columns = ReportColumns(TPeriodReportKind::Bodyweight);
    ASSERT_EQ(columns.size(), 14u);
    for (std::size_t i = 7; i < columns.size(); ++i)
        EXPECT_FALSE(columns[i].CheckedAtStart) << columns[i].Key.toStdString();
    // The report starts two weeks after the first weigh-in: its values are still the ones
    // learned from the whole diary, not a model started inside the period.
    TPeriodReportRequest request = Request(TPeriodReportKind::Bodyweight, kFirst + 13, kMay1 + 14);
    EXPECT_EQ(Rows(Build(request)).front().size(), 7); // the report as it was
    request.Checked.assign(columns.size(), false);
    // Only the seven model columns are checked, so the header is Date followed by their titles.
    std::fill(request.Checked.begin() + 7, request.Checked.end(), true);
    const TMyReport report = Build(request);
    const std::vector<QStringList> rows = Rows(report);
    ASSERT_EQ(rows.size(), 1u + 37);
    EXPECT_EQ(rows.front(), QStringList{"Date"} + kModelTitles);

    // Keyed by the long date so each report row finds its model row by its first cell.
    std::map<QString, TEnergyModelRow> model;
    for (const TEnergyModelRow& row : BuildEnergyModelTable(elStandard))
        model[Long(row.Date)] = row;
    ASSERT_EQ(model.size(), 8u);
    int weighInRows = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const QStringList& cells = rows[i];
        SCOPED_TRACE(cells.join(" | ").toStdString());
        const auto found = model.find(cells.front());
        if (found == model.end()) {
            EXPECT_EQ(cells.mid(1), QStringList(7, QString())); // empty between weigh-ins
            continue;
        }
        ++weighInRows;
        const TEnergyModelRow& row = found->second;
        ASSERT_NE(row.Projected, -1);
        EXPECT_TRUE(cells[1].endsWith(" kg") && cells[5].endsWith(" (cal) per kg") && cells[7].endsWith(" (cal)"));
        // Weights and differences are shown to two decimals and factors to three, hence the
        // tolerances. Energy per kg must match exactly, and TDEE within half a unit.
        EXPECT_NEAR(CellNumber(cells[1]), row.Projected, 0.005);
        EXPECT_NEAR(CellNumber(cells[2]), row.Difference, 0.005);
        EXPECT_NEAR(CellNumber(cells[3]), row.FactorBefore, 0.0005);
        EXPECT_NEAR(CellNumber(cells[4]), row.FactorAfter, 0.0005);
        EXPECT_EQ(CellNumber(cells[5]), row.EnergyPerKgBefore);
        EXPECT_EQ(CellNumber(cells[6]), row.EnergyPerKgAfter);
        EXPECT_NEAR(CellNumber(cells[7]), row.TDEE, 0.5);
    }
    EXPECT_EQ(weighInRows, 6); // days 14, 21, ..., 49 of the diary
    // The model did learn: some weigh-in changed the factor.
    EXPECT_TRUE(std::any_of(model.begin(), model.end(),
                            [](const auto& entry) { return entry.second.FactorAfter != entry.second.FactorBefore; }));

    // The first weigh-in, where the model started: nothing was projected before it.
    request.Period = {Date(kFirst), Date(kFirst)};
    // On the first weigh-in the projection and difference cells are empty, but Factor After is
    // filled.
    const QStringList start = Rows(Build(request)).at(1);
    EXPECT_EQ(start.mid(1, 2), QStringList({"", ""}));
    EXPECT_NE(start[4], "");

    // Pounds and kilojoules.
    AppConfigurator().SetMetricSystem(msUS_Imperial);
    AppConfigurator().SetEnergySystem(eKJ);
    // Offset 28 of the diary, a weigh-in day. Weights convert with LbPerKg, energy with KJPerKcal,
    // and energy per weight with KJPerKcal / LbPerKg.
    const TEnergyModelRow& row = model.at(Long(kMay1 - 7));
    request.Period = {Date(row.Date), Date(row.Date)};
    const QStringList cells = Rows(Build(request)).at(1);
    SCOPED_TRACE(cells.join(" | ").toStdString());
    EXPECT_TRUE(cells[1].endsWith(" lbs") && cells[2].endsWith(" lbs") && cells[5].endsWith(" (kj) per lbs") &&
                cells[7].endsWith(" (kj)"));
    EXPECT_NEAR(CellNumber(cells[1]), row.Projected * Units::LbPerKg, 0.005);
    EXPECT_NEAR(CellNumber(cells[2]), row.Difference * Units::LbPerKg, 0.005);
    EXPECT_NEAR(CellNumber(cells[3]), row.FactorBefore, 0.0005);
    EXPECT_NEAR(CellNumber(cells[6]), row.EnergyPerKgAfter * Units::KJPerKcal / Units::LbPerKg, 0.5);
    EXPECT_NEAR(CellNumber(cells[7]), row.TDEE * Units::KJPerKcal, 0.5);
}

TEST_F(BodyReportsTest, RecoveryRowsAndAveragesOfTheKnownValues)
{
    // The wake-up time is a fraction of a day: 7.25 / 24 is shown as 07:15.
    Recovery(kMay1, 8, 7.25 / 24, 0, 0);
    Recovery(kMay1 + 2, 6.5, 6.5 / 24, 1, 1);
    Recovery(kMay1 + 3, -1, -1, 1, 1);
    const TMyReport report = Build(Request(TPeriodReportKind::Recovery, kMay1 - 1, kMay1 + 4));
    const std::vector<QStringList> rows = Rows(report);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], QStringList({"Date", "Wake Up Time", "Hours of Sleep", "Recovery Score"}));
    EXPECT_EQ(rows[1], QStringList({Long(kMay1), "07:15", "8 hours", "4.62"}));
    EXPECT_EQ(rows[2], QStringList({Long(kMay1 + 2), "06:30", "6.5 hours", "3.94"}));
    // A day whose hours and wake-up are -1 still gets a row, with every cell empty. Days with no
    // record get no row.
    EXPECT_EQ(rows[3], QStringList({Long(kMay1 + 3), "", "", ""}));
    EXPECT_EQ(rows[4], QStringList({"For The Whole Period", "Wake Up Time", "Hours of Sleep", "Recovery Score"}));
    // Average sleep counts only known hours, (8 + 6.5) / 2 = 7.25, shown as 7.3. The score
    // averages to (4.62 + 3.94) / 2 = 4.28, and the wake-up average stays blank.
    EXPECT_EQ(rows[5], QStringList({ShortDateText(kMay1 - 1) + " to " + ShortDateText(kMay1 + 4), "", "7.3 hours",
                                    "4.28"}));

    // A period with no records gives "N/A" for sleep and score.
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
    // Only the day with measurements has a row, and sites never set stay blank.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], QStringList({"Date", "Neck", "Chest", "Shoulders", "Waist", "Hips", "Biceps(L)", "Biceps(R)",
                                    "Forearms(L)", "Forearms(R)", "Thighs(L)", "Thighs(R)", "Calves(L)", "Calves(R)"}));
    EXPECT_EQ(rows[1], QStringList({Long(kMay1), "40 cm", "101.6 cm", "", "", "", "35.5 cm", "", "", "", "", "", "",
                                    "38 cm"}));

    AppConfigurator().SetMetricSystem(msUS_Imperial);
    // Nine switches, one per site group; index 5, the biceps, brings both the left and right
    // columns.
    request.Checked = {true, true, false, false, false, true, false, false, false};
    const std::vector<QStringList> inches = Rows(Build(request));
    EXPECT_EQ(inches[0], QStringList({"Date", "Neck", "Chest", "Biceps(L)", "Biceps(R)"}));
    // 40 / 2.54 = 15.75 inches and 101.6 / 2.54 = 40 inches; 35.5 / 2.54 = 13.976 is shown as
    // 13.98.
    EXPECT_EQ(inches[1], QStringList({Long(kMay1), "15.75 inches", "40 inches", "13.98 inches", ""}));
}
