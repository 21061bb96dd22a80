/*
 * Holds the header fields and the three summary panels of the workout editor. ShowWorkout fills
 * TWorkoutHeader with m_filling set, so the change handlers ignore the fill. Each later user edit
 * goes through Changed, which hands all fields to TakeHeaderEdits and emits Modified, while Check
 * runs ApplyHeader and warns about the first field that does not read. TWorkoutPanels keeps
 * caption and value labels in three group boxes and finds each value by a "Panel:Caption" key in
 * m_values. Arrange picks the first entry of kArrangements whose cached minimum width fits, and
 * the cache is dropped whenever a text may change a width.
 */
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

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Gives the time as a fraction of a day, so 06:00 gives 21600000 / 86400000 = 0.25; an invalid
// time counts as midnight.
double TimeFraction(const QTime& t) { return t.isValid() ? t.msecsSinceStartOfDay() / 86400000.0 : 0; }

QTime TimeOf(double fraction)
{
    if (fraction < 0)
        return QTime(0, 0);
    // Whole days are dropped, so 1.5 gives 43200000 ms, which is 12:00. The modulo turns a
    // fraction that rounds up to a full day back into 00:00 rather than an out-of-range time.
    return QTime::fromMSecsSinceStartOfDay(int(std::lround((fraction - std::floor(fraction)) * 86400000.0)) % 86400000);
}

} // namespace

// ---- header ---------------------------------------------------------------------------------

TWorkoutHeader::TWorkoutHeader(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("workoutHeader"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("nameField"));
    m_dateLabel = new QLabel(QStringLiteral("Date:"), this);
    m_date = new TMyDate(this);
    m_date->setObjectName(QStringLiteral("dateField"));
    m_timeLabel = new QLabel(QStringLiteral("Time:"), this);
    m_time = new TTimeOfDay(this);
    m_time->setObjectName(QStringLiteral("timeField"));
    m_duration = MakeNumberField(QStringLiteral("durationField"), this, 5);
    m_met = MakeNumberField(QStringLiteral("metField"), this, 5);
    m_metName = new QComboBox(this);
    m_metName->setObjectName(QStringLiteral("metNameField"));
    // The combo is editable but typed descriptions are never added to its list. The items
    // therefore stay in the order of WorkoutMETChoices, which is what METChosen relies on when it
    // indexes that list.
    m_metName->setEditable(true);
    m_metName->setInsertPolicy(QComboBox::NoInsert);
    for (const TMETChoice& c : WorkoutMETChoices())
        m_metName->addItem(c.Name);
    m_metName->setMinimumContentsLength(30);
    m_picker = MakeButton(QStringLiteral("<.."), QStringLiteral("metPicker"), this);
    // Keeps the date field wide enough for a long written date plus 40 pixels more.
    m_date->setMinimumWidth(m_date->fontMetrics().horizontalAdvance(QStringLiteral("30 September 2016")) + 40);
    m_picker->setFixedWidth(m_picker->fontMetrics().horizontalAdvance(QStringLiteral("<..")) + 24);
    m_notesLabel = new QLabel(QStringLiteral("Notes"), this);
    m_notes = new QPlainTextEdit(this);
    m_notes->setObjectName(QStringLiteral("notesField"));

    // Row 0 holds the name across columns 1 to 3 and the date and time in column 4. Row 1 holds
    // the duration, the MET value, and the description with its picker. Column 4 takes the spare
    // width, and PlaceNotes puts the notes in row 2 or in columns 5 and 6.
    auto* grid = new QGridLayout(this);
    m_grid = grid;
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
    grid->setColumnStretch(4, 1);
    // Needs m_grid set just above, because PlaceNotes adds the notes to it.
    PlaceNotes(false);

    // The filter checks the name and the duration when the focus leaves them (eventFilter).
    m_name->installEventFilter(this);
    m_duration->installEventFilter(this);
    connect(m_name, &QLineEdit::textEdited, this,
            [this] { Changed(QStringLiteral("Workout Name"), QStringLiteral("name")); });
    connect(m_duration, &QLineEdit::textEdited, this, [this] { DurationEdited(); });
    connect(m_met, &QLineEdit::textEdited, this, [this] {
        Changed(QStringLiteral("MET Value"), QStringLiteral("met"));
        emit FiguresChanged();
    });
    // activated fires only on a choice from the list, not on setEditText, so filling the field
    // never sets the MET value.
    connect(m_metName, &QComboBox::activated, this, [this](int index) { METChosen(index); });
    connect(m_metName, &QComboBox::editTextChanged, this,
            [this] { Changed(QStringLiteral("MET Description"), QStringLiteral("metName")); });
    connect(m_picker, &QPushButton::clicked, this, [this] { PickMET(); });
    connect(m_notes, &QPlainTextEdit::textChanged, this,
            [this] { Changed(QStringLiteral("Notes"), QStringLiteral("notes")); });
    connect(m_time, &QTimeEdit::timeChanged, this, [this] { Changed(QStringLiteral("Time"), QStringLiteral("time")); });
    connect(m_date, &TMyDate::UserOnDateChange, this, [this] { DateChanged(); });
}

