/*
 * Keeps the documents open on the food log screen, each a pointer to a TDaysMeals with optional
 * ownership and a modified flag, along with the target index, its default meal and a clipboard.
 * Every change to the list or to the target checks the default meal again through
 * KeepDefaultMealOfTarget. The constructor opens the menu and food log files and the first log;
 * CloseFiles, or else the destructor, closes them. Save, Close and DeleteMenu write through the
 * menu and food log functions.
 */
#include "FoodLogDocuments.h"

#include "nutrition/DefaultMeals.h"
#include "nutrition/DocumentEditing.h"
#include "nutrition/FrequentFoods.h"
#include "nutrition/Menus.h"
#include "shell/DateText.h"
#include "shell/NumberText.h"
#include "storage/DayNumber.h"
#include "storage/Exceptions.h"
#include "storage/PData.h"

#include <algorithm>
#include <optional>

QString DocumentCaption(const TDaysMeals& document)
{
    // ForDate 0 marks a menu; any other value is a day's log, the same test IsLog uses.
    return document.ForDate != 0 ? QStringLiteral("Food Log ") + ShortDateText(document.ForDate) : document.MenuName;
}

QString LoggingToText(const TDaysMeals& document)
{
    return document.ForDate != 0 ? ShortDateText(document.ForDate) : document.MenuName;
}

QString DocumentNotSavedQuestion(const TDaysMeals& document)
{
    return DocumentCaption(document) + QStringLiteral(" is not saved. Do you want to save it now?");
}

std::unique_ptr<TWFoodItem> FoodToLog(const TFoodItem& food, int measure, int decimals)
{
    auto logged = std::make_unique<TWFoodItem>(food);
    logged->WIndex = measure;
    // Any index past the last measure, or any index at all when there are none, means 100 grams,
    // and WIndex is set to the measure count to name that choice. Example: with 2 measures,
    // measure 5 becomes WIndex 2 with WModifier 100.
    if (measure < int(logged->Weights.size())) {
        logged->WModifier = logged->Weights[std::size_t(measure)].Quant;
    } else {
        logged->WIndex = int(logged->Weights.size());
        logged->WModifier = 100;
    }
    logged->WModifierString = FormatNumber(decimals, logged->WModifier);
    return logged;
}

TFoodLogDocuments::TFoodLogDocuments(double day, const QString& userFolder, const QString& dataFolder,
                                     TDayIntakeStore storeDayIntake)
    : m_storeDayIntake(std::move(storeDayIntake)),
      m_userFolder(userFolder),
      m_dataFolder(dataFolder)
{
    day = DayNumber::WholeDay(day);
    std::unique_ptr<TDaysMeals> log;
    try {
        // When the menu file opened but the log files did not, m_filesOpen is still false, and
        // CloseFiles closes the menu file through its IsMenuFileOpen check.
        OpenMenuFile(dataFolder);
        OpenFoodLogFiles(userFolder);
        m_filesOpen = true;
        LoadFrequentFoods();
        log = LoadFoodLog(day);
    } catch (const EBrelvaneError&) {
        // The failure to open is what the user needs to hear about, not one to close.
        try {
            CloseFiles();
        } catch (const EBrelvaneError&) {
        }
        throw;
    }
    // A stored log gets the default meals merged in; a day without a stored log starts with the
    // default meals only.
    if (log)
        MergeDefaultMeals(*log);
    else
        log = std::make_unique<TDaysMeals>(day, DefaultMeals());
    // The pointer is taken before the call because the order in which Add's arguments are
    // evaluated is unspecified, and the move could empty log first.
    TDaysMeals* first = log.get();
    Add(first, std::move(log), false);
}

TFoodLogDocuments::~TFoodLogDocuments()
{
    // CloseFiles clears m_filesOpen, so files it already closed are not closed again here.
    if (!m_filesOpen)
        return;
    try {
        CloseFiles();
    } catch (const EBrelvaneError&) {
    }
}

bool TFoodLogDocuments::HasUnsavedChanges() const
{
    return std::any_of(m_docs.begin(), m_docs.end(), [](const TFoodLogDoc& d) { return d.Modified; });
}

bool TFoodLogDocuments::HasUnsavedLogs() const
{
    return std::any_of(m_docs.begin(), m_docs.end(), [](const TFoodLogDoc& d) { return d.IsLog() && d.Modified; });
}

