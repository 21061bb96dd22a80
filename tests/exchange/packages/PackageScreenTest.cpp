/*
 * Drives the import/export screen the way a user would: widgets are found by object name and
 * clicked or filled. RecordingPrompts stands in for message boxes and file dialogs, keeping every
 * shown text and handing out file names and answers queued before the action that needs them.
 * SetUp gives the source three recipes and two activities. The target gets a recipe that differs
 * from one of them only in case and a trailing blank. ExportSourceItems builds a package from the
 * source, which the import, delete and screenshot tests then open.
 */
#include "PackageFixture.h"
#include "RecordingPrompts.h"
#include "ScreenDriving.h"

#include "exchange/packages/ui/IEForm.h"
#include "exchange/packages/ui/PasswordDialog.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>

namespace {

class PackageScreen : public PackageFixture {
protected:
    void SetUp() override
    {
        PackageFixture::SetUp();
        WriteRecipes(source, {QStringLiteral("Chicken Soup"), QStringLiteral("Lentil stew"),
                              QStringLiteral("Porridge")});
        WriteActivities(source, {{QStringLiteral("Rowing"), 7, 30}, {QStringLiteral("Yoga"), 2.5, 60}});
        // "chicken soup " is asked about as a duplicate of the package's "Chicken Soup", so case
        // and surrounding blanks do not make a name new.
        WriteRecipes(target, {QStringLiteral("chicken soup ")});
    }

    // One "name|type" string per top-level row, taken from columns 0 and 1.
    static QStringList Names(const QTreeWidget& list)
    {
        QStringList names;
        for (int row = 0; row < list.topLevelItemCount(); ++row)
            names << list.topLevelItem(row)->text(0) + u'|' + list.topLevelItem(row)->text(1);
        return names;
    }

    static void Trigger(const QWidget& screen, const char* action) { Part<QAction>(screen, action)->trigger(); }

    // Exports every recipe and activity of the source installation into the package.
    void ExportSourceItems()
    {
        LoadInstallation(source);
        TIEForm screen(source);
        // The file name must be queued before the action runs, because the open prompt takes it
        // from the queue when it is shown.
        prompts.files.push_back(data + QStringLiteral("items")); // the extension is added
        Trigger(screen, "openPackageAction");
        ASSERT_NE(screen.Package(), nullptr);
        auto* tabs = Part<QTabBar>(screen, "programTabs");
        // Program tab 1 lists recipes and tab 4 activities, the same order as the kinds in
        // PackageTest.
        for (const int tab : {1, 4}) {
            tabs->setCurrentIndex(tab);
            Click(screen, "selectAllButton");
            Click(screen, "exportButton");
        }
        // Accepting the screen commits the package, so later screens find all five items in the
        // file.
        screen.accept();
    }