// Both notes widgets are removed before they are added again, so each ends up in exactly one cell
// of the grid.
void TWorkoutHeader::PlaceNotes(bool beside)
{
    m_notesBeside = beside;
    m_grid->removeWidget(m_notesLabel);
    m_grid->removeWidget(m_notes);
    if (beside) {
        // Beside the two lines of fields, as tall as both: no height taken from the grid.
        m_grid->addWidget(m_notesLabel, 0, 5, Qt::AlignTop | Qt::AlignRight);
        m_grid->addWidget(m_notes, 0, 6, 2, 1);
        m_grid->setColumnStretch(6, 1);
        // In this placement the notes keep at least 36 character widths, and they are allowed to
        // grow to any height.
        m_notes->setMinimumSize(m_notes->fontMetrics().horizontalAdvance(u'x') * 36, 0);
        m_notes->setMaximumHeight(QWIDGETSIZE_MAX);
        m_notes->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    } else {
        // Under the fields, one line high; longer notes scroll.
        m_grid->addWidget(m_notesLabel, 2, 0);
        m_grid->addWidget(m_notes, 2, 1, 1, 4);
        // Clears the stretch on column 6 so the emptied notes column takes no spare width.
        m_grid->setColumnStretch(6, 0);
        m_notes->setMinimumSize(0, 0);
        // One whole line: a shorter box would show a scroll bar for a single line of text.
        const int line = m_notes->fontMetrics().height() + 2 * int(std::ceil(m_notes->document()->documentMargin())) +
                         2 * m_notes->frameWidth() + 4;
        m_notes->setFixedHeight(std::max(line, m_name->sizeHint().height()));
        m_notes->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
}

void TWorkoutHeader::ArrangeNotes()
{
    // Both widths are measured once by laying the notes out each way and reading the grid's
    // minimum, and then the previous placement is restored. The invalidate calls make minimumSize
    // report the new placement instead of a cached one.
    if (m_besideWidth < 0) {
        const bool was = m_notesBeside;
        PlaceNotes(true);
        m_grid->invalidate();
        m_besideWidth = m_grid->minimumSize().width();
        PlaceNotes(false);
        m_grid->invalidate();
        m_narrowWidth = m_grid->minimumSize().width();
        m_notesBeside = was;
        PlaceNotes(was);
    }
    // For example, with m_besideWidth at 900, a header 950 wide puts the notes beside the fields
    // and one 880 wide puts them under.
    const bool beside = width() >= m_besideWidth;
    if (beside != m_notesBeside) {
        PlaceNotes(beside);
        // Makes the parent layout read minimumSizeHint again, since that hint depends on where the
        // notes are.
        updateGeometry();
    }
}

QSize TWorkoutHeader::minimumSizeHint() const
{
    // The header may always be narrowed to the width it needs with the notes under the fields.
    QSize size = QWidget::minimumSizeHint();
    // While the notes are beside the fields, the base minimum includes their column. Capping it at
    // the narrow width lets the parent shrink the header, and resizeEvent then moves the notes
    // under the fields.
    if (m_notesBeside && m_narrowWidth > 0)
        size.setWidth(std::min(size.width(), m_narrowWidth));
    return size;
}

void TWorkoutHeader::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ArrangeNotes();
}

