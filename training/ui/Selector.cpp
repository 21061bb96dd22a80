/*
 * Edits the value list of one classification and builds a result text from the values the user
 * selects. Each list item stores its last accepted text under kPreviousText, so ItemChanged can
 * tell a real rename from other data changes. SelectionChanged compares the current selection with
 * m_selected and adds or removes only the values that changed, through AddClassItem and
 * RemoveClassItem. New, edit, delete and move change only the widget list. Nothing reaches the
 * classification until accept, which copies the name and the items in list order and calls
 * SaveDClass. UpdateButtons follows every selection change and move, so the buttons match the
 * selection count.
 */
#include "Selector.h"

#include "training/ClassSelection.h"
#include "training/DrillDB.h"

#include "shell/ui/DialogButtonRow.h"
#include "shell/ui/Prompt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Item data role that holds the text the item had before the current edit.
constexpr int kPreviousText = Qt::UserRole;

QPushButton* Button(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // With autoDefault off, a focused button does not become the default, so Enter goes to the
    // dialog's own default button.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TSelector::TSelector(TDClass& dclass, QWidget* parent)
    : QDialog(parent), m_class(dclass), m_name(new QLineEdit(dclass.Name, this)), m_result(new QLineEdit(this)),
      m_items(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("Selector"));
    m_name->setObjectName(QStringLiteral("classNameEdit"));
    // Only classes whose CID lies in kClassUser1..kClassUser4, both ends included, may be renamed.
    m_name->setReadOnly(dclass.CID < kClassUser1 || dclass.CID > kClassUser4);
    m_result->setObjectName(QStringLiteral("resultEdit"));
    m_result->setReadOnly(true);
    m_items->setObjectName(QStringLiteral("itemList"));
    m_items->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (const QString& value : dclass.SubS) {
        auto* item = new QListWidgetItem(value, m_items);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        // Seeds the previous text, so the first edit of this item compares against its original
        // value.
        item->setData(kPreviousText, value);
    }
    m_new = Button(QStringLiteral("New"), "newButton", this);
    m_edit = Button(QStringLiteral("Edit"), "editButton", this);
    m_delete = Button(QStringLiteral("Delete"), "deleteButton", this);
    m_up = Button(QStringLiteral("Up"), "upButton", this);
    m_down = Button(QStringLiteral("Down"), "downButton", this);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Classification"), this), 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Result"), this), 1, 0);
    grid->addWidget(m_result, 1, 1);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {m_new, m_edit, m_delete, m_up, m_down})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* middle = new QHBoxLayout;
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(new QLabel(QStringLiteral("Items"), this));
    listColumn->addWidget(m_items);
    listColumn->addWidget(new QLabel(QStringLiteral("* Hold the CTRL key for multiple selections"), this));
    middle->addLayout(listColumn, 1);
    middle->addLayout(buttons);
    const TDialogButtonRow row = MakeOkCancelRow(this, THelpButton::Without);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(middle, 1);
    layout->addWidget(row.Box);

    connect(m_items, &QListWidget::itemSelectionChanged, this, &TSelector::SelectionChanged);
    connect(m_items, &QListWidget::itemChanged, this, &TSelector::ItemChanged);
    connect(m_new, &QPushButton::clicked, this, &TSelector::NewItem);
    connect(m_edit, &QPushButton::clicked, this, &TSelector::EditItem);
    connect(m_delete, &QPushButton::clicked, this, &TSelector::DeleteItems);
    connect(m_up, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { Move(1); });
    // Nothing is selected yet, so Up, Down, Delete and Edit start disabled; New is never disabled.
    UpdateButtons();
}

QString TSelector::Result() const { return m_result->text(); }

void TSelector::SelectionChanged()
{
    // Collected in list order by text, so two items with the same text count as one value here.
    QStringList now;
    for (int i = 0; i < m_items->count(); ++i) {
        if (m_items->item(i)->isSelected())
            now << m_items->item(i)->text();
    }
    QString result = m_result->text();
    // Example: m_selected {A, B} and now {B, C} removes A, adds C and leaves B alone in the
    // result.
    for (const QString& v : m_selected) {
        if (!now.contains(v))
            result = RemoveClassItem(result, v);
    }
    for (const QString& v : now) {
        if (!m_selected.contains(v))
            result = AddClassItem(result, v);
    }
    m_result->setText(result);
    // Kept as the baseline for the next comparison; every path that changes selected texts must
    // keep it in step.
    m_selected = now;
    UpdateButtons();
}

