/*
 * Sets a weight goal: three radio buttons give losing, maintaining or gaining, two fields give the
 * target weight and day, and the energy model turns them into a plan text and an arrow chart. The
 * constructor builds the layout and then either restores the stored goal and calculates at once,
 * or starts from maintaining. m_opening is true only during that, so only later calculations warn
 * about a target day that is not in the future. Leaving the weight field, watched through the
 * application's focus changes, picks losing or gaining. Calculate and Adopt check the day and the
 * weight in the same order, and Adopt stores the goal and closes.
 */
#include "WGForm.h"

#include "energy/EnergyModel.h"
#include "energy/WeightGoalChart.h"
#include "energy/WeightStat.h"
#include "shell/UsersData.h"
#include "shell/ui/DialogButtonRow.h"
#include "shell/ui/MyDate.h"
#include "shell/ui/Prompt.h"
#include "shell/ui/ScreenParts.h"
#include "shell/ui/WeightEdit.h"
#include "shell/ui/chart/ChartView.h"
#include "storage/DayNumber.h"
#include "storage/Exceptions.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr double kMinWeight = 30;
constexpr double kMaxWeight = 600;
// The target day offered when no stored day applies; with today's day number at 45000, the field
// shows day 45100.
constexpr int kDefaultTargetDays = 100;

const QString kFutureDateWarning = QStringLiteral("Please, select a target date in the future");

// Throws instead of returning null, so Calculate can read the user's name without a check.
const TUser& User()
{
    const TUser* user = CurrentUser();
    if (!user)
        throw EInternalError(QStringLiteral("Weight goals: nobody is logged in"));
    return *user;
}

} // namespace

