/*
 * Writes foods, logged foods, recipes and food logs as XML nodes and reads them back. A logged
 * food and a recipe call each other: a recipe's ingredients are logged foods, and a logged food
 * that is a recipe carries its recipe as its last child. `depth` counts recipe levels:
 * WriteChildren and ReadChildren add one when they enter a recipe, and ingredients stay at their
 * recipe's depth. Each writer adds attributes before children, and each reader relies on that
 * layout, the recipe marker and a last-child recipe.
 */
#include "FoodXML.h"

#include "NutrientText.h"

#include "storage/Exceptions.h"
#include "storage/XMLData.h"

#include <charconv>
#include <cmath>

namespace {

const QString kName = QStringLiteral("Name");
const QString kRecipeMarker = QStringLiteral("R");
const QString kBarcode = QStringLiteral("BC");

// The public wrappers start a logged food at 0 and a recipe at 1, so a standalone recipe is level
// 1 and a chain of 65 nested recipes throws.
void CheckDepth(int depth)
{
    if (depth > kMaxRecipeDepth)
        throw EInvalidXMLFile(QStringLiteral("recipes are nested more than %1 levels deep").arg(kMaxRecipeDepth));
}

// Name and values, in their stored order; the recipe marker only when the recipe is written.
void WriteValues(XMLNode& node, const TFoodItem& food, bool recipe)
{
    node.AddAttrF(QStringLiteral("E"), food.Energy);
    node.AddAttrF(QStringLiteral("P"), food.Proteins);
    node.AddAttrF(QStringLiteral("F"), food.Fats);
    node.AddAttrF(QStringLiteral("C"), food.Carbs);
    node.AddAttrF(QStringLiteral("A"), food.Alcohol);
    if (food.Fiber > 0)
        node.AddAttrF(QStringLiteral("FI"), food.Fiber);
    if (!food.LacksExtendedNutrients())
        node.AddAttr(QStringLiteral("O"), StoredNutrientsText(food.EN));
    if (recipe)
        node.AddAttr(kRecipeMarker, QStringLiteral("1"));
    // Last and only when there is one: files without it read as foods without a barcode.
    if (!food.Barcode.IsEmpty())
        node.AddAttr(kBarcode, food.Barcode.Text());
}

// The macronutrients are read first because a missing "E" is computed from them: P 10, F 5, C 20,
// A 0 gives 4·30 + 9·5 = 165.
void ReadValues(const XMLNode& node, TFoodItem& food)
{
    food.Proteins = node.GetAttrF(u"P");
    food.Fats = node.GetAttrF(u"F");
    food.Carbs = node.GetAttrF(u"C");
    food.Alcohol = node.GetAttrF(u"A");
    food.Energy = node.FindAttr(u"E") ? node.GetAttrF(u"E")
                                      : EnergyFromMacros(food.Proteins, food.Fats, food.Carbs, food.Alcohol);
    food.Fiber = node.GetAttrF(u"FI", 0.0);
    const XMLAttr* en = node.FindAttr(u"O");
    food.EN = en ? ParseExtendedNutrients(en->Value) : TExtendedNutrients{};
    const XMLAttr* barcode = node.FindAttr(kBarcode);
    food.Barcode = barcode ? TBarcode::FromText(barcode->Value) : TBarcode();
}

// Forward declarations: logged foods and recipes recurse into each other.
std::unique_ptr<XMLNode> RecipeToXML(const TRecepta& recipe, int depth);
std::unique_ptr<TRecepta> RecipeFromXML(const XMLNode& node, int depth);

// The measures, then the recipe as the last child.
void WriteChildren(XMLNode& node, const TFoodItem& food, bool recipe, int depth)
{
    for (const TWeightItem& weight : food.Measures())
        node.AddNode(WeightToXML(weight));
    if (recipe)
        node.AddNode(RecipeToXML(*food.Recipe(), depth + 1));
}

// With the recipe marker the last child is the recipe and every other child a measure;
// otherwise every child is a measure.
void ReadChildren(const XMLNode& node, TFoodItem& food, bool recipeAllowed, int depth)
{
    // When recipes are not allowed the marker is ignored and the last child is read as a measure
    // like the rest.
    const bool recipe = recipeAllowed && node.FindAttr(kRecipeMarker);
    // Without this check, size() - 1 on no children would wrap around to a huge count.
    if (recipe && node.Children.empty())
        throw EInvalidXMLFile(QStringLiteral("the recipe of \"%1\" is missing").arg(food.Name));
    // Example: marker and 3 children give 2 measures (children 0 and 1) and child 2 as the recipe.
    const std::size_t measures = node.Children.size() - (recipe ? 1 : 0);
    // The food may be an existing object, so its old measures are dropped and its recipe is
    // replaced or reset to null below.
    food.Weights.clear();
    food.Weights.reserve(measures);
    for (std::size_t i = 0; i < measures; ++i)
        food.Weights.push_back(WeightFromXML(*node.Children[i]));
    food.Recepta = recipe ? RecipeFromXML(*node.Children.back(), depth + 1) : nullptr;
}

// The quantity attributes "WI", "WM" and "WMStr" precede the shared values; LoggedFoodFromXML
// reads the same names.
std::unique_ptr<XMLNode> LoggedFoodToXML(const TWFoodItem& food, int depth)
{
    CheckDepth(depth);
    auto node = std::make_unique<XMLNode>(QStringLiteral("WFood"));
    node->AddAttr(kName, food.Name);
    node->AddAttrI(QStringLiteral("WI"), food.WIndex);
    node->AddAttrF(QStringLiteral("WM"), food.WModifier);
    node->AddAttr(QStringLiteral("WMStr"), food.WModifierString);
    WriteValues(*node, food, food.IsRecipe());
    WriteChildren(*node, food, food.IsRecipe(), depth);
    return node;
}

// Recipes are allowed here, so a marked "WFood" reads its last child as a recipe one level deeper.
std::unique_ptr<TWFoodItem> LoggedFoodFromXML(const XMLNode& node, int depth)
{
    CheckDepth(depth);
    auto food = std::make_unique<TWFoodItem>();
    food->Name = node.GetAttrSL(kName);
    food->WIndex = node.GetAttrI(u"WI");
    food->WModifier = node.GetAttrF(u"WM");
    food->WModifierString = node.GetAttrSL(u"WMStr");
    ReadValues(node, *food);
    ReadChildren(node, *food, true, depth);
    return food;
}

// Each ingredient is written at this recipe's depth; only an ingredient's own recipe goes one
// deeper.
std::unique_ptr<XMLNode> RecipeToXML(const TRecepta& recipe, int depth)
{
    CheckDepth(depth);
    auto node = std::make_unique<XMLNode>(QStringLiteral("R"));
    node->AddAttr(QStringLiteral("ServStr"), recipe.ServingsStr);
    node->AddAttrF(QStringLiteral("NumServ"), recipe.NumServings);
    node->AddAttr(QStringLiteral("Desc"), recipe.Description);
    for (const auto& ingredient : recipe.Ingredients)
        node->AddNode(LoggedFoodToXML(*ingredient, depth));
    return node;
}

std::unique_ptr<TRecepta> RecipeFromXML(const XMLNode& node, int depth)
{
    CheckDepth(depth);
    auto recipe = std::make_unique<TRecepta>();
    recipe->ServingsStr = node.GetAttrSL(u"ServStr");
    // NaN compares false with <= 0, so the isfinite test is what rejects it; infinity is rejected
    // too.
    recipe->NumServings = node.GetAttrF(u"NumServ");
    // A serving is the totals divided by the number of servings: none above 0 is damage.
    if (!std::isfinite(recipe->NumServings) || recipe->NumServings <= 0)
        throw EInvalidXMLFile(QStringLiteral("the recipe's number of servings is not above 0"));
    recipe->Description = node.GetAttrS(u"Desc");
    recipe->Ingredients.reserve(node.Children.size());
    for (const auto& child : node.Children)
        recipe->Ingredients.push_back(LoggedFoodFromXML(*child, depth));
    return recipe;
}

} // namespace

