/*
 * Turns values into CSV cell text and gathers rows into one table. Each Csv function returns one
 * finished cell. TCsvTable writes its header through Csv::Text when constructed, then appends rows
 * of such cells joined by commas and ended by CRLF. A row whose cell count differs from the
 * header's is refused.
 */
#include "Csv.h"

#include "storage/DayNumber.h"
#include "storage/Exceptions.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace Csv {

QString Text(QString text)
{
    // The apostrophe is added before quoting, so the text "-5" becomes the cell '-5.
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    if (!text.isEmpty() && formulaStarts.contains(text.front()))
        text.prepend(u'\'');
    if (text.contains(u',') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r'))
        return u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return text;
}

QString Number(double value, int decimals)
{
    if (!std::isfinite(value))
        return {};
    QString text = QString::number(value, 'f', std::max(decimals, 0));
    // Number(2.5, 2): "2.50" becomes "2.5"; Number(3, 2): "3.00", then "3.", then "3".
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    // Number(-0.001, 2) gives "-0.00", then "-0", and here "0".
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString Date(double dayNumber) { return DayNumber::ToDate(dayNumber).toString(Qt::ISODate); }

QString Time(double timeOfDay)
{
    // Whole seconds first, so that 10:07 stored as 0.42152777... is not taken for 10:06:59.99.
    constexpr long long kDay = 24 * 60 * 60;
    // The clamp keeps the result inside one day: 1.0 gives 86399 seconds, 23:59, and a negative
    // value gives 00:00.
    const long long seconds = std::clamp(std::llround(timeOfDay * kDay), 0LL, kDay - 1);
    const long long minutes = seconds / 60;
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace Csv

namespace {

QString Line(const QStringList& cells) { return cells.join(u',') + QStringLiteral("\r\n"); }

} // namespace

TCsvTable::TCsvTable(const QStringList& header) : m_columns(int(header.size()))
{
    QStringList cells;
    for (const QString& caption : header)
        cells << Csv::Text(caption);
    m_text = Line(cells);
}

void TCsvTable::Add(const QStringList& cells)
{
    // The row number in the message counts data rows from 1, not counting the header.
    if (cells.size() != m_columns) {
        throw EInternalError(QStringLiteral("CSV row %1 has %2 cells for %3 columns")
                                 .arg(m_rows + 1)
                                 .arg(cells.size())
                                 .arg(m_columns));
    }
    m_text += Line(cells);
    ++m_rows;
}
