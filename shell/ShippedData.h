#pragma once

#include <QString>
#include <QStringList>

// The data files that come with the program (the food database, the interface strings, the
// help topics, the activities...) and how a data folder gets them.

// What a data folder does with a shipped file it already has.
enum class TShippedCopy {
    KeepPresent,         // its owner may have changed or rebuilt it: the copy there stays
    ReplaceWhenDifferent // it belongs to the program and follows it from version to version
};

// Each subsystem registers the files it ships at start-up.
void RegisterShippedFile(const QString& name, TShippedCopy copy);

// The shipped files, by name: the strings and help topics and those registered.
QStringList ShippedFileNames();

// Where the shipped files are, seen from the program's own folder: the installed
// <bindir>/../share/brelvane, else the build tree's data folder <bindir>/../data. Empty when
// neither holds them.
QString FindShippedDataFolder(const QString& programFolder);

// True when the data folder will have the file once the shipped files are copied.
bool ShippedFileAvailable(const QString& name, const QString& shippedFolder, const QString& dataFolder);

// Copies every shipped file the data folder lacks, and replaces those that follow the program
// when they differ from those shipped (left by an earlier version); the others are kept. Each copy goes through a temporary name, so that an interrupted copy leaves
// no half file; the folder is made when needed. Throws EXMLIOError when a copy fails.
void CopyShippedData(const QString& shippedFolder, const QString& dataFolder);
