/*
 * A dialog that draws one training graph for a period, over either every exercise logged in it or
 * those picked from the period's list. FillExerciseList keeps m_exercises and the list rows
 * aligned one to one, so a row number indexes the exercise id at the same position. The list is
 * refilled when the period changes, when "Specify" turns on, and before each draw in all-exercises
 * mode. DrawGraph checks the dates and the exercise set, then passes the graph, period, ids and
 * distance unit to TrainGraph. ShowKey then builds the colour key under the chart from the series
 * the chart now holds.
 */
#include "reports/graphs/ui/FTrainGraphs.h"

#include "reports/graphs/ui/ChartButtons.h"
#include "reports/period/ui/PeriodPicker.h"
#include "shell/Configurator.h"
#include "shell/DateText.h"
#include "shell/ui/DialogButtonRow.h"
#include "shell/ui/MyDate.h"
#include "shell/ui/Prompt.h"
#include "shell/ui/ScreenParts.h"
#include "shell/ui/chart/ChartView.h"
#include "storage/Exceptions.h"
#include "training/DrillDB.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

const QString TFTrainGraphs::DateOrderWarning =
    QStringLiteral("Please, select a \"From Date\" that is before \"To Date\"");
const QString TFTrainGraphs::NoExercisesWarning =
    QStringLiteral("There are no selected or logged exercises for the selected period");

TFTrainGraphs::TFTrainGraphs(QWidget* parent)
    : QDialog(parent), m_period(new TPeriodPicker(QStringLiteral("    Select Graph Period    "), this)),
      m_allExercises(new QRadioButton(QStringLiteral("All exercises from the selected period"), this)),
      m_someExercises(new QRadioButton(QStringLiteral("Specify which exercises to account for"), this)),
      m_listCaption(new QLabel(QStringLiteral("Exercises"), this)), m_exerciseList(new QListWidget(this)),
      m_graphList(new QListWidget(this)), m_distanceUnit(new QComboBox(this)),
      m_graphButton(MakeButton(QStringLiteral("Graph"), QStringLiteral("graphButton"), this)),
      m_chart(new TChartView(this)), m_key(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Training Graphs"));
    m_allExercises->setObjectName(QStringLiteral("allExercisesRadio"));
    m_someExercises->setObjectName(QStringLiteral("someExercisesRadio"));
    m_allExercises->setChecked(true);
    m_listCaption->setObjectName(QStringLiteral("exerciseListCaption"));
    m_listCaption->setWordWrap(true);
    m_exerciseList->setObjectName(QStringLiteral("exerciseList"));
    m_exerciseList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_exerciseList->setEnabled(false);
    m_graphList->setObjectName(QStringLiteral("graphList"));
    m_graphList->addItems(TrainGraphNames());
    // Rows follow TTrainGraph order, so an enum value is its row; Volume is chosen at the start.
    m_graphList->setCurrentRow(int(TTrainGraph::Volume));
    m_distanceUnit->setObjectName(QStringLiteral("distanceUnit"));
    // Each entry stores its TDistType as item data, so SetDistanceUnit and DrawGraph find a unit
    // by value, not by position.
    for (TDistType unit : GraphDistanceUnits())
        m_distanceUnit->addItem(GraphDistanceUnitText(unit), int(unit));
    // The starting unit follows the configured measuring system: kilometres when metric, otherwise
    // miles.
    SetDistanceUnit(AppConfigurator().MetricSystem() == msMetric ? tdtKM : tdtMiles);
    m_chart->setObjectName(QStringLiteral("graphChart"));
    m_key->setObjectName(QStringLiteral("graphKey"));
    m_key->setWordWrap(true);
    m_key->setTextFormat(Qt::RichText);
    // The key stays hidden until a drawn chart needs one.
    m_key->hide();

    connect(m_period, &TPeriodPicker::PeriodChanged, this, &TFTrainGraphs::FillExerciseList);
    // Turning "Specify" off only disables the list; its selection stays, but ConsideredExercises
    // ignores it while "All" is checked.
    connect(m_someExercises, &QRadioButton::toggled, this, [this](bool on) {
        m_exerciseList->setEnabled(on);
        if (on)
            FillExerciseList();
    });
    connect(m_graphButton, &QPushButton::clicked, this, &TFTrainGraphs::DrawGraph);

    auto* exerciseBox = new QGroupBox(QStringLiteral("     Which exercises to consider?      "), this);
    auto* exerciseLayout = new QVBoxLayout(exerciseBox);
    exerciseLayout->addWidget(m_allExercises);
    exerciseLayout->addWidget(m_someExercises);
    exerciseLayout->addWidget(m_listCaption);
    exerciseLayout->addWidget(m_exerciseList, 1);
    auto* hint = new QLabel(QStringLiteral("Hint: Hold the CTRL key to select multiple exercises"), this);
    hint->setWordWrap(true);
    exerciseLayout->addWidget(hint);

    auto* graphBox = new QGroupBox(QStringLiteral("  Select Graph  "), this);
    auto* graphLayout = new QVBoxLayout(graphBox);
    graphLayout->addWidget(m_graphList);
    auto* unitRow = new QFormLayout;
    unitRow->addRow(QStringLiteral("Distance In:"), m_distanceUnit);
    graphLayout->addLayout(unitRow);
    // The graphs fit without a scroll bar, and the list is no wider than its names: the chart
    // takes the rest.
    m_graphList->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // Example: five rows of 18 pixels with a 1-pixel frame give 90 + 2 + 4 = 96 pixels.
    m_graphList->setMinimumHeight(m_graphList->sizeHintForRow(0) * m_graphList->count() +
                                  2 * m_graphList->frameWidth() + 4);

    auto* left = new QVBoxLayout;
    left->addWidget(m_period);
    left->addWidget(exerciseBox, 1);
    auto* middle = new QVBoxLayout;
    middle->addWidget(graphBox);
    middle->addWidget(m_graphButton);
    middle->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(m_chart, 1);
    right->addWidget(m_key);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 0);
    body->addLayout(middle, 0);
    body->addLayout(right, 1);

    // OK and Help: a graph has nothing to cancel.
    const TDialogButtonRow buttons = MakeOkCancelRow(this);
    buttons.Cancel->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    // Across the whole width: beside the lists, the chart's column would not hold them.
    layout->addWidget(MakeChartButtons(m_chart, this));
    layout->addWidget(buttons.Box);
    resize(790, 580);

    // Fills the list for the period the picker starts with.
    FillExerciseList();
}

