/*
 * Streams a tab-separated product export line by line and turns each product line into a food
 * item, counting why the other lines are dropped. Read first maps header names to column
 * positions. For each later line it calls the caller's beforeLine hook, splits the line into
 * cells, and runs ReadProduct, which filters by country, name, energy and repeated code before
 * building a food and handing it to keep with its group. Only the codes kept so far grow with the
 * file. The second ReadOpenFoodFacts gathers the kept foods into group lists and orders them as
 * PackagedFoodGroups does.
 */
#include "OpenFoodFacts.h"

#include "FoodSource.h"
#include "PackagedFoodGroups.h"
#include "TextLineStream.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <map>
#include <cmath>
#include <optional>
#include <unordered_set>
#include <vector>

namespace {

// Dividing kJ by 4.184 gives kcal: 1674 kJ is about 400.1 kcal.
constexpr double kKilojoulesPerKcal = 4.184;
// Sodium is salt divided by 2.5: 1.25 g of salt per 100 g gives 0.5 g, stored as 500 mg.
constexpr double kSaltPerSodium = 2.5;
constexpr double kMgPerGram = 1000;
// The export gives alcohol as % by volume: 100 ml of a drink of 1 % hold 1 ml of ethanol, which
// weighs 0.789 g; a drink is taken to weigh what water does (beer and wine within a few %).
constexpr double kAlcoholGramsPerVolumePercent = 0.789;

// The columns read, in groups, and their names in the same order.
// clang-format off
enum Column {
    // These are positions in kColumnNames and m_index, so both lists must keep the same order.
    // kColumns counts the columns.
    kCode, kProductName, kBrands,
    kCountriesTags, kCountriesEn, kCountries,
    kCategoriesTags, kCategoriesEn, kCategories,
    kServingQuantity, kServingSize,
    kEnergyKcal, kEnergyKj, kEnergy,
    kFat, kSaturatedFat, kCarbohydrates, kSugars, kFiber, kProteins, kSalt, kSodium,
    kCalcium, kPotassium, kCholesterol, kAlcohol,
    kColumns
};

constexpr const char* kColumnNames[kColumns] = {
    "code", "product_name", "brands",
    "countries_tags", "countries_en", "countries",
    "categories_tags", "categories_en", "categories",
    "serving_quantity", "serving_size",
    "energy-kcal_100g", "energy-kj_100g", "energy_100g",
    "fat_100g", "saturated-fat_100g", "carbohydrates_100g", "sugars_100g", "fiber_100g", "proteins_100g",
    "salt_100g", "sodium_100g",
    "calcium_100g", "potassium_100g", "cholesterol_100g", "alcohol_100g",
};
// clang-format on

// A number cell: empty, not a usable number, or its value.
struct Cell {
    // Empty and Bad are kept apart so that Energy can tell a missing energy (NoEnergy) from an
    // unusable one (UnreadableEnergy).
    enum State { Empty, Bad, Number } state = Empty;
    double value = 0;
};

Cell NumberCell(QByteArrayView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return {};
    double value = 0;
    // from_chars reads "." decimals in any locale and must consume the whole trimmed cell. "12,5",
    // "12 g", "+3" and negative, infinite or NaN values are all Bad.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0)
        return {Cell::Bad};
    return {Cell::Number, value};
}

// "en:united-kingdom", "United Kingdom" and " united_kingdom" all read "united kingdom".
QString CountryKey(QStringView text)
{
    text = text.trimmed();
    if (text.size() > 3 && text[2] == u':')
        text = text.sliced(3);
    // The text is case-folded, "-" and "_" become spaces, and simplified() trims and collapses
    // runs of spaces.
    QString key = text.toString().toCaseFolded();
    key.replace(u'-', u' ').replace(u'_', u' ');
    return key.simplified();
}

// The grams of a serving written as "30 g", "1 bar (45 g)" or "45g": the last number followed
// by "g"; 0 when there is none.
double ServingGramsFromText(QByteArrayView text)
{
    // Each number start is parsed and kept when a "g" not followed by a letter comes next, with
    // spaces allowed between, so a later gram amount overrides an earlier one. In "1 bar (45 g)",
    // 1 is followed by "bar" and skipped, while 45 is followed by "g)" and taken. "5 glasses"
    // gives 0.
    double grams = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Digits inside a number or after its "." are not number starts, so "2.5g" is read once,
        // as 2.5, and not again as 5.
        if (!(text[i] >= '0' && text[i] <= '9') ||
            (i > 0 && ((text[i - 1] >= '0' && text[i - 1] <= '9') || text[i - 1] == '.')))
            continue;
        double value = 0;
        const auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), value);
        if (ec != std::errc())
            continue;
        const char* p = end;
        while (p != text.data() + text.size() && *p == ' ')
            ++p;
        const bool gramUnit = p != text.data() + text.size() && (*p == 'g' || *p == 'G') &&
                              (p + 1 == text.data() + text.size() || !std::isalpha(static_cast<unsigned char>(p[1])));
        if (gramUnit && value > 0)
            grams = value;
    }
    return grams;
}

