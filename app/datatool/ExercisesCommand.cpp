// brelvane-data exercises: builds the exercise dictionary "GDDB.DAT" from the project's
// exercise list (data/exercises).
#include "Command.h"

#include "training/DrillSource.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Printed on standard error when the arguments cannot be parsed, when --output is missing or
// empty, or when there is not exactly one source folder.
const char* const kUsage = "usage: brelvane-data exercises --output FILE SOURCE_FOLDER\n";

// Returns 2 for a usage error, 1 when the exercise list cannot be read, and 0 after the dictionary
// is written.
int Exercises(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    // TakeOption takes the option out of this copy, so afterwards only the source folder should be
    // left in it.
    QStringList args = arguments;
    bool ok = true;
    const QString output = TakeOption(args, QStringLiteral("--output"), QString(), ok);
    if (!ok || output.isEmpty() || args.size() != 1) {
        err << kUsage;
        return 2;
    }
    const QDir folder(args[0]);
    TDrillSource source;
    try {
        source = ReadDrillSourceFiles(folder.filePath(QStringLiteral("classifications.tsv")),
                                      folder.filePath(QStringLiteral("exercises.tsv")));
    } catch (const EDrillSourceError& e) {
        err << "brelvane-data exercises: " << e.Message() << "\n";
        return 1;
    }
    // Creates the output's missing parent folders before the dictionary is written into them.
    QDir().mkpath(QFileInfo(output).absolutePath());
    WriteDrillDatabaseFile(output, source.Classes, source.Drills);
    int instructed = 0;
    // Counts the exercises whose instructions are not empty; with 40 exercises and 12 of them
    // described, the summary ends "40 exercises (12 with instructions)".
    for (const auto& d : source.Drills)
        instructed += d->Instructions.isEmpty() ? 0 : 1;
    out << output << ": " << source.Drills.size() << " exercises (" << instructed << " with instructions), "
        << source.Classes.size() << " classifications\n";
    return 0;
}

const CommandRegistration registration({QStringLiteral("exercises"), QStringLiteral("--output FILE SOURCE_FOLDER"),
                                        QStringLiteral("build the exercise dictionary GDDB.DAT from an exercise list"),
                                        Exercises});

} // namespace
