#include "HelpSystem.h"

#include "UsersData.h"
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
    HelpFile() = std::make_unique<XMLDB>(fileName, RecordFile(TRecordFileKind::HelpTopics).SubSignature);
}

void OpenHelpFile() { OpenHelpFile(GetDataFolder() + QStringLiteral("Help.dat")); }

void CloseHelpFile() { HelpFile().reset(); }

std::unique_ptr<THelpScreen> LoadHelpScreen(int topic)
{
    if (!HelpFile())
        OpenHelpFile();
    const TRecordFileInfo& info = RecordFile(TRecordFileKind::HelpTopics);
    const XMLNode* node = HelpFile()->Load(topic, 0, RecordPassword(info, topic));
    if (!node)
        return nullptr;
    auto screen = std::make_unique<THelpScreen>();
    screen->HelpTopic = node->GetAttrS(u"Topic");
    screen->HelpContent = node->GetAttrS(u"Content");
    return screen;
}
