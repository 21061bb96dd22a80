/*
 * Reads the activity list from tab-separated text files, in the given order, into one TSportList,
 * stopping at the first fault with an EBrelvaneError that names the file and line. Each line is
 * checked against the same MET and duration limits the activity screens use, and names are checked
 * for duplicates across all files, ignoring case.
 */
#include "ActivitySource.h"

#include "nutrition/NameCase.h"
#include "storage/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QHash>

TSportList ReadActivitySourceFiles(const QStringList& fileNames)
{
    TSportList list;
    QHash<QString, QString> seen; // upper-cased name -> where it was first given
    for (const QString& fileName : fileNames) {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            throw EBrelvaneError(QStringLiteral("%1 cannot be read: %2").arg(QDir::toNativeSeparators(fileName), file.errorString()));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        for (int i = 0; i < lines.size(); ++i) {
            QString line = lines[i];
            // Lines are split on LF only, so a CRLF file leaves a trailing CR that is removed
            // here.
            if (line.endsWith(u'\r'))
                line.chop(1);
            if (line.trimmed().isEmpty() || line.trimmed().startsWith(u'#'))
                continue;
            // i + 1 is a 1-based line number that counts skipped and comment lines too, matching
            // an editor's numbering.
            const QString where = QStringLiteral("%1:%2").arg(QDir::toNativeSeparators(fileName)).arg(i + 1);
            const QStringList fields = line.split(u'\t');
            if (fields.size() != 3)
                throw EBrelvaneError(QStringLiteral("%1: three tab-separated fields expected (name, MET, minutes)").arg(where));
            const QString name = fields[0].trimmed();
            bool metOk = false;
            bool minutesOk = false;
            const double met = fields[1].trimmed().toDouble(&metOk);
            const int minutes = fields[2].trimmed().toInt(&minutesOk);
            if (name.isEmpty())
                throw EBrelvaneError(QStringLiteral("%1: the activity has no name").arg(where));
            if (!metOk || met < kMinMET || met > kMaxMET)
                throw EBrelvaneError(QStringLiteral("%1: MET \"%2\" is not a number from 0.9 to 23").arg(where, fields[1]));
            if (!minutesOk || minutes < kMinDuration || minutes > kMaxDuration)
                throw EBrelvaneError(
                    QStringLiteral("%1: duration \"%2\" is not a whole number of minutes from 1 to 1440").arg(where, fields[2]));
            const QString key = UpperCaseText(name);
            // The message gives both the duplicate's place and where the name first appeared.
            if (const auto it = seen.constFind(key); it != seen.constEnd())
                throw EBrelvaneError(QStringLiteral("%1: \"%2\" is already given at %3").arg(where, name, it.value()));
            seen.insert(key, where);
            list.push_back(std::make_unique<TSport>(name, met, minutes));
        }
    }
    return list;
}
