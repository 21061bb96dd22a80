/*
 * A dialog with two sides. The program side lists one kind's items and the package side lists the
 * open package's items, and each list has a word filter. Every row stores a program item index or
 * package item position under kIndexRole, so actions map selected rows back to data no matter what
 * the filter hides. The lists are rebuilt after every change, so row numbers last only until the
 * next fill. m_packageRead gates every package action, and ClosePackage runs on open and in done()
 * to release the current package.
 */
#include "IEForm.h"

#include "PasswordDialog.h"

#include "exchange/packages/IEKinds.h"
#include "exchange/packages/IEPackage.h"
#include "shell/UsersData.h"
#include "shell/ui/DialogButtonRow.h"
#include "shell/ui/HelpForm.h"
#include "shell/ui/Prompt.h"
#include "shell/ui/ScreenParts.h"
#include "storage/Exceptions.h"
#include "storage/XMLData.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kCannotOpen = QStringLiteral("Brelvane could not open the selected file.");
// Other installations read the password from the package, so it is kept there as it is typed.
const QString kPasswordNote =
    QStringLiteral("The password is kept inside the package as plain text. It keeps honest people out, nothing "
                   "more: do not rely on it to protect anything. Leave it empty to remove the password.");
constexpr int kIndexRole = Qt::UserRole;     // program item index, or package item position
constexpr int kKindRole = Qt::UserRole + 1;  // kind index of a package row

// No is the default, and any answer other than Yes, YesToAll or NoToAll becomes No.
TDuplicateAnswer AskWithBox(QWidget* parent, const QString& question)
{
    // No by default: Enter must not add a second copy of an item this installation has.
    switch (Prompt::Message(parent, Prompt::Kind::Warning, question, Prompt::Buttons::YesNoEachOrAll,
                            Prompt::Answer::No)) {
    case Prompt::Answer::Yes: return TDuplicateAnswer::Yes;
    case Prompt::Answer::YesToAll: return TDuplicateAnswer::YesToAll;
    case Prompt::Answer::NoToAll: return TDuplicateAnswer::NoToAll;
    default: return TDuplicateAnswer::No;
    }
}

QTreeWidget* MakeItemList(const QString& objectName, QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(objectName);
    list->setColumnCount(2);
    list->setHeaderLabels({QStringLiteral("Item Name"), QStringLiteral("Type")});
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setUniformRowHeights(true);
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    list->header()->setStretchLastSection(false);
    return list;
}

// Tab positions are used as indices into m_kinds, shifted by one on the package side because of
// All Items, so this order ties each tab to a kind.
QTabBar* MakeKindTabs(const QString& objectName, bool withAll, QWidget* parent)
{
    auto* tabs = new QTabBar(parent);
    tabs->setObjectName(objectName);
    tabs->setExpanding(false);
    // Every kind stays in view: the group grows to show all tabs instead of scrolling them.
    tabs->setUsesScrollButtons(false);
    if (withAll)
        tabs->addTab(QStringLiteral("All Items"));
    for (const char* kind : {"Foods", "Recipes", "Menus", "Exercises", "Activities", "Workouts"})
        tabs->addTab(QString::fromLatin1(kind));
    return tabs;
}

// Adds a labelled row to the given layout and returns only the edit, which the caller reads for
// the filter text.
QLineEdit* MakeFilter(const QString& objectName, QWidget* parent, QVBoxLayout& into)
{
    auto* row = new QHBoxLayout;
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    auto* label = new QLabel(QStringLiteral("Filter Items:"), parent);
    label->setBuddy(edit);
    row->addWidget(label);
    row->addWidget(edit, 1);
    into.addLayout(row);
    return edit;
}

} // namespace

TIEForm::TIEForm(QWidget* parent) : TIEForm(GetDataFolder(), parent) {}

