// The figures under the workout grid: the whole workout, the current row's section and the
// workout's energy.
#include "SavedUser.h"
#include "TrainFixture.h"

#include "training/WorkoutSummary.h"

#include "energy/CalorieStat.h"
#include "energy/EnergyStatKinds.h"
#include "shell/UsersData.h"

namespace {

class WorkoutSummaryTest : public TrainFixture {
protected:
    void SetUp() override
    {
        RegisterEnergyStatKinds();
        TrainFixture::SetUp();
        AddDrill(1, QStringLiteral("Squat"), tdmWeight);
        AddDrill(2, QStringLiteral("Bench"), tdmWeight);
    }

    // 3 x 10 x 100 kg and 3 x 8 x 120 kg, 30 minutes, after a section.
    TWorkout Example(const QString& sectionName = QStringLiteral("Main"), int reps = -1, int seconds = -1) const
    {
        TWorkout w;
        w.WDate = kToday;
        w.Duration = 30;
        auto s = std::make_unique<TWSection>();
        s->Name = sectionName;
        s->Reps = reps;
        s->Duration = seconds;
        w.WSets.push_back(std::move(s));
        w.WSets.push_back(std::make_unique<TDrillSet>(Row(1, "10", "100", 3)));
        w.WSets.push_back(std::make_unique<TDrillSet>(Row(2, "8", "120", 3)));
        return w;
    }

    static TSummaryUnits Units(TWeightType w, bool kj = false)
    {
        TSummaryUnits u;
        u.Weight = w;
        u.Kilojoules = kj;
        return u;
    }
};

} // namespace

TEST_F(WorkoutSummaryTest, WorkoutDataInKilogramsAndPounds)
{
    const TWorkout w = Example();
    const TWorkoutFigures kg = WorkoutFigures(w, Units(tdtKG));
    EXPECT_EQ(kg.Volume, "5880 kg");
    EXPECT_EQ(kg.Lifts, "54 lifts");
    EXPECT_EQ(kg.Density, "196 kg/min");
    EXPECT_EQ(kg.Duration, "30 min");
    EXPECT_EQ(kg.Intensity, "N/A"); // no personal record, no intensity

    const TWorkoutFigures lbs = WorkoutFigures(w, Units(tdtLBS));
    EXPECT_EQ(lbs.Volume, "12936 lbs");
    EXPECT_EQ(lbs.Density, "431 lbs/min");

    // The settings pick the units.
    AppConfigurator().SetMetricSystem(msUS_Imperial);
    EXPECT_EQ(WorkoutFigures(w, TSummaryUnits::FromSettings()).Volume, "12936 lbs");

    // With a record the average intensity shows: 100 kg x 1 as the 1RM of both lifts.
    TDBC* prs = GetStat(TPRWrapper::Kind, kToday);
    for (qint32 id : {1, 2}) {
        auto pr = std::make_unique<TDrillPR>(Record(id, QStringLiteral("200"), 1));
        dynamic_cast<TPRWrapper&>(*prs->DBData).PRList.push_back(std::move(pr));
    }
    prs->Save();
    EXPECT_NE(WorkoutFigures(w, Units(tdtKG)).Intensity, "N/A");
    EXPECT_TRUE(WorkoutFigures(w, Units(tdtKG)).Intensity.endsWith(u'%'));
}

// Density never divides by a duration that is not a positive whole number of minutes.
TEST_F(WorkoutSummaryTest, DensityOnlyForAPositiveWholeDuration)
{
    const TWorkout w = Example();
    const struct {
        const char* text;
        const char* density;
    } table[] = {{"", "N/A"}, {"0", "N/A"}, {"-5", "N/A"}, {"abc", "N/A"}, {"2.5", "N/A"},
                 {" 30 ", "196 kg/min"}, {"7", "840 kg/min"}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(WorkoutFigures(w, QString::fromUtf8(row.text), Units(tdtKG)).Density, row.density);
    }
}

