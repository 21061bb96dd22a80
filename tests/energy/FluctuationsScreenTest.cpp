/*
 * Drives the daily energy balance fluctuations screen through its named child widgets, as a user
 * would. The fixture first writes a weigh-in, recalculated estimates and a food log. The test then
 * builds the screen on a date, edits digestion and wake-up times, presses Calculate and reads the
 * per-minute balances, chart and labels. Prompts the screen shows are caught by the
 * RecordingPrompts member, so a refused calculation comes back as the newest prompt text. The food
 * log is saved before the screen is built, because the screen fills its meal grid from the saved
 * log for its date.
 */
#include "EnergyFixture.h"
#include "RecordingPrompts.h"

#include "energy/EnergyQueries.h"
#include "energy/EnergyRecalc.h"
#include "energy/RecoveryStat.h"
#include "energy/ui/FTNA.h"
#include "nutrition/FoodLogs.h"
#include "shell/ui/HelpForm.h"
#include "shell/ui/MyDate.h"
#include "shell/ui/MyGrid.h"
#include "shell/ui/TimeOfDay.h"
#include "shell/ui/chart/ChartView.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Looks a widget up by object name among the screen's descendants. If the name is missing, it
// records a non-fatal failure naming the widget and returns null, so a renamed widget shows up in
// the output by its name.
template <class T>
T* Child(const QWidget& screen, const char* name)
{
    T* child = screen.findChild<T*>(QString::fromLatin1(name));
    if (!child)
        ADD_FAILURE() << "no child " << name;
    return child;
}

// Emits UserOnDateChange itself after SetDate, so the screen's handler runs as it does for a date
// the user picks. The test relies on that handler to store the wake-up time and reload the grid.
void PickDate(TMyDate* field, double day)
{
    field->SetDate(DayNumber::ToDate(day));
    emit field->UserOnDateChange();
}

class FluctuationsScreenTest : public EnergyFixture {
protected:
    // Stores the day's food log: meals of (name, hour, kcal); 0 kcal leaves the meal empty.
    void LogFood(double day, std::initializer_list<std::tuple<const char*, double, double>> meals)
    {
        // The food has 100 kcal per 100 g, and each entry's weight modifier is set to the kcal
        // wanted. The test's expectations take each entry to carry exactly that many kcal, e.g.
        // 300 for breakfast. WIndex is set to the food's count of measures, the index after its
        // last one.
        TFoodItem food(QStringLiteral("Porridge"));
        food.Energy = 100; // per 100 g
        TDaysMeals log;
        log.ForDate = day;
        for (const auto& [name, hour, kcal] : meals) {
            // Meal times are stored as a fraction of a day: hour 7.5 becomes 0.3125.
            auto meal = std::make_unique<TMeal>(QString::fromLatin1(name), hour / 24);
            // A zero-kcal meal is still pushed, with no food in it, and the grid is expected to
            // leave it out.
            if (kcal > 0) {
                auto logged = std::make_unique<TWFoodItem>(food);
                logged->WIndex = int(logged->Weights.size());
                logged->WModifier = kcal;
                logged->WModifierString = QString::number(kcal);
                meal->WFL.push_back(std::move(logged));
            }
            log.Meals.push_back(std::move(meal));
        }
        // The log files are opened on the fixture's folder only around the save and closed right
        // after, so none are left open when the screen is built.
        OpenFoodLogFiles(folder.path());
        SaveFoodLog(log, [](TDaysMeals&) {});
        CloseFoodLogFiles();
    }

    // Returns a prompt's text only if the click showed a new one, and an empty string when the
    // calculation ran without a message. Comparing counts keeps an older prompt from being read as
    // this click's.
    QString Calculate(TFTNA& screen)
    {
        const std::size_t before = prompts.shown.size();
        Child<QPushButton>(screen, "calculateButton")->click();
        return prompts.shown.size() > before ? prompts.LastText() : QString();
    }

    // Column 1 holds each meal's digestion time in minutes, as text.
    static QTableWidgetItem* Digestion(const TFTNA& screen, int row)
    {
        return Child<TMyGrid>(screen, "mealGrid")->item(row, 1);
    }

    RecordingPrompts prompts;
};

