/*
 * Lets the user pick one dictionary activity and its MET value. Each edit of the filter text
 * reruns Filter. Filter rebuilds the table from the matching ActivityList entries, records in
 * m_shown which list index each row holds, and selects the best match. Each selection change goes
 * through ShowSelection, which copies the chosen row into the read-only fields and enables OK only
 * for a single selected row. accept copies that row into m_activity and m_met, which the getters
 * return after the dialog closes.
 */
#include "FSelectMET.h"

#include "ActivityWidgets.h"

#include "activity/ActivitySearch.h"
#include "activity/SportsDB.h"
#include "shell/NumberText.h"
#include "shell/ui/DialogButtonRow.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ActivityWidgets;

TFSelectMET::TFSelectMET(QWidget* parent)
    : QDialog(parent),
      m_filter(new QLineEdit(this)),
      m_list(new QTableWidget(this)),
      m_selectedName(FigureField(QStringLiteral("selectedActivityEdit"), this)),
      m_selectedMET(FigureField(QStringLiteral("selectedMetEdit"), this))
{
    setObjectName(QStringLiteral("selectMET"));
    setWindowTitle(QStringLiteral("Select MET"));

    m_filter->setObjectName(QStringLiteral("filterEdit"));
    // The filter reacts to every change of its text, so the list narrows as the user types.
    connect(m_filter, &QLineEdit::textChanged, this, &TFSelectMET::Filter);
    auto* filterRow = new QHBoxLayout;
    auto* filterLabel = new QLabel(QStringLiteral("Filter METs by Activity"), this);
    filterLabel->setBuddy(m_filter);
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(m_filter, 1);

    m_list->setObjectName(QStringLiteral("metList"));
    SetUpList(m_list, {QStringLiteral("Activity"), QStringLiteral("MET Value")});
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    connect(m_list, &QTableWidget::itemSelectionChanged, this, &TFSelectMET::ShowSelection);
    // A double click closes the dialog only when one row is selected, the same rule ShowSelection
    // applies to the OK button.
    connect(m_list, &QTableWidget::cellDoubleClicked, this, [this] {
        if (SingleSelectedRow(m_list) >= 0)
            accept();
    });

    m_selectedName->setAlignment(Qt::AlignLeft);
    auto* selected = new QGroupBox(QStringLiteral("Selected MET for the workout"), this);
    auto* selectedFields = new QFormLayout(selected);
    selectedFields->addRow(QStringLiteral("Activity"), m_selectedName);
    selectedFields->addRow(QStringLiteral("MET"), m_selectedMET);

    const TDialogButtonRow buttons = MakeOkCancelRow(this);
    // m_ok must be set before the Filter call below, because ShowSelection enables or disables it.
    m_ok = buttons.Accept;

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filterRow);
    layout->addWidget(m_list, 1);
    layout->addWidget(selected);
    layout->addWidget(buttons.Box);
    resize(560, 520);

    // Fills the list, the selected fields and the OK state before the dialog is first shown.
    Filter();
}

void TFSelectMET::Filter()
{
    const TSportList& list = ActivityList();
    const TActivityMatches matches =
        FilterActivities(m_filter->text().trimmed(), int(list.size()), [&list](int index) { return list[std::size_t(index)]->Activity; });
    // Row r of the table shows ActivityList()[m_shown[r]]; ShowSelection and accept read the entry
    // back through this mapping.
    m_shown = matches.Indexes;
    // Updates are paused while the rows are rebuilt, so the table repaints once and not once per
    // item.
    m_list->setUpdatesEnabled(false);
    m_list->clearContents();
    m_list->setRowCount(int(m_shown.size()));
    for (int row = 0; row < int(m_shown.size()); ++row) {
        const TSport& sport = *list[std::size_t(m_shown[std::size_t(row)])];
        m_list->setItem(row, 0, new QTableWidgetItem(sport.Activity));
        auto* met = new QTableWidgetItem(FormatNumber(2, sport.METValue));
        met->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_list->setItem(row, 1, met);
    }
    m_list->setUpdatesEnabled(true);
    SelectRow(m_list, matches.Best);
    // ShowSelection is also called directly, so the fields and OK follow the new rows even if
    // selecting emitted no selection change.
    ShowSelection();
}

void TFSelectMET::ShowSelection()
{
    const int row = SingleSelectedRow(m_list);
    // With no row or several rows selected, the fields are emptied and OK is disabled, so the
    // dialog cannot return a stale choice.
    if (row < 0) {
        m_selectedName->clear();
        m_selectedMET->clear();
        m_ok->setEnabled(false);
        return;
    }
    const TSport& sport = *ActivityList()[std::size_t(m_shown[std::size_t(row)])];
    m_selectedName->setText(sport.Activity);
    m_selectedName->setCursorPosition(0);
    m_selectedMET->setText(FormatNumber(2, sport.METValue));
    m_ok->setEnabled(true);
}

void TFSelectMET::accept()
{
    const int row = SingleSelectedRow(m_list);
    // Checked again because accept can be reached other ways than the enabled OK button; without a
    // single selected row the dialog stays open.
    if (row < 0)
        return;
    const TSport& sport = *ActivityList()[std::size_t(m_shown[std::size_t(row)])];
    m_activity = sport.Activity;
    m_met = sport.METValue;
    QDialog::accept();
}
