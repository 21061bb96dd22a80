/*
 * Holds the parsing the format readers share: cells for counts, durations, dates, units and a
 * set's measures. Each reports failure through `ok` or a returned reason instead of throwing.
 * TWorkoutGathering groups a reader's rows into workouts, and the file's format names live here
 * too. Durations and ISO dates are scanned by small cursor helpers that advance a position only
 * past what matched. A reader calls ReadSet for each row, AddProblem on a reason, Workout for each
 * good set and Finish once at the end.
 */
#include "training/import/WorkoutFileCells.h"

#include "storage/DayNumber.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>

int TWorkoutFile::SetCount() const
{
    int sets = 0;
    for (const TFileWorkout& w : Workouts)
        sets += int(w.Sets.size());
    return sets;
}

// Unknown gives an empty name; WorkoutFormatNamed matches these names ignoring case and gives
// Unknown for any other.
QString WorkoutFormatName(TWorkoutFormat format)
{
    switch (format) {
    case TWorkoutFormat::Strong: return QStringLiteral("strong");
    case TWorkoutFormat::Hevy: return QStringLiteral("hevy");
    case TWorkoutFormat::FitNotes: return QStringLiteral("fitnotes");
    case TWorkoutFormat::Unknown: break;
    }
    return {};
}

TWorkoutFormat WorkoutFormatNamed(const QString& name)
{
    for (const TWorkoutFormat f : {TWorkoutFormat::Strong, TWorkoutFormat::Hevy, TWorkoutFormat::FitNotes}) {
        if (name.compare(WorkoutFormatName(f), Qt::CaseInsensitive) == 0)
            return f;
    }
    return TWorkoutFormat::Unknown;
}

std::optional<int> ReadCountCell(const QString& cell, bool& ok)
{
    // An empty or unreadable cell returns here with ok as ReadCsvDecimal left it.
    const std::optional<double> value = ReadCsvDecimal(cell, ok);
    if (!value)
        return std::nullopt;
    // Whole values up to 100000 only: "10.0" gives 10, while "10.5" sets ok to false.
    if (*value != std::floor(*value) || *value > 100000) {
        ok = false;
        return std::nullopt;
    }
    return int(*value);
}

namespace {

// Patterns read by hand rather than by regular expressions: an import reads them in every one
// of tens of thousands of rows. `at` moves past what was read.

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// One or more digits (at most `most`), as a number (0 when it does not fit, as QString::toInt
// gives it).
std::optional<int> Digits(QStringView text, qsizetype& at, qsizetype most = 1 << 20)
{
    // Stops at `most` digits, so a fixed-width field such as a year does not run into what
    // follows; `at` is left alone when no digit is found.
    qsizetype end = at;
    while (end < text.size() && end - at < most && IsDigit(text[end]))
        ++end;
    if (end == at)
        return std::nullopt;
    const int value = text.sliced(at, end - at).toInt();
    at = end;
    return value;
}

void SkipSpaces(QStringView text, qsizetype& at)
{
    // Only ASCII white space is skipped.
    while (at < text.size() && text[at].isSpace() && text[at].unicode() < 128)
        ++at;
}

bool Letter(QStringView text, qsizetype& at, char16_t letter)
{
    // The text's character is lower-cased, so callers pass lower-case letters and match either
    // case.
    if (at >= text.size() || text[at].toLower() != QChar(letter))
        return false;
    ++at;
    return true;
}

bool AllDigits(QStringView text, qsizetype least, qsizetype most)
{
    return text.size() >= least && text.size() <= most && std::all_of(text.begin(), text.end(), IsDigit);
}

// "[h:]m:ss", m of one or two digits.
std::optional<int> ClockSeconds(QStringView text)
{
    if (!text.contains(u':'))
        return std::nullopt;
    const QList<QStringView> parts = text.split(u':');
    // Minutes take one or two digits and seconds exactly two, with any number of hour digits:
    // "2:30" is 150, "1:05:00" is 3900, and "1:5" is rejected.
    if (parts.size() == 2 && AllDigits(parts[0], 1, 2) && AllDigits(parts[1], 2, 2))
        return parts[0].toInt() * 60 + parts[1].toInt();
    if (parts.size() == 3 && AllDigits(parts[0], 1, text.size()) && AllDigits(parts[1], 1, 2) &&
        AllDigits(parts[2], 2, 2))
        return parts[0].toInt() * 3600 + parts[1].toInt() * 60 + parts[2].toInt();
    return std::nullopt;
}

// "[N h] [N m|min] [N s]", spaces anywhere between, at least one of them.
std::optional<int> WordSeconds(QStringView text)
{
    qsizetype at = 0;
    int hours = 0, minutes = 0, seconds = 0;
    bool any = false;
    // Each part commits `at` only when its digits are followed by its unit letter, so a bare
    // number leaves `any` false and the text is rejected here.
    const auto part = [&](int& value, auto unit) {
        qsizetype from = at;
        const std::optional<int> number = Digits(text, from);
        if (!number)
            return;
        SkipSpaces(text, from);
        if (!unit(from))
            return;
        value = *number;
        at = from;
        any = true;
    };
    // Parts are tried only in the order h, m, s: "1h 5m" gives 3900, while "5s 1h" fails.
    part(hours, [&](qsizetype& from) { return Letter(text, from, u'h'); });
    SkipSpaces(text, at);
    part(minutes, [&](qsizetype& from) {
        if (!Letter(text, from, u'm'))
            return false;
        qsizetype in = from;
        // "min" is taken only when both letters follow the "m"; otherwise only the "m" is
        // consumed, so "5mi" leaves "i" unread and fails.
        if (Letter(text, in, u'i') && Letter(text, in, u'n'))
            from = in;
        return true;
    });
    SkipSpaces(text, at);
    part(seconds, [&](qsizetype& from) { return Letter(text, from, u's'); });
    if (!any || at != text.size())
        return std::nullopt;
    return hours * 3600 + minutes * 60 + seconds;
}

} // namespace

