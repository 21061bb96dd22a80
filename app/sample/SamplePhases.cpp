/*
 * Plans the person's phases. KindAfter picks the next kind from the previous phase and body fat.
 * Weeks picks a whole number of weeks, and WeeklyChange picks the aimed rate. NextSamplePhase
 * combines the three into a phase from a given start day. SamplePhaseOverdone tells when a cut or
 * bulk has reached its body-fat limit. The name, notes and colour functions supply what the phase
 * record shows.
 */
#include "SamplePhases.h"

#include "SampleRandom.h"

#include <cmath>

namespace {

// Lean and fat enough, as a man who lifts sees himself.
constexpr double kLeanEnough = 12;
constexpr double kFatEnough = 19;

int Weeks(TSamplePhaseKind kind, bool first, TSampleRandom& random)
{
    switch (kind) {
    case TSamplePhaseKind::Cut:
        // Whole includes both bounds: 16–22 weeks for the first cut, 8–16 for later cuts, 14–26
        // for a bulk, and 4–10 for maintenance.
        return first ? random.Whole(16, 22) : random.Whole(8, 16);
    case TSamplePhaseKind::Bulk:
        return random.Whole(14, 26);
    case TSamplePhaseKind::Maintenance:
        break;
    }
    return random.Whole(4, 10);
}

double WeeklyChange(TSamplePhaseKind kind, double weight, TSampleRandom& random)
{
    switch (kind) {
    case TSamplePhaseKind::Cut:
        // A cut aims at 0.4–0.6 % of body weight a week, so 88 kg gives 0.35–0.53 kg. A bulk's
        // rate does not depend on weight.
        return -weight * random.Between(0.004, 0.006);
    case TSamplePhaseKind::Bulk:
        return random.Between(0.2, 0.35);
    case TSamplePhaseKind::Maintenance:
        break;
    }
    return 0;
}

TSamplePhaseKind KindAfter(const TSamplePhase* previous, TSamplePhaseKind beforeLast, double bodyFat)
{
    // The first phase is a cut above 15 % body fat and a bulk otherwise. A cut or bulk is always
    // followed by maintenance.
    if (!previous)
        return bodyFat > 15 ? TSamplePhaseKind::Cut : TSamplePhaseKind::Bulk;
    if (previous->Kind != TSamplePhaseKind::Maintenance)
        return TSamplePhaseKind::Maintenance;
    if (bodyFat >= 17)
        return TSamplePhaseKind::Cut;
    if (bodyFat <= 14)
        return TSamplePhaseKind::Bulk;
    // Between 14 % and 17 %, the result is a bulk when beforeLast is a cut, and a cut otherwise.
    return beforeLast == TSamplePhaseKind::Cut ? TSamplePhaseKind::Bulk : TSamplePhaseKind::Cut;
}

} // namespace

TSamplePhase NextSamplePhase(const TSamplePhase* previous, TSamplePhaseKind beforeLast, double start, double weight,
                             double bodyFat, TSampleRandom& random)
{
    TSamplePhase phase;
    phase.Kind = KindAfter(previous, beforeLast, bodyFat);
    phase.Start = start;
    // End is inclusive: 16 weeks from day 1000 end on day 1111.
    phase.End = start + 7 * Weeks(phase.Kind, !previous, random) - 1;
    phase.WeeklyChange = WeeklyChange(phase.Kind, weight, random);
    return phase;
}

bool SamplePhaseOverdone(const TSamplePhase& phase, double bodyFat)
{
    // A cut stops at 12 % body fat or less, and a bulk at 19 % or more. Maintenance is never
    // overdone.
    return (phase.Kind == TSamplePhaseKind::Cut && bodyFat <= kLeanEnough) ||
           (phase.Kind == TSamplePhaseKind::Bulk && bodyFat >= kFatEnough);
}

QString SamplePhaseName(TSamplePhaseKind kind)
{
    switch (kind) {
    case TSamplePhaseKind::Cut:
        return QStringLiteral("Cut");
    case TSamplePhaseKind::Bulk:
        return QStringLiteral("Bulk");
    case TSamplePhaseKind::Maintenance:
        break;
    }
    return QStringLiteral("Maintenance");
}

QString SamplePhaseNotes(const TSamplePhase& phase)
{
    // The rate is written without its sign, to two decimals, since the wording already says lose
    // or gain.
    const QString rate = QString::number(std::fabs(phase.WeeklyChange), 'f', 2);
    switch (phase.Kind) {
    case TSamplePhaseKind::Cut:
        return QStringLiteral("Lose about %1 kg a week and keep the strength: three lifting days a week.").arg(rate);
    case TSamplePhaseKind::Bulk:
        return QStringLiteral("Gain about %1 kg a week and add weight to the bar: three lifting days a week.")
            .arg(rate);
    case TSamplePhaseKind::Maintenance:
        break;
    }
    return QStringLiteral("Eat at maintenance and keep training; a break from dieting.");
}

qint32 SamplePhaseColor(TSamplePhaseKind kind)
{
    // 0x00BBGGRR
    switch (kind) {
    case TSamplePhaseKind::Cut:
        return 0x004F4FD9;
    case TSamplePhaseKind::Bulk:
        return 0x00D9824F;
    case TSamplePhaseKind::Maintenance:
        break;
    }
    return 0x004FA04F;
}
