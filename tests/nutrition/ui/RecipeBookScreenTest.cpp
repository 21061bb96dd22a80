// The recipe book driven as a user drives it: a new recipe from the ingredient search to the
// saved list and the food log, the checks of the name and servings (also on Save, OK and
// closing), editing with the frequent-food copy, copies, deleting, the directions as rich text
// and their printout.
#include "FoodLogFixture.h"

#include "nutrition/RecipeBook.h"
#include "nutrition/Recipes.h"
#include "nutrition/ui/DirectionsEditor.h"
#include "nutrition/ui/FFoodLogForm.h"
#include "nutrition/ui/FLogFoodItem.h"
#include "nutrition/ui/FLogIngr.h"
#include "nutrition/ui/FRBookForm.h"
#include "shell/NumberText.h"
#include "shell/ui/HelpForm.h"
#include "shell/ui/mainwindow/ScreenOpeners.h"
#include "storage/XMLData.h"
#include "storage/XMLDatabase.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// Builds on FoodLogFixture, whose prompt recorder and data folder these tests use, with helpers
// that drive the recipe book and its dialogs through named widgets and actions.
class RecipeBook : public FoodLogFixture {
protected:
    static void Show(QDialog& dialog)
    {
        dialog.show();
        // The dialog is made the active window and events are processed, so focus checks and key
        // presses act as they do for a user even without a running event loop.
        QApplication::setActiveWindow(&dialog);
        QApplication::processEvents();
    }

    static void Trigger(const QWidget& screen, const char* action)
    {
        QAction* a = Part<QAction>(screen, action);
        // trigger() on a disabled QAction does nothing, so checking first turns a silent no-op
        // into a failure that names the action.
        ASSERT_TRUE(a->isEnabled()) << action;
        a->trigger();
    }

    static bool Enabled(const QWidget& screen, const char* action) { return Part<QAction>(screen, action)->isEnabled(); }

    // Types into a field and presses Enter, which takes the value as leaving the field does.
    static void Enter(const QWidget& screen, const char* field, const QString& text)
    {
        auto* edit = Part<QLineEdit>(screen, field);
        edit->setFocus();
        edit->selectAll();
        // Backspace on the selected text clears the old value. An empty `text` therefore leaves
        // the field empty, and Return then reports on the empty field.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // Types into a field and stays there.
    static void TypeOnly(const QWidget& screen, const char* field, const QString& text)
    {
        auto* edit = Part<QLineEdit>(screen, field);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        // No Return and no change of focus, so the field's own check never runs; only Save, OK or
        // closing see the value.
        QTest::keyClicks(edit, text);
    }

    static QTableWidget& List(const QWidget& screen, const char* name) { return *Part<QTableWidget>(screen, name); }

    static QStringList Row(const QTableWidget& list, int row)
    {
        QStringList cells;
        for (int c = 0; c < list.columnCount(); ++c)
            cells << (list.item(row, c) ? list.item(row, c)->text() : QString());
        return cells;
    }

    static QStringList Column(const QTableWidget& list, int column)
    {
        QStringList cells;
        for (int r = 0; r < list.rowCount(); ++r)
            cells << (list.item(r, column) ? list.item(r, column)->text() : QString());
        return cells;
    }

    static void SelectRow(QTableWidget& list, const QString& name)
    {
        // Matches the first column exactly. A failed ASSERT returns only from this helper, and the
        // calling test goes on.
        const int row = Column(list, 0).indexOf(name);
        ASSERT_GE(row, 0) << name.toStdString();
        list.selectRow(row);
    }

    static void Search(const TFRBookForm& book, const QString& text)
    {
        Part<QLineEdit>(book, "searchEdit")->setText(text);
        Click(book, "findButton");
    }

    // Searches, picks the food and adds it through the ingredient dialog with this quantity.
    static void AddIngredient(TFRBookForm& book, const QString& search, const QString& name, const QString& quantity)
    {
        Search(book, search);
        SelectRow(List(book, "resultList"), name);
        // Set up before the action that opens the dialog; selecting all makes the typed quantity
        // replace the dialog's default.
        WhenShown<TFLogIngr>([quantity](TFLogIngr& dialog) {
            auto* field = Part<QLineEdit>(dialog, "quantityEdit");
            field->selectAll();
            QTest::keyClicks(field, quantity);
            Click(dialog, "okButton");
        });
        Trigger(book, "addIngredientAction");
        // The dialog's window was the active one; the book is again.
        QApplication::setActiveWindow(&book);
        QApplication::processEvents();
    }

    static const TFoodItem* Recipe(const QString& name)
    {
        // Linear scan of the recipe category by exact name; the first match wins, and nullptr
        // means none.
        for (const auto& recipe : RecipeCategory().FList)
            if (recipe->Name == name)
                return recipe.get();
        return nullptr;
    }

    // A recipe stored before the book opens: "Test food hundred" (100 kcal per 100 g).
    const TFoodItem& StoreRecipe(const QString& name, double grams, double servings, const QString& description = {})
    {
        auto recipe = ::NewRecipe(name);
        auto ingredient = NewIngredient(DatabaseFood(QStringLiteral("Test food hundred")));
        ingredient->WIndex = int(ingredient->Weights.size()); // grams
        // With 100 kcal per 100 g, the gram count is also the whole recipe's kcal: 1200 g gives
        // 1200.
        ingredient->WModifier = grams;
        ingredient->WModifierString = FormatNumber(2, grams);
        recipe->Recepta->Ingredients.push_back(std::move(ingredient));
        // Servings are given both as text and as number, so the stored ServingsStr and NumServings
        // agree.
        SetRecipeServings(*recipe, FormatNumber(2, servings), servings);
        recipe->Recepta->Description = description;
        // The recipe file is open only around this store and closed again, so the book later opens
        // it itself, as on a fresh start.
        OpenRecipeFile(data);
        const TFoodItem& stored = StoreEditedRecipe(RecipeCategory(), std::move(recipe), nullptr, nullptr);
        CloseRecipeFile();
        return stored;
    }

    // Counts entries in RBOX.DAT's record directory as read from disk, so it shows what was
    // written, not the list in memory.
    std::size_t RecipeRecords() const { return ReadRecordDirectory(data + QStringLiteral("RBOX.DAT")).Entries.size(); }
};

} // namespace

