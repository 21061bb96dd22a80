/*
 * Writes, seals, tests and reads backup archives. An archive is a header holding a magic number
 * and the CRC-32 of the rest, then entries; each entry has a type byte (0 for a folder), a
 * little-endian 32-bit size, a one-byte name length, the name in the backup code page and, for a
 * file, its data. BackupDataFolder writes a partial file beside the target through
 * CreateBackupArchive, which puts a header with a zero CRC and then runs TArchiveWriter's
 * recursive walk. SealBackupArchive then stores the CRC and TestBackupArchive rereads it; only
 * after both does ReplaceFile move the partial file over the target. ReadBackupEntries checks
 * every entry against the file's length and the entries before it.
 */
#include "BackupArchive.h"

#include "BackupRestore.h"
#include "shell/UsersData.h"
#include "storage/CodePage.h"
#include "storage/Exceptions.h"
#include "storage/XMLUtil.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <limits>

#include <zlib.h>

namespace {

// Every file is copied through one buffer of this size, so memory use does not grow with the file.
constexpr qint64 kCopyPiece = 256 * 1024;

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

// The first character (a whole surrogate pair where there is one) the code page of backup
// names has no byte for.
QString FirstCharacterOutsideCodePage(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (CodePage::ByteOf(text[i].unicode()) >= 0)
            continue;
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        return text.mid(i, pair ? 2 : 1);
    }
    return {};
}

// The magic number sits at offset 0 and the CRC at offset 4. Archives are written with a CRC of 0
// and get the real one when sealed.
void PutHeader(char* header, quint32 crc)
{
    qToLittleEndian<qint32>(kBackupMagic, header);
    qToLittleEndian<quint32>(crc, header + 4);
}

bool HasMagic(const char* header) { return qFromLittleEndian<qint32>(header) == kBackupMagic; }

// The CRC-32 of everything after the header, read in pieces through one buffer.
quint32 BodyCrc(QFile& file)
{
    QByteArray piece(kBackupCrcPiece, Qt::Uninitialized);
    uLong crc = crc32(0, nullptr, 0);
    for (;;) {
        const qint64 got = file.read(piece.data(), piece.size());
        if (got < 0)
            throw EXMLIOError(QStringLiteral("The backup file %1 cannot be read: %2").arg(Native(file.fileName()), file.errorString()));
        if (got == 0)
            return quint32(crc);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(piece.constData()), uInt(got));
    }
}

// Opens an archive for seal or test; a missing file is no archive, one that exists but will
// not open is a stream error.
bool OpenArchive(QFile& file, QIODevice::OpenMode mode)
{
    if (!QFileInfo::exists(file.fileName()))
        return false;
    if (!file.open(mode))
        throw EXMLIOError(QStringLiteral("The backup file %1 cannot be opened: %2").arg(Native(file.fileName()), file.errorString()));
    return true;
}

