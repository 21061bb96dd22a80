// The food log screen's actions: the menus, their shortcuts and enabling, the context menus,
// and the keys the screen handles itself.
#include "FFoodLogForm.h"
#include "FoodListModel.h"
#include "nutrition/FoodDatabase.h"
#include "nutrition/FrequentFoods.h"
#include "nutrition/UserFoods.h"
#include "shell/NumberText.h"
#include "shell/ui/CopyDragTabBar.h"
#include "shell/ui/HelpForm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>

namespace {

// Searches only the form's direct children by object name; MakeAction gives every action this form
// as parent and a name, so every name used later must be one of those given in BuildActions.
QAction* ActionOf(const QObject& screen, const char* name)
{
    return screen.findChild<QAction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

void Enable(const QObject& screen, const char* name, bool on) { ActionOf(screen, name)->setEnabled(on); }

// Ctrl, Alt and Meta combinations are left to shortcuts, while Shift is allowed so capitals count;
// only a single ASCII letter qualifies.
bool IsLetterKey(const QKeyEvent& key)
{
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key.text();
    return text.size() == 1 && ((text[0] >= u'a' && text[0] <= u'z') || (text[0] >= u'A' && text[0] <= u'Z'));
}

// Each entry becomes a Tips menu item that opens the help topic with that number.
constexpr struct {
    const char* Caption;
    int Topic;
} kTips[] = {{"How to search for foods?", 51},           {"How to log foods quickly?", 52},
             {"Drag logs and menus for fast logging", 53}, {"Set up your favorite foods", 54},
             {"Make your own menus", 55},                  {"Use shorter food names", 56}};

} // namespace

// A null slot leaves the action unconnected; the empty default shortcut means no key.
QAction* TFFoodLogForm::MakeAction(const QString& caption, const char* name, QMenu* menu,
                                   void (TFFoodLogForm::*slot)(), const QKeySequence& shortcut)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    if (slot)
        connect(action, &QAction::triggered, this, slot);
    menu->addAction(action);
    // Shortcuts work while the screen is active, whichever part has the focus.
    addAction(action);
    return action;
}

