#pragma once

#include "nutrition/import/FoodDiaryFile.h"

#include "shell/CsvRecords.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// What the food diary readers share: reading the cells every format writes alike (columns are
// found and numbers read as shell/CsvRecords does).

// An ISO day ("2024-03-05"); false when it does not read.
bool ReadFoodDay(const QString& cell, double& day);
// A time of day: "07:30", "7:30:15", "7:30 AM", "12:05 pm"; an empty cell is -1. False when it
// does not read.
bool ReadFoodTimeOfDay(const QString& cell, double& timeOfDay);

// The columns of the energy and the nutrients the diary keeps, found by their captions with or
// without the unit in brackets; a value in another unit (mg for grams, kJ for kcal...) is
// converted.
class TNutrientColumns {
public:
    // `energyNames` are the captions the energy column may have.
    TNutrientColumns(const QStringList& captions, const QStringList& energyNames);
    bool HasEnergy() const { return m_energy >= 0; }
    // Reads the row's cells into `values`; the reason when a cell is not a number, else empty.
    QString Read(const TCsvRecord& record, TFoodDiaryValues& values) const;

private:
    struct TColumn {
        int Column = -1;
        double Factor = 1; // to the diary's unit
        int Nutrient = 0;  // 0 for the energy, else a nutrient of the table in FoodDiaryCells.cpp
    };
    int m_energy = -1;
    std::vector<TColumn> m_columns; // the energy first
    QStringList m_captions;
};

// A row that cannot be read.
void AddFoodProblem(TFoodDiaryFile& file, const TCsvRecord& record, const QString& reason);
