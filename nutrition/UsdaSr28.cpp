// The USDA SR28 ASCII tables: '^'-separated fields, text fields wrapped in '~' (an empty
// text field may be empty instead of "~~"), Latin-1 text, CRLF line ends.
#include "FoodSource.h"
#include "FoodSourceText.h"

#include <QDir>
#include <QHash>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

struct Field {
    QByteArrayView bytes;
    // The bytes are already without their '~' wrap; Latin-1 gives every byte a character, and the
    // trim drops padding.
    QString Text() const { return QString::fromLatin1(bytes.data(), bytes.size()).trimmed(); }
};

class TableReader {
public:
    // m_file is declared before m_bytes, so it is set first and the path exists when ReadWholeFile
    // is called.
    TableReader(const QString& folder, const char* name)
        : m_file(QDir(folder).filePath(QString::fromLatin1(name))), m_bytes(ReadWholeFile(m_file))
    {
    }

    // Visits the rows that are not blank, each split into at least minFields fields.
    template <typename Visit>
    void ForEachRow(int minFields, Visit visit)
    {
        // Reused from row to row to keep its capacity; its views point into m_bytes, which
        // outlives every visit.
        std::vector<Field> fields;
        ForEachLine(m_bytes, [&](QByteArrayView line, int number) {
            // Kept so that Fail, called by the visitor and by Number too, names the row being
            // read.
            m_line = number;
            if (line.trimmed().isEmpty())
                return;
            fields.clear();
            // Each '^' ends a field and the last runs to the line end: "~0100~^~Dairy~" gives
            // "0100" and "Dairy", "a^^b" three fields with an empty middle, and a trailing '^' an
            // empty last field.
            for (qsizetype start = 0;;) {
                const qsizetype caret = line.indexOf('^', start);
                QByteArrayView f = line.sliced(start, (caret < 0 ? line.size() : caret) - start);
                // Only a field that both starts and ends with '~' is unwrapped, so "~~" becomes
                // empty and a lone "~" stays as it is.
                if (f.size() >= 2 && f.front() == '~' && f.back() == '~')
                    f = f.sliced(1, f.size() - 2);
                fields.push_back({f});
                if (caret < 0)
                    break;
                start = caret + 1;
            }
            // More fields than minFields pass; each visitor indexes only below its minFields.
            if (int(fields.size()) < minFields)
                Fail(QStringLiteral("expected at least %1 '^'-separated fields, found %2")
                         .arg(minFields)
                         .arg(fields.size()));
            visit(fields);
        });
    }

    // A number field; an empty one reads as fallback.
    double Number(const Field& field, const char* what, double fallback = 0) const
    {
        // " 2.50 " trims to "2.50" and reads 2.5; a field that is only blanks gives the fallback.
        const QByteArrayView text = field.bytes.trimmed();
        if (text.isEmpty())
            return fallback;
        double value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars takes no leading '+' and ignores the locale; trailing text such as "1.5g"
        // fails on end, and "inf" or "nan" fail on isfinite.
        if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0)
            Fail(QStringLiteral("%1 \"%2\" is not a non-negative number")
                     .arg(QLatin1String(what), QString::fromLatin1(text.data(), text.size())));
        return value;
    }

    [[noreturn]] void Fail(const QString& what) const
    {
        throw EFoodSourceError(QStringLiteral("%1:%2: %3").arg(m_file).arg(m_line).arg(what));
    }

private:
    QString m_file;
    QByteArray m_bytes;
    int m_line = 0;
};

// Where each nutrient number of NUT_DATA goes.
void SetNutrient(TFoodItem& food, int number, double value)
{
    // Numbers not listed are ignored; a second row for the same food and number overwrites the
    // first.
    switch (number) {
    case 208: food.Energy = value; break;
    case 203: food.Proteins = value; break;
    case 204: food.Fats = value; break;
    case 205: food.Carbs = value; break;
    case 221: food.Alcohol = value; break;
    case 291: food.Fiber = value; break;
    case 269: food.EN[ENSugars] = value; break;
    case 301: food.EN[ENCalcium] = value; break;
    case 306: food.EN[ENPotassium] = value; break;
    case 307: food.EN[ENSodium] = value; break;
    case 606: food.EN[ENSaturatedFats] = value; break;
    case 601: food.EN[ENCholesterol] = value; break;
    default: break;
    }
}

