// The food log files of a user: which file a saved log goes to, the archive move when the files
// open, the intake stored on saving, damaged records, the one-time upgrade and the read-only
// reading of every log.
#include "FolderSnapshot.h"
#include "NutritionFixture.h"
#include "SavedUser.h"

#include "energy/CalorieStat.h"
#include "energy/EnergyModel.h"
#include "energy/EnergyRecords.h"
#include "energy/EnergyStatKinds.h"
#include "nutrition/FoodSort.h"
#include "nutrition/FoodXML.h"
#include "shell/DateText.h"
#include "shell/UsersData.h"
#include "storage/PData.h"

#include <QMap>

namespace {

// Intake store that does nothing, for tests about where logs go rather than what intake they
// record.
const TDayIntakeStore kNoIntake = [](TDaysMeals&) {};

// Each test gets a logged-in user with a fixed birth date, height and sex, plus an open stat
// store, so saving a log can record the day's intake.
class FoodLogsTest : public NutritionFixture {
protected:
    void SetUp() override
    {
        NutritionFixture::SetUp();
        account = TestUser({.folder = user, .born = QDate(1980, 1, 1), .height = 170, .sex = sexFemale});
        account.Login();
        RegisterEnergyStatKinds();
        // The energy stat kinds are registered before the user's stat store opens; TearDown closes
        // the store before clearing the user.
        OpenStatStore(user);
    }

    void TearDown() override
    {
        // Releases what SetUp acquired, in reverse order, before the base fixture tears down.
        CloseStatStore();
        ClearCurrentUser();
        NutritionFixture::TearDown();
    }

    // Logs stored directly in a file, in this order, each with one food named after its day.
    void Store(const QString& file, const std::vector<double>& days, const QString& tag = {}) const
    {
        // Writes records straight through XMLDB, so no rule about which file a log belongs in
        // applies. The tag gives a second copy of a day a different food name, so a test can tell
        // which copy it read. Each food is named after its absolute day number, not its offset.
        XMLDB db(file, 394857);
        for (const double day : days) {
            auto food = MakeFood(QStringLiteral("Food of %1%2").arg(day).arg(tag), 100, 1, 1, 1);
            db.Save(FoodLogToXML(*MakeLog(day, {{food.get(), 100}})), 12, day, GetDataPassword());
        }
        db.Destroy();
    }

    // Days of every record in the file as offsets from today, in the order Records yields them.
    static std::vector<double> Days(const QString& file)
    {
        std::vector<double> days;
        for (const auto& [id, date] : Records(file))
            days.push_back(date - kToday);
        return days;
    }

    // Name of the first food in the first meal that has any, or an empty string when every meal is
    // empty.
    static QString FirstFoodName(const TDaysMeals& log)
    {
        for (const auto& meal : log.Meals) {
            if (!meal->WFL.empty())
                return meal->WFL[0]->Name;
        }
        return {};
    }

    // Logged in by SetUp and kept for the whole test.
    TUser account;
};

// Every file under the folder with a digest of its bytes.
} // namespace

// The current file starts out holding day -45 and the archive day -5, so those two days stay in
// their own files. Other days go to the archive only when they are 30 or more days from today, in
// either direction.
TEST_F(FoodLogsTest, ASavedLogGoesToTheFileHoldingItsDayElseByItsDistanceFromToday)
{
    Store(CurrentFile(), {kToday - 45}); // recent when saved, never archived since
    Store(ArchiveFile(), {kToday - 5});
    OpenFoodLogFiles(user);
    const auto oats = MakeFood(QStringLiteral("Oats"), 380, 13, 6.5, 67, {1, 2, 3, 4, 5, 6}, 10);
    std::vector<std::unique_ptr<TDaysMeals>> saved;
    // The +0.4 gives every date a time of day. Each day gets a different amount of oats, so two
    // saved logs never compare equal by accident.
    for (const double offset : {-10, -29, -30, -45, -5, 45, 3}) {
        saved.push_back(MakeLog(kToday + offset + 0.4, {{oats.get(), 40 - offset}, {oats.get(), 10}}));
        SaveFoodLog(*saved.back(), kNoIntake);
        EXPECT_EQ(saved.back()->ForDate, kToday + offset); // the log keeps its whole day
    }
    CloseFoodLogFiles();
    // Day -45 stays in the current file although it is 45 days away, because that file already
    // held it; day -5 stays in the archive for the same reason.
    EXPECT_EQ(Days(CurrentFile()), (std::vector<double>{-10, -29, -45, 3}));
    EXPECT_EQ(Days(ArchiveFile()), (std::vector<double>{-30, -5, 45}));

    OpenFoodLogFiles(user);
    for (auto& log : saved) {
        SCOPED_TRACE(log->ForDate - kToday);
        // Any time within the day finds the log; here +0.9 finds the log saved at +0.4.
        const auto loaded = LoadFoodLog(log->ForDate + 0.9);
        ASSERT_TRUE(loaded);
        SortMeals(log->Meals);
        ExpectSameLog(*loaded, *log);
        EXPECT_EQ(loaded->Meals[0]->MealName, QStringLiteral("Breakfast")); // sorted by time of day
    }
    // Loading a day that has no log gives null rather than throwing.
    EXPECT_EQ(LoadFoodLog(kToday - 1), nullptr);
}

