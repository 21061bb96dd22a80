// brelvane-data sample --user NAME [--weeks N] [--password P]: a new account with a diary of the
// last N weeks (12 unless given) kept as a person keeps one: three meals and a snack a day from
// the shipped food database, walks, runs and rides, a weigh-in every week whose weight follows
// what was eaten, a weight goal and diet goals. Every record goes through the core code the
// screens use, day by day with that day as today, so the energy model learns as it would have.
#include "Command.h"

#include "activity/ActivityLog.h"
#include "activity/SportsDB.h"
#include "energy/EnergyFormulas.h"
#include "energy/EnergyModel.h"
#include "energy/EnergySession.h"
#include "energy/EnergyStatKinds.h"
#include "energy/WeighInLog.h"
#include "energy/WeightPlan.h"
#include "energy/WeightStat.h"
#include "nutrition/DefaultMeals.h"
#include "nutrition/DietGoalStat.h"
#include "nutrition/FoodDatabase.h"
#include "nutrition/FoodLogs.h"
#include "nutrition/NutritionSession.h"
#include "shell/DateText.h"
#include "shell/SessionSteps.h"
#include "shell/ShippedData.h"
#include "shell/UserSession.h"
#include "shell/UsersData.h"
#include "storage/DayNumber.h"
#include "storage/Exceptions.h"
#include "storage/PData.h"

#include <QCoreApplication>
#include <QDir>

#include <cmath>
#include <random>

