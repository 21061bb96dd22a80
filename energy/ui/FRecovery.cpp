/*
 * Edits the daily recovery entries: hours of sleep, wake-up time, a tick for cold susceptibility
 * and six graded answers, with a live score. The dialog holds a private copy of all entries.
 * ShowDay finds or creates the entry for a day and fills the fields, and StoreFields writes the
 * fields back into that entry. Moving the date stores the current day before showing the next one.
 * m_showing separates programmatic fills from user edits, so only user edits mark the dialog
 * changed. OK stores the visible day and then replaces all entries at once.
 */
#include "FRecovery.h"

#include "CalcFields.h"
#include "shell/NumberText.h"
#include "shell/ui/DialogButtonRow.h"
#include "shell/ui/MyDate.h"
#include "shell/ui/Prompt.h"
#include "shell/ui/TimeOfDay.h"
#include "storage/DayNumber.h"
#include "storage/Exceptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iterator>

const QString TFRecovery::ColdsText = QStringLiteral(
    "I have had higher than usual susceptibility to colds and flus, allergies and minor infections");

namespace {

// Hours beyond this are no night's sleep.
constexpr double kMaxHours = 48;
const char* const kAnswerNames[6] = {"sleepCombo",  "appetiteCombo",    "pulseCombo",
                                     "energyCombo", "performanceCombo", "desireCombo"};

// Gives the fraction of a day: 06:30 is 23400000 / 86400000, which is about 0.2708.
double TimeFraction(const QTime& time) { return time.msecsSinceStartOfDay() / 86400000.0; }

} // namespace

TFRecovery::TFRecovery(const QDate& day, QWidget* parent)
    : TEditorDialog(parent), m_entries(CopyRecoveries()), m_date(new TMyDate(this)), m_wakeUp(new TTimeOfDay(this)),
      m_hours(NumberField("hoursEdit", this)), m_colds(new QCheckBox(ColdsText, this)),
      m_score(ResultField("scoreEdit", this))
{
    setWindowTitle(QStringLiteral("Track and evaluate my daily recovery status"));
    m_date->setObjectName(QStringLiteral("dateEdit"));
    m_wakeUp->setObjectName(QStringLiteral("wakeUpEdit"));
    m_colds->setObjectName(QStringLiteral("coldsCheck"));
    connect(m_date, &TMyDate::UserOnDateChange, this, [this] {
        // The leaving day's fields are stored before the new day is shown; without this, its edits
        // would be lost.
        StoreFields();
        ShowDay(DayNumber::FromDate(m_date->Date()));
    });
    connect(m_hours, &QLineEdit::textChanged, this, &TFRecovery::FieldChanged);
    connect(m_colds, &QCheckBox::toggled, this, &TFRecovery::FieldChanged);
    connect(m_wakeUp, &QTimeEdit::timeChanged, this, &TFRecovery::FieldChanged);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Date:"), m_date);
    fields->addRow(QStringLiteral("Wake up time"), m_wakeUp);
    fields->addRow(QStringLiteral("Hours of sleep:"), m_hours);
    auto* questions = new QGridLayout;
    for (std::size_t i = 0; i < m_answers.size(); ++i) {
        const TRecoveryQuestion& q = RecoveryQuestions()[i];
        auto* box = new QGroupBox(q.Caption, this);
        auto* combo = new QComboBox(box);
        combo->setObjectName(QString::fromLatin1(kAnswerNames[i]));
        combo->addItems(q.Answers);
        // An index of -1 shows no answer until one is chosen or loaded.
        combo->setCurrentIndex(-1);
        connect(combo, &QComboBox::currentIndexChanged, this, &TFRecovery::FieldChanged);
        (new QVBoxLayout(box))->addWidget(combo);
        // The questions sit two per row, so question index 4 goes to row 2, column 0.
        questions->addWidget(box, int(i / 2), int(i % 2));
        m_answers[i] = combo;
    }
    auto* scoreRow = new QFormLayout;
    scoreRow->addRow(QStringLiteral("Recovery Score:"), m_score);
    auto* legend = new QGroupBox(QStringLiteral("*Recovery Scores Legend"), this);
    auto* legendRows = new QFormLayout(legend);
    legendRows->addRow(QStringLiteral("4 - 5"), new QLabel(QStringLiteral("Optimal Recovery"), legend));
    legendRows->addRow(QStringLiteral("3 - 4"), new QLabel(QStringLiteral("Somewhat Overtrained"), legend));
    legendRows->addRow(QStringLiteral("2 - 3"), new QLabel(QStringLiteral("Overtrained"), legend));
    legendRows->addRow(QStringLiteral("Below 2"), new QLabel(QStringLiteral("Severely Overtrained"), legend));
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(scoreRow);
    bottom->addWidget(legend);

    const TDialogButtonRow buttons = MakeOkCancelRow(this);
    for (QPushButton* button : {buttons.Accept, buttons.Cancel, buttons.Help})
        button->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_colds);
    layout->addLayout(questions);
    layout->addLayout(bottom);
    layout->addWidget(buttons.Box);

    ShowDay(DayNumber::FromDate(day));
}

