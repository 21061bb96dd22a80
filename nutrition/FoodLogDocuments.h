#pragma once

#include "nutrition/FoodData.h"
#include "nutrition/FoodLogs.h"
#include "nutrition/import/FoodDiaryImport.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

// The documents open on the food log screen, without any widgets: days' food logs and named
// menus, the logging target that new foods go into with its default meal, and the clipboard.
// Document 0 is always the log of the day the screen was opened for. Logs belong to this
// object; an open menu is the very object of the menu list, except a new one, which joins the
// list when it is first saved.

// One open document.
struct TFoodLogDoc {
    TDaysMeals* Doc = nullptr;
    std::unique_ptr<TDaysMeals> Owned; // logs, and menus not in the menu list
    bool Modified = false;

    bool IsLog() const { return Doc->ForDate != 0; }
};

inline const QString kFoodLogAlreadyOpen = QStringLiteral("You have already opened this food log!");
inline const QString kMenuAlreadyOpen = QStringLiteral("You have already opened this menu!");

// The document's tab: "Food Log 1 Jun 2016" for a log, the name of a menu.
QString DocumentCaption(const TDaysMeals& document);
// Its entry in "Logging to:": the log's date text or the menu's name.
QString LoggingToText(const TDaysMeals& document);
// "<caption> is not saved. Do you want to save it now?"
QString DocumentNotSavedQuestion(const TDaysMeals& document);

// A food to log in the given measure (past the last measure, or without measures: 100 grams),
// its quantity text with up to `decimals` decimals.
std::unique_ptr<TWFoodItem> FoodToLog(const TFoodItem& food, int measure, int decimals);

class TFoodLogDocuments {
public:
    static constexpr int MaxDocs = 5;

    // Opens the menu file of the data folder and the food log files of the user's folder for
    // as long as the documents are open, loads the frequent foods (their file is opened by the
    // login) and opens the log of `day`: the stored one with the default meals merged, or a
    // new one with the default meals. It is the target, its first meal the default meal.
    // Saving a log stores the day's intake first through `storeDayIntake`. Throws EXMLIOError
    // or EInvalidXMLFile when a file or that log cannot be read; nothing stays open then.
    TFoodLogDocuments(double day, const QString& userFolder, const QString& dataFolder,
                      TDayIntakeStore storeDayIntake);
    // Without CloseFiles (the program is ending) the files are closed, failures ignored.
    ~TFoodLogDocuments();
    TFoodLogDocuments(const TFoodLogDocuments&) = delete;
    TFoodLogDocuments& operator=(const TFoodLogDocuments&) = delete;

    int Count() const { return int(m_docs.size()); }
    const TFoodLogDoc& Doc(int i) const { return m_docs.at(std::size_t(i)); }
    TDaysMeals& Document(int i) const { return *Doc(i).Doc; }
    bool IsModified(int i) const { return Doc(i).Modified; }
    bool IsLog(int i) const { return Doc(i).IsLog(); }
    bool HasUnsavedChanges() const;
    // Opening, New and the copies are allowed below five documents.
    bool CanAdd() const { return Count() < MaxDocs; }

    int Target() const { return m_target; }
    TDaysMeals& TargetDocument() const { return Document(m_target); }
    // The default meal is kept when the new target has such a meal, else it is the first.
    void SetTarget(int i);
    int DefaultMeal() const { return m_defaultMeal; }
    void SetDefaultMeal(int meal) { m_defaultMeal = meal; }

    // ---- opening: a document added becomes the target. EInternalError at five documents.
    // A day's log, unmodified, its default meals merged. When a log of that day is open,
    // `warning` gets kFoodLogAlreadyOpen, the log is dropped and -1 returned.
    int OpenLog(std::unique_ptr<TDaysMeals> log, QString* warning = nullptr);
    // A menu of the menu list, likewise; kMenuAlreadyOpen when it is open.
    int OpenMenu(TDaysMeals& menu, QString* warning = nullptr);
    // "New Menu" with the default meals, and a copy of document i as a new menu ("A Copy of
    // Food Log 1 Jun 2016", "A Copy of <menu>"): both to be named before AddNewMenu.
    static std::unique_ptr<TDaysMeals> NewMenu();
    std::unique_ptr<TDaysMeals> CopyAsMenu(int i) const;
    // A new menu, modified.
    int AddNewMenu(std::unique_ptr<TDaysMeals> menu);

