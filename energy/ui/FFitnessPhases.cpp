/*
 * Implements the phase editor and the phase picker, which share the table builder, the table
 * filler and the colour encoding. The editor works on a private copy of the stored phases. A table
 * click sets the selected row, the property widgets write straight into the selected phase, and
 * most edits redraw the table. m_filling keeps programmatic refills from being taken as user
 * edits. OK refuses two phases on one start day and otherwise replaces the stored list. The picker
 * shows its own copy, lets the user sort it and returns the chosen phase's start and end day.
 */
#include "FFitnessPhases.h"

#include "shell/DateText.h"
#include "shell/ui/DialogButtonRow.h"
#include "shell/ui/MyDate.h"
#include "shell/ui/MyGrid.h"
#include "shell/ui/Prompt.h"
#include "shell/ui/ScreenParts.h"
#include "storage/DayNumber.h"
#include "storage/Exceptions.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Packs the channels with red in the low byte: Stored(255, 165, 0) is 255 + 165 * 256, which is
// 0x00A5FF.
constexpr qint32 Stored(int r, int g, int b) { return r | (g << 8) | (b << 16); }

TMyGrid* PhaseTable(int columns, QWidget* parent)
{
    auto* table = new TMyGrid(0, columns, parent);
    table->setObjectName(QStringLiteral("phaseGrid"));
    QStringList headers = {QStringLiteral("Name and Objective"), QStringLiteral("Start Date"),
                           QStringLiteral("End Date")};
    // The picker passes 3 columns and gets no swatch; the editor's fourth column shows each
    // phase's colour.
    if (columns == 4)
        headers << QStringLiteral("Col");
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    if (columns == 4) {
        table->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Fixed);
        table->setColumnWidth(3, 36);
        // The grid paints its own cells: the swatch column takes the phase's colour as its brush.
        table->OnGetCellColor = [](const TMyGrid& grid, int row, int column, QStyle::State state, TCellLook& look) {
            // Default colours are applied first, so a swatch cell keeps the normal look when its
            // phase has no colour or its row has no item yet.
            grid.DefaultGetCellColor(row, column, state, look);
            // The colour is read from the item's UserRole data set by FillTable, not from its
            // text, which is empty.
            const QTableWidgetItem* swatch = column == 3 ? grid.item(row, 3) : nullptr;
            if (const QColor colour = swatch ? PhaseQColor(swatch->data(Qt::UserRole).toInt()) : QColor();
                colour.isValid())
                look.Brush = colour;
        };
    }
    return table;
}

void FillTable(TMyGrid* table, const TPhaseList& phases)
{
    // The table is rebuilt on every call; setItem hands each new item to the table and replaces
    // any earlier item in that cell.
    table->setRowCount(int(phases.size()));
    for (int r = 0; r < int(phases.size()); ++r) {
        const TPhaseStat& p = *phases[std::size_t(r)];
        const QString texts[] = {p.PhaseName, ShortDateText(p.StartDate), ShortDateText(p.EndDate)};
        for (int c = 0; c < 3; ++c)
            table->setItem(r, c, new QTableWidgetItem(texts[c]));
        if (table->columnCount() == 4) {
            auto* swatch = new QTableWidgetItem;
            // The stored colour travels in UserRole for the cell painter, and the cell itself
            // shows no text.
            swatch->setData(Qt::UserRole, p.PhaseColor);
            table->setItem(r, 3, swatch);
        }
    }
}

} // namespace

