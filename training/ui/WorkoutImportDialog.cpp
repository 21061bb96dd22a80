/*
 * Previews a workout export before anything is written. The file text is read with
 * ReadWorkoutFile, and the workouts the diary does not already log are kept in m_fresh. Read
 * builds the summary and the table of unreadable rows from that and runs again whenever the weight
 * unit is changed. FillExercises runs once, at construction, matching the fresh workouts' exercise
 * names and giving each line an exercise combo and a measure combo. All exercise combos share one
 * item model. After acceptance the caller reads the lines back through Choices and ChosenNames;
 * accept keeps the dialog open while a new exercise would repeat a name the dictionary has.
 */
#include "WorkoutImportDialog.h"

#include "training/import/RememberedExerciseMap.h"
#include "training/import/WorkoutFileReader.h"
#include "training/import/WorkoutImport.h"

#include "shell/Configurator.h"
#include "shell/ui/DialogButtonRow.h"
#include "shell/ui/ImportFile.h"
#include "shell/ui/Prompt.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>

const QString TWorkoutImportDialog::Title = QStringLiteral("Import Workouts");

namespace {

// Column indices of the exercises grid, in the order of its header titles.
enum { colName, colFound, colExercise, colMeasure };

// The measure combo's entries in this order, each carrying its TDM as an int; a measure not listed
// here falls back to the first entry.
const std::vector<std::pair<TDM, QString>> kMeasures = {
    {tdmWeight, QStringLiteral("weight and reps")}, {tdmReps, QStringLiteral("reps")},
    {tdmTime, QStringLiteral("time")},              {tdmDistance, QStringLiteral("distance")},
    {tdmDistanceTime, QStringLiteral("distance and time")},
};

// Unknown gives an empty string; the title is shown only when the file read without error.
QString FormatTitle(TWorkoutFormat format)
{
    switch (format) {
    case TWorkoutFormat::Strong: return QStringLiteral("Strong");
    case TWorkoutFormat::Hevy: return QStringLiteral("Hevy");
    case TWorkoutFormat::FitNotes: return QStringLiteral("FitNotes");
    case TWorkoutFormat::Unknown: break;
    }
    return {};
}

QString FoundText(TMatchKind how)
{
    switch (how) {
    case TMatchKind::Mapped: return QStringLiteral("mapped");
    case TMatchKind::Remembered: return QStringLiteral("your earlier choice");
    case TMatchKind::Exact: return QStringLiteral("same name");
    case TMatchKind::Normalised: return QStringLiteral("similar name");
    case TMatchKind::New: return QStringLiteral("not found: new");
    }
    return {};
}

} // namespace

