/*
 * Builds the reports dialog: a period picker above one tab per report kind, each holding that
 * kind's column check boxes, plus distance and exercise options on the Training tab. The
 * constructor adds the tabs in kind order, so a tab's index is its kind's value, and ChosenKind
 * and ChooseKind convert between the two by a plain cast. Request collects the picker's period,
 * the current tab's boxes, the unit and any chosen exercises. ShowChosenReport checks the date
 * order before it builds and shows the report. RefreshExerciseList rebuilds the exercise rows
 * whenever the period or the radio choice changes, keeping m_listedExercises parallel to the rows.
 */
#include "FReports.h"

#include "PeriodPicker.h"
#include "shell/MyReports.h"
#include "shell/ui/ReportForm.h"
#include "shell/ui/DialogButtonRow.h"
#include "shell/ui/MyDate.h"
#include "shell/ui/Prompt.h"
#include "shell/ui/ScreenParts.h"
#include "training/DrillDB.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A column's key as an object name: its words joined, the first in lower case
// ("Protein per BW" gives "proteinPerBWCheck", "RMR" gives "rmrCheck").
QString CheckName(const QString& key)
{
    QString name;
    // Splits on runs of anything but ASCII letters and digits; empty pieces are skipped, so
    // leading or doubled separators add no words ("Heart-rate zone" gives "heartRateZoneCheck").
    for (const QString& word : key.split(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), Qt::SkipEmptyParts)) {
        if (name.isEmpty())
            name = word == word.toUpper() ? word.toLower() : word.left(1).toLower() + word.mid(1);
        else
            name += word.left(1).toUpper() + word.mid(1);
    }
    // A key with no letters or digits yields just "Check".
    return name + QStringLiteral("Check");
}

} // namespace

TFReports::TFReports(QWidget* parent)
    : QDialog(parent),
      m_picker(new TPeriodPicker(QStringLiteral("Select Period"), this)),
      m_tabs(new QTabWidget(this))
{
    setWindowTitle(QStringLiteral("Reports"));
    setObjectName(QStringLiteral("reportsForm"));
    m_tabs->setObjectName(QStringLiteral("reportTabs"));
    // Sized before the tabs are made because MakeTab pushes into m_checks at its kind's index.
    m_checks.resize(kPeriodReportKindCount);
    // Tab index equals kind value only because tabs are added in this order and none are added
    // elsewhere.
    for (int kind = 0; kind < kPeriodReportKindCount; ++kind)
        m_tabs->addTab(MakeTab(TPeriodReportKind(kind)), PeriodReportTabNames()[kind]);

    auto* reportGroup = new QGroupBox(QStringLiteral("Select Report and Report Variables"), this);
    auto* reportLayout = new QVBoxLayout(reportGroup);
    reportLayout->addWidget(m_tabs);

    QPushButton* showButton = MakeButton(QStringLiteral("Show Report"), QStringLiteral("showReportButton"), this);
    connect(showButton, &QPushButton::clicked, this, &TFReports::ShowChosenReport);
    // QDialogButtonBox::removeButton unparents the button without deleting it, so deleteLater is
    // what frees Cancel.
    const TDialogButtonRow buttons = MakeOkCancelRow(this);
    // The screen only shows reports: "OK" closes it, there is nothing to cancel.
    buttons.Box->removeButton(buttons.Cancel);
    buttons.Cancel->deleteLater();
    // Enter then triggers "Show Report" rather than OK.
    showButton->setDefault(true);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(showButton);
    buttonRow->addStretch();
    buttonRow->addWidget(buttons.Box);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_picker);
    // Stretch factor 1 gives the report group all spare height; the picker and button row keep
    // their natural size.
    layout->addWidget(reportGroup, 1);
    layout->addLayout(buttonRow);

    // RefreshExerciseList uses the training widgets, which exist by now because the tab loop above
    // has already built the Training tab.
    connect(m_picker, &TPeriodPicker::PeriodChanged, this, &TFReports::RefreshExerciseList);
}

QWidget* TFReports::MakeTab(TPeriodReportKind kind)
{
    auto* tab = new QWidget(m_tabs);
    tab->setObjectName(PeriodReportTabNames()[int(kind)].toLower() + QStringLiteral("Tab"));
    auto* boxes = new QVBoxLayout;
    // Grouped columns get a box of their own beside the tab's list, in column order.
    std::vector<std::pair<QString, QVBoxLayout*>> groups;
    for (const TReportColumn& column : ReportColumns(kind)) {
        auto* box = new QCheckBox(column.CheckCaption, tab);
        box->setObjectName(CheckName(column.Key));
        box->setChecked(column.CheckedAtStart);
        QVBoxLayout* target = boxes;
        // A column with an empty Group goes into the plain list at the left.
        if (!column.Group.isEmpty()) {
            auto it = std::find_if(groups.begin(), groups.end(),
                                   [&column](const auto& group) { return group.first == column.Group; });
            if (it == groups.end()) {
                // The group box is the new layout's parent, so parentWidget() on that layout
                // returns this box when it is placed below.
                auto* groupBox = new QGroupBox(column.Group, tab);
                groups.emplace_back(column.Group, new QVBoxLayout(groupBox));
                it = groups.end() - 1;
            }
            target = it->second;
        }
        target->addWidget(box);
        // Every box is recorded in column order wherever it was placed, so Request's Checked flags
        // line up with ReportColumns(kind).
        m_checks[std::size_t(kind)].push_back(box);
    }
    boxes->addStretch();
    auto* layout = new QHBoxLayout(tab);
    layout->addLayout(boxes);
    for (const auto& group : groups)
        layout->addWidget(group.second->parentWidget(), 0, Qt::AlignTop);
    // Only Training gets the options panel (stretch 1); other tabs take a trailing stretch so
    // their boxes stay at the left.
    if (kind == TPeriodReportKind::Training)
        layout->addWidget(MakeTrainingOptions(), 1);
    else
        layout->addStretch();
    return tab;
}

