/*
 * Plans and stores the import of a read food diary. PlanFoodDiaryImport loads each day's stored
 * log once, puts every row into a meal and skips rows whose food the meal already holds; it
 * collects the changed logs and the new user foods without writing anything. StoreFoodDiaryImport
 * first writes all of it as an XML note in the user folder, then Store adds the user foods, saves
 * and commits the logs, commits the statistics, recalculates and only then removes the note.
 * FinishInterruptedFoodDiaryImport rebuilds the foods and logs from a leftover note and runs the
 * same Store, which is why AddUserFoods skips foods already stored.
 */
#include "nutrition/import/FoodDiaryImport.h"

#include "nutrition/DefaultMeals.h"
#include "nutrition/FoodDatabase.h"
#include "nutrition/FoodSort.h"
#include "nutrition/FoodXML.h"

#include "shell/NumberText.h"
#include "storage/ChangeNote.h"
#include "storage/Exceptions.h"
#include "storage/PData.h"
#include "storage/XMLData.h"
#include "storage/XMLUtil.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

const QString kFoodDiaryImportNoteName = QStringLiteral("FIMPORT.DAT");

namespace {

// Relative tolerance of one millionth, absolute below magnitude 1: 1000 and 1000.0005 are near
// (limit 0.001), 0 and 0.000002 are not (limit 0.000001).
bool Near(double a, double b) { return std::fabs(a - b) <= 1e-6 * std::max({1.0, std::fabs(a), std::fabs(b)}); }

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The name is compared without case and every energy, macronutrient and extended nutrient value
// through Near; weights are not compared.
bool SameValues(const TFoodItem& a, const TFoodItem& b)
{
    if (!SameName(a.Name, b.Name) || !Near(a.Energy, b.Energy) || !Near(a.Proteins, b.Proteins) ||
        !Near(a.Fats, b.Fats) || !Near(a.Carbs, b.Carbs) || !Near(a.Alcohol, b.Alcohol) || !Near(a.Fiber, b.Fiber))
        return false;
    for (int i = 0; i < ENCount; ++i) {
        if (!Near(a.EN[i], b.EN[i]))
            return false;
    }
    return true;
}

// WIndex must index Weights whenever the food is not in grams.
QString MeasureName(const TWFoodItem& food)
{
    return food.InGrams() ? QString() : food.Weights[std::size_t(food.WIndex)].Name;
}

// The same food in the same quantity: both in grams, or both in measures of the same name, with
// the same modifier, so one food logged at two amounts gives two foods.
bool SameLoggedFood(const TWFoodItem& a, const TWFoodItem& b)
{
    return SameValues(a, b) && a.InGrams() == b.InGrams() && SameName(MeasureName(a), MeasureName(b)) &&
           Near(a.WModifier, b.WModifier);
}

// Opens the food log files for as long as it lives, unless they were open.
class TFoodLogFilesScope {
public:
    // m_opened records whether this scope opened the files; when they were open already it neither
    // opens nor closes them.
    explicit TFoodLogFilesScope(const QString& userFolder) : m_opened(!AreFoodLogFilesOpen())
    {
        if (m_opened)
            OpenFoodLogFiles(userFolder);
    }
    ~TFoodLogFilesScope()
    {
        // Only reached without Close on a failure. Closing commits the logs saved so far; the
        // note, still there, completes the rest.
        if (m_opened && AreFoodLogFilesOpen()) {
            // Exceptions are swallowed because a destructor reached on a failure runs while
            // another exception unwinds.
            try {
                CloseFoodLogFiles();
            } catch (const EBrelvaneError&) {
            }
        }
    }
    void Close()
    {
        if (m_opened)
            CloseFoodLogFiles();
        // After Close the destructor does nothing.
        m_opened = false;
    }

private:
    bool m_opened;
};

TChangeNote Note(const QString& userFolder)
{
    // Never a note in the working folder: without its user folder nothing is imported.
    if (userFolder.isEmpty())
        throw EInternalError(QStringLiteral("Food diary import: the user has no folder"));
    return TChangeNote(QDir(userFolder).filePath(kFoodDiaryImportNoteName));
}

// The day's log as the import changes it, with the stored foods no row has matched yet.
struct TDayPlan {
    // Owned here until the plan's day changes; then it is moved into the import's Logs.
    std::unique_ptr<TDaysMeals> Log;
    // Pointers into the foods of Log's meals; a food matched by a row is erased, so each stored
    // food can match only one row.
    std::set<const TWFoodItem*> Unmatched;
    std::set<const TMeal*> Untimed; // meals that were empty: the first row with a time sets theirs
    // Set when a row is added; a day that gains nothing is not stored.
    bool Changed = false;
};

// The meal is found without case in the day's log; else created with the default meal's own name
// and time, else with the row's meal name and time (a row without one, -1, gives 0). Every created
// meal is untimed, so its first added row that has a time sets it.
TMeal& MealOf(TDayPlan& plan, const TFoodDiaryRow& row)
{
    TMealList& meals = plan.Log->Meals;
    const auto found =
        std::find_if(meals.begin(), meals.end(), [&](const auto& m) { return SameName(m->MealName, row.Meal); });
    if (found != meals.end())
        return **found;
    const TMealList& defaults = DefaultMeals();
    const auto byDefault =
        std::find_if(defaults.begin(), defaults.end(), [&](const auto& m) { return SameName(m->MealName, row.Meal); });
    if (byDefault != defaults.end())
        meals.push_back(std::make_unique<TMeal>((*byDefault)->MealName, (*byDefault)->TOD));
    else
        meals.push_back(std::make_unique<TMeal>(row.Meal, std::max(row.TimeOfDay, 0.0)));
    plan.Untimed.insert(meals.back().get());
    return *meals.back();
}

// Every stored food starts unmatched and every empty stored meal untimed.
TDayPlan LoadDay(double day)
{
    TDayPlan plan;
    plan.Log = LoadFoodLog(day);
    if (!plan.Log)
        plan.Log = std::make_unique<TDaysMeals>(day, DefaultMeals());
    for (const auto& meal : plan.Log->Meals) {
        if (meal->WFL.empty())
            plan.Untimed.insert(meal.get());
        for (const auto& food : meal->WFL)
            plan.Unmatched.insert(food.get());
    }
    return plan;
}

// Foods by their name in lower case: a file of years looks up each of its rows.
class TFoodsByName {
public:
    void Add(const TFoodItem& food) { m_foods.emplace(food.Name.toLower(), &food); }
    bool Has(const TFoodItem& food) const
    {
        // Several foods may share one lowercased name; Has is true when any of them has the same
        // values.
        const auto [first, last] = m_foods.equal_range(food.Name.toLower());
        return std::any_of(first, last, [&](const auto& f) { return SameValues(*f.second, food); });
    }

private:
    std::multimap<QString, const TFoodItem*> m_foods;
};

// Adds the foods the user-food file lacks (a completed note may find some stored already).
void AddUserFoods(const std::vector<std::unique_ptr<TUserFood>>& foods, const QString& dataFolder)
{
    // A food matching a stored one, or one added earlier in this call, is skipped, so a food
    // listed twice is added once.
    const std::unique_ptr<TFoodList> stored = LoadUserFoods(dataFolder);
    TFoodsByName known;
    for (const auto& food : stored->FList)
        known.Add(*food);
    std::vector<std::unique_ptr<TUserFood>> added;
    for (const auto& food : foods) {
        if (!known.Has(*food)) {
            added.push_back(std::make_unique<TUserFood>(*food));
            known.Add(*added.back());
        }
    }
    if (added.empty())
        return;
    OpenUserFoodFile(dataFolder);
    try {
        for (const auto& food : added) {
            food->FID = -1;
            SaveUserFood(*food);
        }
        CloseUserFoodFile();
    } catch (...) {
        if (IsUserFoodFileOpen())
            CloseUserFoodFile();
        throw;
    }
    // The food lists of a running program show them at once.
    if (FoodTreeLoaded()) {
        for (auto& food : added)
            UserFoodCategory().FList.push_back(std::move(food));
    }
}

// Each step runs only after the previous one succeeded and the note is removed last, so an
// exception anywhere leaves the note for FinishInterruptedFoodDiaryImport.
void Store(const std::vector<std::unique_ptr<TUserFood>>& foods, const std::vector<std::unique_ptr<TDaysMeals>>& logs,
           const QString& userFolder, const QString& dataFolder, const TFoodDiaryStoreHooks& hooks)
{
    // With the files open already the scope would not own them and its Close would not commit the
    // logs.
    if (AreFoodLogFilesOpen())
        throw EInternalError(QStringLiteral("A food diary is imported while the food log files are open."));
    AddUserFoods(foods, dataFolder);
    TFoodLogFilesScope files(userFolder);
    for (const auto& log : logs) {
        TDaysMeals copy(*log);
        copy.ForDate = log->ForDate;
        SaveFoodLog(copy, hooks.StoreDayIntake);
    }
    files.Close();
    if (IsStatStoreOpen())
        StatManager().CommitAll();
    if (hooks.Recalculate)
        hooks.Recalculate();
    Note(userFolder).Remove();
}

} // namespace

