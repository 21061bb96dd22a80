#include "FoodDatabaseReader.h"

#include "FoodDatabase.h"
#include "DatabaseFoods.h"
#include "NutrientText.h"

#include "storage/Exceptions.h"
#include "storage/XMLData.h"
#include "storage/XMLFileText.h"
#include "storage/XMLPullReader.h"

#include <QHash>
#include <QtEndian>

#include <array>
#include <deque>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Levels below the root: a category, its foods, their measures. Deeper elements are read
// over and ignored, as are the names of all elements.
constexpr qsizetype kCategoryDepth = 2;
constexpr qsizetype kFoodDepth = 3;
constexpr qsizetype kMeasureDepth = 4;

QString KeyText(std::string_view key) { return QString::fromLatin1(key.data(), qsizetype(key.size())); }

// The attributes an element of one level is read for, each found once per element in one
// pass over its attributes; the first of a key counts, as for XMLNode's lookups.
enum FoodKey { kName, kEnergy, kProteins, kFats, kCarbs, kAlcohol, kFiber, kExtended, kBarcode, kFoodKeys };
enum MeasureKey { kQuant, kDesc, kGrams, kMeasureKeys };

int FoodKeyOf(std::string_view key)
{
    if (key.size() == 1) {
        switch (key[0]) {
        case 'E': return kEnergy;
        case 'P': return kProteins;
        case 'F': return kFats;
        case 'C': return kCarbs;
        case 'A': return kAlcohol;
        case 'O': return kExtended;
        default: return -1;
        }
    }
    if (key == "name")
        return kName;
    if (key == "BC")
        return kBarcode;
    return key == "FI" ? kFiber : -1;
}

int MeasureKeyOf(std::string_view key)
{
    if (key == "mod")
        return kQuant;
    if (key == "desc")
        return kDesc;
    return key == "gr" ? kGrams : -1;
}

template <std::size_t N>
void FindAttrs(const XMLPullReader& reader, int (*keyOf)(std::string_view), std::array<const XMLRawAttr*, N>& found)
{
    found.fill(nullptr);
    for (const XMLRawAttr& a : reader.Attrs()) {
        const int key = keyOf(a.Key);
        if (key >= 0 && !found[std::size_t(key)])
            found[std::size_t(key)] = &a;
    }
}

