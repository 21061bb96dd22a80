/*
 * Checks the body statistics payloads (measurements, recovery and phases) against the fixture's
 * store. The recovery score is tested as a pure function with worked cases. The other tests write
 * payloads through GetStat and Save, call Reopen, and read them back through the fixture's
 * helpers, so every expectation is on what survived a reload. The replace functions are checked to
 * drop entries with nothing set and, for phases, to refuse a list where two phases share a start
 * day while leaving the stored ones in place.
 */
#include "EnergyFixture.h"

#include "energy/EnergyRecalc.h"
#include "energy/MeasureStat.h"
#include "energy/PhasesStat.h"
#include "energy/RecoveryStat.h"
#include "storage/Exceptions.h"
#include "storage/XMLData.h"

#include <cmath>

namespace {

class BodyStatsTest : public EnergyFixture {
protected:
    // Finds the stored record of the payload's kind on the given day, loads it and returns its
    // payload; the dynamic_cast on a reference throws std::bad_cast if the payload is of another
    // type.
    template <class Payload>
    static Payload& Stored(double day)
    {
        TDBC* c = FindStat(Payload::Kind, day);
        EXPECT_NE(c, nullptr);
        c->Load();
        return dynamic_cast<Payload&>(*c->DBData);
    }

    // Lists the day of every stored record of a kind as an offset from kToday, in the order
    // StatLists gives them, so -200 means 200 days ago.
    static std::vector<double> Days(int kind)
    {
        std::vector<double> days;
        for (const auto& c : StatLists(kind))
            days.push_back(c->IDDate - kToday);
        return days;
    }
};

TEST(RecoveryScore, WorkedExamplesAndLimits)
{
    struct Case {
        double hours;
        bool colds;
        std::array<qint32, 6> answers; // sleep, appetite, pulse, energy, performance, desire
        double score;
    };
    // As the expected values work out, the score is 5 minus the root mean square of its terms.
    // Hours give (9.5 - hours) / 1.5, with hours capped at 9.5 and -0.5 entering as 0. Colds add a
    // term of 2, and each rating adds itself, except pulse, where 0 adds no term and shrinks the
    // count from 8 to 7. For 8 hours and all zeros: (9.5 - 8) / 1.5 = 1, and 5 - √(1/7) ≈ 4.62. A
    // value of -1 gives -1.
    const Case cases[] = {
        {8, false, {0, 0, 0, 0, 0, 0}, 5 - std::sqrt(1.0 / 7)},   // 4.62: pulse "don't know" adds nothing
        {8, false, {0, 0, 1, 0, 0, 0}, 5 - std::sqrt(1.0 / 8)},   // 4.65: "normal range" adds 0
        {12, false, {0, 0, 0, 0, 0, 0}, 5},                       // 12 hours count as 9.5
        {9.5, true, {0, 0, 0, 0, 0, 0}, 5 - std::sqrt(4.0 / 7)},  // colds add 2
        {-0.5, false, {4, 4, 4, 4, 4, 4}, 5 - std::sqrt((std::pow(9.5 / 1.5, 2) + 5 * 16 + 9) / 8)},
        {-1, false, {0, 0, 0, 0, 0, 0}, -1},                      // hours not given
        {8, false, {0, 0, 0, -1, 0, 0}, -1},                      // a rating not given
    };
    for (const Case& c : cases)
        EXPECT_NEAR(RecoveryScore(c.hours, c.colds, c.answers), c.score, 1e-12) << c.hours;
    // The same two cases are checked against the rounded figures in the comments above, to half
    // the last digit.
    EXPECT_NEAR(RecoveryScore(8, false, {0, 0, 0, 0, 0, 0}), 4.62, 0.005);
    EXPECT_NEAR(RecoveryScore(8, false, {0, 0, 1, 0, 0, 0}), 4.65, 0.005);

    // A default-constructed record scores -1, so its fields start unset; with every rating 1 and
    // colds set, the terms are hours 1, colds 4, pulse 0 and five ratings of 1, over 8.
    TRecoveryStat stat;
    EXPECT_EQ(GetRecScore(stat), -1);
    stat.HoursSlept = 8;
    stat.RColds = TRecoveryStat::Colds;
    stat.RSleep = stat.RApetite = stat.RPulse = stat.REnergy = stat.RPerformance = stat.RDesire = 1;
    EXPECT_NEAR(GetRecScore(stat), 5 - std::sqrt((1.0 + 4 + 1 + 1 + 0 + 1 + 1 + 1) / 8), 1e-12);
}

TEST_F(BodyStatsTest, PayloadsKeepTheirFieldsThroughTheStore)
{
    // Only three sites are given, so the XML tree carries three attributes; the attribute name
    // "LForearm" is spelled differently from the enum member.
    TMeasureStat& m = dynamic_cast<TMeasureStat&>(*GetStat(TMeasureStat::Kind, kToday)->DBData);
    m.Site(TMeasureStat::Neck) = 40.5;
    m.Site(TMeasureStat::LForeArm) = 30;
    m.Site(TMeasureStat::RCalf) = 38.25;
    std::unique_ptr<XMLNode> tree = m.CopyToXML();
    EXPECT_EQ(tree->Name, QStringLiteral("SMeasurements"));
    EXPECT_EQ(tree->Attrs.size(), 3u); // only the sites measured
    EXPECT_NE(tree->FindAttr(u"LForearm"), nullptr);
    m.Parent->Save();

    auto& r = dynamic_cast<TRecoveryStat&>(*GetStat(TRecoveryStat::Kind, kToday)->DBData);
    r.HoursSlept = 7.5;
    r.RPulse = 3;
    // The wake-up time is a fraction of a day: 7.25 / 24 is 7:15.
    r.RWakeUpTime = 7.25 / 24;
    r.Parent->Save();
    auto& p = dynamic_cast<TPhaseStat&>(*GetStat(TPhaseStat::Kind, kToday - 10)->DBData);
    p.EndDate = kToday + 20;
    p.PhaseName = QStringLiteral("Cutting Phase");
    // The notes hold '&' and '<', which XML has to escape, so the round trip covers escaping as
    // well.
    p.PhaseNotes = QStringLiteral("slow & steady <5%>");
    p.PhaseColor = 0x0000FF;
    p.Parent->Save();
    // Reopen makes the reads below come from the store, not from the objects just edited.
    Reopen();

    const auto& m2 = Stored<TMeasureStat>(kToday);
    EXPECT_EQ(m2.Site(TMeasureStat::Neck), 40.5);
    EXPECT_EQ(m2.Site(TMeasureStat::LForeArm), 30);
    EXPECT_EQ(m2.Site(TMeasureStat::RCalf), 38.25);
    // A site never measured reads -1, as does a rating never given further down.
    EXPECT_EQ(m2.Site(TMeasureStat::Waist), -1);
    EXPECT_EQ(m2.MDate, kToday);
    const auto& r2 = Stored<TRecoveryStat>(kToday);
    EXPECT_EQ(r2.HoursSlept, 7.5);
    EXPECT_EQ(r2.RPulse, 3);
    EXPECT_EQ(r2.RSleep, -1);
    EXPECT_NEAR(r2.RWakeUpTime, 7.25 / 24, 1e-12);
    EXPECT_EQ(r2.RDate, kToday);
    const auto& p2 = Stored<TPhaseStat>(kToday - 10);
    EXPECT_EQ(p2.StartDate, kToday - 10);
    EXPECT_EQ(p2.EndDate, kToday + 20);
    EXPECT_EQ(p2.PhaseName, QStringLiteral("Cutting Phase"));
    EXPECT_EQ(p2.PhaseNotes, QStringLiteral("slow & steady <5%>"));
    EXPECT_EQ(p2.PhaseColor, 0x0000FF);

    // A recovery record written without a wake-up time reads 6:30.
    XMLNode old(QStringLiteral("SRecovery"));
    for (const char* name : {"RColds", "RSleep", "RApetite", "RPulse", "REnergy", "RPerformance", "RDesire"})
        old.AddAttrI(QString::fromLatin1(name), 1);
    old.AddAttrF(QStringLiteral("HSlept"), 6);
    TRecoveryStat read;
    read.CopyFromXML(old);
    EXPECT_DOUBLE_EQ(read.RWakeUpTime, 6.5 / 24);
    EXPECT_EQ(read.HoursSlept, 6);
    // A new phase has no colour, and that is what "PColor" then says.
    EXPECT_EQ(TPhaseStat().CopyToXML()->GetAttrI(u"PColor"), 536870911);
}

TEST_F(BodyStatsTest, ReplacingLeavesOnlyTheKeptEntries)
{
    // Three empty measurement records are saved so CopyMeasurements has three entries to edit; the
    // copy is oldest first, as the waist set on index 0 turning up on day -200 shows.
    for (double day : {kToday - 200, kToday - 100, kToday})
        GetStat(TMeasureStat::Kind, day)->Save();
    TMeasureList entries = CopyMeasurements();
    ASSERT_EQ(entries.size(), 3u);
    entries[0]->Site(TMeasureStat::Waist) = 254; // 100 inches
    entries[2]->MDate = kToday - 1;
    entries[2]->Site(TMeasureStat::Neck) = 41;
    // The middle one stays empty and is dropped.
    ReplaceMeasurements(entries);
    // ReplaceMeasurements leaves nothing pending in the store, so the Reopen below sees its writes
    // without another save.
    EXPECT_FALSE(StorePending());
    Reopen();
    // The entry moved to yesterday takes the place of today's, and the empty one at -100 is gone.
    EXPECT_EQ(Days(TMeasureStat::Kind), (std::vector<double>{-200, -1}));
    EXPECT_EQ(Stored<TMeasureStat>(kToday - 200).Site(TMeasureStat::Waist), 254);

    TRecoveryList recoveries;
    for (double day : {kToday - 3, kToday - 2}) {
        recoveries.push_back(std::make_unique<TRecoveryStat>());
        recoveries.back()->RDate = day;
    }
    // Only the second record gets hours; the first has just a date and is dropped like an empty
    // measurement.
    recoveries[1]->HoursSlept = 7;
    ReplaceRecoveries(recoveries);
    Reopen();
    EXPECT_EQ(Days(TRecoveryStat::Kind), (std::vector<double>{-2}));
    ASSERT_EQ(CopyRecoveries().size(), 1u);
    EXPECT_EQ(CopyRecoveries()[0]->RDate, kToday - 2);
}

TEST_F(BodyStatsTest, PhasesStartingOnOneDayAreRefusedWithoutLosingAny)
{
    TPhaseList phases;
    // The phases are given oldest last, so the order CopyPhases returns is its own.
    for (const auto& [start, name] : {std::pair{kToday - 30, "Bulking Phase"}, std::pair{kToday - 60, "GPP Phase"}}) {
        phases.push_back(std::make_unique<TPhaseStat>());
        phases.back()->StartDate = start;
        phases.back()->EndDate = start + 20;
        phases.back()->PhaseName = QString::fromLatin1(name);
    }
    ReplacePhases(phases);
    Reopen();
    TPhaseList copies = CopyPhases();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->PhaseName, QStringLiteral("Bulking Phase")); // newest start first
    SortPhases(copies, TPhaseOrder::OldestFirst);
    EXPECT_EQ(copies[0]->PhaseName, QStringLiteral("GPP Phase"));
    EXPECT_FALSE(PhaseStartClash(copies));

