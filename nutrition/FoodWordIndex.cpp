#include "FoodWordIndex.h"

#include "NameCase.h"

#include "shell/NumberText.h"

#include <algorithm>

namespace {

constexpr int kBucketBits = 16;

std::uint32_t Bucket(const char16_t* three)
{
    const quint64 v = quint64(three[0]) | quint64(three[1]) << 16 | quint64(three[2]) << 32;
    return std::uint32_t((v * 0x9E3779B97F4A7C15ull) >> (64 - kBucketBits));
}

bool IsLetter(char16_t c)
{
    if (c < 0x80)
        return unsigned((c | 0x20) - u'a') < 26u;
    return QChar(c).isLetter();
}

bool IsAscii(const QString& text)
{
    char16_t seen = 0;
    for (const QChar c : text)
        seen |= c.unicode();
    return seen < 0x80;
}

// FindWordStart(word, upper-cased name) for an ASCII name whose upper case is a-z made A-Z,
// without making the upper-cased name.
int FoldedWordStart(const QString& word, QStringView name)
{
    const qsizetype m = word.size();
    const qsizetype n = name.size();
    const char16_t* w = reinterpret_cast<const char16_t*>(word.constData());
    const char16_t* t = name.utf16();
    for (qsizetype s = 0; s + m <= n; ++s) {
        if (AsciiUpperCase(t[s]) != w[0] || (s > 0 && IsLetter(t[s - 1])))
            continue;
        qsizetype k = 1;
        while (k < m && AsciiUpperCase(t[s + k]) == w[k])
            ++k;
        if (k == m)
            return int(s + 1);
    }
    return 0;
}

} // namespace

template <class Unit, class Upper> void TFoodWordIndexBuilder::AddName(const Unit* name, qsizetype size, Upper upper)
{
    quint64 bits = 0;
    m_seen.clear();
    bool afterLetter = false;
    for (qsizetype s = 0; s < size; ++s) {
        const char16_t c = upper(name[s]);
        bits |= quint64(1) << (c % 64);
        // A word start with three characters, none of them a space: search words hold none.
        if (!afterLetter && s + 3 <= size && c != u' ') {
            const char16_t three[3] = {c, upper(name[s + 1]), upper(name[s + 2])};
            if (three[1] != u' ' && three[2] != u' ') {
                const std::uint32_t bucket = Bucket(three);
                if (std::find(m_seen.begin(), m_seen.end(), bucket) == m_seen.end()) {
                    m_seen.push_back(bucket);
                    m_keys.push_back(bucket);
                    m_numbers.push_back(m_count);
                }
            }
        }
        afterLetter = IsLetter(c);
    }
    m_characters.push_back(bits);
    ++m_count;
}

void TFoodWordIndexBuilder::AddAscii(std::string_view name)
{
    if (!m_asciiPlain) {
        Add(QString::fromLatin1(name.data(), qsizetype(name.size())));
        return;
    }
    AddName(name.data(), qsizetype(name.size()), [](char c) { return AsciiUpperCase(char16_t(c)); });
}

void TFoodWordIndexBuilder::Add(const QString& name)
{
    const auto* units = reinterpret_cast<const char16_t*>(name.constData());
    if (m_asciiPlain && IsAscii(name)) {
        AddName(units, name.size(), AsciiUpperCase);
        return;
    }
    const QString upper = UpperCaseText(name);
    m_otherUpperNames.emplace_back(m_count, upper);
    AddName(reinterpret_cast<const char16_t*>(upper.constData()), upper.size(), [](char16_t c) { return c; });
}

std::unique_ptr<TFoodWordIndex> TFoodWordIndexBuilder::Finish(const TDatabaseFoods& foods)
{
    if (m_count != foods.Size())
        return std::make_unique<TFoodWordIndex>(foods); // not the names added
    return std::unique_ptr<TFoodWordIndex>(new TFoodWordIndex(foods, std::move(*this)));
}

