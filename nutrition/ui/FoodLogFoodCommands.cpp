// The food log screen's foods: searching and sorting, logging a food, editing, copying,
// pasting and removing logged foods and meals, favourites and user foods.
#include "FAddEditFood.h"
#include "FFoodLogForm.h"
#include "FLogFoodItem.h"
#include "FoodListModel.h"
#include "nutrition/DocumentEditing.h"
#include "nutrition/FoodDatabase.h"
#include "nutrition/FoodSearch.h"
#include "nutrition/FoodSort.h"
#include "nutrition/FrequentFoods.h"
#include "nutrition/UserFoods.h"
#include "shell/UsersData.h"
#include "shell/ui/CopyDragTabBar.h"
#include "shell/ui/Prompt.h"
#include "storage/Exceptions.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <algorithm>

// ---- search -----------------------------------------------------------------------------

void TFFoodLogForm::Find()
{
    // The list shows the hits about to be replaced.
    m_model->Clear();
    // Combo entry k is passed as category k - 1, so the first entry gives -1. SearchFoods refills
    // m_results and returns an empty string when there is nothing to warn about.
    const QString warning = SearchFoods(FoodTree(), m_results, m_searchEdit->text().trimmed(),
                                        m_categoryCombo->currentIndex() - 1, FrequentFoodUsage());
    if (!warning.isEmpty())
        Prompt::Warning(this, warning);
    // The results tab is shown and focus moves to the list, whether or not anything was found.
    ShowTab(kResultsTab);
    m_foodList->setFocus();
}

void TFFoodLogForm::FindOrLogProduct()
{
    Find();
    // A barcode scanner types the digits and Enter: the product is logged in that one step, and
    // the digits of the next scan replace these.
    if (m_results.size() != 1 || !FoundByBarcode(m_results, m_searchEdit->text().trimmed()))
        return;
    // The single hit is selected because FastLog reads the food from the selection; measure 0 is
    // the food's first measure.
    m_foodList->selectRow(0);
    FastLog(0);
    m_searchEdit->setFocus();
    m_searchEdit->selectAll();
}

void TFFoodLogForm::SearchAgainQuietly()
{
    // Repeats Find's search without showing its warning or moving focus. It is used after the
    // foods themselves have changed.
    m_model->Clear();
    SearchFoods(FoodTree(), m_results, m_searchEdit->text().trimmed(), m_categoryCombo->currentIndex() - 1,
                FrequentFoodUsage());
    ShowTab(kResultsTab);
}

void TFFoodLogForm::SortByColumn(int column)
{
    // What a header click sorts depends on the current tab; on any other tab the click is ignored
    // and m_lastColumn stays as it was.
    const int tab = m_documentTabs->currentIndex();
    if (tab == kFavoritesTab && FrequentFoodsLoaded()) {
        // Names sort A to Z only; a figure clicked again sorts from the largest.
        const bool descending = column == m_lastColumn && column != 0;
        // A negative column asks SortFrequentFoods for descending order. Clicking column 2 gives
        // 2, and clicking it again gives -2. A third click gives -2 again, because m_lastColumn is
        // still 2.
        SortFrequentFoods(descending ? -column : column);
    } else if (tab == kResultsTab) {
        // Columns 0 to 4 map to these keys; any other column is ignored.
        constexpr TFoodSortKey keys[] = {TFoodSortKey::Name, TFoodSortKey::Proteins, TFoodSortKey::Fats,
                                         TFoodSortKey::Carbs, TFoodSortKey::Calories};
        if (column < 0 || column >= int(std::size(keys)))
            return;
        // Clicking the same column toggles the direction, and a new column starts ascending.
        // Clicking 1 sorts ascending, 1 again sorts descending, then 3 sorts ascending.
        // m_lastColumn is shared with the favourites tab.
        m_lastDescending = column == m_lastColumn ? !m_lastDescending : false;
        SortFoods(m_results, keys[column], m_lastDescending);
    } else {
        return;
    }
    // Recorded only when a sort actually ran.
    m_lastColumn = column;
    ShowList();
}

// ---- logging ----------------------------------------------------------------------------

void TFFoodLogForm::AfterLogDialog(int document, int mealIndex, bool mealsChanged)
{
    // m_docs is told which meal was logged to and whether meals changed; only that document is
    // then redrawn.
    m_docs.FoodLogged(document, mealIndex, mealsChanged);
    RefreshAfterChange(document);
}