void TFFoodLogForm::BuildActions()
{
    // The menu bar must already exist under the object name "menuBar" before the menus are added.
    auto* bar = findChild<QMenuBar*>(QStringLiteral("menuBar"));
    QMenu* logs = bar->addMenu(QStringLiteral("Logs"));
    MakeAction(QStringLiteral("Open..."), "logsOpenAction", logs, &TFFoodLogForm::OpenLog, QKeySequence(QStringLiteral("Ctrl+O")));
    MakeAction(QStringLiteral("Save"), "logsSaveAction", logs, &TFFoodLogForm::SaveLog, QKeySequence(QStringLiteral("Ctrl+S")));
    MakeAction(QStringLiteral("Print..."), "printAction", logs, &TFFoodLogForm::PrintDocument, QKeySequence(QStringLiteral("Ctrl+P")));
    MakeAction(QStringLiteral("Log Notes..."), "logNotesAction", logs, &TFFoodLogForm::LogNotes);
    MakeAction(QStringLiteral("Close..."), "logsCloseAction", logs, &TFFoodLogForm::CloseLog);
    MakeAction(QStringLiteral("Edit a Copy"), "logsEditCopyAction", logs, &TFFoodLogForm::EditLogCopy);
    // Both "Logging to this…" entries run the same LogToThis; UpdateActions decides which of them
    // is usable.
    MakeAction(QStringLiteral("Logging to this log?"), "loggingToLogAction", logs, &TFFoodLogForm::LogToThis)->setCheckable(true);
    logs->addSeparator();
    MakeAction(QStringLiteral("Import a food diary..."), "importFoodDiaryAction", logs, &TFFoodLogForm::ImportFoodDiary);

    QMenu* menus = bar->addMenu(QStringLiteral("Menus"));
    MakeAction(QStringLiteral("New..."), "menusNewAction", menus, &TFFoodLogForm::NewMenu, QKeySequence(QStringLiteral("Ctrl+M")));
    MakeAction(QStringLiteral("Open..."), "menusOpenAction", menus, &TFFoodLogForm::OpenMenu);
    MakeAction(QStringLiteral("Save"), "menusSaveAction", menus, &TFFoodLogForm::SaveMenuOfTab);
    MakeAction(QStringLiteral("Close..."), "menusCloseAction", menus, &TFFoodLogForm::CloseMenu);
    MakeAction(QStringLiteral("Delete..."), "menusDeleteAction", menus, &TFFoodLogForm::DeleteMenuOfTab);
    MakeAction(QStringLiteral("Edit a Copy"), "menusEditCopyAction", menus, &TFFoodLogForm::EditMenuCopy);
    MakeAction(QStringLiteral("Menu options"), "menuOptionsAction", menus, &TFFoodLogForm::MenuOptions);
    MakeAction(QStringLiteral("Logging to this menu?"), "loggingToMenuAction", menus, &TFFoodLogForm::LogToThis)->setCheckable(true);

    QMenu* foods = bar->addMenu(QStringLiteral("Foods"));
    MakeAction(QStringLiteral("New Food"), "newFoodAction", foods, &TFFoodLogForm::NewFood, QKeySequence(QStringLiteral("Ctrl+N")));
    MakeAction(QStringLiteral("Edit Food"), "editFoodAction", foods, &TFFoodLogForm::EditUserFood);
    MakeAction(QStringLiteral("Edit a Copy"), "editFoodCopyAction", foods, &TFFoodLogForm::EditFoodCopy);
    MakeAction(QStringLiteral("Delete Food"), "deleteFoodAction", foods, &TFFoodLogForm::DeleteUserFoodOfHit);
    foods->addSeparator();
    MakeAction(QStringLiteral("Copy Food/Meal"), "copyAction", foods, &TFFoodLogForm::CopyFoodOrMeal, QKeySequence(QStringLiteral("Ctrl+C")));
    MakeAction(QStringLiteral("Paste Food/Meal"), "pasteAction", foods, &TFFoodLogForm::PasteFoodOrMeal, QKeySequence(QStringLiteral("Ctrl+V")));
    MakeAction(QStringLiteral("Remove(Unlog) Food/Meal"), "removeAction", foods, &TFFoodLogForm::RemoveFoodOrMeal, QKeySequence(Qt::Key_Delete));
    MakeAction(QStringLiteral("Edit Food Quantity and Meal Options"), "editLoggedFoodAction", foods, &TFFoodLogForm::EditLoggedFood);

    QMenu* lists = bar->addMenu(QStringLiteral("Food lists"));
    MakeAction(QStringLiteral("Log this food"), "logFoodAction", lists, &TFFoodLogForm::LogFood);

    QMenu* favorites = bar->addMenu(QStringLiteral("Favourite Foods"));
    MakeAction(QStringLiteral("Add to favorite foods"), "addFavoriteAction", favorites, &TFFoodLogForm::AddToFavorites);
    MakeAction(QStringLiteral("Delete from favorite foods"), "deleteFavoriteAction", favorites, &TFFoodLogForm::DeleteFromFavorites);

    QMenu* tips = bar->addMenu(QStringLiteral("Tips"));
    int number = 1;
    // Tip actions are named tip1Action, tip2Action and so on in table order; they are not added to
    // the form through MakeAction.
    for (const auto& tip : kTips) {
        auto* action = tips->addAction(QString::fromLatin1(tip.Caption));
        action->setObjectName(QStringLiteral("tip%1Action").arg(number++));
        // The topic is captured by value, so each item keeps its own number after the loop ends.
        connect(action, &QAction::triggered, this, [topic = tip.Topic] { ShowHelpTopic(topic); });
    }

    connect(m_logButton, &QPushButton::clicked, this, &TFFoodLogForm::LogFood);
    connect(m_editButton, &QPushButton::clicked, this, &TFFoodLogForm::EditLoggedFood);
    // The filter is installed on the whole application, so eventFilter sees key presses of every
    // object and has to narrow them to this window itself.
    qApp->installEventFilter(this);
}

// ---- selection --------------------------------------------------------------------------

int TFFoodLogForm::CurrentDocument() const
{
    // Tabs before kFirstDocumentTab are the fixed list tabs, so the tab at kFirstDocumentTab + 1
    // is document 1; the fixed tabs and any index past the open documents give -1.
    const int index = m_documentTabs->currentIndex() - kFirstDocumentTab;
    return index >= 0 && index < m_docs.Count() ? index : -1;
}

// Gives -1 unless exactly one row is selected, so a multiple selection counts as none.
int TFFoodLogForm::SelectedRow() const
{
    const QModelIndexList rows = m_foodList->selectionModel()->selectedRows();
    return rows.size() == 1 ? rows.front().row() : -1;
}

const TFoodItem* TFFoodLogForm::SelectedFood() const { return m_model->FoodAt(SelectedRow()); }

// The cast relies on the results tab showing TSFoodItem rows; other tabs give null.
const TSFoodItem* TFFoodLogForm::SelectedHit() const
{
    return m_documentTabs->currentIndex() == kResultsTab ? static_cast<const TSFoodItem*>(SelectedFood()) : nullptr;
}

// Null outside the favourites tab and when nothing is selected.
TFrequentFood* TFFoodLogForm::SelectedFavorite() const
{
    if (m_documentTabs->currentIndex() != kFavoritesTab || !SelectedFood())
        return nullptr;
    // The rows show the very objects of the frequent-food list.
    return static_cast<TFrequentFood*>(const_cast<TFoodItem*>(SelectedFood()));
}

