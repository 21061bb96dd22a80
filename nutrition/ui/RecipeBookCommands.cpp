// The recipe book's commands on whole recipes: new, edit, edit a copy, save, cancel, delete,
// print, and closing the book.
#include "FRBookForm.h"

#include "DirectionsEditor.h"
#include "EnergyPie.h"
#include "nutrition/FoodDatabase.h"
#include "nutrition/FrequentFoods.h"
#include "nutrition/RecipeBook.h"
#include "nutrition/Recipes.h"
#include "shell/NumberText.h"
#include "shell/Units.h"
#include "shell/ui/BrowserPrinting.h"
#include "shell/ui/Prompt.h"
#include "storage/Exceptions.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>

namespace {

const QString kDocumentTitle = QStringLiteral("Recipe Instructions");

} // namespace

// ---- starting and ending an edit ----------------------------------------------------------

void TFRBookForm::NewRecipe()
{
    if (m_mode != TMode::Browse)
        return;
    StartEditing(::NewRecipe(), TMode::NewRecipe);
    m_directions->setPlainText(QStringLiteral("Type recipe directions here..."));
}

void TFRBookForm::EditRecipe()
{
    const TSFoodItem* hit = SelectedRecipe();
    if (m_mode != TMode::Browse || !hit || !hit->Original->IsRecipe())
        return;
    const TFoodItem* stored = hit->Original;
    TFrequentFood* frequent = nullptr;
    if (FrequentFoodsLoaded()) {
        const int index = FindFrequentFood(*stored);
        if (index >= 0)
            frequent = FrequentFoods()[std::size_t(index)].get();
    }
    StartEditing(EditedRecipeCopy(*stored, false), TMode::Edit);
    m_stored = stored;
    m_frequent = frequent;
}

void TFRBookForm::EditRecipeCopy()
{
    const TSFoodItem* hit = SelectedRecipe();
    if (m_mode != TMode::Browse || !hit || !hit->Original->IsRecipe())
        return;
    StartEditing(EditedRecipeCopy(*hit->Original, true), TMode::EditCopy);
}

void TFRBookForm::StartEditing(std::unique_ptr<TFoodItem> recipe, TMode mode)
{
    m_edited = std::move(recipe);
    m_mode = mode;
    m_stored = nullptr;
    m_frequent = nullptr;
    m_ingredientColumn = -1;
    m_resultList->clearContents();
    m_results.clear();
    FillResultList();
    m_directions->SetDescription(m_edited->Recepta->Description);
    m_directions->document()->clearUndoRedoStacks();
    ShowPages(true);
    ShowEditControls();
    m_nameEdit->setText(m_edited->Name);
    Refresh();
    m_nameEdit->setFocus();
    m_nameEdit->selectAll();
}

void TFRBookForm::EndEditing()
{
    m_edited.reset();
    m_stored = nullptr;
    m_frequent = nullptr;
    m_mode = TMode::Browse;
    m_resultList->clearContents();
    m_results.clear();
    m_directions->clear();
    // The listed hits may stand for a recipe the save replaced: they go first.
    ListAllRecipes();
    ShowPages(false);
    ShowBrowseControls();
}

void TFRBookForm::CancelEditing()
{
    if (m_mode == TMode::Browse)
        return;
    EndEditing();
}

bool TFRBookForm::SaveRecipe()
{
    if (m_mode == TMode::Browse || !m_edited)
        return false;
    // Typed values may not have been taken yet (a shortcut leaves the field's focus alone), and
    // a refused one must not reach the file.
    if (!CommitName() || !CommitServings())
        return false;
    if (m_edited->Recepta->Ingredients.empty())
        return false;
    m_edited->Recepta->Description = m_directions->Description();
    // The book keeps its copy until the stored one is safely written.
    auto saved = std::make_unique<TFoodItem>(*m_edited);
    try {
        StoreEditedRecipe(RecipeCategory(), std::move(saved), m_stored, m_frequent);
    } catch (const EBrelvaneError& e) {
        Prompt::Error(this, QStringLiteral("%1 could not be saved.\n\n%2").arg(m_edited->Name, e.Message()));
        return false;
    }
    EndEditing();
    return true;
}

