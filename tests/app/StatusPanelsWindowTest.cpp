// The main window's daily status panels: what they show for a week of diary, their refresh
// after the goal screen and the weight log, the weigh-in question, and a layout that shows
// every text whole at the sizes the program is used at.
#include "ProgramFixture.h"
#include "energy/CalorieStat.h"
#include "energy/EnergyModel.h"
#include "energy/EnergyRecalc.h"
#include "energy/StatusPanels.h"
#include "energy/WeightStat.h"
#include "energy/ui/FWeightLog.h"
#include "nutrition/DietGoalStat.h"
#include "nutrition/ui/FDietCompForm.h"
#include "shell/Configurator.h"
#include "shell/ui/MyBigCalendar.h"
#include "shell/ui/WeightEdit.h"
#include "shell/ui/accounts/AccountSession.h"
#include "energy/ui/ActivityGauge.h"
#include "shell/ui/mainwindow/FMainForm.h"
#include "storage/DayNumber.h"
#include "storage/PData.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QToolBar>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

const QDate kToday(2024, 3, 15);

double Day(const QDate& date) { return DayNumber::FromDate(date); }

// Ann's week: she eats 1650 to 2100 kcal a day, runs twice and wants to lose 4 kg by mid-May,
// with goals for protein per kg and the shares of fats and carbs.
void StoreWeekOfDiary()
{
    const double today = Day(kToday);
    TDBC* weighIn = GetStat(TWeightStat::Kind, today - 24);
    static_cast<TWeightStat&>(*weighIn->DBData).Weight = 68.8;
    weighIn->Save();
    const struct {
        int daysAgo;
        double kcal, protein, fats, carbs, fiber;
        int runMinutes;
    } days[] = {
        {7, 1850, 105, 62, 215, 24, 0}, {6, 1720, 98, 55, 205, 21, 40}, {5, 2100, 92, 80, 245, 19, 0},
        {4, 1650, 118, 48, 190, 27, 0}, {3, 1790, 110, 58, 200, 25, 35}, {2, 1930, 101, 66, 222, 22, 0},
        {1, 1700, 121, 52, 188, 30, 0}, {0, 1780, 112, 66, 199, 26, 30},
    };
    for (const auto& d : days) {
        TCalStat& record = static_cast<TCalStat&>(*GetStat(TCalStat::Kind, today - d.daysAgo)->DBData);
        record.P = d.protein;
        record.F = d.fats;
        record.C = d.carbs;
        record.Fi = d.fiber;
        record.E = d.kcal;
        if (d.runMinutes > 0) {
            TSECERec run;
            run.secName = QStringLiteral("Running");
            run.secMET = 8;
            run.secDUR = d.runMinutes;
            run.secTime = 0.75;
            record.SECE.push_back(run);
        }
        record.Parent->Save();
    }
    TDBC* goal = GetStat(TWeightGoalStat::Kind, today - 14);
    auto& weightGoal = static_cast<TWeightGoalStat&>(*goal->DBData);
    weightGoal.WeightGoal = TWeightGoalStat::LoseWeight;
    weightGoal.TargetWeight = 64;
    weightGoal.TargetDate = Day(QDate(2024, 5, 15));
    goal->Save();
    TDBC* goals = GetStat(TDietCompStat::Kind, today - 14);
    static_cast<TDietCompStat&>(*goals->DBData).DietCompList = {
        {TDietConstraint::Protein, TDietConstraint::AtLeast, 1.6, TDietConstraint::GramsPerKg, 5},
        {TDietConstraint::Fats, TDietConstraint::AtMost, 30, TDietConstraint::PercentEnergy, 5},
        {TDietConstraint::Carbs, TDietConstraint::Exactly, 45, TDietConstraint::PercentEnergy, 10},
    };
    goals->Save();
    RecalculateEnergyEstimates();
}

