// brelvane-data import --kind foods: each format's fixture read back through export --kind foods
// day by day, a second import of the same file adding nothing, the meals and user foods the rows
// go into, files of an unknown shape refused without a change, and an import stopped part-way
// completed from its note.
#include "DataToolRun.h"
#include "FolderSnapshot.h"
#include "KilledToolRun.h"
#include "SavedUser.h"
#include "TestDataFolder.h"

#include "nutrition/DefaultMeals.h"
#include "nutrition/FoodLogs.h"
#include "nutrition/UserFoods.h"
#include "nutrition/import/FoodDiaryFileReader.h"
#include "nutrition/import/FoodDiaryImport.h"

#include "energy/CalorieStat.h"
#include "energy/EnergyModel.h"
#include "energy/EnergyRecalc.h"
#include "energy/EnergyRecords.h"
#include "energy/EnergySession.h"
#include "energy/EnergyStatKinds.h"
#include "shell/CsvRecords.h"
#include "shell/UsersData.h"
#include "storage/DayNumber.h"
#include "storage/Exceptions.h"
#include "storage/PData.h"
#include "storage/XMLUtil.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <iostream>
#include <map>

namespace {

QString Fixture(const char* name)
{
    // Builds the path of a fixture in the foods-import folder under the test data directory fixed
    // at build time; the name is read as Latin-1.
    return QStringLiteral(BRELVANE_TEST_DATA "/foods-import/") + QString::fromLatin1(name);
}

// Passes the fixture's bytes through CsvFileText to get the text that ReadFoodDiaryFile takes. A
// failed open is recorded as a test failure but does not stop the test, so readAll then gives
// empty bytes.
QString ReadFixture(const char* name)
{
    QFile file(Fixture(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return CsvFileText(file.readAll());
}

// All four totals start at zero, so a date's entry that the map creates on first use can be added
// into straight away.
struct TDayTotals {
    double Energy = 0, Protein = 0, Fat = 0, Carbs = 0;
};

// Each value may differ by up to 0.05, which allows for rounding in the exported cells and in
// totals added up by hand.
void ExpectNear(const TDayTotals& got, const TDayTotals& want)
{
    EXPECT_NEAR(got.Energy, want.Energy, 0.05);
    EXPECT_NEAR(got.Protein, want.Protein, 0.05);
    EXPECT_NEAR(got.Fat, want.Fat, 0.05);
    EXPECT_NEAR(got.Carbs, want.Carbs, 0.05);
}

using TDays = std::map<QString, TDayTotals>;

// Each test starts from a reset data folder, with the energy stat kinds registered and a saved
// user born 1980 whose folder the tests open and close around each tool run.
class FoodDiaryImportCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The format test calls SetUp again for each case, so this reset also keeps one case's
        // imported rows from counting as "already in the diary" in the next.
        ResetDataFolder();
        RegisterEnergyStatKinds();
        user = SavedUser({.born = QDate(1980, 1, 1), .height = 175, .sex = sexMale});
    }

    // Only what is still open is closed: a test may end on a failed ASSERT while the store or the
    // food log files are open, or after its own Close has already shut them.
    void TearDown() override
    {
        if (IsStatStoreOpen())
            CloseStatStore();
        if (AreFoodLogFilesOpen())
            CloseFoodLogFiles();
        FreeDefaultMeals();
        ClearCurrentUser();
    }

    // Login comes first because OpenStatStore and LoadDefaultMeals are given the user's folder;
    // Close undoes all three. The tests call Close before each tool run and each export.
    void Open()
    {
        user.Login();
        OpenStatStore(user.UDir);
        LoadDefaultMeals(user.UDir);
    }
    void Close()
    {
        CloseStatStore();
        FreeDefaultMeals();
        ClearCurrentUser();
    }

    // The arguments are "import --user Ann --kind foods", then the options, then the file last.
    // For example, Import(f, {"--format", "myfitnesspal"}) runs "import --user Ann --kind foods
    // --format myfitnesspal f".
    static ToolRun Import(const QString& file, QStringList options = {})
    {
        return RunDataTool(QStringLiteral("import"), QStringList{QStringLiteral("--user"), QStringLiteral("Ann"),
                                                                 QStringLiteral("--kind"), QStringLiteral("foods")} +
                                                         options + QStringList{file});
    }

    // The export's rows, the header first.
    static std::vector<TCsvRecord> ExportRows()
    {
        // A nonzero exit is reported with the tool's error text, but its output is still parsed
        // and returned.
        const ToolRun run = RunDataTool(QStringLiteral("export"), {QStringLiteral("--user"), QStringLiteral("Ann"),
                                                                   QStringLiteral("--kind"), QStringLiteral("foods")});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return ReadCsvRecords(run.out).Records;
    }

    // "date meal time food quantity" of each exported food.
    static QStringList ExportedFoods()
    {
        // Row 0 is the header and is skipped. The first five cells of each other row are joined
        // with spaces, e.g. "2024-03-04 Breakfast 07:30 Coffee 200 grams".
        const std::vector<TCsvRecord> rows = ExportRows();
        QStringList foods;
        for (std::size_t i = 1; i < rows.size(); ++i)
            foods << QStringList{rows[i].Cells.mid(0, 5)}.join(u' ');
        return foods;
    }

    // Each value column is found by its header caption, so the column order of the export does not
    // matter. Every food row is added into its date's totals, so a day with five foods sums all
    // five. An empty export gives an empty map.
    static TDays ExportedDays()
    {
        const std::vector<TCsvRecord> rows = ExportRows();
        TDays days;
        if (rows.empty())
            return days;
        const QStringList& header = rows.front().Cells;
        const auto column = [&](const char* name) { return int(header.indexOf(QString::fromLatin1(name))); };
        const int date = column("Date"), energy = column("Energy (kcal)"), protein = column("Protein (g)"),
                  fat = column("Fat (g)"), carbs = column("Carbohydrate (g)");
        for (std::size_t i = 1; i < rows.size(); ++i) {
            TDayTotals& day = days[rows[i].Cell(date)];
            day.Energy += rows[i].Cell(energy).toDouble();
            day.Protein += rows[i].Cell(protein).toDouble();
            day.Fat += rows[i].Cell(fat).toDouble();
            day.Carbs += rows[i].Cell(carbs).toDouble();
        }
        return days;
    }

    // The energy the day's record holds as its intake.
    double StoredIntake(const QDate& date)
    {
        Open();
        const TCalStat* day = FindCalStat(DayNumber::FromDate(date));
        const double energy = day ? day->E : -1;
        Close();
        return energy;
    }

    // Saved in SetUp; its UDir is the folder that Open, the planner and the note checks use.
    TUser user;
};

// One fixture file per format, with the totals, counts and problem lines that its import must
// report.
struct TFormatCase {
    const char* File;
    QStringList Options;
    TDays Days;           // the file's totals per day, added up by hand from its readable rows
    int Foods;            // rows read
    int UserFoods;        // the user foods made for them
    QStringList Problems; // the rows listed as not read
};

// For each format, the first import must report its counts and problem lines, and the export and
// the stored intake must match the hand totals. A second import must find every row already in the
// diary and leave the folder's snapshot as it was.
TEST_F(FoodDiaryImportCommand, EachFormatReadsBackDayByDayAndOnlyOnce)
{
    const std::vector<TFormatCase> cases = {
        {"cronometer.csv",
         {},
         {{QStringLiteral("2024-03-04"), {1061, 69.1, 26.9, 131.4}},
          {QStringLiteral("2024-03-05"), {524, 32.3, 23.0, 15.5}},
          {QStringLiteral("2024-03-06"), {298, 15.4, 15.8, 23.4}}},
         10,
         7,
         {QStringLiteral("line 8: \"2024-02-30\" is not a date"),
          QStringLiteral("line 9: Energy (kcal) \"abc\" is not a number"),
          QStringLiteral("line 14: \"25:10\" is not a time of day")}},
        {"myfitnesspal.csv",
         {QStringLiteral("--format"), QStringLiteral("myfitnesspal")},
         {{QStringLiteral("2025-01-10"), {2060, 117.5, 72.7, 227.5}},
          {QStringLiteral("2025-01-11"), {1110, 66.5, 38.0, 122.0}}},
         6,
         0, // a meal's totals are logged, never kept as user foods
         {QStringLiteral("line 7: Calories \"abc\" is not a number"),
          QStringLiteral("line 9: \"2025-13-01\" is not a date")}},
    };
    for (const TFormatCase& c : cases) {
        SCOPED_TRACE(c.File);
        // Starts each case with a fresh folder and user. TearDown is not run between cases, but
        // nothing is left open here, because StoredIntake closes what it opens.
        SetUp();
        const ToolRun first = Import(Fixture(c.File), c.Options);
        ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
        // For cronometer.csv this expects "10 foods added on 3 days, 0 already in the diary, 7 new
        // user foods; 3 row(s) not read".
        EXPECT_TRUE(first.out.contains(QStringLiteral("%1 foods added on %2 days, 0 already in the diary, %3 new "
                                                      "user foods; %4 row(s) not read")
                                           .arg(c.Foods)
                                           .arg(c.Days.size())
                                           .arg(c.UserFoods)
                                           .arg(c.Problems.size())))
            << first.out.toStdString();
        for (const QString& problem : c.Problems)
            EXPECT_TRUE(first.out.contains(problem)) << problem.toStdString() << "\n" << first.out.toStdString();

        // The export must hold exactly the case's dates. Comparing the stored intake with each
        // day's energy shows that the import also writes the day's intake record.
        const TDays exported = ExportedDays();
        ASSERT_EQ(exported.size(), c.Days.size());
        for (const auto& [date, totals] : c.Days) {
            SCOPED_TRACE(date.toStdString());
            ASSERT_TRUE(exported.count(date));
            ExpectNear(exported.at(date), totals);
            EXPECT_NEAR(StoredIntake(QDate::fromString(date, Qt::ISODate)), totals.Energy, 0.05);
        }

        // Taken after the first import. The second import must report all of the case's rows (10
        // for Cronometer) as already in the diary, and the folder must match this snapshot.
        const auto imported = Snapshot(TestDataFolder());
        const ToolRun second = Import(Fixture(c.File), c.Options);
        ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
        EXPECT_TRUE(second.out.contains(
            QStringLiteral("0 foods added on 0 days, %1 already in the diary, 0 new user foods").arg(c.Foods)))
            << second.out.toStdString();
        EXPECT_EQ(Snapshot(TestDataFolder()), imported);
    }
}

// The rows join a day's own log in the meals of their names: the person's meal (keeping its
// time when it held foods), a default meal the log lacked, or a new meal at the row's time.
TEST_F(FoodDiaryImportCommand, RowsJoinTheMealsOfTheirNames)
{
    // Before any import, the person's own log for 2024-03-04 is saved with the default meals and
    // 200 g of coffee in the first meal, so that the import has an existing day to join.
    Open();
    OpenFoodLogFiles(user.UDir);
    TDaysMeals own(DayNumber::FromDate(QDate(2024, 3, 4)), DefaultMeals());
    auto coffee = std::make_unique<TWFoodItem>(TFoodItem(QStringLiteral("Coffee")));
    coffee->Energy = 2; // per 100 g: 4 kcal
    // WIndex 0 with a modifier of 200 is what the export later reads back as "200 grams".
    coffee->WIndex = 0;
    coffee->WModifier = 200;
    coffee->WModifierString = QStringLiteral("200");
    own.Meals.front()->WFL.push_back(std::move(coffee)); // Breakfast at 07:30
    // WriteDayIntake makes the day's intake record hold the coffee's 4 kcal, which is why the
    // stored intake is expected to be 1061 + 4 after the import.
    SaveFoodLog(own, WriteDayIntake);
    CloseFoodLogFiles();
    Close();

    ASSERT_EQ(Import(Fixture("cronometer.csv")).exitCode, 0);
    // On 2024-03-04, the file's Breakfast rows follow the coffee in the person's meal and keep its
    // 07:30. Afternoon Tea, a name the log lacked, becomes its own meal at 16:00.
    const QStringList foods = ExportedFoods();
    EXPECT_EQ(foods.filter(QStringLiteral("2024-03-04")),
              (QStringList{QStringLiteral("2024-03-04 Breakfast 07:30 Coffee 200 grams"),
                           QStringLiteral("2024-03-04 Breakfast 07:30 Oats, Rolled 50 grams"),
                           QStringLiteral("2024-03-04 Breakfast 07:30 Whole Milk 1 cup"),
                           QStringLiteral("2024-03-04 Lunch 12:30 Chicken Breast 150 grams"),
                           QStringLiteral("2024-03-04 Lunch 12:30 Brown Rice 1.5 cup"),
                           QStringLiteral("2024-03-04 Afternoon Tea 16:00 Shortbread 2 piece")}));
    // 2024-03-05 had no log of its own, so its Breakfast and Dinner are built by the import alone.
    EXPECT_EQ(foods.filter(QStringLiteral("2024-03-05")),
              (QStringList{QStringLiteral("2024-03-05 Breakfast 08:00 Whole Milk 1 cup"),
                           QStringLiteral("2024-03-05 Dinner 19:00 Salmon 120 grams"),
                           QStringLiteral("2024-03-05 Dinner 19:00 Red Wine 150 ml")}));
    EXPECT_EQ(foods.filter(QStringLiteral("2024-03-06")).size(), 2);
    EXPECT_NEAR(StoredIntake(QDate(2024, 3, 4)), 1061 + 4, 0.05); // the file's and the coffee's

    // One user food per food and values: the milk of three days is one food, the rice per cup.
    const auto userFoods = LoadUserFoods(TestDataFolder());
    // Ten rows read give only seven user foods.
    ASSERT_EQ(userFoods->FList.size(), 7u);
    const auto rice = std::find_if(userFoods->FList.begin(), userFoods->FList.end(),
                                   [](const auto& f) { return f->Name == QLatin1String("Brown Rice"); });
    ASSERT_NE(rice, userFoods->FList.end());
    // The rice food holds 216 as its energy and exactly one measure, the cup of its rows.
    EXPECT_NEAR((*rice)->Energy, 216, 1e-6);
    ASSERT_EQ((*rice)->Weights.size(), 1u);
    EXPECT_EQ((*rice)->Weights.front().Name, QStringLiteral("cup"));
}

// Each refusal must exit with its code and say why on the error output: 1 for a file whose shape
// does not fit the format, 2 for a format or unit the tool does not take.
TEST_F(FoodDiaryImportCommand, RefusedFilesChangeNothing)
{
    const auto untouched = Snapshot(TestDataFolder());
    const struct {
        QString File;
        QStringList Options;
        int Exit;
        const char* Says;
    } refusals[] = {
        {Fixture("unknown-shape.csv"), {}, 1, "is not that of a Cronometer or MyFitnessPal export"},
        {Fixture("cronometer.csv"),
         {QStringLiteral("--format"), QStringLiteral("myfitnesspal")},
         1,
         "is not that of a myfitnesspal export"},
        {Fixture("cronometer.csv"), {QStringLiteral("--format"), QStringLiteral("strong")}, 2, "usage"},
        {Fixture("cronometer.csv"), {QStringLiteral("--unit"), QStringLiteral("kg")}, 2, "usage"},
    };
    // Every run is compared with the snapshot taken before the first one, so a change left by an
    // earlier refusal is also caught.
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.Says);
        const ToolRun run = Import(r.File, r.Options);
        EXPECT_EQ(run.exitCode, r.Exit);
        EXPECT_TRUE(run.err.contains(QLatin1String(r.Says))) << run.err.toStdString();
        EXPECT_EQ(Snapshot(TestDataFolder()), untouched);
    }
}

