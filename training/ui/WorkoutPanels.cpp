#include "WorkoutPanels.h"

#include "activity/ui/FSelectMET.h"
#include "shell/ConvertError.h"
#include "shell/DateText.h"
#include "shell/NumberText.h"
#include "shell/ui/MyDate.h"
#include "shell/ui/Prompt.h"
#include "shell/ui/ScreenParts.h"
#include "shell/ui/TimeOfDay.h"
#include "storage/DayNumber.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTime>

#include <cmath>

namespace {

double TimeFraction(const QTime& t) { return t.isValid() ? t.msecsSinceStartOfDay() / 86400000.0 : 0; }

QTime TimeOf(double fraction)
{
    if (fraction < 0)
        return QTime(0, 0);
    return QTime::fromMSecsSinceStartOfDay(int(std::lround((fraction - std::floor(fraction)) * 86400000.0)) % 86400000);
}

} // namespace

// ---- header ---------------------------------------------------------------------------------

TWorkoutHeader::TWorkoutHeader(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WorkoutHeader"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("NameField"));
    m_dateLabel = new QLabel(QStringLiteral("Date:"), this);
    m_date = new TMyDate(this);
    m_date->setObjectName(QStringLiteral("DateField"));
    m_timeLabel = new QLabel(QStringLiteral("Time:"), this);
    m_time = new TTimeOfDay(this);
    m_time->setObjectName(QStringLiteral("TimeField"));
    m_duration = MakeNumberField(QStringLiteral("DurationField"), this, 5);
    m_met = MakeNumberField(QStringLiteral("METField"), this, 5);
    m_metName = new QComboBox(this);
    m_metName->setObjectName(QStringLiteral("METNameField"));
    m_metName->setEditable(true);
    m_metName->setInsertPolicy(QComboBox::NoInsert);
    for (const TMETChoice& c : WorkoutMETChoices())
        m_metName->addItem(c.Name);
    m_metName->setMinimumContentsLength(30);
    m_picker = MakeButton(QStringLiteral("<.."), QStringLiteral("METPicker"), this);
    m_date->setMinimumWidth(m_date->fontMetrics().horizontalAdvance(QStringLiteral("30 September 2016")) + 40);
    m_picker->setFixedWidth(m_picker->fontMetrics().horizontalAdvance(QStringLiteral("<..")) + 24);
    m_notes = new QPlainTextEdit(this);
    m_notes->setObjectName(QStringLiteral("NotesField"));
    m_notes->setFixedHeight(m_name->sizeHint().height() * 2);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Workout Name:"), this), 0, 0);
    grid->addWidget(m_name, 0, 1, 1, 3);
    auto* when = new QHBoxLayout;
    when->addWidget(m_dateLabel);
    when->addWidget(m_date);
    when->addWidget(m_timeLabel);
    when->addWidget(m_time);
    when->addStretch();
    grid->addLayout(when, 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("Duration:"), this), 1, 0);
    auto* duration = new QHBoxLayout;
    duration->addWidget(m_duration);
    duration->addWidget(new QLabel(QStringLiteral("minutes"), this));
    duration->addStretch();
    grid->addLayout(duration, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("MET Value:"), this), 1, 2);
    grid->addWidget(m_met, 1, 3);
    auto* met = new QHBoxLayout;
    met->addWidget(m_metName, 1);
    met->addWidget(m_picker);
    grid->addLayout(met, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Notes"), this), 2, 0, Qt::AlignTop);
    grid->addWidget(m_notes, 2, 1, 1, 4);
    grid->setColumnStretch(4, 1);

    m_name->installEventFilter(this);
    m_duration->installEventFilter(this);
    connect(m_name, &QLineEdit::textEdited, this, [this] { Changed(); });
    connect(m_duration, &QLineEdit::textEdited, this, [this] { DurationEdited(); });
    connect(m_met, &QLineEdit::textEdited, this, [this] {
        Changed();
        if (OnFiguresChanged)
            OnFiguresChanged();
    });
    connect(m_metName, &QComboBox::activated, this, [this](int index) { METChosen(index); });
    connect(m_metName, &QComboBox::editTextChanged, this, [this] { Changed(); });
    connect(m_picker, &QPushButton::clicked, this, [this] { PickMET(); });
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this] { Changed(); });
    connect(m_time, &QTimeEdit::timeChanged, this, [this] { Changed(); });
    connect(m_date, &TMyDate::UserOnDateChange, this, [this] { DateChanged(); });
}

void TWorkoutHeader::ShowWorkout(TWorkout* W)
{
    m_workout = W;
    m_filling = true;
    const THeaderFields f = W ? HeaderFieldsOf(*W) : THeaderFields{};
    const bool log = W && !W->IsTemplate();
    m_name->setText(f.Name);
    m_shownName = f.Name;
    m_dateLabel->setVisible(log);
    m_date->setVisible(log);
    m_timeLabel->setVisible(log);
    m_time->setVisible(log);
    if (log) {
        m_date->SetDate(DayNumber::ToDate(W->WDate));
        m_time->setTime(TimeOf(W->TOD));
    }
    m_duration->setText(W ? f.Duration : QString());
    m_met->setText(f.MET);
    m_metName->setEditText(f.METName);
    m_notes->setPlainText(f.Notes);
    setEnabled(W != nullptr);
    m_filling = false;
}

