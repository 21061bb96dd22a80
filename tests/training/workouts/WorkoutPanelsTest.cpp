// The header fields and the summary panels of the workout editor as widgets.
#include "RecordingPrompts.h"
#include "TrainFixture.h"

#include "training/WorkoutPrint.h"
#include "training/ui/WorkoutPanels.h"

#include "shell/ui/ReportForm.h"

#include "energy/EnergyStatKinds.h"
#include "shell/ui/MyDate.h"
#include "shell/ui/TimeOfDay.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

class WorkoutPanelsTest : public TrainFixture {
protected:
    void SetUp() override
    {
        RegisterEnergyStatKinds();
        TrainFixture::SetUp();
        AddDrill(1, QStringLiteral("Squat"), tdmWeight);
        AddDrill(2, QStringLiteral("Bench Press"), tdmWeight);
        workout.Name = QStringLiteral("Workout Log 1 Jun 2016");
        workout.WDate = kToday;
        workout.TOD = 0.75;
        workout.Duration = 30;
        workout.MET = 6;
        workout.METName = QStringLiteral("Weightlifting, heavy, vigorous effort - 6");
        workout.Notes = QStringLiteral("Felt strong");
        auto s = std::make_unique<TWSection>();
        s->Name = QStringLiteral("Upper body superset with a very long description");
        s->Reps = 3;
        s->Duration = 600;
        workout.WSets.push_back(std::move(s));
        workout.WSets.push_back(std::make_unique<TDrillSet>(Row(1, "10", "100", 3)));
        workout.WSets.push_back(std::make_unique<TDrillSet>(Row(2, "8", "120", 3)));
        header.ShowWorkout(&workout);
        QObject::connect(&header, &TWorkoutHeader::Modified, [this] { ++modified; });
        QObject::connect(&header, &TWorkoutHeader::FiguresChanged, [this] { panels.ShowAll(workout, row, header); });
        QObject::connect(&header, &TWorkoutHeader::CaptionChanged, [this](const QString& c) { caption = c; });
    }

    TWorkout workout;
    TWorkoutHeader header;
    TWorkoutPanels panels;
    RecordingPrompts prompts;
    int modified = 0;
    int row = 1;
    QString caption;
};

} // namespace

TEST_F(WorkoutPanelsTest, PanelsShowTheWorkoutSectionAndEnergy)
{
    panels.ShowAll(workout, 1, header);
    EXPECT_EQ(panels.Value("Workout:Total Volume"), "17640 kg"); // the section is done 3 times
    EXPECT_EQ(panels.Value("Workout:Total Lifts"), "162 lifts");
    EXPECT_EQ(panels.Value("Workout:Duration"), "30 min");
    EXPECT_EQ(panels.Value("Workout:Density"), "588 kg/min");
    EXPECT_EQ(panels.Value("Section:Heading"), "Section Upper body super... (repeat 3 times)");
    EXPECT_EQ(panels.Value("Section:Duration"), "10 mins");
    // Nobody logged in: the average person's 1440 kcal a day; 6 MET for 30 minutes.
    EXPECT_EQ(panels.Value("Energy:Total"), "180 cals");
    EXPECT_EQ(panels.Value("Energy:Additional"), "144 cals");
    EXPECT_EQ(panels.EnergyCaptions(), (QStringList{"Calorie Expenditure", "Total Calories:", "Additional Calories:"}));

    // An imperial user who counts kilojoules.
    AppConfigurator().SetMetricSystem(msUS_Imperial);
    AppConfigurator().SetEnergySystem(eKJ);
    panels.ShowAll(workout, 1, header);
    EXPECT_EQ(panels.Value("Workout:Total Volume"), "38808 lbs");
    EXPECT_EQ(panels.Value("Energy:Total"), "753 kj");
    EXPECT_EQ(panels.EnergyCaptions()[0], "Energy Expenditure");
    AppConfigurator().SetEnergySystem(eCalories);
    AppConfigurator().SetMetricSystem(msMetric);

    // Below the section's rows there is no section.
    panels.ShowSection(workout, 3, TSummaryUnits::FromSettings());
    EXPECT_EQ(panels.Value("Section:Heading"), "No Section Data");
    EXPECT_EQ(panels.Value("Section:Total Volume"), "");
}