// Units in the captions are converted to the diary's (kcal, g, mg); times in either clock.
TEST(FoodDiaryFile, CaptionUnitsAndClocksAreRead)
{
    // The captions carry their own units. 418.4 kJ is read as 100 kcal, and 836.8 kJ as 200 kcal.
    // Sodium at 0.2 g becomes 200 mg and cholesterol at 0.03 g becomes 30 mg, while calcium,
    // already in mg, stays 210.
    const TFoodDiaryFile file = ReadFoodDiaryFile(
        QStringLiteral("Day,Time,Group,Food Name,Amount,Energy (kJ),Protein,Sodium (g),Calcium (mg),Cholesterol (g)\n"
                       "2024-03-04,12:05 am,Snack,Cheese,30 g,418.4,7.5,0.2,210,0.03\n"
                       "2024-03-04,12:30 PM,Lunch,Soup,1 bowl,836.8,,1.1,,\n"
                       "2024-03-04,13:00 PM,Lunch,Bread,1 slice,300,,,,\n"
                       "2024-03-04,09:15:30,Breakfast,Egg,-1 large,300,,,,\n"));
    ASSERT_TRUE(file.Error.isEmpty()) << file.Error.toStdString();
    // No --format is given here; the captions alone lead to Cronometer.
    EXPECT_EQ(file.Format, TFoodDiaryFormat::Cronometer);
    // Of the four rows, the Bread row is refused for "13:00 PM" and the Egg row for its negative
    // amount.
    ASSERT_EQ(file.Rows.size(), 2u);
    const TFoodDiaryRow& cheese = file.Rows[0];
    // TimeOfDay is a fraction of a day: "12:05 am" is 5 minutes after midnight, so 5/1440 of a
    // day, and "12:30 PM" is 12.5 hours.
    EXPECT_NEAR(cheese.TimeOfDay * 24 * 60, 5, 1e-6);
    EXPECT_TRUE(cheese.InGrams);
    EXPECT_DOUBLE_EQ(cheese.Amount, 30);
    EXPECT_NEAR(cheese.Values.Energy, 100, 1e-9);
    EXPECT_DOUBLE_EQ(cheese.Values.Protein, 7.5);
    EXPECT_NEAR(cheese.Values.EN[ENSodium], 200, 1e-9);
    EXPECT_DOUBLE_EQ(cheese.Values.EN[ENCalcium], 210);
    EXPECT_NEAR(cheese.Values.EN[ENCholesterol], 30, 1e-9);
    // "1 bowl" is not a gram amount, so the unit is kept as "bowl" and InGrams is false.
    const TFoodDiaryRow& soup = file.Rows[1];
    EXPECT_NEAR(soup.TimeOfDay * 24, 12.5, 1e-9);
    EXPECT_FALSE(soup.InGrams);
    EXPECT_EQ(soup.Unit, QStringLiteral("bowl"));
    EXPECT_NEAR(soup.Values.Energy, 200, 1e-9);
    ASSERT_EQ(file.Problems.size(), 2u);
    EXPECT_EQ(file.Problems[0].Reason, QStringLiteral("\"13:00 PM\" is not a time of day"));
    EXPECT_EQ(file.Problems[1].Reason, QStringLiteral("\"-1 large\" is not an amount"));

    // The logged food holds exactly the row's values, whatever its measure.
    const auto logged = LoggedFoodOf(soup);
    // Sodium at 1.1 g becomes 1100 mg in the logged food, and the weight string keeps the row's "1
    // bowl".
    EXPECT_NEAR(logged->GetDietComp().Calories, 200, 1e-9);
    EXPECT_NEAR(logged->GetDietComp().EN[ENSodium], 1100, 1e-9);
    EXPECT_EQ(logged->GetWeightString(), QStringLiteral("1 bowl"));
}

