// brelvane-data export --kind workouts and --kind records, read from a user's statistics files
// and the exercise dictionary without changing either.
#include "DataToolRun.h"
#include "FolderSnapshot.h"
#include "SavedUser.h"
#include "TestDataFolder.h"

#include "training/DrillDB.h"
#include "training/TrainDB.h"
#include "training/WorkoutDocuments.h"
#include "training/WorkoutSummary.h"

#include "energy/CalorieStat.h"
#include "energy/EnergyRecalc.h"
#include "energy/EnergyStatKinds.h"
#include "energy/StatusPanels.h"
#include "energy/WeightStat.h"

#include "shell/Configurator.h"
#include "shell/UsersData.h"
#include "storage/DayNumber.h"
#include "storage/PData.h"

#include <QFile>
#include <QMap>
#include <cmath>

namespace {

// Creates an exercise, saves it to the open exercise file and hands ownership to ActiveDrills. The
// returned reference points at the heap object held by the unique_ptr, so later push_backs that
// move the vector's storage leave it valid. Callers read DID from it only after SaveDrill has run.
TDrill& Drill(const char* name, TDM tdm, TLat lat = tlBilateral)
{
    auto d = std::make_unique<TDrill>();
    d->Name = QString::fromUtf8(name);
    d->DrillTDM = tdm;
    d->Lat = lat;
    SaveDrill(*d);
    ActiveDrills().push_back(std::move(d));
    return *ActiveDrills().back();
}

std::unique_ptr<TDrillSet> Row(qint32 id, const char* reps, const char* weight, int sets)
{
    auto row = std::make_unique<TDrillSet>();
    row->WDrillID = id;
    row->WReps = QString::fromUtf8(reps);
    row->WWeight = TWeightWrap(QString::fromUtf8(weight), tdtKG);
    row->WSets = sets;
    return row;
}

// Runs the data tool's export command for the saved test user and returns its exit code, standard
// output and standard error for the asserts.
ToolRun Export(const char* kind)
{
    return RunDataTool(QStringLiteral("export"), {QStringLiteral("--user"), QStringLiteral("Ann"), QStringLiteral("--kind"),
                                                  QString::fromLatin1(kind)});
}

} // namespace

