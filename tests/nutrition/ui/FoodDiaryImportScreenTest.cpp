// The food log screen's import of another program's food diary, driven as a person would: the
// file chosen from the Logs menu, an unsaved log saved first, the preview read and accepted, the
// open log showing the imported foods; the same file again adding nothing; No, Cancel and a file
// of an unknown shape writing nothing.
#include "FoodLogFixture.h"

#include "nutrition/FoodLogs.h"
#include "nutrition/UserFoods.h"
#include "nutrition/ui/FFoodLogForm.h"
#include "nutrition/ui/FLogFoodItem.h"
#include "nutrition/ui/FoodDiaryImportDialog.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Two days, the screen's day (1 June 2016) among them, and one row that cannot be read.
const char kCronometer[] =
    "Day,Time,Group,Food Name,Amount,Energy (kcal),Fiber (g),Protein (g),Carbs (g),Fat (g),Category\n"
    "2016-05-31,7:45 AM,Breakfast,Porridge Oats,50.00 g,190.0,5.0,6.5,33.5,3.5,Cereals\n"
    "2016-05-31,7:50 PM,Dinner,Lentil Soup,1.00 cup,230.0,8.0,12.0,30.0,6.0,Soups\n"
    "2016-06-01,12:30 PM,Lunch,Porridge Oats,100.00 g,380.0,10.0,13.0,67.0,7.0,Cereals\n"
    "2016-06-01,1:00 PM,Lunch,Mystery Bar,1.00 bar,abc,0,0,0,0,Snacks\n";

// SetUp writes the CSV diary into a temporary folder, which the file prompt returns when the
// import is triggered.
class FoodDiaryImportScreen : public FoodLogFixture {
protected:
    void SetUp() override
    {
        FoodLogFixture::SetUp();
        // Without the temporary folder no file can be written, so setup stops here.
        ASSERT_TRUE(files.isValid());
        diary = WriteFile("cronometer.csv", kCronometer);
    }

