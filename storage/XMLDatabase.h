#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>
#include <vector>

class XMLNode;

// A record database file: an 8-byte file header (magic, sub-signature) followed by records,
// each a 16-byte record header (identifier, date, size) and one scrambled block holding one
// tree. All integers are little-endian and signed 32-bit; the date is an IEEE double.
// A record's block is enciphered from its own header, so a record's bytes can be copied into
// another file of the same kind and stay valid there.

constexpr qint32 kXMLDBMagic = 12345679;
constexpr qint64 kXMLDBFileHeaderSize = 8;
constexpr qint64 kXMLDBRecordHeaderSize = 16;

enum THandleOperation {
    xmlToAdd = 0,  // in memory, to be written
    xmlToDel = 1,  // on disk, to be dropped
    xmlToKeep = 2, // on disk, unchanged
};

// One directory entry. Owners that read a whole file at once walk the directory and read
// each record themselves with LoadXMLFromFileAt(FileName(), password, hFilePosition, hXMLSize).
struct XMLHandle {
    // The position of a record that exists only in memory.
    static constexpr qint64 InMemory = 0x7FFFFFFF;

    qint32 hXMLID = 0;
    double hXMLDate = 0;
    qint32 hXMLSize = 0;                // block header + body, as stored
    qint64 hFilePosition = InMemory;    // offset of the block; its record header lies 16 bytes earlier
    std::unique_ptr<XMLNode> hXMLNode;  // the tree while it is in memory
    THandleOperation hOperation = xmlToKeep;
    QString hPassword;                  // the password hXMLNode was loaded or saved with
};

// The stored directory of a record database file, read without judging its kind.
struct TRecordDirectory {
    qint32 Magic = 0;
    qint32 SubSignature = 0;
    qint64 FileSize = 0;
    std::vector<XMLHandle> Entries; // every record that fits the file, in file order
    // The offset of the first record header that does not fit: its header is cut short, its
    // size is below the block header's 16 bytes, or its block runs past the end of the file.
    // -1 when the records tile the file exactly.
    qint64 DamageOffset = -1;
};

// Reads the file header and every record header. Throws EXMLIOError when the file cannot be
// read or is shorter than its 8-byte header; the magic is returned, not checked.
TRecordDirectory ReadRecordDirectory(const QString& fileName);

// Copies byte ranges of one file (whole records, say) to the end of another, joining ranges
// that follow each other so that a run of neighbouring records costs one read and one write.
// Throws EXMLIOError when reading or writing fails or the source ends inside a range.
class RecordRangeCopier {
public:
    RecordRangeCopier(const QString& sourceName, QFile& target);
    void Add(qint64 start, qint64 length);
    // Writes what was added; call it before writing anything else to the target.
    void Flush();

private:
    QFile m_source;
    QFile& m_target;
    QByteArray m_buffer;
    qint64 m_start = -1;
    qint64 m_end = -1;
};

// A record database file. Changes stay in memory until Commit writes them; no file handle
// stays open between operations.
//
// Closing: Destroy() commits, releases the trees and empties the directory, and throws when
// the commit fails (the changes then stay pending). The destructor never writes: changes
// left pending when an XMLDB is destroyed without Destroy() (for example while an exception
// unwinds through its owner) are dropped with a warning, not half-written.
class XMLDB {
public:
    // Opens the file, or creates it with the given sub-signature (written at once, 8 bytes).
    // A missing file whose complete temporary copy survived an interrupted commit is
    // recovered from that copy. Throws EXMLIOError when the magic or the sub-signature is
    // wrong, when the records do not tile the file exactly (a damaged directory), or when
    // the file cannot be read or created.
    XMLDB(QString DBFileName, qint32 SubSign);
    ~XMLDB();
    XMLDB(const XMLDB&) = delete;
    XMLDB& operator=(const XMLDB&) = delete;

    // The tree of the record, owned by the database; null when there is none or it is
    // deleted. Throws EInvalidXMLFile when its block does not load (damage, wrong password).
    // The tree is kept, through commits too, until FreeComitted; a load with another password
    // than the kept tree's reads the record again and replaces it.
    XMLNode* Load(qint32 xmlID, double xmlDate, const QString& xmlPassword);
    // Records a new or replaced tree; the database takes ownership.
    void Save(std::unique_ptr<XMLNode> Node, qint32 xmlID, double xmlDate, const QString& xmlPassword);
    // Marks the record for removal; nothing when there is none.
    void Delete(qint32 xmlID, double xmlDate);
    // Writes every pending change: the unchanged records in their order, then the new and
    // replaced ones in the order they were saved, through the temporary file renamed over
    // the database file in one step. On failure the file and the directory stay as they were.
    void Commit();
    // Commit in two steps, for a change that spans several files: PrepareCommit writes the
    // file Commit would write, under PreparedCommitFileName, and syncs it, leaving the file
    // and the directory as they were (false when nothing is pending); FinishCommit renames it
    // over the file. A save, delete or commit in between throws EInternalError.
    // DropPreparedCommit removes it instead, the changes staying pending.
    bool PrepareCommit();
    void FinishCommit();
    void DropPreparedCommit();
    // Releases the trees of the records that are on disk (trees from Load become invalid).
    void FreeComitted();
    // An identifier in LowRange .. HighRange - 1 that no entry uses. Throws EInternalError
    // when none is found or the identifier drawn is 0 or -1.
    qint32 GetFreeID(qint32 LowRange, qint32 HighRange) const;
    // Commit, FreeComitted, then the directory is released; the database takes no more saves.
    void Destroy();

    bool HasPendingChanges() const;
    const QString& FileName() const { return m_fileName; }
    qint32 SubSignature() const { return m_subSignature; }
    // First the records in file order, then the entries appended by Save.
    const std::vector<XMLHandle>& XMList() const { return m_list; }

private:
    // Where each record ends up in the file a commit writes.
    struct PlannedRecord {
        std::size_t index; // in the current directory
        qint64 position;
        qint32 size;
    };

    XMLHandle* Find(qint32 xmlID, double xmlDate);
    void Open();
    void CreateEmpty();
    // Writes the file a commit makes under `target` (removed again on failure).
    std::vector<PlannedRecord> WriteCommitted(const QString& target) const;
    // The directory of the file written by WriteCommitted, once it has replaced the old one.
    void TakeDirectory(const std::vector<PlannedRecord>& plan);

    QString m_fileName;
    qint32 m_subSignature;
    std::vector<XMLHandle> m_list;
    std::vector<PlannedRecord> m_prepared;
    bool m_hasPrepared = false;
    bool m_destroyed = false;
};

// The name a prepared commit is written under: the extension, dot included, replaced by "new"
// (PS12016.dat -> PS12016new); never the name an ordinary commit goes through.
QString PreparedCommitFileName(const QString& fileName);
