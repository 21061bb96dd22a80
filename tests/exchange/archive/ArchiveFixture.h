#pragma once

// A fresh data folder per test and a work folder outside it for archives, with helpers that
// write small data files and hand-made archives.

#include "FolderSnapshot.h"
#include "TestDataFolder.h"
#include "exchange/BackupArchive.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <zlib.h>

inline void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One entry as the archive stores it.
inline QByteArray Entry(quint8 type, qint32 size, const QByteArray& name, const QByteArray& data = {})
{
    QByteArray entry(6, '\0');
    entry[0] = char(type);
    qToLittleEndian<qint32>(size, entry.data() + 1);
    entry[5] = char(quint8(name.size()));
    return entry + name + data;
}
inline QByteArray FileEntry(const QByteArray& name, const QByteArray& data)
{
    return Entry(1, qint32(data.size()), name, data);
}
inline QByteArray FolderEntry(const QByteArray& name) { return Entry(0, 0, name); }

// Magic and a matching CRC-32 in front of the body: the seal is right, whatever the body says.
inline QByteArray Sealed(const QByteArray& body)
{
    QByteArray header(8, '\0');
    qToLittleEndian<qint32>(kBackupMagic, header.data());
    qToLittleEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))),
                             header.data() + 4);
    return header + body;
}

// Expected contents, relative path and bytes, in the form Contents() gives: the bytes hashed.
inline QMap<QString, QByteArray> Hashed(const QMap<QString, QByteArray>& contents)
{
    QMap<QString, QByteArray> hashed;
    for (auto it = contents.begin(); it != contents.end(); ++it)
        hashed.insert(it.key(), QCryptographicHash::hash(it.value(), QCryptographicHash::Sha1));
    return hashed;
}

class ArchiveFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        dataFolder = ResetDataFolder();
        ASSERT_TRUE(work.isValid());
    }

    QString Data(const QString& relative) const { return dataFolder + relative; }
    QString Work(const QString& name) const { return work.filePath(name); }

    // A data folder as the program leaves it: shared files at the top and two users.
    void FillTwoUsers()
    {
        WriteBytes(Data(QStringLiteral("UA.DAT")), "users");
        WriteBytes(Data(QStringLiteral("foods.dat")), QByteArray(3000, 'f'));
        WriteBytes(Data(QStringLiteral("GDDB.DAT")), "exercises");
        WriteBytes(Data(QStringLiteral("usr111/LI.DAT")), "login one");
        WriteBytes(Data(QStringLiteral("usr111/CI.DAT")), "settings one");
        WriteBytes(Data(QStringLiteral("usr111/S112_2025.DAT")), QByteArray(70000, 'x'));
        WriteBytes(Data(QStringLiteral("usr222/LI.DAT")), "login two");
        WriteBytes(Data(QStringLiteral("usr222/logs/2024.DAT")), "nested");
        QDir().mkpath(Data(QStringLiteral("usr222/empty")));
    }

    QString Backup(const QString& name = QStringLiteral("backup.mlz"))
    {
        const QString file = Work(name);
        EXPECT_TRUE(CreateBackupArchive(file, dataFolder));
        EXPECT_TRUE(SealBackupArchive(file));
        EXPECT_TRUE(TestBackupArchive(file));
        return file;
    }

    // The files below the data folder, relative, with a hash of their bytes.
    QMap<QString, QByteArray> Contents() const
    {
        QMap<QString, QByteArray> contents;
        const auto files = Snapshot(dataFolder);
        for (auto it = files.begin(); it != files.end(); ++it)
            contents.insert(QDir(dataFolder).relativeFilePath(it.key()), it.value());
        return contents;
    }

    QString dataFolder;
    QTemporaryDir work;
};