TEST_F(WorkoutPanelsTest, HeaderFieldsEditsAndCheck)
{
    EXPECT_EQ(header.NameField()->text(), "Workout Log 1 Jun 2016");
    EXPECT_EQ(header.DurationField()->text(), "30");
    EXPECT_EQ(header.METField()->text(), "6");
    EXPECT_EQ(header.NotesField()->toPlainText(), "Felt strong");
    EXPECT_EQ(modified, 0); // showing is no change

    // A description choice sets its MET; the energy follows the field.
    header.METNameField()->setCurrentIndex(4);
    emit header.METNameField()->activated(4);
    EXPECT_EQ(header.METField()->text(), "3.5");
    EXPECT_EQ(panels.Value("Energy:Total"), "105 cals");
    EXPECT_GT(modified, 0);

    // A non-integer duration is refused with the message.
    header.DurationField()->setText(QStringLiteral("3x"));
    emit header.DurationField()->textEdited(QStringLiteral("3x"));
    EXPECT_EQ(prompts.LastText(), "Please select a numeric value for the workout duration!");
    header.DurationField()->setText(QStringLiteral("60"));
    emit header.DurationField()->textEdited(QStringLiteral("60"));
    EXPECT_EQ(panels.Value("Workout:Duration"), "60 min");

    // The picker stores its activity into the workout at once.
    header.ChooseActivity = [](QString& name, double& met) {
        name = QStringLiteral("Rowing, vigorous");
        met = 8.5;
        return true;
    };
    header.PickMET();
    EXPECT_EQ(workout.METName, "Rowing, vigorous");
    EXPECT_FLOAT_EQ(workout.MET, 8.5f);
    EXPECT_EQ(header.METField()->text(), "8.5");

    // A new date renames a log still named after its date, and recaptions the tab.
    header.DateField()->SetDate(QDate(2016, 6, 3));
    emit header.DateField()->UserOnDateChange();
    EXPECT_EQ(header.NameField()->text(), "Workout Log 3 Jun 2016");
    EXPECT_EQ(caption, "Workout Log 3 Jun 2016");
    EXPECT_EQ(workout.WDate, kToday + 2);

    // The check takes the fields; a bad MET is refused with its message.
    header.METField()->setText(QStringLiteral("30"));
    EXPECT_FALSE(header.Check());
    EXPECT_EQ(prompts.LastText(), "Please, enter a valid MET value");
    header.METField()->setText(QStringLiteral("7"));
    ASSERT_TRUE(header.Check());
    EXPECT_EQ(workout.Duration, 60);
    EXPECT_FLOAT_EQ(workout.MET, 7);
    EXPECT_EQ(workout.Name, "Workout Log 3 Jun 2016");
    EXPECT_EQ(workout.WDate, kToday + 2); // read back from the date field's text
    EXPECT_DOUBLE_EQ(workout.TOD, 0.75);
    // A date field whose text does not read stops the check.
    header.DateField()->setEditText(QStringLiteral("31 4"));
    EXPECT_FALSE(header.Check());
    EXPECT_EQ(prompts.LastText(), "Please select a workout date!");

    // A template: no date or time, and no blank name.
    TWorkout tmpl;
    tmpl.Name = QStringLiteral("Push");
    header.ShowWorkout(&tmpl);
    EXPECT_TRUE(header.DateField()->isHidden());
    EXPECT_TRUE(header.TimeField()->isHidden());
    EXPECT_EQ(header.DurationField()->text(), "0");
    EXPECT_EQ(header.METField()->text(), "");
    header.NameField()->setText(QStringLiteral("  "));
    EXPECT_FALSE(header.Check());
    EXPECT_EQ(prompts.LastText(), "Please, enter a name for the workout template!");
}

TEST_F(WorkoutPanelsTest, Screenshot)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    header.setParent(&window);
    panels.setParent(&window);
    layout->addWidget(&header);
    layout->addWidget(&panels);
    panels.ShowAll(workout, 1, header);
    window.resize(980, 330);
    window.show();
    const QString file = QDir::temp().filePath(QStringLiteral("workout-panels.png"));
    EXPECT_TRUE(window.grab().save(file));
    header.setParent(nullptr);
    panels.setParent(nullptr);
}

// The printed workout on the report screen, with the exercise table.
TEST_F(WorkoutPanelsTest, PrintedWorkoutScreenshot)
{
    ActiveDrills().front()->Muscles = QStringLiteral("Quadriceps, glutes");
    ActiveDrills().front()->Instructions = QStringLiteral("Sit back <and> down");
    workout.WCols = BuiltInColMap();
    TMyReport report = WorkoutReport(workout, WorkoutFigures(workout, TSummaryUnits::FromSettings()), true);
    const QString page = QDir::temp().filePath(QStringLiteral("workout-report.htm"));
    TFReportForm form(report, page);
    form.resize(1000, 640);
    form.show();
    const QString file = QDir::temp().filePath(QStringLiteral("workout-print.png"));
    EXPECT_TRUE(form.grab().save(file));
    EXPECT_TRUE(report.Page().contains("Sit back &lt;and&gt; down"));
}
