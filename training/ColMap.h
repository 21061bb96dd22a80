#pragma once

#include <memory>

class XMLNode;

// The grid column layout saved with every workout. Until the workout editor's columns are
// built here, the stored "SCOLMAP" element is kept as it was read and written back
// unchanged, so no workout loses its layout on a save.
class TColMap {
public:
    TColMap();
    TColMap(const TColMap& other);
    TColMap& operator=(const TColMap& other);
    TColMap(TColMap&&) noexcept;
    TColMap& operator=(TColMap&&) noexcept;
    ~TColMap();

    int ColCnt = 0; // the entries in use: the stored element's children

    void CopyFromXML(const XMLNode& X);
    // "SCOLMAP": the element read, or an empty one for a new map.
    std::unique_ptr<XMLNode> CopyToXML() const;

private:
    std::unique_ptr<XMLNode> m_stored;
};
