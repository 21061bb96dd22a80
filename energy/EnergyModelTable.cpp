/*
 * Builds the learning history by replaying the recalculation on copies of the records with an
 * observer attached. THistoryCollector receives each replayed day in date order and keeps the days
 * within from..to. Each kept day becomes a TDEE point and an energy-per-kilogram point, and a
 * weigh-in day also becomes a table row and a marker.
 */
#include "energy/EnergyModelTable.h"

#include "energy/CalorieStat.h"
#include "energy/EnergyRecalc.h"
#include "energy/WeightStat.h"

namespace {

QString EventName(TRecalcDay::Event event)
{
    switch (event) {
    case TRecalcDay::Event::Start:
        return QStringLiteral("start");
    case TRecalcDay::Event::Restarted:
        return QStringLiteral("restarted");
    case TRecalcDay::Event::Recalibrated:
        return QStringLiteral("recalibrated");
    // Kept, and any other value, reads "kept".
    default:
        return QStringLiteral("kept");
    }
}

class THistoryCollector final : public TRecalcObserver {
public:
    THistoryCollector(double from, double to) : m_from(from), m_to(to) {}

    void DayDone(const TRecalcDay& day) override
    {
        // A 0 leaves that end open: from 0 and to 45000 skip only the days after 45000.
        if ((m_from != 0 && day.Day < m_from) || (m_to != 0 && day.Day > m_to))
            return;
        // The copy the replay works on: its TDEE fills nothing (its factor is always set).
        auto& record = const_cast<TCalStat&>(*day.Record);
        const double tdee = record.GetTDEE();
        // A day whose TDEE is -1 gets no expenditure point, but its energy per kilogram is still
        // recorded.
        if (tdee != -1)
            History.Expenditure.push_back({day.Day, tdee});
        History.EnergyPerKg.push_back({day.Day, double(record.CalsPerKg)});
        if (!day.WeighIn)
            return;
        TEnergyModelRow row;
        row.Date = day.Day;
        row.Weighed = day.WeighIn->Weight;
        row.Projected = day.ProjectedBefore;
        // The start weigh-in has no projection, so its difference is 0 rather than the weighed
        // value itself.
        row.Difference = row.Projected == -1 ? 0 : row.Weighed - row.Projected;
        row.FactorBefore = day.FactorBefore;
        row.FactorAfter = day.FactorAfter;
        row.EnergyPerKgBefore = day.CalsPerKgBefore;
        row.EnergyPerKgAfter = day.CalsPerKgAfter;
        row.TDEE = tdee;
        row.Event = EventName(day.WeighInEvent);
        History.Rows.push_back(row);
        History.WeighIns.push_back({day.Day, tdee});
    }

    TEnergyModelHistory History;

private:
    double m_from;
    double m_to;
};

} // namespace

TEnergyModelHistory BuildEnergyModelHistory(TEnergyLearning learning, double from, double to)
{
    THistoryCollector collector(from, to);
    ReplayEnergyEstimates(collector, learning);
    return std::move(collector.History);
}

std::vector<TEnergyModelRow> BuildEnergyModelTable(TEnergyLearning learning, double from, double to)
{
    return BuildEnergyModelHistory(learning, from, to).Rows;
}

QString EnergyLearningName(TEnergyLearning learning)
{
    return learning == elSteady ? QStringLiteral("Steady") : QStringLiteral("Standard");
}
