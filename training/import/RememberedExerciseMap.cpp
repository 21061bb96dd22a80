/*
 * Keeps, per export format, the exercise IDs a user picked for that program's exercise names. They
 * live in an XML file in the logged-in user's folder, read and written with the data password.
 * RememberedExerciseMap reads one format's Program node into a map keyed by lower-cased name and
 * swallows read errors. RememberExerciseChoices merges new choices into that map and rewrites the
 * whole Program node, keeping the other formats' nodes.
 */
#include "training/import/RememberedExerciseMap.h"

#include "shell/UsersData.h"
#include "storage/Exceptions.h"
#include "storage/XMLData.h"
#include "storage/XMLUtil.h"

#include <QDir>
#include <QFile>

const QString kRememberedExerciseMapName = QStringLiteral("WMAP.DAT");

namespace {

// Throws instead of returning a path when no user is logged in or the user has no folder, so
// nothing is read or written outside a user folder.
QString MapPath()
{
    const TUser* user = CurrentUser();
    if (!user || user->UDir.isEmpty())
        throw EInternalError(QStringLiteral("Exercise mapping: the logged-in user has no folder"));
    return QDir(user->UDir).filePath(kRememberedExerciseMapName);
}

// <ExerciseMaps><Program Name="strong"><Name Source="squat (barbell)" DID="22"/>...</Program>...
std::unique_ptr<XMLNode> LoadMaps()
{
    const QString path = MapPath();
    // Returns null only when neither the file nor its temporary-named copy exists; otherwise
    // reading, and any failure, is left to LoadXMLFromFile.
    if (!QFile::exists(path) && !QFile::exists(TemporaryFileName(path)))
        return nullptr;
    return LoadXMLFromFile(path, GetDataPassword());
}

} // namespace

std::map<QString, qint32> RememberedExerciseMap(TWorkoutFormat format)
{
    std::map<QString, qint32> map;
    std::unique_ptr<XMLNode> maps;
    try {
        maps = LoadMaps();
    } catch (const EBrelvaneError&) {
        return map;
    }
    const XMLNode* program = maps ? maps->FindNodeWithAttr(u"Name", WorkoutFormatName(format)) : nullptr;
    if (!program)
        return map;
    // A child is skipped when its DID is missing or below 0, or its Source is empty; a later
    // duplicate name overwrites an earlier one.
    for (const auto& name : program->Children) {
        const qint32 id = name->GetAttrI(u"DID", -1);
        const QString source = name->GetAttrS(u"Source").toLower();
        if (id >= 0 && !source.isEmpty())
            map[source] = id;
    }
    return map;
}

void RememberExerciseChoices(TWorkoutFormat format, const std::map<QString, qint32>& choices)
{
    if (choices.empty())
        return;
    // Lower-casing the new keys makes "Squat" replace a remembered "squat" instead of adding a
    // second entry.
    std::map<QString, qint32> map = RememberedExerciseMap(format);
    for (const auto& [source, id] : choices)
        map[source.toLower()] = id;
    std::unique_ptr<XMLNode> maps;
    try {
        maps = LoadMaps();
    } catch (const EBrelvaneError&) {
        // An unreadable file is written anew.
    }
    if (!maps)
        maps = std::make_unique<XMLNode>(QStringLiteral("ExerciseMaps"));
    // The format's node is dropped and rebuilt from the merged map, so names remembered earlier
    // survive through `map`, not through the old node.
    if (const XMLNode* old = maps->FindNodeWithAttr(u"Name", WorkoutFormatName(format)))
        maps->TakeNode(old);
    XMLNode* program = maps->AddNode(QStringLiteral("Program"));
    program->AddAttr(QStringLiteral("Name"), WorkoutFormatName(format));
    for (const auto& [source, id] : map) {
        XMLNode* name = program->AddNode(QStringLiteral("Name"));
        name->AddAttr(QStringLiteral("Source"), source);
        name->AddAttrI(QStringLiteral("DID"), id);
    }
    SaveXMLToFile(*maps, MapPath(), GetDataPassword());
}
