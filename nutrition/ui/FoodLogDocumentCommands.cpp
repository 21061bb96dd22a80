// The food log screen's documents: opening, saving, closing, copying and deleting logs and
// menus, the logging target, and merging one document into another.
#include "nutrition/DocumentEditing.h"
#include "FFoodLogForm.h"
#include "FMenuOptions.h"
#include "FOpenLog.h"
#include "FOpenMenu.h"
#include "nutrition/FoodLogReport.h"
#include "energy/EnergyModel.h"
#include "nutrition/DefaultMeals.h"
#include "nutrition/FoodLogs.h"
#include "nutrition/Menus.h"
#include "reports/ui/ReportForm.h"
#include "shell/DateText.h"
#include "shell/ui/CopyDragTabBar.h"
#include "shell/ui/Prompt.h"
#include "storage/DayNumber.h"

#include <QComboBox>

void TFFoodLogForm::AddDocument(TDaysMeals* doc, std::unique_ptr<TDaysMeals> owned, bool modified)
{
    m_documents.push_back({doc, std::move(owned), modified});
    m_documentTabs->addTab(DocumentCaption(m_documents.back()));
    FillLoggingTo();
}

void TFFoodLogForm::MarkModified(int index) { m_documents[std::size_t(index)].Modified = true; }

void TFFoodLogForm::SetTarget(int index)
{
    m_target = index;
    FillLoggingTo();
    FillDefaultMeals();
    ShowTab(kFirstDocumentTab + index);
    RefreshPanels();
}

void TFFoodLogForm::SaveDocument(int index)
{
    TOpenDocument& document = m_documents[std::size_t(index)];
    if (document.IsLog()) {
        SaveFoodLog(*document.Doc, [](TDaysMeals& log) { StoreDayIntake(log); });
    } else {
        if (document.Doc->MID == -1 && document.Owned)
            AddMenu(std::move(document.Owned));
        SaveMenu(*document.Doc);
    }
    document.Modified = false;
}

void TFFoodLogForm::RemoveDocument(int index)
{
    m_documents.erase(m_documents.begin() + index);
    m_target = 0;
    m_documentTabs->removeTab(kFirstDocumentTab + index);
    if (m_documents.empty())
        return; // the screen is closing
    if (m_defaultMeal >= int(Document(0).Meals.size()))
        m_defaultMeal = 0;
    FillLoggingTo();
    FillDefaultMeals();
    RefreshPanels();
    UpdateActions();
}

bool TFFoodLogForm::CloseDocument(int index, TUnsaved unsaved)
{
    TOpenDocument& document = m_documents[std::size_t(index)];
    if (document.Modified && unsaved == TUnsaved::Ask) {
        const QString question = DocumentCaption(document) + QStringLiteral(" is not saved. Do you want to save it now?");
        const Prompt::Answer answer = Prompt::Question(this, question, Prompt::Buttons::YesNoCancel);
        if (answer == Prompt::Answer::Cancel)
            return false;
        unsaved = answer == Prompt::Answer::Yes ? TUnsaved::Save : TUnsaved::Discard;
    }
    if (document.Modified && unsaved == TUnsaved::Save)
        SaveDocument(index);
    else if (document.Modified && !document.IsLog() && document.Doc->MID != -1)
        ReloadMenu(*document.Doc); // frees the object: the list takes the stored version
    RemoveDocument(index);
    return true;
}

// ---- logs -------------------------------------------------------------------------------

void TFFoodLogForm::OpenLog()
{
    if (DocumentCount() >= kMaxDocuments)
        return;
    TFOpenLog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    std::unique_ptr<TDaysMeals> log = dialog.TakeLog();
    for (const TOpenDocument& document : m_documents) {
        if (document.IsLog() && DayNumber::WholeDay(document.Doc->ForDate) == DayNumber::WholeDay(log->ForDate)) {
            Prompt::Warning(this, QStringLiteral("You have already opened this food log!"));
            return;
        }
    }
    MergeDefaultMeals(*log);
    TDaysMeals* doc = log.get();
    AddDocument(doc, std::move(log), false);
    SetTarget(DocumentCount() - 1);
}

void TFFoodLogForm::SaveLog()
{
    const int index = CurrentDocument();
    if (index < 0 || !m_documents[std::size_t(index)].IsLog())
        return;
    SaveDocument(index);
    RefreshPanels();
}

void TFFoodLogForm::LogNotes()
{
    const int index = CurrentDocument();
    if (index < 0)
        return;
    TFMenuOptions dialog(Document(index), this);
    if (dialog.exec() == QDialog::Accepted)
        MarkModified(index);
}