void TFTrainGraphs::SelectGraph(TTrainGraph graph) { m_graphList->setCurrentRow(int(graph)); }

void TFTrainGraphs::SetDistanceUnit(TDistType unit)
{
    // findData gives -1 for a unit that is not listed, and then the current choice is kept.
    const int index = m_distanceUnit->findData(int(unit));
    if (index >= 0)
        m_distanceUnit->setCurrentIndex(index);
}

void TFTrainGraphs::SpecifyExercises(const std::vector<int>& rows)
{
    // When this changes the radio, its toggled handler enables and refills the list before the
    // rows below are selected. If it was already checked, no refill happens and the current rows
    // are used.
    m_someExercises->setChecked(true);
    m_exerciseList->clearSelection();
    for (int row : rows) {
        // item returns null for a row past the end, so such rows are skipped.
        if (QListWidgetItem* item = m_exerciseList->item(row))
            item->setSelected(true);
    }
}

void TFTrainGraphs::FillExerciseList()
{
    const TReportPeriod period = m_period->Period();
    // Clearing first means reversed dates or a read error leave an empty list, not the previous
    // period's exercises.
    m_exercises.clear();
    try {
        if (period.From <= period.To)
            m_exercises = PeriodExercises(period.FromDay(), period.ToDay());
    } catch (const EInvalidXMLFile& e) {
        Prompt::Error(this, e.Message());
    } catch (const EXMLIOError& e) {
        Prompt::Error(this, e.Message());
    }
    m_exerciseList->clear();
    for (qint32 id : m_exercises) {
        // An id with no drill gets an empty name but keeps its row, so rows stay aligned with
        // m_exercises.
        const TDrill* drill = FindDrill(id);
        m_exerciseList->addItem(drill ? drill->Name : QString());
    }
    m_listCaption->setText(period.From <= period.To
                               ? QStringLiteral("Exercises done from ") + LongDateText(period.FromDay()) +
                                     QStringLiteral(" to ") + LongDateText(period.ToDay())
                               : QStringLiteral("Exercises"));
}