TEST_F(FoodLogsTest, SavingStoresTheDayIntakeBeforeTheLog)
{
    OpenFoodLogFiles(user);
    const auto oats = MakeFood(QStringLiteral("Oats"), 380, 13, 6.5, 67, {}, 10);
    const auto log = MakeLog(kToday - 3 + 0.6, {{oats.get(), 50}, {oats.get(), 30}});
    // 80 g of oats at 380 per 100 g gives 380 × 0.8 = 304 for the day, and 8 of fibre; the rule is
    // per 100 g scaled by grams.
    SaveFoodLog(*log, StoreDayIntake);
    const TCalStat* day = FindCalStat(kToday - 3);
    ASSERT_NE(day, nullptr);
    EXPECT_DOUBLE_EQ(day->E, 380 * 0.8);
    EXPECT_DOUBLE_EQ(day->P, 13 * 0.8);
    EXPECT_DOUBLE_EQ(day->Fi, 10 * 0.8);

    // When the intake cannot be stored, the log is not written either.
    const auto refused = MakeLog(kToday - 2, {{oats.get(), 50}});
    // The exception from the intake store reaches the caller unchanged.
    EXPECT_THROW(SaveFoodLog(*refused, [](TDaysMeals&) { throw EXMLIOError(QStringLiteral("disk full")); }),
                 EXMLIOError);
    // An empty store function is rejected with an internal error.
    EXPECT_THROW(SaveFoodLog(*refused, TDayIntakeStore()), EInternalError);
    CloseFoodLogFiles();
    // Only day -3 is in the file, so neither refused save of day -2 wrote a log.
    EXPECT_EQ(Days(CurrentFile()), (std::vector<double>{-3}));
}