TEST_F(RecipeBook, ANewRecipeFromTheSearchToTheListAndTheFoodLog)
{
    {
        // The inner scope destroys the book before the checks below that the file is closed and
        // holds one record.
        TFRBookForm book;
        Show(book);
        EXPECT_EQ(book.windowTitle(), QStringLiteral("Recipe Book"));
        EXPECT_TRUE(IsRecipeFileOpen());
        // Browsing starts on the recipes page alone, with OK shown, Cancel and category hidden,
        // and nothing to edit in an empty list.
        EXPECT_TRUE(book.PageShown(TFRBookForm::RecipesPage));
        EXPECT_FALSE(book.PageShown(TFRBookForm::IngredientsPage));
        EXPECT_TRUE(Part<QPushButton>(book, "okButton")->isVisible());
        EXPECT_FALSE(Part<QPushButton>(book, "cancelButton")->isVisible());
        EXPECT_FALSE(Part<QComboBox>(book, "categoryCombo")->isVisible());
        EXPECT_FALSE(Enabled(book, "editAction"));
        EXPECT_EQ(List(book, "recipeList").rowCount(), 0);

        // A new recipe hides the recipes page; its default name is preselected, so typing replaces
        // it.
        Trigger(book, "newRecipeAction");
        EXPECT_EQ(book.Mode(), TFRBookForm::TMode::NewRecipe);
        for (auto page : {TFRBookForm::IngredientsPage, TFRBookForm::DirectionsPage, TFRBookForm::ResultsPage})
            EXPECT_TRUE(book.PageShown(page));
        EXPECT_FALSE(book.PageShown(TFRBookForm::RecipesPage));
        auto* name = Part<QLineEdit>(book, "nameEdit");
        EXPECT_EQ(name->text(), QStringLiteral("A new recipe"));
        EXPECT_EQ(name->selectedText(), QStringLiteral("A new recipe"));
        EXPECT_EQ(Part<QLineEdit>(book, "servingsEdit")->text(), QStringLiteral("1"));
        EXPECT_EQ(Part<QLineEdit>(book, "energyEdit")->text(), QStringLiteral("0"));
        EXPECT_EQ(Part<QLabel>(book, "energyLabel")->text(), QStringLiteral("Calories:"));
        EXPECT_EQ(Part<TDirectionsEditor>(book, "directionsEdit")->toPlainText(),
                  QStringLiteral("Type recipe directions here..."));
        EXPECT_FALSE(Part<QPushButton>(book, "okButton")->isVisible());
        EXPECT_TRUE(Part<QPushButton>(book, "cancelButton")->isVisible());
        EXPECT_FALSE(Part<QPushButton>(book, "showAllButton")->isVisible());
        EXPECT_TRUE(Part<QComboBox>(book, "categoryCombo")->isVisible());
        // Save and the other list actions stay disabled until an ingredient is added.
        for (const char* off : {"saveAction", "newRecipeAction", "editAction", "editCopyAction", "deleteAction"})
            EXPECT_FALSE(Enabled(book, off)) << off;

        // 24 portions of 50 g at 100 kcal per 100 g: 1200 kcal.
        Search(book, QStringLiteral("hundred"));
        // Find switches to the results page; the row there holds the food's values per 100 g.
        EXPECT_EQ(Part<QTabWidget>(book, "pages")->currentIndex(), TFRBookForm::ResultsPage);
        EXPECT_EQ(Row(List(book, "resultList"), 0), QStringList({"Test food hundred", "10", "0", "15", "100"}));
        AddIngredient(book, QStringLiteral("hundred"), QStringLiteral("Test food hundred"), QStringLiteral("24"));
        ASSERT_EQ(List(book, "ingredientList").rowCount(), 1);
        // 1200 g is twelve times the 100 g row: 10 becomes 120, 15 becomes 180 and 100 becomes
        // 1200.
        EXPECT_EQ(Row(List(book, "ingredientList"), 0),
                  QStringList({"Test food hundred", "24 portion", "120", "0", "180", "1200"}));
        // Adding an ingredient brings the ingredients page forward; energy now totals 1200, and
        // Save and OK become available.
        EXPECT_EQ(Part<QTabWidget>(book, "pages")->currentIndex(), TFRBookForm::IngredientsPage);
        EXPECT_EQ(Part<QLineEdit>(book, "energyEdit")->text(), QStringLiteral("1200"));
        EXPECT_TRUE(Enabled(book, "saveAction"));
        EXPECT_TRUE(Part<QPushButton>(book, "okButton")->isVisible());

        // The double space is dropped on leaving: "2  1/2" is shown as "2 1/2" and stored as 2.5.
        Enter(book, "servingsEdit", QStringLiteral("2  1/2"));
        EXPECT_EQ(Part<QLineEdit>(book, "servingsEdit")->text(), QStringLiteral("2 1/2"));
        EXPECT_DOUBLE_EQ(book.EditedRecipe()->Recepta->NumServings, 2.5);
        Enter(book, "servingsEdit", QStringLiteral("4"));
        // The spaces around " Soup " are trimmed, so the list below shows "Soup".
        Enter(book, "nameEdit", QStringLiteral(" Soup "));
        auto* directions = Part<TDirectionsEditor>(book, "directionsEdit");
        directions->setPlainText(QStringLiteral("Simmer gently."));
        directions->selectAll();
        // Bold applies to the selection, here all the directions; the stored description below is
        // RTF with the bold marker before the text.
        Trigger(book, "boldAction");
        // Valid servings and name pass without any prompt.
        EXPECT_TRUE(prompts.shown.empty()) << prompts.LastText().toStdString();

        Trigger(book, "saveAction");
        EXPECT_EQ(book.Mode(), TFRBookForm::TMode::Browse);
        EXPECT_TRUE(book.PageShown(TFRBookForm::RecipesPage));
        EXPECT_FALSE(book.PageShown(TFRBookForm::DirectionsPage));
        // Saving returns to browsing; the list shows whole-recipe totals, which four servings
        // leave at 1200.
        EXPECT_EQ(Row(List(book, "recipeList"), 0), QStringList({"Soup", "4 serving(s)", "120", "0", "180", "1200"}));
        const TFoodItem* soup = Recipe(QStringLiteral("Soup"));
        ASSERT_NE(soup, nullptr);
        EXPECT_GE(soup->Recepta->RID, 10);
        EXPECT_TRUE(soup->Recepta->Description.startsWith(QStringLiteral("{\\rtf1")));
        EXPECT_TRUE(soup->Recepta->Description.contains(QStringLiteral("\\b Simmer gently.")))
            << soup->Recepta->Description.toStdString();
        // OK while browsing accepts and closes the book.
        Click(book, "okButton");
        EXPECT_EQ(book.result(), QDialog::Accepted);
    }
    EXPECT_FALSE(IsRecipeFileOpen());
    EXPECT_EQ(RecipeRecords(), 1u);

    // One serving of 1200 kcal in 4 servings: 25 of the recipe's "grams", 300 kcal, and no
    // "grams" to choose.
    TFFoodLogForm form(kToday);
    Show(form);
    Part<QComboBox>(form, "categoryCombo")->setCurrentIndex(FoodTree().RecipeCategoryIndex() + 1);
    // The trailing space in "soup " does not stop the match.
    Part<QLineEdit>(form, "searchEdit")->setText(QStringLiteral("soup "));
    Click(form, "findButton");
    auto* list = Part<QTableView>(form, "foodList");
    ASSERT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), QStringLiteral("Soup"));
    list->selectRow(0);
    QStringList measures;
    WhenShown<TFLogFoodItem>([&measures](TFLogFoodItem& dialog) {
        auto* combo = Part<QComboBox>(dialog, "measureCombo");
        for (int i = 0; i < combo->count(); ++i)
            measures << combo->itemText(i);
        auto* field = Part<QLineEdit>(dialog, "quantityEdit");
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("1"));
        Click(dialog, "okButton");
    });
    Trigger(form, "logFoodAction");
    EXPECT_EQ(measures, QStringList({"serving(s)"}));
    // Document(0) holds the day just logged; its totals come from the one serving.
    const TDietComp eaten = form.Documents().Document(0).GetDietComp();
    EXPECT_NEAR(eaten.G, 25, 1e-9);
    EXPECT_NEAR(eaten.Calories, 300, 1e-9);
    form.reject();
}

