// The food log screen's documents: opening, saving, closing, copying and deleting logs and
// menus, the logging target, and merging one document into another. TFoodLogDocuments does
// the work; the commands run the dialogs and show what changed.
#include "FFoodLogForm.h"
#include "FMenuOptions.h"
#include "FOpenLog.h"
#include "FOpenMenu.h"
#include "nutrition/FoodLogReport.h"
#include "nutrition/Menus.h"
#include "shell/ui/ReportForm.h"
#include "shell/ui/CopyDragTabBar.h"
#include "shell/ui/Prompt.h"

// The tab caption comes from the document at Count() - 1, so this runs only right after m_docs has
// added a document; the target display is then redrawn to match.
void TFFoodLogForm::DocumentAdded()
{
    m_documentTabs->addTab(DocumentCaption(m_docs.Document(m_docs.Count() - 1)));
    ShowTarget();
}

void TFFoodLogForm::SetTarget(int index)
{
    m_docs.SetTarget(index);
    ShowTarget();
}

void TFFoodLogForm::CloseDocument(int index)
{
    // m_docs.Close may call AskToSave for a document before dropping it. The tabs and panels
    // change only when Close reports that the close went ahead.
    if (m_docs.Close(index, [this](int i) { return AskToSave(i); }))
        DocumentsClosed(index);
}

// A non-negative index removes that one document's tab. A negative index means several documents
// closed, and the trailing tabs are trimmed until one tab remains per remaining document.
void TFFoodLogForm::DocumentsClosed(int index)
{
    if (index >= 0) {
        // Tabs before kFirstDocumentTab are not documents, so document i sits at tab
        // kFirstDocumentTab + i.
        m_documentTabs->removeTab(kFirstDocumentTab + index);
    } else {
        // Documents close from the last: theirs are the tabs at the end.
        while (m_documentTabs->count() > kFirstDocumentTab + m_docs.Count())
            m_documentTabs->removeTab(m_documentTabs->count() - 1);
    }
    if (m_docs.Count() == 0)
        return; // the screen is closing
    // The closed document may have been listed or targeted, so the choices, panels and actions are
    // rebuilt from the documents that remain.
    FillLoggingTo();
    FillDefaultMeals();
    RefreshPanels();
    UpdateActions();
}

// ---- logs -------------------------------------------------------------------------------

void TFFoodLogForm::OpenLog()
{
    // No dialog is shown when m_docs will not take another document.
    if (!m_docs.CanAdd())
        return;
    TFOpenLog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString warning;
    // A negative result means the log was not added; the reason comes back in warning and no tab
    // is made.
    if (m_docs.OpenLog(dialog.TakeLog(), &warning) < 0) {
        Prompt::Warning(this, warning);
        return;
    }
    DocumentAdded();
}

void TFFoodLogForm::SaveLog()
{
    const int index = CurrentDocument();
    // Only logs are saved here; menus go through SaveMenuOfTab, which refreshes no panels.
    if (index < 0 || !m_docs.IsLog(index))
        return;
    m_docs.Save(index);
    RefreshPanels();
}

void TFFoodLogForm::LogNotes()
{
    const int index = CurrentDocument();
    if (index < 0)
        return;
    // The dialog edits the document in place, and only an accepted dialog marks it modified.
    TFMenuOptions dialog(m_docs.Document(index), this);
    if (dialog.exec() == QDialog::Accepted)
        m_docs.MarkModified(index);
}

void TFFoodLogForm::CloseLog()
{
    const int index = CurrentDocument();
    // Document 0 is never closed by this command (index <= 0), while CloseMenu accepts index 0.
    if (index <= 0 || !m_docs.IsLog(index))
        return;
    CloseDocument(index);
}

void TFFoodLogForm::EditLogCopy() { EditMenuCopy(); }

void TFFoodLogForm::LogToThis()
{
    // Makes the current document the one that foods are logged to.
    if (const int index = CurrentDocument(); index >= 0)
        SetTarget(index);
}

// ---- menus ------------------------------------------------------------------------------

void TFFoodLogForm::StartNewMenu(std::unique_ptr<TDaysMeals> menu)
{
    // The menu is shown in the options dialog before it joins m_docs. On cancel, the unique_ptr
    // frees it at return and nothing is added.
    TFMenuOptions dialog(*menu, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Ownership of the menu passes to m_docs, and its tab is added last.
    m_docs.AddNewMenu(std::move(menu));
    DocumentAdded();
}

void TFFoodLogForm::NewMenu()
{
    if (m_docs.CanAdd())
        StartNewMenu(TFoodLogDocuments::NewMenu());
}

void TFFoodLogForm::EditMenuCopy()
{
    const int index = CurrentDocument();
    // The current document, log or menu, is copied and then goes through the same new-menu path.
    if (index >= 0 && m_docs.CanAdd())
        StartNewMenu(m_docs.CopyAsMenu(index));
}

void TFFoodLogForm::OpenMenu()
{
    if (!m_docs.CanAdd())
        return;
    TFOpenMenu dialog(Menus(), this);
    // An accepted dialog with no menu selected (SelectedMenu() < 0) is treated like a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.SelectedMenu() < 0)
        return;
    QString warning;
    // A negative result means the menu was not opened, and warning says why.
    if (m_docs.OpenMenu(*Menus()[std::size_t(dialog.SelectedMenu())], &warning) < 0) {
        Prompt::Warning(this, warning);
        return;
    }
    DocumentAdded();
}

void TFFoodLogForm::SaveMenuOfTab()
{
    const int index = CurrentDocument();
    if (index >= 0 && !m_docs.IsLog(index))
        m_docs.Save(index);
}

void TFFoodLogForm::CloseMenu()
{
    const int index = CurrentDocument();
    if (index >= 0 && !m_docs.IsLog(index))
        CloseDocument(index);
}

void TFFoodLogForm::DeleteMenuOfTab()
{
    const int index = CurrentDocument();
    if (index < 0 || m_docs.IsLog(index))
        return;
    const QString question = QStringLiteral("Do you really want to delete ") + m_docs.Document(index).MenuName + u'?';
    if (Prompt::Message(this, Prompt::Kind::Warning, question, Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return;
    // Deletion drops the document at once without asking to save, so its tab goes the same way as
    // after a close.
    m_docs.DeleteMenu(index);
    DocumentsClosed(index);
}

void TFFoodLogForm::MenuOptions()
{
    const int index = CurrentDocument();
    if (index < 0 || m_docs.IsLog(index))
        return;
    TFMenuOptions dialog(m_docs.Document(index), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_docs.MarkModified(index);
    // Only the logging-to choice is refilled after the options change; LogNotes refreshes nothing.
    FillLoggingTo();
}

void TFFoodLogForm::PrintDocument()
{
    const int index = CurrentDocument();
    if (index < 0)
        return;
    // The report is built from the current document, whether log or menu.
    TMyReport report = FoodLogReport(m_docs.Document(index));
    ShowReport(report, this);
}

// ---- merging ----------------------------------------------------------------------------

void TFFoodLogForm::DropDocumentTab(int fromTab, int ontoTab)
{
    // Tab indices become document indices by subtracting kFirstDocumentTab. If it were 2, dropping
    // tab 3 onto tab 4 would merge document 1 into document 2. Only the receiving document is
    // refreshed, and nothing is refreshed when Merge returns false.
    const int onto = ontoTab - kFirstDocumentTab;
    if (m_docs.Merge(fromTab - kFirstDocumentTab, onto))
        RefreshAfterChange(onto);
}
