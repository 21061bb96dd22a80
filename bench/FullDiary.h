#pragma once

// A full diary for the benchmarks that read many days of records: an energy record with
// macronutrients and a workout every day, a weigh-in with body fat every other day and a weight
// goal a quarter, with the energy estimates worked out as the program keeps them. Written once
// into a temporary folder by a logged-in metric user, with "now" the evening of the last day.

#include "energy/CalorieStat.h"
#include "energy/EnergyRecalc.h"
#include "energy/EnergyStatKinds.h"
#include "energy/WeightStat.h"
#include "shell/Configurator.h"
#include "shell/UsersData.h"
#include "storage/DayNumber.h"
#include "storage/PData.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

struct TFullDiaryShape {
    QDate LastDay;
    int FirstDay = 0;
    double WeightDropPerDay = 0; // kg a day, so the weigh-ins and their projections differ
    double FatDropPerDay = 0;    // body fat percentage points a day
};

class TFullDiary {
public:
    explicit TFullDiary(const TFullDiaryShape& shape)
    {
        RegisterEnergyStatKinds();
        DayNumber::SetNow(QDateTime(shape.LastDay, QTime(21, 0)));
        m_user.UName = QStringLiteral("Bench");
        m_user.UBirthDate = DayNumber::FromDate(QDate(1975, 3, 14));
        m_user.UHeight = 176;
        m_user.USex = sexFemale;
        m_user.UActivityLevel = 1;
        m_user.Login();
        AppConfigurator().SetMetricSystem(msMetric);
        OpenStatStore(m_folder.path());
        const int first = shape.FirstDay;
        const int last = int(DayNumber::FromDate(shape.LastDay));
        for (int day = first; day <= last; ++day) {
            if ((day - first) % 2 == 0) {
                auto weighIn = std::make_unique<TWeightStat>();
                weighIn->Weight = 74 - (day - first) * shape.WeightDropPerDay + (day % 5) * 0.15;
                weighIn->BodyFatPerc = float(24 - (day - first) * shape.FatDropPerDay);
                AddStat(std::move(weighIn), TWeightStat::Kind, day)->Save();
            }
            if ((day - first) % 91 == 0) {
                auto goal = std::make_unique<TWeightGoalStat>();
                goal->WeightGoal = TWeightGoalStat::LoseWeight;
                goal->TargetWeight = 70;
                goal->TargetDate = day + 80;
                AddStat(std::move(goal), TWeightGoalStat::Kind, day)->Save();
            }
            auto record = std::make_unique<TCalStat>();
            record->P = 80 + day % 13;
            record->F = 60 + day % 7;
            record->C = 230 + day % 31;
            record->E = record->MacroEnergy();
            record->SECE.push_back({0.75, QStringLiteral("Legs and back"), 5.0f, 55, 1});
            AddStat(std::move(record), TCalStat::Kind, day)->Save();
        }
        RecalculateEnergyEstimates();
        CloseStatStore();
    }

    QString Folder() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    TUser m_user; // stays logged in while the benchmarks run
};

// Times `run` with the diary's store opened afresh in each iteration, so every record is read
// from its file; closing the store is not timed. `days` is the span the benchmark covers.
template <class Run>
void TimeOverFreshStore(benchmark::State& state, const QString& folder, double days, Run run)
{
    for (auto _ : state) {
        OpenStatStore(folder);
        run();
        state.PauseTiming();
        CloseStatStore();
        state.ResumeTiming();
    }
    state.counters["days"] = days;
}