TEST_F(RecipeBook, NameAndServingsAreRefusedOnLeavingAndCheckedAgainOnSaveOkAndClosing)
{
    TFRBookForm book;
    Show(book);
    Trigger(book, "newRecipeAction");
    AddIngredient(book, QStringLiteral("hundred"), QStringLiteral("Test food hundred"), QStringLiteral("2"));
    prompts.shown.clear();

    // Zero, a negative, a too-large value, text and a division by zero are all refused. Focus
    // stays in the field, and NumServings keeps its initial 1.
    for (const char* typed : {"0", "-1", "100000", "two", "1/0"}) {
        SCOPED_TRACE(typed);
        Enter(book, "servingsEdit", QString::fromLatin1(typed));
        EXPECT_EQ(prompts.LastText(), QStringLiteral("Invalid serving size"));
        EXPECT_EQ(QApplication::focusWidget(), Part<QLineEdit>(book, "servingsEdit"));
        EXPECT_DOUBLE_EQ(book.EditedRecipe()->Recepta->NumServings, 1);
        prompts.shown.clear();
    }

    // Typed but not left: Save, OK and closing check it all the same.
    TypeOnly(book, "servingsEdit", QStringLiteral("0"));
    Trigger(book, "saveAction");
    EXPECT_EQ(prompts.Texts(), QStringList({"Invalid serving size"}));
    EXPECT_EQ(book.Mode(), TFRBookForm::TMode::NewRecipe);
    prompts.shown.clear();
    TypeOnly(book, "servingsEdit", QStringLiteral("3"));
    // A name of only spaces counts as no name, the same trimming that turned " Soup " into "Soup".
    TypeOnly(book, "nameEdit", QStringLiteral("   "));
    Click(book, "okButton");
    EXPECT_EQ(prompts.Texts(), QStringList({"Recipe name is required!"}));
    EXPECT_EQ(book.Mode(), TFRBookForm::TMode::NewRecipe);
    EXPECT_TRUE(book.isVisible());
    prompts.shown.clear();
    book.reject(); // closing: save? Yes, but the name is refused and the book stays
    EXPECT_EQ(prompts.Texts(),
              QStringList({"Would you like to save the recipe before exiting?", "Recipe name is required!"}));
    EXPECT_TRUE(book.isVisible());
    // None of the refusals stored anything.
    EXPECT_TRUE(RecipeCategory().FList.empty());

    // Leaving the emptied name field says so too; a name makes it savable.
    prompts.shown.clear();
    // Enter with empty text clears the field and leaves it, which brings up the name message right
    // away.
    Enter(book, "nameEdit", QString());
    EXPECT_EQ(prompts.Texts(), QStringList({"Recipe name is required!"}));
    TypeOnly(book, "nameEdit", QStringLiteral("Pudding"));
    prompts.shown.clear();
    // Servings "3", typed earlier but never left, and the name "Pudding" now pass, so closing
    // saves and hides the book.
    book.reject();
    EXPECT_EQ(prompts.Texts(), QStringList({"Would you like to save the recipe before exiting?"}));
    EXPECT_FALSE(book.isVisible());
    const TFoodItem* pudding = Recipe(QStringLiteral("Pudding"));
    ASSERT_NE(pudding, nullptr);
    EXPECT_DOUBLE_EQ(pudding->Recepta->NumServings, 3);
    EXPECT_EQ(pudding->Recepta->ServingsStr, QStringLiteral("3"));
    EXPECT_EQ(RecipeRecords(), 1u);

    // A new recipe without ingredients goes without a question.
    TFRBookForm again;
    Show(again);
    Trigger(again, "newRecipeAction");
    prompts.shown.clear();
    // With no ingredients there is nothing to keep, so closing asks nothing and the single stored
    // recipe stays alone.
    again.reject();
    EXPECT_TRUE(prompts.shown.empty()) << prompts.LastText().toStdString();
    EXPECT_EQ(RecipeCategory().FList.size(), 1u);
}

