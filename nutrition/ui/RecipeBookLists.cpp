// The recipe book's three lists: recipes, ingredient search results and the ingredients of
// the recipe being edited; searching and sorting them.
#include "FRBookForm.h"

#include "nutrition/FoodDatabase.h"
#include "nutrition/FoodSearch.h"
#include "nutrition/FoodSort.h"
#include "nutrition/FrequentFoods.h"
#include "nutrition/RecipeBook.h"
#include "shell/ui/Prompt.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// Sort keys of the food comparators; -1 for a column that does not sort.
constexpr int kRecipeKeys[] = {0, -1, 1, 2, 3, 5};
// Every result column sorts, so this table has no -1 entry; the recipe and ingredient tables skip
// their column 1.
constexpr int kResultKeys[] = {0, 1, 2, 3, 5};
constexpr int kIngredientKeys[] = {0, -1, 1, 2, 3, 5};

// Rebuilds a table from titles and row texts. The column count follows the titles, and a row with
// fewer texts gets empty cells because QStringList::value returns an empty string past the end.
// Column 0 stretches and the rest fit their contents.
void Fill(QTableWidget& list, const QStringList& titles, const std::vector<QStringList>& rows)
{
    list.clearContents();
    list.setColumnCount(int(titles.size()));
    list.setHorizontalHeaderLabels(titles);
    list.setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int c = 0; c < int(titles.size()); ++c) {
            auto* item = new QTableWidgetItem(rows[std::size_t(r)].value(c));
            // Names and quantities read from the left, figures from the right.
            const bool figure = titles[c] != u"Recipe" && titles[c] != u"Ingredient" && titles[c] != u"Quantity" &&
                                titles[c] != u"Servings";
            item->setTextAlignment(figure ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
            list.setItem(r, c, item);
        }
    }
    QHeaderView* header = list.horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < int(titles.size()); ++c)
        header->setSectionResizeMode(c, QHeaderView::ResizeToContents);
}

// A click on the column clicked last turns the order round; another column sorts ascending.
bool NextDescending(int column, int& lastColumn, bool& descending)
{
    // For example, clicking column 2 twice sorts it ascending, then descending. A click on column
    // 3 then sorts ascending, and going back to column 2 starts ascending again.
    descending = column == lastColumn ? !descending : false;
    lastColumn = column;
    return descending;
}

} // namespace

void TFRBookForm::ListAllRecipes()
{
    // The table is emptied first, then m_recipes is rebuilt from the food tree and listed again.
    m_recipeList->clearContents();
    ListRecipes(FoodTree(), m_recipes);
    FillRecipeList();
}

void TFRBookForm::FillRecipeList()
{
    std::vector<QStringList> rows;
    rows.reserve(m_recipes.size());
    for (const auto& hit : m_recipes)
        rows.push_back(RecipeListCells(*hit, Kilojoules()));
    Fill(*m_recipeList, RecipeListTitles(Kilojoules()), rows);
    // Each fill ends with UpdateActions, because the rows, and with them the selection, have just
    // been replaced.
    UpdateActions();
}

void TFRBookForm::FillResultList()
{
    std::vector<QStringList> rows;
    rows.reserve(m_results.size());
    for (const auto& hit : m_results)
        rows.push_back(IngredientResultCells(*hit, Kilojoules()));
    Fill(*m_resultList, IngredientResultTitles(Kilojoules()), rows);
    UpdateActions();
}

void TFRBookForm::FillIngredientList()
{
    std::vector<QStringList> rows;
    // When no recipe is being edited, the ingredient table keeps its titles but has no rows.
    if (m_edited)
        for (const auto& ingredient : m_edited->Recepta->Ingredients)
            rows.push_back(IngredientListCells(*ingredient, Kilojoules()));
    Fill(*m_ingredientList, IngredientListTitles(Kilojoules()), rows);
    UpdateActions();
}

