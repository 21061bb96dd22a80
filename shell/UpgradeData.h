#pragma once

#include <QString>
#include <functional>

// Which one-time upgrades of the installation's shared data have run, kept in UPH.DAT in
// the data folder. The per-user upgrades keep their flags in the user's login file instead.
class TUpgradeInfo {
public:
    bool RecipesUpgraded = false;
    bool MenusUpgraded = false;

    // Reads the flags from `fileName`; a missing file means nothing has run yet. Throws
    // EInvalidXMLFile (or EXMLIOError when the file cannot be read) for a damaged file or one
    // that lacks either flag, naming the file.
    explicit TUpgradeInfo(QString fileName);

    void SaveToFile(const QString& fileName) const;
    // Writes the flags back to the file they were read from.
    void Save() const;

    // Runs the upgrade unless its flag says it already ran, then sets the flag and saves at
    // once, so a later start never runs it again. An upgrade that throws leaves its flag
    // unset. Returns whether the upgrade ran.
    bool UpgradeRecipesOnce(const std::function<void()>& upgradeRecipes);
    bool UpgradeMenusOnce(const std::function<void()>& upgradeMenus);

private:
    bool RunOnce(bool& flag, const std::function<void()>& upgrade);

    QString m_fileName;
};

// The installation's flags, read at start-up from the data folder's UPH.DAT and kept until the
// program ends. Throws EInternalError before start-up has read them.
TUpgradeInfo& UpgradeInfo();
// Start-up hands the flags it read over here, and the end takes them back (null).
void SetUpgradeInfo(TUpgradeInfo* info);
