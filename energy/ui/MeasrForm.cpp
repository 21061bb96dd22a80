/*
 * Edits a copy of the body measurement entries, one per day, kept sorted by date and written back
 * by OK through ReplaceMeasurements. m_current indexes the shown entry both in m_entries and in
 * the list of past dates. The m_cells table links each editable grid cell to a measurement site.
 * Values are stored in centimetres and shown in centimetres or inches. Each value cell's neighbour
 * shows the change from the entry before. The shown values are checked and copied into the entry
 * by ValidateCurrent before another entry is selected, before a new one is added, and on OK.
 * m_filling stops the change handlers while the code fills widgets itself.
 */
#include "MeasrForm.h"

#include "CalcFields.h"
#include "shell/Configurator.h"
#include "shell/DateText.h"
#include "shell/NumberText.h"
#include "shell/Units.h"
#include "shell/ui/DialogButtonRow.h"
#include "shell/ui/MyDate.h"
#include "shell/ui/MyGrid.h"
#include "shell/ui/Prompt.h"
#include "shell/ui/ScreenParts.h"
#include "storage/DayNumber.h"
#include "storage/Exceptions.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// A typed value must lie below this; above kMaxDifferenceCm it shows no difference.
constexpr double kMaxMeasureCm = 300;
// For example, a value of 260 cm is accepted but shows no difference.
constexpr double kMaxDifferenceCm = 250;

// Column 0 holds the row captions, so a grid has one column more than the given headers.
TMyGrid* Grid(const char* name, const QStringList& rows, const QStringList& columns, QWidget* parent)
{
    // For example, the bilateral grid gets 4 + 1 = 5 columns: columns 1 and 3 hold values, and
    // columns 2 and 4 hold their differences.
    auto* grid = new TMyGrid(int(rows.size()), int(columns.size()) + 1, parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setHorizontalHeaderLabels(QStringList{QString()} + columns);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (int r = 0; r < rows.size(); ++r) {
        auto* caption = new QTableWidgetItem(rows[r]);
        caption->setFlags(Qt::ItemIsEnabled);
        grid->setItem(r, 0, caption);
        for (int c = 1; c <= columns.size(); ++c) {
            auto* cell = new QTableWidgetItem;
            // Odd columns hold values, even ones their differences, which are only shown.
            cell->setFlags(c % 2 == 1 ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                      : Qt::ItemIsEnabled);
            grid->setItem(r, c, cell);
        }
    }
    return grid;
}

} // namespace

