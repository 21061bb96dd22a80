/*
 * Builds a fresh installation before each food log screen test. SetUp registers the program's
 * parts and stat kinds, resets the data folder and pins the clock. It then sets metric,
 * dot-decimal, calorie and 24-hour settings, writes and loads a food database built by
 * FixtureFoods, and creates a user through the new-user sequence. TearDown undoes this: it logs
 * off if a user is current, empties the user list, frees the database and clears the pinned clock.
 * Tests read `prompts` for every question shown and use `user` to reach that user's folder.
 */
#pragma once

// A small installation for the food log screens: a data folder whose foods.dat holds a few
// dozen foods, one logged-in user with a first weigh-in, and a fixed clock (1 June 2016, noon).

#include "FoodMaking.h"
#include "RecordingPrompts.h"
#include "ScreenDriving.h"
#include "TestDataFolder.h"

#include "app/ProgramParts.h"
#include "energy/EnergyStatKinds.h"
#include "nutrition/DietGoalStat.h"
#include "nutrition/DefaultMeals.h"
#include "nutrition/FoodDatabase.h"
#include "nutrition/FrequentFoods.h"
#include "nutrition/Menus.h"
#include "shell/Configurator.h"
#include "shell/UsersData.h"
#include "shell/ui/accounts/AccountSession.h"
#include "storage/DayNumber.h"
#include "storage/Exceptions.h"

#include <gtest/gtest.h>

#include <QApplication>

// One row of a fixture table. Energy and the three macronutrients are per 100 g, and FixtureFoods
// copies them straight into TFoodItem.
struct TFixtureFood {
    const char* Name;
    double Energy, P, F, C;
    const char* Measure; // with its grams for Quant 1
    double Grams;
};

// Three categories of foods as a USDA-like table would have them; "Test food hundred" has
// exactly 100 kcal per 100 g.
inline TFoodCategories FixtureFoods()
{
    const TFixtureFood breads[] = {
        {"Bread, white, commercially prepared", 266, 7.6, 3.3, 50.6, "slice", 30},
        {"Bread, whole-wheat", 252, 12.4, 3.5, 43.1, "slice", 32},
        {"Bagels, plain", 257, 10.5, 1.6, 50.5, "bagel", 105},
        {"Rice, white, cooked", 130, 2.7, 0.3, 28.2, "cup", 158},
        {"Oats, rolled", 379, 13.2, 6.5, 67.7, "cup", 81},
        {"Pasta, cooked", 158, 5.8, 0.9, 30.9, "cup", 140},
        {"Crackers, saltines", 421, 9.5, 8.8, 74.1, "cracker", 3},
        {"Cereal, corn flakes", 357, 7.5, 0.4, 84.1, "cup", 28},
    };
    const TFixtureFood dairy[] = {
        {"Milk, whole", 61, 3.2, 3.3, 4.8, "cup", 244},
        {"Milk, skim", 34, 3.4, 0.1, 5, "cup", 245},
        {"Yogurt, plain, low fat", 63, 5.3, 1.6, 7, "container", 170},
        {"Cheese, cheddar", 403, 24.9, 33.1, 1.3, "slice", 28},
        {"Cheese, cottage", 98, 11.1, 4.3, 3.4, "cup", 210},
        {"Butter, salted", 717, 0.9, 81.1, 0.1, "pat", 5},
        {"Egg, whole, boiled", 155, 12.6, 10.6, 1.1, "large", 50},
        {"Test food hundred", 100, 10, 0, 15, "portion", 50},
    };
    const TFixtureFood fruits[] = {
        {"Apples, raw, with skin", 52, 0.3, 0.2, 13.8, "medium", 182},
        {"Bananas, raw", 89, 1.1, 0.3, 22.8, "medium", 118},
        {"Oranges, raw", 47, 0.9, 0.1, 11.8, "fruit", 131},
        {"Strawberries, raw", 32, 0.7, 0.3, 7.7, "cup", 152},
        {"Grapes, red", 69, 0.7, 0.2, 18.1, "cup", 151},
        {"Chicken breast, roasted", 165, 31, 3.6, 0, "breast", 172},
        {"Beef, ground, cooked", 250, 26, 15, 0, "patty", 85},
        {"Salmon, cooked", 206, 22.1, 12.4, 0, "fillet", 154},
        {"Tuna, canned in water", 116, 25.5, 0.8, 0, "can", 165},
        {"Broccoli, cooked", 35, 2.4, 0.4, 7.2, "cup", 156},
        {"Carrots, raw", 41, 0.9, 0.2, 9.6, "medium", 61},
        {"Potatoes, baked", 93, 2.5, 0.1, 21.2, "potato", 173},
        {"Peanut butter, smooth", 588, 25.1, 50.4, 19.6, "tbsp", 16},
        {"Olive oil", 884, 0, 100, 0, "tbsp", 13.5},
    };
    TFoodCategories categories;
    // Takes each array by reference, so one lambda serves tables of 8 and 14 entries. Each call
    // appends a category and then fills `categories.back()`, so the categories appear in the order
    // of the calls.
    const auto add = [&categories](const char* name, const auto& foods) {
        categories.push_back(std::make_unique<TFoodList>(QString::fromLatin1(name)));
        for (const TFixtureFood& f : foods) {
            auto food = std::make_unique<TFoodItem>(QString::fromLatin1(f.Name));
            food->Energy = f.Energy;
            food->Proteins = f.P;
            food->Fats = f.F;
            food->Carbs = f.C;
            // Fiber and the EN values are the same for every food; a test that needs foods to
            // differ in them must set them itself.
            food->Fiber = 1.5;
            food->EN = {5, 20, 150, 40, 0.5, 10};
            // Each food gets a single measure with quantity 1. Logging 1 1/2 of the 244 g milk cup
            // therefore weighs 366 g.
            food->Weights = {{QString::fromLatin1(f.Measure), 1, f.Grams}};
            categories.back()->FList.push_back(std::move(food));
        }
    };
    add("Breads and grains", breads);
    add("Dairy and eggs", dairy);
    add("Fruits, meats and vegetables", fruits);
    return categories;
}