// m_kinds is built before any widget, because the fills at the end of the constructor read it.
TIEForm::TIEForm(const QString& dataFolder, QWidget* parent) : QDialog(parent), m_kinds(MakeIEKinds(dataFolder))
{
    setObjectName(QStringLiteral("importExportForm"));
    setWindowTitle(QStringLiteral("Import/Export"));
    // Kept in a member so imports ask through it; the default shows a box parented to this dialog.
    AskDuplicate = [this](const QString& question) { return AskWithBox(this, question); };

    auto* menuBar = new QMenuBar(this);
    QMenu* packageMenu = menuBar->addMenu(QStringLiteral("&Package"));
    QAction* open = packageMenu->addAction(QStringLiteral("New/Open Import Export File"));
    open->setObjectName(QStringLiteral("openPackageAction"));
    connect(open, &QAction::triggered, this, &TIEForm::ChoosePackage);
    m_passwordAction = packageMenu->addAction(QStringLiteral("Set File Password..."));
    m_passwordAction->setObjectName(QStringLiteral("setPasswordAction"));
    connect(m_passwordAction, &QAction::triggered, this, &TIEForm::SetFilePassword);

    // The program's side.
    auto* programGroup = new QGroupBox(QStringLiteral("    Select Items to Export to File    "), this);
    auto* programLayout = new QVBoxLayout(programGroup);
    m_programTabs = MakeKindTabs(QStringLiteral("programTabs"), false, programGroup);
    programLayout->addWidget(m_programTabs);
    m_programFilter = MakeFilter(QStringLiteral("programFilter"), programGroup, *programLayout);
    m_programList = MakeItemList(QStringLiteral("programList"), programGroup);
    programLayout->addWidget(m_programList, 1);
    auto* selectRow = new QHBoxLayout;
    QPushButton* selectAll = MakeButton(QStringLiteral("Select All"), QStringLiteral("selectAllButton"), programGroup);
    QPushButton* unselectAll =
        MakeButton(QStringLiteral("Unselect All"), QStringLiteral("unselectAllButton"), programGroup);
    m_exportButton =
        MakeButton(QStringLiteral("Export SELECTED Items -->"), QStringLiteral("exportButton"), programGroup);
    selectRow->addWidget(selectAll);
    selectRow->addWidget(unselectAll);
    selectRow->addStretch(1);
    selectRow->addWidget(m_exportButton);
    programLayout->addLayout(selectRow);
    connect(selectAll, &QPushButton::clicked, m_programList, &QTreeWidget::selectAll);
    connect(unselectAll, &QPushButton::clicked, m_programList, &QTreeWidget::clearSelection);
    connect(m_exportButton, &QPushButton::clicked, this, &TIEForm::ExportSelected);

    // The package's side.
    auto* packageGroup = new QGroupBox(QStringLiteral("    Import/Export File    "), this);
    auto* packageLayout = new QVBoxLayout(packageGroup);
    m_packageTabs = MakeKindTabs(QStringLiteral("packageTabs"), true, packageGroup);
    packageLayout->addWidget(m_packageTabs);
    m_packageFilter = MakeFilter(QStringLiteral("packageFilter"), packageGroup, *packageLayout);
    m_packageList = MakeItemList(QStringLiteral("packageList"), packageGroup);
    packageLayout->addWidget(m_packageList, 1);
    m_fileLabel = new QLabel(packageGroup);
    m_fileLabel->setObjectName(QStringLiteral("fileLabel"));
    m_fileLabel->setTextFormat(Qt::PlainText);
    packageLayout->addWidget(m_fileLabel);
    auto* importRow = new QHBoxLayout;
    m_importAllButton =
        MakeButton(QStringLiteral("<-- Import ALL items"), QStringLiteral("importAllButton"), packageGroup);
    m_importSelectedButton =
        MakeButton(QStringLiteral("<-- Import SELECTED items"), QStringLiteral("importSelectedButton"), packageGroup);
    m_deleteButton = MakeButton(QStringLiteral("Delete items from file"), QStringLiteral("deleteButton"), packageGroup);
    importRow->addWidget(m_importAllButton);
    importRow->addWidget(m_importSelectedButton);
    importRow->addStretch(1);
    importRow->addWidget(m_deleteButton);
    packageLayout->addLayout(importRow);
    connect(m_importAllButton, &QPushButton::clicked, this, [this] { ImportItems(true); });
    connect(m_importSelectedButton, &QPushButton::clicked, this, [this] { ImportItems(false); });
    connect(m_deleteButton, &QPushButton::clicked, this, &TIEForm::DeleteSelected);

    auto* sides = new QBoxLayout(QBoxLayout::LeftToRight);
    sides->addWidget(programGroup, 1);
    sides->addWidget(packageGroup, 1);
    // Side by side where the screen has the room, else the package's side below the program's.
    const int sideBySide = programGroup->minimumSizeHint().width() + packageGroup->minimumSizeHint().width() + 40;
    // screen() can be null, and the sides then stay left to right.
    if (const QScreen* shown = screen(); shown && shown->availableGeometry().width() < sideBySide)
        sides->setDirection(QBoxLayout::TopToBottom);
    const TDialogButtonRow buttons = MakeOkCancelRow(this);
    // done() closes the package whatever the result, so hiding Cancel leaves OK and the window's
    // close button.
    buttons.Cancel->hide(); // closing the window does what OK does
    buttons.Accept->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(sides, 1);
    layout->addWidget(buttons.Box);

    // Connected after the widgets exist; both fills end in UpdateActions, so button states follow
    // every refill.
    connect(m_programTabs, &QTabBar::currentChanged, this, &TIEForm::FillProgramList);
    connect(m_programFilter, &QLineEdit::textChanged, this, &TIEForm::FillProgramList);
    connect(m_packageTabs, &QTabBar::currentChanged, this, &TIEForm::FillPackageList);
    connect(m_packageFilter, &QLineEdit::textChanged, this, &TIEForm::FillPackageList);
    connect(m_programList, &QTreeWidget::itemSelectionChanged, this, &TIEForm::UpdateActions);
    connect(m_packageList, &QTreeWidget::itemSelectionChanged, this, &TIEForm::UpdateActions);

    resize(790, 560);
    // No package is open yet, so the package list is empty and the file label blank.
    FillProgramList();
    FillPackageList();
}