// m_metric is read once, so the unit stays the same while the dialog is open.
TMeasrForm::TMeasrForm(const QDate& day, QWidget* parent)
    : TEditorDialog(parent), m_entries(CopyMeasurements()), m_metric(AppConfigurator().MetricSystem() == msMetric)
{
    setWindowTitle(QStringLiteral("Track body measurements"));
    const QString unit = m_metric ? QStringLiteral("(cm)") : QStringLiteral("(inch)");
    m_unilateral = Grid("unilateralGrid",
                        {QStringLiteral("Neck"), QStringLiteral("Chest"), QStringLiteral("Shoulders"),
                         QStringLiteral("Waist"), QStringLiteral("Hips")},
                        {QStringLiteral("Measurement ") + unit, QStringLiteral("(+/-)")}, this);
    m_bilateral = Grid("bilateralGrid",
                       {QStringLiteral("Biceps"), QStringLiteral("Forearms"), QStringLiteral("Thighs"),
                        QStringLiteral("Calves")},
                       {QStringLiteral("Left ") + unit, QStringLiteral("L (+/-)"), QStringLiteral("Right ") + unit,
                        QStringLiteral("R (+/-)")},
                       this);
    BuildCells();
    connect(m_unilateral, &QTableWidget::itemChanged, this, &TMeasrForm::CellChanged);
    connect(m_bilateral, &QTableWidget::itemChanged, this, &TMeasrForm::CellChanged);

    m_past = new QListWidget(this);
    m_past->setObjectName(QStringLiteral("pastList"));
    connect(m_past, &QListWidget::currentRowChanged, this, [this](int row) {
        // The handler ignores rows that the code sets itself, an empty list (-1) and a click on
        // the row that is already shown.
        if (m_filling || row < 0 || row == m_current)
            return;
        // If the shown values are refused, the list goes back to the current row under m_filling,
        // so this handler does not run again for that change.
        if (!SelectEntry(row)) {
            m_filling = true;
            m_past->setCurrentRow(m_current);
            m_filling = false;
        }
    });
    m_date = new TMyDate(this);
    m_date->setObjectName(QStringLiteral("dateEdit"));
    connect(m_date, &TMyDate::UserOnDateChange, this, &TMeasrForm::DateChanged);
    QPushButton* newButton = MakeButton(QStringLiteral("New Measurements"), "newButton", this);
    connect(newButton, &QPushButton::clicked, this, &TMeasrForm::NewMeasurements);
    m_deleteButton = MakeButton(QStringLiteral("Delete Measurements"), "deleteButton", this);
    connect(m_deleteButton, &QPushButton::clicked, this, &TMeasrForm::DeleteMeasurements);

    auto* heading = new QLabel(QStringLiteral("Track my body measurements over time..."), this);
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    auto* uniBox = new QGroupBox(QStringLiteral("Unilateral Body Measurements"), this);
    (new QVBoxLayout(uniBox))->addWidget(m_unilateral);
    auto* biBox = new QGroupBox(QStringLiteral("Bilateral Body Measurements"), this);
    (new QVBoxLayout(biBox))->addWidget(m_bilateral);
    auto* tables = new QVBoxLayout;
    tables->addWidget(uniBox);
    tables->addWidget(biBox);
    auto* pastBox = new QGroupBox(QStringLiteral("Past Measurements"), this);
    auto* pastLayout = new QVBoxLayout(pastBox);
    pastLayout->addWidget(m_date);
    pastLayout->addWidget(m_past, 1);
    pastLayout->addWidget(newButton);
    pastLayout->addWidget(m_deleteButton);
    auto* body = new QHBoxLayout;
    body->addLayout(tables, 3);
    body->addWidget(pastBox, 1);
    const TDialogButtonRow buttons = MakeOkCancelRow(this);
    for (QPushButton* button : {buttons.Accept, buttons.Cancel, buttons.Help})
        button->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(body, 1);
    layout->addWidget(buttons.Box);
    resize(760, 520);

    // When the opened day has no entry, an empty one is added and selected; adding it does not
    // mark the form as changed.
    const double opened = DayNumber::FromDate(day);
    m_current = IndexOfDay(opened);
    if (m_current < 0) {
        auto entry = std::make_unique<TMeasureStat>();
        entry->MDate = opened;
        m_entries.push_back(std::move(entry));
        Sort();
        m_current = IndexOfDay(opened);
    }
    ShowEntries();
    ShowCurrent();
}

void TMeasrForm::BuildCells()
{
    using S = TMeasureStat;
    // There are 13 cells. Left sides are in column 1 and right sides in column 3, and each
    // difference is in the next column over. The name is used in the warnings of ValidateCurrent.
    m_cells = {
        {m_unilateral, 0, 1, S::Neck, QStringLiteral("Neck")},
        {m_unilateral, 1, 1, S::Chest, QStringLiteral("Chest")},
        {m_unilateral, 2, 1, S::Shoulders, QStringLiteral("Shoulders")},
        {m_unilateral, 3, 1, S::Waist, QStringLiteral("Waist")},
        {m_unilateral, 4, 1, S::Hips, QStringLiteral("Hips")},
        {m_bilateral, 0, 1, S::LBiceps, QStringLiteral("Left Biceps")},
        {m_bilateral, 0, 3, S::RBiceps, QStringLiteral("Right Biceps")},
        {m_bilateral, 1, 1, S::LForeArm, QStringLiteral("Left Forearm")},
        {m_bilateral, 1, 3, S::RForeArm, QStringLiteral("Right Forearm")},
        {m_bilateral, 2, 1, S::LThigh, QStringLiteral("Left Thigh")},
        {m_bilateral, 2, 3, S::RThigh, QStringLiteral("Right Thigh")},
        {m_bilateral, 3, 1, S::LCalf, QStringLiteral("Left Calf")},
        {m_bilateral, 3, 3, S::RCalf, QStringLiteral("Right Calf")},
    };
}

// Values are kept in centimetres; only what is shown uses inches when the system is not metric.
double TMeasrForm::ToDisplay(double cm) const { return m_metric ? cm : cm / Units::CmPerInch; }

