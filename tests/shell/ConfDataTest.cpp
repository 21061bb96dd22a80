/*
 * Checks how TConfigData saves the five display settings (unit system, clock format, decimal
 * character, first weekday, energy unit) as attributes of a ConfigInfo XML file, CI.DAT, and
 * applies them back to the global configurator. Each test starts from a fresh "usr1" folder under
 * ResetDataFolder() with kImperial applied, and TearDown logs off, so no test sees another's
 * session. Current() and Apply() move all five settings at once as a Settings value. Files are
 * saved and loaded with GetDataPassword(), so hand-written files differ from real ones only in
 * their content.
 */
#include "TestDataFolder.h"
#include "shell/ConfData.h"
#include "shell/UserSession.h"
#include "shell/UsersData.h"
#include "storage/Exceptions.h"
#include "storage/XMLData.h"
#include "storage/XMLUtil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

// One snapshot of the configurator's five settings; the defaulted == lets EXPECT_EQ compare and
// print whole snapshots.
struct Settings {
    TMetricSystem metric;
    TTimeFormat time;
    QChar floating;
    TWeekDays firstDay;
    TEnergySystem energy;
    bool operator==(const Settings&) const = default;
};

Settings Current()
{
    const TConfigurator& c = AppConfigurator();
    return {c.MetricSystem(), c.TimeFormat(), c.FloatingChar(), c.FirstDOW(), c.EnergySystem()};
}

// Each setter may notify the configurator's subscribers, so applying a snapshot also updates any
// live TConfigData.
void Apply(const Settings& s)
{
    TConfigurator& c = AppConfigurator();
    c.SetMetricSystem(s.metric);
    c.SetTimeFormat(s.time);
    c.SetFloatingChar(s.floating);
    c.SetFirstDOW(s.firstDay);
    c.SetEnergySystem(s.energy);
}

// The two snapshots differ in every field, so a comparison with either shows which one was applied
// last.
const Settings kImperial{msUS_Imperial, hr12, u'.', Sunday, eCalories};
const Settings kMetric{msMetric, hr24, u',', Wednesday, eKJ};

// Gives an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ConfDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The "usr1" subfolder is made explicitly because SaveToXML and the loaders take the
        // folder and write CI.DAT inside it.
        folder = ResetDataFolder() + QStringLiteral("usr1");
        QDir().mkpath(folder);
        file = folder + QStringLiteral("/CI.DAT");
        // A known starting point: tests apply kMetric and then check whether loading switched the
        // settings back or left them alone.
        Apply(kImperial);
    }
    // Ends any session a login test began, so AppConfigData() and CurrentUser() are null for the
    // next test.
    void TearDown() override { LogOffUser(); }

    // A CI.DAT with the given attributes, in order.
    void Write(std::initializer_list<std::pair<const char*, const char*>> attrs, const char* root = "ConfigInfo")
    {
        XMLNode node{QLatin1String(root)};
        for (const auto& [key, value] : attrs)
            node.AddAttr(QLatin1String(key), QLatin1String(value));
        // Uses the same password as the loader, so an accepted or refused file depends only on its
        // root name and attributes.
        SaveXMLToFile(node, file, GetDataPassword());
    }

    QString folder;
    QString file;
};

} // namespace

TEST_F(ConfDataTest, WritesTheSettingsAndAppliesThemBack)
{
    // Applied before construction, so the new object starts from the kMetric values.
    Apply(kMetric);
    {
        TConfigData data(folder);
        // The object goes out of scope before the file is read, so the check sees only what
        // SaveToXML wrote.
        data.SaveToXML(kConfigFileName);
    }
    const auto root = LoadXMLFromFile(file, GetDataPassword());
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Name, QStringLiteral("ConfigInfo"));
    QStringList written;
    for (const XMLAttr& a : root->Attrs)
        written << a.Key + u'=' + a.Value;
    // Both attribute order and encoding are fixed: kMetric is written as MetricSystem 1,
    // TimeFormat 1, FloatChar ",", FirstDayOfWeek 2 and EnergySystem 1.
    EXPECT_EQ(written, QStringList({"MetricSystem=1", "TimeFormat=1", "FloatChar=,", "FirstDayOfWeek=2",
                                    "EnergySystem=1"}));

    // kImperial is applied first, so equality with kMetric afterwards can only come from loading
    // the file.
    Apply(kImperial);
    TConfigData read(folder, kConfigFileName);
    EXPECT_EQ(Current(), kMetric);
}

