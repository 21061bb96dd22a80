#include "FMealEditorForm.h"

#include "nutrition/MealTime.h"
#include "nutrition/DefaultMeals.h"
#include "nutrition/FoodSort.h"
#include "shell/TimeText.h"
#include "shell/UsersData.h"
#include "shell/ui/DialogButtonRow.h"
#include "shell/ui/MyGrid.h"
#include "shell/ui/Prompt.h"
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
        static_cast<TTimeOfDay*>(editor)->setTime(DayNumber::ToTime(index.data(kTimeRole).toDouble()));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const double time = MealTimeOf(static_cast<TTimeOfDay*>(editor)->time());
        model->setData(index, time, kTimeRole);
        model->setData(index, TimeOfDayText(time), Qt::DisplayRole);
    }
};

QPushButton* Button(const QString& caption, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

TFMealEditorForm::TFMealEditorForm(QString userFolder, QWidget* parent)
    : QDialog(parent), m_userFolder(std::move(userFolder)), m_grid(new TMyGrid(0, 2, this))
{
    setWindowTitle(QStringLiteral("Edit my default daily meals"));
    m_grid->setObjectName(QStringLiteral("mealGrid"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Meal"), QStringLiteral("Meal time")});
    m_grid->horizontalHeader()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
    m_grid->setColumnWidth(kTimeColumn, 110);
    m_grid->setItemDelegateForColumn(kTimeColumn, new TMealTimeDelegate(m_grid));
    for (const auto& meal : DefaultMeals())
        AddRow(meal->MealName, meal->TOD);

    QPushButton* newMeal = Button(QStringLiteral("New Meal"), "newMealButton", this);
    QPushButton* deleteMeal = Button(QStringLiteral("Delete Meal"), "deleteMealButton", this);
    QPushButton* sort = Button(QStringLiteral("Sort by time"), "sortButton", this);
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
    row->addWidget(m_grid, 1);
    row->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("The meals every new food log starts with:"), this));
    layout->addLayout(row);
    layout->addWidget(buttons.Box);
    resize(460, 360);
}

void TFMealEditorForm::AddRow(const QString& name, double time)
{
    const int row = m_grid->rowCount();
    m_grid->insertRow(row);
    m_grid->setItem(row, kNameColumn, new QTableWidgetItem(name));
    auto* timeItem = new QTableWidgetItem(TimeOfDayText(time));
    timeItem->setData(kTimeRole, time);
    m_grid->setItem(row, kTimeColumn, timeItem);
}

double TFMealEditorForm::TimeAt(int row) const { return m_grid->item(row, kTimeColumn)->data(kTimeRole).toDouble(); }

void TFMealEditorForm::TakeOverTyping()
{
    // Moving the current cell commits the open editor.
    const QModelIndex current = m_grid->currentIndex();
    m_grid->setCurrentIndex(QModelIndex());
    m_grid->setCurrentIndex(current);
}

void TFMealEditorForm::NewMeal()
{
    TakeOverTyping();
    const double now = DayNumber::Now();
    AddRow(QStringLiteral("A new meal"), now - std::trunc(now));
    m_grid->setCurrentCell(m_grid->rowCount() - 1, kNameColumn);
}

void TFMealEditorForm::DeleteMeal()
{
    TakeOverTyping();
    const int row = m_grid->currentRow();
    if (row < 0)
        return;
    if (m_grid->rowCount() <= 1) {
        Prompt::Warning(this, QStringLiteral("At least 1 meal is required!"));
        return;
    }
    const QString question = QStringLiteral("Do you really want to delete the selected meal \nMeal: \t%1\nTime: \t%2")
                                 .arg(m_grid->item(row, kNameColumn)->text(), TimeOfDayText(TimeAt(row)));
    if (Prompt::Question(this, question) == Prompt::Answer::Yes)
        m_grid->removeRow(row);
}

void TFMealEditorForm::SortByTime()
{
    TakeOverTyping();
    std::vector<std::pair<QString, double>> meals;
    for (int row = 0; row < m_grid->rowCount(); ++row)
        meals.emplace_back(m_grid->item(row, kNameColumn)->text(), TimeAt(row));
    std::stable_sort(meals.begin(), meals.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    m_grid->setRowCount(0);
    for (const auto& [name, time] : meals)
        AddRow(name, time);
}

void TFMealEditorForm::accept()
{
    TakeOverTyping();
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        if (m_grid->item(row, kNameColumn)->text().trimmed().isEmpty()) {
            Prompt::Warning(this, QStringLiteral("Meal names are required!"));
            m_grid->setCurrentCell(row, kNameColumn);
            return;
        }
    }
    TMealList meals;
    for (int row = 0; row < m_grid->rowCount(); ++row)
        meals.push_back(std::make_unique<TMeal>(m_grid->item(row, kNameColumn)->text(), TimeAt(row)));
    SortMeals(meals);
    DefaultMeals() = std::move(meals);
    SaveDefaultMeals(m_userFolder);
    QDialog::accept();
}

void OpenMealEditor(QWidget* parent)
{
    if (const TUser* user = CurrentUser()) {
        TFMealEditorForm editor(user->UDir, parent);
        editor.exec();
    }
}