TWorkoutImportDialog::TWorkoutImportDialog(const QString& fileName, const QString& text, QWidget* parent)
    : TFieldEditorDialog(parent),
      m_text(text),
      m_drillModel(new QStandardItemModel(this)),
      m_unitCombo(new QComboBox(this)),
      m_summaryLabel(new QLabel(this)),
      m_exercisesBox(new QGroupBox(QStringLiteral("Exercises of the file"), this)),
      m_exercisesGrid(MakePreviewGrid(
                           {QStringLiteral("Name in the file"), QStringLiteral("Found by"),
                            QStringLiteral("Exercise in your dictionary"), QStringLiteral("Measured by")},
                           "exercisesGrid", this)),
      m_problemsBox(new QGroupBox(QStringLiteral("Rows that cannot be read (not imported)"), this)),
      m_problemsGrid(MakePreviewGrid({QStringLiteral("Line"), QStringLiteral("Why"), QStringLiteral("Text")},
                          "problemsGrid", this))
{
    setObjectName(QStringLiteral("workoutImportDialog"));
    setWindowTitle(Title);

    // A Strong export without its unit column says nothing of kg or lb: the user's unit first.
    m_file = ReadWorkoutFile(m_text);
    if (m_file.UnitMissing) {
        // m_unit is set only on this path, so the unit choice below appears only for a file
        // without its unit. The second read passes the unit chosen from the user's metric setting.
        m_unit = AppConfigurator().MetricSystem() == msMetric ? tdtKG : tdtLBS;
        m_file = ReadWorkoutFile(m_text, TWorkoutFormat::Unknown, m_unit);
    }

    auto* fileLabel = new QLabel(this);
    fileLabel->setObjectName(QStringLiteral("fileLabel"));
    fileLabel->setText(m_file.Error.isEmpty() ? QStringLiteral("File: %1, a %2 export")
                                                    .arg(QFileInfo(fileName).fileName(), FormatTitle(m_file.Format))
                                              : QStringLiteral("File: %1").arg(QFileInfo(fileName).fileName()));
    m_unitCombo->setObjectName(QStringLiteral("unitCombo"));
    m_unitCombo->addItem(QStringLiteral("kg"), int(tdtKG));
    m_unitCombo->addItem(QStringLiteral("lb"), int(tdtLBS));
    // Index 1 is lb. Setting it before currentIndexChanged is connected keeps the start from
    // triggering a re-read.
    m_unitCombo->setCurrentIndex(m_unit == tdtLBS ? 1 : 0);
    auto* unitLabel = new QLabel(QStringLiteral("The file does not say its weights' unit. Weights in:"), this);
    auto* top = new QHBoxLayout;
    top->addWidget(fileLabel);
    top->addStretch();
    top->addWidget(unitLabel);
    top->addWidget(m_unitCombo);
    unitLabel->setVisible(m_unit.has_value());
    m_unitCombo->setVisible(m_unit.has_value());

    m_summaryLabel->setObjectName(QStringLiteral("summaryLabel"));
    m_summaryLabel->setWordWrap(true);

    // One list of the dictionary for every line's choice.
    auto* add = new QStandardItem(QStringLiteral("Add as a new exercise"));
    add->setData(-1, Qt::UserRole);
    m_drillModel->appendRow(add);
    // The drills are sorted before they are listed, so the combo order is the one SortDrills
    // leaves.
    SortDrills();
    for (const auto& d : ActiveDrills()) {
        auto* item = new QStandardItem(d->Name);
        item->setData(d->DID, Qt::UserRole);
        m_drillModel->appendRow(item);
    }

    m_exercisesBox->setObjectName(QStringLiteral("exercisesBox"));
    (new QVBoxLayout(m_exercisesBox))->addWidget(m_exercisesGrid);
    m_problemsBox->setObjectName(QStringLiteral("problemsBox"));
    (new QVBoxLayout(m_problemsBox))->addWidget(m_problemsGrid);

    const TDialogButtonRow buttons =
        MakeDialogButtonRow(this, QStringLiteral("Import"), "importButton", THelpButton::Without);
    m_importButton = buttons.Accept;
    m_importButton->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_summaryLabel);
    layout->addWidget(m_exercisesBox, 2);
    layout->addWidget(m_problemsBox, 1);
    layout->addWidget(buttons.Box);
    resize(760, 540);

    // Read must fill m_fresh before FillExercises matches names against it.
    Read();
    FillExercises();
    connect(m_unitCombo, &QComboBox::currentIndexChanged, this, [this] {
        m_unit = TWeightType(m_unitCombo->currentData().toInt());
        m_file = ReadWorkoutFile(m_text, TWorkoutFormat::Unknown, m_unit);
        Read();
    });
    // Records the filled-in state as the start, against which the base dialog judges whether
    // choices were made.
    KeepFieldsAsStart();
}

