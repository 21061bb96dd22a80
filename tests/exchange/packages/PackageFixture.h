/*
 * Sets up two installations side by side for package tests: the source is the base fixture's data
 * folder and the target is a subfolder of it, and each gets the same food database. Tests write
 * dictionary files straight into either folder with the Write helpers, then call LoadInstallation
 * for the folder whose dictionaries the code under test should see. LoadInstallation and TearDown
 * both free whatever is loaded first, so only one installation's dictionaries are in memory at a
 * time. Because the target lives inside the data folder, a snapshot of the data folder also covers
 * the target.
 */
#pragma once

// Two installations in one process: "source" (the data folder of NutritionFixture) and
// "target" (a sibling folder), each with the small food database. The dictionaries of one of
// them are loaded at a time, as in a run of the program.

#include "NutritionFixture.h"

#include "exchange/packages/IEKinds.h"
#include "exchange/packages/IEPackage.h"
#include "exchange/packages/IETransfer.h"

#include "activity/SportsDB.h"
#include "nutrition/FoodXML.h"
#include "nutrition/Recipes.h"
#include "shell/Configurator.h"
#include "training/DrillDB.h"
#include "training/TrainDB.h"
#include "training/WorkoutTemplates.h"

class PackageFixture : public NutritionFixture {
protected:
    void SetUp() override
    {
        NutritionFixture::SetUp();
        // The units and the decimal character are fixed before any file is written, so numbers
        // written and read back use '.' in every test.
        AppConfigurator().SetMetricSystem(msMetric);
        AppConfigurator().SetFloatingChar(u'.');
        source = data;
        // The data folder ends with a separator, so the target path is a subfolder of it and also
        // ends with one.
        target = data + QStringLiteral("target/");
        QDir().mkpath(target);
        // LoadInstallation(target) loads the food database, so the target needs its own foods.dat
        // before any test loads it.
        WriteFoodDatabaseFile(DatabaseFoods(), target + QStringLiteral("foods.dat"));
        package = data + QStringLiteral("items.KVT");
    }

    void TearDown() override
    {
        // Frees the dictionaries before the base fixture tears down, so nothing loaded from its
        // folder is still held.
        FreeInstallation();
        NutritionFixture::TearDown();
    }

    static void LoadInstallation(const QString& folder)
    {
        // Freeing first is what makes the call replace the loaded installation, for example source
        // then target within one test.
        FreeInstallation();
        LoadFoodDatabase(folder);
        LoadActivities(folder);
        LoadDrillDictionary(folder);
        LoadTemplateDictionary(folder);
    }

    static void FreeInstallation()
    {
        FreeFoodDatabase();
        FreeActivities();
        FreeDrills();
        FreeTemplates();
    }

    // UD1 and URLImage are set to fixed values so that tests can tell an installation's own
    // exercise from an imported one, which arrives with both empty.
    static std::unique_ptr<TDrill> Exercise(const QString& name, TDM tdm, bool deleted = false)
    {
        auto d = std::make_unique<TDrill>();
        d->Name = name;
        d->DrillTDM = tdm;
        d->Muscles = QStringLiteral("Legs");
        d->UD1 = QStringLiteral("mine");
        d->URLImage = QStringLiteral("/pics/x.png");
        d->Deleted = deleted;
        return d;
    }

    // The exercise file: the fixed classifications are made at load; exercises get IDs 21, 22...
    static void WriteExercises(const QString& folder, std::vector<std::unique_ptr<TDrill>> drills)
    {
        TDrillList list;
        for (auto& d : drills)
            list.push_back(std::move(d));
        WriteDrillDatabaseFile(folder + QStringLiteral("GDDB.DAT"), TDClassList{}, list);
    }

    // Row one is a section named Main and then there is one set row per ID, in order. Set counts
    // start at 3 and go up, so {21, 21} gives rows with 3 and 4 sets.
    static std::unique_ptr<TWorkout> Template(const QString& name, std::vector<qint32> drillIDs)
    {
        auto w = std::make_unique<TWorkout>();
        w->Name = name;
        w->Notes = QStringLiteral("Rest 2 min");
        auto section = std::make_unique<TWSection>();
        section->Name = QStringLiteral("Main");
        w->WSets.push_back(std::move(section));
        int sets = 3;
        for (const qint32 id : drillIDs) {
            auto row = std::make_unique<TDrillSet>();
            row->WDrillID = id;
            row->WSets = sets++;
            row->WReps = QStringLiteral("8");
            row->WWeight.Quant = QStringLiteral("100");
            w->WSets.push_back(std::move(row));
        }
        return w;
    }

    static void WriteTemplates(const QString& folder, std::vector<std::unique_ptr<TWorkout>> templates)
    {
        // SaveTemplate writes into the file that OpenTemplateFile opened, so these three calls
        // must stay in this order.
        OpenTemplateFile(folder);
        for (auto& w : templates)
            SaveTemplate(*w);
        CloseTemplateFile();
    }

    static void WriteActivities(const QString& folder, std::vector<std::tuple<QString, double, int>> sports)
    {
        TSportList list;
        for (const auto& [name, met, period] : sports)
            list.push_back(std::make_unique<TSport>(name, met, period));
        WriteActivitiesFile(list, folder + QStringLiteral("SAA.DAT"));
    }

    static void WriteRecipes(const QString& folder, const QStringList& names)
    {
        // Every recipe is one ingredient, 80 of the same oats food.
        const auto oats = MakeFood(QStringLiteral("Oats"), 380, 13, 6.5, 67);
        OpenRecipeFile(folder);
        for (const QString& name : names) {
            auto recipe = MakeRecipe(name, {{oats.get(), 80}});
            SaveRecipe(*recipe);
        }
        CloseRecipeFile();
    }

    static std::vector<int> AllIndices(const TIEBase& kind)
    {
        std::vector<int> all;
        for (int i = 0; i < kind.GetItemCount(); ++i)
            all.push_back(i);
        return all;
    }

    // The pointers point into p's items; they are valid only while p lives and its item list is
    // unchanged.
    static std::vector<const XMLNode*> Trees(const TIEPackage& p)
    {
        std::vector<const XMLNode*> trees;
        for (const TIEXML& item : p.PackageItems)
            trees.push_back(item.XML.get());
        return trees;
    }

    // A question that must not be asked.
    static TDuplicateAnswer NoQuestion(const QString& text)
    {
        // The test fails as soon as the import asks a question. The answer No lets the import run
        // on to its end.
        ADD_FAILURE() << "asked: " << text.toStdString();
        return TDuplicateAnswer::No;
    }

    QString source;  // with a trailing separator
    QString target;  // with a trailing separator
    QString package; // a package file name in the data folder
};
