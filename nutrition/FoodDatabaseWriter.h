#pragma once

#include "nutrition/FoodData.h"
#include "storage/XMLFileWriter.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Writes "foods.dat" a category at a time and a food at a time, so a database of millions of
// foods is written without holding them: categories, each with its foods, each with its
// measures, in the order they are given.

// The text of one food of the file: its element and its measures.
void AppendFoodElement(QByteArray& out, const TFoodItem& food);

class TFoodDatabaseWriter {
public:
    // Throws EXMLIOError when the temporary file cannot be made.
    explicit TFoodDatabaseWriter(const QString& fileName);

    void StartCategory(const QString& name);
    void WriteFood(const TFoodItem& food);
    // Foods already made by AppendFoodElement, one after another.
    void WriteFoodText(QByteArrayView foods);
    void EndCategory();
    // Puts the file in place (whole-file save through a temporary file); without it nothing
    // is written. Throws EXMLIOError, here and before, when the file cannot be written.
    void Commit();

private:
    TXMLFileWriter m_file;
    QByteArray m_food;
};
