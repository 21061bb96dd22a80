/*
 * Reads single diary cells (format names, ISO dates, clock times) and finds the nutrient columns
 * of a caption row. TNutrientColumns is built once from the captions: the energy column first,
 * then for each known nutrient the first caption whose name and unit fit it. Its Read then fills a
 * row's TFoodDiaryValues, turning each cell into the nutrient's own unit. Problems are gathered by
 * AddFoodProblem with the record's line and text.
 */
#include "nutrition/import/FoodDiaryCells.h"

#include "storage/DayNumber.h"

#include <QRegularExpression>
#include <QTime>

#include <cmath>

QString FoodDiaryFormatName(TFoodDiaryFormat format)
{
    switch (format) {
    case TFoodDiaryFormat::Cronometer: return QStringLiteral("cronometer");
    case TFoodDiaryFormat::MyFitnessPal: return QStringLiteral("myfitnesspal");
    case TFoodDiaryFormat::Unknown: break;
    }
    return {};
}

TFoodDiaryFormat FoodDiaryFormatNamed(const QString& name)
{
    // Unknown is not looped over, so an empty or unmatched name gives Unknown.
    for (const TFoodDiaryFormat f : {TFoodDiaryFormat::Cronometer, TFoodDiaryFormat::MyFitnessPal}) {
        if (name.compare(FoodDiaryFormatName(f), Qt::CaseInsensitive) == 0)
            return f;
    }
    return TFoodDiaryFormat::Unknown;
}

bool ReadFoodDay(const QString& cell, double& day)
{
    // Only YYYY-MM-DD; QDate then turns down days such as 2023-02-30.
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QRegularExpressionMatch m = iso.match(cell.trimmed());
    if (!m.hasMatch())
        return false;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid())
        return false;
    day = DayNumber::FromDate(date);
    return true;
}