TEST_F(RecipeBook, ClosingWhileARecipeIsEditedCanStayOrDiscardIt)
{
    TFRBookForm book;
    Show(book);
    Trigger(book, "newRecipeAction");
    AddIngredient(book, QStringLiteral("hundred"), QStringLiteral("Test food hundred"), QStringLiteral("2"));
    TypeOnly(book, "nameEdit", QStringLiteral("Pudding"));
    prompts.shown.clear();

    // Cancel on the save question keeps the book open with the new recipe and its one ingredient
    // intact.
    prompts.answers = {Prompt::Answer::Cancel};
    book.close();
    ASSERT_EQ(prompts.Texts(), QStringList({"Would you like to save the recipe before exiting?"}));
    EXPECT_EQ(prompts.shown[0].buttons, Prompt::Buttons::SaveDiscardCancel);
    EXPECT_TRUE(book.isVisible());
    EXPECT_EQ(book.Mode(), TFRBookForm::TMode::NewRecipe);
    ASSERT_NE(book.EditedRecipe(), nullptr);
    EXPECT_EQ(book.EditedRecipe()->Recepta->Ingredients.size(), 1u);

    // Discard closes the book without storing, so neither the list nor the file holds the recipe.
    prompts.answers = {Prompt::Answer::Discard};
    book.reject(); // Esc
    EXPECT_FALSE(book.isVisible());
    EXPECT_EQ(Recipe(QStringLiteral("Pudding")), nullptr);
    EXPECT_EQ(RecipeRecords(), 0u);
}