// Builds one of each kind of workout content and checks every workout row and the one record row
// cell by cell. It then compares folder snapshots to show that neither export wrote to the data
// folder.
TEST(TrainingExportKinds, WorkoutRowsAndRecordsAndNothingChanged)
{
    ResetDataFolder();
    RegisterTrainStatKinds();
    AppConfigurator().SetMetricSystem(msMetric);
    TUser user = SavedUser({.born = QDate(1980, 1, 1), .height = 170, .sex = sexFemale});

    OpenDrillFile(TestDataFolder());
    LoadDrills();
    const qint32 squat = Drill("Squat, \"low bar\"", tdmWeight).DID;
    const qint32 lunge = Drill("Lunge", tdmWeight, tlUnilateral).DID;
    const qint32 dip = Drill("Dip", tdmReps).DID;
    const qint32 run = Drill("Run", tdmDistanceTime).DID;
    CloseDrillFile();

    const double day1 = DayNumber::FromDate(QDate(2016, 3, 10));
    const double day2 = DayNumber::FromDate(QDate(2016, 6, 2));
    OpenStatStore(user.UDir);
    {
        TDBC* prs = GetStat(TPRWrapper::Kind, day1);
        auto pr = std::make_unique<TDrillPR>();
        pr->DrillID = squat;
        pr->PRWeight = TWeightWrap(QStringLiteral("100"), tdtKG);
        pr->PRReps = 5;
        pr->PRDate = day1;
        pr->PRNotes = QStringLiteral("=easy");
        // The reference dynamic_cast throws std::bad_cast if the record's data is not a
        // TPRWrapper, so a wrong kind fails loudly rather than being skipped.
        dynamic_cast<TPRWrapper&>(*prs->DBData).PRList.push_back(std::move(pr));
        prs->Save();

        TDBC* day = GetStat(TWWrapper::Kind, day2);
        auto w = std::make_unique<TWorkout>();
        w->Name = QStringLiteral("Legs, heavy");
        w->WDate = day2;
        w->MET = 6;
        w->Duration = 60;
        auto circuit = std::make_unique<TWSection>();
        circuit->Name = QStringLiteral("Circuit");
        circuit->Reps = 3;
        w->WSets.push_back(std::move(circuit));
        w->WSets.push_back(Row(squat, "5", "80%1RM", 3));
        auto left = Row(lunge, "8+2", "20", 2);
        left->WLimb = lLeft;
        left->WTempo = QStringLiteral("2010");
        left->WRest = 90;
        w->WSets.push_back(std::move(left));
        w->WSets.push_back(std::make_unique<TDrillSet>());
        w->WSets.push_back(Row(dip, "12", "", 2));
        // A distance-and-time row carries no reps or weight. Its distance and duration land in the
        // Distance, Distance unit and Duration cells.
        auto running = Row(run, "", "", -1);
        running->WDist = TDistWrap(5, tdtKM);
        running->WDuration = 1500;
        w->WSets.push_back(std::move(running));
        dynamic_cast<TWWrapper&>(*day->DBData).WList.push_back(std::move(w));
        // A workout of no exercise rows is still listed, for its energy.
        auto stretch = std::make_unique<TWorkout>();
        stretch->Name = QStringLiteral("Stretch");
        stretch->WDate = day2;
        stretch->MET = 2.5;
        stretch->Duration = 20;
        dynamic_cast<TWWrapper&>(*day->DBData).WList.push_back(std::move(stretch));
        // One with neither MET nor duration: no energy.
        auto plain = std::make_unique<TWorkout>();
        plain->Name = QStringLiteral("Plain");
        plain->WDate = day2;
        plain->WSets.push_back(Row(dip, "10", "", 1));
        dynamic_cast<TWWrapper&>(*day->DBData).WList.push_back(std::move(plain));
        day->Save();
    }
    CloseStatStore();
    FreeDrills();
    const auto before = Snapshot(TestDataFolder());

    const ToolRun workouts = Export("workouts");
    ASSERT_EQ(workouts.exitCode, 0) << workouts.err.toStdString();
    // The output uses CRLF line ends and ends with one, so the split leaves a trailing empty item.
    // The 8 items are the header, six rows and that empty item; the default-constructed row yields
    // no line.
    QStringList lines = workouts.out.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 8) << workouts.out.toStdString();
    EXPECT_EQ(lines[0], "Date,Workout,Section,Exercise,Side,Sets,Reps,Weight,Weight unit,Distance,Distance unit,"
                        "Duration (s),Rest (s),Tempo,Volume,Lifts,%1RM,Workout MET,Workout minutes,"
                        "Workout energy (kcal),Workout added (kcal),Workout time,Workout MET description,"
                        "Workout notes,Section rounds,Section duration (s),Section rest (s),Section notes,"
                        "Section user-defined values,Notes,User-defined values");
    // No projected weight that day: an average person's 1 kcal a minute at rest, so 6 MET for an
    // hour burns 360 kcal, 288 above everyday activity. Nothing else typed but the circuit's
    // three rounds.
    const QString circuit = QStringLiteral(",6,60,360,288,,,,3,,,,,,");
    const QString legs = QStringLiteral(",6,60,360,288,,,,,,,,,,");
    // 80 % of the 1RM from 100 kg x 5 (112.51 kg): 90.01 kg x 5 x 3.
    const double volume = 0.8 * 100 / 0.8888 * 15;
    EXPECT_EQ(lines[1], QStringLiteral("2016-06-02,\"Legs, heavy\",Circuit,\"Squat, \"\"low bar\"\"\",both,3,5,80%1RM,kg,,,,,,") +
                            QString::number(volume, 'f', 2) + QStringLiteral(",15,80") + circuit);
    // The "8+2" reps count as 10, so 10 × 20 kg × 2 sets gives a volume of 400 and 10 × 2 gives 20
    // lifts.
    EXPECT_EQ(lines[2], "2016-06-02,\"Legs, heavy\",Circuit,Lunge,left,2,8+2,20,kg,,,,90,2010,400,20," + circuit);
    // With no weight, the volume is reps × sets (12 × 2 = 24) and the Lifts and %1RM cells stay
    // empty.
    EXPECT_EQ(lines[3], "2016-06-02,\"Legs, heavy\",,Dip,both,2,12,,,,,,,,24,," + legs);
    EXPECT_EQ(lines[4], "2016-06-02,\"Legs, heavy\",,Run,both,,,,,5,km,1500,,,,," + legs);
    // Energy with the 1 kcal-a-minute rest rate: 2.5 × 20 = 50 kcal burned, and (2.5 − 1.2) × 20 =
    // 26 kcal added, the same 1.2 baseline that turns 360 into 288.
    EXPECT_EQ(lines[5], "2016-06-02,Stretch,,,,,,,,,,,,,,,,2.5,20,50,26,,,,,,,,,,");
    // With neither MET nor duration, all the workout energy cells are empty, while the row's
    // volume of 10 × 1 = 10 is still exported.
    EXPECT_EQ(lines[6], "2016-06-02,Plain,,Dip,both,1,10,,,,,,,,10,,,,,,,,,,,,,,,,");

    const ToolRun records = Export("records");
    ASSERT_EQ(records.exitCode, 0) << records.err.toStdString();
    lines = records.out.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3) << records.out.toStdString();
    // This is the single record row; lines[2] is the trailing empty item left by the final CRLF.
    EXPECT_EQ(lines[1], "2016-03-10,\"Squat, \"\"low bar\"\"\",both,5 reps x 100 kg,100,kg,5,,,,'=easy,112.51,yes");
    EXPECT_EQ(Snapshot(TestDataFolder()), before);
}

