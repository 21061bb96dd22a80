/*
 * Turns exported CSV bytes into records of trimmed cells, then finds columns by caption and reads
 * decimal cells. CsvFileText decodes the bytes. ReadCsvRecords takes the separator from the first
 * non-blank line, then scans the text once, handling quotes, line breaks inside quotes and CRLF.
 * It keeps each record's first line number and raw text with its cells, and the column and decimal
 * helpers work on those cells.
 */
#include "shell/CsvRecords.h"

#include <QByteArray>
#include <QStringDecoder>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

QString CsvFileText(const QByteArray& bytes)
{
    const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(bytes);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    QString text = decoder.decode(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

namespace {

QChar SeparatorOf(const QString& header)
{
    // Separators are checked in this order, so a header such as "Date;Weight,kg" splits on ';'.
    for (const QChar c : {QChar(u'\t'), QChar(u';'), QChar(u',')}) {
        if (header.contains(c))
            return c;
    }
    return u',';
}

bool IsBlank(const TCsvRecord& record)
{
    // A line of only separators, such as ",,", has several empty cells and is kept.
    return record.Cells.size() == 1 && record.Cells.front().isEmpty() && record.Text.trimmed().isEmpty();
}

} // namespace

TCsvRecords ReadCsvRecords(const QString& text)
{
    TCsvRecords result;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype end = text.indexOf(u'\n', start);
        if (!text.mid(start, end < 0 ? -1 : end - start).trimmed().isEmpty()) {
            result.Separator = SeparatorOf(text.mid(start, end < 0 ? -1 : end - start));
            break;
        }
        if (end < 0)
            break;
        start = end + 1;
    }
    const char16_t separator = result.Separator.unicode();

    // Years of history make hundreds of thousands of cells: a cell without quotes is cut out of
    // the text in one piece, only a cell with quotes is put together character by character,
    // and a cell that repeats the one above it (the day, the workout, the exercise of every
    // set) shares its text.
    const char16_t* data = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype size = text.size();
    qsizetype i = 0;
    int line = 1;
    qsizetype cellsPerRecord = 0;
    QStringList above;
    while (i < size) {
        TCsvRecord record;
        record.Line = line;
        record.Cells.reserve(cellsPerRecord);
        const qsizetype recordStart = i;
        qsizetype recordEnd = size;
        for (bool ended = false; !ended;) {
            const qsizetype cellStart = i;
            QString built;
            bool withQuotes = false, quoted = false;
            for (; i < size; ++i) {
                const char16_t c = data[i];
                if (quoted) {
                    // A doubled quote inside quotes is one quote: "a""b" reads as a"b.
                    if (c == u'"' && i + 1 < size && data[i + 1] == u'"') {
                        built += QChar(c);
                        ++i;
                    } else if (c == u'"') {
                        quoted = false;
                    } else {
                        if (c == u'\n')
                            ++line;
                        built += QChar(c);
                    }
                } else if (c == u'"') {
                    if (!withQuotes)
                        built = QStringView(data + cellStart, i - cellStart).toString();
                    withQuotes = quoted = true;
                } else if (c == separator || c == u'\n' || c == u'\r') {
                    break;
                } else if (withQuotes) {
                    built += QChar(c);
                }
            }
            // Trimming after joining also drops spaces just inside the quotes, so " x " gives x.
            // An unclosed quote takes the rest of the text.
            if (withQuotes)
                built = built.trimmed();
            const QStringView cell =
                withQuotes ? QStringView(built) : QStringView(data + cellStart, i - cellStart).trimmed();
            const qsizetype column = record.Cells.size();
            if (column < above.size() && above.at(column) == cell)
                record.Cells << above.at(column);
            else
                record.Cells << (withQuotes ? built : cell.toString());
            // A separator at the very end leaves i at size, so one more pass adds an empty last
            // cell: "a,b," gives three cells.
            if (i >= size) {
                ended = true;
            } else if (data[i] == separator) {
                ++i;
            } else {
                recordEnd = i;
                // CR LF is consumed as one break; a lone CR or a lone LF also ends the record.
                if (data[i] == u'\r' && i + 1 < size && data[i + 1] == u'\n')
                    ++i;
                ++i;
                ++line;
                ended = true;
            }
        }
        record.Text = text.mid(recordStart, recordEnd - recordStart);
        if (record.Text.endsWith(u'\r'))
            record.Text.chop(1);
        // A dropped blank record neither becomes the row above nor widens the reservation, but its
        // lines still count.
        if (!IsBlank(record)) {
            cellsPerRecord = std::max(cellsPerRecord, record.Cells.size());
            above = record.Cells;
            result.Records.push_back(std::move(record));
        }
    }
    return result;
}

int CsvColumnNamed(const QStringList& captions, const QString& name)
{
    for (int i = 0; i < captions.size(); ++i) {
        if (captions[i].trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int CsvFirstColumnNamed(const QStringList& captions, const QStringList& names, int* which)
{
    // Names are tried in their own order, not column order. Captions Date, Weight (kg), Weight
    // with names Weight, Mass give column 2 and which 0.
    for (int n = 0; n < names.size(); ++n) {
        if (const int column = CsvColumnNamed(captions, names[n]); column >= 0) {
            if (which)
                *which = n;
            return column;
        }
    }
    return -1;
}

std::optional<double> ReadCsvDecimal(QStringView cell, bool& ok)
{
    const QStringView text = cell.trimmed();
    ok = true;
    if (text.isEmpty())
        return std::nullopt;
    // [+] digits [("." or ",") digits], at least one digit, read the C way.
    std::string digits = "0"; // so that ".5" reads
    int count = 0;
    bool point = false;
    // Only a leading '+' is skipped; a minus sign, an exponent or a second point fails the cell.
    for (qsizetype at = text.front() == u'+' ? 1 : 0; at < text.size(); ++at) {
        const char16_t c = text[at].unicode();
        if (c >= u'0' && c <= u'9') {
            digits += char(c);
            ++count;
        } else if ((c == u'.' || c == u',') && !point) {
            digits += '.';
            point = true;
        } else {
            ok = false;
            return std::nullopt;
        }
    }
    if (digits.back() == '.')
        digits.pop_back(); // "5." is 5
    double value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    // count rejects texts without digits, such as "+" or ".", which would otherwise read as the
    // padding 0. A value too large for a double fails through the error code.
    if (count == 0 || error != std::errc() || stop != end || !std::isfinite(value)) {
        ok = false;
        return std::nullopt;
    }
    return value;
}
