/*
 * Edits one personal record in place, in three steps: choose an exercise, then a date and notes,
 * then the result fields. Which steps and fields appear follows the chosen exercise's measurement
 * and laterality. ShowPanels recomputes this whenever FillFields reloads the widgets from the
 * record. The record changes as soon as the user picks an exercise or a date. At OK, accept clears
 * every result and writes back only those the measurement uses, each checked first.
 */
#include "FEditPR.h"

#include "FSelectDrill.h"

#include "training/TrainDB.h"

#include "shell/Configurator.h"
#include "shell/ConvertError.h"
#include "shell/NumberText.h"
#include "shell/ui/DialogButtonRow.h"
#include "shell/ui/MyDate.h"
#include "shell/ui/Prompt.h"
#include "storage/DayNumber.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <cmath>

namespace {

// True only for a number above zero. Text that ParseNumber rejects with EConvertError gives false,
// and so do "0" and "-2".
bool ReadPositive(const QString& text, double& value)
{
    try {
        value = ParseNumber(text.trimmed());
        return value > 0;
    } catch (const EConvertError&) {
        return false;
    }
}

// Accepts positive whole numbers only: "12" gives true, while "0", "1.5" and "" give false.
bool ReadCount(const QString& text, int& value)
{
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok && value > 0;
}

} // namespace

TFEditPR::TFEditPR(TDrillPR& record, QWidget* parent)
    : TFieldEditorDialog(parent), m_record(record), m_drill(new QLineEdit(this)),
      m_step2(new QGroupBox(QStringLiteral("    Step 2. Enter the Date of the Record   "), this)),
      m_step3(new QGroupBox(QStringLiteral("    Step 3. Enter Record    "), this)), m_date(new TMyDate(m_step2)),
      m_notes(new QPlainTextEdit(m_step2)), m_weight(new QLineEdit(m_step3)), m_weightUnit(new QComboBox(m_step3)),
      m_reps(new QLineEdit(m_step3)), m_time(new QTimeEdit(m_step3)), m_distance(new QLineEdit(m_step3)),
      m_distanceUnit(new QComboBox(m_step3)), m_limb(new QComboBox(m_step3))
{
    setWindowTitle(QStringLiteral("Add/Edit a Personal Record"));
    auto* step1 = new QGroupBox(QStringLiteral("    Step 1. Select Exercise (Press the \"<..\" Button)   "), this);
    auto* step1Layout = new QHBoxLayout(step1);
    m_drill->setObjectName(QStringLiteral("drillEdit"));
    // The exercise is set only through the selector button and can't be typed.
    m_drill->setReadOnly(true);
    auto* pick = new QPushButton(QStringLiteral("<.."), step1);
    pick->setObjectName(QStringLiteral("pickButton"));
    pick->setAutoDefault(false);
    step1Layout->addWidget(new QLabel(QStringLiteral("Exercise"), step1));
    step1Layout->addWidget(m_drill, 1);
    step1Layout->addWidget(pick);
    connect(pick, &QPushButton::clicked, this, &TFEditPR::PickDrill);

    m_date->setObjectName(QStringLiteral("dateEdit"));
    m_notes->setObjectName(QStringLiteral("notesEdit"));
    auto* step2Layout = new QGridLayout(m_step2);
    step2Layout->addWidget(new QLabel(QStringLiteral("Date"), m_step2), 0, 0);
    step2Layout->addWidget(m_date, 0, 1);
    step2Layout->addWidget(new QLabel(QStringLiteral("Record Notes:"), m_step2), 1, 0);
    step2Layout->addWidget(m_notes, 1, 1);
    // The date goes into the record at each user change, not at OK.
    connect(m_date, &TMyDate::UserOnDateChange, this,
            [this] { m_record.PRDate = DayNumber::FromDate(m_date->Date()); });

    m_weight->setObjectName(QStringLiteral("weightEdit"));
    m_weightUnit->setObjectName(QStringLiteral("weightUnitBox"));
    // Item order must follow the TWeightType values, because accept casts the index straight to
    // TWeightType and FillFields sets the index from WMetric.
    m_weightUnit->addItems({QStringLiteral("lbs"), QStringLiteral("kg")});
    m_reps->setObjectName(QStringLiteral("repsEdit"));
    m_time->setObjectName(QStringLiteral("timeEdit"));
    m_time->setDisplayFormat(QStringLiteral("mm:ss"));
    m_distance->setObjectName(QStringLiteral("distanceEdit"));
    m_distanceUnit->setObjectName(QStringLiteral("distanceUnitBox"));
    // Item order must follow the TDistType values, because the index and DMetric convert directly
    // into each other.
    m_distanceUnit->addItems({QStringLiteral("miles"), QStringLiteral("feet"), QStringLiteral("yards"),
                              QStringLiteral("inches"), QStringLiteral("meters"), QStringLiteral("kilometers"),
                              QStringLiteral("centimeters")});
    m_limb->setObjectName(QStringLiteral("limbBox"));
    // Index 0 is Left and index 1 is Right, matching both accept and FillFields.
    m_limb->addItems({QStringLiteral("Left"), QStringLiteral("Right")});
    m_weightLabel = new QLabel(QStringLiteral("Weight"), m_step3);
    m_repsLabel = new QLabel(QStringLiteral("Repetitions"), m_step3);
    m_timeLabel = new QLabel(QStringLiteral("Time"), m_step3);
    m_distanceLabel = new QLabel(QStringLiteral("Distance"), m_step3);
    m_limbLabel = new QLabel(QStringLiteral("Limb"), m_step3);
    auto* step3Layout = new QGridLayout(m_step3);
    step3Layout->addWidget(m_weightLabel, 0, 0);
    step3Layout->addWidget(m_weight, 0, 1);
    step3Layout->addWidget(m_weightUnit, 0, 2);
    step3Layout->addWidget(m_repsLabel, 1, 0);
    step3Layout->addWidget(m_reps, 1, 1);
    step3Layout->addWidget(m_distanceLabel, 2, 0);
    step3Layout->addWidget(m_distance, 2, 1);
    step3Layout->addWidget(m_distanceUnit, 2, 2);
    step3Layout->addWidget(m_timeLabel, 3, 0);
    step3Layout->addWidget(m_time, 3, 1);
    step3Layout->addWidget(m_limbLabel, 4, 0);
    step3Layout->addWidget(m_limb, 4, 1);

    const TDialogButtonRow row = MakeOkCancelRow(this, THelpButton::Without);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(step1);
    layout->addWidget(m_step2);
    layout->addWidget(m_step3);
    layout->addStretch();
    layout->addWidget(row.Box);
    FillFields();
    KeepFieldsAsStart();
}