// On a day with a projected weight the workout's energy is worked out at the exported user's
// resting rate: the same figures the activities export gives for the entry the workout made.
TEST(TrainingExportKinds, WorkoutEnergyMatchesItsActivityEntry)
{
    ResetDataFolder();
    RegisterEnergyStatKinds();
    RegisterTrainStatKinds();
    TUser user = SavedUser({.born = QDate(1980, 1, 1), .height = 170, .sex = sexFemale});

    const double day = DayNumber::FromDate(QDate(2016, 6, 2));
    OpenStatStore(user.UDir);
    {
        TWorkoutDocuments docs;
        // The save creates the day's energy record, which the next lines find and give a projected
        // weight.
        const int i = docs.NewWorkout(day, 0.75);
        docs.Doc(i).Workout->Name = QStringLiteral("Intervals");
        docs.Doc(i).Workout->MET = 8;
        docs.Doc(i).Workout->Duration = 45;
        docs.Save(i);
        TDBC* energy = FindStat(TCalStat::Kind, day);
        ASSERT_NE(energy, nullptr);
        // Setting PW on that record is what makes the export use the user's own resting rate
        // rather than the average one.
        dynamic_cast<TCalStat&>(*energy->DBData).PW = 90;
        energy->Save();
    }
    CloseStatStore();

    const ToolRun workouts = Export("workouts");
    ASSERT_EQ(workouts.exitCode, 0) << workouts.err.toStdString();
    const QStringList w = workouts.out.split(QStringLiteral("\r\n"));
    ASSERT_EQ(w.size(), 3) << workouts.out.toStdString();
    // Splitting on commas is possible here only because no cell in this row holds a comma. Cells
    // 17 to 20 are the workout MET, minutes, energy and added energy.
    const QStringList wCells = w[1].split(u',');
    ASSERT_EQ(wCells.size(), 31);
    EXPECT_EQ(wCells[1], "Intervals");
    EXPECT_EQ(wCells[17], "8");
    EXPECT_EQ(wCells[18], "45");

    const ToolRun activities = Export("activities");
    ASSERT_EQ(activities.exitCode, 0) << activities.err.toStdString();
    const QStringList a = activities.out.split(QStringLiteral("\r\n"));
    ASSERT_EQ(a.size(), 3) << activities.out.toStdString();
    const QStringList aCells = a[1].split(u',');
    ASSERT_EQ(aCells.size(), 8);
    EXPECT_EQ(aCells[2], "Intervals");
    EXPECT_EQ(aCells[7], "yes");
    // Not the average person's 1 kcal a minute: the user's own resting rate at 90 kg.
    EXPECT_NE(wCells[19], "360");
    // The workout export rounds to whole kilocalories, so it is compared with the rounded energy
    // figures from the activities export.
    EXPECT_EQ(wCells[19].toDouble(), std::round(aCells[5].toDouble()));
    EXPECT_EQ(wCells[20].toDouble(), std::round(aCells[6].toDouble()));
}

