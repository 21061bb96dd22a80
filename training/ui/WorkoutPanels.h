#pragma once

#include "training/WorkoutDocuments.h"
#include "training/WorkoutSummary.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TMyDate;
class TTimeOfDay;

// The header fields of the workout editor's current workout: name, date and time (logs
// only), duration, MET value with its description choices and the "<.." activity picker,
// and notes. The fields hold typed text; Check() takes them into the workout.
class TWorkoutHeader : public QWidget {
    Q_OBJECT
public:
    explicit TWorkoutHeader(QWidget* parent = nullptr);

    // Fills the fields from the workout (date and time hidden for a template) without
    // reporting any change. The workout is kept for the edits that go to it at once (the
    // picker's MET); it must outlive the header or be replaced.
    void ShowWorkout(TWorkout* W);
    TWorkout* Workout() const { return m_workout; }

    // The fields as typed (an unreadable date gives no date).
    THeaderFields Fields() const;
    // The header check: takes the fields into the workout, or warns (through the prompts),
    // focuses the field and returns false.
    bool Check();

    // Opens the activity picker; when confirmed, sets the MET value and description and
    // stores both into the workout at once.
    void PickMET();

    // The current tab's caption (a log's name follows its date while it equals the caption);
    // unset: the name the workout was shown with.
    std::function<QString()> CurrentCaption;
    // Replaces the picker dialog (tests): returns false when cancelled, else the activity.
    std::function<bool(QString& name, double& met)> ChooseActivity;

    QLineEdit* NameField() const { return m_name; }
    TMyDate* DateField() const { return m_date; }
    TTimeOfDay* TimeField() const { return m_time; }
    QLineEdit* DurationField() const { return m_duration; }
    QLineEdit* METField() const { return m_met; }
    QComboBox* METNameField() const { return m_metName; }
    QPlainTextEdit* NotesField() const { return m_notes; }

signals:
    // A change that marks the workout modified (name, a valid duration, the date, notes, MET),
    // already taken into the workout: `what` names it for its undo step, and the edits of one
    // field share `mergeKey`.
    void Modified(const QString& what, const QString& mergeKey);
    // The MET value, the duration or the date changed: the energy figures must be redrawn.
    void FiguresChanged();
    // A log's date changed: the cells, worked out from that day's records, must be redrawn.
    void LogDateChanged();
    // A log's date changed or a template's name was left: the tab caption to show.
    void CaptionChanged(const QString& caption);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

public:
    QSize minimumSizeHint() const override;

private:
    // Notes beside the fields when the header is wide enough for both, else under them.
    void ArrangeNotes();
    void PlaceNotes(bool beside);
    void Changed(const QString& what, const QString& mergeKey = {});
    void DurationEdited();
    bool DurationLeft();
    void DateChanged();
    bool NameLeft();
    void METChosen(int index);

    TWorkout* m_workout = nullptr;
    bool m_filling = false;
    QString m_shownName; // the name field's text when the workout was shown or last renamed
    QLineEdit* m_name;
    QLabel* m_dateLabel;
    TMyDate* m_date;
    QLabel* m_timeLabel;
    TTimeOfDay* m_time;
    QLineEdit* m_duration;
    QLineEdit* m_met;
    QComboBox* m_metName;
    QPushButton* m_picker;
    QLabel* m_notesLabel;
    QPlainTextEdit* m_notes;
    QGridLayout* m_grid;
    bool m_notesBeside = false;
    int m_besideWidth = -1; // the width the header needs with the notes beside; -1: not measured
    int m_narrowWidth = -1; // ... and with the notes under the fields
};

// The three summary panels under the grid: "Workout Data", "Section Data" and the energy
// panel. Values only; they are redrawn by the caller with the current texts of the header.
// They take as few lines as the width allows (the grid above needs the height): two or three
// figures side by side in each panel when they fit, one under another when they do not.
class TWorkoutPanels : public QWidget {
    Q_OBJECT
public:
    explicit TWorkoutPanels(QWidget* parent = nullptr);

    // The whole workout and the section of workout row `row`, with the duration field's text,
    // in the given units.
    void ShowFigures(const TWorkout& W, int row, const QString& durationText, const TSummaryUnits& U);
    // Only the section panel (the current row moved).
    void ShowSection(const TWorkout& W, int row, const TSummaryUnits& U);
    // The energy from the MET and duration texts at the resting rate `rmr`.
    void ShowEnergy(const QString& metText, const QString& durationText, double rmr, const TSummaryUnits& U);
    // Everything from the header's texts, the workout's day's resting rate and the settings.
    void ShowAll(const TWorkout& W, int row, const TWorkoutHeader& header);

    // The value shown under a panel's caption: "Workout:Total Volume", "Section:Density",
    // "Section:Heading", "Energy:Total", "Energy:Additional"...; empty for an unknown key.
    QString Value(const QString& key) const;
    // The captions of the energy panel: its title, the total's and the additional's.
    QStringList EnergyCaptions() const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    // The height a wrapped heading needs is in the size hints of the present width: a window
    // whose layout had a height-for-width part could be shrunk over its panels.
    bool hasHeightForWidth() const override { return false; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct TPair {
        QLabel* Caption;
        QLabel* Value;
    };
    // A caption and its value, which keeps room for the text `room`.
    void AddValue(QGroupBox* box, std::vector<TPair>& pairs, const QString& panel, const QString& caption,
                  const QString& room);
    void SetValue(const QString& key, const QString& text);
    // The first arrangement that fits the width (the last one whatever the width).
    void Arrange();
    void Apply(int arrangement);
    int MinimumWidthOf(int arrangement);
    // After a text of another width: the arrangement chosen again.
    void Refit();

    QGroupBox* m_workoutBox;
    QGroupBox* m_sectionBox;
    QLabel* m_heading;
    std::vector<TPair> m_workoutPairs;
    std::vector<TPair> m_sectionPairs;
    std::vector<TPair> m_energyPairs;
    int m_arrangement = -1; // index into the arrangements, fewest lines first
    std::vector<int> m_widths; // minimum width of each arrangement; -1: to be measured
    bool m_arranging = false;
    QGroupBox* m_energyBox;
    QLabel* m_totalCaption;
    QLabel* m_additionalCaption;
    std::vector<std::pair<QString, QLabel*>> m_values;
};