TEST_F(FoodLogsTest, OpeningMovesOldLogsOnceTheFirstIsSixtyDaysAway)
{
    // Logs are stored in the file in the listed order. The first log that is 60 or more days away,
    // in either direction, starts the move. That log, and every later one that is 30 or more days
    // away, goes to the archive; earlier logs stay. In the third case -40 stays and -35 moves.
    const struct {
        const char* what;
        std::vector<double> current;
        std::vector<double> currentAfter;
        std::vector<double> archiveAfter; // after -100 and a stale copy of -60
    } cases[] = {
        {"59 days: nothing due", {-59, -40, -5}, {-59, -40, -5}, {-100, -60}},
        {"60 days: it and later logs 30 or more away", {-60, -40, -5, -29, -30}, {-5, -29}, {-100, -60, -40, -30}},
        {"logs before the first due one stay", {-40, -60, -35, -10}, {-40, -10}, {-100, -60, -35}},
        {"70 days ahead counts too", {-3, 70, -31}, {-3}, {-100, -60, 70, -31}},
        {"59 days ahead", {59, -20}, {59, -20}, {-100, -60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from fresh files.
        QFile::remove(CurrentFile());
        QFile::remove(ArchiveFile());
        Store(CurrentFile(), [&] {
            std::vector<double> days;
            for (const double offset : c.current)
                days.push_back(kToday + offset);
            return days;
        }());
        // The archive already holds -100 and a stale copy of -60 tagged " (stale)", so the test
        // can check whether the moved copy replaces it.
        Store(ArchiveFile(), {kToday - 100, kToday - 60}, QStringLiteral(" (stale)"));
        // Empty unless the current file holds day -60, which happens only in the second and third
        // cases.
        const QByteArray moved = RecordBytes(CurrentFile(), kToday - 60);

        OpenFoodLogFiles(user);
        // Opening leaves no temporary archive file behind.
        EXPECT_FALSE(QFile::exists(TemporaryFileName(ArchiveFile())));
        if (!moved.isEmpty()) {
            // The archive holds the current file's copy, byte for byte, and only that one.
            EXPECT_EQ(RecordBytes(ArchiveFile(), kToday - 60), moved);
            EXPECT_EQ(FirstFoodName(*LoadFoodLog(kToday - 60)), QStringLiteral("Food of %1").arg(kToday - 60));
        }
        CloseFoodLogFiles();
        // The expected current and archive days are checked after the files are closed.
        EXPECT_EQ(Days(CurrentFile()), c.currentAfter);
        EXPECT_EQ(Days(ArchiveFile()), c.archiveAfter);
    }
}

TEST_F(FoodLogsTest, ADamagedLogIsReportedAndNothingElseInTheFileIsLost)
{
    // DamagedFoodLog.dat: four logs of 10-13 May 2016; the one of 11 May has a byte of its
    // block changed (checksum), the one of 12 May lacks the protein of its food.
    DayNumber::SetNow(QDateTime(QDate(2016, 5, 20), QTime(9, 0)));
    // The data file of logs dated May 2016 is read with "now" fixed a week or so later, so none of
    // them is due for the archive move.
    ASSERT_TRUE(QFile::copy(QStringLiteral(BRELVANE_TEST_DATA "/nutrition/DamagedFoodLog.dat"), CurrentFile()));
    // Makes the copy writable, because the test saves into this file.
    QFile::setPermissions(CurrentFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const double first = 42500; // 10 May 2016
    const QByteArray badChecksum = RecordBytes(CurrentFile(), first + 1);
    const QByteArray noProtein = RecordBytes(CurrentFile(), first + 2);
    ASSERT_FALSE(badChecksum.isEmpty());

    // Each damaged log throws EInvalidXMLFile on load. The message names the day and contains
    // "FDBC.DAT".
    OpenFoodLogFiles(user);
    for (const double day : {first + 1, first + 2}) {
        try {
            LoadFoodLog(day);
            FAIL() << "loaded the damaged log of " << LongDateText(day).toStdString();
        } catch (const EInvalidXMLFile& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("The food log of ") + LongDateText(day)))
                << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QStringLiteral("FDBC.DAT")));
        }
    }
    // Edits and saves a healthy log, and adds a new one, into the same file as the damaged
    // records.
    auto log = LoadFoodLog(first);
    ASSERT_TRUE(log);
    log->Meals[0]->WFL[0]->WModifier = 250;
    SaveFoodLog(*log, kNoIntake);
    const auto oats = MakeFood(QStringLiteral("Oats"), 380, 13, 6.5, 67);
    SaveFoodLog(*MakeLog(first + 10, {{oats.get(), 40}}), kNoIntake);
    CloseFoodLogFiles();

    // The damaged records keep their exact bytes after other logs in the file are rewritten and
    // added, and the healthy logs still load.
    EXPECT_EQ(RecordBytes(CurrentFile(), first + 1), badChecksum);
    EXPECT_EQ(RecordBytes(CurrentFile(), first + 2), noProtein);
    OpenFoodLogFiles(user);
    EXPECT_DOUBLE_EQ(LoadFoodLog(first)->Meals[0]->WFL[0]->WModifier, 250);
    EXPECT_EQ(FirstFoodName(*LoadFoodLog(first + 3)), QStringLiteral("Soup"));
    EXPECT_TRUE(LoadFoodLog(first + 10));
    EXPECT_THROW(LoadFoodLog(first + 1), EInvalidXMLFile);

    // The upgrade passes them by and says which; the read-only reader refuses the file.
    LoadFoodDatabase(data);
    // The upgrade skips the two damaged days and returns them, without changing their bytes.
    EXPECT_EQ(UpgradeFoodLogs(), (std::vector<double>{first + 1, first + 2}));
    CloseFoodLogFiles();
    EXPECT_EQ(RecordBytes(CurrentFile(), first + 1), badChecksum);
    try {
        // Reading every log throws on the first damaged day instead of returning part of the logs.
        ReadAllFoodLogs(user);
        FAIL() << "read a damaged log";
    } catch (const EInvalidXMLFile& e) {
        EXPECT_TRUE(e.Message().contains(LongDateText(first + 1))) << e.Message().toStdString();
    }
}

