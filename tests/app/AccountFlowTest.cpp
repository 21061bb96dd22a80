// The program's first start, the new-user screen's warnings, log off and on, passwords,
// deleting an account, and each user's own settings.
#include "ProgramFixture.h"
#include "energy/CalorieStat.h"
#include "energy/EnergyStatKinds.h"
#include "energy/WeightStat.h"
#include "nutrition/DefaultMeals.h"
#include "nutrition/FoodLogs.h"
#include "nutrition/FoodRecordFiles.h"
#include "nutrition/FoodXML.h"
#include "nutrition/FrequentFoods.h"
#include "shell/DateText.h"
#include "shell/Configurator.h"
#include "shell/ResStrings.h"
#include "shell/UsersData.h"
#include "shell/ui/MyBigCalendar.h"
#include "shell/ui/WeightEdit.h"
#include "shell/ui/accounts/AccountInput.h"
#include "shell/ui/accounts/AccountSession.h"
#include "shell/ui/accounts/FAddUserForm.h"
#include "shell/ui/accounts/FLoginForm.h"
#include "shell/ui/accounts/FPI.h"
#include "shell/ui/mainwindow/FMainForm.h"
#include "shell/ShippedData.h"
#include "storage/DayNumber.h"
#include "storage/PData.h"
#include "storage/XMLData.h"
#include "storage/XMLDatabase.h"
#include "storage/XMLUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// The field is cleared so the typed text replaces what it held. keyClicks sends key events, so the
// widget reacts as it would to typing.
void Type(QLineEdit* field, const QString& text)
{
    field->clear();
    QTest::keyClicks(field, text);
}

// Combo indexes start at 0, so day 1 and January are index 0 in their lists. The year goes into a
// spin box.
void SetBirthDate(const QWidget& screen, const QDate& date)
{
    Part<QComboBox>(screen, "birthDayList")->setCurrentIndex(date.day() - 1);
    Part<QComboBox>(screen, "birthMonthList")->setCurrentIndex(date.month() - 1);
    Part<QSpinBox>(screen, "birthYearField")->setValue(date.year());
}

// Makes an account the way the new-user screen does, then logs it off again.
TUser* MakeUser(const QString& name, const QString& password, TMetricSystem units)
{
    // The unit system is set before the sequence runs. The later login test expects each account
    // to come back with the units it was made under.
    AppConfigurator().SetMetricSystem(units);
    TNewUserData data;
    data.Name = name;
    data.Password = password;
    data.Height = 170;
    data.BirthDate = DayNumber::FromDate(QDate(1980, 5, 1));
    data.Weight = 70;
    RecordingPrompts prompts;
    // The new user is logged off right away, so the next MakeUser call or StartProgram begins with
    // no current user.
    TUser* user = RunNewUserSequence(nullptr, data);
    EXPECT_NE(user, nullptr) << prompts.LastText().toStdString();
    RunLogOffSequence();
    return user;
}

// Fixture built on ProgramTest. It registers the energy stat kinds and starts each test in US
// units with '.' as the decimal character, so typed values read as pounds, feet and inches.
class AccountFlowTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        RegisterEnergyStatKinds();
        AppConfigurator().SetMetricSystem(msUS_Imperial);
        AppConfigurator().SetFloatingChar(u'.');
    }
};

