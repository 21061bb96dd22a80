// The workout editor's commands on whole workouts: opening the day, new logs and templates,
// open, save, close and delete, and closing the window.
#include "FOpenW.h"
#include "FTrain.h"
#include "WorkoutGrid.h"
#include "WorkoutPanels.h"
#include "WorkoutBestsNote.h"

#include "training/TrainUtils.h"
#include "training/WorkoutPrint.h"
#include "training/WorkoutTemplates.h"

#include "shell/ui/ReportForm.h"

#include "shell/UsersData.h"
#include "shell/ui/Prompt.h"
#include "storage/DayNumber.h"
#include "storage/Exceptions.h"

#include <cmath>

// Stored workouts on m_day decide what opens: one opens directly, several are offered through
// TFOpenW, and none opens nothing. An error is only shown. In every case a window still without
// tabs gets a new workout.
void TFTrain::OpenDay()
{
    try {
        LoadTrainOptions();
        if (!IsTemplateFileOpen())
            OpenTemplateFile(GetDataFolder());
        const int stored = StoredWorkoutCount(m_day);
        if (stored == 1) {
            OpenStored(m_day, 0);
        } else if (stored > 1) {
            TFOpenW chooser(m_day, this);
            if (chooser.exec() == QDialog::Accepted)
                OpenStored(chooser.Date(), chooser.Index());
        }
    } catch (const EBrelvaneError& e) {
        Prompt::Error(this, e.Message());
    }
    if (TabCount() == 0)
        NewWorkout();
}

// When a failed action has left no tab current, this goes back to fallbackTab if it still exists;
// -1 or an index past the end enters no tab.
void TFTrain::ShowError(const QString& message, int fallbackTab)
{
    Prompt::Error(this, message);
    if (m_current < 0 && fallbackTab >= 0 && fallbackTab < TabCount())
        EnterTab(fallbackTab);
}

void TFTrain::NewWorkout()
{
    if (!m_docs.CanAdd())
        return;
    // The shown tab is remembered before leaving it, so a failure can return to it.
    const int shown = m_current;
    if (!LeaveChecked())
        return;
    try {
        const double now = DayNumber::Now();
        // now - floor(now) is the fraction of a day, so 45000.75 gives 0.75, the time paired with
        // m_day.
        TabAdded(m_docs.NewWorkout(m_day, now - std::floor(now)));
    } catch (const EBrelvaneError& e) {
        ShowError(e.Message(), shown);
    }
}

void TFTrain::NewTemplate()
{
    if (!m_docs.CanAdd())
        return;
    const int shown = m_current;
    if (!LeaveChecked())
        return;
    try {
        TabAdded(m_docs.NewTemplate());
    } catch (const EBrelvaneError& e) {
        ShowError(e.Message(), shown);
    }
}

void TFTrain::OpenStored(double date, int index)
{
    if (!m_docs.CanAdd())
        return;
    const int shown = m_current;
    if (!LeaveChecked())
        return;
    try {
        QString warning;
        // Open may add no tab, and the count tells the two outcomes apart; when no tab was added,
        // the earlier tab is entered again if none is current.
        const int before = TabCount();
        const int opened = m_docs.Open(date, index, &warning);
        if (!warning.isEmpty())
            Prompt::Warning(this, warning);
        if (TabCount() > before)
            TabAdded(opened);
        else if (shown >= 0 && m_current < 0)
            EnterTab(shown);
    } catch (const EBrelvaneError& e) {
        ShowError(e.Message(), shown);
    }
}

void TFTrain::OpenWorkout()
{
    if (!m_docs.CanAdd())
        return;
    // The cell being typed is committed before CheckHeader looks at the header.
    m_grid->FinishEdit();
    if (!CheckHeader())
        return;
    TFOpenW chooser(DayNumber::Today(), this);
    if (chooser.exec() == QDialog::Accepted)
        OpenStored(chooser.Date(), chooser.Index());
}

bool TFTrain::SaveWorkout()
{
    if (m_current < 0)
        return false;
    m_grid->FinishEdit();
    if (!CheckHeader())
        return false;
    KeepGridState();
    // The bests of the other logs, to tell which sets of this one beat them; a damaged log
    // elsewhere only costs the note.
    const TWorkoutDoc& doc = m_docs.Doc(m_current);
    // before stays empty for templates and when the other logs can't be read, and then the note
    // gets an empty list.
    std::optional<TLiftedBests> before;
    try {
        if (!doc.IsTemplate())
            before = LoggedBests({doc.SourceDate, doc.SourceIndex});
    } catch (const EBrelvaneError&) {
        // saved without the note
    }
    try {
        m_docs.Save(m_current);
    } catch (const EBrelvaneError& e) {
        Prompt::Error(this, e.Message());
        return false;
    }
    // The doc reference was taken before Save; NewBests compares its workout as saved against the
    // bests read earlier.
    m_bestsNote->ShowNewBests(before ? NewBests(*before, *doc.Workout) : std::vector<TNewBest>{});
    RefreshPanels();
    return true;
}

