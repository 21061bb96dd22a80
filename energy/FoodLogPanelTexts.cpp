/*
 * Fills the food log screen's balance, composition and plan texts for one logging target. A
 * builder finds the day's energy record once, evaluates it with the document's nutrients as
 * intake, and restores the stored values. Then three methods each fill their own panel from those
 * shared results. Energies are shown in kilocalories or kilojoules, and grams per bodyweight in
 * kilograms or pounds, following the configuration.
 */
#include "energy/FoodLogPanelTexts.h"

#include "energy/CalorieStat.h"
#include "energy/EnergyModel.h"
#include "energy/EnergyQueries.h"
#include "energy/EnergyRecords.h"
#include "energy/WeightStat.h"
#include "shell/Configurator.h"
#include "shell/DateText.h"
#include "shell/NumberText.h"
#include "storage/DayNumber.h"

#include <cmath>

namespace {

constexpr double kKilojoulesPerKcal = 4.184;
constexpr double kPoundsPerKg = 2.2;
constexpr int kMenuDateLength = 16;
constexpr int kMenuHeadingLength = 22;
constexpr std::size_t kMaxGoalLines = 3;
// A what-if balance this close to the target is on target.
constexpr double kTargetTolerance = 80;

// The record's energy balance with the document as the day's intake. The stored values are
// swapped back in afterwards; an activity factor the model fills in on demand is filled
// first, with the stored values, so that nothing is saved with the document's.
struct TWhatIf {
    // Stays -1 when the day has no record; Usable keeps it from being shown.
    double TDEE = -1;
    double Balance = 0;
};

TWhatIf EvaluateWithDocument(TCalStat& record, const TDietComp& comp)
{
    record.GetTDEE();
    // Stored order is E, P, F, C, A; the restore below reads the same indices.
    const double stored[] = {record.E, record.P, record.F, record.C, record.A};
    record.E = comp.Calories;
    record.P = comp.P;
    record.F = comp.F;
    record.C = comp.C;
    record.A = comp.A;
    TWhatIf result;
    result.TDEE = record.GetTDEE();
    result.Balance = record.GetCalBalance();
    record.E = stored[0];
    record.P = stored[1];
    record.F = stored[2];
    record.C = stored[3];
    record.A = stored[4];
    return result;
}

class TPanelBuilder {
public:
    // m_eaten copies m_comp.Calories, which works only because m_comp is declared before m_eaten;
    // reordering the fields would read an unset value.
    TPanelBuilder(const TDaysMeals& target, TFoodLogPanelTexts& texts)
        : m_target(target), m_texts(texts), m_kj(AppConfigurator().EnergySystem() == eKJ),
          m_log(target.ForDate != 0), m_comp(target.GetDietComp()), m_eaten(m_comp.Calories)
    {
        // Today's estimates first; this may also raise the weigh-in question (TakeWeighInPrompt).
        CheckDailyStatus();
        // A ForDate of 0 marks a menu, which is judged against today; trunc drops any time-of-day
        // fraction from a log's date.
        m_day = m_log ? std::trunc(target.ForDate) : DayNumber::Today();
        // Loaded here: a day far from the window and the month shown is not in memory yet.
        m_record = FindCalStat(m_day);
        if (m_record)
            m_whatIf = EvaluateWithDocument(*m_record, m_comp);
    }

    void Balance();
    void Composition();
    void Plan();

private:
    // Shows whole units, converting when kilojoules are chosen: 2000 kcal is shown as 8368.
    QString Energy(double kcal) const { return FormatNumber(0, m_kj ? kcal * kKilojoulesPerKcal : kcal); }
    bool Usable() const
    {
        // Burned and balance need a projected weight, an activity factor, and a day that is not in
        // the future.
        return m_record && m_record->PW != -1 && m_record->AC > 0 && m_day <= DayNumber::Today();
    }