void TWorkoutImportDialog::Read()
{
    m_fresh.clear();
    std::set<double> days;
    int sets = 0;
    for (const TFileWorkout& w : m_file.Workouts) {
        // Workouts already in the diary are left out. days is a set, so 3 fresh workouts on 2
        // distinct Day values count as 2 days.
        if (WorkoutAlreadyLogged(w))
            continue;
        m_fresh.push_back(w);
        days.insert(w.Day);
        sets += int(w.Sets.size());
    }
    const std::size_t skipped = m_file.Workouts.size() - m_fresh.size();

    // The problems table is rebuilt on every read, one line per problem, with columns for line
    // number, reason and text.
    m_problemsGrid->setRowCount(int(m_file.Problems.size()));
    for (int r = 0; r < int(m_file.Problems.size()); ++r) {
        const TFileProblem& p = m_file.Problems[std::size_t(r)];
        const QStringList texts = {QString::number(p.Line), p.Reason, p.Text};
        for (int c = 0; c < texts.size(); ++c)
            m_problemsGrid->setItem(r, c, new QTableWidgetItem(texts[c]));
    }
    m_problemsGrid->resizeColumnsToContents();
    m_problemsBox->setVisible(!m_file.Problems.empty());

    QString summary;
    // A file error replaces the whole summary; the count of unreadable rows is still appended to
    // it.
    if (!m_file.Error.isEmpty()) {
        summary = m_file.Error;
    } else if (m_fresh.empty()) {
        summary = m_file.Workouts.empty() ? QStringLiteral("No row of the file can be read: nothing to import.")
                                          : QStringLiteral("All %1 workout(s) of the file are in your diary already: "
                                                           "nothing to import.")
                                                .arg(m_file.Workouts.size());
    } else {
        summary = QStringLiteral("To add: %1 workout(s) with %2 set(s) on %3 day(s), each a new workout log of its day.")
                      .arg(m_fresh.size())
                      .arg(sets)
                      .arg(days.size());
        if (skipped > 0)
            summary += QStringLiteral("\n%1 workout(s) already in your diary (imported before) are skipped.").arg(skipped);
    }
    if (!m_file.Problems.empty())
        summary += QStringLiteral("\n%1 row(s) cannot be read and are left out.").arg(m_file.Problems.size());
    m_summaryLabel->setText(summary);
    // Import is possible only without a file error and with at least one fresh workout.
    m_importButton->setEnabled(m_file.Error.isEmpty() && !m_fresh.empty());
}

void TWorkoutImportDialog::FillExercises()
{
    // Remembered choices for the file's format are used only when the file read without error.
    m_proposal = MatchExercises(m_fresh, {}, m_file.Error.isEmpty() ? RememberedExerciseMap(m_file.Format)
                                                                    : std::map<QString, qint32>{});
    m_exercisesGrid->setRowCount(int(m_proposal.Names.size()));
    for (int r = 0; r < int(m_proposal.Names.size()); ++r) {
        const TMatchedName& name = m_proposal.Names[std::size_t(r)];
        m_exercisesGrid->setItem(r, colName, new QTableWidgetItem(name.Name));
        m_exercisesGrid->setItem(r, colFound, new QTableWidgetItem(FoundText(name.How)));
        auto* exercise = new QComboBox(m_exercisesGrid);
        exercise->setObjectName(QStringLiteral("exerciseCombo%1").arg(r));
        exercise->setModel(m_drillModel);
        const auto drill = m_proposal.Drills.find(name.Name);
        exercise->setCurrentIndex(
            std::max(exercise->findData(drill == m_proposal.Drills.end() ? -1 : drill->second), 0));
        auto* measure = new QComboBox(m_exercisesGrid);
        measure->setObjectName(QStringLiteral("measureCombo%1").arg(r));
        for (const auto& [tdm, caption] : kMeasures)
            measure->addItem(caption, int(tdm));
        measure->setCurrentIndex(
            std::max(measure->findData(int(MeasureOfExercise(m_fresh, name.Name))), 0));
        m_exercisesGrid->setCellWidget(r, colExercise, exercise);
        m_exercisesGrid->setCellWidget(r, colMeasure, measure);
        // Called once before the signal is connected, so each line starts with its measure enabled
        // state and its "found by" text already set.
        ExerciseChosen(r);
        connect(exercise, &QComboBox::currentIndexChanged, this, [this, r] { ExerciseChosen(r); });
    }
    m_exercisesGrid->resizeColumnsToContents();
    m_exercisesGrid->setColumnWidth(colExercise, std::max(m_exercisesGrid->columnWidth(colExercise), 240));
    m_exercisesBox->setVisible(!m_proposal.Names.empty());
}

