// Menus in "FM.DAT": saving, reloading and deleting, the start-up load with its one-time upgrade.
#include "NutritionFixture.h"

#include "nutrition/FoodXML.h"
#include "shell/UpgradeData.h"

namespace {

class MenusTest : public NutritionFixture {
protected:
    QString MenuFile() const { return data + QStringLiteral("FM.DAT"); }
    QString UpgradeFile() const { return data + QStringLiteral("UPH.DAT"); }

    // Menus written straight into the file, each with an apple (as "Apple - raw" without its
    // extended nutrients) and a recipe of milk.
    void StoreMenus(std::vector<std::pair<qint32, QString>> menus) const
    {
        const auto apple = MakeFood(QStringLiteral("Apple"), 40, 0.2, 0.1, 10);
        const auto milk = MakeFood(QStringLiteral("Milk"), 50, 3, 2, 5);
        const auto recipe = MakeRecipe(QStringLiteral("Warm milk"), {{milk.get(), 200}});
        XMLDB file(MenuFile(), 834763);
        for (const auto& [id, name] : menus) {
            auto menu = MakeLog(0, {{apple.get(), 100}, {recipe.get(), 50}});
            menu->MenuName = name;
            file.Save(FoodLogToXML(*menu), id, 0, GetDataPassword());
        }
        file.Destroy();
    }
};

} // namespace

TEST_F(MenusTest, AMenuKeepsOneRecordThroughSavesAndReloadsItsStoredVersion)
{
    LoadFoodDatabase(data);
    ASSERT_TRUE(Menus().empty());
    OpenMenuFile(data);
    const auto oats = MakeFood(QStringLiteral("Oats"), 380, 13, 6.5, 67);
    auto fresh = MakeLog(0, {{oats.get(), 40}});
    fresh->MenuName = QStringLiteral("Cutting day");
    SaveMenu(*fresh);
    const int id = fresh->MID;
    EXPECT_GE(id, 10);
    EXPECT_LT(id, 2147483642);
    TDaysMeals& menu = AddMenu(std::move(fresh));
    menu.MenuNotes = QStringLiteral("High protein");
    SaveMenu(menu);
    EXPECT_EQ(menu.MID, id);
    CloseMenuFile();
    EXPECT_EQ(Records(MenuFile()), (std::vector<std::pair<qint32, double>>{{id, 0}}));

    // Unsaved changes are dropped by a reload; the list keeps its place for the stored version.
    OpenMenuFile(data);
    menu.MenuName = QStringLiteral("Renamed, not saved");
    menu.Meals[0]->WFL.clear();
    TDaysMeals* reloaded = ReloadMenu(menu);
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(Menus()[0].get(), reloaded);
    EXPECT_EQ(reloaded->MID, id);
    EXPECT_EQ(reloaded->MenuName, QStringLiteral("Cutting day"));
    EXPECT_EQ(reloaded->MenuNotes, QStringLiteral("High protein"));
    EXPECT_EQ(reloaded->Meals[0]->WFL.size(), 1u);
    TDaysMeals unsaved;
    EXPECT_EQ(ReloadMenu(unsaved), nullptr);
    EXPECT_EQ(Menus().size(), 1u);

    // The next run finds it, and a deleted one is gone.
    FreeFoodDatabase();
    CloseMenuFile();
    LoadFoodDatabase(data);
    ASSERT_EQ(Menus().size(), 1u);
    EXPECT_EQ(Menus()[0]->MID, id);
    OpenMenuFile(data);
    DeleteMenu(*Menus()[0]);
    EXPECT_EQ(Menus()[0]->MID, -1);
    EXPECT_TRUE(TakeMenu(*Menus()[0]));
    CloseMenuFile();
    EXPECT_TRUE(Records(MenuFile()).empty());
}

TEST_F(MenusTest, StartUpUpgradesTheStoredMenusOnce)
{
    StoreMenus({{5, QStringLiteral("Reserved ID")}, {1000, QStringLiteral("Plan")}});
    TUpgradeInfo upgrades(UpgradeFile());
    LoadFoodDatabase(data, &upgrades);
    EXPECT_TRUE(TUpgradeInfo(UpgradeFile()).MenusUpgraded);
    ASSERT_EQ(Menus().size(), 1u); // IDs below 10 are not menus

    // Committed: a run without the flags finds the upgraded menu in the file.
    FreeFoodDatabase();
    LoadFoodDatabase(data);
    const TDaysMeals& menu = *Menus()[0];
    EXPECT_EQ(menu.MID, 1000);
    const TFoodItem& raw = DatabaseFood(QStringLiteral("Apple - raw"));
    const TFoodItem& milk = DatabaseFood(QStringLiteral("Milk"));
    for (const auto& meal : menu.Meals) {
        for (const auto& food : meal->WFL) {
            SCOPED_TRACE(food->Name.toStdString());
            if (food->IsRecipe()) {
                EXPECT_EQ(food->Recipe()->Ingredients[0]->EN, milk.EN);
                EXPECT_DOUBLE_EQ(food->Energy, 61 * 2); // the database's energy, recomputed
            } else {
                EXPECT_EQ(food->EN, raw.EN);
                EXPECT_DOUBLE_EQ(food->Energy, 52);
            }
        }
    }

    // Once recorded, a later start leaves the menus as they are.
    FreeFoodDatabase();
    StoreMenus({{1000, QStringLiteral("Plan")}});
    TUpgradeInfo again(UpgradeFile());
    LoadFoodDatabase(data, &again);
    EXPECT_TRUE(Menus()[0]->Meals[0]->WFL[0]->LacksExtendedNutrients());
}