    // Giving the older phase the newer one's start day makes the clash; PhaseStartClash returns
    // the indices of the pair in list order.
    copies[0]->StartDate = kToday - 30;
    const auto clash = PhaseStartClash(copies);
    ASSERT_TRUE(clash);
    EXPECT_EQ(*clash, std::make_pair(std::size_t(0), std::size_t(1)));
    EXPECT_EQ(PhaseClashWarning(*copies[clash->first], *copies[clash->second]),
              QStringLiteral("The phases \"GPP Phase\" and \"Bulking Phase\" both start on 2 May 2016. Only one "
                             "phase can start on a day: please, select another starting date for one of them."));
    // The refused list is not written: after Reopen the two original start days are still stored.
    EXPECT_THROW(ReplacePhases(copies), EInternalError);
    Reopen();
    EXPECT_EQ(Days(TPhaseStat::Kind), (std::vector<double>{-60, -30}));

    // An empty list clears every phase.
    ReplacePhases({});
    Reopen();
    EXPECT_TRUE(StatLists(TPhaseStat::Kind).empty());
}

TEST_F(BodyStatsTest, WakeUpTimeIsKeptInTheDaysRecoveryRecord)
{
    EXPECT_EQ(StoredWakeUpTime(kToday), -1);
    // The day's time of day and the time's whole days are dropped.
    StoreWakeUpTime(kToday + 0.9, kToday + 7.0 / 24);
    Reopen();
    // 1e-9 of a day is well under a millisecond.
    EXPECT_NEAR(StoredWakeUpTime(kToday), 7.0 / 24, 1e-9); // well inside a second
    EXPECT_EQ(Stored<TRecoveryStat>(kToday).HoursSlept, -1); // nothing else given
}

} // namespace