TEST_F(AccountFlowTest, FirstStartWarnsInOrderThenOpensTodayForTheNewUser)
{
    TStartup started = StartProgram(Options());
    ASSERT_TRUE(started.Program);
    for (const QString& name : ShippedFileNames())
        EXPECT_TRUE(QFileInfo::exists(DataFolder() + name)) << name.toStdString();

    RecordingPrompts prompts;
    const QDate today = DayNumber::TodayDate();
    // The handler drives the new-user form through its warnings one at a time. Each step fixes
    // only the field the previous warning named.
    WhenShown<TFAddUserForm>([&](TFAddUserForm& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Quick User Setup"));
        auto pressOk = [&] {
            // Clearing the recorded prompts first makes the returned list hold only the warnings
            // from this press.
            prompts.shown.clear();
            Click(form, "okButton");
            return prompts.Texts();
        };
        using namespace AccountWarnings;
        Click(form, "imperialRadio");
        EXPECT_EQ(pressOk(), QStringList{EnterName});
        Type(Part<QLineEdit>(form, "nameEdit"), QStringLiteral("Ann"));
        // An age of 3652 days is refused and 3653 is accepted, the same edge AccountInputTest
        // checks.
        SetBirthDate(form, today.addDays(-3652));
        EXPECT_EQ(pressOk(), QStringList{BirthDate});
        SetBirthDate(form, today.addDays(-3653));
        EXPECT_EQ(pressOk(), QStringList{QStringLiteral("Please enter a weight")});
        // The weight log's range: nobody starts the energy model at 0 lbs.
        Type(Part<TWeightEdit>(form, "weightEdit")->Edit(), QStringLiteral("0"));
        // A weight of 0 gives one warning naming the range 66 to 1320, and the form stays open.
        const QStringList zero = pressOk();
        ASSERT_EQ(zero.size(), 1);
        EXPECT_TRUE(zero[0].contains(QStringLiteral("66")) && zero[0].contains(QStringLiteral("1320"))) << zero[0].toStdString();
        EXPECT_TRUE(form.isVisible());
        Type(Part<TWeightEdit>(form, "weightEdit")->Edit(), QStringLiteral("154"));
        EXPECT_EQ(pressOk(), QStringList{FeetAndInches});
        // A height of 1 ft 7 in passes the feet-and-inches check but falls outside the height
        // range.
        Type(Part<QLineEdit>(form, "heightFeetField"), QStringLiteral("1"));
        Type(Part<QLineEdit>(form, "heightInchesField"), QStringLiteral("7"));
        EXPECT_EQ(pressOk(), QStringList{HeightRange});
        Type(Part<QLineEdit>(form, "heightFeetField"), QStringLiteral("5"));
        Type(Part<QLineEdit>(form, "heightInchesField"), QStringLiteral("11"));
        Part<QCheckBox>(form, "protectCheck")->setChecked(true);
        Type(Part<QLineEdit>(form, "passwordEdit"), QStringLiteral("secret"));
        // The two passwords differ only in case, so the comparison is case-sensitive.
        Type(Part<QLineEdit>(form, "confirmPasswordEdit"), QStringLiteral("Secret"));
        EXPECT_EQ(pressOk(), QStringList{PasswordsDiffer});
        Type(Part<QLineEdit>(form, "confirmPasswordEdit"), QStringLiteral("secret"));
        EXPECT_EQ(pressOk(), QStringList{ChooseSex});
        Click(form, "maleRadio");
        // No warning and a hidden form mean the account was accepted.
        EXPECT_EQ(pressOk(), QStringList{});
        EXPECT_FALSE(form.isVisible());
    });
    TFMainForm& main = started.Program->MainForm();
    main.show();
    // Waits up to 20 seconds for the new user to be current and the status panel to be shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return CurrentUser() && main.StatusPanelArea()->isVisible(); }, 20000));

    const TUser& ann = *CurrentUser();
    EXPECT_EQ(ann.UName, QStringLiteral("Ann"));
    EXPECT_EQ(ann.UPass, QStringLiteral("secret"));
    // 5 ft 11 in is 71 in, and 71 × 2.54 = 180.34 cm.
    EXPECT_NEAR(ann.UHeight, 180.34, 1e-9);
    EXPECT_EQ(ann.UBirthDate, DayNumber::FromDate(today.addDays(-3653)));
    EXPECT_TRUE(QFileInfo::exists(ann.UDir + QStringLiteral("/LI.DAT")));
    EXPECT_TRUE(QFileInfo::exists(ann.UDir + QStringLiteral("/CI.DAT")));
    // Today's weigh-in record holds the weight typed on the form, stored as 70.
    TDBC* weighIn = FindStat(TWeightStat::Kind, DayNumber::Today());
    ASSERT_NE(weighIn, nullptr);
    weighIn->Load();
    EXPECT_NEAR(static_cast<TWeightStat&>(*weighIn->DBData).Weight, 70, 1e-9) << "154 lbs";

    EXPECT_EQ(main.windowTitle(), QStringLiteral("Brelvane "));
    EXPECT_EQ(main.SelectedDay(), today);
    EXPECT_EQ(Part<QLabel>(main, "versionLine")->text(), QStringLiteral("Brelvane ") + GetResString(10));

    // Log off leads to the login screen; the password is compared exactly.
    WhenShown<TFLoginForm>([&](TFLoginForm& login) {
        EXPECT_EQ(Part<QComboBox>(login, "userList")->currentText(), QStringLiteral("Ann"));
        prompts.shown.clear();
        Type(Part<QLineEdit>(login, "passwordEdit"), QStringLiteral("Secret"));
        Click(login, "loginButton");
        // A password in the wrong case is refused, the form stays open, and no user is logged in
        // yet.
        EXPECT_EQ(prompts.Texts(), QStringList{QStringLiteral("Invalid password")});
        EXPECT_TRUE(login.isVisible());
        EXPECT_EQ(CurrentUser(), nullptr);
        Type(Part<QLineEdit>(login, "passwordEdit"), QStringLiteral("secret"));
        Click(login, "loginButton");
    });
    Part<QAction>(main, "LogOffAction")->trigger();
    ASSERT_NE(CurrentUser(), nullptr);
    EXPECT_EQ(CurrentUser()->UName, QStringLiteral("Ann"));
    EXPECT_TRUE(main.StatusPanelArea()->isVisible());
    // After log off and the second login, the stat store is open again.
    EXPECT_TRUE(IsStatStoreOpen());
}