// 4 kcal per gram for protein and carbohydrate, 9 for fat, 7 for alcohol: 10 g protein alone gives
// 40.
double EnergyFromMacros(double proteins, double fats, double carbs, double alcohol)
{
    return 4 * (proteins + carbs) + 9 * fats + 7 * alcohol;
}

// ENCount values joined by ':', so n values give n - 1 separators.
QString StoredNutrientsText(const TExtendedNutrients& en)
{
    QString text;
    for (int i = 0; i < ENCount; ++i) {
        if (i > 0)
            text += QLatin1Char(':');
        // -0.0 compares equal to 0 and lands here as well.
        if (en[i] == 0) {
            text += QLatin1Char('0'); // never "-0"
            continue;
        }
        // to_chars ignores the C locale, so a decimal-comma system still gets ".".
        char buffer[32];
        // General format with 15 significant digits drops trailing zeros: 12.5 gives "12.5", 410
        // gives "410"; 32 bytes hold sign, digits, point and exponent.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, en[i], std::chars_format::general, 15);
        text += QLatin1String(buffer, result.ptr - buffer);
    }
    return text;
}

std::unique_ptr<XMLNode> WeightToXML(const TWeightItem& weight)
{
    auto node = std::make_unique<XMLNode>(QStringLiteral("w"));
    node->AddAttrF(QStringLiteral("mod"), weight.Quant);
    node->AddAttr(QStringLiteral("desc"), weight.Name);
    node->AddAttrF(QStringLiteral("gr"), weight.Grams);
    return node;
}

