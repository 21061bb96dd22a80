#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;

// The backup archive (.mlz) of the whole data folder: an 8-byte header (magic, CRC-32 of the
// body) and the entries back to back, each a type byte, a signed 32-bit size, a name length
// byte and the name, relative to the data folder with "\" between folders; a file's bytes
// follow its entry as they are on disk. All integers are little-endian.

constexpr qint32 kBackupMagic = 8723642;
constexpr int kBackupHeaderSize = 8;
constexpr int kBackupEntryHeaderSize = 6;
constexpr int kBackupCrcPiece = 100000; // seal and test read the body in pieces of this size

// The filter of backup and restore alike: not an archive or a program (".mlz", ".exe"),
// never "." or "..", nothing of the uninstaller ("unins", case-sensitive).
bool AcceptBackupEntry(const QString& name);

// Writes a new archive of the data folder into `fileName` (the placeholder CRC is replaced by
// the seal); what was in that file is gone. A link is backed up as what it leads to (a user
// folder moved to another disk and linked back is a user like any other). False, with the
// reason in `error` and no archive left behind, when the archive lies inside the data folder
// or cannot be written (a full disk), or data cannot go into it whole: a file that cannot be
// read, one of 2 GiB or more, a name longer than the entry holds, a link that leads nowhere,
// into the data folder or round in a circle. A backup that lacked data would pass its test.
// Left out on purpose, each named in `leftOut` with why: the restore's own staging and
// bookkeeping names at the top of the data folder, and pipes and devices, which hold no data.
bool CreateBackupArchive(const QString& fileName, const QString& dataFolder, QString* error = nullptr,
                         QStringList* leftOut = nullptr);
bool CreateBackupArchive(const QString& fileName);

// A whole backup as the backup screen and `brelvane-data backup` make it: the archive is
// created beside `fileName`, sealed and tested, and only then renamed over it, so a backup
// that fails leaves the older file of that name as it was. Arguments and result as
// CreateBackupArchive's; a seal or test that fails is an error too.
bool BackupDataFolder(const QString& fileName, const QString& dataFolder, QString* error = nullptr,
                      QStringList* leftOut = nullptr);

// Stores the magic and the CRC-32 of the body. False for a missing file or a wrong magic
// (nothing written then); an existing file that cannot be opened throws EXMLIOError.
bool SealBackupArchive(const QString& fileName);

// True when the file exists, has the magic and its stored CRC-32 is that of its body. An
// existing file that cannot be opened throws EXMLIOError.
bool TestBackupArchive(const QString& fileName);

// One entry as the archive holds it.
struct TBackupEntry {
    bool Folder = false;
    qint64 Size = 0;       // a file's length; 0 for a folder
    QString Name;          // as stored: folders joined by "\"
    qint64 DataOffset = 0; // where a file's bytes begin
};

// Every entry of an archive, each checked before anything is done with it: the magic, every
// entry header and name complete, sizes neither negative nor past the end, names relative and
// plain (see BackupNameRefusal), no name used for a file and a folder at once. A refused archive
// throws EInvalidXMLFile naming the entry and what is wrong with it; a read error EXMLIOError.
QList<TBackupEntry> ReadBackupEntries(QIODevice& archive);
QList<TBackupEntry> ReadBackupEntries(const QString& fileName);

// Why a stored name cannot be restored (empty when it can): an absolute name, a drive, a
// leading separator, an empty, "." or ".." part, or a control character. Both "\" and "/" count
// as separators.
QString BackupNameRefusal(const QByteArray& name);

// Whether the file lies in the folder or below it: the folder's path, lower-cased, occurs in
// the lower-cased path of the file's folder, or the file's folder resolves (links followed) to
// the folder or one below it.
bool IsInsideDataFolder(const QString& fileName, const QString& dataFolder);

// The stored name of a path relative to the data folder, and back. Names are kept in the
// Windows-1252 code page of every data file; a path with a character it lacks has no stored
// name (empty).
QByteArray StoredBackupName(const QString& relativePath);
QString BackupNameText(const QByteArray& stored);