// Logged foods are matched to database foods by name; the comment on Apple says it is found as
// "Apple - raw".
TEST_F(FoodLogsTest, UpgradeFillsLoggedFoodsAndRecomputesLoggedRecipes)
{
    LoadFoodDatabase(data);
    const auto apple = MakeFood(QStringLiteral("Apple"), 40, 0.2, 0.1, 10); // as "Apple - raw"
    const auto milk = MakeFood(QStringLiteral("milk"), 50, 3, 2, 5);
    const auto dragon = MakeFood(QStringLiteral("Dragon fruit"), 60, 1, 0, 13);
    const auto known = MakeFood(QStringLiteral("Oats"), 300, 10, 5, 60, {1, 0, 0, 0, 0, 0});
    auto recipe = MakeRecipe(QStringLiteral("Apple milk"), {{apple.get(), 150}, {milk.get(), 100}});
    // Stale total that the upgrade must replace with one computed from the ingredients.
    recipe->Energy = 999; // totals gone stale
    OpenFoodLogFiles(user);
    // Day -40 is 40 days away and no file holds it yet, so this log is saved to the archive.
    SaveFoodLog(*MakeLog(kToday - 40, {{recipe.get(), 100}, {apple.get(), 50}, {known.get(), 20}}), kNoIntake);
    SaveFoodLog(*MakeLog(kToday - 2, {{dragon.get(), 100}}), kNoIntake);
    CloseFoodLogFiles();
    // Byte copy of the dragon fruit log, for checking that the upgrade does not rewrite it.
    const QByteArray untouched = RecordBytes(CurrentFile(), kToday - 2);

    OpenFoodLogFiles(user);
    // An empty result means no log was skipped as damaged.
    EXPECT_TRUE(UpgradeFoodLogs().empty());
    CloseFoodLogFiles();
    EXPECT_EQ(RecordBytes(CurrentFile(), kToday - 2), untouched); // nothing matched: not rewritten
    EXPECT_EQ(Days(ArchiveFile()), (std::vector<double>{-40}));   // written back where it was

    OpenFoodLogFiles(user);
    const auto log = LoadFoodLog(kToday - 40);
    // The database food that the logged Apple is matched to.
    const TFoodItem& raw = DatabaseFood(QStringLiteral("Apple - raw"));
    const TWFoodItem& logged = *log->Meals[1]->WFL[0]; // supper
    ASSERT_TRUE(logged.IsRecipe());
    const TWFoodItem& ingredient = *logged.Recipe()->Ingredients[0];
    EXPECT_EQ(ingredient.EN, raw.EN);
    EXPECT_DOUBLE_EQ(ingredient.Energy, 40); // only the extended nutrients and fibre are taken
    // The recipe total is recomputed from its ingredients: 150 g of apple at 40 per 100 g is 60,
    // plus 50 for 100 g of milk, giving 110 in place of 999.
    EXPECT_DOUBLE_EQ(logged.Energy, 40 * 1.5 + 50);
    EXPECT_DOUBLE_EQ(logged.Fiber, raw.Fiber * 1.5);
    // The apple's database calcium scaled by 1.5 for its 150 g, plus the milk's share of 113.
    EXPECT_DOUBLE_EQ(logged.EN[ENCalcium], raw.EN[ENCalcium] * 1.5 + 113);
    const TWFoodItem& plain = *log->Meals[0]->WFL[0]; // breakfast
    EXPECT_EQ(plain.EN, raw.EN);
    EXPECT_DOUBLE_EQ(plain.Energy, 40);
    // The known food keeps the values it was logged with.
    EXPECT_EQ(log->Meals[1]->WFL[1]->EN, known->EN);
}

// -70 is the first log in the current file and 70 days away, so opening the files for writing
// would be due to move it. Reading everything must not do that.
TEST_F(FoodLogsTest, ReadingEveryLogChangesNoFile)
{
    Store(CurrentFile(), {kToday - 70, kToday - 5});
    Store(ArchiveFile(), {kToday - 100, kToday - 70}, QStringLiteral(" (stale)"));
    // Digest of every file under the data folder, for checking that reading changes nothing.
    const auto before = Snapshot(data);

    // Three logs, ordered by day, because the current copy of -70 takes the place of the archive's
    // stale one.
    const auto logs = ReadAllFoodLogs(user);
    ASSERT_EQ(logs.size(), 3u);
    EXPECT_EQ(logs[0]->ForDate, kToday - 100);
    EXPECT_EQ(FirstFoodName(*logs[1]), QStringLiteral("Food of %1").arg(kToday - 70)); // the current copy
    EXPECT_EQ(logs[2]->ForDate, kToday - 5);
    EXPECT_EQ(logs[2]->Meals[0]->MealName, QStringLiteral("Breakfast")); // sorted by time of day
    EXPECT_EQ(Snapshot(data), before);

    // For a user folder with no log files, reading gives no logs and creates no files.
    const QString empty = data + QStringLiteral("usr2");
    QDir().mkpath(empty);
    EXPECT_TRUE(ReadAllFoodLogs(empty).empty());
    EXPECT_TRUE(QDir(empty).isEmpty());
}