class FoodLogFixture : public ::testing::Test {
protected:
    static constexpr double kToday = 42522; // 1 June 2016

    void SetUp() override
    {
        RegisterProgramParts(); // the login steps of the food files, the store and the energy model
        data = ResetDataFolder();
        // The clock is pinned before the new-user sequence runs, so anything that sequence dates
        // falls at noon of kToday.
        DayNumber::SetNow(QDateTime(DayNumber::ToDate(kToday), QTime(12, 0)));
        RegisterEnergyStatKinds();
        RegisterDietGoalStatKind();
        AppConfigurator().SetMetricSystem(msMetric);
        AppConfigurator().SetFloatingChar(u'.');
        AppConfigurator().SetEnergySystem(eCalories);
        AppConfigurator().SetTimeFormat(hr24);
        // The file is written into the freshly reset folder and loaded from it, so every test
        // starts from the same foods, whatever an earlier test changed.
        WriteFoodDatabaseFile(FixtureFoods(), data + QStringLiteral("foods.dat"));
        LoadFoodDatabase(data);

        TNewUserData newUser;
        newUser.Name = QStringLiteral("Dana");
        newUser.Height = 170;
        newUser.BirthDate = DayNumber::FromDate(QDate(1980, 5, 1));
        newUser.Weight = 70;
        user = RunNewUserSequence(nullptr, newUser);
        // A failing ASSERT in SetUp keeps the test body from running; the last prompt text is
        // printed to explain the failure.
        ASSERT_NE(user, nullptr) << prompts.LastText().toStdString();
    }

    void TearDown() override
    {
        // SetUp may have failed before a user logged in, so the log-off sequence runs only when
        // one is current.
        if (CurrentUser())
            RunLogOffSequence();
        UserList().Clear();
        FreeFoodDatabase();
        // Clears the pinned time so no later test inherits the fixture's clock.
        DayNumber::SetNow(QDateTime());
    }

    // Records the questions the code under test shows and answers them from its `answers` queue;
    // tests compare its recorded texts.
    RecordingPrompts prompts;
    QString data;
    // Stays null until the new-user sequence succeeds; tests use its UDir to reach the stored
    // logs.
    TUser* user = nullptr;
};
