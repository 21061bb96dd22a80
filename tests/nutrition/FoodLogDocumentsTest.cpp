// The food log screen's documents without a window: opening the day and further logs and
// menus, the limit of five, merging and the clipboard, and what closing with OK or Cancel
// does with unsaved changes.
#include "NutritionFixture.h"

#include "nutrition/DefaultMeals.h"
#include "nutrition/FoodLogDocuments.h"

#include <QFile>
#include <map>

namespace {

using Unsaved = TFoodLogDocuments::Unsaved;

// Adds up the foods of every meal. It is used to compare documents, stored logs and menus by
// content.
int FoodCount(const TDaysMeals& document)
{
    int n = 0;
    for (const auto& meal : document.Meals)
        n += int(meal->WFL.size());
    return n;
}

// "Breakfast/1": each meal with its number of foods.
QStringList Meals(const TDaysMeals& document)
{
    QStringList meals;
    for (const auto& meal : document.Meals)
        meals << meal->MealName + u'/' + QString::number(meal->WFL.size());
    return meals;
}

// Index of the first meal with this name, or -1 when there is none.
int MealIndex(const TDaysMeals& document, const QString& name)
{
    for (std::size_t i = 0; i < document.Meals.size(); ++i)
        if (document.Meals[i]->MealName == name)
            return int(i);
    return -1;
}

// Looks the name up in the in-memory menu list and returns a pointer the list still owns, or null
// when the name is absent.
TDaysMeals* ListedMenu(const QString& name)
{
    for (const auto& menu : Menus())
        if (menu->MenuName == name)
            return menu.get();
    return nullptr;
}

// The stored day log (milk for breakfast, apple for supper) after the six default meals are merged
// in, in order of time of day.
const QStringList kDayMeals{"Breakfast/1", "Snack 1/0", "Lunch/0", "Snack 2/0", "Supper/1", "Snack 3/0"};

class FoodLogDocumentsTest : public NutritionFixture {
protected:
    // apple and milk point into the food database loaded here. The menu list is loaded with it, so
    // StoreMenu and ListedMenu work against that list.
    void SetUp() override
    {
        NutritionFixture::SetUp();
        LoadFoodDatabase(data); // with the menu list
        LoadDefaultMeals(user); // the built-in six, Breakfast to Snack 3
        OpenFrequentFoodFile(user);
        apple = &DatabaseFood(QStringLiteral("Apple - raw"));
        milk = &DatabaseFood(QStringLiteral("Milk"));
    }

    // The documents are destroyed first, before the default meals they were built from are freed
    // and the fixture's data is released.
    void TearDown() override
    {
        docs.reset();
        FreeDefaultMeals();
        NutritionFixture::TearDown();
    }

    // The documents of `day`; each log saved notes its day in `intakes`.
    TFoodLogDocuments& Open(double day = kToday)
    {
        // Any earlier documents are destroyed before the new set opens. intakes is not cleared, so
        // it keeps adding up over every Open within one check.
        docs.reset();
        docs = std::make_unique<TFoodLogDocuments>(day, user, data,
                                                   [this](TDaysMeals& log) { intakes.push_back(log.ForDate); });
        return *docs;
    }

    // Stored before the documents open: a log of the day with an apple for supper and, with
    // `breakfast`, milk for breakfast.
    void StoreLog(double day, bool breakfast = true) const
    {
        // The log goes to file and the files are closed again, so the documents must read it back
        // when they open.
        OpenFoodLogFiles(user);
        // This save uses an empty callback, so intakes only ever records saves made by the
        // documents.
        SaveFoodLog(*MakeLog(day, breakfast ? Foods{{apple, 100}, {milk, 200}} : Foods{{apple, 100}}),
                    [](TDaysMeals&) {});
        CloseFoodLogFiles();
    }

    // A menu in the file and the list, with an apple for supper.
    void StoreMenu(const QString& name) const
    {
        // The menu is written to the file and also added to the list. OpenMenu takes a listed
        // object, while StoredMenuFoods reads the file.
        OpenMenuFile(data);
        auto menu = MakeLog(0, {{apple, 50}});
        menu->MenuName = name;
        SaveMenu(*menu);
        AddMenu(std::move(menu));
        CloseMenuFile();
    }

