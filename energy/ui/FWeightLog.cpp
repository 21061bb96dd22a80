/*
 * Enters, corrects, deletes and imports weigh-ins in the TWeighInLog working copy m_log, which OK
 * saves. The date field chooses a day, and ShowDay fills the weight, body fat and restart fields
 * from that day's entry or leaves them empty. Each action that changes m_log then calls ShowList
 * and ShowDay, so the grid and the fields follow the list. Clicking a row in the grid moves the
 * date field to that row's day. Cancel asks first only when m_log reports changes.
 */
#include "FWeightLog.h"

#include "WeightImportDialog.h"

#include "shell/NumberText.h"
#include "shell/Units.h"
#include "shell/ui/DialogButtonRow.h"
#include "shell/ui/ImportFile.h"
#include "shell/ui/MyDate.h"
#include "shell/ui/MyGrid.h"
#include "shell/ui/Prompt.h"
#include "shell/ui/ScreenParts.h"
#include "shell/ui/WeightEdit.h"
#include "storage/DayNumber.h"
#include "storage/Exceptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

const QString TFWeightLog::DontKnow = QStringLiteral("I don't know");

namespace {

// The same text serves as the visible label and as the check box's accessible name, because the
// box itself has no caption.
const QString kRestartText =
    QStringLiteral("Restart the calorie predictions for my metabolism on this date because I have totally "
                   "misreported my food and exercise calories for the period prior to this weigh-in.");

} // namespace

