#pragma once

#include <QString>
#include <QStringView>
#include <span>

// Every record database file of the program, in one table: where it lives, the
// sub-signature that tells its kind, and the password its records use. Owners open their
// files with these values; the data tool uses them to recognise a file.

enum class TRecordFileKind {
    Statistics,       // PS + period + year + ".dat", one per third of a year
    FoodLogs,         // recent food logs
    FoodLogArchive,   // archived food logs
    FrequentFoods,
    UserFoods,
    Recipes,
    Menus,
    Activities,
    Exercises,
    WorkoutTemplates,
    HelpTopics,
    Strings,
    Package,          // import/export package, named by the user
};

enum class TRecordFolder {
    Data,   // the data folder shared by all users
    User,   // the logged-in user's folder
    Chosen, // wherever the user puts it
};

enum class TRecordPassword {
    Data,       // the fixed data password
    Identifier, // the record's identifier in decimal digits
};

struct TRecordFileInfo {
    TRecordFileKind Kind;
    QStringView Name; // the file name, or its wildcard pattern
    TRecordFolder Folder;
    qint32 SubSignature;
    TRecordPassword Password;
};

std::span<const TRecordFileInfo> RecordFiles();
const TRecordFileInfo& RecordFile(TRecordFileKind kind);
// The entry whose name (or pattern) matches the file name part of `fileName`, ignoring case;
// null when none does.
const TRecordFileInfo* RecordFileByName(const QString& fileName);
// The password a record of such a file uses.
QString RecordPassword(const TRecordFileInfo& file, qint32 recordID);
