#include "ReportFixture.h"

#include "FolderSnapshot.h"
#include "energy/EnergyQueries.h"
#include "reports/period/ReportEnergy.h"
#include "shell/DateText.h"

// Showing a report reads the diary and changes no file, although reading a TDEE through the
// energy record fills and saves an unset activity factor.
class ReportReadOnlyTest : public ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        // A recent day stored before any weigh-in (so with its factor unset), then an anchor
        // weigh-in a month ago with its learnt factor: the recent day now lies inside the
        // recalculation window with an unset factor.
        TCalStat& recent = GetCalStat(kToday - 5);
        recent.PW = 79;
        recent.E = 2100;
        recent.P = 120;
        recent.Parent->Save();
        Reopen();
        WeighIn(kToday - 30, 80);
        TCalStat& anchor = GetCalStat(kToday - 30);
        anchor.PW = 80;
        anchor.AC = 1.6f;
        anchor.E = 2500;
        anchor.Parent->Save();
        Reopen();
    }
};

TEST_F(ReportReadOnlyTest, TDEEOfAnUnsetFactorIsShownWithoutSavingIt)
{
    ASSERT_TRUE(InRecalcWindow(kToday - 5));
    TCalStat& recent = *FindCalStat(kToday - 5);
    const double shown = ViewTDEE(recent);
    EXPECT_EQ(recent.AC, 0);
    EXPECT_FALSE(StorePending());
    EXPECT_NEAR(shown, 210 + recent.GetRMR() * double(1.6f), 1e-6);
    bool known = false;
    EXPECT_NEAR(ViewCalBalance(recent, known), 2100 - shown, 1e-6);
    EXPECT_TRUE(known);

    // The record's own reading gives the same figure but fills the factor and saves it.
    EXPECT_NEAR(recent.GetTDEE(), shown, 1e-6);
    EXPECT_FLOAT_EQ(recent.AC, 1.6f);
    EXPECT_TRUE(StorePending());
}

TEST_F(ReportReadOnlyTest, BuildingEveryReportLeavesTheDataFolderAsItWas)
{
    const auto before = Snapshot(folder.path());
    ASSERT_FALSE(before.isEmpty());
    for (int kind = 0; kind < kPeriodReportKindCount; ++kind) {
        TPeriodReportRequest request = Request(TPeriodReportKind(kind), kToday - 40, kToday);
        request.Checked.assign(ReportColumns(request.Kind).size(), true);
        const TMyReport report = Build(request);
        if (request.Kind == TPeriodReportKind::Nutrition || request.Kind == TPeriodReportKind::Bodyweight) {
            EXPECT_GT(Rows(report).size(), 2u) << kind;
        }
        // The energy model was replayed for its columns.
        if (request.Kind == TPeriodReportKind::Bodyweight) {
            EXPECT_NE(Cell(report, LongDateText(kToday - 30), "Model TDEE"), "");
        }
    }
    EXPECT_EQ(FindCalStat(kToday - 5)->AC, 0);
    EXPECT_FALSE(StorePending());
    EXPECT_EQ(FindStat(TCalStat::Kind, kToday - 4), nullptr); // no record made for a day without one
    CloseStatStore();
    EXPECT_EQ(Snapshot(folder.path()), before);
}