TEST_F(ConfDataTest, FollowsLaterChangesWhileItLives)
{
    // Heap-allocated so that reset() can destroy it partway through the test.
    auto data = std::make_unique<TConfigData>(folder);
    AppConfigurator().SetMetricSystem(msMetric);
    AppConfigurator().SetFloatingChar(u',');
    // The object was built before these calls, so these checks pass only if it follows
    // configurator changes after construction.
    EXPECT_EQ(data->MetricSystem, msMetric);
    EXPECT_EQ(data->FloatChar, u',');
    data->SaveToXML(kConfigFileName);
    data.reset();
    AppConfigurator().SetEnergySystem(eKJ); // must not reach the destroyed copy
    TConfigData read(folder, kConfigFileName);
    EXPECT_EQ(read.MetricSystem, msMetric);
    // The energy unit was still eCalories from kImperial when the file was saved; kJ was set only
    // after the object was gone.
    EXPECT_EQ(read.EnergySystem, eCalories);
}

TEST_F(ConfDataTest, AFileWithoutTheEnergySettingMeansCalories)
{
    AppConfigurator().SetEnergySystem(eKJ);
    // EnergySystem is left out on purpose, while the configurator holds kJ, so a calorie result
    // can only come from the default.
    Write({{"MetricSystem", "1"}, {"TimeFormat", "0"}, {"FloatChar", ","}, {"FirstDayOfWeek", "6"}});
    TConfigData data(folder, kConfigFileName);
    EXPECT_EQ(data.EnergySystem, eCalories);
    // Loading applies the file: TimeFormat 0 gives hr12 and FirstDayOfWeek 6 gives Sunday, and
    // energy falls back to eCalories, replacing the kJ set before.
    EXPECT_EQ(Current(), (Settings{msMetric, hr12, u',', Sunday, eCalories}));
}

// The learning choice is the user's, not a display setting: it is written only once chosen, so
// that everyone else's file stays as it was, and a file without it means Standard.
TEST_F(ConfDataTest, TheLearningChoiceIsKeptOnlyWhenChosen)
{
    // Both values go through the same save and load, with the attribute expected in the file only
    // for elSteady.
    for (const TEnergyLearning learning : {elStandard, elSteady}) {
        SCOPED_TRACE(int(learning));
        {
            TConfigData data(folder);
            data.Learning = learning;
            data.SaveToXML(kConfigFileName);
        }
        const auto root = LoadXMLFromFile(file, GetDataPassword());
        ASSERT_TRUE(root);
        EXPECT_EQ(root->FindAttr(u"EnergyLearning") != nullptr, learning == elSteady);
        EXPECT_EQ(TConfigData(folder, kConfigFileName).Learning, learning);
        // StoredEnergyLearning must report the same choice as a full load of the file.
        EXPECT_EQ(StoredEnergyLearning(folder), learning);
    }
}

