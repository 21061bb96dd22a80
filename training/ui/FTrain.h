#pragma once

#include "training/TrainDB.h"
#include "training/WorkoutDocuments.h"

#include <QDate>
#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class TWorkoutGrid;
class TWorkoutHeader;
class TWorkoutPanels;
class TWorkoutBestsNote;
class TCopyDragTabBar;

// "Training Logs, Workouts and Workout Templates": up to 15 open workouts (logs and
// templates), one per tab, the current one's header fields above its rows in the workout
// grid and its summary panels under them, with the menus and tool bar of the workouts, the
// grid's rows, columns and the training tools.
// Closing the window in any way frees the workouts, closes the template file and commits the
// statistics store.
class TFTrain : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxTabs = TWorkoutDocuments::MaxDocs;

    // Opens on the diary day `day`: its one logged workout, or a choice among several, or a new
    // workout log.
    explicit TFTrain(const QDate& day, QWidget* parent = nullptr);
    ~TFTrain() override;

    double Day() const { return m_day; }
    TWorkoutGrid* Grid() const { return m_grid; }
    TCopyDragTabBar* Tabs() const { return m_tabs; }
    TWorkoutHeader* Header() const { return m_header; }
    TWorkoutPanels* Panels() const { return m_panels; }
    // Under the panels: the warm-up sets left out and the new bests of the last save.
    TWorkoutBestsNote* BestsNote() const { return m_bestsNote; }

    TWorkoutDocuments& Documents() { return m_docs; }
    int TabCount() const { return m_docs.Count(); }
    int CurrentTab() const { return m_current; }
    TWorkoutDoc& Tab(int index) { return m_docs.Doc(index); }
    // The workout shown in the grid, or null.
    TWorkout* CurrentWorkout();
    // Leaves the current tab (its grid line and column widths are kept) and shows another;
    // false when the current tab may not be left.
    bool ShowTab(int index);
    void SetTabCaption(int index, const QString& caption);
    // Every change to the current workout ends here: an undo step named `what` (see
    // TWorkoutDoc::Changed; a change with the `mergeKey` of the step before joins it), the
    // modified flag, the panels and the undo actions.
    void MarkModified(const QString& what = {}, const QString& mergeKey = {});
    // Edit > Undo and Redo on the current workout.
    void UndoChange();
    void RedoChange();

    // "New Workout" on the diary day and "New Workout Template".
    void NewWorkout();
    void NewTemplate();
    // Opens a stored workout in a new tab: a log of `date` at `index` in the day's list, or the
    // template at `index` when date is -1. A workout open already is only named in a warning.
    void OpenStored(double date, int index);
    // "Open a Workout/Template...": the open dialog, then OpenStored.
    void OpenWorkout();
    // "Save", "Close" and "Delete" of the current tab; false when the action stopped.
    bool SaveWorkout();
    bool CloseWorkout();
    void DeleteWorkout();
    // "Print": the current workout on the report screen.
    void PrintWorkout();
    // "Import workouts from another program...": a Strong, Hevy or FitNotes export chosen, its
    // preview, then its workouts stored as logs of their days, the exercise choices remembered.
    void ImportWorkouts();
    // OK: every modified workout, from the last tab to the first, is offered for saving (Yes /
    // No / Cancel, which keeps the editor open).
    void accept() override;
    // The title bar and Esc: with unsaved workouts, Save (all of them, as OK), Discard or Cancel.
    // The Cancel button closes at once without saving.
    void reject() override;
    void done(int result) override;
    // Every row of tab `onto` replaced by copies of tab `from`'s (a tab dragged onto another).
    void CopyWorkoutTab(int from, int onto);

    // The column and tool actions.
    void HideShowColumns();
    void MakeDefaultColumns();
    void EditUserColumns();
    void RoundWeights();
    void EditOptions();
    void OpenDrills();
    void OpenRecords();

    // An action of the window by object name (menus, tool bar, the grid's row actions).
    QAction* Action(const QString& name) const;
    // The menus a right click opens, built fresh each time (for tests and the mouse).
    std::unique_ptr<QMenu> ColumnMenu();
    std::unique_ptr<QMenu> TabMenu();


protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Opening on the diary day: the options, the template file and the day's workouts.
    void OpenDay();
    void BuildLayout();
    void BuildActions();
    QAction* MakeAction(const QString& caption, const char* name, QMenu* menu, const QKeySequence& key = {});
    void SetRowActionsEnabled(bool on);
    void UpdateWorkoutActions();
    // The undo and redo actions say what they would do for the current workout.
    void UpdateUndoActions();
    // The Edit menu: undo, redo and the grid's cell actions.
    void BuildEditMenu(class QMenuBar* bar);
    // Undo (back) or redo, then the header, tab caption, grid and panels showing the result.
    void StepHistory(bool back);
    void TabClicked(int index);
    // The header check: the header fields taken into the current workout, or a warning, the
    // field focused and false, which stops the action.
    bool CheckHeader();
    // The summary panels for the current workout and line.
    void RefreshPanels();
    // The header check, then the tab's state kept; false when the check failed.
    bool LeaveChecked();
    void LeaveCurrent();
    void EnterTab(int index);
    // A tab for the document just added at `index`; on failure (an exception of the stores)
    // the message is shown and the tab that was shown comes back.
    void TabAdded(int index);
    void ShowError(const QString& message, int fallbackTab);
    // Removes the tab from the bar after its document was closed; shows the one now at its
    // place, or a new workout when none is left.
    void TabClosed(int index);
    // Leaves the grid's state in the workout and stops an open cell edit.
    void KeepGridState();
    // Every modified workout, from the last tab to the first, saved or not as `ask` says;
    // false when the editor is to stay open (a header check failed, a save failed, Stop).
    bool SaveModified(const std::function<TWorkoutDocuments::SaveAnswer(int)>& ask);
    // Whether a workout has changes not saved (an open cell edit is taken into its workout).
    bool HasUnsavedWork();

    double m_day;
    TWorkoutDocuments m_docs;
    int m_current = -1;
    TWorkoutGrid* m_grid;
    TCopyDragTabBar* m_tabs;
    TWorkoutHeader* m_header;
    TWorkoutPanels* m_panels;
    TWorkoutBestsNote* m_bestsNote;
    QList<QAction*> m_rowActions;
    bool m_switching = false;
    bool m_finished = false;
};