// Whether `path` is `folder` or lies below it (both canonical).
bool AtOrBelow(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

// Writes the entries of a folder's walk. Whatever cannot go into the archive as it is (a file
// that cannot be read, one too large for the size field, a name the entry cannot hold, a link
// that cannot be followed) ends the backup: an archive that quietly lacks data would pass its
// test and be trusted.
class TArchiveWriter {
public:
    TArchiveWriter(QFile& archive, const QString& dataFolder)
        : m_archive(archive),
          m_piece(kCopyPiece, Qt::Uninitialized),
          m_realData(QFileInfo(dataFolder).canonicalFilePath())
    {
    }

    bool Failed() const { return !m_error.isEmpty(); }
    const QString& Error() const { return m_error; }
    const QStringList& LeftOut() const { return m_leftOut; }

    // prefix is the relative name built so far, joined with backslashes, as in "sub\\file". The
    // canonical folder is pushed before the loop and popped after it, so link checks can see every
    // folder still open. The loop stops at the first failure.
    void Walk(const QString& folder, const QString& prefix)
    {
        // Hidden and system entries are included, so nothing is left out without a note or a
        // failure.
        QDir::Filters filters = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        if (!QFileInfo(folder).isReadable()) {
            Fail(QStringLiteral("The folder %1 cannot be read.").arg(Native(folder)));
            return;
        }
        m_walking.append(QFileInfo(folder).canonicalFilePath());
        QDirIterator it(folder, filters);
        while (it.hasNext() && !Failed()) {
            const QFileInfo info = it.nextFileInfo();
            const QString name = info.fileName();
            // Drops "." and "..", any name holding "unins", and .mlz and .exe files, which include
            // the partial archives BackupDataFolder writes.
            if (!AcceptBackupEntry(name))
                continue;
            const QString relative = prefix.isEmpty() ? name : prefix + u'\\' + name;
            // What a restore stages and keeps its plan in is no data.
            if (prefix.isEmpty() && (IsRestoreBookkeeping(name) || IsLeftoverStagedName(name))) {
                LeaveOut(relative, IsRestoreBookkeeping(name) ? QStringLiteral("the restore's own bookkeeping")
                                                              : QStringLiteral("left staged by a restore that did not finish"));
                continue;
            }
            // LinkCanBeFollowed has already recorded the failure, so the walk ends.
            if (info.isSymLink() && !LinkCanBeFollowed(info))
                break;
            // Anything else, such as a device or a socket, is listed as left out rather than
            // failing the backup.
            if (!info.isDir() && !info.isFile()) {
                LeaveOut(relative, QStringLiteral("neither a file nor a folder"));
                continue;
            }
            const QByteArray stored = StoredBackupName(relative);
            QString why;
            // A non-empty relative name encodes to an empty array only when the code page refuses
            // one of its characters.
            if (stored.isEmpty())
                why = QStringLiteral("it holds \"%1\", which the Windows-1252 code page of backup names does not have")
                          .arg(FirstCharacterOutsideCodePage(relative));
            else if (stored.size() > 255)
                why = QStringLiteral("it is longer than 255 characters from the data folder on");
            else if (name.contains(u'\\'))
                why = QStringLiteral("it holds \"\\\", which separates folders in a backup");
            if (!why.isEmpty()) {
                Fail(QStringLiteral("The name of %1 cannot be stored in a backup: %2.")
                         .arg(Native(info.absoluteFilePath()), why));
                break;
            }
            // The folder entry is written before its contents, so a reader meets each folder
            // before what it holds. If writing it fails, the walk does not go into it.
            if (info.isDir()) {
                if (WriteEntry(0, 0, stored))
                    Walk(info.absoluteFilePath(), relative);
            } else {
                CopyFile(info, stored);
            }
        }
        m_walking.removeLast();
    }

private:
    // Only the first error is kept; every later step sees Failed() and stops.
    void Fail(const QString& error)
    {
        if (m_error.isEmpty())
            m_error = error;
    }

    void LeaveOut(const QString& relative, const QString& why)
    {
        // Names are kept with backslashes and shown with the platform's separators.
        m_leftOut << QDir::toNativeSeparators(QString(relative).replace(u'\\', u'/')) + QStringLiteral(" (") + why + u')';
    }

    // A link is backed up as what it leads to, unless that is nothing, something the backup
    // holds already (inside the data folder) or a folder the walk is in (it would never end).
    bool LinkCanBeFollowed(const QFileInfo& link)
    {
        // canonicalFilePath is empty for a link with no target or a circular one. The last test
        // finds a link whose target is a folder the walk is in, or an ancestor of one.
        const QString path = Native(link.absoluteFilePath());
        const QString target = Native(link.symLinkTarget());
        const QString real = link.canonicalFilePath();
        if (real.isEmpty() || !link.exists())
            Fail(QStringLiteral("%1 is a link to %2, which is not there (or leads round in a circle); its data cannot "
                                "be backed up.").arg(path, target));
        else if (!m_realData.isEmpty() && AtOrBelow(real, m_realData))
            Fail(QStringLiteral("%1 is a link to %2, inside the data folder; a restore would make it a copy. Replace "
                                "the link with what it leads to, or remove it.").arg(path, Native(real)));
        else if (std::any_of(m_walking.cbegin(), m_walking.cend(), [&](const QString& folder) { return AtOrBelow(folder, real); }))
            Fail(QStringLiteral("%1 is a link to %2, a folder that holds the link itself; the backup would never end.")
                     .arg(path, Native(real)));
        return !Failed();
    }

    // The type goes at byte 0, the size at 1 and the name length at 5. Walk has already refused
    // names over 255 bytes, so the length fits in one byte.
    bool WriteEntry(quint8 type, qint32 size, const QByteArray& name)
    {
        char header[kBackupEntryHeaderSize];
        header[0] = char(type);
        qToLittleEndian<qint32>(size, header + 1);
        header[5] = char(quint8(name.size()));
        if (m_archive.write(header, sizeof header) != sizeof header || m_archive.write(name) != name.size())
            Fail(QStringLiteral("The backup file %1 cannot be written (is the disk full?): %2.").arg(Native(m_archive.fileName()), m_archive.errorString()));
        return !Failed();
    }

    // The size is checked and recorded before any data is copied, and exactly that many bytes
    // follow. A file that grows meanwhile gets only its first size bytes, and one that shrinks
    // fails the backup. For example, 600 KiB is copied in pieces of 256, 256 and 88 KiB.
    void CopyFile(const QFileInfo& info, const QByteArray& name)
    {
        const QString path = Native(info.absoluteFilePath());
        const qint64 size = info.size();
        if (size > std::numeric_limits<qint32>::max())
            return Fail(QStringLiteral("%1 is too large for a backup (2 GiB or more).").arg(path));
        QFile file(info.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly))
            return Fail(QStringLiteral("%1 cannot be read: %2.").arg(path, file.errorString()));
        if (!WriteEntry(1, qint32(size), name))
            return;
        for (qint64 left = size; left > 0;) {
            const qint64 got = file.read(m_piece.data(), std::min(left, kCopyPiece));
            if (got <= 0)
                return Fail(QStringLiteral("%1 cannot be read: %2.").arg(path, got < 0 ? file.errorString()
                                                                                      : QStringLiteral("it became shorter")));
            if (m_archive.write(m_piece.constData(), got) != got)
                return Fail(QStringLiteral("The backup file %1 cannot be written (is the disk full?): %2.").arg(Native(m_archive.fileName()), m_archive.errorString()));
            left -= got;
        }
    }

    QFile& m_archive;
    QByteArray m_piece;
    const QString m_realData;    // the data folder, links resolved
    QStringList m_walking;       // the folders the walk is in, links resolved, outermost first
    QStringList m_leftOut;
    QString m_error;
};

