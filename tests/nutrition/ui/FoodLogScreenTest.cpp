// The food log screen driven as a user drives it, on the fixture installation.
#include "FoodLogFixture.h"

#include "energy/CalorieStat.h"
#include "energy/EnergyModel.h"
#include "energy/EnergyRecords.h"
#include "energy/StatusPanels.h"
#include "energy/WeightPlan.h"
#include "energy/WeightStat.h"
#include "nutrition/FoodLogs.h"
#include "nutrition/FrequentFoods.h"
#include "nutrition/UserFoods.h"
#include "nutrition/ui/FFoodLogForm.h"
#include "nutrition/ui/FLogFoodItem.h"
#include "nutrition/ui/FMenuOptions.h"
#include "nutrition/ui/FOpenLog.h"
#include "nutrition/ui/FOpenMenu.h"
#include "energy/FoodLogPanelTexts.h"
#include "shell/NumberText.h"
#include "storage/PData.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <string_view>

namespace {

class FoodLogScreen : public FoodLogFixture {
protected:
    // Finds the screen's food table by object name. The same table shows search results,
    // favourites or the open document, depending on the current tab.
    static QTableView& List(const TFFoodLogForm& form) { return *Part<QTableView>(form, "foodList"); }

    // Reads the display text of every row of one column straight from the model, so scrolling or
    // selection does not change what a test sees.
    static QStringList Column(const TFFoodLogForm& form, int column)
    {
        const QAbstractItemModel& model = *List(form).model();
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts << model.index(row, column).data().toString();
        return texts;
    }

    static void SelectRow(const TFFoodLogForm& form, const QString& firstCell)
    {
        // Matches the first cell exactly, including the leading spaces of food rows in a log, and
        // takes the first match. A missing text fails the test and returns from this helper
        // without selecting anything.
        const int row = Column(form, 0).indexOf(firstCell);
        ASSERT_GE(row, 0) << firstCell.toStdString();
        List(form).selectRow(row);
    }

    static void Trigger(const TFFoodLogForm& form, const char* action)
    {
        // Checking the enabled state first makes a disabled action fail the test, instead of being
        // triggered to no effect.
        QAction* a = Part<QAction>(form, action);
        ASSERT_TRUE(a->isEnabled()) << action;
        a->trigger();
    }

    static bool Enabled(const TFFoodLogForm& form, const char* action) { return Part<QAction>(form, action)->isEnabled(); }

    // Logs the selected food through the log dialog with this quantity.
    static void LogSelected(const TFFoodLogForm& form, const QString& quantity, QString* caption = nullptr)
    {
        // The handler is armed before the action runs, because the dialog is shown modally and
        // would block the test. Selecting all first makes the typed quantity replace whatever the
        // field held. The caption is read before OK, so it reflects the typed quantity, as in "Log
        // 1 1/2 cup".
        WhenShown<TFLogFoodItem>([quantity, caption](TFLogFoodItem& dialog) {
            auto* field = Part<QLineEdit>(dialog, "quantityEdit");
            field->selectAll();
            QTest::keyClicks(field, quantity);
            if (caption)
                *caption = Part<QPushButton>(dialog, "okButton")->text();
            Part<QPushButton>(dialog, "okButton")->click();
        });
        Trigger(form, "logFoodAction");
    }

    static void NameMenu(const QString& name)
    {
        // Only arms the handler; the caller must trigger the action that shows the menu options
        // dialog afterwards.
        WhenShown<TFMenuOptions>([name](TFMenuOptions& dialog) {
            Part<QLineEdit>(dialog, "nameEdit")->setText(name);
            Part<QPushButton>(dialog, "okButton")->click();
        });
    }

    static void OpenLogOf(const TFFoodLogForm& form, const char* dayButton)
    {
        // Chooses the day by its button and then opens it; the dialog's other choices are left as
        // they are.
        WhenShown<TFOpenLog>([dayButton](TFOpenLog& dialog) {
            Part<QPushButton>(dialog, dayButton)->click();
            Part<QPushButton>(dialog, "openButton")->click();
        });
        Trigger(form, "logsOpenAction");
    }

    // Stores a log of today: Brunch (10:30) with bread and milk, Lunch with rice.
    void StoreTodaysLog()
    {
        // Writes through the food log store, not the screen, so a form built afterwards finds this
        // log already saved.
        OpenFoodLogFiles(user->UDir);
        TDaysMeals log(kToday, DefaultMeals());
        // Meal times are fractions of a day: 10.5 / 24 is 10:30.
        auto brunch = std::make_unique<TMeal>(QStringLiteral("Brunch"), 10.5 / 24);
        for (const char* name : {"Bread, whole-wheat", "Milk, skim"}) {
            auto food = std::make_unique<TWFoodItem>(DatabaseFood(QString::fromLatin1(name)));
            // Measure 0 with a modifier of 1 is one 32 g slice of bread and one 245 g cup of skim
            // milk.
            food->WIndex = 0;
            food->WModifier = 1;
            food->WModifierString = QStringLiteral("1");
            brunch->WFL.push_back(std::move(food));
        }
        log.Meals.push_back(std::move(brunch));
        auto rice = std::make_unique<TWFoodItem>(DatabaseFood(QStringLiteral("Rice, white, cooked")));
        rice->WIndex = 1;
        rice->WModifier = 200;
        rice->WModifierString = QStringLiteral("200");
        log.Meals[2]->WFL.push_back(std::move(rice)); // Lunch
        // SaveFoodLog hands the saved log to the callback, which stores the day's intake from it;
        // the files are then closed again.
        SaveFoodLog(log, [](TDaysMeals& stored) { StoreDayIntake(stored); });
        CloseFoodLogFiles();
    }
};

// Picks the entry of the context menu that the next call brings up; the entries' texts are
// kept in `entries`.
void PickFromContextMenu(const QString& entry, QStringList* entries)
{
    // The click is deferred by 50 ms because the menu runs its own event loop once shown, and the
    // timer fires inside that loop. Every entry is recorded, with " (off)" after disabled ones,
    // before the menu closes. The chosen action is triggered only after closing, so its effect
    // runs with no popup open. A failing ASSERT here only leaves the lambda.
    QTimer::singleShot(50, [entry, entries] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            *entries << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (off)"));
            if (action->text() == entry)
                chosen = action;
        }
        menu->close();
        ASSERT_NE(chosen, nullptr) << entry.toStdString();
        chosen->trigger();
    });
}