void TFRBookForm::Find()
{
    const QString text = m_searchEdit->text();
    if (m_mode == TMode::Browse) {
        // A blank or all-space search in browse mode lists every recipe instead of searching.
        if (text.trimmed().isEmpty()) {
            ListAllRecipes();
            return;
        }
        m_recipeList->clearContents();
        // Browse mode searches only the recipe category. The warning comes after the list is
        // filled, so the hits found are already shown behind it.
        const QString warning =
            SearchFoods(FoodTree(), m_recipes, text, FoodTree().RecipeCategoryIndex(), FrequentFoodUsage());
        FillRecipeList();
        if (!warning.isEmpty())
            Prompt::Warning(this, warning);
        return;
    }
    m_resultList->clearContents();
    const QString warning =
        SearchFoods(FoodTree(), m_results, text, m_categoryCombo->currentIndex() - 1, FrequentFoodUsage());
    FillResultList();
    // The results page is brought forward and the list takes the focus, so Enter adds the chosen
    // food.
    m_pages->setCurrentIndex(ResultsPage);
    if (!warning.isEmpty())
        Prompt::Warning(this, warning);
    m_resultList->setFocus();
}

void TFRBookForm::ShowAll()
{
    m_searchEdit->clear();
    ListAllRecipes();
}

void TFRBookForm::SortRecipes(int column)
{
    // Columns outside the key table, or marked -1, are ignored, and the remembered column and
    // direction stay as they were.
    if (column < 0 || column >= int(std::size(kRecipeKeys)) || kRecipeKeys[column] < 0)
        return;
    // NextDescending updates the remembered column before sorting, so the next click on this
    // column reverses the order.
    SortFoods(m_recipes, TFoodSortKey(kRecipeKeys[column]), NextDescending(column, m_recipeColumn, m_recipeDescending));
    FillRecipeList();
}

void TFRBookForm::SortResults(int column)
{
    if (column < 0 || column >= int(std::size(kResultKeys)))
        return;
    SortFoods(m_results, TFoodSortKey(kResultKeys[column]), NextDescending(column, m_resultColumn, m_resultDescending));
    FillResultList();
}

void TFRBookForm::SortIngredients(int column)
{
    if (!m_edited || column < 0 || column >= int(std::size(kIngredientKeys)) || kIngredientKeys[column] < 0)
        return;
    // The recipe's own ingredient vector is reordered, and FillIngredientList shows it from there,
    // so the order stays with the edited recipe.
    SortLoggedFoods(m_edited->Recepta->Ingredients, TFoodSortKey(kIngredientKeys[column]),
                    NextDescending(column, m_ingredientColumn, m_ingredientDescending));
    FillIngredientList();
}

const TSFoodItem* TFRBookForm::SelectedRecipe() const
{
    const QList<QTableWidgetItem*> selected = m_recipeList->selectedItems();
    if (selected.isEmpty())
        return nullptr;
    // Only the first selected item's row counts. A row beyond m_recipes gives null instead of an
    // out-of-range access.
    const int row = selected.front()->row();
    return row >= 0 && row < int(m_recipes.size()) ? m_recipes[std::size_t(row)].get() : nullptr;
}

const TSFoodItem* TFRBookForm::SelectedResult() const
{
    const QList<QTableWidgetItem*> selected = m_resultList->selectedItems();
    if (selected.isEmpty())
        return nullptr;
    const int row = selected.front()->row();
    return row >= 0 && row < int(m_results.size()) ? m_results[std::size_t(row)].get() : nullptr;
}

int TFRBookForm::SelectedIngredient() const
{
    const QList<QTableWidgetItem*> selected = m_ingredientList->selectedItems();
    if (!m_edited || selected.isEmpty())
        return -1;
    const int row = selected.front()->row();
    // Gives a row index into the ingredients, or -1 when nothing is being edited, nothing is
    // selected or the row is out of range.
    return row >= 0 && row < int(m_edited->Recepta->Ingredients.size()) ? row : -1;
}
