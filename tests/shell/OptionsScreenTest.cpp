/*
 * Tests the localization dialog TFInternationalOptions and how login handles the per-user settings
 * file. SetUp starts from an empty data folder, sets known values (imperial, 12-hour clock, '.',
 * Monday, calories), then creates, saves and logs in one user, so the dialog opens showing those
 * values. Subscribers records the order of configurator notifications, and RecordingPrompts
 * collects the messages shown to the user so tests can check them.
 */
#include "RecordingPrompts.h"
#include "TestDataFolder.h"
#include "shell/ConfData.h"
#include "shell/UserSession.h"
#include "shell/UsersData.h"
#include "shell/ui/FInternationalOptions.h"
#include "shell/ui/HelpForm.h"
#include "shell/ui/LoginSession.h"
#include "storage/XMLData.h"
#include "storage/XMLUtil.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Records, in order, which subscription list was called.
struct Subscribers {
    // Each handler adds its list's name. The destructor unsubscribes with the same bound member
    // and object, so no entry is left pointing at a destroyed object.
    QStringList log;
    void Metric() { log << QStringLiteral("metric"); }
    void Floating() { log << QStringLiteral("floating"); }
    void Time() { log << QStringLiteral("time"); }
    void All() { log << QStringLiteral("all"); }
    Subscribers()
    {
        TConfigurator& c = AppConfigurator();
        c.SubscribeMetric(TConfigEvent::Bind<&Subscribers::Metric>(this));
        c.SubscribeFloating(TConfigEvent::Bind<&Subscribers::Floating>(this));
        c.SubscribeTime(TConfigEvent::Bind<&Subscribers::Time>(this));
        c.SubscribeAll(TConfigEvent::Bind<&Subscribers::All>(this));
    }
    ~Subscribers()
    {
        TConfigurator& c = AppConfigurator();
        c.UnsubscribeMetric(TConfigEvent::Bind<&Subscribers::Metric>(this));
        c.UnsubscribeFloating(TConfigEvent::Bind<&Subscribers::Floating>(this));
        c.UnsubscribeTime(TConfigEvent::Bind<&Subscribers::Time>(this));
        c.UnsubscribeAll(TConfigEvent::Bind<&Subscribers::All>(this));
    }
};

QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    // A missing file gives empty bytes, so a comparison still works after the file is removed.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class OptionsScreenTest : public ::testing::Test {
protected:
    // The configurator is global, so every value the tests compare is set again here, before the
    // user logs in.
    void SetUp() override
    {
        ResetDataFolder();
        UserList().Clear();
        TConfigurator& c = AppConfigurator();
        c.SetMetricSystem(msUS_Imperial);
        c.SetTimeFormat(hr12);
        c.SetFloatingChar(u'.');
        c.SetFirstDOW(Monday);
        c.SetEnergySystem(eCalories);
        user = UserList().Add(TUser::Create());
        user->UName = QStringLiteral("Ann");
        user->SaveLogFile();
        LogInNewUser(*user);
        // The settings are written to CI.DAT in the user's own folder, which later tests read,
        // damage or delete.
        settingsFile = user->UDir + QStringLiteral("/CI.DAT");
    }
    void TearDown() override
    {
        // Logs off while the user still exists in UserList, then empties the list for the next
        // test.
        LogOffUser();
        UserList().Clear();
    }

    template <class W>
    W* Find(const QString& name)
    {
        // EXPECT_NE is used because ASSERT cannot return a value. A missing widget is reported by
        // name, and nullptr is still returned.
        W* w = dialog->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }

    void Open()
    {
        dialog = std::make_unique<TFInternationalOptions>();
        dialog->open();
    }

    void ChooseEverythingElse()
    {
        // Picks the choice opposite SetUp for every option. The day combo is indexed by the day
        // enum, so Sunday doubles as its index.
        Find<QRadioButton>(QStringLiteral("hour24Radio"))->click();
        Find<QRadioButton>(QStringLiteral("metricRadio"))->click();
        Find<QRadioButton>(QStringLiteral("commaRadio"))->click();
        Find<QRadioButton>(QStringLiteral("kilojoulesRadio"))->click();
        Find<QComboBox>(QStringLiteral("firstDayCombo"))->setCurrentIndex(Sunday);
    }

    RecordingPrompts prompts;
    TUser* user = nullptr;
    QString settingsFile;
    std::unique_ptr<TFInternationalOptions> dialog;
};

} // namespace

