#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>

// Plain-text helpers of the food source readers.

// Visits every line of a text file's bytes (1-based numbers), without its "\n" or "\r\n";
// a last line without a line end counts too.
void ForEachLine(const QByteArray& bytes, const std::function<void(QByteArrayView line, int lineNumber)>& visit);
// The whole file; throws EFoodSourceError naming the file when it cannot be read.
QByteArray ReadWholeFile(const QString& fileName);
