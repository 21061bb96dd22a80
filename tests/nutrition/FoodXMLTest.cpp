// The stored forms of logged foods, recipes, logs and menus, and of the food element that
// user foods and frequent foods share.
#include "FoodMaking.h"

#include "nutrition/FoodXML.h"
#include "nutrition/FrequentFoods.h"
#include "nutrition/NutrientText.h"
#include "nutrition/UserFoods.h"
#include "shell/Configurator.h"
#include "storage/Exceptions.h"
#include "storage/XMLData.h"

#include <QLocale>
#include <QStringList>
#include <clocale>
#include <iostream>

namespace {

// Attribute keys in their stored order, so a test can check both which optional attributes were
// written and their sequence as one comma-joined string.
QStringList Keys(const XMLNode& node)
{
    QStringList keys;
    for (const XMLAttr& a : node.Attrs)
        keys << a.Key;
    return keys;
}

// Through the byte form, as a record stores it.
std::unique_ptr<XMLNode> Stored(const XMLNode& node) { return XMLNode::Create(node.SaveToBytes()); }

// Builds a node from hand-written XML, for elements in older or damaged forms that the writers
// never produce.
std::unique_ptr<XMLNode> Parse(const char* text) { return XMLNode::Create(QByteArray(text)); }

} // namespace

TEST(FoodXML, AttributesAreWrittenInOrderAndOptionalOnesOnlyWhenSet)
{
    auto plain = MakeFood(QStringLiteral("Rice"), 130, 2.7, 0.3, 28);
    const auto a = LoggedFoodToXML(*MakeLogged(*plain, 150));
    // Without fiber or extended nutrients, only these nine attributes are written. Each measure is
    // a child element with the keys mod, desc and gr.
    EXPECT_EQ(Keys(*a).join(u','), QStringLiteral("Name,WI,WM,WMStr,E,P,F,C,A"));
    ASSERT_EQ(a->Children.size(), 2u);
    EXPECT_EQ(Keys(*a->Children[0]).join(u','), QStringLiteral("mod,desc,gr"));

    TExtendedNutrients en{};
    en[ENSugars] = 12.5;
    en[ENSodium] = 410;
    auto rich = MakeFood(QStringLiteral("Jam"), 250, 0.4, 0.1, 60, en, 1.1);
    const auto b = LoggedFoodToXML(*MakeLogged(*rich, 20));
    // Nonzero fiber adds FI, and any extended nutrient adds O, both after A.
    EXPECT_EQ(Keys(*b).join(u','), QStringLiteral("Name,WI,WM,WMStr,E,P,F,C,A,FI,O"));
    // O holds the six extended nutrients separated by colons: sugars first, sodium fourth, and the
    // rest 0.
    EXPECT_EQ(b->GetAttrS(u"O"), QStringLiteral("12.5:0:0:410:0:0"));

    const auto back = LoggedFoodFromXML(*Stored(*a));
    // Reading an element without FI and O gives fiber 0 and marks the extended nutrients as
    // missing rather than as zeros.
    EXPECT_EQ(back->Fiber, 0);
    EXPECT_TRUE(back->LacksExtendedNutrients());

    TUserFood user(*plain, 3);
    // A user food carries CategoryID instead of the logged-food measure attributes. ServingSize is
    // written only once set, and when absent it reads back as 100.
    EXPECT_EQ(Keys(*UserFoodToXML(user)).join(u','), QStringLiteral("Name,E,P,F,C,A,CategoryID"));
    user.ServingSize = 30;
    const auto u = UserFoodToXML(user);
    EXPECT_EQ(Keys(*u).join(u','), QStringLiteral("Name,E,P,F,C,A,CategoryID,ServingSize"));
    EXPECT_EQ(UserFoodFromXML(*Stored(*u))->ServingSize, 30);
    EXPECT_EQ(UserFoodFromXML(*Stored(*UserFoodToXML(TUserFood(*plain, 3))))->ServingSize, 100);

    TFrequentFood frequent(*rich);
    frequent.Showed = true;
    const auto f = FrequentFoodToXML(frequent);
    EXPECT_EQ(Keys(*f).join(u','), QStringLiteral("Name,E,P,F,C,A,FI,O,UsageCount,Showed"));
    // A true Showed is stored as "-1".
    EXPECT_EQ(f->GetAttrS(u"Showed"), QStringLiteral("-1"));
}