int NutrientNumber(QByteArrayView text)
{
    int number = 0;
    const QByteArrayView t = text.trimmed();
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), number);
    // -1 for text that is not wholly an integer, such as "208a" or an empty field.
    return ec == std::errc() && end == t.data() + t.size() ? number : -1;
}

struct Measure {
    double sequence;
    TWeightItem item;
};

} // namespace

// Four tables are read in turn, each whole in memory, and each later one refers to the one before
// by its codes: groups, foods, nutrient values, weights.
TFoodCategories ReadUsdaSr28(const QString& folder)
{
    TFoodCategories groups;
    // A group's position in groups, which stay in place because groups only grows until the final
    // erase.
    QHash<QByteArray, std::size_t> groupIndex;
    TableReader groupTable(folder, "FD_GROUP.txt");
    groupTable.ForEachRow(2, [&](const std::vector<Field>& f) {
        const QByteArray code = f[0].bytes.trimmed().toByteArray();
        if (code.isEmpty() || groupIndex.contains(code))
            groupTable.Fail(QStringLiteral("missing or repeated food group code"));
        groupIndex.insert(code, groups.size());
        groups.push_back(std::make_unique<TFoodList>(f[1].Text()));
    });

    // Foods stay in their group lists; the index finds them by NDB number.
    QHash<QByteArray, TFoodItem*> foods;
    TableReader foodTable(folder, "FOOD_DES.txt");
    foodTable.ForEachRow(3, [&](const std::vector<Field>& f) {
        const QByteArray number = f[0].bytes.trimmed().toByteArray();
        if (number.isEmpty() || foods.contains(number))
            foodTable.Fail(QStringLiteral("missing or repeated food number"));
        const auto group = groupIndex.constFind(f[1].bytes.trimmed().toByteArray());
        if (group == groupIndex.constEnd())
            foodTable.Fail(QStringLiteral("unknown food group"));
        auto food = std::make_unique<TFoodItem>(f[2].Text());
        if (food->Name.isEmpty())
            foodTable.Fail(QStringLiteral("the food has no description"));
        // The pointer stays good after the move below, since only ownership moves into FList.
        foods.insert(number, food.get());
        groups[*group]->FList.push_back(std::move(food));
    });

    // Gives the food of an NDB number, or throws through the given table so the error names that
    // table's line.
    const auto findFood = [&](TableReader& table, const Field& f) {
        const auto food = foods.constFind(f.bytes.trimmed().toByteArray());
        if (food == foods.constEnd())
            table.Fail(QStringLiteral("unknown food number"));
        return *food;
    };

    TableReader nutrientTable(folder, "NUT_DATA.txt");
    nutrientTable.ForEachRow(3, [&](const std::vector<Field>& f) {
        TFoodItem* food = findFood(nutrientTable, f[0]);
        const int number = NutrientNumber(f[1].bytes);
        if (number < 0)
            nutrientTable.Fail(QStringLiteral("the nutrient number is not a number"));
        SetNutrient(*food, number, nutrientTable.Number(f[2], "the nutrient value"));
    });

    // Measures gather per food first because WEIGHT rows need not come in sequence order.
    QHash<TFoodItem*, std::vector<Measure>> measures;
    TableReader weightTable(folder, "WEIGHT.txt");
    weightTable.ForEachRow(5, [&](const std::vector<Field>& f) {
        TFoodItem* food = findFood(weightTable, f[0]);
        const double amount = weightTable.Number(f[2], "the amount");
        const double grams = weightTable.Number(f[4], "the gram weight");
        const QString description = f[3].Text();
        if (amount <= 0 || grams <= 0 || description.isEmpty())
            weightTable.Fail(QStringLiteral("a measure needs a description, a positive amount and positive grams"));
        // An empty sequence field reads as 0 and so sorts first.
        measures[food].push_back({weightTable.Number(f[1], "the sequence number"), {description, amount, grams}});
    });
    for (auto it = measures.begin(); it != measures.end(); ++it) {
        // stable_sort keeps file order among rows with equal sequence numbers.
        std::stable_sort(it->begin(), it->end(), [](const Measure& a, const Measure& b) { return a.sequence < b.sequence; });
        for (Measure& m : *it)
            it.key()->Weights.push_back(std::move(m.item));
    }

    // Done after all lookups: erasing shifts positions that groupIndex holds.
    std::erase_if(groups, [](const auto& g) { return g->FList.empty(); });
    return groups;
}
