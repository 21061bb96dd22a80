#pragma once

#include <QString>

// Removes a file, or a folder with everything in it, into the desktop's trash without a
// question; where there is no trash it is deleted. A link is removed itself, never what it
// points to. True when the path is gone.
bool ShellDelete(const QString& path);
