#pragma once

#include "shell/ui/EditorDialog.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TDrill;

// "Exercise Editor...": edits one exercise owned by the caller. OK checks the measurement and
// the name, copies the fields in and saves the exercise into the open exercise file.
class TAEDrillForm : public TFieldEditorDialog {
    Q_OBJECT
public:
    TAEDrillForm(TDrill& drill, QWidget* parent = nullptr);
    void accept() override;

    // The exercise as the fields show it now (for the preview).
    void CopyFieldsTo(TDrill& drill) const;

private:
    void NameLeft();
    void OpenSelector(int field);
    void ChooseImage();
    void Preview();
    void RefreshLabels();

    TDrill& m_drill;
    QLineEdit* m_name;
    QLineEdit* m_shortName;
    QLineEdit* m_classFields[7]; // muscles, equipment, movement type, user-defined 1..4
    QLabel* m_userLabels[4];
    QButtonGroup* m_measure;
    QCheckBox* m_unilateral;
    QPlainTextEdit* m_instructions;
    QLineEdit* m_image;
};