void TWorkoutHeader::ShowWorkout(TWorkout* W)
{
    m_workout = W;
    // While this flag is set, the programmatic setText, setTime and setPlainText calls reach the
    // handlers, but Changed and DateChanged return without touching the workout.
    m_filling = true;
    const THeaderFields f = W ? HeaderFieldsOf(*W) : THeaderFields{};
    const bool log = W && !W->IsTemplate();
    m_name->setText(f.Name);
    m_shownName = f.Name;
    if (m_dateLabel->isHidden() == log)
        m_besideWidth = -1; // a template has no date: the fields take another width
    m_dateLabel->setVisible(log);
    m_date->setVisible(log);
    m_timeLabel->setVisible(log);
    m_time->setVisible(log);
    // A hidden header is measured later, because resizeEvent calls ArrangeNotes when it gets its
    // size.
    if (m_besideWidth < 0 && isVisible())
        ArrangeNotes();
    if (log) {
        m_date->SetDate(DayNumber::ToDate(W->WDate));
        m_time->setTime(TimeOf(W->TOD));
    }
    m_duration->setText(W ? f.Duration : QString());
    m_met->setText(f.MET);
    m_metName->setEditText(f.METName);
    m_notes->setPlainText(f.Notes);
    // A null workout leaves empty fields and disables the whole header.
    setEnabled(W != nullptr);
    m_filling = false;
}

THeaderFields TWorkoutHeader::Fields() const
{
    THeaderFields f;
    f.Name = m_name->text();
    try {
        // The date text is parsed and floored to a whole day number; text that does not parse
        // gives no date rather than an error.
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
    // With no workout there is nothing to check, so the header passes.
    if (!m_workout)
        return true;
    const auto problem = ApplyHeader(Fields(), *m_workout);
    if (!problem)
        return true;
    Prompt::Warning(this, problem->Message);
    // The problem names the field to focus, so the user lands on the one that failed.
    switch (problem->Focus) {
    case THeaderProblem::Field::Name: m_name->setFocus(); break;
    case THeaderProblem::Field::Date: m_date->setFocus(); break;
    case THeaderProblem::Field::MET: m_met->setFocus(); break;
    }
    return false;
}

void TWorkoutHeader::Changed(const QString& what, const QString& mergeKey)
{
    // Ignores the changes made by ShowWorkout and the edits made while no workout is shown.
    if (m_filling || !m_workout)
        return;
    // Each edit reaches the workout at once, so that it can be undone; the header check still
    // reports what does not read.
    TakeHeaderEdits(Fields(), *m_workout);
    emit Modified(what, mergeKey);
}

void TWorkoutHeader::DurationEdited()
{
    const QString text = m_duration->text();
    // Blank text is taken as it is. Other text that WorkoutMinutes cannot read gives a warning and
    // keeps the focus, and neither Modified nor FiguresChanged is emitted.
    if (!text.trimmed().isEmpty() && !WorkoutMinutes(text)) {
        Prompt::Warning(this, kWorkoutDurationInvalid);
        m_duration->setFocus();
        return;
    }
    Changed(QStringLiteral("Duration"), QStringLiteral("duration"));
    emit FiguresChanged();
}

bool TWorkoutHeader::DurationLeft()
{
    // When the focus leaves the field, any text that WorkoutMinutes cannot read fails, with no
    // exception for blank text as in DurationEdited.
    if (!m_workout || WorkoutMinutes(m_duration->text()))
        return true;
    Prompt::Warning(this, kWorkoutDurationInvalid);
    m_duration->setFocus();
    return false;
}

void TWorkoutHeader::DateChanged()
{
    // A template has no date, so its changes are ignored.
    if (m_filling || !m_workout || m_workout->IsTemplate())
        return;
    const double day = DayNumber::FromDate(m_date->Date());
    // The caption is taken before the new day is stored into WDate.
    const QString caption = CurrentCaption ? CurrentCaption() : m_shownName;
    m_workout->WDate = day;
    const QString logName = WorkoutLogName(day);
    // The name follows the date only while it still equals the caption, so a log the user has
    // renamed keeps its name.
    if (caption == m_name->text()) {
        m_name->setText(logName);
        m_shownName = logName;
    }
    emit CaptionChanged(logName);
    emit LogDateChanged();
    Changed(QStringLiteral("Date"));
    emit FiguresChanged();
}

bool TWorkoutHeader::NameLeft()
{
    // Only a template needs a name when the field is left; a log passes at once.
    if (!m_workout || !m_workout->IsTemplate())
        return true;
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        Prompt::Warning(this, kTemplateNameMissing);
        m_name->setFocus();
        return false;
    }
    emit CaptionChanged(name);
    return true;
}

