#pragma once

#include <QString>

// Restoring the data folder from a backup archive so that, whenever it is cut short (a crash,
// a kill, a full disk), the next start finds either the old data or the restored data whole.
//
// The archive is checked completely before anything is written. Its entries are extracted
// into a staging folder of the data folder while a journal there says "extracting"; an
// interruption then is rolled back by removing the staging folder. Both bear names no archive
// entry may take, so no entry is mistaken for a staged one, whatever the archive's order. The
// journal is then rewritten, in one rename, to "replacing" with the whole plan: which current
// entries go aside into a holding folder and which staged ones take their names. Every step
// of that plan can be repeated, so an interruption there is finished at the next start. Only
// then do the set-aside entries go to the desktop's trash. The journal, the files and the
// folders are flushed to disk before each next step, so a power cut is recovered as a kill is.

// Names at the top of the data folder that belong to the restore itself (the journal's
// temporary copies, "Restore.journal.*", among them).
extern const QString kRestoreJournalName; // "Restore.journal"
extern const QString kRestoreHoldingName; // "Restore.old": current entries set aside
extern const QString kRestoreStagingName; // "Restore.new": the archive's entries, extracted
bool IsRestoreBookkeeping(const QString& topName);

// A name at the top of the data folder that begins with "new_": earlier versions staged a
// restore's entries under such names, and one that did not finish left them behind. They are
// neither data nor users, and a backup leaves them out.
bool IsLeftoverStagedName(const QString& topName);

// "foods.dat", "rs.dat" and "help.dat" (any case) at the top of the data folder come with the
// installation and are never replaced by a restore.
bool IsKeptInstallationFile(const QString& topName);

// Replaces the data folder's contents with the archive's: every current folder (of a linked
// one, the link), every top-level file the archive holds and every leftover staged entry goes
// to the trash; top-level files the archive does not hold stay, as do the installed foods.dat,
// rs.dat and help.dat. False, with the reason in
// `error`, when the archive is refused (damaged, a name or size that cannot be trusted, inside
// the data folder) or cannot be restored; the data folder then holds its old data.
bool RestoreBackupArchive(const QString& archive, const QString& dataFolder, QString* error = nullptr);

// Finishes a restore found cut short in the data folder, or rolls it back when it had not
// reached its replacement; removes a temporary copy of the journal left by a rewrite that was
// cut short. Nothing else to do when there is no journal. Throws EBrelvaneError when the
// folder cannot be brought back to one whole state; the message says what to do.
void FinishInterruptedRestore(const QString& dataFolder);

// Whether the data folder holds the journal of a restore cut short.
bool RestoreInterrupted(const QString& dataFolder);
