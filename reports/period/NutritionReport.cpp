// The nutrition report: one row per day with an energy record, then the period's averages.

#include "PeriodReportParts.h"
#include "ReportEnergy.h"
#include "energy/CalorieStat.h"
#include "energy/EnergyRecords.h"
#include "shell/MyReports.h"
#include "shell/DateText.h"
#include "shell/NumberText.h"

#include <array>
#include <cmath>

namespace PeriodReportParts {

namespace {

// The order of these values must match the column list NutritionColumns builds, because AddCells
// pairs each row's cells with the check flags by index. ColumnCount sizes every row. Protein to
// Carbs and ProteinPerBW to CarbsPerBW stay in protein, fat, carbohydrate order, since the macro
// loops add 0 to 2 to them and use the same index into kMacroFactor and the grams array.
enum Column { Eaten, RMR, PAL, TDEE, Balance, Protein, Fat, Carbs, ProteinPerBW, FatPerBW, CarbsPerBW, ColumnCount };

const QString kNotReported = QStringLiteral("Not Reported");
const QString kNA = QStringLiteral("N/A");

// Energy per gram of protein, fat and carbohydrate.
constexpr std::array<double, 3> kMacroFactor{4, 9, 4};

// A running average of the values that count.
struct TAverage {
    double Sum = 0;
    int Count = 0;
    void Add(double value)
    {
        Sum += value;
        ++Count;
    }
    bool Known() const { return Count > 0; }
    // Divides by Count, so callers check Known first; with no values added the result would be
    // 0/0.
    double Value() const { return Sum / Count; }
};

struct TPeriodSums {
    TAverage Eaten, RMR, PAL, TDEE, Balance;
    std::array<double, 3> Grams{};
    double MacroEnergy = 0;
    std::array<TAverage, 3> PerBW;
};

QString Energy(const TReportContext& context, double kcal)
{
    // EF is 1 for calories and the kilojoule factor otherwise, so every energy cell is converted
    // here and only here; a balance of -0.3 is shown as 0.
    const double value = kcal * context.EF;
    // A balance a fraction below zero is shown as 0, not "-0".
    return FormatNumber(0, std::abs(value) < 0.5 ? 0.0 : value);
}

// grams + "(gr), " + energy + unit, then ", " + share of the macro energy when there is any.
QString MacroText(const TReportContext& context, double grams, double factor, double macroEnergy)
{
    // The share is grams times factor over macroEnergy, both in calories, so EF has no effect on
    // it. For example, 100 g of protein with a macro energy of 2000 gives 400 and 20%.
    QString text = FormatNumber(0, grams) + QStringLiteral("(gr), ") + Energy(context, grams * factor) +
                   context.EnergyUnit();
    // A day whose foods carry no protein, fat, carbohydrate or alcohol has no shares to show.
    if (macroEnergy > 0)
        text += QStringLiteral(", ") + FormatNumber(0, grams * factor / macroEnergy * 100) + QLatin1Char('%');
    return text;
}

QString PerWeightUnit(const TReportContext& context)
{
    return context.Metric ? QStringLiteral("(gr. per kg)") : QStringLiteral("(gr. per lbs)");
}

TCells DayCells(const TReportContext& context, const TCalStat& record, TPeriodSums& sums)
{
    TCells cells(ColumnCount);
    // E == 0 marks a day with nothing eaten logged. Its cells read "Not Reported", and it stays
    // out of the eaten average and the macro sums.
    const bool eaten = record.E != 0;
    const double macroEnergy = record.MacroEnergy();
    const std::array<double, 3> grams{record.P, record.F, record.C};

    cells[Eaten] = QStringList{eaten ? Energy(context, record.E) : kNotReported};
    if (eaten)
        sums.Eaten.Add(record.E);

    const double rmr = record.GetRMR();
    // GetRMR returns -1 when the RMR is unknown. Such a day shows N/A and is not added, so each
    // average covers only the days whose value is known.
    cells[RMR] = QStringList{rmr == -1 ? kNA : Energy(context, rmr)};
    if (rmr != -1)
        sums.RMR.Add(rmr);

    const double pal = record.GetPAL();
    if (pal == -1) {
        cells[PAL] = QStringList{kNA};
    } else {
        // The PAL cell shows the activity energy plus GetSECE, and the period averages that same
        // sum.
        const double activity = pal + record.GetSECE();
        cells[PAL] = QStringList{Energy(context, activity)};
        sums.PAL.Add(activity);
    }

    const double tdee = ViewTDEE(record);
    cells[TDEE] = QStringList{tdee == -1 ? kNA : Energy(context, tdee)};
    if (tdee != -1)
        sums.TDEE.Add(tdee);

    bool balanceKnown = false;
    // The flag decides whether there is a balance, because the returned number alone cannot tell a
    // real balance from an unknown one.
    const double balance = ViewCalBalance(record, balanceKnown);
    cells[Balance] = QStringList{balanceKnown ? Energy(context, balance) : kNA};
    if (balanceKnown)
        sums.Balance.Add(balance);

    for (int m = 0; m < 3; ++m) {
        cells[Protein + m] = QStringList{eaten ? MacroText(context, grams[m], kMacroFactor[m], macroEnergy) : kNotReported};
        if (!eaten) {
            cells[ProteinPerBW + m] = QStringList{kNotReported};
        } else if (record.PW <= 0) {
            cells[ProteinPerBW + m] = QStringList{kNA};
        } else {
            // PW times WF gives the bodyweight in the shown unit, because WF is 1 under metric.
            // For example, 150 g over 75 gives 2.0 g per kg.
            const double perWeight = grams[m] / (record.PW * context.WF);
            cells[ProteinPerBW + m] = QStringList{FormatNumber(1, perWeight) + PerWeightUnit(context)};
            sums.PerBW[m].Add(perWeight);
        }
        // Grams are summed only over eaten days, so PeriodCells can divide them by the number of
        // eaten days.
        if (eaten)
            sums.Grams[m] += grams[m];
    }
    if (eaten)
        sums.MacroEnergy += macroEnergy;
    return cells;
}

TCells PeriodCells(const TReportContext& context, const TPeriodSums& sums)
{
    TCells cells(ColumnCount);
    auto average = [&context](const TAverage& a) { return a.Known() ? Energy(context, a.Value()) : kNA; };
    cells[Eaten] = QStringList{average(sums.Eaten)};
    cells[RMR] = QStringList{average(sums.RMR)};
    cells[PAL] = QStringList{average(sums.PAL)};
    cells[TDEE] = QStringList{average(sums.TDEE)};
    cells[Balance] = QStringList{average(sums.Balance)};
    // Each eaten day adds to Eaten, Grams and MacroEnergy alike. Dividing both the grams and the
    // energy by this count leaves each share equal to the share of the period's totals.
    const int eatenDays = sums.Eaten.Count;
    for (int m = 0; m < 3; ++m) {
        if (eatenDays == 0) {
            cells[Protein + m] = QStringList{kNA};
        } else {
            const double grams = sums.Grams[m] / eatenDays;
            cells[Protein + m] = QStringList{MacroText(context, grams, kMacroFactor[m], sums.MacroEnergy / eatenDays)};
        }
        cells[ProteinPerBW + m] = QStringList{
            sums.PerBW[m].Known() ? FormatNumber(1, sums.PerBW[m].Value()) + QLatin1Char(' ') + PerWeightUnit(context)
                                  : kNA};
    }
    return cells;
}

} // namespace

void BuildNutritionReport(TMyReport& report, const TReportContext& context)
{
    report.StartTable();
    AddHeaderRow(report, context);
    TPeriodSums sums;
    // Days without a calorie record get no row and add nothing to the period sums.
    for (const double day : PeriodDays(context.Request.Period)) {
        TCalStat* record = FindCalStat(day);
        if (!record)
            continue;
        AddCellsRow(report, context, LongDateText(day), DayCells(context, *record, sums));
    }
    AddPeriodTitleRow(report, context);
    AddCellsRow(report, context, PeriodText(context.Request.Period), PeriodCells(context, sums));
}

} // namespace PeriodReportParts
