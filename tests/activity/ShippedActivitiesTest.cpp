// The activity list that comes with the program: its readable source and the SAA.DAT the build
// makes of it.
#include "activity/ActivitySearch.h"
#include "activity/ActivitySource.h"
#include "activity/SportsDB.h"
#include "nutrition/NameCase.h"
#include "activity/ActivityText.h"
#include "shell/Configurator.h"
#include "storage/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Collects every .tsv file in the folder named by BRELVANE_ACTIVITY_SOURCES. They are sorted by
// name, so the source list reads in the same order on every run.
QStringList SourceFiles()
{
    const QDir folder(QStringLiteral(BRELVANE_ACTIVITY_SOURCES));
    QStringList files;
    // QDir::Files keeps out subfolders, and the *.tsv filter keeps out any other file lying in the
    // folder.
    for (const QString& name : folder.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name))
        files << folder.filePath(name);
    return files;
}

} // namespace

// Checks each source entry: the MET value must lie in [0.9, 23], the default period in [1, 1440]
// minutes, and the name must have no surrounding blanks. No two names may be equal once
// upper-cased.
TEST(ShippedActivities, EnoughSoundActivitiesEachFoundByItsFirstWord)
{
    const TSportList list = ReadActivitySourceFiles(SourceFiles());
    EXPECT_GE(list.size(), 500u);
    QSet<QString> names;
    for (const auto& sport : list) {
        EXPECT_GE(sport->METValue, 0.9) << sport->Activity.toStdString();
        EXPECT_LE(sport->METValue, 23) << sport->Activity.toStdString();
        EXPECT_GE(sport->DefaultPeriod, 1) << sport->Activity.toStdString();
        EXPECT_LE(sport->DefaultPeriod, 1440) << sport->Activity.toStdString();
        EXPECT_EQ(sport->Activity, sport->Activity.trimmed());
        names.insert(UpperCaseText(sport->Activity));
    }
    // The set holds upper-cased names. Two entries that differ only in case therefore leave it
    // smaller than the list, and this check fails.
    EXPECT_EQ(std::size_t(names.size()), list.size()) << "duplicate names";

    // Searching for the first word of a name finds that activity, as stored and as the metric
    // screens show it.
    for (const TMetricSystem system : {msUS_Imperial, msMetric}) {
        // Both unit systems are tried because under metric MetricActivityText rewrites mph and
        // pounds. The first word must still be found in the rewritten text.
        AppConfigurator().SetMetricSystem(system);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const QString name = MetricActivityText(list[i]->Activity);
            // section(u' ', 0, 0) keeps the text before the first space. For "running, 6 mph" it
            // gives "running,", comma included.
            const QString first = name.section(u' ', 0, 0);
            // The filter sees the same converted names as the query, so index i must be among the
            // matches it returns.
            const TActivityMatches matches = FilterActivities(
                first, int(list.size()), [&list](int index) { return MetricActivityText(list[std::size_t(index)]->Activity); });
            EXPECT_NE(std::find(matches.Indexes.begin(), matches.Indexes.end(), int(i)), matches.Indexes.end())
                << name.toStdString();
        }
    }
    // AppConfigurator() hands out one shared configurator, so the unit system is set back to
    // metric at the end of the test.
    AppConfigurator().SetMetricSystem(msMetric);
}

TEST(ShippedActivities, BuiltDictionaryHoldsTheWholeSource)
{
    const TSportList source = ReadActivitySourceFiles(SourceFiles());
    // The built SAA.DAT is copied into a temporary folder. LoadActivities then reads the copy and
    // never touches the file under BRELVANE_BUILD_DATA.
    const QString built = QStringLiteral(BRELVANE_BUILD_DATA) + QStringLiteral("/SAA.DAT");
    ASSERT_TRUE(QFile::exists(built)) << built.toStdString();
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::copy(built, QDir(folder.path()).filePath(QStringLiteral("SAA.DAT"))));
    LoadActivities(folder.path());
    // An equal count shows that the build dropped and added nothing. The loop below checks that
    // the loaded list is in ascending order when case is ignored.
    ASSERT_EQ(ActivityList().size(), source.size());
    for (std::size_t i = 1; i < ActivityList().size(); ++i)
        EXPECT_LE(UpperCaseText(ActivityList()[i - 1]->Activity), UpperCaseText(ActivityList()[i]->Activity));
    // Empties the global dictionary so it holds nothing for the next test.
    FreeActivities();
}

// Each case writes a one-file source with a single flaw. Reading it must throw EBrelvaneError, and
// the message must hold both the case's phrase and "list.tsv:". The last case also shows that a
// comment line and a blank line are skipped, and that a duplicate name is found when case is
// ignored.
TEST(ShippedActivities, SourceFaultsNameTheLine)
{
    QTemporaryDir folder;
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"Rowing\t7\n", "three tab-separated fields"},
        {"\t7\t30\n", "no name"},
        {"Rowing\t0.5\t30\n", "MET"},
        {"Rowing\t24\t30\n", "MET"},
        {"Rowing\t7\t0\n", "duration"},
        {"Rowing\t7\t1441\n", "duration"},
        {"Rowing\t7\t30\n# note\n\nROWING\t8\t30\n", "already given"},
    };
    for (const auto& c : cases) {
        // Every case reuses the same list.tsv. Truncate drops the text left by the previous case.
        const QString path = QDir(folder.path()).filePath(QStringLiteral("list.tsv"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.text);
        file.close();
        try {
            ReadActivitySourceFiles({path});
            // Reaching this line means the flawed text was accepted without an error.
            ADD_FAILURE() << c.text;
        } catch (const EBrelvaneError& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.says))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QStringLiteral("list.tsv:"))) << e.Message().toStdString();
        }
    }
}
