/*
 * Builds the energy model graph for a period. It draws an expenditure line for the current
 * learning mode, a comparison line for the other mode and an energy-per-weight line. It also adds
 * one mark per model row with a known TDEE, each paired with a text block from RowText. All three
 * lines and the marks come from BuildEnergyModelHistory, scaled to the units in the settings.
 */
#include "reports/graphs/EnergyModelGraph.h"

#include "energy/EnergyModelTable.h"
#include "energy/EnergyRecalc.h"
#include "shell/Configurator.h"
#include "shell/DateText.h"
#include "shell/NumberText.h"

#include <cmath>

namespace {

struct TUnits {
    bool Metric = true;
    bool Kilojoules = false;
    double WF = 1;
    double EF = 1;
    QString Weight;
    QString Energy;
};

TUnits SettingsUnits()
{
    TUnits u;
    u.Metric = AppConfigurator().MetricSystem() == msMetric;
    u.Kilojoules = AppConfigurator().EnergySystem() == eKJ;
    u.WF = u.Metric ? 1 : 2.2;
    u.EF = u.Kilojoules ? 4.184 : 1;
    u.Weight = u.Metric ? QStringLiteral("kg") : QStringLiteral("lbs");
    u.Energy = u.Kilojoules ? QStringLiteral("kJ") : QStringLiteral("kcal");
    return u;
}

QString Number(double value, int decimals) { return FormatNumber(decimals, value); }

// Lines without a figure are left out: Projected and TDEE are written only when they are not -1.
QString RowText(const TEnergyModelRow& row, const TUnits& u)
{
    QStringList lines;
    lines << LongDateText(row.Date) + QStringLiteral(" (") + row.Event + u')';
    lines << QStringLiteral("Weighed: ") + Number(row.Weighed * u.WF, 1) + u' ' + u.Weight;
    if (row.Projected != -1) {
        lines << QStringLiteral("Projected: ") + Number(row.Projected * u.WF, 1) + u' ' + u.Weight +
                     QStringLiteral(" (difference ") + Number(row.Difference * u.WF, 1) + u' ' + u.Weight + u')';
    }
    lines << QStringLiteral("Activity factor: ") + Number(row.FactorBefore, 3) + QStringLiteral(" -> ") +
                 Number(row.FactorAfter, 3);
    // The per-kg energies become per shown weight unit as EF ÷ WF. For example, 33 kcal per kg
    // shows as 15 kcal per lb, or about 138 kJ per kg in kilojoule mode.
    const double perWeight = u.EF / u.WF;
    lines << QStringLiteral("Energy per ") + (u.Metric ? QStringLiteral("kg") : QStringLiteral("lb")) +
                 QStringLiteral(": ") + Number(row.EnergyPerKgBefore * perWeight, 0) + QStringLiteral(" -> ") +
                 Number(row.EnergyPerKgAfter * perWeight, 0) + u' ' + u.Energy;
    if (row.TDEE != -1)
        lines << QStringLiteral("TDEE: ") + Number(row.TDEE * u.EF, 0) + u' ' + u.Energy;
    return lines.join(u'\n');
}

} // namespace

QString EnergyPerWeightTitle()
{
    return AppConfigurator().MetricSystem() == msMetric ? QStringLiteral("Energy per kg")
                                                         : QStringLiteral("Energy per lb");
}

TEnergyModelGraph EnergyModelGraph(double from, double to)
{
    from = std::trunc(from);
    to = std::trunc(to);
    const TUnits u = SettingsUnits();
    TEnergyModelGraph graph;
    graph.Title = QStringLiteral("Energy model Graph");
    graph.EnergyCaption = u.Kilojoules ? QStringLiteral("Kilojoules") : QStringLiteral("Calories");
    graph.PerWeightCaption = graph.EnergyCaption + QStringLiteral(" per ") + u.Weight;
    // A reversed period keeps the titles and captions but gets no series names and no points.
    if (from > to)
        return graph;
    const TEnergyLearning learning = CurrentEnergyLearning();
    // Steady compares with standard, and any other mode compares with steady.
    const TEnergyLearning other = learning == elSteady ? elStandard : elSteady;
    graph.ExpenditureName = EnergyModelSeries::Expenditure + QStringLiteral(" (%1)").arg(EnergyLearningName(learning));
    graph.ComparisonName = EnergyLearningName(other);
    const TEnergyModelHistory history = BuildEnergyModelHistory(learning, from, to);
    for (const TModelPoint& p : history.Expenditure)
        graph.Expenditure.push_back({p.Date, p.Value * u.EF});
    for (const TModelPoint& p : BuildEnergyModelHistory(other, from, to).Expenditure)
        graph.Comparison.push_back({p.Date, p.Value * u.EF});
    for (const TModelPoint& p : history.EnergyPerKg)
        graph.EnergyPerWeight.push_back({p.Date, p.Value * u.EF / u.WF});
    // The marks sit on the line: a weigh-in day without a known TDEE has nowhere to go.
    for (std::size_t i = 0; i < history.Rows.size(); ++i) {
        const TEnergyModelRow& row = history.Rows[i];
        if (row.TDEE == -1)
            continue;
        graph.WeighIns.push_back({row.Date, row.TDEE * u.EF});
        graph.WeighInTexts << RowText(row, u);
    }
    return graph;
}
