// The food editor and the food weights library: what they refuse and with which message,
// portion values against stored values, the measure grids, and what OK and Cancel leave in
// "UA.DAT", the food tree and "FW.DAT".
#include "FoodLogFixture.h"

#include "nutrition/FoodSearch.h"
#include "nutrition/FoodWeights.h"
#include "nutrition/UserFoods.h"
#include "nutrition/ui/FAddEditFood.h"
#include "nutrition/ui/FFoodLogForm.h"
#include "nutrition/ui/FFoodWeights.h"
#include "shell/ui/MyGrid.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

class FoodEditor : public FoodLogFixture {
protected:
    // Activating the dialog matters because a widget in an inactive window does not get keyboard
    // focus, so the later focus checks and key clicks would have no target.
    static void Show(QDialog& dialog)
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
    }

    // Types into a field and presses Enter, which takes the value as leaving the field does.
    static void Enter(const QDialog& dialog, const char* field, const QString& text)
    {
        // Clearing with select-all and Backspace keeps the whole edit on the key-event path a
        // person uses, so the editor's own handling of typed text runs rather than a programmatic
        // setText.
        auto* edit = Part<QLineEdit>(dialog, field);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    static QString Text(const QDialog& dialog, const char* field) { return Part<QLineEdit>(dialog, field)->text(); }

    // Types into a grid cell as a person would: the first key opens the cell's editor.
    static void TypeCell(QTableWidget& grid, int row, int column, const QString& text)
    {
        // Selecting the cell and processing events first lets the grid hold focus before the first
        // key arrives, so that key opens the cell's editor.
        grid.setCurrentCell(row, column);
        grid.setFocus();
        QApplication::processEvents();
        // Each key goes to whatever widget has focus at that moment: the grid for the first key,
        // then the cell editor it opened. The grid is the fallback when nothing has focus.
        for (const QChar ch : text) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : &grid, ch.toLatin1());
        }
        QWidget* focus = QApplication::focusWidget();
        // Return commits the cell editor, and the last processEvents lets the commit reach the
        // grid before the caller reads the cell back.
        QTest::keyClick(focus ? focus : &grid, Qt::Key_Return);
        QApplication::processEvents();
    }

    static QString Cell(const QTableWidget& grid, int row, int column)
    {
        // A cell that was never filled has no item, so it reads as an empty string rather than
        // failing.
        return grid.item(row, column) ? grid.item(row, column)->text() : QString();
    }

    static TUserFood* UserFood(const QString& name)
    {
        // The search is linear and matches the exact name, so a caller must pass the trimmed name
        // that was stored. Each entry of the user category is cast to TUserFood without a check,
        // and null means no match.
        for (const auto& food : UserFoodCategory().FList)
            if (food->Name == name)
                return static_cast<TUserFood*>(food.get());
        return nullptr;
    }
};

