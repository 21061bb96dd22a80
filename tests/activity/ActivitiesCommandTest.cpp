// brelvane-data activities: the activity list's text sources into SAA.DAT, and clear refusals.
#include "DataToolRun.h"

#include "activity/SportsDB.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QString Write(const QTemporaryDir& folder, const QString& name, const QByteArray& text)
{
    // The bytes are written as given, so line endings and comment lines reach the tool unchanged.
    const QString path = folder.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text);
    return path;
}

} // namespace

TEST(ActivitiesCommand, BuildsTheDictionarySortedFromEverySource)
{
    QTemporaryDir folder;
    // The sources are named out of file-name order and use a comment line and CRLF endings.
    const QString second = Write(folder, QStringLiteral("2.tsv"), "# winter\r\nskiing, general\t7\t120\r\n");
    const QString first = Write(folder, QStringLiteral("1.tsv"), "Rowing machine\t7.0\t20\nArchery\t4.3\t60\n");
    // The "out" folder does not exist yet, so the run must make it.
    const QString output = folder.filePath(QStringLiteral("out/SAA.DAT"));
    const ToolRun run = RunDataTool(QStringLiteral("activities"), {QStringLiteral("--output"), output, second, first});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("3 activities")));
    // The dictionary is read back from the written file and must hold the lines of both sources,
    // sorted by activity name.
    const TSportList list = ReadActivitiesFile(output);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->Activity, QStringLiteral("Archery"));
    EXPECT_EQ(list[1]->Activity, QStringLiteral("Rowing machine"));
    EXPECT_EQ(list[2]->Activity, QStringLiteral("skiing, general"));
    // The third column becomes the default period.
    EXPECT_EQ(list[2]->DefaultPeriod, 120);
}

TEST(ActivitiesCommand, RefusesBadSourcesAndWritesNothing)
{
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("SAA.DAT"));
    const QString good = Write(folder, QStringLiteral("good.tsv"), "Rowing\t7\t20\n");
    const QString bad = Write(folder, QStringLiteral("bad.tsv"), "Yoga\t2.5\t60\n\nrowing\t8\t30\n");
    ToolRun run = RunDataTool(QStringLiteral("activities"), {QStringLiteral("--output"), output, good, bad});
    EXPECT_EQ(run.exitCode, 1);
    // Sources are read in file-name order: the later line is the one refused, naming the earlier.
    EXPECT_TRUE(run.err.contains(QStringLiteral("good.tsv:1: \"Rowing\" is already given at"))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("bad.tsv:3"))) << run.err.toStdString();
    // A refused run leaves no output file.
    EXPECT_FALSE(QFile::exists(output));

    // A source holding only a comment gives no activities, which is refused as well.
    const QString empty = Write(folder, QStringLiteral("empty.tsv"), "# nothing yet\n");
    run = RunDataTool(QStringLiteral("activities"), {QStringLiteral("--output"), output, empty});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("no activities")));
    // Without --output the run is a usage error, with exit code 2.
    run = RunDataTool(QStringLiteral("activities"), {good});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("usage:")));
    EXPECT_FALSE(QFile::exists(output));
}
