// Exercise names of imported workouts found in the dictionary: the normalised names, the order of
// the person's mapping, the remembered choices, exact name and normalised name, and the
// measurement of new exercises.
#include "TrainFixture.h"

#include "training/import/ExerciseMatching.h"

namespace {

// Each group must normalise to one key. An equipment word in brackets or in front, a leading
// "Back", case, hyphens and a plural "s" are all dropped. The pairs below show that "Front" and
// "Incline" are kept.
TEST(NormalisedExerciseName, EquipmentCasePunctuationAndPluralsDoNotTellExercisesApart)
{
    const std::vector<QStringList> same = {
        {QStringLiteral("Squat (Barbell)"), QStringLiteral("Barbell Squat"), QStringLiteral("Back Squat"),
         QStringLiteral("squat"), QStringLiteral("SQUATS")},
        {QStringLiteral("Bench Press (Dumbbell)"), QStringLiteral("Dumbbell Bench Press"),
         QStringLiteral("bench-press")},
        {QStringLiteral("Pull Up"), QStringLiteral("Pull-Ups"), QStringLiteral("pullups")},
        {QStringLiteral("Lat Pulldown (Cable)"), QStringLiteral("Cable Lat Pulldown"), QStringLiteral("Lat pulldown")},
    };
    for (const QStringList& names : same) {
        for (const QString& name : names)
            EXPECT_EQ(NormalisedExerciseName(name), NormalisedExerciseName(names.front())) << name.toStdString();
    }
    const std::vector<std::pair<QString, QString>> different = {
        {QStringLiteral("Front Squat"), QStringLiteral("Squat")},
        {QStringLiteral("Incline Bench Press"), QStringLiteral("Bench Press")},
        {QStringLiteral("Leg Press"), QStringLiteral("Leg Extension")},
    };
    for (const auto& [a, b] : different)
        EXPECT_NE(NormalisedExerciseName(a), NormalisedExerciseName(b)) << a.toStdString();
}

class ExerciseMatchingTest : public TrainFixture {};

// A value of -1 means that value is absent from the set. The measurement of a new exercise is
// taken from which of weight, reps, distance and seconds are present.
TFileSet Set(const char* exercise, double weight, int reps, double distance = -1, int seconds = -1)
{
    TFileSet set;
    set.Exercise = QString::fromLatin1(exercise);
    set.Weight = weight;
    set.Reps = reps;
    set.Distance = distance;
    set.Seconds = seconds;
    return set;
}

TEST_F(ExerciseMatchingTest, MappedThenExactThenNormalisedThenNew)
{
    AddDrill(21, QStringLiteral("Squat"), tdmWeight);
    AddDrill(22, QStringLiteral("Barbell Squat"), tdmWeight);
    AddDrill(23, QStringLiteral("Run"), tdmDistanceTime);
    AddDrill(24, QStringLiteral("Push-Ups"), tdmReps);

    // The header line "source,dictionary" is not read as a pair. Dictionary names in the map are
    // found ignoring case, so "run" maps to Run (23).
    const TExerciseMap map =
        ReadExerciseMap(QStringLiteral("source,dictionary\nJog,run\n\"Squat (Barbell)\",Barbell Squat\nSquat,Run\n"));
    ASSERT_TRUE(map.Error.isEmpty()) << map.Error.toStdString();
    TFileWorkout workout;
    workout.Sets = {Set("barbell squat", 100, 5), Set("Squat (Barbell)", 100, 5), Set("Back Squat", 90, 5),
                    Set("Squat", 60, 10),
                    Set("Push Up", -1, 20),       Set("JOG", -1, -1, 5, 1800),
                    Set("Plank", -1, -1, -1, 60), Set("Sled Push", -1, -1, 40),
                    Set("Dips", -1, 12),          Set("Dips", 20, 8),
                    Set("Plank", -1, -1, -1, 90)};
    // Drills maps each source name found to a DID. New lists the names left unmatched, each with a
    // measurement guessed from its sets.
    const TExerciseMatching matching = MatchExercises({workout}, map);
    const std::map<QString, qint32> expected = {
        {QStringLiteral("barbell squat"), 22},   // exact, ignoring case
        {QStringLiteral("Squat (Barbell)"), 22}, // mapped, where the normalised name gives 21
        {QStringLiteral("Back Squat"), 21},      // normalised
        {QStringLiteral("Squat"), 23},           // mapped, although the dictionary has the name
        {QStringLiteral("Push Up"), 24},
        {QStringLiteral("JOG"), 23}, // mapped
    };
    EXPECT_EQ(matching.Drills, expected);
    std::vector<std::pair<QString, TDM>> added;
    for (const TNewExercise& n : matching.New)
        added.emplace_back(n.Name, n.Measure);
    // Plank has only seconds, so it is measured by time, and Sled Push has only a distance. Dips
    // first appears with reps only but later with a weight of 20, so it is measured by weight.
    // Each new name is listed once, in order of first appearance.
    EXPECT_EQ(added, (std::vector<std::pair<QString, TDM>>{{QStringLiteral("Plank"), tdmTime},
                                                           {QStringLiteral("Sled Push"), tdmDistance},
                                                           {QStringLiteral("Dips"), tdmWeight}}));

    const TExerciseMap wrong = ReadExerciseMap(QStringLiteral("Jog,Run\nRow,Rowing\n"));
    // Without a header line, the map's lines are counted from 1. The error names the line and the
    // dictionary name that could not be found.
    EXPECT_EQ(wrong.Error, QStringLiteral("line 2: \"Rowing\" is not an exercise of the dictionary"));
}

TEST_F(ExerciseMatchingTest, RememberedChoicesComeAfterTheMapAndBeforeTheDictionary)
{
    AddDrill(21, QStringLiteral("Squat"), tdmWeight);
    AddDrill(22, QStringLiteral("Front Squat"), tdmWeight);
    AddDrill(23, QStringLiteral("Run"), tdmDistanceTime);
    const TExerciseMap map = ReadExerciseMap(QStringLiteral("Jog,Run\n"));
    ASSERT_TRUE(map.Error.isEmpty()) << map.Error.toStdString();
    // Remembered keys are lower case, while the workout's names are matched ignoring case, as
    // "SQUAT (Barbell)" shows. A remembered DID no longer in the dictionary (99) is dropped, and
    // Plank becomes new.
    const std::map<QString, qint32> remembered = {
        {QStringLiteral("squat"), 22},           // beats the exact name
        {QStringLiteral("squat (barbell)"), 22}, // beats the normalised name
        {QStringLiteral("jog"), 21},             // loses to the map
        {QStringLiteral("plank"), 99},           // no longer in the dictionary
    };
    TFileWorkout workout;
    workout.Sets = {Set("Squat", 100, 5), Set("SQUAT (Barbell)", 100, 5), Set("Back Squat", 100, 5),
                    Set("Jog", -1, -1, 5, 1800), Set("Plank", -1, -1, -1, 60), Set("Squat", 90, 5)};
    // The precedence tested here is the map, then remembered choices, then the exact name, then
    // the normalised name, then new.
    const TExerciseMatching matching = MatchExercises({workout}, map, remembered);

    const std::vector<std::tuple<QString, TMatchKind, qint32>> expected = {
        {QStringLiteral("Squat"), TMatchKind::Remembered, 22},
        {QStringLiteral("SQUAT (Barbell)"), TMatchKind::Remembered, 22},
        {QStringLiteral("Back Squat"), TMatchKind::Normalised, 21},
        {QStringLiteral("Jog"), TMatchKind::Mapped, 23},
        {QStringLiteral("Plank"), TMatchKind::New, -1},
    };
    // Names holds each distinct exercise name once, in first-appearance order. The second "Squat"
    // set adds nothing, so six sets give five entries.
    ASSERT_EQ(matching.Names.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& [name, how, id] = expected[i];
        EXPECT_EQ(matching.Names[i].Name, name);
        EXPECT_EQ(matching.Names[i].How, how) << name.toStdString();
        const auto found = matching.Drills.find(name);
        EXPECT_EQ(found == matching.Drills.end() ? -1 : found->second, id) << name.toStdString();
    }
    ASSERT_EQ(matching.New.size(), 1u);
    EXPECT_EQ(matching.New.front().Measure, tdmTime);

    // Without the remembered choices the dictionary's own names are used.
    const TExerciseMatching plain = MatchExercises({workout}, map);
    // Without remembered choices, "Squat" finds Squat (21) by its exact name.
    EXPECT_EQ(plain.Drills.at(QStringLiteral("Squat")), 21);
    EXPECT_EQ(plain.Names.front().How, TMatchKind::Exact);
}

} // namespace
