// A simulated person whose real metabolism is known uses the diary for 16 weeks: food every
// day (with day-to-day scatter), a weigh-in every week (with scale noise). The model starts
// from the user's declared activity level and must learn the real expenditure from the
// food log and the scale alone.
#include "EnergyFixture.h"

#include "energy/EnergyFormulas.h"
#include "energy/EnergyModel.h"
#include "energy/EnergyQueries.h"
#include "energy/EnergyRecalc.h"
#include "energy/WeighInLog.h"
#include "nutrition/FoodData.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <random>

namespace {

// Normal deviates from the standard Mersenne twister by Box-Muller, so that the run is the
// same with every standard library.
class Noise {
public:
    explicit Noise(unsigned seed) : m_gen(seed) {}
    double Normal(double sd)
    {
        const double u1 = (double(m_gen()) + 0.5) / 4294967296.0;
        const double u2 = (double(m_gen()) + 0.5) / 4294967296.0;
        return sd * std::sqrt(-2 * std::log(u1)) * std::cos(2 * M_PI * u2);
    }

private:
    std::mt19937 m_gen;
};

double MifflinRMR(double day, double weight) { return ComputeRMR(AgeAtDay(29221, day), sexMale, weight, 180, -1); }

// The person: far more active than the "Light Activity" they declared.
struct Person {
    static constexpr double TrueFactor = 1.62;
    static constexpr double TrueCalsPerKg = 7000;
    double Weight = 88;