// Everything typed into a workout is exported: its time, MET description and notes, each
// section's fields (a section without exercise rows gets a row of its own), the rows' notes and
// user-defined values, and rows holding only a note. A row whose only value is blank holds nothing.
TEST(TrainingExportKinds, EveryFieldAndRowAPersonTypedIsExported)
{
    // Unlike the first test, the user is saved with default profile values, and the energy below
    // still comes out at 1 kcal a minute.
    ResetDataFolder();
    RegisterTrainStatKinds();
    AppConfigurator().SetMetricSystem(msMetric);
    TUser user = SavedUser();
    OpenDrillFile(TestDataFolder());
    LoadDrills();
    const qint32 bench = Drill("Bench", tdmWeight).DID;
    CloseDrillFile();

    const double day = DayNumber::FromDate(QDate(2016, 6, 2));
    OpenStatStore(user.UDir);
    {
        auto w = std::make_unique<TWorkout>();
        w->Name = QStringLiteral("Upper");
        w->WDate = day;
        // The time of day is a fraction of a day: 0.75 × 24 h is the "18:00" cell in the expected
        // workout text.
        w->TOD = day + 0.75;
        w->MET = 5;
        w->METName = QStringLiteral("Weightlifting, heavy");
        w->Duration = 45;
        // A note holding a comma and a newline is quoted with its bare "\n" inside. Splitting on
        // "\r\n" therefore keeps the row whole.
        w->Notes = QStringLiteral("Felt strong,\nslept well");
        // This section is followed directly by another section, so it gets its own row with the
        // exercise cells empty: duration 300, rest 60, notes "easy" and "RPE: 3".
        auto warmUp = std::make_unique<TWSection>();
        warmUp->Name = QStringLiteral("Warm-up");
        warmUp->Duration = 300;
        warmUp->Rest = 60;
        warmUp->Notes = QStringLiteral("easy");
        warmUp->SetUDCVal(QStringLiteral("RPE"), QStringLiteral("3"));
        w->WSets.push_back(std::move(warmUp));
        auto main = std::make_unique<TWSection>();
        main->Name = QStringLiteral("Main");
        main->Reps = 2;
        main->SetUDCVal(QStringLiteral("RPE"), QStringLiteral("8"));
        w->WSets.push_back(std::move(main));
        auto heavy = Row(bench, "5", "100", 3);
        heavy->WNotes = QStringLiteral("paused");
        heavy->SetUDCVal(QStringLiteral("RPE"), QStringLiteral("9"));
        heavy->SetUDCVal(QStringLiteral("Grip"), QStringLiteral("wide"));
        w->WSets.push_back(std::move(heavy));
        auto note = std::make_unique<TDrillSet>();
        note->WNotes = QStringLiteral("then the finisher");
        w->WSets.push_back(std::move(note));
        w->WSets.push_back(Row(bench, "10", "60", 1));
        auto blank = std::make_unique<TDrillSet>();
        // A user-defined value that is blank counts as nothing, so this row adds no line. The six
        // items are the header, four rows and the trailing empty item.
        blank->SetUDCVal(QStringLiteral("RPE"), QString());
        w->WSets.push_back(std::move(blank));
        TDBC* record = GetStat(TWWrapper::Kind, day);
        dynamic_cast<TWWrapper&>(*record->DBData).WList.push_back(std::move(w));
        record->Save();
    }
    CloseStatStore();
    FreeDrills();

    const ToolRun workouts = Export("workouts");
    ASSERT_EQ(workouts.exitCode, 0) << workouts.err.toStdString();
    const QStringList lines = workouts.out.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 6) << workouts.out.toStdString();
    // 5 MET for 45 minutes at 1 kcal a minute: 225 burned, 171 added.
    const QString workout = QStringLiteral("5,45,225,171,18:00,\"Weightlifting, heavy\",\"Felt strong,\nslept well\"");
    const QString noRow(13, u','); // the 14 cells of a row left empty
    EXPECT_EQ(lines[1], "2016-06-02,Upper,Warm-up," + noRow + "," + workout + ",,300,60,easy,RPE: 3,,");
    // The bench row falls under "Main", so its line ends with the section's 2 rounds and "RPE: 8",
    // then the row's own note and values. Its volume is 5 × 100 × 3 = 1500 with 15 lifts.
    EXPECT_EQ(lines[2], "2016-06-02,Upper,Main,Bench,both,3,5,100,kg,,,,,,1500,15,," + workout +
                            ",2,,,,RPE: 8,paused,\"RPE: 9\nGrip: wide\"");
    EXPECT_EQ(lines[3], "2016-06-02,Upper,," + noRow + "," + workout + ",,,,,,then the finisher,");
    // 10 reps × 60 kg × 1 set gives a volume of 600 and 10 lifts, with no section cells.
    EXPECT_EQ(lines[4], "2016-06-02,Upper,,Bench,both,1,10,60,kg,,,,,,600,10,," + workout + ",,,,,,,");
}

