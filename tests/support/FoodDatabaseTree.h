/*
 * Builds an XML tree from food categories: a FoodDatabase root with one Category node per
 * category, each holding one Food node per food. A Food node's attributes carry the name and
 * nutrient values as decimal text, and its w children carry its measures. The caller owns the
 * returned root.
 */
#pragma once

// "foods.dat" as one tree of every food, saved whole: the way the file was written before it
// was written a food at a time, kept as the reference for its bytes and its memory.

#include "nutrition/FoodData.h"
#include "nutrition/NutrientText.h"
#include "shell/NumberText.h"
#include "storage/XMLData.h"

#include <memory>

inline std::unique_ptr<XMLNode> FoodDatabaseTree(const TFoodCategories& categories)
{
    auto root = std::make_unique<XMLNode>(QStringLiteral("FoodDatabase"));
    for (const auto& category : categories) {
        XMLNode* c = root->AddNode(QStringLiteral("Category"));
        c->AddAttr(QStringLiteral("name"), category->Category);
        for (const auto& food : category->FList) {
            XMLNode* f = c->AddNode(QStringLiteral("Food"));
            f->AddAttr(QStringLiteral("name"), food->Name);
            f->AddAttr(QStringLiteral("E"), DecimalText(food->Energy));
            f->AddAttr(QStringLiteral("P"), DecimalText(food->Proteins));
            f->AddAttr(QStringLiteral("F"), DecimalText(food->Fats));
            f->AddAttr(QStringLiteral("C"), DecimalText(food->Carbs));
            // Alcohol and fiber attributes are left out when zero, while E, P, F, C and O are
            // always written.
            if (food->Alcohol != 0)
                f->AddAttr(QStringLiteral("A"), DecimalText(food->Alcohol));
            if (food->Fiber != 0)
                f->AddAttr(QStringLiteral("FI"), DecimalText(food->Fiber));
            f->AddAttr(QStringLiteral("O"), ExtendedNutrientsText(food->EN));
            // The BC attribute appears only for a food that has a barcode.
            if (!food->Barcode.IsEmpty())
                f->AddAttr(QStringLiteral("BC"), food->Barcode.Text());
            // One w node per measure, in the food's own order.
            for (const TWeightItem& measure : food->Weights) {
                XMLNode* w = f->AddNode(QStringLiteral("w"));
                w->AddAttr(QStringLiteral("mod"), DecimalText(measure.Quant));
                w->AddAttr(QStringLiteral("desc"), measure.Name);
                w->AddAttr(QStringLiteral("gr"), DecimalText(measure.Grams));
            }
        }
    }
    return root;
}