    double Expenditure(double day, double eaten) const { return MifflinRMR(day, Weight) * TrueFactor + 0.1 * eaten; }
};

std::unique_ptr<TDaysMeals> FoodLog(double day, double kcal)
{
    auto log = std::make_unique<TDaysMeals>();
    log->ForDate = day;
    auto meal = std::make_unique<TMeal>(QStringLiteral("Day"), 0.5);
    auto food = std::make_unique<TWFoodItem>();
    food->Energy = kcal;
    food->WIndex = 0; // no measures: grams
    food->WModifier = 100;
    meal->WFL.push_back(std::move(food));
    log->Meals.push_back(std::move(meal));
    return log;
}

struct Week {
    double Factor = 0;        // at the weigh-in that closes the week
    double ModelTDEE = 0;     // on the week's last day
    double TrueTDEE = 0;
    double ChangeError = 0;   // |projected - real| change of weight over the week, kg
    double FixedModelError = 0; // the same for a model that keeps the starting estimates
};

double Mean(const std::vector<Week>& weeks, int from, int to, double Week::*field)
{
    double sum = 0;
    for (int w = from; w <= to; ++w)
        sum += weeks[std::size_t(w)].*field;
    return sum / (to - from + 1);
}

using LearningScenario = EnergyFixture;

TEST_F(LearningScenario, ModelLearnsTheRealExpenditureFromFoodLogAndScale)
{
    constexpr int kWeeks = 16;
    const double first = kToday - 7 * kWeeks;
    Person person;
    Noise noise(20160601);
    std::vector<Week> weeks(kWeeks + 1);
    double weekStartScale = 0, weekStartTrue = 0, fixedModelWeight = 0;
    int startingCalsPerKg = 0;

    for (int i = 0; i <= 7 * kWeeks; ++i) {
        const double day = first + i;
        DayNumber::SetNow(QDateTime(DayNumber::ToDate(day), QTime(21, 0)));
        const int week = i / 7;
        if (i % 7 == 0) {
            if (week > 0) {
                const double realChange = person.Weight - weekStartTrue;
                weeks[std::size_t(week)].ChangeError =
                    std::fabs(CurrentProjectedWeight() - weekStartScale - realChange);
                weeks[std::size_t(week)].FixedModelError =
                    std::fabs(fixedModelWeight - weekStartScale - realChange);
            }
            TWeighInLog log;
            const double scale = std::round((person.Weight + noise.Normal(0.25)) * 10) / 10;
            ASSERT_EQ(log.Log(day, scale, -1, false), "");
            log.Save();
            if (week == 0) {
                PrepareEnergyModel();
                startingCalsPerKg = GetCalStat(day).CalsPerKg;
            }
            weeks[std::size_t(week)].Factor = ActivityFactorAt(day);
            weekStartScale = fixedModelWeight = scale;
            weekStartTrue = person.Weight;
        }
        const double eaten = 2650 + noise.Normal(350);
        StoreDayIntake(*FoodLog(day, eaten));
        CheckDailyStatus();
        const double spent = person.Expenditure(day, eaten);
        if (i % 7 == 6) {
            weeks[std::size_t(week + 1)].ModelTDEE = GetCalStat(day).GetTDEE();
            weeks[std::size_t(week + 1)].TrueTDEE = spent;
        }
        person.Weight += (eaten - spent) / Person::TrueCalsPerKg;
        fixedModelWeight +=
            (eaten - 0.1 * eaten - MifflinRMR(day, fixedModelWeight) * double(1.395f)) / startingCalsPerKg;
    }

    std::cout << "week  factor  model TDEE  true TDEE  change error (kg)  without learning (kg)\n";
    for (int w = 1; w <= kWeeks; ++w) {
        const Week& k = weeks[std::size_t(w)];
        std::cout << w << "  " << k.Factor << "  " << k.ModelTDEE << "  " << k.TrueTDEE << "  " << k.ChangeError
                  << "  " << k.FixedModelError << "\n";
    }

    // The declared level underrates the expenditure by ~400 kcal a day. Over the second half
    // the factor has moved well towards the real one and the expenditure gap has shrunk.
    const double startGap = std::fabs(weeks[1].ModelTDEE - weeks[1].TrueTDEE);
    EXPECT_GT(startGap, 350);
    const double learnedFactor = Mean(weeks, 9, 16, &Week::Factor);
    EXPECT_GT(learnedFactor - 1.395, (Person::TrueFactor - 1.395) / 3);
    EXPECT_LT(learnedFactor, Person::TrueFactor + 0.05);
    double lateGap = 0;
    for (int w = 9; w <= 16; ++w)
        lateGap += std::fabs(weeks[std::size_t(w)].ModelTDEE - weeks[std::size_t(w)].TrueTDEE) / 8;
    EXPECT_LT(lateGap, 0.7 * startGap);

    // The weekly weight changes it projects follow the real ones better than those of a model
    // that kept its starting estimates; what remains is mostly the scale's noise (0.25 kg at
    // both ends of a week).
    const double learnedError = Mean(weeks, 9, 16, &Week::ChangeError);
    const double fixedError = Mean(weeks, 9, 16, &Week::FixedModelError);
    EXPECT_LT(learnedError, 0.75 * fixedError);
    RecordProperty("learned_factor", std::to_string(learnedFactor));
    RecordProperty("week_change_error_kg", std::to_string(learnedError));
    RecordProperty("week_change_error_without_learning_kg", std::to_string(fixedError));
}

// A daily weigher on a steady diet, whose diary is written first and recalculated once, as at
// a login. What is eaten on a weigh-in day cannot show on that morning's scale: counted in the
// window the weigh-in closes as well as in the one it opens, it pulls the learned expenditure
// towards the intake, most for someone who weighs every day.
TEST_F(LearningScenario, WeighInDayIntakeDoesNotBiasTheLearnedExpenditure)
{
    constexpr int kDays = 16 * 7;
    constexpr double kTrueFactor = 1.3;
    const double first = kToday - kDays;
    Noise noise(7);
    double weight = 90;
    std::vector<double> spent;
    for (int i = 0; i <= kDays; ++i) {
        const double day = first + i;
        WeighIn(day, std::round((weight + noise.Normal(0.1)) * 10) / 10);
        const double eaten = 2000 + noise.Normal(250);
        Eat(day, eaten);
        spent.push_back(MifflinRMR(day, weight) * kTrueFactor + 0.1 * eaten);
        weight += (eaten - spent.back()) / Person::TrueCalsPerKg;
    }
    RecalculateEnergyEstimates();

    // Weeks 5 to 16, once the model had a month to learn.
    double learned = 0, truth = 0;
    for (int i = 28; i <= kDays; ++i) {
        learned += GetCalStat(first + i).GetTDEE();
        truth += spent[std::size_t(i)];
    }
    const double bias = (learned - truth) / truth;
    RecordProperty("learned_expenditure_bias_percent", std::to_string(100 * bias));
    // Counted twice, the intake gave a bias of -5.2 % here.
    EXPECT_LT(std::fabs(bias), 0.02);
}

} // namespace
