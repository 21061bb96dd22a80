#include "WorkoutHistory.h"

#include "storage/XMLData.h"

QByteArray TWorkoutHistory::Fingerprint(const TWorkout& W)
{
    TWorkout copy(W);
    copy.WID = -1;
    copy.WCols = TColMap();
    return copy.CopyToXML()->TextBytes();
}

void TWorkoutHistory::Reset(const TWorkout& W)
{
    m_states.clear();
    m_states.push_back(TState{W, Fingerprint(W), {}, {}});
    m_present = 0;
    m_saved = 0;
    m_joinable = false;
}

bool TWorkoutHistory::Record(const TWorkout& W, const QString& what, const QString& mergeKey)
{
    if (m_states.empty()) {
        // Never started: what came before is unknown, so nothing can be undone, and W counts as
        // not saved.
        Reset(W);
        m_saved = -1;
        return true;
    }
    QByteArray print = Fingerprint(W);
    if (print == m_states[std::size_t(m_present)].Print)
        return false;
    m_states.erase(m_states.begin() + m_present + 1, m_states.end());
    if (m_saved > m_present)
        m_saved = -1; // the saved state could only have been redone to
    TState& present = m_states[std::size_t(m_present)];
    if (m_joinable && !mergeKey.isEmpty() && present.MergeKey == mergeKey && m_present > 0 && m_saved != m_present) {
        if (print == m_states[std::size_t(m_present - 1)].Print) {
            // Typed and typed away again: no change is left to undo.
            m_states.pop_back();
            --m_present;
            m_joinable = false;
            return true;
        }
        present.Workout = W;
        present.Print = std::move(print);
        return true;
    }
    m_states.push_back(TState{W, std::move(print), what, mergeKey});
    ++m_present;
    if (int(m_states.size()) > MaxSteps + 1) {
        m_states.pop_front();
        --m_present;
        m_saved = m_saved > 0 ? m_saved - 1 : -1;
    }
    m_joinable = true;
    return true;
}

void TWorkoutHistory::Restore(TWorkout& W) const
{
    TWorkout restored(m_states[std::size_t(m_present)].Workout);
    // The layout and the record the workout is stored in stay as the tab has them now.
    restored.WCols = W.WCols;
    restored.WID = W.WID;
    W = std::move(restored);
}

bool TWorkoutHistory::Undo(TWorkout& W)
{
    if (!CanUndo())
        return false;
    --m_present;
    m_joinable = false;
    Restore(W);
    return true;
}

bool TWorkoutHistory::Redo(TWorkout& W)
{
    if (!CanRedo())
        return false;
    ++m_present;
    m_joinable = false;
    Restore(W);
    return true;
}

QString TWorkoutHistory::UndoName() const { return CanUndo() ? m_states[std::size_t(m_present)].What : QString(); }

QString TWorkoutHistory::RedoName() const { return CanRedo() ? m_states[std::size_t(m_present + 1)].What : QString(); }

void TWorkoutHistory::MarkSaved(const TWorkout& W)
{
    Amend(W);
    m_saved = m_present;
    m_joinable = false;
}

void TWorkoutHistory::Amend(const TWorkout& W)
{
    if (m_states.empty()) {
        Reset(W);
        return;
    }
    TState& present = m_states[std::size_t(m_present)];
    present.Workout = W;
    present.Print = Fingerprint(W);
}