// A store that stops after its note was written (here: on the intake of the second day) is
// completed from the note: the whole file once, its user foods not twice.
TEST_F(FoodDiaryImportCommand, InterruptedImportIsCompletedFromItsNote)
{
    // The plan is made in-process with the store open. For cronometer.csv it holds one log for
    // each of the three dates.
    Open();
    const TFoodDiaryFile file = ReadFoodDiaryFile(ReadFixture("cronometer.csv"));
    ASSERT_TRUE(file.Error.isEmpty());
    const TFoodDiaryImport import = PlanFoodDiaryImport(file, user.UDir, TestDataFolder());
    ASSERT_EQ(import.Logs.size(), 3u);
    int days = 0;
    // The first hook writes each day's intake and the second recalculates estimates. The first
    // hook throws on the second day, after the first day has been written.
    const TFoodDiaryStoreHooks failing{[&](TDaysMeals& log) {
                                           if (++days == 2)
                                               throw EXMLIOError(QStringLiteral("the disk is full"));
                                           WriteDayIntake(log);
                                       },
                                       RecalculateEnergyEstimates};
    EXPECT_THROW(StoreFoodDiaryImport(import, user.UDir, TestDataFolder(), failing), EXMLIOError);
    Close();
    const QString note = QDir(user.UDir).filePath(kFoodDiaryImportNoteName);
    ASSERT_TRUE(QFile::exists(note));

    Open();
    // Returns true when a note was found and its import completed, after which the note is gone. A
    // second call finds no note and returns false. A no-op stands in for the recalculation hook
    // here.
    EXPECT_TRUE(FinishInterruptedFoodDiaryImport(user.UDir, TestDataFolder(), {WriteDayIntake, [] {}}));
    EXPECT_FALSE(QFile::exists(note));
    EXPECT_FALSE(FinishInterruptedFoodDiaryImport(user.UDir, TestDataFolder(), {WriteDayIntake, [] {}}));
    Close();
    const TDays exported = ExportedDays();
    ASSERT_EQ(exported.size(), 3u);
    ExpectNear(exported.at(QStringLiteral("2024-03-05")), {524, 32.3, 23.0, 15.5});
    EXPECT_NEAR(StoredIntake(QDate(2024, 3, 5)), 524, 0.05);
    // After completion, exactly seven user foods exist.
    EXPECT_EQ(LoadUserFoods(TestDataFolder())->FList.size(), 7u);

    // A fresh import of the same file then finds all 10 rows already in the diary.
    const ToolRun again = Import(Fixture("cronometer.csv"));
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_TRUE(again.out.contains(QLatin1String("0 foods added on 0 days, 10 already in the diary")))
        << again.out.toStdString();

    // A note cut off while it was written is dropped: nothing of its import reached the diary.
    {
        QFile torn(note);
        ASSERT_TRUE(torn.open(QIODevice::WriteOnly));
        // The note is rewritten with only these eight bytes.
        torn.write("BRELVANE");
    }
    Open();
    // Returns false for the cut-off note, and the note is removed all the same.
    EXPECT_FALSE(FinishInterruptedFoodDiaryImport(user.UDir, TestDataFolder(), {WriteDayIntake, [] {}}));
    Close();
    EXPECT_FALSE(QFile::exists(note));
}

