/*
 * Reads two UTF-8 tab-separated source files into a TDrillSource. The classifications file is read
 * first, and all seven ids 11 to 17 must be present before any exercise is read. Each exercise row
 * then adds its values for classes 11 to 15 to those classes' SubS lists. The first bad row throws
 * EDrillSourceError with a "file:line: " prefix, so the read ends without a partial result.
 */
#include "DrillSource.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <functional>

namespace {

// Calls row(fields, where) for every data line of the file.
void ReadLines(const QString& fileName, const std::function<void(const QStringList&, const QString&)>& row)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EDrillSourceError(QStringLiteral("%1: cannot be read").arg(fileName));
    // The whole file is decoded at once and split on '\n'; the '\r' chopped below makes CRLF files
    // read the same.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Only a '#' in the very first column marks a comment, so an indented '#' line is read as
        // data.
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // The reported line is i + 1, counting skipped lines, so it points at the file's own line.
        row(line.split(QLatin1Char('\t')), QStringLiteral("%1:%2: ").arg(fileName).arg(i + 1));
    }
}

TDM MeasureOf(const QString& text, const QString& where)
{
    static const QStringList words = {QStringLiteral("weight"), QStringLiteral("reps"), QStringLiteral("time"),
                                      QStringLiteral("distance/time"), QStringLiteral("distance")};
    // Matching is exact and case-sensitive; the position in the list plus one becomes the TDM, so
    // "reps" at index 1 gives TDM(2) and the list order decides the value.
    const qsizetype i = words.indexOf(text);
    if (i < 0)
        throw EDrillSourceError(where + QStringLiteral("\"%1\" is not a way to measure an exercise").arg(text));
    return TDM(i + 1);
}

// Lower-cases and drops all whitespace, so "Bench Press" and "benchpress" count as the same name.
QString Squeezed(const QString& name)
{
    QString s = name.toLower();
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    return s;
}

} // namespace

TDrillSource ReadDrillSourceFiles(const QString& classificationsFile, const QString& exercisesFile)
{
    TDrillSource source;
    ReadLines(classificationsFile, [&](const QStringList& f, const QString& where) {
        bool ok = false;
        const int cid = f.value(0).toInt(&ok);
        // f.value(0) gives an empty string on a missing field, which fails toInt; the row needs
        // exactly two fields, a numeric id in 11..17 and a non-blank name.
        if (f.size() != 2 || !ok || cid < 11 || cid > 17 || f[1].trimmed().isEmpty())
            throw EDrillSourceError(where + QStringLiteral("expected an id from 11 to 17 and a name"));
        for (const auto& c : source.Classes) {
            if (c->CID == cid)
                throw EDrillSourceError(where + QStringLiteral("classification %1 is given twice").arg(cid));
        }
        auto c = std::make_unique<TDClass>();
        c->CID = cid;
        c->Name = f[1].trimmed();
        source.Classes.push_back(std::move(c));
    });
    // The error names the classifications file without a line, since a missing id belongs to no
    // row.
    auto classOf = [&](qint32 cid) -> TDClass& {
        for (const auto& c : source.Classes) {
            if (c->CID == cid)
                return *c;
        }
        throw EDrillSourceError(QStringLiteral("%1: classification %2 is missing").arg(classificationsFile).arg(cid));
    };
    // Called only for its throw: any of the seven ids that is absent stops the read before
    // exercises are parsed.
    for (qint32 cid = 11; cid <= 17; ++cid)
        classOf(cid);

    QSet<QString> names;
    ReadLines(exercisesFile, [&](const QStringList& f, const QString& where) {
        // split keeps empty fields, so empty trailing cells still count toward the 10 columns.
        if (f.size() != kDrillSourceColumns)
            throw EDrillSourceError(where + QStringLiteral("expected %1 columns, found %2").arg(kDrillSourceColumns).arg(f.size()));
        auto d = std::make_unique<TDrill>();
        d->Name = f[0].trimmed();
        if (d->Name.isEmpty())
            throw EDrillSourceError(where + QStringLiteral("the exercise has no name"));
        // Duplicates are found on the squeezed form; the name stored on the exercise keeps its own
        // case and spacing.
        if (names.contains(Squeezed(d->Name)))
            throw EDrillSourceError(where + QStringLiteral("\"%1\" repeats the name of another exercise").arg(d->Name));
        names.insert(Squeezed(d->Name));
        d->ShorterName = f[1].trimmed();
        d->Muscles = f[2].trimmed();
        d->Equipment = f[3].trimmed();
        d->TOM = f[4].trimmed();
        d->DrillTDM = MeasureOf(f[5].trimmed(), where);
        // Unlike the other cells, the sides cell is compared untrimmed, so " both" is rejected.
        if (f[6] != u"both" && f[6] != u"one")
            throw EDrillSourceError(where + QStringLiteral("sides must be \"both\" or \"one\""));
        d->Lat = f[6] == u"one" ? tlUnilateral : tlBilateral;
        d->UD1 = f[7].trimmed();
        d->UD2 = f[8].trimmed();
        d->Instructions = f[9].trimmed();
        // Each class's value list gains the pieces of this exercise's cell that it does not hold
        // yet, in first-use order; classes 16 and 17 are only checked for presence and get no
        // values here.
        for (const qint32 cid : {11, 12, 13, 14, 15}) {
            TDClass& c = classOf(cid);
            for (const QString& value : d->ClassValue(cid)->split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
                if (!c.SubS.contains(value))
                    c.SubS << value;
            }
        }
        source.Drills.push_back(std::move(d));
    });
    // A file of only comments and blank lines is rejected as well.
    if (source.Drills.empty())
        throw EDrillSourceError(QStringLiteral("%1: the file holds no exercises").arg(exercisesFile));
    return source;
}
