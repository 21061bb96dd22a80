/*
 * Gives the statistics store a payload of one double, written and read as attribute V of a TS
 * element.
 */
#pragma once

// A stand-in payload for the statistics store: one number.

#include "storage/PData.h"
#include "storage/XMLData.h"

class TTestStat : public TDBD {
public:
    using TDBD::TDBD;
    void CopyFromXML(const XMLNode& X) override { Value = X.GetAttrF(u"V"); }
    std::unique_ptr<XMLNode> CopyToXML() const override
    {
        auto node = std::make_unique<XMLNode>(QStringLiteral("TS"));
        node->AddAttrF(QStringLiteral("V"), Value);
        return node;
    }

    static std::unique_ptr<TDBD> New(TDBC* parent) { return std::make_unique<TTestStat>(parent); }
    // Loads the payload first, then returns a reference to its value for reading or assigning; the
    // cast holds only for kinds registered with New.
    static double& Of(TDBC* container)
    {
        container->Load();
        return static_cast<TTestStat*>(container->DBData.get())->Value;
    }

    double Value = -1;
};