    // ---- saving and closing
    void MarkModified(int i);
    // Writes the document and clears its modified flag: a log with SaveFoodLog (its day's
    // intake stored first), a menu into the menu file (a new one joins the menu list).
    void Save(int i);
    // What to do with a modified document that closes.
    enum class Unsaved { Save, Discard, Stop };
    // Closes document i; when it is modified `ask(i)` says whether its changes are saved or
    // dropped (a stored menu takes back its stored version in the menu list); Stop keeps it
    // open and returns false. Document 0 becomes the target.
    bool Close(int i, const std::function<Unsaved(int)>& ask);
    // Closes every document, the last first; a Stop leaves it and those before it open.
    bool CloseAll(const std::function<Unsaved(int)>& ask);
    // Deletes menu i from the menu file and the list, dropping its changes, and closes it.
    void DeleteMenu(int i);
    // Commits and closes the food log files, commits the frequent foods, closes the menu file
    // and commits the statistics store. Each step runs when one before it failed; the first
    // failure is thrown as EXMLIOError.
    void CloseFiles();

    // ---- another program's food diary imported while the documents are open
    bool HasUnsavedLogs() const;
    // Stores a planned import (StoreFoodDiaryImport), for which the food log files are committed
    // and closed, and opened again afterwards, whether it succeeded or not; each open log of a
    // day it changes is then read again and its index returned. The plan must have been made
    // with no log modified (else EInternalError): such a log, saved later, would be written
    // over the imported foods. Throws the store's or the reopening's first failure.
    std::vector<int> StoreImport(const TFoodDiaryImport& import, const TFoodDiaryStoreHooks& hooks);

    // ---- changes to the documents; each marks the changed document modified
    // The log dialog ended on meal `meal` of document i, after logging a food or only changing
    // the meals: the target's default meal follows the dialog.
    void FoodLogged(int i, int meal, bool mealsChanged);
    // Appends the food to the target's default meal; false when the target has no meals.
    bool FastLog(std::unique_ptr<TWFoodItem> food);
    // Unlogs one food, or (food -1) every food of the meal.
    void Remove(int i, int meal, int food);
    // Every meal of document `from` holding foods is pasted into document `onto` (into the
    // meal of its name, made when missing); the target takes the last such meal as its default
    // meal. False, nothing changed, onto itself or when `from` holds no foods.
    bool Merge(int from, int onto);

    // ---- the clipboard: one logged food or one meal with its foods, copies either way
    void CopyFood(int i, int meal, int food);
    void CopyMeal(int i, int meal);
    bool ClipboardEmpty() const { return !m_clipFood && !m_clipMeal; }
    // The food on the clipboard; null when it holds a meal or nothing.
    const TWFoodItem* ClipboardFood() const { return m_clipFood.get(); }
    // Pastes the meal on the clipboard into document i (see Merge). False without one.
    bool PasteClipboardMeal(int i);
    // The meal a food pasted into document i is offered: the default meal when the document
    // has it, else the first.
    int PasteMealOf(int i) const;

private:
    int Add(TDaysMeals* doc, std::unique_ptr<TDaysMeals> owned, bool modified);
    void DropChanges(int i);
    void KeepDefaultMealOfTarget();

    std::vector<TFoodLogDoc> m_docs;
    int m_target = 0;
    int m_defaultMeal = 0;
    std::unique_ptr<TWFoodItem> m_clipFood;
    std::unique_ptr<TMeal> m_clipMeal;
    TDayIntakeStore m_storeDayIntake;
    QString m_userFolder, m_dataFolder;
    bool m_filesOpen = false;
};
