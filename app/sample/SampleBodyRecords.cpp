/*
 * Writes three kinds of diary record: a tape-measure record, a morning recovery record and a phase
 * record. Each function fetches the day's record with GetStat, loads it, fills the fields through
 * a cast of its DBData to the concrete stat type, and saves it. Circumferences come from a linear
 * model of lean and fat mass plus small noise. Recovery values come from a strain score built from
 * fatigue and sickness, and from whether it is a weekend.
 */
#include "SampleBodyRecords.h"

#include "SampleBody.h"
#include "SampleRandom.h"

#include "energy/MeasureStat.h"
#include "energy/PhasesStat.h"
#include "energy/RecoveryStat.h"

#include <algorithm>
#include <cmath>

namespace {

// A circumference, cm, from the lean and fat mass: base + per kg of lean + per kg of fat.
struct TSiteShape {
    TMeasureStat::TSite site;
    double base;
    double perLean;
    double perFat;
};
// Worked example for the waist with 60 kg lean and 20 kg fat: 70 + 0.05 × 60 + 1.1 × 20 = 95 cm.
// The left and right entries differ slightly in base, so the two sides are not identical.
const TSiteShape kSites[] = {
    {TMeasureStat::Neck, 30, 0.12, 0.05},     {TMeasureStat::Shoulders, 80, 0.45, 0.15},
    {TMeasureStat::Chest, 70, 0.35, 0.3},     {TMeasureStat::LBiceps, 19.7, 0.15, 0.12},
    {TMeasureStat::RBiceps, 20, 0.15, 0.12},  {TMeasureStat::LForeArm, 20, 0.1, 0.03},
    {TMeasureStat::RForeArm, 20.2, 0.1, 0.03}, {TMeasureStat::Waist, 70, 0.05, 1.1},
    {TMeasureStat::Hips, 86, 0.05, 0.55},     {TMeasureStat::LThigh, 35, 0.2, 0.35},
    {TMeasureStat::RThigh, 35.2, 0.2, 0.35},  {TMeasureStat::LCalf, 28, 0.1, 0.08},
    {TMeasureStat::RCalf, 28, 0.1, 0.08},
};

qint32 Rating(double value) { return qint32(std::clamp(std::lround(value), 0L, 4L)); }

} // namespace

void WriteSampleMeasurements(double day, const TSampleBody& body, TSampleRandom& random)
{
    TDBC* record = GetStat(TMeasureStat::Kind, day);
    record->Load();
    auto& stat = static_cast<TMeasureStat&>(*record->DBData);
    for (const TSiteShape& shape : kSites) {
        const double cm = shape.base + shape.perLean * body.LeanMass() + shape.perFat * body.FatMass();
        // Noise with a deviation of 0.3 cm is added, then the value is rounded to 0.1 cm: 95.23
        // gives 952.3, then 952, then 95.2.
        stat.Site(shape.site) = std::round((cm + random.Normal(0, 0.3)) * 10) / 10;
    }
    stat.MDate = day;
    record->Save();
}

void WriteSampleRecovery(double day, const TSampleMorning& morning, TSampleRandom& random)
{
    TDBC* record = GetStat(TRecoveryStat::Kind, day);
    record->Load();
    auto& stat = static_cast<TRecoveryStat&>(*record->DBData);
    const double strain = morning.Fatigue + (morning.Sick ? 2 : 0);
    // Sickness adds 2 to strain, and each point of strain costs 0.3 h against a mean of 7.2 h (8 h
    // at weekends). A sick weekday with fatigue 0.3 has strain 2.3 and a mean of 6.51 h.
    const double hours = std::clamp(random.Normal(morning.Weekend ? 8 : 7.2, 0.6) - 0.3 * strain, 4.0, 10.0);
    stat.RDate = day;
    // Sleep is stored in quarter hours.
    stat.HoursSlept = std::round(hours * 4) / 4;
    // The wake-up time is counted in quarter hours, rounded, then turned into a fraction of a day.
    // A count of 26 gives 6.5 h, which is about 0.271.
    stat.RWakeUpTime = std::round((morning.Weekend ? 8.0 : 6.5) * 4 + random.Normal(0, 1)) / 4 / 24;
    stat.RColds = morning.Sick ? TRecoveryStat::Colds : -1;
    // The rating rises as sleep falls below 7.5 h. With 6 h the base is 1 + 1 = 2 before noise.
    stat.RSleep = Rating(1 + (7.5 - hours) / 1.5 + random.Normal(0, 0.4));
    stat.RApetite = Rating(1 + (morning.Sick ? 1.5 : 0) + random.Normal(0, 0.5));
    // On the 30 % of days that return 0, no normal draw is taken. This changes which random
    // numbers every later call receives for the same seed.
    stat.RPulse = random.Chance(0.3) ? 0 : Rating(1 + (strain > 1.5 ? 2 : 0) + random.Normal(0, 0.4));
    stat.REnergy = Rating(1 + strain * 0.8 + random.Normal(0, 0.5));
    stat.RPerformance = Rating(1 + strain * 0.6 + random.Normal(0, 0.5));
    stat.RDesire = Rating(1 + strain * 0.7 + random.Normal(0, 0.6));
    record->Save();
}

void WriteSamplePhase(const TSamplePhase& phase)
{
    // The record is keyed by the phase's start day. Writing a phase again after it ends early
    // therefore overwrites the same record with the earlier end date.
    TDBC* record = GetStat(TPhaseStat::Kind, phase.Start);
    record->Load();
    auto& stat = static_cast<TPhaseStat&>(*record->DBData);
    stat.StartDate = phase.Start;
    stat.EndDate = phase.End;
    stat.PhaseName = SamplePhaseName(phase.Kind);
    stat.PhaseNotes = SamplePhaseNotes(phase);
    stat.PhaseColor = SamplePhaseColor(phase.Kind);
    record->Save();
}
