// Arbitrary bytes as a stored tree. Reading must fail cleanly or give a tree that writes and
// reads back the same (8-bit element text comes back trimmed, which is the one difference
// the byte form allows).
#include "storage/Exceptions.h"
#include "storage/XMLData.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

QStringView TrimmedText(const QString& s)
{
    qsizetype from = 0;
    qsizetype to = s.size();
    while (from < to && s.at(from).unicode() <= 32)
        ++from;
    while (to > from && s.at(to - 1).unicode() <= 32)
        --to;
    return QStringView(s).mid(from, to - from);
}

bool SameTree(const XMLNode& a, const XMLNode& b)
{
    std::vector<std::pair<const XMLNode*, const XMLNode*>> pending{{&a, &b}};
    while (!pending.empty()) {
        const auto [x, y] = pending.back();
        pending.pop_back();
        if (x->Name != y->Name || x->Binary != y->Binary || x->Buffers != y->Buffers ||
            x->Attrs.size() != y->Attrs.size() || x->Children.size() != y->Children.size() ||
            TrimmedText(x->Value) != TrimmedText(y->Value))
            return false;
        for (std::size_t i = 0; i < x->Attrs.size(); ++i)
            if (x->Attrs[i].Key != y->Attrs[i].Key || x->Attrs[i].Value != y->Attrs[i].Value)
                return false;
        for (std::size_t i = 0; i < x->Children.size(); ++i)
            pending.emplace_back(x->Children[i].get(), y->Children[i].get());
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::unique_ptr<XMLNode> tree;
    try {
        tree = XMLNode::Create(reinterpret_cast<const char*>(data), qsizetype(size));
    } catch (const EInvalidXMLFile&) {
        return 0;
    }
    if (!tree)
        std::abort(); // failure is an exception, never a null tree
    std::unique_ptr<XMLNode> again;
    try {
        again = XMLNode::Create(tree->SaveToBytes());
    } catch (const EInvalidXMLFile&) {
        std::abort(); // what was read must be writable and readable
    }
    if (!SameTree(*tree, *again))
        std::abort();
    return 0;
}
