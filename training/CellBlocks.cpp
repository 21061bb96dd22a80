/*
 * Moves blocks of grid cells to and from tab-separated text, and clears them. CellBlockText writes
 * a title line, then one line per row, quoting fields that hold tabs, line breaks or a leading
 * quote; ParseTabText reads that quoting back. PasteCellText treats a first line that names some
 * column, with no field starting with a digit, as a header that places fields by title; otherwise
 * fields fill consecutive visible columns from the target column. Each pasted line writes its
 * exercise cell before its other values.
 */
#include "CellBlocks.h"

#include "GridCells.h"
#include "import/ExerciseMatching.h"
#include "import/WorkoutFileCells.h"

#include <algorithm>

namespace {

// Turns a visible column position into its column record; nothing when the map gives no index for
// that position.
std::optional<TColRec> VisibleColumn(const TWorkout& W, int column)
{
    const int index = W.WCols.MapIndexOfVisible(column);
    if (index < 0)
        return std::nullopt;
    return W.WCols.ColMap[std::size_t(index)];
}

// A field with no tab, line break or leading quote stays as written even with inner quotes, since
// ParseTabText opens a quoted field only at a field's start. Otherwise the field is wrapped and
// its inner quotes doubled.
QString QuotedField(const QString& text)
{
    if (!text.contains(u'\t') && !text.contains(u'\n') && !text.contains(u'\r') && !text.startsWith(u'"'))
        return text;
    return u'"' + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A header field names the column: its title, or the plain word other programs use for it.
bool NamesColumn(const QString& field, const TColRec& col)
{
    const QString name = field.trimmed();
    if (name.isEmpty())
        return false;
    if (SameText(name, ColumnTitle(col)))
        return true;
    // Besides its title, the exercise column answers to Exercise or Section/Exercise, and the
    // duration column to Duration, ignoring case and surrounding spaces.
    if (col.ColID == col_section_drill)
        return SameText(name, QStringLiteral("Exercise")) || SameText(name, QStringLiteral("Section/Exercise"));
    return col.ColID == col_duration && SameText(name, QStringLiteral("Duration"));
}

std::optional<TColRec> ColumnNamed(const TColMap& map, const QString& field)
{
    // Walks all ColCnt map entries rather than visible positions; the first match wins.
    for (int i = 0; i < map.ColCnt; ++i) {
        if (NamesColumn(field, map.ColMap[std::size_t(i)]))
            return map.ColMap[std::size_t(i)];
    }
    return std::nullopt;
}

// The columns each field of a line goes to; nothing when the line is not a header.
std::optional<std::vector<std::optional<TColRec>>> HeaderColumns(const TColMap& map, const QStringList& fields)
{
    // One slot per field, empty when the field names no column, so slot i stays paired with field
    // i.
    std::vector<std::optional<TColRec>> columns;
    bool named = false;
    for (const QString& field : fields) {
        const QString text = field.trimmed();
        // One field starting with a digit makes the whole line data, e.g. Squat, 10, 100.
        if (!text.isEmpty() && text[0].isDigit())
            return std::nullopt; // a number is a value, not a title
        columns.push_back(ColumnNamed(map, text));
        named = named || columns.back().has_value();
    }
    // A line whose fields name no column at all is data too.
    if (!named)
        return std::nullopt;
    return columns;
}

// False when the line names an exercise the dictionary does not have.
bool PasteExercise(TWorkout& W, int row, const TColRec& col, const QString& value, QStringList& unknown)
{
    if (value.trimmed().isEmpty()) {
        ClearCell(W, row, col);
        return true;
    }
    // Rows at or past the end of the workout are not sections, so their text goes to the
    // dictionary lookup.
    if (row < int(W.WSets.size()) && dynamic_cast<const TWSection*>(W.WSets[std::size_t(row)].get())) {
        ApplyCellText(W, row, col, value); // a section's name
        return true;
    }
    if (const auto drill = DrillOfCellText(value)) {
        SetRowDrill(W, row, drill->DrillID, drill->Limb);
        return true;
    }
    if (!unknown.contains(value.trimmed()))
        unknown << value.trimmed();
    return false;
}

void PasteValue(TWorkout& W, int row, const TColRec& col, const QString& value)
{
    // Computed columns and cells that CanEditCell refuses are skipped without notice.
    if (IsComputedColumn(col.ColID) || !CanEditCell(W, row, col))
        return;
    if (value.trimmed().isEmpty()) {
        ClearCell(W, row, col);
        return;
    }
    if (col.ColID == col_duration || col.ColID == col_rest) {
        bool ok = false;
        const std::optional<int> seconds = ReadSecondsCell(value, ok);
        // Only 0 to 86399 seconds are applied; an unreadable or out-of-range time leaves the cell
        // as it was.
        if (seconds && *seconds >= 0 && *seconds < 24 * 3600)
            ApplyCellSeconds(W, row, col, *seconds);
        return;
    }
    ApplyCellText(W, row, col, value);
}

} // namespace

bool IsComputedColumn(TPredefinedCols id)
{
    switch (id) {
    case col_1RM:
    case col_NRM:
    case col_tut:
    case col_volume:
    case col_pace:
    case col_undef: return true;
    default: return false;
    }
}

// Clamps the block to visible columns and existing rows, raising negative starts to 0, and reports
// whether any cell changed.
bool ClearCells(TWorkout& W, const TCellBlock& block)
{
    bool changed = false;
    const int right = std::min(block.Right, W.WCols.VisibleCount() - 1);
    const int bottom = std::min(block.Bottom, int(W.WSets.size()) - 1);
    for (int row = std::max(block.Top, 0); row <= bottom; ++row) {
        for (int column = std::max(block.Left, 0); column <= right; ++column) {
            if (const auto col = VisibleColumn(W, column))
                changed = ClearCell(W, row, *col) || changed;
        }
    }
    return changed;
}

QString CellBlockText(const TWorkout& W, const TCellBlock& block)
{
    std::vector<TColRec> columns;
    for (int column = std::max(block.Left, 0); column <= block.Right; ++column) {
        if (const auto col = VisibleColumn(W, column))
            columns.push_back(*col);
    }
    QString text;
    QStringList fields;
    for (const TColRec& col : columns)
        fields << QuotedField(ColumnTitle(col));
    // The title line comes first so that PasteCellText, given this text back, can take it as a
    // header.
    text += fields.join(u'\t') + u'\n';
    for (int row = std::max(block.Top, 0); row <= block.Bottom; ++row) {
        fields.clear();
        for (const TColRec& col : columns)
            fields << QuotedField(CellText(W, row, col));
        text += fields.join(u'\t') + u'\n';
    }
    return text;
}

// Splits text into lines of fields on tabs and on LF, CR or CRLF. A quote opens a quoted field
// only at a field's start; inside it, a doubled quote yields one quote and a single quote closes
// the field, after which further characters join it unquoted.
std::vector<QStringList> ParseTabText(const QString& text)
{
    std::vector<QStringList> lines;
    QStringList fields;
    QString field;
    bool quoted = false;    // inside a quoted field
    bool fieldStart = true; // nothing of the field read yet
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c != u'"') {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == u'"') {
                field += c;
                ++i;
            } else {
                quoted = false;
            }
            continue;
        }
        if (c == u'"' && fieldStart) {
            quoted = true;
            fieldStart = false;
        } else if (c == u'\t') {
            fields << field;
            field.clear();
            fieldStart = true;
        } else if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            fields << field;
            lines.push_back(fields);
            fields.clear();
            field.clear();
            fieldStart = true;
        } else {
            field += c;
            fieldStart = false;
        }
    }
    // A last line without a trailing break is kept: a, tab, b gives one line of two fields, while
    // text ending in a break adds no empty line.
    if (!fieldStart || !fields.isEmpty())
        lines.push_back(fields << field);
    return lines;
}

