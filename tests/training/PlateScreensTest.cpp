// The plate calculator as a person meets it in the workout editor: the tooltip of a barbell
// weight typed into the grid, the calculator from the Tools menu, and the bar and plates
// changed in the training options.
#include "RecordingPrompts.h"
#include "ScreenDriving.h"
#include "TrainWindowFixture.h"

#include "training/TrainUtils.h"
#include "training/ui/FTrain.h"
#include "training/ui/PlateCalculatorForm.h"
#include "training/ui/TrainColumnForms.h"
#include "training/ui/WorkoutGrid.h"
#include "training/WorkoutTemplates.h"

#include "energy/EnergyStatKinds.h"
#include "shell/UsersData.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolTip>

namespace {

constexpr qint32 kSquat = 1, kCurl = 2;
// Count and plate are joined by the multiplication sign with a blank on each side, as in the
// expected tooltips.
const QString kTimes = QStringLiteral(" \u00D7 ");

class PlateScreensTest : public TrainWindowFixture {
protected:
    void SetUp() override
    {
        // Energy stat kinds are registered before the fixture's own setup, then the data folder is
        // made and the screen opened after the drills and default options are in place.
        RegisterEnergyStatKinds();
        TrainFixture::SetUp();
        QDir().mkpath(GetDataFolder());
        AddDrill(kSquat, QStringLiteral("Squat"), tdmWeight).Equipment = QStringLiteral("Barbell");
        AddDrill(kCurl, QStringLiteral("Dumbbell Curl"), tdmWeight).Equipment = QStringLiteral("Dumbbell");
        TrainOptions().CopyOptions(TTrainOpt());
        OpenScreen();
    }

    void TearDown() override
    {
        // A tooltip left visible would carry into the next test; the options are reset after the
        // window is gone.
        QToolTip::hideText();
        TrainWindowFixture::TearDown();
        TrainOptions().CopyOptions(TTrainOpt());
    }

    // A line with an exercise picked by its name and a weight typed in.
    void TypeRow(int line, const QString& drill, const QString& weight)
    {
        // The exercise is picked by typed text, so lower-case "squat" must match the drill.
        Go(line, col_section_drill);
        TypeCell(drill);
        Go(line, col_weight);
        TypeCell(weight);
    }

