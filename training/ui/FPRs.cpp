/*
 * Shows the Personal Records History dialog, which has a filter, a four-column record list and
 * New, Edit and Delete buttons. Relist gets the indices of the records matching the filter, keeps
 * them in m_lines and rebuilds the list in the same order, so a row's position indexes m_lines.
 * Edit and Delete act only when a single row is selected. An edit works on a copy, which replaces
 * the original by removing it and storing the copy. Changes go straight to the store, and the
 * destructor commits it.
 */
#include "FPRs.h"

#include "FEditPR.h"

#include "shell/DateText.h"
#include "shell/ui/DialogButtonRow.h"
#include "shell/ui/Prompt.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// autoDefault is off so that focusing one of these buttons does not make it the default button
// that Enter presses.
QPushButton* Button(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFPRs::TFPRs(QWidget* parent) : QDialog(parent), m_filter(new QLineEdit(this)), m_list(new QTreeWidget(this))
{
    setWindowTitle(QStringLiteral("Personal Records History"));
    auto* heading = new QLabel(QStringLiteral("Personal Records History..."), this);
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    heading->setFont(font);
    m_filter->setObjectName(QStringLiteral("filterEdit"));
    m_list->setObjectName(QStringLiteral("recordList"));
    m_list->setColumnCount(4);
    m_list->setHeaderLabels({QStringLiteral("Exercise (Limb)"), QStringLiteral("Record Date"), QStringLiteral("Record"),
                             QStringLiteral("Notes")});
    m_list->setRootIsDecorated(false);
    m_list->header()->resizeSection(0, 220);
    m_list->header()->resizeSection(2, 160);
    m_new = Button(QStringLiteral("New..."), "newButton", this);
    m_edit = Button(QStringLiteral("Edit..."), "editButton", this);
    m_delete = Button(QStringLiteral("Delete"), "deleteButton", this);

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(new QLabel(QStringLiteral("Filter by Exercise: "), this));
    filterRow->addWidget(m_filter, 1);
    auto* actions = new QHBoxLayout;
    for (QPushButton* b : {m_new, m_edit, m_delete})
        actions->addWidget(b);
    actions->addStretch();
    const TDialogButtonRow row = MakeDialogButtonRow(this, QStringLiteral("OK"), "okButton", THelpButton::Without);
    // Only OK closes the dialog: every change is stored as soon as it is made, so there is nothing
    // to cancel.
    row.Cancel->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(filterRow);
    layout->addWidget(new QLabel(QStringLiteral("Personal Records"), this));
    layout->addWidget(m_list, 1);
    layout->addLayout(actions);
    layout->addWidget(row.Box);
    resize(720, 480);

    connect(m_filter, &QLineEdit::textChanged, this, &TFPRs::Relist);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &TFPRs::UpdateActions);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (SelectedLine() != -1)
            EditRecord();
    });
    connect(m_new, &QPushButton::clicked, this, &TFPRs::NewRecord);
    connect(m_edit, &QPushButton::clicked, this, &TFPRs::EditRecord);
    connect(m_delete, &QPushButton::clicked, this, &TFPRs::DeleteRecord);
    Relist();
}

TFPRs::~TFPRs()
{
    // An exception may not leave a destructor, so a failed commit is caught here.
    try {
        if (IsStatStoreOpen())
            StatManager().CommitAll();
    } catch (...) {
        // The changes stay pending; log off commits them again and reports a failure.
    }
}

void TFPRs::Relist()
{
    m_lines = ListPRs(m_filter->text());
    // Without the blocker, clear() could emit itemSelectionChanged during the rebuild;
    // UpdateActions runs once at the end instead.
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (const TPRIndex& at : m_lines) {
        const TDrillPR* pr = PRAt(at);
        new QTreeWidgetItem(m_list, {pr->GetDrillName(), ShortDateText(pr->PRDate), pr->GetRecordStr(), pr->PRNotes});
    }
    UpdateActions();
}

// Returns -1 unless exactly one row is selected; otherwise returns the row's top-level position,
// which indexes m_lines because Relist adds rows in that order.
int TFPRs::SelectedLine() const
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    if (selected.size() != 1)
        return -1;
    return m_list->indexOfTopLevelItem(selected.front());
}

void TFPRs::UpdateActions()
{
    const bool one = SelectedLine() != -1;
    m_edit->setEnabled(one);
    m_delete->setEnabled(one);
}

// Clearing the filter makes the new record visible. clear() emits textChanged only when the text
// was not already empty, so the explicit Relist also covers that case.
void TFPRs::AddRecord(std::unique_ptr<TDrillPR> record)
{
    StorePR(std::move(record));
    m_filter->clear();
    Relist();
}

void TFPRs::ReplaceSelected(std::unique_ptr<TDrillPR> record)
{
    const int line = SelectedLine();
    if (line == -1)
        return;
    // The line is read before AddRecord relists, because Relist replaces m_lines and makes old
    // indices stale.
    RemovePR(m_lines[line].Date, m_lines[line].Index);
    AddRecord(std::move(record));
}

void TFPRs::NewRecord()
{
    // The dialog edits this record in place; on Cancel the unique_ptr frees it unstored.
    auto record = std::make_unique<TDrillPR>();
    TFEditPR dialog(*record, this);
    if (dialog.exec() == QDialog::Accepted)
        AddRecord(std::move(record));
}

void TFPRs::EditRecord()
{
    const int line = SelectedLine();
    if (line == -1)
        return;
    // A copy is edited so that cancelling leaves the stored record as it was.
    auto copy = std::make_unique<TDrillPR>(*PRAt(m_lines[line]));
    TFEditPR dialog(*copy, this);
    if (dialog.exec() == QDialog::Accepted)
        ReplaceSelected(std::move(copy));
}

void TFPRs::DeleteRecord()
{
    const int line = SelectedLine();
    if (line == -1)
        return;
    // If the exercise is not found, the question shows an empty name.
    const TDrill* drill = FindDrill(PRAt(m_lines[line])->DrillID);
    const QString name = drill ? drill->Name : QString();
    if (Prompt::Question(this, QStringLiteral("Do you really want to delete the ") + name + QStringLiteral(" Record?")) !=
        Prompt::Answer::Yes)
        return;
    // Relist is needed because removal invalidates the indices held in m_lines.
    RemovePR(m_lines[line].Date, m_lines[line].Index);
    Relist();
}
