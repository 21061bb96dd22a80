#pragma once

#include "storage/PData.h"

#include <QString>
#include <array>
#include <memory>

class XMLNode;

// The grid columns of the workout editor. Stored as their ordinal.
enum TPredefinedCols {
    col_section_drill = 0,
    col_sets,
    col_reps,
    col_weight,
    col_1RM,
    col_NRM,
    col_tempo,
    col_tut,
    col_volume,
    col_pace,
    col_distance,
    col_duration,
    col_rest,
    col_notes,
    col_user_def,
    col_undef
};
constexpr int kPredefinedColCount = 16;

// One column of a map.
struct TColRec {
    bool Hidden = false;
    TPredefinedCols ColID = col_undef;
    QString UDCName; // the user-defined column's name; empty for the predefined ones
    int CurWidth = 0; // pixels
};

// The header title of a column: the fixed title, or the user-defined column's name.
QString ColumnTitle(const TColRec& col);

// A column map: the columns in display order, hidden ones keeping their place. Every workout
// carries one; the user's default for new workouts is statistics kind 119 at key 79.
class TColMap : public TDBD {
public:
    static constexpr int Kind = 119;
    static constexpr double DefaultKey = 79;
    static constexpr int MaxCols = 30;

    explicit TColMap(TDBC* parent = nullptr);
    TColMap(const TColMap& other);
    TColMap& operator=(const TColMap& other);

    std::array<TColRec, MaxCols> ColMap;
    int ColCnt = 0; // entries 0..ColCnt-1 are in use

    // "SCOLMAP" with one "COL" per entry. More than 30 entries, a column ordinal out of range
    // or a missing required attribute throw EInvalidXMLFile and leave the map unchanged.
    void CopyFromXML(const XMLNode& X) override;
    std::unique_ptr<XMLNode> CopyToXML() const override;

    // Appends an entry; false when the map is full.
    bool Append(const TColRec& col);
    int VisibleCount() const;
    // The map index of the k-th visible entry (0-based); -1 when there is none.
    int MapIndexOfVisible(int k) const;
    // The user dragged a column from visible position P to Q: the entry is taken out and
    // inserted at Q's place, the ones between shifting by one.
    void MoveVisibleColumn(int P, int Q);
    // Hides or shows an entry. Hiding the last visible column is refused (returns false), so
    // that the grid always has a column to show.
    bool SetHidden(int index, bool hidden);
};

// The built-in layout: the fourteen predefined columns, all visible, with their widths.
TColMap BuiltInColMap();
// The user's default map (kind 119 at key 79), or the built-in one when there is none or the
// statistics store is closed.
TColMap DefaultColMap();
// Stores `state` as the user's default map and commits the store.
void MakeDefaultColMap(const TColMap& state);
// Appends a visible entry for every user-defined column (kind 118) the map does not hold yet
// (names compared trimmed, ignoring case) while there is room. True when anything was added.
bool SynchronizeUDCs(TColMap& map);