    // The tooltip the weight cell shows when the mouse rests on it.
    QString HoverWeight(int line)
    {
        // A tooltip goes away a moment after it is hidden; the last one must be gone first.
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
        // A ToolTip help event at the cell's centre is sent to the viewport, as when the mouse
        // rests there; an empty string means no tooltip appeared.
        const QRect cell = Grid().visualRect(Grid().model()->index(line, Grid().ColumnOf(col_weight)));
        QHelpEvent help(QEvent::ToolTip, cell.center(), Grid().viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(Grid().viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    // The prompts are recorded, so tests read the last warning instead of a dialog blocking the
    // run.
    RecordingPrompts prompts;
};

TEST_F(PlateScreensTest, BarbellWeightCellsShowThePlatesPerSide)
{
    TypeRow(0, QStringLiteral("squat"), QStringLiteral("100"));
    // A unit typed with the weight takes precedence over the kg default: 226 lbs is 90.5 a side,
    // so 225 is loaded, 1 short.
    TypeRow(1, QStringLiteral("squat"), QStringLiteral("226 lbs"));
    TypeRow(2, QStringLiteral("dumbbell"), QStringLiteral("20"));
    TypeRow(3, QStringLiteral("squat"), QStringLiteral("15"));
    // The cell shows the weight with its unit, "100 kg", once typed.
    ASSERT_EQ(Grid().item(0, Grid().ColumnOf(col_weight))->text(), QStringLiteral("100 kg"));

    EXPECT_EQ(HoverWeight(0), QStringLiteral("Plates per side on the 20 kg bar: 1") + kTimes +
                                  QStringLiteral("25 kg, 1") + kTimes + QStringLiteral("15 kg"));
    EXPECT_EQ(HoverWeight(1), QStringLiteral("Plates per side on the 45 lbs bar: 2") + kTimes +
                                  QStringLiteral("45 lbs\n226 lbs cannot be made exactly: this loads 225 lbs, 1 lbs short"));
    EXPECT_EQ(HoverWeight(2), QString()); // dumbbells
    EXPECT_EQ(HoverWeight(3), QStringLiteral("15 kg is lighter than the 20 kg bar"));
    EXPECT_EQ(HoverWeight(4), QString()); // an empty line

    // A changed weight changes its tooltip at once.
    Go(0, col_weight);
    TypeCell(QStringLiteral("62.5"));
    // The item's toolTip is read directly after typing, without a hover: 62.5 is 21.25 a side, 20
    // + 1.25.
    EXPECT_EQ(Grid().item(0, Grid().ColumnOf(col_weight))->toolTip(),
              QStringLiteral("Plates per side on the 20 kg bar: 1") + kTimes + QStringLiteral("20 kg, 1") + kTimes +
                  QStringLiteral("1.25 kg"));
}

TEST_F(PlateScreensTest, OptionsChangeTheBarAndPlatesAndRefuseBadOnes)
{
    TypeRow(0, QStringLiteral("squat"), QStringLiteral("100"));
    struct Entry {
        const char *field, *text, *warning;
    };
    const Entry bad[] = {
        {"barKG", "heavy", "Please, enter the weight of the bar (0 to 1000)"},
        {"barLB", "-45", "Please, enter the weight of the bar (0 to 1000)"},
        {"platesKG", "20 10 x", "Please, enter the plate sizes as weights above 0 separated by blanks"},
        {"platesLB", "45 0", "Please, enter the plate sizes as weights above 0 separated by blanks"},
    };
    // WhenShown sets up what to do with the options dialog once the trigger below opens it.
    WhenShown<TFTOF>([&](TFTOF& options) {
        EXPECT_EQ(Part<QLineEdit>(options, "barKG")->text(), QStringLiteral("20"));
        EXPECT_EQ(Part<QLineEdit>(options, "platesKG")->text(), QStringLiteral("25 20 15 10 5 2.5 1.25"));
        EXPECT_EQ(Part<QLineEdit>(options, "barLB")->text(), QStringLiteral("45"));
        EXPECT_EQ(Part<QLineEdit>(options, "platesLB")->text(), QStringLiteral("45 35 25 10 5 2.5"));
        for (const Entry& e : bad) {
            auto* field = Part<QLineEdit>(options, e.field);
            const QString before = field->text();
            field->setText(QString::fromLatin1(e.text));
            // Accepting with a bad value must keep the dialog open, show the warning and focus the
            // field; the old text is restored so each entry is tested alone.
            options.accept();
            EXPECT_EQ(prompts.LastText(), QString::fromLatin1(e.warning)) << e.field;
            EXPECT_TRUE(options.isVisible()) << e.field;
            EXPECT_TRUE(field->hasFocus()) << e.field;
            field->setText(before);
        }
        // A 15 kg bar and a gym without 25s, typed in any order.
        Part<QLineEdit>(options, "barKG")->setText(QStringLiteral("15"));
        // The unsorted list with a repeated 20 is stored sorted and merged.
        Part<QLineEdit>(options, "platesKG")->setText(QStringLiteral("5 20 10 2.5 1.25 20"));
        options.accept();
    });
    screen->Action(QStringLiteral("optionsAction"))->trigger();
    EXPECT_EQ(TrainOptions().PlatesKG, (TBarPlates{15, {20, 10, 5, 2.5, 1.25}}));
    // The pound set is left as it was.
    EXPECT_EQ(TrainOptions().PlatesLB, DefaultBarPlates(tdtLBS));
    // 42.5 a side: two 20s and a 2.5.
    EXPECT_EQ(Grid().item(0, Grid().ColumnOf(col_weight))->toolTip(),
              QStringLiteral("Plates per side on the 15 kg bar: 2") + kTimes + QStringLiteral("20 kg, 1") + kTimes +
                  QStringLiteral("2.5 kg"));

    // Stored with the user's options.
    CloseStatStore();
    // The options are reset before reopening, so the value checked afterwards comes from the
    // store.
    TrainOptions().CopyOptions(TTrainOpt());
    OpenStatStore(folder.path());
    LoadTrainOptions();
    EXPECT_EQ(TrainOptions().PlatesKG, (TBarPlates{15, {20, 10, 5, 2.5, 1.25}}));
}

TEST_F(PlateScreensTest, CalculatorFromToolsStartsWithTheLinesBarbellWeight)
{
    TypeRow(0, QStringLiteral("squat"), QStringLiteral("140"));
    TypeRow(1, QStringLiteral("dumbbell"), QStringLiteral("30"));
    // The cursor sits in the reps column, yet the calculator still takes the line's weight.
    Go(0, col_reps);
    bool shown = false;
    WhenShown<TFPlateCalc>([&](TFPlateCalc& calc) {
        shown = true;
        EXPECT_EQ(calc.windowTitle(), QStringLiteral("Plate Calculator"));
        EXPECT_EQ(Part<QLineEdit>(calc, "plateWeight")->text(), QStringLiteral("140"));
        EXPECT_TRUE(Part<QRadioButton>(calc, "kilograms")->isChecked());
        // 140 kg is 60 a side: 2 x 25 + 10.
        EXPECT_EQ(calc.Answer(), QStringLiteral("Plates per side on the 20 kg bar: 2") + kTimes +
                                     QStringLiteral("25 kg, 1") + kTimes + QStringLiteral("10 kg"));
        // The answer follows what is typed, in either unit.
        struct Typed {
            const char* text;
            bool pounds;
            QString answer;
        };
        const Typed typed[] = {
            {"101", false, QStringLiteral("Plates per side on the 20 kg bar: 1") + kTimes + QStringLiteral("25 kg, 1") +
                               kTimes + QStringLiteral("15 kg\n101 kg cannot be made exactly: this loads 100 kg, 1 kg short")},
            {"100+35", true, QStringLiteral("Plates per side on the 45 lbs bar: 1") + kTimes + QStringLiteral("45 lbs")},
            {"40", true, QStringLiteral("40 lbs is lighter than the 45 lbs bar")},
            {"315", true, QStringLiteral("Plates per side on the 45 lbs bar: 3") + kTimes + QStringLiteral("45 lbs")},
            {"", true, QStringLiteral("Type the weight of the loaded bar.")},
            {"heavy", false, QStringLiteral("Type a weight above 0 and up to 2000 kg.")},
            {"2500", true, QStringLiteral("Type a weight above 0 and up to 2000 lbs.")},
        };
        for (const Typed& t : typed) {
            Part<QRadioButton>(calc, t.pounds ? "pounds" : "kilograms")->setChecked(true);
            QLineEdit* weight = Part<QLineEdit>(calc, "plateWeight");
            weight->clear();
            // keyClicks types key by key, and the answer is read after the last key; "100+35" is
            // taken as 135 lbs, 45 a side.
            QTest::keyClicks(weight, QString::fromLatin1(t.text));
            EXPECT_EQ(calc.Answer(), t.answer) << t.text;
        }
        // Closing the calculator lets the trigger below return and shown be checked.
        Click(calc, "closeButton");
    });
    screen->Action(QStringLiteral("plateCalculatorAction"))->trigger();
    EXPECT_TRUE(shown);

    // From a dumbbell line it starts empty, in the unit of the user's settings.
    AppConfigurator().SetMetricSystem(msUS_Imperial);
    Go(1, col_weight);
    WhenShown<TFPlateCalc>([](TFPlateCalc& calc) {
        EXPECT_TRUE(Part<QLineEdit>(calc, "plateWeight")->text().isEmpty());
        EXPECT_TRUE(Part<QRadioButton>(calc, "pounds")->isChecked());
        EXPECT_EQ(Part<QLabel>(calc, "plateSet")->text(), QStringLiteral("Bar 45 lbs; plates 45 35 25 10 5 2.5 lbs (Tools, Options...)"));
        calc.reject();
    });
    screen->Action(QStringLiteral("plateCalculatorAction"))->trigger();
    // The metric system is set back so later tests start in kilograms.
    AppConfigurator().SetMetricSystem(msMetric);
}

} // namespace
