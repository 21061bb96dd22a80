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
int FoldedWordStart(const QString& word, const QString& name)
{
    const qsizetype m = word.size();
    const qsizetype n = name.size();
    const char16_t* w = reinterpret_cast<const char16_t*>(word.constData());
    const char16_t* t = reinterpret_cast<const char16_t*>(name.constData());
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

TFoodWordIndex::TFoodWordIndex(const TFoodCategories& categories, std::size_t count)
{
    const bool asciiPlain = AsciiUpperCaseIsPlain();
    std::vector<std::uint32_t> keys;
    std::vector<std::uint32_t> numbers;
    std::uint32_t number = 0;
    std::vector<std::uint32_t> seen; // the buckets of one name
    QString upper;
    for (std::size_t c = 0; c < count && c < categories.size(); ++c) {
        const TFoodItemList& foods = categories[c]->FList;
        m_lists.push_back({categories[c].get(), foods.data(), foods.size(), number});
        keys.reserve(keys.size() + foods.size() * 8);
        m_characters.reserve(m_characters.size() + foods.size());
        numbers.reserve(numbers.size() + foods.size() * 8);
        for (const auto& food : foods) {
            const QString& name = food->Name;
            if (asciiPlain && IsAscii(name)) {
                upper.resize(name.size());
                char16_t* out = reinterpret_cast<char16_t*>(upper.data());
                for (qsizetype i = 0; i < name.size(); ++i)
                    out[i] = AsciiUpperCase(name[i].unicode());
            } else {
                upper = UpperCaseText(name);
                m_otherUpperNames.emplace_back(number, upper);
            }
            m_characters.push_back(CharacterBits(upper));
            const char16_t* u = reinterpret_cast<const char16_t*>(upper.constData());
            seen.clear();
            for (qsizetype s = 0; s + 3 <= upper.size(); ++s) {
                // Search words hold no spaces.
                if ((s > 0 && IsLetter(u[s - 1])) || u[s] == u' ' || u[s + 1] == u' ' || u[s + 2] == u' ')
                    continue;
                const std::uint32_t bucket = Bucket(u + s);
                if (std::find(seen.begin(), seen.end(), bucket) != seen.end())
                    continue;
                seen.push_back(bucket);
                keys.push_back(bucket);
                numbers.push_back(number);
            }
            ++number;
        }
    }
    // The foods of each bucket in number order: counted, then placed.
    m_bucketStart.assign((std::size_t(1) << kBucketBits) + 1, 0);
    for (const std::uint32_t key : keys)
        ++m_bucketStart[key + 1];
    for (std::size_t b = 1; b < m_bucketStart.size(); ++b)
        m_bucketStart[b] += m_bucketStart[b - 1];
    m_postings.resize(keys.size());
    std::vector<std::uint32_t> next(m_bucketStart.begin(), m_bucketStart.end() - 1);
    for (std::size_t i = 0; i < keys.size(); ++i)
        m_postings[next[keys[i]]++] = numbers[i];
}

bool TFoodWordIndex::Covers(const TFoodCategories& categories) const
{
    if (categories.size() < m_lists.size())
        return false;
    for (std::size_t c = 0; c < m_lists.size(); ++c) {
        const List& list = m_lists[c];
        const TFoodList* category = categories[c].get();
        if (category != list.Category || category->FList.data() != list.Foods || category->FList.size() != list.Size)
            return false;
    }
    return true;
}

const TFoodItem& TFoodWordIndex::Food(std::uint32_t number, std::size_t list) const
{
    return *m_lists[list].Foods[number - m_lists[list].First];
}

int TFoodWordIndex::BestWordStart(const QStringList& words, quint64 wordBits, std::uint32_t number,
                                  std::size_t list) const
{
    if ((wordBits & ~m_characters[number]) != 0)
        return 0; // some character of the words is not in the name at all
    const auto other = std::lower_bound(m_otherUpperNames.begin(), m_otherUpperNames.end(), number,
                                        [](const auto& entry, std::uint32_t n) { return entry.first < n; });
    const QString* upper = other != m_otherUpperNames.end() && other->first == number ? &other->second : nullptr;
    const QString& name = Food(number, list).Name;
    int best = 1000;
    for (const QString& word : words) {
        const int pos = upper ? FindWordStart(word, *upper) : FoldedWordStart(word, name);
        if (pos == 0)
            return 0;
        best = std::min(best, pos);
    }
    return best;
}

void TFoodWordIndex::Search(const QStringList& words, std::size_t category, const TFound& found) const
{
    const List& list = m_lists.at(category);
    quint64 wordBits = 0;
    for (const QString& word : words)
        wordBits |= CharacterBits(word);
    const std::uint32_t first = list.First;
    const std::uint32_t end = first + std::uint32_t(list.Size);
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
            const int rank = BestWordStart(words, wordBits, number, category);
            if (rank != 0 && !found(Food(number, category), rank))
                return;
        }
        return;
    }
    // The shortest range leads; a food must be in every other one too.
    std::sort(ranges.begin(), ranges.end(), [](const Range& a, const Range& b) { return a.To - a.From < b.To - b.From; });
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
        const int rank = BestWordStart(words, wordBits, *p, category);
        if (rank != 0 && !found(Food(*p, category), rank))
            return;
    }
}