const std::vector<TPhaseColorChoice>& PhaseColorChoices()
{
    // Built on the first call and kept; None comes first, so index 0 is the fallback
    // ShowProperties uses for a colour not in the list.
    static const std::vector<TPhaseColorChoice> choices = {
        {QStringLiteral("None"), TPhaseStat::NoColor},       {QStringLiteral("Red"), Stored(255, 0, 0)},
        {QStringLiteral("Green"), Stored(0, 128, 0)},        {QStringLiteral("Blue"), Stored(0, 0, 255)},
        {QStringLiteral("Yellow"), Stored(255, 255, 0)},     {QStringLiteral("Fuchsia"), Stored(255, 0, 255)},
        {QStringLiteral("Aqua"), Stored(0, 255, 255)},       {QStringLiteral("Lime"), Stored(0, 255, 0)},
        {QStringLiteral("Orange"), Stored(255, 165, 0)},     {QStringLiteral("Purple"), Stored(128, 0, 128)},
        {QStringLiteral("Maroon"), Stored(128, 0, 0)},       {QStringLiteral("Navy"), Stored(0, 0, 128)},
        {QStringLiteral("Teal"), Stored(0, 128, 128)},       {QStringLiteral("Olive"), Stored(128, 128, 0)},
        {QStringLiteral("Gray"), Stored(128, 128, 128)},     {QStringLiteral("Black"), Stored(0, 0, 0)},
    };
    return choices;
}

QColor PhaseQColor(qint32 stored)
{
    // NoColor yields an invalid QColor, which callers test with isValid to mean no colour.
    if (stored == TPhaseStat::NoColor)
        return {};
    return QColor(stored & 0xFF, (stored >> 8) & 0xFF, (stored >> 16) & 0xFF);
}

const QStringList TFFitnessPhases::PhaseNames = {
    QStringLiteral("Bulking Phase"),     QStringLiteral("Cutting Phase"),   QStringLiteral("Strength Phase"),
    QStringLiteral("Weight Loss Phase"), QStringLiteral("Hypertrophy Phase"), QStringLiteral("GPP Phase"),
    QStringLiteral("SPP Phase"),         QStringLiteral("Endurance Phase"), QStringLiteral("Strength Endurance Phase"),
};

