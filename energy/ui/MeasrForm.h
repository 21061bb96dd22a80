#pragma once

#include "energy/MeasureStat.h"

#include "shell/ui/EditorDialog.h"

#include <QDate>

class QListWidget;
class QPushButton;
class QTableWidgetItem;
class TMyDate;
class TMyGrid;

// "Track body measurements": thirteen circumferences per day in a private working list that
// "OK" stores (empty entries are dropped). Opens on a day of the main calendar; closing it
// otherwise with changes made asks first.
class TMeasrForm : public TEditorDialog {
    Q_OBJECT
public:
    explicit TMeasrForm(const QDate& day, QWidget* parent = nullptr);

    const TMeasureList& Entries() const { return m_entries; }
    int Current() const { return m_current; }

    void accept() override;

    // Shows the entry (after the current one validates); false when it did not.
    bool SelectEntry(int index);
    void NewMeasurements();
    void DeleteMeasurements();
    // Stores the cells into the current entry; false after the warning for a bad value.
    bool ValidateCurrent();

protected:
    bool HasUnsavedWork() const override { return m_changed; }

private:
    struct TCell {
        TMyGrid* Grid;
        int Row;
        int Column;
        int Site;
        QString Name;
    };

    void BuildCells();
    void ShowEntries();
    void ShowCurrent();
    // The difference of the cell's typed value, or of a value in cm (-1: none), to the previous entry.
    void ShowDifference(const TCell& cell);
    void ShowDifference(const TCell& cell, double cm);
    void DateChanged();
    void CellChanged(QTableWidgetItem* item);
    int IndexOfDay(double day) const;
    void Sort();
    double ToDisplay(double cm) const;
    bool ReadCell(const TCell& cell, double& cm, bool& empty) const;

    TMeasureList m_entries; // oldest first
    int m_current = -1;
    bool m_metric;
    bool m_filling = false;
    bool m_changed = false; // anything typed, redated, added or deleted since opening
    std::vector<TCell> m_cells; // in validation order
    TMyGrid* m_unilateral;
    TMyGrid* m_bilateral;
    QListWidget* m_past;
    TMyDate* m_date;
    QPushButton* m_deleteButton;
};
