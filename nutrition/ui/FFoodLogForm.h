#pragma once

#include "nutrition/FoodData.h"
#include "nutrition/FoodLogDocuments.h"
#include "shell/ui/EditorDialog.h"

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class TCopyDragTabBar;
class TFoodListModel;
class TFoodLogPanels;
class TFrequentFood;
class TUserFood;
struct TDocumentRow;

// "Log your daily eating...": searches foods and logs them into the meals of the open
// documents (TFoodLogDocuments: days' food logs and named menus), one of which, the logging
// target, takes new foods. Tabs below the list show the favourite foods, the search results
// and each document. The panels show the logging target's day as if it were saved.
//
// Closing the screen closes every document: with OK the modified ones are saved, with Cancel
// each one asks (its Cancel keeps the screen open), and the title bar or Esc asks once whether
// to save them all. Frequent foods, the food log files, the menu file and the statistics store
// are committed then.
class TFFoodLogForm : public TEditorDialog {
    Q_OBJECT
public:
    static constexpr int kFavoritesTab = 0;
    static constexpr int kResultsTab = 1;
    // The open documents' tabs follow the two list tabs; only they are dragged onto each other
    // (to merge one into the other), and the logging target's caption is underlined.
    static constexpr int kFirstDocumentTab = 2;

    // Opens the files and the log of `day` (stored, or new with the default meals). Throws
    // EXMLIOError or EInvalidXMLFile when a file or that log cannot be read; nothing stays open.
    explicit TFFoodLogForm(double day, QWidget* parent = nullptr);

    void done(int result) override;
    void CancelPressed() override;

    const TFoodLogDocuments& Documents() const { return m_docs; }
    int CurrentTab() const;
    void ShowTab(int tab);
    // Merges the document of one tab into that of another, as dropping the tab does.
    void DropDocumentTab(int fromTab, int ontoTab);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool HasUnsavedWork() const override;
    void Discard() override;

private:
    using TUnsavedAnswer = std::function<TFoodLogDocuments::Unsaved(int)>;

    // ---- building and closing (FFoodLogForm.cpp)
    void BuildLayout();
    void BuildActions(); // FoodLogActions.cpp
    QAction* MakeAction(const QString& caption, const char* name, QMenu* menu, void (TFFoodLogForm::*slot)(),
                        const QKeySequence& shortcut = {});
    // Closes every document, the last first, then the files; nothing when the person kept a
    // document open.
    void Close(int result, const TUnsavedAnswer& unsaved);
    // "<document> is not saved. Do you want to save it now?"
    TFoodLogDocuments::Unsaved AskToSave(int index);

    // ---- showing (FFoodLogForm.cpp)
    void TabChanged(int tab);
    void ShowList();
    // After a change to a document: shows it and what follows from it.
    void RefreshAfterChange(int document);
    // After a document was added or another became the target.
    void ShowTarget();
    void FillDefaultMeals();
    void FillLoggingTo();
    void RefreshTabCaptions();
    void RefreshPanels();
    void DefaultMealChosen(int index);
    void LoggingToChosen(int index);
    bool Kilojoules() const;

    // ---- selection and enabling (FoodLogActions.cpp)
    int CurrentDocument() const; // the document of the tab shown, or -1
    int SelectedRow() const;
    const TFoodItem* SelectedFood() const; // hit or favourite
    const TSFoodItem* SelectedHit() const;
    TFrequentFood* SelectedFavorite() const;
    TUserFood* SelectedUserFood() const; // the selected hit's food, when it is a user food
    const TDocumentRow* SelectedDocumentRow() const;
    TWFoodItem* SelectedLoggedFood() const;
    void UpdateActions();
    void ShowListMenu(const QPoint& at);
    void ShowTabMenu(const QPoint& at);
    void AddFastLogEntries(QMenu& menu);
    void ListDoubleClicked();

    // ---- documents (FoodLogDocumentCommands.cpp)
    void OpenLog();
    void SaveLog();
    void LogNotes();
    void CloseLog();
    void EditLogCopy();
    void LogToThis();
    void NewMenu();
    void OpenMenu();
    void SaveMenuOfTab();
    void CloseMenu();
    void DeleteMenuOfTab();
    void EditMenuCopy();
    void MenuOptions();
    void PrintDocument();
    // Another program's food diary, previewed before it is stored (FoodLogImportCommand.cpp).
    void ImportFoodDiary();
    void DocumentAdded();
    void StartNewMenu(std::unique_ptr<TDaysMeals> menu);
    // Asks about unsaved changes, then closes the document.
    void CloseDocument(int index);
    // Drops the tabs of the documents closed (`index`, or every one past the last open).
    void DocumentsClosed(int index = -1);
    void SetTarget(int index);

    // ---- foods (FoodLogFoodCommands.cpp)
    void Find();
    void SearchAgainQuietly();
    void SortByColumn(int column);
    void LogFood();
    void FastLog(int measure);
    void EditLoggedFood();
    void CopyFoodOrMeal();
    void PasteFoodOrMeal();
    void RemoveFoodOrMeal();
    void AddToFavorites();
    void DeleteFromFavorites();
    void DeleteUserFoodOfHit();
    void NewFood();
    void EditUserFood();
    void EditFoodCopy();
    // The log dialog ended on meal `mealIndex` of the document.
    void AfterLogDialog(int document, int mealIndex, bool mealsChanged);

    TFoodLogDocuments m_docs;
    TSFoodList m_results;
    int m_lastColumn = -1;
    bool m_lastDescending = false;
    bool m_closed = false;

    QLineEdit* m_searchEdit;
    QPushButton* m_findButton;
    QComboBox* m_categoryCombo;
    QComboBox* m_defaultMealCombo;
    QComboBox* m_loggingToCombo;
    QTableView* m_foodList;
    TFoodListModel* m_model;
    TCopyDragTabBar* m_documentTabs;
    TFoodLogPanels* m_panels;
    QPushButton* m_logButton;
    QPushButton* m_editButton;
};

// The main window's "Food Logs..." for a day: the screen, or a message when its files cannot
// be opened.
void OpenFoodLogScreen(QWidget* parent, double day);
