/*
 * Works out which plates go on each side of a bar for a target weight and formats the result for a
 * tooltip or calculator. LoadPlates counts in thousandths and reduces the plate sizes to multiples
 * of their greatest common divisor. It runs a fewest-plates search over those steps and walks the
 * table back to list the plates; PlateLoadingText and PlatesPerSideText format that.
 * ParsePlateSizes and PlateSizesText convert a plate list to and from text, and BarbellRowWeight
 * with IsBarbellDrill decide which grid rows get a loading.
 */
#include "training/PlateLoading.h"

#include "training/GridCells.h"
#include "training/TrainUtils.h"

#include "shell/NumberText.h"
#include "shell/ConvertError.h"

#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>

namespace {

// Weights are counted in thousandths so that 1.25 and 2.5 add up without rounding errors.
qint64 Milli(double value) { return std::llround(value * 1000.0); }
double FromMilli(qint64 milli) { return double(milli) / 1000.0; }

QString Amount(double value, TWeightType unit)
{
    return FormatNumber(3, value) + QLatin1Char(' ') + WeightUnitWord(unit);
}

} // namespace

TBarPlates DefaultBarPlates(TWeightType unit)
{
    if (unit == tdtKG)
        return {20, {25, 20, 15, 10, 5, 2.5, 1.25}};
    return {45, {45, 35, 25, 10, 5, 2.5}};
}

TPlateLoading LoadPlates(double weight, const TBarPlates& set)
{
    TPlateLoading result;
    const qint64 total = Milli(weight);
    const qint64 bar = Milli(set.Bar);
    // Example: 15 kg on a 20 kg bar gives BelowBar with Short = 15 and no plates.
    if (total < bar) {
        result.BelowBar = true;
        result.Short = weight;
        return result;
    }

    std::vector<qint64> sizes;
    for (double plate : set.Plates) {
        // Sizes that round to 0 thousandths are dropped, so step below stays 0 only when no plate
        // is left.
        if (Milli(plate) > 0)
            sizes.push_back(Milli(plate));
    }
    std::sort(sizes.begin(), sizes.end(), std::greater<>());
    // Duplicates are removed after sorting so each size enters the search once.
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());

    // Every size is a multiple of their common divisor, so only such amounts can be made; the
    // search runs over those steps (32 for 40.5 kg a side with the usual plates).
    qint64 step = 0;
    for (qint64 s : sizes)
        step = std::gcd(step, s);
    // Integer division drops any remainder below one step. Example: 101 kg on a 20 kg bar is 40500
    // a side, and with a 1250 step that is 32 steps, that is 40 kg.
    const qint64 perSide = (total - bar) / 2;
    const qint64 steps = step == 0 ? 0 : perSide / step;

    // fewest[a]: the fewest plates that make a steps exactly (INT_MAX: cannot be made).
    std::vector<int> fewest(std::size_t(steps) + 1, INT_MAX);
    fewest[0] = 0;
    // Each size is k steps. Amounts are filled in increasing order, so fewest[a - k] is final when
    // read.
    for (qint64 a = 1; a <= steps; ++a) {
        for (qint64 s : sizes) {
            const qint64 k = s / step;
            if (k <= a && fewest[std::size_t(a - k)] != INT_MAX)
                fewest[std::size_t(a)] = std::min(fewest[std::size_t(a)], fewest[std::size_t(a - k)] + 1);
        }
    }
    // fewest[0] is 0, so the loop stops by 0 at the latest; with no plates made is 0 and only the
    // bar is loaded.
    qint64 made = steps;
    while (fewest[std::size_t(made)] == INT_MAX)
        --made;

    // Heaviest plates first among the loadings with the fewest plates.
    for (qint64 a = made; a > 0;) {
        // For each amount the first size, heaviest first, that leads to an amount one plate
        // cheaper is taken, and the scan restarts from the heaviest. Example: 32 steps with the
        // default kg plates takes 25 kg, leaving 12 steps that one 15 kg plate makes.
        for (qint64 s : sizes) {
            const qint64 k = s / step;
            if (k <= a && fewest[std::size_t(a - k)] == fewest[std::size_t(a)] - 1) {
                // A plate joins the last entry only when it is the same size; otherwise a new
                // entry starts with a count of 0.
                if (result.PerSide.empty() || Milli(result.PerSide.back().Plate) != s)
                    result.PerSide.push_back({FromMilli(s), 0});
                ++result.PerSide.back().Count;
                a -= k;
                break;
            }
        }
    }
    // Both sides are counted; in the 101 kg example Loaded is 100 kg and Short is 1 kg.
    const qint64 loaded = bar + 2 * made * step;
    result.Loaded = FromMilli(loaded);
    result.Short = FromMilli(total - loaded);
    return result;
}