TEST_F(FluctuationsScreenTest, MealsDigestionAndWakeUpTime)
{
    // The weigh-in and recalculation give the shown day an RMR and activity factor, which the
    // balance needs.
    WeighIn(kToday - 40, 80);
    RecalculateEnergyEstimates();
    LogFood(kToday - 1, {{"Breakfast", 7.5, 300}, {"Lunch", 12, 500}, {"Dinner", 19, 0}});
    // The 12-hour format is what makes the grid read "07:30 AM".
    AppConfigurator().SetTimeFormat(hr12);

    TFTNA screen(DayNumber::ToDate(kToday - 1));
    EXPECT_EQ(HelpNumberOf(&screen), 32);
    auto* grid = Child<TMyGrid>(screen, "mealGrid");
    // Only meals with food; at least five rows.
    EXPECT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("07:30 AM Breakfast"));
    EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("12:00 PM Lunch"));
    // Rows past the logged meals are blank, and their digestion cells cannot be edited.
    EXPECT_EQ(grid->item(2, 0)->text(), QString());
    EXPECT_EQ(Digestion(screen, 0)->text(), QStringLiteral("180"));
    EXPECT_FALSE(Digestion(screen, 2)->flags() & Qt::ItemIsEditable);
    auto* wakeUp = Child<TTimeOfDay>(screen, "wakeUpEdit");
    // With no wake-up time stored for the day (-1, checked below), the edit starts at 06:30.
    EXPECT_EQ(wakeUp->time(), QTime(6, 30));
    EXPECT_TRUE(Child<TChartView>(screen, "balanceChart")->isHidden());

    // With the hours spin at 0, Set All still writes 1, so 1 minute is the least digestion time it
    // sets.
    Child<QSpinBox>(screen, "hoursSpin")->setValue(0);
    Child<QPushButton>(screen, "setAllButton")->click();
    EXPECT_EQ(Digestion(screen, 1)->text(), QStringLiteral("1"));
    // Each refused value brings an InvalidDigestion prompt, selects the offending row and keeps
    // the chart hidden. 1441 is one minute more than a day.
    for (const char* refused : {"1441", "-1", "abc", ""}) {
        Digestion(screen, 1)->setText(QString::fromLatin1(refused));
        EXPECT_EQ(Calculate(screen), TFTNA::InvalidDigestion) << refused;
        EXPECT_EQ(grid->currentRow(), 1);
        EXPECT_TRUE(Child<TChartView>(screen, "balanceChart")->isHidden());
    }
    // 0 minutes is accepted and drops the whole breakfast into its own minute, while 60 spreads
    // lunch over an hour.
    Digestion(screen, 0)->setText(QStringLiteral("0"));
    Digestion(screen, 1)->setText(QStringLiteral("60"));
    // 16:01 is refused and 16:00 passes, so 16:00 is the latest wake-up accepted.
    wakeUp->setTime(QTime(16, 1));
    EXPECT_EQ(Calculate(screen), TFTNA::LateWakeUp);
    wakeUp->setTime(QTime(16, 0));
    Child<QComboBox>(screen, "startCombo")->setCurrentIndex(2); // 0 balance
    EXPECT_EQ(Calculate(screen), QString());

    // The day burns RMR x AC; 90 % of both meals is digested by the evening.
    const double burnt = RMRAt(kToday - 1) * ActivityFactorAt(kToday - 1);
    // One balance per minute of the day, so index 1439 is 23:59.
    ASSERT_EQ(screen.Balances().size(), 1440u);
    EXPECT_NEAR(screen.Balances()[1439], 0.9 * 800 - burnt, 1e-6);
    // Breakfast lands whole in its minute; lunch adds 7.5 kcal a minute from noon.
    EXPECT_NEAR(screen.Balances()[450] - screen.Balances()[449], 270 - RMRAt(kToday - 1) / (1440 - 96) * 0.9, 1e-6);
    EXPECT_NEAR(screen.Balances()[720] - screen.Balances()[719], 7.5 - RMRAt(kToday - 1) / (1440 - 96) * 0.9, 1e-6);
    auto* chart = Child<TChartView>(screen, "balanceChart");
    EXPECT_FALSE(chart->isHidden());
    EXPECT_EQ(chart->Data().Title, QStringLiteral("Daily Energy Balance Fluctuations 31 May 2016"));
    // Sleeping until 16:00, the meals never lift the balance above the first minute's; the day
    // ends at its lowest, at midnight.
    EXPECT_EQ(Child<QLabel>(screen, "highestLabel")->text(), QStringLiteral("Highest Energy Balance = -1 cal  at 12:01 AM"));
    // The labels round balances to whole calories, as std::lround does here.
    EXPECT_EQ(Child<QLabel>(screen, "lowestLabel")->text(),
              QStringLiteral("Lowest Energy Balance = %1 cal  at 12:00 AM").arg(std::lround(0.9 * 800 - burnt)));

    // The changed wake-up time goes to the day's recovery record when the date changes.
    EXPECT_EQ(StoredWakeUpTime(kToday - 1), -1);
    // A date with no logged food brings a prompt, disables Calculate and blanks the grid. The
    // wake-up time is stored as a fraction of a day, 16/24.
    PickDate(Child<TMyDate>(screen, "dateEdit"), kToday - 2);
    EXPECT_EQ(prompts.LastText(), QStringLiteral("You have logged no food for 30 May 2016! Please select another date"));
    EXPECT_FALSE(Child<QPushButton>(screen, "calculateButton")->isEnabled());
    EXPECT_EQ(grid->item(0, 0)->text(), QString());
    EXPECT_NEAR(StoredWakeUpTime(kToday - 1), 16.0 / 24, 1e-9);
    // Coming back loads 16:00 from the record instead of the 06:30 default.
    PickDate(Child<TMyDate>(screen, "dateEdit"), kToday - 1);
    EXPECT_EQ(wakeUp->time(), QTime(16, 0));
    wakeUp->setTime(QTime(8, 0));
    // OK stores the edited 08:00 too, and the value is checked again after Reopen.
    Child<QPushButton>(screen, "okButton")->click();
    Reopen();
    EXPECT_NEAR(StoredWakeUpTime(kToday - 1), 8.0 / 24, 1e-9);
}