void TWorkoutHeader::METChosen(int index)
{
    const auto& choices = WorkoutMETChoices();
    // Indexes outside the built-in choices are ignored.
    if (index < 0 || index >= int(choices.size()))
        return;
    m_met->setText(FormatNumber(2, choices[std::size_t(index)].MET));
    Changed(QStringLiteral("MET Description"), QStringLiteral("metName"));
    emit FiguresChanged();
}

void TWorkoutHeader::PickMET()
{
    if (!m_workout)
        return;
    QString name;
    double met = 0;
    // When ChooseActivity is set it replaces the TFSelectMET dialog, and a false return cancels as
    // the dialog's rejection does.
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
    // The MET value and description are stored into the workout here as well as through Changed.
    m_workout->MET = float(met);
    m_workout->METName = name;
    Changed(QStringLiteral("MET Value"));
    emit FiguresChanged();
}

bool TWorkoutHeader::eventFilter(QObject* watched, QEvent* event)
{
    // Focus changes during a fill or while the header is hidden skip the checks. The event itself
    // is never consumed, because the base filter decides that.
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

namespace {

// How a panel's figures stand: `PerLine` captions with their values side by side, each value
// beside its caption or under it (`Under`).
struct TPanelShape {
    int PerLine;
    bool Under;
};
// Holds one shape per panel, so a single index into kShapes sets the look of all three panels.
struct TPanelsShape {
    TPanelShape Workout, Section, Energy;
};
// From the fewest lines (and widest) to the most.
constexpr std::array<TPanelsShape, 5> kShapes{{
    {{3, false}, {3, false}, {1, false}},
    {{2, false}, {2, false}, {1, false}},
    {{2, false}, {2, false}, {1, true}},
    {{3, true}, {3, true}, {1, true}},
    {{1, false}, {1, false}, {1, false}},
}};

// The shapes in order, the section heading on one line, or wrapped when even that is too wide.
struct TArrangement {
    std::size_t Shape;
    bool HeadingOnOneLine;
};
// The preference order runs from left to right. Shapes 3 and 4 are each tried with the heading on
// one line first and then wrapped, before a taller choice is tried.
constexpr std::array<TArrangement, 7> kArrangements{{
    {0, true}, {1, true}, {2, true}, {3, true}, {3, false}, {4, true}, {4, false},
}};

QGridLayout* NewPanelLayout(QGroupBox* box)
{
    // A widget can hold only one layout, so the old one is deleted first. The labels are children
    // of the box, so they survive and are re-added to the new grid.
    delete box->layout();
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(8, 4, 8, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    return grid;
}

// The pairs from line `first` on; an empty column keeps the pairs of a line apart.
void LayPairs(QGridLayout* grid, const std::vector<std::pair<QLabel*, QLabel*>>& pairs, TPanelShape shape, int first)
{
    // For example, with PerLine 2 and values beside their captions, pair 3 goes to line first + 1,
    // with its caption in column 3, its value in column 4 and column 2 kept 8 wide as a gap. With
    // PerLine 3 and values under their captions, pair 4 has its caption on line first + 2 and its
    // value on line first + 3, both in column 2.
    const int step = shape.Under ? 2 : 1;     // lines a pair takes
    const int columns = shape.Under ? 2 : 3; // columns a pair takes, the gap included
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const int line = first + step * (int(i) / shape.PerLine);
        const int column = columns * (int(i) % shape.PerLine);
        QLabel* value = pairs[i].second;
        grid->addWidget(pairs[i].first, line, column);
        if (shape.Under) {
            value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            grid->addWidget(value, line + 1, column);
        } else {
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(value, line, column + 1);
        }
        if (int(i) % shape.PerLine > 0)
            grid->setColumnMinimumWidth(column - 1, shape.Under ? 4 : 8);
    }
    // Stretches the row after the last line, so the pairs stay at the top when the box is taller.
    // For example, 6 pairs at 3 per line stretch row first + 2.
    grid->setRowStretch(first + step * ((int(pairs.size()) + shape.PerLine - 1) / shape.PerLine), 1);
}

// A value label keeps room for `room` and, since a minimum width set on a label lets a layout
// squeeze it to that width, for its present text too (FitRoom).
const char* const kRoom = "brelvaneRoom";

void KeepRoom(QLabel* value, const QString& room)
{
    // Stores the room's pixel width on the label so that FitRoom can find it later.
    value->setProperty(kRoom, value->fontMetrics().horizontalAdvance(room));
    value->setMinimumWidth(value->property(kRoom).toInt());
}

// True when the label's minimum width changed.
bool FitRoom(QLabel* value)
{
    // A label with no stored room, such as the heading, reads 0 and is left alone. Otherwise the
    // minimum width follows the larger of the room and the text: with a room of 60, a text that
    // needs 75 gives 75, and a later text of 50 goes back to 60.
    const int room = value->property(kRoom).toInt();
    const int width = std::max(room, value->sizeHint().width());
    if (room <= 0 || width == value->minimumWidth())
        return false;
    value->setMinimumWidth(width);
    return true;
}

// Gives the columns a panel's pairs span, which is the heading's span. Three pairs per line under
// their captions span 5 columns, and side by side they span 8, gaps included.
int ColumnsOf(TPanelShape shape) { return shape.Under ? 2 * shape.PerLine - 1 : 3 * shape.PerLine - 1; }

} // namespace

TWorkoutPanels::TWorkoutPanels(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("workoutPanels"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);

    // Each value keeps room for its longest usual text, so that the panels keep their size
    // while the figures change.
    m_workoutBox = new QGroupBox(QStringLiteral("Workout Data"), this);
    m_workoutBox->setObjectName(QStringLiteral("workoutData"));
    for (const auto& [caption, room] : {std::pair{"Total Volume", "000000 lbs"}, {"Total Lifts", "0000 lifts"},
                                        {"Avg. %1RM", "000%"}, {"Duration", "000 min"}, {"Total TUT", "0000 sec"},
                                        {"Density", "0000 lbs/min"}})
        AddValue(m_workoutBox, m_workoutPairs, QStringLiteral("Workout"), QString::fromLatin1(caption),
                 QString::fromLatin1(room));
    row->addWidget(m_workoutBox);

    m_sectionBox = new QGroupBox(QStringLiteral("Section Data"), this);
    m_sectionBox->setObjectName(QStringLiteral("sectionData"));
    m_heading = new QLabel(m_sectionBox);
    m_heading->setObjectName(QStringLiteral("sectionHeading"));
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);
    // A long section name wraps in a narrow window rather than widen it past the screen.
    m_heading->setWordWrap(true);
    // The heading has no kept room, so SetValue resets the cached widths whenever its text
    // changes.
    m_values.emplace_back(QStringLiteral("Section:Heading"), m_heading);
    for (const auto& [caption, room] : {std::pair{"Duration", "NOT SET"}, {"Total Lifts", "0000 lifts"},
                                        {"Total TUT", "0000 sec"}, {"Total Volume", "000000 lbs"},
                                        {"Density", "0000 lbs/min"}, {"Avg. %1RM", "000%"}})
        AddValue(m_sectionBox, m_sectionPairs, QStringLiteral("Section"), QString::fromLatin1(caption),
                 QString::fromLatin1(room));
    row->addWidget(m_sectionBox);

    m_energyBox = new QGroupBox(this);
    m_energyBox->setObjectName(QStringLiteral("energyData"));
    m_totalCaption = new QLabel(m_energyBox);
    m_additionalCaption = new QLabel(m_energyBox);
    // The energy captions stay empty until ShowEnergy sets them from the units.
    for (int i = 0; i < 2; ++i) {
        auto* value = new QLabel(m_energyBox);
        KeepRoom(value, QStringLiteral("00000 cals"));
        m_energyPairs.push_back({i == 0 ? m_totalCaption : m_additionalCaption, value});
        m_values.emplace_back(i == 0 ? QStringLiteral("Energy:Total") : QStringLiteral("Energy:Additional"), value);
    }
    row->addWidget(m_energyBox);
    row->addStretch();
    // No arrangement is measured yet, and the panels start in the last one, which takes the most
    // lines.
    m_widths.assign(kArrangements.size(), -1);
    Apply(int(kArrangements.size()) - 1);
    ShowEnergy(QString(), QString(), 0, TSummaryUnits::FromSettings());
}

