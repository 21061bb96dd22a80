#pragma once

#include "nutrition/DietGoalEntry.h"

#include "shell/ui/EditorDialog.h"
#include <array>

class QComboBox;
class QLineEdit;

// "Dietary Composition Goal Setting": one row per nutrient (goal switch, qualifier, quantity,
// measurement) and the deviation allowance, in the units of the settings. Opens with the
// latest goals adopted, or the defaults. "Adopt Dietary Goals" checks the rows, stores them as
// today's goals and closes; a refusal is a warning that focuses the field at fault.
class TFDietCompForm : public TFieldEditorDialog {
    Q_OBJECT
public:
    explicit TFDietCompForm(QWidget* parent = nullptr);

    void accept() override;

private:
    struct TRowFields {
        QComboBox* Switch;
        QComboBox* Qualifier;
        QLineEdit* Quantity;
        QComboBox* Measurement;
    };

    void Show(const TDietGoalEntry& entry);
    TDietGoalEntry Entry() const;
    void EnableRow(int nutrient);

    std::array<TRowFields, 3> m_rows;
    QLineEdit* m_allowanceEdit;
};