TFWeightLog::TFWeightLog(const QDate& day, QWidget* parent)
    : TEditorDialog(parent),
      m_dateEdit(new TMyDate(this)),
      m_weightEdit(new TWeightEdit(this)),
      m_bodyFatCombo(new QComboBox(this)),
      m_restartCheck(new QCheckBox(this)),
      m_restartLabel(new QLabel(kRestartText, this)),
      m_deleteButton(MakeButton(QStringLiteral("Delete"), QStringLiteral("deleteButton"), this)),
      m_weighInGrid(new TMyGrid(0, 5, this))
{
    setObjectName(QStringLiteral("weightLogForm"));
    setWindowTitle(QStringLiteral("Log Bodyweight and Body Fat %"));

    m_dateEdit->setObjectName(QStringLiteral("dateEdit"));
    m_dateEdit->SetDate(day);
    // Only the person's date changes reach here; the grid click and the constructor call ShowDay
    // themselves.
    connect(m_dateEdit, &TMyDate::UserOnDateChange, this, &TFWeightLog::ShowDay);
    m_weightEdit->setObjectName(QStringLiteral("weightEdit"));
    // The weight field refuses weights outside these unit limits.
    m_weightEdit->SetMinWeight(Units::MinBodyweight);
    m_weightEdit->SetMaxWeight(Units::MaxBodyweight);
    m_bodyFatCombo->setObjectName(QStringLiteral("bodyFatCombo"));
    m_bodyFatCombo->setEditable(true);
    m_bodyFatCombo->setInsertPolicy(QComboBox::NoInsert);
    m_bodyFatCombo->addItem(DontKnow);
    // The long caption wraps in a label of its own; a click on it ticks the box as usual.
    m_restartCheck->setObjectName(QStringLiteral("restartCheck"));
    m_restartCheck->setAccessibleName(kRestartText);
    m_restartLabel->setObjectName(QStringLiteral("restartLabel"));
    m_restartLabel->setWordWrap(true);
    m_restartLabel->setBuddy(m_restartCheck);
    // eventFilter turns a click on this label into a tick of the box.
    m_restartLabel->installEventFilter(this);

    QPushButton* logButton = MakeButton(QStringLiteral("Log Bodyweight"), QStringLiteral("logButton"), this);
    connect(logButton, &QPushButton::clicked, this, &TFWeightLog::LogWeighIn);
    connect(m_deleteButton, &QPushButton::clicked, this, &TFWeightLog::DeleteWeighIn);
    QPushButton* importButton = MakeButton(QStringLiteral("Import from file..."), QStringLiteral("importButton"), this);
    connect(importButton, &QPushButton::clicked, this, &TFWeightLog::ImportFromFile);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Date:"), m_dateEdit);
    fields->addRow(QStringLiteral("Bodyweight:"), m_weightEdit);
    fields->addRow(QStringLiteral("Body Fat %:"), m_bodyFatCombo);
    auto* restartRow = new QHBoxLayout;
    restartRow->addWidget(m_restartCheck, 0, Qt::AlignTop);
    restartRow->addWidget(m_restartLabel, 1);
    auto* actionRow = new QHBoxLayout;
    actionRow->addWidget(logButton);
    actionRow->addWidget(m_deleteButton);
    actionRow->addStretch();
    actionRow->addWidget(importButton);
    auto* entryBox = new QGroupBox(QStringLiteral("Bodyweight and Body Fat %"), this);
    auto* entry = new QVBoxLayout(entryBox);
    entry->addLayout(fields);
    entry->addLayout(restartRow);
    entry->addLayout(actionRow);

    m_weighInGrid->setObjectName(QStringLiteral("weighInGrid"));
    m_weighInGrid->setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("Bodyweight"),
                                       QStringLiteral("Body Fat %"), QStringLiteral("Lean Body Mass"),
                                       QStringLiteral("Fat Mass")});
    // The grid is read-only; weigh-ins are changed through the fields above it.
    m_weighInGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_weighInGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_weighInGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    connect(m_weighInGrid, &QTableWidget::cellClicked, this, [this](int row, int) {
        // Each cell holds its row's day number under UserRole, put there by ShowList.
        m_dateEdit->SetDate(DayNumber::ToDate(m_weighInGrid->item(row, 0)->data(Qt::UserRole).toDouble()));
        ShowDay();
    });
    auto* listBox = new QGroupBox(QStringLiteral("Reported Bodyweights and Body Fat %"), this);
    auto* listLayout = new QVBoxLayout(listBox);
    listLayout->addWidget(m_weighInGrid);

    const TDialogButtonRow buttons = MakeOkCancelRow(this);
    // Turning off autoDefault keeps these buttons from becoming the default button that Enter
    // presses once they take focus.
    for (QPushButton* button : {buttons.Accept, buttons.Cancel, buttons.Help})
        button->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(entryBox);
    layout->addWidget(listBox, 1);
    layout->addWidget(buttons.Box);
    resize(600, 520);

    // The list is filled first so that the grid and the fields both match m_log when the dialog
    // opens.
    ShowList();
    ShowDay();
}

bool TFWeightLog::eventFilter(QObject* watched, QEvent* event)
{
    // The toggle happens on release, and not while the box is disabled; the event still goes on to
    // the base filter.
    if (watched == m_restartLabel && event->type() == QEvent::MouseButtonRelease && m_restartCheck->isEnabled())
        m_restartCheck->toggle();
    return QDialog::eventFilter(watched, event);
}

double TFWeightLog::Day() const { return DayNumber::FromDate(m_dateEdit->Date()); }

void TFWeightLog::ShowList()
{
    // The grid is rebuilt from the start each time, so deleted rows disappear and edited rows show
    // their new values.
    const std::vector<TWeighInLog::TRow> rows = m_log.Rows();
    m_weighInGrid->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const TWeighInLog::TRow& row = rows[std::size_t(r)];
        const QString texts[] = {row.DateText, row.Bodyweight, row.BodyFat, row.LeanMass, row.FatMass};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            // Every cell of a row stores the same day number, so a click on any column finds the
            // row's date.
            item->setData(Qt::UserRole, row.Date);
            m_weighInGrid->setItem(r, c, item);
        }
    }
}

