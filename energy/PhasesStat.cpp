/*
 * Stores training phases as records keyed by their start day. The XML holds only colour, end date,
 * name and notes, so the constructor and CopyFromXML take StartDate from the parent container's
 * day, truncated to a whole day. CopyPhases gives the screens detached copies, newest start first.
 * ReplacePhases turns an edited list back into payloads keyed by start day, and refuses a list in
 * which two phases share a day. PhaseStartClash and PhaseClashWarning let a caller find and report
 * such a pair before ReplacePhases would throw.
 */
#include "energy/PhasesStat.h"

#include "shell/DateText.h"
#include "storage/Exceptions.h"
#include "storage/XMLData.h"

#include <algorithm>
#include <cmath>

TPhaseStat::TPhaseStat(TDBC* parent) : TDBD(parent)
{
    // A phase built without a container keeps StartDate 0 until a caller sets it.
    if (parent)
        StartDate = std::trunc(parent->IDDate);
}

void TPhaseStat::CopyFromXML(const XMLNode& X)
{
    PhaseColor = X.GetAttrI(u"PColor");
    EndDate = X.GetAttrF(u"PEndDate");
    PhaseName = X.GetAttrS(u"PName");
    PhaseNotes = X.GetAttrS(u"PNotes");
    // CopyToXML never writes StartDate, so the container's day is its only source and is read
    // again after every load.
    if (Parent)
        StartDate = std::trunc(Parent->IDDate);
}

std::unique_ptr<XMLNode> TPhaseStat::CopyToXML() const
{
    auto node = std::make_unique<XMLNode>(QStringLiteral("SPhase"));
    node->AddAttrI(QStringLiteral("PColor"), PhaseColor);
    node->AddAttrF(QStringLiteral("PEndDate"), EndDate);
    node->AddAttr(QStringLiteral("PName"), PhaseName);
    node->AddAttr(QStringLiteral("PNotes"), PhaseNotes);
    return node;
}

void TPhaseStat::Assign(const TPhaseStat& other)
{
    StartDate = other.StartDate;
    EndDate = other.EndDate;
    PhaseColor = other.PhaseColor;
    PhaseName = other.PhaseName;
    PhaseNotes = other.PhaseNotes;
}

void SortPhases(TPhaseList& phases, TPhaseOrder order)
{
    // With NewestFirst, starts 10, 30, 20 become 30, 20, 10. The stable sort keeps phases with
    // equal starts in their incoming order.
    std::stable_sort(phases.begin(), phases.end(), [order](const auto& a, const auto& b) {
        return order == TPhaseOrder::NewestFirst ? a->StartDate > b->StartDate : a->StartDate < b->StartDate;
    });
}

TPhaseList CopyPhases()
{
    TPhaseList phases;
    for (const auto& container : StatLists(TPhaseStat::Kind)) {
        container->Load();
        // Each container is loaded before its payload is read. A payload of another class aborts
        // the whole copy instead of being skipped.
        const auto* stored = dynamic_cast<const TPhaseStat*>(container->DBData.get());
        if (!stored)
            throw EInternalError(QStringLiteral("Phases: record kind 116 has a foreign payload class"));
        auto copy = std::make_unique<TPhaseStat>();
        copy->Assign(*stored);
        // The start comes from the container's day, overriding whatever Assign copied from the
        // payload.
        copy->StartDate = std::trunc(container->IDDate);
        phases.push_back(std::move(copy));
    }
    SortPhases(phases, TPhaseOrder::NewestFirst);
    return phases;
}

std::optional<std::pair<std::size_t, std::size_t>> PhaseStartClash(const TPhaseList& phases)
{
    for (std::size_t i = 0; i < phases.size(); ++i) {
        for (std::size_t j = i + 1; j < phases.size(); ++j) {
            // The pairs are checked in index order. For example, starts 5.3, 7 and 5.9 truncate to
            // 5, 7 and 5, which gives the pair (0, 2).
            if (std::trunc(phases[i]->StartDate) == std::trunc(phases[j]->StartDate))
                return std::make_pair(i, j);
        }
    }
    return std::nullopt;
}

QString PhaseClashWarning(const TPhaseStat& first, const TPhaseStat& second)
{
    return QStringLiteral("The phases \"%1\" and \"%2\" both start on %3. Only one phase can start on a day: "
                          "please, select another starting date for one of them.")
        .arg(first.PhaseName, second.PhaseName, LongDateText(first.StartDate));
}

void ReplacePhases(const TPhaseList& phases)
{
    // The clash check runs before any payload is built, so a clashing list throws before
    // ReplaceStats is reached.
    if (PhaseStartClash(phases))
        throw EInternalError(QStringLiteral("Phases: two phases start on the same day"));
    std::vector<std::pair<double, std::unique_ptr<TDBD>>> payloads;
    for (const auto& phase : phases) {
        auto stat = std::make_unique<TPhaseStat>();
        stat->Assign(*phase);
        // Truncating here keeps the storage key on the same whole day that the clash check
        // compared.
        stat->StartDate = std::trunc(phase->StartDate);
        payloads.emplace_back(stat->StartDate, std::move(stat));
    }
    ReplaceStats(TPhaseStat::Kind, std::move(payloads));
}
