/*
 * Lays out the day status view: a user name line, an error line and a grid of five framed panels,
 * with the plan across the top, balance beside composition, and weight beside activity. The
 * constructor creates every label once. Show then only sets texts, marks, colours and visibility,
 * so each new day reuses the same widgets. CalendarChange fetches the chosen day's figures through
 * the free function ::CalendarChange. If that throws, it shows an error line in place of the
 * panels; otherwise it may ask whether to open the weight log. TPanelHeader switches each header
 * between one and two lines as its width or date text changes, and KeepRoom holds the space of
 * hidden lines so the layout does not jump.
 */
#include "DailyStatusPanels.h"

#include "ActivityGauge.h"
#include "nutrition/ui/GoalMarks.h"
#include "shell/ui/Prompt.h"
#include "storage/DayNumber.h"
#include "storage/Exceptions.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Colour of the target figure: red when the plan's target is below zero, blue otherwise (chosen in
// Show).
const QColor kTargetRed(0xC6, 0x28, 0x28);
const QColor kTargetBlue(0x15, 0x65, 0xC0);

// Each rule matches either a dynamic property set in this file (statusPanel, panelHeader, caption,
// panelDate) or the statusError object name, so renaming either side silently drops that styling.
const QString kStyle = QStringLiteral(
    "QFrame[statusPanel=\"true\"] { background: #fbfcfe; border: 1px solid #b4c2d0; border-radius: 6px; }"
    "QWidget[panelHeader=\"true\"] { background: #dfe8f2; border: none; border-bottom: 1px solid #c5d2df;"
    " border-top-left-radius: 6px; border-top-right-radius: 6px; }"
    "QLabel { background: transparent; border: none; }"
    "QLabel[caption=\"true\"] { color: #3d4b59; }"
    "QLabel[panelDate=\"true\"] { color: #4f5d6b; }"
    "QLabel#statusError { color: #b71c1c; }");

// Keeps a line's room when it is hidden, so the panels do not jump from day to day.
void KeepRoom(QWidget* widget)
{
    // With retainSizeWhenHidden the layout keeps the widget's slot while it is hidden, instead of
    // closing the gap.
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

// scale multiplies the point size, so 1.5 on a 10 pt font gives 15 pt; the default 1 leaves the
// size untouched and only sets bold.
void SetBold(QLabel* label, double scale = 1)
{
    QFont font = label->font();
    font.setBold(true);
    if (scale != 1)
        font.setPointSizeF(font.pointSizeF() * scale);
    label->setFont(font);
}

// Empty text hides the label; for labels given KeepRoom, the space stays reserved.
void SetShown(QLabel* label, const QString& text)
{
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

// A panel's header strip: the title on the left and the day on the right, or the day under the
// title when the panel is too narrow for both on one line, so that neither is ever cut.
class TPanelHeader : public QWidget {
public:
    TPanelHeader(QLabel* title, QLabel* date, QWidget* parent)
        : QWidget(parent), m_title(title), m_date(date), m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this))
    {
        setProperty("panelHeader", true);
        // A plain QWidget subclass paints a style-sheet background only with WA_StyledBackground,
        // which the panelHeader rule depends on.
        setAttribute(Qt::WA_StyledBackground);
        // Never taller than its lines: a taller neighbour's room goes below the panel's body.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        m_layout->setContentsMargins(8, 3, 8, 3);
        m_layout->setSpacing(2);
        SetBold(title);
        // The title takes the room left over, so the day sits at the right end on one line and
        // right under the title on two.
        m_layout->addWidget(title, 1);
        if (date) {
            date->setProperty("panelDate", true);
            m_layout->addWidget(date);
        }
    }

protected:
    // Re-checks the direction after every resize, since the width decides between one line and
    // two.
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        Arrange();
    }
    // A new day's text asks for a new layout: the room it needs may have changed.
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            Arrange();
        return QWidget::event(event);
    }

private:
    // Example: with margins 8 and 8, a title hint of 120 and a date hint of 80, needed is 8 + 8 +
    // 120 + 12 + 80 = 228. The header stays on one line at width 228 and stacks at 227. An empty
    // date adds nothing, so a lone title never stacks because of it.
    void Arrange()
    {
        // Extra room demanded between title and day before they may share a line; it is wider than
        // the layout's own spacing of 2.
        constexpr int kGap = 12;
        const QMargins margins = m_layout->contentsMargins();
        int needed = margins.left() + margins.right() + m_title->sizeHint().width();
        if (m_date && !m_date->text().isEmpty())
            needed += kGap + m_date->sizeHint().width();
        const auto direction = needed <= width() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        // The direction is set only when it actually changes, so resizes and layout requests that
        // need no switch do not redo the layout.
        if (m_layout->direction() != direction)
            m_layout->setDirection(direction);
    }

    QLabel* m_title;
    QLabel* m_date;
    QBoxLayout* m_layout;
};