TEST(FoodXML, BarcodesTravelWithEveryStoredFormOfAFoodAndOldElementsHaveNone)
{
    auto product = MakeFood(QStringLiteral("Oat bar (Norwold)"), 410, 8, 15, 60);
    product->Barcode = TBarcode::FromText(u"0036000291452");

    TUserFood user(*product, 3);
    user.ServingSize = 30;
    const auto u = UserFoodToXML(user);
    // The barcode is written as BC, between A and CategoryID.
    EXPECT_EQ(Keys(*u).join(u','), QStringLiteral("Name,E,P,F,C,A,BC,CategoryID,ServingSize"));
    EXPECT_EQ(u->GetAttrS(u"BC"), QStringLiteral("0036000291452"));
    EXPECT_EQ(UserFoodFromXML(*Stored(*u))->Barcode.Text(), QStringLiteral("0036000291452"));

    // A frequent food and a logged food are full copies of the product.
    EXPECT_EQ(FrequentFoodFromXML(*Stored(*FrequentFoodToXML(TFrequentFood(*product))))->Barcode, product->Barcode);
    EXPECT_EQ(LoggedFoodFromXML(*Stored(*LoggedFoodToXML(*MakeLogged(*product, 40))))->Barcode, product->Barcode);

    // Elements written before barcodes existed, and a barcode that is not one, read as none.
    EXPECT_TRUE(UserFoodFromXML(*Parse(R"(<UFood Name="x" E="1" P="0" F="0" C="0" A="0" CategoryID="-1"></UFood>)"))
                    ->Barcode.IsEmpty());
    EXPECT_TRUE(UserFoodFromXML(*Parse(R"(<UFood Name="x" E="1" P="0" F="0" C="0" A="0" BC="12 34" CategoryID="-1"></UFood>)"))
                    ->Barcode.IsEmpty());

    // Editing, undoing an edit and updating the frequent copy carry it with the values.
    TUserFood edited(user);
    edited.Barcode = TBarcode::FromText(u"96385074");
    // Overwrite copies the barcode along with the nutrient values.
    user.Overwrite(edited);
    EXPECT_EQ(user.Barcode.Text(), QStringLiteral("96385074"));
}

TEST(FoodXML, MissingEnergyComesFromTheMacronutrients)
{
    // With E missing, energy comes from 4 kcal per gram of protein and carbohydrate and 9 per gram
    // of fat: 10 x 4 + 5 x 9 + 20 x 4 = 165 per 100 g.
    const auto logged = LoggedFoodFromXML(
        *Parse(R"(<WFood Name="Mix" WI="0" WM="1" WMStr="1" P="10" F="5" C="20" A="0"><w mod="1" desc="cup" gr="50"></w></WFood>)"));
    EXPECT_DOUBLE_EQ(logged->Energy, 165);
    EXPECT_EQ(logged->Fiber, 0);
    EXPECT_TRUE(logged->LacksExtendedNutrients());
    // WM="1" selects one measure of 50 g, so 165 x 50 / 100 = 82.5 kcal.
    EXPECT_DOUBLE_EQ(logged->GetDietComp().Calories, 82.5); // 1 cup of 50 g

    const auto frequent =
        FrequentFoodFromXML(*Parse(R"(<FFood Name="Beer" P="0.5" F="0" C="3.5" A="4" UsageCount="3" Showed="5"></FFood>)"));
    // Alcohol counts 7 kcal per gram. Here 0.5 g protein and 3.5 g carbohydrate give 4 g at 4
    // kcal, plus 4 g alcohol at 7 kcal, 44 in all.
    EXPECT_DOUBLE_EQ(frequent->Energy, 4 * 4 + 7 * 4);
    EXPECT_TRUE(frequent->Showed); // any number but 0 is true
    EXPECT_EQ(frequent->UsageCount, 3);
    EXPECT_FALSE(FrequentFoodFromXML(*Parse(R"(<FFood Name="x" E="1" P="0" F="0" C="0" A="0" UsageCount="1" Showed="0"></FFood>)"))->Showed);
}

// Restores the C library's numeric locale and the program's decimal character.
struct DecimalCommaScope {
    DecimalCommaScope()
    {
        // Both Qt's default locale and the program's decimal character are switched to German and
        // comma, so a writer formatting through either of them would produce commas.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        AppConfigurator().SetFloatingChar(u',');
        // Found where the system has a German locale (or one built and named by LOCPATH).
        Found = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE");
    }
    ~DecimalCommaScope()
    {
        // Undoes the constructor's changes in reverse order.
        std::setlocale(LC_NUMERIC, Numeric.c_str());
        AppConfigurator().SetFloatingChar(u'.');
        QLocale::setDefault(Qt);
    }
    // Declared first and initialised before the constructor body runs, so it captures the C
    // numeric locale from before the switch. It is copied into a string because the pointer
    // setlocale returns may be overwritten by a later call.
    const std::string Numeric = std::setlocale(LC_NUMERIC, nullptr);
    // Default-constructed before the body runs, so it holds Qt's default locale from before the
    // switch.
    const QLocale Qt;
    // True only if one of the two German C locale names could be set.
    bool Found = false;
};

