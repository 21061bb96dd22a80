#pragma once

#include "energy/PhasesStat.h"
#include "shell/ui/EditorDialog.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class TMyDate;
class TMyGrid;

// The colours a phase can take, "None" first; stored as 0x00BBGGRR.
struct TPhaseColorChoice {
    QString Name;
    qint32 Stored;
};
const std::vector<TPhaseColorChoice>& PhaseColorChoices();
QColor PhaseQColor(qint32 stored); // invalid for no colour

// "Training and Nutrition Phases(What am I training and dieting for?)": named periods with a
// colour, edited in a private list that "OK" stores, each phase under its start day. Closing
// it otherwise with changes made asks first.
class TFFitnessPhases : public TEditorDialog {
    Q_OBJECT
public:
    explicit TFFitnessPhases(QWidget* parent = nullptr);

    const TPhaseList& Phases() const { return m_phases; }
    int Selected() const { return m_selected; }
    void Select(int row);

    void NewPhase();
    void DeletePhase();
    void Sort(TPhaseOrder order);
    void accept() override;

    static const QStringList PhaseNames;

protected:
    bool HasUnsavedWork() const override { return m_changed; }

private:
    void ShowTable();
    void ShowProperties();
    void StartChanged();
    void EndChanged();
    TPhaseStat* Current() const;

    TPhaseList m_phases;
    int m_selected = -1;
    bool m_filling = false;
    bool m_changed = false; // a phase edited, added or deleted since opening (sorting is no change)
    TMyGrid* m_table;
    TMyDate* m_start;
    TMyDate* m_end;
    QComboBox* m_name;
    QPlainTextEdit* m_notes;
    QComboBox* m_color;
    QPushButton* m_deleteButton;
    QPushButton* m_sortUp;
    QPushButton* m_sortDown;
};

// "Select Phase...": picks a phase whose period the reports and graphs then cover.
class TFSelectPhase : public QDialog {
    Q_OBJECT
public:
    explicit TFSelectPhase(QWidget* parent = nullptr);

    // The chosen phase's start and end day after OK; nothing after Cancel or without phases.
    std::optional<TPhasePeriod> Chosen() const { return m_chosen; }
    void Sort(TPhaseOrder order);
    void accept() override;

private:
    void ShowTable();

    TPhaseList m_phases;
    TMyGrid* m_table;
    std::optional<TPhasePeriod> m_chosen;
};

// Opens the phase selector; the chosen period, or nothing.
std::optional<TPhasePeriod> SelectPhase(QWidget* parent);
