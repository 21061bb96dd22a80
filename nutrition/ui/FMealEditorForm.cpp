/*
 * Edits the user's default meals as a two-column grid of names and times. Each time cell keeps its
 * time as a day fraction under kTimeRole and the time's text as its display. TMealTimeDelegate
 * edits that cell with a time field and writes both values. The buttons, accept and reject all
 * call TakeOverTyping first, so an open cell editor is committed before rows are read, added,
 * removed or rebuilt. Accept checks the names, builds a meal list, sorts it, replaces DefaultMeals
 * with it and saves it to the user's folder.
 */
#include "FMealEditorForm.h"

#include "nutrition/MealTime.h"
#include "nutrition/DefaultMeals.h"
#include "nutrition/FoodSort.h"
#include "shell/TimeText.h"
#include "shell/UsersData.h"
#include "shell/ui/DialogButtonRow.h"
#include "shell/ui/MyGrid.h"
#include "shell/ui/Prompt.h"
#include "shell/ui/ScreenParts.h"
#include "shell/ui/TimeOfDay.h"
#include "storage/DayNumber.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kNameColumn = 0;
constexpr int kTimeColumn = 1;
// The time cell holds the day fraction here and only text in DisplayRole; TimeAt reads this role,
// never the text.
constexpr int kTimeRole = Qt::UserRole;

// The time column is edited with a time field; the cell shows the time's text.
class TMealTimeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* editor = new TTimeOfDay(parent);
        editor->setObjectName(QStringLiteral("mealTimeEditor"));
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // The stored day fraction becomes the field's clock time.
        static_cast<TTimeOfDay*>(editor)->setTime(DayNumber::ToTime(index.data(kTimeRole).toDouble()));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // The value is written before the text, so the two roles always agree. Each setData fires
        // itemChanged, which sets m_changed.
        const double time = MealTimeOf(static_cast<TTimeOfDay*>(editor)->time());
        model->setData(index, time, kTimeRole);
        model->setData(index, TimeOfDayText(time), Qt::DisplayRole);
    }
};

} // namespace

TFMealEditorForm::TFMealEditorForm(QString userFolder, QWidget* parent)
    : TEditorDialog(parent), m_userFolder(std::move(userFolder)), m_mealGrid(new TMyGrid(0, 2, this))
{
    setWindowTitle(QStringLiteral("Edit my default daily meals"));
    m_mealGrid->setObjectName(QStringLiteral("mealGrid"));
    m_mealGrid->setHorizontalHeaderLabels({QStringLiteral("Meal"), QStringLiteral("Meal time")});
    m_mealGrid->horizontalHeader()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
    m_mealGrid->setColumnWidth(kTimeColumn, 110);
    m_mealGrid->setItemDelegateForColumn(kTimeColumn, new TMealTimeDelegate(m_mealGrid));
    // The rows are added before the itemChanged connect, so loading the defaults does not count as
    // an edit.
    for (const auto& meal : DefaultMeals())
        AddRow(meal->MealName, meal->TOD);
    connect(m_mealGrid, &QTableWidget::itemChanged, this, [this] { m_changed = true; });

    QPushButton* newMeal = MakeButton(QStringLiteral("New Meal"), QStringLiteral("newMealButton"), this);
    QPushButton* deleteMeal = MakeButton(QStringLiteral("Delete Meal"), QStringLiteral("deleteMealButton"), this);
    QPushButton* sort = MakeButton(QStringLiteral("Sort by time"), QStringLiteral("sortButton"), this);
    connect(newMeal, &QPushButton::clicked, this, &TFMealEditorForm::NewMeal);
    connect(deleteMeal, &QPushButton::clicked, this, &TFMealEditorForm::DeleteMeal);
    connect(sort, &QPushButton::clicked, this, &TFMealEditorForm::SortByTime);
    auto* side = new QVBoxLayout;
    side->addWidget(newMeal);
    side->addWidget(deleteMeal);
    side->addWidget(sort);
    side->addStretch();

    const TDialogButtonRow buttons = MakeOkCancelRow(this);

    auto* row = new QHBoxLayout;
    row->addWidget(m_mealGrid, 1);
    row->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("The meals every new food log starts with:"), this));
    layout->addLayout(row);
    layout->addWidget(buttons.Box);
    resize(460, 360);
}