void TFFoodLogForm::LogFood()
{
    // The food may come from a search hit or a favourite; at most one of hit and favorite is used
    // for counting.
    const TFoodItem* food = SelectedFood();
    if (!food)
        return;
    const TSFoodItem* hit = SelectedHit();
    TFrequentFood* favorite = SelectedFavorite();
    // The log dialog starts on the food's first measure.
    TFLogFoodItem dialog(FoodToLog(*food, 0, 2), m_docs.TargetDocument(), m_docs.DefaultMeal(), this);
    if (dialog.exec() == QDialog::Accepted) {
        // A use is counted only on accept. A hit counts only while frequent foods are loaded, and
        // otherwise a selected favourite records the use.
        if (hit && FrequentFoodsLoaded())
            CountFoodUse(*hit);
        else if (favorite)
            favorite->AddUse();
    } else if (!dialog.MealsChanged()) {
        return;
    }
    // Meals added or retimed in the dialog stay, even when it was cancelled.
    AfterLogDialog(m_docs.Target(), dialog.MealIndex(), dialog.MealsChanged());
}

void TFFoodLogForm::FastLog(int measure)
{
    const TFoodItem* food = SelectedFood();
    // Logs to the target document with no dialog; nothing is redrawn unless m_docs.FastLog returns
    // true.
    if (food && m_docs.FastLog(FoodToLog(*food, measure, 1)))
        RefreshAfterChange(m_docs.Target());
}

void TFFoodLogForm::EditLoggedFood()
{
    const int index = CurrentDocument();
    TWFoodItem* food = SelectedLoggedFood();
    if (index < 0 || !food)
        return;
    TDaysMeals& document = m_docs.Document(index);
    // The row's Meal indexes document.Meals.
    const int mealIndex = SelectedDocumentRow()->Meal;
    // The dialog may re-sort the meals: the former meal is kept by its object.
    TMeal& formerMeal = *document.Meals[std::size_t(mealIndex)];
    // The dialog works on a copy, so the logged food is touched only through ReplaceEditedFood
    // after an accept.
    TFLogFoodItem dialog(std::make_unique<TWFoodItem>(*food), document, mealIndex, this);
    if (dialog.exec() == QDialog::Accepted)
        ReplaceEditedFood(formerMeal, *food);
    else if (!dialog.MealsChanged())
        return;
    AfterLogDialog(index, dialog.MealIndex(), dialog.MealsChanged());
}

// ---- clipboard --------------------------------------------------------------------------

void TFFoodLogForm::CopyFoodOrMeal()
{
    const int index = CurrentDocument();
    const TDocumentRow* row = SelectedDocumentRow();
    if (index < 0 || !row)
        return;
    // Only logged-food and meal rows copy anything, but the actions are updated in every case.
    if (row->Kind == TDocumentRowKind::LoggedFood)
        m_docs.CopyFood(index, row->Meal, row->Food);
    else if (row->Kind == TDocumentRowKind::Meal)
        m_docs.CopyMeal(index, row->Meal);
    UpdateActions();
}

void TFFoodLogForm::PasteFoodOrMeal()
{
    const int index = CurrentDocument();
    if (index < 0 || m_docs.ClipboardEmpty())
        return;
    // A meal on the clipboard is pasted straight into the document, with no dialog.
    if (m_docs.PasteClipboardMeal(index)) {
        RefreshAfterChange(index);
        return;
    }
    // Otherwise the clipboard holds a food. It is logged through the dialog on a copy, starting at
    // the meal that PasteMealOf chooses for this document.
    const TWFoodItem& clip = *m_docs.ClipboardFood();
    TFLogFoodItem dialog(std::make_unique<TWFoodItem>(clip), m_docs.Document(index), m_docs.PasteMealOf(index), this);
    if (dialog.exec() == QDialog::Accepted && FrequentFoodsLoaded())
        CountFoodUse(TSFoodItem(clip));
    else if (!dialog.MealsChanged())
        return;
    AfterLogDialog(index, dialog.MealIndex(), dialog.MealsChanged());
}

void TFFoodLogForm::RemoveFoodOrMeal()
{
    const int index = CurrentDocument();
    const TDocumentRow* row = SelectedDocumentRow();
    // Only logged-food and meal rows can be removed.
    if (index < 0 || !row || (row->Kind != TDocumentRowKind::LoggedFood && row->Kind != TDocumentRowKind::Meal))
        return;
    // A food index of -1 asks Remove for the whole meal.
    m_docs.Remove(index, row->Meal, row->Kind == TDocumentRowKind::LoggedFood ? row->Food : -1);
    RefreshAfterChange(index);
}