THeaderFields TWorkoutHeader::Fields() const
{
    THeaderFields f;
    f.Name = m_name->text();
    try {
        f.Date = std::floor(ParseDateText(m_date->currentText()));
    } catch (const EConvertError&) {
        f.Date = std::nullopt;
    }
    f.TimeOfDay = TimeFraction(m_time->time());
    f.Duration = m_duration->text();
    f.Notes = m_notes->toPlainText();
    f.MET = m_met->text();
    f.METName = m_metName->currentText();
    return f;
}

bool TWorkoutHeader::Check()
{
    if (!m_workout)
        return true;
    const auto problem = ApplyHeader(Fields(), *m_workout);
    if (!problem)
        return true;
    Prompt::Warning(this, problem->Message);
    switch (problem->Focus) {
    case THeaderProblem::Field::Name: m_name->setFocus(); break;
    case THeaderProblem::Field::Date: m_date->setFocus(); break;
    case THeaderProblem::Field::MET: m_met->setFocus(); break;
    }
    return false;
}

void TWorkoutHeader::Changed()
{
    if (!m_filling && m_workout && OnModified)
        OnModified();
}

void TWorkoutHeader::DurationEdited()
{
    const QString text = m_duration->text();
    if (!text.trimmed().isEmpty() && !WorkoutMinutes(text)) {
        Prompt::Warning(this, kWorkoutDurationInvalid);
        m_duration->setFocus();
        return;
    }
    Changed();
    if (OnFiguresChanged)
        OnFiguresChanged();
}

bool TWorkoutHeader::DurationLeft()
{
    if (!m_workout || WorkoutMinutes(m_duration->text()))
        return true;
    Prompt::Warning(this, kWorkoutDurationInvalid);
    m_duration->setFocus();
    return false;
}

void TWorkoutHeader::DateChanged()
{
    if (m_filling || !m_workout || m_workout->IsTemplate())
        return;
    const double day = DayNumber::FromDate(m_date->Date());
    const QString caption = CurrentCaption ? CurrentCaption() : m_shownName;
    m_workout->WDate = day;
    const QString logName = WorkoutLogName(day);
    if (caption == m_name->text()) {
        m_name->setText(logName);
        m_shownName = logName;
    }
    if (OnCaptionChanged)
        OnCaptionChanged(logName);
    Changed();
    if (OnFiguresChanged)
        OnFiguresChanged();
}

bool TWorkoutHeader::NameLeft()
{
    if (!m_workout || !m_workout->IsTemplate())
        return true;
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        Prompt::Warning(this, kTemplateNameMissing);
        m_name->setFocus();
        return false;
    }
    if (OnCaptionChanged)
        OnCaptionChanged(name);
    return true;
}

void TWorkoutHeader::METChosen(int index)
{
    const auto& choices = WorkoutMETChoices();
    if (index < 0 || index >= int(choices.size()))
        return;
    m_met->setText(FormatNumber(2, choices[std::size_t(index)].MET));
    Changed();
    if (OnFiguresChanged)
        OnFiguresChanged();
}

void TWorkoutHeader::PickMET()
{
    if (!m_workout)
        return;
    QString name;
    double met = 0;
    if (ChooseActivity) {
        if (!ChooseActivity(name, met))
            return;
    } else {
        TFSelectMET picker(this);
        if (picker.exec() != QDialog::Accepted)
            return;
        name = picker.SelectedActivity();
        met = picker.SelectedMET();
    }
    m_met->setText(FormatNumber(2, met));
    m_metName->setEditText(name);
    m_workout->MET = float(met);
    m_workout->METName = name;
    Changed();
    if (OnFiguresChanged)
        OnFiguresChanged();
}

bool TWorkoutHeader::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && !m_filling && isVisible()) {
        // A warning box takes the focus too: only a real move to another control checks.
        if (watched == m_duration && !DurationLeft())
            return false;
        if (watched == m_name)
            NameLeft();
    }
    return QWidget::eventFilter(watched, event);
}

// ---- panels ---------------------------------------------------------------------------------