// The barcodes kept so far, about 8 bytes each: a sorted list, and the latest ones in a small
// hash set that is merged into it when it fills. An export of the whole world keeps millions of
// products, and a hash set of them all took five times that.
class BarcodeSet {
public:
    // False when the barcode was there already.
    bool Insert(quint64 gtin)
    {
        // A barcode is new only when neither the sorted list nor the recent set holds it. No value
        // is in both, since Insert refuses what either holds and Merge moves each value once.
        if (std::binary_search(m_sorted.begin(), m_sorted.end(), gtin) || !m_recent.insert(gtin).second)
            return false;
        if (m_recent.size() >= kRecent)
            Merge();
        return true;
    }

private:
    static constexpr std::size_t kRecent = std::size_t(1) << 16;

    void Merge()
    {
        std::vector<quint64> recent(m_recent.begin(), m_recent.end());
        m_recent.clear();
        std::sort(recent.begin(), recent.end());
        // Both runs are sorted, so inplace_merge leaves one sorted list. With 1,000,000 kept and
        // 65,536 merged, a list that must grow gets a capacity of 1,331,920.
        const std::size_t old = m_sorted.size();
        // Grown by a quarter, not doubled: the list is most of what a large build holds.
        if (m_sorted.capacity() < old + recent.size())
            m_sorted.reserve((old + recent.size()) * 5 / 4);
        m_sorted.insert(m_sorted.end(), recent.begin(), recent.end());
        std::inplace_merge(m_sorted.begin(), m_sorted.begin() + std::ptrdiff_t(old), m_sorted.end());
    }

    std::vector<quint64> m_sorted;
    std::unordered_set<quint64> m_recent;
};

class ExportReader {
public:
    // keep and beforeLine are held by reference and must outlive Read. The country is keyed once,
    // here.
    ExportReader(const QString& fileName, const QString& country, const TKeepProduct& keep,
                 const TBeforeLine& beforeLine)
        : m_fileName(fileName),
          m_lines(fileName),
          m_country(CountryKey(country)),
          m_keep(keep),
          m_beforeLine(beforeLine)
    {
    }

    // beforeLine also runs before the read that finds the end. Blank lines are skipped without
    // being counted, and every other line counts in Products before any filter is applied.
    TOpenFoodFactsCounts Read()
    {
        ReadHeader();
        QByteArrayView line;
        for (;;) {
            if (m_beforeLine)
                m_beforeLine();
            if (!m_lines.Next(line))
                break;
            if (line.trimmed().isEmpty())
                continue;
            ++m_counts.Products;
            Split(line);
            ReadProduct();
        }
        return m_counts;
    }

private:
    void ReadHeader()
    {
        QByteArrayView line;
        if (!m_lines.Next(line))
            Refuse(QStringLiteral("is empty"));
        // -1 marks a column missing from the header. When a name repeats, its first position is
        // kept.
        m_index.fill(-1);
        Split(line);
        for (qsizetype i = 0; i < qsizetype(m_cells.size()); ++i) {
            for (int c = 0; c < kColumns; ++c) {
                if (m_index[c] < 0 && m_cells[std::size_t(i)].trimmed() == QByteArrayView(kColumnNames[c]))
                    m_index[c] = i;
            }
        }
        // The header is refused unless code, product_name and at least one energy column are
        // present.
        if (m_index[kCode] < 0 || m_index[kProductName] < 0 ||
            (m_index[kEnergyKcal] < 0 && m_index[kEnergyKj] < 0 && m_index[kEnergy] < 0))
            Refuse(QStringLiteral("is not a food-facts product export: its first line names no \"code\", "
                                  "\"product_name\" and energy columns"));
    }