TEST_F(RecipeBook, EditingKeepsTheFrequentCopyCurrentRefusesTheRecipeItselfAndCopiesAreNewRecipes)
{
    // Soup is 1200 g over four servings, so 1200 kcal in all; Broth is 300 kcal.
    const TFoodItem& stored = StoreRecipe(QStringLiteral("Soup"), 1200, 4);
    StoreRecipe(QStringLiteral("Broth"), 300, 1);
    const int soupID = stored.Recepta->RID;
    CountFoodUse(TSFoodItem(stored)); // the user logged the soup once
    // The frequent entry is kept by pointer to watch it follow the edits below.
    TFrequentFood* frequent = FrequentFoods()[std::size_t(FindFrequentFood(stored))].get();

    TFRBookForm book;
    Show(book);
    QTableWidget& recipes = List(book, "recipeList");
    EXPECT_EQ(Column(recipes, 0), QStringList({"Soup", "Broth"}));
    // Sorting: energy ascending, the same column again descending; servings do not sort.
    emit recipes.horizontalHeader()->sectionClicked(5);
    EXPECT_EQ(Column(recipes, 0), QStringList({"Broth", "Soup"}));
    emit recipes.horizontalHeader()->sectionClicked(5);
    EXPECT_EQ(Column(recipes, 0), QStringList({"Soup", "Broth"}));
    emit recipes.horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(Column(recipes, 0), QStringList({"Soup", "Broth"}));
    // Searching the recipes, a trailing space changing nothing; Show All lists them all again.
    Search(book, QStringLiteral("bro "));
    EXPECT_EQ(Column(recipes, 0), QStringList({"Broth"}));
    Click(book, "showAllButton");
    // Show All also empties the search field.
    EXPECT_EQ(Part<QLineEdit>(book, "searchEdit")->text(), QString());
    EXPECT_EQ(recipes.rowCount(), 2);

    SelectRow(recipes, QStringLiteral("Soup"));
    Trigger(book, "editAction");
    EXPECT_EQ(book.Mode(), TFRBookForm::TMode::Edit);
    EXPECT_TRUE(Enabled(book, "saveAction"));
    EXPECT_TRUE(Part<QPushButton>(book, "okButton")->isVisible());
    EXPECT_EQ(Part<QLineEdit>(book, "nameEdit")->text(), QStringLiteral("Soup"));
    EXPECT_EQ(Part<QLineEdit>(book, "servingsEdit")->text(), QStringLiteral("4"));

    // The recipe itself cannot become its own ingredient.
    Part<QComboBox>(book, "categoryCombo")->setCurrentIndex(FoodTree().RecipeCategoryIndex() + 1);
    Search(book, QStringLiteral("soup"));
    SelectRow(List(book, "resultList"), QStringLiteral("Soup"));
    prompts.shown.clear();
    Trigger(book, "addIngredientAction");
    // Refused with a message; the recipe still has only its one ingredient.
    EXPECT_EQ(prompts.Texts(), QStringList({"You cannot add to a recipe its own ingredients!"}));
    EXPECT_EQ(List(book, "ingredientList").rowCount(), 1);

    // Renamed, 6 servings: the frequent copy follows, name, servings and energy.
    Enter(book, "nameEdit", QStringLiteral("Soup of the day"));
    Enter(book, "servingsEdit", QStringLiteral("6"));
    Click(book, "okButton"); // OK while editing saves and stays
    EXPECT_EQ(book.Mode(), TFRBookForm::TMode::Browse);
    EXPECT_TRUE(book.isVisible());
    const TFoodItem* renamed = Recipe(QStringLiteral("Soup of the day"));
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(renamed->Recepta->RID, soupID);
    EXPECT_EQ(RecipeCategory().FList.back().get(), renamed); // edited recipes move to the end
    EXPECT_EQ(frequent->Name, QStringLiteral("Soup of the day"));
    // The energy stays 1200 after going from four to six servings, because it is the whole
    // recipe's total.
    EXPECT_DOUBLE_EQ(frequent->Energy, 1200);
    EXPECT_DOUBLE_EQ(frequent->Recipe()->NumServings, 6);

    // Cancel leaves the stored recipe as it was.
    SelectRow(recipes, QStringLiteral("Soup of the day"));
    Trigger(book, "editAction");
    Enter(book, "nameEdit", QStringLiteral("Changed my mind"));
    // Cancel discards the rename, so only the stored name is found.
    Click(book, "cancelButton");
    EXPECT_EQ(book.Mode(), TFRBookForm::TMode::Browse);
    EXPECT_NE(Recipe(QStringLiteral("Soup of the day")), nullptr);
    EXPECT_EQ(Recipe(QStringLiteral("Changed my mind")), nullptr);

    // A copy may hold the recipe it came from; it is a recipe of its own.
    SelectRow(recipes, QStringLiteral("Soup of the day"));
    Trigger(book, "editCopyAction");
    EXPECT_EQ(book.Mode(), TFRBookForm::TMode::EditCopy);
    EXPECT_EQ(Part<QLineEdit>(book, "nameEdit")->text(), QStringLiteral("A copy of Soup of the day"));
    Part<QComboBox>(book, "categoryCombo")->setCurrentIndex(FoodTree().RecipeCategoryIndex() + 1);
    // The copy takes the recipe it came from as a second ingredient, one serving of it.
    AddIngredient(book, QStringLiteral("soup"), QStringLiteral("Soup of the day"), QStringLiteral("1"));
    EXPECT_EQ(List(book, "ingredientList").rowCount(), 2);
    Trigger(book, "saveAction");
    const TFoodItem* copy = Recipe(QStringLiteral("A copy of Soup of the day"));
    ASSERT_NE(copy, nullptr);
    // The copy gets its own RID, so it is stored apart from the original.
    EXPECT_NE(copy->Recepta->RID, soupID);
    EXPECT_DOUBLE_EQ(copy->Energy, 1400); // 1200 and one of the six servings
    EXPECT_DOUBLE_EQ(Recipe(QStringLiteral("Soup of the day"))->Energy, 1200);
    EXPECT_EQ(RecipeCategory().FList.size(), 3u);

    // Deleting asks, and leaves the frequent copy alone.
    SelectRow(recipes, QStringLiteral("Soup of the day"));
    prompts.shown.clear();
    // The No answer keeps the recipe, so three are still listed; the second delete is asked the
    // same question.
    prompts.answers = {Prompt::Answer::No};
    Trigger(book, "deleteAction");
    EXPECT_EQ(RecipeCategory().FList.size(), 3u);
    SelectRow(recipes, QStringLiteral("Soup of the day"));
    Trigger(book, "deleteAction");
    EXPECT_EQ(prompts.Texts(), QStringList({"Do you really want to delete Soup of the day?",
                                            "Do you really want to delete Soup of the day?"}));
    EXPECT_EQ(Recipe(QStringLiteral("Soup of the day")), nullptr);
    EXPECT_EQ(recipes.rowCount(), 2);
    // The frequent copy keeps the deleted recipe's name.
    EXPECT_EQ(frequent->Name, QStringLiteral("Soup of the day"));
    Click(book, "okButton");
    // After OK, the file holds the two recipes left: Broth and the copy.
    EXPECT_EQ(RecipeRecords(), 2u);
}

