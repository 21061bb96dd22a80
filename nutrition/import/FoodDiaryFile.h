#pragma once

#include "nutrition/FoodData.h"

#include <QString>
#include <vector>

// A food diary as another program's CSV export holds it, before anything of the diary is
// touched: the readers of each format (CronometerFoodFile, MyFitnessPalFoodFile) fill it, the
// import turns its rows into logged foods.

// What a row says was eaten, for the whole amount eaten.
struct TFoodDiaryValues {
    double Energy = 0;                                              // kcal
    double Protein = 0, Fat = 0, Carbs = 0, Alcohol = 0, Fibre = 0; // g
    TExtendedNutrients EN{};
};

// One row: one food, or one meal's totals.
struct TFoodDiaryRow {
    int Line = 0; // 1-based line of the file
    double Day = 0;
    double TimeOfDay = -1; // a fraction of a day; -1 when the file gives none
    QString Meal;
    QString Food;
    double Amount = 1; // units of Unit, or grams
    QString Unit;      // the amount's unit as written ("cup", "serving"); empty for grams
    bool InGrams = false;
    // A meal's totals rather than one food: logged as they are, never kept as a user food, which
    // would add one to everybody's food list for every meal of every day of the diary.
    bool MealTotals = false;
    TFoodDiaryValues Values;
};

struct TFoodDiaryProblem {
    int Line = 0;
    QString Text;   // the row as written
    QString Reason; // why it was not read
};

enum class TFoodDiaryFormat { Unknown, Cronometer, MyFitnessPal };

struct TFoodDiaryFile {
    // Why the file as a whole cannot be imported; empty when its rows were read.
    QString Error;
    TFoodDiaryFormat Format = TFoodDiaryFormat::Unknown;
    std::vector<TFoodDiaryRow> Rows;         // file order
    std::vector<TFoodDiaryProblem> Problems; // file order
};

// The format's name as the command line writes it ("cronometer", "myfitnesspal").
QString FoodDiaryFormatName(TFoodDiaryFormat format);
TFoodDiaryFormat FoodDiaryFormatNamed(const QString& name);
