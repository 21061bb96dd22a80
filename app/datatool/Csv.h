#pragma once

// CSV as RFC 4180 writes it: cells separated by ",", lines ended by CRLF, a cell quoted when it
// holds a separator, a quote or a line break, a quote inside doubled. Every export kind writes
// its cells through here, so every kind's file opens the same way in a spreadsheet.

#include <QString>
#include <QStringList>

namespace Csv {

// A text cell. A text a spreadsheet would take for a formula ("=", "+", "-", "@", tab or
// carriage return first) gets a leading apostrophe, so that a name typed by a person can never
// run one.
QString Text(QString text);
// At most `decimals` decimals, "." as the decimal point, no trailing zeros, "0" for minus zero.
// Not-a-number and infinities give an empty cell.
QString Number(double value, int decimals = 2);
// The calendar date of a day number, YYYY-MM-DD.
QString Date(double dayNumber);
// A time of day (a fraction of a day) as HH:MM, minutes rounded down: a time a person set to
// 16:30 is never shown as 16:31.
QString Time(double timeOfDay);

} // namespace Csv

// The rows of one CSV file: the header first, then one row per call of Add. Every row must have
// as many cells as the header (a kind that breaks this throws EInternalError, naming the row).
class TCsvTable {
public:
    // The header's captions are written as text cells.
    explicit TCsvTable(const QStringList& header);
    // Cells already made by the Csv functions above.
    void Add(const QStringList& cells);
    int Rows() const { return m_rows; }
    int Columns() const { return m_columns; }
    const QString& Text() const { return m_text; }

private:
    QString m_text;
    int m_columns = 0;
    int m_rows = 0;
};
