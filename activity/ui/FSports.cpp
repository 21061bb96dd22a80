/*
 * Shows the activity dictionary with each entry's default duration and the energy it burns and
 * adds, and lets the user find, add, edit, copy and delete entries. The constructor opens the
 * activity file, and m_fileOpen records that it still has to be closed; done closes it when the
 * screen closes, and the destructor closes it otherwise. m_shown maps each table row to an
 * ActivityList index. ShowActivities rebuilds the rows and resets that mapping, and every
 * selection change updates the Edit, Copy and Delete actions, whose buttons follow their enabled
 * state. Each edit writes to the file at once: Add stores and inserts an entry, and deletions
 * remove the record before the list entry.
 */
#include "FSports.h"

#include "AESportForm.h"
#include "ActivityWidgets.h"

#include "activity/ActivityEnergy.h"
#include "activity/ActivitySearch.h"
#include "activity/SportsDB.h"
#include "shell/NumberText.h"
#include "shell/ui/DialogButtonRow.h"
#include "shell/ui/Prompt.h"
#include "shell/ui/ScreenParts.h"
#include "storage/Exceptions.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace ActivityWidgets;

namespace {

QAction* Action(const QString& text, const QString& objectName, QObject* parent)
{
    auto* action = new QAction(text, parent);
    action->setObjectName(objectName);
    return action;
}

// The button triggers the action and mirrors its enabled state, so disabling an action such as
// m_edit also disables its button. The button's object name is the action's plus "Button", for
// example "editActionButton".
QPushButton* ActionButton(const QString& text, QAction* action, QWidget* parent)
{
    QPushButton* button = MakeButton(text, action->objectName() + QStringLiteral("Button"), parent);
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
    return button;
}

} // namespace

TFSports::TFSports(const QString& dataFolder, QWidget* parent)
    : QDialog(parent),
      m_rmr(ProfileRMR()),
      m_search(new QLineEdit(this)),
      m_list(new QTableWidget(this)),
      m_edit(Action(QStringLiteral("Edit Activity"), QStringLiteral("editAction"), this)),
      m_copy(Action(QStringLiteral("Edit a Copy of Activity"), QStringLiteral("copyAction"), this)),
      m_delete(Action(QStringLiteral("Delete Activity"), QStringLiteral("deleteAction"), this))
{
    // The file is opened first, and m_fileOpen is set only once that call has returned; done and
    // the destructor close the file only while the flag is set.
    OpenActivityFile(dataFolder);
    m_fileOpen = true;
    setObjectName(QStringLiteral("sportsDictionary"));
    setWindowTitle(QStringLiteral("Physical Activities Dictionary"));

    QAction* newAction = Action(QStringLiteral("New Activity"), QStringLiteral("newAction"), this);
    QAction* showAll = Action(QStringLiteral("Show All"), QStringLiteral("showAllAction"), this);
    connect(newAction, &QAction::triggered, this, &TFSports::NewActivity);
    connect(m_edit, &QAction::triggered, this, &TFSports::EditActivity);
    connect(m_copy, &QAction::triggered, this, &TFSports::EditCopy);
    connect(m_delete, &QAction::triggered, this, &TFSports::DeleteSelected);
    // Show All also empties the search box, so the box no longer shows a text that is not
    // filtering the list.
    connect(showAll, &QAction::triggered, this, [this] {
        m_search->clear();
        ShowAll();
    });

    m_search->setObjectName(QStringLiteral("searchEdit"));
    m_search->setPlaceholderText(QStringLiteral("Type here the Activity I look for"));
    // textEdited fires only when the user types, not on setText or clear. So clearing the box in
    // Add or Show All does not move the selection. Typing only moves the selection, while Find
    // filters the list.
    connect(m_search, &QLineEdit::textEdited, this, &TFSports::SelectBestMatch);
    m_search->installEventFilter(this); // Enter finds
    QPushButton* findButton = MakeButton(QStringLiteral("Find"), QStringLiteral("findButton"), this);
    connect(findButton, &QPushButton::clicked, this, &TFSports::Find);

    m_list->setObjectName(QStringLiteral("activityList"));
    SetUpList(m_list, {QStringLiteral("Activity"), QStringLiteral("Duration"), QStringLiteral("Burned"), QStringLiteral("Added")});
    // Several rows can be selected, but Edit, Copy and Delete are enabled only while exactly one
    // is (UpdateActions).
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < 4; ++column)
        m_list->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    // The same actions serve as the list's right-click menu.
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_list->addActions({newAction, m_edit, m_copy, m_delete, showAll});
    m_list->installEventFilter(this);
    connect(m_list, &QTableWidget::itemSelectionChanged, this, &TFSports::UpdateActions);
    // A double click goes through the Edit action; EditActivity itself returns when no single row
    // is selected.
    connect(m_list, &QTableWidget::cellDoubleClicked, m_edit, &QAction::trigger);

    auto* searchRow = new QHBoxLayout;
    auto* searchLabel = new QLabel(QStringLiteral("Find Activity:"), this);
    searchLabel->setBuddy(m_search);
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(findButton);

    auto* actionRow = new QHBoxLayout;
    actionRow->addWidget(ActionButton(QStringLiteral("New..."), newAction, this));
    actionRow->addWidget(ActionButton(QStringLiteral("Edit..."), m_edit, this));
    actionRow->addWidget(ActionButton(QStringLiteral("Edit a Copy..."), m_copy, this));
    actionRow->addWidget(ActionButton(QStringLiteral("Delete Activity"), m_delete, this));
    actionRow->addStretch();
    actionRow->addWidget(ActionButton(QStringLiteral("Show All"), showAll, this));

    // Every change is stored at once, so the screen only closes.
    const TDialogButtonRow buttons = MakeDialogButtonRow(this, QStringLiteral("Close"), "closeButton");
    buttons.Cancel->hide();
    // None of these buttons becomes the default button just by getting the focus.
    for (QPushButton* button : {buttons.Accept, buttons.Cancel, buttons.Help})
        button->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Heading(QStringLiteral("Dictionary of Physical Activities and their Energy Burn Rate"), this));
    layout->addLayout(searchRow);
    layout->addWidget(m_list, 1);
    layout->addLayout(actionRow);
    layout->addWidget(buttons.Box);
    resize(720, 560);

    // A letter typed on the list or a button starts a search with it.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->installEventFilter(this);

    ShowAll();
    // The list takes the focus, so a letter typed at once starts a search through eventFilter.
    m_list->setFocus();
}