void TFFoodLogForm::CloseLog()
{
    const int index = CurrentDocument();
    if (index <= 0 || !m_documents[std::size_t(index)].IsLog())
        return;
    CloseDocument(index);
}

void TFFoodLogForm::EditLogCopy() { EditMenuCopy(); }

void TFFoodLogForm::LogToThis()
{
    if (const int index = CurrentDocument(); index >= 0)
        SetTarget(index);
}

// ---- menus ------------------------------------------------------------------------------

void TFFoodLogForm::StartNewMenu(std::unique_ptr<TDaysMeals> menu)
{
    TFMenuOptions dialog(*menu, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    TDaysMeals* doc = menu.get();
    AddDocument(doc, std::move(menu), true);
    SetTarget(DocumentCount() - 1);
}

void TFFoodLogForm::NewMenu()
{
    if (DocumentCount() >= kMaxDocuments)
        return;
    auto menu = std::make_unique<TDaysMeals>(0, DefaultMeals());
    menu->MenuName = QStringLiteral("New Menu");
    StartNewMenu(std::move(menu));
}

void TFFoodLogForm::EditMenuCopy()
{
    const int index = CurrentDocument();
    if (index < 0 || DocumentCount() >= kMaxDocuments)
        return;
    const TOpenDocument& document = m_documents[std::size_t(index)];
    auto copy = std::make_unique<TDaysMeals>(*document.Doc);
    copy->MenuName = document.IsLog() ? QStringLiteral("A Copy of Food Log ") + ShortDateText(document.Doc->ForDate)
                                      : QStringLiteral("A Copy of ") + document.Doc->MenuName;
    StartNewMenu(std::move(copy));
}

void TFFoodLogForm::OpenMenu()
{
    if (DocumentCount() >= kMaxDocuments)
        return;
    TFOpenMenu dialog(Menus(), this);
    if (dialog.exec() != QDialog::Accepted || dialog.SelectedMenu() < 0)
        return;
    TDaysMeals* menu = Menus()[std::size_t(dialog.SelectedMenu())].get();
    for (const TOpenDocument& document : m_documents) {
        if (document.Doc == menu) {
            Prompt::Warning(this, QStringLiteral("You have already opened this menu!"));
            return;
        }
    }
    MergeDefaultMeals(*menu);
    AddDocument(menu, nullptr, false);
    SetTarget(DocumentCount() - 1);
}

void TFFoodLogForm::SaveMenuOfTab()
{
    const int index = CurrentDocument();
    if (index < 0 || m_documents[std::size_t(index)].IsLog())
        return;
    SaveDocument(index);
}

void TFFoodLogForm::CloseMenu()
{
    const int index = CurrentDocument();
    if (index < 0 || m_documents[std::size_t(index)].IsLog())
        return;
    CloseDocument(index);
}

void TFFoodLogForm::DeleteMenuOfTab()
{
    const int index = CurrentDocument();
    if (index < 0 || m_documents[std::size_t(index)].IsLog())
        return;
    TOpenDocument& document = m_documents[std::size_t(index)];
    const QString question = QStringLiteral("Do you really want to delete ") + document.Doc->MenuName + u'?';
    if (Prompt::Message(this, Prompt::Kind::Warning, question, Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return;
    if (document.Doc->MID != -1) {
        DeleteMenu(*document.Doc);
        document.Owned = TakeMenu(*document.Doc);
    }
    document.Modified = false;
    CloseDocument(index);
}

void TFFoodLogForm::MenuOptions()
{
    const int index = CurrentDocument();
    if (index < 0 || m_documents[std::size_t(index)].IsLog())
        return;
    TFMenuOptions dialog(Document(index), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    MarkModified(index);
    FillLoggingTo();
}

void TFFoodLogForm::PrintDocument()
{
    const int index = CurrentDocument();
    if (index < 0)
        return;
    TMyReport report = FoodLogReport(Document(index));
    ShowReport(report, this);
}

// ---- merging ----------------------------------------------------------------------------

void TFFoodLogForm::DropDocumentTab(int fromTab, int ontoTab)
{
    const int from = fromTab - kFirstDocumentTab;
    const int onto = ontoTab - kFirstDocumentTab;
    if (from < 0 || onto < 0 || from >= DocumentCount() || onto >= DocumentCount() || from == onto)
        return;
    const int lastMeal = MergeDocument(Document(onto), Document(from));
    if (lastMeal < 0)
        return;
    if (onto == m_target) {
        m_defaultMeal = lastMeal;
        FillDefaultMeals();
    }
    RefreshAfterChange(onto);
}
