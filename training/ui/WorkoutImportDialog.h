#pragma once

#include "training/import/ExerciseMatching.h"
#include "training/import/WorkoutFile.h"

#include "shell/ui/EditorDialog.h"

#include <QStringList>
#include <optional>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableWidget;

// "Import Workouts": the preview of another program's workout export before anything is written:
// the format recognised, the workouts, days and sets it adds and those already in the diary, the
// rows that cannot be read and why, and one line per exercise name of the file with the exercise
// it goes to and how that was found; the person may choose another exercise or a new one with
// its measurement. A file that does not name its weights' unit gets a unit choice, the user's
// own first. Esc with choices made asks whether to import (Save), discard or stay.
class TWorkoutImportDialog : public TFieldEditorDialog {
    Q_OBJECT
public:
    TWorkoutImportDialog(const QString& fileName, const QString& text, QWidget* parent = nullptr);

    // The file as read; its Error, when not empty, refuses the whole file.
    const TWorkoutFile& File() const { return m_file; }
    // The file's workouts the diary does not hold yet.
    const std::vector<TFileWorkout>& Fresh() const { return m_fresh; }
    // The exercises as the lines now say: existing ones in Drills, new ones in New.
    TExerciseMatching Choices() const;
    // The names whose exercise the person chose otherwise than proposed.
    QStringList ChosenNames() const;

    // Refuses a new exercise of a name the dictionary has already (it would stand twice in it).
    void accept() override;

    static const QString Title;

private:
    void Read();
    void FillExercises();
    void ExerciseChosen(int row);
    // The exercise ID a line now names, and the one proposed for it; -1 for a new exercise.
    qint32 RowDrill(int row) const;
    qint32 ProposedDrill(int row) const;

    QString m_text;
    std::optional<TWeightType> m_unit; // set when the file does not name its weights' unit
    TWorkoutFile m_file;
    std::vector<TFileWorkout> m_fresh;
    TExerciseMatching m_proposal;
    QStandardItemModel* m_drillModel;
    QComboBox* m_unitCombo;
    QLabel* m_summaryLabel;
    QGroupBox* m_exercisesBox;
    QTableWidget* m_exercisesGrid;
    QGroupBox* m_problemsBox;
    QTableWidget* m_problemsGrid;
    QPushButton* m_importButton;
};
