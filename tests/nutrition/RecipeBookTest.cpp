// The recipe book without its window: directions kept as rich text format markup, the list
// texts, storing an edited recipe with its frequent-food copy, and a recipe that holds another
// recipe logged, saved, reopened, archived and exported.
#include "DataToolRun.h"
#include "NutritionFixture.h"
#include "SavedUser.h"

#include "nutrition/FoodXML.h"
#include "nutrition/RecipeBook.h"
#include "nutrition/RecipeDirections.h"
#include "nutrition/Recipes.h"
#include "shell/Configurator.h"
#include "shell/UsersData.h"

namespace {

// Defaults are left-aligned and unbulleted, the form the parser's expected plain paragraphs take
// below.
TDirectionsParagraph Paragraph(std::vector<TDirectionsRun> runs, TDirectionsAlign align = TDirectionsAlign::Left,
                               bool bullet = false)
{
    TDirectionsParagraph p;
    p.Runs = std::move(runs);
    p.Align = align;
    p.Bullet = bullet;
    return p;
}

TDirectionsRun Words(const char* text, bool bold = false, bool italic = false, bool underline = false)
{
    // Fields are in the order text, bold, italic, underline. The text is UTF-8, so the non-ASCII
    // cases can be written directly in the source.
    return {QString::fromUtf8(text), bold, italic, underline};
}

class RecipeBookTest : public NutritionFixture {
protected:
    // Closes the recipe file a test may have left open. An EBrelvaneError from closing is
    // swallowed, so the base fixture's teardown still runs.
    void TearDown() override
    {
        try {
            CloseRecipeFile();
        } catch (const EBrelvaneError&) {
        }
        NutritionFixture::TearDown();
    }
};

} // namespace

TEST(RecipeDirectionsTest, WhatTheEditorMakesComesBackFromTheMarkup)
{
    // The cases range from empty directions to mixed alignment, bullets, an empty paragraph and
    // text that needs escaping. Each must come back unchanged after a round trip.
    const TDirections cases[] = {
        {},
        {Paragraph({Words("Heat the milk.")})},
        // Formatting that starts and stops inside a paragraph, and carries over to the next.
        {Paragraph({Words("Stir "), Words("slowly", true), Words(" and "), Words("gently", true, true, true)}),
         Paragraph({Words("Serve", false, false, true)})},
        {Paragraph({Words("Soup")}, TDirectionsAlign::Center), Paragraph({Words("Chef")}, TDirectionsAlign::Right),
         Paragraph({Words("100 g flour")}, TDirectionsAlign::Left, true),
         Paragraph({Words("2 eggs")}, TDirectionsAlign::Left, true), Paragraph({}), Paragraph({Words("Bake.")})},
        // Characters the markup must escape, a tab, a line break and text outside ASCII.
        {Paragraph({Words("{brace} \\ back\tslash\u2028next line")}), Paragraph({Words("Crème brûlée — 180 °C, 5 €, 寿司 🍣")})},
    };
    for (const TDirections& directions : cases) {
        const QString rtf = DirectionsToRtf(directions);
        SCOPED_TRACE(rtf.toStdString());
        EXPECT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf1")));
        // Every character outside ASCII must be written as an escape, so a raw accented letter or
        // emoji in the markup fails here.
        for (const QChar c : rtf)
            ASSERT_LT(c.unicode(), 0x80) << "the markup is ASCII";
        EXPECT_EQ(DirectionsFromRtf(rtf), directions);
    }
}

TEST(RecipeDirectionsTest, MarkupWrittenElsewhereGivesItsWordsAndFormatting)
{
    const struct {
        const char* Case;
        const char* Stored;
        TDirections Expected;
    } cases[] = {
        {"a word processor's file with tables, code page bytes and \\u escapes",
         "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
         "{\\*\\generator Riched20 10.0;}\\viewkind4\\uc1\\pard\\f0\\fs20 Cr\\'e8me \\b br\\u251?l\\'e9e\\b0\\par\r\n"
         "\\pard\\qc\\cf1\\i Serve cold\\i0\\par\r\n}",
         {Paragraph({Words("Crème "), Words("brûlée", true)}), Paragraph({Words("Serve cold", false, true)}, TDirectionsAlign::Center)}},
        {"bullets as a word processor writes them",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt"
         "\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-720\\li720 Flour\\par{\\pntext\\f1\\'B7\\tab}Eggs\\par\\pard Mix.\\par}",
         {Paragraph({Words("Flour")}, TDirectionsAlign::Left, true), Paragraph({Words("Eggs")}, TDirectionsAlign::Left, true),
          Paragraph({Words("Mix.")})}},
        {"a hyperlink field keeps its shown text",
         "{\\rtf1 See {\\field{\\*\\fldinst{HYPERLINK \"http://example.com\"}}{\\fldrslt{www.example.com}}} now\\par}",
         {Paragraph({Words("See www.example.com now")})}},
        {"text without a closing paragraph mark", "{\\rtf1\\ansi Boil \\ul water}",
         {Paragraph({Words("Boil "), Words("water", false, false, true)})}},
        {"cut short", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\b Whisk", {Paragraph({Words("Whisk", true)})}},
        {"plain text typed elsewhere", "Stir & serve <hot>\r\nEnjoy",
         {Paragraph({Words("Stir & serve <hot>")}), Paragraph({Words("Enjoy")})}},
        {"nothing", "", {}},
    };
    // Bullet markers in "\pntext" are dropped, leaving bulleted paragraphs. A hyperlink keeps only
    // its shown result. Text not starting as markup is read as typed, with CRLF splitting
    // paragraphs and "&" and "<" kept literally.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        EXPECT_EQ(DirectionsFromRtf(QString::fromUtf8(c.Stored)), c.Expected);
    }
}

