/*
 * Drives the weight log and weight goal screens as a user would, through their named parts, and
 * checks the stored diary afterwards. The weight log keeps a working list of its own: logging,
 * replacing and deleting change only that list, and the stored weigh-ins change when the screen
 * closes with OK or with Save at the close prompt. Messages and questions go through
 * RecordingPrompts, which records each text and takes its answers from a list set before the
 * click. WeightGoalTest adds today's 80 kg weigh-in and 7000 kcal per kg, and the goal screen's
 * plans, charts and adopted goals follow from these.
 */
#include "EnergyFixture.h"
#include "RecordingPrompts.h"
#include "ScreenDriving.h"

#include "energy/EnergyRecalc.h"
#include "energy/WeighInLog.h"
#include "energy/WeightPlan.h"
#include "energy/ui/FWeightLog.h"
#include "energy/ui/WGForm.h"
#include "shell/DateText.h"
#include "shell/ui/HelpForm.h"
#include "shell/ui/MyDate.h"
#include "shell/ui/MyGrid.h"
#include "shell/ui/WeightEdit.h"
#include "shell/ui/chart/ChartView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The message both screens show when a needed weight is missing.
const QString kEnterWeight = QStringLiteral("Please enter a weight");
const QString kFutureTarget = QStringLiteral("Please, select a target date in the future");

// The state a field is in once the user has typed into it.
void Type(TWeightEdit* field, const QString& text)
{
    // QLineEdit::setText clears the modified flag, so the flag is set again as typing would leave
    // it.
    field->Edit()->setText(text);
    field->Edit()->setModified(true);
}

// A day chosen in the date field, as the user does.
void PickDate(TMyDate* field, double day)
{
    field->SetDate(DayNumber::ToDate(day));
    // The signal is emitted by hand so the screen reacts as it would to a date picked by the user.
    emit field->UserOnDateChange();
}

class WeightScreensTest : public EnergyFixture {
protected:
    // Texts of one column of the weigh-in list, top row first.
    static QStringList ListColumn(const TFWeightLog& screen, int column)
    {
        const auto* list = Part<TMyGrid>(screen, "weighInGrid");
        QStringList texts;
        for (int r = 0; r < list->rowCount(); ++r)
            texts << list->item(r, column)->text();
        return texts;
    }

    // The stored weigh-ins as "day (from today) weight body-fat", "restart" when flagged.
    static QStringList StoredWeighIns()
    {
        QStringList stored;
        for (const auto& e : CopyWeighIns())
            stored << QStringLiteral("%1 %2 %3%4")
                          .arg(e->WeighInDate - kToday)
                          .arg(e->Weight)
                          .arg(e->BodyFatPerc)
                          .arg(e->RestartCalorieEstimations ? QStringLiteral(" restart") : QString());
        return stored;
    }

    RecordingPrompts prompts;
};

