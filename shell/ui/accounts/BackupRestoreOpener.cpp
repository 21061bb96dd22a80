/*
 * Keeps one function-local static opener that registration replaces and the login screen reads; it
 * stays empty until registered.
 */
#include "BackupRestoreOpener.h"

namespace {

TBackupRestoreOpener& Opener()
{
    static TBackupRestoreOpener opener;
    return opener;
}

} // namespace

void RegisterBackupRestoreOpener(TBackupRestoreOpener opener) { Opener() = std::move(opener); }

const TBackupRestoreOpener& BackupRestoreOpener() { return Opener(); }
