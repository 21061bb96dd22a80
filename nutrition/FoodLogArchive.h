#pragma once

#include <QString>
#include <vector>


// The archive move of old food logs: records are copied as stored (16-byte header and
// scrambled block unchanged, which stays valid in another file of the same kind).

// Where a record lies in its file.
struct TStoredRecord {
    qint32 ID = 0;
    double Date = 0;
    qint64 Position = 0; // of its block; the record header lies 16 bytes earlier
    qint32 Size = 0;     // of its block
};

// Writes the archive file anew through its temporary name and renames it into place: its
// records in order, except those of a day that `moved` brings again (a copy left by an
// interrupted earlier move; the current file's copy is the one the program kept using),
// followed by the `moved` records of the current file. Neither file may be open as a database
// meanwhile. Throws EXMLIOError on any stream failure; the archive file is then unchanged.
void AppendToArchive(const QString& archiveFile, const QString& currentFile, const std::vector<TStoredRecord>& moved);
