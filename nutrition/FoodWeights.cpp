/*
 * Keeps the food-weights library of a run in file-level state. LoadFoodWeights fills it from the
 * XML file in the data folder, or from the built-in list when the file is missing, and marks it
 * loaded. FoodWeights hands out the same list for editing, SaveFoodWeights writes it back, and
 * FreeFoodWeights empties it and clears the flag.
 */
#include "FoodWeights.h"

#include "storage/Exceptions.h"
#include "storage/XMLData.h"
#include "storage/XMLUtil.h"

#include <QDir>
#include <QFile>

namespace {

TWeightList g_weights;
// This is set only after a load completes and is cleared by FreeFoodWeights.
bool g_loaded = false;

QString FilePath(const QString& dataFolder) { return QDir(dataFolder).filePath(kFoodWeightsFileName.toString()); }

} // namespace

TWeightList& FoodWeights() { return g_weights; }
bool FoodWeightsLoaded() { return g_loaded; }

TWeightList BuiltInFoodWeights()
{
    // Measures with no fixed weight get kUnknownGrams.
    TWeightList list = {
        {QStringLiteral("oz"), 1, 28.35},
        {QStringLiteral("kg"), 1, 1000},
        {QStringLiteral("pound(s)"), 1, 453},
        {QStringLiteral("tablespoon(s)"), 1, kUnknownGrams},
        {QStringLiteral("teaspoon(s)"), 1, kUnknownGrams},
        {QStringLiteral("pint"), 1, kUnknownGrams},
        {QStringLiteral("quart"), 1, kUnknownGrams},
        {QStringLiteral("gallon"), 1, kUnknownGrams},
        {QStringLiteral("liter"), 1, 1000},
        {QStringLiteral("ml"), 1, 1},
        {QStringLiteral("dl"), 1, 10},
    };
    // Generic portions follow the units, each with quantity 1 and no known weight.
    for (const char* name : {"half", "slice", "piece", "serving", "small", "medium", "large", "package", "bar", "bag",
                             "box", "meal"})
        list.emplace_back(QString::fromLatin1(name), 1, kUnknownGrams);
    return list;
}

void LoadFoodWeights(const QString& dataFolder)
{
    const QString path = FilePath(dataFolder);
    // The list is built separately, so a throwing load leaves the previous library and flag
    // unchanged.
    TWeightList list;
    if (QFile::exists(path)) {
        const auto root = LoadXMLFromFile(path, GetDataPassword());
        if (!root)
            throw EInvalidXMLFile(path);
        // The attribute names match those SaveFoodWeights writes.
        for (const auto& w : root->Children)
            list.emplace_back(w->GetAttrSL(u"desc"), w->GetAttrF(u"mod"), w->GetAttrF(u"gr"));
    } else {
        list = BuiltInFoodWeights();
    }
    g_weights = std::move(list);
    g_loaded = true;
}

void SaveFoodWeights(const QString& dataFolder)
{
    XMLNode root(QStringLiteral("WeightsInformation"));
    for (const TWeightItem& item : g_weights) {
        XMLNode* w = root.AddNode(QStringLiteral("w"));
        w->AddAttrF(QStringLiteral("mod"), item.Quant);
        w->AddAttr(QStringLiteral("desc"), item.Name);
        w->AddAttrF(QStringLiteral("gr"), item.Grams);
    }
    // The current list is written as it stands; before any load it is empty.
    SaveXMLToFile(root, FilePath(dataFolder), GetDataPassword());
}

void FreeFoodWeights()
{
    g_weights.clear();
    g_loaded = false;
}