TWGForm::TWGForm(QWidget* parent)
    : QDialog(parent),
      m_currentWeight(CurrentProjectedWeight()),
      m_goal(new QButtonGroup(this)),
      m_targetWeightEdit(new TWeightEdit(this)),
      m_targetDateEdit(new TMyDate(this)),
      m_planText(new QPlainTextEdit(this)),
      m_goalChart(new TChartView(this))
{
    setObjectName(QStringLiteral("weightGoalForm"));
    setWindowTitle(QStringLiteral("Setting Weight Goals"));

    auto* goalBox = new QGroupBox(QStringLiteral("Goal"), this);
    auto* goalLayout = new QVBoxLayout(goalBox);
    const struct {
        const char* Text;
        const char* Name;
        int Goal;
    } goals[] = {{"Lose weight", "loseRadio", TWeightGoalStat::LoseWeight},
                 {"Maintain weight", "maintainRadio", TWeightGoalStat::MaintainWeight},
                 {"Gain weight", "gainRadio", TWeightGoalStat::GainWeight}};
    for (const auto& goal : goals) {
        auto* radio = new QRadioButton(QString::fromLatin1(goal.Text), goalBox);
        radio->setObjectName(QString::fromLatin1(goal.Name));
        m_goal->addButton(radio, goal.Goal);
        goalLayout->addWidget(radio);
    }
    // idToggled fires for the button that is unchecked as well as for the one that is checked;
    // reacting only to the checked one runs SelectGoal once per change, with Goal() already giving
    // the new id.
    connect(m_goal, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            SelectGoal(Goal());
    });

    m_targetWeightEdit->setObjectName(QStringLiteral("targetWeightEdit"));
    m_targetWeightEdit->SetMinWeight(kMinWeight);
    m_targetWeightEdit->SetMaxWeight(kMaxWeight);
    // -1 is the field's "no weight" value, and every check below tests for it.
    m_targetWeightEdit->SetWeight(-1);
    // Runs once the field has read what was typed on the way out.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
        // The goal follows the weight only when focus leaves the field's inner edit and that edit
        // holds a weight; an empty field leaves the radio buttons as they are.
        if (old == m_targetWeightEdit->Edit() && m_targetWeightEdit->Weight() != -1)
            TargetWeightLeft();
    });
    m_targetDateEdit->setObjectName(QStringLiteral("targetDateEdit"));
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Target weight:"), m_targetWeightEdit);
    fields->addRow(QStringLiteral("Target date:"), m_targetDateEdit);

    QPushButton* calculate =
        MakeButton(QStringLiteral("Calculate Diet Parameters"), QStringLiteral("calculateButton"), this);
    QPushButton* adopt = MakeButton(QStringLiteral("Adopt Weight Goals"), QStringLiteral("adoptButton"), this);
    connect(calculate, &QPushButton::clicked, this, &TWGForm::Calculate);
    connect(adopt, &QPushButton::clicked, this, &TWGForm::Adopt);
    auto* actions = new QHBoxLayout;
    actions->addWidget(calculate);
    actions->addWidget(adopt);

    m_planText->setObjectName(QStringLiteral("planText"));
    m_planText->setReadOnly(true);
    auto* planBox = new QGroupBox(QStringLiteral("Diet Description"), this);
    auto* planLayout = new QVBoxLayout(planBox);
    planLayout->addWidget(m_planText);

    m_goalChart->setObjectName(QStringLiteral("goalChart"));
    m_goalChart->setMinimumSize(380, 300);

    auto* left = new QVBoxLayout;
    left->addWidget(goalBox);
    left->addLayout(fields);
    left->addLayout(actions);
    left->addWidget(planBox, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 4);
    body->addWidget(m_goalChart, 5);

    const TDialogButtonRow buttons = MakeDialogButtonRow(this, QString(), nullptr);
    // Keeps Cancel and Help from becoming the default button when they take focus, so Enter does
    // not trigger them.
    for (QPushButton* button : {buttons.Cancel, buttons.Help})
        button->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buttons.Box);
    resize(780, 580);

    const double today = DayNumber::Today();
    const TWeightGoalStat* goal = CurrentWeightGoal();
    // A stored goal is restored only when its value is one of the three radio ids (button() would
    // give null otherwise), it is active, and its target weight is not reached yet.
    if (goal && goal->WeightGoal >= TWeightGoalStat::LoseWeight && goal->WeightGoal <= TWeightGoalStat::GainWeight
        && goal->GoalActive() && !goal->TargetReached(m_currentWeight)) {
        m_goal->button(goal->WeightGoal)->setChecked(true);
        double shownDay = today + kDefaultTargetDays;
        if (goal->TargetDate != 0) {
            // A stored day equal to today is shown as tomorrow, because FutureTargetDay refuses
            // today. A zero day means none was stored, so the default day stays and the weight
            // field stays empty.
            shownDay = goal->TargetDate == today ? today + 1 : goal->TargetDate;
            m_targetWeightEdit->SetWeight(goal->TargetWeight);
        }
        m_targetDateEdit->SetDate(DayNumber::ToDate(shownDay));
        // m_opening is still true here, so FutureTargetDay stays quiet during this first
        // calculation.
        Calculate();
    } else {
        // No goal, or its weight is reached: the screen starts from maintaining until a new one.
        m_goal->button(TWeightGoalStat::MaintainWeight)->setChecked(true);
        m_targetDateEdit->SetDate(DayNumber::ToDate(today + kDefaultTargetDays));
        m_goalChart->SetData(WeightGoalChart(QStringLiteral("Bodyweight"), m_currentWeight, MaintainArrowEnd(),
                                         m_currentWeight));
    }
    m_opening = false;
}

// Ends the focus watch before QObject's destructor deletes the children; see m_focusWatch.
TWGForm::~TWGForm() { disconnect(m_focusWatch); }

int TWGForm::Goal() const { return m_goal->checkedId(); }

void TWGForm::SelectGoal(int goal)
{
    // Maintaining has no target, so both fields are disabled. Their contents are kept and come
    // back when losing or gaining is chosen again.
    const bool targeted = goal != TWeightGoalStat::MaintainWeight;
    m_targetWeightEdit->setEnabled(targeted);
    m_targetDateEdit->setEnabled(targeted);
}