void TFRBookForm::DeleteSelectedRecipe()
{
    const TSFoodItem* hit = SelectedRecipe();
    if (m_mode != TMode::Browse || !hit)
        return;
    const TFoodItem* recipe = hit->Original;
    if (Prompt::Question(this, QStringLiteral("Do you really want to delete ") + recipe->Name + u'?') !=
        Prompt::Answer::Yes)
        return;
    // The hits refer to the recipe: they go before it does.
    m_recipeList->clearContents();
    m_recipes.clear();
    try {
        DeleteStoredRecipe(RecipeCategory(), *recipe);
    } catch (const EBrelvaneError& e) {
        Prompt::Error(this, QStringLiteral("The recipe could not be deleted.\n\n%1").arg(e.Message()));
    }
    ListAllRecipes();
}

// ---- the Ingredients page -----------------------------------------------------------------

void TFRBookForm::Refresh()
{
    if (!m_edited)
        return;
    m_edited->DietCompRecalc();
    // The name is taken as it is typed: the field is left alone while the user is in it.
    if (!m_nameEdit->hasFocus())
        m_nameEdit->setText(m_edited->Name);
    m_servingsEdit->setText(m_edited->Recepta->ServingsStr);
    m_servingsEdit->setModified(false);
    const double energy = m_edited->Energy * (Kilojoules() ? Units::KJPerKcal : 1);
    m_energyEdit->setText(FormatNumber(2, energy));
    const bool hasIngredients = !m_edited->Recepta->Ingredients.empty();
    TDietComp totals;
    totals.P = m_edited->Proteins;
    totals.F = m_edited->Fats;
    totals.C = m_edited->Carbs;
    totals.A = m_edited->Alcohol;
    totals.Calories = m_edited->Energy;
    m_energyPie->SetSlices(hasIngredients ? EnergyBySource(totals) : std::vector<TEnergySlice>{});
    m_energyPie->setVisible(hasIngredients);
    FillIngredientList();
}

// ---- closing ------------------------------------------------------------------------------

void TFRBookForm::accept()
{
    if (m_mode == TMode::Browse)
        Close(QDialog::Accepted);
    else
        SaveRecipe();
}

void TFRBookForm::reject() { Close(QDialog::Rejected); }

bool TFRBookForm::SaveBeforeClosing()
{
    if (m_mode == TMode::Browse || !m_edited || m_edited->Recepta->Ingredients.empty())
        return true;
    switch (Prompt::SaveChanges(this, QStringLiteral("Would you like to save the recipe before exiting?"))) {
    case Prompt::Answer::Save:
        // A refused name or number of servings keeps the book open with the recipe as it was typed.
        return SaveRecipe();
    case Prompt::Answer::Discard: return true;
    default: return false; // Cancel: the book stays open on the recipe
    }
}

void TFRBookForm::Close(int result)
{
    if (m_closed || !SaveBeforeClosing())
        return;
    m_edited.reset();
    m_mode = TMode::Browse;
    m_recipes.clear();
    m_results.clear();
    try {
        if (IsFrequentFoodFileOpen())
            CommitFrequentFoodFile();
        CloseRecipeFile();
    } catch (const EBrelvaneError& e) {
        // The changes cannot be written: the book goes, and the file is closed with it.
        Prompt::Error(this, e.Message());
    }
    m_closed = true;
    QDialog::done(result);
}

// ---- printing -----------------------------------------------------------------------------

void TFRBookForm::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        PrintOn(printer);
}

bool TFRBookForm::PrintOn(QPrinter& printer)
{
    // While editing, the directions as they are in the editor; else those of the chosen recipe.
    QTextDocument stored;
    const QTextDocument* source = m_directions->document();
    if (m_mode == TMode::Browse) {
        const TSFoodItem* hit = SelectedRecipe();
        if (!hit || !hit->Recipe())
            return false;
        ShowDirections(stored, DirectionsFromRtf(hit->Recipe()->Description));
        source = &stored;
    }
    const std::unique_ptr<QTextDocument> document = PrintableCopy(*source);
    document->setMetaInformation(QTextDocument::DocumentTitle, kDocumentTitle);
    printer.setDocName(kDocumentTitle);

    bool printed = false;
    QPainter painter;
    if (painter.begin(&printer)) {
        printed = true;
        document->documentLayout()->setPaintDevice(&printer);
        const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
        document->setPageSize(page.size());
        const int pages = document->pageCount();
        for (int i = 0; i < pages && printed; ++i) {
            if (i > 0)
                printed = printer.newPage();
            painter.save();
            painter.translate(0, -i * page.height());
            document->drawContents(&painter, QRectF(0, i * page.height(), page.width(), page.height()));
            painter.restore();
        }
        printed = painter.end() && printed;
    }
    if (!printed)
        Prompt::Warning(this, QStringLiteral("There was an error trying to print the recipe instructions!"));
    return printed;
}