// Builds the label for a refusal message: the first 80 bytes, with control characters replaced by
// '?' so that the name cannot break the message into lines.
QString EntryText(int index, const QByteArray& name)
{
    QString shown = CodePage::Decode(name.left(80));
    for (QChar& c : shown) {
        // The code page's undefined bytes read as the control characters 0x81..0x9D.
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
            c = u'?';
    }
    return QStringLiteral("entry %1 (\"%2\")").arg(index).arg(shown);
}

[[noreturn]] void Refuse(const QString& what)
{
    throw EInvalidXMLFile(QStringLiteral("The backup file cannot be restored: %1.").arg(what));
}

// Whether the byte part is made of dots and spaces only ("." and "..", and what Windows
// would shorten to them).
bool DotsOnly(const QByteArray& part)
{
    for (char c : part) {
        if (c != '.' && c != ' ')
            return false;
    }
    return true;
}

} // namespace

// An extension is looked for only in the last part of the name, after either separator. "a.b\\c"
// is accepted, "x.MLZ" is refused, and the "unins" test is case-sensitive.
bool AcceptBackupEntry(const QString& name)
{
    if (name == u"." || name == u".." || name.contains(QStringLiteral("unins")))
        return false;
    const qsizetype lastPart = std::max(name.lastIndexOf(u'\\'), name.lastIndexOf(u'/')) + 1;
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < lastPart)
        return true;
    const QString extension = name.mid(dot);
    return extension.compare(QStringLiteral(".mlz"), Qt::CaseInsensitive) != 0 &&
           extension.compare(QStringLiteral(".exe"), Qt::CaseInsensitive) != 0;
}

// An empty result means the code page cannot encode the name.
QByteArray StoredBackupName(const QString& relativePath)
{
    QByteArray stored;
    return CodePage::Encode(relativePath, stored) ? stored : QByteArray();
}

QString BackupNameText(const QByteArray& stored) { return CodePage::Decode(stored); }

// First a lexical test with no case: the file's folder, with a slash added, contains the data
// folder's path with a slash. Then a test on canonical paths finds folders reached through links;
// it applies only when both paths exist.
bool IsInsideDataFolder(const QString& fileName, const QString& dataFolder)
{
    const QFileInfo file(fileName);
    const QString folder = QDir::cleanPath(file.absolutePath()) + u'/';
    const QString data = QDir::cleanPath(QFileInfo(dataFolder).absoluteFilePath()) + u'/';
    if (folder.toLower().contains(data.toLower()))
        return true;
    const QString realFolder = QFileInfo(file.absolutePath()).canonicalFilePath();
    const QString realData = QFileInfo(dataFolder).canonicalFilePath();
    return !realFolder.isEmpty() && !realData.isEmpty() && (realFolder + u'/').startsWith(realData + u'/');
}

