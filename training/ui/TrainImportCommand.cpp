// The workout editor's import of another program's workout export.
#include "FTrain.h"
#include "WorkoutGrid.h"
#include "WorkoutImportDialog.h"

#include "training/import/RememberedExerciseMap.h"
#include "training/import/WorkoutImport.h"

#include "shell/UsersData.h"
#include "shell/ui/ImportFile.h"
#include "shell/ui/Prompt.h"
#include "storage/Exceptions.h"


namespace {

// The new exercises saved into the dictionary; false, with the message shown and the dictionary
// as the file holds it, when that fails.
bool AddExercises(TExerciseMatching& matching, QWidget* parent)
{
    // With no new exercises there is nothing to write, so the drill file is never opened.
    if (matching.New.empty())
        return true;
    // OpenDrillFile must come before AddNewExercises, and CloseDrillFile after it. A throw from
    // any of the three goes straight to the handler below.
    try {
        OpenDrillFile(GetDataFolder());
        AddNewExercises(matching);
        CloseDrillFile();
        return true;
    } catch (const EBrelvaneError& e) {
        // The file is closed if it is still open, and the dictionary is reloaded from the data
        // folder so that memory matches the file again. A second failure here is swallowed, so the
        // user sees only the first error.
        try {
            if (IsDrillFileOpen())
                CloseDrillFile();
            LoadDrillDictionary(GetDataFolder());
        } catch (const EBrelvaneError&) {
            // The message below says enough.
        }
        Prompt::Error(parent, QStringLiteral("The new exercises could not be added to your dictionary: nothing was "
                                             "imported.\n\n%1")
                                  .arg(e.Message()));
        // False stops the import before any workout is stored.
        return false;
    }
}

} // namespace

void TFTrain::ImportWorkouts()
{
    KeepGridState();
    QString path, text;
    // Cancelling the file choice returns without a message.
    if (!ChooseCsvFile(this, TWorkoutImportDialog::Title, path, text))
        return;
    TWorkoutImportDialog preview(path, text, this);
    // A file the preview could not read is reported with its path and reason, and the dialog is
    // never shown.
    if (!preview.File().Error.isEmpty()) {
        Prompt::Warning(this, QStringLiteral("%1 cannot be imported. %2 Nothing was imported.")
                                  .arg(path, preview.File().Error));
        return;
    }
    if (preview.exec() != QDialog::Accepted)
        return;

    TExerciseMatching matching = preview.Choices();
    // AddExercises takes matching by reference, so anything AddNewExercises puts into it is what
    // WorkoutLogOf sees below.
    if (!AddExercises(matching, this))
        return;
    std::vector<TWorkout> logs;
    int sets = 0;
    // Only the preview's Fresh workouts are converted. The set total for the closing message is
    // summed here: workouts of 5 and 3 sets give 8.
    for (const TFileWorkout& w : preview.Fresh()) {
        logs.push_back(WorkoutLogOf(w, matching.Drills));
        sets += int(w.Sets.size());
    }
    try {
        StoreImportedWorkouts(logs);
    } catch (const EBrelvaneError& e) {
        Prompt::Error(this, QStringLiteral("The workouts could not be imported.\n\n%1").arg(e.Message()));
        return;
    }
    std::map<QString, qint32> chosen;
    for (const QString& name : preview.ChosenNames())
        chosen[name] = matching.Drills[name];
    QString remembered;
    try {
        RememberExerciseChoices(preview.File().Format, chosen);
    } catch (const EBrelvaneError& e) {
        // An import that failed stops before this point, so the remembered choices only ever
        // follow a completed import. They are keyed by the file's format, and each chosen name is
        // stored with the ID it has in matching.Drills.
        remembered = QStringLiteral("\n\nYour exercise choices could not be kept for the next import: %1")
                         .arg(e.Message());
    }
    // The grid and panels are redrawn before the summary box appears.
    m_grid->Redraw();
    RefreshPanels();
    // For example, "2 workout(s) with 8 set(s) imported, 1 new exercise(s) added to your
    // dictionary", followed by the hint and any note about remembered choices.
    QString done = QStringLiteral("%1 workout(s) with %2 set(s) imported").arg(preview.Fresh().size()).arg(sets);
    if (!matching.New.empty())
        done += QStringLiteral(", %1 new exercise(s) added to your dictionary").arg(matching.New.size());
    Prompt::Information(this, done + QStringLiteral(". Open them with \"Open a Workout/Template...\".") + remembered);
}