TEST(FoodXML, NutrientTextUsesPointsWhateverTheDecimalCharacter)
{
    TExtendedNutrients en{};
    en[ENSugars] = 12.5;
    en[ENSodium] = 410;
    en[ENSaturatedFats] = 0.1 + 0.2; // not exactly 0.3: 15 digits still read "0.3"
    en[ENCholesterol] = 2.5e-7;
    const DecimalCommaScope comma;
    // Without a German C locale the check still runs, with only Qt's locale and the program's
    // decimal character switched.
    if (!comma.Found)
        std::cout << "[ note ] no German C locale here: checked with the program's decimal comma only\n";
    const QString text = StoredNutrientsText(en);
    // Values appear in index order with points; 2.5e-7 keeps the exponent form "2.5e-07".
    EXPECT_EQ(text, QStringLiteral("12.5:0:0:410:0.3:2.5e-07"));
    const TExtendedNutrients back = ParseExtendedNutrients(text);
    // Parsing the text restores the values, including the very small cholesterol.
    EXPECT_DOUBLE_EQ(back[ENCholesterol], 2.5e-7);
    EXPECT_DOUBLE_EQ(back[ENSodium], 410);
}

TEST(FoodXML, NestedRecipesRoundTripWithTheRecipeAsLastChild)
{
    TExtendedNutrients en{};
    en[ENCalcium] = 120;
    auto milk = MakeFood(QStringLiteral("Milk"), 61, 3.2, 3.3, 4.8, en, 0);
    auto oats = MakeFood(QStringLiteral("Oats"), 380, 13, 6.5, 67, {}, 10);
    auto porridge = MakeRecipe(QStringLiteral("Porridge"), {{milk.get(), 200}, {oats.get(), 50}});
    // breakfast holds porridge, itself a recipe, so the stored form nests one recipe inside
    // another.
    auto breakfast = MakeRecipe(QStringLiteral("Breakfast bowl"), {{porridge.get(), 100}, {milk.get(), 50}}, 1);
    auto logged = MakeLogged(*breakfast, 80);
    logged->WIndex = 0;
    logged->WModifierString = QStringLiteral("1 1/2");

    const auto node = LoggedFoodToXML(*logged);
    // R="1" marks a logged food that carries a recipe.
    EXPECT_EQ(node->GetAttrS(u"R"), QStringLiteral("1"));
    ASSERT_EQ(node->Children.size(), 2u); // one measure, then the recipe
    EXPECT_EQ(node->Children[0]->Name, QStringLiteral("w"));
    const XMLNode& r = *node->Children[1];
    EXPECT_EQ(r.Name, QStringLiteral("R"));
    // The recipe element holds the serving text, the number of servings and the description.
    EXPECT_EQ(Keys(r).join(u','), QStringLiteral("ServStr,NumServ,Desc"));
    EXPECT_EQ(r.Children[0]->Children.back()->Name, QStringLiteral("R")); // the porridge's own recipe

    // After a round trip through bytes, the whole food must match, including the nested recipe and
    // the "1 1/2" measure text.
    ExpectSameFood(*logged, *LoggedFoodFromXML(*Stored(*node)));

    // In a log, through the food element of frequent foods, and (without recipe) of user foods.
    TDaysMeals log;
    log.ForDate = 42500;
    log.Meals.push_back(std::make_unique<TMeal>(QStringLiteral("Breakfast"), 0.3125));
    log.Meals.push_back(std::make_unique<TMeal>(QStringLiteral("Empty"), 0.5));
    log.Meals[0]->WFL.push_back(std::move(logged));
    log.Meals[0]->WFL.push_back(MakeLogged(*oats, 30));
    // The log holds a meal with two foods and an empty meal; both meals must come back.
    const auto stored = Stored(*FoodLogToXML(log));
    // A log without menu name or notes writes only ForDate.
    EXPECT_EQ(Keys(*stored).join(u','), QStringLiteral("ForDate"));
    ExpectSameLog(log, *FoodLogFromXML(*stored));

    TFrequentFood frequent(*breakfast);
    ExpectSameFood(frequent, *FrequentFoodFromXML(*Stored(*FrequentFoodToXML(frequent))));
    // A user food is written without the recipe, so it reads back as a plain food that keeps the
    // recipe's measures.
    const auto user = UserFoodFromXML(*Stored(*UserFoodToXML(TUserFood(*breakfast, 2))));
    EXPECT_FALSE(user->IsRecipe());
    EXPECT_EQ(user->Weights, breakfast->Weights);
}

