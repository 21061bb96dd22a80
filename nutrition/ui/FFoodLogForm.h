#pragma once

#include "nutrition/FoodData.h"
#include "shell/ui/EditorDialog.h"

#include <memory>
#include <vector>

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

// "Log your daily eating...": searches foods and logs them into the meals of up to five open
// documents (days' food logs and named menus), one of which, the logging target, takes new
// foods. Tabs below the list show the favourite foods, the search results and each document.
// The panels show the logging target's day as if it were saved.
//
// The screen opens the menu file and the user's food log files for as long as it is open.
// Closing it closes every document: with OK the modified ones are saved, with Cancel each
// one asks (its Cancel keeps the screen open), and the title bar or Esc asks once whether to
// save them all. Frequent foods, the food log files, the menu file and the statistics store
// are committed then.
class TFFoodLogForm : public TEditorDialog {
    Q_OBJECT
public:
    static constexpr int kMaxDocuments = 5;
    static constexpr int kFavoritesTab = 0;
    static constexpr int kResultsTab = 1;
    // The open documents' tabs follow the two list tabs; only they are dragged onto each other
    // (to merge one into the other), and the logging target's caption is underlined.
    static constexpr int kFirstDocumentTab = 2;

    // Opens the files and the log of `day` (stored, or new with the default meals). Throws
    // EXMLIOError or EInvalidXMLFile when a file or that log cannot be read; nothing stays open.
    explicit TFFoodLogForm(double day, QWidget* parent = nullptr);
    ~TFFoodLogForm() override;

    void done(int result) override;
    void CancelPressed() override;

    int DocumentCount() const { return int(m_documents.size()); }
    TDaysMeals& Document(int index) const { return *m_documents[std::size_t(index)].Doc; }
    bool IsModified(int index) const { return m_documents[std::size_t(index)].Modified; }
    int TargetDocument() const { return m_target; }
    int DefaultMeal() const { return m_defaultMeal; }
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
    struct TOpenDocument {
        TDaysMeals* Doc = nullptr;
        std::unique_ptr<TDaysMeals> Owned; // logs, and menus not in the menu list
        bool Modified = false;
        bool IsLog() const { return Doc->ForDate != 0; }
    };
    // What closing does with a modified document.
    enum class TUnsaved { Ask, Save, Discard };

    // ---- building (FFoodLogForm.cpp)
    void BuildLayout();
    void BuildActions(); // FoodLogActions.cpp
    QAction* MakeAction(const QString& caption, const char* name, QMenu* menu, void (TFFoodLogForm::*slot)(),
                        const QKeySequence& shortcut = {});
    void CloseFiles();
    // Closes every document, the last first; false when the person kept one open.
    bool CloseDocuments(TUnsaved unsaved);
    void Close(int result, TUnsaved unsaved);

    // ---- showing (FFoodLogForm.cpp)
    void TabChanged(int tab);
    void ShowList();
    void RefreshAfterChange(int document);
    void FillDefaultMeals();
    void FillLoggingTo();
    void RefreshTabCaptions();
    void RefreshPanels();
    void DefaultMealChosen(int index);
    void LoggingToChosen(int index);
    QString DocumentCaption(const TOpenDocument& document) const;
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
    void AddDocument(TDaysMeals* doc, std::unique_ptr<TDaysMeals> owned, bool modified);
    void StartNewMenu(std::unique_ptr<TDaysMeals> menu);
    void SaveDocument(int index);
    // Asks about (or saves, or discards) unsaved changes, then removes the document; document 1
    // becomes the target. False, with the document still open, when the person cancelled.
    bool CloseDocument(int index, TUnsaved unsaved = TUnsaved::Ask);
    void RemoveDocument(int index);
    void SetTarget(int index);
    void MarkModified(int index);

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
    void AfterLogDialog(int document, int mealIndex, bool mealsChanged);

    std::vector<TOpenDocument> m_documents;
    int m_target = 0;
    int m_defaultMeal = 0;
    TSFoodList m_results;
    std::unique_ptr<TWFoodItem> m_clipFood;
    std::unique_ptr<TMeal> m_clipMeal;
    int m_lastColumn = -1;
    bool m_lastDescending = false;
    bool m_closed = false;
    bool m_filesOpen = false;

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
