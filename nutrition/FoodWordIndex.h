#pragma once

#include "nutrition/DatabaseFoods.h"
#include "nutrition/NameCase.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// The word search's index of the food database's names. A search word matches where a word of
// the upper-cased name starts (at the name's start or after a character that is not a letter);
// a word of three or more characters can therefore only be in a name that has its first three
// characters at such a start. The index leads from those three characters (hashed) to the
// foods that have them, so that a search looks at a few foods instead of every name.
// Words shorter than three characters look at every name. Either way each food looked at is
// checked exactly as the plain search checks it, and foods come in database order.
class TFoodWordIndex {
public:
    // The index of the names of `foods`, which must outlive it.
    explicit TFoodWordIndex(const TDatabaseFoods& foods);

    // Calls found(food, rank, upperName) for every food of the database category whose name
    // holds every word (upper-cased, as SearchWords gives them) at a word start, in database
    // order, rank being the earliest 1-based position at which a word starts, upperName the
    // upper-cased name when the index keeps it (null when it is the name with a-z made A-Z);
    // stops when found returns false.
    using TFound = std::function<bool(TDatabaseFoods::TNumber food, int rank, const QString* upperName)>;
    void Search(const QStringList& words, std::size_t category, const TFound& found) const;

private:
    // The smallest word start of all words in the food's name, or 0 when a word is missing.
    int BestWordStart(const QStringList& words, quint64 wordBits, std::uint32_t number,
                      const QString* upperName) const;
    // The upper-cased name the index keeps for the food, or null.
    const QString* UpperName(std::uint32_t number) const;

    const TDatabaseFoods& m_foods;
    // By food number: bit (c % 64) for every character c of the upper-cased name, so that most
    // names without a word are passed over without being read.
    std::vector<quint64> m_characters;
    // Foods by number under each hashed three characters: those of bucket b from
    // m_postings[m_bucketStart[b]] to m_postings[m_bucketStart[b + 1]], ascending.
    std::vector<std::uint32_t> m_bucketStart;
    std::vector<std::uint32_t> m_postings;
    // The upper-cased names that are not the name with a-z made A-Z (non-ASCII names, or a
    // locale whose upper case differs), by food number.
    std::vector<std::pair<std::uint32_t, QString>> m_otherUpperNames;
};
