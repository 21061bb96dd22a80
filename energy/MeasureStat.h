#pragma once

#include "storage/PData.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

// Body measurements of a day (record kind 115): thirteen circumferences in cm, -1 where not
// measured. The screens edit copies that carry their day in MDate.
class TMeasureStat : public TDBD {
public:
    static constexpr int Kind = 115;
    static constexpr int SiteCount = 13;
    // The sites in field order.
    enum TSite { Neck, Shoulders, Chest, LBiceps, RBiceps, LForeArm, RForeArm, Waist, Hips, LThigh, RThigh, LCalf, RCalf };

    explicit TMeasureStat(TDBC* parent = nullptr);

    void CopyFromXML(const XMLNode& X) override;
    std::unique_ptr<XMLNode> CopyToXML() const override;

    double& Site(int site) { return Values[std::size_t(site)]; }
    double Site(int site) const { return Values[std::size_t(site)]; }
    bool Empty() const;

    std::array<double, SiteCount> Values; // in TSite order
    double MDate = 0;                     // the day measured
};
using TMeasureList = std::vector<std::unique_ptr<TMeasureStat>>;

// Copies of every stored measurement, oldest first, each with its day in MDate.
TMeasureList CopyMeasurements();
// Replaces the stored measurements by the entries that are not empty and commits the store,
// all in one commit: a failure leaves the old set on disk. The days must differ.
void ReplaceMeasurements(const TMeasureList& entries);
