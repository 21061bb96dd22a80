/*
 * Checks the nutrition period report on three stored days, each missing different inputs: a full
 * day, a day with eaten energy only, and a day with only an activity. SetUp saves the records
 * before each test. Report builds the table over a period one day wider on each side, and Cell
 * reads one figure back from the HTML through the fixture's row parser. The expected figures come
 * from the same RMR formula the report uses, so only the report's arithmetic, rounding and "N/A"
 * rules are tested.
 */
#include "ReportFixture.h"

#include "energy/EnergyFormulas.h"
#include "shell/DateText.h"
#include "shell/NumberText.h"

#include <cmath>

namespace {

constexpr double kFull = 42512;     // 22 May 2016: eaten, macros, weight and factor known
constexpr double kNoMacros = 42513; // eaten energy only, factor unset
constexpr double kNoWeight = 42514; // before any weigh-in, an activity logged

} // namespace

class NutritionReportTest : public ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        // Each record is saved through its Parent so that the report, which reads the store, sees
        // it.
        TCalStat& full = GetCalStat(kFull);
        full.E = 2000;
        full.P = 100;
        full.F = 50;
        full.C = 250;
        full.PW = 80;
        full.AC = 1.5f;
        full.Parent->Save();

        TCalStat& noMacros = GetCalStat(kNoMacros);
        noMacros.E = 1500;
        noMacros.PW = 80;
        noMacros.Parent->Save();

        TCalStat& noWeight = GetCalStat(kNoWeight);
        // An activity on a day without a weight gives the PAL cell something to compute from, so
        // its "N/A" comes from the missing weight and not from a missing activity.
        noWeight.SECE.push_back(TSECERec{0.5, QStringLiteral("Running"), 8, 30, 0});
        noWeight.Parent->Save();
    }

    // The RMR of an 80 kg day of the fixture's user (36 years old, male, 180 cm).
    static double Rmr() { return ComputeRMR(36, sexMale, 80, 180, -1); }

    static TMyReport Report(std::vector<bool> checked = {})
    {
        // The period runs from kFull - 1 to kNoWeight + 1, which is five days. The two days at the
        // ends have no record, so they test that empty days get no row.
        TPeriodReportRequest request = Request(TPeriodReportKind::Nutrition, kFull - 1, kNoWeight + 1);
        // An empty Checked vector is passed on unchanged. The default tests show all twelve header
        // cells, so the report reads empty as every column.
        request.Checked = std::move(checked);
        return Build(request);
    }

    static QString Long(double day) { return LongDateText(day); }
    static QString PeriodRow() { return ShortDateText(kFull - 1) + QStringLiteral(" to ") + ShortDateText(kNoWeight + 1); }
};

TEST_F(NutritionReportTest, DayRowsOnlyForDaysWithARecord)
{
    const TMyReport report = Report();
    const std::vector<QStringList> rows = Rows(report);
    // Three day rows and not five: the days just outside the records are skipped.
    ASSERT_EQ(rows.size(), 6u); // header, three days, the period's title row and its figures
    EXPECT_EQ(rows[0], QStringList({"Date", "Eaten", "RMR", "PAL", "TDEE", "Balance", "Protein", "Fat", "Carbs",
                                    "Protein per BW", "Fat per BW", "Carbs per BW"}));
    EXPECT_EQ(rows[1].front(), Long(kFull));
    EXPECT_EQ(rows[2].front(), Long(kNoMacros));
    EXPECT_EQ(rows[3].front(), Long(kNoWeight));
    EXPECT_EQ(rows[4], QStringList({"For The Whole Period", "Eaten", "RMR", "PAL", "TDEE", "Balance", "Protein", "Fat",
                                    "Carbs", "Protein per BW", "Fat per BW", "Carbs per BW"}));
    EXPECT_EQ(rows[5].front(), PeriodRow());
    EXPECT_TRUE(report.ReportHTML.contains(QStringLiteral("<h1>Nutrition Report</h1>")));
    EXPECT_TRUE(report.ReportHTML.contains(QStringLiteral("<h2>From: ") + Long(kFull - 1) + QStringLiteral("</h2>")));
    EXPECT_TRUE(report.ReportHTML.contains(QStringLiteral("  <tr class=\"table_subheader\">")));
    EXPECT_TRUE(report.ReportHTML.contains(QStringLiteral("      <td class=\"trl\">For The Whole Period</td>")));
}