    // A log of the day with the default meals and no foods.
    static std::unique_ptr<TDaysMeals> EmptyLog(double day) { return std::make_unique<TDaysMeals>(day, DefaultMeals()); }

    static std::unique_ptr<TDaysMeals> NamedMenu(const QString& name)
    {
        auto menu = TFoodLogDocuments::NewMenu();
        menu->MenuName = name;
        return menu;
    }

    // The foods of the stored log of the day; -1 without one.
    int StoredLogFoods(double day) const
    {
        // Days are matched exactly, so this needs the same day number that StoreLog or the
        // documents used.
        for (const auto& log : ReadAllFoodLogs(user))
            if (log->ForDate == day)
                return FoodCount(*log);
        return -1;
    }

    // The foods of the menu as the menu file holds it (the list is read again); -1 when not
    // stored.
    int StoredMenuFoods(const QString& name) const
    {
        OpenMenuFile(data);
        // The list is rebuilt from the file, so unsaved changes held by list objects do not count.
        FreeMenus();
        LoadMenus();
        CloseMenuFile();
        const TDaysMeals* menu = ListedMenu(name);
        return menu ? FoodCount(*menu) : -1;
    }

    using Foods = std::vector<std::pair<const TFoodItem*, double>>;
    const TFoodItem* apple = nullptr;
    const TFoodItem* milk = nullptr;
    std::unique_ptr<TFoodLogDocuments> docs;
    std::vector<double> intakes;
};

} // namespace

TEST_F(FoodLogDocumentsTest, TheDayOpensFirstThenFurtherLogsAndMenusEachOnce)
{
    StoreLog(kToday);
    StoreMenu(QStringLiteral("Light day"));
    // The documents open at 0.4 of a day past kToday and still find the stored log, and the
    // caption shows that kToday is 1 June 2016.
    TFoodLogDocuments& d = Open(kToday + 0.4);
    ASSERT_EQ(d.Count(), 1);
    EXPECT_TRUE(d.IsLog(0));
    EXPECT_FALSE(d.IsModified(0));
    // The day log is the first document, the target, and starts on its first meal.
    EXPECT_EQ(d.Target(), 0);
    EXPECT_EQ(d.DefaultMeal(), 0);
    EXPECT_EQ(DocumentCaption(d.Document(0)), QStringLiteral("Food Log 1 Jun 2016"));
    // The stored log with the default meals merged, sorted by time of day.
    EXPECT_EQ(Meals(d.Document(0)), kDayMeals);

    TDaysMeals& menu = *ListedMenu(QStringLiteral("Light day"));
    // An index of -1 means the open is refused with the warning, and the count and target stay
    // unchanged.
    struct Case {
        const char* name;
        std::function<int(QString*)> open;
        int index;
        QString warning;
        QString caption;
        bool modified;
    };
    // The cases run in order and each builds on the last: yesterday takes index 1, the menu 2, the
    // new menu 3 and the copy 4.
    const std::vector<Case> cases{
        {"the day again, at another time", [&](QString* w) { return d.OpenLog(EmptyLog(kToday + 0.9), w); }, -1,
         kFoodLogAlreadyOpen, {}, false},
        {"yesterday", [&](QString* w) { return d.OpenLog(EmptyLog(kToday - 1), w); }, 1, {},
         "Food Log 31 May 2016", false},
        {"a stored menu", [&](QString* w) { return d.OpenMenu(menu, w); }, 2, {}, "Light day", false},
        {"that menu again", [&](QString* w) { return d.OpenMenu(menu, w); }, -1, kMenuAlreadyOpen, {}, false},
        {"a new menu", [&](QString*) { return d.AddNewMenu(TFoodLogDocuments::NewMenu()); }, 3, {}, "New Menu", true},
        {"a copy of the day", [&](QString*) { return d.AddNewMenu(d.CopyAsMenu(0)); }, 4, {},
         "A Copy of Food Log 1 Jun 2016", true},
    };
    // Tracks the last document that opened, which each refused case must leave as the target.
    int target = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int count = d.Count();
        QString warning;
        EXPECT_EQ(c.open(&warning), c.index);
        EXPECT_EQ(warning, c.warning);
        if (c.index < 0) {
            EXPECT_EQ(d.Count(), count);
            EXPECT_EQ(d.Target(), target);
            continue;
        }
        // Each document that opens becomes the target.
        target = c.index;
        ASSERT_EQ(d.Count(), count + 1);
        EXPECT_EQ(d.Target(), c.index);
        EXPECT_EQ(DocumentCaption(d.Document(c.index)), c.caption);
        EXPECT_EQ(d.IsModified(c.index), c.modified);
    }
    // An open menu is the list's own object, its default meals merged; a copy is a new menu of
    // its own with copies of the foods.
    EXPECT_EQ(&d.Document(2), &menu);
    EXPECT_EQ(Meals(menu), QStringList({"Breakfast/0", "Snack 1/0", "Lunch/0", "Snack 2/0", "Supper/1", "Snack 3/0"}));
    const TDaysMeals& copy = d.Document(4);
    EXPECT_FALSE(d.IsLog(4));
    // A MID of -1 marks a copy that has never been stored.
    EXPECT_EQ(copy.MID, -1);
    EXPECT_EQ(Meals(copy), kDayMeals);
    // The copy holds its own food objects, not pointers shared with the day log.
    EXPECT_NE(copy.Meals[0]->WFL[0].get(), d.Document(0).Meals[0]->WFL[0].get());
    // Opening and copying save nothing.
    EXPECT_TRUE(intakes.empty());
}

