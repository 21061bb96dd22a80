/*
 * Helpers for CSV import screens. One asks for a file and reads all of it as text; the other makes
 * a read-only table, selecting whole rows, for previewing parsed records.
 */
#include "ImportFile.h"

#include "Prompt.h"

#include "shell/CsvRecords.h"

#include <QFile>
#include <QHeaderView>
#include <QTableWidget>

bool ChooseCsvFile(QWidget* parent, const QString& caption, QString& path, QString& text)
{
    path = Prompt::OpenFileName(parent, caption, QString(), QStringLiteral("CSV files (*.csv *.txt);;All files (*)"));
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Prompt::Warning(parent, QStringLiteral("The file %1 cannot be read: %2").arg(path, file.errorString()));
        return false;
    }
    // The whole file's bytes are handed to CsvFileText, which produces the text.
    text = CsvFileText(file.readAll());
    return true;
}

QTableWidget* MakePreviewGrid(const QStringList& captions, const char* name, QWidget* parent)
{
    auto* grid = new QTableWidget(0, int(captions.size()), parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setHorizontalHeaderLabels(captions);
    // Read-only, so FieldValues leaves the preview out of an editor's snapshot.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    grid->setWordWrap(false);
    return grid;
}