TEST_F(RecipeBook, DirectionsAreRichTextStoredAsMarkupPastedIngredientsAndPrinted)
{
    // A centred bold title paragraph, two bulleted paragraphs and a plain one with an italic word.
    const QString markup = QStringLiteral(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\qc\\b Soup\\b0\\par\\pard{\\pntext\\'B7\\tab}{\\*\\pn\\pnlvlblt}"
        "Heat\\par{\\pntext\\'B7\\tab}Stir\\par\\pard Serve \\i hot\\i0 .\\par}");
    StoreRecipe(QStringLiteral("Soup"), 1200, 4, markup);

    TFRBookForm book;
    Show(book);
    SelectRow(List(book, "recipeList"), QStringLiteral("Soup"));
    Trigger(book, "editAction");
    auto* editor = Part<TDirectionsEditor>(book, "directionsEdit");
    const QTextDocument& document = *editor->document();
    // Each paragraph becomes a block; both bulleted blocks share one text list, and the last has
    // none.
    ASSERT_EQ(document.blockCount(), 4);
    EXPECT_EQ(int(document.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask), int(Qt::AlignHCenter));
    EXPECT_EQ(document.begin().begin().fragment().charFormat().fontWeight(), int(QFont::Bold));
    EXPECT_NE(document.findBlockByNumber(1).textList(), nullptr);
    EXPECT_EQ(document.findBlockByNumber(1).textList(), document.findBlockByNumber(2).textList());
    EXPECT_EQ(document.findBlockByNumber(3).textList(), nullptr);

    // Pasting adds the ingredient line as a new last paragraph, which is why five paragraphs are
    // read back after saving.
    Trigger(book, "pasteIngredientsAction");
    EXPECT_EQ(document.lastBlock().text(), QStringLiteral("1200 grams   Test food hundred"));

    // Printed as "Recipe Instructions"; a printer that cannot be written to says so.
    QTemporaryDir folder;
    QPrinter pdf;
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(folder.filePath(QStringLiteral("recipe.pdf")));
    prompts.shown.clear();
    EXPECT_TRUE(book.PrintOn(pdf));
    EXPECT_EQ(pdf.docName(), QStringLiteral("Recipe Instructions"));
    // More than 500 bytes shows that a real PDF was written, not an empty file.
    EXPECT_GT(QFileInfo(folder.filePath(QStringLiteral("recipe.pdf"))).size(), 500);
    QPrinter unreachable;
    unreachable.setOutputFormat(QPrinter::PdfFormat);
    unreachable.setOutputFileName(folder.filePath(QStringLiteral("missing/folder/recipe.pdf")));
    // A folder that does not exist makes PrintOn return false and show an error message.
    EXPECT_FALSE(book.PrintOn(unreachable));
    EXPECT_EQ(prompts.Texts(), QStringList({"There was an error trying to print the recipe instructions!"}));

    Trigger(book, "saveAction");
    const QString saved = RecipeCategory().FList.back()->Recepta->Description;
    // Parsing the saved markup again checks that alignment, bullets, bold and italic survived the
    // save.
    const TDirections read = DirectionsFromRtf(saved);
    ASSERT_EQ(read.size(), 5u) << saved.toStdString();
    EXPECT_EQ(read[0].Align, TDirectionsAlign::Center);
    EXPECT_TRUE(read[0].Runs.at(0).Bold);
    EXPECT_TRUE(read[1].Bullet && read[2].Bullet && !read[3].Bullet);
    EXPECT_EQ(read[3].PlainText(), QStringLiteral("Serve hot."));
    EXPECT_TRUE(read[3].Runs.at(1).Italic);
    EXPECT_EQ(read[4].PlainText(), QStringLiteral("1200 grams   Test food hundred"));

    // In browse mode the chosen recipe's directions print.
    SelectRow(List(book, "recipeList"), QStringLiteral("Soup"));
    QPrinter again;
    again.setOutputFormat(QPrinter::PdfFormat);
    again.setOutputFileName(folder.filePath(QStringLiteral("again.pdf")));
    EXPECT_TRUE(book.PrintOn(again));
}

TEST_F(RecipeBook, KilojoulesInTheListsAndTheEnergyField)
{
    // Set before storing and opening, so every energy field is shown in kilojoules.
    AppConfigurator().SetEnergySystem(eKJ);
    StoreRecipe(QStringLiteral("Soup"), 1200, 4);
    TFRBookForm book;
    Show(book);
    EXPECT_EQ(List(book, "recipeList").horizontalHeaderItem(5)->text(), QStringLiteral("Kj"));
    // 1200 kcal times 4.184 gives 5020.8 kJ, in the list, the energy field and the ingredient row
    // alike.
    EXPECT_EQ(Row(List(book, "recipeList"), 0).last(), QStringLiteral("5020.8"));
    SelectRow(List(book, "recipeList"), QStringLiteral("Soup"));
    Trigger(book, "editAction");
    // The label reads "Energy:" instead of "Calories:" when kilojoules are in use.
    EXPECT_EQ(Part<QLabel>(book, "energyLabel")->text(), QStringLiteral("Energy:"));
    EXPECT_EQ(Part<QLineEdit>(book, "energyEdit")->text(), QStringLiteral("5020.8"));
    EXPECT_EQ(Row(List(book, "ingredientList"), 0).last(), QStringLiteral("5020.8"));
}

TEST(DirectionsEditor, AClickOnAnAddressAnnouncesIt)
{
    TDirectionsEditor editor;
    editor.resize(400, 200);
    editor.show();
    editor.setPlainText(QStringLiteral("Video: www.example.com/soup, then stir"));
    QSignalSpy clicked(&editor, &TDirectionsEditor::LinkClicked);
    // Puts a cursor two characters into the word and takes its rectangle's centre, so the click
    // lands on that word.
    const auto pointAt = [&editor](const QString& word) {
        QTextCursor cursor(editor.document());
        cursor.setPosition(int(editor.toPlainText().indexOf(word)) + 2);
        return editor.cursorRect(cursor).center();
    };
    QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, pointAt(QStringLiteral("stir")));
    // A click on a plain word sends no signal.
    EXPECT_EQ(clicked.count(), 0);
    QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, pointAt(QStringLiteral("example")));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0][0].toUrl(), QUrl(QStringLiteral("http://www.example.com/soup")));
}

