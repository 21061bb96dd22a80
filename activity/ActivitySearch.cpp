/*
 * Ranks names against search words by where the words start a word of the name, and picks the best
 * match among entries whose names come from a callback. FilterActivities searches all entries
 * 0..count-1; BestActivityMatch searches a given subset and answers with a position in it.
 */
#include "ActivitySearch.h"

#include "nutrition/FoodSearch.h"
#include "nutrition/NameCase.h"
#include "shell/NumberText.h"

#include <algorithm>

int ActivityWordRank(const QStringList& words, const QString& upperName)
{
    int best = 0;
    for (const QString& word : words) {
        const int position = FindWordStart(word, upperName);
        // A word that starts no word of the name rules the name out at once.
        if (position == 0)
            return 0;
        // Otherwise the rank is the earliest start over all words: starts at 5 and 12 give 5.
        best = best == 0 ? position : std::min(best, position);
    }
    return best;
}

namespace {

// Positions (in indexes) of the matches and the best of them.
TActivityMatches Match(const QStringList& words, const std::vector<int>& indexes, const std::function<QString(int)>& nameOf)
{
    TActivityMatches matches;
    int bestRank = 0;
    for (const int index : indexes) {
        const int rank = ActivityWordRank(words, UpperCaseText(nameOf(index)));
        if (rank == 0)
            continue;
        // Strict < keeps the first of equally ranked entries as Best.
        if (bestRank == 0 || rank < bestRank) {
            bestRank = rank;
            matches.Best = int(matches.Indexes.size());
        }
        matches.Indexes.push_back(index);
    }
    return matches;
}

} // namespace

TActivityMatches FilterActivities(const QString& text, int count, const std::function<QString(int)>& nameOf)
{
    std::vector<int> all(std::size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        all[std::size_t(i)] = i;
    const QStringList words = SearchWords(text);
    if (words.isEmpty())
        return {std::move(all), -1};
    return Match(words, all, nameOf);
}

int BestActivityMatch(const QString& text, const std::vector<int>& indexes, const std::function<QString(int)>& nameOf)
{
    const QStringList words = SearchWords(text);
    if (words.isEmpty())
        return -1;
    const TActivityMatches matches = Match(words, indexes, nameOf);
    if (matches.Best < 0)
        return -1;
    const int index = matches.Indexes[std::size_t(matches.Best)];
    // Best is a position in matches.Indexes, so the entry is looked up again to get its position
    // in the caller's indexes.
    return int(std::find(indexes.begin(), indexes.end(), index) - indexes.begin());
}
