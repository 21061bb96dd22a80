#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QByteArray;

// Reading the CSV files other programs export (a scale's app, a workout tracker...). Cells are
// told apart by comma, semicolon or tab, whichever the header line uses; a cell may be quoted,
// and a quoted cell may hold the separator, a doubled quote or a line break.

// The text of a file's bytes: UTF-16 or UTF-8 as its byte order mark says, else UTF-8 (some
// spreadsheet programs write UTF-16). A byte order mark is dropped.
QString CsvFileText(const QByteArray& bytes);

// One record: its 1-based first line in the file, its text as written and its cells, trimmed.
struct TCsvRecord {
    int Line = 0;
    QString Text;
    QStringList Cells;

    // The cell of the column, empty past the end of a short record.
    const QString& Cell(int column) const
    {
        static const QString none;
        return column >= 0 && column < Cells.size() ? Cells[column] : none;
    }
};

struct TCsvRecords {
    QChar Separator = u',';
    std::vector<TCsvRecord> Records; // the header first; blank lines left out
};

// Splits the text into records, the separator taken from the first line that is not blank.
TCsvRecords ReadCsvRecords(const QString& text);

// The column whose caption is `name` (trimmed, ignoring case); -1 when there is none.
int CsvColumnNamed(const QStringList& captions, const QString& name);
// The column of the first of the names that the captions hold, and in `which` that name's
// index; -1 when none.
int CsvFirstColumnNamed(const QStringList& captions, const QStringList& names, int* which = nullptr);

// A decimal number written with "." or "," (not both, no thousands separator); an empty cell
// is nothing, and so is anything else, with ok false.
std::optional<double> ReadCsvDecimal(QStringView cell, bool& ok);
