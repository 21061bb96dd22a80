// How well the energy model learns what people really spend. Simulated people of eight kinds
// (bench/SimulatedPeople.h), whose true expenditure is known, keep a diary for 26 weeks; it is
// written into the program's own statistics store and recalculated as the first login after it
// does, once with each learning choice. For every kind and choice the table gives the error of
// the learned TDEE against the true one (mean absolute and bias, kcal/day and %) over weeks 1-4,
// 5-12 and 13-26, how far the learned weekly mean moves from week to week, the share of weeks
// (from week 5 on) whose learned mean lies within 10 % of the true one, and for the people whose
// activity rises at week 13 the weeks until the learned value stays within 10 %.
//   build/bench/energy_accuracy [--people N] [--weeks N] [--seed N]
#include "SimulatedPeople.h"

#include "energy/CalorieStat.h"
#include "energy/EnergyFormulas.h"
#include "energy/EnergyRecalc.h"
#include "energy/EnergyRecords.h"
#include "energy/EnergyStatKinds.h"
#include "energy/WeightStat.h"
#include "shell/ConfData.h"
#include "storage/DayNumber.h"
#include "storage/PData.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

const QDate kLastDay(2026, 6, 30);

struct TOptions {
    int People = 40; // of each kind
    int Weeks = 26;
    unsigned Seed = 1;
};

// The learned TDEE of every day (-1 where the model has none), after the diary was written
// and the recalculation ran as the first login after it does.
std::vector<double> LearnedExpenditure(const TSimulatedPerson& person, double firstDay, TEnergyLearning learning)
{
    QTemporaryDir folder;
    TUser user;
    user.UName = QStringLiteral("Simulated");
    user.UDir = folder.path();
    user.UBirthDate = person.BirthDate;
    user.UHeight = person.Height;
    user.USex = person.Sex;
    user.UActivityLevel = person.ActivityLevel;
    user.Login();
    SetAppConfigData(std::make_unique<TConfigData>(folder.path()));
    AppConfigData()->Learning = learning;
    OpenStatStore(folder.path());

    // Written as the days went by: a record saved on its own day, before any run reached it.
    DayNumber::SetNow(QDateTime(DayNumber::ToDate(firstDay - 1), QTime(21, 0)));
    const int days = int(person.Days.size());
    for (int i = 0; i < days; ++i) {
        const TPersonDay& d = person.Days[std::size_t(i)];
        const double day = firstDay + i;
        if (d.Weighed > 0) {
            auto weighIn = std::make_unique<TWeightStat>();
            weighIn->Weight = d.Weighed;
            AddStat(std::move(weighIn), TWeightStat::Kind, day)->Save();
        }
        auto record = std::make_unique<TCalStat>();
        record->E = d.Logged;
        if (i == 0) { // a new user starts with the weigh-in and the declared activity
            record->PW = d.Weighed;
            record->AC = BaseActivityFactor(person.Sex, person.ActivityLevel);
        }
        AddStat(std::move(record), TCalStat::Kind, day)->Save();
    }
    StatManager().CommitAll();

    DayNumber::SetNow(QDateTime(DayNumber::ToDate(firstDay + days - 1), QTime(21, 0)));
    RecalculateEnergyEstimates();
    std::vector<double> learned;
    for (int i = 0; i < days; ++i)
        learned.push_back(GetCalStat(firstDay + i).GetTDEE());
    CloseStatStore();
    SetAppConfigData(nullptr);
    ClearCurrentUser();
    return learned;
}

struct TErrors {
    double Absolute = 0;
    double Signed = 0;
    double AbsolutePercent = 0;
    double SignedPercent = 0;
    int Days = 0;

    void Add(double learned, double truth)
    {
        Absolute += std::fabs(learned - truth);
        Signed += learned - truth;
        AbsolutePercent += 100 * std::fabs(learned - truth) / truth;
        SignedPercent += 100 * (learned - truth) / truth;
        ++Days;
    }
};

