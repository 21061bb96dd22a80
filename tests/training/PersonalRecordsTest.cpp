/*
 * Tests how personal records are stored, listed, edited, written as text and checked, and the
 * strength calculators built on one-rep maxima. NewRecord builds a record for one exercise, side
 * and day, and StorePR files it; ListPRs returns positions (a date and an index) that PRAt turns
 * back into records, and RemovePR deletes by the same pair. Listed renders each record as "date
 * name record" so a whole listing can be compared at once. Tests on the Records fixture add their
 * drills before storing records, while the StrengthCalculators tests use no fixture and check only
 * arithmetic.
 */
#include "TrainFixture.h"

#include "training/PersonalRecords.h"
#include "training/StrengthCalc.h"
#include "training/TrainUtils.h"

#include <cmath>

namespace {

using Records = TrainFixture;

// The weight is passed as text in kg, so a reps-only exercise gets an empty string; the side
// defaults to both sides.
std::unique_ptr<TDrillPR> NewRecord(qint32 drill, const char* weight, int reps, double date, TLimb limb = lBiLateral)
{
    auto pr = std::make_unique<TDrillPR>();
    pr->DrillID = drill;
    pr->PRWeight = TWeightWrap(QString::fromUtf8(weight), tdtKG);
    pr->PRReps = reps;
    pr->PRDate = date;
    pr->PRLimb = limb;
    return pr;
}

// An empty filter lists every record. The date is printed as the raw day number, which is why
// expected lines start with 42522 for kToday and 42519 for kToday - 3.
QStringList Listed(const QString& filter = {})
{
    QStringList lines;
    for (const TPRIndex& at : ListPRs(filter)) {
        const TDrillPR* pr = PRAt(at);
        lines << QStringLiteral("%1 %2 %3").arg(at.Date).arg(pr->GetDrillName(), pr->GetRecordStr());
    }
    return lines;
}

// The 110 kg squat stored second replaces the 100 kg one of the same day, while the 90 kg squat
// three days earlier stays as a line of its own.
TEST_F(Records, SameExerciseAndSideOnADayReplacesOtherDaysAccumulate)
{
    AddDrill(30, QStringLiteral("Squat"), tdmWeight);
    AddDrill(31, QStringLiteral("Lunge"), tdmWeight, tlUnilateral);
    StorePR(NewRecord(30, "100", 5, kToday));
    StorePR(NewRecord(30, "110", 5, kToday));
    StorePR(NewRecord(30, "90", 5, kToday - 3));
    StorePR(NewRecord(31, "40", 8, kToday, lLeft));
    StorePR(NewRecord(31, "42", 8, kToday, lRight));
    StorePR(NewRecord(31, "50", 8, kToday)); // wrong side for a unilateral exercise: not listed
    EXPECT_EQ(Listed(), QStringList({"42519 Squat 5 reps x 90 kg", "42522 Squat 5 reps x 110 kg",
                                     "42522 Lunge(Left) 8 reps x 40 kg", "42522 Lunge(Right) 8 reps x 42 kg"}));
    // A lower-case, partial filter still finds the single right-side lunge and leaves out the left
    // one.
    EXPECT_EQ(Listed(QStringLiteral("lunge ri")), QStringList({"42522 Lunge(Right) 8 reps x 42 kg"}));

    // Through a commit and a reopening of the store.
    CloseStatStore();
    // Reopening from the fixture's folder proves the four records were committed; the both-sides
    // lunge is still not listed after the reload.
    OpenStatStore(folder.path());
    EXPECT_EQ(Listed().size(), 4);
}

TEST_F(Records, MovingARecordToAnotherDayRemovesAnEmptiedDay)
{
    AddDrill(30, QStringLiteral("Squat"), tdmWeight);
    AddDrill(32, QStringLiteral("Dip"), tdmReps);
    StorePR(NewRecord(30, "100", 5, kToday - 7));
    StorePR(NewRecord(32, "", 12, kToday));
    // Edit: remove from its day, store the edited copy under its new date.
    const TPRIndex at = ListPRs({}).front();
    auto edited = std::make_unique<TDrillPR>(*PRAt(at));
    edited->PRDate = kToday;
    // Removing first and storing second moves the record; with its only record gone, the old day
    // must vanish from the store.
    ASSERT_TRUE(RemovePR(at.Date, at.Index));
    StorePR(std::move(edited));
    EXPECT_EQ(FindStat(TPRWrapper::Kind, kToday - 7), nullptr);
    EXPECT_EQ(Listed(), QStringList({"42522 Dip 12 repetitions", "42522 Squat 5 reps x 100 kg"}));
    // An index past the end of a day and a day with no records both make RemovePR return false
    // without changing anything.
    EXPECT_FALSE(RemovePR(kToday, 5));
    EXPECT_FALSE(RemovePR(kToday - 100, 0));
    ASSERT_TRUE(RemovePR(kToday, 0));
    // Removing one of two records leaves the day in place, unlike the emptied day above.
    EXPECT_NE(FindStat(TPRWrapper::Kind, kToday), nullptr); // one left: the day stays
}

TEST_F(Records, RecordTextsByMeasurement)
{
    AddDrill(40, QStringLiteral("Plank"), tdmTime);
    AddDrill(41, QStringLiteral("Run"), tdmDistanceTime);
    AddDrill(42, QStringLiteral("Long jump"), tdmDistance);
    AddDrill(43, QStringLiteral("Stretch"), tdmNone);
    TDrillPR plank;
    plank.DrillID = 40;
    plank.PRTime = 90.0 / 86400;
    // PRTime is a fraction of a day: 90 / 86400 is 90 seconds, written as 01:30.
    EXPECT_EQ(plank.GetRecordStr(), "01:30");
    EXPECT_TRUE(plank.IsValid());
    TDrillPR run;
    run.DrillID = 41;
    run.PRTime = 1500.0 / 86400;
    run.PRDistance = TDistWrap(5, tdtKM);
    EXPECT_EQ(run.GetRecordStr(), "5 km in 25:00");
    EXPECT_TRUE(run.IsValid());
    // A negative distance makes a distance-and-time record invalid.
    run.PRDistance.Quant = -1;
    EXPECT_FALSE(run.IsValid());
    TDrillPR jump;
    jump.DrillID = 42;
    jump.PRDistance = TDistWrap(1, tdtMeters);
    EXPECT_EQ(jump.GetRecordStr(), "1 meter");
    EXPECT_TRUE(jump.IsValid());
    // A distance-only exercise that also carries a time is not valid.
    jump.PRTime = 0.001;
    EXPECT_FALSE(jump.IsValid());
    TDrillPR stretch;
    stretch.DrillID = 43;
    EXPECT_EQ(stretch.GetRecordStr(), "");
    EXPECT_TRUE(stretch.IsValid());
    // A record pointing at an exercise the dictionary does not have is invalid even with nothing
    // else set.
    stretch.DrillID = 99;
    EXPECT_FALSE(stretch.IsValid());
}

TEST(StrengthCalculators, MaximumFromRepetitionsToFailure)
{
    EXPECT_NEAR(OneRMFromReps(100, 10), 129.08, 0.005);
    // 129.08 x RepMaxFormula(12) gives 96.75, the weight for 12 reps; x 2.2 gives the same maximum
    // in pounds, 283.97.
    EXPECT_NEAR(OneRMFromReps(100, 10) * RepMaxFormula(12), 96.75, 0.005);
    EXPECT_NEAR(OneRMFromReps(100, 10) * 2.2, 283.97, 0.005);
    EXPECT_NEAR(OneRMFromReps(100, 5), 112.51, 0.005);
    EXPECT_EQ(OneRMFromReps(100, 1), 100);
    // Rep counts outside 1 to 20, and a zero weight, give -1 rather than an estimate.
    for (const int reps : {0, 21, 25})
        EXPECT_EQ(OneRMFromReps(100, reps), -1) << reps;
    EXPECT_EQ(OneRMFromReps(0, 5), -1);
    // The formula must agree exactly with the table for every rep count the table holds.
    for (int r = 1; r <= kMaxTableReps; ++r)
        EXPECT_DOUBLE_EQ(RepMaxFormula(r), RepMaxFraction(r)) << r;
}

TEST(StrengthCalculators, GoalsGrowEachLiftByItsOwnFactor)
{
    // 5 kg of muscle, squat 100 x 5: 1RM 112.51 -> 132.51, x 0.8888 = 117.78 -> 118.
    EXPECT_EQ(StrengthGoalWeight(TGoalLift::Squat, 100, 5, 5), 118);
    // The bench press adds 15 to the maximum for 5 kg of muscle, against 20 for the squat in the
    // case above, then goes back to five reps and rounds.
    EXPECT_EQ(StrengthGoalWeight(TGoalLift::Bench, 100, 5, 5), std::nearbyint((100 / 0.8888 + 15) * 0.8888));
    // A single at 100 kg is its own maximum, and 2 kg of muscle adds 10 to the deadlift: 110.
    EXPECT_EQ(StrengthGoalWeight(TGoalLift::Deadlift, 100, 1, 2), 110);
    EXPECT_EQ(StrengthGoalWeight(TGoalLift::Deadlift, 100, 21, 2), -1);
    // Row 4, column 3 of the Prilepin table is kept as padded text, leading blank included.
    EXPECT_EQ(PrilepinTable()[4][3], std::string_view(" 4 - 10"));
}

} // namespace

