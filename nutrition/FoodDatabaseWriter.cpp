/*
 * Turns foods into the text of "foods.dat" and streams it through a TXMLFileWriter opened with the
 * data password. The constructor opens the FoodDatabase element, StartCategory and EndCategory
 * bracket each category, and WriteFood or WriteFoodText add foods inside the open category. Calls
 * must nest in that order, and only Commit puts the file in place.
 */
#include "FoodDatabaseWriter.h"

#include "NutrientText.h"

#include "storage/XMLUtil.h"

#include <array>

void AppendFoodElement(QByteArray& out, const TFoodItem& food)
{
    // Nine slots hold the most attributes a food can get (name, E, P, F, C, A, FI, O, BC); n
    // counts those filled, and only that many are passed on.
    std::array<XMLAttr, 9> attrs;
    std::size_t n = 0;
    const auto add = [&](const QString& key, QString value) { attrs[n++] = XMLAttr{key, std::move(value)}; };
    add(QStringLiteral("name"), food.Name);
    add(QStringLiteral("E"), DecimalText(food.Energy));
    add(QStringLiteral("P"), DecimalText(food.Proteins));
    add(QStringLiteral("F"), DecimalText(food.Fats));
    add(QStringLiteral("C"), DecimalText(food.Carbs));
    // Alcohol and fiber are written only when nonzero, the barcode only when present; energy, the
    // other three macronutrients and O are written even at zero.
    if (food.Alcohol != 0)
        add(QStringLiteral("A"), DecimalText(food.Alcohol));
    if (food.Fiber != 0)
        add(QStringLiteral("FI"), DecimalText(food.Fiber));
    add(QStringLiteral("O"), ExtendedNutrientsText(food.EN));
    if (!food.Barcode.IsEmpty())
        add(QStringLiteral("BC"), food.Barcode.Text());
    const QString element = QStringLiteral("Food");
    AppendXMLStartTag(out, element, std::span<const XMLAttr>(attrs.data(), n));
    const QString measure = QStringLiteral("w");
    // Each measure becomes an empty "w" element: its start tag with quantity, name and grams,
    // followed at once by its end tag.
    for (const TWeightItem& w : food.Weights) {
        const std::array<XMLAttr, 3> measureAttrs{XMLAttr{QStringLiteral("mod"), DecimalText(w.Quant)},
                                                  XMLAttr{QStringLiteral("desc"), w.Name},
                                                  XMLAttr{QStringLiteral("gr"), DecimalText(w.Grams)}};
        AppendXMLStartTag(out, measure, measureAttrs);
        AppendXMLEndTag(out, measure);
    }
    AppendXMLEndTag(out, element);
}

TFoodDatabaseWriter::TFoodDatabaseWriter(const QString& fileName) : m_file(fileName, GetDataPassword())
{
    m_file.StartElement(QStringLiteral("FoodDatabase"));
}

void TFoodDatabaseWriter::StartCategory(const QString& name)
{
    const XMLAttr attr{QStringLiteral("name"), name};
    m_file.StartElement(QStringLiteral("Category"), std::span<const XMLAttr>(&attr, 1));
}

void TFoodDatabaseWriter::WriteFood(const TFoodItem& food)
{
    // The one buffer is reused for every food so its memory is kept between calls; clearing it
    // keeps the previous food's text from being written again.
    m_food.clear();
    AppendFoodElement(m_food, food);
    m_file.WriteText(m_food);
}

void TFoodDatabaseWriter::WriteFoodText(QByteArrayView foods) { m_file.WriteText(foods); }

void TFoodDatabaseWriter::EndCategory() { m_file.EndElement(); }

void TFoodDatabaseWriter::Commit() { m_file.Commit(); }