void TWorkoutPanels::AddValue(QGroupBox* box, std::vector<TPair>& pairs, const QString& panel, const QString& caption,
                              const QString& room)
{
    auto* value = new QLabel(box);
    KeepRoom(value, room);
    pairs.push_back({new QLabel(caption + u':', box), value});
    // The key joins panel and caption, as in "Workout:Total Volume", which SetValue and Value use
    // to find the label.
    m_values.emplace_back(panel + u':' + caption, value);
}

void TWorkoutPanels::Apply(int arrangement)
{
    m_arrangement = arrangement;
    const auto asPairs = [](const std::vector<TPair>& pairs) {
        std::vector<std::pair<QLabel*, QLabel*>> out;
        for (const TPair& p : pairs)
            out.emplace_back(p.Caption, p.Value);
        return out;
    };
    const TArrangement& a = kArrangements[std::size_t(arrangement)];
    const TPanelsShape& shape = kShapes[a.Shape];
    // A minimum of one line's text width keeps the heading from wrapping; a minimum of 0 lets word
    // wrap take effect.
    const int oneLine = m_heading->fontMetrics().horizontalAdvance(m_heading->text()) + 2;
    m_heading->setMinimumWidth(a.HeadingOnOneLine ? oneLine : 0);
    LayPairs(NewPanelLayout(m_workoutBox), asPairs(m_workoutPairs), shape.Workout, 0);
    QGridLayout* section = NewPanelLayout(m_sectionBox);
    section->addWidget(m_heading, 0, 0, 1, ColumnsOf(shape.Section));
    LayPairs(section, asPairs(m_sectionPairs), shape.Section, 1);
    LayPairs(NewPanelLayout(m_energyBox), asPairs(m_energyPairs), shape.Energy, 0);
    for (QGroupBox* box : {m_workoutBox, m_sectionBox, m_energyBox})
        box->updateGeometry();
    // Drops the cached layout sizes so the next minimumSizeHint describes this arrangement.
    layout()->invalidate();
}