TFSports::~TFSports()
{
    // Closes the file only if done has not already done so, for example when the dialog is
    // destroyed without being closed.
    if (m_fileOpen) {
        try {
            CloseActivityFile();
        } catch (const EBrelvaneError&) {
            // done() reports a failed commit; a destructor only must not throw.
        }
    }
}

void TFSports::done(int result)
{
    if (m_fileOpen) {
        // The flag is cleared before the close is tried, so a failed close is reported once here
        // and not tried again by the destructor.
        m_fileOpen = false;
        try {
            CloseActivityFile();
        } catch (const EBrelvaneError& e) {
            // The screen closes all the same, the file with it.
            Prompt::Error(this, QStringLiteral("The changes to the activities could not be saved.\n\n%1").arg(e.Message()));
        }
    }
    QDialog::done(result);
}

bool TFSports::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the search box finds, and does not reach the default button that closes the screen.
    if (event->type() == QEvent::KeyPress && watched == m_search) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Other keys in the search box pass the check below, which skips m_search, and go on to
        // the default handling.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Find();
            return true;
        }
    }
    // A letter typed anywhere but in the search box starts a new search with it.
    if (event->type() == QEvent::KeyPress && watched != m_search) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Only a single ASCII letter counts; digits, punctuation, accented letters and Ctrl or Alt
        // combinations keep their usual meaning. For example, typing "r" on the list puts "r" in
        // the search box with the cursor after it and selects the best match among the shown rows.
        if (text.size() == 1 && ((text[0] >= u'A' && text[0] <= u'Z') || (text[0] >= u'a' && text[0] <= u'z')) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            m_search->setText(text);
            m_search->setFocus();
            m_search->setCursorPosition(int(text.size()));
            SelectBestMatch();
            // Returning true consumes the key, so neither the list nor a button also handles it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFSports::ShowActivities(const std::vector<int>& indexes)
{
    // m_shown must match the rows built below; SelectedIndex, SelectActivity and SelectBestMatch
    // all translate rows through it.
    m_shown = indexes;
    const TSportList& list = ActivityList();
    // Figures use each entry's default period and the RMR read from the profile when the screen
    // opened, scaled by EnergyFactor and labelled with EnergyUnitText.
    const double ef = EnergyFactor();
    const QString unit = QLatin1Char(' ') + EnergyUnitText();
    m_list->setUpdatesEnabled(false);
    m_list->clearContents();
    m_list->setRowCount(int(indexes.size()));
    for (int row = 0; row < int(indexes.size()); ++row) {
        const TSport& sport = *list[std::size_t(indexes[std::size_t(row)])];
        const QString texts[] = {DisplayedName(sport), QString::number(sport.DefaultPeriod) + QStringLiteral(" min"),
                                 FormatNumber(0, BurnedEnergy(sport.METValue, sport.DefaultPeriod, m_rmr) * ef) + unit,
                                 FormatNumber(0, AddedEnergy(sport.METValue, sport.DefaultPeriod, m_rmr) * ef) + unit};
        for (int column = 0; column < 4; ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            if (column > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_list->setItem(row, column, item);
        }
    }
    m_list->setUpdatesEnabled(true);
    // The rebuilt rows have no selection, so the actions are disabled again.
    UpdateActions();
}

void TFSports::ShowAll()
{
    std::vector<int> all(ActivityList().size());
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = int(i);
    ShowActivities(all);
}

void TFSports::SelectBestMatch()
{
    // Here names are matched as they are shown.
    const int row = BestActivityMatch(m_search->text().trimmed(), m_shown,
                                      [](int index) { return DisplayedName(*ActivityList()[std::size_t(index)]); });
    SelectRow(m_list, row);
}

void TFSports::Find()
{
    // Find always filters the whole dictionary, not only the rows now shown, so a new search can
    // widen an earlier, narrower result.
    const QString text = m_search->text().trimmed();
    std::vector<int> all(ActivityList().size());
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = int(i);
    const TActivityMatches matches = FilterActivities(text, int(all.size()),
                                                      [](int index) { return DisplayedName(*ActivityList()[std::size_t(index)]); });
    ShowActivities(matches.Indexes);
    SelectRow(m_list, matches.Best);
}

void TFSports::UpdateActions()
{
    const bool one = SingleSelectedRow(m_list) >= 0;
    m_edit->setEnabled(one);
    m_copy->setEnabled(one);
    m_delete->setEnabled(one);
}

int TFSports::SelectedIndex() const
{
    const int row = SingleSelectedRow(m_list);
    // Gives -1 when no row or several rows are selected; otherwise the ActivityList index of the
    // selected row.
    return row < 0 ? -1 : m_shown[std::size_t(row)];
}

void TFSports::SelectActivity(const TSport* sport)
{
    const TSportList& list = ActivityList();
    // The entry is found by its address, because sorting and rebuilding change both its index and
    // its row; if it is not shown, nothing is selected.
    for (int row = 0; row < int(m_shown.size()); ++row) {
        if (list[std::size_t(m_shown[std::size_t(row)])].get() == sport) {
            SelectRow(m_list, row);
            return;
        }
    }
}

void TFSports::Add(std::unique_ptr<TSport> entry)
{
    // The record is stored before the entry joins the list; if StoreActivity throws, entry is
    // destroyed on unwinding and the list stays unchanged.
    StoreActivity(*entry);
    // The address is taken before the move, since entry is empty afterwards and SortActivities can
    // put the pointer at any position.
    const TSport* added = entry.get();
    ActivityList().push_back(std::move(entry));
    SortActivities();
    // The search is cleared and everything is shown, so the new entry is visible wherever sorting
    // placed it.
    m_search->clear();
    ShowAll();
    SelectActivity(added);
}

void TFSports::NewActivity()
{
    auto entry = std::make_unique<TSport>();
    // The editor works on the new entry, and nothing is stored unless the editor is accepted.
    TAESportForm editor(*entry, true, m_rmr, this);
    if (editor.exec() != QDialog::Accepted)
        return;
    Add(std::move(entry));
}

void TFSports::EditActivity()
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    TSportList& list = ActivityList();
    // The editor gets a copy, so cancelling leaves the dictionary entry and its record untouched.
    auto copy = std::make_unique<TSport>(*list[std::size_t(index)]);
    TAESportForm editor(*copy, false, m_rmr, this);
    if (editor.exec() != QDialog::Accepted)
        return;
    // The edited entry replaces the old one as a new record; logged activities keep their own
    // copies of name and MET, so they stay as they were.
    DeleteActivity(*list[std::size_t(index)]);
    // The old entry is removed before Add, because index is valid only until Add sorts the list.
    list.erase(list.begin() + index);
    Add(std::move(copy));
}

void TFSports::EditCopy()
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    auto copy = std::make_unique<TSport>(*ActivityList()[std::size_t(index)]);
    // The copy gets a new name, for example "Running" becomes "A Copy of Running".
    copy->Activity = QStringLiteral("A Copy of ") + copy->Activity;
    TAESportForm editor(*copy, false, m_rmr, this);
    if (editor.exec() != QDialog::Accepted)
        return;
    Add(std::move(copy));
}

void TFSports::DeleteSelected()
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    TSportList& list = ActivityList();
    if (Prompt::Question(this, QStringLiteral("Do you really want to delete ") + list[std::size_t(index)]->Activity +
                                   QStringLiteral("?")) != Prompt::Answer::Yes)
        return;
    // The record is deleted while the reference into the list is still valid, and only then is the
    // list entry erased.
    DeleteActivity(*list[std::size_t(index)]);
    list.erase(list.begin() + index);
    // Afterwards the full list is shown with nothing selected, so the actions are disabled.
    m_search->clear();
    ShowAll();
}