// Values typed for a 50 g portion are stored per 100 g, so each one doubles: protein 10 becomes
// 20, energy 200 becomes 400, and the saturated fat and sodium amounts shown (5 and 240) become 10
// and 480.
TEST_F(FoodEditor, PortionValuesAreStoredPer100GramsAndShownAgainForThePortion)
{
    TFAddEditFood editor;
    Show(editor);
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("New Food"));
    EXPECT_EQ(Text(editor, "nameEdit"), QStringLiteral("A new food"));
    EXPECT_EQ(Part<QComboBox>(editor, "categoryCombo")->currentText(), QStringLiteral("User-Added Foods"));
    // The category list offers no "Recipes" entry, so a food made here cannot be filed with the
    // recipes.
    EXPECT_EQ(Part<QComboBox>(editor, "categoryCombo")->findText(QStringLiteral("Recipes")), -1);
    // The leading and trailing spaces are trimmed away, and the food is then found as "Protein
    // bar".
    Enter(editor, "nameEdit", QStringLiteral("  Protein bar "));
    Enter(editor, "portionEdit", QStringLiteral("50"));
    Enter(editor, "proteinEdit", QStringLiteral("10"));
    Enter(editor, "fatEdit", QStringLiteral("8"));
    Enter(editor, "carbEdit", QStringLiteral("20"));
    Enter(editor, "energyEdit", QStringLiteral("200"));
    Enter(editor, "saturatedFatEdit", QStringLiteral("25%"));
    EXPECT_EQ(Text(editor, "saturatedFatEdit"), QStringLiteral("5")); // a "%" entry shows its amount
    Enter(editor, "sodiumEdit", QStringLiteral("10%"));
    EXPECT_EQ(Text(editor, "sodiumEdit"), QStringLiteral("240"));
    // The failure message streams the last prompt, so an unexpected refusal shows its own text.
    EXPECT_TRUE(prompts.shown.empty()) << prompts.LastText().toStdString();
    Part<QPushButton>(editor, "okButton")->click();
    ASSERT_EQ(editor.result(), QDialog::Accepted) << prompts.LastText().toStdString();

    TUserFood* bar = UserFood(QStringLiteral("Protein bar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_DOUBLE_EQ(bar->Proteins, 20);
    EXPECT_DOUBLE_EQ(bar->Energy, 400);
    EXPECT_DOUBLE_EQ(bar->EN[ENSaturatedFats], 10);
    EXPECT_DOUBLE_EQ(bar->EN[ENSodium], 480);
    EXPECT_DOUBLE_EQ(bar->ServingSize, 50);
    // No measure was entered, so the food gets a single grams row of 100 g.
    EXPECT_EQ(bar->Weights, TWeightList({{QStringLiteral("grams"), 100, 100}}));
    EXPECT_GE(bar->FID, 10);

    // What was stored is what the tree holds.
    const auto stored = LoadUserFoods(data);
    ASSERT_EQ(stored->FList.size(), 1u);
    const auto& read = static_cast<const TUserFood&>(*stored->FList[0]);
    EXPECT_EQ(read.Name, QStringLiteral("Protein bar"));
    EXPECT_DOUBLE_EQ(read.Proteins, 20);
    EXPECT_DOUBLE_EQ(read.ServingSize, 50);
    EXPECT_EQ(read.CategoryID, FoodTree().UserFoodCategoryIndex());

    // Reopening shows the portion's values; Cancel leaves the food as it was.
    {
        // Opening with an existing food converts the stored values back to the portion: 20 g per
        // 100 g at 50 g gives 10.
        TFAddEditFood again(*bar);
        Show(again);
        EXPECT_EQ(again.windowTitle(), QStringLiteral("Editing Protein bar"));
        EXPECT_EQ(Text(again, "portionEdit"), QStringLiteral("50"));
        EXPECT_EQ(Text(again, "proteinEdit"), QStringLiteral("10"));
        Enter(again, "proteinEdit", QStringLiteral("15"));
        Enter(again, "nameEdit", QStringLiteral("Changed"));
        // The grid edit and the field edits all happen before Cancel, so the checks below show
        // that Cancel also undoes a measure change, not only field changes.
        TypeCell(*Part<TMyGrid>(again, "measureGrid"), 0, 0, QStringLiteral("3"));
        Part<QPushButton>(again, "cancelButton")->click();
    }
    EXPECT_EQ(bar->Name, QStringLiteral("Protein bar"));
    EXPECT_DOUBLE_EQ(bar->Proteins, 20);
    EXPECT_DOUBLE_EQ(bar->Energy, 400);
    EXPECT_EQ(bar->Weights, TWeightList({{QStringLiteral("grams"), 100, 100}}));
}

TEST_F(FoodEditor, EveryRefusalSaysWhyAndKeepsTheField)
{
    // Each case names a field, what is typed into it, and the one message that refusal must show.
    const struct {
        const char* Field;
        const char* Typed;
        const char* Message;
    } cases[] = {
        {"nameEdit", "   ", "Food name is required!"},
        {"proteinEdit", "-1", "Invalid protein grams"},
        {"fatEdit", "x", "Invalid fat grams"},
        {"carbEdit", "", "Invalid carb grams"},
        {"alcoholEdit", "-0.5", "Invalid alcohol grams"},
        {"fiberEdit", "1/2", "Invalid fiber grams"},
        {"energyEdit", "lots", "Invalid number of calories specified"},
        {"saturatedFatEdit", "-1%", "Invalid saturated fats grams"},
        {"saturatedFatEdit", "5", "Error: the amount of Saturated Fats must be lower than the amount of Total Fats"},
        {"saturatedFatEdit", "25%", "Error: the amount of Saturated Fats must be lower than the amount of Total Fats"},
        {"sugarsEdit", "10%", "You have entered an invalid amount of Sugar grams"},
        {"sugarsEdit", "7", "Error: the amount of Total Sugars must be lower than the amount of Total Carbs"},
        {"cholesterolEdit", "a%", "You have entered an invalid amount of Cholesterol miligrams"},
        {"sodiumEdit", "-3", "You have entered an invalid amount of Sodium miligrams"},
        {"calciumEdit", "x", "You have entered an invalid amount of Calcium miligrams"},
        {"potassiumEdit", "%", "You have entered an invalid amount of Potassium miligrams"},
        {"portionEdit", "0", "Invalid Number Supplied For Portion Size"},
        {"barcodeEdit", "1234567", "A barcode is 8 to 14 digits (EAN-8, UPC, EAN-13 or GTIN-14)."},
        {"barcodeEdit", "00000000", "A barcode is 8 to 14 digits (EAN-8, UPC, EAN-13 or GTIN-14)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Field) + " '" + c.Typed + "'");
        TFAddEditFood editor;
        Show(editor);
        // Fat 4 and carbs 6 are set first, so the limit cases have something to compare against:
        // saturated fat 5 and sugars 7 each go just over.
        Enter(editor, "fatEdit", QStringLiteral("4"));
        Enter(editor, "carbEdit", QStringLiteral("6"));
        // Earlier prompts are cleared, so only the message for the case's own entry is compared.
        prompts.shown.clear();
        Enter(editor, c.Field, QString::fromLatin1(c.Typed));
        EXPECT_EQ(prompts.Texts(), QStringList({QString::fromLatin1(c.Message)}));
        // After a refusal the focus stays on the refused field, so the person can correct it at
        // once.
        EXPECT_EQ(QApplication::focusWidget(), Part<QLineEdit>(editor, c.Field));
        // The food model keeps its earlier values after a refusal. Even the "x" typed into fat
        // leaves the 4 g that was already accepted.
        EXPECT_DOUBLE_EQ(editor.Food().EN[ENSaturatedFats], 0);
        EXPECT_DOUBLE_EQ(editor.Food().Fats, 4);
        Part<QPushButton>(editor, "cancelButton")->click();
    }
    // Every case ended with Cancel, so no food may have been stored.
    EXPECT_TRUE(UserFoodCategory().FList.empty());
}

TEST_F(FoodEditor, LimitsAreCheckedAgainOnOkAndEnergyNeedsASource)
{
    TFAddEditFood editor;
    Show(editor);
    Enter(editor, "fatEdit", QStringLiteral("4"));
    Enter(editor, "saturatedFatEdit", QStringLiteral("3"));
    Enter(editor, "carbEdit", QStringLiteral("10"));
    Enter(editor, "sugarsEdit", QStringLiteral("9"));
    // Lowering fat afterwards must not slip a saturated fat above it into the file.
    Enter(editor, "fatEdit", QStringLiteral("2"));
    EXPECT_TRUE(prompts.shown.empty());
    // OK refuses, puts focus on the saturated fat field and leaves the dialog open for correction.
    Part<QPushButton>(editor, "okButton")->click();
    EXPECT_EQ(prompts.LastText(),
              QStringLiteral("Error: the amount of Saturated Fats must be lower than the amount of Total Fats"));
    EXPECT_EQ(QApplication::focusWidget(), Part<QLineEdit>(editor, "saturatedFatEdit"));
    EXPECT_TRUE(editor.isVisible());
    Enter(editor, "saturatedFatEdit", QStringLiteral("1"));
    // Carbs of 5 are now below the 9 g of sugars already entered, so the second OK trips the
    // sugars check instead.
    Enter(editor, "carbEdit", QStringLiteral("5"));
    Part<QPushButton>(editor, "okButton")->click();
    EXPECT_EQ(prompts.LastText(),
              QStringLiteral("Error: the amount of Total Sugars must be lower than the amount of Total Carbs"));
    EXPECT_TRUE(editor.isVisible());
    EXPECT_TRUE(UserFoodCategory().FList.empty());

    // Energy alone cannot be saved; everything zero can.
    TFAddEditFood empty;
    Show(empty);
    // Energy of 50 with protein, fat, carbs and alcohol all zero has no source, which is refused.
    // With energy at zero, an all-zero food is accepted.
    Enter(empty, "energyEdit", QStringLiteral("50"));
    prompts.shown.clear();
    Part<QPushButton>(empty, "okButton")->click();
    EXPECT_EQ(prompts.Texts(), QStringList({QStringLiteral(
                                   "You cannot save a food that has calories but has no carbs, fats, protein and alcohol. ")}));
    EXPECT_TRUE(empty.isVisible());
    Enter(empty, "energyEdit", QStringLiteral("0"));
    Part<QPushButton>(empty, "okButton")->click();
    EXPECT_EQ(empty.result(), QDialog::Accepted);
    EXPECT_EQ(UserFoodCategory().FList.size(), 1u);
}

TEST_F(FoodEditor, OkAfterAFailedSaveSavesOnceTheDiskTakesItAgain)
{
    // A folder where the commit's temporary file goes makes the write of "UA.DAT" fail.
    const QString blocker = QDir(data).filePath(QStringLiteral("UAtmp"));
    ASSERT_TRUE(QDir().mkpath(blocker));
    TFAddEditFood editor;
    Show(editor);
    Enter(editor, "nameEdit", QStringLiteral("Flapjack"));
    Part<QPushButton>(editor, "okButton")->click();
    // The failed save shows exactly one prompt, keeps the editor open and leaves the tree without
    // the food, so a retry does not add a second copy.
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_TRUE(prompts.LastText().startsWith(QStringLiteral("Flapjack could not be saved.\n\n")));
    EXPECT_TRUE(editor.isVisible());
    EXPECT_TRUE(UserFoodCategory().FList.empty());

    ASSERT_TRUE(QDir(blocker).removeRecursively());
    // The same editor retried after the folder is gone saves with no further prompt (the count
    // stays 1), puts the food in the tree and writes exactly one food to disk.
    Part<QPushButton>(editor, "okButton")->click();
    ASSERT_EQ(editor.result(), QDialog::Accepted) << prompts.LastText().toStdString();
    EXPECT_EQ(prompts.shown.size(), 1u);
    ASSERT_NE(UserFood(QStringLiteral("Flapjack")), nullptr);
    EXPECT_EQ(LoadUserFoods(data)->FList.size(), 1u);
}

TEST_F(FoodEditor, ClosedWithTypedFieldsItAsksSaveDiscardOrCancel)
{
    // Each row gives the answer queued for the "Save changes?" question, whether the editor must
    // stay open, and whether the food must end up stored.
    const struct {
        Prompt::Answer Answer;
        bool StaysOpen;
        bool Saved;
    } answers[] = {
        {Prompt::Answer::Cancel, true, false},
        {Prompt::Answer::Discard, false, false},
        {Prompt::Answer::Save, false, true},
    };
    {
        TFAddEditFood untouched;
        Show(untouched);
        // Nothing was typed, so no question is asked and the dialog just closes.
        untouched.reject(); // Esc on an untouched editor closes it without a word
        EXPECT_TRUE(prompts.shown.empty());
        EXPECT_FALSE(untouched.isVisible());
    }
    for (const auto& a : answers) {
        TFAddEditFood editor;
        Show(editor);
        Enter(editor, "nameEdit", QStringLiteral("Flapjack"));
        prompts.shown.clear();
        prompts.answers = {a.Answer};
        editor.reject();
        ASSERT_EQ(prompts.shown.size(), 1u);
        EXPECT_EQ(prompts.LastText(), "Save changes?");
        // The question offers three choices, Save, Discard and Cancel, and each answer in the
        // table is checked against them.
        EXPECT_EQ(prompts.shown[0].buttons, Prompt::Buttons::SaveDiscardCancel);
        EXPECT_EQ(editor.isVisible(), a.StaysOpen) << int(a.Answer);
        EXPECT_EQ(UserFood(QStringLiteral("Flapjack")) != nullptr, a.Saved) << int(a.Answer);
    }
}

TEST_F(FoodEditor, EnergyUnitChoiceRereadsTheNumber)
{
    // With the kilojoule system chosen, the energy unit list starts on "kj".
    AppConfigurator().SetEnergySystem(eKJ);
    TFAddEditFood editor;
    Show(editor);
    auto* unit = Part<QComboBox>(editor, "energyUnitCombo");
    EXPECT_EQ(unit->currentText(), QStringLiteral("kj"));
    Enter(editor, "proteinEdit", QStringLiteral("10"));
    Enter(editor, "energyEdit", QStringLiteral("100"));
    // 100 kJ is kept as about 23.9 kcal (100 / 4.184), while the field still shows the typed 100.
    EXPECT_NEAR(editor.Food().Energy, 23.9, 0.01);
    EXPECT_EQ(Text(editor, "energyEdit"), QStringLiteral("100"));
    // Picking the other unit reads the same typed number again in that unit, so Energy becomes 100
    // and the text is left alone.
    unit->setCurrentIndex(0);
    EXPECT_DOUBLE_EQ(editor.Food().Energy, 100);
    EXPECT_EQ(Text(editor, "energyEdit"), QStringLiteral("100"));
    Part<QPushButton>(editor, "cancelButton")->click();
}

TEST_F(FoodEditor, MeasureGridRowsNewCopyDeleteRescaleAndCheck)
{
    TFAddEditFood editor;
    Show(editor);
    auto* grid = Part<TMyGrid>(editor, "measureGrid");
    auto* library = Part<TMyGrid>(editor, "libraryGrid");
    // The measure grid has a fixed 20 rows. Empty rows are filled and cleared rather than added or
    // removed.
    EXPECT_EQ(grid->rowCount(), 20);
    ASSERT_GT(library->rowCount(), 1);

    // "Copy <<" fills the first empty row with the library's selected row.
    library->setCurrentCell(1, 0);
    Part<QPushButton>(editor, "copyMeasureButton")->click();
    EXPECT_EQ(Cell(*grid, 0, 1), Cell(*library, 1, 1));
    EXPECT_EQ(grid->currentRow(), 0);

    // "New" takes the next empty row with a placeholder unit and no grams, which OK asks for.
    Part<QPushButton>(editor, "newMeasureButton")->click();
    EXPECT_EQ(QStringList({Cell(*grid, 1, 0), Cell(*grid, 1, 1), Cell(*grid, 1, 2)}),
              QStringList({"1", "unit", ""}));
    EXPECT_EQ(grid->currentColumn(), 1);
    // OK with an empty grams cell is refused, and the selection moves to that row's grams column.
    Part<QPushButton>(editor, "okButton")->click();
    EXPECT_EQ(prompts.LastText(), QStringLiteral("Enter a valid number of grams for the food serving!"));
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 2);

    // A changed amount rescales its grams: 1 cup of 240 g becomes 2 cups of 480 g.
    TypeCell(*grid, 1, 1, QStringLiteral("cup"));
    TypeCell(*grid, 1, 2, QStringLiteral("240"));
    // Grams are scaled by the change in amount: 240 g × 2 / 1 = 480 g.
    TypeCell(*grid, 1, 0, QStringLiteral("2"));
    EXPECT_EQ(Cell(*grid, 1, 2), QStringLiteral("480"));

    // Delete asks with the row's texts; No keeps it. Up swaps.
    grid->setCurrentCell(1, 0);
    // The No answer is queued for the delete question. Later questions with no queued answer go
    // ahead, as the "Yes" note shows.
    prompts.answers = {Prompt::Answer::No};
    Part<QPushButton>(editor, "deleteMeasureButton")->click();
    // The question lists the row's amount, unit and grams, separated by "\r" and tabs.
    EXPECT_EQ(prompts.LastText(), QStringLiteral("Do you really want to delete the selected\rAmount: \t2\rUnit: \t\tcup\rGrams: \t\t480"));
    // Up swaps the cup row above the copied library row, and the current row follows it to 0.
    Part<QPushButton>(editor, "upMeasureButton")->click();
    EXPECT_EQ(Cell(*grid, 0, 1), QStringLiteral("cup"));
    EXPECT_EQ(grid->currentRow(), 0);
    grid->setCurrentCell(1, 0);
    const QString copied = Cell(*grid, 1, 1);
    Part<QPushButton>(editor, "deleteMeasureButton")->click(); // Yes
    // Deleting clears the row's cells, so the grid keeps its 20 rows.
    EXPECT_EQ(grid->rowCount(), 20);
    EXPECT_TRUE(Cell(*grid, 1, 1).isEmpty());

    Enter(editor, "nameEdit", QStringLiteral("Soup"));
    Part<QPushButton>(editor, "okButton")->click();
    ASSERT_EQ(editor.result(), QDialog::Accepted) << prompts.LastText().toStdString();
    // Only the cup row is saved. Cleared rows are skipped, and no grams row is added when a
    // measure exists.
    EXPECT_EQ(UserFood(QStringLiteral("Soup"))->Weights, TWeightList({{QStringLiteral("cup"), 2, 480}}));
    EXPECT_FALSE(copied.isEmpty());
}

TEST_F(FoodEditor, FoodLogScreenEditsUserFoodsAndCopiesOfAnyFood)
{
    TFFoodLogForm form(kToday);
    form.show();
    const auto list = Part<QTableView>(form, "foodList");
    // The lambda runs a search and selects each list row whose first column is the name, so the
    // row of the last exact match ends up selected.
    const auto select = [&](const QString& search, const QString& name) {
        Part<QLineEdit>(form, "searchEdit")->setText(search);
        Part<QPushButton>(form, "findButton")->click();
        const QAbstractItemModel& model = *list->model();
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.index(row, 0).data().toString() == name)
                list->selectRow(row);
    };
    ASSERT_TRUE(Part<QAction>(form, "newFoodAction")->isEnabled());

    // "Edit a Copy" then Cancel leaves nothing behind.
    select(QStringLiteral("bagels"), QStringLiteral("Bagels, plain"));
    // For a database food only "Edit a Copy" is offered. "Edit Food" is for user foods.
    ASSERT_TRUE(Part<QAction>(form, "editFoodCopyAction")->isEnabled());
    EXPECT_FALSE(Part<QAction>(form, "editFoodAction")->isEnabled());
    QString title;
    // The handler given to WhenShown acts on the editor the action opens, because that editor runs
    // modally inside trigger().
    WhenShown<TFAddEditFood>([&title](TFAddEditFood& editor) {
        title = editor.windowTitle();
        editor.reject();
    });
    Part<QAction>(form, "editFoodCopyAction")->trigger();
    // The copy is titled from its "A Copy of" name, and a rejected copy is neither added to the
    // tree nor written to disk.
    EXPECT_EQ(title, QStringLiteral("Editing A Copy of Bagels, plain"));
    EXPECT_TRUE(UserFoodCategory().FList.empty());
    EXPECT_TRUE(LoadUserFoods(data)->FList.empty());

    // With OK the copy is stored, filed under the database food's category, per 100 g as before.
    select(QStringLiteral("bagels"), QStringLiteral("Bagels, plain"));
    WhenShown<TFAddEditFood>([](TFAddEditFood& editor) { Part<QPushButton>(editor, "okButton")->click(); });
    Part<QAction>(form, "editFoodCopyAction")->trigger();
    TUserFood* copy = UserFood(QStringLiteral("A Copy of Bagels, plain"));
    ASSERT_NE(copy, nullptr);
    // The copy keeps category 0, which is the database food's category, rather than going under
    // the user category.
    EXPECT_EQ(copy->CategoryID, 0);
    // The copy's energy and weights match the database food's values per 100 g, because nothing
    // was converted through a portion.
    EXPECT_DOUBLE_EQ(copy->Energy, 257);
    EXPECT_EQ(copy->Weights, DatabaseFood(QStringLiteral("Bagels, plain")).Weights);

    // "Edit Food" on the copy; a frequent copy of it follows the edit.
    select(QStringLiteral("copy"), QStringLiteral("A Copy of Bagels, plain"));
    // Counting a use of the copy puts it among the frequent foods, so the edit below can be
    // checked against that list.
    auto hit = std::make_unique<TSFoodItem>(*copy);
    CountFoodUse(*hit);
    ASSERT_TRUE(Part<QAction>(form, "editFoodAction")->isEnabled());
    WhenShown<TFAddEditFood>([](TFAddEditFood& editor) {
        Enter(editor, "energyEdit", QStringLiteral("300"));
        Part<QPushButton>(editor, "okButton")->click();
    });
    Part<QAction>(form, "editFoodAction")->trigger();
    EXPECT_DOUBLE_EQ(copy->Energy, 300);
    const int frequent = FindFrequentFood(*copy);
    ASSERT_GE(frequent, 0);
    // The frequent entry is found again by the copy, and it shows the new energy of 300.
    EXPECT_DOUBLE_EQ(FrequentFoods()[std::size_t(frequent)]->Energy, 300);
    // Closing the log form asks a question, and it is answered No.
    prompts.answers = {Prompt::Answer::No};
    form.reject();
}