namespace {

const char* const kUsage = "usage: brelvane-data sample --user NAME [--weeks N] [--password P]\n";
constexpr int kDefaultWeeks = 12;
constexpr int kMaxWeeks = 104;

// The person: 35, 178 cm, 88 kg at the start, more active than the "Moderate Activity" they
// declare, eating a little less than they spend.
constexpr double kHeight = 178;
constexpr double kStartWeight = 88;
constexpr double kTrueFactor = 1.45;
constexpr double kTrueCalsPerKg = 7000;

struct TPortion {
    const char* food;
    double grams;
};
struct TMealPlan {
    const char* meal; // a default meal's name
    std::vector<TPortion> portions;
};
using TDayPlan = std::vector<TMealPlan>;

// A week of menus; each day takes the next one, portions scaled to the day's intake.
const std::vector<TDayPlan>& Menus()
{
    static const std::vector<TDayPlan> menus = {
        {{"Breakfast", {{"Oats, rolled, dry", 70}, {"Milk, reduced fat, 2%", 250}, {"Banana, raw", 120}}},
         {"Lunch", {{"Chicken breast, meat only, grilled", 160}, {"Rice, white, long grain, cooked", 200},
                    {"Broccoli, boiled", 120}, {"Oil, olive", 10}}},
         {"Snack 2", {{"Apple, raw, with skin", 180}, {"Peanut butter, smooth", 25}}},
         {"Supper", {{"Salmon, Atlantic, farmed, baked", 150}, {"Potato, baked, flesh and skin", 250},
                     {"Carrots, raw", 100}}}},
        {{"Breakfast", {{"Yogurt, Greek, plain, low fat", 200}, {"Blueberries, raw", 120}, {"Almonds, raw", 25}}},
         {"Lunch", {{"Tuna, light, canned in water, drained", 130}, {"Potato, baked, flesh and skin", 220},
                    {"Lettuce, romaine, raw", 80}, {"Avocado, raw", 70}}},
         {"Snack 2", {{"Orange, raw", 160}, {"Cheese, cheddar", 30}}},
         {"Supper", {{"Beef, ground, 90% lean, patty, broiled", 140}, {"Rice, white, long grain, cooked", 220},
                     {"Broccoli, boiled", 150}}}},
        {{"Breakfast", {{"Egg, whole, scrambled", 150}, {"Strawberries, raw", 150}, {"Milk, reduced fat, 2%", 200}}},
         {"Lunch", {{"Lentils, boiled", 250}, {"Tomatoes, canned, crushed", 150}, {"Cheese, mozzarella, part skim", 40},
                    {"Oil, olive", 10}}},
         {"Snack 2", {{"Banana, raw", 120}, {"Almonds, raw", 30}}},
         {"Supper", {{"Chicken breast, meat only, roasted", 170}, {"Potatoes, mashed, with whole milk", 250},
                     {"Carrots, raw", 120}}}},
    };
    return menus;
}

// The day's exercise: (activity, minutes, hour of day) by weekday, Monday first.
struct TExercise {
    const char* activity;
    int minutes;
    int hour;
};
const TExercise kWeek[7] = {
    {"Walking, 3.5 mph, brisk", 45, 7}, {"Running, 5 mph (12 min/mile)", 30, 18}, {"Walking, 3.5 mph, brisk", 45, 7},
    {nullptr, 0, 0},                    {"Walking, 3.5 mph, brisk", 45, 7},       {"Cycling, general", 60, 10},
    {nullptr, 0, 0},
};

const TFoodItem* FindFood(const QString& name)
{
    for (const auto& category : FoodTree().Categories) {
        for (const auto& food : category->FList) {
            if (food->Name == name)
                return food.get();
        }
    }
    return nullptr;
}

const TSport* FindActivity(const QString& name)
{
    for (const auto& sport : ActivityList()) {
        if (sport->Activity == name)
            return sport.get();
    }
    return nullptr;
}

TMeal* FindMeal(TDaysMeals& log, const QString& name)
{
    for (const auto& meal : log.Meals) {
        if (meal->MealName == name)
            return meal.get();
    }
    return log.Meals.empty() ? nullptr : log.Meals.front().get();
}

// The day's food log from its menu, every portion scaled so that the day comes to about `kcal`.
std::unique_ptr<TDaysMeals> FoodLog(double day, const TDayPlan& plan, double kcal)
{
    auto log = std::make_unique<TDaysMeals>(day, DefaultMeals());
    double planned = 0;
    for (const TMealPlan& meal : plan) {
        for (const TPortion& portion : meal.portions) {
            if (const TFoodItem* food = FindFood(QString::fromUtf8(portion.food)))
                planned += food->Energy * portion.grams / 100;
        }
    }
    const double scale = planned > 0 ? std::clamp(kcal / planned, 0.6, 1.8) : 1;
    for (const TMealPlan& meal : plan) {
        TMeal* target = FindMeal(*log, QString::fromUtf8(meal.meal));
        for (const TPortion& portion : meal.portions) {
            const TFoodItem* food = FindFood(QString::fromUtf8(portion.food));
            if (!food || !target)
                continue;
            auto item = std::make_unique<TWFoodItem>(*food);
            const double grams = std::max(5.0, std::round(portion.grams * scale / 5) * 5);
            item->WIndex = int(item->Weights.size()); // grams
            item->WModifier = grams;
            item->WModifierString = QString::number(grams);
            target->WFL.push_back(std::move(item));
        }
    }
    return log;
}

double Rmr(const TUser& user, double day, double weight)
{
    return ComputeRMR(AgeAtDay(user.UBirthDate, day), user.USex, weight, user.UHeight, -1);
}

// The days of the diary, each with that day as today. Returns how many days were written.
int KeepDiary(TUser& user, double firstDay, double lastDay)
{
    std::mt19937 random(20160601);
    std::normal_distribution<double> scatter(0, 1);
    double weight = kStartWeight; // the person's real weight
    int days = 0;
    for (double day = firstDay; day <= lastDay; ++day, ++days) {
        DayNumber::SetNow(QDateTime(DayNumber::ToDate(day), QTime(21, 0)));
        const int n = int(day - firstDay);
        const int weekday = DayNumber::ToDate(day).dayOfWeek() - 1;
        if (n == 0) {
            TNewUserData data;
            data.Name = user.UName;
            data.Weight = kStartWeight;
            NutritionSessionStep().Create(user, data);
            StatStoreSessionStep().Create(user, data);
            EnergySessionStep().Create(user, data);
            OpenFoodLogFiles(user.UDir);
            AdoptWeightGoal(TWeightGoalStat::LoseWeight, kStartWeight - 9, lastDay + 6 * 7);
            TDBC* goals = GetStat(TDietCompStat::Kind, day);
            static_cast<TDietCompStat&>(*goals->DBData).DietCompList = {
                {TDietConstraint::Protein, TDietConstraint::AtLeast, 1.4, TDietConstraint::GramsPerKg, 5},
                {TDietConstraint::Fats, TDietConstraint::AtMost, 30, TDietConstraint::PercentEnergy, 5},
                {TDietConstraint::Carbs, TDietConstraint::AtLeast, 45, TDietConstraint::PercentEnergy, 5},
            };
            goals->Save();
            StatManager().CommitAll();
        } else if (n % 7 == 0) {
            // The scale: the real weight give or take the water of the day.
            TWeighInLog weighIns;
            const double shown = std::round((weight + 0.25 * scatter(random)) * 10) / 10;
            const float bodyFat = n % 28 == 0 ? float(std::round((26 - n / 28.0) * 10) / 10) : -1.0f;
            weighIns.Log(day, shown, bodyFat, false);
            weighIns.Save();
        }

        // Weekends a little more, and now and then a dinner out.
        double kcal = 2350 + 120 * scatter(random) + (weekday >= 5 ? 300 : 0) + (n % 11 == 5 ? 450 : 0);
        auto log = FoodLog(day, Menus()[std::size_t(n) % Menus().size()], kcal);
        kcal = log->GetDietComp().Calories;
        SaveFoodLog(*log, [](TDaysMeals& l) { StoreDayIntake(l); });

        double exercise = 0;
        // Today always has some: the activity panel of a sample is worth seeing.
        const TExercise& planned = kWeek[day == lastDay && !kWeek[weekday].activity ? 0 : weekday];
        if (planned.activity) {
            if (const TSport* sport = FindActivity(QString::fromUtf8(planned.activity))) {
                TActivityLog activities;
                activities.Log(day, sport->Activity, sport->METValue, planned.minutes, planned.hour / 24.0);
                activities.Save();
                exercise = (sport->METValue - 1.2) * planned.minutes * Rmr(user, day, weight) / 1440;
            }
        }
        const double spent = Rmr(user, day, weight) * kTrueFactor + exercise + 0.1 * kcal;
        weight += (kcal - spent) / kTrueCalsPerKg;
    }
    return days;
}

int Run(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList args = arguments;
    bool ok = true;
    const QString name = TakeOption(args, QStringLiteral("--user"), QString(), ok);
    const QString weeksText = TakeOption(args, QStringLiteral("--weeks"), QString::number(kDefaultWeeks), ok);
    const QString password = TakeOption(args, QStringLiteral("--password"), QString(), ok);
    bool number = false;
    const int weeks = weeksText.toInt(&number);
    if (!ok || !args.isEmpty() || name.trimmed().isEmpty()) {
        err << kUsage;
        return kExitUsage;
    }
    if (!number || weeks < 1 || weeks > kMaxWeeks) {
        err << "brelvane-data sample: --weeks takes a whole number from 1 to " << kMaxWeeks << '\n';
        return kExitUsage;
    }

    const QString dataFolder = GetDataFolder();
    RegisterEnergyStatKinds();
    RegisterDietGoalStatKind();
    try {
        LoadUsers();
        for (int i = 0; i < UserList().Count(); ++i) {
            if (UserList().At(i)->UName == name) {
                err << "brelvane-data sample: there is already a user named \"" << name << "\"; choose another name\n";
                return kExitFailed;
            }
        }
        // What the program does when it starts: the shipped files the data folder lacks are
        // copied into it.
        RegisterShippedFile(kFoodDatabaseFileName.toString(), TShippedCopy::KeepPresent);
        RegisterShippedFile(kActivityFileName.toString(), TShippedCopy::KeepPresent);
        const QString shipped = FindShippedDataFolder(QCoreApplication::applicationDirPath());
        if (!shipped.isEmpty())
            CopyShippedData(shipped, dataFolder);
        LoadFoodDatabase(dataFolder);
        LoadActivities(dataFolder);
    } catch (const EBrelvaneError& e) {
        err << "brelvane-data sample: " << e.Message() << '\n';
        return kExitFailed;
    }

    const double today = DayNumber::Today();
    const double firstDay = today - 7 * weeks;
    TUser* user = nullptr;
    try {
        user = UserList().Add(TUser::Create());
        user->UName = name;
        user->UPass = password;
        user->UHeight = kHeight;
        user->UBirthDate = DayNumber::FromDate(DayNumber::ToDate(today).addYears(-35).addDays(-100));
        user->USex = sexMale;
        user->UActivityLevel = 1;
        user->UCreationDate = firstDay;
        user->SaveLogFile();
        LogInNewUser(*user);
        const int days = KeepDiary(*user, firstDay, today);
        DayNumber::SetNow(QDateTime());
        CloseFoodLogFiles();
        NutritionSessionStep().Close();
        CloseStatStore();
        LogOffUser();
        out << "Made the user \"" << name << "\" in " << QDir::toNativeSeparators(user->UDir) << " with a diary of "
            << days << " days (" << ShortDateText(firstDay) << " to " << ShortDateText(today) << ").\n";
        return kExitDone;
    } catch (const EBrelvaneError& e) {
        DayNumber::SetNow(QDateTime());
        // Nothing half made stays: the new folder goes again. The open files are left open:
        // their pending changes are dropped when the tool ends, never written.
        if (CurrentUser())
            LogOffUser();
        QString detail = e.Message();
        if (user) {
            try {
                UserList().Delete(UserList().IndexOf(user));
            } catch (const EBrelvaneError& cleanup) {
                detail += QStringLiteral("; ") + cleanup.Message();
            }
        }
        err << "brelvane-data sample: the sample diary could not be made: " << detail << '\n';
        return kExitFailed;
    }
}

const CommandRegistration registration({
    QStringLiteral("sample"),
    QStringLiteral("--user NAME [--weeks N] [--password P]"),
    QStringLiteral("make a new user with a sample diary of the last N weeks (12 unless given): meals from the food "
                   "database, activities, weekly weigh-ins that follow the food, a weight goal and diet goals"),
    Run,
});

} // namespace