TEST_F(AccountFlowTest, CancellingTheFirstUserLeadsToAnEmptyLoginWhoseExitEndsTheProgram)
{
    TStartup started = StartProgram(Options());
    ASSERT_TRUE(started.Program);
    // Cancelling the first user leads to the login form. That form is empty and disabled except
    // for its exit button, and exiting hides the main window.
    WhenShown<TFAddUserForm>([](TFAddUserForm& form) { Click(form, "cancelButton"); });
    WhenShown<TFLoginForm>([](TFLoginForm& login) {
        EXPECT_EQ(Part<QComboBox>(login, "userList")->count(), 0);
        EXPECT_FALSE(Part<QWidget>(login, "userList")->isEnabled());
        EXPECT_FALSE(Part<QWidget>(login, "loginButton")->isEnabled());
        EXPECT_FALSE(Part<QWidget>(login, "deleteButton")->isEnabled());
        Click(login, "exitButton");
    });
    TFMainForm& main = started.Program->MainForm();
    main.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !main.isVisible(); }, 20000));
    EXPECT_EQ(CurrentUser(), nullptr);
    // No usr* folder exists, so cancelling left no account on disk.
    EXPECT_TRUE(QDir(DataFolder()).entryList({QStringLiteral("usr*")}, QDir::Dirs).isEmpty());
}

