#pragma once

#include "training/TrainDB.h"

#include <QByteArray>
#include <QString>
#include <deque>

// The undo history of one open workout: the states it went through, each a deep copy, with the
// name of the change that led to it. A state is told from the one before by the workout's
// stored form, so that a change which would store nothing different (an edit that kept its
// value, empty lines added below the last row) makes no step. The column layout and a
// template's record ID are the tab's, not the person's edits: they are neither compared nor
// restored.
class TWorkoutHistory {
public:
    // How many changes can be undone; older ones are forgotten.
    static constexpr int MaxSteps = 200;

    // Starts over at W: nothing to undo or redo, and W counts as saved.
    void Reset(const TWorkout& W);

    // After a change to W: a step named `what` when W differs from the present state; the steps
    // that could be redone are dropped. A change with the same non-empty `mergeKey` as the last
    // step joins it while nothing was undone, redone or saved in between (typing into one header
    // field is one step); a joined step that comes back to the state before it goes away.
    // True when W differed.
    bool Record(const TWorkout& W, const QString& what, const QString& mergeKey = {});

    // W becomes the state before the last step (or after the next one); false when there is none.
    bool Undo(TWorkout& W);
    bool Redo(TWorkout& W);
    bool CanUndo() const { return m_present > 0; }
    bool CanRedo() const { return m_present + 1 < int(m_states.size()); }
    int UndoCount() const { return m_present; }
    int RedoCount() const { return int(m_states.size()) - 1 - m_present; }
    // The name of the change Undo (Redo) would take back (make again); empty when none.
    QString UndoName() const;
    QString RedoName() const;

    // W was saved as it is now: the present state takes it (a save tidies the workout) and is
    // the saved one. The history stays: what was done before the save can still be undone.
    void MarkSaved(const TWorkout& W);
    // The present state becomes W without a step of its own: the header check tidied what the
    // fields already showed (a trimmed name, a time to the millisecond).
    void Amend(const TWorkout& W);
    // Whether the present state is the one last saved (or started from).
    bool IsSaved() const { return m_present == m_saved; }

    // The stored form a state is compared by (tests compare workouts by it too).
    static QByteArray Fingerprint(const TWorkout& W);

private:
    struct TState {
        TWorkout Workout;
        QByteArray Print;
        QString What;     // the change that led here
        QString MergeKey; // and the key later changes may join it by
    };
    void Restore(TWorkout& W) const;

    std::deque<TState> m_states; // the start, then one per step
    int m_present = 0;           // the state W is in
    int m_saved = 0;             // the saved state; -1 when it was forgotten or dropped
    bool m_joinable = false;     // whether the next change may join the present step
};
