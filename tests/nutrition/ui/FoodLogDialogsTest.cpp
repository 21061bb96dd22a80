// The serving and log dialogs: what they refuse and with which message, and how the serving
// fields work together.
#include "FoodLogFixture.h"

#include "nutrition/FoodWeights.h"
#include "nutrition/ui/FFoodWeights.h"
#include "nutrition/ui/FLogFoodItem.h"
#include "nutrition/ui/FLogIngr.h"
#include "nutrition/ui/FMealEditorForm.h"
#include "nutrition/ui/FMenuOptions.h"
#include "nutrition/ui/FNewMeal.h"
#include "shell/TimeText.h"
#include "shell/ui/MyGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <functional>

namespace {

// Bread: 10 g protein, no fat, 50 g carbohydrate per 100 g; a slice is 30 g.
std::unique_ptr<TWFoodItem> Bread(double quantity = 1)
{
    // Values are per 100 g: 240 kcal, 10 g protein, 50 g carbs. The only measure is a 30 g slice.
    TFoodItem food(QStringLiteral("Bread"));
    food.Energy = 240;
    food.Proteins = 10;
    food.Carbs = 50;
    food.Weights = {{QStringLiteral("slice"), 1, 30}};
    auto logged = std::make_unique<TWFoodItem>(food);
    // WIndex 0 picks the slice measure. WModifier and its text give the number of slices.
    logged->WIndex = 0;
    logged->WModifier = quantity;
    logged->WModifierString = QString::number(quantity);
    return logged;
}

// Unlike FoodEditor's Enter, this sends no Return, so each test chooses how the value is
// committed: Return, a focus change, or no commit at all.
void Type(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

class FoodLogDialogs : public FoodLogFixture {};

} // namespace

TEST_F(FoodLogDialogs, EveryRefusalSaysWhyAndKeepsTheDialogOpen)
{
    // Each case gives a field, what is typed into it, and the single message that Return must
    // show.
    const struct {
        const char* Field;
        const char* Typed;
        const char* Message;
    } cases[] = {
        {"quantityEdit", "", "Invalid serving size"},        {"quantityEdit", "0", "Invalid serving size"},
        {"quantityEdit", "1/0", "Invalid serving size"},     {"quantityEdit", "1/2/3", "Invalid serving size"},
        {"quantityEdit", "1 2", "Invalid serving size"},     {"quantityEdit", "2 1/0", "Invalid serving size"},
        {"quantityEdit", "two", "Invalid serving size"},     {"quantityEdit", "-1", "Invalid serving size"},
        {"proteinEdit", "x", "Invalid protein number"},      {"carbEdit", "1/0", "Invalid carbs number"},
        {"caloriesEdit", "0", "Invalid calories number"},    {"caloriesEdit", "", "Invalid calories number"},
        // More than 10 kg of food in one entry: 334 slices of 30 g, or the grams of 100000 kcal.
        {"quantityEdit", "99999999", "Invalid serving size"}, {"quantityEdit", "334", "Invalid serving size"},
        {"caloriesEdit", "99999999", "Invalid calories number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Field) + " '" + c.Typed + "'");
        TFLogIngr dialog(Bread());
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        auto* field = Part<QLineEdit>(dialog, c.Field);
        Type(field, QString::fromLatin1(c.Typed));
        prompts.shown.clear();
        QTest::keyClick(field, Qt::Key_Return);
        // Exactly one message is shown. The dialog stays open with a Rejected result and keeps
        // focus on the refused field.
        EXPECT_EQ(prompts.Texts(), QStringList({QString::fromLatin1(c.Message)}));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(QApplication::focusWidget(), field);
    }

    // 333 slices, just under 10 kg, are one entry still.
    {
        TFLogIngr dialog(Bread());
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        Type(Part<QLineEdit>(dialog, "quantityEdit"), QStringLiteral("333"));
        prompts.shown.clear();
        QTest::keyClick(Part<QLineEdit>(dialog, "quantityEdit"), Qt::Key_Return);
        EXPECT_TRUE(prompts.shown.empty());
        EXPECT_EQ(Part<QLineEdit>(dialog, "gramsEdit")->text(), QStringLiteral("9990"));
    }

    // Stepping out of a bad quantity says so too; stepping to Cancel does not.
    TFLogIngr dialog(Bread());
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    auto* quantity = Part<QLineEdit>(dialog, "quantityEdit");
    // "1//2" is not a valid quantity, and it is never committed with Return.
    Type(quantity, QStringLiteral("1//2"));
    prompts.shown.clear();
    // Tabbing into the measure list commits the bad quantity, which shows the message and clears
    // the grams field.
    Part<QComboBox>(dialog, "measureCombo")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(prompts.Texts(), QStringList({"Invalid serving size"}));
    EXPECT_EQ(Part<QLineEdit>(dialog, "gramsEdit")->text(), QString());
    // Moving focus to Cancel does not check the quantity again, so a person can leave without a
    // second message.
    Part<QPushButton>(dialog, "cancelButton")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(prompts.Texts().size(), 1);

    TFNewMeal newMeal;
    newMeal.show();
    Type(Part<QLineEdit>(newMeal, "mealNameEdit"), QStringLiteral("   "));
    prompts.shown.clear();
    Part<QPushButton>(newMeal, "okButton")->click();
    EXPECT_EQ(prompts.Texts(), QStringList({"Please, specify a meal name"}));
    EXPECT_TRUE(newMeal.isVisible());

    // A blank menu name is refused, and the menu keeps its empty name.
    TDaysMeals menu(0, DefaultMeals());
    TFMenuOptions options(menu);
    options.show();
    Type(Part<QLineEdit>(options, "nameEdit"), QStringLiteral(" "));
    prompts.shown.clear();
    Part<QPushButton>(options, "okButton")->click();
    EXPECT_EQ(prompts.Texts(), QStringList({"Please, enter a menu name!"}));
    EXPECT_TRUE(options.isVisible());
    EXPECT_EQ(menu.MenuName, QString());
}

TEST_F(FoodLogDialogs, QuantityMeasureAndNutrientFieldsWorkTogether)
{
    // Two slices are 60 g, and 240 kcal × 0.6 = 144 kcal. Bread has no fat, so its fat field is
    // disabled.
    TFLogIngr dialog(Bread(2));
    dialog.show();
    auto* quantity = Part<QLineEdit>(dialog, "quantityEdit");
    auto* grams = Part<QLineEdit>(dialog, "gramsEdit");
    auto* measure = Part<QComboBox>(dialog, "measureCombo");
    EXPECT_EQ(grams->text(), QStringLiteral("60"));
    EXPECT_EQ(Part<QLineEdit>(dialog, "caloriesEdit")->text(), QStringLiteral("144"));
    EXPECT_FALSE(Part<QLineEdit>(dialog, "fatEdit")->isEnabled()); // bread has no fat

    // Typing takes every valid quantity at once.
    Type(quantity, QStringLiteral("1 1/2"));
    EXPECT_EQ(grams->text(), QStringLiteral("45"));
    EXPECT_EQ(dialog.Food().WModifierString, QStringLiteral("1 1/2"));
    // "grams" takes the quantity as grams.
    measure->setCurrentIndex(1);
    emit measure->activated(1);
    EXPECT_EQ(measure->itemText(1), QStringLiteral("grams"));
    EXPECT_EQ(grams->text(), QStringLiteral("1.5"));

    // 20 g of protein at 10 g per 100 g is 200 grams.
    measure->setCurrentIndex(0);
    emit measure->activated(0);
    // 20 g of protein at 10 g per 100 g needs 200 g. The dialog switches to the grams measure and
    // sets carbs to 200 × 50 / 100 = 100.
    Type(Part<QLineEdit>(dialog, "proteinEdit"), QStringLiteral("20"));
    QTest::keyClick(Part<QLineEdit>(dialog, "proteinEdit"), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible()); // Enter in a nutrient field does not press OK
    EXPECT_EQ(quantity->text(), QStringLiteral("200"));
    EXPECT_EQ(measure->currentIndex(), 1);
    EXPECT_TRUE(dialog.Food().InGrams());
    EXPECT_EQ(Part<QLineEdit>(dialog, "carbEdit")->text(), QStringLiteral("100"));

    Part<QPushButton>(dialog, "okButton")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const auto ingredient = dialog.TakeIngredient();
    EXPECT_DOUBLE_EQ(ingredient->WModifier, 200);

    // With a comma as decimal separator, "1,5" parses as 1.5, giving 45 g.
    AppConfigurator().SetFloatingChar(u',');
    TFLogIngr comma(Bread());
    Type(Part<QLineEdit>(comma, "quantityEdit"), QStringLiteral("1,5"));
    EXPECT_DOUBLE_EQ(comma.Food().WModifier, 1.5);
    EXPECT_EQ(Part<QLineEdit>(comma, "gramsEdit")->text(), QStringLiteral("45"));
}

TEST_F(FoodLogDialogs, InKilojouleModeTheEnergyFieldShowsAndTakesKilojoules)
{
    AppConfigurator().SetEnergySystem(eKJ);
    TFLogIngr dialog(Bread(2)); // 60 g: 144 kcal
    dialog.show();
    QStringList captions;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        captions << label->text();
    EXPECT_TRUE(captions.contains(QStringLiteral("Kilojoules")));
    EXPECT_FALSE(captions.contains(QStringLiteral("Calories")));
    auto* energy = Part<QLineEdit>(dialog, "caloriesEdit");
    // 144 kcal × 4.184 = 602.496 kJ, which is shown as "602.5".
    EXPECT_EQ(energy->text(), QStringLiteral("602.5"));

    // 1004.16 kJ is 240 kcal: 100 g of bread.
    Type(energy, QStringLiteral("1004.16"));
    QTest::keyClick(energy, Qt::Key_Return);
    EXPECT_EQ(Part<QLineEdit>(dialog, "quantityEdit")->text(), QStringLiteral("100"));
    EXPECT_EQ(Part<QLineEdit>(dialog, "proteinEdit")->text(), QStringLiteral("10"));
    EXPECT_EQ(energy->text(), QStringLiteral("1004.16"));

    prompts.shown.clear();
    Type(energy, QStringLiteral("lots"));
    QTest::keyClick(energy, Qt::Key_Return);
    // The refusal message names kilojoules in this mode.
    EXPECT_EQ(prompts.Texts(), QStringList({"Invalid kilojoules number"}));

    AppConfigurator().SetEnergySystem(eCalories);
    TFLogIngr calories(Bread(2));
    EXPECT_EQ(Part<QLineEdit>(calories, "caloriesEdit")->text(), QStringLiteral("144"));
}

TEST_F(FoodLogDialogs, MealTimesAPersonSetsHaveNoSeconds)
{
    // The clock is fixed at 16:30:42, so the new meal's starting time has seconds to drop.
    DayNumber::SetNow(QDateTime(DayNumber::ToDate(kToday), QTime(16, 30, 42)));
    TFNewMeal newMeal; // starts at the time of day it is now
    Type(Part<QLineEdit>(newMeal, "mealNameEdit"), QStringLiteral("Tea"));
    Part<QPushButton>(newMeal, "okButton")->click();
    // Only hours and minutes are kept: 16:30:00.
    EXPECT_EQ(SecondsOfDay(newMeal.MealTime()), 16 * 3600 + 30 * 60);

    TDaysMeals log(kToday, DefaultMeals());
    TFLogFoodItem dialog(Bread(), log, 0, nullptr);
    Part<QTimeEdit>(dialog, "mealTimeEdit")->setTime(QTime(8, 15, 59));
    // Setting the time in the log dialog changes the log's meal at once, and the 59 seconds are
    // dropped.
    EXPECT_EQ(SecondsOfDay(log.Meals[0]->TOD), 8 * 3600 + 15 * 60);
    dialog.reject();
}

TEST_F(FoodLogDialogs, MeasurePickersOfRecipesAndFoodsWithAGramsMeasure)
{
    auto withGrams = Bread();
    // The food now has both a slice measure and a grams measure.
    withGrams->Weights.push_back({QStringLiteral("grams"), 1, 1});
    TFLogIngr ingredient(std::make_unique<TWFoodItem>(*withGrams));
    // For the same food, the ingredient dialog lists three measures and the log dialog two.
    EXPECT_EQ(Part<QComboBox>(ingredient, "measureCombo")->count(), 3);
    TDaysMeals log(kToday, DefaultMeals());
    TFLogFoodItem logDialog(std::move(withGrams), log, 0);
    EXPECT_EQ(Part<QComboBox>(logDialog, "measureCombo")->count(), 2);

    auto recipe = Bread();
    // Giving the food a recipe leaves one measure, hides the grams field and disables every
    // nutrient field.
    recipe->Recepta = std::make_unique<TRecepta>();
    TFLogIngr recipeDialog(std::move(recipe));
    recipeDialog.show();
    EXPECT_EQ(Part<QComboBox>(recipeDialog, "measureCombo")->count(), 1);
    EXPECT_FALSE(Part<QLineEdit>(recipeDialog, "gramsEdit")->isVisible());
    for (const char* field : {"proteinEdit", "fatEdit", "carbEdit", "caloriesEdit"})
        EXPECT_FALSE(Part<QLineEdit>(recipeDialog, field)->isEnabled()) << field;
}

TEST_F(FoodLogDialogs, TheDefaultMealsAndFoodWeightsEditorsAskBeforeClosingWithEdits)
{
    // Two rows are set, so deleting the first still leaves the one row the library requires.
    FoodWeights() = {{QStringLiteral("cup"), 1, 240}, {QStringLiteral("slice"), 1, 30}};
    const std::size_t meals = DefaultMeals().size();
    const std::size_t weights = FoodWeights().size();
    const struct {
        const char* name;
        std::function<std::unique_ptr<TEditorDialog>()> open;
        // Each case opens its editor, deletes the first row of its grid, counts the saved rows,
        // and holds the count before any edit.
        std::function<void(TEditorDialog&)> edit; // deletes the first row
        std::function<std::size_t()> count;
        std::size_t before;
    } cases[] = {
        {"meals", [this] { return std::make_unique<TFMealEditorForm>(user->UDir); },
         [](TEditorDialog& editor) {
             Part<TMyGrid>(editor, "mealGrid")->setCurrentCell(0, 0);
             Part<QPushButton>(editor, "deleteMealButton")->click();
         },
         [] { return DefaultMeals().size(); }, meals},
        {"food weights", [] { return std::make_unique<TFFoodWeights>(); },
         [](TEditorDialog& editor) {
             Part<TMyGrid>(editor, "weightsGrid")->setCurrentCell(0, 0);
             Part<QPushButton>(editor, "deleteButton")->click();
         },
         [] { return FoodWeights().size(); }, weights},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto editor = c.open();
        editor->show();
        // Closing an untouched editor asks nothing.
        editor->close(); // nothing edited: no question
        EXPECT_FALSE(editor->isVisible());
        EXPECT_TRUE(prompts.shown.empty());

        editor = c.open();
        editor->show();
        c.edit(*editor);
        prompts.shown.clear();
        // Cancel keeps the edited editor open. The Discard that follows on Esc closes it, and the
        // saved count is unchanged.
        prompts.answers = {Prompt::Answer::Cancel};
        editor->close();
        EXPECT_EQ(prompts.Texts(), QStringList{QStringLiteral("Save changes?")});
        EXPECT_TRUE(editor->isVisible());
        prompts.answers = {Prompt::Answer::Discard};
        editor->reject(); // Esc
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(c.count(), c.before);

        editor = c.open();
        editor->show();
        c.edit(*editor);
        // Save on close accepts the dialog and stores the deletion, so one row fewer is saved.
        prompts.answers = {Prompt::Answer::Save};
        editor->close();
        EXPECT_EQ(editor->result(), QDialog::Accepted);
        EXPECT_EQ(c.count(), c.before - 1);
        prompts.shown.clear();
    }
    // The food weights set by this test are freed after the loop.
    FreeFoodWeights();
}

TEST_F(FoodLogDialogs, TheLogDialogRetimesAndAddsMealsOfTheDocumentAtOnce)
{
    TDaysMeals log(kToday, DefaultMeals()); // Breakfast 07:30, Snack 1 10:00, Lunch 12:30 ...
    // Meal index 2 is Lunch in the default meals, so Lunch is selected.
    TFLogFoodItem dialog(Bread(), log, 2, nullptr);
    dialog.show();
    auto* meal = Part<QComboBox>(dialog, "mealCombo");
    EXPECT_EQ(meal->currentText(), QStringLiteral("Lunch"));
    // The OK button names the amount being logged: one slice.
    EXPECT_EQ(Part<QPushButton>(dialog, "okButton")->text(), QStringLiteral("Log 1 slice"));

    // Lunch moved to 06:00 sorts first and stays selected.
    Part<QTimeEdit>(dialog, "mealTimeEdit")->setTime(QTime(6, 0));
    EXPECT_EQ(log.Meals[0]->MealName, QStringLiteral("Lunch"));
    EXPECT_EQ(meal->currentText(), QStringLiteral("Lunch"));
    EXPECT_EQ(dialog.MealIndex(), 0);
    EXPECT_TRUE(dialog.MealsChanged());

    WhenShown<TFNewMeal>([](TFNewMeal& newMeal) {
        Type(Part<QLineEdit>(newMeal, "mealNameEdit"), QStringLiteral("Brunch"));
        Part<QTimeEdit>(newMeal, "mealTimeEdit")->setTime(QTime(10, 30));
        Part<QPushButton>(newMeal, "okButton")->click();
    });
    // Brunch at 10:30 sorts right after Snack 1 at 10:00, and it becomes the selected meal.
    Part<QPushButton>(dialog, "newMealButton")->click();
    EXPECT_EQ(meal->currentText(), QStringLiteral("Brunch"));
    const int brunch = dialog.MealIndex();
    EXPECT_EQ(log.Meals[std::size_t(brunch)]->MealName, QStringLiteral("Brunch"));
    EXPECT_EQ(log.Meals[std::size_t(brunch) - 1]->MealName, QStringLiteral("Snack 1"));

    // Rejecting keeps the meals already added to the log but logs no food, so GetDietComp().G
    // stays 0.
    dialog.reject(); // the meals stay, the food does not
    EXPECT_EQ(log.Meals.size(), DefaultMeals().size() + 1);
    EXPECT_EQ(log.GetDietComp().G, 0);
}

TEST_F(FoodLogDialogs, TheDefaultMealsEditorKeepsOneMealAndNamesEveryMeal)
{
    const std::size_t meals = DefaultMeals().size();
    TFMealEditorForm editor(user->UDir);
    editor.show();
    auto* grid = Part<TMyGrid>(editor, "mealGrid");
    ASSERT_EQ(grid->rowCount(), int(meals));

    grid->setCurrentCell(1, 0);
    // No keeps the row, and the question shows its name and time.
    prompts.answers = {Prompt::Answer::No};
    Part<QPushButton>(editor, "deleteMealButton")->click();
    EXPECT_EQ(prompts.LastText(),
              QStringLiteral("Do you really want to delete the selected meal \nMeal: \tSnack 1\nTime: \t10:00"));
    EXPECT_EQ(grid->rowCount(), int(meals));
    // Deletes with no queued answer go ahead until one meal is left.
    while (grid->rowCount() > 1) {
        grid->setCurrentCell(0, 0);
        Part<QPushButton>(editor, "deleteMealButton")->click();
    }
    prompts.shown.clear();
    // Deleting the last meal is refused, and the row stays.
    Part<QPushButton>(editor, "deleteMealButton")->click();
    EXPECT_EQ(prompts.Texts(), QStringList({"At least 1 meal is required!"}));
    EXPECT_EQ(grid->rowCount(), 1);

    Part<QPushButton>(editor, "newMealButton")->click();
    // A blank name in the new row refuses OK, selects that row and leaves the saved default meals
    // unchanged.
    grid->item(1, 0)->setText(QStringLiteral(" "));
    prompts.shown.clear();
    Part<QPushButton>(editor, "okButton")->click();
    EXPECT_EQ(prompts.Texts(), QStringList({"Meal names are required!"}));
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(DefaultMeals().size(), meals);

    grid->item(1, 0)->setText(QStringLiteral("Night snack"));
    Part<QPushButton>(editor, "okButton")->click();
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    ASSERT_EQ(DefaultMeals().size(), 2u);
    // Loading the meals again from the user folder shows the two meals reached disk.
    LoadDefaultMeals(user->UDir); // saved
    EXPECT_EQ(DefaultMeals().size(), 2u);
}