// A panel: a frame with its header strip above its body.
QFrame* NewPanel(const QString& name, QLabel* title, QLabel* date, QLayout* body)
{
    // Made without a parent; adding it to the grid in the constructor gives it one.
    auto* panel = new QFrame;
    panel->setObjectName(name);
    panel->setProperty("statusPanel", true);
    auto* layout = new QVBoxLayout(panel);
    // The one-pixel margin keeps the header strip inside the frame's 1 px border.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(new TPanelHeader(title, date, panel));
    body->setContentsMargins(8, 4, 8, 5);
    layout->addLayout(body);
    // When a neighbour in the same grid row is taller, the extra height collects below the body
    // rather than spreading out its lines.
    layout->addStretch();
    return panel;
}

QGridLayout* NewGrid()
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(2);
    return grid;
}

} // namespace

TDailyStatusPanels::TDailyStatusPanels(QWidget* parent) : TDayPanel(parent)
{
    setObjectName(QStringLiteral("dailyStatusPanels"));
    setStyleSheet(kStyle);
    m_userName = NewLabel(QStringLiteral("userName"));
    SetBold(m_userName, 1.3);
    m_error = NewLabel(QStringLiteral("statusError"));
    m_error->setWordWrap(true);
    // Hidden until CalendarChange fails to get a day's figures; Show hides it again.
    m_error->hide();

    m_panels = new QWidget(this);
    auto* grid = new QGridLayout(m_panels);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(6);
    // The plan panel spans both columns of row 0; the other four panels share rows 1 and 2.
    grid->addWidget(BuildPlanPanel(), 0, 0, 1, 2);
    grid->addWidget(BuildBalancePanel(), 1, 0);
    grid->addWidget(BuildCompositionPanel(), 1, 1);
    grid->addWidget(BuildWeightPanel(), 2, 0);
    grid->addWidget(BuildActivityPanel(), 2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // The room left over goes below the panels, inside the grid: a stretch after it would take
    // room the grid needs once its wrapped lines are laid out at the window's width.
    grid->setRowStretch(3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(m_userName);
    layout->addWidget(m_error);
    layout->addWidget(m_panels, 1);
}

// Labels are parented to this view first; adding them to a layout moves them to that layout's
// widget.
QLabel* TDailyStatusPanels::NewLabel(const QString& name, Qt::Alignment alignment)
{
    auto* label = new QLabel(this);
    label->setObjectName(name);
    label->setAlignment(alignment);
    return label;
}

// Captions go in column 0 and values, right-aligned, in column 1; a name such as "eaten" gives
// object names "eatenCaption" and "eatenValue".
TDailyStatusPanels::TLine TDailyStatusPanels::AddLine(QGridLayout* grid, int row, const QString& name)
{
    TLine line{NewLabel(name + QStringLiteral("Caption")),
               NewLabel(name + QStringLiteral("Value"), Qt::AlignRight | Qt::AlignVCenter)};
    line.Caption->setProperty("caption", true);
    // In a small window a long caption takes a second line rather than being cut.
    line.Caption->setWordWrap(true);
    grid->addWidget(line.Caption, row, 0);
    grid->addWidget(line.Value, row, 1);
    return line;
}

TDailyStatusPanels::TMarkedLine TDailyStatusPanels::NewMarkedLine(const QString& name)
{
    TMarkedLine line{NewLabel(name + QStringLiteral("Mark")), NewLabel(name)};
    // The mark box is two pixels larger than the font height, which is also the side of the pixmap
    // ShowMark draws into it.
    line.Mark->setFixedSize(fontMetrics().height() + 2, fontMetrics().height() + 2);
    // The plan's two columns share the panel's width: in a small window a goal takes two lines.
    line.Text->setWordWrap(true);
    KeepRoom(line.Mark);
    KeepRoom(line.Text);
    return line;
}

QWidget* TDailyStatusPanels::BuildPlanPanel()
{
    m_planTitle = NewLabel(QStringLiteral("planTitle"));
    m_planSubtitle = NewLabel(QStringLiteral("planSubtitle"), Qt::AlignRight | Qt::AlignVCenter);

    // The diet composition goals on the left, the day's target balance on the right.
    auto* goals = NewGrid();
    // One row is built for each slot in m_goals; Show hides the slots that the day's plan does not
    // fill.
    for (std::size_t i = 0; i < m_goals.size(); ++i) {
        m_goals[i] = NewMarkedLine(QStringLiteral("planGoal%1").arg(i + 1));
        goals->addWidget(m_goals[i].Mark, int(i), 0);
        goals->addWidget(m_goals[i].Text, int(i), 1);
    }
    // An empty plan would read as a fault; say that no goals apply.
    m_noGoals = NewLabel(QStringLiteral("planNoGoals"));
    m_noGoals->setText(QStringLiteral("No diet composition goals apply to this day."));
    m_noGoals->setProperty("caption", true);
    // The note shares cell (0, 0) with the first goal row; Show shows it only when the plan has no
    // goals, and then that goal row is hidden, so the two never overlap.
    goals->addWidget(m_noGoals, 0, 0, 1, 2);
    goals->setColumnStretch(1, 1);
    goals->setHorizontalSpacing(6);

    m_targetCaption = NewLabel(QStringLiteral("targetCaption"));
    m_targetFigure = NewLabel(QStringLiteral("targetFigure"));
    SetBold(m_targetFigure, 1.5);
    m_targetAdvice = NewMarkedLine(QStringLiteral("targetAdvice"));
    m_targetCaption->setWordWrap(true);
    KeepRoom(m_targetCaption);
    KeepRoom(m_targetFigure);
    auto* target = NewGrid();
    target->setHorizontalSpacing(6);
    target->addWidget(m_targetCaption, 0, 0, 1, 2);
    target->addWidget(m_targetFigure, 1, 0, 1, 2);
    target->addWidget(m_targetAdvice.Mark, 2, 0);
    target->addWidget(m_targetAdvice.Text, 2, 1);
    target->setColumnStretch(1, 1);

    auto* body = new QHBoxLayout;
    body->setSpacing(16);
    body->addLayout(goals, 1);
    // The goals column takes all spare width, while the target column keeps only its size hint.
    body->addLayout(target, 0);
    return NewPanel(QStringLiteral("planPanel"), m_planTitle, m_planSubtitle, body);
}

QWidget* TDailyStatusPanels::BuildBalancePanel()
{
    m_balanceTitle = NewLabel(QStringLiteral("balanceTitle"));
    m_balanceDate = NewLabel(QStringLiteral("balanceDate"));
    auto* grid = NewGrid();
    m_eaten = AddLine(grid, 0, QStringLiteral("eaten"));
    m_thermicEffect = AddLine(grid, 1, QStringLiteral("thermicEffect"));
    m_restingRate = AddLine(grid, 2, QStringLiteral("restingRate"));
    m_dailyActivity = AddLine(grid, 3, QStringLiteral("dailyActivity"));
    m_exercise = AddLine(grid, 4, QStringLiteral("exercise"));
    m_totalExpenditure = AddLine(grid, 5, QStringLiteral("totalExpenditure"));
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(QStringLiteral("color: #c5d2df;"));
    // The rule spans three columns so it also runs under the balance unit in column 2.
    grid->addWidget(rule, 6, 0, 1, 3);
    m_balance = AddLine(grid, 7, QStringLiteral("balance"));
    m_balanceUnit = NewLabel(QStringLiteral("balanceUnit"));
    KeepRoom(m_balanceUnit);
    // Only the balance row has a third column; its unit keeps its room when SetShown hides it.
    grid->addWidget(m_balanceUnit, 7, 2);
    SetBold(m_balance.Caption);
    SetBold(m_balance.Value);
    SetBold(m_balanceUnit);
    grid->setColumnStretch(0, 1);
    return NewPanel(QStringLiteral("balancePanel"), m_balanceTitle, m_balanceDate, grid);
}

QWidget* TDailyStatusPanels::BuildCompositionPanel()
{
    m_compositionTitle = NewLabel(QStringLiteral("compositionTitle"));
    m_compositionDate = NewLabel(QStringLiteral("compositionDate"));
    auto* grid = NewGrid();
    // The loop reads names[i] for each entry of m_composition, matching rows to these names in
    // order.
    const char* const names[] = {"protein", "fats", "carbs", "fiber"};
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    for (std::size_t i = 0; i < m_composition.size(); ++i) {
        const QString name = QString::fromLatin1(names[i]);
        TCompositionLabels& row = m_composition[i];
        row.Caption = NewLabel(name + QStringLiteral("Caption"));
        row.Caption->setProperty("caption", true);
        row.Grams = NewLabel(name + QStringLiteral("Grams"), right);
        row.Percent = NewLabel(name + QStringLiteral("Percent"), right);
        row.PerWeight = NewLabel(name + QStringLiteral("PerWeight"), right);
        grid->addWidget(row.Caption, int(i), 0);
        grid->addWidget(row.Grams, int(i), 1);
        grid->addWidget(row.Percent, int(i), 2);
        grid->addWidget(row.PerWeight, int(i), 3);
    }
    grid->setColumnStretch(0, 1);
    return NewPanel(QStringLiteral("compositionPanel"), m_compositionTitle, m_compositionDate, grid);
}

QWidget* TDailyStatusPanels::BuildWeightPanel()
{
    m_weightTitle = NewLabel(QStringLiteral("weightTitle"));
    m_weightDate = NewLabel(QStringLiteral("weightDate"));
    auto* grid = NewGrid();
    m_lastWeighIn = AddLine(grid, 0, QStringLiteral("lastWeighIn"));
    m_projected = AddLine(grid, 1, QStringLiteral("projected"));
    m_target = AddLine(grid, 2, QStringLiteral("targetWeight"));
    m_targetDate = AddLine(grid, 3, QStringLiteral("targetDate"));
    m_remaining = AddLine(grid, 4, QStringLiteral("remaining"));
    SetBold(m_projected.Value);
    grid->setColumnStretch(0, 1);
    return NewPanel(QStringLiteral("weightPanel"), m_weightTitle, m_weightDate, grid);
}

QWidget* TDailyStatusPanels::BuildActivityPanel()
{
    m_activityTitle = NewLabel(QStringLiteral("activityTitle"));
    m_activityDate = NewLabel(QStringLiteral("activityDate"));
    m_zone = NewLabel(QStringLiteral("activityZone"));
    SetBold(m_zone);
    m_gauge = new TActivityGauge(this);
    m_gauge->setObjectName(QStringLiteral("activityGauge"));
    m_inactiveCaption = NewLabel(QStringLiteral("inactiveZoneCaption"));
    m_activeCaption = NewLabel(QStringLiteral("activeZoneCaption"), Qt::AlignRight | Qt::AlignVCenter);
    m_inactiveCaption->setProperty("caption", true);
    m_activeCaption->setProperty("caption", true);
    m_zoneLine = NewLabel(QStringLiteral("zoneLine"));
    m_burnLine = NewLabel(QStringLiteral("burnLine"));
    KeepRoom(m_zoneLine);
    KeepRoom(m_burnLine);

    auto* body = new QVBoxLayout;
    body->setSpacing(2);
    body->addWidget(m_zone);
    body->addWidget(m_gauge);
    auto* ends = new QHBoxLayout;
    ends->addWidget(m_inactiveCaption);
    ends->addStretch();
    ends->addWidget(m_activeCaption);
    body->addLayout(ends);
    body->addWidget(m_zoneLine);
    body->addWidget(m_burnLine);
    return NewPanel(QStringLiteral("activityPanel"), m_activityTitle, m_activityDate, body);
}

void TDailyStatusPanels::ShowMark(QLabel* mark, TGoalMark value)
{
    const int side = fontMetrics().height();
    // The pixmap is drawn at the screen's device pixel ratio so the mark stays sharp on scaled
    // displays; the mark value is also stored as the label's "mark" property.
    mark->setPixmap(GoalMarkPixmap(value, side, devicePixelRatioF()));
    mark->setToolTip(GoalMarkText(value));
    mark->setProperty("mark", int(value));
}

void TDailyStatusPanels::Show(const TStatusPanels& panels)
{
    // This undoes the state left by a failed CalendarChange, so panels come back once a day loads.
    m_error->hide();
    m_panels->show();
    m_userName->setText(panels.UserName);

    const TNutritionPlanPanel& plan = panels.Plan;
    m_planTitle->setText(plan.Title);
    m_planSubtitle->setText(plan.Subtitle);
    // Slots beyond the plan's goals get empty text and are hidden, while NewMarkedLine's KeepRoom
    // keeps their space; goals beyond the number of slots are not shown.
    for (std::size_t i = 0; i < m_goals.size(); ++i) {
        const bool used = i < plan.Goals.size();
        m_goals[i].Text->setText(used ? plan.Goals[i].Text : QString());
        if (used)
            ShowMark(m_goals[i].Mark, plan.Goals[i].Mark);
        m_goals[i].Mark->setVisible(used);
        m_goals[i].Text->setVisible(used);
    }
    m_noGoals->setVisible(plan.Goals.empty());
    m_targetCaption->setText(plan.TargetCaption);
    m_targetFigure->setText(plan.TargetFigure);
    QPalette figurePalette = m_targetFigure->palette();
    figurePalette.setColor(QPalette::WindowText, plan.TargetBelowZero ? kTargetRed : kTargetBlue);
    m_targetFigure->setPalette(figurePalette);
    m_targetAdvice.Text->setText(plan.TargetAdvice);
    // The advice mark is always redrawn, even when TargetShown is about to hide it.
    ShowMark(m_targetAdvice.Mark, plan.TargetMark);
    for (QWidget* part : {static_cast<QWidget*>(m_targetCaption), static_cast<QWidget*>(m_targetFigure),
                          static_cast<QWidget*>(m_targetAdvice.Text), static_cast<QWidget*>(m_targetAdvice.Mark)})
        part->setVisible(plan.TargetShown);

    const TBalancePanel& balance = panels.Balance;
    m_balanceTitle->setText(balance.Title);
    m_balanceDate->setText(balance.DateText);
    // Pairs each balance and weight line with its text so that one loop fills both panels.
    const std::pair<TLine*, const TStatusLine*> lines[] = {
        {&m_eaten, &balance.Eaten},
        {&m_thermicEffect, &balance.ThermicEffect},
        {&m_restingRate, &balance.RestingRate},
        {&m_dailyActivity, &balance.DailyActivity},
        {&m_exercise, &balance.Exercise},
        {&m_totalExpenditure, &balance.TotalExpenditure},
        {&m_balance, &balance.Balance},
        {&m_lastWeighIn, &panels.Weight.LastWeighIn},
        {&m_projected, &panels.Weight.Projected},
        {&m_target, &panels.Weight.Target},
        {&m_targetDate, &panels.Weight.TargetDate},
        {&m_remaining, &panels.Weight.Remaining},
    };
    for (const auto& [line, text] : lines) {
        line->Caption->setText(text->Caption);
        line->Value->setText(text->Value);
    }
    SetShown(m_balanceUnit, balance.BalanceUnit);

    m_compositionTitle->setText(panels.Composition.Title);
    m_compositionDate->setText(panels.Composition.DateText);
    // Reads Rows[i] for each composition row on screen, so the day's Rows must have at least as
    // many entries.
    for (std::size_t i = 0; i < m_composition.size(); ++i) {
        const TCompositionRow& row = panels.Composition.Rows[i];
        m_composition[i].Caption->setText(row.Caption);
        m_composition[i].Grams->setText(row.Grams);
        m_composition[i].Percent->setText(row.Percent);
        m_composition[i].PerWeight->setText(row.PerWeight);
    }

    m_weightTitle->setText(panels.Weight.Title);
    m_weightDate->setText(panels.Weight.DateText);

    const TActivityProfilePanel& activity = panels.Activity;
    m_activityTitle->setText(activity.Title);
    m_activityDate->setText(activity.DateText);
    m_zone->setText(activity.Zone);
    m_inactiveCaption->setText(activity.InactiveCaption);
    m_activeCaption->setText(activity.ActiveCaption);
    m_gauge->SetPosition(activity.GaugePosition);
    SetShown(m_zoneLine, activity.ZoneLine);
    SetShown(m_burnLine, activity.BurnLine);
}

void TDailyStatusPanels::CalendarChange(const QDate& day)
{
    try {
        // The qualified ::CalendarChange calls the free function that builds the day's figures,
        // not this method.
        Show(::CalendarChange(DayNumber::FromDate(day)));
    } catch (const EBrelvaneError& e) {
        // The panels are hidden but the user name keeps its previous text; returning here skips
        // the weigh-in question.
        m_panels->hide();
        m_error->setText(QStringLiteral("The figures of this day cannot be shown: %1").arg(e.Message()));
        m_error->show();
        return;
    }
    // The weigh-in question is reached only after the day has been shown without error.
    if (!TakeWeighInPrompt())
        return;
    if (Prompt::Question(this, WeighInQuestion) != Prompt::Answer::Yes)
        return;
    // The main window opens the weight log on its selected day and refreshes after it.
    if (auto* weightLog = window()->findChild<QAction*>(QStringLiteral("WeightLogAction")))
        weightLog->trigger();
}