// The next login completes it before the energy model reads the intake.
TEST_F(FoodDiaryImportCommand, LoginCompletesAnInterruptedImport)
{
    // Here the store hook throws on the very first day, so nothing reaches the diary and the
    // export is empty, but the note remains.
    Open();
    const TFoodDiaryImport import =
        PlanFoodDiaryImport(ReadFoodDiaryFile(ReadFixture("myfitnesspal.csv")), user.UDir, TestDataFolder());
    const TFoodDiaryStoreHooks failing{[](TDaysMeals&) { throw EXMLIOError(QStringLiteral("the disk is full")); },
                                       RecalculateEnergyEstimates};
    EXPECT_THROW(StoreFoodDiaryImport(import, user.UDir, TestDataFolder(), failing), EXMLIOError);
    Close();
    EXPECT_TRUE(ExportedDays().empty());

    Open();
    // An empty string from LogIn means no error, and the login has to leave both days exported,
    // the intake stored and the note gone.
    EXPECT_EQ(EnergySessionStep().LogIn(user), QString());
    Close();
    EXPECT_FALSE(QFile::exists(QDir(user.UDir).filePath(kFoodDiaryImportNoteName)));
    const TDays exported = ExportedDays();
    ASSERT_EQ(exported.size(), 2u);
    ExpectNear(exported.at(QStringLiteral("2025-01-10")), {2060, 117.5, 72.7, 227.5});
    EXPECT_NEAR(StoredIntake(QDate(2025, 1, 10)), 2060, 0.05);
}

