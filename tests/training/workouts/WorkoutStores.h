#pragma once

#include "training/TrainDB.h"

#include "energy/CalorieStat.h"
#include "storage/PData.h"

#include <QStringList>
#include <map>

// What the two stores hold for a day, read straight from the records: the names in the day's
// workout list, and the day's workout entries as "k:name" ordered by k (a doubled or missing
// entry shows).

inline QStringList StoredNames(double day)
{
    QStringList names;
    if (TDBC* r = FindStat(TWWrapper::Kind, day)) {
        r->Load();
        for (const auto& w : dynamic_cast<TWWrapper&>(*r->DBData).WList)
            names << w->Name;
    }
    return names;
}

inline QStringList EntryNames(double day)
{
    std::map<int, QStringList> byNumber;
    if (TDBC* r = FindStat(TCalStat::Kind, day)) {
        r->Load();
        for (const TSECERec& e : dynamic_cast<TCalStat&>(*r->DBData).SECE) {
            if (e.secType >= 1)
                byNumber[e.secType] << QStringLiteral("%1:%2").arg(e.secType).arg(e.secName);
        }
    }
    QStringList out;
    for (const auto& [k, list] : byNumber)
        out << list;
    return out;
}

inline QStringList Numbered(const QStringList& names)
{
    QStringList out;
    for (int i = 0; i < names.size(); ++i)
        out << QStringLiteral("%1:%2").arg(i + 1).arg(names[i]);
    return out;
}