// Strips an optional (Left) or (Right) suffix, matched case-insensitively. Unilateral drills take
// the suffix's side, left when none is given; other drills are bilateral whatever the suffix says.
std::optional<TNamedDrill> DrillOfCellText(const QString& text)
{
    QString name = text.trimmed();
    if (name.isEmpty())
        return std::nullopt;
    std::optional<TLimb> side;
    for (const auto& [suffix, limb] :
         {std::pair{QStringLiteral("(Left)"), lLeft}, std::pair{QStringLiteral("(Right)"), lRight}}) {
        if (name.endsWith(suffix, Qt::CaseInsensitive)) {
            side = limb;
            name = name.chopped(suffix.size()).trimmed();
        }
    }
    const auto named = [&](const TDrill& drill) {
        return TNamedDrill{drill.DID, drill.Lat == tlUnilateral ? side.value_or(lLeft) : lBiLateral};
    };
    // Full or shorter name first; the normalised comparison runs only when no drill matches these.
    for (const auto& drill : ActiveDrills()) {
        if (SameText(drill->Name, name) || (!drill->ShorterName.isEmpty() && SameText(drill->ShorterName, name)))
            return named(*drill);
    }
    const QString normalised = NormalisedExerciseName(name);
    if (normalised.isEmpty())
        return std::nullopt;
    for (const auto& drill : ActiveDrills()) {
        if (NormalisedExerciseName(drill->Name) == normalised)
            return named(*drill);
    }
    return std::nullopt;
}

TPastedCells PasteCellText(TWorkout& W, int row, int column, const QString& text)
{
    TPastedCells pasted;
    std::vector<QStringList> lines = ParseTabText(text);
    // No lines or a negative row give an empty result and leave W unchanged.
    if (lines.empty() || row < 0)
        return pasted;
    std::vector<std::optional<TColRec>> columns;
    if (auto header = HeaderColumns(W.WCols, lines.front())) {
        columns = std::move(*header);
        lines.erase(lines.begin());
    } else {
        // Without a header, fields fill consecutive visible columns from column, as many as the
        // widest line has fields; positions past the visible columns stay empty.
        qsizetype widest = 0;
        for (const QStringList& fields : lines)
            widest = std::max(widest, fields.size());
        for (qsizetype i = 0; i < widest; ++i)
            columns.push_back(VisibleColumn(W, column + int(i)));
    }
    for (const QStringList& fields : lines) {
        // Lines counts every line, skipped ones included, so line i always lands on row + i.
        const int at = row + pasted.Lines++;
        const auto count = std::min<std::size_t>(std::size_t(fields.size()), columns.size());
        // The exercise first: it decides which of the row's other cells take input. A line of an
        // exercise the dictionary lacks is left out: its values belong to no exercise here.
        bool known = true;
        for (std::size_t i = 0; i < count; ++i) {
            if (columns[i] && columns[i]->ColID == col_section_drill)
                known = PasteExercise(W, at, *columns[i], fields[qsizetype(i)], pasted.UnknownExercises) && known;
        }
        for (std::size_t i = 0; known && i < count; ++i) {
            if (columns[i] && columns[i]->ColID != col_section_drill)
                PasteValue(W, at, *columns[i], fields[qsizetype(i)]);
        }
    }
    return pasted;
}
