/*
 * Splits file bytes into numbered lines and reads whole files, turning a failure to open into an
 * EFoodSourceError.
 */
#include "FoodSourceText.h"

#include "FoodSource.h"

#include <QFile>

void ForEachLine(const QByteArray& bytes, const std::function<void(QByteArrayView line, int lineNumber)>& visit)
{
    int lineNumber = 0;
    // A final "\n" adds no empty line, because start then reaches the size.
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0)
            end = bytes.size();
        // Only one "\r" directly before the line end is dropped: "a\r\n" gives "a".
        if (end > start && bytes[end - 1] == '\r')
            --end;
        visit(QByteArrayView(bytes.constData() + start, end - start), ++lineNumber);
        start = next;
    }
}

QByteArray ReadWholeFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFoodSourceError(QStringLiteral("%1: %2").arg(fileName, file.errorString()));
    return file.readAll();
}
