#pragma once

#include <QString>
#include <memory>
#include <vector>

class XMLDB;
class XMLNode;

// An import/export package: a record database ("*.KVT") holding a header record and one
// record per item, each item the tree of one food, recipe, menu, exercise, activity or
// workout template, every record under the fixed data password.
//
// The package password is kept in the header in plain text (other installations read it
// there). The records are scrambled, not encrypted: the password keeps honest people out,
// nothing more.

inline constexpr qint32 kPackageSubSignature = 23904823;
inline constexpr qint32 kPackageHeaderID = 4;
inline constexpr double kPackageHeaderDate = 1;
inline constexpr qint32 kFirstPackageItemID = 10;
inline constexpr qint32 kPackageItemIDLimit = 2147483642;
// The package format this program writes; packages of a later one are refused.
inline constexpr qint32 kPackageFormat = 1;

// One package item in memory.
struct TIEXML {
    qint32 XID = 0;                   // its record identifier
    std::unique_ptr<XMLNode> XML;     // the item's tree
};

enum class TPackageStatus {
    Ok,       // read; its items are listed
    Password, // a password is set and PackagePassword is not it
    Newer,    // written by a later format
    Bad,      // not a package, or damaged
};

// The open package (one at a time, while the import/export screen is open).
class TIEPackage {
public:
    // Opens the file, or creates an empty one (8 bytes; the header record follows at the first
    // commit). Throws EXMLIOError when the file cannot be opened or created or is another kind
    // of file or a damaged one.
    explicit TIEPackage(const QString& fileName);
    // Drops what is not committed; Close() commits.
    ~TIEPackage();
    TIEPackage(const TIEPackage&) = delete;
    TIEPackage& operator=(const TIEPackage&) = delete;

    // Reads the header and every item with PackagePassword. A new (empty) package gets its
    // header record (with PackagePassword when not blank). Never throws for a damaged file:
    // that is TPackageStatus::Bad, with Damage() saying why.
    TPackageStatus ReadPackage();
    TPackageStatus Status() const { return m_status; }
    // Why the last ReadPackage found the package bad (for the screen to show after its own message).
    const QString& Damage() const { return m_damage; }

    // Appends the tree as a new item (saved as a record; on disk at the next commit).
    void AddPackageItem(std::unique_ptr<XMLNode> tree);
    // Removes the item with that record identifier; on disk at the next commit.
    void DeleteItem(qint32 xid);
    // Rewrites the header: the current format and, when `text` is not blank, the password.
    // On disk at the next commit. EInternalError unless the package was read successfully.
    void SetPackagePassword(const QString& text);
    void FreePackageItems() { PackageItems.clear(); }

    // Writes the pending changes in one step (through a temporary file renamed over the package).
    // Throws EXMLIOError; the package file then stays as it was and the changes stay pending.
    void Commit();
    // Commits and closes; the object takes no more changes.
    void Close();

    const QString& FileName() const;
    // The identifiers of the records on disk and pending (for tests and the fuzzer).
    const XMLDB& Database() const { return *m_db; }

    QString PackagePassword;           // the password the user entered
    std::vector<TIEXML> PackageItems;  // in directory order

private:
    TPackageStatus Fail(TPackageStatus status, const QString& why);

    std::unique_ptr<XMLDB> m_db;
    TPackageStatus m_status = TPackageStatus::Bad;
    qint32 m_format = kPackageFormat;
    QString m_damage;
};