TWorkoutPanels::TWorkoutPanels(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WorkoutPanels"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);

    auto* workout = new QGroupBox(QStringLiteral("Workout Data"), this);
    workout->setObjectName(QStringLiteral("WorkoutData"));
    auto* wg = new QGridLayout(workout);
    int line = 0;
    for (const char* caption : {"Total Volume", "Total Lifts", "Avg. %1RM", "Duration", "Total TUT", "Density"})
        AddValue(wg, QStringLiteral("Workout"), QString::fromLatin1(caption), line++);
    row->addWidget(workout);

    auto* section = new QGroupBox(QStringLiteral("Section Data"), this);
    section->setObjectName(QStringLiteral("SectionData"));
    auto* sg = new QGridLayout(section);
    auto* heading = new QLabel(section);
    heading->setObjectName(QStringLiteral("SectionHeading"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    sg->addWidget(heading, 0, 0, 1, 2);
    m_values.emplace_back(QStringLiteral("Section:Heading"), heading);
    line = 1;
    for (const char* caption : {"Duration", "Total Lifts", "Total TUT", "Total Volume", "Density", "Avg. %1RM"})
        AddValue(sg, QStringLiteral("Section"), QString::fromLatin1(caption), line++);
    row->addWidget(section);

    m_energyBox = new QGroupBox(this);
    m_energyBox->setObjectName(QStringLiteral("EnergyData"));
    auto* eg = new QGridLayout(m_energyBox);
    m_totalCaption = new QLabel(m_energyBox);
    m_additionalCaption = new QLabel(m_energyBox);
    eg->addWidget(m_totalCaption, 0, 0);
    eg->addWidget(m_additionalCaption, 1, 0);
    for (int i = 0; i < 2; ++i) {
        auto* value = new QLabel(m_energyBox);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("00000 cals")));
        eg->addWidget(value, i, 1);
        m_values.emplace_back(i == 0 ? QStringLiteral("Energy:Total") : QStringLiteral("Energy:Additional"), value);
    }
    eg->setRowStretch(2, 1);
    row->addWidget(m_energyBox);
    row->addStretch();
    ShowEnergy(QString(), QString(), 0, TSummaryUnits::FromSettings());
}

QLabel* TWorkoutPanels::AddValue(QGridLayout* grid, const QString& panel, const QString& caption, int line)
{
    auto* box = grid->parentWidget();
    grid->addWidget(new QLabel(caption + u':', box), line, 0);
    auto* value = new QLabel(box);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("000000 lbs/min")));
    grid->addWidget(value, line, 1);
    m_values.emplace_back(panel + u':' + caption, value);
    return value;
}

void TWorkoutPanels::SetValue(const QString& key, const QString& text)
{
    for (auto& [k, label] : m_values) {
        if (k == key)
            label->setText(text);
    }
}

QString TWorkoutPanels::Value(const QString& key) const
{
    for (const auto& [k, label] : m_values) {
        if (k == key)
            return label->text();
    }
    return {};
}

QStringList TWorkoutPanels::EnergyCaptions() const
{
    return {m_energyBox->title(), m_totalCaption->text(), m_additionalCaption->text()};
}

void TWorkoutPanels::ShowFigures(const TWorkout& W, int row, const QString& durationText, const TSummaryUnits& U)
{
    const TWorkoutFigures f = WorkoutFigures(W, durationText, U);
    SetValue(QStringLiteral("Workout:Total Volume"), f.Volume);
    SetValue(QStringLiteral("Workout:Total Lifts"), f.Lifts);
    SetValue(QStringLiteral("Workout:Avg. %1RM"), f.Intensity);
    SetValue(QStringLiteral("Workout:Duration"), f.Duration);
    SetValue(QStringLiteral("Workout:Total TUT"), f.TUT);
    SetValue(QStringLiteral("Workout:Density"), f.Density);
    ShowSection(W, row, U);
}

void TWorkoutPanels::ShowSection(const TWorkout& W, int row, const TSummaryUnits& U)
{
    const TSectionFigures s = SectionFigures(W, row, U);
    SetValue(QStringLiteral("Section:Heading"), s.Heading);
    SetValue(QStringLiteral("Section:Duration"), s.Duration);
    SetValue(QStringLiteral("Section:Total Lifts"), s.Lifts);
    SetValue(QStringLiteral("Section:Total TUT"), s.TUT);
    SetValue(QStringLiteral("Section:Total Volume"), s.Volume);
    SetValue(QStringLiteral("Section:Density"), s.Density);
    SetValue(QStringLiteral("Section:Avg. %1RM"), s.Intensity);
}

void TWorkoutPanels::ShowEnergy(const QString& metText, const QString& durationText, double rmr, const TSummaryUnits& U)
{
    m_energyBox->setTitle(U.PanelCaption());
    m_totalCaption->setText(U.TotalCaption() + u':');
    m_additionalCaption->setText(U.AdditionalCaption() + u':');
    const TEnergyFigures e = WorkoutEnergy(metText, durationText, rmr, U);
    SetValue(QStringLiteral("Energy:Total"), e.TotalText);
    SetValue(QStringLiteral("Energy:Additional"), e.AdditionalText);
}

void TWorkoutPanels::ShowAll(const TWorkout& W, int row, const TWorkoutHeader& header)
{
    const TSummaryUnits U = TSummaryUnits::FromSettings();
    const THeaderFields f = header.Fields();
    ShowFigures(W, row, f.Duration, U);
    // A log's day is the date field's, even before the header is checked.
    const double day = W.IsTemplate() ? -1.0 : f.Date.value_or(W.WDate);
    ShowEnergy(f.MET, f.Duration, DayRMR(day), U);
}
