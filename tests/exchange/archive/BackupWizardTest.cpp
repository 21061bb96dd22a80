// The Backup / Restore wizard driven as a user drives it, its questions answered by
// RecordingPrompts; and the login screen's button that opens it.
#include "ArchiveFixture.h"
#include "RecordingPrompts.h"
#include "ScreenDriving.h"

#include "exchange/BackupRestore.h"
#include "exchange/ui/FBackupRestoreForm.h"
#include "shell/UsersData.h"
#include "shell/ui/accounts/BackupRestoreOpener.h"
#include "shell/ui/accounts/FLoginForm.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Fixture that builds a fresh wizard over a data folder holding two users for each test. Tests
// push answers and file names onto prompts before the click that asks for them, then read back
// what was shown.
class BackupWizard : public ArchiveFixture {
protected:
    // The base SetUp runs first because the data folder it prepares is filled next and then handed
    // to the wizard. show() is needed because Shown relies on isVisible, which stays false for a
    // widget never shown.
    void SetUp() override
    {
        ArchiveFixture::SetUp();
        FillTwoUsers();
        wizard = std::make_unique<TFBackupRestoreForm>(dataFolder, nullptr);
        wizard->show();
    }

    // Reference to the wizard for Part and Click, which take a QWidget.
    QWidget& W() { return *wizard; }
    // isVisible is true only when the part and every ancestor are shown, so a part inside a hidden
    // step group reads as hidden too.
    bool Shown(const char* name) { return Part<QWidget>(W(), name)->isVisible(); }

    // Picks an operation and presses Next. Without a checked radio, Next only warns and stays on
    // step one, as the first test shows.
    void ToStepTwo(const char* radio)
    {
        Part<QRadioButton>(W(), radio)->setChecked(true);
        Click(W(), "nextButton");
    }

    // The file name is queued first so that it is waiting when the browse button asks for a file
    // during the click.
    void Browse(const QString& file)
    {
        prompts.files.push_back(file);
        Click(W(), "browseButton");
    }

    // Holds the chosen path in native separators, or an empty string after a refused choice.
    QString FileField() { return Part<QLineEdit>(W(), "BackupFile")->text(); }

    RecordingPrompts prompts;
    std::unique_ptr<TFBackupRestoreForm> wizard;
};

// Next with nothing chosen warns and keeps step one. Each radio gives step two its own title and
// hint, and Previous brings back step one's buttons and hides step two.
TEST_F(BackupWizard, StepsGoForwardOnlyWithAChoiceAndBack)
{
    EXPECT_FALSE(Part<QRadioButton>(W(), "BackupRadio")->isChecked());
    EXPECT_FALSE(Part<QRadioButton>(W(), "RestoreRadio")->isChecked());
    EXPECT_FALSE(Shown("previousButton"));
    EXPECT_FALSE(Shown("step2Group"));
    Click(W(), "nextButton");
    EXPECT_EQ(prompts.Texts(), QStringList({"Please select a backup or restore operation"}));
    EXPECT_EQ(prompts.shown.back().kind, Prompt::Kind::Warning);
    EXPECT_TRUE(Shown("step1Group"));

    ToStepTwo("RestoreRadio");
    EXPECT_EQ(Part<QGroupBox>(W(), "step2Group")->title(), QStringLiteral("  STEP 2: Select a backup file to restore your data from  "));
    EXPECT_EQ(Part<QLabel>(W(), "step2Line")->text(), QStringLiteral("Click the \"Browse\" button to select a backup file"));
    EXPECT_FALSE(Shown("step1Group"));
    EXPECT_FALSE(Shown("nextButton")); // until a file is chosen
    EXPECT_TRUE(Shown("previousButton"));

    Click(W(), "previousButton");
    EXPECT_TRUE(Shown("step1Group"));
    EXPECT_TRUE(Shown("nextButton"));
    EXPECT_FALSE(Shown("step2Group"));
    EXPECT_FALSE(Shown("previousButton"));

    ToStepTwo("BackupRadio");
    EXPECT_EQ(Part<QGroupBox>(W(), "step2Group")->title(), QStringLiteral("  STEP 2: Where to backup your data?  "));
    EXPECT_EQ(Part<QLabel>(W(), "step2Line")->text(),
              QStringLiteral("Click the \"Browse\" button to select a new or existing backup file"));
}