// m_phases is a private copy, so nothing stored changes until OK succeeds.
TFFitnessPhases::TFFitnessPhases(QWidget* parent)
    : TEditorDialog(parent), m_phases(CopyPhases()), m_table(PhaseTable(4, this)), m_start(new TMyDate(this)),
      m_end(new TMyDate(this)), m_name(new QComboBox(this)), m_notes(new QPlainTextEdit(this)),
      m_color(new QComboBox(this)), m_deleteButton(MakeButton(QStringLiteral("Delete Phase"), "deleteButton", this)),
      m_sortUp(MakeButton(QStringLiteral("Sort up"), "sortUpButton", this)),
      m_sortDown(MakeButton(QStringLiteral("Sort down"), "sortDownButton", this))
{
    setWindowTitle(QStringLiteral("Training and Nutrition Phases(What am I training and dieting for?)"));
    m_start->setObjectName(QStringLiteral("startEdit"));
    m_end->setObjectName(QStringLiteral("endEdit"));
    m_name->setObjectName(QStringLiteral("nameCombo"));
    // Editable so a custom name can be typed, while NoInsert keeps typed names out of the preset
    // list.
    m_name->setEditable(true);
    m_name->setInsertPolicy(QComboBox::NoInsert);
    m_name->addItems(PhaseNames);
    m_notes->setObjectName(QStringLiteral("notesEdit"));
    m_notes->setMaximumHeight(80);
    m_color->setObjectName(QStringLiteral("colorCombo"));
    for (const TPhaseColorChoice& choice : PhaseColorChoices()) {
        QPixmap swatch(14, 14);
        const QColor colour = PhaseQColor(choice.Stored);
        // None gets a transparent swatch, so every item carries an icon of the same size.
        swatch.fill(colour.isValid() ? colour : QColor(Qt::transparent));
        // The stored value is kept as item data, so ShowProperties and the colour handler can map
        // between a combo index and a colour value.
        m_color->addItem(QIcon(swatch), choice.Name, choice.Stored);
    }

    // Clicking a row loads that phase into the property widgets.
    connect(m_table, &QTableWidget::cellClicked, this, [this](int row, int) { Select(row); });
    connect(m_start, &TMyDate::UserOnDateChange, this, &TFFitnessPhases::StartChanged);
    connect(m_end, &TMyDate::UserOnDateChange, this, &TFFitnessPhases::EndChanged);
    connect(m_name, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        // Fills made by ShowProperties and ShowTable run with m_filling set, so they are not taken
        // as edits; with no phase selected, an edit goes nowhere.
        if (TPhaseStat* p = Current(); p && !m_filling) {
            p->PhaseName = text;
            m_changed = true;
            // The whole table is redrawn, so the edited name shows in its row at once.
            ShowTable();
        }
    });
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this] {
        if (TPhaseStat* p = Current(); p && !m_filling) {
            p->PhaseNotes = m_notes->toPlainText();
            // Notes are not shown in the table, so no redraw is needed.
            m_changed = true;
        }
    });
    connect(m_color, &QComboBox::currentIndexChanged, this, [this](int index) {
        // index is -1 when the combo is cleared, and there is then no data to store.
        if (TPhaseStat* p = Current(); p && !m_filling && index >= 0) {
            p->PhaseColor = m_color->itemData(index).toInt();
            m_changed = true;
            ShowTable();
        }
    });
    QPushButton* newButton = MakeButton(QStringLiteral("New Phase"), "newButton", this);
    connect(newButton, &QPushButton::clicked, this, &TFFitnessPhases::NewPhase);
    connect(m_deleteButton, &QPushButton::clicked, this, &TFFitnessPhases::DeletePhase);
    connect(m_sortUp, &QPushButton::clicked, this, [this] { Sort(TPhaseOrder::NewestFirst); });
    connect(m_sortDown, &QPushButton::clicked, this, [this] { Sort(TPhaseOrder::OldestFirst); });

    auto* heading = new QLabel(QStringLiteral("Define my training and nutrition phases, goals and dates..."), this);
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    auto* properties = new QGroupBox(QStringLiteral("Phase Properties"), this);
    auto* rows = new QFormLayout(properties);
    rows->addRow(QStringLiteral("Start Date:"), m_start);
    rows->addRow(QStringLiteral("End Date:"), m_end);
    rows->addRow(QStringLiteral("Phase Name:"), m_name);
    rows->addRow(QStringLiteral("Notes:"), m_notes);
    rows->addRow(QStringLiteral("Phase Color:"), m_color);
    auto* actions = new QHBoxLayout;
    for (QPushButton* b : {newButton, m_deleteButton, m_sortUp, m_sortDown})
        actions->addWidget(b);
    actions->addWidget(new QLabel(QStringLiteral("* Sorting by Start Date"), this));
    actions->addStretch();
    const TDialogButtonRow buttons = MakeOkCancelRow(this);
    // No button is auto-default, so pressing Enter in a field neither accepts nor cancels the
    // dialog.
    for (QPushButton* button : {buttons.Accept, buttons.Cancel, buttons.Help})
        button->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_table, 1);
    layout->addLayout(actions);
    layout->addWidget(properties);
    layout->addWidget(buttons.Box);
    resize(640, 560);

    // The table is filled before selecting, so selectRow has rows to pick; with no phases, the
    // fields show today and stay disabled.
    ShowTable();
    Select(m_phases.empty() ? -1 : 0);
}

TPhaseStat* TFFitnessPhases::Current() const
{
    // Returns null whenever m_selected is -1 or past the end, and every editing path checks for
    // that before writing.
    return m_selected >= 0 && m_selected < int(m_phases.size()) ? m_phases[std::size_t(m_selected)].get() : nullptr;
}

void TFFitnessPhases::ShowTable()
{
    // The previous flag is restored rather than cleared, so a refill nested inside another guarded
    // fill leaves that fill guarded.
    const bool filling = m_filling;
    m_filling = true;
    FillTable(m_table, m_phases);
    if (m_selected >= 0)
        m_table->selectRow(m_selected);
    m_filling = filling;
}