TEST_F(WeightScreensTest, WeightLogEntersCorrectsAndDeletesWeighIns)
{
    // Two weigh-ins, 14 and 7 days back. The second has 20 % body fat.
    WeighIn(kToday - 14, 82);
    WeighIn(kToday - 7, 81, 20);
    TFWeightLog screen(DayNumber::ToDate(kToday));
    auto* date = Part<TMyDate>(screen, "dateEdit");
    auto* weight = Part<TWeightEdit>(screen, "weightEdit");
    auto* bodyFat = Part<QComboBox>(screen, "bodyFatCombo");
    auto* restart = Part<QCheckBox>(screen, "restartCheck");
    auto* deleteButton = Part<QPushButton>(screen, "deleteButton");

    // Newest first, with lean and fat mass where the body fat is known.
    EXPECT_EQ(ListColumn(screen, 0), QStringList({"25 May 2016", "18 May 2016"}));
    EXPECT_EQ(ListColumn(screen, 1), QStringList({"81 kg", "82 kg"}));
    EXPECT_EQ(ListColumn(screen, 2), QStringList({"20", "not reported"}));
    // Lean and fat mass from 81 kg at 20 %: 81 * 0.2 = 16.2 kg fat and 81 - 16.2 = 64.8 kg lean.
    EXPECT_EQ(ListColumn(screen, 3), QStringList({"64.8kg", "not reported"}));
    EXPECT_EQ(ListColumn(screen, 4), QStringList({"16.2kg", "not reported"}));
    // Today has no weigh-in yet.
    EXPECT_EQ(date->currentText(), QStringLiteral("1 June 2016"));
    EXPECT_EQ(weight->Text(), QString());
    EXPECT_EQ(bodyFat->currentText(), QStringLiteral("I don't know"));
    EXPECT_FALSE(deleteButton->isEnabled());
    EXPECT_EQ(HelpNumberOf(&screen), 72);

    // Refused entries change nothing.
    Click(screen, "logButton");
    EXPECT_EQ(prompts.LastText(), kEnterWeight);
    Type(weight, QStringLiteral("80"));
    // Body fat below 1, above 60 or not a number is refused with the same warning.
    for (const char* refused : {"0.5", "61", "lots"}) {
        bodyFat->setCurrentText(QString::fromLatin1(refused));
        Click(screen, "logButton");
        EXPECT_EQ(prompts.LastText(), TWeighInLog::BodyFatWarning) << refused;
    }
    // Tomorrow is refused even with a weight typed.
    PickDate(date, kToday + 1);
    Type(weight, QStringLiteral("80"));
    Click(screen, "logButton");
    EXPECT_EQ(prompts.LastText(), QStringLiteral("You cannot log bodyweight for a future date!"));
    // The refusals left the two weigh-ins and no change.
    EXPECT_EQ(screen.Log().Entries().size(), 2u);
    EXPECT_FALSE(screen.Log().Changed());

    // 1 % is accepted; logging the day again replaces its weigh-in, 60 % and the restart too.
    PickDate(date, kToday);
    Type(weight, QStringLiteral("80"));
    // 1 is the lowest body fat accepted.
    bodyFat->setCurrentText(QStringLiteral("1"));
    Click(screen, "logButton");
    // Today's new row is listed first, newest first.
    EXPECT_EQ(ListColumn(screen, 2), QStringList({"1", "20", "not reported"}));
    EXPECT_TRUE(deleteButton->isEnabled());
    Type(weight, QStringLiteral("79.5"));
    bodyFat->setCurrentText(QStringLiteral("60"));
    restart->setChecked(true);
    // A second log of today replaces its row, giving three rows, not four.
    Click(screen, "logButton");
    EXPECT_EQ(ListColumn(screen, 1), QStringList({"79.5 kg", "81 kg", "82 kg"}));
    EXPECT_EQ(ListColumn(screen, 2), QStringList({"60", "20", "not reported"}));

    // Picking a row shows its weigh-in.
    emit Part<TMyGrid>(screen, "weighInGrid")->cellClicked(1, 3);
    EXPECT_EQ(date->currentText(), QStringLiteral("25 May 2016"));
    EXPECT_EQ(weight->Weight(), 81);
    EXPECT_EQ(bodyFat->currentText(), QStringLiteral("20"));
    EXPECT_FALSE(restart->isChecked());

    // Deleting asks first; "No" keeps the weigh-in.
    prompts.answers = {Prompt::Answer::No};
    Click(screen, "deleteButton");
    EXPECT_EQ(prompts.LastText(),
              QStringLiteral("Do you really want to delete the bodyweight log record for 25 May 2016?"));
    EXPECT_EQ(screen.Log().Entries().size(), 3u);
    // The queued No has been used, and this click deletes 25 May.
    Click(screen, "deleteButton");
    EXPECT_EQ(ListColumn(screen, 0), QStringList({"1 Jun 2016", "18 May 2016"}));
    EXPECT_FALSE(deleteButton->isEnabled());
    EXPECT_EQ(bodyFat->currentText(), QStringLiteral("I don't know"));

    // Down to one weigh-in, which cannot go.
    PickDate(date, kToday - 14);
    // 18 May is deleted, leaving only today's weigh-in.
    Click(screen, "deleteButton");
    PickDate(date, kToday);
    const std::size_t shown = prompts.shown.size();
    Click(screen, "deleteButton");
    // Exactly one prompt, the refusal, with no question about deleting first.
    ASSERT_EQ(prompts.shown.size(), shown + 1);
    EXPECT_EQ(prompts.LastText(), QStringLiteral("You cannot delete all bodyweight data, because the program cannot "
                                                 "function without knowing your bodyweight."));
    EXPECT_EQ(ListColumn(screen, 0), QStringList({"1 Jun 2016"}));

    // Nothing is stored before OK; OK stores the list, commits and recalculates from it.
    EXPECT_EQ(StoredWeighIns(), QStringList({"-14 82 -1", "-7 81 20"}));
    // accept() stores the list as it stands now: the two older weigh-ins are gone and only today's
    // entry remains.
    screen.accept();
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    EXPECT_EQ(StoredWeighIns(), QStringList({"0 79.5 60 restart"}));
    EXPECT_FALSE(StorePending());
    ASSERT_NE(FindCalStat(kToday), nullptr);
    // The recalculation starts from the one weigh-in left.
    EXPECT_EQ(FindCalStat(kToday)->PW, 79.5);
}