TIEForm::~TIEForm() = default;

// Null while a package object exists but its read did not succeed, for example when it stopped at
// the password.
const TIEPackage* TIEForm::Package() const { return m_packageRead ? m_package.get() : nullptr; }

// ---- the package ---------------------------------------------------------------------------

void TIEForm::ChoosePackage()
{
    const QString chosen =
        Prompt::OpenOrNewFileName(this, QStringLiteral("Create/Open existing Import/Export Brelvane Package"),
                                  GetDataFolder(), QStringLiteral("Brelvane Packages (*.KVT);;All files (*)"));
    // An empty name means the user cancelled.
    if (chosen.isEmpty())
        return;
    QString fileName = chosen;
    // "foo" becomes "foo.KVT", while "foo.dat" is kept as it is.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".KVT");
    OpenPackage(fileName);
}

// A failed Close is reported, and the object is released either way.
void TIEForm::ClosePackage()
{
    if (!m_package)
        return;
    try {
        m_package->Close();
    } catch (const EBrelvaneError& e) {
        Prompt::Error(this, QStringLiteral("The changes to the package %1 could not be saved.\n\n%2")
                                .arg(QDir::toNativeSeparators(m_package->FileName()), e.Message()));
    }
    m_package.reset();
    m_packageRead = false;
}

