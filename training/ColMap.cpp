#include "ColMap.h"

#include "storage/XMLData.h"

TColMap::TColMap(const TColMap& other) : ColCnt(other.ColCnt), m_stored(other.m_stored ? other.m_stored->Clone() : nullptr) {}

TColMap& TColMap::operator=(const TColMap& other)
{
    if (this != &other) {
        ColCnt = other.ColCnt;
        m_stored = other.m_stored ? other.m_stored->Clone() : nullptr;
    }
    return *this;
}

TColMap::TColMap() = default;
TColMap::TColMap(TColMap&&) noexcept = default;
TColMap& TColMap::operator=(TColMap&&) noexcept = default;
TColMap::~TColMap() = default;

void TColMap::CopyFromXML(const XMLNode& X)
{
    m_stored = X.Clone();
    ColCnt = int(X.Children.size());
}

std::unique_ptr<XMLNode> TColMap::CopyToXML() const
{
    if (m_stored) {
        auto node = m_stored->Clone();
        node->Name = QStringLiteral("SCOLMAP");
        return node;
    }
    return std::make_unique<XMLNode>("SCOLMAP");
}