    RecordingPrompts prompts;
};

TEST_F(PackageScreen, ExportsIntoANewPackageAndListsItByKindAndFilter)
{
    LoadInstallation(source);
    TIEForm screen(source);
    auto* programList = Part<QTreeWidget>(screen, "programList");
    auto* packageList = Part<QTreeWidget>(screen, "packageList");
    auto* exportButton = Part<QPushButton>(screen, "exportButton");
    // Setting a password needs an open package.
    EXPECT_FALSE(Part<QAction>(screen, "setPasswordAction")->isEnabled());
    // The first program tab is empty because the source has no user foods.
    EXPECT_TRUE(Names(*programList).isEmpty()); // no user foods here
    Part<QTabBar>(screen, "programTabs")->setCurrentIndex(1);
    EXPECT_EQ(Names(*programList), QStringList({"Chicken Soup|Recipe", "Lentil stew|Recipe", "Porridge|Recipe"}));
    // Export is enabled only while rows are selected.
    EXPECT_FALSE(exportButton->isEnabled());
    Click(screen, "selectAllButton");
    EXPECT_TRUE(exportButton->isEnabled());

    // Nothing to export into yet.
    exportButton->click();
    // Exporting with no package open only shows this message; nothing is written.
    EXPECT_EQ(prompts.LastText(), "You need to create a new import/export file, or open an existing one before "
                                  "exporting items!");

    prompts.files.push_back(data + QStringLiteral("items"));
    Trigger(screen, "openPackageAction");
    EXPECT_EQ(prompts.captions.last(), "Create/Open existing Import/Export Brelvane Package");
    EXPECT_EQ(prompts.fileKinds.back(), Prompt::FileKind::OpenOrNew); // a new name or an existing package
    ASSERT_NE(screen.Package(), nullptr);
    EXPECT_EQ(screen.Package()->FileName(), package);
    EXPECT_TRUE(Part<QAction>(screen, "setPasswordAction")->isEnabled());

    // Two of them, filtered by words in any case.
    Part<QLineEdit>(screen, "programFilter")->setText(QStringLiteral("SOUP chick"));
    EXPECT_EQ(Names(*programList), QStringList({"Chicken Soup|Recipe"}));
    // The filter is cleared first so that rows 0 and 2 are Chicken Soup and Porridge in the full
    // list.
    Part<QLineEdit>(screen, "programFilter")->clear();
    programList->topLevelItem(0)->setSelected(true);
    programList->topLevelItem(2)->setSelected(true);
    exportButton->click();
    EXPECT_EQ(prompts.LastText(), "2 item(s) exported successfully");
    // A successful export clears the program list's selection.
    EXPECT_TRUE(programList->selectedItems().isEmpty());
    Part<QTabBar>(screen, "programTabs")->setCurrentIndex(4);
    Click(screen, "selectAllButton");
    exportButton->click();
    EXPECT_EQ(Names(*packageList), QStringList({"Chicken Soup|Recipe", "Porridge|Recipe", "Rowing|Sport, Activity",
                                                "Yoga|Sport, Activity"}));
    // The package tabs run one past the program tabs: tab 5 lists activities here and tab 2 lists
    // recipes further down, while the first tab shows all items.
    Part<QTabBar>(screen, "packageTabs")->setCurrentIndex(5);
    EXPECT_EQ(Names(*packageList), QStringList({"Rowing|Sport, Activity", "Yoga|Sport, Activity"}));
    Part<QLineEdit>(screen, "packageFilter")->setText(QStringLiteral("yo"));
    EXPECT_EQ(Names(*packageList), QStringList({"Yoga|Sport, Activity"}));

    // Closing the screen commits the package.
    screen.accept();
    // Two recipes and two activities, plus the package's header record, make 5 records.
    EXPECT_EQ(Records(package).size(), 5u);
}

TEST_F(PackageScreen, ImportAsksAboutADuplicateWithFourAnswers)
{
    ExportSourceItems();
    // The target now has both "chicken soup " and "PORRIDGE", so two of the package's three
    // recipes are duplicates.
    WriteRecipes(target, {QStringLiteral("PORRIDGE")}); // besides the soup
    LoadInstallation(target);
    TIEForm screen(target);
    prompts.files.push_back(package);
    Trigger(screen, "openPackageAction");
    ASSERT_NE(screen.Package(), nullptr);
    auto* packageList = Part<QTreeWidget>(screen, "packageList");
    EXPECT_EQ(packageList->topLevelItemCount(), 5);
    const QString soupAsked = QStringLiteral("Import Item \"Chicken Soup\" already exists. Do you want to import it now?");

    // No to All: the first duplicate is asked about, the porridge is left out unasked.
    prompts.shown.clear();
    prompts.answers.push_back(Prompt::Answer::NoToAll);
    Click(screen, "importAllButton");
    // With No to All, soup and porridge are skipped: 5 items minus 2 leaves 3 imported. That gives
    // 2 existing recipes plus Lentil stew, which makes 3.
    ASSERT_EQ(prompts.Texts(), QStringList({soupAsked, "3 item(s) imported successfully"}));
    const RecordingPrompts::Shown& asked = prompts.shown.front();
    EXPECT_EQ(asked.kind, Prompt::Kind::Warning);
    EXPECT_EQ(asked.buttons, Prompt::Buttons::YesNoEachOrAll);
    EXPECT_EQ(asked.defaultAnswer, Prompt::Answer::No); // Enter adds no second copy
    EXPECT_EQ(RecipeCategory().FList.size(), 3u);
    EXPECT_EQ(ActivityList().size(), 2u);
    // The program's list shows them at once.
    Part<QTabBar>(screen, "programTabs")->setCurrentIndex(1);
    EXPECT_EQ(Part<QTreeWidget>(screen, "programList")->topLevelItemCount(), 3);

    // Yes to All: asked once, and every item comes in again.
    prompts.shown.clear();
    prompts.answers.push_back(Prompt::Answer::YesToAll);
    Click(screen, "importAllButton");
    // After Yes to All nothing more is asked, even though Lentil stew is now a duplicate too.
    // Recipes go from 3 to 6 and activities from 2 to 4.
    EXPECT_EQ(prompts.Texts(), QStringList({soupAsked, "5 item(s) imported successfully"}));
    EXPECT_EQ(RecipeCategory().FList.size(), 6u);
    EXPECT_EQ(ActivityList().size(), 4u);

    // Yes and No answer for one item each.
    Part<QTabBar>(screen, "packageTabs")->setCurrentIndex(2);
    ASSERT_EQ(Names(*packageList), QStringList({"Chicken Soup|Recipe", "Lentil stew|Recipe", "Porridge|Recipe"}));
    packageList->topLevelItem(0)->setSelected(true);
    packageList->topLevelItem(2)->setSelected(true);
    prompts.shown.clear();
    // One answer per question, in order: Yes brings the soup in and No leaves the porridge out, so
    // 6 recipes become 7.
    prompts.answers = {Prompt::Answer::Yes, Prompt::Answer::No};
    Click(screen, "importSelectedButton");
    EXPECT_EQ(prompts.Texts(),
              QStringList({soupAsked, "Import Item \"Porridge\" already exists. Do you want to import it now?",
                           "1 item(s) imported successfully"}));
    EXPECT_EQ(RecipeCategory().FList.size(), 7u);

    // Importing the selected soup again, answered by a test's own answerer: Yes.
    screen.AskDuplicate = [](const QString&) { return TDuplicateAnswer::Yes; };
    packageList->clearSelection();
    packageList->topLevelItem(0)->setSelected(true);
    Click(screen, "importSelectedButton");
    EXPECT_EQ(prompts.LastText(), "1 item(s) imported successfully");
    EXPECT_EQ(RecipeCategory().FList.size(), 8u);
    screen.accept();
}

TEST_F(PackageScreen, DeletingItemsFromThePackageAsksFirst)
{
    ExportSourceItems();
    TIEForm screen(source);
    prompts.files.push_back(package);
    Trigger(screen, "openPackageAction");
    auto* packageList = Part<QTreeWidget>(screen, "packageList");
    ASSERT_EQ(packageList->topLevelItemCount(), 5);
    EXPECT_FALSE(Part<QPushButton>(screen, "deleteButton")->isEnabled());
    packageList->topLevelItem(0)->setSelected(true);
    packageList->topLevelItem(3)->setSelected(true);
    // The first click is refused. The selection survives, so the second click deletes the same two
    // rows, Chicken Soup and Rowing.
    prompts.answers.push_back(Prompt::Answer::No);
    Click(screen, "deleteButton");
    EXPECT_EQ(prompts.LastText(), "Do you really want to delete the selected item(s)?");
    EXPECT_EQ(prompts.shown.back().defaultAnswer, Prompt::Answer::No);
    EXPECT_EQ(packageList->topLevelItemCount(), 5);
    Click(screen, "deleteButton");
    EXPECT_EQ(Names(*packageList), QStringList({"Lentil stew|Recipe", "Porridge|Recipe", "Yoga|Sport, Activity"}));
    screen.accept();
    TIEPackage p(package);
    ASSERT_EQ(p.ReadPackage(), TPackageStatus::Ok);
    // The deletion is on disk once the screen is accepted: 5 items minus 2 leaves 3.
    EXPECT_EQ(p.PackageItems.size(), 3u);
}

TEST_F(PackageScreen, APasswordIsAskedUntilRightOrCancelled)
{
    {
        // The package file does not exist yet, so this creates it, and the password is stored at
        // Close.
        TIEPackage p(package);
        ASSERT_EQ(p.ReadPackage(), TPackageStatus::Ok);
        p.SetPackagePassword(QStringLiteral("Open sesame"));
        p.Close();
    }
    LoadInstallation(target);
    TIEForm screen(target);
    QStringList captions;
    // Builds a dialog handler that records the caption, types the text and presses OK or Cancel.
    const auto answer = [&](const QString& text, bool ok) {
        return [&captions, text, ok](TPasswordDialog& dialog) {
            captions << dialog.windowTitle();
            Part<QLineEdit>(dialog, "passwordEdit")->setText(text);
            Click(dialog, ok ? "okButton" : "cancelButton");
        };
    };
    // A wrong password, then the right one.
    WhenShown<TPasswordDialog>([&](TPasswordDialog& dialog) {
        // The wrong entry differs only in case, so the password comparison is case-sensitive.
        answer(QStringLiteral("open sesame"), true)(dialog);
        WhenShown<TPasswordDialog>(answer(QStringLiteral("Open sesame"), true));
    });
    prompts.files.push_back(package);
    Trigger(screen, "openPackageAction");
    EXPECT_EQ(captions, QStringList({"Please, enter password", "Please, enter password"}));
    // Only the wrong entry produced a message; the right one opened the package without one.
    EXPECT_EQ(prompts.Texts(), QStringList({"Bad password, please try again or cancel action!"}));
    EXPECT_NE(screen.Package(), nullptr);

    // Changing it: the next opening needs the new one; Cancel leaves nothing listed.
    QString note;
    WhenShown<TPasswordDialog>([&](TPasswordDialog& dialog) {
        note = Part<QLabel>(dialog, "noteLabel")->text();
        answer(QStringLiteral("new one"), true)(dialog);
    });
    Trigger(screen, "setPasswordAction");
    EXPECT_TRUE(note.contains(QStringLiteral("plain text"))) << note.toStdString();
    EXPECT_EQ(captions.last(), "Set New Password...");
    // After the change, the old password is now the wrong one, and the retry dialog is cancelled.
    WhenShown<TPasswordDialog>(answer(QStringLiteral("Open sesame"), true));
    WhenShown<TPasswordDialog>(answer(QString(), false));
    prompts.files.push_back(package);
    Trigger(screen, "openPackageAction");
    // Lets pending events run before the screen's state is checked.
    QApplication::processEvents();
    EXPECT_EQ(screen.Package(), nullptr);
    EXPECT_EQ(Part<QTreeWidget>(screen, "packageList")->topLevelItemCount(), 0);
    EXPECT_FALSE(Part<QAction>(screen, "setPasswordAction")->isEnabled());
    EXPECT_FALSE(Part<QPushButton>(screen, "importAllButton")->isEnabled());
    screen.accept();
}

TEST_F(PackageScreen, FilesThatAreNoPackagesGetAMessage)
{
    LoadInstallation(target);
    TIEForm screen(target);
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* message;
    };
    // Writes a real package header whose REQ is 2. The program writes REQ 1, so this one counts as
    // a later format.
    XMLDB newer(data + QStringLiteral("newer.KVT"), kPackageSubSignature);
    auto header = std::make_unique<XMLNode>("IEKVT");
    header->AddAttrI(QStringLiteral("REQ"), 2);
    newer.Save(std::move(header), kPackageHeaderID, kPackageHeaderDate, GetDataPassword());
    newer.Destroy();
    const auto read = [](const QString& file) {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    QByteArray damagedHeader = read(data + QStringLiteral("newer.KVT"));
    // Changes the second-to-last byte of the file, which falls inside the header block.
    damagedHeader[damagedHeader.size() - 2] = char(damagedHeader[damagedHeader.size() - 2] ^ 0x33);
    for (const Case& c :
         {Case{"text", QByteArray("not a package"), "Brelvane could not open the selected file."},
          Case{"cut short", read(data + QStringLiteral("newer.KVT")).left(30), "Brelvane could not open the selected file."},
          Case{"damaged header", damagedHeader, "Brelvane could not open the selected file."},
          Case{"newer", read(data + QStringLiteral("newer.KVT")),
               "This import/export package requires a newer version of Brelvane!"}}) {
        SCOPED_TRACE(c.name);
        const QString file = data + QString::fromLatin1(c.name) + QStringLiteral(".KVT");
        QFile out(file);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        out.write(c.bytes);
        out.close();
        prompts.files.push_back(file);
        Trigger(screen, "openPackageAction");
        EXPECT_EQ(prompts.LastText(), c.message);
        EXPECT_EQ(screen.Package(), nullptr);
        EXPECT_EQ(Part<QTreeWidget>(screen, "packageList")->topLevelItemCount(), 0);
        // A file that did not open is not rewritten.
        EXPECT_EQ(read(file), c.bytes); // left as it was
    }
    screen.accept();
}

// Not a check: the screen with both lists filled, for a look at its layout.
TEST_F(PackageScreen, Screenshot)
{
    // The test runs only when the screenshot folder variable is set.
    const QString shots = qEnvironmentVariable("BRELVANE_SHOT_DIR");
    if (shots.isEmpty())
        GTEST_SKIP() << "BRELVANE_SHOT_DIR not set";
    ExportSourceItems();
    LoadInstallation(source);
    TIEForm screen(source);
    prompts.files.push_back(package);
    Trigger(screen, "openPackageAction");
    Part<QTabBar>(screen, "programTabs")->setCurrentIndex(1);
    Part<QTreeWidget>(screen, "programList")->topLevelItem(1)->setSelected(true);
    screen.show();
    QApplication::processEvents();
    QDir().mkpath(shots);
    EXPECT_TRUE(screen.grab().save(shots + QStringLiteral("/import-export.png")));
    // The password dialog is built directly with the caption, label, visible echo and note that
    // the set-password action shows.
    TPasswordDialog dialog(QStringLiteral("Set New Password..."), QStringLiteral("New Password"),
                           TPasswordDialog::Echo::Shown, QStringLiteral("The password is kept inside the package as "
                                                                        "plain text. It keeps honest people out."));
    dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.grab().save(shots + QStringLiteral("/import-export-password.png")));
    screen.accept();
}

} // namespace
