// The nutrition steps of login and log-off: the one-time upgrades run once, are recorded in the
// login file, and a damaged food log does not keep the user out.
#include "NutritionFixture.h"
#include "SavedUser.h"

#include "nutrition/FoodXML.h"
#include "nutrition/NutritionSession.h"
#include "shell/DateText.h"
#include "shell/UsersData.h"

TEST_F(NutritionFixture, LoginRunsEachUpgradeOnceAndRecordsItInTheLoginFile)
{
    LoadFoodDatabase(data);
    TUser account = SavedUser({.folder = user});

    const auto apple = MakeFood(QStringLiteral("Apple"), 40, 0.2, 0.1, 10); // as "Apple - raw"
    OpenFrequentFoodFile(user);
    LoadFrequentFoods();
    CountFoodUse(TSFoodItem(*apple));
    CloseFrequentFoodFile();
    FreeFrequentFoods();
    {
        XMLDB logs(CurrentFile(), 394857);
        logs.Save(FoodLogToXML(*MakeLog(kToday - 65, {{apple.get(), 100}})), 12, kToday - 65, GetDataPassword());
        logs.Save(std::make_unique<XMLNode>(QStringLiteral("FoodLog")), 12, kToday - 3, GetDataPassword()); // no date
        logs.Destroy();
    }

    const QString warning = OpenUserNutritionFiles(account);
    EXPECT_TRUE(warning.contains(LongDateText(kToday - 3))) << warning.toStdString();
    EXPECT_TRUE(IsFrequentFoodFileOpen());
    EXPECT_FALSE(AreFoodLogFilesOpen());
    const auto stored = TUser::CreateFromLogFile(user + QStringLiteral("/LI.DAT"));
    EXPECT_TRUE(stored->UFreqFoodsUpgraded);
    EXPECT_TRUE(stored->UFoodLogsUpgraded);
    const TFoodItem& raw = DatabaseFood(QStringLiteral("Apple - raw"));
    EXPECT_EQ(FrequentFoods()[0]->EN, raw.EN);
    CloseUserNutritionFiles();
    EXPECT_FALSE(IsFrequentFoodFileOpen());
    EXPECT_FALSE(FrequentFoodsLoaded());

    // Both were written before their flags; the old log was archived on the way.
    OpenFrequentFoodFile(user);
    LoadFrequentFoods();
    EXPECT_EQ(FrequentFoods()[0]->EN, raw.EN);
    CloseFrequentFoodFile();
    FreeFrequentFoods();
    EXPECT_EQ(Records(ArchiveFile()).size(), 1u);
    OpenFoodLogFiles(user);
    EXPECT_EQ(LoadFoodLog(kToday - 65)->Meals[1]->WFL[0]->EN, raw.EN);
    CloseFoodLogFiles();

    // The next login runs neither upgrade.
    EXPECT_TRUE(OpenUserNutritionFiles(*stored).isEmpty());
    CloseUserNutritionFiles();
}
