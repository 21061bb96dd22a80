/*
 * Previews a weigh-in file before import. The constructor lays out the unit choice, the summary, a
 * grid of rows, a grid of problems and the keep-or-replace choice, then calls Read, which runs
 * again whenever the unit changes. Read parses the whole kept text anew with ReadWeightFile,
 * passing the chosen unit and the callback that tells which days already have a weigh-in. It then
 * refills every part from the resulting TWeightFile. The caller takes File() and StoredDays() once
 * the dialog is accepted.
 */
#include "WeightImportDialog.h"

#include "shell/Configurator.h"
#include "shell/DateText.h"
#include "shell/NumberText.h"
#include "shell/Units.h"
#include "shell/ui/DialogButtonRow.h"
#include "shell/ui/MyGrid.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

const QString TWeightImportDialog::Title = QStringLiteral("Import Weigh-ins");

namespace {

// The unit list's items, in the order of TWeightUnit.
const QStringList kUnitItems = {QStringLiteral("As the file says"), QStringLiteral("kg"), QStringLiteral("lb")};

// Rows are shown in the user's configured system whatever unit the file used: the value is taken
// as kg and multiplied by LbPerKg for pounds.
QString ShownWeight(double kg)
{
    const bool metric = AppConfigurator().MetricSystem() == msMetric;
    return FormatNumber(1, metric ? kg : kg * Units::LbPerKg)
           + (metric ? QStringLiteral(" kg") : QStringLiteral(" lbs"));
}

// Each text becomes a new item owned by the grid and replaces whatever the cell held; columns
// beyond the list are left untouched.
void SetRow(TMyGrid* grid, int row, const QStringList& texts)
{
    for (int c = 0; c < texts.size(); ++c)
        grid->setItem(row, c, new QTableWidgetItem(texts[c]));
}

} // namespace

TWeightImportDialog::TWeightImportDialog(const QString& fileName, const QString& text,
                                         std::function<bool(double day)> dayTaken, QWidget* parent)
    : QDialog(parent),
      m_text(text),
      m_dayTaken(std::move(dayTaken)),
      m_unitCombo(new QComboBox(this)),
      m_summaryLabel(new QLabel(this)),
      m_rowsGrid(new TMyGrid(0, 4, this)),
      m_problemsBox(new QGroupBox(QStringLiteral("Rows that cannot be read (not imported)"), this)),
      m_problemsGrid(new TMyGrid(0, 3, this)),
      m_storedBox(new QGroupBox(this)),
      m_keepRadio(new QRadioButton(QStringLiteral("Keep the weigh-ins already logged"), this)),
      m_replaceRadio(new QRadioButton(QStringLiteral("Replace them with the file's"), this))
{
    setObjectName(QStringLiteral("weightImportDialog"));
    setWindowTitle(Title);

    auto* fileLabel = new QLabel(QStringLiteral("File: %1").arg(QFileInfo(fileName).fileName()), this);
    fileLabel->setObjectName(QStringLiteral("fileLabel"));
    m_unitCombo->setObjectName(QStringLiteral("unitCombo"));
    m_unitCombo->addItems(kUnitItems);
    m_summaryLabel->setObjectName(QStringLiteral("summaryLabel"));

    m_rowsGrid->setObjectName(QStringLiteral("rowsGrid"));
    m_rowsGrid->setHorizontalHeaderLabels(
        {QStringLiteral("Date"), QStringLiteral("Bodyweight"), QStringLiteral("Body Fat %"),
         QStringLiteral("Already logged")});
    m_problemsGrid->setObjectName(QStringLiteral("problemsGrid"));
    m_problemsGrid->setHorizontalHeaderLabels({QStringLiteral("Line"), QStringLiteral("Why"), QStringLiteral("Text")});
    for (TMyGrid* grid : {m_rowsGrid, m_problemsGrid}) {
        // Both grids are read-only previews that select whole rows and show no row numbers.
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->horizontalHeader()->setStretchLastSection(true);
        grid->verticalHeader()->hide();
    }
    m_problemsBox->setObjectName(QStringLiteral("problemsBox"));
    auto* problems = new QVBoxLayout(m_problemsBox);
    problems->addWidget(m_problemsGrid);

    m_storedBox->setObjectName(QStringLiteral("storedBox"));
    m_keepRadio->setObjectName(QStringLiteral("keepRadio"));
    m_replaceRadio->setObjectName(QStringLiteral("replaceRadio"));
    // Keep is preselected, so weigh-ins already logged are replaced only by an explicit choice.
    m_keepRadio->setChecked(true);
    auto* stored = new QVBoxLayout(m_storedBox);
    stored->addWidget(m_keepRadio);
    stored->addWidget(m_replaceRadio);

    auto* unitRow = new QHBoxLayout;
    unitRow->addWidget(new QLabel(QStringLiteral("Weights in:"), this));
    unitRow->addWidget(m_unitCombo);
    unitRow->addStretch();

    const TDialogButtonRow buttons = MakeDialogButtonRow(this, QStringLiteral("Import"), "importButton",
                                                         THelpButton::Without);
    m_importButton = buttons.Accept;
    m_importButton->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fileLabel);
    layout->addLayout(unitRow);
    layout->addWidget(m_summaryLabel);
    layout->addWidget(m_rowsGrid, 2);
    layout->addWidget(m_problemsBox, 1);
    layout->addWidget(m_storedBox);
    layout->addWidget(buttons.Box);
    resize(620, 560);

    // addItems has already made index 0 current before this connect, so no signal reaches Read for
    // it and the first Read is called directly.
    connect(m_unitCombo, &QComboBox::currentIndexChanged, this, &TWeightImportDialog::Read);
    Read();
}

