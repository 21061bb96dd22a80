#pragma once

#include "storage/XMLData.h"

#include <memory>

// The two trees the crash test's child saves in turn: different sizes and contents, so a
// file mixing them, or cut short, cannot pass for either.
inline std::unique_ptr<XMLNode> CrashTree(int which)
{
    auto root = std::make_unique<XMLNode>(which == 0 ? "First" : "Second");
    const int items = which == 0 ? 1500 : 4000;
    for (int i = 0; i < items; ++i) {
        XMLNode* item = root->AddNode("Item");
        item->AddAttrI("ID", i * (which + 1));
        item->AddAttrF("Weight", i * 0.37 + which);
        item->AddAttr("Name", QStringLiteral("item %1 of tree %2").arg(i).arg(which));
    }
    return root;
}