TEST_F(WorkoutSummaryTest, SectionDataFollowsTheCurrentRow)
{
    TWorkout w = Example(QStringLiteral("Upper body superset with a very long description"), 3, 600);
    w.WSets.push_back(std::make_unique<TDrillSet>()); // an empty row ends the section
    w.WSets.push_back(std::make_unique<TDrillSet>(Row(1, "5", "100", 1)));

    const TSectionFigures f = SectionFigures(w, 2, Units(tdtKG));
    ASSERT_TRUE(f.HasSection);
    EXPECT_EQ(f.Heading, "Section Upper body super... (repeat 3 times)");
    EXPECT_EQ(f.Duration, "10 mins");
    EXPECT_EQ(f.Lifts, "162 lifts"); // 54 lifts, three rounds
    EXPECT_EQ(f.Volume, "17640 kg");
    EXPECT_EQ(f.Density, "1764 kg/min");
    EXPECT_EQ(SectionRowOf(w, 0), 0);

    for (int row : {3, 4, 5, -1}) {
        SCOPED_TRACE(row);
        const TSectionFigures none = SectionFigures(w, row, Units(tdtKG));
        EXPECT_FALSE(none.HasSection);
        EXPECT_EQ(none.Heading, "No Section Data");
        EXPECT_TRUE(none.Volume.isEmpty());
    }

    // A section without a duration: "NOT SET" and no density; a short name is not cut.
    const TWorkout plain = Example(QStringLiteral("Legs"));
    const TSectionFigures p = SectionFigures(plain, 1, Units(tdtKG));
    EXPECT_EQ(p.Heading, "Section Legs");
    EXPECT_EQ(p.Duration, "NOT SET");
    EXPECT_EQ(p.Density, "N/A");

    TWSection s;
    s.Name = QString(40, u'x');
    EXPECT_EQ(SectionHeading(s), QStringLiteral("Section ") + QString(27, u'x') + "...");
    EXPECT_EQ(SectionHeading(s).size(), 38);
}

TEST_F(WorkoutSummaryTest, EnergyFromMETAndDuration)
{
    const struct {
        const char* met;
        const char* minutes;
        const char* total;
        const char* added;
    } table[] = {{"6", "60", "450 cals", "360 cals"}, {"1", "60", "75 cals", "0 cals"},
                 {"25", "60", "N/A", "N/A"},       {"6", "", "N/A", "N/A"},
                 {"", "60", "N/A", "N/A"},         {"6", "-10", "N/A", "N/A"}};
    for (const auto& row : table) {
        SCOPED_TRACE(std::string(row.met) + " MET, " + row.minutes);
        const TEnergyFigures e = WorkoutEnergy(QString::fromUtf8(row.met), QString::fromUtf8(row.minutes), 1800,
                                               Units(tdtKG));
        EXPECT_EQ(e.TotalText, row.total);
        EXPECT_EQ(e.AdditionalText, row.added);
    }
    const TEnergyFigures kj = WorkoutEnergy(QStringLiteral("6"), QStringLiteral("60"), 1800, Units(tdtKG, true));
    EXPECT_EQ(kj.TotalText, "1883 kj");
    EXPECT_EQ(kj.AdditionalText, "1506 kj");
    EXPECT_EQ(Units(tdtKG, true).TotalCaption(), "Total Kilojoules");
    EXPECT_EQ(Units(tdtKG).AdditionalCaption(), "Additional Calories");

    TWorkout w = Example();
    w.MET = 6;
    w.Duration = 60;
    EXPECT_DOUBLE_EQ(*WorkoutEnergy(w, 1800, Units(tdtKG)).Additional, 360);
    w.MET = -1;
    EXPECT_EQ(WorkoutEnergy(w, 1800, Units(tdtKG)).TotalText, "N/A");
}

// The day's energy record gives the resting rate when it has a projected weight; otherwise, as
// the energy model counts exercise, and without anyone logged in, the average person's rate.
TEST_F(WorkoutSummaryTest, RestingRateOfTheWorkoutsDay)
{
    TWorkout w = Example();
    EXPECT_EQ(WorkoutRMR(w), 1440);

    TUser user =
        TestUser({.name = QStringLiteral("Alex"), .folder = folder.path(), .born = QDate(1980, 1, 1), .height = 180});
    user.Login();
    TDBC* r = GetStat(TCalStat::Kind, kToday);
    auto& stat = dynamic_cast<TCalStat&>(*r->DBData);
    stat.PW = 100;
    r->Save();
    const double heavy = stat.GetRMR();
    EXPECT_DOUBLE_EQ(WorkoutRMR(w), heavy);
    stat.PW = 60;
    EXPECT_DOUBLE_EQ(WorkoutRMR(w), stat.GetRMR());
    EXPECT_LT(WorkoutRMR(w), heavy);
    // A template takes today's record too.
    w.WDate = -1;
    EXPECT_DOUBLE_EQ(WorkoutRMR(w), stat.GetRMR());
    ClearCurrentUser();
}