QWidget* TFReports::MakeTrainingOptions()
{
    auto* options = new QWidget(this);
    m_distanceUnit = new QComboBox(options);
    m_distanceUnit->setObjectName(QStringLiteral("distanceUnitList"));
    // The item data is the unit's integer value; Request casts currentData back to TDistType.
    for (const TDistType unit : ReportDistanceUnits())
        m_distanceUnit->addItem(ReportDistanceUnitName(unit), int(unit));
    m_distanceUnit->setCurrentIndex(m_distanceUnit->findData(int(DefaultReportDistanceUnit())));

    auto* choice = new QGroupBox(QStringLiteral("Which exercises to consider?"), options);
    m_allExercises = new QRadioButton(QStringLiteral("All exercises from the selected period"), choice);
    m_allExercises->setObjectName(QStringLiteral("allExercisesRadio"));
    m_chosenExercises = new QRadioButton(QStringLiteral("Specify which exercises to account for"), choice);
    m_chosenExercises->setObjectName(QStringLiteral("chosenExercisesRadio"));
    m_allExercises->setChecked(true);
    m_exerciseTitle = new QLabel(QStringLiteral("Exercises"), choice);
    m_exerciseTitle->setObjectName(QStringLiteral("exerciseListTitle"));
    m_exerciseList = new QListWidget(choice);
    m_exerciseList->setObjectName(QStringLiteral("exerciseList"));
    // MultiSelection toggles a row on each click, with no modifier key needed.
    m_exerciseList->setSelectionMode(QAbstractItemView::MultiSelection);
    auto* choiceLayout = new QVBoxLayout(choice);
    choiceLayout->addWidget(m_allExercises);
    choiceLayout->addWidget(m_chosenExercises);
    choiceLayout->addWidget(m_exerciseTitle);
    choiceLayout->addWidget(m_exerciseList, 1);
    // The two radios share a parent and are auto-exclusive, so this one's toggled signal fires on
    // every switch either way.
    connect(m_allExercises, &QRadioButton::toggled, this, &TFReports::RefreshExerciseList);

    auto* unitRow = new QHBoxLayout;
    unitRow->addWidget(new QLabel(QStringLiteral("Distance In:"), options));
    unitRow->addWidget(m_distanceUnit);
    unitRow->addStretch();
    auto* layout = new QVBoxLayout(options);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(unitRow);
    layout->addWidget(choice, 1);
    return options;
}

void TFReports::RefreshExerciseList()
{
    // List rows and m_listedExercises are cleared together so that row i always maps to
    // m_listedExercises[i].
    m_exerciseList->clear();
    m_listedExercises.clear();
    // With "All exercises" chosen the list stays empty and keeps its plain title.
    if (!m_chosenExercises->isChecked()) {
        m_exerciseTitle->setText(QStringLiteral("Exercises"));
        return;
    }
    const TReportPeriod period = m_picker->Period();
    m_exerciseTitle->setText(ExerciseListTitle(period));
    // A period whose From is after To keeps the period title but lists nothing.
    if (!period.IsOrdered())
        return;
    for (const qint32 id : ExercisesOfPeriod(period)) {
        const TDrill* drill = FindDrill(id);
        // A drill that FindDrill can't find still gets a blank row and its id, so rows and ids
        // stay aligned.
        m_exerciseList->addItem(drill ? drill->Name : QString());
        m_listedExercises.push_back(id);
    }
}

TPeriodReportKind TFReports::ChosenKind() const
{
    return TPeriodReportKind(m_tabs->currentIndex());
}

void TFReports::ChooseKind(TPeriodReportKind kind)
{
    m_tabs->setCurrentIndex(int(kind));
}

const std::vector<QCheckBox*>& TFReports::CheckBoxes(TPeriodReportKind kind) const
{
    return m_checks[std::size_t(kind)];
}

TPeriodReportRequest TFReports::Request() const
{
    TPeriodReportRequest request;
    request.Kind = ChosenKind();
    request.Period = m_picker->Period();
    // One flag per box of the current tab, in column order.
    for (const QCheckBox* box : CheckBoxes(request.Kind))
        request.Checked.push_back(box->isChecked());
    request.DistanceUnit = TDistType(m_distanceUnit->currentData().toInt());
    // When "All exercises" is chosen, Exercises keeps whatever TPeriodReportRequest gives it by
    // default.
    if (m_chosenExercises->isChecked()) {
        std::vector<qint32> chosen;
        for (int row = 0; row < m_exerciseList->count(); ++row) {
            if (m_exerciseList->item(row)->isSelected())
                chosen.push_back(m_listedExercises[std::size_t(row)]);
        }
        request.Exercises = chosen;
    }
    return request;
}

void TFReports::ShowChosenReport()
{
    const TPeriodReportRequest request = Request();
    // Warns and focuses the From field, building nothing, when the period is reversed.
    if (!request.Period.IsOrdered()) {
        Prompt::Warning(this, ReportDateOrderWarning());
        m_picker->FromField()->setFocus();
        return;
    }
    TMyReport report;
    BuildPeriodReport(request, report);
    ShowReport(report, this);
}
