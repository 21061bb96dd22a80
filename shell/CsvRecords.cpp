#include "shell/CsvRecords.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cmath>
#include <optional>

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
    for (const QChar c : {QChar(u'\t'), QChar(u';'), QChar(u',')}) {
        if (header.contains(c))
            return c;
    }
    return u',';
}

bool IsBlank(const TCsvRecord& record)
{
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
    const QChar separator = result.Separator;

    TCsvRecord record;
    QString cell;
    bool quoted = false;
    int line = 1;
    qsizetype recordStart = 0;
    record.Line = 1;
    const auto endRecord = [&](qsizetype end) {
        record.Cells << cell.trimmed();
        record.Text = text.mid(recordStart, end - recordStart);
        if (record.Text.endsWith(u'\r'))
            record.Text.chop(1);
        if (!IsBlank(record))
            result.Records.push_back(std::move(record));
        record = TCsvRecord();
        cell.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                cell += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                if (c == u'\n')
                    ++line;
                cell += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == separator) {
            record.Cells << cell.trimmed();
            cell.clear();
        } else if (c == u'\n' || c == u'\r') {
            endRecord(i);
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            ++line;
            recordStart = i + 1;
            record.Line = line;
        } else {
            cell += c;
        }
    }
    if (recordStart < text.size())
        endRecord(text.size());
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
    for (int n = 0; n < names.size(); ++n) {
        if (const int column = CsvColumnNamed(captions, names[n]); column >= 0) {
            if (which)
                *which = n;
            return column;
        }
    }
    return -1;
}

std::optional<double> ReadCsvDecimal(const QString& cell, bool& ok)
{
    QString text = cell.trimmed();
    ok = true;
    if (text.isEmpty())
        return std::nullopt;
    static const QRegularExpression number(QStringLiteral("^[+]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)$"));
    if (!number.match(text).hasMatch()) {
        ok = false;
        return std::nullopt;
    }
    text.replace(u',', u'.');
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        ok = false;
        return std::nullopt;
    }
    return value;
}
