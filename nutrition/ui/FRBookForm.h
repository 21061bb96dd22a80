#pragma once

#include "nutrition/FoodData.h"

#include <QDialog>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolBar;
class TDirectionsEditor;
class TEnergyPie;
class TFrequentFood;

// "Recipe Book": lists and searches the recipes of the food tree's "Recipes" category, and
// creates, edits, copies and deletes them. A recipe is edited as a private copy on the pages
// "Ingredients", "Directions" and "Ingredients Search Results"; the stored recipe, the food
// tree and the frequent food copied from it change only when the copy is saved.
//
// "RBOX.DAT" is open while the book is; closing it commits the recipe file and the user's
// frequent foods.
class TFRBookForm : public QDialog {
    Q_OBJECT
public:
    enum class TMode { Browse, NewRecipe, Edit, EditCopy };
    enum TPage { RecipesPage, IngredientsPage, DirectionsPage, ResultsPage };

    // Opens "RBOX.DAT"; throws EXMLIOError when it cannot be opened.
    explicit TFRBookForm(QWidget* parent = nullptr);
    ~TFRBookForm() override;

    TMode Mode() const { return m_mode; }
    // The recipe being edited, or null in browse mode.
    const TFoodItem* EditedRecipe() const { return m_edited.get(); }
    bool PageShown(TPage page) const;
    // Prints the directions on the printer; a failure says so. The "Print" action asks for
    // the printer first.
    bool PrintOn(QPrinter& printer);

    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- building (FRBookForm.cpp)
    void Build();
    QWidget* BuildIngredientsPage();
    QWidget* BuildDirectionsPage();
    QAction* MakeAction(const QString& caption, const char* name, void (TFRBookForm::*slot)(),
                        const QKeySequence& shortcut = {});
    QTableWidget* MakeList(const char* name);
    void ShowPages(bool editing);
    void ShowBrowseControls();
    void ShowEditControls();
    void UpdateActions();
    bool Kilojoules() const;

    // ---- lists (RecipeBookLists.cpp)
    void ListAllRecipes();
    void FillRecipeList();
    void FillResultList();
    void FillIngredientList();
    void Find();
    void ShowAll();
    void SortRecipes(int column);
    void SortResults(int column);
    void SortIngredients(int column);
    const TSFoodItem* SelectedRecipe() const;
    const TSFoodItem* SelectedResult() const;
    int SelectedIngredient() const;

    // ---- the recipe (RecipeBookCommands.cpp)
    void NewRecipe();
    void EditRecipe();
    void EditRecipeCopy();
    void StartEditing(std::unique_ptr<TFoodItem> recipe, TMode mode);
    void DeleteSelectedRecipe();
    // Save, and OK while editing: false when a field is refused or the file cannot be written.
    bool SaveRecipe();
    void Save() { SaveRecipe(); }
    void CancelEditing();
    void EndEditing();
    // Asks whether to save a recipe with ingredients (Save, Discard or Cancel); false when the
    // book must stay open.
    bool SaveBeforeClosing();
    void Close(int result);
    void Print();
    void Refresh();

    // ---- fields and ingredients (RecipeBookIngredients.cpp)
    void NameTyped(const QString& text);
    bool CommitName();
    bool CommitServings();
    bool Refuse(QLineEdit* field, const QString& message);
    void AddIngredient();
    void EditIngredient();
    void DeleteIngredient();
    void PasteIngredients();

    TMode m_mode = TMode::Browse;
    std::unique_ptr<TFoodItem> m_edited;
    const TFoodItem* m_stored = nullptr;   // in edit mode: the recipe of the category being edited
    TFrequentFood* m_frequent = nullptr;   // in edit mode: the frequent food copied from it
    TSFoodList m_recipes;
    TSFoodList m_results;
    int m_recipeColumn = -1;
    bool m_recipeDescending = false;
    int m_resultColumn = -1;
    bool m_resultDescending = false;
    int m_ingredientColumn = -1;
    bool m_ingredientDescending = false;
    bool m_checking = false;
    bool m_closed = false;

    QToolBar* m_toolBar;
    QLineEdit* m_searchEdit;
    QComboBox* m_categoryCombo;
    QPushButton* m_findButton;
    QPushButton* m_showAllButton;
    QTabWidget* m_pages;
    QTableWidget* m_recipeList;
    QTableWidget* m_ingredientList;
    QTableWidget* m_resultList;
    QLineEdit* m_nameEdit;
    QLineEdit* m_servingsEdit;
    QLineEdit* m_energyEdit;
    QLabel* m_energyLabel;
    TEnergyPie* m_energyPie;
    TDirectionsEditor* m_directions;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;

    QAction* m_newAction;
    QAction* m_editAction;
    QAction* m_editCopyAction;
    QAction* m_deleteAction;
    QAction* m_saveAction;
    QAction* m_showAllAction;
    QAction* m_addIngredientAction;
    QAction* m_editIngredientAction;
    QAction* m_deleteIngredientAction;
    QAction* m_pasteIngredientsAction;
    QAction* m_printAction;
};

// The main window's "Recipe Book...": the book, or a message when the recipe file cannot be
// opened.
void OpenRecipeBook(QWidget* parent);
