// The food log screen's import of another program's food diary.
#include "FFoodLogForm.h"
#include "FoodDiaryImportDialog.h"

#include "nutrition/import/FoodDiaryFileReader.h"
#include "nutrition/import/FoodDiaryImport.h"

#include "energy/EnergyModel.h"
#include "energy/EnergyRecalc.h"
#include "shell/UsersData.h"
#include "shell/ui/ImportFile.h"
#include "shell/ui/Prompt.h"
#include "storage/Exceptions.h"

#include <QDir>
#include <QFileInfo>

void TFFoodLogForm::ImportFoodDiary()
{
    QString path, text;
    // ChooseCsvFile fills path and text; false means nothing was chosen.
    if (!ChooseCsvFile(this, TFoodDiaryImportDialog::Title, path, text))
        return;
    // A file that cannot be read stops the import before anything is saved or stored.
    const TFoodDiaryFile file = ReadFoodDiaryFile(text);
    if (!file.Error.isEmpty()) {
        Prompt::Warning(this, QStringLiteral("%1 cannot be imported. %2 Nothing was imported.").arg(path, file.Error));
        return;
    }
    // The import is planned against the stored logs: an open log's changes, saved after it,
    // would be written over the imported foods.
    if (m_docs.HasUnsavedLogs()) {
        if (Prompt::Question(this, QStringLiteral("Your open food logs have changes that are not saved. They are "
                                                  "saved before the import. Save them and go on?"))
            != Prompt::Answer::Yes)
            return;
        // Every modified log is saved, but menus are left as they are.
        for (int i = 0; i < m_docs.Count(); ++i) {
            if (m_docs.IsLog(i) && m_docs.IsModified(i))
                m_docs.Save(i);
        }
        RefreshPanels();
    }

    // The import code writes each day and recalculates energy estimates through these two
    // functions.
    const TFoodDiaryStoreHooks hooks{WriteDayIntake, RecalculateEnergyEstimates};
    TFoodDiaryImport plan;
    try {
        // An earlier interrupted import is completed before planning, so the plan is made against
        // logs that already contain it.
        FinishInterruptedFoodDiaryImport(CurrentUser()->UDir, GetDataFolder(), hooks);
        plan = PlanFoodDiaryImport(file, CurrentUser()->UDir, GetDataFolder());
    } catch (const EBrelvaneError& e) {
        Prompt::Error(this, QStringLiteral("Your food logs cannot be read: nothing was imported.\n\n%1")
                                .arg(e.Message()));
        return;
    }
    // The preview shows the plan in the user's energy unit; cancelling it stores nothing.
    TFoodDiaryImportDialog preview(path, file, plan, Kilojoules(), this);
    if (preview.exec() != QDialog::Accepted)
        return;

    std::vector<int> reread;
    QString failure;
    try {
        // If StoreImport throws, reread stays empty. The results and the target are still
        // refreshed before the error is shown.
        reread = m_docs.StoreImport(plan, hooks);
    } catch (const EBrelvaneError& e) {
        failure = e.Message();
    }
    for (const int document : reread)
        RefreshAfterChange(document);
    SearchAgainQuietly();
    ShowTarget();
    if (!failure.isEmpty()) {
        // Once its note is written the import is bound to complete; before, nothing was stored.
        const bool noted = QFileInfo::exists(QDir(CurrentUser()->UDir).filePath(kFoodDiaryImportNoteName));
        Prompt::Error(this, (noted ? QStringLiteral("The food diary could not be stored completely: the rest is "
                                                    "added the next time you log in or import a food diary.")
                                   : QStringLiteral("The food diary could not be imported: nothing was imported."))
                                + QStringLiteral("\n\n") + failure);
        return;
    }
    // With plan.Added = 12 and 3 days, this reads "12 food(s) imported on 3 day(s)", and the
    // new-food count is appended only when there are new foods.
    QString done = QStringLiteral("%1 food(s) imported on %2 day(s)").arg(plan.Added).arg(plan.Days.size());
    if (!plan.NewFoods.empty())
        done += QStringLiteral(", %1 new food(s) added to your foods").arg(plan.NewFoods.size());
    Prompt::Information(this, done + QStringLiteral(". Open a day with \"Open...\" in the Logs menu."));
}