double TFRecovery::InheritedWakeUpTime(const TRecoveryStat& entry) const
{
    const TRecoveryStat* latest = nullptr;
    for (const auto& other : m_entries) {
        // Picks the latest non-empty entry before this day; with entries on days 10, 12 and 14,
        // day 14 inherits day 12's wake-up time.
        if (other->RDate < entry.RDate && !other->Empty() && (!latest || other->RDate > latest->RDate))
            latest = other.get();
    }
    // A value of -1 means no wake-up time was given, and the default is used instead.
    return latest && latest->RWakeUpTime != -1 ? latest->RWakeUpTime : TRecoveryStat::DefaultWakeUpTime;
}

void TFRecovery::ShowDay(double day)
{
    // Days are compared as whole numbers, so a stored RDate with a time part still matches.
    day = std::trunc(day);
    m_current = nullptr;
    for (const auto& entry : m_entries) {
        if (std::trunc(entry->RDate) == day)
            m_current = entry.get();
    }
    if (!m_current) {
        // A day without an entry gets a blank one in the copy, which is filled in from the fields
        // later.
        m_entries.push_back(std::make_unique<TRecoveryStat>());
        m_current = m_entries.back().get();
        m_current->RDate = day;
    }
    const TRecoveryStat& e = *m_current;
    // m_showing keeps the field setters below from marking the dialog changed through
    // FieldChanged.
    m_showing = true;
    m_date->SetDate(DayNumber::ToDate(day));
    m_hours->setText(e.HoursSlept == -1 ? QString() : FormatNumber(1, e.HoursSlept));
    m_colds->setChecked(e.RColds == TRecoveryStat::Colds);
    const qint32 answers[6] = {e.RSleep, e.RApetite, e.RPulse, e.REnergy, e.RPerformance, e.RDesire};
    for (std::size_t i = 0; i < m_answers.size(); ++i)
        m_answers[i]->setCurrentIndex(answers[i] >= 0 && answers[i] <= 4 ? answers[i] : -1);
    // Records whether the wake-up time was all this day held, so StoreFields keeps it even when
    // everything else is empty.
    m_wakeUpAlone = e.RWakeUpTime != -1 && e.HoursSlept == -1 && e.RColds == -1 &&
                    std::all_of(std::begin(answers), std::end(answers), [](qint32 a) { return a == -1; });
    const double wakeUp = e.RWakeUpTime != -1 ? e.RWakeUpTime : InheritedWakeUpTime(e);
    m_wakeUp->setTime(DayNumber::ToTime(wakeUp));
    // The shown time is kept, so a later change by the user can be detected.
    m_shownWakeUp = m_wakeUp->time();
    m_showing = false;
    ShowScore();
}

void TFRecovery::FieldChanged()
{
    if (!m_showing)
        m_changed = true;
    ShowScore();
}

void TFRecovery::ShowScore()
{
    double hours = 0;
    std::array<qint32, 6> answers{};
    for (std::size_t i = 0; i < m_answers.size(); ++i)
        answers[i] = m_answers[i]->currentIndex();
    // An unreadable hours field clears the score rather than scoring with zero hours.
    if (!ReadNumber(m_hours->text(), hours)) {
        m_score->clear();
        return;
    }
    const double score = RecoveryScore(hours, m_colds->isChecked(), answers);
    m_score->setText(score == -1 ? QString() : FormatNumber(2, score));
}

void TFRecovery::StoreFields()
{
    if (!m_current)
        return;
    TRecoveryStat& e = *m_current;
    double hours = -1;
    // Unreadable hours, or hours outside 0 to 48, are stored as -1, meaning not given.
    if (!ReadNumber(m_hours->text(), hours) || hours < 0 || hours > kMaxHours)
        hours = -1;
    e.HoursSlept = hours;
    e.RColds = m_colds->isChecked() ? TRecoveryStat::Colds : -1;
    qint32* answers[6] = {&e.RSleep, &e.RApetite, &e.RPulse, &e.REnergy, &e.RPerformance, &e.RDesire};
    for (std::size_t i = 0; i < m_answers.size(); ++i)
        *answers[i] = m_answers[i]->currentIndex();
    // A day with nothing else given keeps no wake-up time, so that it is not stored at all;
    // but a time typed alone is kept, and so is one that was all the day held (the energy
    // balance keeps its wake-up time here).
    const QTime wakeUp = m_wakeUp->time();
    const double ownWakeUp = e.RWakeUpTime;
    e.RWakeUpTime = -1;
    // Comparing with the time that was shown, not the stored one, keeps an inherited time the user
    // left untouched from being saved as this day's own.
    if (wakeUp != m_shownWakeUp)
        e.RWakeUpTime = TimeFraction(wakeUp);
    else if (!e.Empty() || m_wakeUpAlone)
        e.RWakeUpTime = ownWakeUp != -1 ? ownWakeUp : TimeFraction(wakeUp);
}

void TFRecovery::accept()
{
    // The visible day is stored here; every other day was stored when the date moved away from it.
    StoreFields();
    try {
        ReplaceRecoveries(m_entries);
    } catch (const EXMLIOError& e) {
        // On failure the dialog stays open with every entry still in memory.
        Prompt::Error(this, QStringLiteral("Your recovery records could not be saved.\n\n%1").arg(e.Message()));
        return;
    }
    QDialog::accept();
}