void TFFitnessPhases::Select(int row)
{
    // Any out-of-range row, including -1, clears the selection, and ShowProperties then disables
    // the property widgets.
    m_selected = row >= 0 && row < int(m_phases.size()) ? row : -1;
    if (m_selected >= 0)
        m_table->selectRow(m_selected);
    ShowProperties();
}

void TFFitnessPhases::ShowProperties()
{
    m_filling = true;
    const TPhaseStat* p = Current();
    // With no phase selected, the date fields show today as a neutral value.
    m_start->SetDate(p ? DayNumber::ToDate(p->StartDate) : DayNumber::TodayDate());
    m_end->SetDate(p ? DayNumber::ToDate(p->EndDate) : DayNumber::TodayDate());
    m_name->setCurrentText(p ? p->PhaseName : QString());
    m_notes->setPlainText(p ? p->PhaseNotes : QString());
    int colour = 0;
    // Without a phase, or for a colour not in the list, index 0 (None) stays selected.
    for (int i = 0; p && i < m_color->count(); ++i) {
        if (m_color->itemData(i).toInt() == p->PhaseColor)
            colour = i;
    }
    m_color->setCurrentIndex(colour);
    const bool any = p != nullptr;
    // Delete and both sort buttons are disabled along with the fields when nothing is selected,
    // while New stays available.
    for (QWidget* w : std::initializer_list<QWidget*>{m_start, m_end, m_name, m_notes, m_color, m_deleteButton,
                                                      m_sortUp, m_sortDown})
        w->setEnabled(any);
    m_filling = false;
}

void TFFitnessPhases::StartChanged()
{
    TPhaseStat* p = Current();
    if (!p)
        return;
    const double start = DayNumber::FromDate(m_start->Date());
    // An equal start and end is allowed and gives a one-day phase; a start on day 100 with the end
    // on day 95 is refused.
    if (start > p->EndDate) {
        Prompt::Warning(this, QStringLiteral("Please, select a starting date that is before the ending date"));
        // The stored start is put back, so the field and the phase agree again.
        m_start->SetDate(DayNumber::ToDate(p->StartDate));
        return;
    }
    p->StartDate = start;
    m_changed = true;
    ShowTable();
}

void TFFitnessPhases::EndChanged()
{
    TPhaseStat* p = Current();
    if (!p)
        return;
    const double end = DayNumber::FromDate(m_end->Date());
    // An end on the start day itself is accepted; only an earlier end is refused and reset to the
    // stored end.
    if (end < p->StartDate) {
        Prompt::Warning(this, QStringLiteral("Please, select an ending date that is after the starting date"));
        m_end->SetDate(DayNumber::ToDate(p->EndDate));
        return;
    }
    p->EndDate = end;
    m_changed = true;
    ShowTable();
}

void TFFitnessPhases::NewPhase()
{
    auto phase = std::make_unique<TPhaseStat>();
    phase->PhaseName = QStringLiteral("A New Phase");
    // Starting and ending today passes both date checks, but the phase may share a start day with
    // an existing one, which accept catches.
    phase->StartDate = DayNumber::Today();
    phase->EndDate = DayNumber::Today();
    m_phases.push_back(std::move(phase));
    m_changed = true;
    ShowTable();
    // The appended row is selected, so its properties are ready to edit at once.
    Select(int(m_phases.size()) - 1);
}

void TFFitnessPhases::DeletePhase()
{
    const TPhaseStat* p = Current();
    if (!p)
        return;
    if (Prompt::Question(this, QStringLiteral("Do you really want to delete phase: ") + p->PhaseName +
                                   QStringLiteral(" ?")) != Prompt::Answer::Yes)
        return;
    // m_selected is valid here, because Current returned a phase for it.
    m_phases.erase(m_phases.begin() + m_selected);
    m_changed = true;
    // Cleared before ShowTable, so no row that has shifted or vanished gets highlighted.
    m_selected = -1;
    ShowTable();
    // After a deletion the first phase is selected, or nothing when the list is empty.
    Select(m_phases.empty() ? -1 : 0);
}