void TIEForm::OpenPackage(const QString& fileName)
{
    ClosePackage();
    // Clears the list at once so no rows point into the released package while prompts are
    // showing.
    FillPackageList();
    // Checked first so a missing folder gives the same plain warning as a file that cannot be
    // opened.
    if (!QFileInfo(fileName).absoluteDir().exists()) {
        Prompt::Warning(this, kCannotOpen);
        return;
    }
    try {
        m_package = std::make_unique<TIEPackage>(fileName);
    } catch (const EBrelvaneError&) {
        Prompt::Warning(this, kCannotOpen);
        return;
    }
    TPackageStatus status = m_package->ReadPackage();
    // Each try rereads the whole package; the loop ends on a right password, a cancel, or any
    // other status.
    while (status == TPackageStatus::Password) {
        const QString entered =
            AskPassword(this, QStringLiteral("Please, enter password"), QStringLiteral("Password"),
                        TPasswordDialog::Echo::Hidden);
        // A null string means the box was cancelled; an empty entry is still tried as a password.
        if (entered.isNull())
            break;
        m_package->PackagePassword = entered;
        status = m_package->ReadPackage();
        if (status == TPackageStatus::Password)
            Prompt::Warning(this, QStringLiteral("Bad password, please try again or cancel action!"));
    }
    // A cancelled password prompt leaves the package unread without a further warning, since only
    // Newer and Bad get one.
    m_packageRead = status == TPackageStatus::Ok;
    if (status == TPackageStatus::Newer)
        Prompt::Warning(this, QStringLiteral("This import/export package requires a newer version of Brelvane!"));
    else if (status == TPackageStatus::Bad)
        Prompt::Warning(this, kCannotOpen);
    // Back to All Items so a newly opened package shows every item.
    if (m_packageRead)
        m_packageTabs->setCurrentIndex(0);
    FillPackageList();
}

void TIEForm::SetFilePassword()
{
    if (!m_packageRead)
        return;
    const QString text = AskPassword(this, QStringLiteral("Set New Password..."), QStringLiteral("New Password"),
                                     TPasswordDialog::Echo::Shown, kPasswordNote);
    if (text.isNull())
        return;
    // The new header stays pending until the next commit, at export or when the package is closed.
    m_package->SetPackagePassword(text);
}

// ---- moving items --------------------------------------------------------------------------

void TIEForm::ExportSelected()
{
    if (!m_packageRead) {
        Prompt::Warning(this, QStringLiteral("You need to create a new import/export file, or open an existing one "
                                             "before exporting items!"));
        return;
    }
    std::vector<int> indices;
    // The stored index is used rather than the row, because the filter can hide rows before it.
    for (const int row : SelectedRows(*m_programList))
        indices.push_back(m_programList->topLevelItem(row)->data(0, kIndexRole).toInt());
    int exported = 0;
    try {
        exported = ExportItems(*m_package, *m_kinds[std::size_t(m_programTabs->currentIndex())], indices);
    } catch (const EBrelvaneError& e) {
        Prompt::Error(this, QStringLiteral("The package %1 could not be saved.\n\n%2")
                                .arg(QDir::toNativeSeparators(m_package->FileName()), e.Message()));
    }
    if (exported > 0)
        Prompt::Information(this, QStringLiteral("%1 item(s) exported successfully").arg(exported));
    else
        Prompt::Information(this, QStringLiteral("No items Exported"));
    // AddPackageItem appended the new items to PackageItems, so the refill shows them.
    FillPackageList();
    m_programList->clearSelection();
}

void TIEForm::ImportItems(bool all)
{
    if (!m_packageRead)
        return;
    std::vector<const XMLNode*> items;
    const std::vector<int> selected = SelectedRows(*m_packageList);
    // Only listed rows are walked, so "all" means every row under the current tab and filter;
    // binary_search relies on SelectedRows being in ascending order.
    for (int row = 0; row < m_packageList->topLevelItemCount(); ++row) {
        if (!all && !std::binary_search(selected.begin(), selected.end(), row))
            continue;
        const int position = m_packageList->topLevelItem(row)->data(0, kIndexRole).toInt();
        // These pointers stay valid because PackageItems is not changed during the import.
        items.push_back(m_package->PackageItems[std::size_t(position)].XML.get());
    }
    // Tab 0 (All Items) becomes -1, which means every kind, and the Foods tab at 1 becomes kind 0.
    const TImportOutcome outcome = ImportPackageItems(m_kinds, items, m_packageTabs->currentIndex() - 1, AskDuplicate);
    if (!outcome.Failure.isEmpty())
        Prompt::Error(this, outcome.Failure);
    else if (outcome.Imported > 0)
        Prompt::Information(this, QStringLiteral("%1 item(s) imported successfully").arg(outcome.Imported));
    else
        Prompt::Information(this, QStringLiteral("No items imported"));
    // Both lists are refilled because the program's dictionaries may have changed.
    FillProgramList();
    FillPackageList();
}