TEST_F(WeightScreensTest, WeightLogAsksBeforeDiscardingChanges)
{
    WeighIn(kToday - 7, 81);
    // In imperial units 81 kg is listed as 81 * 2.2 = 178.2 lbs.
    AppConfigurator().SetMetricSystem(msUS_Imperial);
    {
        TFWeightLog unchanged(DayNumber::ToDate(kToday));
        EXPECT_EQ(ListColumn(unchanged, 1), QStringList({"178.2 lbs"}));
        unchanged.show();
        // With nothing changed, reject() closes without asking.
        unchanged.reject();
        EXPECT_TRUE(prompts.shown.empty());
        EXPECT_FALSE(unchanged.isVisible());
    }

    TFWeightLog screen(DayNumber::ToDate(kToday));
    screen.show();
    // Typed in lbs, the unit of the settings.
    Type(Part<TWeightEdit>(screen, "weightEdit"), QStringLiteral("176")); // lbs
    Click(screen, "logButton");
    EXPECT_EQ(ListColumn(screen, 1), QStringList({"176 lbs", "178.2 lbs"}));
    prompts.answers = {Prompt::Answer::No};
    Click(screen, "cancelButton");
    EXPECT_EQ(prompts.LastText(), QStringLiteral("Do you really want to exit without saving the changes you made?"));
    EXPECT_TRUE(screen.isVisible());
    // The screen closes, and the stored weigh-ins are those from before it opened.
    Click(screen, "cancelButton"); // Yes
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(StoredWeighIns(), QStringList({"-7 81 -1"}));
}

TEST_F(WeightScreensTest, WeightLogClosedByItsTitleBarOffersToSaveOrStay)
{
    WeighIn(kToday - 7, 81);
    TFWeightLog screen(DayNumber::ToDate(kToday));
    screen.show();
    Type(Part<TWeightEdit>(screen, "weightEdit"), QStringLiteral("80"));
    Click(screen, "logButton");
    prompts.answers = {Prompt::Answer::Cancel};
    // Closing by the title bar asks Save, Discard or Cancel. Cancel keeps the screen open and
    // stores nothing.
    screen.close();
    ASSERT_EQ(prompts.Texts(), QStringList{QStringLiteral("Save changes?")});
    EXPECT_EQ(prompts.shown[0].buttons, Prompt::Buttons::SaveDiscardCancel);
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(StoredWeighIns(), QStringList({"-7 81 -1"}));

    prompts.answers = {Prompt::Answer::Save};
    // Save at the Esc prompt counts as OK: the result is Accepted and today's 80 kg is stored.
    screen.reject(); // Esc
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    EXPECT_EQ(StoredWeighIns(), QStringList({"-7 81 -1", "0 80 -1"}));
}

// Today's weigh-in of 80 kg, with 7000 kcal per kg in today's energy record.
class WeightGoalTest : public WeightScreensTest {
protected:
    void SetUp() override
    {
        WeightScreensTest::SetUp();
        WeighIn(kToday, 80);
        RecalculateEnergyEstimates();
        TCalStat& today = GetCalStat(kToday);
        // 7000 kcal per kg is what the plans below use to turn kilograms into calories, so 5 kg is
        // 35000 kcal.
        today.CalsPerKg = 7000;
        today.Parent->Save();
    }

    // The goal record stored for today, loaded before its data is read. It is nullptr when there
    // is none, as before any goal is adopted.
    static TWeightGoalStat* StoredGoal()
    {
        TDBC* record = FindStat(TWeightGoalStat::Kind, kToday);
        if (!record)
            return nullptr;
        record->Load();
        return dynamic_cast<TWeightGoalStat*>(record->DBData.get());
    }

    // The first arrow of the first chart series, which draws the plan.
    static const TChartArrow& Arrow(const TWGForm& screen)
    {
        return Part<TChartView>(screen, "goalChart")->Data().Series.at(0).Arrows.at(0);
    }
};

