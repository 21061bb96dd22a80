#include "EnergyFixture.h"

#include "energy/EnergyFormulas.h"
#include "energy/EnergyModel.h"
#include "energy/EnergyQueries.h"
#include "energy/EnergyRecalc.h"
#include "nutrition/FoodData.h"
#include "shell/ConfData.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <cmath>
#include <map>
#include <sys/stat.h>

namespace {

constexpr float kBase = 1.395f; // the fixture's user: male, light activity

// Chooses the learning in the logged-in user's settings while it lives.
class TLearningChoice {
public:
    TLearningChoice(TEnergyLearning learning, const QString& folder)
    {
        SetAppConfigData(std::make_unique<TConfigData>(folder));
        AppConfigData()->Learning = learning;
    }
    ~TLearningChoice() { SetAppConfigData(nullptr); }
    TLearningChoice(const TLearningChoice&) = delete;
    TLearningChoice& operator=(const TLearningChoice&) = delete;
};

class RecalcTest : public EnergyFixture {
protected:
    // An empty store again, for the next case of a table.
    void ClearStore()
    {
        for (const int kind : {TCalStat::Kind, TWeightStat::Kind}) {
            for (const auto& c : StatLists(kind))
                c->File().Delete(c->ID, c->IDDate);
        }
        Reopen();
    }

    static int EstimateAt(double day, double weight, float bodyFat = -1)
    {
        return EstimateEnergyPerKg(AgeAtDay(29221, day), sexMale, weight, 180, bodyFat);
    }