TFoodWordIndex::TFoodWordIndex(const TDatabaseFoods& foods, TFoodWordIndexBuilder&& names) : m_foods(foods)
{
    // The foods of each bucket in number order: counted, then placed.
    m_bucketStart.assign((std::size_t(1) << kBucketBits) + 1, 0);
    for (const std::uint32_t key : names.m_keys)
        ++m_bucketStart[key + 1];
    for (std::size_t b = 1; b < m_bucketStart.size(); ++b)
        m_bucketStart[b] += m_bucketStart[b - 1];
    m_postings.resize(names.m_keys.size());
    std::vector<std::uint32_t> next(m_bucketStart.begin(), m_bucketStart.end() - 1);
    for (std::size_t i = 0; i < names.m_keys.size(); ++i)
        m_postings[next[names.m_keys[i]]++] = names.m_numbers[i];
    m_characters = std::move(names.m_characters);
    m_otherUpperNames = std::move(names.m_otherUpperNames);
    names = TFoodWordIndexBuilder();
}

namespace {

TFoodWordIndexBuilder NamesOf(const TDatabaseFoods& foods)
{
    TFoodWordIndexBuilder builder;
    for (TDatabaseFoods::TNumber n = 0; n < foods.Size(); ++n)
        builder.Add(foods.Name(n).toString());
    return builder;
}

} // namespace

TFoodWordIndex::TFoodWordIndex(const TDatabaseFoods& foods) : TFoodWordIndex(foods, NamesOf(foods)) {}

const QString* TFoodWordIndex::UpperName(std::uint32_t number) const
{
    const auto other = std::lower_bound(m_otherUpperNames.begin(), m_otherUpperNames.end(), number,
                                        [](const auto& entry, std::uint32_t n) { return entry.first < n; });
    return other != m_otherUpperNames.end() && other->first == number ? &other->second : nullptr;
}

int TFoodWordIndex::BestWordStart(const QStringList& words, quint64 wordBits, std::uint32_t number,
                                  const QString* upperName) const
{
    if ((wordBits & ~m_characters[number]) != 0)
        return 0; // some character of the words is not in the name at all
    const QStringView name = m_foods.Name(number);
    int best = 1000;
    for (const QString& word : words) {
        const int pos = upperName ? FindWordStart(word, *upperName) : FoldedWordStart(word, name);
        if (pos == 0)
            return 0;
        best = std::min(best, pos);
    }
    return best;
}

void TFoodWordIndex::Search(const QStringList& words, std::size_t category, const TFound& found) const
{
    quint64 wordBits = 0;
    for (const QString& word : words)
        wordBits |= CharacterBits(word);
    const std::uint32_t first = m_foods.CategoryBegin(category);
    const std::uint32_t end = m_foods.CategoryEnd(category);
    // The foods of the list under each word's first three characters.
    struct Range {
        const std::uint32_t* From;
        const std::uint32_t* To;
    };
    std::vector<Range> ranges;
    for (const QString& word : words) {
        if (word.size() < 3)
            continue;
        const std::uint32_t bucket = Bucket(reinterpret_cast<const char16_t*>(word.constData()));
        const std::uint32_t* from = m_postings.data() + m_bucketStart[bucket];
        const std::uint32_t* to = m_postings.data() + m_bucketStart[bucket + 1];
        from = std::lower_bound(from, to, first);
        to = std::lower_bound(from, to, end);
        if (from == to)
            return;
        ranges.push_back({from, to});
    }
    if (ranges.empty()) {
        for (std::uint32_t number = first; number < end; ++number) {
            const QString* upperName = UpperName(number);
            const int rank = BestWordStart(words, wordBits, number, upperName);
            if (rank != 0 && !found(number, rank, upperName))
                return;
        }
        return;
    }
    // The shortest range leads; a food must be in every other one too.
    std::sort(ranges.begin(), ranges.end(),
              [](const Range& a, const Range& b) { return a.To - a.From < b.To - b.From; });
    for (const std::uint32_t* p = ranges.front().From; p != ranges.front().To; ++p) {
        bool inAll = true;
        for (std::size_t r = 1; r < ranges.size() && inAll; ++r) {
            Range& other = ranges[r];
            other.From = std::lower_bound(other.From, other.To, *p);
            if (other.From == other.To)
                return;
            inAll = *other.From == *p;
        }
        if (!inAll)
            continue;
        const QString* upperName = UpperName(*p);
        const int rank = BestWordStart(words, wordBits, *p, upperName);
        if (rank != 0 && !found(*p, rank, upperName))
            return;
    }
}