struct TKindResult {
    TErrors Periods[3];   // weeks 1-4, 5-12, 13-
    double Swing = 0;     // summed |week-to-week change of the learned weekly mean|
    int SwingWeeks = 0;
    int WeeksWithin = 0;  // weeks from week 5 on within 10 %
    int WeeksCounted = 0;
    std::vector<int> Settle; // ActivityRise: weeks from week 13 until it stays within 10 %; -1 never
};

int PeriodOf(int week) { return week < 4 ? 0 : (week < 12 ? 1 : 2); }

void Score(const TSimulatedPerson& person, const std::vector<double>& learned, TKindResult& result)
{
    const int weeks = int(person.Days.size()) / 7;
    std::vector<double> learnedMean(std::size_t(weeks), -1), trueMean(std::size_t(weeks), 0);
    for (int w = 0; w < weeks; ++w) {
        double sumLearned = 0, sumTrue = 0;
        int n = 0;
        for (int i = 7 * w; i < 7 * w + 7; ++i) {
            const double truth = person.Days[std::size_t(i)].Expenditure;
            sumTrue += truth;
            if (learned[std::size_t(i)] <= 0)
                continue;
            result.Periods[PeriodOf(w)].Add(learned[std::size_t(i)], truth);
            sumLearned += learned[std::size_t(i)];
            ++n;
        }
        trueMean[std::size_t(w)] = sumTrue / 7;
        if (n > 0)
            learnedMean[std::size_t(w)] = sumLearned / n;
    }
    auto within = [&](int w) {
        return learnedMean[std::size_t(w)] > 0
               && std::fabs(learnedMean[std::size_t(w)] - trueMean[std::size_t(w)]) <= 0.1 * trueMean[std::size_t(w)];
    };
    for (int w = 1; w < weeks; ++w) {
        if (learnedMean[std::size_t(w)] > 0 && learnedMean[std::size_t(w - 1)] > 0) {
            result.Swing += std::fabs(learnedMean[std::size_t(w)] - learnedMean[std::size_t(w - 1)]);
            ++result.SwingWeeks;
        }
    }
    for (int w = 4; w < weeks; ++w) {
        result.WeeksWithin += within(w);
        ++result.WeeksCounted;
    }
    if (person.Kind == TPersonKind::ActivityRise && weeks > kActivityRiseWeek) {
        int settled = weeks;
        while (settled > kActivityRiseWeek && within(settled - 1))
            --settled;
        result.Settle.push_back(settled == weeks ? -1 : settled - kActivityRiseWeek);
    }
}

QString Cell(const TErrors& e, bool absolute)
{
    if (e.Days == 0)
        return QStringLiteral("-");
    const double kcal = (absolute ? e.Absolute : e.Signed) / e.Days;
    const double percent = (absolute ? e.AbsolutePercent : e.SignedPercent) / e.Days;
    return QStringLiteral("%1 (%2 %)").arg(kcal, 0, 'f', 0).arg(percent, 0, 'f', 1);
}

QString SettleCell(const std::vector<int>& settle)
{
    if (settle.empty())
        return QStringLiteral("");
    std::vector<int> settledWeeks;
    for (int s : settle) {
        if (s >= 0)
            settledWeeks.push_back(s);
    }
    const int never = int(settle.size() - settledWeeks.size());
    QString median = QStringLiteral("-");
    if (!settledWeeks.empty()) {
        std::sort(settledWeeks.begin(), settledWeeks.end());
        median = QString::number(settledWeeks[settledWeeks.size() / 2]);
    }
    return QStringLiteral("median %1, never %2 of %3").arg(median).arg(never).arg(settle.size());
}

