// brelvane-data export: a user's food logs as CSV, chosen by name or folder, with the files
// left exactly as they were, and clear refusals.
#include "DataToolRun.h"
#include "FolderSnapshot.h"
#include "NutritionFixture.h"
#include "SavedUser.h"

#include "nutrition/FoodXML.h"
#include "shell/UsersData.h"

#include <QDir>
#include <QFile>
#include <QMap>

namespace {

// Runs the data tool's export command with the given arguments and returns its exit code and what
// it wrote to out and err.
ToolRun Export(const QStringList& args) { return RunDataTool(QStringLiteral("export"), args); }

class ExportCommandTest : public NutritionFixture {
protected:
    // Registers a login under the given name for the folder. The password is empty unless given;
    // the third test gives one so the account needs it.
    void AddAccount(const QString& folder, const QString& name, const QString& password = {}) const
    {
        SavedUser({.name = name, .folder = folder, .password = password});
    }
};

} // namespace

// Two accounts and three food logs in two files: day 42400 in the archive, 42452 and 42520 in the
// current file. Rows come out in day order across both files, and within a day by meal time.
TEST_F(ExportCommandTest, WritesOneRowPerLoggedFoodInDateOrderAndChangesNothing)
{
    AddAccount(user, QStringLiteral("Ann"));
    // A second account, so choosing Ann by name must pick the right folder.
    AddAccount(data + QStringLiteral("usr2"), QStringLiteral("Bob"));
    auto cheese = MakeFood(QStringLiteral("Cheese, \"aged\""), 400, 25, 33, 1.3, {0.5, 700, 98, 620, 21, 105}, 0);
    cheese->Barcode = TBarcode::FromText(QStringView(u"0036000291452")); // its leading zeros kept
    auto formula = MakeFood(QStringLiteral("=SUM(A1)"), 10, 0, 0, 2.5);
    auto soup = MakeRecipe(QStringLiteral("Soup"), {{cheese.get(), 50}, {formula.get(), 200}}, 4);
    {
        // A log 70 days old in the current file would be archived by the program: not by export.
        XMLDB current(CurrentFile(), 394857);
        auto recent = MakeLog(42520, {{cheese.get(), 30}});
        // The weight index and modifier set what the row shows, not the 30 g given to MakeLog. 1.5
        // × 28.35 g = 42.525, printed 42.53, and at 400 kcal per 100 g that is 170.1 kcal.
        recent->Meals[0]->WFL[0]->WIndex = 1; // 1 oz
        recent->Meals[0]->WFL[0]->WModifier = 1.5;
        recent->Meals[0]->WFL[0]->WModifierString = QStringLiteral("1 1/2");
        current.Save(FoodLogToXML(*recent), 12, 42520, GetDataPassword());
        current.Save(FoodLogToXML(*MakeLog(42452, {{formula.get(), 100}})), 12, 42452, GetDataPassword());
        current.Destroy();
        XMLDB archive(ArchiveFile(), 394857);
        archive.Save(FoodLogToXML(*MakeLog(42400, {{soup.get(), 25}, {formula.get(), 80}})), 12, 42400,
                     GetDataPassword());
        archive.Destroy();
    }
    // Taken once the files exist. Every run below is compared against it, so export must not
    // write, move or rewrite anything under data.
    const auto before = Snapshot(data);

    const ToolRun run = Export({QStringLiteral("--user"), QStringLiteral("Ann")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(Snapshot(data), before);
    const QStringList lines = run.out.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 6); // header, four foods, and the empty text after the last line end
    const auto expectLine = [&](int i, const QString& expected) {
        EXPECT_EQ(lines[i].toStdString(), expected.toStdString());
    };
    expectLine(0, QStringLiteral("Date,Meal,Time,Food,Quantity,Grams,Energy (kcal),Protein (g),Fat (g),"
                                 "Carbohydrate (g),Alcohol (g),Fibre (g),Sugars (g),Calcium (mg),"
                                 "Potassium (mg),Sodium (mg),Saturated fat (g),Cholesterol (mg),Barcode"));
    // Meals by time of day; a formula-like name is defused, a comma or quote is quoted.
    expectLine(1, QStringLiteral("2016-01-31,Breakfast,07:30,'=SUM(A1),80 grams,80,8,0,0,2,0,0,0,0,0,0,0,0,"));
    // The soup is 250 g counted as 100 g: 25 g of it is a quarter of its totals.
    expectLine(2, QStringLiteral("2016-01-31,Supper,18:00,Soup,25 grams,25,55,3.13,4.13,1.41,0,0,0.06,87.5,"
                                 "12.25,77.5,2.63,13.13,"));
    // The formula food gives 10 kcal and 2.5 g of carbohydrate per 100 g, the same values the 80 g
    // row scales to 8 and 2.
    expectLine(3, QStringLiteral("2016-03-23,Supper,18:00,'=SUM(A1),100 grams,100,10,0,0,2.5,0,0,0,0,0,0,0,0,"));
    // 1 1/2 oz of 28.35 g.
    expectLine(4, QStringLiteral("2016-05-30,Supper,18:00,\"Cheese, \"\"aged\"\"\",1 1/2 oz,42.53,170.1,10.63,"
                                 "14.03,0.55,0,0,0.21,297.68,41.67,263.66,8.93,44.65,0036000291452"));

    // By folder, into a file.
    const QString file = QDir(data).filePath(QStringLiteral("../diary.csv"));
    // With --output the CSV goes to the file and stdout carries only the count line. The file,
    // read as UTF-8, must equal the first run's stdout.
    const ToolRun toFile = Export({QStringLiteral("--folder"), user, QStringLiteral("--output"), file});
    ASSERT_EQ(toFile.exitCode, 0) << toFile.err.toStdString();
    EXPECT_TRUE(toFile.out.contains(QStringLiteral("3 food logs, 4 foods")));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(written.readAll()), run.out);
    EXPECT_EQ(Snapshot(data), before);
}