// An unreadable barcode is no barcode: the food is still of use without it.
TBarcode ReadBarcode(const XMLRawText& value)
{
    if (!value.IsPlainAscii())
        return TBarcode::FromText(value.Decoded());
    const std::string_view bytes = value.Bytes();
    return TBarcode::FromText(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

// Measure names repeat across the database ("cup", "oz", "tbsp"): one string, and one id,
// for each. The probed table holds only hashes and indexes, small enough to stay in the cache;
// the names (views into the text being read) are looked at on a matching hash. Names that are
// not plain ASCII are rare and looked up by their decoded text.
class SharedStrings {
public:
    struct Shared {
        std::uint32_t Id;
        const QString& Text;
    };

    Shared Get(const XMLRawText& value)
    {
        if (!value.IsPlainAscii()) {
            QString text = value.Decoded();
            const auto known = m_decoded.constFind(text);
            if (known != m_decoded.constEnd())
                return {*known, m_texts[*known]};
            m_decoded.insert(text, Add(std::move(text)));
            return {std::uint32_t(m_texts.size() - 1), m_texts.back()};
        }
        const std::string_view bytes = value.Bytes();
        if (m_ascii.size() * 2 >= m_slots.size())
            Grow();
        const quint32 hash = Hash(bytes);
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i = hash & mask;
        for (; m_slots[i].Index != 0; i = (i + 1) & mask) {
            if (m_slots[i].Hash == hash) {
                const auto& [known, id] = m_ascii[m_slots[i].Index - 1];
                if (known == bytes)
                    return {id, m_texts[id]};
            }
        }
        const std::uint32_t id = Add(value.Decoded());
        m_ascii.emplace_back(bytes, id);
        m_slots[i] = {hash, quint32(m_ascii.size())};
        return {id, m_texts[id]};
    }

private:
    struct Slot {
        quint32 Hash = 0;
        quint32 Index = 0; // 1-based into m_ascii; 0: unused
    };

    std::uint32_t Add(QString text)
    {
        m_texts.push_back(std::move(text));
        return std::uint32_t(m_texts.size() - 1);
    }

    // From the length and at most sixteen bytes (the first and last eight): O(1) for any name;
    // names that differ only in their middle are told apart by comparing them.
    static quint32 Hash(std::string_view bytes)
    {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
        const std::size_t n = bytes.size();
        quint64 head = 0;
        quint64 tail = 0;
        if (n >= 8) {
            head = qFromUnaligned<quint64>(p);
            tail = qFromUnaligned<quint64>(p + n - 8);
        } else {
            for (std::size_t i = 0; i < n; ++i)
                head = head << 8 | p[i];
        }
        const quint64 h = (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ n;
        return quint32(h ^ (h >> 32));
    }

    void Grow()
    {
        std::vector<Slot> table(std::max<std::size_t>(1024, m_slots.size() * 2));
        const std::size_t mask = table.size() - 1;
        for (const Slot& s : m_slots) {
            if (s.Index == 0)
                continue;
            std::size_t i = s.Hash & mask;
            while (table[i].Index != 0)
                i = (i + 1) & mask;
            table[i] = s;
        }
        m_slots.swap(table);
    }

    std::vector<Slot> m_slots;
    std::vector<std::pair<std::string_view, std::uint32_t>> m_ascii;
    std::deque<QString> m_texts; // by id; a deque so that handed-out references stay valid
    QHash<QString, std::uint32_t> m_decoded;
};

// The attributes of the element the reader stands on, read as XMLNode's GetAttr* would read
// them. The first failure is kept rather than thrown: text that does not parse further on
// wins over it, as it does when the whole tree is read first.
class AttributeReader {
public:
    bool Failed() const { return m_failure.has_value(); }
    [[noreturn]] void ThrowFailure() const { throw *m_failure; }

    QString String(const XMLRawAttr* a, std::string_view key)
    {
        if (!a) {
            Fail(key, "is missing");
            return {};
        }
        return a->Value.Decoded();
    }

    double Number(const XMLRawAttr* a, std::string_view key)
    {
        if (!a) {
            Fail(key, "is missing");
            return 0;
        }
        double value = 0;
        const bool read = a->Value.IsPlainAscii() ? XMLNumbers::ReadFloat(a->Value.Bytes(), value)
                                                  : XMLNumbers::ReadFloat(a->Value.Decoded(), value);
        if (!read)
            Fail(key, "is not a number");
        return value;
    }

    // A divisor: a number above 0.
    double Positive(const XMLRawAttr* a, std::string_view key)
    {
        const double value = Number(a, key);
        if (a && !(value > 0))
            Fail(key, "is not above 0");
        return value;
    }

    double OptionalNumber(const XMLRawAttr* a, std::string_view key, double fallback)
    {
        return a ? Number(a, key) : fallback;
    }

    // "O": six numbers joined by ":", a missing or unreadable piece reading as 0.
    TExtendedNutrients ExtendedNutrients(const XMLRawAttr* a, std::string_view key)
    {
        if (!a) {
            Fail(key, "is missing");
            return {};
        }
        if (!a->Value.IsPlainAscii())
            return ParseExtendedNutrients(a->Value.Decoded());
        const std::string_view text = a->Value.Bytes();
        TExtendedNutrients en{};
        std::size_t start = 0;
        for (int i = 0; i < ENCount && start <= text.size(); ++i) {
            std::size_t end = text.find(':', start);
            if (end == std::string_view::npos)
                end = text.size();
            double v = 0;
            en[std::size_t(i)] = XMLNumbers::ReadFloat(text.substr(start, end - start), v) ? v : 0;
            start = end + 1;
        }
        return en;
    }

    // A measure name, or nothing when it is missing.
    std::optional<SharedStrings::Shared> SharedString(const XMLRawAttr* a, std::string_view key)
    {
        if (!a) {
            Fail(key, "is missing");
            return std::nullopt;
        }
        return m_shared.Get(a->Value);
    }

private:
    void Fail(std::string_view key, const char* what)
    {
        if (!m_failure)
            m_failure = EMissingAttribute(
                QStringLiteral("attribute \"%1\" %2").arg(KeyText(key), QLatin1String(what)));
    }

    std::optional<EMissingAttribute> m_failure;
    SharedStrings m_shared;
};

// Makes food objects: the categories and foods of TFoodCategories.
class FoodObjects {
public:
    void Category(QString name) { m_categories.push_back(std::make_unique<TFoodList>(std::move(name))); }

    void Food(const XMLRawAttr* name, const TDatabaseFoods::TValues& v, TBarcode barcode)
    {
        m_food = std::make_unique<TFoodItem>(name ? m_names.Take(name->Value) : QString());
        v.SetInto(*m_food);
        m_food->Barcode = barcode;
        m_measures.clear();
    }

    void Measure(const SharedStrings::Shared& name, double quant, double grams)
    {
        m_measures.emplace_back(name.Text, quant, grams);
    }

    void EndFood(bool addOunce)
    {
        if (addOunce)
            m_measures.emplace_back(m_ounce, 1, kGramsPerOunce);
        // Gathered first so that each food's list is allocated once, at its size.
        m_food->Weights.assign(std::make_move_iterator(m_measures.begin()), std::make_move_iterator(m_measures.end()));
        m_categories.back()->FList.push_back(std::move(m_food));
    }

    TFoodCategories Finish() { return std::move(m_categories); }

private:
    // A database holds up to hundreds of thousands of names: they are kept side by side.
    XMLStringPool m_names;
    const QString m_ounce = kOunceMeasureName.toString();
    TFoodCategories m_categories;
    std::unique_ptr<TFoodItem> m_food;
    TWeightList m_measures;
};

// Fills the compact database foods.
class CompactFoods {
public:
    CompactFoods() : m_foods(std::make_shared<TDatabaseFoods>()) {}

    void Category(QString name) { m_foods->AddCategory(std::move(name)); }

    void Food(const XMLRawAttr* name, const TDatabaseFoods::TValues& v, TBarcode barcode)
    {
        if (name)
            m_foods->AddFood(name->Value, v, barcode);
        else
            m_foods->AddFood(QStringView(), v, barcode);
    }

    void Measure(const SharedStrings::Shared& name, double quant, double grams)
    {
        m_foods->AddMeasure(name.Id, name.Text, quant, grams);
    }

    void EndFood(bool addOunce)
    {
        if (addOunce)
            m_foods->AddOunce();
    }

    std::shared_ptr<const TDatabaseFoods> Finish()
    {
        m_foods->Finish();
        return std::move(m_foods);
    }

private:
    std::shared_ptr<TDatabaseFoods> m_foods;
};

template <class Sink> class FoodDatabaseTextReader {
public:
    // The reader's views point into `text`, which must outlive it.
    explicit FoodDatabaseTextReader(const QByteArray& text) : m_reader(text.constData(), text.size()) {}
    explicit FoodDatabaseTextReader(XMLFileText& text) : m_reader(text) {}

    // Throws EInvalidXMLFile (no message) when the text does not parse.
    auto Read()
    {
        for (;;) {
            switch (m_reader.Next()) {
            case XMLPullReader::StartElement:
                if (!m_attrs.Failed())
                    Start();
                break;
            case XMLPullReader::EndElement:
                if (!m_attrs.Failed())
                    End();
                break;
            case XMLPullReader::EndOfDocument:
                if (m_attrs.Failed())
                    m_attrs.ThrowFailure();
                return m_sink.Finish();
            }
        }
    }

private:
    void Start()
    {
        switch (m_reader.Depth()) {
        case kCategoryDepth:
            m_sink.Category(m_attrs.String(m_reader.FindAttr("name"), "name"));
            break;
        case kFoodDepth: {
            std::array<const XMLRawAttr*, kFoodKeys> a;
            FindAttrs(m_reader, FoodKeyOf, a);
            if (!a[kName])
                m_attrs.String(nullptr, "name");
            TDatabaseFoods::TValues v;
            v.Energy = m_attrs.Number(a[kEnergy], "E");
            v.Proteins = m_attrs.Number(a[kProteins], "P");
            v.Fats = m_attrs.Number(a[kFats], "F");
            v.Carbs = m_attrs.Number(a[kCarbs], "C");
            v.Alcohol = m_attrs.OptionalNumber(a[kAlcohol], "A", 0.0);
            v.Fiber = m_attrs.OptionalNumber(a[kFiber], "FI", 0.0);
            v.EN = m_attrs.ExtendedNutrients(a[kExtended], "O");
            m_sink.Food(a[kName], v, a[kBarcode] ? ReadBarcode(a[kBarcode]->Value) : TBarcode());
            m_hasOunce = false;
            break;
        }
        case kMeasureDepth: {
            std::array<const XMLRawAttr*, kMeasureKeys> a;
            FindAttrs(m_reader, MeasureKeyOf, a);
            const auto name = m_attrs.SharedString(a[kDesc], "desc");
            const double quant = m_attrs.Positive(a[kQuant], "mod");
            const double grams = m_attrs.Number(a[kGrams], "gr");
            if (name) {
                m_hasOunce = m_hasOunce || name->Text == kOunceMeasureName;
                m_sink.Measure(*name, quant, grams);
            }
            break;
        }
        default:
            break;
        }
    }

    void End()
    {
        // The depth left behind: a food closes to its category's.
        if (m_reader.Depth() == kCategoryDepth)
            m_sink.EndFood(!m_hasOunce);
    }

    XMLPullReader m_reader;
    AttributeReader m_attrs;
    Sink m_sink;
    bool m_hasOunce = false;
};

// In a handler: text that does not parse is told with the file's name; faults of inflating
// and of attributes go on as they are.
[[noreturn]] void RethrowNamingTheFile(const QString& fileName)
{
    try {
        throw;
    } catch (const ECompressionError&) {
        throw;
    } catch (const EMissingAttribute&) {
        throw;
    } catch (const EInvalidXMLFile&) {
        throw EInvalidXMLFile(fileName);
    }
}

template <class Sink> auto ReadBody(const QByteArray& body, const QString& fileName) -> decltype(Sink().Finish())
{
    try {
        // A binary node has no children, so no categories; reading it only checks its layout.
        if (body.startsWith('>')) {
            XMLNode::Create(body);
            return Sink().Finish();
        }
        const QByteArray text = XMLStoredText(body.constData(), body.size());
        return FoodDatabaseTextReader<Sink>(text).Read();
    } catch (const EInvalidXMLFile&) {
        RethrowNamingTheFile(fileName);
    }
}

template <class Sink> auto ReadText(XMLFileText& text, const QString& fileName) -> decltype(Sink().Finish())
{
    if (!text.Compressed())
        return ReadBody<Sink>(text.Body(), fileName);
    try {
        return FoodDatabaseTextReader<Sink>(text).Read();
    } catch (const EInvalidXMLFile&) {
        if (text.Failed())
            throw; // the block itself is damaged, not just its text
        RethrowNamingTheFile(fileName);
    }
}

} // namespace

TFoodCategories ReadFoodCategories(const QByteArray& body, const QString& fileName)
{
    return ReadBody<FoodObjects>(body, fileName);
}

TFoodCategories ReadFoodCategories(XMLFileText& text, const QString& fileName)
{
    return ReadText<FoodObjects>(text, fileName);
}

std::shared_ptr<const TDatabaseFoods> ReadDatabaseFoods(const QByteArray& body, const QString& fileName)
{
    return ReadBody<CompactFoods>(body, fileName);
}

std::shared_ptr<const TDatabaseFoods> ReadDatabaseFoods(XMLFileText& text, const QString& fileName)
{
    return ReadText<CompactFoods>(text, fileName);
}
