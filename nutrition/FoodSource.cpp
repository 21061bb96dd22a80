/*
 * Reads tab-separated food source files into categories of foods. ReadFoodSourceFiles loads each
 * file whole, walks its lines with ForEachLine, decodes each line as UTF-8 and passes every
 * non-comment line to ReadSourceLine. That function checks the column count, fills nutrient values
 * through the kValueColumns table and measures through ReadMeasure, and files the food with
 * SourceCategories, which keeps categories in first-seen order. Every error is thrown through
 * LineError, so its message starts with the file and line.
 */
#include "FoodSource.h"

#include "FoodSourceText.h"

#include "storage/XMLData.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

#include <cmath>

namespace {

// The value columns after category and name, in column order, and where each one goes.
enum class Slot { Energy, Proteins, Fats, Carbs, Alcohol, Fiber, EN };
// en is an index into the food's EN values for Slot::EN and -1 otherwise.
struct ValueColumn {
    const char* name;
    Slot slot;
    int en;
};
// The entries must follow the file's column order after category and name, because ReadSourceLine
// maps them by position.
constexpr ValueColumn kValueColumns[] = {
    {"kcal", Slot::Energy, -1},          {"protein", Slot::Proteins, -1},
    {"fat", Slot::Fats, -1},             {"carbohydrate", Slot::Carbs, -1},
    {"alcohol", Slot::Alcohol, -1},      {"fibre", Slot::Fiber, -1},
    {"sugars", Slot::EN, ENSugars},      {"calcium", Slot::EN, ENCalcium},
    {"potassium", Slot::EN, ENPotassium}, {"sodium", Slot::EN, ENSodium},
    {"saturated_fat", Slot::EN, ENSaturatedFats}, {"cholesterol", Slot::EN, ENCholesterol},
};
// The three extra columns are category, name and measures.
static_assert(std::size(kValueColumns) + 3 == kFoodSourceColumns);

class LineError {
public:
    LineError(const QString& file, int line) : m_where(QStringLiteral("%1:%2: ").arg(file).arg(line)) {}
    // Because fail never returns, code after a failed check is not reached.
    [[noreturn]] void operator()(const QString& what) const { throw EFoodSourceError(m_where + what); }

private:
    QString m_where;
};

// A non-negative finite "."-decimal number.
bool ReadAmount(QStringView text, double& value)
{
    // Negative and non-finite values are rejected, while zero is accepted.
    return XMLNumbers::ReadFloat(text, value) && std::isfinite(value) && value >= 0;
}

void SetValue(TFoodItem& food, const ValueColumn& column, double value)
{
    switch (column.slot) {
    case Slot::Energy: food.Energy = value; break;
    case Slot::Proteins: food.Proteins = value; break;
    case Slot::Fats: food.Fats = value; break;
    case Slot::Carbs: food.Carbs = value; break;
    case Slot::Alcohol: food.Alcohol = value; break;
    case Slot::Fiber: food.Fiber = value; break;
    case Slot::EN: food.EN[column.en] = value; break;
    }
}

// From "2 cups chopped = 150" this reads quantity 2, description "cups chopped" and 150 grams.
TWeightItem ReadMeasure(QStringView item, const LineError& fail)
{
    const auto malformed = [&](const char* why) {
        fail(QStringLiteral("measure \"%1\": %2 (expected \"<quantity> <description> = <grams>\")")
                 .arg(item.toString(), QLatin1String(why)));
    };
    // Splitting at the last "=" lets a description contain "=": "1 a=b = 5" gives "a=b".
    const qsizetype eq = item.lastIndexOf(u'=');
    if (eq < 0)
        malformed("no \"=\"");
    const QStringView left = item.left(eq).trimmed();
    double grams = 0;
    // Unlike the nutrient values, 0 grams is rejected.
    if (!ReadAmount(item.mid(eq + 1).trimmed(), grams) || grams <= 0)
        malformed("the grams are not a positive number");
    // The first space separates the quantity from the description.
    const qsizetype space = left.indexOf(u' ');
    if (space < 0)
        malformed("no description");
    double quantity = 0;
    if (!ReadAmount(left.left(space), quantity) || quantity <= 0)
        malformed("the quantity is not a positive number");
    const QStringView description = left.mid(space + 1).trimmed();
    if (description.isEmpty())
        malformed("no description");
    return TWeightItem(description.toString(), quantity, grams);
}

class SourceCategories {
public:
    // Names are looked up exactly, so categories differing only in case stay separate.
    TFoodList& Category(const QString& name)
    {
        auto it = m_index.constFind(name);
        if (it == m_index.constEnd()) {
            it = m_index.insert(name, m_categories.size());
            m_categories.push_back(std::make_unique<TFoodList>(name));
        }
        return *m_categories[*it];
    }
    // This moves the list out, so it is called once, after all lines are read.
    TFoodCategories Take() { return std::move(m_categories); }

private:
    TFoodCategories m_categories;
    QHash<QString, std::size_t> m_index;
};

void ReadSourceLine(QStringView line, const LineError& fail, SourceCategories& categories)
{
    const QList<QStringView> cells = line.split(u'\t');
    // A trailing tab adds an empty column and fails this check.
    if (cells.size() != kFoodSourceColumns)
        fail(QStringLiteral("expected %1 tab-separated columns, found %2").arg(kFoodSourceColumns).arg(cells.size()));
    const QString category = cells[0].trimmed().toString();
    auto food = std::make_unique<TFoodItem>(cells[1].trimmed().toString());
    if (category.isEmpty() || food->Name.isEmpty())
        fail(QStringLiteral("the category and the name must not be empty"));
    for (std::size_t i = 0; i < std::size(kValueColumns); ++i) {
        const QStringView cell = cells[qsizetype(i) + 2].trimmed();
        double value = 0;
        // An empty cell leaves the value at 0.
        if (!cell.isEmpty() && !ReadAmount(cell, value))
            fail(QStringLiteral("%1 \"%2\" is not a non-negative number")
                     .arg(QLatin1String(kValueColumns[i].name), cell.toString()));
        SetValue(*food, kValueColumns[i], value);
    }
    // Items are split at ";" and empty items are skipped, so a trailing ";" is accepted.
    for (const QStringView item : cells[kFoodSourceColumns - 1].split(u';')) {
        if (!item.trimmed().isEmpty())
            food->Weights.push_back(ReadMeasure(item.trimmed(), fail));
    }
    // The food is filed only after every check on its line has passed.
    categories.Category(category).FList.push_back(std::move(food));
}

} // namespace

TFoodCategories ReadFoodSourceFiles(const QStringList& files)
{
    SourceCategories categories;
    for (const QString& fileName : files) {
        const QByteArray bytes = ReadWholeFile(fileName);
        ForEachLine(bytes, [&](QByteArrayView raw, int lineNumber) {
            const LineError fail(fileName, lineNumber);
            // A new decoder for each line keeps one line's error from carrying into the next.
            QStringDecoder utf8(QStringDecoder::Utf8);
            const QString line = utf8(raw);
            if (utf8.hasError())
                fail(QStringLiteral("the line is not valid UTF-8"));
            // Only a "#" in the very first column marks a comment.
            if (!line.startsWith(u'#') && !line.trimmed().isEmpty())
                ReadSourceLine(line, fail, categories);
        });
    }
    return categories.Take();
}