TEST_F(FluctuationsScreenTest, NoEnergyEstimateStopsTheCalculation)
{
    // Food is logged but there is no weigh-in, so there is no energy estimate. Calculate stops
    // with a prompt and leaves no balances.
    LogFood(kToday, {{"Lunch", 12, 500}});
    TFTNA screen(DayNumber::ToDate(kToday));
    EXPECT_EQ(Calculate(screen),
              QStringLiteral("There is no energy estimate for 1 June 2016 yet. Please, log your bodyweight first."));
    EXPECT_TRUE(Child<TChartView>(screen, "balanceChart")->isHidden());
    EXPECT_TRUE(screen.Balances().empty());
}

// The screen with its chart in calories and kilojoules; written only when BRELVANE_SHOT_DIR
// names a folder.
TEST_F(FluctuationsScreenTest, Screenshots)
{
    // Runs only when the variable names a folder, which is created if it is missing.
    const QString shots = qEnvironmentVariable("BRELVANE_SHOT_DIR");
    if (shots.isEmpty())
        GTEST_SKIP() << "BRELVANE_SHOT_DIR not set";
    QDir().mkpath(shots);
    WeighIn(kToday - 40, 80);
    RecalculateEnergyEstimates();
    // An earlier day's intake and an exercise entry at 17:30 (17.5/24), saved through the record's
    // parent, give the chart more than meals to show.
    Eat(kToday - 2, 2900);
    TCalStat& day = GetCalStat(kToday - 1);
    day.SECE.push_back({17.5 / 24, QStringLiteral("Running"), 9, 40, 0});
    day.Parent->Save();
    LogFood(kToday - 1, {{"Breakfast", 7.5, 450}, {"Lunch", 12.5, 800}, {"Snack", 16, 250}, {"Dinner", 19.5, 900}});
    // Each pass builds a fresh screen after changing the energy system and time format, so that
    // screen is made under those settings.
    for (const bool kj : {false, true}) {
        AppConfigurator().SetEnergySystem(kj ? eKJ : eCalories);
        AppConfigurator().SetTimeFormat(kj ? hr24 : hr12);
        TFTNA screen(DayNumber::ToDate(kToday - 1));
        Child<TTimeOfDay>(screen, "wakeUpEdit")->setTime(QTime(6, 45));
        Child<QPushButton>(screen, "calculateButton")->click();
        // The screen is shown and pending events are processed before grab, so the widgets are
        // laid out and painted.
        screen.show();
        QApplication::processEvents();
        EXPECT_TRUE(screen.grab().save(shots + (kj ? QStringLiteral("/fluctuations-kj.png")
                                                   : QStringLiteral("/fluctuations-cal.png"))));
        screen.reject();
    }
}

} // namespace