void TFEditPR::FillFields()
{
    // An unknown DrillID shows an empty exercise name, and ShowPanels then hides steps 2 and 3.
    const TDrill* drill = FindDrill(m_record.DrillID);
    m_drill->setText(drill ? drill->Name : QString());
    m_date->SetDate(DayNumber::ToDate(m_record.PRDate));
    m_notes->setPlainText(m_record.PRNotes);
    m_weight->setText(m_record.PRWeight.Quant);
    // A record with no weight yet takes its unit from the configured measurement system; otherwise
    // it shows the stored unit.
    m_weightUnit->setCurrentIndex(m_record.PRWeight.Quant.isEmpty()
                                      ? (AppConfigurator().MetricSystem() == msMetric ? tdtKG : tdtLBS)
                                      : m_record.PRWeight.WMetric);
    // -1 marks an unset count, distance or time, which shows as an empty field or 00:00.
    m_reps->setText(m_record.PRReps == -1 ? QString() : QString::number(m_record.PRReps));
    m_distance->setText(m_record.PRDistance.Quant == -1 ? QString() : FormatNumber(4, m_record.PRDistance.Quant));
    m_distanceUnit->setCurrentIndex(m_record.PRDistance.DMetric);
    // Time is held as a fraction of a day: 0.0010417 * 86400 rounds to 90 seconds and shows as
    // 01:30.
    m_time->setTime(m_record.PRTime < 0 ? QTime(0, 0) : QTime(0, 0).addSecs(int(std::lround(m_record.PRTime * 86400))));
    m_limb->setCurrentIndex(m_record.PRLimb == lRight ? 1 : 0);
    ShowPanels();
}