TEST_F(AccountFlowTest, EachUserLogsInWithTheirOwnPasswordAndUnitsAndAnAccountCanBeDeleted)
{
    MakeUser(QStringLiteral("Mia"), QStringLiteral("m"), msMetric);
    MakeUser(QStringLiteral("Bob"), QString(), msUS_Imperial);
    const QString cyFolder = MakeUser(QStringLiteral("Cy"), QStringLiteral("c"), msMetric)->UDir;
    // The in-memory list is cleared, so StartProgram must read the three users back from the data
    // folder.
    UserList().Clear();
    TStartup started = StartProgram(Options());
    ASSERT_TRUE(started.Program);
    TFMainForm& main = started.Program->MainForm();
    RecordingPrompts prompts;

    // Registers a handler for the next login form. It picks the user, expects a single "Invalid
    // password" for the wrong text, then logs in with the right one. The strings are captured by
    // value because the handler runs after logIn returns.
    auto logIn = [&](const QString& name, const QString& wrong, const QString& right) {
        WhenShown<TFLoginForm>([&, name, wrong, right](TFLoginForm& login) {
            auto* users = Part<QComboBox>(login, "userList");
            users->setCurrentIndex(users->findText(name));
            prompts.shown.clear();
            Type(Part<QLineEdit>(login, "passwordEdit"), wrong);
            Click(login, "loginButton");
            EXPECT_EQ(prompts.Texts(), QStringList{QStringLiteral("Invalid password")}) << name.toStdString();
            Type(Part<QLineEdit>(login, "passwordEdit"), right);
            Click(login, "loginButton");
        });
    };
    // Opens personal information and reports which height field shows, "cm" or "ft". A "?" is
    // added when the feet field's visibility does not fit that answer.
    auto heightFieldsShown = [&] {
        QString shown;
        WhenShown<TFPI>([&](TFPI& pi) {
            shown = Part<QWidget>(pi, "heightCmField")->isVisible() ? QStringLiteral("cm") : QStringLiteral("ft");
            if (Part<QWidget>(pi, "heightFeetField")->isVisible() == (shown == QStringLiteral("cm")))
                shown += QStringLiteral("?");
            Click(pi, "cancelButton");
        });
        Part<QAction>(main, "PIAction")->trigger();
        return shown;
    };

    logIn(QStringLiteral("Mia"), QString(), QStringLiteral("m"));
    main.show();
    ASSERT_TRUE(QTest::qWaitFor([] { return CurrentUser() != nullptr; }, 20000));
    EXPECT_EQ(CurrentUser()->UName, QStringLiteral("Mia"));
    EXPECT_EQ(AppConfigurator().MetricSystem(), msMetric);
    EXPECT_EQ(heightFieldsShown(), QStringLiteral("cm"));

    // Bob has an empty password, so a single space is wrong and the empty string is right.
    logIn(QStringLiteral("Bob"), QStringLiteral(" "), QString());
    Part<QAction>(main, "LogOffAction")->trigger();
    ASSERT_NE(CurrentUser(), nullptr);
    EXPECT_EQ(CurrentUser()->UName, QStringLiteral("Bob"));
    EXPECT_EQ(AppConfigurator().MetricSystem(), msUS_Imperial);
    EXPECT_EQ(heightFieldsShown(), QStringLiteral("ft"));

    // Deleting Cy requires Cy's own password. Mia's password "m" is refused, and the list and
    // folder stay as they were.
    WhenShown<TFLoginForm>([&](TFLoginForm& login) {
        auto* users = Part<QComboBox>(login, "userList");
        users->setCurrentIndex(users->findText(QStringLiteral("Cy")));
        // A protected diary goes only with its password typed in, and Enter says No.
        prompts.shown.clear();
        Type(Part<QLineEdit>(login, "passwordEdit"), QStringLiteral("m"));
        Click(login, "deleteButton");
        EXPECT_EQ(prompts.Texts(), QStringList{QStringLiteral("Invalid password")});
        EXPECT_NE(users->findText(QStringLiteral("Cy")), -1);
        EXPECT_TRUE(QFileInfo::exists(cyFolder));
        prompts.shown.clear();
        Type(Part<QLineEdit>(login, "passwordEdit"), QStringLiteral("c"));
        // The queued No answers the confirmation, so the folder stays. The prompt's default answer
        // is also No.
        prompts.answers.push_back(Prompt::Answer::No);
        Click(login, "deleteButton");
        ASSERT_EQ(prompts.shown.size(), 1u);
        EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Do you really want to delete Cy?"));
        EXPECT_EQ(prompts.shown[0].defaultAnswer, Prompt::Answer::No);
        EXPECT_TRUE(QFileInfo::exists(cyFolder));
        prompts.shown.clear();
        // With no answer queued, the confirmation goes ahead. Cy leaves the list and two users
        // remain.
        Click(login, "deleteButton");
        EXPECT_EQ(prompts.Texts(), QStringList{QStringLiteral("Do you really want to delete Cy?")});
        EXPECT_EQ(users->findText(QStringLiteral("Cy")), -1);
        EXPECT_EQ(users->count(), 2);
        Click(login, "exitButton");
    });
    Part<QAction>(main, "LogOffAction")->trigger();
    // Exiting the login form ends the program. The main window is hidden, Cy's folder is gone from
    // disk, and the user list holds two.
    EXPECT_EQ(CurrentUser(), nullptr);
    EXPECT_FALSE(main.isVisible());
    EXPECT_FALSE(QFileInfo::exists(cyFolder));
    EXPECT_EQ(UserList().Count(), 2);
}

