/*
 * Restores a backup archive over the data folder through a journal, so that a restore cut short at
 * any point can be finished or undone on the next run. RestoreBackupArchive first checks the whole
 * archive. It then writes the journal as extracting, extracts every entry under Restore.new, lists
 * the current top-level entries to replace, and rewrites the journal as replacing. From then on
 * RecoverFromJournal moves those entries into Restore.old, renames the staged ones into place and
 * sends the old ones to the trash. FinishInterruptedRestore reads a journal left behind and rolls
 * an extraction back, or a replacement forward (or back when forward fails). Every path removes
 * the journal last, so its presence alone marks an unfinished restore.
 */
#include "BackupRestore.h"

#include "BackupArchive.h"
#include "ShellDelete.h"
#include "storage/Exceptions.h"
#include "storage/XMLUtil.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QUrl>

#include <algorithm>

// The restore's bookkeeping names at the top of the data folder; IsRestoreBookkeeping matches them
// ignoring case so that AsideNames never moves them.
const QString kRestoreJournalName = QStringLiteral("Restore.journal");
const QString kRestoreHoldingName = QStringLiteral("Restore.old");
const QString kRestoreStagingName = QStringLiteral("Restore.new");

namespace {

// The first journal form staged a top-level name "Foo" as "new_Foo" beside the data; AsideNames
// sets any such name aside so that the finished restore trashes it.
const QString kLeftoverPrefix = QStringLiteral("new_");
// The journal's first line. Its first form staged the entries beside the data, each top-level
// name with "new_" in front; a restore of that form found cut short is still finished.
const QByteArray kJournalMark = "brelvane restore journal 2";
const QByteArray kJournalMarkBeside = "brelvane restore journal 1";
// 256 KiB, the most Extract copies from the archive in one read.
constexpr qint64 kCopyPiece = 256 * 1024;

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

// Every path here is built by appending to the folder, so it must end in a separator: "D:/data"
// becomes "D:/data/", while "D:/data/" and "D:\data\" stay as they are.
QString WithSlash(const QString& folder)
{
    return folder.endsWith(u'/') || folder.endsWith(u'\\') ? folder : folder + u'/';
}

// Present even as a link that leads nowhere.
bool Present(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// True when nothing is there. A link is removed as a link and never followed; only a real folder
// is removed with its contents.
bool RemovePath(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

QString ParentOf(const QString& path) { return QFileInfo(path).absolutePath(); }

// Renames, and makes the rename durable before anything else happens.
bool Move(const QString& from, const QString& to)
{
    // Syncs the target's folder, and the source's as well when it differs, so that a crash after
    // the rename cannot leave the journal describing a state the disk does not hold.
    if (!QDir().rename(from, to))
        return false;
    SyncPath(ParentOf(to), true);
    if (ParentOf(from) != ParentOf(to))
        SyncPath(ParentOf(from), true);
    return true;
}

// Cuts at the first separator of either kind: "Foo\a.dat" and "Foo/a.dat" both give "Foo", and
// "a.dat" gives itself.
QString TopName(const QString& storedName) { return storedName.section(u'\\', 0, 0).section(u'/', 0, 0); }

// The restore's plan, kept in the data folder while it runs.
struct TJournal {
    // Chooses what RecoverFromJournal does: roll the extraction back, or carry the replacement
    // forward.
    bool Replacing = false; // false: extracting
    // Read back as "new_" for a first-form journal, so StagedPath finds that form's names beside
    // the data.
    QString Staging = kRestoreStagingName + u'/'; // what a staged name has in front
    QStringList Staged;     // top-level names present as Staging + name
    QStringList Aside;      // current top-level names to go into the holding folder
};

// With dataFolder "D:/data/" and stored name "Foo\a.dat", this gives
// "D:/data/Restore.new/Foo/a.dat"; under a first-form journal it gives "D:/data/new_Foo/a.dat".
QString StagedPath(const QString& dataFolder, const TJournal& journal, const QString& storedName)
{
    QString relative = journal.Staging + storedName;
    relative.replace(u'\\', u'/');
    return dataFolder + relative;
}

// One key and value per line, each name percent-encoded so that a space or a line break in a name
// cannot split or end its line. QSaveFile replaces the old journal only on commit, so a crash
// leaves either the old text or the new.
void WriteJournal(const QString& dataFolder, const TJournal& journal)
{
    QByteArray text = kJournalMark + '\n';
    text += journal.Replacing ? "state replacing\n" : "state extracting\n";
    for (const QString& name : journal.Staged)
        text += "staged " + QUrl::toPercentEncoding(name) + '\n';
    for (const QString& name : journal.Aside)
        text += "aside " + QUrl::toPercentEncoding(name) + '\n';
    QSaveFile file(dataFolder + kRestoreJournalName);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw EXMLIOError(QStringLiteral("The restore's journal %1 cannot be written: %2")
                              .arg(Native(dataFolder + kRestoreJournalName), file.errorString()));
    SyncPath(dataFolder, true); // the commit synced the file; this, its new name
}

// Refuses the whole journal on an unknown mark, an unknown key, a name that is empty or holds "/",
// or a missing state line. Empty lines, including the one after the final newline, are skipped,
// and a later state line overrides an earlier one.
TJournal ReadJournal(const QString& dataFolder)
{
    const QString fileName = dataFolder + kRestoreJournalName;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EXMLIOError(QStringLiteral("The restore's journal %1 cannot be read: %2").arg(Native(fileName), file.errorString()));
    const QList<QByteArray> lines = file.readAll().split('\n');
    TJournal journal;
    bool stated = false;
    if (lines.value(0) == kJournalMarkBeside)
        journal.Staging = kLeftoverPrefix;
    else if (lines.value(0) != kJournalMark)
        throw EInvalidXMLFile(QStringLiteral("The restore's journal %1 is damaged.").arg(Native(fileName)));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        if (line.isEmpty())
            continue;
        // A line without a space gets -1 here, so its key is the whole line and matches no known
        // key.
        const qsizetype space = line.indexOf(' ');
        const QByteArray key = line.left(space);
        const QString value = QUrl::fromPercentEncoding(line.mid(space + 1));
        if (key == "state" && (value == u"replacing" || value == u"extracting")) {
            journal.Replacing = value == u"replacing";
            stated = true;
        } else if (key == "staged" && !value.isEmpty() && !value.contains(u'/')) {
            journal.Staged << value;
        } else if (key == "aside" && !value.isEmpty() && !value.contains(u'/')) {
            journal.Aside << value;
        } else {
            throw EInvalidXMLFile(QStringLiteral("The restore's journal %1 is damaged.").arg(Native(fileName)));
        }
    }
    if (!stated)
        throw EInvalidXMLFile(QStringLiteral("The restore's journal %1 is damaged.").arg(Native(fileName)));
    return journal;
}

// Unlike RemovePath, a failure here throws: a journal left in place would make the next start
// recover a restore that is already done.
void RemoveJournal(const QString& dataFolder)
{
    if (!RemovePath(dataFolder + kRestoreJournalName))
        throw EXMLIOError(QStringLiteral("The restore's journal %1 cannot be deleted.").arg(Native(dataFolder + kRestoreJournalName)));
    SyncPath(dataFolder, true);
}

// A rewrite of the journal killed before its rename leaves the new text under a temporary
// name beside it; the journal itself is whole either way.
void RemoveJournalCopies(const QString& dataFolder)
{
    const QStringList copies = QDir(dataFolder).entryList({kRestoreJournalName + QStringLiteral(".*")},
                                                          QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& copy : copies)
        QFile::remove(dataFolder + copy);
}

void RemoveStaged(const QString& path)
{
    if (!RemovePath(path))
        throw EXMLIOError(QStringLiteral("The staged entry %1 cannot be deleted.").arg(Native(path)));
}

// Before the replacement: the staged entries go, the current data was never touched.
void RollBackExtraction(const QString& dataFolder, const TJournal& journal)
{
    // Under the first form, the staged names lie beside the data and must go one by one. Under the
    // current form, the removal of the staging folder below takes them all as well.
    for (const QString& name : journal.Staged)
        RemoveStaged(StagedPath(dataFolder, journal, name));
    RemoveStaged(dataFolder + kRestoreStagingName);
    // The holding folder may hold nothing yet while extracting, and is empty once
    // RollBackReplacement has moved everything back, so this never removes current data.
    QDir().rmdir(dataFolder + kRestoreHoldingName); // only when empty
    SyncPath(dataFolder, true);
    // Removed last, so an interruption before this point repeats the whole roll-back on the next
    // run.
    RemoveJournal(dataFolder);
}

// Carries the replacement out from wherever it stopped: each step is done only when its
// result is not there yet, so the whole can run again after an interruption.
bool RollForward(const QString& dataFolder, const TJournal& journal, QString& why)
{
    const QString holding = dataFolder + kRestoreHoldingName + u'/';
    if (!Present(holding) && !QDir().mkdir(holding)) {
        why = QStringLiteral("the folder %1 cannot be created").arg(Native(holding));
        return false;
    }
    // Sets for the membership tests below; the lists keep their order for the loops.
    const QSet<QString> staged(journal.Staged.begin(), journal.Staged.end());
    const QSet<QString> aside(journal.Aside.begin(), journal.Aside.end());
    const auto setAside = [&](const QString& name) {
        // Never moves onto something already in the holding folder, so an entry set aside earlier
        // is never overwritten by a second move.
        if (Present(holding + name) || !Move(dataFolder + name, holding + name)) {
            why = QStringLiteral("%1 cannot be moved aside").arg(Native(dataFolder + name));
            return false;
        }
        return true;
    };
    // First the entries nothing replaces (other current folders, leftover "new_" names); those a
    // staged name replaces are moved just before their replacement.
    for (const QString& name : journal.Aside) {
        if (!staged.contains(name) && Present(dataFolder + name) && !setAside(name))
            return false;
    }
    for (const QString& name : journal.Staged) {
        const QString from = StagedPath(dataFolder, journal, name);
        const QString to = dataFolder + name;
        // After an interruption, a staged name that is gone while its target is present was
        // renamed before; a name missing in both places means the restored data is lost, and the
        // replacement stops.
        if (!Present(from)) {
            if (Present(to))
                continue; // done before the interruption
            why = QStringLiteral("the restored entry %1 is missing").arg(Native(from));
            return false;
        }
        // A current entry may give way only when the journal listed it as aside. Anything else
        // that has appeared there is left alone and stops the replacement, and setAside's reason
        // is kept when it gave one.
        if (Present(to) && (!aside.contains(name) || !setAside(name))) {
            if (why.isEmpty())
                why = QStringLiteral("%1 is in the way").arg(Native(to));
            return false;
        }
        if (!Move(from, to)) {
            why = QStringLiteral("%1 cannot be renamed to %2").arg(Native(from), Native(to));
            return false;
        }
    }
    return true;
}

// Undoes a replacement that cannot be finished: restored entries back to their staged names,
// set-aside entries back to their own, then the staged entries go.
bool RollBackReplacement(const QString& dataFolder, const TJournal& journal)
{
    const QString holding = dataFolder + kRestoreHoldingName + u'/';
    const QSet<QString> staged(journal.Staged.begin(), journal.Staged.end());
    const QSet<QString> aside(journal.Aside.begin(), journal.Aside.end());
    bool ok = true;
    // Walks in reverse so that names are undone in the opposite order to RollForward.
    for (auto name = journal.Staged.rbegin(); name != journal.Staged.rend(); ++name) {
        const QString from = StagedPath(dataFolder, journal, *name);
        const QString to = dataFolder + *name;
        // The entry at the target counts as restored when the staged name is gone, and either
        // nothing stood there before (not aside) or the earlier entry is safe in the holding
        // folder.
        const bool renamed = !Present(from) && Present(to) && (!aside.contains(*name) || Present(holding + *name));
        if (renamed)
            ok = Move(to, from) && ok;
        if (Present(holding + *name) && !Present(to))
            ok = Move(holding + *name, to) && ok;
    }
    for (const QString& name : journal.Aside) {
        if (!staged.contains(name) && Present(holding + name) && !Present(dataFolder + name))
            ok = Move(holding + name, dataFolder + name) && ok;
    }
    // On any failed move, the staged entries and the journal stay, so a later run can try again
    // with nothing lost.
    if (!ok)
        return false;
    RollBackExtraction(dataFolder, journal);
    return true;
}

// The replaced entries go to the trash one by one (where the desktop has one, the user can
// bring them back), then the holding folder and the journal.
void FinishReplacement(const QString& dataFolder)
{
    // ShellDelete takes each replaced entry separately; RemovePath then deletes the holding folder
    // and anything still inside it.
    const QString holding = dataFolder + kRestoreHoldingName;
    if (Present(holding)) {
        QDirIterator it(holding, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        while (it.hasNext())
            ShellDelete(it.next());
        RemovePath(holding);
    }
    // Under a first-form journal there is no staging folder, and RemovePath returns true for a
    // missing path.
    RemovePath(dataFolder + kRestoreStagingName); // empty by now
    SyncPath(dataFolder, true);
    RemoveJournal(dataFolder);
}

void RecoverFromJournal(const QString& dataFolder, const TJournal& journal)
{
    // While extracting, the current data was not yet touched, so undoing the extraction is enough.
    if (!journal.Replacing) {
        RollBackExtraction(dataFolder, journal);
        return;
    }
    QString why;
    if (RollForward(dataFolder, journal, why)) {
        FinishReplacement(dataFolder);
        return;
    }
    // Both outcomes throw: the restore did not happen, and the message says whether the old data
    // is back or the journal still lists what is left to sort out.
    if (!RollBackReplacement(dataFolder, journal))
        throw EXMLIOError(QStringLiteral("A restore of the data folder %1 was cut short and can be neither finished (%2) "
                                         "nor undone. Nothing more has been changed; the journal %3 lists the entries "
                                         "involved.")
                              .arg(Native(dataFolder), why, kRestoreJournalName));
    throw EXMLIOError(QStringLiteral("The restore could not replace the data (%1); the old data has been put back.").arg(why));
}

// Makes a folder's entries, and those of every folder below it, durable.
void SyncFolders(const QString& folder)
{
    // Subfolders come first and the folder itself last, so each new folder's entry in its parent
    // is durable too.
    QDirIterator it(folder, QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        SyncPath(it.next(), true);
    SyncPath(folder, true);
}

// Writes the archive's entries under their staged names and makes them durable. Throws on the
// first stream error.
void Extract(QFile& archive, const QList<TBackupEntry>& entries, const QString& dataFolder, const TJournal& journal)
{
    QByteArray piece(kCopyPiece, Qt::Uninitialized);
    for (const TBackupEntry& entry : entries) {
        // The installation files are never extracted; the installed copies stay in place.
        if (IsKeptInstallationFile(TopName(entry.Name)))
            continue;
        const QString path = StagedPath(dataFolder, journal, entry.Name);
        if (entry.Folder) {
            if (!QDir().mkpath(path))
                throw EXMLIOError(QStringLiteral("The folder %1 cannot be created.").arg(Native(path)));
            continue;
        }
        // The parent folder is made before the file filter below. StagedNames counts the top name
        // of every nested file, even a refused one, so that top folder must exist or RollForward
        // would report it missing.
        const QString parent = QFileInfo(path).path();
        if (!QDir().mkpath(parent))
            throw EXMLIOError(QStringLiteral("The folder %1 cannot be created.").arg(Native(parent)));
        if (!AcceptBackupEntry(entry.Name))
            continue;
        QFile out(path);
        // Each file seeks to its own offset, so the order of the reads does not depend on where
        // ReadBackupEntries left the archive.
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || !archive.seek(entry.DataOffset))
            throw EXMLIOError(QStringLiteral("The file %1 cannot be written: %2").arg(Native(path), out.errorString()));
        for (qint64 left = entry.Size; left > 0;) {
            const qint64 got = archive.read(piece.data(), std::min(left, kCopyPiece));
            // A read that yields nothing before the size is reached means the archive ended early
            // or failed; the caller rolls the extraction back.
            if (got <= 0)
                throw EXMLIOError(QStringLiteral("The backup file cannot be read: %1").arg(archive.errorString()));
            if (out.write(piece.constData(), got) != got)
                throw EXMLIOError(QStringLiteral("The file %1 cannot be written: %2").arg(Native(path), out.errorString()));
            left -= got;
        }
        // The flush and the error after close catch a write that failed only when the buffer went
        // to disk, for example a full disk.
        if (!out.flush())
            throw EXMLIOError(QStringLiteral("The file %1 cannot be written: %2").arg(Native(path), out.errorString()));
        out.close();
        if (out.error() != QFileDevice::NoError)
            throw EXMLIOError(QStringLiteral("The file %1 cannot be written: %2").arg(Native(path), out.errorString()));
        SyncPath(path, false);
    }
    // An archive of only kept or refused entries creates no staging folder.
    if (Present(dataFolder + kRestoreStagingName))
        SyncFolders(dataFolder + kRestoreStagingName);
    SyncPath(dataFolder, true);
}

// The top-level names the extraction will stage, in the archive's order.
QStringList StagedNames(const QList<TBackupEntry>& entries)
{
    // For entries "Foo", "Foo\a.dat" and "x.mlz", this gives ["Foo"]. The duplicate "Foo" is
    // dropped, and ".mlz" is refused by AcceptBackupEntry just as Extract refuses it.
    QStringList names;
    QSet<QString> seen;
    for (const TBackupEntry& entry : entries) {
        const QString top = TopName(entry.Name);
        const bool nested = top.size() != entry.Name.size();
        if (IsKeptInstallationFile(top) || seen.contains(top))
            continue;
        // Only top-level files are filtered here, matching Extract, which still creates the
        // folders of nested refused files.
        if (!entry.Folder && !nested && !AcceptBackupEntry(entry.Name))
            continue;
        seen.insert(top);
        names << top;
    }
    return names;
}

// Every current folder (a link to one too), every leftover staged entry and every current
// entry a staged one replaces.
QStringList AsideNames(const QString& dataFolder, const QStringList& staged)
{
    // Every current folder goes aside even when the archive lacks it, so the restored folders are
    // exactly those of the backup. A top-level file the archive lacks stays where it is.
    QStringList names;
    const QSet<QString> replaced(staged.begin(), staged.end());
    QDirIterator it(dataFolder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        const QString name = info.fileName();
        // Keeps the journal, its copies and the staging and holding folders out of the list, so
        // that none is moved into the holding folder.
        if (IsRestoreBookkeeping(name))
            continue;
        // isDir follows a link, so a link to a folder is set aside as well.
        if (replaced.contains(name) || info.isDir() || IsLeftoverStagedName(name))
            names << name;
    }
    return names;
}

} // namespace

bool IsRestoreBookkeeping(const QString& topName)
{
    // Also matches the journal's temporary copies, "Restore.journal." followed by anything.
    return topName.compare(kRestoreJournalName, Qt::CaseInsensitive) == 0 ||
           topName.compare(kRestoreHoldingName, Qt::CaseInsensitive) == 0 ||
           topName.compare(kRestoreStagingName, Qt::CaseInsensitive) == 0 ||
           topName.startsWith(kRestoreJournalName + u'.', Qt::CaseInsensitive);
}

// Case-sensitive: "new_Foo" matches, "New_Foo" does not.
bool IsLeftoverStagedName(const QString& topName) { return topName.startsWith(kLeftoverPrefix); }

bool IsKeptInstallationFile(const QString& topName)
{
    for (const char* kept : {"foods.dat", "rs.dat", "help.dat"}) {
        if (topName.compare(QLatin1String(kept), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The journal alone marks an unfinished restore; any other bookkeeping left without it is a
// leftover.
bool RestoreInterrupted(const QString& dataFolder) { return Present(WithSlash(dataFolder) + kRestoreJournalName); }

void FinishInterruptedRestore(const QString& folder)
{
    const QString dataFolder = WithSlash(folder);
    // Stray copies go even when no journal is left.
    RemoveJournalCopies(dataFolder);
    if (!RestoreInterrupted(dataFolder))
        return;
    RecoverFromJournal(dataFolder, ReadJournal(dataFolder));
}

bool RestoreBackupArchive(const QString& archiveName, const QString& folder, QString* error)
{
    const QString dataFolder = WithSlash(folder);
    try {
        if (!QDir().mkpath(dataFolder))
            throw EXMLIOError(QStringLiteral("The data folder %1 cannot be created.").arg(Native(dataFolder)));
        // Refused before anything is changed; the roll-forward would otherwise set the archive
        // itself aside with the old data.
        if (IsInsideDataFolder(archiveName, dataFolder))
            throw EXMLIOError(QStringLiteral("The backup file %1 lies inside the data folder; move it out first.")
                                  .arg(Native(archiveName)));
        // Any earlier restore is finished or undone first, so that its journal is not overwritten
        // by this one.
        FinishInterruptedRestore(dataFolder);

        QFile archive(archiveName);
        if (!archive.open(QIODevice::ReadOnly))
            throw EXMLIOError(QStringLiteral("The backup file %1 cannot be opened: %2").arg(Native(archiveName), archive.errorString()));
        // Everything is checked before the first byte is written.
        const QList<TBackupEntry> entries = ReadBackupEntries(archive);
        // The archive's structure and its CRC-32 are both checked before the journal exists, so a
        // bad archive leaves the data folder as it was.
        if (!TestBackupArchive(archiveName))
            throw EInvalidXMLFile(QStringLiteral("The backup file %1 is corrupt.").arg(Native(archiveName)));

        TJournal journal;
        journal.Staged = StagedNames(entries);
        // Written before any staging, so that a crash during extraction is rolled back on the next
        // start.
        WriteJournal(dataFolder, journal);
        try {
            // Leftovers of an earlier restore that no journal names.
            if (Present(dataFolder + kRestoreHoldingName))
                ShellDelete(dataFolder + kRestoreHoldingName);
            RemoveStaged(dataFolder + kRestoreStagingName);
            Extract(archive, entries, dataFolder, journal);
            journal.Aside = AsideNames(dataFolder, journal.Staged);
            journal.Replacing = true;
            // From this point on a crash leads to a roll-forward: the extracted data is durable,
            // and the journal names every entry to move aside.
            WriteJournal(dataFolder, journal);
        } catch (const EBrelvaneError&) {
            RollBackExtraction(dataFolder, journal);
            throw;
        }
        // Returns only once the replacement is finished and the journal is gone; on any failure it
        // throws into the handler below.
        RecoverFromJournal(dataFolder, journal);
        return true;
    } catch (const EBrelvaneError& e) {
        // The message is passed back only when the caller gives somewhere to put it; the result
        // alone says whether the restore succeeded.
        if (error)
            *error = e.Message();
        return false;
    }
}
