#pragma once

#include "nutrition/import/FoodDiaryFile.h"
#include "nutrition/import/FoodDiaryImport.h"

#include <QDialog>

// "Import a Food Diary": the preview of another program's food diary before anything is
// written: the format recognised, the days with the meals and foods each gains and their
// energy, the foods already in the diary, the new foods made for the food list, and the rows
// that cannot be read and why. Import stores it; Cancel and Esc write nothing (nothing is
// chosen here that could be lost).
class TFoodDiaryImportDialog : public QDialog {
    Q_OBJECT
public:
    TFoodDiaryImportDialog(const QString& fileName, const TFoodDiaryFile& file, const TFoodDiaryImport& plan,
                           bool kilojoules, QWidget* parent = nullptr);

    static const QString Title;
};