bool ReadFoodTimeOfDay(const QString& cell, double& timeOfDay)
{
    const QString text = cell.trimmed().toLower();
    // An empty cell is accepted with -1, meaning the row has no time.
    timeOfDay = -1;
    if (text.isEmpty())
        return true;
    // The text is lower case, so "PM" matches too: "7:05 pm" gives hour 7 % 12 + 12 = 19, "12:30
    // am" hour 0, "12:00 pm" hour 12.
    static const QRegularExpression clock(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*(am|pm)?$"));
    const QRegularExpressionMatch m = clock.match(text);
    if (!m.hasMatch())
        return false;
    int hour = m.captured(1).toInt();
    const QString half = m.captured(4);
    if (!half.isEmpty()) {
        // 0 or 13 with am or pm are not clock hours.
        if (hour < 1 || hour > 12)
            return false;
        hour = hour % 12 + (half == QLatin1String("pm") ? 12 : 0);
    }
    // No seconds reads as 0; QTime turns down hour 24 or minute 60.
    const QTime time(hour, m.captured(2).toInt(), m.captured(3).toInt());
    if (!time.isValid())
        return false;
    // The fraction of a day: 19:05 is 68,700,000 ms, about 0.795.
    timeOfDay = time.msecsSinceStartOfDay() / 86400000.0;
    return true;
}

namespace {

enum class TUnit { Kcal, Gram, Milligram };

struct TNutrientName {
    QStringList Names; // without unit, lower case
    TUnit Unit;
};

// Index 0 is the energy; the rest in the order of NutrientField.
const std::vector<TNutrientName>& Nutrients()
{
    // The order must match NutrientField's switch; names are lower case because captions are
    // lowered before matching.
    static const std::vector<TNutrientName> nutrients = {
        {{}, TUnit::Kcal},
        {{QStringLiteral("protein")}, TUnit::Gram},
        {{QStringLiteral("fat"), QStringLiteral("total fat")}, TUnit::Gram},
        {{QStringLiteral("carbs"), QStringLiteral("carbohydrates"), QStringLiteral("carbohydrate")}, TUnit::Gram},
        {{QStringLiteral("alcohol")}, TUnit::Gram},
        {{QStringLiteral("fiber"), QStringLiteral("fibre")}, TUnit::Gram},
        {{QStringLiteral("sugars"), QStringLiteral("sugar")}, TUnit::Gram},
        {{QStringLiteral("calcium")}, TUnit::Milligram},
        {{QStringLiteral("potassium")}, TUnit::Milligram},
        {{QStringLiteral("sodium")}, TUnit::Milligram},
        {{QStringLiteral("saturated"), QStringLiteral("saturated fat")}, TUnit::Gram},
        {{QStringLiteral("cholesterol")}, TUnit::Milligram},
    };
    return nutrients;
}

double& NutrientField(TFoodDiaryValues& v, int nutrient)
{
    switch (nutrient) {
    case 0: return v.Energy;
    case 1: return v.Protein;
    case 2: return v.Fat;
    case 3: return v.Carbs;
    case 4: return v.Alcohol;
    case 5: return v.Fibre;
    case 6: return v.EN[ENSugars];
    case 7: return v.EN[ENCalcium];
    case 8: return v.EN[ENPotassium];
    case 9: return v.EN[ENSodium];
    case 10: return v.EN[ENSaturatedFats];
    // Covers index 11 and anything past it.
    default: return v.EN[ENCholesterol];
    }
}

// The factor from the caption's unit to the nutrient's; 0 when the unit is not one of its kind.
double UnitFactor(const QString& unit, TUnit to)
{
    // A caption without a unit is taken as already in the nutrient's unit.
    if (unit.isEmpty())
        return 1;
    if (to == TUnit::Kcal)
        return unit == QLatin1String("kcal") ? 1 : unit == QLatin1String("kj") ? 1 / 4.184 : 0;
    const double grams = unit == QLatin1String("g")                                    ? 1
                         : unit == QLatin1String("mg")                                 ? 1e-3
                         : unit == QLatin1String("µg") || unit == QLatin1String("mcg") ? 1e-6
                                                                                       : 0;
    // The factor in grams, times 1000 for milligram nutrients: "sodium (g)" gives 1000, "protein
    // (mg)" 0.001, and "fiber (kcal)" 0 so that caption does not match.
    return to == TUnit::Gram ? grams : grams * 1000;
}

} // namespace

TNutrientColumns::TNutrientColumns(const QStringList& captions, const QStringList& energyNames) : m_captions(captions)
{
    // A lazy name and the last parenthesized part: "energy (kcal)" gives "energy" and "kcal".
    static const QRegularExpression withUnit(QStringLiteral("^(.*?)\\s*\\(([^()]*)\\)$"));
    m_energy = CsvFirstColumnNamed(captions, energyNames);
    if (m_energy < 0)
        return;
    const QRegularExpressionMatch energyUnit = withUnit.match(captions[m_energy].trimmed());
    m_columns.push_back(
        {m_energy, UnitFactor(energyUnit.hasMatch() ? energyUnit.captured(2).toLower() : QString(), TUnit::Kcal), 0});
    // An energy column with an unknown unit is still used, read as kcal.
    if (m_columns.front().Factor == 0)
        m_columns.front().Factor = 1;
    for (std::size_t n = 1; n < Nutrients().size(); ++n) {
        // The first fitting caption wins: "Saturated (g)" lowers to "saturated" in grams, factor
        // 1, nutrient 10.
        for (int i = 0; i < captions.size(); ++i) {
            const QString caption = captions[i].trimmed().toLower();
            const QRegularExpressionMatch m = withUnit.match(caption);
            const QString name = m.hasMatch() ? m.captured(1) : caption;
            const double factor = UnitFactor(m.hasMatch() ? m.captured(2) : QString(), Nutrients()[n].Unit);
            if (factor > 0 && Nutrients()[n].Names.contains(name)) {
                m_columns.push_back({i, factor, int(n)});
                break;
            }
        }
    }
}

QString TNutrientColumns::Read(const TCsvRecord& record, TFoodDiaryValues& values) const
{
    for (const TColumn& c : m_columns) {
        bool ok = true;
        // A cell with no value while ok stays true counts as 0 below.
        const std::optional<double> value = ReadCsvDecimal(record.Cell(c.Column), ok);
        // Stops at the first bad cell; fields set from earlier columns stay in values.
        if (!ok)
            return QStringLiteral("%1 \"%2\" is not a number")
                .arg(m_captions[c.Column].trimmed(), record.Cell(c.Column));
        NutrientField(values, c.Nutrient) = value.value_or(0) * c.Factor;
    }
    return {};
}

void AddFoodProblem(TFoodDiaryFile& file, const TCsvRecord& record, const QString& reason)
{
    file.Problems.push_back({record.Line, record.Text, reason});
}