TEST_F(RecipeBookTest, ListTextsInCaloriesAndKilojoules)
{
    // A dot as the decimal separator lets the formatted cells below compare with literal text.
    AppConfigurator().SetFloatingChar(u'.');
    // 1200 kcal in all and 4 servings.
    auto oil = MakeFood(QStringLiteral("Oil"), 900, 0, 100, 0);
    auto flour = MakeFood(QStringLiteral("Flour"), 364, 10.3, 1, 76.3);
    // Worked: 100 g of oil at 900 kcal gives 900, and 300 / 3.64 = 82.4176 g of flour at 364 gives
    // 300, so 1200 in all. Protein is 10.3 · 0.824176 = 8.49, shown as 8.5. Fats are 100 + 0.82,
    // shown as 100.8. Carbs are 76.3 · 0.824176 = 62.88, shown as 62.9.
    auto recipe = MakeRecipe(QStringLiteral("Dressing"), {{oil.get(), 100}, {flour.get(), 300.0 / 3.64}}, 4);
    recipe->Recepta->ServingsStr = QStringLiteral("4");
    EXPECT_EQ(RecipeListTitles(false), QStringList({"Recipe", "Servings", "Protein", "Fats", "Carbs", "Calories"}));
    EXPECT_EQ(RecipeListTitles(true).last(), QStringLiteral("Kj"));
    EXPECT_EQ(RecipeListCells(*recipe, false), QStringList({"Dressing", "4 serving(s)", "8.5", "100.8", "62.9", "1200"}));
    // 1200 kcal · 4.184 = 5020.8 kJ.
    EXPECT_EQ(RecipeListCells(*recipe, true).last(), QStringLiteral("5020.8"));

    // An ingredient in cups and one in grams; results per 100 g.
    recipe->Recepta->Ingredients[0]->WIndex = 0;
    recipe->Recepta->Ingredients[0]->WModifier = 0.5;
    recipe->Recepta->Ingredients[0]->WModifierString = QStringLiteral("1/2");
    EXPECT_EQ(IngredientListCells(*recipe->Recepta->Ingredients[0], false),
              QStringList({"Oil", "1/2 cup", "0", "120", "0", "1080"}));
    EXPECT_EQ(IngredientListCells(*recipe->Recepta->Ingredients[1], false)[1], QStringLiteral("82.4176 grams"));
    // Per 100 g in kJ: 364 · 4.184 = 1522.976, shown rounded as 1523.
    EXPECT_EQ(IngredientResultCells(*flour, true), QStringList({"Flour", "10.3", "1", "76.3", "1523"}));
    // Each line is the amount text, three spaces, then the name.
    EXPECT_EQ(IngredientLines(*recipe),
              QStringList({"1/2 cup   Oil", "82.4176 grams   Flour"}));
}

