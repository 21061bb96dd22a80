// Not a test: grabs the recipe book's pages, the food editor and the preview of a food diary
// import offscreen into PNG files, in metric and US units, in calories and kilojoules, and the
// book in a small window, for a look at their layout.
//   build/tests/nutrition/ui/recipe_screenshots  ->  /tmp/brelvane-shots/recipes/*.png
#include "FoodLogFixture.h"

#include "nutrition/RecipeBook.h"
#include "nutrition/Recipes.h"
#include "nutrition/UserFoods.h"
#include "nutrition/ui/DirectionsEditor.h"
#include "nutrition/ui/FAddEditFood.h"
#include "nutrition/ui/FLogIngr.h"
#include "nutrition/ui/FRBookForm.h"
#include "nutrition/ui/FoodDiaryImportDialog.h"
#include "nutrition/import/FoodDiaryFileReader.h"
#include "shell/CsvRecords.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <string_view>

namespace {

// Shows the widget and runs pending events so layout and painting settle before the grab. mkpath
// also succeeds when the folder already exists. A failed save marks the test failed and names the
// shot, but the caller goes on to the next one.
void Save(QWidget& widget, const QString& name)
{
    widget.show();
    QApplication::processEvents();
    const QString folder = QStringLiteral("/tmp/brelvane-shots/recipes");
    QDir().mkpath(folder);
    EXPECT_TRUE(widget.grab().save(folder + u'/' + name + QStringLiteral(".png"))) << name.toStdString();
}

// Builds on FoodLogFixture, whose data, user and food lookups (DatabaseFood, NewIngredient) both
// tests use.
class Screenshots : public FoodLogFixture {
protected:
    // Writes three recipes into the recipe file, which stays open between OpenRecipeFile and
    // CloseRecipeFile. The recipe book opened later reads them from there. Every recipe gets the
    // same RTF directions, with a centered bold heading, a bulleted list and italic text.
    void StoreRecipes()
    {
        const char* const directions =
            "{\\rtf1\\ansi\\pard\\qc\\b Creamy oat porridge\\b0\\par\\pard{\\pntext\\'B7\\tab}{\\*\\pn\\pnlvlblt}"
            "Bring the milk to a simmer.\\par{\\pntext\\'B7\\tab}Stir in the oats and cook for 5 minutes.\\par"
            "\\pard Serve \\i hot\\i0  with sliced bananas. Video: www.example.com/porridge\\par}";
        // Each ingredient is a database food name with its amount in grams. Servings is passed on
        // both as text and as a number.
        const struct {
            const char* Name;
            std::vector<std::pair<const char*, double>> Ingredients; // grams
            double Servings;
        } recipes[] = {
            {"Creamy oat porridge with bananas and a little peanut butter",
             {{"Oats, rolled", 80}, {"Milk, whole", 300}, {"Bananas, raw", 118}, {"Peanut butter, smooth", 16}},
             2},
            {"Chicken and broccoli rice bowl", {{"Chicken breast, roasted", 172}, {"Broccoli, cooked", 156}, {"Rice, white, cooked", 316}}, 2},
            {"Salmon with baked potatoes", {{"Salmon, cooked", 308}, {"Potatoes, baked", 346}, {"Olive oil", 13.5}}, 2},
        };
        OpenRecipeFile(data);
        for (const auto& r : recipes) {
            auto recipe = ::NewRecipe(QString::fromUtf8(r.Name));
            for (const auto& [name, grams] : r.Ingredients) {
                // Each ingredient is looked up by its exact database name, e.g. "Oats, rolled".
                auto ingredient = NewIngredient(DatabaseFood(QString::fromLatin1(name)));
                // WIndex is set to the count of the food's listed weights, one past the last of
                // them. WModifier and its string carry the gram figure, e.g. 80 and "80" for the
                // oats.
                ingredient->WIndex = int(ingredient->Weights.size());
                ingredient->WModifier = grams;
                ingredient->WModifierString = QString::number(grams);
                recipe->Recepta->Ingredients.push_back(std::move(ingredient));
            }
            // The same value goes in twice, as text and number, e.g. "2" and 2.
            SetRecipeServings(*recipe, QString::number(r.Servings), r.Servings);
            recipe->Recepta->Description = QString::fromLatin1(directions);
            StoreEditedRecipe(RecipeCategory(), std::move(recipe), nullptr, nullptr);
        }
        // The file is closed only after all three recipes are stored, so the book sees the full
        // set.
        CloseRecipeFile();
    }
};

TEST_F(Screenshots, FoodDiaryImportPreview)
{
    // The two sample exports are previewed in turn. Only the myfitnesspal one is shown in
    // kilojoules, so the shots cover both energy units.
    for (const char* name : {"cronometer", "myfitnesspal"}) {
        QFile input(QStringLiteral(BRELVANE_TEST_DATA "/foods-import/%1.csv").arg(QString::fromLatin1(name)));
        ASSERT_TRUE(input.open(QIODevice::ReadOnly));
        // The CSV text is parsed first. The import is then planned against the user's folder and
        // the food data, and the dialog shows both the file and the plan.
        const TFoodDiaryFile file = ReadFoodDiaryFile(CsvFileText(input.readAll()));
        const TFoodDiaryImport plan = PlanFoodDiaryImport(file, user->UDir, data);
        const bool kilojoules = name == std::string_view("myfitnesspal");
        TFoodDiaryImportDialog preview(QStringLiteral("/home/dana/Downloads/%1.csv").arg(QString::fromLatin1(name)),
                                       file, plan, kilojoules);
        // Both previews are grabbed at the same fixed 800×600 size.
        preview.resize(800, 600);
        Save(preview, QStringLiteral("food-diary-import-%1").arg(QString::fromLatin1(name)));
    }
}

} // namespace