// One workout's energy is the same figure in the editor's panel, in the main window's
// "Exercise" line (the day's energy record) and in the export: on a day the model has projected
// and on one before the first weigh-in, where the model counts an average person's rate
// although the profile has a rate of its own.
TEST(TrainingExportKinds, WorkoutEnergyIsOneFigureEverywhere)
{
    ResetDataFolder();
    RegisterEnergyStatKinds();
    RegisterTrainStatKinds();
    AppConfigurator().SetEnergySystem(eCalories);
    TUser user = SavedUser({.born = QDate(1980, 1, 1), .height = 170, .sex = sexFemale});
    // The day number below comes from DayNumber::Today, so the weigh-in three days back falls
    // between the two workout days.
    user.Login();

    const double today = DayNumber::Today();
    const double days[] = {today - 10, today - 1};
    struct Figures {
        long total, added, exercise;
    };
    std::vector<Figures> shown;
    OpenStatStore(user.UDir);
    {
        // A weigh-in at 95 kg three days ago, then a recalculation. The day ten days back comes
        // before the first weigh-in, and yesterday is a projected day.
        TDBC* weighIn = GetStat(TWeightStat::Kind, today - 3);
        dynamic_cast<TWeightStat&>(*weighIn->DBData).Weight = 95;
        weighIn->Save();
        RecalculateEnergyEstimates();
        TWorkoutDocuments docs;
        for (const double day : days) {
            const int i = docs.NewWorkout(day, 0.5);
            docs.Doc(i).Workout->MET = 6;
            docs.Doc(i).Workout->Duration = 60;
            docs.Save(i);
            const TWorkout& w = *docs.Doc(i).Workout;
            // These are the figures the workout editor's panel shows. Both optionals must be set,
            // or the compare against the export below has nothing to check.
            const TEnergyFigures panel = WorkoutEnergy(w, WorkoutRMR(w), TSummaryUnits());
            ASSERT_TRUE(panel.Total && panel.Additional);
            shown.push_back({std::lround(*panel.Total), std::lround(*panel.Additional),
                             ComputeStatusPanels(day).Balance.Exercise.Value.toLong()});
        }
    }
    ASSERT_NE(FindStat(TCalStat::Kind, days[0]), nullptr);
    // PW stays -1 on the day before the first weigh-in, which is the case the average rate has to
    // cover.
    EXPECT_EQ(dynamic_cast<TCalStat&>(*FindStat(TCalStat::Kind, days[0])->DBData).PW, -1);
    CloseStatStore();
    ClearCurrentUser();

    const ToolRun workouts = Export("workouts");
    ASSERT_EQ(workouts.exitCode, 0) << workouts.err.toStdString();
    const QStringList lines = workouts.out.split(QStringLiteral("\r\n"));
    // Two workout rows plus the header and the trailing empty item.
    ASSERT_EQ(lines.size(), 4) << workouts.out.toStdString();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QStringList cells = lines[i + 1].split(u',');
        ASSERT_EQ(cells.size(), 31);
        EXPECT_EQ(shown[i].added, shown[i].exercise);
        EXPECT_EQ(cells[19].toLong(), shown[i].total);
        EXPECT_EQ(cells[20].toLong(), shown[i].added);
    }
    // (6 − 1.2) × 60 = 288 kcal added on the day before any weigh-in.
    EXPECT_EQ(shown[0].added, 288); // 6 MET for an hour at 1 kcal a minute, 4.8 above everyday life
    EXPECT_GT(shown[1].added, 288); // 95 kg rests faster than an average person
}