// Pictures to look at, when BRELVANE_SHOTS_DIR names a folder for them.
void SaveShotOf(QWidget& window, const QString& name)
{
    const QString folder = qEnvironmentVariable("BRELVANE_SHOTS_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window.grab().save(QDir(folder).filePath(name));
}

class StatusPanelsWindowTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        DayNumber::SetNow(QDateTime(kToday, QTime(19, 0)));
        m_started = StartProgram(Options());
        ASSERT_TRUE(m_started.Program);
        TNewUserData ann;
        ann.Name = QStringLiteral("Ann");
        ann.Height = 168;
        ann.BirthDate = Day(QDate(1988, 6, 2));
        ann.Sex = sexFemale;
        ann.ActivityLevel = 1;
        ann.Weight = 68;
        ASSERT_NE(RunNewUserSequence(nullptr, ann), nullptr);
        SetUnits(msMetric, eCalories);
        StoreWeekOfDiary();
    }
    void TearDown() override
    {
        if (CurrentUser())
            RunLogOffSequence(); // the next test's program starts with nobody logged in
        m_started.Program.reset();
        DayNumber::SetNow(QDateTime());
    }

    static void SetUnits(TMetricSystem metric, TEnergySystem energy)
    {
        AppConfigurator().SetMetricSystem(metric);
        AppConfigurator().SetEnergySystem(energy);
    }

    TFMainForm& Main() { return m_started.Program->MainForm(); }

    void ShowMain(const QSize& size = QSize(1280, 800))
    {
        Main().resize(size);
        Main().show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Main().StatusPanelArea()->isVisible(); }, 20000));
    }

    QString Text(const char* label) { return Part<QLabel>(Main(), label)->text(); }
    bool Shown(const char* label) { return Part<QLabel>(Main(), label)->isVisible(); }

    void SelectDay(const QDate& day) { Main().Calendar()->setSelectedDate(day); }

    // Every text of the panels is shown whole: each label has at least the room its text
    // needs and lies inside the window's central area.
    void ExpectNothingClipped()
    {
        QWidget* area = Main().centralWidget();
        const QRect inside(area->mapTo(&Main(), QPoint(0, 0)), area->size());
        int checked = 0;
        for (QLabel* label : Main().StatusPanelArea()->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            ++checked;
            // A caption that may wrap needs the height of its lines at the width it has.
            if (label->wordWrap()) {
                EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->objectName().toStdString();
            } else {
                const QSize need = label->sizeHint();
                EXPECT_GE(label->width(), need.width()) << label->objectName().toStdString() << " "
                                                        << label->text().toStdString();
                EXPECT_GE(label->height(), need.height()) << label->objectName().toStdString();
            }
            const QRect at(label->mapTo(&Main(), QPoint(0, 0)), label->size());
            EXPECT_TRUE(inside.contains(at)) << label->objectName().toStdString();
        }
        EXPECT_GT(checked, 40);
    }

    void SaveShot(const QString& name) { SaveShotOf(Main(), name); }

    RecordingPrompts prompts;
    TStartup m_started;
};

