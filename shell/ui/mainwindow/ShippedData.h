#pragma once

#include <QString>
#include <QStringList>

// The data files that come with the program (the food database, the interface strings and
// the help topics) and how a data folder gets them.

// The shipped files, by name.
const QStringList& ShippedFileNames();

// Where the shipped files are, seen from the program's own folder: the installed
// <bindir>/../share/brelvane, else the build tree's data folder <bindir>/../data. Empty when
// neither holds them.
QString FindShippedDataFolder(const QString& programFolder);

// True when the data folder will have a food database once the shipped files are copied.
bool FoodDatabaseAvailable(const QString& shippedFolder, const QString& dataFolder);

// Copies every shipped file the data folder lacks, and replaces the strings and help topics
// when they differ from those shipped (left by an earlier version); a food database already
// there is kept. Each copy goes through a temporary name, so that an interrupted copy leaves
// no half file; the folder is made when needed. Throws EXMLIOError when a copy fails.
void CopyShippedData(const QString& shippedFolder, const QString& dataFolder);