void TFFitnessPhases::Sort(TPhaseOrder order)
{
    // The selected phase is remembered by pointer, because sorting moves it to another row.
    const TPhaseStat* current = Current();
    SortPhases(m_phases, order);
    int row = -1;
    for (std::size_t i = 0; i < m_phases.size(); ++i) {
        if (m_phases[i].get() == current)
            row = int(i);
    }
    // Set before ShowTable, so the highlighted row is the phase that moved; sorting leaves
    // m_changed alone.
    m_selected = row;
    ShowTable();
    Select(row);
}

void TFFitnessPhases::accept()
{
    // Phases are stored under their start day: two on one day would lose one of them.
    if (const auto clash = PhaseStartClash(m_phases)) {
        // The later phase of the clashing pair is selected and its start field focused so the user
        // can move it, and the dialog stays open.
        Prompt::Warning(this, PhaseClashWarning(*m_phases[clash->first], *m_phases[clash->second]));
        Select(int(clash->second));
        m_start->setFocus();
        return;
    }
    try {
        ReplacePhases(m_phases);
    } catch (const EXMLIOError& e) {
        // On a save error the dialog stays open with every edit still in the private list, so the
        // user can try again.
        Prompt::Error(this, QStringLiteral("Your phases could not be saved.\n\n%1").arg(e.Message()));
        return;
    }
    QDialog::accept();
}

// ---- TFSelectPhase ---------------------------------------------------------------------------

TFSelectPhase::TFSelectPhase(QWidget* parent)
    : QDialog(parent), m_phases(CopyPhases()), m_table(PhaseTable(3, this))
{
    setWindowTitle(QStringLiteral("Select Phase..."));
    QPushButton* sortUp = MakeButton(QStringLiteral("Sort up"), "sortUpButton", this);
    QPushButton* sortDown = MakeButton(QStringLiteral("Sort down"), "sortDownButton", this);
    connect(sortUp, &QPushButton::clicked, this, [this] { Sort(TPhaseOrder::NewestFirst); });
    connect(sortDown, &QPushButton::clicked, this, [this] { Sort(TPhaseOrder::OldestFirst); });
    // A double-click accepts, taking the clicked row, which the click has already made current.
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });
    auto* sorting = new QHBoxLayout;
    sorting->addWidget(sortUp);
    sorting->addWidget(sortDown);
    sorting->addStretch();
    const TDialogButtonRow buttons = MakeOkCancelRow(this, THelpButton::Without);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 1);
    layout->addLayout(sorting);
    layout->addWidget(buttons.Box);
    resize(520, 360);
    ShowTable();
}

void TFSelectPhase::ShowTable()
{
    FillTable(m_table, m_phases);
    // The first row is preselected, so OK without a click picks it.
    if (!m_phases.empty())
        m_table->selectRow(0);
}

void TFSelectPhase::Sort(TPhaseOrder order)
{
    SortPhases(m_phases, order);
    ShowTable();
}

void TFSelectPhase::accept()
{
    // Without phases OK chooses nothing, as Cancel does.
    const int row = m_table->currentRow() >= 0 ? m_table->currentRow() : 0;
    // An empty list leaves m_chosen unset, so Chosen reports nothing even though the dialog was
    // accepted.
    if (row < int(m_phases.size()))
        m_chosen = TPhasePeriod{m_phases[std::size_t(row)]->StartDate, m_phases[std::size_t(row)]->EndDate};
    QDialog::accept();
}

std::optional<TPhasePeriod> SelectPhase(QWidget* parent)
{
    TFSelectPhase selector(parent);
    // Cancel or closing the window gives no period, and OK gives whatever accept stored.
    if (selector.exec() != QDialog::Accepted)
        return std::nullopt;
    return selector.Chosen();
}