void PrintTable(TEnergyLearning learning, const std::map<TPersonKind, TKindResult>& results)
{
    std::printf("\nLearning: %s\n\n", learning == elSteady ? "Steady" : "Standard");
    std::printf("| kind | MAE w1-4 | bias w1-4 | MAE w5-12 | bias w5-12 | MAE w13-26 | bias w13-26 | weekly swing "
                "(kcal/day) | weeks within 10 %% | weeks to settle |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
    TKindResult all;
    for (const auto& [kind, r] : results) {
        std::printf("| %s | %s | %s | %s | %s | %s | %s | %.0f | %.0f %% | %s |\n", PersonKindName(kind),
                    qPrintable(Cell(r.Periods[0], true)), qPrintable(Cell(r.Periods[0], false)),
                    qPrintable(Cell(r.Periods[1], true)), qPrintable(Cell(r.Periods[1], false)),
                    qPrintable(Cell(r.Periods[2], true)), qPrintable(Cell(r.Periods[2], false)),
                    r.SwingWeeks ? r.Swing / r.SwingWeeks : 0.0,
                    r.WeeksCounted ? 100.0 * r.WeeksWithin / r.WeeksCounted : 0.0, qPrintable(SettleCell(r.Settle)));
        // The mean of the kinds weighs each kind alike.
        for (int p = 0; p < 3; ++p) {
            const TErrors& e = r.Periods[p];
            if (e.Days == 0)
                continue;
            all.Periods[p].Absolute += e.Absolute / e.Days;
            all.Periods[p].Signed += e.Signed / e.Days;
            all.Periods[p].AbsolutePercent += e.AbsolutePercent / e.Days;
            all.Periods[p].SignedPercent += e.SignedPercent / e.Days;
            ++all.Periods[p].Days;
        }
        all.Swing += r.SwingWeeks ? r.Swing / r.SwingWeeks : 0.0;
        ++all.SwingWeeks;
        all.WeeksWithin += r.WeeksCounted ? 100 * r.WeeksWithin / r.WeeksCounted : 0;
        ++all.WeeksCounted;
    }
    std::printf("| **mean of the kinds** | %s | %s | %s | %s | %s | %s | %.0f | %.0f %% | |\n",
                qPrintable(Cell(all.Periods[0], true)), qPrintable(Cell(all.Periods[0], false)),
                qPrintable(Cell(all.Periods[1], true)), qPrintable(Cell(all.Periods[1], false)),
                qPrintable(Cell(all.Periods[2], true)), qPrintable(Cell(all.Periods[2], false)),
                all.SwingWeeks ? all.Swing / all.SwingWeeks : 0.0,
                all.WeeksCounted ? double(all.WeeksWithin) / all.WeeksCounted : 0.0);
}

bool ReadOptions(int argc, char** argv, TOptions& options)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const QString name = QString::fromLocal8Bit(argv[i]);
        bool ok = false;
        const int value = QString::fromLocal8Bit(argv[i + 1]).toInt(&ok);
        if (!ok || value <= 0)
            return false;
        if (name == QLatin1String("--people"))
            options.People = value;
        else if (name == QLatin1String("--weeks"))
            options.Weeks = std::max(value, 14);
        else if (name == QLatin1String("--seed"))
            options.Seed = unsigned(value);
        else
            return false;
    }
    return argc % 2 == 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TOptions options;
    if (!ReadOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: energy_accuracy [--people N] [--weeks N] [--seed N]\n");
        return 2;
    }
    RegisterEnergyStatKinds();
    const int days = 7 * options.Weeks;
    const double firstDay = DayNumber::FromDate(kLastDay) - days + 1;
    std::printf("%d people of each of %zu kinds, %d weeks, seed %u\n", options.People, std::size(kPersonKinds),
                options.Weeks, options.Seed);
    for (const TEnergyLearning learning : {elStandard, elSteady}) {
        std::map<TPersonKind, TKindResult> results;
        for (const TPersonKind kind : kPersonKinds) {
            for (int p = 0; p < options.People; ++p) {
                const unsigned seed = options.Seed * 1000003u + unsigned(kind) * 10007u + unsigned(p);
                const TSimulatedPerson person = SimulatePerson(kind, seed, firstDay, days);
                Score(person, LearnedExpenditure(person, firstDay, learning), results[kind]);
            }
        }
        PrintTable(learning, results);
    }
    return 0;
}