TEST_F(WeightGoalTest, LoseGoalPlanAndAdoption)
{
    TWGForm screen;
    screen.show();
    auto* target = Part<TWeightEdit>(screen, "targetWeightEdit");
    auto* date = Part<TMyDate>(screen, "targetDateEdit");
    auto* chart = Part<TChartView>(screen, "goalChart");

    // Without a goal: maintain, the target fields off, a flat arrow for a month.
    EXPECT_EQ(screen.CurrentWeight(), 80);
    EXPECT_TRUE(Part<QRadioButton>(screen, "maintainRadio")->isChecked());
    EXPECT_FALSE(target->isEnabled());
    // The target date field opens 100 days ahead.
    EXPECT_EQ(DayNumber::FromDate(date->Date()), kToday + 100);
    EXPECT_EQ(chart->Data().Title, QStringLiteral("Bodyweight"));
    EXPECT_EQ(chart->Data().ValueSuffix, QStringLiteral(" kg"));
    EXPECT_EQ(Arrow(screen).From, (TChartPoint{kToday, 80}));
    EXPECT_EQ(Arrow(screen).To, (TChartPoint{DayNumber::FromDate(QDate(2016, 7, 1)), 80}));
    EXPECT_EQ(HelpNumberOf(&screen), 77);

    Part<QRadioButton>(screen, "loseRadio")->click();
    EXPECT_TRUE(target->isEnabled());
    // Losing with no target weight entered is refused.
    Click(screen, "calculateButton");
    EXPECT_EQ(prompts.LastText(), kEnterWeight);
    Type(target, QStringLiteral("75"));
    date->SetDate(DayNumber::ToDate(kToday));
    Click(screen, "calculateButton");
    EXPECT_EQ(prompts.LastText(), kFutureTarget);
    // A target date of today is refused, and the field is moved to tomorrow.
    EXPECT_EQ(DayNumber::FromDate(date->Date()), kToday + 1);

    // 5 kg in 50 days (today included) at 7000 kcal/kg: 700 kcal a day, 0.7 kg a week. Eating
    // that much less than the 1.395 x RMR 1752.08 / 0.9 = 2715.7 kcal that balance the day.
    prompts.shown.clear();
    date->SetDate(DayNumber::ToDate(kToday + 49));
    Click(screen, "calculateButton");
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_TRUE(Part<QRadioButton>(screen, "loseRadio")->isChecked());
    EXPECT_EQ(screen.Plan().Days, 50);
    EXPECT_DOUBLE_EQ(screen.Plan().DailyBalance, -700);
    const QString plan = Part<QPlainTextEdit>(screen, "planText")->toPlainText();
    EXPECT_TRUE(plan.startsWith(QStringLiteral("Alex,\nto reach your goal weight of 75.00 kg on 20 Jul 2016 you need "
                                               "to lose 5.00 kg(0.70 kg per week). You need to aim for an average "
                                               "negative daily calorie balance of 700 calories (eat 700 calories "
                                               "fewer than you burn each day). At your current physical profile you "
                                               "need to start eating 2016 calories a day.")))
        << plan.toStdString();
    EXPECT_EQ(chart->Data().Title, QStringLiteral("Average loss 0.70 kg per week."));
    // The arrow runs from today's 80 kg to 75 kg on the target day, 20 Jul 2016.
    EXPECT_EQ(Arrow(screen).To, (TChartPoint{kToday + 49, 75}));

    // A target above today's weight turns the goal into gaining.
    Type(target, QStringLiteral("85"));
    Click(screen, "calculateButton");
    EXPECT_TRUE(Part<QRadioButton>(screen, "gainRadio")->isChecked());
    EXPECT_TRUE(screen.Plan().Text.contains(QStringLiteral("positive daily calorie balance of 700 calories")));
    Type(target, QStringLiteral("75"));
    Click(screen, "calculateButton");

    // Adopting stores the 75 kg plan made just before and closes the screen as Accepted.
    Click(screen, "adoptButton");
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    const TWeightGoalStat* goal = StoredGoal();
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->WeightGoal, TWeightGoalStat::LoseWeight);
    EXPECT_EQ(goal->TargetWeight, 75);
    EXPECT_EQ(goal->TargetDate, kToday + 49);
    EXPECT_FALSE(StorePending());
}