    const TDaysMeals& m_target;
    TFoodLogPanelTexts& m_texts;
    bool m_kj;
    bool m_log;
    TDietComp m_comp;
    double m_eaten;
    double m_day = 0;
    TCalStat* m_record = nullptr;
    TWhatIf m_whatIf;
};

void TPanelBuilder::Balance()
{
    m_texts.BalanceTitle = m_kj ? QStringLiteral("Energy Balance") : QStringLiteral("Calorie Balance");
    m_texts.EatenCaption = m_kj ? QStringLiteral("Kilojoules Eaten") : QStringLiteral("Calories Eaten");
    m_texts.BurnedCaption = m_kj ? QStringLiteral("Kilojoules Burned") : QStringLiteral("Calories Burned");
    const QString na = QStringLiteral("N/A");
    // A log always shows its date. A menu shows its name, cut to 16 characters, only when today's
    // record has weight and factor; otherwise every figure is N/A.
    if (m_log) {
        m_texts.DateLine = ShortDateText(m_day);
    } else if (m_record && m_record->PW > 0 && m_record->AC > 0) {
        m_texts.DateLine = EllipsisText(m_target.MenuName, kMenuDateLength);
    } else {
        m_texts.DateLine.clear();
        m_texts.Eaten = m_texts.Burned = m_texts.Balance = na;
        return;
    }
    m_texts.Eaten = m_eaten == 0 ? QStringLiteral("N/R") : Energy(m_eaten);
    if (!Usable()) {
        m_texts.Burned = m_texts.Balance = na;
        return;
    }
    m_texts.Burned = Energy(m_whatIf.TDEE);
    const double balance = m_whatIf.Balance;
    // With nothing eaten, the computed balance is ignored and shown as an assumed zero in red. A
    // zero balance with intake shows as "+0" in blue.
    if (m_eaten == 0) {
        m_texts.Balance = QStringLiteral("(assumed) 0");
        m_texts.BalanceColor = TFigureColor::Red;
    } else if (balance < 0) {
        m_texts.Balance = u'(' + Energy(balance) + u')';
        m_texts.BalanceColor = TFigureColor::Red;
    } else {
        m_texts.Balance = u'+' + Energy(balance);
        m_texts.BalanceColor = TFigureColor::Blue;
    }
}

void TPanelBuilder::Composition()
{
    m_texts.CompositionTitle = m_kj ? QStringLiteral("Energy Composition") : QStringLiteral("Calorie Composition");
    m_texts.CompositionHeading = m_log ? QStringLiteral("Food ") + ShortDateText(m_day)
                                       : EllipsisText(m_target.MenuName, kMenuHeadingLength);
    if (m_eaten == 0)
        return;
    // Fibre gets a grams row only; shares and per-bodyweight cover protein, fats and carbs.
    const double grams[] = {m_comp.P, m_comp.F, m_comp.C, m_comp.Fi};
    for (std::size_t i = 0; i < 4; ++i)
        m_texts.Grams[i] = FormatNumber(0, grams[i]) + QStringLiteral(" gr");
    // Alcohol counts toward the total but has no share row, so the shares can add up to less than
    // 100%. For example, 100 g protein, 50 g fat and 200 g carbs give 1650 kcal and a protein
    // share of 400/1650, shown as 24%.
    const double energy = 4 * (m_comp.P + m_comp.C) + 9 * m_comp.F + 7 * m_comp.A;
    const double shares[] = {m_comp.P * 4, m_comp.F * 9, m_comp.C * 4};
    for (std::size_t i = 0; i < 3; ++i)
        m_texts.Shares[i] = FormatNumber(0, energy > 0 ? shares[i] / energy * 100 : 0) + u'%';
    if (!m_record || m_record->PW <= 0)
        return;
    const bool metric = AppConfigurator().MetricSystem() == msMetric;
    // In pounds, 160 g of protein at 80 kg is divided by 176, giving "0.9 gr per lbs", against 2.0
    // per kg.
    const double per = metric ? m_record->PW : m_record->PW * kPoundsPerKg;
    const QString unit = metric ? QStringLiteral(" gr per kg") : QStringLiteral(" gr per lbs");
    for (std::size_t i = 0; i < 3; ++i)
        m_texts.PerBodyweight[i] = FormatNumber(1, grams[i] / per) + unit;
}

void TPanelBuilder::Plan()
{
    // A log uses the goals in effect on its day; a menu uses the latest goals.
    const TDietCompStat* goals = m_log ? GoalsInEffect(m_day) : LatestGoals();
    if (goals) {
        const double bodyweight = m_record ? m_record->PW : -1;
        for (const TDietConstraint& goal : goals->DietCompList) {
            if (m_texts.Goals.size() == kMaxGoalLines)
                break;
            // With nothing eaten, every goal is marked NotApplicable. Without a record, the
            // bodyweight passed is -1.
            m_texts.Goals.push_back({GoalText(goal), m_eaten != 0 ? GoalMet(goal, m_comp, bodyweight)
                                                                   : TGoalMark::NotApplicable});
        }
    }

    const TWeightGoalStat* goal = CurrentWeightGoal();
    // An inactive goal is treated exactly like no goal.
    if (goal && !goal->GoalActive())
        goal = nullptr;
    // A reached target is checked first, so it overrides the goal's direction.
    if (!goal)
        m_texts.WeightGoalLine = QStringLiteral("(no weight goal set)");
    else if (m_record && goal->TargetReached(m_record->PW))
        m_texts.WeightGoalLine = QStringLiteral("(goal weight reached)");
    else if (goal->WeightGoal == TWeightGoalStat::LoseWeight)
        m_texts.WeightGoalLine = QStringLiteral("(lose weight)");
    else if (goal->WeightGoal == TWeightGoalStat::MaintainWeight)
        m_texts.WeightGoalLine = QStringLiteral("(weight maintainance)");
    else
        m_texts.WeightGoalLine = QStringLiteral("(gain weight)");

    // The target is shown only when the goal is active on the day, the weight is projected, and
    // the day lies in the recalculation window.
    m_texts.TargetShown = goal && goal->GoalActiveDate(m_day) && m_record && m_record->PW > 0 && InRecalcWindow(m_day);
    if (!m_texts.TargetShown)
        return;
    const QString date = ShortDateText(m_day);
    m_texts.TargetLine1 = (m_kj ? QStringLiteral("Target kj balance for ") : QStringLiteral("Target calorie balance for ")) +
                          date + QStringLiteral(" is");
    const double target = goal->DayBalance(m_day, m_record->PW, m_record->CalsPerKg);
    m_texts.TargetLine2 = SignedText(Energy(target));
    m_texts.TargetColor = target < 0 ? TFigureColor::Red : TFigureColor::Blue;

    const QString unit = m_kj ? QStringLiteral("kj. ") : QStringLiteral("calories. ");
    // Positive means more surplus than planned. A balance of -300 against a target of -500 gives
    // 200: "Burn 200 more", and Missed.
    const double difference = m_whatIf.Balance - target;
    if (m_eaten == 0) {
        m_texts.TargetLine3 = unit + QStringLiteral("Please report food intake!");
        m_texts.TargetMark = TGoalMark::Missed;
        return;
    }
    const QString amount = Energy(std::fabs(difference));
    const QString energyWord = m_kj ? QStringLiteral(" more kj.") : QStringLiteral(" more calories.");
    if (std::fabs(difference) < 0.5)
        m_texts.TargetLine3 = unit + QStringLiteral("You are right on target!");
    else if (difference < 0)
        m_texts.TargetLine3 = unit + QStringLiteral("Eat ") + amount + energyWord;
    else
        m_texts.TargetLine3 = unit + QStringLiteral("Burn ") + amount + energyWord;
    // A difference from 0.5 up to 80 still asks to eat or burn, but is marked Met.
    m_texts.TargetMark = std::fabs(difference) < kTargetTolerance ? TGoalMark::Met : TGoalMark::Missed;
}

} // namespace

// The what-if evaluation happens once, in the constructor. The three panels write separate fields,
// and Plan reuses the balance computed there.
TFoodLogPanelTexts FoodLogPanelTexts(const TDaysMeals& target)
{
    TFoodLogPanelTexts texts;
    TPanelBuilder builder(target, texts);
    builder.Balance();
    builder.Composition();
    builder.Plan();
    return texts;
}