TEST_F(FoodLogDocumentsTest, ADayThatCannotBeReadLeavesNoFileOpen)
{
    // 10-13 May 2016; the log of 11 May is damaged.
    DayNumber::SetNow(QDateTime(QDate(2016, 5, 20), QTime(9, 0)));
    // The damaged log file is copied in under the name the log files use in the user folder.
    const QString file = user + QStringLiteral("/FDBC.DAT");
    ASSERT_TRUE(QFile::copy(QStringLiteral(BRELVANE_TEST_DATA "/nutrition/DamagedFoodLog.dat"), file));
    // The copy is made writable for its owner.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const double first = 42500; // 10 May 2016

    // Opening 11 May throws, and both the menu file and the log files are closed afterwards.
    EXPECT_THROW(Open(first + 1), EInvalidXMLFile);
    EXPECT_FALSE(IsMenuFileOpen());
    EXPECT_FALSE(AreFoodLogFilesOpen());
    // The same files then open for 10 May, so the failed open left nothing behind that blocks the
    // next one.
    ASSERT_NO_THROW(Open(first));
    EXPECT_EQ(docs->Count(), 1);
    EXPECT_TRUE(AreFoodLogFilesOpen());
}

TEST_F(FoodLogDocumentsTest, NoMoreThanFiveDocumentsAndTheTargetKeepsItsDefaultMealWhenItCan)
{
    TFoodLogDocuments& d = Open();
    d.SetDefaultMeal(4); // Supper
    // Four earlier days plus the day itself make the limit of five.
    for (int day = 1; day <= 4; ++day)
        d.OpenLog(EmptyLog(kToday - day));
    EXPECT_EQ(d.Count(), 5);
    EXPECT_FALSE(d.CanAdd());
    // Past the limit both kinds of open throw, unlike an already-open log, which returns -1 with a
    // warning.
    EXPECT_THROW(d.OpenLog(EmptyLog(kToday + 1)), EInternalError);
    EXPECT_THROW(d.AddNewMenu(TFoodLogDocuments::NewMenu()), EInternalError);
    EXPECT_EQ(d.Count(), 5);
    // The last log opened, at index 4, is the target.
    EXPECT_EQ(d.Target(), 4);
    EXPECT_EQ(d.DefaultMeal(), 4); // every log has a Supper

    // An unchanged document closes without a question; the first becomes the target again.
    d.SetTarget(3);
    int asked = 0;
    // The callback would answer Stop, but asked stays 0: an unmodified document is never asked
    // about.
    EXPECT_TRUE(d.Close(4, [&](int) {
        ++asked;
        return Unsaved::Stop;
    }));
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(d.CanAdd());
    // Closing index 4 while index 3 was the target still makes the first document the target
    // again.
    EXPECT_EQ(d.Target(), 0);
    EXPECT_EQ(d.DefaultMeal(), 4);

    // A target without such a meal starts on its first.
    auto oneMeal = std::make_unique<TDaysMeals>();
    oneMeal->MenuName = QStringLiteral("One meal");
    oneMeal->Meals.push_back(std::make_unique<TMeal>(QStringLiteral("Lunch"), 0.5));
    // The slot freed by the close is reused, so the menu lands at index 4 and the limit is reached
    // again.
    EXPECT_EQ(d.AddNewMenu(std::move(oneMeal)), 4);
    // This menu has only Lunch, so the default meal falls back to 0.
    EXPECT_EQ(d.DefaultMeal(), 0);
    EXPECT_FALSE(d.CanAdd());
}

