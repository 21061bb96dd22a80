#include "EnergyFixture.h"

#include "energy/EnergyFormulas.h"
#include "energy/EnergyQueries.h"
#include "storage/Exceptions.h"
#include "storage/XMLData.h"
#include "storage/XMLUtil.h"

#include <QStringList>

namespace {

std::unique_ptr<XMLNode> Parse(const char* text) { return XMLNode::Create(QByteArray(text)); }

QStringList AttrNames(const XMLNode& node)
{
    QStringList names;
    for (const XMLAttr& a : node.Attrs)
        names << a.Key;
    return names;
}

// ---- payload -----------------------------------------------------------------------------

TEST(CalStatPayload, EnergyIsWrittenOnlyWhenTheMacronutrientsDoNotGiveIt)
{
    TCalStat stat;
    stat.P = 20;
    stat.C = 50;
    stat.F = 10;
    stat.A = 2;
    stat.E = 4 * (20 + 50) + 9 * 10 + 7 * 2; // 384
    std::unique_ptr<XMLNode> tree = stat.CopyToXML();
    EXPECT_EQ(AttrNames(*tree), QStringList({"P", "F", "C", "A", "Fi", "AC", "PW", "CKG"}));
    TCalStat back;
    back.CopyFromXML(*tree);
    EXPECT_EQ(back.E, 384);

    stat.E = 400;
    tree = stat.CopyToXML();
    EXPECT_EQ(AttrNames(*tree).first(), "E");
    back.CopyFromXML(*tree);
    EXPECT_EQ(back.E, 400);
}

TEST(CalStatPayload, RoundTripKeepsEveryField)
{
    TCalStat stat;
    stat.E = 2512.5;
    stat.P = 101.25;
    stat.Fi = 31;
    stat.AC = 1.602f;
    stat.PW = 79.35;
    stat.CalsPerKg = 6123;
    stat.EN = {1.5, 0, 250.125, 0, 0, 1e-3};
    stat.SECE.push_back({0.75, QStringLiteral("running, 6 mph"), 10, 45, 0});
    stat.SECE.push_back({0.25, QStringLiteral("Legs & back"), 5.5f, 60, 2});

    const std::unique_ptr<XMLNode> tree = stat.CopyToXML();
    EXPECT_EQ(tree->Name, "SCal");
    EXPECT_EQ(tree->GetAttrS(u"O"), "1.5:0:250.125:0:0:0.001");
    ASSERT_EQ(tree->Children.size(), 2u);
    EXPECT_EQ(AttrNames(*tree->Children[1]), QStringList({"Time", "Name", "MET", "Dur", "Type"}));

    TCalStat back;
    back.CopyFromXML(*XMLNode::Create(tree->SaveToBytes()));
    EXPECT_EQ(back.E, 2512.5);
    EXPECT_EQ(back.P, 101.25);
    EXPECT_EQ(back.Fi, 31);
    EXPECT_EQ(back.AC, 1.602f);
    EXPECT_EQ(back.PW, 79.35);
    EXPECT_EQ(back.CalsPerKg, 6123);
    EXPECT_EQ(back.EN, stat.EN);
    ASSERT_EQ(back.SECE.size(), 2u);
    EXPECT_EQ(back.SECE[1].secName, "Legs & back");
    EXPECT_EQ(back.SECE[1].secMET, 5.5f);
    EXPECT_EQ(back.SECE[1].secDUR, 60);
    EXPECT_EQ(back.SECE[1].secType, 2);
    EXPECT_EQ(back.SECE[0].secTime, 0.75);
}

TEST(CalStatPayload, ReadingFillsDefaultsAndTakesAnyChildAsAnActivity)
{
    struct Case {
        const char* ckg;
        qint32 expected;
    };
    const Case cases[] = {{"CKG=\"0\"", 7700}, {"CKG=\"-5\"", 7700}, {"CKG=\"\"", 7700}, {"", 7700},
                          {"CKG=\"6000\"", 6000}};
    for (const Case& c : cases) {
        const QByteArray text = QByteArray("<SCal P=\"1\" F=\"0\" C=\"0\" A=\"0\" AC=\"0\" PW=\"-1\" ") + c.ckg
                                + " O=\"2:3\"><SECE Time=\"0.5\" Name=\"walk\" MET=\"3\" Dur=\"20\" Type=\"0\"></SECE>"
                                  "<Other Time=\"0\" MET=\"8\" Dur=\"30\" Type=\"1\"></Other></SCal>";
        TCalStat stat;
        stat.CopyFromXML(*XMLNode::Create(text));
        EXPECT_EQ(stat.CalsPerKg, c.expected) << c.ckg;
        EXPECT_EQ(stat.E, 4);  // from the protein
        EXPECT_EQ(stat.Fi, 0); // absent
        EXPECT_EQ(stat.EN, (std::array<double, 6>{2, 3, 0, 0, 0, 0}));
        ASSERT_EQ(stat.SECE.size(), 2u);
        EXPECT_EQ(stat.SECE[1].secMET, 8.0f);
        EXPECT_EQ(stat.SECE[1].secType, 1);
    }
}

TEST(CalStatPayload, MissingRequiredValueIsADamagedRecord)
{
    TCalStat stat;
    EXPECT_THROW(stat.CopyFromXML(*Parse("<SCal P=\"1\" F=\"0\" C=\"0\" A=\"0\" AC=\"0\"></SCal>")), EMissingAttribute);
    EXPECT_THROW(stat.CopyFromXML(*Parse("<SCal P=\"1\" F=\"0\" C=\"0\" A=\"0\" AC=\"0\" PW=\"-1\">"
                                         "<SECE Name=\"x\" MET=\"3\" Dur=\"20\" Type=\"0\"></SECE></SCal>")),
                 EMissingAttribute);
}

// ---- derived results ---------------------------------------------------------------------

class CalStatTest : public EnergyFixture {
protected:
    // The fixture's user (36 years old today, male, 180 cm) at 80 kg, unknown body fat.
    static constexpr double kRMRAt80 = 9.99 * 80 + 6.25 * 180 - 4.92 * 36 + 5;
};

TEST_F(CalStatTest, ExerciseCountsWhatIsBurnedAbove1Point2MET)
{
    TCalStat& day = GetCalStat(kToday);
    day.SECE.push_back({0.5, QStringLiteral("running"), 8, 30, 0});
    day.SECE.push_back({0.6, QStringLiteral("standing"), 1.2f, 600, 0});
    day.SECE.push_back({0.7, QStringLiteral("sleeping"), 0.9f, 480, 0});
    // Without a projected weight the rate is 1 kcal a minute, an RMR of 1440.
    EXPECT_NEAR(day.GetSECE(), 6.8 * 30, 1e-9);
    EXPECT_EQ(day.GetRMR(), -1);
    EXPECT_EQ(day.GetTDEE(), -1);
    EXPECT_EQ(day.GetPAL(), -1);

    day.PW = 80;
    EXPECT_NEAR(day.GetRMR(), kRMRAt80, 1e-9);
    EXPECT_NEAR(day.GetSECE(), 6.8 * 30 * kRMRAt80 / 1440, 1e-3);
}

TEST_F(CalStatTest, ExpenditureAddsActivityExerciseAndFood)
{
    TCalStat& day = GetCalStat(kToday);
    day.PW = 80;
    day.E = 2000;
    day.SECE.push_back({0.5, QStringLiteral("running"), 8, 30, 0});
    const double exercise = 6.8 * 30 * kRMRAt80 / 1440;

    day.AC = 1.5f;
    EXPECT_NEAR(day.GetPAL(), 0.5 * kRMRAt80, 1e-9);
    EXPECT_NEAR(day.GetTDEE(), 200 + 1.5 * kRMRAt80 + exercise, 1e-3);
    EXPECT_NEAR(day.GetCalBalance(), 2000 - day.GetTDEE(), 1e-9);

    // A factor below 1 has no daily activity, yet the expenditure uses it as it is.
    day.AC = 0.5f;
    EXPECT_EQ(day.GetPAL(), 0);
    EXPECT_NEAR(day.GetTDEE(), 200 + 0.5 * kRMRAt80 + exercise, 1e-3);

    // Nothing eaten: no balance, whatever the expenditure.
    day.E = 0;
    EXPECT_EQ(day.GetCalBalance(), 0);
}

TEST_F(CalStatTest, SimulatedWeightLeavesTheProjectionAlone)
{
    TCalStat& day = GetCalStat(kToday);
    day.PW = 80;
    day.AC = 1.5f;
    day.E = 2500;
    day.SECE.push_back({0.5, QStringLiteral("cycling"), 6, 40, 0});
    const double atRealWeight = day.GetTDEE();

    const double rmrAt70 = kRMRAt80 - 9.99 * 10;
    EXPECT_NEAR(day.GetTDEEPW(70), 250 + 1.5 * rmrAt70 + 4.8 * 40 * rmrAt70 / 1440, 1e-3);
    EXPECT_NEAR(day.GetSECEPW(70), 4.8 * 40 * rmrAt70 / 1440, 1e-3);
    EXPECT_NEAR(day.GetCalBalancePW(70), 2500 - day.GetTDEEPW(70), 1e-9);
    EXPECT_EQ(day.GetTDEEPW(-1), -1);
    EXPECT_EQ(day.PW, 80);
    EXPECT_EQ(day.GetTDEE(), atRealWeight);
}

TEST_F(CalStatTest, UnsetFactorIsFilledOnlyInsideTheRecalculationWindow)
{
    WeighIn(kToday - 5, 80);
    TCalStat& weighInDay = GetCalStat(kToday - 5);
    weighInDay.AC = 1.7f;
    weighInDay.PW = 80;
    weighInDay.Parent->Save();
    StatManager().CommitAll();

    // Before the only weigh-in: outside the window, so unknown and left alone.
    TCalStat& before = GetCalStat(kToday - 8);
    before.PW = 80;
    EXPECT_EQ(before.GetTDEE(), -1);
    EXPECT_EQ(before.AC, 0);
    EXPECT_FALSE(StorePending());

    // Inside: the latest weigh-in day's factor, stored at once.
    TCalStat& inside = GetCalStat(kToday - 2);
    inside.PW = 80;
    EXPECT_NEAR(inside.GetTDEE(), 1.7f * kRMRAt80, 1e-3);
    EXPECT_EQ(inside.AC, 1.7f);
    EXPECT_TRUE(StorePending());
    Reopen();
    EXPECT_EQ(FindCalStat(kToday - 2)->AC, 1.7f);

    // Writing a record fills the factor too; a latest factor below 1 gives the base one.
    FindCalStat(kToday - 5)->AC = 0.5f;
    TCalStat& written = GetCalStat(kToday - 1);
    written.E = 1000;
    written.Parent->Save();
    EXPECT_EQ(written.AC, 1.395f);
    EXPECT_EQ(XMLNumbers::FloatText(1.395f), written.Parent->File().Load(112, kToday - 1, GetDataPassword())
                                                 ->GetAttrS(u"AC"));
}

TEST_F(CalStatTest, BodyFatIsProjectedFromTheGoverningWeighIn)
{
    WeighIn(kToday - 20, 90);     // no body fat
    WeighIn(kToday - 10, 80, 20); // 16 kg fat, 64 kg lean
    WeighIn(kToday + 5, 78, 15);  // in the future

    // Two kilograms gained since: two thirds fat, one third lean.
    const double fat = 16 + 0.67777777 * 2;
    const double lean = 64 + 0.333333 * 2;
    EXPECT_NEAR(ProjectedBodyFatFor(kToday - 3, 82), fat / (fat + lean) * 100, 1e-9);
    EXPECT_NEAR(ProjectedBodyFatFor(kToday - 10, 80), 20, 1e-5);
    EXPECT_EQ(ProjectedBodyFatFor(kToday - 12, 82), -1); // governed by the one without body fat
    EXPECT_EQ(ProjectedBodyFatFor(kToday - 30, 82), -1); // no weigh-in yet
    // A later day has none, unless a weigh-in dated after today bounds the walk.
    EXPECT_EQ(ProjectedBodyFatFor(kToday + 7, 82), -1);
    EXPECT_NEAR(ProjectedBodyFatFor(kToday + 2, 82), fat / (fat + lean) * 100, 1e-9);
    EXPECT_EQ(ProjectedBodyFatFor(kToday - 3, -1), -1);

    // The day's own projected weight: the record is created when missing (and has none).
    EXPECT_EQ(ProjectedBodyFat(kToday - 4), -1);
    EXPECT_NE(FindStat(TCalStat::Kind, kToday - 4), nullptr);

    TCalStat& day = GetCalStat(kToday - 3);
    day.PW = 82;
    EXPECT_NEAR(day.GetRMR(), ComputeRMR(36, sexMale, 82, 180, float(fat / (fat + lean) * 100)), 1e-9);
}

TEST_F(CalStatTest, LatestWeighInAndFactorQueries)
{
    EXPECT_EQ(LatestWeighInWeight(), -1);
    EXPECT_EQ(LatestActivityFactor(), 1.395f);
    WeighIn(kToday + 3, 77);
    EXPECT_EQ(LatestWeighInWeight(), 77); // only future weigh-ins: the newest
    WeighIn(kToday - 7, 81);
    WeighIn(kToday - 14, 82);
    EXPECT_EQ(LatestWeighInWeight(), 81);
    EXPECT_EQ(LatestActivityFactor(), 1.395f); // the weigh-in day has no record

    EXPECT_EQ(RMRAt(kToday - 7), -1);
    EXPECT_EQ(ActivityFactorAt(kToday - 7), -1);
    TCalStat& day = GetCalStat(kToday - 7);
    day.AC = 1.8f;
    day.PW = 80;
    EXPECT_EQ(LatestActivityFactor(), 1.8f);
    EXPECT_EQ(ActivityFactorAt(kToday - 7 + 0.75), 1.8f);
    EXPECT_NEAR(RMRAt(kToday - 7), kRMRAt80, 1e-9);
}

TEST_F(CalStatTest, RecalculationWindowStartsAtTheNewestSettledWeighIn)
{
    // Weigh-ins 60, 40 and 10 days back; only the 40-day one's record carries its weight.
    WeighIn(kToday - 60, 85);
    WeighIn(kToday - 40, 83);
    WeighIn(kToday - 10, 81);
    EXPECT_TRUE(InRecalcWindow(kToday - 60)); // no records: the oldest weigh-in anchors
    EXPECT_FALSE(InRecalcWindow(kToday - 61));

    GetCalStat(kToday - 60).PW = 85;
    GetCalStat(kToday - 40).PW = 83.0005;
    GetCalStat(kToday - 10).PW = 81; // too recent to anchor
    EXPECT_FALSE(InRecalcWindow(kToday - 41));
    EXPECT_TRUE(InRecalcWindow(kToday - 40));
    EXPECT_TRUE(InRecalcWindow(kToday + 0.5));
    EXPECT_FALSE(InRecalcWindow(kToday + 1));

    GetCalStat(kToday - 40).PW = 83.1; // projection drifted: look further back
    EXPECT_TRUE(InRecalcWindow(kToday - 60));
}

} // namespace
