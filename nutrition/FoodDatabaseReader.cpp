#include "FoodDatabaseReader.h"

#include "FoodDatabase.h"
#include "NutrientText.h"

#include "storage/Exceptions.h"
#include "storage/XMLData.h"
#include "storage/XMLPullReader.h"

#include <optional>
#include <string_view>
#include <unordered_map>

namespace {

// Levels below the root: a category, its foods, their measures. Deeper elements are read
// over and ignored, as are the names of all elements.
constexpr qsizetype kCategoryDepth = 2;
constexpr qsizetype kFoodDepth = 3;
constexpr qsizetype kMeasureDepth = 4;

QString KeyText(std::string_view key) { return QString::fromLatin1(key.data(), qsizetype(key.size())); }

// The attributes of the element the reader stands on, read as XMLNode's GetAttr* would read
// them. The first failure is kept rather than thrown: text that does not parse further on
// wins over it, as it does when the whole tree is read first.
class AttributeReader {
public:
    explicit AttributeReader(const XMLPullReader& reader) : m_reader(reader) {}

    bool Failed() const { return m_failure.has_value(); }
    [[noreturn]] void ThrowFailure() const { throw *m_failure; }

    QString String(std::string_view key)
    {
        const XMLRawAttr* a = m_reader.FindAttr(key);
        if (!a) {
            Fail(key, "is missing");
            return {};
        }
        return a->Value.Decoded();
    }

    double Number(std::string_view key)
    {
        const XMLRawAttr* a = m_reader.FindAttr(key);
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

    double OptionalNumber(std::string_view key, double fallback)
    {
        return m_reader.FindAttr(key) ? Number(key) : fallback;
    }

    // "O": six numbers joined by ":", a missing or unreadable piece reading as 0.
    TExtendedNutrients ExtendedNutrients(std::string_view key)
    {
        const XMLRawAttr* a = m_reader.FindAttr(key);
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

    // Measure names repeat across the database ("cup", "oz", "tbsp"): one string for each.
    QString SharedString(std::string_view key)
    {
        const XMLRawAttr* a = m_reader.FindAttr(key);
        if (!a || !a->Value.IsPlainAscii())
            return String(key);
        auto it = m_shared.find(a->Value.Bytes());
        if (it == m_shared.end())
            it = m_shared.emplace(a->Value.Bytes(), a->Value.Decoded()).first;
        return it->second;
    }

private:
    void Fail(std::string_view key, const char* what)
    {
        if (!m_failure)
            m_failure = EMissingAttribute(
                QStringLiteral("attribute \"%1\" %2").arg(KeyText(key), QLatin1String(what)));
    }

    const XMLPullReader& m_reader;
    std::optional<EMissingAttribute> m_failure;
    std::unordered_map<std::string_view, QString> m_shared; // views into the text being read
};

class FoodDatabaseTextReader {
public:
    // The reader's views point into `text`, which must outlive it.
    explicit FoodDatabaseTextReader(const QByteArray& text) : m_reader(text.constData(), text.size()) {}

    // Throws EInvalidXMLFile (no message) when the text does not parse.
    TFoodCategories Read()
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
                return std::move(m_categories);
            }
        }
    }

private:
    void Start()
    {
        switch (m_reader.Depth()) {
        case kCategoryDepth:
            m_category = std::make_unique<TFoodList>(m_attrs.String("name"));
            break;
        case kFoodDepth:
            m_food = std::make_unique<TFoodItem>(m_attrs.String("name"));
            m_food->Energy = m_attrs.Number("E");
            m_food->Proteins = m_attrs.Number("P");
            m_food->Fats = m_attrs.Number("F");
            m_food->Carbs = m_attrs.Number("C");
            m_food->Alcohol = m_attrs.OptionalNumber("A", 0.0);
            m_food->Fiber = m_attrs.OptionalNumber("FI", 0.0);
            m_food->EN = m_attrs.ExtendedNutrients("O");
            m_hasOunce = false;
            break;
        case kMeasureDepth: {
            QString name = m_attrs.SharedString("desc");
            const double quant = m_attrs.Number("mod");
            const double grams = m_attrs.Number("gr");
            m_hasOunce = m_hasOunce || name == kOunceMeasureName;
            m_food->Weights.emplace_back(std::move(name), quant, grams);
            break;
        }
        default:
            break;
        }
    }

    void End()
    {
        // The depth left behind: a food closes to its category's, a category to the root's.
        switch (m_reader.Depth()) {
        case kCategoryDepth:
            if (!m_hasOunce)
                m_food->Weights.emplace_back(m_ounce, 1, kGramsPerOunce);
            m_category->FList.push_back(std::move(m_food));
            break;
        case kCategoryDepth - 1:
            m_categories.push_back(std::move(m_category));
            break;
        default:
            break;
        }
    }

    XMLPullReader m_reader;
    AttributeReader m_attrs{m_reader};
    const QString m_ounce = kOunceMeasureName.toString();
    TFoodCategories m_categories;
    std::unique_ptr<TFoodList> m_category;
    std::unique_ptr<TFoodItem> m_food;
    bool m_hasOunce = false;
};

} // namespace

TFoodCategories ReadFoodCategories(const QByteArray& body, const QString& fileName)
{
    try {
        // A binary node has no children, so no categories; reading it only checks its layout.
        if (body.startsWith('>')) {
            XMLNode::Create(body);
            return {};
        }
        const QByteArray text = XMLStoredText(body.constData(), body.size());
        return FoodDatabaseTextReader(text).Read();
    } catch (const ECompressionError&) {
        throw;
    } catch (const EMissingAttribute&) {
        throw;
    } catch (const EInvalidXMLFile&) {
        throw EInvalidXMLFile(fileName);
    }
}
