/*
 * Stores, removes and lists the typed personal records, kept in per-day statistics records of the
 * TPRWrapper kind. Each function loads the day's record through Loaded before touching PRList.
 * Changes are written back with Save, or the day is deleted when its list empties. ListPRs hands
 * out date and index pairs that PRAt later turns back into records.
 */
#include "PersonalRecords.h"

#include <cmath>

namespace {

TPRWrapper& Loaded(TDBC& record)
{
    record.Load();
    // A dynamic_cast to a reference throws std::bad_cast when the loaded data is of another type.
    return dynamic_cast<TPRWrapper&>(*record.DBData);
}

} // namespace

void StorePR(std::unique_ptr<TDrillPR> pr)
{
    TDBC* record = GetStat(TPRWrapper::Kind, pr->PRDate);
    TPRWrapper& wrapper = Loaded(*record);
    const int index = wrapper.GetPRIndex(*pr);
    // The matching entry is erased and the new one appended, so a replaced record moves to the end
    // of the day's list, and the indices of entries after it shift down by one.
    if (index != -1)
        wrapper.PRList.erase(wrapper.PRList.begin() + index);
    wrapper.PRList.push_back(std::move(pr));
    record->Save();
}

bool RemovePR(double date, int index)
{
    TDBC* record = FindStat(TPRWrapper::Kind, date);
    if (!record)
        return false;
    TPRWrapper& wrapper = Loaded(*record);
    if (index < 0 || index >= int(wrapper.PRList.size()))
        return false;
    wrapper.PRList.erase(wrapper.PRList.begin() + index);
    if (wrapper.PRList.empty())
        DeleteStat(TPRWrapper::Kind, date);
    else
        record->Save();
    return true;
}

std::vector<TPRIndex> ListPRs(const QString& filter)
{
    std::vector<TPRIndex> list;
    for (const auto& record : StatLists(TPRWrapper::Kind)) {
        const TPRWrapper& wrapper = Loaded(*record);
        // i counts invalid records too, so each Index matches the PRList position that PRAt reads.
        for (int i = 0; i < int(wrapper.PRList.size()); ++i) {
            const TDrillPR& pr = *wrapper.PRList[i];
            if (pr.IsValid() && WordFilterMatches(filter, pr.GetDrillName()))
                list.push_back({std::trunc(record->IDDate), i});
        }
    }
    return list;
}

TDrillPR* PRAt(const TPRIndex& at)
{
    TDBC* record = FindStat(TPRWrapper::Kind, at.Date);
    if (!record)
        return nullptr;
    TPRWrapper& wrapper = Loaded(*record);
    if (at.Index < 0 || at.Index >= int(wrapper.PRList.size()))
        return nullptr;
    // The record stays owned by the wrapper's list; the pointer goes stale once that list changes.
    return wrapper.PRList[at.Index].get();
}