void TFEditPR::ShowPanels()
{
    const TDrill* drill = FindDrill(m_record.DrillID);
    m_step2->setVisible(drill != nullptr);
    // Step 3 needs both an exercise and a measurement. For example, tdmDistanceTime shows
    // distance, its unit and time, and hides weight and reps.
    m_step3->setVisible(drill != nullptr && drill->DrillTDM != tdmNone);
    const TDM tdm = drill ? drill->DrillTDM : tdmNone;
    const bool weight = tdm == tdmWeight;
    const bool reps = tdm == tdmWeight || tdm == tdmReps;
    const bool time = tdm == tdmTime || tdm == tdmDistanceTime;
    const bool distance = tdm == tdmDistance || tdm == tdmDistanceTime;
    const bool limb = drill && drill->Lat == tlUnilateral;
    for (QWidget* w : {static_cast<QWidget*>(m_weightLabel), static_cast<QWidget*>(m_weight), static_cast<QWidget*>(m_weightUnit)})
        w->setVisible(weight);
    m_repsLabel->setVisible(reps);
    m_reps->setVisible(reps);
    m_timeLabel->setVisible(time);
    m_time->setVisible(time);
    for (QWidget* w : {static_cast<QWidget*>(m_distanceLabel), static_cast<QWidget*>(m_distance), static_cast<QWidget*>(m_distanceUnit)})
        w->setVisible(distance);
    m_limbLabel->setVisible(limb);
    m_limb->setVisible(limb);
    // Resizing after hiding rows stops the dialog from keeping the space of hidden ones.
    adjustSize();
}

void TFEditPR::PickDrill()
{
    const qint32 id = SelectDrill(this);
    // SelectDrill gives -1 when nothing was picked, and the record is left as it is.
    if (id != -1)
        SetDrill(id);
}

void TFEditPR::SetDrill(qint32 drillID)
{
    // A different exercise clears the limb and every result, so values measured another way aren't
    // kept. Picking the same exercise keeps them, and the fields are reloaded either way.
    if (drillID != m_record.DrillID) {
        m_record.PRLimb = lBiLateral;
        m_record.PRWeight.Quant.clear();
        m_record.PRReps = -1;
        m_record.PRTime = -1;
        m_record.PRDistance.Quant = -1;
        m_record.DrillID = drillID;
    }
    FillFields();
}

void TFEditPR::accept()
{
    const TDrill* drill = FindDrill(m_record.DrillID);
    if (!drill) {
        Discard(); // nothing to save without an exercise
        return;
    }
    // All results are reset first, so only the measurement's own fields are filled in. A failed
    // check returns with the results still cleared and the dialog open.
    m_record.PRLimb = lBiLateral;
    m_record.PRWeight.Quant.clear();
    m_record.PRReps = -1;
    m_record.PRTime = -1;
    m_record.PRDistance.Quant = -1;
    const TDM tdm = drill->DrillTDM;
    if (tdm == tdmWeight) {
        double w = 0;
        if (!ReadPositive(m_weight->text(), w)) {
            Prompt::Warning(this, QStringLiteral("Please, enter a valid Weight"));
            m_weight->setFocus();
            return;
        }
        // The trimmed text is stored rather than the parsed number.
        m_record.PRWeight.Quant = m_weight->text().trimmed();
        m_record.PRWeight.WMetric = TWeightType(m_weightUnit->currentIndex());
    }
    if (tdm == tdmWeight || tdm == tdmReps) {
        int reps = 0;
        if (!ReadCount(m_reps->text(), reps)) {
            Prompt::Warning(this, QStringLiteral("Please, enter a valid number of repetitions"));
            m_reps->setFocus();
            return;
        }
        m_record.PRReps = reps;
    }
    if (tdm == tdmDistance || tdm == tdmDistanceTime) {
        double d = 0;
        if (!ReadPositive(m_distance->text(), d)) {
            Prompt::Warning(this, QStringLiteral("Please, enter a valid distance"));
            m_distance->setFocus();
            return;
        }
        // The parsed distance is stored together with the unit chosen in the box.
        m_record.PRDistance = TDistWrap(d, TDistType(m_distanceUnit->currentIndex()));
    }
    if (tdm == tdmTime || tdm == tdmDistanceTime) {
        // Seconds from 00:00 to the edited time; 00:00 itself is refused.
        const int seconds = QTime(0, 0).secsTo(m_time->time());
        if (seconds <= 0) {
            Prompt::Warning(this, QStringLiteral("Please, enter a valid time(duration)"));
            m_time->setFocus();
            return;
        }
        // Stored as a fraction of a day: 90 seconds gives 90 / 86400 ≈ 0.0010417.
        m_record.PRTime = seconds / 86400.0;
    }
    // Bilateral exercises keep the lBiLateral set above; unilateral ones take Left or Right from
    // the box.
    if (drill->Lat == tlUnilateral)
        m_record.PRLimb = m_limb->currentIndex() == 1 ? lRight : lLeft;
    m_record.PRNotes = m_notes->toPlainText();
    QDialog::accept();
}