// Three years of eating, the tool killed at several moments of its work: what the next login
// finds is the diary and the user foods as they were, or the whole import.
TEST_F(FoodDiaryImportCommand, KilledImportLeavesTheDiaryAsItWasOrComplete)
{
    // Builds three years of rows from 2021-01-04, 1095 days at 8 rows a day, so 8760 rows. Food
    // numbers run over row + (rows % 3) * 8, which gives 0 to 23, so 24 distinct foods. The second
    // row of the first day has rows = 1, so 57 g, "Food 9" at "9:15" in Breakfast, 85.5 kcal, 5.7
    // g protein, 11.4 g carbs and 2.85 g fat.
    QString text = QStringLiteral("Day,Time,Group,Food Name,Amount,Energy (kcal),Protein (g),Carbs (g),Fat (g),"
                                  "Category\n");
    const QDate first(2021, 1, 4);
    const char* meals[] = {"Breakfast", "Lunch", "Supper", "Snacks"};
    int rows = 0;
    for (QDate date = first; date < first.addYears(3); date = date.addDays(1)) {
        for (int row = 0; row < 8; ++row, ++rows) {
            const int grams = 50 + (rows * 7) % 200;
            text += QStringLiteral("%1,%2:15,%3,Food %4,%5 g,%6,%7,%8,%9,Test\n")
                        .arg(date.toString(Qt::ISODate))
                        .arg(7 + row * 2)
                        .arg(QLatin1String(meals[row / 2]))
                        .arg(row + (rows % 3) * 8)
                        .arg(grams)
                        .arg(grams * 1.5)
                        .arg(grams * 0.1)
                        .arg(grams * 0.2)
                        .arg(grams * 0.05);
        }
    }
    const QString file = QDir(TestDataFolder()).filePath(QStringLiteral("big.csv"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.toUtf8());
    }
    // Whether this file exists decides, after each kill, whether user foods are loaded at all. It
    // and its temporary file are removed before each run, so every run starts with no user foods.
    const QString userFoods = QDir(TestDataFolder()).filePath(QStringLiteral("UA.DAT"));
    const QString saved = TestDataFolder() + QStringLiteral("saved-user");
    // A copy of the user's folder from before any import, put back before each killed run.
    CopyFolder(user.UDir, saved);

    // The time of one whole, uninterrupted import is what the kill moments are spread over.
    QElapsedTimer run;
    run.start();
    const ToolRun whole = Import(file);
    const qint64 duration = run.elapsed();
    ASSERT_EQ(whole.exitCode, 0) << whole.err.toStdString();
    ASSERT_TRUE(whole.out.contains(QStringLiteral("%1 foods added").arg(rows))) << whole.out.toStdString();
    const QStringList complete = ExportedFoods();
    ASSERT_EQ(complete.size(), rows);
    const std::size_t foods = LoadUserFoods(TestDataFolder())->FList.size();
    // The 24 food numbers give 24 user foods.
    ASSERT_EQ(foods, 24u);

    const QString note = QDir(user.UDir).filePath(kFoodDiaryImportNoteName);
    int unchanged = 0, completed = 0, completedAtLogin = 0;
    // Each moment starts from the saved folder and no user foods. The flag the killed run returns
    // decides which tally a complete result counts toward.
    for (const TKillMoment& moment : KillMoments(duration, 20, 15)) {
        SCOPED_TRACE(moment.Text());
        CopyFolder(saved, user.UDir);
        QFile::remove(userFoods);
        QFile::remove(TemporaryFileName(userFoods));
        const bool noteLeft =
            RunDataToolKilled({QStringLiteral("import"), QStringLiteral("--user"), QStringLiteral("Ann"),
                               QStringLiteral("--kind"), QStringLiteral("foods"), file},
                              note, moment);
        // What the next login does first.
        Open();
        // The return value is ignored, since either outcome is allowed. The real recalculation
        // hook is used, as at login.
        FinishInterruptedFoodDiaryImport(user.UDir, TestDataFolder(), {WriteDayIntake, RecalculateEnergyEstimates});
        Close();
        const QStringList after = ExportedFoods();
        const std::size_t foodsAfter = QFile::exists(userFoods) ? LoadUserFoods(TestDataFolder())->FList.size() : 0;
        // Empty exported foods and no user foods count as unchanged. An exported list equal to the
        // whole import's, with all 24 user foods, counts as complete. Anything else fails the
        // test.
        if (after.isEmpty() && foodsAfter == 0)
            ++unchanged;
        else if (after == complete && foodsAfter == foods)
            ++(noteLeft ? completedAtLogin : completed);
        else
            ADD_FAILURE() << "neither as it was nor complete: " << after.size() << " foods logged, " << foodsAfter
                          << " user foods";
        // Whatever the moment of the kill, no note may remain once the login step has run.
        EXPECT_FALSE(QFile::exists(note));
    }
    // The tallies are only printed; no count is required to be nonzero.
    std::cout << "killed imports (" << rows << " foods, " << duration << " ms whole): " << unchanged << " unchanged, "
              << completedAtLogin << " completed at login, " << completed << " complete before the kill\n";
}

} // namespace