namespace {

TEST_F(Records, AnEntryIsFoundOnlyOnItsOwnDay)
{
    AddDrill(31, QStringLiteral("Lunge"), tdmWeight, tlUnilateral);
    StorePR(NewRecord(31, "40", 8, kToday, lLeft));
    StorePR(NewRecord(31, "42", 8, kToday, lRight));
    TDBC* day = FindStat(TPRWrapper::Kind, kToday);
    ASSERT_NE(day, nullptr);
    const auto& wrapper = dynamic_cast<const TPRWrapper&>(*day->DBData);
    // kToday + 0.5 still matches the right-side record stored second (index 1): the day counts,
    // not the time within it; the wrong side, an earlier day or another exercise give -1.
    EXPECT_EQ(wrapper.GetPRIndex(*NewRecord(31, "1", 1, kToday + 0.5, lRight)), 1);
    EXPECT_EQ(wrapper.GetPRIndex(*NewRecord(31, "1", 1, kToday, lBiLateral)), -1);
    EXPECT_EQ(wrapper.GetPRIndex(*NewRecord(31, "1", 1, kToday - 1, lLeft)), -1);
    EXPECT_EQ(wrapper.GetPRIndex(*NewRecord(32, "1", 1, kToday, lLeft)), -1);
}

} // namespace