// Exit code 1 means a user or data the tool cannot use; 2 means wrong arguments. Each refusal
// writes only to err and leaves the data folder as it was.
TEST_F(ExportCommandTest, RefusesWithAClearMessage)
{
    AddAccount(user, QStringLiteral("Ann"));
    // A second Ann in another folder makes the name ambiguous.
    AddAccount(data + QStringLiteral("usr2"), QStringLiteral("Ann"));
    const QString damaged = data + QStringLiteral("usr3");
    AddAccount(damaged, QStringLiteral("Cleo"));
    // Cleo's folder gets a damaged food log as FDBC.DAT, so finding her succeeds and the export
    // fails on reading the log.
    ASSERT_TRUE(QFile::copy(QStringLiteral(BRELVANE_TEST_DATA "/nutrition/DamagedFoodLog.dat"),
                            damaged + QStringLiteral("/FDBC.DAT")));
    // An account whose login file is damaged cannot be found by its name; the search says so.
    const QString unreadable = data + QStringLiteral("usr4");
    ASSERT_TRUE(QDir().mkpath(unreadable));
    QFile login(unreadable + QStringLiteral("/LI.DAT"));
    ASSERT_TRUE(login.open(QIODevice::WriteOnly));
    login.write("not a login file");
    login.close();

    const struct {
        QStringList args;
        int exitCode;
        QString message;
    } cases[] = {
        {{QStringLiteral("--user"), QStringLiteral("Bob")}, 1, QStringLiteral("no user is named \"Bob\"; the users are: ")},
        {{QStringLiteral("--user"), QStringLiteral("Dora")}, 1,
         QStringLiteral("; these login files cannot be read: ") + QDir::toNativeSeparators(unreadable + QStringLiteral("/LI.DAT"))},
        {{QStringLiteral("--user"), QStringLiteral("Ann")}, 1, QStringLiteral("2 users are named \"Ann\"; choose one with --folder")},
        {{QStringLiteral("--folder"), data + QStringLiteral("usr9")}, 1, QStringLiteral("usr9 is not a folder")},
        {{QStringLiteral("--user"), QStringLiteral("Cleo")}, 1, QStringLiteral("The food log of 11 May 2016 in ")},
        {{}, 2, QStringLiteral("usage: brelvane-data export")},
        {{QStringLiteral("--user"), QStringLiteral("Ann"), QStringLiteral("--folder"), user}, 2, QStringLiteral("usage:")},
        {{QStringLiteral("--folder"), user, QStringLiteral("--output")}, 2, QStringLiteral("usage:")},
    };
    // Taken after all the setup, so only the export runs are held to it.
    const auto before = Snapshot(data);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const ToolRun run = Export(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    EXPECT_EQ(Snapshot(data), before);
}

// Export keeps the rule status keeps: a protected diary is read only with its password, by name
// or by folder. The short forms of the options and the kind choice reach the same CSV.
TEST_F(ExportCommandTest, AProtectedAccountIsExportedOnlyWithItsPassword)
{
    // Ann's only account has the password secret. The refusals try it missing, empty, differently
    // cased and cut short, both by name and by folder.
    AddAccount(user, QStringLiteral("Ann"), QStringLiteral("secret"));
    auto apple = MakeFood(QStringLiteral("Apple"), 52, 0.3, 0.2, 14);
    {
        auto log = MakeLog(42520, {{apple.get(), 100}});
        // Set at 16:30 with the clock's seconds kept: the export says 16:30, never 16:31.
        log->Meals[0]->TOD = (16 * 3600 + 30 * 60 + 42) / 86400.0;
        XMLDB current(CurrentFile(), 394857);
        current.Save(FoodLogToXML(*log), 12, 42520, GetDataPassword());
        current.Destroy();
    }
    const auto before = Snapshot(data);
    // The single row every successful spelling must give: 100 g of apple carries the food's
    // per-100 g values unchanged.
    const QString expected = QStringLiteral("2016-05-30,Supper,16:30,Apple,100 grams,100,52,0.3,0.2,14,0,0,0,0,0,0,0,0,");

    // An empty --password counts as none. --kind takes only activities, bests or foods, and an
    // option with no value or an empty one is a usage error. The output path is resolved before
    // the check, so new/../diary.csv under data is refused as well.
    const struct {
        QStringList args;
        int exitCode;
        QString message;
    } refusals[] = {
        {{QStringLiteral("--user"), QStringLiteral("Ann")}, 1,
         QStringLiteral("brelvane-data export: \"Ann\" has a password: give it with --password\n")},
        {{QStringLiteral("--folder"), user}, 1,
         QStringLiteral("brelvane-data export: \"Ann\" has a password: give it with --password\n")},
        {{QStringLiteral("--user"), QStringLiteral("Ann"), QStringLiteral("--password"), QString()}, 1,
         QStringLiteral("brelvane-data export: \"Ann\" has a password: give it with --password\n")},
        {{QStringLiteral("--user"), QStringLiteral("Ann"), QStringLiteral("--password"), QStringLiteral("Secret")}, 1,
         QStringLiteral("brelvane-data export: wrong password for \"Ann\"\n")},
        {{QStringLiteral("--folder"), user, QStringLiteral("--password=secre")}, 1,
         QStringLiteral("brelvane-data export: wrong password for \"Ann\"\n")},
        {{QStringLiteral("--folder"), data}, 1, QStringLiteral("is not a user folder: it has no LI.DAT")},
        {{QStringLiteral("--user"), QStringLiteral("Ann"), QStringLiteral("--kind"), QStringLiteral("food")}, 2,
         QStringLiteral("brelvane-data export: there is no kind \"food\"; the kinds are: activities, bests, foods")},
        {{QStringLiteral("--user"), QStringLiteral("Ann"), QStringLiteral("-o")}, 2, QStringLiteral("usage:")},
        {{QStringLiteral("--user"), QStringLiteral("Ann"), QStringLiteral("--output=")}, 2, QStringLiteral("usage:")},
        // Never over the diary itself, nor anywhere among the data files.
        {{QStringLiteral("--user"), QStringLiteral("Ann"), QStringLiteral("--password"), QStringLiteral("secret"),
          QStringLiteral("-o"), user + QStringLiteral("/FDBC.DAT")},
         1, QStringLiteral("the export would write among the data files")},
        {{QStringLiteral("--folder"), user, QStringLiteral("--password"), QStringLiteral("secret"),
          QStringLiteral("--output"), data + QStringLiteral("new/../diary.csv")},
         1, QStringLiteral("the export would write among the data files")},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const ToolRun run = Export(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    EXPECT_EQ(Snapshot(data), before);

    const ToolRun byName = Export({QStringLiteral("--user"), QStringLiteral("Ann"), QStringLiteral("--password"),
                                   QStringLiteral("secret")});
    ASSERT_EQ(byName.exitCode, 0) << byName.err.toStdString();
    // value(1) is the first row after the header.
    EXPECT_EQ(byName.out.split(QStringLiteral("\r\n")).value(1), expected);

    // The same rows through every spelling of the options, into files beside the data folder.
    const QString file = QDir(data).filePath(QStringLiteral("../diary.csv"));
    // Short and long forms, name=value and separate values, and options in any order must all give
    // the same file.
    const QStringList spellings[] = {
        {QStringLiteral("--folder"), user, QStringLiteral("--password"), QStringLiteral("secret"), QStringLiteral("-o"), file},
        {QStringLiteral("--user=Ann"), QStringLiteral("--password=secret"), QStringLiteral("--kind=foods"),
         QStringLiteral("--output=") + file},
        {QStringLiteral("--kind"), QStringLiteral("foods"), QStringLiteral("--output"), file, QStringLiteral("--user"),
         QStringLiteral("Ann"), QStringLiteral("--password"), QStringLiteral("secret")},
    };
    for (const QStringList& args : spellings) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        // Removed first so a file left by an earlier spelling cannot stand in for this run's
        // output.
        QFile::remove(file);
        const ToolRun run = Export(args);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        // With --output, stdout is exactly the file path followed by the count line.
        EXPECT_EQ(run.out, file + QStringLiteral(": 1 food logs, 1 foods\n"));
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(written.readAll()), byName.out);
    }
    // The output files lie outside data, so the folder still matches the snapshot.
    EXPECT_EQ(Snapshot(data), before);
}