std::vector<int> TFoodLogDocuments::StoreImport(const TFoodDiaryImport& import, const TFoodDiaryStoreHooks& hooks)
{
    if (HasUnsavedLogs())
        throw EInternalError(QStringLiteral("A food diary is imported over a food log that is not saved."));
    // A failure of the store is held rather than thrown, so the log files still reopen and the
    // open logs are read again first; only the first failure is reported.
    std::optional<QString> failure;
    try {
        CloseFoodLogFiles();
        StoreFoodDiaryImport(import, m_userFolder, m_dataFolder, hooks);
    } catch (const EBrelvaneError& e) {
        // Its note completes the import at the next import or login; the screen goes on.
        failure = e.Message();
    }
    std::vector<int> reread;
    try {
        if (!AreFoodLogFilesOpen())
            OpenFoodLogFiles(m_userFolder);
        for (int i = 0; i < Count(); ++i) {
            TFoodLogDoc& d = m_docs[std::size_t(i)];
            // Only logs whose whole day is in the import are read again; a day with no stored log
            // keeps its document as it is.
            if (!d.IsLog() || !import.Days.count(DayNumber::WholeDay(d.Doc->ForDate)))
                continue;
            std::unique_ptr<TDaysMeals> log = LoadFoodLog(d.Doc->ForDate);
            if (!log)
                continue;
            MergeDefaultMeals(*log);
            d.Owned = std::move(log);
            // Doc is pointed at the new object, because the old one was destroyed when Owned was
            // replaced.
            d.Doc = d.Owned.get();
            reread.push_back(i);
        }
    } catch (const EBrelvaneError& e) {
        if (!failure)
            failure = e.Message();
    }
    // A log read again may have fewer meals, so the default meal is checked even after a failure.
    KeepDefaultMealOfTarget();
    if (failure)
        throw EXMLIOError(*failure);
    return reread;
}

void TFoodLogDocuments::KeepDefaultMealOfTarget()
{
    if (m_defaultMeal < 0 || m_defaultMeal >= int(TargetDocument().Meals.size()))
        m_defaultMeal = 0;
}

void TFoodLogDocuments::SetTarget(int i)
{
    if (i < 0 || i >= Count())
        throw EInternalError(QStringLiteral("There is no food log document %1.").arg(i));
    m_target = i;
    KeepDefaultMealOfTarget();
}

int TFoodLogDocuments::Add(TDaysMeals* doc, std::unique_ptr<TDaysMeals> owned, bool modified)
{
    if (!CanAdd())
        throw EInternalError(QStringLiteral("No more than five food logs and menus can be open at a time."));
    m_docs.push_back({doc, std::move(owned), modified});
    SetTarget(Count() - 1);
    return m_target;
}

int TFoodLogDocuments::OpenLog(std::unique_ptr<TDaysMeals> log, QString* warning)
{
    const double day = DayNumber::WholeDay(log->ForDate);
    for (const TFoodLogDoc& d : m_docs) {
        // Logs are matched by whole day, while menus are matched by object identity below.
        if (d.IsLog() && DayNumber::WholeDay(d.Doc->ForDate) == day) {
            if (warning)
                *warning = kFoodLogAlreadyOpen;
            return -1;
        }
    }
    MergeDefaultMeals(*log);
    TDaysMeals* doc = log.get();
    return Add(doc, std::move(log), false);
}

int TFoodLogDocuments::OpenMenu(TDaysMeals& menu, QString* warning)
{
    for (const TFoodLogDoc& d : m_docs) {
        if (d.Doc == &menu) {
            if (warning)
                *warning = kMenuAlreadyOpen;
            return -1;
        }
    }
    MergeDefaultMeals(menu);
    return Add(&menu, nullptr, false);
}

std::unique_ptr<TDaysMeals> TFoodLogDocuments::NewMenu()
{
    auto menu = std::make_unique<TDaysMeals>(0, DefaultMeals());
    menu->MenuName = QStringLiteral("New Menu");
    return menu;
}

std::unique_ptr<TDaysMeals> TFoodLogDocuments::CopyAsMenu(int i) const
{
    auto copy = std::make_unique<TDaysMeals>(Document(i));
    copy->MenuName = QStringLiteral("A Copy of ") + DocumentCaption(Document(i));
    return copy;
}

int TFoodLogDocuments::AddNewMenu(std::unique_ptr<TDaysMeals> menu)
{
    TDaysMeals* doc = menu.get();
    return Add(doc, std::move(menu), true);
}

void TFoodLogDocuments::MarkModified(int i) { m_docs.at(std::size_t(i)).Modified = true; }

void TFoodLogDocuments::Save(int i)
{
    TFoodLogDoc& d = m_docs.at(std::size_t(i));
    if (d.IsLog()) {
        SaveFoodLog(*d.Doc, m_storeDayIntake);
    } else {
        // A new menu (MID -1) still owned here is moved into the menu list before it is saved.
        if (d.Doc->MID == -1 && d.Owned)
            AddMenu(std::move(d.Owned));
        SaveMenu(*d.Doc);
    }
    d.Modified = false;
}

void TFoodLogDocuments::DropChanges(int i)
{
    TFoodLogDoc& d = m_docs.at(std::size_t(i));
    // Only a stored menu has a version to take back; a log or a new menu is simply dropped when
    // its document closes.
    if (!d.IsLog() && d.Doc->MID != -1)
        ReloadMenu(*d.Doc); // frees the object: the list takes the stored version
}

