/*
 * Lists the saved menus by name and shows the notes of the selected one; the caller reads
 * SelectedMenu after exec. ShowNotes runs on every change of current row and once at the end of
 * the constructor, and it enables Open only while a row is current. The dialog keeps a reference
 * to the caller's menu list, so that list must outlive the dialog and keep the same order as the
 * list widget.
 */
#include "FOpenMenu.h"

#include "shell/ui/DialogButtonRow.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFOpenMenu::TFOpenMenu(const TMenuList& menus, QWidget* parent)
    : QDialog(parent), m_menus(menus), m_menuList(new QListWidget(this)), m_notesView(new QPlainTextEdit(this))
{
    setWindowTitle(QStringLiteral("Open a saved menu..."));
    m_menuList->setObjectName(QStringLiteral("menuList"));
    m_notesView->setObjectName(QStringLiteral("notesView"));
    m_notesView->setReadOnly(true);
    for (const auto& menu : menus)
        m_menuList->addItem(menu->MenuName);

    const TDialogButtonRow buttons = MakeDialogButtonRow(this, QStringLiteral("Open"), "openButton");
    m_openButton = buttons.Accept;
    buttons.Accept->setDefault(true);
    connect(m_menuList, &QListWidget::currentRowChanged, this, &TFOpenMenu::ShowNotes);
    // A double click accepts at once, like pressing Open.
    connect(m_menuList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto* heading = new QLabel(QStringLiteral("Open one of the saved menus..."), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Saved Menus"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Menu Notes"), this), 0, 1);
    grid->addWidget(m_menuList, 1, 0);
    grid->addWidget(m_notesView, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(grid);
    layout->addWidget(buttons.Box);
    resize(520, 320);

    if (!menus.empty())
        m_menuList->setCurrentRow(0);
    // Called directly because with no menus currentRowChanged never fires; this leaves Open
    // disabled and the notes empty.
    ShowNotes();
}

int TFOpenMenu::SelectedMenu() const { return m_menuList->currentRow(); }

void TFOpenMenu::ShowNotes()
{
    const int row = m_menuList->currentRow();
    m_openButton->setEnabled(row >= 0);
    m_notesView->setPlainText(row >= 0 ? m_menus[std::size_t(row)]->MenuNotes : QString());
}