    [[noreturn]] void Refuse(const QString& why) const
    {
        throw EFoodSourceError(m_fileName + QStringLiteral(": ") + why);
    }

    // Always gives at least one cell: "a\t\tb" gives "a", "" and "b", and a trailing tab gives an
    // empty last cell. The cells are views of line, so they hold only until the next line is read.
    void Split(QByteArrayView line)
    {
        m_cells.clear();
        for (qsizetype start = 0;;) {
            const qsizetype tab = line.indexOf('\t', start);
            m_cells.push_back(line.sliced(start, (tab < 0 ? line.size() : tab) - start));
            if (tab < 0)
                break;
            start = tab + 1;
        }
    }

    // The cell of a column; empty when the file has no such column or the line is short.
    QByteArrayView Get(Column c) const
    {
        const qsizetype i = m_index[c];
        return i >= 0 && i < qsizetype(m_cells.size()) ? m_cells[std::size_t(i)] : QByteArrayView();
    }

    QString Text(Column c) const { return QString::fromUtf8(Get(c)).trimmed(); }

    double Grams(Column c) const
    {
        const Cell cell = NumberCell(Get(c));
        return cell.state == Cell::Number ? cell.value : 0;
    }

    bool SoldInCountry() const
    {
        if (m_country.isEmpty())
            return true;
        // Any entry of any of the three lists can match: "en:france,en:germany" keeps a product
        // for the country "Germany".
        for (const Column c : {kCountriesTags, kCountriesEn, kCountries}) {
            const QString list = Text(c);
            for (const QStringView country : QStringView(list).split(u','))
                if (CountryKey(country) == m_country)
                    return true;
        }
        return false;
    }

    // kcal per 100 g: the kcal column, else kJ from either kJ column.
    std::optional<double> Energy()
    {
        bool present = false;
        // Columns are tried in order. One with no usable number, or with more than
        // kMaxKcalPer100g, passes to the next: a kcal cell "abc" with a kJ cell of 1674 gives
        // 400.1 kcal. The product counts as NoEnergy only when all three cells are empty.
        for (const Column c : {kEnergyKcal, kEnergyKj, kEnergy}) {
            const Cell cell = NumberCell(Get(c));
            present = present || cell.state != Cell::Empty;
            const double kcal = c == kEnergyKcal ? cell.value : cell.value / kKilojoulesPerKcal;
            if (cell.state == Cell::Number && kcal <= kMaxKcalPer100g)
                return kcal;
        }
        ++(present ? m_counts.UnreadableEnergy : m_counts.NoEnergy);
        return std::nullopt;
    }

    QString FoodName() const
    {
        const QString product = Text(kProductName).simplified();
        const QString brands = Text(kBrands);
        // Only the first of the comma-separated brands is used, and it is left out when the
        // product name already contains it in any case. "Oat Bar" with "Acme, Other" gives "Oat
        // Bar (Acme)", while "Acme Oat Bar" stays as it is.
        const QString brand = brands.section(u',', 0, 0).trimmed();
        if (brand.isEmpty() || product.contains(brand, Qt::CaseInsensitive))
            return product;
        return QStringLiteral("%1 (%2)").arg(product, brand);
    }

    // True when the product is new: its barcode (or, for a code that is not one, the code
    // itself) was not kept before.
    bool FirstOfItsCode(const TBarcode& barcode)
    {
        if (!barcode.IsEmpty())
            return m_barcodes.Insert(barcode.Gtin());
        const QByteArray code = Get(kCode).trimmed().toByteArray();
        // A product with no code at all counts as new, so such products are never taken for
        // repeats.
        if (code.isEmpty())
            return true;
        if (m_otherCodes.contains(code))
            return false;
        m_otherCodes.insert(code);
        return true;
    }

