/*
 * Keeps the shared template file open in g_file and the loaded templates in g_templates, both
 * living for the whole run. OpenTemplateFile must come before LoadTemplates, SaveTemplate and
 * DeleteTemplate; each of those throws EInternalError through OpenedTemplateFile when no file is
 * open. LoadTemplateDictionary runs open, load and close as a single step.
 */
#include "WorkoutTemplates.h"

#include "storage/Exceptions.h"
#include "storage/RecordFileScope.h"
#include "storage/RecordFiles.h"
#include "storage/XMLData.h"
#include "storage/XMLDatabase.h"
#include "storage/XMLUtil.h"

#include <QDir>

namespace {

std::unique_ptr<XMLDB> g_file;
TWorkoutList g_templates;

// Throws instead of returning null, so every caller gets a usable reference or an exception.
XMLDB& OpenedTemplateFile()
{
    if (!g_file)
        throw EInternalError(QStringLiteral("The workout template file is not open."));
    return *g_file;
}

} // namespace

void OpenTemplateFile(const QString& dataFolder)
{
    // Opening a second time throws instead of replacing the open file.
    if (g_file)
        throw EInternalError(QStringLiteral("The workout template file is already open."));
    const TRecordFileInfo& info = RecordFile(TRecordFileKind::WorkoutTemplates);
    g_file = std::make_unique<XMLDB>(QDir(dataFolder).filePath(info.Name.toString()), info.SubSignature);
}

void CloseTemplateFile()
{
    if (!g_file)
        return;
    g_file->Destroy();
    g_file.reset();
}

bool IsTemplateFileOpen() { return g_file != nullptr; }

void LoadTemplates()
{
    XMLDB& file = OpenedTemplateFile();
    std::vector<qint32> ids;
    // Records below kFirstTemplateID are not templates and are skipped. The IDs are collected
    // before any record is loaded.
    for (const XMLHandle& h : file.XMList()) {
        if (h.hXMLID >= kFirstTemplateID)
            ids.push_back(h.hXMLID);
    }
    TWorkoutList list;
    for (const qint32 id : ids) {
        try {
            // A record that loads as null is skipped. A damaged record is rethrown with its ID and
            // the file name, and since g_templates is replaced only at the end, the old list stays
            // intact.
            const XMLNode* tree = file.Load(id, 0, GetDataPassword());
            if (!tree)
                continue;
            auto w = std::make_unique<TWorkout>();
            w->CopyFromXML(*tree);
            // WID is set after CopyFromXML, so it always matches the record the template was read
            // from.
            w->WID = id;
            list.push_back(std::move(w));
        } catch (const EInvalidXMLFile& e) {
            throw EInvalidXMLFile(QStringLiteral("The workout template of record %1 in %2 is damaged and cannot be read (%3).")
                                      .arg(id)
                                      .arg(QDir::toNativeSeparators(file.FileName()), e.Message()));
        }
    }
    g_templates = std::move(list);
}

void LoadTemplateDictionary(const QString& dataFolder)
{
    OpenTemplateFile(dataFolder);
    TRecordFileScope file(g_file);
    LoadTemplates();
    file.Close();
}

TWorkoutList& Templates() { return g_templates; }

void FreeTemplates() { g_templates.clear(); }

void SaveTemplate(TWorkout& W)
{
    XMLDB& file = OpenedTemplateFile();
    // A new template draws the first free ID between kFirstTemplateID and kTemplateIDLimit and
    // keeps it in W, so later saves overwrite the same record.
    if (W.WID == -1)
        W.WID = file.GetFreeID(kFirstTemplateID, kTemplateIDLimit);
    file.Save(W.CopyToXML(), W.WID, 0, GetDataPassword());
}

void DeleteTemplate(TWorkout& W)
{
    if (W.WID == -1)
        return;
    OpenedTemplateFile().Delete(W.WID, 0);
    // Resetting WID makes a later SaveTemplate draw a new ID instead of writing to the deleted
    // record.
    W.WID = -1;
}
