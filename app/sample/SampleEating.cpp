/*
 * Keeps the person's planned daily intake as believed maintenance plus the phase's offset.
 * StartPhase sets the offset and clears the readings. WeighedIn records each reading and, on
 * review weeks, moves maintenance by most of the gap between the aimed rate and the least-squares
 * trend. DayIntake adds noise and extras for weekends, dinners out and holidays. StartPhase must
 * run before WeighedIn, because week counting uses the phase's start.
 */
#include "SampleEating.h"

#include "SampleRandom.h"

#include "storage/DayNumber.h"

#include <algorithm>

namespace {

constexpr double kEnergyPerKg = 7700; // as the person reckons it
constexpr int kReviewWeeks = 2;
constexpr std::size_t kTrendReadings = 5;

} // namespace

void TSampleEating::StartPhase(const TSamplePhase& phase)
{
    m_phase = phase;
    // 7700 / 7 is 1100 kcal a day per kg a week. An aim of -0.5 kg a week gives an offset of -550.
    m_offset = phase.WeeklyChange * kEnergyPerKg / 7;
    m_readings.clear();
}

void TSampleEating::WeighedIn(double day, double scaleWeight)
{
    m_readings.push_back({day, scaleWeight});
    const int weeks = int(day - m_phase.Start) / 7;
    // Weeks are counted from the phase start. Week 3 is odd, so the first review falls at week 4,
    // then weeks 6, 8, and so on.
    if (weeks < 3 || weeks % kReviewWeeks != 0)
        return;
    // Most of the miss, and never more than a few hundred kcal at once.
    const double missed = (m_phase.WeeklyChange - Trend()) * kEnergyPerKg / 7;
    m_maintenance += std::clamp(missed * 0.75, -250.0, 250.0);
    // This keeps the planned intake between 1900 and 4000 kcal, whatever the offset.
    m_maintenance = std::clamp(m_maintenance, 1900.0 - m_offset, 4000.0 - m_offset);
}

double TSampleEating::Trend() const
{
    if (m_readings.size() < 4)
        return 0;
    const std::size_t n = std::min(kTrendReadings, m_readings.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = m_readings.size() - n; i < m_readings.size(); ++i) {
        // x is in weeks before the newest reading, so the slope comes out in kg a week. The spread
        // is zero only if every reading falls on the same day.
        const double x = (m_readings[i].Day - m_readings.back().Day) / 7;
        const double y = m_readings[i].Weight;
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double spread = n * sxx - sx * sx;
    return spread > 0 ? (n * sxy - sx * sy) / spread : 0;
}

double TSampleEating::DayIntake(double day, bool holiday, TSampleRandom& random) const
{
    const QDate date = DayNumber::ToDate(day);
    double kcal = PlannedIntake() + random.Normal(0, 150);
    // Qt weekdays 6 and 7 are Saturday and Sunday.
    if (date.dayOfWeek() >= 6)
        kcal += 250;
    if (random.Chance(0.05))
        kcal += 700; // a dinner out
    // The Christmas window starts on 22 December, before the holiday days begin. A day that is
    // both gets a single +500.
    const bool christmas = (date.month() == 12 && date.day() >= 22) || (date.month() == 1 && date.day() == 1);
    if (holiday || christmas)
        kcal += 500;
    return kcal;
}