TEST_F(WeightGoalTest, LeavingTheTargetWeightChoosesLosingOrGaining)
{
    TWGForm screen;
    screen.show();
    // Focus changes take effect only in the active window, so the screen is made active before the
    // target field is left.
    QApplication::setActiveWindow(&screen);
    Part<QRadioButton>(screen, "loseRadio")->click();
    auto* target = Part<TWeightEdit>(screen, "targetWeightEdit");
    auto* date = Part<TMyDate>(screen, "targetDateEdit");

    target->Edit()->setFocus();
    Type(target, QStringLiteral("85"));
    // Moving the focus out of the target field sets the goal from the weight typed.
    date->setFocus();
    EXPECT_EQ(target->Weight(), 85);
    EXPECT_EQ(screen.Goal(), TWeightGoalStat::GainWeight);

    target->Edit()->setFocus();
    Type(target, QStringLiteral("80")); // today's weight counts as losing
    date->setFocus();
    EXPECT_EQ(screen.Goal(), TWeightGoalStat::LoseWeight);

    target->Edit()->setFocus();
    Type(target, QStringLiteral("20"));
    date->setFocus();
    // 20 kg is outside 30 to 600 kg. It is refused, and the goal stays as it was.
    EXPECT_EQ(prompts.LastText(), QStringLiteral("This Weight field requires values between 30 and 600 kg"));
    EXPECT_EQ(screen.Goal(), TWeightGoalStat::LoseWeight);
}

TEST_F(WeightGoalTest, LosingOrGainingRefusesATargetTheOtherWay)
{
    const QString lose = QStringLiteral("To lose weight, enter a target weight below your current weight of 80 kg.");
    const QString gain = QStringLiteral("To gain weight, enter a target weight above your current weight of 80 kg.");
    // Each row gives the goal chosen, the target typed and the button pressed, with the one
    // message expected. A target equal to the current 80 kg is refused both ways.
    const struct {
        const char* Goal;
        const char* Target;
        const char* Button;
        const QString& Message;
    } cases[] = {
        {"loseRadio", "85", "adoptButton", lose},   {"loseRadio", "80", "adoptButton", lose},
        {"gainRadio", "75", "adoptButton", gain},   {"gainRadio", "80", "adoptButton", gain},
        {"loseRadio", "80", "calculateButton", lose},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Goal) + " " + c.Target + " " + c.Button);
        TWGForm screen;
        screen.show();
        QApplication::setActiveWindow(&screen);
        auto* target = Part<TWeightEdit>(screen, "targetWeightEdit");
        Part<QRadioButton>(screen, c.Goal)->click();
        Type(target, QString::fromLatin1(c.Target));
        Part<TMyDate>(screen, "targetDateEdit")->SetDate(DayNumber::ToDate(kToday + 49));
        prompts.shown.clear();
        Click(screen, c.Button);
        EXPECT_EQ(prompts.Texts(), QStringList({c.Message}));
        // After the refusal the focus is back in the target field for a correction.
        EXPECT_EQ(QApplication::focusWidget(), target->Edit());
        EXPECT_TRUE(screen.isVisible());
        EXPECT_TRUE(screen.Plan().Text.isEmpty());
        // Nothing was adopted.
        EXPECT_EQ(StoredGoal(), nullptr);
        // Each screen is closed before the next case opens its own.
        screen.reject();
    }
}

TEST_F(WeightGoalTest, AGoalWeightAlreadyReachedOpensOnMaintaining)
{
    // A goal of losing down to 85 kg while weighing 80 is already reached, so the screen opens on
    // maintaining with no message.
    AdoptWeightGoal(TWeightGoalStat::LoseWeight, 85, kToday + 20);
    TWGForm screen;
    screen.show();
    EXPECT_TRUE(Part<QRadioButton>(screen, "maintainRadio")->isChecked());
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(WeightGoalTest, MaintainGoalKeepsTodaysWeight)
{
    TWGForm screen;
    screen.show();
    Click(screen, "calculateButton");
    // 2716 is the 2715.7 kcal that balance the day, rounded, since maintaining needs a balance of
    // 0.
    EXPECT_TRUE(screen.Plan().Text.startsWith(
        QStringLiteral("Alex,\r\nto maintain your current weight of 80.000 kg, your goal is an average daily calorie "
                       "balance of 0 calories (eat as much as you burn). At your current physical profile you need "
                       "to eat 2716 calories a day.")))
        << screen.Plan().Text.toStdString();
    Click(screen, "adoptButton");
    const TWeightGoalStat* goal = StoredGoal();
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->WeightGoal, TWeightGoalStat::MaintainWeight);
    EXPECT_EQ(goal->TargetWeight, 80);
    // A maintain goal has no target date: 0 is stored, and the goal is active from today on with
    // no end.
    EXPECT_EQ(goal->TargetDate, 0);
    EXPECT_TRUE(goal->GoalActiveDate(kToday));
    EXPECT_TRUE(goal->GoalActiveDate(kToday + 400));
    EXPECT_FALSE(goal->GoalActiveDate(kToday - 1));
}