// Writes only an unsealed archive with a zero CRC. leftOut is filled only once the header has been
// written. On any failure the file is removed, and the reason goes to error when one is given.
bool CreateBackupArchive(const QString& fileName, const QString& dataFolder, QString* error, QStringList* leftOut)
{
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (IsInsideDataFolder(fileName, dataFolder))
        return fail(QStringLiteral("The backup file %1 lies inside the data folder.").arg(Native(fileName)));
    QFile archive(fileName);
    if (!archive.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(QStringLiteral("The backup file %1 cannot be created: %2.").arg(Native(fileName), archive.errorString()));
    char header[kBackupHeaderSize];
    PutHeader(header, 0);
    QString why;
    if (archive.write(header, sizeof header) == sizeof header) {
        TArchiveWriter writer(archive, dataFolder);
        writer.Walk(dataFolder, QString());
        why = writer.Error();
        if (leftOut)
            *leftOut = writer.LeftOut();
    }
    // Buffered write errors may appear only on flush or close, so both are checked.
    if (why.isEmpty() && (!archive.flush() || archive.error() != QFileDevice::NoError))
        why = QStringLiteral("The backup file %1 cannot be written (is the disk full?): %2.").arg(Native(fileName), archive.errorString());
    archive.close();
    if (why.isEmpty() && archive.error() != QFileDevice::NoError)
        why = QStringLiteral("The backup file %1 cannot be written (is the disk full?): %2.").arg(Native(fileName), archive.errorString());
    if (!why.isEmpty()) {
        // An unfinished archive must not pass the test once sealed.
        QFile::remove(fileName);
        return fail(why);
    }
    return true;
}

// Uses the current data folder and reports no error text.
bool CreateBackupArchive(const QString& fileName) { return CreateBackupArchive(fileName, GetDataFolder()); }

bool BackupDataFolder(const QString& fileName, const QString& dataFolder, QString* error, QStringList* leftOut)
{
    if (IsInsideDataFolder(fileName, dataFolder))
        return CreateBackupArchive(fileName, dataFolder, error, leftOut); // refused, nothing written
    // Beside the file, so that the rename over it stays on one disk; ".mlz" at the end keeps
    // it out of the walk should that be a folder the walk reaches (through a link).
    QString partial;
    do {
        // For example "target.bak.3fa01c2e.mlz". Another name is drawn while anything has this
        // one, even a link that leads nowhere.
        partial = fileName + QStringLiteral(".%1.mlz").arg(qulonglong(QRandomGenerator::global()->generate()), 8, 16, QLatin1Char('0'));
    } while (QFileInfo(partial).exists() || QFileInfo(partial).isSymLink());
    QString why;
    try {
        if (CreateBackupArchive(partial, dataFolder, &why, leftOut)) {
            // Sealing and testing read the whole file again, which also catches write errors that
            // went unnoticed before.
            if (!SealBackupArchive(partial) || !TestBackupArchive(partial)) {
                why = QStringLiteral("The backup file %1 does not pass its test after being written.").arg(Native(partial));
            } else {
                if (QFileInfo::exists(fileName))
                    QFile::setPermissions(partial, QFile::permissions(fileName));
                ReplaceFile(partial, fileName);
            }
        }
    } catch (const EBrelvaneError& e) {
        why = e.Message();
    }
    if (why.isEmpty())
        return true;
    QFile::remove(partial);
    if (error)
        *error = why;
    return false;
}

// Returns false for a missing file or a header without the magic number, and throws when the
// header cannot be written back at offset 0.
bool SealBackupArchive(const QString& fileName)
{
    QFile file(fileName);
    if (!OpenArchive(file, QIODevice::ReadWrite))
        return false;
    char header[kBackupHeaderSize];
    if (file.read(header, sizeof header) != sizeof header || !HasMagic(header))
        return false;
    PutHeader(header, BodyCrc(file));
    if (!file.seek(0) || file.write(header, sizeof header) != sizeof header || !file.flush())
        throw EXMLIOError(QStringLiteral("The backup file %1 cannot be written: %2").arg(Native(fileName), file.errorString()));
    return true;
}

bool TestBackupArchive(const QString& fileName)
{
    QFile file(fileName);
    if (!OpenArchive(file, QIODevice::ReadOnly))
        return false;
    char header[kBackupHeaderSize];
    if (file.read(header, sizeof header) != sizeof header || !HasMagic(header))
        return false;
    // Valid only when the magic number matches and the stored CRC equals the CRC of the body.
    return BodyCrc(file) == qFromLittleEndian<quint32>(header + 4);
}

QString BackupNameRefusal(const QByteArray& name)
{
    if (name.isEmpty())
        return QStringLiteral("the name is empty");
    for (char c : name) {
        if (quint8(c) < 0x20 || quint8(c) == 0x7F)
            return QStringLiteral("the name holds a control character");
    }
    if (name.startsWith('\\') || name.startsWith('/'))
        return QStringLiteral("the name begins with a separator");
    if (name.contains(':'))
        return QStringLiteral("the name holds a drive");
    QByteArray part;
    for (qsizetype i = 0; i <= name.size(); ++i) {
        if (i < name.size() && name[i] != '\\' && name[i] != '/') {
            part += name[i];
            continue;
        }
        if (part.isEmpty())
            return QStringLiteral("the name has an empty part");
        if (DotsOnly(part))
            return QStringLiteral("the name has a \".\" or \"..\" part");
        part.clear();
    }
    return {};
}

// Walks entries by offset: each entry's data starts after its header and name, and the next entry
// begins at DataOffset + Size. Each length is checked against the remaining bytes before anything
// is read. Bad content is refused with EInvalidXMLFile, and failed reads throw EXMLIOError.
QList<TBackupEntry> ReadBackupEntries(QIODevice& archive)
{
    const qint64 total = archive.size();
    char header[kBackupHeaderSize];
    if (!archive.seek(0) || archive.read(header, sizeof header) != sizeof header || !HasMagic(header))
        Refuse(QStringLiteral("it is not a Brelvane backup file"));
    QList<TBackupEntry> entries;
    QSet<QString> files;
    QSet<QString> folders;
    qint64 pos = kBackupHeaderSize;
    while (pos < total) {
        const int index = int(entries.size()) + 1;
        char entryHeader[kBackupEntryHeaderSize];
        if (total - pos < kBackupEntryHeaderSize)
            Refuse(QStringLiteral("entry %1 is cut off").arg(index));
        if (!archive.seek(pos) || archive.read(entryHeader, sizeof entryHeader) != sizeof entryHeader)
            throw EXMLIOError(QStringLiteral("The backup file cannot be read: %1").arg(archive.errorString()));
        // The name length is a single byte, so a name holds at most 255 bytes.
        const int nameSize = quint8(entryHeader[5]);
        if (total - pos - kBackupEntryHeaderSize < nameSize)
            Refuse(QStringLiteral("the name of entry %1 is cut off").arg(index));
        const QByteArray name = archive.read(nameSize);
        if (name.size() != nameSize)
            throw EXMLIOError(QStringLiteral("The backup file cannot be read: %1").arg(archive.errorString()));
        TBackupEntry entry;
        entry.Folder = entryHeader[0] == 0;
        entry.Size = qFromLittleEndian<qint32>(entryHeader + 1);
        entry.Name = BackupNameText(name);
        entry.DataOffset = pos + kBackupEntryHeaderSize + nameSize;
        if (const QString refusal = BackupNameRefusal(name); !refusal.isEmpty())
            Refuse(EntryText(index, name) + QStringLiteral(": ") + refusal);
        if (entry.Size < 0)
            Refuse(EntryText(index, name) + QStringLiteral(": its size is negative"));
        if (entry.Folder && entry.Size != 0)
            Refuse(EntryText(index, name) + QStringLiteral(": a folder with a size"));
        if (entry.Size > total - entry.DataOffset)
            Refuse(EntryText(index, name) + QStringLiteral(": its size runs past the end of the file"));
        // Only the first part of the name, before either separator, is compared with the
        // bookkeeping name.
        if (IsRestoreBookkeeping(entry.Name.section(u'\\', 0, 0).section(u'/', 0, 0)))
            Refuse(EntryText(index, name) + QStringLiteral(": the name is kept for the restore's own use"));

        // One path is either a file or a folder, and a file is stored once.
        QString path = entry.Name;
        path.replace(u'\\', u'/');
        // Every parent prefix counts as a folder: "a\\b\\c" adds "a" and "a/b". A later file "a"
        // is then refused as stored twice, and a file stored earlier as "a" is refused as a
        // folder. A folder stored twice is accepted.
        for (qsizetype slash = path.indexOf(u'/'); slash >= 0; slash = path.indexOf(u'/', slash + 1)) {
            const QString parent = path.left(slash);
            if (files.contains(parent))
                Refuse(EntryText(index, name) + QStringLiteral(": a file of the archive is used as a folder"));
            folders.insert(parent);
        }
        if (files.contains(path) || (!entry.Folder && folders.contains(path)))
            Refuse(EntryText(index, name) + QStringLiteral(": the name is stored twice"));
        (entry.Folder ? folders : files).insert(path);

        pos = entry.DataOffset + entry.Size;
        entries.append(entry);
    }
    return entries;
}

QList<TBackupEntry> ReadBackupEntries(const QString& fileName)
{
    // Opened read-only; a file that will not open throws instead of returning an empty list.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EXMLIOError(QStringLiteral("The backup file %1 cannot be opened: %2").arg(Native(fileName), file.errorString()));
    return ReadBackupEntries(file);
}
