#pragma once

#include "training/LiftedBests.h"

#include <QWidget>
#include <vector>

class QLabel;

// The note under the workout editor's summary panels: how many warm-up sets the figures leave
// out and, after a save, which sets were new bests (exercise, what, the best before), each with
// a link that makes the set a personal record in one step. Hidden when it has nothing to say.
class TWorkoutBestsNote : public QWidget {
    Q_OBJECT
public:
    // At most this many bests are listed; the rest are counted and told in the tool tip.
    static constexpr int MaxShown = 3;

    explicit TWorkoutBestsNote(QWidget* parent = nullptr);

    // The warm-up line for the workout (none: nothing to say about warm-ups).
    void ShowWarmUps(const TWorkout* W);
    // The bests the last save found; an empty list removes the bests' lines.
    void ShowNewBests(std::vector<TNewBest> bests);
    void ForgetBests() { ShowNewBests({}); }

    const std::vector<TNewBest>& NewBests() const { return m_bests; }
    // The note as plain text, one line per line shown.
    QString Text() const;
    // Stores new best i as a personal record of its day (saved, committed when the editor
    // closes) and marks its line. False when there is no such best or it was made one already.
    bool MakeRecord(int i);

signals:
    // A record was stored: what is worked out from records must be redrawn.
    void RecordMade();

private:
    void Redraw();

    QLabel* m_warmUps;
    QLabel* m_bestsLabel;
    QString m_warmUpText;
    QString m_plainBests; // the bests' lines as Text() gives them
    std::vector<TNewBest> m_bests;
    std::vector<bool> m_made;
};
