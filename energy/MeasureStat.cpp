/*
 * Holds one day's body measurements as thirteen sites, each -1 when not taken, and converts them
 * to and from XML. The two list functions copy every stored measurement out as detached payloads
 * and write an edited list back through the store.
 */
#include "energy/MeasureStat.h"

#include "storage/XMLData.h"

#include <algorithm>
#include <cmath>

namespace {

// The stored attribute of each site, in field order.
const std::array<QString, TMeasureStat::SiteCount> kAttributes = {
    QStringLiteral("Neck"),    QStringLiteral("Shoulders"), QStringLiteral("Chest"),  QStringLiteral("LBiceps"),
    QStringLiteral("RBiceps"), QStringLiteral("LForearm"),  QStringLiteral("RForearm"), QStringLiteral("Waist"),
    QStringLiteral("Hips"),    QStringLiteral("LThigh"),    QStringLiteral("RThigh"), QStringLiteral("LCalf"),
    QStringLiteral("RCalf"),
};

} // namespace

TMeasureStat::TMeasureStat(TDBC* parent) : TDBD(parent)
{
    // -1 marks a site not measured; the date is the container's day without its time.
    Values.fill(-1);
    if (parent)
        MDate = std::trunc(parent->IDDate);
}

void TMeasureStat::CopyFromXML(const XMLNode& X)
{
    for (int i = 0; i < SiteCount; ++i)
        Site(i) = X.GetAttrS(kAttributes[std::size_t(i)]).isEmpty() ? -1 : X.GetAttrF(kAttributes[std::size_t(i)]);
    if (Parent)
        MDate = std::trunc(Parent->IDDate);
}

std::unique_ptr<XMLNode> TMeasureStat::CopyToXML() const
{
    auto node = std::make_unique<XMLNode>(QStringLiteral("SMeasurements"));
    for (int i = 0; i < SiteCount; ++i) {
        // Unmeasured sites are omitted, so a load after a save gives -1 for them again.
        if (Site(i) != -1)
            node->AddAttrF(kAttributes[std::size_t(i)], Site(i));
    }
    return node;
}

bool TMeasureStat::Empty() const
{
    return std::all_of(Values.begin(), Values.end(), [](double v) { return v == -1; });
}

TMeasureList CopyMeasurements()
{
    TMeasureList entries;
    for (const auto& container : StatLists(TMeasureStat::Kind)) {
        container->Load();
        // The reference cast throws std::bad_cast when the payload is another class.
        const auto& stored = dynamic_cast<const TMeasureStat&>(*container->DBData);
        auto copy = std::make_unique<TMeasureStat>();
        copy->Values = stored.Values;
        copy->MDate = std::trunc(container->IDDate);
        entries.push_back(std::move(copy));
    }
    return entries;
}

void ReplaceMeasurements(const TMeasureList& entries)
{
    std::vector<std::pair<double, std::unique_ptr<TDBD>>> payloads;
    for (const auto& entry : entries) {
        // Entries with every site at -1 are not passed on to ReplaceStats.
        if (entry->Empty())
            continue;
        auto stat = std::make_unique<TMeasureStat>();
        stat->Values = entry->Values;
        stat->MDate = std::trunc(entry->MDate);
        payloads.emplace_back(stat->MDate, std::move(stat));
    }
    ReplaceStats(TMeasureStat::Kind, std::move(payloads));
}