// Finds the hit's Original among the user-food category's items by pointer identity; null when the
// food tree is not loaded or the hit is not a user food.
TUserFood* TFFoodLogForm::SelectedUserFood() const
{
    const TSFoodItem* hit = SelectedHit();
    if (!hit || !FoodTreeLoaded())
        return nullptr;
    for (const auto& food : UserFoodCategory().FList)
        if (food.get() == hit->Original)
            return static_cast<TUserFood*>(food.get());
    return nullptr;
}

const TDocumentRow* TFFoodLogForm::SelectedDocumentRow() const { return m_model->DocumentRowAt(SelectedRow()); }

TWFoodItem* TFFoodLogForm::SelectedLoggedFood() const
{
    const TDocumentRow* row = SelectedDocumentRow();
    if (!row || row->Kind != TDocumentRowKind::LoggedFood || CurrentDocument() < 0)
        return nullptr;
    // The row's Meal and Food indexes point into the current document's meals and their WFL, so
    // the displayed rows must describe the document that is shown now.
    return m_docs.Document(CurrentDocument()).Meals[std::size_t(row->Meal)]->WFL[std::size_t(row->Food)].get();
}

// ---- enabling ---------------------------------------------------------------------------

void TFFoodLogForm::UpdateActions()
{
    // Recomputes the enabled and checked state of every named action from the tab, the document
    // and the selection; the context menus call it before showing.
    const int tab = m_documentTabs->currentIndex();
    const int document = CurrentDocument();
    const bool onLog = document >= 0 && m_docs.IsLog(document);
    const bool onMenu = document >= 0 && !onLog;
    const bool room = m_docs.CanAdd();
    // Target is the document that receives logged foods.
    const bool onTarget = document == m_docs.Target();

    Enable(*this, "logsOpenAction", room);
    Enable(*this, "logsSaveAction", onLog);
    Enable(*this, "printAction", document >= 0);
    Enable(*this, "logNotesAction", onLog);
    // Document 0 is never closable, while any other log is.
    Enable(*this, "logsCloseAction", onLog && document != 0);
    Enable(*this, "logsEditCopyAction", onLog && room);
    Enable(*this, "loggingToLogAction", onLog && !onTarget);
    // The current target shows as checked but disabled, so it cannot be unchecked; the target
    // changes only by choosing another document.
    ActionOf(*this, "loggingToLogAction")->setChecked(onLog && onTarget);

    Enable(*this, "menusNewAction", room);
    Enable(*this, "menusOpenAction", room);
    for (const char* name : {"menusSaveAction", "menusCloseAction", "menusDeleteAction", "menuOptionsAction"})
        Enable(*this, name, onMenu);
    Enable(*this, "menusEditCopyAction", onMenu && room);
    Enable(*this, "loggingToMenuAction", onMenu && !onTarget);
    ActionOf(*this, "loggingToMenuAction")->setChecked(onMenu && onTarget);

    const TSFoodItem* hit = SelectedHit();
    const bool userFood = SelectedUserFood() != nullptr;
    Enable(*this, "newFoodAction", FoodTreeLoaded());
    Enable(*this, "editFoodAction", userFood);
    // Recipes cannot be copied through this action.
    Enable(*this, "editFoodCopyAction", hit && !hit->IsRecipe());
    Enable(*this, "deleteFoodAction", userFood);

    const TDocumentRow* row = SelectedDocumentRow();
    const bool foodRow = row && row->Kind == TDocumentRowKind::LoggedFood;
    const bool mealRow = row && row->Kind == TDocumentRowKind::Meal;
    Enable(*this, "copyAction", foodRow || mealRow);
    Enable(*this, "removeAction", foodRow || mealRow);
    Enable(*this, "editLoggedFoodAction", foodRow);
    // Paste needs an open document and a filled clipboard, but no selected row.
    Enable(*this, "pasteAction", document >= 0 && !m_docs.ClipboardEmpty());

    const bool foodList = tab == kFavoritesTab || tab == kResultsTab;
    Enable(*this, "logFoodAction", foodList && SelectedFood());
    bool shownFavorite = false;
    // A hit counts as a shown favourite when its frequent-food entry exists and has Showed set;
    // only then is "Add" disabled for it. A logged-food row can always be added.
    if (hit && FrequentFoodsLoaded()) {
        const int frequent = FindFrequentFood(*hit);
        shownFavorite = frequent >= 0 && FrequentFoods()[std::size_t(frequent)]->Showed;
    }
    Enable(*this, "addFavoriteAction", (hit && !shownFavorite) || foodRow);
    Enable(*this, "deleteFavoriteAction", SelectedFavorite() != nullptr);

    // The Log button simply mirrors the action computed just above.
    m_logButton->setEnabled(ActionOf(*this, "logFoodAction")->isEnabled());
    m_editButton->setEnabled(foodRow);
}