int TMeasrForm::IndexOfDay(double day) const
{
    // Days are compared as whole numbers, so a fractional part of MDate does not matter. The first
    // match is returned, or -1 when there is none.
    const double whole = std::trunc(day);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (std::trunc(m_entries[i]->MDate) == whole)
            return int(i);
    }
    return -1;
}

void TMeasrForm::Sort()
{
    // Found again by pointer after sorting, so m_current follows the same entry. With no current
    // entry it stays -1.
    const TMeasureStat* current = m_current >= 0 ? m_entries[std::size_t(m_current)].get() : nullptr;
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const auto& a, const auto& b) { return a->MDate < b->MDate; });
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].get() == current)
            m_current = int(i);
    }
}

void TMeasrForm::ShowEntries()
{
    // Under m_filling the row changes caused here are not taken as the person's choice.
    m_filling = true;
    m_past->clear();
    for (const auto& entry : m_entries)
        m_past->addItem(ShortDateText(entry->MDate));
    m_past->setCurrentRow(m_current);
    m_filling = false;
    // With no entries left there is nothing to edit, so the grids, the date field, the list and
    // Delete are disabled.
    const bool any = !m_entries.empty();
    for (QWidget* w : std::initializer_list<QWidget*>{m_unilateral, m_bilateral, m_date, m_past, m_deleteButton})
        w->setEnabled(any);
}

void TMeasrForm::ShowCurrent()
{
    m_filling = true;
    // With no entry (m_current of -1) every cell is emptied; a stored value of -1 also shows as
    // empty.
    const TMeasureStat* entry = m_current >= 0 ? m_entries[std::size_t(m_current)].get() : nullptr;
    for (const TCell& cell : m_cells) {
        const double value = entry ? entry->Site(cell.Site) : -1;
        // Shown with two decimals in the display unit, while m_filling keeps CellChanged from
        // marking a change.
        cell.Grid->item(cell.Row, cell.Column)->setText(value == -1 ? QString() : FormatNumber(2, ToDisplay(value)));
    }
    if (entry)
        m_date->SetDate(DayNumber::ToDate(entry->MDate));
    m_filling = false;
    // From the entry's own values, not from their rounded texts.
    for (const TCell& cell : m_cells)
        ShowDifference(cell, entry ? entry->Site(cell.Site) : -1);
}

// Returns true with cm set. Returns false when the text is empty, with empty set to true, or when
// it cannot be read, with empty left false.
bool TMeasrForm::ReadCell(const TCell& cell, double& cm, bool& empty) const
{
    const QString text = cell.Grid->item(cell.Row, cell.Column)->text();
    empty = text.trimmed().isEmpty();
    if (empty)
        return false;
    if (!ReadNumber(text, cm))
        return false;
    // Inches are converted to centimetres, so callers always get centimetres.
    if (!m_metric)
        cm *= Units::CmPerInch;
    return true;
}

// Uses the typed text, so a difference follows the edits before they are stored; an empty or
// unreadable cell shows none.
void TMeasrForm::ShowDifference(const TCell& cell)
{
    double cm = 0;
    bool empty = false;
    ShowDifference(cell, ReadCell(cell, cm, empty) ? cm : -1);
}

void TMeasrForm::ShowDifference(const TCell& cell, double cm)
{
    QTableWidgetItem* shown = cell.Grid->item(cell.Row, cell.Column + 1);
    QString text;
    // A difference needs an earlier entry (m_current above 0 in the sorted list) and a value above
    // 0 and at most kMaxDifferenceCm.
    if (m_current > 0 && cm > 0 && cm <= kMaxDifferenceCm) {
        const double previous = m_entries[std::size_t(m_current - 1)]->Site(cell.Site);
        if (previous != -1)
            text = SignedText(FormatNumber(2, ToDisplay(cm) - ToDisplay(previous)));
    }
    // Setting the text raises itemChanged, which would mark a change. The earlier m_filling is
    // restored rather than cleared, so a caller that is already filling keeps its guard.
    const bool filling = m_filling;
    m_filling = true;
    shown->setText(text);
    m_filling = filling;
}

// Only the person's edits reach past the guard, and each one marks the form as changed.
void TMeasrForm::CellChanged(QTableWidgetItem* item)
{
    if (m_filling)
        return;
    m_changed = true;
    // Difference cells are not in m_cells, so changes to them find no match here.
    for (const TCell& cell : m_cells) {
        if (cell.Grid == item->tableWidget() && cell.Row == item->row() && cell.Column == item->column())
            ShowDifference(cell);
    }
}

