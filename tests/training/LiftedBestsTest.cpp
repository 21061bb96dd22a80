// Bests found in what was lifted, warm-up rows, and how both reach the stored form and the totals.
#include "TrainFixture.h"

#include "training/LiftedBests.h"
#include "training/TrainUtils.h"
#include "training/WarmUpSets.h"

#include "storage/XMLData.h"

#include <cmath>

namespace {

constexpr qint32 kBench = 30;
constexpr qint32 kCurl = 31;
constexpr qint32 kPullUp = 32;

class LiftedBests : public TrainFixture {
protected:
    static constexpr double kDayA = kToday - 10;
    static constexpr double kDayB = kToday - 3;

    void SetUp() override
    {
        TrainFixture::SetUp();
        AddDrill(kBench, QStringLiteral("Bench Press"), tdmWeight);
        AddDrill(kCurl, QStringLiteral("Curl"), tdmWeight, tlUnilateral);
        AddDrill(kPullUp, QStringLiteral("Pull-up"), tdmReps);
    }

    static std::unique_ptr<TDrillSet> Set(qint32 drill, const char* reps, const char* weight, int sets,
                                          TWeightType unit = tdtKG)
    {
        auto row = std::make_unique<TDrillSet>(Row(drill, QString::fromLatin1(reps), QString::fromLatin1(weight), sets));
        row->WWeight.WMetric = unit;
        return row;
    }

    // Day A in kg: a heavy single marked warm-up (it would win every weight best), 5 x 100 kg and
    // 12 x 95 kg, whose estimate (126.7 kg) must not count past 10 reps. Day B: 3 x 242 lbs (110
    // kg), both sides of the curl, pull-ups, and a row the dictionary does not know.
    static TWorkout DayA()
    {
        TWorkout w;
        w.Name = QStringLiteral("A");
        w.WDate = kDayA;
        auto warmUp = Set(kBench, "1", "140", 1);
        warmUp->WWarmUp = true;
        w.WSets.push_back(std::move(warmUp));
        w.WSets.push_back(Set(kBench, "5", "100", 3));
        w.WSets.push_back(Set(kBench, "12", "95", 1));
        return w;
    }

    static TWorkout DayB()
    {
        TWorkout w;
        w.Name = QStringLiteral("B");
        w.WDate = kDayB;
        auto section = std::make_unique<TWSection>();
        section->Reps = 3;
        w.WSets.push_back(std::move(section));
        w.WSets.push_back(Set(kBench, "3", "242", 2, tdtLBS));
        auto left = Set(kCurl, "10", "20", 2);
        left->WLimb = lLeft;
        w.WSets.push_back(std::move(left));
        auto right = Set(kCurl, "8", "22", 2);
        right->WLimb = lRight;
        w.WSets.push_back(std::move(right));
        w.WSets.push_back(Set(kPullUp, "15", "", 2));
        w.WSets.push_back(Set(99, "1", "500", 1));
        return w;
    }

    static void Store(const TWorkout& w)
    {
        TDBC* day = GetStat(TWWrapper::Kind, w.WDate);
        day->Load();
        dynamic_cast<TWWrapper&>(*day->DBData).WList.push_back(std::make_unique<TWorkout>(w));
        day->Save();
    }
};

struct TExpectedBest {
    qint32 Drill;
    TLimb Limb;
    TBestKind Kind;
    double Value; // -1: no best of that kind
    int Reps;
    double WeightKg;
    double Day;
};

} // namespace