TEST_F(NutritionReportTest, DayCellsOfAFullDay)
{
    const TMyReport report = Report();
    const double rmr = Rmr();
    // The 200 is 10 % of the 2000 eaten. With factor 1.5 the TDEE is 200 + 1.5 × RMR.
    const double tdee = 200 + rmr * 1.5; // TEF + RMR x factor, no exercise
    const QString day = Long(kFull);
    EXPECT_EQ(Cell(report, day, "Eaten"), "2000");
    EXPECT_EQ(Cell(report, day, "RMR"), FormatNumber(0, rmr));
    // PAL is the RMR times the factor minus one, so 0.5 × RMR here.
    EXPECT_EQ(Cell(report, day, "PAL"), FormatNumber(0, rmr * 0.5));
    EXPECT_EQ(Cell(report, day, "TDEE"), FormatNumber(0, tdee));
    EXPECT_EQ(Cell(report, day, "Balance"), FormatNumber(0, 2000 - tdee));
    // Macro energy 4 x (100 + 250) + 9 x 50 = 1850.
    EXPECT_EQ(Cell(report, day, "Protein"), "100(gr), 400(cal), 22%");
    EXPECT_EQ(Cell(report, day, "Fat"), "50(gr), 450(cal), 24%");
    EXPECT_EQ(Cell(report, day, "Carbs"), "250(gr), 1000(cal), 54%");
    // 100 g over 80 kg is 1.25, shown with one decimal as 1.3. Carbs give 250 / 80 = 3.125, shown
    // as 3.1.
    EXPECT_EQ(Cell(report, day, "Protein per BW"), "1.3(gr. per kg)");
    EXPECT_EQ(Cell(report, day, "Carbs per BW"), "3.1(gr. per kg)");
}

TEST_F(NutritionReportTest, UnknownFiguresShowNotAvailable)
{
    const TMyReport report = Report();
    // A day before the first weigh-in (no projected weight) with an activity: no PAL.
    const QString noWeight = Long(kNoWeight);
    // "Not Reported" marks a missing intake, while "N/A" marks a figure that cannot be derived.
    EXPECT_EQ(Cell(report, noWeight, "Eaten"), "Not Reported");
    EXPECT_EQ(Cell(report, noWeight, "RMR"), "N/A");
    EXPECT_EQ(Cell(report, noWeight, "PAL"), "N/A");
    EXPECT_EQ(Cell(report, noWeight, "TDEE"), "N/A");
    EXPECT_EQ(Cell(report, noWeight, "Balance"), "N/A");
    EXPECT_EQ(Cell(report, noWeight, "Protein"), "Not Reported");
    EXPECT_EQ(Cell(report, noWeight, "Fat per BW"), "Not Reported");

    // Eaten energy without any macronutrient: grams and energy, but no share of nothing.
    const QString noMacros = Long(kNoMacros);
    // With zero macro energy the share would divide by zero, so the percentage part is left out.
    EXPECT_EQ(Cell(report, noMacros, "Protein"), "0(gr), 0(cal)");
    EXPECT_EQ(Cell(report, noMacros, "Fat"), "0(gr), 0(cal)");
    EXPECT_EQ(Cell(report, noMacros, "Protein per BW"), "0(gr. per kg)");
    // Its factor is unset outside the recalculation window: the TDEE is unknown, and so is the
    // balance, which is not a 0.
    EXPECT_EQ(Cell(report, noMacros, "TDEE"), "N/A");
    EXPECT_EQ(Cell(report, noMacros, "Balance"), "N/A");
    EXPECT_EQ(Cell(report, noMacros, "PAL"), "N/A");
    // Scans every HTML line, so a division by a zero weight or macro total cannot leak into any
    // cell as nan or inf.
    for (const QString& line : report.ReportHTML) {
        EXPECT_FALSE(line.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("inf"), Qt::CaseInsensitive)) << line.toStdString();
    }
}

