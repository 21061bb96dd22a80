#pragma once

#include "storage/PData.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

// A training and nutrition phase (record kind 116), stored under its start day.
class TPhaseStat : public TDBD {
public:
    static constexpr int Kind = 116;
    // PhaseColor of a phase without colour.
    static constexpr qint32 NoColor = 0x1FFFFFFF;

    explicit TPhaseStat(TDBC* parent = nullptr);

    void CopyFromXML(const XMLNode& X) override;
    std::unique_ptr<XMLNode> CopyToXML() const override;

    void Assign(const TPhaseStat& other);
    bool HasColor() const { return PhaseColor != NoColor; }

    double StartDate = 0; // whole days
    double EndDate = 0;
    qint32 PhaseColor = NoColor; // 0x00BBGGRR
    QString PhaseName;
    QString PhaseNotes;
};
using TPhaseList = std::vector<std::unique_ptr<TPhaseStat>>;

// "Sort up": newest start first; "Sort down": oldest first.
enum class TPhaseOrder { NewestFirst, OldestFirst };
void SortPhases(TPhaseList& phases, TPhaseOrder order);

// Copies of every stored phase, newest start first.
TPhaseList CopyPhases();
// The first pair of phases that start on the same day (only one of them could be stored), as
// indexes into the list; nothing when every start differs.
std::optional<std::pair<std::size_t, std::size_t>> PhaseStartClash(const TPhaseList& phases);
// The warning for such a pair.
QString PhaseClashWarning(const TPhaseStat& first, const TPhaseStat& second);
// Replaces the stored phases by the list, each under its start day, and commits the store in
// one commit. Throws EInternalError when two phases start on one day (nothing changes then).
void ReplacePhases(const TPhaseList& phases);

// The period a phase covers, for the reports and graphs.
struct TPhasePeriod {
    double Start = 0;
    double End = 0;
};