// NaN and infinite amounts are rejected by isfinite, and 0 or a negative amount by the comparison.
TWeightItem WeightFromXML(const XMLNode& node)
{
    const double quant = node.GetAttrF(u"mod");
    // A measure's grams are divided by its amount: none above 0 is damage.
    if (!std::isfinite(quant) || quant <= 0)
        throw EInvalidXMLFile(QStringLiteral("a serving measure's amount is not above 0"));
    return TWeightItem(node.GetAttrSL(u"desc"), quant, node.GetAttrF(u"gr"));
}

// Depth 0: a top-level logged food is outside any recipe.
std::unique_ptr<XMLNode> LoggedFoodToXML(const TWFoodItem& food) { return LoggedFoodToXML(food, 0); }

std::unique_ptr<TWFoodItem> LoggedFoodFromXML(const XMLNode& node) { return LoggedFoodFromXML(node, 0); }

// Depth 1: the recipe itself counts as one level.
std::unique_ptr<XMLNode> RecipeToXML(const TRecepta& recipe) { return RecipeToXML(recipe, 1); }

std::unique_ptr<TRecepta> RecipeFromXML(const XMLNode& node) { return RecipeFromXML(node, 1); }

// Menu name and notes are written only when not empty, so an ordinary day's log carries neither
// attribute.
std::unique_ptr<XMLNode> FoodLogToXML(const TDaysMeals& log)
{
    auto root = std::make_unique<XMLNode>(QStringLiteral("FoodLog"));
    root->AddAttrF(QStringLiteral("ForDate"), log.ForDate);
    if (!log.MenuName.isEmpty())
        root->AddAttr(QStringLiteral("MenuName"), log.MenuName);
    if (!log.MenuNotes.isEmpty())
        root->AddAttr(QStringLiteral("MenuNotes"), log.MenuNotes);
    for (const auto& meal : log.Meals) {
        XMLNode* m = root->AddNode(QStringLiteral("MealInfo"));
        m->AddAttr(kName, meal->MealName);
        m->AddAttrF(QStringLiteral("TOD"), meal->TOD);
        for (const auto& food : meal->WFL)
            m->AddNode(LoggedFoodToXML(*food));
    }
    return root;
}

// Every child is taken as a meal and every grandchild as a logged food at depth 0; MID is left for
// the caller to set.
std::unique_ptr<TDaysMeals> FoodLogFromXML(const XMLNode& node)
{
    auto log = std::make_unique<TDaysMeals>();
    log->ForDate = node.GetAttrF(u"ForDate");
    log->MenuName = node.GetAttrS(u"MenuName");
    log->MenuNotes = node.GetAttrS(u"MenuNotes");
    log->Meals.reserve(node.Children.size());
    for (const auto& m : node.Children) {
        auto meal = std::make_unique<TMeal>(m->GetAttrSL(kName), m->GetAttrF(u"TOD"));
        meal->WFL.reserve(m->Children.size());
        for (const auto& food : m->Children)
            meal->WFL.push_back(LoggedFoodFromXML(*food));
        log->Meals.push_back(std::move(meal));
    }
    return log;
}

// The recipe is written only when allowed and present, at depth 0 so that it sits at depth 1 as
// from RecipeToXML.
std::unique_ptr<XMLNode> FoodToXML(const TFoodItem& food, const QString& elementName, bool measuresOnly)
{
    auto node = std::make_unique<XMLNode>(elementName);
    const bool recipe = !measuresOnly && food.IsRecipe();
    node->AddAttr(kName, food.Name);
    WriteValues(*node, food, recipe);
    WriteChildren(*node, food, recipe, 0);
    return node;
}

// Overwrites the name, values, measures and recipe of the given food in place.
void FoodFromXML(const XMLNode& node, TFoodItem& food, bool measuresOnly)
{
    food.Name = node.GetAttrSL(kName);
    ReadValues(node, food);
    ReadChildren(node, food, !measuresOnly, 0);
}