void TSelector::ItemChanged(QListWidgetItem* item)
{
    const QString previous = item->data(kPreviousText).toString();
    // A setData on another role also emits itemChanged; an unchanged text marks such a change, and
    // it is ignored.
    if (item->text() == previous)
        return;
    // Blocks signals so the setText and setData below do not run this slot again.
    const QSignalBlocker block(m_items);
    // A blank or whitespace-only rename is undone by restoring the previous text.
    if (item->text().trimmed().isEmpty()) {
        item->setText(previous);
        return;
    }
    item->setData(kPreviousText, item->text());
    // Renames the value in the baseline, so the next SelectionChanged does not treat the renamed
    // item as deselected.
    m_selected.replaceInStrings(previous, item->text());
    // The result becomes the new text alone, replacing any combined result built so far.
    m_result->setText(item->text());
}

void TSelector::NewItem()
{
    // The item starts as "new..."; if the editor is closed unchanged, ItemChanged sees the same
    // text and the item stays with that caption.
    auto* item = new QListWidgetItem(QStringLiteral("new..."), m_items);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    item->setData(kPreviousText, item->text());
    // Clearing the selection runs SelectionChanged, which removes every previously selected value
    // from the result.
    m_items->clearSelection();
    m_items->setCurrentItem(item);
    m_items->editItem(item);
}

void TSelector::EditItem()
{
    const QList<QListWidgetItem*> selected = m_items->selectedItems();
    // With none or several selected, nothing happens; UpdateButtons also disables Edit in those
    // cases.
    if (selected.size() == 1)
        m_items->editItem(selected.front());
}

void TSelector::DeleteItems()
{
    // Gathered in list order, so the confirmation below names the topmost selected item even when
    // several are selected.
    QList<QListWidgetItem*> selected;
    for (int i = 0; i < m_items->count(); ++i) {
        if (m_items->item(i)->isSelected())
            selected << m_items->item(i);
    }
    if (selected.isEmpty())
        return;
    if (Prompt::Question(this, QStringLiteral("Do you really want to delete ") + selected.front()->text() +
                                   QStringLiteral("?")) != Prompt::Answer::Yes)
        return;
    // Deleting a list item removes it from the widget; the following SelectionChanged recomputes
    // the result from what is still selected.
    for (QListWidgetItem* item : selected)
        delete item;
    SelectionChanged();
}

void TSelector::Move(int step)
{
    // Blocks signals while texts and selection are rewritten. The same set of texts stays
    // selected, so m_selected needs no update.
    const QSignalBlocker block(m_items);
    const int count = m_items->count();
    // One 0/1 flag per row; rows keep their item objects, and only texts and selection flags move.
    std::vector<char> selected(count);
    QStringList texts;
    for (int i = 0; i < count; ++i) {
        selected[i] = m_items->item(i)->isSelected();
        texts << m_items->item(i)->text();
    }
    // Walk against the direction of the move so neighbours of a block move in turn; an item
    // already at the edge stays, and so does a selected item blocked by it.
    for (int k = 0; k < count; ++k) {
        // Example with step -1 and rows 1 and 2 selected among 4: row 1 swaps to 0, then row 2
        // swaps to 1, so the block moves up together. With rows 0 and 1 selected, row 0 is at the
        // edge and row 1 is blocked by it.
        const int i = step < 0 ? k : count - 1 - k;
        const int j = i + step;
        if (!selected[i] || j < 0 || j >= count || selected[j])
            continue;
        std::swap(selected[i], selected[j]);
        texts.swapItemsAt(i, j);
    }
    for (int i = 0; i < count; ++i) {
        m_items->item(i)->setText(texts[i]);
        // Keeps the stored previous text equal to the moved text, so a later rename compares
        // against the value now shown.
        m_items->item(i)->setData(kPreviousText, texts[i]);
        m_items->item(i)->setSelected(selected[i]);
    }
    UpdateButtons();
}

void TSelector::UpdateButtons()
{
    // Up, Down and Delete need at least one selected item; Edit needs exactly one.
    const auto n = m_items->selectedItems().size();
    m_up->setEnabled(n > 0);
    m_down->setEnabled(n > 0);
    m_delete->setEnabled(n > 0);
    m_edit->setEnabled(n == 1);
}

void TSelector::accept()
{
    // A name that is empty after trimming keeps the dialog open with the focus on the name.
    if (m_name->text().trimmed().isEmpty()) {
        Prompt::Warning(this, QStringLiteral("Please, provide a classification name"));
        m_name->setFocus();
        return;
    }
    // The name is stored untrimmed, and the list order becomes the SubS order.
    m_class.Name = m_name->text();
    m_class.SubS.clear();
    for (int i = 0; i < m_items->count(); ++i)
        m_class.SubS << m_items->item(i)->text();
    // The classification is saved before the dialog closes with Accepted.
    SaveDClass(m_class);
    QDialog::accept();
}