void TFMealEditorForm::AddRow(const QString& name, double time)
{
    const int row = m_mealGrid->rowCount();
    m_mealGrid->insertRow(row);
    m_mealGrid->setItem(row, kNameColumn, new QTableWidgetItem(name));
    auto* timeItem = new QTableWidgetItem(TimeOfDayText(time));
    timeItem->setData(kTimeRole, time);
    m_mealGrid->setItem(row, kTimeColumn, timeItem);
}

// Relies on every row having a time item. AddRow always sets both cells.
double TFMealEditorForm::TimeAt(int row) const { return m_mealGrid->item(row, kTimeColumn)->data(kTimeRole).toDouble(); }

void TFMealEditorForm::TakeOverTyping()
{
    // Moving the current cell commits the open editor.
    const QModelIndex current = m_mealGrid->currentIndex();
    m_mealGrid->setCurrentIndex(QModelIndex());
    m_mealGrid->setCurrentIndex(current);
}

void TFMealEditorForm::NewMeal()
{
    TakeOverTyping();
    const double now = DayNumber::Now();
    // Keeps only the fraction of the day number, which is the current time of day. For example,
    // 45000.75 gives 0.75, shown as 18:00.
    AddRow(QStringLiteral("A new meal"), now - std::trunc(now));
    m_changed = true;
    // Moves to the new row's name cell so the placeholder name can be typed over.
    m_mealGrid->setCurrentCell(m_mealGrid->rowCount() - 1, kNameColumn);
}

void TFMealEditorForm::DeleteMeal()
{
    TakeOverTyping();
    const int row = m_mealGrid->currentRow();
    if (row < 0)
        return;
    // The last remaining row is never deleted, so the saved list always has at least one meal.
    if (m_mealGrid->rowCount() <= 1) {
        Prompt::Warning(this, QStringLiteral("At least 1 meal is required!"));
        return;
    }
    const QString question = QStringLiteral("Do you really want to delete the selected meal \nMeal: \t%1\nTime: \t%2")
                                 .arg(m_mealGrid->item(row, kNameColumn)->text(), TimeOfDayText(TimeAt(row)));
    if (Prompt::Question(this, question) == Prompt::Answer::Yes) {
        m_mealGrid->removeRow(row);
        m_changed = true;
    }
}

void TFMealEditorForm::SortByTime()
{
    TakeOverTyping();
    std::vector<std::pair<QString, double>> meals;
    for (int row = 0; row < m_mealGrid->rowCount(); ++row)
        meals.emplace_back(m_mealGrid->item(row, kNameColumn)->text(), TimeAt(row));
    // The stable sort keeps meals with equal times in their grid order. The grid is then emptied
    // and rebuilt from the sorted pairs.
    std::stable_sort(meals.begin(), meals.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    m_mealGrid->setRowCount(0);
    for (const auto& [name, time] : meals)
        AddRow(name, time);
    m_changed = true;
}

void TFMealEditorForm::accept()
{
    TakeOverTyping();
    for (int row = 0; row < m_mealGrid->rowCount(); ++row) {
        // A name made only of spaces counts as empty. The first such row gets the focus and
        // nothing is saved.
        if (m_mealGrid->item(row, kNameColumn)->text().trimmed().isEmpty()) {
            Prompt::Warning(this, QStringLiteral("Meal names are required!"));
            m_mealGrid->setCurrentCell(row, kNameColumn);
            return;
        }
    }
    TMealList meals;
    for (int row = 0; row < m_mealGrid->rowCount(); ++row)
        meals.push_back(std::make_unique<TMeal>(m_mealGrid->item(row, kNameColumn)->text(), TimeAt(row)));
    SortMeals(meals);
    // The shared default list is replaced only after every name has passed the check, and only
    // then saved.
    DefaultMeals() = std::move(meals);
    SaveDefaultMeals(m_userFolder);
    QDialog::accept();
}

void TFMealEditorForm::reject()
{
    TakeOverTyping();
    // Goes through TEditorDialog's reject, which uses HasUnsavedWork to decide whether to ask
    // first.
    TEditorDialog::reject();
}

void OpenMealEditor(QWidget* parent)
{
    // With no user logged in, nothing opens.
    if (const TUser* user = CurrentUser()) {
        TFMealEditorForm editor(user->UDir, parent);
        editor.exec();
    }
}
