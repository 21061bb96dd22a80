#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The lines of a text file read a piece at a time, plain or gzip-compressed alike (zlib tells
// them apart), so that a file of many gigabytes is read with a few megabytes of memory.
class TextLineStream {
public:
    // Throws EFoodSourceError naming the file when it cannot be opened.
    explicit TextLineStream(const QString& fileName);
    ~TextLineStream();
    TextLineStream(const TextLineStream&) = delete;
    TextLineStream& operator=(const TextLineStream&) = delete;

    // The next line without its "\n" or "\r\n" (a last line without a line end counts too), or
    // false at the end. The view holds until the next call. Throws EFoodSourceError when the
    // file cannot be read or its compressed data is damaged or cut short.
    bool Next(QByteArrayView& line);
    // 1-based number of the line Next gave last.
    qint64 LineNumber() const { return m_lineNumber; }

private:
    bool Fill();

    QString m_fileName;
    void* m_file = nullptr; // gzFile
    QByteArray m_buffer;
    qsizetype m_start = 0; // where the next line begins in m_buffer
    qsizetype m_end = 0;   // how much of m_buffer holds read bytes
    bool m_atEnd = false;
    qint64 m_lineNumber = 0;
};
