#pragma once

#include "training/DrillDB.h"

#include <QWidget>
#include <vector>

class QLabel;
class QLineEdit;
class QTreeWidget;

// The exercise list with its eight filter fields, shared by the dictionary screen and the
// exercise picker. Columns: "Exercise", "Target Muscles", "Equipment", "Movement Type".
class TDrillListPanel : public QWidget {
    Q_OBJECT
public:
    // withSelectors: a "<.." button beside each classification field opens its selector.
    TDrillListPanel(bool withSelectors, QWidget* parent = nullptr);

    // Re-reads the active list and applies the filters; the selection is kept by exercise.
    void Refilter();
    void ClearFilters();
    // Labels of the user-defined fields from the current names of classifications 14..17.
    void RefreshLabels();

    // The selected exercises (objects of the active list), in list order.
    std::vector<TDrill*> Selected() const;
    void Select(const TDrill* drill);
    QTreeWidget* List() const { return m_list; }
    QLineEdit* FilterField(int index) const { return m_filters[index]; }

signals:
    void SelectionChanged();
    void Activated(); // a double click on a single selected exercise

private:
    void OpenSelector(int index);

    QTreeWidget* m_list;
    QLineEdit* m_filters[8];
    QLabel* m_userLabels[4];
    std::vector<TDrill*> m_shown;
};

// The classification of filter field `index` (1..7; 0 is the name).
qint32 FilterClassID(int index);