TEST_F(FoodEditor, TheBarcodeIsShownEditedStoredAndFoundAndCancelRestoresIt)
{
    TFAddEditFood editor;
    Show(editor);
    EXPECT_EQ(Text(editor, "barcodeEdit"), QString());
    Enter(editor, "nameEdit", QStringLiteral("Rye crispbread"));
    Enter(editor, "carbEdit", QStringLiteral("70"));
    Enter(editor, "energyEdit", QStringLiteral("330"));
    // Only digits go in, at most fourteen; a scanner's Enter takes them.
    Enter(editor, "barcodeEdit", QStringLiteral("73 1x0-036000291452999"));
    EXPECT_EQ(Text(editor, "barcodeEdit"), QStringLiteral("73100360002914"));
    // A 12-digit UPC is accepted without a prompt.
    Enter(editor, "barcodeEdit", QStringLiteral("036000291452"));
    EXPECT_TRUE(prompts.shown.empty()) << prompts.LastText().toStdString();
    Part<QPushButton>(editor, "okButton")->click();
    ASSERT_EQ(editor.result(), QDialog::Accepted) << prompts.LastText().toStdString();
    TUserFood* crispbread = UserFood(QStringLiteral("Rye crispbread"));
    ASSERT_NE(crispbread, nullptr);
    EXPECT_EQ(crispbread->Barcode.Text(), QStringLiteral("036000291452"));
    const auto stored = LoadUserFoods(data);
    ASSERT_EQ(stored->FList.size(), 1u);
    EXPECT_EQ(stored->FList[0]->Barcode.Text(), QStringLiteral("036000291452"));

    // The search finds the user food by the EAN of its UPC.
    TSFoodList hits;
    // The 13-digit form with a leading zero finds the food stored under the 12-digit UPC.
    SearchFoods(FoodTree(), hits, QStringLiteral("0036000291452"), -1);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]->Name, QStringLiteral("Rye crispbread"));

    // Reopened it shows the barcode; a changed one is undone by Cancel, an emptied one is kept empty.
    {
        TFAddEditFood again(*crispbread);
        Show(again);
        EXPECT_EQ(Text(again, "barcodeEdit"), QStringLiteral("036000291452"));
        // The barcode is applied to the food as soon as Enter is pressed, so Cancel must undo a
        // change that already reached the food.
        Enter(again, "barcodeEdit", QStringLiteral("96385074"));
        EXPECT_EQ(crispbread->Barcode.Text(), QStringLiteral("96385074"));
        Part<QPushButton>(again, "cancelButton")->click();
    }
    EXPECT_EQ(crispbread->Barcode.Text(), QStringLiteral("036000291452"));
    {
        TFAddEditFood again(*crispbread);
        Show(again);
        // An emptied barcode saved with OK stays empty both in the tree and on disk.
        Enter(again, "barcodeEdit", QString());
        Part<QPushButton>(again, "okButton")->click();
    }
    EXPECT_TRUE(crispbread->Barcode.IsEmpty());
    EXPECT_TRUE(LoadUserFoods(data)->FList[0]->Barcode.IsEmpty());
}