    // Writes the bytes as given. A failed open is reported, but the path is still returned.
    QString WriteFile(const char* name, const char* text)
    {
        const QString path = files.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    // The trimmed texts of the first column of the screen's food list, top to bottom.
    static QStringList ListColumn(const TFFoodLogForm& form)
    {
        const QAbstractItemModel& model = *Part<QTableView>(form, "foodList")->model();
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts << model.index(row, 0).data().toString().trimmed();
        return texts;
    }

    // A cell with no item reads as an empty string, so every row has the table's column count.
    static QStringList GridRow(const QWidget& dialog, const char* grid, int row)
    {
        const auto* table = Part<QTableWidget>(dialog, grid);
        QStringList texts;
        for (int c = 0; c < table->columnCount(); ++c)
            texts << (table->item(row, c) ? table->item(row, c)->text() : QString());
        return texts;
    }

    // The foods of a stored day's log, meal by meal: "Meal: food, food". The screen, while
    // open, holds the files open.
    static QStringList StoredLog(double day)
    {
        // Opens the food log files only if the screen is not holding them, and closes only what it
        // opened itself.
        const bool byScreen = AreFoodLogFilesOpen();
        if (!byScreen)
            OpenFoodLogFiles(CurrentUser()->UDir);
        const std::unique_ptr<TDaysMeals> log = LoadFoodLog(day);
        if (!byScreen)
            CloseFoodLogFiles();
        QStringList meals;
        // No stored log reads the same as an empty day.
        if (!log)
            return meals;
        for (const auto& meal : log->Meals) {
            QStringList foods;
            for (const auto& food : meal->WFL)
                foods << food->Name;
            // Meals with no foods are left out, so only filled meals appear.
            if (!foods.isEmpty())
                meals << meal->MealName + QStringLiteral(": ") + foods.join(QStringLiteral(", "));
        }
        return meals;
    }

    QTemporaryDir files;
    QString diary;
};

TEST_F(FoodDiaryImportScreen, PreviewThenImportIntoTheOpenLogAndAgainAddsNothing)
{
    TFFoodLogForm form(kToday);
    form.show();
    QApplication::setActiveWindow(&form);
    // An unsaved log of the day the file also fills: it is saved first, with the person's leave.
    auto* search = Part<QLineEdit>(form, "searchEdit");
    // Searches for bananas, selects the first hit and logs it with OK in the item dialog. This
    // leaves today's open log modified and unsaved.
    QTest::keyClicks(search, QStringLiteral("bananas"));
    QTest::keyClick(search, Qt::Key_Return);
    Part<QTableView>(form, "foodList")->selectRow(0);
    WhenShown<TFLogFoodItem>([](TFLogFoodItem& dialog) { Click(dialog, "okButton"); });
    Part<QAction>(form, "logFoodAction")->trigger();
    ASSERT_TRUE(form.Documents().IsModified(0));

    // No: nothing is saved and nothing imported.
    prompts.files = {diary};
    // The prompt returns this file as the chosen one, and No answers the question about saving
    // first.
    prompts.answers = {Prompt::Answer::No};
    Part<QAction>(form, "importFoodDiaryAction")->trigger();
    EXPECT_EQ(prompts.captions.back(), QStringLiteral("Import a Food Diary"));
    EXPECT_EQ(prompts.LastText(), QStringLiteral("Your open food logs have changes that are not saved. They are "
                                                 "saved before the import. Save them and go on?"));
    EXPECT_TRUE(form.Documents().IsModified(0));
    // kToday - 1 is 31 May, one of the file's days. Nothing was written to it.
    EXPECT_TRUE(StoredLog(kToday - 1).isEmpty());

    QStringList summary, days, problem;
    bool importEnabled = false;
    // Reads the preview's summary, both day rows, the problem row and the import button's state,
    // then clicks Import.
    WhenShown<TFoodDiaryImportDialog>([&](TFoodDiaryImportDialog& dialog) {
        summary = Part<QLabel>(dialog, "summaryLabel")->text().split(u'\n');
        days = GridRow(dialog, "daysGrid", 0) + GridRow(dialog, "daysGrid", 1);
        problem = GridRow(dialog, "problemsGrid", 0);
        importEnabled = Part<QPushButton>(dialog, "importButton")->isEnabled();
        Click(dialog, "importButton");
    });
    prompts.files = {diary};
    prompts.answers = {Prompt::Answer::Yes};
    prompts.shown.clear();
    Part<QAction>(form, "importFoodDiaryAction")->trigger();
    EXPECT_TRUE(importEnabled);
    // Of the 4 rows, the one with "abc" as energy cannot be read, leaving 3. Porridge Oats appears
    // twice but is one new food, so there are 2 new foods.
    EXPECT_EQ(summary, QStringList({QStringLiteral("To add: 3 food(s) on 2 day(s), each into the meal of its name."),
                                    QStringLiteral("2 food(s) not yet in your food list are added to it as your own "
                                                   "foods."),
                                    QStringLiteral("1 row(s) cannot be read and are left out.")}));
    // 31 May holds two foods, 190 + 230 = 420 kcal at breakfast and dinner. 1 June holds one food,
    // 380 kcal at lunch.
    EXPECT_EQ(days, QStringList({"31 May 2016", "2", "420", "Breakfast, Dinner", "1 Jun 2016", "1", "380", "Lunch"}));
    ASSERT_EQ(problem.size(), 3);
    EXPECT_EQ(problem[0], QStringLiteral("5"));
    EXPECT_FALSE(problem[1].isEmpty());
    EXPECT_EQ(prompts.LastText(), QStringLiteral("3 food(s) imported on 2 day(s), 2 new food(s) added to your foods. "
                                                 "Open a day with \"Open...\" in the Logs menu."));

    // The open log was saved, then read again with the imported food beside the one logged here.
    EXPECT_FALSE(form.Documents().IsModified(0));
    // Shows the open log's tab so its food list can be read.
    form.ShowTab(TFFoodLogForm::kFirstDocumentTab);
    const QStringList shown = ListColumn(form);
    EXPECT_TRUE(shown.contains(QStringLiteral("Bananas, raw"))) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Porridge Oats"))) << shown.join(u'|').toStdString();

    // The same file again: the preview says so and offers nothing to import.
    WhenShown<TFoodDiaryImportDialog>([&](TFoodDiaryImportDialog& dialog) {
        summary = Part<QLabel>(dialog, "summaryLabel")->text().split(u'\n');
        importEnabled = Part<QPushButton>(dialog, "importButton")->isEnabled();
        dialog.reject(); // Esc
    });
    // A second import of the same file. The preview is closed with reject, so no message about a
    // result may follow.
    prompts.files = {diary};
    prompts.shown.clear();
    Part<QAction>(form, "importFoodDiaryAction")->trigger();
    EXPECT_FALSE(importEnabled);
    EXPECT_EQ(summary.value(0), QStringLiteral("All 3 food(s) of the file are in your diary already: nothing to "
                                               "import."));
    EXPECT_TRUE(prompts.shown.empty());
    // Closing the form releases the log files, so StoredLog opens them itself.
    form.accept();

    EXPECT_EQ(StoredLog(kToday - 1), QStringList({"Breakfast: Porridge Oats", "Dinner: Lentil Soup"}));
    // Today's log keeps the banana logged on screen and adds the imported lunch oats.
    EXPECT_EQ(StoredLog(kToday), QStringList({"Breakfast: Bananas, raw", "Lunch: Porridge Oats"}));
    int imported = 0;
    // Each name adds 1 when it matches. Exactly 2 shows both imports together added each new food
    // once.
    for (const auto& food : UserFoodCategory().FList)
        imported += food->Name == QStringLiteral("Porridge Oats") || food->Name == QStringLiteral("Lentil Soup");
    EXPECT_EQ(imported, 2);
}

TEST_F(FoodDiaryImportScreen, CancelAndAnUnknownShapeWriteNothing)
{
    TFFoodLogForm form(kToday);
    form.show();
    // Cancel in the preview ends the import with no message.
    WhenShown<TFoodDiaryImportDialog>([](TFoodDiaryImportDialog& dialog) { Click(dialog, "cancelButton"); });
    prompts.files = {diary};
    Part<QAction>(form, "importFoodDiaryAction")->trigger();
    EXPECT_TRUE(prompts.shown.empty());

    // A CSV whose header fits no known shape. It gets one warning naming the file, before any
    // preview.
    const QString odd = WriteFile("odd.csv", "Date,Food,kcal\n2016-05-31,Apple,95\n");
    prompts.files = {odd};
    Part<QAction>(form, "importFoodDiaryAction")->trigger();
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, Prompt::Kind::Warning);
    EXPECT_TRUE(prompts.LastText().startsWith(odd + QStringLiteral(" cannot be imported. ")));
    EXPECT_TRUE(prompts.LastText().endsWith(QStringLiteral(" Nothing was imported.")));
    form.accept();
    // Neither day of either file received anything.
    EXPECT_TRUE(StoredLog(kToday - 1).isEmpty());
    EXPECT_TRUE(StoredLog(kToday).isEmpty());
}

} // namespace