// In grams, 250 g of 400 kcal: per100 = 100/250 = 0.4, so 160 kcal per 100 g and modifier 250 give
// back 400 kcal. In a measure, 2 cups of 300 kcal: per100 = 0.5, so 150 kcal per 100 g, one cup of
// 100 g, modifier 2 give back 300 kcal.
std::unique_ptr<TWFoodItem> LoggedFoodOf(const TFoodDiaryRow& row)
{
    TFoodItem food(row.Food);
    const double per100 = row.InGrams ? 100 / row.Amount : 1 / row.Amount;
    const TFoodDiaryValues& v = row.Values;
    food.Energy = v.Energy * per100;
    food.Proteins = v.Protein * per100;
    food.Fats = v.Fat * per100;
    food.Carbs = v.Carbs * per100;
    food.Alcohol = v.Alcohol * per100;
    food.Fiber = v.Fibre * per100;
    for (int i = 0; i < ENCount; ++i)
        food.EN[i] = v.EN[i] * per100;
    if (!row.InGrams)
        food.Weights.emplace_back(row.Unit, 1, 100);
    auto logged = std::make_unique<TWFoodItem>(food);
    logged->WIndex = 0; // the measure, or grams when there is none
    logged->WModifier = row.Amount;
    logged->WModifierString = StoredNumberText(3, row.Amount);
    return logged;
}

