#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The word search the activity screens share: every word of the search text must start a
// word of the activity's name (upper-cased on both sides).

// The smallest 1-based position at which one of the words starts a word of upperName, or 0
// when some word does not.
int ActivityWordRank(const QStringList& words, const QString& upperName);

struct TActivityMatches {
    std::vector<int> Indexes; // the matching entries, in the order they were given
    int Best = -1;            // position in Indexes of the best match (the first with the smallest rank); -1 without any
};

// Filters `count` entries whose names `nameOf` gives (as the screen matches them: stored or
// displayed). An empty (or all-space) text matches every entry and selects none.
TActivityMatches FilterActivities(const QString& text, int count, const std::function<QString(int)>& nameOf);

// The best match among the given entries, as a position in `indexes`; -1 when none matches or
// the text has no words. For the typing that only moves the selection.
int BestActivityMatch(const QString& text, const std::vector<int>& indexes, const std::function<QString(int)>& nameOf);