TEST_F(StatusPanelsWindowTest, ShowsTheSelectedDayAndFollowsTheCalendar)
{
    ShowMain();
    EXPECT_EQ(Main().SelectedDay(), kToday);
    EXPECT_EQ(Text("userName"), QStringLiteral("Ann"));
    EXPECT_EQ(Text("planSubtitle"), QStringLiteral("(lose weight)"));
    EXPECT_EQ(Text("planGoal1"), QStringLiteral("Eat more than 1.6 grams per kg of protein"));
    EXPECT_EQ(Text("planGoal3"), QStringLiteral("Eat 45% calories as carbs"));
    EXPECT_TRUE(Shown("targetCaption"));
    EXPECT_EQ(Text("targetCaption"), QStringLiteral("Target calorie balance for 15 Mar 2024 is"));
    EXPECT_EQ(Text("balanceTitle"), QStringLiteral("Calorie Balance"));
    EXPECT_EQ(Text("balanceDate"), QStringLiteral("15 March, 2024"));
    EXPECT_EQ(Text("eatenValue"), QStringLiteral("1780"));
    EXPECT_EQ(Text("balanceUnit"), QStringLiteral("cal"));
    EXPECT_EQ(Text("proteinGrams"), QStringLiteral("112 gr"));
    EXPECT_EQ(Text("lastWeighInValue"), QStringLiteral("68 kg"));
    EXPECT_EQ(Text("targetWeightValue"), QStringLiteral("64 kg"));
    EXPECT_EQ(Text("remainingValue"), QStringLiteral("61 days"));

    // The panels show what the core computes, line for line.
    const TStatusPanels core = ComputeStatusPanels(Day(kToday));
    EXPECT_EQ(Text("balanceValue"), core.Balance.Balance.Value);
    EXPECT_EQ(Text("activityZone"), core.Activity.Zone);
    EXPECT_EQ(Part<TActivityGauge>(Main(), "activityGauge")->Position(), core.Activity.GaugePosition);
    EXPECT_EQ(Part<QLabel>(Main(), "planGoal1Mark")->property("mark").toInt(), int(TGoalMark::Met));
    EXPECT_EQ(Part<QLabel>(Main(), "planGoal2Mark")->property("mark").toInt(), int(TGoalMark::Missed)); // 33 % fats
    EXPECT_FALSE(Shown("planNoGoals"));

    // Another day: the panels follow; a day before the diary has no figures.
    SelectDay(kToday.addDays(-5));
    EXPECT_EQ(Text("eatenValue"), QStringLiteral("2100"));
    EXPECT_EQ(Text("weightDate"), QStringLiteral("10 Mar 2024"));
    SelectDay(QDate(2024, 1, 3));
    EXPECT_EQ(Text("eatenValue"), QStringLiteral("Not reported"));
    EXPECT_EQ(Text("balanceValue"), QStringLiteral("N/R"));
    EXPECT_FALSE(Shown("balanceUnit"));
    EXPECT_EQ(Text("activityZone"), QStringLiteral("No Information Available"));
    EXPECT_EQ(Part<TActivityGauge>(Main(), "activityGauge")->Position(), -1);
    EXPECT_FALSE(Shown("targetCaption"));
    EXPECT_TRUE(Shown("planNoGoals"));

    // The units of the settings, once a screen that may change them has closed.
    SetUnits(msUS_Imperial, eKJ);
    SelectDay(kToday);
    EXPECT_EQ(Text("balanceTitle"), QStringLiteral("Energy Balance"));
    EXPECT_EQ(Text("eatenCaption"), QStringLiteral("Kilojoules Eaten"));
    EXPECT_EQ(Text("eatenValue"), QStringLiteral("7448"));
    EXPECT_EQ(Text("balanceUnit"), QStringLiteral("kj"));
    EXPECT_EQ(Text("lastWeighInValue"), QStringLiteral("149.6 lbs"));
    EXPECT_EQ(Text("planGoal1"), QStringLiteral("Eat more than 0.7 grams per lbs of protein"));
    EXPECT_TRUE(Text("targetCaption").startsWith(QStringLiteral("Target kj balance")));
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(StatusPanelsWindowTest, RefreshesAfterTheGoalScreenAndTheWeightLog)
{
    ShowMain();
    // The goal screen opens with the goals in force; the carb goal is switched off.
    WhenShown<TFDietCompForm>([](TFDietCompForm& screen) {
        EXPECT_EQ(Part<QLineEdit>(screen, "proteinQuantity")->text(), QStringLiteral("1.6"));
        SaveShotOf(screen, QStringLiteral("diet-goal-screen.png"));
        Part<QComboBox>(screen, "carbsSwitch")->setCurrentIndex(0);
        Part<QLineEdit>(screen, "proteinQuantity")->setText(QStringLiteral("1.8"));
        Click(screen, "adoptButton");
    });
    Part<QAction>(Main(), "DietCompAction")->trigger();
    EXPECT_EQ(Text("planGoal1"), QStringLiteral("Eat more than 1.8 grams per kg of protein"));
    EXPECT_TRUE(Shown("planGoal2"));
    EXPECT_FALSE(Shown("planGoal3"));
    EXPECT_FALSE(Shown("planGoal3Mark"));

    // A refused entry keeps the screen open and stores nothing.
    WhenShown<TFDietCompForm>([](TFDietCompForm& screen) {
        Part<QLineEdit>(screen, "allowanceEdit")->setText(QStringLiteral("12"));
        Click(screen, "adoptButton");
        EXPECT_TRUE(screen.isVisible());
        // The screen's own focus: under a slow build the window may not be active yet.
        EXPECT_EQ(screen.focusWidget(), Part<QLineEdit>(screen, "allowanceEdit"));
        Click(screen, "cancelButton");
    });
    Part<QAction>(Main(), "DietCompAction")->trigger();
    EXPECT_EQ(prompts.LastText(), QStringLiteral("Please provide a goal deviation allowance between 0% and 10%"));
    EXPECT_EQ(Text("planGoal1"), QStringLiteral("Eat more than 1.8 grams per kg of protein"));

    // A weigh-in logged today shows as the last weigh-in.
    ASSERT_TRUE(Part<QAction>(Main(), "WeightLogAction")->isEnabled());
    WhenShown<TFWeightLog>([](TFWeightLog& screen) {
        QLineEdit* weight = Part<TWeightEdit>(screen, "weightEdit")->Edit();
        weight->setText(QStringLiteral("67.4"));
        weight->setModified(true); // as typed
        Click(screen, "logButton");
        screen.accept();
    });
    Part<QAction>(Main(), "WeightLogAction")->trigger();
    EXPECT_EQ(Text("lastWeighInValue"), QStringLiteral("67.4 kg"));
    EXPECT_EQ(Text("projectedValue"), QStringLiteral("67.4 kg"));
}

TEST_F(StatusPanelsWindowTest, WeighInQuestionOncePerLoginOpensTheWeightLog)
{
    WeightAtLogin = 75; // the projection of 68 kg has drifted more than 5 % since login
    int weightLogs = 0;
    WhenShown<TFWeightLog>([&](TFWeightLog& screen) {
        ++weightLogs;
        EXPECT_EQ(Main().SelectedDay(), kToday);
        screen.reject();
    });
    ShowMain();
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, Prompt::Kind::Question);
    EXPECT_EQ(prompts.shown[0].text, WeighInQuestion);
    EXPECT_EQ(weightLogs, 1);

    SelectDay(kToday.addDays(-1));
    SelectDay(kToday);
    EXPECT_EQ(prompts.shown.size(), 1u);
}

