#pragma once

// Small helpers for tests of record database files.

#include "storage/XMLData.h"
#include "storage/XMLDatabase.h"

#include <QFile>
#include <QtEndian>
#include <memory>
#include <sys/stat.h>

inline QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// A file's identity: a commit that rewrites the file gives it a new one.
inline quint64 FileIdentity(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? quint64(info.st_ino) : 0;
}

// A record's bytes as stored: its 16-byte record header and its block.
inline QByteArray RecordBytes(const QString& path, const XMLHandle& entry)
{
    return FileBytes(path).mid(entry.hFilePosition - kXMLDBRecordHeaderSize,
                               kXMLDBRecordHeaderSize + entry.hXMLSize);
}

inline std::unique_ptr<XMLNode> ValueTree(const QString& value)
{
    auto node = std::make_unique<XMLNode>(QStringLiteral("T"));
    node->AddAttr(QStringLiteral("V"), value);
    return node;
}

inline QString ValueOf(const XMLNode* node) { return node ? node->GetAttrS(u"V") : QStringLiteral("<none>"); }