TFoodDiaryImport PlanFoodDiaryImport(const TFoodDiaryFile& file, const QString& userFolder, const QString& dataFolder)
{
    TFoodDiaryImport result;
    // `known` also takes each new food, so rows of the same food across the file make a single new
    // user food.
    const std::unique_ptr<TFoodList> userFoods = LoadUserFoods(dataFolder);
    TFoodsByName known;
    for (const auto& food : userFoods->FList)
        known.Add(*food);
    // Keyed by day: each day's log is loaded at most once however its rows are spread, and the
    // logs come out in day order.
    std::map<double, TDayPlan> days;
    {
        // The food log files are open only while the days are loaded; the block closes them before
        // the logs are gathered.
        TFoodLogFilesScope files(userFolder);
        for (const TFoodDiaryRow& row : file.Rows) {
            auto day = days.find(row.Day);
            if (day == days.end())
                day = days.emplace(row.Day, LoadDay(row.Day)).first;
            TDayPlan& plan = day->second;
            TMeal& meal = MealOf(plan, row);
            std::unique_ptr<TWFoodItem> food = LoggedFoodOf(row);
            // Only the row's own meal and only still unmatched foods are searched: a food stored
            // twice and found in three rows gives AlreadyLogged 2 and Added 1.
            const auto stored = std::find_if(meal.WFL.begin(), meal.WFL.end(), [&](const auto& f) {
                return plan.Unmatched.count(f.get()) && SameLoggedFood(*f, *food);
            });
            if (stored != meal.WFL.end()) {
                plan.Unmatched.erase(stored->get());
                ++result.AlreadyLogged;
                continue;
            }
            // Only an added row sets a time, and erase succeeds once per meal, so only the first
            // such row with a time sets it.
            if (row.TimeOfDay >= 0 && plan.Untimed.erase(&meal))
                meal.TOD = row.TimeOfDay;
            // Meal totals never become user foods.
            if (!row.MealTotals && !known.Has(*food)) {
                result.NewFoods.push_back(std::make_unique<TUserFood>(*food, -1));
                known.Add(*result.NewFoods.back());
            }
            // An entry is made only for added rows, so Days covers exactly the days in Logs.
            TFoodDiaryDayAdded& added = result.Days[row.Day];
            ++added.Foods;
            added.Energy += row.Values.Energy;
            if (!added.Meals.contains(meal.MealName))
                added.Meals << meal.MealName;
            meal.WFL.push_back(std::move(food));
            plan.Changed = true;
            ++result.Added;
        }
        files.Close();
    }
    for (auto& [day, plan] : days) {
        if (!plan.Changed)
            continue;
        // Sorted once, after every row has set its meal's time.
        SortMeals(plan.Log->Meals);
        result.Logs.push_back(std::move(plan.Log));
    }
    return result;
}