// Three browses in turn. The first targets an existing file and is answered No, so the field stays
// empty. The second targets a path inside the data folder and is refused. The third has no queued
// answer left and goes through, after which Next writes the backup.
TEST_F(BackupWizard, BackupAsksBeforeOverwritingRefusesTheDataFolderAndReportsByTheTest)
{
    ToStepTwo("BackupRadio");
    const QString file = Work(QStringLiteral("family.mlz"));
    WriteBytes(file, "an older file");

    // Queued before Browse, since the overwrite question is asked during the browse click itself.
    prompts.answers.push_back(Prompt::Answer::No);
    Browse(file);
    EXPECT_EQ(prompts.LastText(), QDir::toNativeSeparators(file) + QStringLiteral(" already exists! Do you want to overwrite it?"));
    EXPECT_EQ(prompts.shown.back().defaultAnswer, Prompt::Answer::No);
    EXPECT_EQ(FileField(), QString());
    EXPECT_FALSE(Shown("nextButton"));
    EXPECT_EQ(prompts.captions.back(), QStringLiteral("Create a New Backup"));

    // Both the field and the data folder are checked: no inside.mlz may appear there after the
    // refusal.
    Browse(Data(QStringLiteral("usr111/inside")));
    EXPECT_EQ(prompts.LastText(),
              QStringLiteral("You cannot backup your data into your current data folder. It will result in data loss when "
                             "you run the restore operation. Please select a folder that is not in the Brelvane data folder"));
    EXPECT_EQ(FileField(), QString());
    EXPECT_FALSE(QFileInfo::exists(Data(QStringLiteral("usr111/inside.mlz"))));

    Browse(file); // answered Yes
    EXPECT_EQ(FileField(), QDir::toNativeSeparators(file));
    ASSERT_TRUE(Shown("nextButton"));
    // On success the wizard closes itself, and a backup does not ask the program to end, unlike a
    // restore.
    Click(W(), "nextButton");
    EXPECT_EQ(prompts.LastText(), QStringLiteral("All your data has been backed up successfully. Now, this dialog will close."));
    EXPECT_TRUE(TestBackupArchive(file));
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_FALSE(wizard->ProgramMustEnd());
}

