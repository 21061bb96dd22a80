// brelvane-data import --kind foods: the food diary of a Cronometer or MyFitnessPal CSV export,
// each row a logged food in the meal of its name on its day. Rows that cannot be read are
// listed and left out; a food the meal already holds is not added again.
#include "Command.h"
#include "ImportKinds.h"

#include "nutrition/DefaultMeals.h"
#include "nutrition/import/FoodDiaryFileReader.h"
#include "nutrition/import/FoodDiaryImport.h"

#include "energy/EnergyModel.h"
#include "energy/EnergyRecalc.h"
#include "shell/UsersData.h"

int ImportFoods(const QString& path, const QString& text, const TFoodsImportOptions& options, QTextStream& out,
                QTextStream& err)
{
    const TUser& user = *CurrentUser();
    const TFoodDiaryStoreHooks hooks{WriteDayIntake, RecalculateEnergyEstimates};
    if (FinishInterruptedFoodDiaryImport(user.UDir, GetDataFolder(), hooks))
        out << "An import of a food diary that had been interrupted was completed first.\n";
    const TFoodDiaryFile file = ReadFoodDiaryFile(text, FoodDiaryFormatNamed(options.Format));
    if (!file.Error.isEmpty()) {
        err << "brelvane-data import: " << path << ": " << file.Error << " Nothing was imported.\n";
        return kExitFailed;
    }
    if (file.Rows.empty()) {
        err << "brelvane-data import: " << path << ": no row could be read:\n";
        ListProblems(file, err);
        return kExitFailed;
    }
    LoadDefaultMeals(user.UDir);
    const TFoodDiaryImport import = PlanFoodDiaryImport(file, user.UDir, GetDataFolder());
    if (import.Added > 0)
        StoreFoodDiaryImport(import, user.UDir, GetDataFolder(), hooks);
    out << path << " (" << FoodDiaryFormatName(file.Format) << "): " << import.Added << " foods added on "
        << import.Logs.size() << " days, " << import.AlreadyLogged << " already in the diary, "
        << import.NewFoods.size() << " new user foods";
    if (file.Problems.empty()) {
        out << ".\n";
    } else {
        out << "; " << file.Problems.size() << " row(s) not read:\n";
        ListProblems(file, out);
    }
    return kExitDone;
}