std::vector<qint32> TFTrainGraphs::ConsideredExercises() const
{
    // In all mode the whole period list is used, and the list selection is not read.
    if (m_allExercises->isChecked())
        return m_exercises;
    std::vector<qint32> chosen;
    for (int row = 0; row < m_exerciseList->count(); ++row) {
        // Each selected row maps to the exercise id at the same position in m_exercises.
        if (m_exerciseList->item(row)->isSelected() && row < int(m_exercises.size()))
            chosen.push_back(m_exercises[std::size_t(row)]);
    }
    return chosen;
}

bool TFTrainGraphs::DrawGraph()
{
    const TReportPeriod period = m_period->Period();
    if (period.From > period.To) {
        Prompt::Warning(this, DateOrderWarning);
        m_period->FromField()->setFocus();
        return false;
    }
    // The list may be out of date when the dates were set from outside the picker.
    if (m_allExercises->isChecked())
        FillExerciseList();
    const std::vector<qint32> exercises = ConsideredExercises();
    // This is empty when the period logged no exercises or when "Specify" is on with nothing
    // selected.
    if (exercises.empty()) {
        Prompt::Warning(this, NoExercisesWarning);
        return false;
    }
    // With no current row the first graph is drawn.
    const int graph = std::max(0, m_graphList->currentRow());
    const auto unit = TDistType(m_distanceUnit->currentData().toInt());
    // A damaged workout log is named and the screen stays, showing the chart it showed.
    try {
        // If TrainGraph throws, neither SetData nor ShowKey runs, so the previous chart and key
        // stay as they were.
        m_chart->SetData(TrainGraph(TTrainGraph(graph), period.FromDay(), period.ToDay(), exercises, unit));
        ShowKey();
        return true;
    } catch (const EInvalidXMLFile& e) {
        Prompt::Error(this, e.Message());
    } catch (const EXMLIOError& e) {
        Prompt::Error(this, e.Message());
    }
    return false;
}

void TFTrainGraphs::ShowKey()
{
    const TChartData& chart = m_chart->Data();
    QStringList lines;
    bool marks = false;
    for (const TChartSeries& series : chart.Series) {
        // Series without a line are the record marks; they are noted once for the key's last entry
        // rather than listed by colour.
        if (!series.ShowLine) {
            marks = true;
            continue;
        }
        // Empty line series are left out, so the key names only lines that were drawn.
        if (series.Empty())
            continue;
        // The colour is written as #rrggbb with two hex digits per channel; for example R 255, G
        // 128, B 0 gives "#ff8000".
        const QString colour = QStringLiteral("#%1%2%3")
                                   .arg(series.Color.R, 2, 16, QLatin1Char('0'))
                                   .arg(series.Color.G, 2, 16, QLatin1Char('0'))
                                   .arg(series.Color.B, 2, 16, QLatin1Char('0'));
        // Each entry is a dot in the line's colour followed by its HTML-escaped title; spaces
        // become non-breaking, so one entry never wraps inside itself.
        lines << QStringLiteral("<span style=\"color:%1\">&#9679;</span>&nbsp;%2")
                     .arg(colour, series.Title.toHtmlEscaped().replace(u' ', QStringLiteral("&nbsp;")));
    }
    // Only a chart of several lines, or of records beside a line, needs a key.
    const bool keyed = !chart.ShowLegend && (lines.size() > 1 || marks);
    if (keyed && marks)
        lines << QStringLiteral("&#9632;&nbsp;typed&nbsp;personal&nbsp;record");
    // Entries are joined with breakable spaces, so the label wraps only between entries.
    m_key->setText(keyed ? lines.join(QStringLiteral(" &nbsp; ")) : QString());
    m_key->setVisible(keyed);
}