// The failed backup reports an error naming the file, leaves no archive at all, and still closes
// the wizard without ending the program.
TEST_F(BackupWizard, ABackupThatCannotTakeEveryFileSaysSo)
{
    QFile big(Data(QStringLiteral("usr222/big.dat")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // 1 << 31 is 2,147,483,648 bytes, one more than the largest qint32, 2,147,483,647.
    ASSERT_TRUE(big.resize(qint64(1) << 31)); // sparse: too large for an entry, takes no room
    big.close();
    ToStepTwo("BackupRadio");
    const QString file = Work(QStringLiteral("family.mlz"));
    Browse(file);
    Click(W(), "nextButton");
    EXPECT_EQ(prompts.shown.back().kind, Prompt::Kind::Error);
    EXPECT_TRUE(prompts.LastText().startsWith(QStringLiteral("There was an error trying to backup your files.")));
    EXPECT_TRUE(prompts.LastText().contains(QStringLiteral("big.dat"))) << prompts.LastText().toStdString();
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(wizard->ProgramMustEnd());
    EXPECT_FALSE(wizard->isVisible());
}

// Backup() first makes a valid archive. A name that the code page cannot hold then makes the
// second backup fail, and the older file must come through byte for byte and still pass the
// archive test.
TEST_F(BackupWizard, ABackupThatFailsOverAnOlderFileLeavesItAsItWas)
{
    const QString file = Backup(QStringLiteral("family.mlz"));
    const QByteArray older = ReadBytes(file);
    WriteBytes(Data(QStringLiteral("usr111/\u0141\u00f3d\u017a.dat")), "a name outside the code page");
    ToStepTwo("BackupRadio");
    Browse(file); // "already exists": answered Yes
    Click(W(), "nextButton");
    EXPECT_EQ(prompts.shown.back().kind, Prompt::Kind::Error);
    EXPECT_TRUE(prompts.LastText().startsWith(QStringLiteral("There was an error trying to backup your files.")));
    EXPECT_TRUE(prompts.LastText().contains(QStringLiteral("code page"))) << prompts.LastText().toStdString();
    EXPECT_EQ(ReadBytes(file), older);
    EXPECT_TRUE(TestBackupArchive(file));
}

// Sealed({}) gives a properly sealed empty archive, so the second refusal can only come from where
// the file lies, not from its content.
TEST_F(BackupWizard, RestoreRefusesMissingFilesAndFilesInsideTheDataFolder)
{
    ToStepTwo("RestoreRadio");
    Browse(Work(QStringLiteral("nowhere.mlz")));
    EXPECT_EQ(prompts.LastText(), QStringLiteral("There is no such backup file!"));
    EXPECT_EQ(prompts.captions.back(), QStringLiteral("Restore Data From A Backup File"));

    WriteBytes(Data(QStringLiteral("usr111/old.mlz")), Sealed({}));
    Browse(Data(QStringLiteral("usr111/old.mlz")));
    EXPECT_EQ(prompts.LastText(),
              QStringLiteral("Brelvane cannot restore from a backup that is in your data folder. It will result in data "
                             "loss. Please, move your backup file (old.mlz) out of the data folder and then start the "
                             "restore process again."));
    EXPECT_EQ(FileField(), QString());
    EXPECT_FALSE(Shown("nextButton"));
}

TEST_F(BackupWizard, NoToTheRestoreWarningEndsTheProgramWithNothingChanged)
{
    // The extra usr333 file makes the folder differ from the archive, so any restore that slipped
    // through would show in the snapshot.
    const QString file = Backup();
    WriteBytes(Data(QStringLiteral("usr333/LI.DAT")), "made since");
    const auto before = Snapshot(dataFolder);
    ToStepTwo("RestoreRadio");
    Browse(file);
    // Queued after Browse so that it meets the warning raised by Next. Even with No,
    // ProgramMustEnd is expected to be true.
    prompts.answers.push_back(Prompt::Answer::No);
    Click(W(), "nextButton");
    EXPECT_EQ(prompts.LastText(),
              QStringLiteral("WARNING: Restoring all data from the backup file will OVERWRITE all your current data. All "
                             "your current data will be lost. Do you want to continue?"));
    EXPECT_EQ(prompts.shown.back().defaultAnswer, Prompt::Answer::No);
    EXPECT_TRUE(wizard->ProgramMustEnd());
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(Snapshot(dataFolder), before);
}

// Two refusals that must leave the data folder as it was. The first is a flipped bit reported as a
// corrupt file. The second is a properly sealed archive whose entry climbs two levels out of the
// folder.
TEST_F(BackupWizard, ACorruptOrUnsafeArchiveOnlyClosesTheWizard)
{
    const QString file = Backup();
    QByteArray bytes = ReadBytes(file);
    // XOR with 0x10 flips a single bit of one byte, changing the archive while keeping its length.
    bytes[20] = char(bytes[20] ^ 0x10);
    WriteBytes(file, bytes);
    const auto before = Snapshot(dataFolder);
    ToStepTwo("RestoreRadio");
    Browse(file);
    Click(W(), "nextButton"); // Yes to the warning
    EXPECT_EQ(prompts.LastText(), QStringLiteral("The backup file ") + QDir::toNativeSeparators(file) + QStringLiteral(" is corrupt!"));
    EXPECT_EQ(prompts.shown.back().kind, Prompt::Kind::Error);
    EXPECT_FALSE(wizard->ProgramMustEnd());
    EXPECT_EQ(Snapshot(dataFolder), before);

    // Sealed properly, but an entry climbs out of the data folder.
    WriteBytes(file, Sealed(FolderEntry("usr1") + FileEntry("usr1\\..\\..\\evil.dat", "x")));
    // A second wizard on the stack, driven by hand because W() and the helpers work on the
    // fixture's wizard.
    TFBackupRestoreForm again(dataFolder, nullptr);
    again.show();
    Part<QRadioButton>(again, "RestoreRadio")->setChecked(true);
    Click(again, "nextButton");
    // Queued before the browse click, as Browse does for the fixture's wizard.
    prompts.files.push_back(file);
    Click(again, "browseButton");
    Click(again, "nextButton");
    EXPECT_TRUE(prompts.LastText().contains(QStringLiteral("cannot be restored"))) << prompts.LastText().toStdString();
    EXPECT_TRUE(prompts.LastText().endsWith(QStringLiteral("Nothing has been changed.")));
    EXPECT_FALSE(again.ProgramMustEnd());
    EXPECT_EQ(Snapshot(dataFolder), before);
}

// The changed usr111 file and the added usr333 file must both be gone afterwards, since the
// contents must equal those at backup time.
TEST_F(BackupWizard, ARestoreReplacesTheDataAndEndsTheProgram)
{
    const QString file = Backup();
    const auto backedUp = Contents();
    WriteBytes(Data(QStringLiteral("usr111/LI.DAT")), "changed since");
    WriteBytes(Data(QStringLiteral("usr333/LI.DAT")), "made since");
    ToStepTwo("RestoreRadio");
    Browse(file);
    Click(W(), "nextButton");
    EXPECT_EQ(prompts.LastText(),
              QStringLiteral("All your data has been restored successfully! You will be able to access the new data the "
                             "next time you start Brelvane. Now, the program will close."));
    EXPECT_TRUE(wizard->ProgramMustEnd());
    EXPECT_EQ(Contents(), backedUp);
    // overrideCursor returns null only when QApplication's stack of override cursors is empty, so
    // any cursor set during the restore must have been taken off.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The login button calls whatever opener is registered. The lambda counts calls and returns
// endProgram, and the login closes as Rejected only when it returns true.
TEST(LoginBackupButton, OpensTheRegisteredScreenAndLeavesWhenTheProgramMustEnd)
{
    int opened = 0;
    bool endProgram = false;
    // Captures locals by reference, so changing endProgram between clicks changes what the next
    // open returns.
    RegisterBackupRestoreOpener([&](QWidget*) {
        ++opened;
        return endProgram;
    });
    TFLoginForm login;
    login.show();
    QPushButton* button = Part<QPushButton>(login, "backupButton");
    ASSERT_TRUE(button->isEnabled());
    button->click();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(login.isVisible()); // a backup returns to the login screen
    endProgram = true;
    button->click();
    EXPECT_EQ(opened, 2);
    EXPECT_FALSE(login.isVisible());
    EXPECT_EQ(login.result(), QDialog::Rejected);
    // Registers an empty function so that no later test calls a lambda holding references to this
    // test's locals.
    RegisterBackupRestoreOpener({});
}

// Not a check: the wizard's two steps as PNG files for a look at their layout.
TEST_F(BackupWizard, Screenshots)
{
    // mkpath also creates missing parents and succeeds when the folder already exists.
    const QString folder = QStringLiteral("/tmp/brelvane-shots/exchange");
    QDir().mkpath(folder);
    Part<QRadioButton>(W(), "RestoreRadio")->setChecked(true);
    // Lets pending layout and paint events run so that grab shows the checked radio.
    QApplication::processEvents();
    EXPECT_TRUE(wizard->grab().save(folder + QStringLiteral("/backup-wizard-step1.png")));
    Click(W(), "nextButton");
    // Browsing to a real archive makes step two show a chosen file and its Next button.
    Browse(Backup());
    QApplication::processEvents();
    EXPECT_TRUE(wizard->grab().save(folder + QStringLiteral("/backup-wizard-step2.png")));
}

} // namespace
