// Not a test: grabs the plate calculator offscreen into PNG files for a look at their layout:
// the workout editor at 800x600 with the tooltip of a barbell weight (the tooltip is a window
// of its own and is drawn onto the editor's picture where it stands), the calculator from the
// Tools menu and the training options with the bar and plates.
//   build/tests/training/plate_screenshots  ->  /tmp/brelvane-shots/training/plates-*.png
#include "TrainFixture.h"

#include "energy/EnergyStatKinds.h"
#include "shell/UsersData.h"
#include "training/TrainUtils.h"
#include "training/WorkoutTemplates.h"
#include "training/ui/FTrain.h"
#include "training/ui/PlateCalculatorForm.h"
#include "training/ui/TrainColumnForms.h"
#include "training/ui/WorkoutGrid.h"
#include "training/ui/WorkoutPanels.h"

#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QPainter>
#include <QTest>
#include <QToolTip>

namespace {

enum : qint32 { kSquat = 1, kBench, kCurl };

class PlateShots : public TrainFixture {
protected:
    void SetUp() override
    {
        RegisterEnergyStatKinds();
        TrainFixture::SetUp();
        QDir().mkpath(GetDataFolder());
        AddDrill(kSquat, QStringLiteral("Barbell Back Squat"), tdmWeight).Equipment = QStringLiteral("Barbell");
        AddDrill(kBench, QStringLiteral("Barbell Bench Press"), tdmWeight).Equipment = QStringLiteral("Barbell");
        AddDrill(kCurl, QStringLiteral("Dumbbell Curl"), tdmWeight).Equipment = QStringLiteral("Dumbbell");
    }
    void TearDown() override
    {
        FreeTemplates();
        TrainOptions().CopyOptions(TTrainOpt());
        TrainFixture::TearDown();
    }

    static void Add(TWorkout& W, qint32 drill, int sets, const char* reps, const char* weight, TWeightType unit)
    {
        TDrillSet row = Row(drill, QString::fromLatin1(reps), QString::fromLatin1(weight), sets);
        row.WWeight.WMetric = unit;
        W.WSets.push_back(std::make_unique<TDrillSet>(row));
    }

    static void Save(const QPixmap& picture, const QString& name)
    {
        const QString folder = QStringLiteral("/tmp/brelvane-shots/training");
        QDir().mkpath(folder);
        EXPECT_TRUE(picture.save(folder + QStringLiteral("/plates-") + name + QStringLiteral(".png"))) << name.toStdString();
    }

    // The window with the tooltip of a weight cell drawn where it stands.
    static QPixmap WithWeightTooltip(TFTrain& screen, int line)
    {
        TWorkoutGrid& grid = *screen.Grid();
        const QRect cell = grid.visualRect(grid.model()->index(line, grid.ColumnOf(col_weight)));
        QHelpEvent help(QEvent::ToolTip, cell.center(), grid.viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(grid.viewport(), &help);
        QApplication::processEvents();
        QPixmap picture = screen.grab();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->inherits("QTipLabel") && w->isVisible()) {
                QPainter painter(&picture);
                painter.drawPixmap(w->pos() - screen.mapToGlobal(QPoint(0, 0)), w->grab());
            }
        }
        return picture;
    }
};

} // namespace

TEST_F(PlateShots, TooltipCalculatorAndOptions)
{
    for (const bool metric : {true, false}) {
        AppConfigurator().SetMetricSystem(metric ? msMetric : msUS_Imperial);
        const TWeightType unit = metric ? tdtKG : tdtLBS;
        const QString units = metric ? QStringLiteral("metric") : QStringLiteral("imperial");
        TFTrain screen(DayNumber::ToDate(kToday));
        TWorkout& W = *screen.CurrentWorkout();
        Add(W, kSquat, 5, "5", metric ? "142.5" : "315", unit);
        Add(W, kBench, 4, "6", metric ? "101" : "226", unit);
        Add(W, kCurl, 3, "12", metric ? "14" : "30", unit);
        screen.ShowTab(0);
        screen.resize(800, 600);
        screen.show();
        screen.Grid()->setCurrentCell(1, screen.Grid()->ColumnOf(col_weight));
        QApplication::processEvents();
        Save(WithWeightTooltip(screen, 1), QStringLiteral("tooltip-800x600-") + units);
        QToolTip::hideText();
        QTest::qWait(400);

        TFPlateCalc calc(metric ? 101 : 226, unit, &screen);
        calc.show();
        QApplication::processEvents();
        Save(calc.grab(), QStringLiteral("calculator-") + units);
    }
    // A small plate set that cannot make the weight, and the options with it.
    TrainOptions().PlatesKG = {15, {20, 10, 5}};
    TFPlateCalc calc(73, tdtKG);
    calc.show();
    QApplication::processEvents();
    Save(calc.grab(), QStringLiteral("calculator-short"));
    TFTOF options;
    options.show();
    QApplication::processEvents();
    Save(options.grab(), QStringLiteral("options"));
}