QString PlatesPerSideText(const std::vector<TPlateCount>& perSide, TWeightType unit)
{
    if (perSide.empty())
        return QStringLiteral("no plates");
    QStringList parts;
    for (const TPlateCount& p : perSide)
        parts << QStringLiteral("%1 \u00D7 %2").arg(p.Count).arg(Amount(p.Plate, unit));
    return parts.join(QStringLiteral(", "));
}

QString PlateLoadingText(double weight, TWeightType unit, const TBarPlates& set)
{
    const TPlateLoading loading = LoadPlates(weight, set);
    if (loading.BelowBar)
        return QStringLiteral("%1 is lighter than the %2 bar").arg(Amount(weight, unit), Amount(set.Bar, unit));
    QStringList lines;
    lines << QStringLiteral("Plates per side on the %1 bar: %2")
                 .arg(Amount(set.Bar, unit), PlatesPerSideText(loading.PerSide, unit));
    // Short is above 0 whenever the search could not reach the full amount a side, including a
    // weight with an odd thousandth that the halving dropped.
    if (loading.Short > 0) {
        lines << QStringLiteral("%1 cannot be made exactly: this loads %2, %3 short")
                     .arg(Amount(weight, unit), Amount(loading.Loaded, unit), Amount(loading.Short, unit));
        // Without plates every weight above the bar is short, so the cause is named.
        if (set.Plates.empty())
            lines << QStringLiteral("No %1 plates are set in the training options").arg(WeightUnitWord(unit));
    }
    return lines.join(u'\n');
}

bool ParsePlateSizes(const QString& text, std::vector<double>& sizes)
{
    // Runs of whitespace and semicolons separate entries, and empty pieces are skipped, so a blank
    // text gives an empty list and true.
    static const QRegularExpression separators(QStringLiteral("[\\s;]+"));
    std::vector<double> read;
    for (const QString& entry : text.split(separators, Qt::SkipEmptyParts)) {
        double size = 0;
        try {
            size = ParseNumber(entry);
        } catch (const EConvertError&) {
            return false;
        }
        // A size that rounds to 0 thousandths, such as 0.0004, is refused, since LoadPlates would
        // drop it.
        if (!(size > 0) || Milli(size) <= 0)
            return false;
        read.push_back(size);
    }
    std::sort(read.begin(), read.end(), std::greater<>());
    read.erase(std::unique(read.begin(), read.end()), read.end());
    // sizes is assigned only after every entry was read, so any failure leaves it as it was.
    sizes = std::move(read);
    return true;
}

QString PlateSizesText(const std::vector<double>& sizes)
{
    QStringList parts;
    for (double size : sizes)
        parts << FormatNumber(3, size);
    return parts.join(u' ');
}

bool IsBarbellDrill(const TDrill& drill)
{
    // Matches barbell or barbells as a whole word, in any case.
    static const QRegularExpression barbell(QStringLiteral("\\bbarbells?\\b"), QRegularExpression::CaseInsensitiveOption);
    const QString equipment = drill.Equipment.trimmed();
    if (equipment.isEmpty())
        return barbell.match(drill.Name).hasMatch();
    // Equipment is a comma-separated list; one entry must equal Barbell, ignoring case and
    // surrounding blanks.
    for (const QString& value : equipment.split(u',', Qt::SkipEmptyParts)) {
        if (value.trimmed().compare(QStringLiteral("Barbell"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

std::optional<TBarbellWeight> BarbellRowWeight(const TWorkout& W, int row)
{
    if (row < 0 || row >= int(W.WSets.size()))
        return std::nullopt;
    const auto* set = dynamic_cast<const TDrillSet*>(W.WSets[std::size_t(row)].get());
    const TDrill* drill = set && set->WDrillID != -1 ? FindDrill(set->WDrillID) : nullptr;
    if (!drill || drill->DrillTDM != tdmWeight || !IsBarbellDrill(*drill))
        return std::nullopt;
    // RowPR gives the record a relative weight is read against; an absolute weight does not use
    // it.
    const double weight = set->CalculateWeight(RowPR(W, *set));
    if (weight <= 0)
        return std::nullopt;
    return TBarbellWeight{weight, set->WWeight.WMetric};
}

QString WeightCellPlates(const TWorkout& W, int row)
{
    const auto barbell = BarbellRowWeight(W, row);
    if (!barbell)
        return {};
    // The bar and plates are those the training options hold for the row's own unit.
    return PlateLoadingText(barbell->Weight, barbell->Unit, TrainOptions().BarPlates(barbell->Unit));
}