TEST_F(RecipeBook, TheMainWindowsActionOpensTheBookOrSaysWhyItCannot)
{
    const TScreenOpener open = ScreenOpenerFor(QStringLiteral("RecipeAction"));
    ASSERT_TRUE(open);
    bool shown = false;
    WhenShown<TFRBookForm>([&shown](TFRBookForm& book) {
        shown = true;
        EXPECT_EQ(HelpNumberOf(&book), 35);
        Click(book, "okButton");
    });
    // No parent is passed; once OK closes the book, the recipe file is closed again.
    open(nullptr, DayNumber::ToDate(kToday));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(IsRecipeFileOpen());

    // A file of another kind in the recipe file's place: a message, no book, the file kept.
    const QString file = data + QStringLiteral("RBOX.DAT");
    QFile::remove(file);
    {
        // Makes a file of another kind where the recipe file belongs.
        XMLDB other(file, 394857); // a food log file
        other.Destroy();
    }
    // The bytes are read before the open attempt, to compare after it.
    const QByteArray before = [&file] {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    prompts.shown.clear();
    open(nullptr, DayNumber::ToDate(kToday));
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, Prompt::Kind::Error);
    EXPECT_TRUE(prompts.LastText().startsWith(QStringLiteral("The recipe book cannot be opened."))) << prompts.LastText().toStdString();
    EXPECT_FALSE(IsRecipeFileOpen());
    QFile after(file);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    // A failed open leaves the foreign file byte for byte as it was.
    EXPECT_EQ(after.readAll(), before);
}