TEST_F(FoodLogDocumentsTest, MergingAndPastingCopyFoodsIntoTheMealOfTheirName)
{
    StoreLog(kToday);
    TFoodLogDocuments& d = Open();
    auto lunchOnly = NamedMenu(QStringLiteral("Lunch only"));
    lunchOnly->Meals.clear();
    lunchOnly->Meals.push_back(std::make_unique<TMeal>(QStringLiteral("Lunch"), 0.5));
    // A menu with only Lunch, at index 1; yesterday follows at index 2.
    const int menu = d.AddNewMenu(std::move(lunchOnly));
    const int yesterday = d.OpenLog(EmptyLog(kToday - 1));
    d.SetTarget(menu);

    struct Case {
        const char* name;
        int from, onto;
        bool merged;
        QStringList ontoMeals;
        bool ontoModified;
        int defaultMeal;
    };
    // Merging onto itself or from a document with no foods returns false and marks nothing.
    // Merging into the Lunch-only menu adds Breakfast and Supper, sorted by time, and Supper at
    // index 2 becomes the default. The next merge goes onto a document that is not the target, so
    // that default stays 2.
    const std::vector<Case> cases{
        {"onto itself", 0, 0, false, kDayMeals, false, 0},
        {"from a document without foods", yesterday, 0, false, kDayMeals, false, 0},
        {"onto the target: its default meal is the last merged",
         0, menu, true, {"Breakfast/1", "Lunch/0", "Supper/1"}, true, 2},
        {"onto another document: the default meal stays", 0, yesterday, true, kDayMeals, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(d.Merge(c.from, c.onto), c.merged);
        EXPECT_EQ(Meals(d.Document(c.onto)), c.ontoMeals);
        EXPECT_EQ(d.IsModified(c.onto), c.ontoModified);
        EXPECT_EQ(d.DefaultMeal(), c.defaultMeal);
    }
    // Merging never marks the source as modified.
    EXPECT_FALSE(d.IsModified(0));

    // The clipboard holds copies: one meal with its foods, or one food.
    d.CopyMeal(0, 0); // Breakfast with its milk
    EXPECT_FALSE(d.ClipboardEmpty());
    // While the clipboard holds a meal, there is no clipboard food.
    EXPECT_EQ(d.ClipboardFood(), nullptr);
    // A food index of -1 empties the meal but keeps it.
    d.Remove(0, 0, -1);
    EXPECT_EQ(Meals(d.Document(0))[0], QStringLiteral("Breakfast/0"));
    EXPECT_TRUE(d.IsModified(0));
    // The copied milk joins the menu's Breakfast, which already had the milk from the merge. That
    // makes two foods, and the pasted meal becomes the default.
    EXPECT_TRUE(d.PasteClipboardMeal(menu));
    EXPECT_EQ(Meals(d.Document(menu)), QStringList({"Breakfast/2", "Lunch/0", "Supper/1"}));
    EXPECT_EQ(d.DefaultMeal(), 0);

    d.CopyFood(0, MealIndex(d.Document(0), QStringLiteral("Supper")), 0);
    ASSERT_NE(d.ClipboardFood(), nullptr);
    EXPECT_EQ(d.ClipboardFood()->Name, QStringLiteral("Apple - raw"));
    EXPECT_FALSE(d.PasteClipboardMeal(menu)); // a food goes through the log dialog
    // ...on the default meal where the document has it.
    d.SetTarget(0);
    d.SetDefaultMeal(4);
    // Yesterday has six meals and gets index 4; the menu has three, and gets 0.
    EXPECT_EQ(d.PasteMealOf(yesterday), 4);
    EXPECT_EQ(d.PasteMealOf(menu), 0);
}

TEST_F(FoodLogDocumentsTest, OKSavesEveryModifiedDocumentTheLastFirst)
{
    StoreLog(kToday, false);
    StoreMenu(QStringLiteral("Light day"));
    TFoodLogDocuments& d = Open();
    // Logging milk marks the day log as modified.
    ASSERT_TRUE(d.FastLog(FoodToLog(*milk, 0, 1))); // one cup for breakfast
    d.OpenLog(EmptyLog(kToday - 1));
    const int menu = d.OpenMenu(*ListedMenu(QStringLiteral("Light day")));
    // Emptying the stored menu's Supper marks it modified. Yesterday, at index 1, stays unchanged.
    d.Remove(menu, MealIndex(d.Document(menu), QStringLiteral("Supper")), -1);
    d.AddNewMenu(NamedMenu(QStringLiteral("Fresh")));

    std::vector<int> asked;
    // Only modified documents are asked about, from the last to the first, so index 1 is skipped.
    EXPECT_TRUE(d.CloseAll([&](int i) {
        asked.push_back(i);
        return Unsaved::Save;
    }));
    EXPECT_EQ(asked, (std::vector<int>{3, 2, 0}));
    EXPECT_EQ(d.Count(), 0);
    // The save callback fires only for the saved log, never for menus or the unchanged yesterday.
    EXPECT_EQ(intakes, std::vector<double>{kToday});
    d.CloseFiles();
    EXPECT_FALSE(IsMenuFileOpen());
    EXPECT_FALSE(AreFoodLogFilesOpen());
    // The stored day now holds the apple and the milk; yesterday was never written.
    EXPECT_EQ(StoredLogFoods(kToday), 2);
    EXPECT_EQ(StoredLogFoods(kToday - 1), -1);
    // Both menus are stored without foods: Light day after its Supper was emptied, and Fresh as it
    // was created.
    EXPECT_EQ(StoredMenuFoods(QStringLiteral("Light day")), 0);
    EXPECT_EQ(StoredMenuFoods(QStringLiteral("Fresh")), 0);
}

TEST_F(FoodLogDocumentsTest, CancelAsksAboutEachModifiedDocumentTheLastFirstAndStopKeepsTheRestOpen)
{
    TFoodLogDocuments& d = Open();
    d.FastLog(FoodToLog(*apple, 0, 1));
    d.OpenLog(EmptyLog(kToday - 1));
    d.AddNewMenu(NamedMenu(QStringLiteral("A")));
    d.AddNewMenu(NamedMenu(QStringLiteral("B")));

    std::vector<int> asked;
    // at() throws for any index left out of the map, so only 3 and 2 can be asked without an
    // exception.
    const std::map<int, Unsaved> answers{{3, Unsaved::Discard}, {2, Unsaved::Stop}};
    // Discard closes menu B, and Stop ends the round with false, leaving 0, 1 and 2 open.
    EXPECT_FALSE(d.CloseAll([&](int i) {
        asked.push_back(i);
        return answers.at(i);
    }));
    EXPECT_EQ(asked, (std::vector<int>{3, 2}));
    ASSERT_EQ(d.Count(), 3);
    EXPECT_EQ(d.Document(2).MenuName, QStringLiteral("A"));
    EXPECT_TRUE(d.IsModified(2));
    EXPECT_TRUE(d.IsModified(0));
    EXPECT_EQ(d.Target(), 0);
    // B was never stored, so dropping it also leaves it out of the list.
    EXPECT_EQ(ListedMenu(QStringLiteral("B")), nullptr);

    asked.clear();
    // A second round asks about what is still modified (2, then 0), and discarding both saves
    // nothing.
    EXPECT_TRUE(d.CloseAll([&](int i) {
        asked.push_back(i);
        return Unsaved::Discard;
    }));
    EXPECT_EQ(asked, (std::vector<int>{2, 0}));
    EXPECT_TRUE(intakes.empty());
    d.CloseFiles();
    EXPECT_EQ(StoredLogFoods(kToday), -1);
    EXPECT_EQ(StoredMenuFoods(QStringLiteral("A")), -1);
}

// What a modified document leaves behind when it closes with its changes saved or dropped.
TEST_F(FoodLogDocumentsTest, ClosingAModifiedDocumentSavesOrDropsItsChanges)
{
    enum class Kind { Log, StoredMenu, NewMenu };
    struct Case {
        const char* name;
        Kind kind;
        Unsaved answer;
        int listedFoods; // in the menu list after closing; -1 not there
        int storedFoods; // in the file; -1 not stored
    };
    const std::vector<Case> cases{
        {"log saved", Kind::Log, Unsaved::Save, -1, 2},
        {"log dropped", Kind::Log, Unsaved::Discard, -1, 1},
        {"stored menu saved", Kind::StoredMenu, Unsaved::Save, 0, 0},
        {"stored menu dropped: the list takes back the stored one", Kind::StoredMenu, Unsaved::Discard, 1, 1},
        {"new menu saved: it joins the list", Kind::NewMenu, Unsaved::Save, 0, 0},
        {"new menu dropped", Kind::NewMenu, Unsaved::Discard, -1, -1},
    };
    // Each case uses its own day (kToday - 1 - n) and menu name, so nothing stored by an earlier
    // case is counted. For n = 2 that is kToday - 3 and "Menu 2".
    for (std::size_t n = 0; n < cases.size(); ++n) {
        const Case& c = cases[n];
        SCOPED_TRACE(c.name);
        const double day = kToday - 1 - double(n);
        const QString name = QStringLiteral("Menu %1").arg(n);
        // Every case starts from a stored log holding only the apple.
        StoreLog(day, false);
        if (c.kind == Kind::StoredMenu)
            StoreMenu(name);
        // Cleared so that only this case's save shows up.
        intakes.clear();
        TFoodLogDocuments& d = Open(day);
        int i = 0;
        switch (c.kind) {
        // FastLog edits the day log, which stays at index 0, so i stays 0.
        case Kind::Log: d.FastLog(FoodToLog(*milk, 0, 1)); break;
        case Kind::StoredMenu:
            i = d.OpenMenu(*ListedMenu(name));
            d.Remove(i, MealIndex(d.Document(i), QStringLiteral("Supper")), -1);
            break;
        case Kind::NewMenu: i = d.AddNewMenu(NamedMenu(name)); break;
        }
        ASSERT_TRUE(d.IsModified(i));
        int asked = 0;
        // The question must name the document being closed, and it must come exactly once.
        EXPECT_TRUE(d.Close(i, [&](int j) {
            ++asked;
            EXPECT_EQ(j, i);
            return c.answer;
        }));
        EXPECT_EQ(asked, 1);
        if (c.kind != Kind::Log) {
            const TDaysMeals* listed = ListedMenu(name);
            EXPECT_EQ(listed ? FoodCount(*listed) : -1, c.listedFoods);
        }
        const bool logSaved = c.kind == Kind::Log && c.answer == Unsaved::Save;
        EXPECT_EQ(intakes, logSaved ? std::vector<double>{day} : std::vector<double>{});
        // Stop would make CloseAll return false, so true shows that no document was still
        // modified.
        ASSERT_TRUE(d.CloseAll([](int) { return Unsaved::Stop; }));
        d.CloseFiles();
        // A saved log holds the apple and the milk (2) and a dropped one only the apple (1). A
        // saved menu is stored empty, while a dropped stored menu keeps its apple.
        EXPECT_EQ(c.kind == Kind::Log ? StoredLogFoods(day) : StoredMenuFoods(name), c.storedFoods);
    }

    // Deleting a stored menu takes it out of the file and the list, unsaved changes and all.
    StoreMenu(QStringLiteral("Doomed"));
    TFoodLogDocuments& d = Open();
    const int doomed = d.OpenMenu(*ListedMenu(QStringLiteral("Doomed")));
    // The deleted menu is marked modified so that the delete path is checked with unsaved changes.
    d.MarkModified(doomed);
    // It closes without any question, and only the day log remains.
    d.DeleteMenu(doomed);
    EXPECT_EQ(d.Count(), 1);
    EXPECT_EQ(ListedMenu(QStringLiteral("Doomed")), nullptr);
    d.CloseFiles();
    EXPECT_EQ(StoredMenuFoods(QStringLiteral("Doomed")), -1);
}