int TWorkoutPanels::MinimumWidthOf(int arrangement)
{
    int& width = m_widths[std::size_t(arrangement)];
    // Measures by applying the arrangement, summing the three boxes' minimum widths and two layout
    // spacings, and then restoring the previous arrangement. The result is cached until something
    // resets m_widths.
    if (width < 0) {
        const int was = m_arrangement;
        Apply(arrangement);
        width = 2 * layout()->spacing();
        for (QGroupBox* box : {m_workoutBox, m_sectionBox, m_energyBox})
            width += box->minimumSizeHint().width();
        Apply(was);
    }
    return width;
}

void TWorkoutPanels::Arrange()
{
    // Apply changes the layouts, which can resize the widget and call Arrange again from
    // resizeEvent, so a nested call returns at once.
    if (m_arranging)
        return;
    m_arranging = true;
    const int last = int(kArrangements.size()) - 1;
    // The last arrangement is measured first, since minimumSizeHint reads its width as the
    // narrowest.
    MinimumWidthOf(last);
    int chosen = last;
    // For example, with widths 1400 and 1100 for the first two arrangements and a panel width of
    // 1200, arrangement 1 is chosen. When none of the others fits, the last one stays.
    for (int k = 0; k < last; ++k) {
        if (MinimumWidthOf(k) <= width()) {
            chosen = k;
            break;
        }
    }
    if (chosen != m_arrangement)
        Apply(chosen);
    updateGeometry();
    m_arranging = false;
}

