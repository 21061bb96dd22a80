// brelvane-data activities: builds the activity dictionary "SAA.DAT" from the project's
// activity list (tab-separated text files).
#include "Command.h"

#include "activity/ActivitySource.h"
#include "activity/SportsDB.h"
#include "storage/Exceptions.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const char* const kUsage = "usage: brelvane-data activities --output FILE SOURCE.tsv...\n";

int Activities(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList args = arguments;
    bool ok = true;
    // TakeOption removes --output from args, leaving only the source paths.
    const QString output = TakeOption(args, QStringLiteral("--output"), QString(), ok);
    // A missing or empty --output, a bare --output, or no source file is a usage error (exit 2).
    if (!ok || output.isEmpty() || args.isEmpty()) {
        err << kUsage;
        return 2;
    }
    // Source files are read in file-name order, whatever order the shell listed them in.
    std::sort(args.begin(), args.end(),
              [](const QString& a, const QString& b) { return QFileInfo(a).fileName() < QFileInfo(b).fileName(); });
    try {
        TSportList list = ReadActivitySourceFiles(args);
        // An empty list exits 1 before the output folder is created or any file is written.
        if (list.empty()) {
            err << "brelvane-data activities: the sources hold no activities\n";
            return 1;
        }
        // Sorted after reading, so the dictionary's order does not depend on how rows were spread
        // over the files.
        SortActivities(list);
        // The output's folder is created first, so a path into a new folder works.
        QDir().mkpath(QFileInfo(output).absolutePath());
        WriteActivitiesFile(list, output);
        out << output << ": " << list.size() << " activities\n";
        return 0;
    } catch (const EBrelvaneError& e) {
        err << "brelvane-data activities: " << e.Message() << '\n';
        return 1;
    }
}

const CommandRegistration registration({QStringLiteral("activities"), QStringLiteral("--output FILE SOURCE.tsv..."),
                                        QStringLiteral("build the activity dictionary SAA.DAT from activity lists"),
                                        Activities});

} // namespace