bool TMeasrForm::ValidateCurrent()
{
    if (m_current < 0)
        return true;
    // The values go into the entry only after every cell has passed, so a refusal leaves the entry
    // as it was.
    std::array<double, TMeasureStat::SiteCount> values{};
    for (const TCell& cell : m_cells) {
        double cm = -1;
        bool empty = false;
        if (!ReadCell(cell, cm, empty) && !empty) {
            cm = 0; // unreadable: refused below
        }
        // An empty cell stores -1, meaning not measured, which is allowed.
        if (empty) {
            values[std::size_t(cell.Site)] = -1;
            continue;
        }
        if (!(cm > 0 && cm < kMaxMeasureCm)) {
            Prompt::Warning(this, QStringLiteral("Please, enter a valid ") + cell.Name + QStringLiteral(" measurement!"));
            cell.Grid->setFocus();
            cell.Grid->setCurrentCell(cell.Row, cell.Column);
            return false;
        }
        values[std::size_t(cell.Site)] = cm;
    }
    // Every cell is written back, including values that were not edited.
    m_entries[std::size_t(m_current)]->Values = values;
    return true;
}

bool TMeasrForm::SelectEntry(int index)
{
    if (index < 0 || index >= int(m_entries.size()))
        return false;
    // Selecting the same entry again does not check the fields.
    if (index != m_current && !ValidateCurrent())
        return false;
    m_current = index;
    ShowEntries();
    ShowCurrent();
    return true;
}

void TMeasrForm::DateChanged()
{
    if (m_current < 0)
        return;
    const double day = DayNumber::FromDate(m_date->Date());
    const int other = IndexOfDay(day);
    TMeasureStat& entry = *m_entries[std::size_t(m_current)];
    // Two entries cannot share a day, so the date field goes back to the entry's own date.
    if (other >= 0 && other != m_current) {
        Prompt::Warning(this, QStringLiteral("You have already taken measurements on ") + LongDateText(day) +
                                  QStringLiteral("!\r\n") + QStringLiteral("Please select another date!"));
        m_date->SetDate(DayNumber::ToDate(entry.MDate));
        return;
    }
    // The entry moves to its new place in the sorted list, and m_current follows it through Sort.
    entry.MDate = day;
    m_changed = true;
    Sort();
    ShowEntries();
    // The previous entry may be another one now.
    for (const TCell& cell : m_cells)
        ShowDifference(cell);
}

// An empty list has nothing to check, so the check is skipped.
void TMeasrForm::NewMeasurements()
{
    if (!m_entries.empty() && !ValidateCurrent())
        return;
    // The new entry takes today or the nearest earlier day without an entry; for example, if today
    // and yesterday are taken, it gets the day before yesterday.
    double day = DayNumber::Today();
    while (IndexOfDay(day) >= 0)
        day -= 1;
    auto entry = std::make_unique<TMeasureStat>();
    entry->MDate = day;
    m_entries.push_back(std::move(entry));
    m_changed = true;
    // m_current is set before Sort, so Sort moves it to wherever the new entry lands.
    m_current = int(m_entries.size()) - 1;
    Sort();
    ShowEntries();
    ShowCurrent();
    // The calendar pops up so the person can choose the real date of the new entry.
    if (m_date->isVisible())
        m_date->showPopup();
}

void TMeasrForm::DeleteMeasurements()
{
    if (m_current < 0)
        return;
    m_entries.erase(m_entries.begin() + m_current);
    m_changed = true;
    // After a deletion the earliest entry is shown; with none left the cells empty and the
    // controls are disabled.
    m_current = m_entries.empty() ? -1 : 0;
    ShowEntries();
    ShowCurrent();
}

void TMeasrForm::accept()
{
    // The shown values are checked and copied into their entry before the whole list replaces the
    // stored one; a refusal keeps the dialog open.
    if (!m_entries.empty() && !ValidateCurrent())
        return;
    try {
        ReplaceMeasurements(m_entries);
    } catch (const EXMLIOError& e) {
        // The dialog stays open with the edits in place, so OK can be tried again.
        Prompt::Error(this, QStringLiteral("Your measurements could not be saved.\n\n%1").arg(e.Message()));
        return;
    }
    QDialog::accept();
}
