#pragma once

#include "nutrition/FoodData.h"
#include "nutrition/NameCase.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

// The word search's index of the food database's names. A search word matches where a word of
// the upper-cased name starts (at the name's start or after a character that is not a letter);
// a word of three or more characters can therefore only be in a name that has its first three
// characters at such a start. The index leads from those three characters (hashed) to the
// foods that have them, so that a search looks at a few foods instead of every name.
// Words shorter than three characters look at every name. Either way each food looked at is
// checked exactly as the plain search checks it, and foods come in list order.
//
// It is made of the categories as they are; used with categories that are no longer the same
// lists (another list, a food added or removed) it would answer wrongly, which Covers() tells.
// A database food renamed in place is not noticed: the database's foods are never changed.
class TFoodWordIndex {
public:
    // The index of the names of the first `count` categories.
    TFoodWordIndex(const TFoodCategories& categories, std::size_t count);

    // Whether the first categories are still the lists the index was made of.
    bool Covers(const TFoodCategories& categories) const;
    std::size_t CategoryCount() const { return m_lists.size(); }

    // Calls found(food, rank, upperName) for every food of the indexed category whose name
    // holds every word (upper-cased, as SearchWords gives them) at a word start, in list
    // order, rank being the earliest 1-based position at which a word starts, upperName the
    // upper-cased name when the index keeps it (null when it is the name with a-z made A-Z);
    // stops when found returns false.
    using TFound = std::function<bool(const TFoodItem& food, int rank, const QString* upperName)>;
    void Search(const QStringList& words, std::size_t category, const TFound& found) const;

private:
    friend class TFoodWordIndexBuilder;
    TFoodWordIndex() = default;
    void SetLists(const TFoodCategories& categories, std::size_t count);

    struct List {
        const TFoodList* Category;
        const std::unique_ptr<TFoodItem>* Foods;
        std::size_t Size;
        std::uint32_t First; // number of the list's first food among all indexed foods
    };

    const TFoodItem& Food(std::uint32_t number, std::size_t list) const;
    // The smallest word start of all words in the food's name, or 0 when a word is missing.
    int BestWordStart(const QStringList& words, quint64 wordBits, std::uint32_t number, std::size_t list,
                      const QString* upperName) const;
    // The upper-cased name the index keeps for the food, or null.
    const QString* UpperName(std::uint32_t number) const;

    std::vector<List> m_lists;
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

// The word index made from the names as a reader makes the foods, one by one in tree
// order, while each name is at hand.
class TFoodWordIndexBuilder {
public:
    // A name of ASCII characters only, as its bytes.
    void AddAscii(std::string_view name);
    void Add(const QString& name);
    // The index of the first `count` categories, whose foods are those added, in order.
    std::shared_ptr<const TFoodWordIndex> Finish(const TFoodCategories& categories, std::size_t count);

private:
    friend class TFoodWordIndex;
    // One name, seen through `upper` (its upper case, character by character).
    template <class Unit, class Upper> void AddName(const Unit* name, qsizetype size, Upper upper);
    // Moves what was gathered into the index, whose lists are set; the builder is empty then.
    void FillInto(TFoodWordIndex& index);

    bool m_asciiPlain = AsciiUpperCaseIsPlain();
    std::uint32_t m_count = 0;
    std::vector<std::uint32_t> m_keys;    // with m_numbers: (bucket, food number) of each
    std::vector<std::uint32_t> m_numbers; // word start, a food's buckets each once
    std::vector<std::uint32_t> m_seen;    // the buckets of the current name
    std::vector<quint64> m_characters;
    std::vector<std::pair<std::uint32_t, QString>> m_otherUpperNames;
};
