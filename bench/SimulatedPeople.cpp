#include "SimulatedPeople.h"

#include "energy/EnergyFormulas.h"
#include "storage/DayNumber.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// Deviates from the standard Mersenne twister by hand, so that a seed gives the same people
// with every standard library.
class TRandom {
public:
    explicit TRandom(unsigned seed) : m_gen(seed) {}
    double Uniform() { return (double(m_gen()) + 0.5) / 4294967296.0; }
    double Between(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    double Normal(double sd)
    {
        const double u1 = Uniform();
        const double u2 = Uniform();
        return sd * std::sqrt(-2 * std::log(u1)) * std::cos(2 * M_PI * u2);
    }

private:
    std::mt19937 m_gen;
};

struct TPlan {
    double Intake = 1;        // share of maintenance eaten on a weekday
    double WeekendIntake = 1; // and on Saturday and Sunday
    double Reported = 1;      // share of what is eaten that the log reports
    double UnloggedDays = 0;  // chance that a day goes unlogged
    bool Gaps = false;        // a few days in a row unlogged every month
    bool Daily = false;       // weighs every morning rather than once a week
    double Water = 0.5;       // scatter of the scale's reading, kg
};

TPlan PlanOf(TPersonKind kind)
{
    TPlan plan;
    switch (kind) {
    case TPersonKind::SteadyLoser:
        plan.Intake = plan.WeekendIntake = 0.8;
        break;
    case TPersonKind::Maintainer:
    case TPersonKind::ActivityRise:
        break;
    case TPersonKind::SlowGainer:
        plan.Intake = plan.WeekendIntake = 1.1;
        break;
    case TPersonKind::UnderReporter:
        plan.Intake = plan.WeekendIntake = 0.9;
        plan.Reported = 0.85;
        break;
    case TPersonKind::WeekendEater:
        plan.Intake = 0.88;
        plan.WeekendIntake = 1.35;
        break;
    case TPersonKind::IrregularLogger:
        plan.Intake = plan.WeekendIntake = 0.85;
        plan.UnloggedDays = 0.25;
        plan.Gaps = true;
        break;
    case TPersonKind::DailyWeigher:
        plan.Intake = plan.WeekendIntake = 0.85;
        plan.Daily = true;
        plan.Water = 1.0;
        break;
    }
    return plan;
}

} // namespace

const char* PersonKindName(TPersonKind kind)
{
    switch (kind) {
    case TPersonKind::SteadyLoser:
        return "steady loser";
    case TPersonKind::Maintainer:
        return "maintainer";
    case TPersonKind::SlowGainer:
        return "slow gainer";
    case TPersonKind::UnderReporter:
        return "under-reporter (85 %)";
    case TPersonKind::WeekendEater:
        return "weekend over-eater";
    case TPersonKind::IrregularLogger:
        return "irregular logger";
    case TPersonKind::ActivityRise:
        return "activity rises at week 13";
    case TPersonKind::DailyWeigher:
        return "daily weigher";
    }
    return "";
}

TSimulatedPerson SimulatePerson(TPersonKind kind, unsigned seed, double firstDay, int days)
{
    TRandom random(seed);
    const TPlan plan = PlanOf(kind);
    TSimulatedPerson person;
    person.Kind = kind;
    person.Sex = random.Uniform() < 0.5 ? sexMale : sexFemale;
    person.BirthDate = firstDay - 365.25 * random.Between(25, 60);
    person.Height = person.Sex == sexMale ? random.Between(166, 192) : random.Between(154, 178);
    person.ActivityLevel = int(random.Uniform() * 3);
    // People misjudge their activity: the true factor scatters around the declared level's.
    double factor = BaseActivityFactor(person.Sex, person.ActivityLevel) * (1 + random.Normal(0.08));
    factor = std::clamp(factor, 1.25, 2.1);
    const double energyPerKg = random.Between(6600, 7400);
    double weight = std::pow(person.Height / 100, 2) * random.Between(22, 31);
    // What the person eats to is the maintenance of their first weeks; a plan is not
    // recomputed every day.
    const int age = AgeAtDay(person.BirthDate, firstDay);
    const double maintenance = ComputeRMR(age, person.Sex, weight, person.Height, -1) * factor / 0.9;

    int gapLeft = 0;
    for (int i = 0; i < days; ++i) {
        const double day = firstDay + i;
        if (kind == TPersonKind::ActivityRise && i == 7 * kActivityRiseWeek)
            factor += 0.3;
        const int weekday = DayNumber::ToDate(day).dayOfWeek(); // 6, 7: the weekend
        const double share = weekday >= 6 ? plan.WeekendIntake : plan.Intake;
        const double eaten = std::max(600.0, maintenance * share + random.Normal(300));

        TPersonDay d;
        if (plan.Daily || i % 7 == 0)
            d.Weighed = std::round((weight + random.Normal(plan.Water)) * 10) / 10;
        if (plan.Gaps && i % 30 == 17)
            gapLeft = 4;
        const bool logged = gapLeft == 0 && random.Uniform() >= plan.UnloggedDays;
        gapLeft = std::max(0, gapLeft - 1);
        if (logged)
            d.Logged = std::round(eaten * plan.Reported);
        d.Expenditure = ComputeRMR(AgeAtDay(person.BirthDate, day), person.Sex, weight, person.Height, -1) * factor
                        + 0.1 * eaten;
        weight += (eaten - d.Expenditure) / energyPerKg;
        person.Days.push_back(d);
    }
    return person;
}
