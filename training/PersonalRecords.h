#pragma once

#include "training/TrainDB.h"

#include <memory>
#include <vector>

// Keeping personal records in the open statistics store (kind 121, one record per day).

// Stores the record under its PRDate, replacing the entry for the same exercise and side on
// that day. Saved, not committed.
void StorePR(std::unique_ptr<TDrillPR> pr);
// Removes entry `index` of the day's record; when the day is left without records its whole
// record is deleted. False when there is no such entry.
bool RemovePR(double date, int index);

// Where a listed record lives.
struct TPRIndex {
    double Date = 0; // the day of its kind-121 record
    int Index = -1;  // its place in that record's list
};
// Every valid record whose exercise name every word of the filter is contained in, oldest
// day first and in list order within a day.
std::vector<TPRIndex> ListPRs(const QString& filter);
// The record at a listed place; null when it is no longer there.
TDrillPR* PRAt(const TPRIndex& at);