std::optional<int> ReadSecondsCell(const QString& cell, bool& ok)
{
    const QStringView text = QStringView(cell).trimmed();
    // ok is set before anything else, so an empty cell means no duration rather than an error.
    ok = true;
    if (text.isEmpty())
        return std::nullopt;
    if (const std::optional<int> seconds = ClockSeconds(text))
        return seconds;
    if (const std::optional<int> seconds = WordSeconds(text))
        return seconds;
    // Last comes a plain number of seconds, rounded: "12.6" gives 13.
    const std::optional<double> seconds = ReadCsvDecimal(text, ok);
    if (!seconds)
        return std::nullopt;
    return int(std::lround(*seconds));
}

bool ReadDateTimeCell(const QString& cell, double& day, double& timeOfDay, const QString& format)
{
    const QStringView text = QStringView(cell).trimmed();
    if (!format.isEmpty()) {
        // The C locale makes month names in `format` read in English whatever the system language
        // is.
        const QDateTime moment = QLocale::c().toDateTime(text.toString(), format);
        if (!moment.isValid())
            return false;
        day = DayNumber::FromDate(moment.date());
        // The time is stored as a fraction of a day: 07:30 is 27000000 / 86400000 = 0.3125.
        timeOfDay = moment.time().msecsSinceStartOfDay() / 86400000.0;
        return true;
    }
    // yyyy-MM-dd, then "T" or a space and H:mm or H:mm:ss.
    qsizetype at = 0;
    // Reads exactly `digits` digits, then the `after` character unless it is 0.
    const auto fixed = [&](qsizetype digits, char16_t after) -> std::optional<int> {
        const qsizetype start = at;
        const std::optional<int> value = Digits(text, at, digits);
        if (!value || at - start != digits || (after && (at >= text.size() || text[at] != after)))
            return std::nullopt;
        if (after)
            ++at;
        return value;
    };
    const std::optional<int> year = fixed(4, u'-'), month = year ? fixed(2, u'-') : std::nullopt,
                             dayOfMonth = month ? fixed(2, 0) : std::nullopt;
    if (!dayOfMonth)
        return false;
    // Validity is checked only after the time has been read, so "2024-02-30" fails at the end.
    const QDate date(*year, *month, *dayOfMonth);
    QTime time;
    if (at < text.size()) {
        if (text[at] != u'T' && text[at] != u' ')
            return false;
        ++at;
        const qsizetype hourStart = at;
        // The hour takes one or two digits, so "7:30" and "07:30" both read; minutes and seconds
        // take exactly two.
        const std::optional<int> hour = Digits(text, at, 2);
        if (!hour || at >= text.size() || text[at] != u':' || at - hourStart < 1)
            return false;
        ++at;
        const std::optional<int> minute = fixed(2, 0);
        std::optional<int> second = 0;
        if (minute && at < text.size()) {
            if (text[at] != u':')
                return false;
            ++at;
            second = fixed(2, 0);
        }
        if (!minute || !second || at != text.size())
            return false;
        time = QTime(*hour, *minute, *second);
        if (!time.isValid())
            return false;
    }
    if (!date.isValid())
        return false;
    day = DayNumber::FromDate(date);
    // A date without a time gives timeOfDay -1, the file's mark for none.
    timeOfDay = time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : -1;
    return true;
}