TEST_F(OptionsScreenTest, OkAppliesNotifiesInOrderAndSaves)
{
    // Set before Open, which proves the dialog reads the current configurator rather than fixed
    // defaults.
    AppConfigurator().SetFirstDOW(Thursday);
    Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Localization options"));
    EXPECT_TRUE(Find<QRadioButton>(QStringLiteral("hour12Radio"))->isChecked());
    EXPECT_TRUE(Find<QRadioButton>(QStringLiteral("imperialRadio"))->isChecked());
    EXPECT_TRUE(Find<QRadioButton>(QStringLiteral("pointRadio"))->isChecked());
    EXPECT_TRUE(Find<QRadioButton>(QStringLiteral("caloriesRadio"))->isChecked());
    EXPECT_EQ(Find<QComboBox>(QStringLiteral("firstDayCombo"))->currentText(), QStringLiteral("Thursday"));

    // Created after Open, so anything the dialog does while loading its values would also appear
    // in the log.
    Subscribers subscribers;
    ChooseEverythingElse();
    EXPECT_TRUE(subscribers.log.isEmpty()); // nothing changes before "OK"
    Find<QPushButton>(QStringLiteral("okButton"))->click();

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    // decimal character, unit system, clock, energy, first day
    EXPECT_EQ(subscribers.log,
              QStringList({"floating", "all", "metric", "all", "time", "all", "all", "all"}));
    const TConfigurator& c = AppConfigurator();
    EXPECT_EQ(c.FloatingChar(), u',');
    EXPECT_EQ(c.MetricSystem(), msMetric);
    EXPECT_EQ(c.TimeFormat(), hr24);
    EXPECT_EQ(c.EnergySystem(), eKJ);
    EXPECT_EQ(c.FirstDOW(), Sunday);
    EXPECT_TRUE(prompts.shown.empty());

    // Reads the saved file back with the data password, to show that OK also writes the new
    // choices to CI.DAT.
    const auto root = LoadXMLFromFile(settingsFile, GetDataPassword());
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetAttrS(u"MetricSystem"), QStringLiteral("1"));
    EXPECT_EQ(root->GetAttrS(u"TimeFormat"), QStringLiteral("1"));
    EXPECT_EQ(root->GetAttrS(u"FloatChar"), QStringLiteral(","));
    EXPECT_EQ(root->GetAttrS(u"FirstDayOfWeek"), QStringLiteral("6"));
    EXPECT_EQ(root->GetAttrS(u"EnergySystem"), QStringLiteral("1"));
}

TEST_F(OptionsScreenTest, OkWithoutChangesNotifiesNobody)
{
    Open();
    Subscribers subscribers;
    Find<QPushButton>(QStringLiteral("okButton"))->click();
    // Values that did not change fire nothing, even though OK was pressed.
    EXPECT_TRUE(subscribers.log.isEmpty());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(OptionsScreenTest, CancelChangesNothing)
{
    const QByteArray before = ReadBytes(settingsFile);
    Open();
    Subscribers subscribers;
    ChooseEverythingElse();
    Find<QPushButton>(QStringLiteral("cancelButton"))->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(subscribers.log.isEmpty());
    EXPECT_EQ(AppConfigurator().MetricSystem(), msUS_Imperial);
    EXPECT_EQ(AppConfigurator().FloatingChar(), u'.');
    // Identical bytes show that Cancel did not rewrite the settings file.
    EXPECT_EQ(ReadBytes(settingsFile), before);
}

TEST_F(OptionsScreenTest, HelpOpensTheScreensTopic)
{
    Open();
    Find<QPushButton>(QStringLiteral("helpButton"))->click();
    ASSERT_NE(HelpWindow(), nullptr);
    // The help window opens at this screen's topic, and the dialog stays open beside it.
    EXPECT_EQ(HelpWindow()->Navigator().Current(), 75);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(OptionsScreenTest, ASaveThatFailsIsReported)
{
    // The user folder is gone: CI.DAT cannot be written.
    QDir(user->UDir).removeRecursively();
    Open();
    Find<QRadioButton>(QStringLiteral("metricRadio"))->click();
    Find<QPushButton>(QStringLiteral("okButton"))->click();
    // A failed save is reported once, but the new settings still apply and the dialog still closes
    // as accepted.
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, Prompt::Kind::Error);
    EXPECT_TRUE(prompts.LastText().startsWith(
        QStringLiteral("The new settings are in use, but they could not be saved and will be lost when you log off.")))
        << prompts.LastText().toStdString();
    EXPECT_EQ(AppConfigurator().MetricSystem(), msMetric);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(OptionsScreenTest, ADamagedSettingsFileAtLoginIsExplained)
{
    LogOffUser();
    // Changes the live value first, so the test can check that a failed login leaves it untouched.
    AppConfigurator().SetMetricSystem(msMetric);
    QByteArray damaged = ReadBytes(settingsFile);
    // Changes one byte near the end of the file so that it no longer loads.
    damaged[damaged.size() - 2] = char(damaged[damaged.size() - 2] ^ 0x33);
    {
        QFile f(settingsFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(damaged);
    }
    // Login fails with one error naming CI.DAT. No user or config data is set, and the damaged
    // file is left as it was.
    EXPECT_FALSE(LogInUserOrExplain(nullptr, *user));
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, Prompt::Kind::Error);
    EXPECT_TRUE(prompts.LastText().startsWith(QStringLiteral("The settings of Ann cannot be read, so Ann cannot log in.")))
        << prompts.LastText().toStdString();
    EXPECT_TRUE(prompts.LastText().contains(QStringLiteral("CI.DAT")));
    EXPECT_EQ(CurrentUser(), nullptr);
    EXPECT_EQ(AppConfigData(), nullptr);
    EXPECT_EQ(AppConfigurator().MetricSystem(), msMetric);
    EXPECT_EQ(ReadBytes(settingsFile), damaged);

    // A missing file is explained the same way; a good one logs in.
    QFile::remove(settingsFile);
    EXPECT_FALSE(LogInUserOrExplain(nullptr, *user));
    EXPECT_EQ(prompts.shown.size(), 2u);
    // Writes a default settings file, so the third attempt succeeds without adding a prompt.
    TConfigData(user->UDir).SaveToXML(kConfigFileName);
    EXPECT_TRUE(LogInUserOrExplain(nullptr, *user));
    EXPECT_EQ(CurrentUser(), user);
    EXPECT_EQ(prompts.shown.size(), 2u);
}