bool TFTrain::CloseWorkout()
{
    if (m_current < 0)
        return false;
    m_grid->FinishEdit();
    if (!CheckHeader())
        return false;
    TWorkoutDoc& doc = m_docs.Doc(m_current);
    if (doc.Modified) {
        const Prompt::Answer answer =
            Prompt::Question(this, NotSavedQuestion(doc.Workout->Name), Prompt::Buttons::YesNoCancel);
        // Cancel, or a failed save after Yes, keeps the workout open; No closes it unsaved.
        if (answer == Prompt::Answer::Cancel || (answer == Prompt::Answer::Yes && !SaveWorkout()))
            return false;
    }
    const int index = m_current;
    // Header and grid are detached before the document is closed, so they keep no pointer to a
    // closed workout.
    m_header->ShowWorkout(nullptr);
    m_grid->SetWorkout(nullptr);
    m_docs.Close(index);
    TabClosed(index);
    return true;
}

void TFTrain::DeleteWorkout()
{
    if (m_current < 0)
        return;
    m_grid->FinishEdit();
    const QString name = m_docs.Doc(m_current).Workout->Name;
    // Enter answers No: a slip of the finger must not destroy a workout.
    if (Prompt::Question(this, DeleteQuestion(name), Prompt::Buttons::YesNo, Prompt::Answer::No) != Prompt::Answer::Yes)
        return;
    const int index = m_current;
    // Detached before the delete for the same reason as in CloseWorkout; the error path enters the
    // tab again.
    m_header->ShowWorkout(nullptr);
    m_grid->SetWorkout(nullptr);
    try {
        m_docs.Delete(index);
    } catch (const EBrelvaneError& e) {
        // Nothing was closed: the workout stays open for another try.
        EnterTab(index);
        Prompt::Error(this, e.Message());
        return;
    }
    TabClosed(index);
}

void TFTrain::PrintWorkout()
{
    TWorkout* W = CurrentWorkout();
    if (!W)
        return;
    m_grid->FinishEdit();
    if (!CheckHeader())
        return;
    KeepGridState();
    // The printout leaves out the trailing empty rows, as saving does.
    TMyReport report = WorkoutReport(*W);
    // The grid is redrawn because KeepGridState and the report may have changed what it shows.
    m_grid->Redraw();
    ShowReport(report, this);
}

// Wraps m_docs.SaveModified: the tab of each document is shown before the user is asked about it,
// and the header is checked before each save. The result is false after an error or a stop.
bool TFTrain::SaveModified(const std::function<TWorkoutDocuments::SaveAnswer(int)>& ask)
{
    m_grid->FinishEdit();
    KeepGridState();
    const auto show = [this](int i) {
        if (i != m_current) {
            if (m_current >= 0)
                LeaveCurrent();
            EnterTab(i);
        }
    };
    try {
        return m_docs.SaveModified(
            [&](int i) {
                show(i);
                return ask(i);
            },
            [&](int) {
                if (!CheckHeader())
                    return false;
                KeepGridState();
                return true;
            });
    } catch (const EBrelvaneError& e) {
        Prompt::Error(this, e.Message());
        return false;
    }
}

bool TFTrain::HasUnsavedWork()
{
    // What is being typed into a cell belongs to the workout.
    m_grid->FinishEdit();
    for (int i = 0; i < TabCount(); ++i) {
        if (m_docs.Doc(i).Modified)
            return true;
    }
    return false;
}

void TFTrain::accept()
{
    using Answer = TWorkoutDocuments::SaveAnswer;
    // Yes saves, No skips and any other answer stops, which leaves the dialog open.
    const bool done = SaveModified([this](int i) {
        switch (Prompt::Question(this, NotSavedQuestion(m_docs.Doc(i).Workout->Name), Prompt::Buttons::YesNoCancel)) {
        case Prompt::Answer::Yes: return Answer::Save;
        case Prompt::Answer::No: return Answer::Skip;
        default: return Answer::Stop;
        }
    });
    if (done)
        QDialog::accept();
}

void TFTrain::reject()
{
    // One question covers all workouts: Save stores every modified one without asking again,
    // Discard closes, and any other answer keeps the window open.
    if (HasUnsavedWork()) {
        switch (Prompt::SaveChanges(this)) {
        case Prompt::Answer::Save:
            if (!SaveModified([](int) { return TWorkoutDocuments::SaveAnswer::Save; }))
                return;
            break;
        case Prompt::Answer::Discard: break;
        default: return;
        }
    }
    done(QDialog::Rejected);
}

// m_finished makes the teardown run only once even if done is reached again. A write error is only
// shown, and closing goes on.
void TFTrain::done(int result)
{
    if (!m_finished) {
        m_finished = true;
        m_grid->FinishEdit();
        m_header->ShowWorkout(nullptr);
        m_grid->SetWorkout(nullptr);
        m_current = -1;
        try {
            FinishWorkoutEditing(m_docs);
        } catch (const EBrelvaneError& e) {
            Prompt::Error(this, QStringLiteral("Your workouts could not be written completely.\n\n%1").arg(e.Message()));
        }
    }
    QDialog::done(result);
}
