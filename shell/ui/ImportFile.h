#pragma once

#include <QString>
#include <QStringList>

class QTableWidget;
class QWidget;

// What the screens that import another program's CSV export share.

// Asks for the file under `caption` and reads it as CSV text into `path` and `text`; false when
// the person cancelled, or the file cannot be read (said in a warning).
bool ChooseCsvFile(QWidget* parent, const QString& caption, QString& path, QString& text);

// A preview's read-only grid: whole rows selected, one line per row (a long row of the file is
// cut at the right, not made taller), the last column stretched.
QTableWidget* MakePreviewGrid(const QStringList& captions, const char* name, QWidget* parent);
