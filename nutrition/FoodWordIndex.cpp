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

namespace {

// The names as the index reads them: upper-cased, character by character.
class UpperNames {
public:
    explicit UpperNames(const TDatabaseFoods& foods) : m_foods(foods) {}

    // Calls with(units, size, upper) for the food's name, upper giving a unit's upper case;
    // the upper-cased names that are not the name with a-z made A-Z are kept in `others`
    // (by food number) the first time round and taken from there after that.
    template <class With>
    void Read(TDatabaseFoods::TNumber food, std::vector<std::pair<std::uint32_t, QString>>& others, bool firstTime,
              With&& with)
    {
        const QStringView name = m_foods.Name(food);
        if (m_asciiPlain && IsAscii(name)) {
            with(name.utf16(), name.size(), AsciiUpperCase);
            return;
        }
        if (firstTime)
            others.emplace_back(food, UpperCaseText(name));
        const QString& upper = others[m_other++].second;
        with(reinterpret_cast<const char16_t*>(upper.constData()), upper.size(), [](char16_t c) { return c; });
    }

    void Restart() { m_other = 0; }

private:
    static bool IsAscii(QStringView text)
    {
        char16_t seen = 0;
        for (const QChar c : text)
            seen |= c.unicode();
        return seen < 0x80;
    }

    const TDatabaseFoods& m_foods;
    const bool m_asciiPlain = AsciiUpperCaseIsPlain();
    std::size_t m_other = 0;
};

// Calls found(bucket) once for each bucket of the name's word starts (three characters at a
// word start, none of them a space: search words hold none); returns the name's character bits.
template <class Upper, class Found>
quint64 WordStarts(const char16_t* name, qsizetype size, Upper upper, std::vector<std::uint32_t>& seen, Found&& found)
{
    quint64 bits = 0;
    seen.clear();
    bool afterLetter = false;
    for (qsizetype s = 0; s < size; ++s) {
        const char16_t c = upper(name[s]);
        bits |= quint64(1) << (c % 64);
        if (!afterLetter && s + 3 <= size && c != u' ') {
            const char16_t three[3] = {c, upper(name[s + 1]), upper(name[s + 2])};
            if (three[1] != u' ' && three[2] != u' ') {
                const std::uint32_t bucket = Bucket(three);
                if (std::find(seen.begin(), seen.end(), bucket) == seen.end()) {
                    seen.push_back(bucket);
                    found(bucket);
                }
            }
        }
        afterLetter = IsLetter(c);
    }
    return bits;
}

} // namespace

TFoodWordIndex::TFoodWordIndex(const TDatabaseFoods& foods) : m_foods(foods)
{
    // Two passes over the names, counting and then placing the foods of each bucket in number
    // order, so that no list of all word starts is gathered first.
    UpperNames names(foods);
    std::vector<std::uint32_t> seen;
    m_characters.resize(foods.Size());
    m_bucketStart.assign((std::size_t(1) << kBucketBits) + 1, 0);
    for (TDatabaseFoods::TNumber n = 0; n < foods.Size(); ++n) {
        names.Read(n, m_otherUpperNames, true, [&](const char16_t* name, qsizetype size, auto upper) {
            m_characters[n] = WordStarts(name, size, upper, seen, [&](std::uint32_t b) { ++m_bucketStart[b + 1]; });
        });
    }
    for (std::size_t b = 1; b < m_bucketStart.size(); ++b)
        m_bucketStart[b] += m_bucketStart[b - 1];
    m_postings.resize(m_bucketStart.back());
    std::vector<std::uint32_t> next(m_bucketStart.begin(), m_bucketStart.end() - 1);
    names.Restart();
    for (TDatabaseFoods::TNumber n = 0; n < foods.Size(); ++n) {
        names.Read(n, m_otherUpperNames, false, [&](const char16_t* name, qsizetype size, auto upper) {
            WordStarts(name, size, upper, seen, [&](std::uint32_t b) { m_postings[next[b]++] = n; });
        });
    }
    m_otherUpperNames.shrink_to_fit();
}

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