    // The checks run in this order, and a product is counted under the first one that fails. The
    // code is recorded only after the name and energy have passed, so a line dropped earlier does
    // not block a later line with the same barcode.
    void ReadProduct()
    {
        if (!SoldInCountry()) {
            ++m_counts.OtherCountry;
            return;
        }
        if (Text(kProductName).isEmpty()) {
            ++m_counts.NoName;
            return;
        }
        const std::optional<double> energy = Energy();
        if (!energy)
            return;
        const TBarcode barcode = TBarcode::FromText(Get(kCode));
        if (!FirstOfItsCode(barcode)) {
            ++m_counts.RepeatedBarcode;
            return;
        }
        auto food = std::make_unique<TFoodItem>(FoodName());
        food->Barcode = barcode;
        food->Energy = *energy;
        food->Fats = Grams(kFat);
        food->Carbs = Grams(kCarbohydrates);
        food->Fiber = Grams(kFiber);
        food->Proteins = Grams(kProteins);
        food->EN[ENSugars] = Grams(kSugars);
        food->EN[ENSaturatedFats] = Grams(kSaturatedFat);
        const Cell sodium = NumberCell(Get(kSodium));
        food->EN[ENSodium] = (sodium.state == Cell::Number ? sodium.value : Grams(kSalt) / kSaltPerSodium) * kMgPerGram;
        food->EN[ENCalcium] = Grams(kCalcium) * kMgPerGram;
        food->EN[ENPotassium] = Grams(kPotassium) * kMgPerGram;
        food->EN[ENCholesterol] = Grams(kCholesterol) * kMgPerGram;
        // 5 % by volume gives 3.945 g of alcohol per 100 g.
        food->Alcohol = Grams(kAlcohol) * kAlcoholGramsPerVolumePercent;
        double serving = Grams(kServingQuantity);
        // A missing or zero serving_quantity falls back to the serving_size text. When neither
        // gives grams, no measure is added.
        if (serving <= 0)
            serving = ServingGramsFromText(Get(kServingSize));
        if (serving > 0)
            food->Weights.emplace_back(QStringLiteral("serving"), 1, serving);

        ++m_counts.Kept;
        if (barcode.IsEmpty())
            ++m_counts.KeptWithoutBarcode;
        m_keep(Group(), std::move(food));
    }

    QString Group() const
    {
        // The first of the three category columns that is not blank decides the group.
        QByteArrayView categories = Get(kCategoriesTags);
        if (categories.trimmed().isEmpty())
            categories = Get(kCategoriesEn);
        if (categories.trimmed().isEmpty())
            categories = Get(kCategories);
        return PackagedFoodGroup(categories);
    }

    QString m_fileName;
    TextLineStream m_lines;
    QString m_country;
    std::array<qsizetype, kColumns> m_index{};
    std::vector<QByteArrayView> m_cells;
    BarcodeSet m_barcodes;
    QSet<QByteArray> m_otherCodes;
    const TKeepProduct& m_keep;
    const TBeforeLine& m_beforeLine;
    TOpenFoodFactsCounts m_counts;
};

} // namespace

TOpenFoodFactsCounts ReadOpenFoodFacts(const QString& fileName, const QString& country, const TKeepProduct& keep,
                                       const TBeforeLine& beforeLine)
{
    return ExportReader(fileName, country, keep, beforeLine).Read();
}

TOpenFoodFactsProducts ReadOpenFoodFacts(const QString& fileName, const QString& country)
{
    std::map<QString, std::unique_ptr<TFoodList>> groups;
    TOpenFoodFactsProducts products;
    products.Counts = ReadOpenFoodFacts(fileName, country, [&](const QString& name, std::unique_ptr<TFoodItem> food) {
        auto& group = groups[name];
        if (!group)
            group = std::make_unique<TFoodList>(name);
        group->FList.push_back(std::move(food));
    });
    // Each group PackagedFoodGroup can return is in PackagedFoodGroups, so no kept food is lost
    // here. Groups without products are left out.
    for (const QString& group : PackagedFoodGroups()) {
        auto found = groups.find(group);
        if (found != groups.end())
            products.Categories.push_back(std::move(found->second));
    }
    return products;
}