// ---- context menus ----------------------------------------------------------------------

void TFFoodLogForm::AddFastLogEntries(QMenu& menu)
{
    // Adds one entry per measure of the selected food; each caption joins "Log", the formatted
    // quantity and the measure's name, and it passes that measure's index to FastLog.
    const TFoodItem* food = SelectedFood();
    if (!food)
        return;
    const TWeightList& measures = food->Measures();
    for (std::size_t i = 0; i < measures.size(); ++i) {
        const QString caption =
            QStringLiteral("Log ") + FormatNumber(1, measures[i].Quant) + u' ' + measures[i].Name;
        QAction* entry = menu.addAction(caption);
        connect(entry, &QAction::triggered, this, [this, i] { FastLog(int(i)); });
    }
}

void TFFoodLogForm::ShowListMenu(const QPoint& at)
{
    // A right-click outside the rows shows no menu.
    if (!m_foodList->indexAt(at).isValid())
        return;
    // Updating first makes the shared actions reflect the row under the click.
    UpdateActions();
    QMenu menu(this);
    const int tab = m_documentTabs->currentIndex();
    const auto add = [&menu, this](const char* name) { menu.addAction(ActionOf(*this, name)); };
    if (tab == kResultsTab) {
        add("logFoodAction");
        AddFastLogEntries(menu);
        add("addFavoriteAction");
        add("editFoodAction");
        add("editFoodCopyAction");
        add("deleteFoodAction");
    } else if (tab == kFavoritesTab) {
        add("logFoodAction");
        AddFastLogEntries(menu);
        add("deleteFavoriteAction");
    } else {
        const TDocumentRow* row = SelectedDocumentRow();
        // Total and nutrient rows, and the case where no row is selected, get no menu; meal rows
        // get it, with editing disabled.
        if (!row || row->Kind == TDocumentRowKind::Total || row->Kind == TDocumentRowKind::Nutrient)
            return;
        add("editLoggedFoodAction");
        add("copyAction");
        add("pasteAction");
        add("removeAction");
        add("addFavoriteAction");
    }
    menu.exec(m_foodList->viewport()->mapToGlobal(at));
}

void TFFoodLogForm::ShowTabMenu(const QPoint& at)
{
    const int tab = m_documentTabs->tabAt(at);
    // The fixed list tabs have no menu.
    if (tab < kFirstDocumentTab)
        return;
    // Switching to the clicked tab first makes CurrentDocument and every listed action refer to
    // that document.
    ShowTab(tab);
    QMenu menu(this);
    const auto add = [&menu, this](const char* name) { menu.addAction(ActionOf(*this, name)); };
    if (m_docs.IsLog(CurrentDocument())) {
        for (const char* name : {"logNotesAction", "logsSaveAction", "logsCloseAction", "logsEditCopyAction",
                                 "loggingToLogAction", "printAction"})
            add(name);
    } else {
        for (const char* name : {"menuOptionsAction", "menusSaveAction", "menusCloseAction", "menusEditCopyAction",
                                 "menusDeleteAction", "loggingToMenuAction", "printAction"})
            add(name);
    }
    menu.exec(m_documentTabs->mapToGlobal(at));
}

// On the list tabs a double-click logs the food; in a document it edits only logged-food rows and
// ignores the rest.
void TFFoodLogForm::ListDoubleClicked()
{
    const int tab = m_documentTabs->currentIndex();
    if (tab == kFavoritesTab || tab == kResultsTab)
        LogFood();
    else if (SelectedLoggedFood())
        EditLoggedFood();
}

// ---- keys -------------------------------------------------------------------------------

bool TFFoodLogForm::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses are handled, and none after the form is closed, since the application-wide
    // filter outlives the screen's use.
    if (event->type() != QEvent::KeyPress || m_closed)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == m_searchEdit) {
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Find();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            // Return and Enter run a search only here in the search box.
            CancelPressed(); // Esc in the search box is the Cancel button
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    // A letter typed anywhere else on this screen starts a new search text.
    auto* widget = qobject_cast<QWidget*>(watched);
    // Limits the application-wide filter to widgets of this window. Any other widget here loses
    // its letter keys: the letter replaces the search text, and the cursor goes after it so typing
    // continues.
    if (widget && widget->isWidgetType() && widget->window() == this && IsLetterKey(*key)) {
        m_searchEdit->setText(key->text());
        m_searchEdit->setFocus();
        m_searchEdit->setCursorPosition(1);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFFoodLogForm::keyPressEvent(QKeyEvent* event)
{
    // Enter belongs to the search box and the list, not to a default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Dropping the key keeps QDialog from pressing a default button.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