const TDaysMeals* MenuNamed(const QString& name)
{
    // Searches the stored menus by exact name; null means no menu of that name was saved.
    for (const auto& menu : Menus())
        if (menu->MenuName == name)
            return menu.get();
    return nullptr;
}

} // namespace

TEST_F(FoodLogScreen, TodayFromSearchToSavedLogAndBack)
{
    // Tab 2 holds the first document. Later documents follow at 3, 4 and on, as the menu at 3 and
    // the fifth document at 6 show.
    auto form = std::make_unique<TFFoodLogForm>(kToday);
    form->show();
    QApplication::setActiveWindow(form.get());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Log your daily eating..."));
    EXPECT_EQ(Part<QTabBar>(*form, "documentTabs")->tabText(2), QStringLiteral("Food Log 1 Jun 2016"));
    EXPECT_EQ(form->CurrentTab(), 2);
    EXPECT_EQ(List(*form).model()->rowCount(), 0);
    // An empty log shows "N/R" for eaten energy rather than 0.
    EXPECT_EQ(Part<QLabel>(*form, "eatenValue")->text(), QStringLiteral("N/R"));

    // The search box's prompt is a hint, not a text: clicking in and typing searches for what
    // was typed alone.
    auto* search = Part<QLineEdit>(*form, "searchEdit");
    EXPECT_EQ(search->text(), QString());
    EXPECT_EQ(search->placeholderText(), QStringLiteral("Type here the food I am looking for..."));
    QTest::mouseClick(search, Qt::LeftButton);
    QTest::keyClicks(search, QStringLiteral("apples"));
    // Enter runs the search and switches to the results; ShowTab(2) then brings the log back, so
    // the next step starts from it.
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(Column(*form, 0), QStringList({"Apples, raw, with skin"}));
    form->ShowTab(2);

    // A letter typed on the list starts a new search text.
    List(*form).setFocus();
    // The key goes to the table, which passes it to the search box and moves focus there; the keys
    // that follow continue the same text.
    QTest::keyClick(&List(*form), 'm');
    EXPECT_EQ(search->text(), QStringLiteral("m"));
    EXPECT_EQ(QApplication::focusWidget(), search);
    QTest::keyClicks(search, QStringLiteral("ilk"));
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(form->CurrentTab(), TFFoodLogForm::kResultsTab);
    EXPECT_EQ(Column(*form, 0), QStringList({"Milk, whole", "Milk, skim"}));

    SelectRow(*form, QStringLiteral("Milk, whole"));
    QString caption;
    LogSelected(*form, QStringLiteral("1 1/2"), &caption);
    EXPECT_EQ(caption, QStringLiteral("Log 1 1/2 cup"));
    EXPECT_EQ(form->CurrentTab(), 2);
    // Document 0 is the log; logging marks it modified until it is saved.
    EXPECT_TRUE(form->Documents().IsModified(0));
    // 1 1/2 cups of 244 g: 366 g of 61 kcal per 100 g.
    EXPECT_EQ(Column(*form, 0).mid(0, 3), QStringList({"07:30 Breakfast", "     Milk, whole", "Total"}));
    EXPECT_EQ(Column(*form, 1)[1], QStringLiteral("1 1/2 cup"));
    // Energy is rounded for display: 366 × 0.61 = 223.26 shows as 223.
    EXPECT_EQ(Column(*form, 5)[1], QStringLiteral("223"));
    EXPECT_EQ(Part<QLabel>(*form, "eatenValue")->text(), QStringLiteral("223"));

    // The eleventh use makes the food a favourite.
    for (int use = 2; use <= 11; ++use) {
        form->ShowTab(TFFoodLogForm::kResultsTab);
        SelectRow(*form, QStringLiteral("Milk, whole"));
        LogSelected(*form, QStringLiteral("1 1/2"));
        form->ShowTab(TFFoodLogForm::kFavoritesTab);
        EXPECT_EQ(Column(*form, 0), use < 11 ? QStringList() : QStringList({"Milk, whole"})) << use;
    }
    // Search hits of the frequent food rank first; its row offers no "Add to favorite foods".
    Part<QPushButton>(*form, "findButton")->click();
    SelectRow(*form, QStringLiteral("Milk, whole"));
    EXPECT_FALSE(Enabled(*form, "addFavoriteAction"));

    form->ShowTab(2);
    QApplication::setActiveWindow(form.get());
    // Ctrl+S goes through the window's shortcut, so the form must be the active window; saving
    // clears the modified flag.
    QTest::keyClick(form->windowHandle(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(form->Documents().IsModified(0));
    const double eaten = form->Documents().Document(0).GetDietComp().Calories;
    // Eleven entries of 366 g at 0.61 kcal per gram. The tight tolerance shows the sum is taken
    // before any rounding.
    EXPECT_NEAR(eaten, 11 * 366 * 0.61, 1e-9);
    const TDBC* energy = FindStat(TCalStat::Kind, kToday);
    ASSERT_NE(energy, nullptr);
    // Saving wrote the same energy into the calorie record of kToday.
    EXPECT_DOUBLE_EQ(static_cast<const TCalStat&>(*energy->DBData).E, eaten);

    Part<QPushButton>(*form, "okButton")->click();
    // With everything saved, OK closes without any question.
    EXPECT_EQ(prompts.Texts(), QStringList());
    form.reset();
    // The frequent foods stay open for the rest of the login.
    EXPECT_TRUE(IsFrequentFoodFileOpen());
    const auto stored = ReadAllFoodLogs(user->UDir);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->Meals[0]->MealName, QStringLiteral("Breakfast"));
    // All eleven uses went into Breakfast, and the last one keeps its quantity text as it was
    // typed.
    ASSERT_EQ(stored[0]->Meals[0]->WFL.size(), 11u);
    EXPECT_EQ(stored[0]->Meals[0]->WFL[10]->WModifierString, QStringLiteral("1 1/2"));

    TFFoodLogForm reopened(kToday);
    // A fresh form loads the stored log. It shows one Breakfast heading, eleven milk rows and
    // eight more rows, with Total at row 12.
    EXPECT_EQ(Column(reopened, 0).size(), 1u + 11u + 8u);
    EXPECT_EQ(Column(reopened, 0)[11], QStringLiteral("     Milk, whole"));
    // 11 × 223.26 = 2455.86, which shows as 2456; eleven rounded 223s would give 2453, so the
    // total adds unrounded energies.
    EXPECT_EQ(Column(reopened, 5)[12], QStringLiteral("2456")); // Total
    reopened.ShowTab(TFFoodLogForm::kFavoritesTab);
    EXPECT_EQ(Column(reopened, 0), QStringList({"Milk, whole"}));
    // reject closes without questions because nothing has changed since the form loaded.
    reopened.reject();
    EXPECT_EQ(prompts.Texts(), QStringList());
}

TEST_F(FoodLogScreen, MenusClipboardDraggingAndTheFiveDocumentLimit)
{
    // Stored before the form is built, so the form opens a log that already holds Brunch and
    // Lunch.
    StoreTodaysLog();
    TFFoodLogForm form(kToday);
    form.show();
    QApplication::setActiveWindow(&form);

    // Copy the meal "Brunch" into a new menu, which has no such meal.
    SelectRow(form, QStringLiteral("10:30 Brunch"));
    Trigger(form, "copyAction");
    NameMenu(QStringLiteral("Light day"));
    // The new menu becomes document 1 and the target, on tab 3. It counts as modified from the
    // start because it has never been saved.
    Trigger(form, "menusNewAction");
    ASSERT_EQ(form.Documents().Count(), 2);
    EXPECT_EQ(form.Documents().Target(), 1);
    EXPECT_EQ(form.CurrentTab(), 3);
    EXPECT_TRUE(form.Documents().IsModified(1));
    // Pasting a meal the menu lacks adds it, third, between Snack 1 and Lunch, and makes it the
    // default meal.
    Trigger(form, "pasteAction");
    const TDaysMeals& menu = form.Documents().Document(1);
    QStringList meals;
    for (const auto& meal : menu.Meals)
        meals << meal->MealName + u'/' + QString::number(meal->WFL.size());
    EXPECT_EQ(meals.mid(0, 4), QStringList({"Breakfast/0", "Snack 1/0", "Brunch/2", "Lunch/0"}));
    EXPECT_EQ(Part<QComboBox>(form, "defaultMealCombo")->currentText(), QStringLiteral("Brunch"));

    // Dropping the log's tab onto the menu's merges every meal holding foods.
    auto* tabs = Part<QTabBar>(form, "documentTabs");
    const QPoint logTab = tabs->tabRect(2).center();
    const QPoint menuTab = tabs->tabRect(3).center();
    // A press, move and release on the tab bar drags the log's tab onto the menu's. Brunch gains
    // the log's two foods (2 + 2 = 4), Lunch gains the rice, and the menu's tab stays current.
    QTest::mousePress(tabs, Qt::LeftButton, {}, logTab);
    QTest::mouseMove(tabs, menuTab);
    QTest::mouseRelease(tabs, Qt::LeftButton, {}, menuTab);
    EXPECT_EQ(menu.Meals[2]->WFL.size(), 4u); // Brunch
    EXPECT_EQ(menu.Meals[3]->WFL.size(), 1u); // Lunch
    EXPECT_EQ(form.CurrentTab(), 3);
    form.DropDocumentTab(3, 3); // onto itself: nothing
    EXPECT_EQ(menu.Meals[2]->WFL.size(), 4u);

    // Saving puts the menu among the stored menus and clears its modified flag.
    Trigger(form, "menusSaveAction");
    EXPECT_FALSE(form.Documents().IsModified(1));
    EXPECT_NE(MenuNamed(QStringLiteral("Light day")), nullptr);
    WhenShown<TFOpenMenu>([](TFOpenMenu& dialog) {
        auto* list = Part<QListWidget>(dialog, "menuList");
        list->setCurrentItem(list->findItems(QStringLiteral("Light day"), Qt::MatchExactly).value(0));
        Part<QPushButton>(dialog, "openButton")->click();
    });
    Trigger(form, "menusOpenAction");
    // A menu or log that is already open is refused rather than opened twice, so the count stays
    // at 2.
    EXPECT_EQ(prompts.LastText(), QStringLiteral("You have already opened this menu!"));
    OpenLogOf(form, "todayButton");
    EXPECT_EQ(prompts.LastText(), QStringLiteral("You have already opened this food log!"));
    EXPECT_EQ(form.Documents().Count(), 2);

    OpenLogOf(form, "yesterdayButton");
    OpenLogOf(form, "dayBeforeYesterdayButton");
    OpenLogOf(form, "tomorrowButton");
    // Three more logs make five documents; tab 6 is the fifth, tomorrow's log.
    ASSERT_EQ(form.Documents().Count(), 5);
    EXPECT_EQ(tabs->tabText(6), QStringLiteral("Food Log 2 Jun 2016"));
    // At five documents every action that would open another one is disabled, and editing a copy
    // of a log is off too.
    for (const char* action : {"logsOpenAction", "menusNewAction", "menusOpenAction"})
        EXPECT_FALSE(Enabled(form, action)) << action;
    EXPECT_FALSE(Enabled(form, "logsEditCopyAction"));
    Trigger(form, "logsCloseAction"); // tomorrow's, unmodified: no question
    EXPECT_EQ(form.Documents().Count(), 4);
    // After the close the target returns to document 0, and the open actions are enabled again.
    EXPECT_EQ(form.Documents().Target(), 0);
    for (const char* action : {"logsOpenAction", "menusNewAction", "menusOpenAction"})
        EXPECT_TRUE(Enabled(form, action)) << action;

    // Unsaved changes are asked about: No forgets them.
    form.ShowTab(3);
    // The menu's energy as saved, taken before Brunch is removed.
    const double savedEnergy = menu.GetDietComp().Calories;
    SelectRow(form, QStringLiteral("10:30 Brunch"));
    Trigger(form, "removeAction");
    EXPECT_TRUE(form.Documents().IsModified(1));
    prompts.answers = {Prompt::Answer::No};
    Trigger(form, "menusCloseAction");
    EXPECT_EQ(prompts.LastText(), QStringLiteral("Light day is not saved. Do you want to save it now?"));
    ASSERT_NE(MenuNamed(QStringLiteral("Light day")), nullptr);
    // Answering No dropped the removal: the stored menu keeps the energy it had when saved.
    EXPECT_DOUBLE_EQ(MenuNamed(QStringLiteral("Light day"))->GetDietComp().Calories, savedEnergy);

    NameMenu(QStringLiteral("Scratch"));
    Trigger(form, "menusNewAction");
    prompts.answers = {Prompt::Answer::No};
    // The screen's Cancel button asks about each unsaved document; with No, Scratch is never
    // stored.
    Click(form, "cancelButton");
    EXPECT_EQ(prompts.LastText(), QStringLiteral("Scratch is not saved. Do you want to save it now?"));
    EXPECT_EQ(MenuNamed(QStringLiteral("Scratch")), nullptr);
}

TEST_F(FoodLogScreen, UnsavedDocumentsCanBeKeptOpenWhenTheScreenOrOneOfThemCloses)
{
    TFFoodLogForm form(kToday);
    form.show();
    NameMenu(QStringLiteral("Scratch"));
    Trigger(form, "menusNewAction");
    // A new menu counts as modified, so every way of closing has something to ask about.
    ASSERT_TRUE(form.Documents().IsModified(1));
    const QString question = QStringLiteral("Scratch is not saved. Do you want to save it now?");

    // The title bar asks once for the whole screen; Cancel keeps it as it is.
    prompts.answers = {Prompt::Answer::Cancel};
    form.close();
    ASSERT_EQ(prompts.Texts(), QStringList{QStringLiteral("Save changes?")});
    EXPECT_EQ(prompts.shown.back().buttons, Prompt::Buttons::SaveDiscardCancel);
    EXPECT_TRUE(form.isVisible());
    // The Cancel button asks about each document, and so does "Close..."; their Cancel keeps it.
    for (const char* how : {"cancelButton", "menusCloseAction"}) {
        prompts.answers = {Prompt::Answer::Cancel};
        // One route is a button and the other an action, so each is driven by its own helper.
        if (how == std::string_view("cancelButton"))
            Click(form, how);
        else
            Trigger(form, how);
        ASSERT_EQ(prompts.LastText(), question) << how;
        EXPECT_EQ(prompts.shown.back().buttons, Prompt::Buttons::YesNoCancel) << how;
        EXPECT_TRUE(form.isVisible()) << how;
        ASSERT_EQ(form.Documents().Count(), 2) << how;
        EXPECT_TRUE(form.Documents().IsModified(1)) << how;
    }
    // No Cancel answer saved anything.
    EXPECT_EQ(MenuNamed(QStringLiteral("Scratch")), nullptr);

    // Save on the title bar's question saves every document, as OK does, without more questions.
    prompts.shown.clear();
    // Clearing the record first leaves only what reject shows; Esc asks the same title-bar
    // question as close does.
    prompts.answers = {Prompt::Answer::Save};
    form.reject(); // Esc
    EXPECT_EQ(prompts.Texts(), QStringList{QStringLiteral("Save changes?")});
    EXPECT_FALSE(form.isVisible());
    EXPECT_NE(MenuNamed(QStringLiteral("Scratch")), nullptr);
}

TEST_F(FoodLogScreen, DiscardOnTheTitleBarsQuestionClosesWithoutAskingAgain)
{
    TFFoodLogForm form(kToday);
    form.show();
    NameMenu(QStringLiteral("Scratch"));
    Trigger(form, "menusNewAction");
    // Discard closes the screen and drops the new menu without a per-document question.
    prompts.answers = {Prompt::Answer::Discard};
    form.close();
    EXPECT_EQ(prompts.Texts(), QStringList{QStringLiteral("Save changes?")});
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(MenuNamed(QStringLiteral("Scratch")), nullptr);
}

TEST_F(FoodLogScreen, KilojoulesAndSortedResults)
{
    // Set before the form is built, so the form shows kilojoules from the start.
    AppConfigurator().SetEnergySystem(eKJ);
    TFFoodLogForm form(kToday);
    auto* search = Part<QLineEdit>(form, "searchEdit");
    search->setText(QStringLiteral("hundred"));
    Part<QPushButton>(form, "findButton")->click();
    EXPECT_EQ(List(form).model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Kj"));
    // 100 kcal × 4.184 = 418.4 kJ, shown as 418.
    EXPECT_EQ(Column(form, 4), QStringList({"418"}));

    search->setText(QStringLiteral("cheese"));
    Part<QPushButton>(form, "findButton")->click();
    QHeaderView* header = List(form).horizontalHeader();
    // Emitting the header's signal sorts by column 1. The first emission puts cottage cheese
    // first, and the second reverses the order.
    emit header->sectionClicked(1);
    EXPECT_EQ(Column(form, 0), QStringList({"Cheese, cottage", "Cheese, cheddar"}));
    emit header->sectionClicked(1);
    EXPECT_EQ(Column(form, 0), QStringList({"Cheese, cheddar", "Cheese, cottage"}));
    form.reject();
}

TEST_F(FoodLogScreen, PanelsShowTheTargetAsIfItWereSaved)
{
    TDBC* goals = GetStat(TDietCompStat::Kind, kToday);
    static_cast<TDietCompStat&>(*goals->DBData).DietCompList = {
        {TDietConstraint::Protein, TDietConstraint::AtLeast, 100, TDietConstraint::Grams, 5}};
    goals->Save();
    // A date of kToday + 49 makes the goal period 50 days, counting today.
    AdoptWeightGoal(TWeightGoalStat::LoseWeight, 65, kToday + 49);
    auto& record = static_cast<TCalStat&>(*FindStat(TCalStat::Kind, kToday)->DBData);
    // Kept to show that computing the panels does not write the stored record.
    const double storedEnergy = record.E;

    TDaysMeals log(kToday, DefaultMeals());
    TFoodLogPanelTexts empty = FoodLogPanelTexts(log);
    EXPECT_EQ(empty.Eaten, QStringLiteral("N/R"));
    EXPECT_EQ(empty.Balance, QStringLiteral("(assumed) 0"));
    // With nothing reported the balance is assumed to be 0 and shown red; the protein goal is
    // NotApplicable rather than Missed.
    EXPECT_EQ(empty.BalanceColor, TFigureColor::Red);
    EXPECT_EQ(empty.Grams[0], QString());
    ASSERT_EQ(empty.Goals.size(), 1u);
    EXPECT_EQ(empty.Goals[0].Text, QStringLiteral("Eat more than 100 grams of protein"));
    EXPECT_EQ(empty.Goals[0].Mark, TGoalMark::NotApplicable);
    EXPECT_EQ(empty.WeightGoalLine, QStringLiteral("(lose weight)"));
    ASSERT_TRUE(empty.TargetShown);
    EXPECT_EQ(empty.TargetLine1, QStringLiteral("Target calorie balance for 1 Jun 2016 is"));
    // 5 kg to lose in 50 days at the model's energy per kg.
    const double target = (65 - record.PW) / 50 * record.CalsPerKg;
    // The target must be well below zero for a losing goal; it then shows red and counts as missed
    // while no food is reported.
    ASSERT_LT(target, -100);
    EXPECT_EQ(empty.TargetLine2, FormatNumber(0, target));
    EXPECT_EQ(empty.TargetColor, TFigureColor::Red);
    EXPECT_EQ(empty.TargetLine3, QStringLiteral("calories. Please report food intake!"));
    EXPECT_EQ(empty.TargetMark, TGoalMark::Missed);

    // 50 g protein, 20 g fat, 100 g carbohydrate: shares of 780 kcal whatever the stated energy.
    TFoodItem mix(QStringLiteral("Mix"));
    mix.Proteins = 50;
    mix.Fats = 20;
    mix.Carbs = 100;
    mix.Energy = 1000;
    auto food = std::make_unique<TWFoodItem>(mix);
    food->WIndex = 0;
    food->WModifier = 100;
    food->WModifierString = QStringLiteral("100");
    log.Meals[0]->WFL.push_back(std::move(food));
    const TFoodLogPanelTexts eaten = FoodLogPanelTexts(log);
    EXPECT_EQ(eaten.Eaten, QStringLiteral("1000"));
    // 50 × 4 = 200, 20 × 9 = 180 and 100 × 4 = 400 kcal out of 780 give 25.6 %, 23.1 % and 51.3 %,
    // rounded to 26 %, 23 % and 51 %.
    EXPECT_EQ(eaten.Shares, (std::array<QString, 3>{"26%", "23%", "51%"}));
    EXPECT_EQ(eaten.Grams[0], QStringLiteral("50 gr"));
    // 50 g over the fixture user's 70 kg is 0.714 g per kg, shown to one decimal.
    EXPECT_EQ(eaten.PerBodyweight[0], QStringLiteral("0.7 gr per kg"));
    // 50 g falls below the 100 g floor.
    EXPECT_EQ(eaten.Goals[0].Mark, TGoalMark::Missed);
    const double burned = eaten.Burned.toDouble();
    EXPECT_GT(burned, 1000);
    // Eaten minus burned is negative here and is shown in parentheses.
    EXPECT_EQ(eaten.Balance, u'(' + QString::number(1000 - burned) + u')');
    EXPECT_EQ(eaten.TargetLine3,
              QStringLiteral("calories. Eat %1 more calories.").arg(FormatNumber(0, burned - 1000 + target)));
    EXPECT_EQ(record.E, storedEnergy); // the stored record is left as it was

    // A future day has no burned energy yet, so the balance is N/A while eaten energy is still
    // computed.
    log.ForDate = kToday + 1;
    const TFoodLogPanelTexts future = FoodLogPanelTexts(log);
    EXPECT_EQ(future.Eaten, QStringLiteral("1000"));
    EXPECT_EQ(future.Burned, QStringLiteral("N/A"));
    EXPECT_EQ(future.Balance, QStringLiteral("N/A"));

    AdoptWeightGoal(TWeightGoalStat::MaintainWeight, 0, 0);
    // ForDate 0 with a MenuName makes the log a menu. The date line and the composition heading
    // cut the long name at different lengths.
    log.ForDate = 0;
    log.MenuName = QStringLiteral("A menu with a long name");
    const TFoodLogPanelTexts menu = FoodLogPanelTexts(log);
    EXPECT_EQ(menu.DateLine, QStringLiteral("A menu with a..."));
    EXPECT_EQ(menu.CompositionHeading, QStringLiteral("A menu with a long ..."));
    EXPECT_EQ(menu.WeightGoalLine, QStringLiteral("(weight maintainance)"));
    // Maintaining weight targets a balance of zero.
    EXPECT_EQ(menu.TargetLine2, QStringLiteral("0"));
}

TEST_F(FoodLogScreen, PanelsOfAGoalWeightReachedAimAtMaintenance)
{
    // When the goal weight is already met, the panels report the goal as reached and aim at a zero
    // balance.
    AdoptWeightGoal(TWeightGoalStat::LoseWeight, 95, kToday + 49); // above today's projected weight
    TDaysMeals log(kToday, DefaultMeals());
    const TFoodLogPanelTexts texts = FoodLogPanelTexts(log);
    EXPECT_EQ(texts.WeightGoalLine, QStringLiteral("(goal weight reached)"));
    ASSERT_TRUE(texts.TargetShown);
    EXPECT_EQ(texts.TargetLine2, QStringLiteral("0"));
    EXPECT_EQ(texts.TargetLine3, QStringLiteral("calories. Please report food intake!"));
}

TEST_F(FoodLogScreen, PanelsLoadTheRecordOfADayNothingElseHasLoaded)
{
    // A day long before the window, whose record is stored but not in memory: what a login
    // leaves of a day outside the window and the month shown.
    const double day = kToday - 200;
    // PW, AC and CalsPerKg are set by hand, so the panels have a weight and an energy model for
    // this day.
    TCalStat& old = GetCalStat(day);
    old.PW = 80;
    old.AC = 1.5;
    old.CalsPerKg = 7000;
    FindStat(TCalStat::Kind, day)->Save();
    TDBC* goals = GetStat(TDietCompStat::Kind, day);
    static_cast<TDietCompStat&>(*goals->DBData).DietCompList = {
        {TDietConstraint::Protein, TDietConstraint::AtLeast, 1.4, TDietConstraint::GramsPerKg, 0}};
    goals->Save();
    // Drops the record's in-memory data after saving, so the panels must read it back from
    // storage.
    FindStat(TCalStat::Kind, day)->FreeDBD();

    TFoodItem meat(QStringLiteral("Meat"));
    meat.Proteins = 30;
    meat.Energy = 200;
    TDaysMeals log(day, DefaultMeals());
    auto food = std::make_unique<TWFoodItem>(meat);
    food->WIndex = 0;
    food->WModifier = 400; // 120 g of protein: 1.5 g per kg of 80 kg
    food->WModifierString = QStringLiteral("400");
    log.Meals[0]->WFL.push_back(std::move(food));

    const TFoodLogPanelTexts texts = FoodLogPanelTexts(log);
    // 400 g at 200 kcal per 100 g is 800 kcal.
    EXPECT_EQ(texts.Eaten, QStringLiteral("800"));
    EXPECT_NE(texts.Burned, QStringLiteral("N/A"));
    EXPECT_NE(texts.Balance, QStringLiteral("N/A"));
    EXPECT_EQ(texts.PerBodyweight[0], QStringLiteral("1.5 gr per kg"));
    ASSERT_EQ(texts.Goals.size(), 1u);
    // 1.5 g per kg meets the 1.4 g per kg floor.
    EXPECT_EQ(texts.Goals[0].Mark, TGoalMark::Met);
}

TEST_F(FoodLogScreen, PanelsAskForAWeighInOncePerLoginAsTheMainWindowDoes)
{
    // The main window stands under the screen with its weight log action.
    QWidget mainWindow;
    // The form gets mainWindow as its parent and finds this action there by its object name; each
    // trigger stands for opening the weight log.
    auto* weightLog = new QAction(&mainWindow);
    weightLog->setObjectName(QStringLiteral("WeightLogAction"));
    int weightLogsOpened = 0;
    QObject::connect(weightLog, &QAction::triggered, [&weightLogsOpened] { ++weightLogsOpened; });

    // Today's projection (70 kg) lies 5 % or more from the weight at login.
    WeighInPromptPending = WeighInPromptShown = false;
    // Clearing both flags is what a new login does. 74 kg against the 70 kg projection is 4 / 74 ≈
    // 5.4 % apart.
    WeightAtLogin = 74;
    auto form = std::make_unique<TFFoodLogForm>(kToday, &mainWindow);
    // No answer is queued; the reply the recorder then gives opens the weight log once.
    EXPECT_EQ(prompts.Texts(), QStringList{WeighInQuestion});
    EXPECT_EQ(weightLogsOpened, 1);
    form->reject();
    form = std::make_unique<TFFoodLogForm>(kToday, &mainWindow);
    form->reject();
    // A second form in the same login adds no question.
    EXPECT_EQ(prompts.Texts().size(), 1) << "once per login";

    // The next login asks again; "No" opens nothing.
    WeighInPromptPending = WeighInPromptShown = false;
    prompts.answers = {Prompt::Answer::No};
    form = std::make_unique<TFFoodLogForm>(kToday, &mainWindow);
    form->reject();
    EXPECT_EQ(prompts.Texts(), QStringList({WeighInQuestion, WeighInQuestion}));
    EXPECT_EQ(weightLogsOpened, 1);

    // No drift, no question.
    WeighInPromptPending = WeighInPromptShown = false;
    // 70 kg matches the projection, so no question is added.
    WeightAtLogin = 70;
    form = std::make_unique<TFFoodLogForm>(kToday, &mainWindow);
    form->reject();
    EXPECT_EQ(prompts.Texts().size(), 2);
}

TEST_F(FoodLogScreen, FavouritesUserFoodsAndFastLogging)
{
    // A user food, as the food editor would have filed it.
    auto granola = std::make_unique<TUserFood>(QStringLiteral("My granola"));
    granola->Energy = 450;
    granola->CategoryID = FoodTree().UserFoodCategoryIndex();
    // The user food file lives in the data folder, not in the user's folder.
    OpenUserFoodFile(data);
    SaveUserFood(*granola);
    CloseUserFoodFile();
    UserFoodCategory().FList.push_back(std::move(granola));

    TFFoodLogForm form(kToday);
    form.show();
    auto* search = Part<QLineEdit>(form, "searchEdit");
    search->setText(QStringLiteral("bagels"));
    Part<QPushButton>(form, "findButton")->click();
    SelectRow(form, QStringLiteral("Bagels, plain"));
    // A database food offers neither delete nor edit.
    EXPECT_FALSE(Enabled(form, "deleteFoodAction"));
    EXPECT_FALSE(Enabled(form, "editFoodAction"));

    // The context menu logs a measure at once into the default meal, counting no use.
    QStringList entries;
    // Armed before the menu is requested; the request is emitted at the centre of the selected
    // row.
    PickFromContextMenu(QStringLiteral("Log 1 bagel"), &entries);
    emit List(form).customContextMenuRequested(List(form).visualRect(List(form).currentIndex()).center());
    // Besides the fixture's one measure the menu offers 1 oz; Edit Food and Delete Food are
    // disabled for a database food.
    EXPECT_EQ(entries, QStringList({"Log this food", "Log 1 bagel", "Log 1 oz", "Add to favorite foods",
                                    "Edit Food (off)", "Edit a Copy", "Delete Food (off)"}));
    EXPECT_EQ(form.CurrentTab(), 2);
    // Row 0 is the default meal's heading, and row 1 is its first food.
    EXPECT_EQ(Column(form, 1).value(1), QStringLiteral("1 bagel"));
    // -1 means the bagel is not among the frequent foods: the fast log counted no use.
    EXPECT_EQ(FindFrequentFood(DatabaseFood(QStringLiteral("Bagels, plain"))), -1);

    // A food never logged becomes a favourite at once; deleting it asks first.
    form.ShowTab(TFFoodLogForm::kResultsTab);
    SelectRow(form, QStringLiteral("Bagels, plain"));
    Trigger(form, "addFavoriteAction");
    // Adding a favourite switches to the favourites tab.
    EXPECT_EQ(form.CurrentTab(), TFFoodLogForm::kFavoritesTab);
    EXPECT_EQ(Column(form, 0), QStringList({"Bagels, plain"}));
    SelectRow(form, QStringLiteral("Bagels, plain"));
    prompts.answers = {Prompt::Answer::No};
    // No keeps the favourite; the second delete, with no answer queued, removes it.
    Trigger(form, "deleteFavoriteAction");
    EXPECT_EQ(prompts.LastText(), QStringLiteral("Do you really want to delete Bagels, plain?"));
    EXPECT_EQ(Column(form, 0).size(), 1);
    SelectRow(form, QStringLiteral("Bagels, plain"));
    Trigger(form, "deleteFavoriteAction");
    EXPECT_EQ(Column(form, 0), QStringList());

    // A user food can be deleted from the results; the search runs again.
    search->setText(QStringLiteral("granola"));
    Part<QPushButton>(form, "findButton")->click();
    SelectRow(form, QStringLiteral("My granola"));
    // The user food disappears from both the in-memory category and the file, and the repeated
    // search finds nothing.
    Trigger(form, "deleteFoodAction");
    EXPECT_EQ(prompts.LastText(), QStringLiteral("Do you really want to delete My granola?"));
    EXPECT_EQ(form.CurrentTab(), TFFoodLogForm::kResultsTab);
    EXPECT_EQ(Column(form, 0), QStringList());
    EXPECT_TRUE(UserFoodCategory().FList.empty());
    EXPECT_TRUE(LoadUserFoods(data)->FList.empty());

    prompts.answers = {Prompt::Answer::No};
    Click(form, "cancelButton");
    // The fast-logged bagel left the log modified, so Cancel asks about it.
    EXPECT_EQ(prompts.LastText(), QStringLiteral("Food Log 1 Jun 2016 is not saved. Do you want to save it now?"));
}

TEST_F(FoodLogScreen, AScannedBarcodeAndEnterLogTheProductInOneStep)
{
    // A fresh copy of the fixture foods gets barcodes, is written over foods.dat and is reloaded,
    // so the database the form sees holds them.
    TFoodCategories foods = FixtureFoods();
    const auto setBarcode = [&foods](const char* name, const char16_t* code) {
        for (const auto& category : foods)
            for (const auto& food : category->FList)
                if (food->Name == QLatin1String(name))
                    food->Barcode = TBarcode::FromText(QStringView(code));
    };
    setBarcode("Bagels, plain", u"0036000291452"); // stored as the EAN of the UPC on the bag
    setBarcode("Milk, whole", u"96385074");
    // Two products share one code, so a scan of it has more than one match.
    setBarcode("Milk, skim", u"96385074"); // one code, two products
    WriteFoodDatabaseFile(foods, data + QStringLiteral("foods.dat"));
    FreeFoodDatabase();
    LoadFoodDatabase(data);

    TFFoodLogForm form(kToday);
    form.show();
    QApplication::setActiveWindow(&form);
    auto* search = Part<QLineEdit>(form, "searchEdit");
    search->setFocus();
    // The scanner types the 12-digit UPC and Enter.
    QTest::keyClicks(search, QStringLiteral("036000291452"));
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(prompts.Texts(), QStringList());
    // A single match is logged with no dialog, and the log's tab becomes current again.
    EXPECT_EQ(form.CurrentTab(), 2);
    EXPECT_TRUE(form.Documents().IsModified(0));
    // Logged as the context menu's fast log of the first measure.
    EXPECT_EQ(Column(form, 0).mid(0, 3), QStringList({"07:30 Breakfast", "     Bagels, plain", "Total"}));
    EXPECT_EQ(Column(form, 1).value(1), QStringLiteral("1 bagel"));
    EXPECT_EQ(Column(form, 5).value(1), QStringLiteral("270")); // 105 g of 257 kcal per 100 g
    // Ready for the next scan: its digits replace these.
    EXPECT_EQ(QApplication::focusWidget(), search);
    // Focus stays in the box with its text selected, so the next scan's digits replace it.
    EXPECT_EQ(search->selectedText(), QStringLiteral("036000291452"));
    QTest::keyClicks(search, QStringLiteral("0036000291452"));
    QTest::keyClick(search, Qt::Key_Return);
    const TMeal& breakfast = *form.Documents().Document(0).Meals[0];
    // The 13-digit form matches the same bagel, which is logged a second time.
    ASSERT_EQ(breakfast.WFL.size(), 2u);

    // A code of two products lists both to choose from; nothing is logged.
    QTest::keyClicks(search, QStringLiteral("96385074"));
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(form.CurrentTab(), TFFoodLogForm::kResultsTab);
    QStringList hits = Column(form, 0);
    // Sorted first because the order of the two hits is not checked.
    hits.sort();
    EXPECT_EQ(hits, QStringList({"Milk, skim", "Milk, whole"}));
    EXPECT_EQ(breakfast.WFL.size(), 2u);

    // A code no food has is searched as words and found nowhere.
    search->setFocus();
    // Focus and selection are set again, so the new code replaces the previous text.
    search->selectAll();
    QTest::keyClicks(search, QStringLiteral("4006381333931"));
    QTest::keyClick(search, Qt::Key_Return);
    // No food has this code, so the digits are searched as words.
    EXPECT_EQ(prompts.LastText(), QStringLiteral("Your search found no foods"));
    EXPECT_EQ(breakfast.WFL.size(), 2u);

    // The logged products keep their barcode in the saved log.
    Part<QPushButton>(form, "okButton")->click();
    const auto stored = ReadAllFoodLogs(user->UDir);
    ASSERT_EQ(stored.size(), 1u);
    ASSERT_EQ(stored[0]->Meals[0]->WFL.size(), 2u);
    EXPECT_EQ(stored[0]->Meals[0]->WFL[1]->Name, QStringLiteral("Bagels, plain"));
    EXPECT_EQ(stored[0]->Meals[0]->WFL[1]->Barcode.Text(), QStringLiteral("0036000291452"));
}