TEST_F(FoodEditor, FoodWeightsLibraryKeepsRowsWithoutGramsAndChecksTheRest)
{
    // The library is copied first so its size can be compared after a row is added.
    const TWeightList before = FoodWeights();
    {
        TFFoodWeights dialog;
        Show(dialog);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Food weights library..."));
        auto* grid = Part<TMyGrid>(dialog, "weightsGrid");
        ASSERT_EQ(grid->rowCount(), int(before.size()));
        // The new row goes at the end of the grid, with the cursor on the unit column.
        Part<QPushButton>(dialog, "newButton")->click();
        const int row = grid->rowCount() - 1;
        EXPECT_EQ(grid->currentColumn(), 1);
        // OK with a nameless unit is refused before any grams check.
        Part<QPushButton>(dialog, "okButton")->click();
        EXPECT_EQ(prompts.LastText(), QStringLiteral("Unit of measurement name is required!"));
        TypeCell(*grid, row, 1, QStringLiteral("handful"));
        grid->setCurrentCell(row, 0);
        Part<QPushButton>(dialog, "deleteButton")->click();
        // A row without grams shows "N/A" in the delete question.
        EXPECT_EQ(prompts.LastText(),
                  QStringLiteral("Do you really want to delete the selected\rAmount: \t1\rUnit: \t\thandful\rGrams: \t\tN/A"));
        // Unlike the food editor's grid, this grid shrinks when a row is deleted.
        EXPECT_EQ(grid->rowCount(), row); // Yes
        Part<QPushButton>(dialog, "newButton")->click();
        TypeCell(*grid, row, 1, QStringLiteral("handful"));
        // A unit with no grams is accepted and stored with kUnknownGrams.
        Part<QPushButton>(dialog, "okButton")->click();
        ASSERT_EQ(dialog.result(), QDialog::Accepted) << prompts.LastText().toStdString();
    }
    ASSERT_EQ(FoodWeights().size(), before.size() + 1);
    EXPECT_EQ(FoodWeights().back(), TWeightItem(QStringLiteral("handful"), 1, kUnknownGrams));
    // Freeing the library and loading it again from the data folder shows the row on disk.
    // Reopened, its grams cell is empty rather than showing a number.
    FreeFoodWeights();
    LoadFoodWeights(data);
    ASSERT_EQ(FoodWeights().size(), before.size() + 1);
    TFFoodWeights reopened;
    EXPECT_EQ(Cell(*Part<TMyGrid>(reopened, "weightsGrid"), int(before.size()), 2), QString());

    // The last row cannot go.
    FoodWeights() = {{QStringLiteral("cup"), 1, 240}};
    TFFoodWeights single;
    Show(single);
    Part<TMyGrid>(single, "weightsGrid")->setCurrentCell(0, 0);
    Part<QPushButton>(single, "deleteButton")->click();
    EXPECT_EQ(prompts.LastText(), QStringLiteral("At least 1 food weight is required!"));
    EXPECT_EQ(Part<TMyGrid>(single, "weightsGrid")->rowCount(), 1);
}

} // namespace