// In pounds, to show the chart and the plan in the units of the settings.
TEST_F(WeightGoalTest, GoalEndingTodayOpensOnTomorrow)
{
    AppConfigurator().SetMetricSystem(msUS_Imperial);
    // A lose goal set 30 days back whose target date is today.
    TDBC* record = GetStat(TWeightGoalStat::Kind, kToday - 30);
    record->Load();
    auto& goal = dynamic_cast<TWeightGoalStat&>(*record->DBData);
    goal.WeightGoal = TWeightGoalStat::LoseWeight;
    goal.TargetWeight = 78;
    goal.TargetDate = kToday;
    record->Save();

    TWGForm screen;
    EXPECT_TRUE(Part<QRadioButton>(screen, "loseRadio")->isChecked());
    // The target date is moved to tomorrow, which gives a plan of 2 days, today and tomorrow.
    EXPECT_EQ(DayNumber::FromDate(Part<TMyDate>(screen, "targetDateEdit")->Date()), kToday + 1);
    // 78 kg in lbs is 78 * 2.2 = 171.6. Today's 80 kg is 176 lbs, so 4.40 lbs are left to lose.
    EXPECT_EQ(Part<TWeightEdit>(screen, "targetWeightEdit")->Text(), QStringLiteral("171.6"));
    EXPECT_EQ(screen.Plan().Days, 2);
    EXPECT_TRUE(screen.Plan().Text.startsWith(
        QStringLiteral("Alex,\r\nto reach your goal weight of 171.60 lbs on 2 Jun 2016 you need to lose 4.40 lbs")));
    const TChartData& chart = Part<TChartView>(screen, "goalChart")->Data();
    EXPECT_EQ(chart.ValueSuffix, QStringLiteral(" lbs"));
    EXPECT_EQ(Arrow(screen).From.Y, 176);
    EXPECT_DOUBLE_EQ(Arrow(screen).To.Y, 171.6);
    EXPECT_EQ(Arrow(screen).To.X, kToday + 1);
    // The moved date is not reported to the user.
    EXPECT_TRUE(prompts.shown.empty());
}

} // namespace

namespace {

// Pictures of both screens over five weeks of weigh-ins, metric and imperial, for looking at
// the layout; written only when BRELVANE_SHOT_DIR names a folder.
TEST_F(WeightGoalTest, Screenshots)
{
    const QString shots = qEnvironmentVariable("BRELVANE_SHOT_DIR");
    if (shots.isEmpty())
        GTEST_SKIP() << "BRELVANE_SHOT_DIR not set";
    QDir().mkpath(shots);
    const double weights[] = {84.2, 83.6, 83.1, 82.0, 81.4, 80.6};
    // Six weekly weigh-ins from 35 days back to today. Odd weeks carry body fat 24.5 - week / 2
    // (week 3 gives 23), and the others carry -1 for none.
    for (int week = 0; week < 6; ++week)
        WeighIn(kToday - 35 + 7 * week, weights[week], week % 2 ? 24.5f - float(week) / 2 : -1);
    // A lose goal to 76 kg within 60 days, recorded 35 days back.
    TDBC* record = GetStat(TWeightGoalStat::Kind, kToday - 35);
    record->Load();
    auto& goal = dynamic_cast<TWeightGoalStat&>(*record->DBData);
    goal.WeightGoal = TWeightGoalStat::LoseWeight;
    goal.TargetWeight = 76;
    goal.TargetDate = kToday + 60;
    record->Save();

    for (const TMetricSystem units : {msMetric, msUS_Imperial}) {
        AppConfigurator().SetMetricSystem(units);
        const QString suffix = units == msMetric ? QStringLiteral("metric") : QStringLiteral("imperial");
        // The log opens on the day a week back.
        TFWeightLog log(DayNumber::ToDate(kToday - 7));
        log.show();
        // Events are processed so the layout is finished before the grab.
        QApplication::processEvents();
        EXPECT_TRUE(log.grab().save(shots + QStringLiteral("/weightlog-") + suffix + QStringLiteral(".png")));
        TWGForm goalScreen;
        goalScreen.show();
        QApplication::processEvents();
        EXPECT_TRUE(goalScreen.grab().save(shots + QStringLiteral("/weightgoal-") + suffix + QStringLiteral(".png")));
    }
}

} // namespace
