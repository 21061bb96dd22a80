/*
 * Reads the installation's upgrade flags from an XML file with the data password, runs each
 * one-time upgrade unless its flag is set, and writes the flags back after every upgrade that ran.
 * Start-up hands the loaded object to SetUpgradeInfo, and UpgradeInfo gives it out until it is set
 * back to null.
 */
#include "UpgradeData.h"

#include "storage/Exceptions.h"
#include "storage/XMLData.h"
#include "storage/XMLUtil.h"

#include <QDir>
#include <QFileInfo>
#include <new>

namespace {

const QString kRootName = QStringLiteral("UpgradeInformation");
const QString kRecipesUpgraded = QStringLiteral("RecipesUpgraded");
const QString kMenusUpgraded = QStringLiteral("MenusUpgraded");

QString DamagedMessage(const QString& fileName, const QString& why)
{
    return QStringLiteral("The upgrade information file %1 is damaged (%2). Restore it from a backup, or delete it "
                          "to run the one-time data upgrades again.")
        .arg(QDir::toNativeSeparators(fileName), why);
}

} // namespace

TUpgradeInfo::TUpgradeInfo(QString fileName) : m_fileName(std::move(fileName))
{
    // With no file yet, both flags stay false and nothing is read.
    if (!QFileInfo::exists(m_fileName))
        return;
    std::unique_ptr<XMLNode> root;
    // Each failure becomes EInvalidXMLFile with a message that names the file and says how to
    // recover; read errors other than EInvalidXMLFile pass through unchanged.
    try {
        root = LoadXMLFromFile(m_fileName, GetDataPassword());
    } catch (const EInvalidXMLFile&) {
        throw EInvalidXMLFile(DamagedMessage(m_fileName, QStringLiteral("its checksum does not match")));
    }
    if (!root)
        throw EInvalidXMLFile(DamagedMessage(m_fileName, QStringLiteral("its text does not parse")));
    try {
        RecipesUpgraded = root->GetAttrB(kRecipesUpgraded);
        MenusUpgraded = root->GetAttrB(kMenusUpgraded);
    } catch (const EMissingAttribute&) {
        throw EInvalidXMLFile(DamagedMessage(m_fileName, QStringLiteral("a flag is missing or unreadable")));
    }
}

void TUpgradeInfo::SaveToFile(const QString& fileName) const
{
    try {
        XMLNode root(kRootName);
        root.AddAttrB(kRecipesUpgraded, RecipesUpgraded);
        root.AddAttrB(kMenusUpgraded, MenusUpgraded);
        SaveXMLToFile(root, fileName, GetDataPassword());
    } catch (const std::bad_alloc&) {
        // The flags stay set in memory; the next start merely runs the upgrades again.
    }
}

void TUpgradeInfo::Save() const { SaveToFile(m_fileName); }

bool TUpgradeInfo::UpgradeRecipesOnce(const std::function<void()>& upgradeRecipes)
{
    return RunOnce(RecipesUpgraded, upgradeRecipes);
}

bool TUpgradeInfo::UpgradeMenusOnce(const std::function<void()>& upgradeMenus)
{
    return RunOnce(MenusUpgraded, upgradeMenus);
}

bool TUpgradeInfo::RunOnce(bool& flag, const std::function<void()>& upgrade)
{
    // The upgrade runs before the flag is set, so one that throws leaves the flag false and
    // nothing saved; saving at once means a stop after this point never repeats it.
    if (flag)
        return false;
    upgrade();
    flag = true;
    Save();
    return true;
}

namespace {
// Not owned here: SetUpgradeInfo only stores the pointer it is given, and null means no flags are
// loaded.
TUpgradeInfo* g_upgradeInfo = nullptr;
} // namespace

TUpgradeInfo& UpgradeInfo()
{
    if (!g_upgradeInfo)
        throw EInternalError(QStringLiteral("The upgrade flags are read at start-up."));
    return *g_upgradeInfo;
}

void SetUpgradeInfo(TUpgradeInfo* info) { g_upgradeInfo = info; }
