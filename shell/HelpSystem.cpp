/*
 * Holds the single help-file database in a function-local static and opens it lazily. It turns a
 * topic's record into a THelpScreen, which makes LoadHelpScreen usable as the help navigator's
 * lookup.
 */
#include "HelpSystem.h"

#include "UsersData.h"
#include "storage/Exceptions.h"
#include "storage/RecordFiles.h"
#include "storage/XMLData.h"
#include "storage/XMLDatabase.h"

namespace {

std::unique_ptr<XMLDB>& HelpFile()
{
    static std::unique_ptr<XMLDB> file;
    return file;
}

} // namespace

void OpenHelpFile(const QString& fileName)
{
    // The new database is built first, and assigning it then destroys any file already open.
    HelpFile() = std::make_unique<XMLDB>(fileName, RecordFile(TRecordFileKind::HelpTopics).SubSignature);
}

void OpenHelpFile() { OpenHelpFile(GetDataFolder() + QStringLiteral("Help.dat")); }

void CloseHelpFile() { HelpFile().reset(); }

std::unique_ptr<THelpScreen> LoadHelpScreen(int topic)
{
    // A lookup made before start-up has opened the file still works, because the data folder's
    // file is opened here.
    if (!HelpFile())
        OpenHelpFile();
    const TRecordFileInfo& info = RecordFile(TRecordFileKind::HelpTopics);
    // Topic N is the record (N, 0), unlocked with the password that RecordPassword derives from
    // the help-topics entry and N.
    const XMLNode* node = HelpFile()->Load(topic, 0, RecordPassword(info, topic));
    if (!node)
        return nullptr;
    // The recipe file shares this file's signature and opens as it without a complaint: a
    // recipe record says the file is not the help file.
    if (node->Name == u"Food" && node->FindAttr(u"R"))
        throw EInvalidXMLFile(QStringLiteral("Topic %1 of the help file is a recipe, not a help topic: the file may "
                                             "be the recipe file renamed. Reinstall Brelvane to restore the help file.")
                                  .arg(topic));
    auto screen = std::make_unique<THelpScreen>();
    screen->HelpTopic = node->GetAttrS(u"Topic");
    screen->HelpContent = node->GetAttrS(u"Content");
    return screen;
}
