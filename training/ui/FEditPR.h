#pragma once

#include "shell/ui/EditorDialog.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTimeEdit;
class TDrillPR;
class TMyDate;

// "Add/Edit a Personal Record": edits one record owned by the caller. Step 1 picks the
// exercise; the date, notes and the fields of its measurement follow.
class TFEditPR : public TFieldEditorDialog {
    Q_OBJECT
public:
    TFEditPR(TDrillPR& record, QWidget* parent = nullptr);
    void accept() override;

    // What picking an exercise in the picker does.
    void SetDrill(qint32 drillID);

private:
    void PickDrill();
    void ShowPanels();
    void FillFields();

    TDrillPR& m_record;
    QLineEdit* m_drill;
    QGroupBox* m_step2;
    QGroupBox* m_step3;
    TMyDate* m_date;
    QPlainTextEdit* m_notes;
    QLabel *m_weightLabel, *m_repsLabel, *m_timeLabel, *m_distanceLabel, *m_limbLabel;
    QLineEdit* m_weight;
    QComboBox* m_weightUnit;
    QLineEdit* m_reps;
    QTimeEdit* m_time;
    QLineEdit* m_distance;
    QComboBox* m_distanceUnit;
    QComboBox* m_limb;
};