TEST_F(RecipeBookTest, AnIngredientStartsAtItsFirstMeasureAndServingsAreCheckedAsTyped)
{
    AppConfigurator().SetFloatingChar(u'.');
    auto milk = MakeFood(QStringLiteral("Milk"), 61, 3.2, 3.3, 4.8);
    milk->Weights = {{QStringLiteral("cup"), 0.75, 183}};
    // The ingredient starts at the food's first measure with that measure's own quantity: 0.75
    // cup, which the measure sets at 183 g.
    auto ingredient = NewIngredient(*milk);
    EXPECT_EQ(ingredient->WIndex, 0);
    EXPECT_DOUBLE_EQ(ingredient->WModifier, 0.75);
    EXPECT_EQ(ingredient->WModifierString, QStringLiteral("0.75"));
    EXPECT_DOUBLE_EQ(ingredient->Grams(), 183);
    // A food without measures starts at 100 grams.
    milk->Weights.clear();
    ingredient = NewIngredient(*milk);
    EXPECT_TRUE(ingredient->InGrams());
    EXPECT_DOUBLE_EQ(ingredient->Grams(), 100);

    // Surrounding spaces are trimmed, and a name of only spaces gives no value.
    EXPECT_EQ(ReadRecipeName(QStringLiteral("  Soup ")), QStringLiteral("Soup"));
    EXPECT_FALSE(ReadRecipeName(QStringLiteral("   ")));
    // A mixed number is kept in a normal form with single spaces, so "2  1 / 2" becomes "2 1/2".
    // Zero, negatives, 100000, an exponent form, empty text and words are all refused.
    const struct {
        const char* Typed;
        double Value; // 0: refused
        const char* Kept;
    } servings[] = {{"2 1/2", 2.5, "2 1/2"}, {"2  1 / 2", 2.5, "2 1/2"}, {"6", 6, "6"}, {"0.5", 0.5, "0.5"},
                    {"0", 0, ""},           {"-1", 0, ""},             {"100000", 0, ""}, {"1e9", 0, ""},
                    {"", 0, ""},            {"four", 0, ""}};
    for (const auto& c : servings) {
        SCOPED_TRACE(c.Typed);
        const auto read = ReadRecipeServings(QString::fromLatin1(c.Typed));
        ASSERT_EQ(read.has_value(), c.Value != 0);
        if (read) {
            EXPECT_DOUBLE_EQ(read->Value, c.Value);
            EXPECT_EQ(read->Text, QString::fromLatin1(c.Kept));
        }
    }
}

TEST_F(RecipeBookTest, SavingAnEditReplacesTheRecipeAndItsFrequentCopyAndACopyIsARecipeOfItsOwn)
{
    LoadFoodDatabase(data);
    OpenFrequentFoodFile(user);
    LoadFrequentFoods();
    OpenRecipeFile(data);
    TFoodList& category = RecipeCategory();
    const TFoodItem& milk = DatabaseFood(QStringLiteral("Milk"));
    // Passing nullptr for both the replaced recipe and its frequent copy stores each recipe as a
    // new record.
    StoreEditedRecipe(category, MakeRecipe(QStringLiteral("Soup"), {{&milk, 400}}, 4), nullptr, nullptr);
    StoreEditedRecipe(category, MakeRecipe(QStringLiteral("Porridge"), {{&DatabaseFood(QStringLiteral("Oats")), 100}}),
                      nullptr, nullptr);
    ASSERT_EQ(category.FList.size(), 2u);
    const TFoodItem* soup = category.FList[0].get();
    const int soupID = soup->Recepta->RID;
    // A new recipe's record ID is at least 10.
    EXPECT_GE(soupID, 10);
    // The user logged the soup once: a frequent copy of it.
    CountFoodUse(TSFoodItem(*soup));
    TFrequentFood* frequent = FrequentFoods()[std::size_t(FindFrequentFood(*soup))].get();
    // 400 g of milk at 61 kcal per 100 g gives 244.
    EXPECT_DOUBLE_EQ(frequent->Energy, 244);

    // "Edit a copy": a new record, the soup untouched.
    auto copy = EditedRecipeCopy(*soup, true);
    EXPECT_EQ(copy->Name, QStringLiteral("A copy of Soup"));
    EXPECT_EQ(copy->Recepta->RID, -1);
    // 50 of a recipe's units is half the whole recipe, so the copy gains 122 kcal and totals 244 +
    // 122 = 366.
    copy->Recepta->Ingredients.push_back(MakeLogged(*soup, 50)); // may hold the recipe it came from
    const TFoodItem& storedCopy = StoreEditedRecipe(category, std::move(copy), nullptr, nullptr);
    EXPECT_NE(storedCopy.Recepta->RID, soupID);
    EXPECT_GE(storedCopy.Recepta->RID, 10);
    EXPECT_DOUBLE_EQ(soup->Energy, 244);
    EXPECT_DOUBLE_EQ(storedCopy.Energy, 244 + 122);

    // "Edit": renamed, more milk, 6 servings. It moves to the end, keeps its record, and the
    // frequent copy follows, name and energy.
    auto edited = EditedRecipeCopy(*soup, false);
    edited->Name = QStringLiteral("Milk soup");
    edited->Recepta->Ingredients[0]->WModifier = 600;
    SetRecipeServings(*edited, QStringLiteral("6"), 6);
    const TFoodItem& saved = StoreEditedRecipe(category, std::move(edited), soup, frequent);
    ASSERT_EQ(category.FList.size(), 3u);
    EXPECT_EQ(category.FList.back().get(), &saved);
    EXPECT_EQ(saved.Recepta->RID, soupID);
    // 600 g of milk at 61 gives 366. The frequent copy takes the new name, energy and servings,
    // and its first measure becomes 6.
    EXPECT_DOUBLE_EQ(saved.Energy, 366);
    EXPECT_EQ(frequent->Name, QStringLiteral("Milk soup"));
    EXPECT_DOUBLE_EQ(frequent->Energy, 366);
    EXPECT_DOUBLE_EQ(frequent->Recipe()->NumServings, 6);
    EXPECT_DOUBLE_EQ(frequent->Measures()[0].Quant, 6);

    // Deleting leaves the frequent copy as it is.
    DeleteStoredRecipe(category, *category.FList[0]); // Porridge
    CloseRecipeFile();
    // Committing, freeing and reloading shows the frequent copy's changes reached the file, not
    // only memory.
    CommitFrequentFoodFile();
    FreeFrequentFoods();
    LoadFrequentFoods();
    ASSERT_EQ(FrequentFoods().size(), 1u);
    EXPECT_EQ(FrequentFoods()[0]->Name, QStringLiteral("Milk soup"));
    EXPECT_DOUBLE_EQ(FrequentFoods()[0]->Energy, 366);

    FreeFoodDatabase();
    LoadFoodDatabase(data);
    QStringList names;
    for (const auto& recipe : RecipeCategory().FList)
        names << recipe->Name + u'=' + QString::number(recipe->Energy);
    // Sorted, since the order after reloading is not what is checked. Both total 366: the copy
    // from 244 + 122, the edited soup from 600 g of milk.
    names.sort();
    EXPECT_EQ(names, QStringList({"A copy of Soup=366", "Milk soup=366"}));
}