TEST_F(NutritionReportTest, PeriodAveragesCountOnlyTheDaysThatKnowTheFigure)
{
    const TMyReport report = Report();
    const double rmr = Rmr();
    const double tdee = 200 + rmr * 1.5;
    const QString period = PeriodRow();
    // The activity-only day eats nothing reported, so it is not counted in the divisor.
    EXPECT_EQ(Cell(report, period, "Eaten"), "1750"); // (2000 + 1500) / 2 eating days
    // Both counted days weigh 80 kg, so the average RMR equals the single-day RMR.
    EXPECT_EQ(Cell(report, period, "RMR"), FormatNumber(0, rmr));
    EXPECT_EQ(Cell(report, period, "PAL"), FormatNumber(0, rmr * 0.5));
    EXPECT_EQ(Cell(report, period, "TDEE"), FormatNumber(0, tdee));
    // Only the day whose TDEE is known: averaging in a false 0 would halve it.
    EXPECT_EQ(Cell(report, period, "Balance"), FormatNumber(0, 2000 - tdee));
    // 50 g a day against 925 kcal of macro energy a day.
    EXPECT_EQ(Cell(report, period, "Protein"), "50(gr), 200(cal), 22%");
    EXPECT_EQ(Cell(report, period, "Fat"), "25(gr), 225(cal), 24%");
    // (1.25 + 0) / 2, with a space before the unit here.
    EXPECT_EQ(Cell(report, period, "Protein per BW"), "0.6 (gr. per kg)");

    // Without "Eaten" the energy shares are the same.
    std::vector<bool> checked(11, true);
    checked[0] = false;
    const TMyReport withoutEaten = Report(checked);
    EXPECT_EQ(Rows(withoutEaten).front().size(), 11);
    EXPECT_EQ(Cell(withoutEaten, period, "Protein"), "50(gr), 200(cal), 22%");
    EXPECT_EQ(Cell(withoutEaten, period, "Carbs"), "125(gr), 500(cal), 54%");
}

TEST_F(NutritionReportTest, PeriodWithoutEatingDaysShowsNotAvailable)
{
    // A one-day period whose only day has no reported intake, so no figure has a day to average
    // over.
    const TMyReport report = Build(Request(TPeriodReportKind::Nutrition, kNoWeight, kNoWeight));
    const QString period = ShortDateText(kNoWeight) + QStringLiteral(" to ") + ShortDateText(kNoWeight);
    for (const char* title : {"Eaten", "RMR", "PAL", "TDEE", "Balance", "Protein", "Fat", "Carbs", "Protein per BW"})
        EXPECT_EQ(Cell(report, period, QString::fromLatin1(title)), "N/A") << title;
}

TEST_F(NutritionReportTest, KilojoulesAndPoundsChangeCaptionsAndFigures)
{
    // These settings are set back to metric and kilocalories in the fixture's TearDown.
    AppConfigurator().SetEnergySystem(eKJ);
    AppConfigurator().SetMetricSystem(msUS_Imperial);
    const std::vector<TReportColumn> columns = ReportColumns(TPeriodReportKind::Nutrition);
    // Column indices leave out Date: 0 is Eaten, 2 is PAL, 5 is Protein and 8 is Protein per BW.
    EXPECT_EQ(columns[0].CheckCaption, "Kilojoules Eaten");
    EXPECT_EQ(columns[2].CheckCaption, "Kj Burned by Physical Activity (PAL)");
    EXPECT_EQ(columns[5].CheckCaption, "Protein Grams, Kilojoules and % of the Kilojoules");
    EXPECT_EQ(columns[8].CheckCaption, "Protein Grams per lbs");

    const TMyReport report = Report();
    const QString day = Long(kFull);
    // 2000 kcal × 4.184 = 8368 kJ, and protein's 400 kcal becomes 1673.6, rounded to 1674.
    EXPECT_EQ(Cell(report, day, "Eaten"), "8368");
    EXPECT_EQ(Cell(report, day, "Protein"), "100(gr), 1674(kj), 22%");
    EXPECT_EQ(Cell(report, day, "Protein per BW"), "0.6(gr. per lbs)"); // 100 / 176
    EXPECT_EQ(Cell(report, day, "RMR"), FormatNumber(0, Rmr() * 4.184));
    // 80 kg is about 176 lb, giving 0.57 g per lb on the full day. Averaged with the 0 of the day
    // without macros, that is about 0.28, shown as 0.3.
    EXPECT_EQ(Cell(report, PeriodRow(), "Protein per BW"), "0.3 (gr. per lbs)");
}

TEST_F(NutritionReportTest, BalanceJustBelowZeroReadsZero)
{
    const double day = kNoWeight + 5;
    TCalStat& record = GetCalStat(day);
    record.PW = 80;
    record.AC = 1.5f;
    // Eaten minus (10 % of eaten + RMR x factor) = -0.3 kcal.
    record.E = (Rmr() * double(1.5f) - 0.3) / 0.9;
    record.P = 100;
    record.Parent->Save();
    const TMyReport report = Build(Request(TPeriodReportKind::Nutrition, day, day));
    // A rounded −0.3 must read "0" and not "-0".
    EXPECT_EQ(Cell(report, Long(day), "Balance"), "0");
}
