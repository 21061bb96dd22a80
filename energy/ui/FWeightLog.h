#pragma once

#include "energy/WeighInLog.h"
#include "shell/ui/EditorDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TMyDate;
class TMyGrid;
class TWeightEdit;

// "Log Bodyweight and Body Fat %": enters, corrects and deletes weigh-ins in a private copy of
// them, which "OK" stores before the energy estimates are recalculated. Opens on a day of the
// main calendar. Closing it by its title bar or Esc with changes made asks to save them.
class TFWeightLog : public TEditorDialog {
    Q_OBJECT
public:
    explicit TFWeightLog(const QDate& day, QWidget* parent = nullptr);

    const TWeighInLog& Log() const { return m_log; }

    void accept() override;
    // Asks before discarding changes; stays open on "No".
    void CancelPressed() override;

    static const QString DontKnow; // the body fat item "I don't know"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool HasUnsavedWork() const override { return m_log.Changed(); }

private:
    void LogWeighIn();
    void DeleteWeighIn();
    // "Import from file...": a file of weigh-ins from another program, previewed, into the list.
    void ImportFromFile();
    void ShowList();
    // The fields for the date field's day: its weigh-in, or empty ones.
    void ShowDay();
    double Day() const;

    TWeighInLog m_log;
    TMyDate* m_dateEdit;
    TWeightEdit* m_weightEdit;
    QComboBox* m_bodyFatCombo;
    QCheckBox* m_restartCheck;
    QLabel* m_restartLabel;
    QPushButton* m_deleteButton;
    TMyGrid* m_weighInGrid;
};