TEST_F(RecipeBookTest, AFailedSaveChangesNothing)
{
    LoadFoodDatabase(data);
    OpenRecipeFile(data);
    TFoodList& category = RecipeCategory();
    const TFoodItem& stored =
        StoreEditedRecipe(category, MakeRecipe(QStringLiteral("Soup"), {{&DatabaseFood(QStringLiteral("Milk")), 400}}),
                          nullptr, nullptr);
    // With the file closed, the save must throw and leave the list as it was, the old name
    // included.
    CloseRecipeFile(); // the book's file is gone
    auto edited = EditedRecipeCopy(stored, false);
    edited->Name = QStringLiteral("Renamed");
    EXPECT_THROW(StoreEditedRecipe(category, std::move(edited), &stored, nullptr), EBrelvaneError);
    ASSERT_EQ(category.FList.size(), 1u);
    EXPECT_EQ(category.FList[0]->Name, QStringLiteral("Soup"));
    // Only recipes go into the book.
    OpenRecipeFile(data);
    // A plain food is refused with EInternalError, a different type from the file error above, and
    // nothing is added.
    EXPECT_THROW(StoreEditedRecipe(category, MakeFood(QStringLiteral("Milk"), 61, 3.2, 3.3, 4.8), nullptr, nullptr),
                 EInternalError);
    EXPECT_EQ(category.FList.size(), 1u);
}

TEST_F(RecipeBookTest, NoServingsInARecipeInsideAFoodLogIsDamageNotADivisionByZero)
{
    const auto milk = MakeFood(QStringLiteral("Milk"), 61, 3.2, 3.3, 4.8);
    auto recipe = MakeRecipe(QStringLiteral("Soup"), {{milk.get(), 400}}, 2);
    auto log = MakeLog(kToday, {{recipe.get(), 50}});
    for (const char* servings : {"0", "-2"}) {
        SCOPED_TRACE(servings);
        auto node = FoodLogToXML(*log);
        // The first meal's first food in the tree, which is the logged recipe. Its "R" child holds
        // the recipe and its "NumServ" attribute.
        XMLNode* logged = node->Children[0]->Children[0].get(); // the meal's food
        XMLNode* r = logged->FindNode(u"R");
        ASSERT_NE(r, nullptr);
        // Each bad value goes into a freshly built tree, and reading it must raise EInvalidXMLFile
        // with a message naming servings.
        r->FindAttr(u"NumServ")->Value = QString::fromLatin1(servings);
        try {
            FoodLogFromXML(*node);
            ADD_FAILURE() << "read";
        } catch (const EInvalidXMLFile& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("servings"))) << e.Message().toStdString();
        }
    }
}

