// The recipe book's edited recipe: its name and servings fields, its ingredients, and the
// keys of the lists and the search box.
#include "FRBookForm.h"

#include "DirectionsEditor.h"
#include "FLogIngr.h"
#include "nutrition/RecipeBook.h"
#include "nutrition/Recipes.h"
#include "shell/ui/Prompt.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

namespace {

bool IsKey(const QEvent* event, std::initializer_list<int> keys)
{
    // Only key presses count; releases and other event types return false, so a key's action runs
    // once.
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool IsEnter(const QEvent* event) { return IsKey(event, {Qt::Key_Return, Qt::Key_Enter}); }

// Focus that leaves because another window came up is not the user stepping out.
bool IsStepOut(const QEvent* event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    // Any other reason, such as Tab or a click elsewhere, counts as leaving the field and commits
    // it.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

// ---- name and servings ------------------------------------------------------------------

void TFRBookForm::NameTyped(const QString& text)
{
    // Each keystroke stores the name if ReadRecipeName accepts it. A refused text keeps the last
    // accepted name, and CommitName reports the problem later.
    if (m_edited)
        if (const auto name = ReadRecipeName(text))
            m_edited->Name = *name;
}

bool TFRBookForm::Refuse(QLineEdit* field, const QString& message)
{
    // While the warning is up, m_checking makes eventFilter pass every event straight on. This
    // stops the focus changes caused by the dialog and by setFocus below from triggering another
    // commit and a second warning.
    m_checking = true;
    Prompt::Warning(this, message);
    m_pages->setCurrentIndex(IngredientsPage);
    field->setFocus();
    field->selectAll();
    m_checking = false;
    // Always returns false, so callers can return its result as their own refusal.
    return false;
}

bool TFRBookForm::CommitName()
{
    // With no recipe being edited there is nothing to check, so the commit succeeds.
    if (!m_edited)
        return true;
    const auto name = ReadRecipeName(m_nameEdit->text());
    if (!name)
        return Refuse(m_nameEdit, QStringLiteral("Recipe name is required!"));
    m_edited->Name = *name;
    return true;
}

bool TFRBookForm::CommitServings()
{
    if (!m_edited)
        return true;
    const auto servings = ReadRecipeServings(m_servingsEdit->text());
    if (!servings)
        return Refuse(m_servingsEdit, QStringLiteral("Invalid serving size"));
    // Refresh rewrites the field from the recipe and clears its modified flag, so an unchanged
    // field is not committed again on the next step out.
    SetRecipeServings(*m_edited, servings->Text, servings->Value);
    Refresh();
    return true;
}

// ---- ingredients ------------------------------------------------------------------------

void TFRBookForm::AddIngredient()
{
    const TSFoodItem* hit = SelectedResult();
    if (m_mode == TMode::Browse || !m_edited || !hit)
        return;
    // In Edit mode, m_stored is the recipe open in the editor; choosing it from the results is
    // refused.
    if (m_mode == TMode::Edit && hit->Original == m_stored) {
        Prompt::Warning(this, QStringLiteral("You cannot add to a recipe its own ingredients!"));
        return;
    }
    TFLogIngr dialog(NewIngredient(*hit), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Ownership of the new ingredient moves from the dialog into the recipe; a cancelled dialog
    // adds nothing.
    m_edited->Recepta->Ingredients.push_back(dialog.TakeIngredient());
    Refresh();
    m_pages->setCurrentIndex(IngredientsPage);
}

void TFRBookForm::EditIngredient()
{
    const int index = SelectedIngredient();
    if (m_mode == TMode::Browse || index < 0)
        return;
    TWFoodList& ingredients = m_edited->Recepta->Ingredients;
    // The dialog works on a copy, so cancelling leaves the listed ingredient untouched, while
    // accepting replaces it at the same index.
    TFLogIngr dialog(std::make_unique<TWFoodItem>(*ingredients[std::size_t(index)]), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    ingredients[std::size_t(index)] = dialog.TakeIngredient();
    Refresh();
    // Refresh rebuilds the list, so the edited row is selected again.
    m_ingredientList->selectRow(index);
}

void TFRBookForm::DeleteIngredient()
{
    const int index = SelectedIngredient();
    if (m_mode == TMode::Browse || index < 0)
        return;
    TWFoodList& ingredients = m_edited->Recepta->Ingredients;
    // SelectedIngredient has already checked that index lies within the ingredients, so the erase
    // is in range.
    ingredients.erase(ingredients.begin() + index);
    Refresh();
}

void TFRBookForm::PasteIngredients()
{
    if (m_mode == TMode::Browse || !m_edited)
        return;
    m_directions->AppendLines(IngredientLines(*m_edited));
}

// ---- keys and fields --------------------------------------------------------------------

bool TFRBookForm::eventFilter(QObject* watched, QEvent* event)
{
    // During a refusal warning, or once the book is closed, no field is committed and no key is
    // handled here.
    if (m_checking || m_closed)
        return QDialog::eventFilter(watched, event);
    if (watched == m_searchEdit) {
        if (IsEnter(event)) {
            Find();
            return true;
        }
        // Selecting is deferred to the event loop, so it runs after the focus-in handling; a mouse
        // click that gave the focus therefore does not undo the selection.
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, m_searchEdit, &QLineEdit::selectAll);
    } else if (watched == m_nameEdit || watched == m_servingsEdit) {
        // Cancel leaves without checking; OK checks the fields itself.
        const bool stepOut = IsStepOut(event) && QApplication::focusWidget() != m_cancelButton &&
                             QApplication::focusWidget() != m_okButton;
        // Enter commits either field. A step out always commits the name, but commits the servings
        // only if their text changed since the last Refresh.
        if ((IsEnter(event) || stepOut) && m_edited) {
            if (watched == m_nameEdit)
                CommitName();
            else if (m_servingsEdit->isModified())
                CommitServings();
            if (IsEnter(event))
                return true; // Enter takes the value; it does not press OK from a field
        }
    } else if (watched == m_resultList && IsEnter(event)) {
        // Enter in the search results adds the selected food as an ingredient, through the
        // ingredient dialog.
        AddIngredient();
        return true;
    } else if (watched == m_ingredientList) {
        if (IsEnter(event)) {
            EditIngredient();
            return true;
        }
        // Delete in the ingredient list removes the selected ingredient without asking.
        if (IsKey(event, {Qt::Key_Delete})) {
            DeleteIngredient();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