QSize TWorkoutPanels::minimumSizeHint() const
{
    // Narrower than the current arrangement allows: the next one takes over.
    QSize size = QWidget::minimumSizeHint();
    // Allows the width of the narrowest arrangement, so the parent can shrink the panels; the
    // resize then lets Arrange switch to a narrower one.
    const int narrowest = m_widths.back();
    if (narrowest > 0)
        size.setWidth(std::min(size.width(), narrowest));
    // As tall as the section heading wrapped at the present width needs.
    if (layout()->hasHeightForWidth())
        size.setHeight(std::max(size.height(), layout()->totalHeightForWidth(width())));
    return size;
}

QSize TWorkoutPanels::sizeHint() const
{
    QSize size = QWidget::sizeHint();
    // Keeps the preferred height at least as tall as the minimum, so a wrapped heading keeps its
    // lines.
    size.setHeight(std::max(size.height(), minimumSizeHint().height()));
    return size;
}

void TWorkoutPanels::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Arrange();
}

void TWorkoutPanels::SetValue(const QString& key, const QString& text)
{
    for (auto& [k, label] : m_values) {
        // Only a text that changes is set. Every entry with the key is updated, not just the
        // first.
        if (k == key && label->text() != text) {
            label->setText(text);
            // The values keep room for their usual texts; a heading, or a value past its
            // room, may need another arrangement.
            if (label == m_heading || FitRoom(label))
                std::fill(m_widths.begin(), m_widths.end(), -1);
        }
    }
}

QString TWorkoutPanels::Value(const QString& key) const
{
    // Returns the first label with the key.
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
    // The section texts may have changed widths, so the arrangement may need to be chosen again.
    Refit();
}

void TWorkoutPanels::Refit()
{
    // Works only when a text change has reset the cached widths. A hidden panel is arranged later
    // by resizeEvent.
    if (m_widths.back() < 0 && isVisible())
        Arrange();
}

void TWorkoutPanels::ShowEnergy(const QString& metText, const QString& durationText, double rmr, const TSummaryUnits& U)
{
    // A change of units also resets every cached width, because the captions change.
    if (m_energyBox->title() != U.PanelCaption()) {
        // Calories or kilojoules: captions of another width.
        m_energyBox->setTitle(U.PanelCaption());
        m_totalCaption->setText(U.TotalCaption() + u':');
        m_additionalCaption->setText(U.AdditionalCaption() + u':');
        std::fill(m_widths.begin(), m_widths.end(), -1);
    }
    const TEnergyFigures e = WorkoutEnergy(metText, durationText, rmr, U);
    SetValue(QStringLiteral("Energy:Total"), e.TotalText);
    SetValue(QStringLiteral("Energy:Additional"), e.AdditionalText);
    Refit();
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
