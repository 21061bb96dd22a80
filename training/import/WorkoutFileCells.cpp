#include "training/import/WorkoutFileCells.h"

#include "storage/DayNumber.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

int TWorkoutFile::SetCount() const
{
    int sets = 0;
    for (const TFileWorkout& w : Workouts)
        sets += int(w.Sets.size());
    return sets;
}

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
    const std::optional<double> value = ReadCsvDecimal(cell, ok);
    if (!value)
        return std::nullopt;
    if (*value != std::floor(*value) || *value > 100000) {
        ok = false;
        return std::nullopt;
    }
    return int(*value);
}

std::optional<int> ReadSecondsCell(const QString& cell, bool& ok)
{
    const QString text = cell.trimmed().toLower();
    ok = true;
    if (text.isEmpty())
        return std::nullopt;
    static const QRegularExpression clock(QStringLiteral("^(?:(\\d+):)?(\\d{1,2}):(\\d{2})$"));
    if (const QRegularExpressionMatch m = clock.match(text); m.hasMatch()) {
        return m.captured(1).toInt() * 3600 + m.captured(2).toInt() * 60 + m.captured(3).toInt();
    }
    static const QRegularExpression words(
        QStringLiteral("^(?:(\\d+)\\s*h)?\\s*(?:(\\d+)\\s*m(?:in)?)?\\s*(?:(\\d+)\\s*s)?$"));
    static const QRegularExpression unitLetter(QStringLiteral("[hms]"));
    if (const QRegularExpressionMatch m = words.match(text); m.hasMatch() && text.contains(unitLetter)) {
        return m.captured(1).toInt() * 3600 + m.captured(2).toInt() * 60 + m.captured(3).toInt();
    }
    const std::optional<double> seconds = ReadCsvDecimal(text, ok);
    if (!seconds)
        return std::nullopt;
    return int(std::lround(*seconds));
}

bool ReadDateTimeCell(const QString& cell, double& day, double& timeOfDay, const QString& format)
{
    const QString text = cell.trimmed();
    QDateTime moment;
    if (!format.isEmpty()) {
        moment = QLocale::c().toDateTime(text, format);
    } else {
        static const QRegularExpression iso(
            QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[T ](\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
        const QRegularExpressionMatch m = iso.match(text);
        if (!m.hasMatch())
            return false;
        const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        const QTime time = m.captured(4).isEmpty()
                               ? QTime()
                               : QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        if (!date.isValid() || (!m.captured(4).isEmpty() && !time.isValid()))
            return false;
        day = DayNumber::FromDate(date);
        timeOfDay = time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : -1;
        return true;
    }
    if (!moment.isValid())
        return false;
    day = DayNumber::FromDate(moment.date());
    timeOfDay = moment.time().msecsSinceStartOfDay() / 86400000.0;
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

QString ReadSetCells(const TSetCells& cells, TFileSet& set)
{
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
    const auto [it, added] = m_index.emplace(key, m_file.Workouts.size());
    if (added)
        m_file.Workouts.push_back(header);
    return m_file.Workouts[it->second];
}

void TWorkoutGathering::Finish()
{
    std::stable_sort(m_file.Workouts.begin(), m_file.Workouts.end(), [](const TFileWorkout& a, const TFileWorkout& b) {
        return std::tie(a.Day, a.TimeOfDay) < std::tie(b.Day, b.TimeOfDay);
    });
    m_index.clear();
}

void AddProblem(TWorkoutFile& file, const TCsvRecord& record, const QString& reason)
{
    file.Problems.push_back({record.Line, record.Text, reason});
}