TStoredDay TWeightImportDialog::StoredDays() const
{
    return m_replaceRadio->isChecked() ? TStoredDay::Replace : TStoredDay::Keep;
}

void TWeightImportDialog::Read()
{
    // The combo index is cast straight to TWeightUnit, so kUnitItems must stay in that enum's
    // order.
    m_file = ReadWeightFile(m_text, TWeightUnit(m_unitCombo->currentIndex()), m_dayTaken);
    const int stored = m_file.StoredDays();

    // setRowCount both grows and shrinks the grid, so a reread that yields fewer rows leaves no
    // stale lines behind; the same holds for the problems grid.
    m_rowsGrid->setRowCount(int(m_file.Rows.size()));
    for (int r = 0; r < int(m_file.Rows.size()); ++r) {
        const TWeightFileRow& row = m_file.Rows[std::size_t(r)];
        SetRow(m_rowsGrid, r,
               {ShortDateText(row.Day), ShownWeight(row.Weight),
                row.BodyFat == -1.0f ? QStringLiteral("not reported") : FormatNumber(1, row.BodyFat),
                row.DayStored ? QStringLiteral("yes") : QString()});
    }
    m_rowsGrid->resizeColumnsToContents();
    m_problemsGrid->setRowCount(int(m_file.Problems.size()));
    for (int r = 0; r < int(m_file.Problems.size()); ++r) {
        const TWeightFileProblem& p = m_file.Problems[std::size_t(r)];
        SetRow(m_problemsGrid, r, {QString::number(p.Line), p.Reason, p.Text});
    }
    m_problemsGrid->resizeColumnsToContents();
    // The problems box and the keep-or-replace box appear only when they have something to show.
    m_problemsBox->setVisible(!m_file.Problems.empty());

    m_storedBox->setTitle(QStringLiteral("%1 day(s) of the file already have a weigh-in:").arg(stored));
    m_storedBox->setVisible(stored > 0);

    // Two lines of their own, so that the label is as tall as its text whatever the width.
    QString summary;
    // An error takes the place of the whole summary. Otherwise it reads, for example: the columns
    // used on line one, then "Weights in lb: 12 weigh-in(s) to import, 2 row(s) that cannot be
    // read."
    if (!m_file.Error.isEmpty()) {
        summary = m_file.Error;
    } else {
        summary = QStringLiteral("Columns read: \"%1\" (date), \"%2\" (weight)")
                      .arg(m_file.DateColumn, m_file.WeightColumn);
        if (!m_file.FatColumn.isEmpty())
            summary += QStringLiteral(", \"%1\" (body fat %)").arg(m_file.FatColumn);
        summary += QStringLiteral(".\nWeights in %1: %2 weigh-in(s) to import")
                       .arg(m_file.Unit == TWeightUnit::Pounds ? QStringLiteral("lb") : QStringLiteral("kg"))
                       .arg(m_file.Rows.size());
        if (!m_file.Problems.empty())
            summary += QStringLiteral(", %1 row(s) that cannot be read").arg(m_file.Problems.size());
        summary += u'.';
    }
    m_summaryLabel->setText(summary);
    // Import needs a file read without error and at least one row.
    m_importButton->setEnabled(m_file.Error.isEmpty() && !m_file.Rows.empty());
}
