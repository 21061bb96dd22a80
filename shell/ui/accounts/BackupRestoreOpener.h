#pragma once

#include <functional>

class QWidget;

// What the login screen's "Backup / Restore" button opens. The shell knows no backup: the
// program registers the screen (app/ProgramParts.cpp). The opener returns true when the
// program must end (after a restore), which the login screen does by closing without a user.
// With none registered the button is disabled.
using TBackupRestoreOpener = std::function<bool(QWidget* parent)>;
void RegisterBackupRestoreOpener(TBackupRestoreOpener opener);
const TBackupRestoreOpener& BackupRestoreOpener();