TEST_F(ConfDataTest, ADamagedFileIsRefusedAndChangesNothing)
{
    // Each entry names a fault and writes a CI.DAT that has it; the name is printed with any
    // failure.
    const std::pair<const char*, std::function<void()>> faults[] = {
        {"wrong root", [&] { Write({{"MetricSystem", "1"}, {"TimeFormat", "1"}, {"FloatChar", ","}, {"FirstDayOfWeek", "2"}}, "LoginInformation"); }},
        {"no MetricSystem", [&] { Write({{"TimeFormat", "1"}, {"FloatChar", ","}, {"FirstDayOfWeek", "2"}}); }},
        {"MetricSystem 7", [&] { Write({{"MetricSystem", "7"}, {"TimeFormat", "1"}, {"FloatChar", ","}, {"FirstDayOfWeek", "2"}}); }},
        {"TimeFormat not a number", [&] { Write({{"MetricSystem", "1"}, {"TimeFormat", "x"}, {"FloatChar", ","}, {"FirstDayOfWeek", "2"}}); }},
        {"no FloatChar", [&] { Write({{"MetricSystem", "1"}, {"TimeFormat", "1"}, {"FirstDayOfWeek", "2"}}); }},
        {"FloatChar x", [&] { Write({{"MetricSystem", "1"}, {"TimeFormat", "1"}, {"FloatChar", "x"}, {"FirstDayOfWeek", "2"}}); }},
        {"FirstDayOfWeek 9", [&] { Write({{"MetricSystem", "1"}, {"TimeFormat", "1"}, {"FloatChar", ","}, {"FirstDayOfWeek", "9"}}); }},
        {"EnergySystem -1", [&] { Write({{"MetricSystem", "1"}, {"TimeFormat", "1"}, {"FloatChar", ","}, {"FirstDayOfWeek", "2"}, {"EnergySystem", "-1"}}); }},
        {"EnergyLearning 2", [&] { Write({{"MetricSystem", "1"}, {"TimeFormat", "1"}, {"FloatChar", ","}, {"FirstDayOfWeek", "2"}, {"EnergyLearning", "2"}}); }},
        {"checksum", [&] {
             // A valid kMetric file is saved and then kImperial applied again, so if the corrupted
             // file were accepted the settings would visibly change.
             Apply(kMetric);
             TConfigData(folder).SaveToXML(kConfigFileName);
             Apply(kImperial);
             QByteArray bytes = ReadBytes(file);
             // Flips bits in the last byte only, so the file keeps its length and just the content
             // check can catch it.
             bytes[bytes.size() - 1] = char(bytes[bytes.size() - 1] ^ 0x5A);
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(bytes);
         }},
        {"truncated", [&] {
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             // Replaces the whole file with five bytes.
             f.write("short");
         }},
    };
    for (const auto& [fault, write] : faults) {
        write();
        // Read before loading, to show that refusing the file does not rewrite it.
        const QByteArray before = ReadBytes(file);
        try {
            TConfigData data(folder, kConfigFileName);
            // Reached only if the constructor returns instead of throwing.
            ADD_FAILURE() << fault << ": accepted";
        } catch (const EInvalidXMLFile& e) {
            // The message must name the file, so a user can tell which file is damaged.
            EXPECT_TRUE(e.Message().contains(QStringLiteral("CI.DAT"))) << fault << ": " << e.what();
        }
        // A refused file must not have applied any of its values, including ones read before the
        // faulty attribute.
        EXPECT_EQ(Current(), kImperial) << fault;
        EXPECT_EQ(ReadBytes(file), before) << fault;
    }
    QFile::remove(file);
    // A missing file raises EXMLIOError, a different exception from the EInvalidXMLFile used for
    // damaged content.
    EXPECT_THROW(TConfigData(folder, kConfigFileName), EXMLIOError);
}

TEST_F(ConfDataTest, LoginAppliesTheUsersSettingsAndLogOffKeepsThem)
{
    TUser user;
    user.UDir = folder;
    Apply(kMetric);
    LogInNewUser(user); // writes the settings current at creation
    EXPECT_EQ(CurrentUser(), &user);
    LogOffUser();
    EXPECT_EQ(CurrentUser(), nullptr);
    // Logging off drops the session's config data as well as the user.
    EXPECT_EQ(AppConfigData(), nullptr);
    EXPECT_EQ(Current(), kMetric); // the login screen still shows the last user's units

    // Imperial between sessions, so the next check shows LogInUser applying the stored kMetric
    // file.
    Apply(kImperial);
    LogInUser(user);
    EXPECT_EQ(Current(), kMetric);
    ASSERT_NE(AppConfigData(), nullptr);
    // While logged in, the session's config data follows configurator changes, as a lone
    // TConfigData does.
    AppConfigurator().SetTimeFormat(hr12);
    EXPECT_EQ(AppConfigData()->TimeFormat, hr12);
}

TEST_F(ConfDataTest, ADamagedFileAtLoginLogsNobodyIn)
{
    TUser user;
    user.UDir = folder;
    // Only MetricSystem is present, which the damaged-file cases above show is refused.
    Write({{"MetricSystem", "1"}});
    EXPECT_THROW(LogInUser(user), EInvalidXMLFile);
    EXPECT_EQ(CurrentUser(), nullptr);
    EXPECT_EQ(AppConfigData(), nullptr);
    // The failed login changed none of the settings applied in SetUp.
    EXPECT_EQ(Current(), kImperial);
}
