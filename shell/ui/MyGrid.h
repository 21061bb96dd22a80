#pragma once

#include <QBrush>
#include <QFont>
#include <QStyle>
#include <QTableWidget>

#include <functional>

// Where a cell's text sits.
enum TCellAlignment {
    caTopLeft,
    caTopCenter,
    caTopRight,
    caMiddleLeft,
    caCenter,
    caMiddleRight,
    caBottomLeft,
    caBottomCenter,
    caBottomRight
};

Qt::Alignment ToQtAlignment(TCellAlignment alignment);

// How one cell is drawn; OnGetCellColor may change any of it. Multi-line (word-wrapped) text
// holds only with a top alignment.
struct TCellLook {
    TCellAlignment Alignment = caMiddleLeft;
    bool MultiLine = false;
    QBrush Brush;
    QFont Font;
    QColor TextColor;
};

// The program's string grid. Editable, Tab moves between cells, and the cell editor opens as
// soon as a cell becomes current ("always-visible editor": the CurrentChanged edit trigger;
// a read-only grid simply sets other edit triggers). Rows are 18 design pixels high (see
// ControlScale.h). The grid draws its cells itself: brush, then the text inside the cell (1
// design pixel from the top and bottom, 3 from the sides, so that it clears the grid lines),
// "&" shown as it is, on one line placed by the alignment or word-wrapped.
//
// Rows: the title row of the grid (row 0 in the program's descriptions) is Qt's horizontal
// header, set with setHorizontalHeaderLabels; it is never selectable and does not scroll.
// Data rows are the table's rows from 0, so "grid row r" is table row r - 1, and every row
// number this class passes or takes is a table row. The row headers on the left are hidden.
//
// Colours (DefaultGetCellColor, installed as OnGetCellColor): black text; a selected cell in
// (240, 240, 240) unless the always-visible editor is on; otherwise grid rows alternate
// white (odd grid rows, i.e. even table rows) and (252, 252, 252).
class TMyGrid : public QTableWidget {
    Q_OBJECT
public:
    using TColorEvent =
        std::function<void(const TMyGrid& Sender, int ARow, int ACol, QStyle::State AState, TCellLook& Look)>;
    using TCanEditEvent = std::function<bool()>;

    explicit TMyGrid(QWidget* parent = nullptr);
    TMyGrid(int rows, int columns, QWidget* parent = nullptr);

    TCellAlignment DefaultCellsAlignment() const { return m_alignment; }
    // A middle or bottom alignment switches multi-line cells off.
    void SetDefaultCellsAlignment(TCellAlignment alignment);
    bool DefaultMultiLineCells() const { return m_multiLine; }
    // On turns a middle or bottom alignment into the top one of the same side.
    void SetDefaultMultiLineCells(bool multiLine);

    bool AlwaysShowEditor() const;
    void SetAlwaysShowEditor(bool on);

    // Sets the font and brush of a cell and may change its alignment and multi-line.
    TColorEvent OnGetCellColor;
    // When set, decides whether a cell may be edited instead of the grid's own rule.
    TCanEditEvent OnCanEditCell;

    void DefaultGetCellColor(int ARow, int ACol, QStyle::State AState, TCellLook& Look) const;
    // What a cell is drawn with: the defaults, then OnGetCellColor, then the multi-line rule.
    TCellLook CellLook(int row, int column, QStyle::State state) const;
    // The rectangle a cell's text is placed in.
    QRect TextRect(const QRect& cell) const;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    void Setup();

    TCellAlignment m_alignment = caMiddleLeft;
    bool m_multiLine = false;
};
