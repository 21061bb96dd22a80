#pragma once

#include "training/TrainDB.h"

#include <QDate>
#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QStackedLayout;
class QVBoxLayout;
class TWorkoutGrid;
class TWorkoutTabBar;

// One open workout of the editor: a private copy of the workout, where it is stored and the
// grid line last selected in it.
struct TWorkoutTab {
    std::unique_ptr<TWorkout> Workout;
    bool Modified = false;
    int SourceIndex = -1;     // position in its day's workout list or in the template list; -1 never stored
    double SourceDate = -1.0; // the day it was last stored under; -1 for a template or a new workout
    int GridRow = 0;          // the table row (0 = the first line under the titles)
};

// "Training Logs, Workouts and Workout Templates": up to 15 open workouts, one per tab, the
// current one's rows in the workout grid, with the menus and tool bar of the grid's rows,
// columns and the training tools. The header fields and the summary panels of the current
// workout go into HeaderArea() and PanelArea().
class TFTrain : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxTabs = 15;

    // Opens on the diary day `day` with a new workout log.
    explicit TFTrain(const QDate& day, QWidget* parent = nullptr);
    ~TFTrain() override;

    double Day() const { return m_day; }
    TWorkoutGrid* Grid() const { return m_grid; }
    TWorkoutTabBar* Tabs() const { return m_tabs; }
    QVBoxLayout* HeaderArea() const { return m_headerArea; }
    QVBoxLayout* PanelArea() const { return m_panelArea; }

    int TabCount() const { return int(m_open.size()); }
    int CurrentTab() const { return m_current; }
    TWorkoutTab& Tab(int index) { return m_open[std::size_t(index)]; }
    // The workout shown in the grid, or null.
    TWorkout* CurrentWorkout();

    // Adds a tab captioned with the workout's name and shows it; -1 (nothing added) when
    // kMaxTabs are open or the current tab may not be left.
    int AddTab(TWorkoutTab tab);
    // Frees the tab's workout and shows the tab that takes its place (without leaving it).
    void RemoveTab(int index);
    // Leaves the current tab (its grid line and column widths are kept) and shows another;
    // false when the current tab may not be left.
    bool ShowTab(int index);
    void SetTabCaption(int index, const QString& caption);
    // The current workout was changed.
    void MarkModified();

    // "New Workout" on the diary day and "New Workout Template".
    void NewWorkout();
    void NewTemplate();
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

    // Asked before the current tab is left (switching, new, closing the window...): false
    // keeps it. Unset: always allowed.
    std::function<bool()> CanLeaveTab;
    // Called after a tab was shown in the grid (fill the header and panels from its workout).
    std::function<void()> OnTabShown;
    // Called after every change of the current workout.
    std::function<void()> OnWorkoutChanged;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    void BuildActions();
    QAction* MakeAction(const QString& caption, const char* name, QMenu* menu, const QKeySequence& key = {});
    void SetRowActionsEnabled(bool on);
    void UpdateWorkoutActions();
    void TabClicked(int index);
    void LeaveCurrent();
    void EnterTab(int index);
    // Leaves the grid's state in the workout and stops an open cell edit.
    void KeepGridState();

    double m_day;
    std::vector<TWorkoutTab> m_open;
    int m_current = -1;
    TWorkoutGrid* m_grid;
    TWorkoutTabBar* m_tabs;
    QVBoxLayout* m_headerArea;
    QVBoxLayout* m_panelArea;
    QList<QAction*> m_rowActions;
    bool m_switching = false;
};