TEST_F(AccountFlowTest, PersonalInformationChecksPasswordsAndSavesTheChanges)
{
    MakeUser(QStringLiteral("Ann"), QStringLiteral("old"), msMetric);
    UserList().Clear();
    TStartup started = StartProgram(Options());
    ASSERT_TRUE(started.Program);
    TFMainForm& main = started.Program->MainForm();
    WhenShown<TFLoginForm>([](TFLoginForm& login) {
        Type(Part<QLineEdit>(login, "passwordEdit"), QStringLiteral("old"));
        Click(login, "loginButton");
    });
    main.show();
    ASSERT_TRUE(QTest::qWaitFor([] { return CurrentUser() != nullptr; }, 20000));

    RecordingPrompts prompts;
    WhenShown<TFPI>([&](TFPI& pi) {
        EXPECT_EQ(pi.windowTitle(), QStringLiteral("View/Change Personal Information"));
        // The birth year cannot be later than ten years before today.
        EXPECT_EQ(Part<QSpinBox>(pi, "birthYearField")->maximum(), DayNumber::TodayDate().year() - 10);
        auto pressOk = [&] {
            prompts.shown.clear();
            Click(pi, "okButton");
            return prompts.Texts();
        };
        Type(Part<QLineEdit>(pi, "nameEdit"), QString());
        EXPECT_EQ(pressOk(), QStringList{AccountWarnings::EnterUserName});
        Type(Part<QLineEdit>(pi, "nameEdit"), QStringLiteral("Anna"));
        Type(Part<QLineEdit>(pi, "heightCmField"), QStringLiteral("251"));
        EXPECT_EQ(pressOk(), QStringList{AccountWarnings::HeightRange});
        Type(Part<QLineEdit>(pi, "heightCmField"), QStringLiteral("165"));
        Part<QCheckBox>(pi, "changePasswordCheck")->setChecked(true);
        // A current password that differs only in case gives resource string 20. A correct current
        // password together with a new one gives string 21. Clearing the new password lets the
        // form close.
        Type(Part<QLineEdit>(pi, "currentPasswordEdit"), QStringLiteral("Old"));
        EXPECT_EQ(pressOk(), QStringList{GetResString(20)});
        Type(Part<QLineEdit>(pi, "currentPasswordEdit"), QStringLiteral("old"));
        Type(Part<QLineEdit>(pi, "newPasswordEdit"), QStringLiteral("new"));
        EXPECT_EQ(pressOk(), QStringList{GetResString(21)});
        Type(Part<QLineEdit>(pi, "newPasswordEdit"), QString());
        EXPECT_EQ(pressOk(), QStringList{});
        EXPECT_FALSE(pi.isVisible());
    });
    Part<QAction>(main, "PIAction")->trigger();

    // What was saved is what the next start reads.
    const auto saved = TUser::CreateFromLogFile(CurrentUser()->UDir + QStringLiteral("/LI.DAT"));
    EXPECT_EQ(saved->UName, QStringLiteral("Anna"));
    EXPECT_EQ(saved->UHeight, 165);
    // With change-password checked and the new password left empty, the saved password is empty.
    EXPECT_EQ(saved->UPass, QString()) << "a protected account whose password was cleared";
}

} // namespace

namespace {

// Each case makes Ann again in a fresh data folder and overwrites one of her files with 40 bytes
// of 0x7f, then tries to log in. The expected result is one prompt holding the case's report, no
// current user, the stat store and frequent foods closed, and nothing changed.
TEST_F(AccountFlowTest, ALoginWhoseFilesDoNotLoadIsRefusedWithAReportAndChangesNothing)
{
    const struct {
        const char* fault;
        const char* file;
        QString report;
    } cases[] = {
        {"damaged settings", "CI.DAT", QStringLiteral("The settings of Ann cannot be read")},
        {"damaged statistics file", "PS12024.dat", QStringLiteral("Ann cannot log in")},
        {"damaged frequent foods", "FF.DAT", QStringLiteral("Ann cannot log in")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // Resetting the data folder between cases leaves only the one account made in this case.
        ResetDataFolder();
        const QString folder = MakeUser(QStringLiteral("Ann"), QString(), msMetric)->UDir;
        UserList().Clear();
        const QString damaged = folder + u'/' + QLatin1StringView(c.file);
        {
            QFile file(damaged);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(40, '\x7f'));
        }
        // Ann's settings are metric, so if they were applied the system would switch. It staying
        // US shows the refused login applied none of them.
        AppConfigurator().SetMetricSystem(msUS_Imperial);
        TStartup started = StartProgram(Options());
        ASSERT_TRUE(started.Program);
        RecordingPrompts prompts;
        WhenShown<TFLoginForm>([&](TFLoginForm& login) {
            // Ann has no password, so the empty field is her right one. The refusal comes from the
            // damaged file, and the form stays open until exit is clicked.
            Click(login, "loginButton");
            EXPECT_TRUE(login.isVisible());
            Click(login, "exitButton");
        });
        TFMainForm& main = started.Program->MainForm();
        main.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !main.isVisible(); }, 20000));
        ASSERT_EQ(prompts.shown.size(), 1u);
        EXPECT_TRUE(prompts.shown[0].text.contains(c.report)) << prompts.shown[0].text.toStdString();
        EXPECT_EQ(CurrentUser(), nullptr);
        EXPECT_FALSE(IsStatStoreOpen());
        EXPECT_FALSE(IsFrequentFoodFileOpen());
        EXPECT_EQ(AppConfigurator().MetricSystem(), msUS_Imperial) << "the settings stay as they were";
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The damaged bytes read back unchanged, so the refused login wrote nothing to the file.
        EXPECT_EQ(file.readAll(), QByteArray(40, '\x7f'));
    }
}