// Bests from the working sets of every log: lbs rows at 2.2, warm-up rows and sets past 10 reps
// left out of the estimate, one row per exercise and kind, by exercise name.
TEST(TrainingExportKinds, BestsFromWhatWasLifted)
{
    ResetDataFolder();
    RegisterTrainStatKinds();
    AppConfigurator().SetMetricSystem(msMetric);
    TUser user = SavedUser({.born = QDate(1980, 1, 1), .height = 170, .sex = sexFemale});

    OpenDrillFile(TestDataFolder());
    LoadDrills();
    const qint32 squat = Drill("Squat, \"low bar\"", tdmWeight).DID;
    const qint32 dip = Drill("Dip", tdmReps).DID;
    CloseDrillFile();

    const double day1 = DayNumber::FromDate(QDate(2016, 3, 10));
    const double day2 = DayNumber::FromDate(QDate(2016, 6, 2));
    OpenStatStore(user.UDir);
    {
        // Logs one workout with no name, MET or duration holding the given rows, into that day's
        // workout record.
        const auto log = [](double date, std::vector<std::unique_ptr<TDrillSet>> rows) {
            TDBC* day = GetStat(TWWrapper::Kind, date);
            auto w = std::make_unique<TWorkout>();
            w->WDate = date;
            for (auto& row : rows)
                w->WSets.push_back(std::move(row));
            dynamic_cast<TWWrapper&>(*day->DBData).WList.push_back(std::move(w));
            day->Save();
        };
        std::vector<std::unique_ptr<TDrillSet>> first;
        auto warmUp = Row(squat, "1", "200", 1);
        warmUp->WWarmUp = true;
        first.push_back(std::move(warmUp));
        first.push_back(Row(squat, "5", "100", 3));
        first.push_back(Row(dip, "12", "", 2));
        log(day1, std::move(first));
        std::vector<std::unique_ptr<TDrillSet>> second;
        auto pounds = Row(squat, "3", "242", 2);
        // The unit is switched after Row built the weight in kilograms. The 242 is then read as
        // pounds and divided by 2.2, giving 110 kg.
        pounds->WWeight.WMetric = tdtLBS;
        second.push_back(std::move(pounds));
        second.push_back(Row(squat, "12", "95", 1)); // 95 / 0.749561 = 126.7 would beat the estimate
        log(day2, std::move(second));
    }
    CloseStatStore();
    FreeDrills();
    const auto before = Snapshot(TestDataFolder());

    const ToolRun bests = Export("bests");
    ASSERT_EQ(bests.exitCode, 0) << bests.err.toStdString();
    const QStringList lines = bests.out.split(QStringLiteral("\r\n"));
    // The header, one Dip row, four squat rows and the trailing empty item. Exercises are sorted
    // by name, so Dip comes before Squat.
    ASSERT_EQ(lines.size(), 7) << bests.out.toStdString();
    EXPECT_EQ(lines[0], "Exercise,Kind,Value,Unit,Reps,Weight (kg),Date");
    // An exercise with no weight gives only a most-reps best: the 12 reps from the first day.
    EXPECT_EQ(lines[1], "Dip,most reps,12,reps,12,,2016-03-10");
    const QString name = QStringLiteral("\"Squat, \"\"low bar\"\"\"");
    // 242 lbs = 110 kg for 3: 110 / 0.9444.
    EXPECT_EQ(lines[2], name + ",estimated 1RM,116.48,kg,3,110,2016-06-02");
    EXPECT_EQ(lines[3], name + ",heaviest weight,110,kg,3,110,2016-06-02");
    EXPECT_EQ(lines[4], name + ",most reps,12,reps,12,95,2016-06-02");
    // The best set volume is the 12 × 95 × 1 set = 1140, which beats 3 × 110 = 330 and 5 × 100 =
    // 500. That set still counts here even though it is left out of the estimate.
    EXPECT_EQ(lines[5], name + ",best set volume,1140,kg,12,95,2016-06-02");
    EXPECT_EQ(lines[6], "");
    // Like the first test, the bests export must leave the data folder exactly as it was.
    EXPECT_EQ(Snapshot(TestDataFolder()), before);
}