TEST_F(LiftedBests, EveryKindPerExerciseAndSideAgainstHandWorkedValues)
{
    Store(DayA());
    Store(DayB());
    const TLiftedBests bests = LoggedBests();

    using K = TBestKind;
    const TExpectedBest expected[] = {
        // 110 kg (242 lbs / 2.2) for 3: 110 / (1.0278 - 3 x 0.0278) = 116.476; the warm-up's 140 and
        // the 12-rep set's 95 / 0.749561 = 126.74 do not count.
        {kBench, lBiLateral, K::EstimatedOneRM, 110 / 0.9444, 3, 110, kDayB},
        {kBench, lBiLateral, K::HeaviestWeight, 110, 3, 110, kDayB},
        {kBench, lBiLateral, K::MostReps, 12, 12, 95, kDayA},
        {kBench, lBiLateral, K::SetVolume, 12 * 95, 12, 95, kDayA},
        // 20 / 0.774742 (10 reps), 22 / 0.802851 (8 reps): each side on its own.
        {kCurl, lLeft, K::EstimatedOneRM, 20 / 0.774742, 10, 20, kDayB},
        {kCurl, lLeft, K::SetVolume, 200, 10, 20, kDayB},
        {kCurl, lRight, K::EstimatedOneRM, 22 / 0.802851, 8, 22, kDayB},
        {kCurl, lRight, K::HeaviestWeight, 22, 8, 22, kDayB},
        {kCurl, lRight, K::MostReps, 8, 8, 22, kDayB},
        // A repetition exercise has only its reps.
        {kPullUp, lBiLateral, K::MostReps, 15, 15, -1, kDayB},
        {kPullUp, lBiLateral, K::EstimatedOneRM, -1, 0, 0, 0},
        {kPullUp, lBiLateral, K::HeaviestWeight, -1, 0, 0, 0},
    };
    for (const TExpectedBest& e : expected) {
        SCOPED_TRACE(BestExerciseName(e.Drill, e.Limb).toStdString() + " " + BestKindName(e.Kind).toStdString());
        const TExerciseBests* found = bests.Find(e.Drill, e.Limb);
        ASSERT_NE(found, nullptr);
        const std::optional<TBestSet>& best = found->Of(e.Kind);
        if (e.Value < 0) {
            EXPECT_FALSE(best.has_value());
            continue;
        }
        ASSERT_TRUE(best.has_value());
        EXPECT_NEAR(best->Value, e.Value, 1e-4); // the fractions above have six decimals
        EXPECT_EQ(best->Reps, e.Reps);
        EXPECT_NEAR(best->WeightKg, e.WeightKg, 1e-9);
        EXPECT_EQ(best->Day, e.Day);
    }
    EXPECT_EQ(bests.Find(kCurl, lBiLateral), nullptr);
    EXPECT_EQ(bests.Find(99, lBiLateral), nullptr);
    EXPECT_EQ(bests.Exercises().size(), 4u);
    // The set as lifted: in lbs, so that a record made of it is the weight that was typed.
    const TBestSet& heaviest = *bests.Find(kBench, lBiLateral)->Of(TBestKind::HeaviestWeight);
    EXPECT_EQ(heaviest.Unit, tdtLBS);
    EXPECT_DOUBLE_EQ(heaviest.Weight, 242);
}

TEST_F(LiftedBests, EstimatesOnlyFromOneToTenReps)
{
    EXPECT_DOUBLE_EQ(EstimatedOneRM(100, 1), 100);
    EXPECT_NEAR(EstimatedOneRM(100, 5), 112.51, 0.005);
    EXPECT_NEAR(EstimatedOneRM(100, 10), 129.08, 0.005);
    EXPECT_EQ(EstimatedOneRM(100, 11), -1);
    EXPECT_EQ(EstimatedOneRM(100, 0), -1);
    EXPECT_EQ(EstimatedOneRM(0, 5), -1);
}

TEST_F(LiftedBests, TemplatesTiesAndRelativeWeights)
{
    TWorkout plan = DayA();
    plan.WDate = -1;
    TLiftedBests bests;
    bests.AddWorkout(plan);
    EXPECT_TRUE(bests.Exercises().empty());

    // A tie keeps the earlier day; a relative weight counts as what the record made it.
    TDBC* prs = GetStat(TPRWrapper::Kind, kDayA);
    auto pr = std::make_unique<TDrillPR>(Record(kBench, QStringLiteral("100"), 5, kDayA));
    dynamic_cast<TPRWrapper&>(*prs->DBData).PRList.push_back(std::move(pr));
    prs->Save();
    TWorkout first;
    first.WDate = kDayA;
    first.WSets.push_back(Set(kBench, "5", "100", 1));
    TWorkout second = first;
    second.WDate = kDayB;
    second.WSets.push_back(Set(kBench, "2", "90%1RM", 1));
    bests.AddWorkout(first);
    bests.AddWorkout(second);
    const TExerciseBests& bench = *bests.Find(kBench, lBiLateral);
    EXPECT_EQ(bench.Of(TBestKind::SetVolume)->Day, kDayA);
    EXPECT_NEAR(bench.Of(TBestKind::HeaviestWeight)->Value, 0.9 * 100 / 0.8888, 1e-6);
    EXPECT_EQ(bench.Of(TBestKind::HeaviestWeight)->Day, kDayB);
}