TEST_F(Screenshots, RecipeBookAndFoodEditor)
{
    // Stores the recipes first so the book's list has rows to select and search.
    StoreRecipes();
    for (const TMetricSystem system : {msMetric, msUS_Imperial}) {
        for (const TEnergySystem energy : {eCalories, eKJ}) {
            // The units are set before any window in this pass is built. Each window below is
            // created after the setting changes.
            AppConfigurator().SetMetricSystem(system);
            AppConfigurator().SetEnergySystem(energy);
            const QString suffix =
                QStringLiteral("-%1-%2").arg(system == msMetric ? QStringLiteral("metric") : QStringLiteral("us"),
                                             energy == eKJ ? QStringLiteral("kj") : QStringLiteral("kcal"));
            // An invalid QSize() leaves the book at its own size with no extra suffix. 640×440
            // appends "-small", e.g. "book-recipes-us-kj-small".
            for (const QSize size : {QSize(), QSize(640, 440)}) {
                const QString name = suffix + (size.isValid() ? QStringLiteral("-small") : QString());
                // A new book on each pass starts again from the recipe list page.
                TFRBookForm book;
                if (size.isValid())
                    book.resize(size);
                Save(book, QStringLiteral("book-recipes") + name);
                auto* list = book.findChild<QTableWidget*>(QStringLiteral("recipeList"));
                // Selects the first recipe, then triggers edit so the ingredients page is showing
                // for the next shot.
                list->selectRow(0);
                book.findChild<QAction*>(QStringLiteral("editAction"))->trigger();
                Save(book, QStringLiteral("book-ingredients") + name);
                book.findChild<QTabWidget*>(QStringLiteral("pages"))->setCurrentIndex(TFRBookForm::DirectionsPage);
                Save(book, QStringLiteral("book-directions") + name);
                // Searches for "milk" and grabs the results page.
                book.findChild<QLineEdit*>(QStringLiteral("searchEdit"))->setText(QStringLiteral("milk"));
                book.findChild<QPushButton*>(QStringLiteral("findButton"))->click();
                Save(book, QStringLiteral("book-results") + name);
                // Cancels the edit, then rejects the dialog, before the next size builds a fresh
                // book.
                book.findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
                book.reject();
            }
            {
                // Only the name is filled in. The same editor is grabbed at its own size and then
                // at 700×480.
                TFAddEditFood editor;
                editor.findChild<QLineEdit*>(QStringLiteral("nameEdit"))->setText(QStringLiteral("Granola bar, honey and almonds"));
                Save(editor, QStringLiteral("food-editor") + suffix);
                editor.resize(700, 480);
                Save(editor, QStringLiteral("food-editor-small") + suffix);
                editor.reject();
            }
            {
                // The ingredient is moved into the dialog, which takes ownership of it.
                auto ingredient = NewIngredient(DatabaseFood(QStringLiteral("Milk, whole")));
                TFLogIngr dialog(std::move(ingredient));
                Save(dialog, QStringLiteral("ingredient") + suffix);
                dialog.reject();
            }
        }
    }
}