void StoreFoodDiaryImport(const TFoodDiaryImport& import, const QString& userFolder, const QString& dataFolder,
                          const TFoodDiaryStoreHooks& hooks)
{
    // The note holds every new food and every changed log, so it alone can complete the store.
    XMLNode note(QStringLiteral("FoodDiaryImport"));
    XMLNode* foods = note.AddNode(QStringLiteral("Foods"));
    for (const auto& food : import.NewFoods)
        foods->AddNode(UserFoodToXML(*food));
    XMLNode* logs = note.AddNode(QStringLiteral("Logs"));
    for (const auto& log : import.Logs)
        logs->AddNode(FoodLogToXML(*log));
    // The user-food file, the food log files and the statistics store are committed one after
    // another; the note makes them one change.
    Note(userFolder).Write(note);
    Store(import.NewFoods, import.Logs, userFolder, dataFolder, hooks);
}

bool FinishInterruptedFoodDiaryImport(const QString& userFolder, const QString& dataFolder,
                                      const TFoodDiaryStoreHooks& hooks)
{
    if (userFolder.isEmpty())
        return false; // an account without a folder has imported nothing
    const TChangeNote changeNote = Note(userFolder);
    const std::unique_ptr<XMLNode> note = changeNote.Interrupted();
    if (!note)
        return false;
    // A note lacking either section is taken as unreadable: it is removed and nothing is stored.
    const XMLNode* foodNodes = note->FindNode(u"Foods");
    const XMLNode* logNodes = note->FindNode(u"Logs");
    if (!foodNodes || !logNodes) {
        changeNote.Remove();
        return false;
    }
    std::vector<std::unique_ptr<TUserFood>> foods;
    // Logs are saved again whole; AddUserFoods skips any food committed before the interruption.
    for (const auto& node : foodNodes->Children)
        foods.push_back(UserFoodFromXML(*node));
    std::vector<std::unique_ptr<TDaysMeals>> logs;
    for (const auto& node : logNodes->Children)
        logs.push_back(FoodLogFromXML(*node));
    Store(foods, logs, userFolder, dataFolder, hooks);
    return true;
}