    // The digest and the inode of every statistics file: a commit that writes replaces the file.
    std::map<std::string, std::string> Snapshot() const
    {
        std::map<std::string, std::string> files;
        for (const QString& name : QDir(folder.path()).entryList({QStringLiteral("PS*")}, QDir::Files)) {
            const QString path = folder.filePath(name);
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            struct stat info {};
            ::stat(QFile::encodeName(path).constData(), &info);
            files[name.toStdString()] =
                QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex().toStdString() + " inode "
                + std::to_string(info.st_ino);
        }
        return files;
    }
};

TEST_F(RecalcTest, SingleWeighInTodayStartsTheModel)
{
    WeighIn(kToday, 80);
    RecalculateEnergyEstimates();
    EXPECT_FALSE(StorePending());
    Reopen();
    ASSERT_EQ(StatLists(TCalStat::Kind).size(), 1u);
    const TCalStat* today = FindCalStat(kToday);
    ASSERT_NE(today, nullptr);
    EXPECT_EQ(today->PW, 80);
    EXPECT_EQ(today->CalsPerKg, EstimateAt(kToday, 80));
    EXPECT_EQ(today->AC, kBase);
}

TEST_F(RecalcTest, SurplusRaisesTheNextDaysProjection)
{
    WeighIn(kToday - 40, 81);
    WeighIn(kToday - 30, 80);
    // A factor change at the 30-day-old weigh-in makes it the anchor, with its stored 7000 kcal/kg.
    TCalStat& dayBefore = GetCalStat(kToday - 31);
    dayBefore.AC = 1.5f;
    dayBefore.PW = 80;
    dayBefore.Parent->Save();
    TCalStat& anchor = GetCalStat(kToday - 30);
    anchor.AC = 1.6f;
    anchor.PW = 80;
    anchor.CalsPerKg = 7000;
    const double expenditureWithoutFood = anchor.GetTDEE();
    anchor.E = (500 + expenditureWithoutFood) / 0.9; // 10 % of it goes to digesting it
    ASSERT_NEAR(anchor.GetCalBalance(), 500, 1e-9);
    anchor.Parent->Save();

    RecalculateEnergyEstimates();
    EXPECT_EQ(FindCalStat(kToday - 40), nullptr); // before the anchor: untouched
    for (double day : {kToday - 29, kToday - 15, kToday}) {
        const TCalStat* record = FindCalStat(day);
        ASSERT_NE(record, nullptr);
        EXPECT_NEAR(record->PW, 80 + 500.0 / 7000, 1e-9); // +0.0714 kg
        EXPECT_EQ(record->CalsPerKg, 7000);
        EXPECT_EQ(record->AC, 1.6f);
    }
}

// Ten days of 2500 kcal from a weigh-in of 80 kg, then a weigh-in of 79 kg at 25 % body fat.
TEST_F(RecalcTest, RestartFlagResetsTheEstimatesInsteadOfLearning)
{
    for (bool restart : {true, false}) {
        SCOPED_TRACE(restart);
        for (const auto& c : StatLists(TCalStat::Kind))
            c->File().Delete(c->ID, c->IDDate);
        Reopen();
        WeighIn(kToday - 20, 80);
        for (double day = kToday - 20; day < kToday - 10; ++day)
            Eat(day, 2500);
        WeighIn(kToday - 10, 79, 25, restart);
        RecalculateEnergyEstimates();

        const TCalStat* weighInDay = FindCalStat(kToday - 10);
        EXPECT_EQ(weighInDay->PW, 79);
        if (restart) {
            EXPECT_EQ(weighInDay->AC, kBase);
            EXPECT_EQ(weighInDay->CalsPerKg, EstimateAt(kToday - 10, 79, 25));
        } else {
            // More lost than the food explains: the expenditure was underrated.
            EXPECT_GT(weighInDay->AC, kBase);
            EXPECT_GE(weighInDay->CalsPerKg, 4000);
            EXPECT_LE(weighInDay->CalsPerKg, 7700);
        }
        EXPECT_EQ(FindCalStat(kToday)->CalsPerKg, weighInDay->CalsPerKg);
        EXPECT_EQ(FindCalStat(kToday)->AC, weighInDay->AC);
    }
}

TEST_F(RecalcTest, UnreportedWeekBeforeAWeighInRestarts)
{
    // The anchor day is reported; then k days without food, and a weigh-in the morning after.
    for (int k : {7, 6}) {
        SCOPED_TRACE(k);
        ClearStore();
        WeighIn(kToday - 20, 80);
        Eat(kToday - 20, 2500);
        const double weighInDay = kToday - 20 + k + 1;
        WeighIn(weighInDay, 79);
        RecalculateEnergyEstimates();
        const TCalStat* record = FindCalStat(weighInDay);
        const int expected = k == 7 ? EstimateAt(weighInDay, 79) : EstimateAt(kToday - 20, 80);
        EXPECT_EQ(record->CalsPerKg, expected);
        EXPECT_EQ(record->AC, kBase);
        EXPECT_EQ(record->PW, 79);
    }
}

TEST_F(RecalcTest, AWindowRecalibratesOnceItHoldsEnoughReportedDays)
{
    struct Case {
        TEnergyLearning learning;
        int reported;
        bool recalibrates;
    };
    const Case cases[] = {
        {elStandard, 6, true},
        {elStandard, 5, false},
        {elSteady, 21, true},
        {elSteady, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.learning << " " << c.reported);
        ClearStore();
        const TLearningChoice choice(c.learning, folder.path());
        const double first = kToday - 30;
        WeighIn(first, 80);
        for (int i = 0; i < c.reported; ++i)
            Eat(first + i, 2500);
        // The morning after the last reported day: that day's food is in the window it closes.
        WeighIn(first + c.reported, 79);
        RecalculateEnergyEstimates();
        const TCalStat* weighInDay = FindCalStat(first + c.reported);
        EXPECT_EQ(weighInDay->AC != kBase, c.recalibrates) << weighInDay->AC;
    }
}

// A new user's first record has the base factor; records the recalculation has not reached
// yet have none (0) when a weigh-in on the next day is looked at as an anchor.
TEST_F(RecalcTest, OnlyALearnedFactorChangeMakesAnAnchor)
{
    struct Case {
        float firstDay;  // activity factor stored on the day of the oldest weigh-in
        float secondDay; // and on the next day, which has a weigh-in too
        bool secondIsAnchor;
    };
    const Case cases[] = {
        {kBase, 0, false},
        {0, kBase, false},
        {kBase, 1.6f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstDay << " -> " << c.secondDay);
        ClearStore();
        const double first = kToday - 30;
        // Written ahead of their days (as an import of an older diary may): saving a record
        // then leaves its factor unset.
        DayNumber::SetNow(QDateTime(DayNumber::ToDate(first - 1), QTime(20, 0)));
        WeighIn(first, 80);
        WeighIn(first + 1, 80);
        for (double day = first; day < kToday; ++day)
            Eat(day, 2500);
        TCalStat& firstRecord = GetCalStat(first);
        firstRecord.AC = c.firstDay;
        firstRecord.PW = 80;
        firstRecord.CalsPerKg = 6000;
        firstRecord.Parent->Save();
        TCalStat& secondRecord = GetCalStat(first + 1);
        secondRecord.AC = c.secondDay;
        secondRecord.CalsPerKg = 6500;
        secondRecord.Parent->Save();

        DayNumber::SetNow(QDateTime(DayNumber::ToDate(kToday), QTime(20, 0)));
        RecalculateEnergyEstimates();
        // A run from the oldest weigh-in estimates its energy per kilogram afresh; one from the
        // second goes on with what that day stored.
        const int expected = c.secondIsAnchor ? 6000 : EstimateAt(first, 80);
        EXPECT_EQ(FindCalStat(first)->CalsPerKg, expected);
        EXPECT_EQ(FindCalStat(first + 2)->CalsPerKg, c.secondIsAnchor ? 6500 : EstimateAt(first, 80));
    }
}

TEST_F(RecalcTest, FactorMovesInBoundedStepsAcrossWeighIns)
{
    struct Case {
        double eaten;
        std::vector<double> factors; // at the nine weekly weigh-ins
    };
    // The weight never moves, whatever is eaten.
    const Case cases[] = {
        {7000, {1.595, 1.795, 1.995, 2.195, 2.395, 2.595, 2.795, 2.995, 3.0}},
        {1000, {1.2, 1.2, 1.2, 1.2, 1.2, 1.2, 1.2, 1.2, 1.2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eaten);
        ClearStore();
        const double first = kToday - 70;
        for (int week = 0; week < 10; ++week)
            WeighIn(first + 7 * week, 80);
        for (double day = first; day < kToday; ++day)
            Eat(day, c.eaten);
        RecalculateEnergyEstimates();
        for (int week = 1; week < 10; ++week) {
            const TCalStat* record = FindCalStat(first + 7 * week);
            EXPECT_NEAR(record->AC, c.factors[std::size_t(week - 1)], 1e-6) << week;
            EXPECT_GE(record->CalsPerKg, 4000);
            EXPECT_LE(record->CalsPerKg, 7700);
            EXPECT_TRUE(std::isfinite(record->PW));
        }
    }
}

TEST_F(RecalcTest, SecondRunSavesNothing)
{
    // Ten weeks of varied intake and weekly weigh-ins, one with body fat, some days unreported.
    const double first = kToday - 70;
    const double weights[] = {84, 83.6, 83.1, 83.3, 82.5, 82.2, 81.6, 81.9, 81.1, 80.8};
    for (int week = 0; week < 10; ++week)
        WeighIn(first + 7 * week, weights[week], week == 4 ? 24.5f : -1.0f);
    for (int i = 0; i < 70; ++i) {
        if (i % 9 != 4)
            Eat(first + i, 2100 + 37 * (i % 11));
    }
    GetCalStat(first + 30).SECE.push_back({0.5, QStringLiteral("running"), 9, 40, 0});
    RecalculateEnergyEstimates();
    const auto afterFirstRun = Snapshot();
    ASSERT_FALSE(afterFirstRun.empty());

    RecalculateEnergyEstimates();
    EXPECT_EQ(Snapshot(), afterFirstRun);

    // From the stored values, as after the next login.
    Reopen();
    RecalculateEnergyEstimates();
    EXPECT_EQ(Snapshot(), afterFirstRun);
}

// Steady learning compares the smoothed weight, which moves a tenth of the way to the latest
// weigh-in every day; a person who recalculates every evening ends with the values of one run
// over the whole diary, although later runs start from a weigh-in weeks back.
TEST_F(RecalcTest, SteadyLearnsFromTheSmoothedWeightTheSameWhenRunDaily)
{
    const TLearningChoice choice(elSteady, folder.path());
    const double first = kToday - 90;
    auto weighed = [](int i) { return 85 - 0.03 * i + (i % 2 ? 0.6 : 0.0); }; // water every other day
    auto keep = [&](double upTo, bool daily) {
        for (double day = first; day <= upTo; ++day) {
            const int i = int(day - first);
            if (daily)
                DayNumber::SetNow(QDateTime(DayNumber::ToDate(day), QTime(21, 0)));
            WeighIn(day, weighed(i));
            if (i % 10 != 9)
                Eat(day, 2200 + 41 * (i % 7));
            if (daily)
                RecalculateEnergyEstimates();
        }
        DayNumber::SetNow(QDateTime(DayNumber::ToDate(kToday), QTime(20, 0)));
        RecalculateEnergyEstimates();
    };
    struct Values {
        float AC;
        double PW;
        qint32 CalsPerKg;
        bool operator==(const Values&) const = default;
    };
    auto values = [&] {
        std::vector<Values> all;
        for (double day = first; day <= kToday; ++day) {
            const TCalStat* r = FindCalStat(day);
            all.push_back({r->AC, r->PW, r->CalsPerKg});
        }
        return all;
    };

    keep(kToday, true);
    const std::vector<Values> daily = values();
    for (const auto& r : StatLists(TCalStat::Kind))
        r->File().Delete(r->ID, r->IDDate);
    Reopen();
    keep(kToday, false);
    const std::vector<Values> once = values();
    ASSERT_EQ(daily.size(), once.size());
    for (std::size_t i = 0; i < once.size(); ++i) {
        EXPECT_NEAR(daily[i].AC, once[i].AC, 0.002) << i;
        EXPECT_NEAR(daily[i].PW, once[i].PW, 0.002) << i;
        EXPECT_NEAR(daily[i].CalsPerKg, once[i].CalsPerKg, 1) << i;
    }

    // The first recalibration closes the first window with more than twenty reported days, on
    // the smoothed weight of that morning, which the day stores as its projection.
    double smoothed = weighed(0);
    int recalibrated = -1;
    for (int i = 1; first + i <= kToday && recalibrated < 0; ++i) {
        smoothed += 0.1 * (weighed(i) - smoothed);
        if (once[std::size_t(i)].AC != once[std::size_t(i - 1)].AC)
            recalibrated = i;
    }
    EXPECT_EQ(recalibrated, 23); // 21 reported days, two of the first 23 without reports
    EXPECT_NEAR(once[std::size_t(recalibrated)].PW, smoothed, 1e-6);
}

TEST_F(RecalcTest, AnchorInTheFutureDoesNothing)
{
    WeighIn(kToday + 3, 80);
    StatManager().CommitAll();
    const auto before = Snapshot();
    RecalculateEnergyEstimates();
    EXPECT_TRUE(StatLists(TCalStat::Kind).empty());
    EXPECT_EQ(Snapshot(), before);
    // With no projection the current weight is the weigh-in's.
    EXPECT_EQ(CurrentProjectedWeight(), 80);
}

// ---- entry points ------------------------------------------------------------------------

TEST_F(RecalcTest, LoginPreparesTheModelAndTheDriftPromptNeedsFivePercent)
{
    WeighIn(kToday - 3, 80);
    WeighIn(kToday - 1, 79);
    PrepareEnergyModel();
    EXPECT_EQ(WeightAtLogin, 79);
    EXPECT_EQ(CurrentProjectedWeight(), 79);

    WeightAtLogin = 80;
    struct Case {
        double projected;
        bool prompt;
    };
    for (const Case& c : {Case{76, true}, Case{76.1, false}, Case{84, true}, Case{83.9, false}}) {
        WeighInPromptPending = false;
        FindCalStat(kToday)->PW = c.projected;
        CheckDailyStatus();
        EXPECT_EQ(WeighInPromptPending, c.prompt) << c.projected;
    }

    // A new day without a record yet: the check recalculates instead.
    WeighInPromptPending = false;
    DayNumber::SetNow(QDateTime(DayNumber::ToDate(kToday + 1), QTime(7, 0)));
    CheckDailyStatus();
    EXPECT_FALSE(WeighInPromptPending);
    ASSERT_NE(FindCalStat(kToday + 1), nullptr);
    EXPECT_EQ(FindCalStat(kToday + 1)->PW, 79);
}

TEST_F(RecalcTest, StoredIntakeRecalculatesOnlyInsideTheWindow)
{
    WeighIn(kToday - 60, 85);
    WeighIn(kToday - 30, 83);
    TCalStat& settled = GetCalStat(kToday - 30);
    settled.PW = 83;
    settled.Parent->Save();

    auto foodLog = [](double date, double kcal) {
        auto log = std::make_unique<TDaysMeals>();
        log->ForDate = date;
        auto meal = std::make_unique<TMeal>(QStringLiteral("Lunch"), 0.5);
        auto food = std::make_unique<TWFoodItem>();
        food->Energy = kcal;
        food->Proteins = 30;
        food->Fats = 20;
        food->Carbs = 100;
        food->Alcohol = 5;
        food->Fiber = 8;
        food->WIndex = 0; // no measures: the quantity is in grams
        food->WModifier = 100;
        meal->WFL.push_back(std::move(food));
        log->Meals.push_back(std::move(meal));
        return log;
    };

    auto before = foodLog(kToday - 45 + 0.7, 2000);
    StoreDayIntake(*before);
    EXPECT_EQ(before->ForDate, kToday - 45);
    const TCalStat* old = FindCalStat(kToday - 45);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->E, 2000);
    EXPECT_EQ(old->AC, 0); // outside the window: nothing filled, nothing recalculated
    EXPECT_EQ(FindCalStat(kToday), nullptr);

    auto recent = foodLog(kToday - 5, 2300);
    StoreDayIntake(*recent);
    const TCalStat* day = FindCalStat(kToday - 5);
    EXPECT_EQ(day->E, 2300);
    EXPECT_EQ(day->P, 30);
    EXPECT_EQ(day->F, 20);
    EXPECT_EQ(day->C, 100);
    EXPECT_EQ(day->A, 5);
    EXPECT_EQ(day->Fi, 8);
    ASSERT_NE(FindCalStat(kToday), nullptr);
    EXPECT_NE(FindCalStat(kToday)->PW, -1);
    EXPECT_FALSE(StorePending());
}

} // namespace