TEST_F(LiftedBests, ASavedWorkoutTellsWhatItBeatAndNothingForAFirstExercise)
{
    Store(DayA());
    Store(DayB());
    // Day B's log as saved again: compared with every other log.
    const TLiftedBests before = LoggedBests({kDayB, 0});
    EXPECT_EQ(before.Find(kCurl, lLeft), nullptr);
    const std::vector<TNewBest> news = NewBests(before, DayB());
    ASSERT_EQ(news.size(), 2u);
    EXPECT_EQ(news[0].Kind, TBestKind::EstimatedOneRM);
    EXPECT_EQ(news[1].Kind, TBestKind::HeaviestWeight);
    EXPECT_EQ(NewBestText(news[0], tdtKG),
              QStringLiteral("Bench Press: estimated 1RM 116.5 kg (3 x 110 kg), before 112.5 kg on 22 May 2016"));
    EXPECT_EQ(NewBestText(news[1], tdtLBS),
              QStringLiteral("Bench Press: heaviest weight 242 lbs (3 x 242 lbs), before 220 lbs on 22 May 2016"));
    // Saved again unchanged, against itself included, it beats nothing.
    EXPECT_TRUE(NewBests(LoggedBests(), DayB()).empty());

    // Made a record: reps with the weight as typed, on the day it was lifted.
    const std::unique_ptr<TDrillPR> pr = RecordOfBest(news[1].DrillID, news[1].Limb, news[1].Now);
    EXPECT_EQ(pr->GetRecordStr(), "3 reps x 242 lbs");
    EXPECT_EQ(pr->PRDate, kDayB);
    EXPECT_TRUE(pr->IsValid());
    EXPECT_NEAR(pr->Get1RM(tdtKG), 110 / 0.9444, 1e-6);
}

TEST_F(LiftedBests, WarmUpRowsAreStoredOnlyWhenMarked)
{
    // An unmarked row reads and writes back to the very same bytes, without the attribute.
    TDrillSet row = Row(kBench, QStringLiteral("5"), QStringLiteral("60"), 2);
    const QByteArray plain = row.CopyToXML()->SaveToBytes();
    EXPECT_FALSE(plain.contains("WarmUp")) << plain.toStdString();
    TDrillSet reread;
    reread.CopyFromXML(*XMLNode::Create(plain));
    EXPECT_EQ(reread.CopyToXML()->SaveToBytes(), plain);
    row.WWarmUp = true;
    const std::unique_ptr<XMLNode> marked = row.CopyToXML();
    EXPECT_EQ(marked->GetAttrS(u"WarmUp"), "-1");
    TDrillSet back;
    back.CopyFromXML(*marked);
    EXPECT_TRUE(back.WWarmUp);
    back.CopyFromXML(*TDrillSet(Row(kBench, QStringLiteral("5"), QStringLiteral("60"), 2)).CopyToXML());
    EXPECT_FALSE(back.WWarmUp);
}

TEST_F(LiftedBests, WarmUpRowsCountInTimeButNotInVolumeOrIntensity)
{
    TWorkout w;
    auto section = std::make_unique<TWSection>();
    section->Reps = 2;
    w.WSets.push_back(std::move(section));
    w.WSets.push_back(std::make_unique<TDrillSet>(Row(kBench, "5", "50%1RM", 2, "2010")));
    w.WSets.push_back(std::make_unique<TDrillSet>(Row(kBench, "5", "80%1RM", 3, "2010")));
    w.WSets.push_back(std::make_unique<TDrillSet>(Row(kBench, "5", "60", 1, "2010")));
    w.WSets.push_back(std::make_unique<TDrillSet>(Row(kBench, "5", "100", 1, "2010")));
    w.WSets.push_back(std::make_unique<TDrillSet>(Row(kPullUp, "10", "", 1)));
    const int tut = w.GetTTut();
    const int lifts = w.GetLifts();

    // Row 1 (50 %, two sets in two rounds) and the 60 kg row become warm-ups; toggling a section,
    // an empty row or a row past the end changes nothing.
    EXPECT_TRUE(ToggleWarmUp(w, 1));
    EXPECT_TRUE(ToggleWarmUp(w, 3));
    EXPECT_FALSE(ToggleWarmUp(w, 0));
    EXPECT_FALSE(ToggleWarmUp(w, 99));
    w.WSets.push_back(std::make_unique<TDrillSet>());
    EXPECT_FALSE(ToggleWarmUp(w, int(w.WSets.size()) - 1));

    EXPECT_EQ(WarmUpSetCount(w), 2 * 2 + 2 * 1);
    EXPECT_EQ(WarmUpNote(w), "Volume and Avg. %1RM: working sets only, 6 warm-up sets left out");
    EXPECT_EQ(w.GetTTut(), tut);
    EXPECT_EQ(w.GetLifts(), lifts);
    EXPECT_DOUBLE_EQ(w.GetVolume(tdtKG), 2 * 5 * 100.0);
    EXPECT_DOUBLE_EQ(w.GetSecVolume(tdtKG, 0), 2 * 5 * 100.0);
    EXPECT_NEAR(w.GetIntensity(), 80, 1e-9); // a template: only the relative weights have a %1RM

    EXPECT_TRUE(ToggleWarmUp(w, 1));
    EXPECT_TRUE(ToggleWarmUp(w, 3));
    EXPECT_EQ(WarmUpSetCount(w), 0);
    EXPECT_EQ(WarmUpNote(w), "");
    EXPECT_NEAR(w.GetIntensity(), (50.0 * 20 + 80.0 * 30) / 50, 1e-9);
}