std::optional<TDistType> ReadDistanceUnit(const QString& cell)
{
    static const std::vector<std::pair<QStringList, TDistType>> units = {
        {{QStringLiteral("km"), QStringLiteral("kms"), QStringLiteral("kilometers"), QStringLiteral("kilometres")},
         tdtKM},
        {{QStringLiteral("m"), QStringLiteral("meters"), QStringLiteral("metres")}, tdtMeters},
        {{QStringLiteral("mi"), QStringLiteral("mile"), QStringLiteral("miles")}, tdtMiles},
        {{QStringLiteral("ft"), QStringLiteral("feet")}, tdtFeet},
        {{QStringLiteral("yd"), QStringLiteral("yds"), QStringLiteral("yards")}, tdtYards},
    };
    // Names are matched whole, after trimming and ignoring case; a plain "m" is meters, and miles
    // need "mi" or longer.
    const QString text = cell.trimmed().toLower();
    for (const auto& [names, unit] : units) {
        if (names.contains(text))
            return unit;
    }
    return std::nullopt;
}

std::optional<TWeightType> ReadWeightUnit(const QString& cell)
{
    const QString text = cell.trimmed().toLower();
    if (text == QLatin1String("kg") || text == QLatin1String("kgs"))
        return tdtKG;
    if (text == QLatin1String("lb") || text == QLatin1String("lbs"))
        return tdtLBS;
    return std::nullopt;
}

QString ReadSet(const TCsvRecord& record, int exerciseColumn, std::optional<TSetKind> kind, const QString& kindText,
                const QString& kindName, const TSetCells& cells, TFileSet& set)
{
    // Line and exercise are stored first, then the checks run in order (exercise, kind, cells) and
    // the first failing one is returned.
    set.Line = record.Line;
    set.Exercise = record.Cell(exerciseColumn);
    if (set.Exercise.isEmpty())
        return QStringLiteral("the row names no exercise");
    if (!kind)
        return QStringLiteral("\"%1\" is not a %2").arg(kindText, kindName);
    set.Kind = *kind;
    return ReadSetCells(cells, set);
}

void AddRpeNote(TFileSet& set, const QString& rpe)
{
    if (!rpe.isEmpty())
        set.Notes = (set.Notes + QStringLiteral(" RPE ") + rpe).trimmed();
}

QString ReadSetCells(const TSetCells& cells, TFileSet& set)
{
    // All four cells are read before any field is stored, so a bad cell leaves the set's measures
    // untouched.
    bool ok = true;
    const std::optional<double> weight = ReadCsvDecimal(cells.Weight, ok);
    if (!ok)
        return QStringLiteral("\"%1\" is not a weight").arg(cells.Weight);
    const std::optional<int> reps = ReadCountCell(cells.Reps, ok);
    if (!ok)
        return QStringLiteral("\"%1\" is not a number of repetitions").arg(cells.Reps);
    const std::optional<double> distance = ReadCsvDecimal(cells.Distance, ok);
    if (!ok)
        return QStringLiteral("\"%1\" is not a distance").arg(cells.Distance);
    const std::optional<int> seconds = ReadSecondsCell(cells.Seconds, ok);
    if (!ok)
        return QStringLiteral("\"%1\" is not a duration").arg(cells.Seconds);
    // Zero or negative counts as absent: weight "0" with reps "12" gives Weight -1 and Reps 12.
    set.Weight = weight.value_or(0) > 0 ? *weight : -1;
    set.Reps = reps.value_or(0) > 0 ? *reps : -1;
    set.Distance = distance.value_or(0) > 0 ? *distance : -1;
    set.Seconds = seconds.value_or(0) > 0 ? *seconds : -1;
    if (set.Weight < 0 && set.Reps < 0 && set.Distance < 0 && set.Seconds < 0)
        return QStringLiteral("the set holds no weight, repetitions, distance or time");
    return {};
}

TFileWorkout& TWorkoutGathering::Workout(const QString& key, const TFileWorkout& header)
{
    // A file holds a workout's rows one after another: most rows are of the previous row's.
    if (m_last && *m_last == key)
        return m_file.Workouts[m_lastIndex];
    // The index holds a workout's position in Workouts. A key met again after other keys finds its
    // old workout, and `header` is ignored. m_last points at the map's own key, which stays valid
    // until the map is cleared.
    const auto [it, added] = m_index.emplace(key, m_file.Workouts.size());
    if (added)
        m_file.Workouts.push_back(header);
    m_last = &it->first;
    m_lastIndex = it->second;
    return m_file.Workouts[it->second];
}

void TWorkoutGathering::Finish()
{
    // The sort is stable, so workouts with the same day and time keep file order; an untimed
    // workout (-1) sorts before the timed ones of its day.
    std::stable_sort(m_file.Workouts.begin(), m_file.Workouts.end(), [](const TFileWorkout& a, const TFileWorkout& b) {
        return std::tie(a.Day, a.TimeOfDay) < std::tie(b.Day, b.TimeOfDay);
    });
    // The stored positions no longer match the sorted vector, so the index and the last key are
    // dropped.
    m_index.clear();
    m_last = nullptr;
}

void AddProblem(TWorkoutFile& file, const TCsvRecord& record, const QString& reason)
{
    file.Problems.push_back({record.Line, record.Text, reason});
}