void TIEForm::DeleteSelected()
{
    if (!m_packageRead || SelectedRows(*m_packageList).empty())
        return;
    if (Prompt::Message(this, Prompt::Kind::Question, QStringLiteral("Do you really want to delete the selected item(s)?"),
                        Prompt::Buttons::YesNo, Prompt::Answer::No) != Prompt::Answer::Yes)
        return;
    // Identifiers are collected first because DeleteItem erases from PackageItems and shifts the
    // positions stored in the rows.
    std::vector<qint32> xids;
    for (const int row : SelectedRows(*m_packageList)) {
        const int position = m_packageList->topLevelItem(row)->data(0, kIndexRole).toInt();
        xids.push_back(m_package->PackageItems[std::size_t(position)].XID);
    }
    for (const qint32 xid : xids)
        m_package->DeleteItem(xid);
    FillPackageList();
}

// ---- the lists -----------------------------------------------------------------------------

void TIEForm::FillProgramList()
{
    m_programList->clear();
    // Guards against currentIndex returning -1 when no tab is current.
    const TIEBase& kind = *m_kinds[std::size_t(std::max(0, m_programTabs->currentIndex()))];
    const QString filter = m_programFilter->text();
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < kind.GetItemCount(); ++i) {
        const QString name = kind.GetItemName(i);
        if (!ItemFilterMatches(filter, name))
            continue;
        auto* row = new QTreeWidgetItem({name, kind.GetItemType()});
        row->setData(0, kIndexRole, i);
        rows << row;
    }
    m_programList->addTopLevelItems(rows);
    UpdateActions();
}

void TIEForm::FillPackageList()
{
    m_packageList->clear();
    m_fileLabel->setText(m_package ? QDir::toNativeSeparators(m_package->FileName()) : QString());
    if (m_packageRead) {
        const int tab = m_packageTabs->currentIndex();
        const QString filter = m_packageFilter->text();
        QList<QTreeWidgetItem*> rows;
        // One row is made for each item and kind that accepts it, so under All Items an item that
        // two kinds accept is listed twice.
        for (std::size_t position = 0; position < m_package->PackageItems.size(); ++position) {
            const XMLNode& tree = *m_package->PackageItems[position].XML;
            for (std::size_t k = 0; k < m_kinds.size(); ++k) {
                const TIEBase& kind = *m_kinds[k];
                // Tab 0 shows every kind; tab t shows only kind t - 1.
                if ((tab > 0 && std::size_t(tab - 1) != k) || !kind.IsXMLThisType(tree))
                    continue;
                const QString name = kind.GetItemNameFromXML(tree);
                if (!ItemFilterMatches(filter, name))
                    continue;
                auto* row = new QTreeWidgetItem({name, kind.GetItemType()});
                row->setData(0, kIndexRole, int(position));
                row->setData(0, kKindRole, int(k));
                rows << row;
            }
        }
        m_packageList->addTopLevelItems(rows);
    }
    UpdateActions();
}

// Rows come out in ascending order, which ImportItems relies on for its binary search.
std::vector<int> TIEForm::SelectedRows(const QTreeWidget& list) const
{
    std::vector<int> rows;
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        if (list.topLevelItem(row)->isSelected())
            rows.push_back(row);
    }
    return rows;
}

void TIEForm::UpdateActions()
{
    m_exportButton->setEnabled(!m_programList->selectedItems().isEmpty());
    const bool packageSelection = !m_packageList->selectedItems().isEmpty();
    // Import All needs only a listed row, not a selection.
    m_importAllButton->setEnabled(m_packageList->topLevelItemCount() > 0);
    m_importSelectedButton->setEnabled(packageSelection);
    m_deleteButton->setEnabled(packageSelection);
    m_passwordAction->setEnabled(m_packageRead);
}

// Runs for OK, Cancel and closing the window alike, so the package is always released before the
// dialog finishes.
void TIEForm::done(int result)
{
    ClosePackage();
    QDialog::done(result);
}
