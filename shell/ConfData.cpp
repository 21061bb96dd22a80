/*
 * Reads and writes a user's settings file: a single XML element whose attributes hold the five
 * display settings and the energy-learning choice. It also keeps a TConfigData copy in step with
 * AppConfigurator. Both constructors fill the fields first, then Startup pushes them to
 * AppConfigurator and subscribes OnConfigChange to its "all" list; the destructor removes that
 * subscription. The process's current copy is owned by a pointer in this file.
 */
#include "ConfData.h"

#include "storage/Exceptions.h"
#include "storage/XMLData.h"
#include "storage/XMLUtil.h"

#include <QDir>
#include <QFileInfo>

namespace {

std::unique_ptr<TConfigData> g_appConfigData;

const QString kRootName = QStringLiteral("ConfigInfo");

[[noreturn]] void Damaged(const QString& path, const QString& what)
{
    throw EInvalidXMLFile(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), what));
}

int ReadChoice(const XMLNode& root, const QString& path, const QString& key, int last, int fallback = -1)
{
    int value = 0;
    try {
        // A negative fallback makes the attribute required, so its absence arrives as
        // EMissingAttribute and is reported as damage. A fallback of 0, as elStandard and
        // eCalories are, still counts as a fallback.
        value = fallback >= 0 ? root.GetAttrI(key, fallback) : root.GetAttrI(key);
    } catch (const EMissingAttribute& e) {
        Damaged(path, e.Message());
    }
    // The range is 0..last. TimeFormat allows 0 or 1, so a stored 2 is reported as damage, and
    // FirstDayOfWeek allows 0 through 6.
    if (value < 0 || value > last)
        Damaged(path, QStringLiteral("%1 holds %2, which is not a known setting").arg(key).arg(value));
    return value;
}

const QString kLearningKey = QStringLiteral("EnergyLearning");

std::unique_ptr<XMLNode> LoadSettings(const QString& path)
{
    std::unique_ptr<XMLNode> root;
    try {
        root = LoadXMLFromFile(path, GetDataPassword());
    } catch (const EInvalidXMLFile&) {
        // Only this exception is reworded; any other failure, such as an unreadable file,
        // propagates as thrown.
        Damaged(path, QStringLiteral("the file is damaged"));
    }
    if (!root || root->Name != kRootName)
        Damaged(path, QStringLiteral("the file is damaged"));
    return root;
}

// Files written before the choice existed, and those of users who never made it, lack it.
TEnergyLearning ReadLearning(const XMLNode& root, const QString& path)
{
    return TEnergyLearning(ReadChoice(root, path, kLearningKey, elSteady, elStandard));
}

} // namespace

TConfigData::TConfigData(const QString& userFolder, const QString& fileName) : m_userFolder(userFolder)
{
    const QString path = FilePath(fileName);
    const std::unique_ptr<XMLNode> root = LoadSettings(path);

    MetricSystem = TMetricSystem(ReadChoice(*root, path, QStringLiteral("MetricSystem"), msMetric));
    TimeFormat = TTimeFormat(ReadChoice(*root, path, QStringLiteral("TimeFormat"), hr24));
    const QString floatChar = root->GetAttrS(u"FloatChar");
    // Only the first character is checked and kept, so a text such as ",x" is accepted as ','.
    if (floatChar.isEmpty() || (floatChar[0] != u'.' && floatChar[0] != u','))
        Damaged(path, QStringLiteral("FloatChar is missing or is not \".\" or \",\""));
    FloatChar = floatChar[0];
    FirstDOW = TWeekDays(ReadChoice(*root, path, QStringLiteral("FirstDayOfWeek"), Sunday));
    // Files written before the energy setting existed lack it; they meant calories.
    EnergySystem = TEnergySystem(ReadChoice(*root, path, QStringLiteral("EnergySystem"), eKJ, eCalories));
    Learning = ReadLearning(*root, path);
    Startup();
}

TConfigData::TConfigData(const QString& userFolder) : m_userFolder(userFolder)
{
    OnConfigChange();
    Startup();
}

// The event equals the one Startup subscribed (same object, same method), so only this copy's
// entry is removed.
TConfigData::~TConfigData() { AppConfigurator().UnsubscribeAll(TConfigEvent::Bind<&TConfigData::OnConfigChange>(this)); }

void TConfigData::Startup()
{
    TConfigurator& config = AppConfigurator();
    config.SetMetricSystem(MetricSystem);
    config.SetTimeFormat(TimeFormat);
    config.SetFloatingChar(FloatChar);
    config.SetFirstDOW(FirstDOW);
    config.SetEnergySystem(EnergySystem);
    // Subscribing must come after the setters. Each changed setting notifies the "all" list, and
    // an OnConfigChange already there would copy the configurator's older values over fields not
    // yet pushed: a MetricSystem change would reset TimeFormat to the previous value before
    // SetTimeFormat ran.
    config.SubscribeAll(TConfigEvent::Bind<&TConfigData::OnConfigChange>(this));
}

void TConfigData::OnConfigChange()
{
    const TConfigurator& config = AppConfigurator();
    MetricSystem = config.MetricSystem();
    TimeFormat = config.TimeFormat();
    FloatChar = config.FloatingChar();
    FirstDOW = config.FirstDOW();
    EnergySystem = config.EnergySystem();
}

void TConfigData::SaveToXML(const QString& fileName) const
{
    XMLNode root(kRootName);
    root.AddAttrI(QStringLiteral("MetricSystem"), MetricSystem);
    root.AddAttrI(QStringLiteral("TimeFormat"), TimeFormat);
    root.AddAttr(QStringLiteral("FloatChar"), QString(FloatChar));
    root.AddAttrI(QStringLiteral("FirstDayOfWeek"), FirstDOW);
    root.AddAttrI(QStringLiteral("EnergySystem"), EnergySystem);
    // Written only when chosen, so that the files of everyone else stay as they were.
    if (Learning != elStandard)
        root.AddAttrI(kLearningKey, Learning);
    SaveXMLToFile(root, FilePath(fileName), GetDataPassword());
}

QString TConfigData::FilePath(const QString& fileName) const { return m_userFolder + u'/' + fileName; }

TEnergyLearning StoredEnergyLearning(const QString& userFolder)
{
    const QString path = userFolder + u'/' + kConfigFileName;
    // Nobody chose anything for a folder without settings.
    if (!QFileInfo::exists(path))
        return elStandard;
    // This uses the same loader and range check as a login, but only the learning attribute is
    // validated and AppConfigurator is left alone.
    return ReadLearning(*LoadSettings(path), path);
}

TConfigData* AppConfigData() { return g_appConfigData.get(); }

void SetAppConfigData(std::unique_ptr<TConfigData> data) { g_appConfigData = std::move(data); }
