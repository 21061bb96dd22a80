/*
 * Tests the training arithmetic: the repetition-maximum table, the parsers for weight and
 * repetition expressions, and the pace and speed texts. It also covers per-row and per-workout
 * results that resolve relative weights against the personal record in force. The plain tests call
 * the parsers directly. The RowCalc fixture adds drills and records, and the later tests store
 * records in the stat store so FindDrillPR picks the one valid for a workout's date. The first
 * test builds the table before reading it.
 */
#include "TrainFixture.h"

#include "training/TrainCalc.h"
#include "training/TrainUtils.h"

#include <cmath>

namespace {

TEST(RepMaxTable, EntriesFollowBothFormulasAndStopAtTwenty)
{
    // The cases give each count's share of the one-repetition maximum; for example, 5 repetitions
    // are 0.8888 of it.
    BuildRepMaxTable();
    struct Case {
        int reps;
        double fraction;
    };
    const Case cases[] = {{1, 1.0},       {5, 0.8888},     {7, 0.8332},     {8, 0.802851},
                          {10, 0.774742}, {12, 0.749561},  {20, 0.672473}};
    for (const Case& c : cases)
        EXPECT_NEAR(RepMaxFraction(c.reps), c.fraction, 5e-7) << c.reps;
    // Counts of zero, negative, or above twenty have no entry and give -1 instead of a value from
    // outside the table.
    for (const int outside : {0, -1, 21, 25, 1000000})
        EXPECT_EQ(RepMaxFraction(outside), -1) << outside;
}

TEST(WeightExpressions, TermsAndSums)
{
    struct Case {
        const char* text;
        double X;
        double expected;
    };
    // EvalWeight takes the text, a repetition count to normalise to (0 for none) and X, the
    // one-repetition maximum. Terms like 80%1RM need X, so with X = -1 they give -1. For example,
    // 80%1RM with X = 150 gives 120, 5rm with X = 100 gives 100 × 0.8888 = 88.88, and 100+10%1RM
    // with X = 200 gives 100 + 20 = 120. Counts outside 1 to 20, fractional counts, dangling
    // operators and extra dots all give -1.
    const Case cases[] = {
        {"100", -1, 100},         {"100+20", -1, 120},       {"100 + 20", -1, 120},     {"80%1RM", 150, 120},
        {"80%1rm", 150, 120},     {"5rm", 100, 88.88},       {"80%1RM", -1, -1},        {"abc", -1, -1},
        {".5", -1, 0.5},          {"-5", -1, -5},            {"102.5", -1, 102.5},      {"100-20", -1, 80},
        {"%", 100, -1},           {"80%", 100, -1},          {"80%RM", 100, -1},        {"80%21RM", 100, -1},
        {"21RM", 100, -1},        {"2.5RM", 100, -1},        {"0RM", 100, -1},          {"100+", -1, -1},
        {"100++20", -1, -1},      {"", -1, -1},              {"   ", -1, -1},           {"100x", -1, -1},
        {"80%8RM", 100, 80 * 0.802851}, {"100+10%1RM", 200, 120}, {"1.2.3", -1, -1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EvalWeight(QString::fromUtf8(c.text), 0, c.X), c.expected, 1e-4) << c.text;
}

TEST(WeightExpressions, NormalisedToARepetitionMaximum)
{
    // With a count n, the result is a percentage of the n-repetition maximum derived from X. So
    // 80% of 1000 is 80% of the 1RM, while for n = 8, 80 against 100 × 0.802851 gives about 99.64.
    EXPECT_NEAR(EvalWeight(QStringLiteral("80%1RM"), 1, 1000), 80, 1e-9);
    EXPECT_NEAR(EvalWeight(QStringLiteral("80%1RM"), 8, 100), 80 / 0.802851, 1e-3);
    // Normalising needs a usable X and count: no X, a count past the table, or X = 0 each give -1.
    EXPECT_EQ(EvalWeight(QStringLiteral("100"), 2, -1), -1);
    EXPECT_EQ(EvalWeight(QStringLiteral("100"), 21, 100), -1); // no table entry: never read past it
    EXPECT_EQ(EvalWeight(QStringLiteral("100"), 1, 0), -1);

    // Only plain numbers make an absolute weight; a mix such as 100+10%1RM is not purely relative.
    EXPECT_TRUE(IsAbsoluteWeight(QStringLiteral("100+20")));
    EXPECT_TRUE(IsPurelyRelativeWeight(QStringLiteral("80%1RM")));
    EXPECT_TRUE(IsPurelyRelativeWeight(QStringLiteral("5RM")));
    EXPECT_FALSE(IsPurelyRelativeWeight(QStringLiteral("100+10%1RM")));
    EXPECT_FALSE(IsPurelyRelativeWeight(QStringLiteral("abc"))); // unreadable is not relative
}

TEST(WeightExpressions, CommaIsTheDecimalCharacterWhenTheSettingsSaySo)
{
    // The decimal character is a global setting. With a comma, both 102,5 and 102.5 read as 102.5.
    // After it is set back to a dot, a comma no longer parses.
    AppConfigurator().SetFloatingChar(u',');
    EXPECT_NEAR(EvalWeight(QStringLiteral("102,5"), 0, -1), 102.5, 1e-9);
    EXPECT_NEAR(EvalWeight(QStringLiteral("102.5"), 0, -1), 102.5, 1e-9);
    AppConfigurator().SetFloatingChar(u'.');
    EXPECT_EQ(EvalWeight(QStringLiteral("102,5"), 0, -1), -1);
}

TEST(RepetitionExpressions, SumsAndShares)
{
    struct Case {
        const char* text;
        int max;
        int expected;
    };
    // ParseReps takes the text and the maximum repetitions, and a percentage, with or without MR,
    // is a share of that maximum, so 80% of 15 gives 12. As 50%MR and 70%MR of 5 show, 2.5 becomes
    // 2 and 3.5 becomes 4. Without a maximum, and with partial suffixes, trailing operators, or
    // numbers or sums beyond the int range, the result is -1.
    const Case cases[] = {
        {"10", -1, 10},  {"8+2", -1, 10},  {"12 - 2", -1, 10}, {"80%MR", 15, 12}, {"80%mr", 15, 12},
        {"80%", 15, 12}, {"80%", -1, -1},  {"%", 15, -1},      {"10x", -1, -1},   {"", -1, -1},
        {"10+", -1, -1}, {"80%M", 15, -1}, {"80%MX", 15, -1},  {"50%MR", 5, 2},   {"70%MR", 5, 4},
        {"99999999999999999999", -1, -1}, {"2147483647+1", -1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseReps(QString::fromUtf8(c.text), c.max), c.expected) << c.text << " M=" << c.max;
}

TEST(DistanceTexts, PaceAndSpeed)
{
    // Pace is seconds per unit and speed is units per hour. For example, 5 km in 1500 s gives 300
    // s per km, shown as 05:00, and 5 / (1500 / 3600) = 12 kph.
    const TDistWrap fiveKm(5, tdtKM);
    EXPECT_EQ(GetPaceStr(fiveKm, 1500), "05:00 per km");
    EXPECT_EQ(GetSpeedStr(fiveKm, 1500), "12 kph");
    // Over an hour per unit only minutes and seconds show.
    EXPECT_EQ(GetPaceStr(TDistWrap(1, tdtMiles), 3725), "02:05 per mile");
    // A pace of a whole day, a negative distance or zero time gives an empty text.
    EXPECT_EQ(GetPaceStr(TDistWrap(1, tdtMiles), 86400), "");
    EXPECT_EQ(GetPaceStr(TDistWrap(-1, tdtMiles), 600), "");
    EXPECT_EQ(GetPaceStr(fiveKm, 0), "");
    // 100 m in 7 s is 100 × 3600 / 7 = 51428.571 meters per hour, shown with two decimals; zero
    // distance gives nothing.
    EXPECT_EQ(GetSpeedStr(TDistWrap(100, tdtMeters), 7), "51428.57 meters per hour");
    EXPECT_EQ(GetSpeedStr(TDistWrap(0, tdtMeters), 7), "");
}

using RowCalc = TrainFixture;

TEST_F(RowCalc, RelativeWeightsResolveAgainstTheRecord)
{
    AddDrill(30, QStringLiteral("Bench Press"), tdmWeight);
    const TDrillPR pr = Record(30, QStringLiteral("100"), 5);
    // A 5-repetition record of 100 gives a 1RM of 100 / 0.8888 = 112.51 kg, and 112.51 × 2.2 =
    // 247.52 lbs.
    EXPECT_NEAR(pr.Get1RM(tdtKG), 112.51, 0.005);
    EXPECT_NEAR(pr.Get1RM(tdtLBS), 247.52, 0.005);

    TDrillSet row = Row(30, QStringLiteral("8"), QStringLiteral("80%1RM"), 3);
    // 80% of 112.511 is 90.009 kg. Against the 8-repetition maximum, 112.511 × 0.802851 = 90.33,
    // that weight is 99.64%, shown rounded as 100%8RM. The volume is 90.009 × 8 repetitions × 3
    // sets = 2160.2, shown as 2160 kg.
    EXPECT_NEAR(row.CalculateWeight(&pr), 90.009, 0.0005);
    EXPECT_EQ(row.CalculateWeightStr(&pr), "90.009 kg");
    EXPECT_EQ(row.CalculatePNRMStr(1, &pr), "80%");
    EXPECT_NEAR(row.CalculatePNRM(8, &pr), 99.64, 0.005);
    EXPECT_EQ(row.CalculatePNRMStr(8, &pr), "100%8RM");
    EXPECT_EQ(row.CalculateVolumeStr(&pr), "2160 kg");

    // Without a record the weight shows as typed, without a unit; %1RM needs no record.
    EXPECT_EQ(row.CalculateWeightStr(nullptr), "80%1RM");
    EXPECT_EQ(row.CalculateWeight(nullptr), -1);
    EXPECT_EQ(row.CalculatePNRMStr(1, nullptr), "80%");

    TDrillSet fiveRM = Row(30, QStringLiteral("5"), QStringLiteral("5RM"), 1);
    EXPECT_EQ(fiveRM.CalculateWeightStr(nullptr), "5RM");
    // The share a 5RM weight holds of the 1RM is the table entry itself, 0.8888, shown as 89%, and
    // needs no record. Volume does need a record and stays empty.
    EXPECT_EQ(fiveRM.CalculatePNRMStr(1, nullptr), "89%");
    EXPECT_EQ(fiveRM.CalculateVolumeStr(nullptr), "");

    // A mixed expression keeps its unit in the text but has no single share of the maximum.
    TDrillSet mixed = Row(30, QStringLiteral("5"), QStringLiteral("100+10%1RM"), 1);
    mixed.WWeight.WMetric = tdtLBS;
    EXPECT_EQ(mixed.CalculateWeightStr(nullptr), "100+10%1RM lbs");
    EXPECT_EQ(mixed.CalculatePNRMStr(1, nullptr), "");

    TDrillSet plain = Row(30, QStringLiteral("5"), QStringLiteral("102.5"), 2);
    plain.WWeight.WMetric = tdtLBS;
    EXPECT_EQ(plain.CalculateWeightStr(&pr), "102.5 lbs");
    EXPECT_EQ(plain.ReturnWeight(), "102.5 lbs");
}

TEST_F(RowCalc, RecordsThatCannotGiveAMaximumGiveNone)
{
    AddDrill(30, QStringLiteral("Bench Press"), tdmWeight);
    const TDrillSet row = Row(30, QStringLiteral("8"), QStringLiteral("80%1RM"), 3);
    // A weight stored as text that is no number, and repetitions beyond the table.
    const TDrillPR garbled = Record(30, QStringLiteral("heavy"), 5);
    const TDrillPR tooMany = Record(30, QStringLiteral("100"), 25);
    const TDrillPR zero = Record(30, QStringLiteral("0"), 5);
    // A record whose weight is not a number, or whose repetitions pass the table, gives no 1RM.
    // Every result built on it is then -1, and the weight text falls back to the typed expression.
    for (const TDrillPR* pr : {&garbled, &tooMany}) {
        EXPECT_EQ(pr->Get1RM(tdtKG), -1);
        EXPECT_EQ(row.CalculateWeight(pr), -1);
        EXPECT_EQ(row.CalculateWeightStr(pr), "80%1RM");
        EXPECT_EQ(row.CalculateVolume(pr), -1);
        EXPECT_EQ(Row(30, "8", "100", 3).CalculatePNRM(1, pr), -1);
    }
    EXPECT_TRUE(garbled.IsValid()); // still listed, so it can be corrected
    // A record of zero weight also yields no weight for a relative row.
    EXPECT_EQ(row.CalculateWeight(&zero), -1);
}

TEST_F(RowCalc, RepetitionsVolumeAndTimeUnderTension)
{
    AddDrill(30, QStringLiteral("Squat"), tdmWeight);
    AddDrill(31, QStringLiteral("Pull-up"), tdmReps);
    AddDrill(32, QStringLiteral("Plank"), tdmTime);

    // Time under tension is repetitions × the sum of the tempo digits × sets: 8+2 = 10 repetitions
    // at 3+0+1+0 = 4 s over 3 sets gives 120. X in the tempo adds nothing.
    const TDrillSet tut = Row(30, QStringLiteral("8+2"), QStringLiteral("50"), 3, QStringLiteral("3010"));
    EXPECT_EQ(tut.CalculateTUT(nullptr), 120);
    EXPECT_EQ(tut.CalculateTUTStr(nullptr), "120");
    EXPECT_EQ(Row(30, "10", "50", 3, "X0X0").CalculateTUT(nullptr), 0);

    // With sets unset (-1), volume is -1, while time under tension counts one set: 10 × (2+0+2+0)
    // = 40.
    const TDrillSet noSets = Row(30, QStringLiteral("10"), QStringLiteral("50"), -1, QStringLiteral("2020"));
    EXPECT_EQ(noSets.CalculateVolume(nullptr), -1);
    EXPECT_EQ(noSets.CalculateTUT(nullptr), 40);

    // A repetitions record of 15 with no weight serves as the maximum. 80%MR gives 12, and the
    // volume of 12 × 2 sets is 24 reps; without the record the count is -1.
    TDrillPR maxReps = Record(31, QString(), 15);
    const TDrillSet share = Row(31, QStringLiteral("80%MR"), QString(), 2);
    EXPECT_EQ(share.CalculateReps(nullptr), -1);
    EXPECT_EQ(share.CalculateReps(&maxReps), 12);
    EXPECT_EQ(share.CalculateVolumeStr(&maxReps), "24 reps");
    // A share of the maximum repetitions needs an exercise measured in repetitions.
    EXPECT_EQ(Row(30, "80%MR", "50", 2).CalculateReps(&maxReps), -1);
    EXPECT_EQ(Row(30, "80%MR", "50", 2).CalculateVolumeStr(&maxReps), "");

    // A timed exercise has no time-under-tension text, and an exercise id with no drill gives -1
    // repetitions.
    EXPECT_EQ(Row(32, "1", "", 1, "3010").CalculateTUTStr(nullptr), "");
    EXPECT_EQ(Row(99, "10", "50", 1).CalculateReps(nullptr), -1); // unknown exercise
}

TEST_F(RowCalc, RelativeWeightsTakeTheUnitOfTheSettings)
{
    AppConfigurator().SetMetricSystem(msUS_Imperial);
    TDrillSet relative = Row(30, "5", "80%1RM", 1);
    relative.WWeight.WMetric = tdtKG;
    relative.FixMetrics();
    EXPECT_EQ(relative.WWeight.WMetric, tdtLBS);
    for (const char* kept : {"100", "100+10%1RM", "abc", ""}) {
        TDrillSet row = Row(30, "5", QString::fromUtf8(kept), 1);
        row.WWeight.WMetric = tdtKG;
        row.FixMetrics();
        EXPECT_EQ(row.WWeight.WMetric, tdtKG) << kept;
    }
}

TEST_F(RowCalc, CircuitTotalsCountEachRound)
{
    AddDrill(30, QStringLiteral("Squat"), tdmWeight);
    AddDrill(31, QStringLiteral("Press"), tdmWeight);
    // The section repeats its rows Reps = 3 times, and the squat after the empty row counts once.
    // Volume is (10 × 50 + 10 × 50) × 3 = 3000 plus 5 × 100 = 3500. Tempo 2010 is 3 s a
    // repetition, so time is 20 × 3 × 3 = 180 plus 5 × 3 = 15.
    TWorkout w;
    auto section = std::make_unique<TWSection>();
    section->Reps = 3;
    w.WSets.push_back(std::move(section));
    w.WSets.push_back(std::make_unique<TDrillSet>(Row(30, "10", "50", 1, "2010")));
    w.WSets.push_back(std::make_unique<TDrillSet>(Row(31, "10", "50", 1, "2010")));
    w.WSets.push_back(std::make_unique<TDrillSet>());
    w.WSets.push_back(std::make_unique<TDrillSet>(Row(30, "5", "100", 1, "2010")));

    EXPECT_DOUBLE_EQ(w.GetVolume(tdtKG), 3500);
    EXPECT_DOUBLE_EQ(w.GetSecVolume(tdtKG, 0), 3000);
    // Pounds are kilograms × 2.2.
    EXPECT_NEAR(w.GetVolume(tdtLBS), 3500 * 2.2, 1e-9);
    EXPECT_EQ(w.GetLifts(), 3 * 20 + 5);
    EXPECT_EQ(w.GetSecLifts(0), 60);
    EXPECT_EQ(w.GetTTut(), 3 * 60 + 15);
    EXPECT_EQ(w.GetSecTUT(0), 180);
    // Index 1 is a drill row, not a section, and 99 is past the end; both give 0.
    EXPECT_EQ(w.GetSecVolume(tdtKG, 1), 0); // not a section
    EXPECT_EQ(w.GetSecVolume(tdtKG, 99), 0);
}

TEST_F(RowCalc, TotalsLeaveOutWhatCannotBeCounted)
{
    AddDrill(30, QStringLiteral("Squat"), tdmWeight);
    AddDrill(31, QStringLiteral("Push-up"), tdmReps);
    // A repetitions exercise adds neither volume nor lifts.
    TWorkout reps;
    reps.WSets.push_back(std::make_unique<TDrillSet>(Row(31, "20", "", 3)));
    EXPECT_EQ(reps.GetVolume(tdtKG), 0);
    EXPECT_EQ(reps.GetLifts(), 0);

    // Sets unset: no volume, lifts count one set.
    TWorkout noSets;
    noSets.WSets.push_back(std::make_unique<TDrillSet>(Row(30, "10", "50", -1)));
    EXPECT_EQ(noSets.GetVolume(tdtKG), 0);
    EXPECT_EQ(noSets.GetLifts(), 10);

    // Average %1RM weighted by repetitions: 80 % for 2 x 10, 90 % for 1 x 5.
    TWorkout intensity;
    intensity.WSets.push_back(std::make_unique<TDrillSet>(Row(30, "10", "80%1RM", 2)));
    intensity.WSets.push_back(std::make_unique<TDrillSet>(Row(30, "5", "90%1RM", 1)));
    intensity.WSets.push_back(std::make_unique<TDrillSet>(Row(30, "5", "100", 1))); // template: no record
    // The absolute row has no share of a maximum and is left out of the average: (80 × 20 + 90 ×
    // 5) / 25 = 82. An empty workout gives 0.
    EXPECT_NEAR(intensity.GetIntensity(), (80.0 * 20 + 90.0 * 5) / 25, 1e-9);
    EXPECT_EQ(TWorkout().GetIntensity(), 0);
}

TEST_F(RowCalc, TheRecordInForceIsTheLatestOnOrBeforeTheWorkout)
{
    AddDrill(30, QStringLiteral("Squat"), tdmWeight);
    // Loads the record list held for the record's date, appends a copy and saves it back, so
    // FindDrillPR can find it.
    auto store = [](const TDrillPR& pr) {
        TDBC* c = GetStat(TPRWrapper::Kind, pr.PRDate);
        c->Load();
        dynamic_cast<TPRWrapper&>(*c->DBData).PRList.push_back(std::make_unique<TDrillPR>(pr));
        c->Save();
    };
    // The records sit at -10, 0 and +5 days, with an invalid one at +1. Lookups return the latest
    // valid record dated on or before the given day, and laterality must match, so a left-side
    // lookup finds none.
    store(Record(30, "100", 5, kToday - 10));
    store(Record(30, "120", 5, kToday));
    store(Record(30, "200", 1, kToday + 5));
    store(Record(30, "", 5, kToday + 1)); // not valid: skipped

    EXPECT_EQ(FindDrillPR(30, lBiLateral, kToday - 11), nullptr);
    EXPECT_EQ(FindDrillPR(30, lBiLateral, kToday - 1)->PRWeight.Quant, "100");
    EXPECT_EQ(FindDrillPR(30, lBiLateral, kToday + 0.7)->PRWeight.Quant, "120");
    EXPECT_EQ(FindDrillPR(30, lBiLateral, kToday + 2)->PRWeight.Quant, "120");
    EXPECT_EQ(FindDrillPR(30, lLeft, kToday), nullptr);

    TWorkout w;
    w.WDate = kToday + 1;
    w.WSets.push_back(std::make_unique<TDrillSet>(Row(30, "5", "80%1RM", 2)));
    // Dated the day after, the workout uses the 120 record: 80% of 120 / 0.8888 over 5 × 2
    // repetitions. A template date of -1 finds no record and adds no volume.
    EXPECT_NEAR(w.GetVolume(tdtKG), 0.8 * 120 / 0.8888 * 10, 1e-6);
    w.WDate = -1; // a template resolves nothing
    EXPECT_EQ(w.GetVolume(tdtKG), 0);
}

// A newer record of more repetitions than the table holds gives no maximum: relative weights
// keep using the newest record that does. Repetition exercises keep any count as their maximum.
TEST_F(RowCalc, ARecordBeyondTheTableLeavesTheOlderMaximumInForce)
{
    AddDrill(30, QStringLiteral("Squat"), tdmWeight);
    AddDrill(31, QStringLiteral("Push-up"), tdmReps);
    auto store = [](const TDrillPR& pr) {
        TDBC* c = GetStat(TPRWrapper::Kind, pr.PRDate);
        c->Load();
        dynamic_cast<TPRWrapper&>(*c->DBData).PRList.push_back(std::make_unique<TDrillPR>(pr));
        c->Save();
    };
    // The newer 25-repetition squat record has no table entry, so the 5-repetition one stays in
    // force: 80% of 100 / 0.8888 = 90.009 kg, and 90 is 80% of that maximum. For push-ups, 25
    // stands as the maximum and 80% of it is 20.
    store(Record(30, "100", 5, kToday - 10));
    store(Record(30, "60", 25, kToday - 2));
    store(Record(31, "", 12, kToday - 10));
    store(Record(31, "", 25, kToday - 2));

    TWorkout w;
    w.WDate = kToday;
    w.WSets.push_back(std::make_unique<TDrillSet>(Row(30, "5", "80%1RM", 2)));
    w.WSets.push_back(std::make_unique<TDrillSet>(Row(31, "80%MR", "", 1)));
    const auto& squat = static_cast<const TDrillSet&>(*w.WSets[0]);
    const auto& pushUps = static_cast<const TDrillSet&>(*w.WSets[1]);
    const TDrillPR* squatPR = FindDrillPR(30, lBiLateral, w.WDate);
    ASSERT_NE(squatPR, nullptr);
    EXPECT_EQ(squatPR->PRReps, 5);
    EXPECT_EQ(squat.CalculateWeightStr(squatPR), "90.009 kg");
    EXPECT_EQ(Row(30, "5", "90", 2).CalculatePNRMStr(1, squatPR), "80%");
    EXPECT_NEAR(w.GetVolume(tdtKG), 0.8 * 100 / 0.8888 * 10, 1e-6);
    EXPECT_EQ(pushUps.CalculateReps(FindDrillPR(31, lBiLateral, w.WDate)), 20);
}

} // namespace