void TWorkoutImportDialog::ExerciseChosen(int row)
{
    // A dictionary exercise locks the measure combo to that drill's own measure; a new exercise
    // leaves the combo enabled as it was. If FindDrill finds nothing, the measure is left as it
    // stands, disabled.
    auto* measure = static_cast<QComboBox*>(m_exercisesGrid->cellWidget(row, colMeasure));
    const qint32 id = RowDrill(row);
    // An exercise of the dictionary is measured its own way; only a new one's is chosen here.
    measure->setEnabled(id < 0);
    if (const TDrill* drill = id >= 0 ? FindDrill(id) : nullptr)
        measure->setCurrentIndex(measure->findData(int(drill->DrillTDM)));
    // Going back to the proposed exercise restores the original "found by" text.
    m_exercisesGrid->item(row, colFound)
        ->setText(id != ProposedDrill(row) ? QStringLiteral("your choice")
                                           : FoundText(m_proposal.Names[std::size_t(row)].How));
}

qint32 TWorkoutImportDialog::RowDrill(int row) const
{
    // Grid line r and m_proposal.Names[r] stand for the same name, since both come from
    // FillExercises.
    return static_cast<QComboBox*>(m_exercisesGrid->cellWidget(row, colExercise))->currentData().toInt();
}

qint32 TWorkoutImportDialog::ProposedDrill(int row) const
{
    const auto proposed = m_proposal.Drills.find(m_proposal.Names[std::size_t(row)].Name);
    return proposed == m_proposal.Drills.end() ? -1 : proposed->second;
}

TExerciseMatching TWorkoutImportDialog::Choices() const
{
    TExerciseMatching choices;
    for (int r = 0; r < m_exercisesGrid->rowCount(); ++r) {
        const QString& name = m_proposal.Names[std::size_t(r)].Name;
        const qint32 id = RowDrill(r);
        const auto* measure = static_cast<QComboBox*>(m_exercisesGrid->cellWidget(r, colMeasure));
        // Each line adds to exactly one of the two parts: an existing ID to Drills, or the name
        // with its chosen measure to New.
        if (id >= 0)
            choices.Drills[name] = id;
        else
            choices.New.push_back({name, TDM(measure->currentData().toInt())});
    }
    return choices;
}

QStringList TWorkoutImportDialog::ChosenNames() const
{
    QStringList names;
    for (int r = 0; r < m_exercisesGrid->rowCount(); ++r) {
        if (RowDrill(r) != ProposedDrill(r))
            names << m_proposal.Names[std::size_t(r)].Name;
    }
    return names;
}

void TWorkoutImportDialog::accept()
{
    for (int r = 0; r < m_exercisesGrid->rowCount(); ++r) {
        const QString& name = m_proposal.Names[std::size_t(r)].Name;
        // The first line that adds a new exercise under a name the dictionary already has stops
        // the import. Its combo gets focus and the dialog stays open.
        if (RowDrill(r) < 0 && DrillNameExists(name, -1)) {
            Prompt::Warning(this, QStringLiteral("Your dictionary has an exercise named \"%1\" already: choose it, "
                                                 "or another exercise, for that name of the file.")
                                      .arg(name));
            m_exercisesGrid->cellWidget(r, colExercise)->setFocus();
            return;
        }
    }
    TFieldEditorDialog::accept();
}