TEST_F(StatusPanelsWindowTest, AnUnreadableRecordIsReportedInPlaceOfThePanels)
{
    // Goals stored with a nutrient the program does not know, as a damaged file would hold them.
    TDBC* goals = GetStat(TDietCompStat::Kind, Day(kToday) - 2);
    static_cast<TDietCompStat&>(*goals->DBData).DietCompList = {{7, 0, 100, 0, 5}};
    goals->Save();
    goals->FreeDBD();
    ShowMain();
    EXPECT_TRUE(Shown("statusError"));
    EXPECT_TRUE(Text("statusError").startsWith(QStringLiteral("The figures of this day cannot be shown: ")));
    EXPECT_FALSE(Part<QWidget>(Main(), "planPanel")->isVisible());
    EXPECT_TRUE(prompts.shown.empty());

    // Days before that record show as usual.
    SelectDay(kToday.addDays(-3));
    EXPECT_FALSE(Shown("statusError"));
    EXPECT_EQ(Text("eatenValue"), QStringLiteral("1790"));
}

TEST_F(StatusPanelsWindowTest, EveryTextShowsWholeAtBothWindowSizes)
{
    const struct {
        QSize size;
        TMetricSystem metric;
        TEnergySystem energy;
        const char* shot;
    } layouts[] = {
        {QSize(1280, 800), msMetric, eCalories, "panels-1280x800-calories-metric.png"},
        {QSize(1024, 700), msUS_Imperial, eKJ, "panels-1024x700-kilojoules-imperial.png"},
        {QSize(1024, 700), msMetric, eCalories, "panels-1024x700-calories-metric.png"},
        {QSize(1280, 800), msUS_Imperial, eKJ, "panels-1280x800-kilojoules-imperial.png"},
    };
    ShowMain();
    for (const auto& layout : layouts) {
        SetUnits(layout.metric, layout.energy);
        SelectDay(kToday.addDays(-1));
        SelectDay(kToday);
        Main().resize(layout.size);
        QTest::qWait(50);
        QApplication::processEvents();
        EXPECT_EQ(Main().size(), layout.size) << layout.shot; // the window can be that small
        SCOPED_TRACE(layout.shot);
        ExpectNothingClipped();
        SaveShot(QString::fromLatin1(layout.shot));
    }
    // A day before the diary, at the smaller size.
    SelectDay(QDate(2024, 2, 1));
    QTest::qWait(50);
    ExpectNothingClipped();
    SaveShot(QStringLiteral("panels-1280x800-kilojoules-imperial-day-without-records.png"));
}

} // namespace