bool TFoodLogDocuments::Close(int i, const std::function<Unsaved(int)>& ask)
{
    if (IsModified(i)) {
        switch (ask(i)) {
        case Unsaved::Stop: return false;
        case Unsaved::Save: Save(i); break;
        case Unsaved::Discard: DropChanges(i); break;
        }
    }
    m_docs.erase(m_docs.begin() + i);
    // Erasing shifts later indexes down by one, so the target is reset rather than left pointing
    // past the end.
    m_target = 0;
    if (!m_docs.empty())
        KeepDefaultMealOfTarget();
    return true;
}

bool TFoodLogDocuments::CloseAll(const std::function<Unsaved(int)>& ask)
{
    // Closing from the last keeps the indexes of the documents not yet closed unchanged.
    for (int i = Count() - 1; i >= 0; --i) {
        if (!Close(i, ask))
            return false;
    }
    return true;
}

void TFoodLogDocuments::DeleteMenu(int i)
{
    TFoodLogDoc& d = m_docs.at(std::size_t(i));
    if (d.IsLog())
        throw EInternalError(QStringLiteral("A food log is not deleted as a menu."));
    // A menu never stored has nothing to delete in the file. A stored one is deleted and taken
    // back from the list, so this document owns it until Close destroys it.
    if (d.Doc->MID != -1) {
        ::DeleteMenu(*d.Doc);
        d.Owned = TakeMenu(*d.Doc);
    }
    d.Modified = false;
    Close(i, [](int) { return Unsaved::Discard; });
}

void TFoodLogDocuments::CloseFiles()
{
    if (!m_filesOpen && !IsMenuFileOpen())
        return;
    // Cleared before the steps run, so a failing step does not make the destructor close the files
    // again.
    m_filesOpen = false;
    // Each step runs even when one before it fails.
    std::optional<QString> failure;
    const auto step = [&failure](auto&& close) {
        try {
            close();
        } catch (const EBrelvaneError& e) {
            if (!failure)
                failure = e.Message();
        }
    };
    step([] { CloseFoodLogFiles(); });
    step([] { CommitFrequentFoodFile(); });
    step([] { CloseMenuFile(); });
    step([] {
        if (IsStatStoreOpen())
            StatManager().CommitAll();
    });
    if (failure)
        throw EXMLIOError(*failure);
}

void TFoodLogDocuments::FoodLogged(int i, int meal, bool mealsChanged)
{
    MarkModified(i);
    // When another document changed but its meals did not, the target cannot be affected and the
    // check is skipped.
    if (i == m_target)
        m_defaultMeal = meal;
    else if (!mealsChanged)
        return;
    KeepDefaultMealOfTarget();
}

bool TFoodLogDocuments::FastLog(std::unique_ptr<TWFoodItem> food)
{
    TDaysMeals& target = TargetDocument();
    if (target.Meals.empty())
        return false;
    // The index relies on KeepDefaultMealOfTarget or SetDefaultMeal having kept it within the
    // target's meals; only emptiness is checked here.
    target.Meals[std::size_t(m_defaultMeal)]->WFL.push_back(std::move(food));
    MarkModified(m_target);
    return true;
}

void TFoodLogDocuments::Remove(int i, int meal, int food)
{
    RemoveFromDocument(Document(i), meal, food);
    MarkModified(i);
}

bool TFoodLogDocuments::Merge(int from, int onto)
{
    if (from < 0 || onto < 0 || from >= Count() || onto >= Count() || from == onto)
        return false;
    // MergeDocument returns a negative index when `from` holds no foods.
    const int lastMeal = MergeDocument(Document(onto), Document(from));
    if (lastMeal < 0)
        return false;
    if (onto == m_target)
        m_defaultMeal = lastMeal;
    MarkModified(onto);
    return true;
}

void TFoodLogDocuments::CopyFood(int i, int meal, int food)
{
    const TMeal& source = *Document(i).Meals.at(std::size_t(meal));
    // Copying a food clears any meal and copying a meal clears any food, so the clipboard holds
    // one thing at most.
    m_clipMeal.reset();
    m_clipFood = std::make_unique<TWFoodItem>(*source.WFL.at(std::size_t(food)));
}

void TFoodLogDocuments::CopyMeal(int i, int meal)
{
    m_clipFood.reset();
    m_clipMeal = std::make_unique<TMeal>(*Document(i).Meals.at(std::size_t(meal)));
}

bool TFoodLogDocuments::PasteClipboardMeal(int i)
{
    if (!m_clipMeal)
        return false;
    const int meal = PasteMeal(Document(i), *m_clipMeal);
    if (i == m_target)
        m_defaultMeal = meal;
    MarkModified(i);
    return true;
}

int TFoodLogDocuments::PasteMealOf(int i) const
{
    // Only picks a meal for document i and leaves m_defaultMeal unchanged, unlike
    // KeepDefaultMealOfTarget.
    return m_defaultMeal < int(Document(i).Meals.size()) ? m_defaultMeal : 0;
}