// The login opens the frequent foods, runs the one-time upgrades, archives old food logs and
// closes the logs again; a damaged log is named once the user is in; log off closes the rest.
TEST_F(AccountFlowTest, LoginRunsTheNutritionStepsAndLogOffClosesThem)
{
    TStartup started = StartProgram(Options()); // the food database, for the upgrades
    ASSERT_TRUE(started.Program);
    RecordingPrompts prompts;
    TNewUserData data;
    data.Name = QStringLiteral("Ann");
    data.Height = 170;
    data.BirthDate = DayNumber::FromDate(QDate(1980, 5, 1));
    data.Weight = 70;
    // The new-user sequence itself opens and loads the frequent foods, and log off closes both.
    TUser* ann = RunNewUserSequence(nullptr, data);
    ASSERT_NE(ann, nullptr) << prompts.LastText().toStdString();
    EXPECT_TRUE(IsFrequentFoodFileOpen());
    EXPECT_TRUE(FrequentFoodsLoaded());
    RunLogOffSequence();
    EXPECT_FALSE(IsFrequentFoodFileOpen());
    EXPECT_FALSE(FrequentFoodsLoaded());

    const double today = DayNumber::Today();
    const TRecordFileInfo& logFile = RecordFile(TRecordFileKind::FoodLogs);
    {
        XMLDB logs(FoodRecordFilePath(TRecordFileKind::FoodLogs, ann->UDir), logFile.SubSignature);
        // Two records go straight into the food log file: one 70 days old with the default meals,
        // and one 3 days old that is an empty FoodLog node.
        logs.Save(FoodLogToXML(TDaysMeals(today - 70, DefaultMeals())), kFoodLogRecordID, today - 70,
                  GetDataPassword());
        logs.Save(std::make_unique<XMLNode>("FoodLog"), kFoodLogRecordID, today - 3, GetDataPassword()); // no date
        // Commit and Destroy put the records on disk and release the file before the login opens
        // it.
        logs.Commit();
        logs.Destroy();
    }
    // The flag is still false, so the login below runs the food-log upgrade over these records.
    ASSERT_FALSE(ann->UFoodLogsUpgraded);

    ASSERT_TRUE(RunLoginSequence(nullptr, *ann));
    // Only the log at today - 3 is reported, shown as a long date.
    EXPECT_EQ(prompts.Texts(), QStringList{QStringLiteral("The food logs of these days are damaged and were "
                                                          "left as they are: %1.")
                                               .arg(LongDateText(today - 3))});
    EXPECT_TRUE(IsFrequentFoodFileOpen());
    // After login the food logs are closed again, while the frequent foods and the stat store stay
    // open.
    EXPECT_FALSE(AreFoodLogFilesOpen());
    EXPECT_TRUE(IsStatStoreOpen());
    const auto stored = TUser::CreateFromLogFile(ann->UDir + QStringLiteral("/LI.DAT"));
    EXPECT_TRUE(stored->UFreqFoodsUpgraded);
    EXPECT_TRUE(stored->UFoodLogsUpgraded);
    const auto archived =
        ReadRecordDirectory(FoodRecordFilePath(TRecordFileKind::FoodLogArchive, ann->UDir)).Entries;
    // Only the 70-day-old log was moved to the archive, under its own date. The damaged one stayed
    // where it was.
    ASSERT_EQ(archived.size(), 1u);
    EXPECT_EQ(archived[0].hXMLDate, today - 70);
    RunLogOffSequence();
    EXPECT_FALSE(IsFrequentFoodFileOpen());
}

} // namespace