void TFWeightLog::ShowDay()
{
    const TWeightData* entry = m_log.Find(Day());
    // A weight of -1 leaves the field without a weight.
    m_weightEdit->SetWeight(entry ? entry->Weight : -1);
    m_bodyFatCombo->setCurrentText(entry && entry->BodyFatPerc != -1.0f ? FormatNumber(1, entry->BodyFatPerc) : DontKnow);
    m_restartCheck->setChecked(entry && entry->RestartCalorieEstimations);
    // Only a day that already has a weigh-in can be deleted.
    m_deleteButton->setEnabled(entry != nullptr);
}

void TFWeightLog::LogWeighIn()
{
    const double day = Day();
    // A day later than today is refused before any field is read.
    if (day > DayNumber::Today()) {
        Prompt::Warning(this, TWeighInLog::FutureDateWarning);
        return;
    }
    m_weightEdit->CheckWeight(nullptr);
    const double weight = m_weightEdit->Weight();
    // A weight of -1 means the field held no weight that can be used, so nothing is logged.
    if (weight == -1)
        return;
    float bodyFat = -1;
    if (m_bodyFatCombo->currentText() != DontKnow && !TWeighInLog::ReadBodyFat(m_bodyFatCombo->currentText(), bodyFat)) {
        Prompt::Warning(this, TWeighInLog::BodyFatWarning);
        m_bodyFatCombo->setFocus();
        return;
    }
    // Log returns an empty string on success; any other text is a refusal, and the list stays as
    // it was.
    if (const QString warning = m_log.Log(day, weight, bodyFat, m_restartCheck->isChecked()); !warning.isEmpty()) {
        Prompt::Warning(this, warning);
        return;
    }
    ShowList();
    ShowDay();
}

void TFWeightLog::DeleteWeighIn()
{
    // The log's own refusal is checked before the question, so a deletion it will not allow is
    // never offered.
    if (const QString refusal = m_log.DeleteRefusal(); !refusal.isEmpty()) {
        Prompt::Warning(this, refusal);
        return;
    }
    const double day = Day();
    // Only an explicit Yes deletes the weigh-in.
    if (Prompt::Question(this, TWeighInLog::DeleteQuestion(day)) != Prompt::Answer::Yes)
        return;
    m_log.Delete(day);
    ShowList();
    ShowDay();
}

void TFWeightLog::ImportFromFile()
{
    QString path, text;
    if (!ChooseCsvFile(this, TWeightImportDialog::Title, path, text))
        return;
    // The preview is told which days the working list already holds, including changes not yet
    // saved.
    TWeightImportDialog preview(path, text, [this](double day) { return m_log.Find(day) != nullptr; }, this);
    if (preview.exec() != QDialog::Accepted)
        return;
    // Import returns the number of weigh-ins added, replaced and kept, and these are reported
    // below.
    const TWeightImportResult result = m_log.Import(preview.File(), preview.StoredDays());
    ShowList();
    ShowDay();
    Prompt::Information(this, QStringLiteral("%1 weigh-in(s) added, %2 replaced, %3 kept as they were. They are stored "
                                             "when you close this screen with OK.")
                                  .arg(result.Added)
                                  .arg(result.Replaced)
                                  .arg(result.Kept));
}

void TFWeightLog::accept()
{
    // On failure the dialog stays open with the list unchanged, so OK can be pressed again.
    try {
        m_log.Save();
    } catch (const EXMLIOError& e) {
        // The working list stays on screen, so nothing typed is lost and OK can be tried again.
        Prompt::Error(this, QStringLiteral("Your bodyweight log could not be saved.\n\n%1").arg(e.Message()));
        return;
    }
    QDialog::accept();
}

void TFWeightLog::CancelPressed()
{
    // Without changes nothing is asked; with changes, anything but Yes keeps the dialog open.
    if (m_log.Changed() && Prompt::Question(this, TWeighInLog::DiscardQuestion) != Prompt::Answer::Yes)
        return;
    Discard();
}
