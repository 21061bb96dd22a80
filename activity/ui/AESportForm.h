#pragma once

#include "shell/ui/EditorDialog.h"

class QLabel;
class QLineEdit;
struct TSport;

// The activity editor: "New Physical Activity" or "Edit Physical Activity ". Shows what the
// entered MET and duration burn and add to the day at the profile's resting rate, and works
// out a MET from a known energy burn. OK writes the checked name, duration and MET into the
// entry (the name only when the person changed it: the field shows it in the display units);
// Cancel leaves it as it was, and closing it otherwise after typing asks first.
class TAESportForm : public TEditorDialog {
    Q_OBJECT
public:
    // rmr: the profile's resting rate (kcal/day), worked out once by the caller.
    TAESportForm(TSport& entry, bool isNew, double rmr, QWidget* parent = nullptr);

    void accept() override;

protected:
    bool HasUnsavedWork() const override;

private:
    void ShowFigures();
    void CalculateMET();

    TSport& m_entry;
    QString m_shownName; // the stored name as the field first showed it (edits only)
    double m_rmr;
    QLineEdit* m_name;
    QLineEdit* m_duration;
    QLineEdit* m_met;
    QLineEdit* m_burned;
    QLineEdit* m_added;
    QLineEdit* m_calcBurned;
    QLineEdit* m_calcMinutes;
    QLineEdit* m_resultingMET;
};
