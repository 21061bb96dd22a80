/*
 * Runs the exercise dictionary. The drill file is opened and sorted in the constructor and closed
 * in done and in the destructor, so every edit in between works on ActiveDrills in memory. New,
 * edit and edit-a-copy each hand a separate TDrill to TAEDrillForm, which saves it on OK. Only
 * then is it added to or swapped into ActiveDrills, and the panel is refiltered and pointed at it.
 * AddNewDrill runs the same editor on its own, opening and closing the file around it.
 */
#include "FDrills.h"

#include "AEDrillForm.h"
#include "DrillListPanel.h"

#include "training/DrillDB.h"

#include "storage/Exceptions.h"

#include "shell/UsersData.h"

#include "shell/ui/DialogButtonRow.h"
#include "shell/ui/Prompt.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Action buttons are not auto-default, so none of them becomes the dialog's default button when
// focused.
QPushButton* Button(const QString& text, const char* name, const QString& tip, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFDrills::TFDrills(const QString& dataFolder, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Dictionary of Exercises"));
    // The file must be open and sorted before the panel is built, because the panel's constructor
    // already filters the active list.
    OpenDrillFile(dataFolder);
    SortDrills();
    m_panel = new TDrillListPanel(true, this);
    m_new = Button(QStringLiteral("New..."), "newButton", QStringLiteral("New Exercise"), this);
    m_edit = Button(QStringLiteral("Edit..."), "editButton", QStringLiteral("Edit Exercise"), this);
    m_copy = Button(QStringLiteral("Edit a Copy..."), "copyButton", QStringLiteral("Edit a Copy of Exercise..."), this);
    m_delete = Button(QStringLiteral("Delete"), "deleteButton", QStringLiteral("Delete Exercise"), this);
    auto* actions = new QHBoxLayout;
    for (QPushButton* b : {m_new, m_edit, m_copy, m_delete})
        actions->addWidget(b);
    actions->addStretch();
    const TDialogButtonRow row = MakeDialogButtonRow(this, QStringLiteral("OK"), "okButton", THelpButton::Without);
    // Only OK is offered; closing goes through done, which closes the file.
    row.Cancel->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(actions);
    layout->addWidget(m_panel, 1);
    layout->addWidget(row.Box);
    resize(780, 580);

    connect(m_new, &QPushButton::clicked, this, &TFDrills::NewDrill);
    connect(m_edit, &QPushButton::clicked, this, &TFDrills::EditDrill);
    connect(m_copy, &QPushButton::clicked, this, &TFDrills::EditCopy);
    connect(m_delete, &QPushButton::clicked, this, &TFDrills::DeleteSelected);
    connect(m_panel, &TDrillListPanel::SelectionChanged, this, &TFDrills::UpdateActions);
    connect(m_panel, &TDrillListPanel::Activated, this, &TFDrills::EditDrill);
    UpdateActions();
}

TFDrills::~TFDrills()
{
    try {
        CloseDrillFile();
    } catch (...) {
        // A failed commit drops the changes and closes the file all the same.
    }
}

void TFDrills::done(int result)
{
    try {
        // A failed close is reported, and the dialog still closes.
        CloseDrillFile();
    } catch (const EBrelvaneError& e) {
        Prompt::Error(this, QStringLiteral("The changes to the exercise dictionary could not be saved.\n\n%1")
                                .arg(e.Message()));
    }
    QDialog::done(result);
}

void TFDrills::UpdateActions()
{
    // Edit, copy and delete need at least one selected exercise, and each acts on the first one
    // only.
    const bool one = !m_panel->Selected().empty();
    m_edit->setEnabled(one);
    m_copy->setEnabled(one);
    m_delete->setEnabled(one);
}

void TFDrills::NewDrill()
{
    auto drill = std::make_unique<TDrill>();
    drill->Name = QStringLiteral("A new exercise");
    TAEDrillForm editor(*drill, this);
    if (editor.exec() != QDialog::Accepted)
        return;
    // The pointer is taken before the move, so the new row can be selected after Refilter.
    const TDrill* added = drill.get();
    ActiveDrills().push_back(std::move(drill));
    m_panel->Refilter();
    m_panel->Select(added);
}

void TFDrills::EditDrill()
{
    const std::vector<TDrill*> selected = m_panel->Selected();
    if (selected.empty())
        return;
    TDrill* original = selected.front();
    // Editing works on a copy that gets DID and Deleted set from the original. On cancel the copy
    // is dropped and the original stays in the list.
    auto copy = std::make_unique<TDrill>(*original);
    copy->DID = original->DID;
    copy->Deleted = original->Deleted;
    TAEDrillForm editor(*copy, this);
    if (editor.exec() != QDialog::Accepted)
        return;
    // The original is looked up again after the editor closes. If it is no longer in ActiveDrills,
    // the saved copy is not put into the list.
    auto it = std::find_if(ActiveDrills().begin(), ActiveDrills().end(), [&](const auto& d) { return d.get() == original; });
    if (it == ActiveDrills().end())
        return;
    // Replacing the unique_ptr destroys the original object, so the panel's pointer to it is stale
    // until the Refilter below rebuilds m_shown.
    const TDrill* edited = copy.get();
    *it = std::move(copy);
    m_panel->Refilter();
    m_panel->Select(edited);
}

void TFDrills::EditCopy()
{
    const std::vector<TDrill*> selected = m_panel->Selected();
    if (selected.empty())
        return;
    auto copy = std::make_unique<TDrill>(*selected.front());
    // The copy keeps the original's fields, with the name prefixed by "A Copy of " and Deleted
    // cleared.
    copy->Name = QStringLiteral("A Copy of ") + selected.front()->Name;
    copy->Deleted = false;
    TAEDrillForm editor(*copy, this);
    if (editor.exec() != QDialog::Accepted)
        return;
    const TDrill* added = copy.get();
    ActiveDrills().push_back(std::move(copy));
    m_panel->Refilter();
    m_panel->Select(added);
}

void TFDrills::DeleteSelected()
{
    const std::vector<TDrill*> selected = m_panel->Selected();
    if (selected.empty())
        return;
    // Only the first selected exercise is asked about and deleted.
    TDrill* drill = selected.front();
    if (Prompt::Question(this, QStringLiteral("Do you really want to delete ") + drill->Name + QStringLiteral("?")) !=
        Prompt::Answer::Yes)
        return;
    DeleteDrill(*drill);
    // The rows are rebuilt from the active list after the deletion.
    m_panel->Refilter();
}

qint32 AddNewDrill(const QString& name, QWidget* parent)
{
    auto drill = std::make_unique<TDrill>();
    drill->Name = name;
    // The file is closed on every path; an exception from the editor closes it and is rethrown. A
    // cancel leaves id at -1.
    OpenDrillFile(GetDataFolder());
    qint32 id = -1;
    try {
        TAEDrillForm editor(*drill, parent);
        if (editor.exec() == QDialog::Accepted) {
            // The ID is read only after the editor's accept has run SaveDrill on the exercise.
            id = drill->DID;
            ActiveDrills().push_back(std::move(drill));
            SortDrills();
        }
    } catch (...) {
        CloseDrillFile();
        throw;
    }
    CloseDrillFile();
    return id;
}
