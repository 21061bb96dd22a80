#pragma once

#include "training/DrillDB.h"
#include "storage/Exceptions.h"

#include <QString>

// Reader of the sources the shipped "GDDB.DAT" is built from (by brelvane-data exercises).

// A source row or file that cannot be used; the message names the file and line.
class EDrillSourceError : public EBrelvaneError {
    using EBrelvaneError::EBrelvaneError;
};

struct TDrillSource {
    TDClassList Classes; // 11..17, each with the values its exercises use, in first-use order
    TDrillList Drills;   // in file order
};

// UTF-8 tab-separated files; "#" starts a comment line, blank lines are skipped.
//   classifications: id (11..17), name
//   exercises: name, short name, target muscles, equipment, movement type, measured by
//     ("weight", "reps", "time", "distance/time", "distance"), sides ("both" or "one"), level
//     (classification 14), category (classification 15), instructions
// Several values of a classification in one cell are separated by ", ". Throws
// EDrillSourceError on the first malformed row, a missing classification or a name that
// repeats another one (compared as the dictionary compares them).
TDrillSource ReadDrillSourceFiles(const QString& classificationsFile, const QString& exercisesFile);
inline constexpr int kDrillSourceColumns = 10;