// Example with a current weight of 80: typing 85 checks gaining, typing 75 or 80 checks losing.
// Checking a radio fires idToggled, which enables the fields. When no weight is read, an empty
// text still counts as accepted.
bool TWGForm::TargetWeightLeft()
{
    m_targetWeightEdit->CheckWeight(m_targetWeightEdit);
    const double weight = m_targetWeightEdit->Weight();
    if (weight == -1)
        return m_targetWeightEdit->Text().trimmed().isEmpty();
    m_goal->button(weight > m_currentWeight ? TWeightGoalStat::GainWeight : TWeightGoalStat::LoseWeight)
        ->setChecked(true);
    return true;
}

// Today's date gives a day equal to today and is refused, so 0 can serve as "no day" for both
// callers.
double TWGForm::FutureTargetDay(bool quiet)
{
    const double day = DayNumber::FromDate(m_targetDateEdit->Date());
    const double today = DayNumber::Today();
    if (day > today)
        return day;
    if (!quiet) {
        Prompt::Warning(this, kFutureDateWarning);
        m_targetDateEdit->SetDate(DayNumber::ToDate(today + 1));
        m_targetDateEdit->setFocus();
    }
    return 0;
}

bool TWGForm::TargetSuitsGoal(double targetWeight)
{
    const QString refusal = TargetWeightRefusal(Goal(), m_currentWeight, targetWeight);
    if (refusal.isEmpty())
        return true;
    Prompt::Warning(this, refusal);
    m_targetWeightEdit->Edit()->setFocus();
    return false;
}

// Maintaining shows the balancing plan without reading the fields. Otherwise the steps run in this
// order: the weight text is read first, which may switch between losing and gaining; then the day
// is checked; then the weight is checked against the goal.
void TWGForm::Calculate()
{
    if (Goal() != TWeightGoalStat::MaintainWeight && !TargetWeightLeft())
        return;
    const int energyPerKg = PlanEnergyPerKg(m_currentWeight);
    const double balancingIntake = BalancingIntake(m_currentWeight);
    const QString& name = User().UName;
    if (Goal() == TWeightGoalStat::MaintainWeight) {
        ShowPlan(MaintainPlan(name, m_currentWeight, balancingIntake), MaintainArrowEnd(), m_currentWeight);
        return;
    }
    // While opening the stored goal's day always lies ahead; nothing to warn about then.
    const double targetDay = FutureTargetDay(m_opening);
    if (targetDay == 0)
        return;
    // An empty field gives -1 and ends the calculation with no warning from here.
    m_targetWeightEdit->CheckWeight(nullptr);
    const double targetWeight = m_targetWeightEdit->Weight();
    if (targetWeight == -1 || !TargetSuitsGoal(targetWeight))
        return;
    ShowPlan(ChangePlan(Goal(), name, m_currentWeight, targetWeight, targetDay, energyPerKg, balancingIntake),
             targetDay, targetWeight);
}

void TWGForm::ShowPlan(const TWeightPlan& plan, double endDay, double endWeight)
{
    // Kept for Plan(). The plan text's CRLF line ends become LF in the text box, and the chart
    // runs from the current weight to (endDay, endWeight).
    m_plan = plan;
    QString shown = plan.Text;
    m_planText->setPlainText(shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_goalChart->SetData(WeightGoalChart(plan.ChartTitle, m_currentWeight, endDay, endWeight));
}

void TWGForm::Adopt()
{
    // Needs no earlier Calculate because it checks everything again. Maintaining stores 0 for both
    // the day and the weight.
    const int goal = Goal();
    double targetDay = 0;
    double targetWeight = 0;
    if (goal != TWeightGoalStat::MaintainWeight) {
        targetDay = FutureTargetDay(false);
        if (targetDay == 0)
            return;
        m_targetWeightEdit->CheckWeight(nullptr);
        targetWeight = m_targetWeightEdit->Weight();
        if (targetWeight == -1 || !TargetSuitsGoal(targetWeight))
            return;
    }
    AdoptWeightGoal(goal, targetWeight, targetDay);
    // Reached only after AdoptWeightGoal returns; an exception from it leaves the dialog open.
    accept();
}