// ---- favourites and user foods ----------------------------------------------------------

void TFFoodLogForm::AddToFavorites()
{
    if (!FrequentFoodsLoaded())
        return;
    // A search hit is preferred to a logged food; with neither selected the tab does not change.
    if (const TSFoodItem* hit = SelectedHit())
        ShowAsFavorite(*hit);
    else if (const TWFoodItem* food = SelectedLoggedFood())
        ShowAsFavorite(TSFoodItem(*food));
    else
        return;
    ShowTab(kFavoritesTab);
}

void TFFoodLogForm::DeleteFromFavorites()
{
    TFrequentFood* favorite = SelectedFavorite();
    if (!favorite)
        return;
    if (Prompt::Question(this, QStringLiteral("Do you really want to delete ") + favorite->Name + u'?') !=
        Prompt::Answer::Yes)
        return;
    // The favourite's stored entry is deleted first. The model is then emptied, the object is
    // erased from FrequentFoods by address, and ShowList rebuilds the view.
    DeleteFrequentFood(*favorite);
    m_model->Clear();
    TFrequentFoodList& list = FrequentFoods();
    list.erase(std::find_if(list.begin(), list.end(), [favorite](const auto& food) { return food.get() == favorite; }));
    ShowList();
}

void TFFoodLogForm::DeleteUserFoodOfHit()
{
    const TSFoodItem* hit = SelectedHit();
    if (!hit)
        return;
    // The hit is matched to a user food by the address of its Original. Hits that are not in the
    // user food category end the command here.
    TFoodItemList& category = UserFoodCategory().FList;
    const auto entry =
        std::find_if(category.begin(), category.end(), [hit](const auto& food) { return food.get() == hit->Original; });
    if (entry == category.end())
        return;
    // The cast relies on every entry in the user food category being a TUserFood.
    auto& food = static_cast<TUserFood&>(**entry);
    if (Prompt::Question(this, QStringLiteral("Do you really want to delete ") + food.Name + u'?') != Prompt::Answer::Yes)
        return;
    // If RemoveUserFood throws, the food stays in memory and in the results.
    try {
        RemoveUserFood(GetDataFolder(), food);
    } catch (const EBrelvaneError& e) {
        Prompt::Error(this, QStringLiteral("%1 could not be deleted.\n\n%2").arg(food.Name, e.Message()));
        return;
    }
    // The hits refer to the food: they go before it does.
    m_model->Clear();
    m_results.clear();
    // Moving the pointer out keeps the object alive until the function returns, after the erase
    // and the new search, so food stays valid throughout.
    const std::unique_ptr<TFoodItem> deleted = std::move(*entry);
    category.erase(entry);
    SearchAgainQuietly();
}

void TFFoodLogForm::NewFood()
{
    // The search runs again so a saved new food can appear among the hits.
    if (RunNewFoodEditor(this))
        SearchAgainQuietly();
}

void TFFoodLogForm::EditUserFood()
{
    TUserFood* food = SelectedUserFood();
    if (food && RunFoodEditor(this, *food))
        SearchAgainQuietly();
}

void TFFoodLogForm::EditFoodCopy()
{
    const TSFoodItem* hit = SelectedHit();
    // Recipes are not copied.
    if (!hit || hit->IsRecipe())
        return;
    std::unique_ptr<TUserFood> copy;
    // A user food is copied with FID reset to -1. A database food becomes a TUserFood carrying its
    // category, taken from the hit or else looked up in the food tree.
    if (const TUserFood* userFood = SelectedUserFood()) {
        copy = std::make_unique<TUserFood>(*userFood);
        copy->FID = -1;
    } else {
        const int category =
            hit->DatabaseCategory >= 0 ? hit->DatabaseCategory : FoodCategoryIndex(FoodTree(), *hit->Original);
        copy = std::make_unique<TUserFood>(*hit->Original, category);
    }
    copy->Name = QStringLiteral("A Copy of ") + copy->Name;
    TUserFood& food = *copy;
    TFoodItemList& category = UserFoodCategory().FList;
    // The copy joins the category before the editor runs. The reference food stays valid because
    // the unique_ptr still owns the same object.
    category.push_back(std::move(copy));
    if (RunFoodEditor(this, food)) {
        SearchAgainQuietly();
        return;
    }
    // Cancelled: the copy goes; no hit refers to it.
    const auto entry =
        std::find_if(category.begin(), category.end(), [&food](const auto& f) { return f.get() == &food; });
    if (entry != category.end())
        category.erase(entry);
}