TEST_F(RecipeBookTest, ARecipeHoldingARecipeSurvivesSavingReopeningArchivingAndExport)
{
    AppConfigurator().SetFloatingChar(u'.');
    LoadFoodDatabase(data);
    // Stock: 400 g of milk, 2 servings (244 kcal). Stew: a serving of stock and 100 g of oats,
    // 2 servings (122 + 380 = 502 kcal). One serving of stew: 50 of its "grams", 251 kcal.
    auto stock = MakeRecipe(QStringLiteral("Stock"), {{&DatabaseFood(QStringLiteral("Milk")), 400}}, 2);
    auto stew = MakeRecipe(QStringLiteral("Stew"), {{&DatabaseFood(QStringLiteral("Oats")), 100}}, 2);
    // The stock as an ingredient, set to 1 of the measure it starts at. This contributes 122 of
    // the stock's 244 kcal.
    auto stockServing = NewIngredient(*stock);
    stockServing->WModifier = 1;
    stockServing->WModifierString = QStringLiteral("1");
    stew->Recepta->Ingredients.insert(stew->Recepta->Ingredients.begin(), std::move(stockServing));
    // Recomputed so the stew's totals include the stock inserted by hand, giving 502.
    stew->DietCompRecalc();
    ASSERT_DOUBLE_EQ(stew->Energy, 502);
    const double day = kToday - 80;
    auto log = MakeLog(day, {});
    auto serving = NewIngredient(*stew);
    serving->WModifier = 1;
    serving->WModifierString = QStringLiteral("1");
    log->Meals[0]->WFL.push_back(std::move(serving));

    // Saved on its own day, into the current file.
    DayNumber::SetNow(QDateTime(DayNumber::ToDate(day), QTime(20, 0)));
    OpenFoodLogFiles(user);
    SaveFoodLog(*log, [](TDaysMeals&) {});
    CloseFoodLogFiles();
    EXPECT_EQ(Records(CurrentFile()).size(), 1u);

    // 80 days later opening the files moves it to the archive, where it is read as it was.
    DayNumber::SetNow(QDateTime(DayNumber::ToDate(kToday), QTime(20, 0)));
    // The log is now 80 days old, and opening the files moves it from the current file to the
    // archive.
    OpenFoodLogFiles(user);
    EXPECT_TRUE(Records(CurrentFile()).empty());
    EXPECT_EQ(Records(ArchiveFile()).size(), 1u);
    const auto reopened = LoadFoodLog(day);
    CloseFoodLogFiles();
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->Meals.size(), 2u);
    const TWFoodItem& eaten = *reopened->Meals[1]->WFL.at(0); // supper, after breakfast by time
    ASSERT_TRUE(eaten.IsRecipe());
    EXPECT_NEAR(eaten.GetDietComp().Calories, 251, 1e-9);
    // One serving of a 2-serving recipe counts as 50 of its units, and half of 502 kcal is 251.
    EXPECT_NEAR(eaten.GetDietComp().G, 50, 1e-9);
    const TWFoodItem& stockInside = *eaten.Recipe()->Ingredients.at(0);
    ASSERT_TRUE(stockInside.IsRecipe());
    EXPECT_EQ(stockInside.Recipe()->Ingredients.at(0)->Name, QStringLiteral("Milk"));
    EXPECT_NEAR(stockInside.GetDietComp().Calories, 122, 1e-9);

    // The export reads the archive and counts the serving's share of both recipes.
    SavedUser({.folder = user});
    const ToolRun run = RunDataTool(QStringLiteral("export"), {QStringLiteral("--folder"), user});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << run.out.toStdString();
    // Comma-separated cells. Worked for the first nutrient: 400 g of milk holds 12.8, halved for a
    // serving of stock to 6.4. Adding the oats' 13 and halving for a serving of stew gives (6.4 +
    // 13) / 2 = 9.7.
    const QStringList cells = lines[1].split(u',');
    ASSERT_GE(cells.size(), 10) << lines[1].toStdString();
    EXPECT_EQ(cells[3], QStringLiteral("Stew"));
    EXPECT_EQ(cells[4], QStringLiteral("1 serving(s)"));
    EXPECT_EQ(cells[5], QStringLiteral("50"));
    EXPECT_EQ(cells[6], QStringLiteral("251"));
    EXPECT_EQ(cells[7], QStringLiteral("9.7"));  // (12.8 / 2 + 13) / 2
    EXPECT_EQ(cells[8], QStringLiteral("6.55")); // (13.2 / 2 + 6.5) / 2
    EXPECT_EQ(cells[9], QStringLiteral("38.3")); // (19.2 / 2 + 67) / 2
}