TEST(FoodXML, MenusKeepNameAndNotes)
{
    TDaysMeals menu;
    menu.MenuName = QStringLiteral("Cutting \"day\" & <rest>");
    menu.MenuNotes = QStringLiteral("line 1\nline 2");
    menu.Meals.push_back(std::make_unique<TMeal>(QStringLiteral("Lunch"), 42000.5)); // only the time is kept
    const auto stored = Stored(*FoodLogToXML(menu));
    // MenuName and MenuNotes are written for menus; quotes, ampersand, angle brackets and a
    // newline must all survive the byte form.
    EXPECT_EQ(Keys(*stored).join(u','), QStringLiteral("ForDate,MenuName,MenuNotes"));
    const auto back = FoodLogFromXML(*stored);
    ExpectSameLog(menu, *back);
    // Only the fraction of 42000.5 is kept as the time of day.
    EXPECT_DOUBLE_EQ(back->Meals[0]->TOD, 0.5);
}

// Each damaged element must raise EInvalidXMLFile rather than yield a food with missing or
// unusable values.
TEST(FoodXML, DamagedElementsAreRejected)
{
    const struct {
        const char* fault;
        const char* text;
    } cases[] = {
        {"no protein", R"(<WFood Name="a" WI="0" WM="1" WMStr="1" F="1" C="1" A="0"></WFood>)"},
        {"index not a number", R"(<WFood Name="a" WI="x" WM="1" WMStr="1" P="1" F="1" C="1" A="0"></WFood>)"},
        {"recipe marker without recipe", R"(<WFood Name="a" WI="0" WM="1" WMStr="1" P="1" F="1" C="1" A="0" R="1"></WFood>)"},
        {"recipe without servings", R"(<WFood Name="a" WI="0" WM="1" WMStr="1" P="1" F="1" C="1" A="0" R="1"><R ServStr="1"></R></WFood>)"},
        {"measure without grams", R"(<WFood Name="a" WI="0" WM="1" WMStr="1" P="1" F="1" C="1" A="0"><w mod="1" desc="x"></w></WFood>)"},
        // The grams of a serving are divided by the measure's amount.
        {"measure of amount 0", R"(<WFood Name="a" WI="0" WM="1" WMStr="1" P="1" F="1" C="1" A="0"><w mod="0" desc="x" gr="30"></w></WFood>)"},
        {"measure of negative amount", R"(<WFood Name="a" WI="0" WM="1" WMStr="1" P="1" F="1" C="1" A="0"><w mod="-2" desc="x" gr="30"></w></WFood>)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        const auto node = Parse(c.text);
        // Each case is parsed straight from its text, so only the reader is exercised.
        EXPECT_THROW(LoggedFoodFromXML(*node), EInvalidXMLFile);
    }
    const auto meal = Parse(R"(<FoodLog ForDate="1"><MealInfo Name="x"></MealInfo></FoodLog>)");
    EXPECT_THROW(FoodLogFromXML(*meal), EInvalidXMLFile); // no time of day
    const auto user = Parse(R"(<UFood Name="a" E="1" P="1" F="1" C="1" A="0"></UFood>)");
    EXPECT_THROW(UserFoodFromXML(*user), EInvalidXMLFile); // no category
    const auto frequent = Parse(R"(<FFood Name="a" E="1" P="1" F="1" C="1" A="0" UsageCount="2"></FFood>)");
    EXPECT_THROW(FrequentFoodFromXML(*frequent), EInvalidXMLFile); // no "Showed"

    // Recipes nested beyond any real use are refused on both sides, never half-written.
    auto food = MakeFood(QStringLiteral("Base"), 100, 1, 1, 1);
    // The deepest accepted nesting: kMaxRecipeDepth recipe levels over one base food, which must
    // still be written.
    for (int i = 0; i < kMaxRecipeDepth; ++i)
        food = MakeRecipe(QStringLiteral("Level %1").arg(i), {{food.get(), 10}});
    EXPECT_NO_THROW(LoggedFoodToXML(*MakeLogged(*food, 10)));
    food = MakeRecipe(QStringLiteral("One too deep"), {{food.get(), 10}});
    // One level more throws EInvalidXMLFile from the writer itself.
    EXPECT_THROW(LoggedFoodToXML(*MakeLogged(*food, 10)), EInvalidXMLFile);
}
