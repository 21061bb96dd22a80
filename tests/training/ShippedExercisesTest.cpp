/*
 * Checks the exercise dictionary that the data tool builds from the shipped source lists, and
 * checks that the source reader refuses bad rows. The first test runs the tool into the fixture
 * folder and loads the result. It then checks counts, measurements, name uniqueness, a few known
 * entries, and that every classification value an exercise uses is offered. The second test writes
 * small source files, reads them directly, and expects either one good exercise or an error naming
 * the fault. It then runs the tool on a bad pair and expects it to fail without writing anything.
 */
#include "TrainFixture.h"

#include "training/DrillSource.h"

#include "DataToolRun.h"

#include <QDir>
#include <QFile>
#include <QSet>

namespace {

// The folder of shipped sources comes from a compile definition, so the test reads the same files
// the build packs.
const QString kSources = QStringLiteral(BRELVANE_EXERCISE_SOURCES);

using ShippedExercises = TrainFixture;

TEST_F(ShippedExercises, TheBuiltDictionaryHoldsTheWholeListWithSensibleMeasurements)
{
    const QString output = QDir(folder.path()).filePath(QStringLiteral("GDDB.DAT"));
    // The tool takes the output file after --output and the source folder last; a non-zero exit
    // fails here with its error text.
    const ToolRun run = RunDataTool(QStringLiteral("exercises"), {QStringLiteral("--output"), output, kSources});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    LoadDrillDictionary(folder.path());

    // The shipped list holds at least 300 exercises and none are deleted. Each exercise needs a
    // measurement, an id of 21 or more and target muscles, and at least 100 must carry
    // instructions.
    EXPECT_GE(ActiveDrills().size(), 300u);
    EXPECT_TRUE(DeletedDrills().empty());
    int instructed = 0;
    QSet<QString> names;
    for (const auto& d : ActiveDrills()) {
        EXPECT_NE(d->DrillTDM, tdmNone) << d->Name.toStdString();
        EXPECT_GE(d->DID, 21);
        EXPECT_FALSE(d->Muscles.isEmpty()) << d->Name.toStdString();
        instructed += d->Instructions.isEmpty() ? 0 : 1;
        // Names count as equal when they differ only in case or spaces, so "Bench Press" and
        // "benchpress" would collide.
        const QString key = d->Name.toLower().remove(u' ');
        EXPECT_FALSE(names.contains(key)) << d->Name.toStdString();
        names.insert(key);
    }
    EXPECT_GE(instructed, 100);

    struct Case {
        const char* name;
        TDM tdm;
        TLat lat;
        const char* equipment;
    };
    // A few fixed exercises pin down how the source columns map to measurement, sides and
    // equipment.
    const Case cases[] = {{"Barbell Deadlift", tdmWeight, tlBilateral, "Barbell"},
                          {"One-Arm Dumbbell Row", tdmWeight, tlUnilateral, "Dumbbell"},
                          {"Pullups", tdmReps, tlBilateral, "Body weight"},
                          {"Plank", tdmTime, tlBilateral, "Body weight"},
                          {"Running, Treadmill", tdmDistanceTime, tlBilateral, "Machine"}};
    for (const Case& c : cases) {
        const auto it = std::find_if(ActiveDrills().begin(), ActiveDrills().end(),
                                     [&](const auto& d) { return d->Name == QString::fromUtf8(c.name); });
        ASSERT_NE(it, ActiveDrills().end()) << c.name;
        EXPECT_EQ((*it)->DrillTDM, c.tdm) << c.name;
        EXPECT_EQ((*it)->Lat, c.lat) << c.name;
        EXPECT_EQ((*it)->Equipment, QString::fromUtf8(c.equipment)) << c.name;
    }
    // Every value an exercise uses is offered by its classification.
    for (const auto& d : ActiveDrills()) {
        // Classifications 11 to 15 hold comma-separated values per exercise. Each value, split on
        // ", " with empty pieces dropped, must be one of that classification's offered SubS.
        for (const qint32 cid : {11, 12, 13, 14, 15}) {
            const QStringList offered = FindDClass(cid)->SubS;
            for (const QString& v : d->ClassValue(cid)->split(QStringLiteral(", "), Qt::SkipEmptyParts))
                EXPECT_TRUE(offered.contains(v)) << d->Name.toStdString() << ": " << v.toStdString();
        }
    }
    EXPECT_EQ(FindDClass(14)->Name, "Level");
    EXPECT_EQ(FindDClass(11)->Name, "Target Muscles");
}

TEST_F(ShippedExercises, BadSourceRowsAreRefusedWithTheirLine)
{
    const QString classes = QDir(folder.path()).filePath(QStringLiteral("classifications.tsv"));
    const QString list = QDir(folder.path()).filePath(QStringLiteral("exercises.tsv"));
    auto write = [](const QString& file, const QByteArray& text) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    };
    // Each classification line is an id and a name, and ids 11 to 17 must all be present.
    const QByteArray allClasses = "11\tA\n12\tB\n13\tC\n14\tD\n15\tE\n16\tF\n17\tG\n";
    // A good exercise row has exactly ten tab-separated columns, some of them empty.
    const QByteArray good = "Squat\t\tQuadriceps\tBarbell\tCompound\tweight\tboth\tBeginner\tStrength\t\n";
    struct Case {
        QByteArray classes;
        QByteArray exercises;
        const char* message; // a part of the error; empty when the sources are good
    };
    // Comment and blank lines are skipped. An unknown measurement such as "lifted", a short row, a
    // name that repeats another after case and trailing spaces are ignored, an unknown side value,
    // an empty list, a missing classification 17 and an extra classification 19 are each refused.
    // Where the line is known, the message names the file and line.
    const Case cases[] = {
        {allClasses, "# comment\n\n" + good, ""},
        {allClasses, good + "Curl\t\tBiceps\tDumbbell\t\tlifted\tboth\t\t\t\n", "exercises.tsv:2: \"lifted\""},
        {allClasses, good + "Curl\t\tBiceps\n", "exercises.tsv:2: expected 10 columns"},
        {allClasses, good + "squat \t\tQuads\t\t\treps\tboth\t\t\t\n", "repeats the name"},
        {allClasses, good + "Curl\t\tBiceps\t\t\treps\tleft\t\t\t\n", "sides"},
        {allClasses, "", "holds no exercises"},
        {"11\tA\n12\tB\n13\tC\n14\tD\n15\tE\n16\tF\n", good, "classification 17 is missing"},
        {allClasses + "19\tH\n", good, "classifications.tsv:8:"},
    };
    for (const Case& c : cases) {
        write(classes, c.classes);
        write(list, c.exercises);
        // A successful read must come from a case with an empty message. It yields the single
        // exercise, and the first classification offers just the muscle value that exercise uses.
        // A thrown error must have a non-empty expected part that its message contains.
        try {
            const TDrillSource source = ReadDrillSourceFiles(classes, list);
            EXPECT_STREQ(c.message, "") << c.exercises.constData();
            EXPECT_EQ(source.Drills.size(), 1u);
            EXPECT_EQ(source.Classes[0]->SubS, QStringList({"Quadriceps"}));
        } catch (const EDrillSourceError& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.message)) && *c.message)
                << e.Message().toStdString() << " / " << c.message;
        }
    }
    // The tool reports the failure and writes nothing.
    write(classes, allClasses);
    // The second row has only three columns, so the tool must stop at it.
    write(list, good + "Curl\t\tBiceps\n");
    const QString output = QDir(folder.path()).filePath(QStringLiteral("out/GDDB.DAT"));
    // The output goes into a subfolder; it must not exist after the failure, so nothing was
    // written.
    const ToolRun run = RunDataTool(QStringLiteral("exercises"), {QStringLiteral("--output"), output, folder.path()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("expected 10 columns"))) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(output));
}

} // namespace
