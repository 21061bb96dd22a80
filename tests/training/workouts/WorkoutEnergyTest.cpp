// A saved workout log counts in its day's energy model once recalculated, marks its day in the
// calendar, and the newest workout days are loaded at login.
#include "SavedUser.h"
#include "TrainFixture.h"
#include "WorkoutStores.h"

#include "training/WorkoutDocuments.h"
#include "training/WorkoutSummary.h"
#include "training/ui/WorkoutDayMarkers.h"

#include "activity/ActivityEnergy.h"
#include "energy/CalorieStat.h"
#include "energy/EnergyRecalc.h"
#include "energy/EnergyRecords.h"
#include "energy/EnergyStatKinds.h"
#include "energy/WeightStat.h"
#include "shell/SessionSteps.h"
#include "shell/UsersData.h"

#include <algorithm>

namespace {

class WorkoutEnergyTest : public TrainFixture {
protected:
    void SetUp() override
    {
        RegisterEnergyStatKinds();
        TrainFixture::SetUp();
        user = TestUser(
            {.name = QStringLiteral("Alex"), .folder = folder.path(), .born = QDate(1980, 1, 1), .height = 180});
        user.Login();
        // A weigh-in a week ago anchors the model.
        TDBC* w = GetStat(TWeightStat::Kind, kToday - 7);
        dynamic_cast<TWeightStat&>(*w->DBData).Weight = 80;
        w->Save();
        RecalculateEnergyEstimates();
    }
    void TearDown() override
    {
        ClearCurrentUser();
        TrainFixture::TearDown();
    }

    static bool Marked(TMarkerSource& source, double day)
    {
        TDayMarkers m;
        source.Mark(int(day), m);
        return std::find(m.Icons.begin(), m.Icons.end(), TDayIcon::Workout) != m.Icons.end();
    }

    TUser user;
    TWorkoutDocuments docs;
};

} // namespace

TEST_F(WorkoutEnergyTest, ASavedLogCountsInTheDaysExpenditureAndMarksTheDay)
{
    const double day = kToday - 2;
    TMarkerSource marker = WorkoutMarkerSource();
    EXPECT_FALSE(Marked(marker, day));
    TCalStat* before = FindCalStat(day);
    ASSERT_NE(before, nullptr);
    const double tdeeBefore = before->GetTDEE();
    ASSERT_GT(tdeeBefore, 0);
    EXPECT_DOUBLE_EQ(before->GetSECE(), 0);

    const int i = docs.NewWorkout(day, 0.5);
    docs.Doc(i).Workout->MET = 6;
    docs.Doc(i).Workout->Duration = 60;
    docs.Save(i);
    RecalculateEnergyEstimates();

    TCalStat* after = FindCalStat(day);
    ASSERT_NE(after, nullptr);
    const double rmr = after->GetRMR();
    // What the editor's energy panel calls "additional" is what the day gains.
    const double added = *WorkoutEnergy(*docs.Doc(i).Workout, DayRMR(day), TSummaryUnits()).Additional;
    EXPECT_NEAR(after->GetSECE(), AddedEnergy(6, 60, rmr), 1e-6);
    EXPECT_NEAR(after->GetSECE(), added, 1e-6);
    EXPECT_GT(after->GetTDEE(), tdeeBefore + added - 1);

    marker.Forget();
    EXPECT_TRUE(Marked(marker, day));

    // Deleted: the day loses both the energy and the mark.
    docs.Delete(i);
    RecalculateEnergyEstimates();
    EXPECT_DOUBLE_EQ(FindCalStat(day)->GetSECE(), 0);
    marker.Forget();
    EXPECT_FALSE(Marked(marker, day));
}

TEST_F(WorkoutEnergyTest, LoginLoadsTheNewestWorkoutDays)
{
    for (int d = 0; d < 9; ++d) {
        const int i = docs.NewWorkout(kToday - 20 + d, 0.5);
        docs.Save(i);
    }
    // A day whose workouts were all deleted does not count as one holding workouts.
    docs.Delete(docs.Count() - 1);
    CloseStatStore();
    OpenStatStore(folder.path());
    for (const auto& r : StatLists(TWWrapper::Kind))
        EXPECT_EQ(r->DBData, nullptr);

    ASSERT_EQ(WorkoutPreloadSessionStep().LogIn(user), QString());
    int loaded = 0;
    const auto& records = StatLists(TWWrapper::Kind);
    for (const auto& r : records)
        loaded += r->DBData != nullptr;
    EXPECT_EQ(loaded, 8); // seven days with workouts and the emptied newest one
    EXPECT_EQ(records.front()->DBData, nullptr);
    EXPECT_EQ(PreloadRecentWorkouts(20), 8);
}
