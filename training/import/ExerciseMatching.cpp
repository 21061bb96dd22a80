/*
 * Matches the exercise names of imported workouts to the active exercise dictionary.
 * ReadExerciseMap turns the person's CSV into lower-case names mapped to exercise IDs.
 * MatchExercises then tries each distinct file name against that map, the remembered map, the
 * exact dictionary name and the normalised name, in that order. Names still unmatched are
 * collected with a measure from MeasureOfExercise, and AddNewExercises must run afterwards to save
 * them and put their IDs into Drills.
 */
#include "training/import/ExerciseMatching.h"

#include "shell/CsvRecords.h"

#include <QRegularExpression>

#include <algorithm>
#include <set>

namespace {

// Words that name the equipment or the common variant rather than the movement.
const QStringList kEquipmentWords = {
    QStringLiteral("barbell"),    QStringLiteral("dumbbell"), QStringLiteral("dumbbells"), QStringLiteral("kettlebell"),
    QStringLiteral("machine"),    QStringLiteral("cable"),    QStringLiteral("smith"),     QStringLiteral("band"),
    QStringLiteral("bodyweight"), QStringLiteral("ez"),       QStringLiteral("bar"),       QStringLiteral("back"),
};

// Both names are trimmed and compared ignoring case; the first matching active drill wins.
const TDrill* DrillNamed(const QString& name)
{
    for (const auto& d : ActiveDrills()) {
        if (d->Name.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return d.get();
    }
    return nullptr;
}

} // namespace

// The file's name must match exactly, case included. A weight on any set wins, then reps, then
// distance (distance and time when any set has seconds), else time. For example, sets with only
// distance and seconds give tdmDistanceTime, and a name with no sets gives tdmTime.
TDM MeasureOfExercise(const std::vector<TFileWorkout>& workouts, const QString& name)
{
    bool weight = false, reps = false, distance = false, time = false;
    for (const TFileWorkout& w : workouts) {
        for (const TFileSet& s : w.Sets) {
            if (s.Exercise != name)
                continue;
            weight |= s.Weight >= 0;
            reps |= s.Reps >= 0;
            distance |= s.Distance >= 0;
            time |= s.Seconds >= 0;
        }
    }
    if (weight)
        return tdmWeight;
    if (reps)
        return tdmReps;
    if (distance)
        return time ? tdmDistanceTime : tdmDistance;
    return tdmTime;
}

QString NormalisedExerciseName(const QString& name)
{
    QString text = name.toLower();
    // The equipment written in brackets: "Squat (Barbell)".
    static const QRegularExpression brackets(QStringLiteral("[(\\[]([^)\\]]*)[)\\]]"));
    text.replace(brackets, QStringLiteral(" \\1 "));
    // After lower-casing, any run of characters other than a-z and 0-9 separates words.
    const QStringList words = text.split(QRegularExpression(QStringLiteral("[^a-z0-9]+")), Qt::SkipEmptyParts);
    QStringList kept;
    for (QString word : words) {
        if (kEquipmentWords.contains(word))
            continue;
        // A word longer than two characters that ends in "s" but not "ss" loses the "s": "curls"
        // gives "curl", while "press" is kept.
        if (word.size() > 2 && word.endsWith(u's') && !word.endsWith(QLatin1String("ss")))
            word.chop(1);
        kept << word;
    }
    // A name made only of such words ("Bar") is its own.
    return kept.isEmpty() ? words.join(QString()) : kept.join(QString());
}

TExerciseMap ReadExerciseMap(const QString& text)
{
    TExerciseMap map;
    const TCsvRecords csv = ReadCsvRecords(text);
    for (std::size_t i = 0; i < csv.Records.size(); ++i) {
        const TCsvRecord& record = csv.Records[i];
        // Column 0 holds the source name and column 1 the dictionary name.
        const TDrill* drill = DrillNamed(record.Cell(1));
        // Only the first record may be skipped as a header. After it, an unknown dictionary name
        // or an empty source name stops reading with Error set, and the map keeps the entries read
        // so far.
        if (!drill && i == 0)
            continue; // a header
        if (record.Cell(0).isEmpty() || !drill) {
            map.Error = QStringLiteral("line %1: \"%2\" is not an exercise of the dictionary")
                            .arg(record.Line)
                            .arg(record.Cell(1));
            return map;
        }
        // Keys are lower-case so that lookups ignore case. When a source name repeats, the last
        // line's exercise is kept.
        map.Drills[record.Cell(0).toLower()] = drill->DID;
    }
    return map;
}

TExerciseMatching MatchExercises(const std::vector<TFileWorkout>& workouts, const TExerciseMap& map,
                                 const std::map<QString, qint32>& remembered)
{
    // If two active exercises normalise to the same name, emplace keeps the first one.
    std::map<QString, qint32> normalised;
    std::set<qint32> active;
    for (const auto& d : ActiveDrills()) {
        normalised.emplace(NormalisedExerciseName(d->Name), d->DID);
        active.insert(d->DID);
    }
    TExerciseMatching matching;
    for (const TFileWorkout& w : workouts) {
        for (const TFileSet& s : w.Sets) {
            const QString& name = s.Exercise;
            // Each distinct name is handled only at its first set, so Names and New follow the
            // file's order.
            if (matching.Drills.count(name) || std::any_of(matching.New.begin(), matching.New.end(),
                                                           [&](const TNewExercise& n) { return n.Name == name; }))
                continue;
            // What the person mapped, now or before, is their word and wins; then the
            // dictionary's own names.
            const auto mapped = map.Drills.find(name.toLower());
            const auto before = remembered.find(name.toLower());
            TMatchKind how = TMatchKind::New;
            if (mapped != map.Drills.end()) {
                matching.Drills[name] = mapped->second;
                how = TMatchKind::Mapped;
            } else if (before != remembered.end() && active.count(before->second)) {
                matching.Drills[name] = before->second;
                how = TMatchKind::Remembered;
            } else if (const TDrill* drill = DrillNamed(name)) {
                matching.Drills[name] = drill->DID;
                how = TMatchKind::Exact;
            } else if (const auto it = normalised.find(NormalisedExerciseName(name)); it != normalised.end()) {
                matching.Drills[name] = it->second;
                how = TMatchKind::Normalised;
            } else {
                // A new name gets no entry in Drills until AddNewExercises saves it.
                matching.New.push_back({name, MeasureOfExercise(workouts, name)});
            }
            // Every distinct name is recorded here, new names included with How New.
            matching.Names.push_back({name, how});
        }
    }
    return matching;
}

void AddNewExercises(TExerciseMatching& matching)
{
    for (const TNewExercise& n : matching.New) {
        auto drill = std::make_unique<TDrill>();
        drill->Name = n.Name;
        drill->DrillTDM = n.Measure;
        // The DID is read right after SaveDrill and entered into Drills under the file's name.
        SaveDrill(*drill);
        matching.Drills[n.Name] = drill->DID;
        ActiveDrills().push_back(std::move(drill));
    }
    // The dictionary is sorted once, after all the new exercises have been added.
    SortDrills();
}