TEST(DirectionsEditor, FormattingCommandsReachTheStoredMarkup)
{
    TDirectionsEditor editor;
    // Three lines become three paragraphs.
    editor.SetDescription(QStringLiteral("Mix\nBake\nServe"));
    // Selects a whole paragraph, from its start to its end, as the target of the next command.
    const auto select = [&editor](int paragraph) {
        QTextCursor cursor(editor.document()->findBlockByNumber(paragraph));
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        editor.setTextCursor(cursor);
    };
    select(0);
    editor.ToggleBullets();
    select(1);
    editor.ToggleBullets();
    editor.ToggleItalic();
    select(2);
    editor.Align(Qt::AlignRight);
    editor.ToggleUnderline();
    editor.ToggleBold();
    TDirections read = DirectionsFromRtf(editor.Description());
    ASSERT_EQ(read.size(), 3u);
    EXPECT_TRUE(read[0].Bullet && read[1].Bullet && !read[2].Bullet);
    EXPECT_TRUE(read[1].Runs.at(0).Italic);
    EXPECT_EQ(read[2].Align, TDirectionsAlign::Right);
    // "Serve" carries the bold and underline that were toggled, but no italic.
    EXPECT_EQ(read[2].Runs.at(0), (TDirectionsRun{QStringLiteral("Serve"), true, false, true}));

    // Bullets and bold off again.
    select(0);
    editor.ToggleBullets();
    select(2);
    editor.ToggleBold();
    read = DirectionsFromRtf(editor.Description());
    EXPECT_FALSE(read[0].Bullet);
    EXPECT_TRUE(read[1].Bullet);
    EXPECT_FALSE(read[2].Runs.at(0).Bold);
}

TEST_F(RecipeBook, KeysFindAddEditAndDeleteIngredients)
{
    TFRBookForm book;
    Show(book);
    Trigger(book, "newRecipeAction");
    auto* search = Part<QLineEdit>(book, "searchEdit");
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("cheese"));
    QTest::keyClick(search, Qt::Key_Return); // Find, not OK
    EXPECT_EQ(book.Mode(), TFRBookForm::TMode::NewRecipe);
    QTableWidget& results = List(book, "resultList");
    // The search gives two cheeses; the second is picked.
    EXPECT_EQ(Column(results, 0), QStringList({"Cheese, cheddar", "Cheese, cottage"}));
    results.selectRow(1);
    WhenShown<TFLogIngr>([](TFLogIngr& dialog) {
        EXPECT_EQ(Part<QLineEdit>(dialog, "quantityEdit")->text(), QStringLiteral("1")); // its first measure
        Click(dialog, "okButton");
    });
    // Return on the results opens the ingredient dialog; the book is made active again afterwards.
    QTest::keyClick(&results, Qt::Key_Return);
    QApplication::setActiveWindow(&book);
    QTableWidget& ingredients = List(book, "ingredientList");
    ASSERT_EQ(ingredients.rowCount(), 1);
    EXPECT_EQ(Row(ingredients, 0).mid(0, 2), QStringList({"Cheese, cottage", "1 cup"}));

    // Enter on an ingredient changes its quantity; Cancel there changes nothing.
    ingredients.selectRow(0);
    WhenShown<TFLogIngr>([](TFLogIngr& dialog) {
        auto* field = Part<QLineEdit>(dialog, "quantityEdit");
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("1 1/2"));
        Click(dialog, "okButton");
    });
    // Return on an ingredient opens the quantity dialog again; OK stores "1 1/2".
    QTest::keyClick(&ingredients, Qt::Key_Return);
    EXPECT_EQ(Row(ingredients, 0)[1], QStringLiteral("1 1/2 cup"));
    ingredients.selectRow(0);
    // Cancel leaves the quantity as it was.
    WhenShown<TFLogIngr>([](TFLogIngr& dialog) { Click(dialog, "cancelButton"); });
    QTest::keyClick(&ingredients, Qt::Key_Return);
    EXPECT_EQ(Row(ingredients, 0)[1], QStringLiteral("1 1/2 cup"));

    // Del removes it without asking; the recipe can no longer be saved.
    ingredients.selectRow(0);
    prompts.shown.clear();
    QTest::keyClick(&ingredients, Qt::Key_Delete);
    EXPECT_EQ(ingredients.rowCount(), 0);
    EXPECT_TRUE(prompts.shown.empty());
    // With no ingredient left, Save is disabled and OK is hidden again.
    EXPECT_FALSE(Enabled(book, "saveAction"));
    EXPECT_FALSE(Part<QPushButton>(book, "okButton")->isVisible());
}
