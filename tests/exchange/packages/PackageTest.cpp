/*
 * Checks the package file and the moves of items through it between two installations. TIEPackage
 * creates or opens the file; ReadPackage returns a status instead of throwing for bad,
 * password-protected or newer packages; items added or deleted stay in memory until a commit or
 * Close. MakeIEKinds returns six kinds in a fixed order (food, recipe, menu, exercise, activity,
 * template). ExportItems copies items of one kind by index into the package, and
 * ImportPackageItems stores package trees into the loaded installation, asking a callback about
 * each duplicate name. The import tests cover exercise matching for templates, duplicate answers,
 * and all-or-nothing behaviour when an item or a dictionary file fails.
 */
#include "PackageFixture.h"

#include "FolderSnapshot.h"

#include "storage/RecordFiles.h"

namespace {

using Packages = PackageFixture;

// Returns the first active exercise whose name matches exactly, or null if there is none.
const TDrill* ActiveNamed(const QString& name)
{
    for (const auto& d : ActiveDrills()) {
        if (d->Name == name)
            return d.get();
    }
    return nullptr;
}

// Section rows are not TDrillSet and are skipped, so for a Template-built workout this gives back
// the IDs passed to Template, in order.
std::vector<qint32> RowExercises(const TWorkout& w)
{
    std::vector<qint32> ids;
    for (const auto& row : w.WSets) {
        if (const auto* set = dynamic_cast<const TDrillSet*>(row.get()))
            ids.push_back(set->WDrillID);
    }
    return ids;
}

// ---- the package file ----------------------------------------------------------------------

TEST_F(Packages, AMissingFileNameMakesANewPackageWhoseHeaderIsWrittenAtClose)
{
    ASSERT_FALSE(QFile::exists(package));
    {
        TIEPackage p(package);
        // The constructor creates the file at once for a missing name, but writes only the bare
        // header until Close.
        EXPECT_EQ(QFileInfo(package).size(), 8); // the bare record database header
        EXPECT_EQ(p.ReadPackage(), TPackageStatus::Ok);
        EXPECT_TRUE(p.PackageItems.empty());
        p.Close();
    }
    const auto records = Records(package);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], std::make_pair(kPackageHeaderID, kPackageHeaderDate));
    XMLDB db(package, kPackageSubSignature);
    const XMLNode* header = db.Load(kPackageHeaderID, kPackageHeaderDate, GetDataPassword());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->Name, "IEKVT");
    // A package with no password is REQ 1 and has no PASS attribute.
    EXPECT_EQ(header->GetAttrI(u"REQ"), 1);
    EXPECT_EQ(header->FindAttr(u"PASS"), nullptr);

    // Reopened, it is a package without items.
    TIEPackage again(package);
    EXPECT_EQ(again.ReadPackage(), TPackageStatus::Ok);

    // A folder that does not exist gives no package at all.
    EXPECT_THROW(TIEPackage(data + QStringLiteral("nowhere/items.KVT")), EXMLIOError);
}

TEST_F(Packages, PasswordStatesAndThePlainTextPassword)
{
    {
        TIEPackage p(package);
        ASSERT_EQ(p.ReadPackage(), TPackageStatus::Ok);
        p.SetPackagePassword(QStringLiteral("Secret 1"));
        p.Close();
    }
    // Kept in plain text for other installations: it keeps honest people out, nothing more.
    {
        XMLDB db(package, kPackageSubSignature);
        EXPECT_EQ(db.Load(kPackageHeaderID, kPackageHeaderDate, GetDataPassword())->GetAttrS(u"PASS"), "Secret 1");
    }
    struct Case {
        const char* entered;
        TPackageStatus status;
    };
    // An empty entry, a different case and a trailing blank all fail, so the entered password is
    // compared exactly, without trimming.
    for (const Case& c : {Case{"", TPackageStatus::Password}, Case{"secret 1", TPackageStatus::Password},
                          Case{"Secret 1 ", TPackageStatus::Password}, Case{"Secret 1", TPackageStatus::Ok}}) {
        SCOPED_TRACE(c.entered);
        TIEPackage p(package);
        p.PackagePassword = QString::fromUtf8(c.entered);
        EXPECT_EQ(p.ReadPackage(), c.status);
        if (c.status != TPackageStatus::Ok) {
            EXPECT_TRUE(p.PackageItems.empty());
            // Setting a password is allowed only on a package that opened as Ok.
            EXPECT_THROW(p.SetPackagePassword(QStringLiteral("x")), EInternalError);
        }
        p.Close();
    }
    // A blank password removes it.
    {
        TIEPackage p(package);
        p.PackagePassword = QStringLiteral("Secret 1");
        ASSERT_EQ(p.ReadPackage(), TPackageStatus::Ok);
        // A password made only of blanks removes it, so the next open needs none.
        p.SetPackagePassword(QStringLiteral("   "));
        p.Close();
    }
    TIEPackage p(package);
    EXPECT_EQ(p.ReadPackage(), TPackageStatus::Ok);
}

// Hand-made packages, each with one fault.
TEST_F(Packages, DamagedOrForeignPackagesAreBadOrNewerWithoutAnError)
{
    // A null req leaves out the REQ attribute, which is a different case from an empty value.
    const auto header = [](const QString& name, const QString& req) {
        auto node = std::make_unique<XMLNode>(name);
        if (!req.isNull())
            node->AddAttr(QStringLiteral("REQ"), req);
        return node;
    };
    const auto item = [] {
        auto node = std::make_unique<XMLNode>("Sport");
        node->AddAttr(QStringLiteral("Activity"), QStringLiteral("Rowing"));
        return node;
    };
    // Flips a byte inside the block of the record.
    const auto damage = [](const QString& file, qint32 id) {
        for (const XMLHandle& e : ReadRecordDirectory(file).Entries) {
            if (e.hXMLID != id)
                continue;
            QFile f(file);
            f.open(QIODevice::ReadWrite);
            f.seek(e.hFilePosition + e.hXMLSize - 3);
            char c = 0;
            f.getChar(&c);
            f.seek(e.hFilePosition + e.hXMLSize - 3);
            f.putChar(char(c ^ 0x5A));
        }
    };
    struct Case {
        const char* name;
        std::function<void(XMLDB&)> build;
        std::function<void(const QString&)> after;
        TPackageStatus status;
    };
    const std::vector<Case> cases = {
        {"items without a header", [&](XMLDB& db) { db.Save(item(), 20, 0, GetDataPassword()); }, nullptr,
         TPackageStatus::Bad},
        {"header of another name",
         [&](XMLDB& db) { db.Save(header(QStringLiteral("KVT"), QStringLiteral("1")), 4, 1, GetDataPassword()); },
         nullptr, TPackageStatus::Bad},
        {"header without REQ",
         [&](XMLDB& db) { db.Save(header(QStringLiteral("IEKVT"), QString()), 4, 1, GetDataPassword()); }, nullptr,
         TPackageStatus::Bad},
        {"REQ not a number",
         [&](XMLDB& db) { db.Save(header(QStringLiteral("IEKVT"), QStringLiteral("one")), 4, 1, GetDataPassword()); },
         nullptr, TPackageStatus::Bad},
        {"header under another password",
         [&](XMLDB& db) { db.Save(header(QStringLiteral("IEKVT"), QStringLiteral("1")), 4, 1, QStringLiteral("x")); },
         nullptr, TPackageStatus::Bad},
        {"damaged header block",
         [&](XMLDB& db) { db.Save(header(QStringLiteral("IEKVT"), QStringLiteral("1")), 4, 1, GetDataPassword()); },
         [&](const QString& f) { damage(f, 4); }, TPackageStatus::Bad},
        {"damaged item block",
         [&](XMLDB& db) {
             db.Save(header(QStringLiteral("IEKVT"), QStringLiteral("1")), 4, 1, GetDataPassword());
             db.Save(item(), 20, 0, GetDataPassword());
         },
         [&](const QString& f) { damage(f, 20); }, TPackageStatus::Bad},
        {"a later format",
         [&](XMLDB& db) {
             db.Save(header(QStringLiteral("IEKVT"), QStringLiteral("2")), 4, 1, GetDataPassword());
             db.Save(item(), 20, 0, GetDataPassword());
         },
         nullptr, TPackageStatus::Newer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its package from nothing, so no record from an earlier case remains.
        QFile::remove(package);
        {
            XMLDB db(package, kPackageSubSignature);
            c.build(db);
            db.Destroy();
        }
        if (c.after)
            c.after(package);
        const auto before = Snapshot(data);
        TIEPackage p(package);
        TPackageStatus status = TPackageStatus::Ok;
        // Every fault must come back as a status, never as an exception.
        EXPECT_NO_THROW(status = p.ReadPackage());
        EXPECT_EQ(status, c.status);
        EXPECT_TRUE(p.PackageItems.empty());
        if (status == TPackageStatus::Bad) {
            // A Bad status always comes with a description of the damage.
            EXPECT_FALSE(p.Damage().isEmpty());
        }
        p.Close();
        // The snapshot covers the whole data folder, including the target, so nothing anywhere was
        // written.
        EXPECT_EQ(Snapshot(data), before); // a package that did not open is left as it was
    }

    // Another kind of record database, or not one at all, does not open as a package.
    QFile::remove(package);
    { XMLDB recipes(package, RecordFile(TRecordFileKind::Recipes).SubSignature); }
    EXPECT_THROW(TIEPackage{package}, EXMLIOError);
    QFile text(package);
    text.open(QIODevice::WriteOnly | QIODevice::Truncate);
    text.write("hello, this is not a package at all");
    text.close();
    EXPECT_THROW(TIEPackage{package}, EXMLIOError);
}

TEST_F(Packages, DeletedItemsLeaveThePackageAtTheNextCommit)
{
    WriteActivities(source, {{QStringLiteral("Rowing"), 7, 30}, {QStringLiteral("Yoga"), 2.5, 60},
                             {QStringLiteral("Tennis"), 7.3, 45}});
    LoadInstallation(source);
    auto kinds = MakeIEKinds(source);
    TIEPackage p(package);
    ASSERT_EQ(p.ReadPackage(), TPackageStatus::Ok);
    // The kind lists the activities as Rowing, Tennis, Yoga, not in the order written. So {0, 1,
    // 2, 1} exports Rowing, Tennis, Yoga, Tennis, and the count is 4.
    EXPECT_EQ(ExportItems(p, *kinds[4], {0, 1, 2, 1}), 4); // exporting twice gives two copies
    ASSERT_EQ(p.PackageItems.size(), 4u);
    const qint32 rowing = p.PackageItems[0].XID;
    p.DeleteItem(rowing);
    EXPECT_EQ(p.PackageItems.size(), 3u);
    // The header plus four items are still in the file, which makes 5 records; the deletion waits
    // for the next commit.
    EXPECT_EQ(Records(package).size(), 5u); // not yet on disk
    p.Close();
    TIEPackage again(package);
    ASSERT_EQ(again.ReadPackage(), TPackageStatus::Ok);
    QStringList names;
    for (const TIEXML& item : again.PackageItems)
        names << kinds[4]->GetItemNameFromXML(*item.XML);
    // Rowing is gone after Close, and the other three keep their export order.
    EXPECT_EQ(names, QStringList({"Tennis", "Yoga", "Tennis"}));
}

// A package is written like every record database: a temporary file renamed over the old one.
TEST_F(Packages, AFailedPackageCommitLeavesTheFileAndKeepsTheItemsPending)
{
    WriteActivities(source, {{QStringLiteral("Rowing"), 7, 30}});
    LoadInstallation(source);
    auto kinds = MakeIEKinds(source);
    TIEPackage p(package);
    ASSERT_EQ(p.ReadPackage(), TPackageStatus::Ok);
    // The first commit writes the header, so the snapshot is taken of a complete package.
    p.Commit();
    const auto before = Snapshot(data);
    // The temporary name is the package name without its extension plus "tmp"; a folder there
    // makes the commit fail.
    const QString blocker = data + QStringLiteral("itemstmp");
    QDir().mkpath(blocker); // where the commit writes its temporary file
    // ExportItems commits, so the failure surfaces here, and the file stays as the snapshot had
    // it.
    EXPECT_THROW(ExportItems(p, *kinds[4], {0}), EXMLIOError);
    EXPECT_EQ(Snapshot(data), before);
    // The exported item stays pending in memory after the failed commit.
    EXPECT_EQ(p.PackageItems.size(), 1u);
    QDir(blocker).removeRecursively();
    // With the blocker gone, Close commits the pending item and leaves no temporary file behind.
    p.Close();
    EXPECT_FALSE(QFile::exists(blocker));
    TIEPackage again(package);
    ASSERT_EQ(again.ReadPackage(), TPackageStatus::Ok);
    EXPECT_EQ(again.PackageItems.size(), 1u);
}

// ---- export and import ---------------------------------------------------------------------

TEST_F(Packages, EveryKindTravelsToAnotherInstallation)
{
    // The source installation: one item of every kind.
    {
        OpenUserFoodFile(source);
        TUserFood bar(QStringLiteral("Granola bar"));
        bar.Energy = 471;
        bar.Proteins = 10;
        bar.Fats = 20;
        bar.Carbs = 64;
        bar.CategoryID = 3;
        bar.ServingSize = 40;
        bar.Weights = {{QStringLiteral("bar"), 1, 40}};
        SaveUserFood(bar);
        CloseUserFoodFile();
    }
    WriteRecipes(source, {QStringLiteral("Porridge")});
    {
        LoadFoodDatabase(source);
        OpenMenuFile(source);
        // The menu is built with date 0 and uses a database food, which is why the food database
        // is loaded only for this step.
        auto menu = MakeLog(0, {{&DatabaseFood(QStringLiteral("Milk")), 250}});
        menu->MenuName = QStringLiteral("Rest day");
        menu->MenuNotes = QStringLiteral("light");
        SaveMenu(AddMenu(std::move(menu)));
        CloseMenuFile();
        FreeFoodDatabase();
    }
    WriteActivities(source, {{QStringLiteral("Rowing"), 7, 30}});
    {
        std::vector<std::unique_ptr<TDrill>> drills;
        drills.push_back(Exercise(QStringLiteral("Back Squat"), tdmWeight)); // 21
        drills.push_back(Exercise(QStringLiteral("Plank"), tdmTime));        // 22
        WriteExercises(source, std::move(drills));
    }
    {
        std::vector<std::unique_ptr<TWorkout>> templates;
        // The template uses the squat in two rows.
        templates.push_back(Template(QStringLiteral("Leg day"), {21, 21}));
        WriteTemplates(source, std::move(templates));
    }
    LoadInstallation(source);
    auto kinds = MakeIEKinds(source);
    QStringList types;
    for (const auto& kind : kinds) {
        types << kind->GetItemType();
        ASSERT_GE(kind->GetItemCount(), 1) << kind->GetItemType().toStdString();
    }
    // This order is the fixed index order that kinds[i] relies on elsewhere in these tests.
    EXPECT_EQ(types, QStringList({"Food Item", "Recipe", "Daily Menu", "Exercise", "Sport, Activity",
                                  "Workout Template"}));
    {
        TIEPackage p(package);
        ASSERT_EQ(p.ReadPackage(), TPackageStatus::Ok);
        // One item per kind, in kind order, so the template is item 5.
        for (const auto& kind : kinds)
            ExportItems(p, *kind, {0});
        p.Close();
    }
    // The template carries its one exercise once, under its identifier negated.
    {
        TIEPackage p(package);
        ASSERT_EQ(p.ReadPackage(), TPackageStatus::Ok);
        ASSERT_EQ(p.PackageItems.size(), 6u);
        const XMLNode& iew = *p.PackageItems[5].XML;
        ASSERT_EQ(iew.Name, "IEW");
        const XMLNode* ied = iew.FindNode(u"IED");
        ASSERT_NE(ied, nullptr);
        ASSERT_EQ(ied->Children.size(), 1u);
        // The template's exercise list holds one entry even though two rows use it.
        EXPECT_EQ(ied->Children[0]->GetAttrI(u"ID"), -21);
        // Every item is accepted by exactly one kind.
        for (const TIEXML& item : p.PackageItems) {
            int accepting = 0;
            for (const auto& kind : kinds)
                accepting += kind->IsXMLThisType(*item.XML) ? 1 : 0;
            EXPECT_EQ(accepting, 1) << item.XML->Name.toStdString();
        }
    }

    // The target installation has a squat of its own and nothing else.
    {
        std::vector<std::unique_ptr<TDrill>> drills;
        // The target's deadlift takes ID 21, the same ID the squat has in the source, so imported
        // IDs cannot simply be kept.
        drills.push_back(Exercise(QStringLiteral("Deadlift"), tdmWeight)); // 21
        WriteExercises(target, std::move(drills));
    }
    LoadInstallation(target);
    auto targetKinds = MakeIEKinds(target);
    TIEPackage p(package);
    ASSERT_EQ(p.ReadPackage(), TPackageStatus::Ok);
    // -1 is passed where the items are of several kinds; the later tests pass a kind index (5, 2)
    // when all items are of that kind.
    const TImportOutcome outcome = ImportPackageItems(targetKinds, Trees(p), -1, NoQuestion);
    EXPECT_TRUE(outcome.Failure.isEmpty()) << outcome.Failure.toStdString();
    EXPECT_EQ(outcome.Imported, 6);
    p.Close();

    // What the next run reads from the target's files.
    LoadInstallation(target);
    ASSERT_EQ(UserFoodCategory().FList.size(), 1u);
    const auto& bar = dynamic_cast<const TUserFood&>(*UserFoodCategory().FList[0]);
    EXPECT_EQ(bar.Name, "Granola bar");
    EXPECT_DOUBLE_EQ(bar.Energy, 471);
    EXPECT_DOUBLE_EQ(bar.ServingSize, 40);
    EXPECT_EQ(bar.CategoryID, 3);
    EXPECT_GE(bar.FID, 10);
    ASSERT_EQ(RecipeCategory().FList.size(), 1u);
    EXPECT_EQ(RecipeCategory().FList[0]->Name, "Porridge");
    ASSERT_TRUE(RecipeCategory().FList[0]->Recepta);
    EXPECT_EQ(RecipeCategory().FList[0]->Recepta->Ingredients.size(), 1u);
    ASSERT_EQ(Menus().size(), 1u);
    EXPECT_EQ(Menus()[0]->MenuName, "Rest day");
    EXPECT_EQ(Menus()[0]->MenuNotes, "light");
    EXPECT_EQ(Menus()[0]->ForDate, 0);
    ASSERT_EQ(ActivityList().size(), 1u);
    EXPECT_EQ(ActivityList()[0]->Activity, "Rowing");
    EXPECT_DOUBLE_EQ(ActivityList()[0]->METValue, 7);
    EXPECT_EQ(ActivityList()[0]->DefaultPeriod, 30);
    // Exercises: the deadlift, the squat exported alone and the template's squat is that one.
    ASSERT_EQ(ActiveDrills().size(), 2u);
    const TDrill* squat = ActiveNamed(QStringLiteral("Back Squat"));
    ASSERT_NE(squat, nullptr);
    EXPECT_TRUE(squat->UD1.isEmpty());      // the other installation's classification
    EXPECT_TRUE(squat->URLImage.isEmpty()); // and picture stay there
    EXPECT_EQ(squat->Muscles, "Legs");
    ASSERT_EQ(Templates().size(), 1u);
    EXPECT_EQ(Templates()[0]->Name, "Leg day");
    EXPECT_EQ(Templates()[0]->Notes, "Rest 2 min");
    EXPECT_TRUE(Templates()[0]->IsTemplate());
    // Both rows now point at the target's ID for the squat, not the exported 21.
    EXPECT_EQ(RowExercises(*Templates()[0]), (std::vector<qint32>{squat->DID, squat->DID}));
}

TEST_F(Packages, TemplateExercisesAreMatchedByNameAndADeletedOneIsUndeleted)
{
    {
        std::vector<std::unique_ptr<TDrill>> drills;
        drills.push_back(Exercise(QStringLiteral("Bench Press"), tdmWeight)); // 21
        drills.push_back(Exercise(QStringLiteral("Back Squat"), tdmWeight));  // 22
        drills.push_back(Exercise(QStringLiteral("Pull-up"), tdmReps));       // 23
        WriteExercises(source, std::move(drills));
        std::vector<std::unique_ptr<TWorkout>> templates;
        templates.push_back(Template(QStringLiteral("Full body"), {22, 21, 23}));
        templates.push_back(Template(QStringLiteral("Upper"), {23, 21}));
        WriteTemplates(source, std::move(templates));
    }
    LoadInstallation(source);
    {
        auto kinds = MakeIEKinds(source);
        TIEPackage p(package);
        ASSERT_EQ(p.ReadPackage(), TPackageStatus::Ok);
        ExportItems(p, *kinds[5], {0, 1});
        p.Close();
    }
    // Here the squat exists under another case, the bench press was deleted and there is no pull-up.
    {
        std::vector<std::unique_ptr<TDrill>> drills;
        drills.push_back(Exercise(QStringLiteral("back squat "), tdmWeight));      // 21
        // The deleted bench press can be matched by name and brought back.
        drills.push_back(Exercise(QStringLiteral("Bench Press"), tdmWeight, true)); // 22, deleted
        drills.push_back(Exercise(QStringLiteral("Row"), tdmWeight));              // 23
        WriteExercises(target, std::move(drills));
    }
    LoadInstallation(target);
    {
        auto kinds = MakeIEKinds(target);
        TIEPackage p(package);
        ASSERT_EQ(p.ReadPackage(), TPackageStatus::Ok);
        const TImportOutcome outcome = ImportPackageItems(kinds, Trees(p), 5, NoQuestion);
        EXPECT_EQ(outcome.Imported, 2);
        // The program's lists already show it, before any reload.
        EXPECT_EQ(ActiveDrills().size(), 4u);
        EXPECT_TRUE(DeletedDrills().empty());
    }
    LoadInstallation(target);
    ASSERT_EQ(ActiveDrills().size(), 4u);
    EXPECT_TRUE(DeletedDrills().empty());
    const TDrill* bench = ActiveNamed(QStringLiteral("Bench Press"));
    const TDrill* pullup = ActiveNamed(QStringLiteral("Pull-up"));
    ASSERT_NE(bench, nullptr);
    ASSERT_NE(pullup, nullptr);
    // The match keeps the target's own ID and fields.
    EXPECT_EQ(bench->DID, 22);                 // undeleted in place
    EXPECT_EQ(bench->UD1, "mine");             // still this installation's own exercise
    EXPECT_TRUE(pullup->UD1.isEmpty());        // the new one lost the foreign classification
    EXPECT_NE(pullup->DID, 23);                // not the row that is here already
    EXPECT_EQ(pullup->DrillTDM, tdmReps);
    ASSERT_EQ(Templates().size(), 2u);
    const TWorkout& full = Templates()[0]->Name == "Full body" ? *Templates()[0] : *Templates()[1];
    const TWorkout& upper = Templates()[0]->Name == "Upper" ? *Templates()[0] : *Templates()[1];
    // Both templates share the one pull-up created by the first.
    EXPECT_EQ(RowExercises(full), (std::vector<qint32>{21, 22, pullup->DID}));
    EXPECT_EQ(RowExercises(upper), (std::vector<qint32>{pullup->DID, 22}));
}

// Exported IDs 25 and 30; here the first exercise is 30 and the second 40. Mapped one at a
// time, the rows of 25 would become 30 and then 40.
TEST_F(Packages, TemplateRowsAreMappedFromTheExportedIdentifiersInOnePass)
{
    // Package exercise nodes carry their exported ID negated, as CopyToPackageXML writes from a
    // negative DID.
    const auto drillNode = [](qint32 exportedID, const QString& name) {
        TDrill d;
        d.DID = -exportedID;
        d.Name = name;
        d.DrillTDM = tdmWeight;
        return d.CopyToPackageXML();
    };
    {
        // The target: Alpha is 30 and Beta 40.
        XMLDB file(target + QStringLiteral("GDDB.DAT"), RecordFile(TRecordFileKind::Exercises).SubSignature);
        TDrill alpha;
        alpha.Name = QStringLiteral("Alpha");
        alpha.DrillTDM = tdmWeight;
        // The target's exercises are written with IDs 30 and 40 directly, so exported ID 30
        // collides with Alpha's local ID.
        file.Save(alpha.CopyToXML(), 30, 0, GetDataPassword());
        TDrill beta;
        beta.Name = QStringLiteral("Beta");
        beta.DrillTDM = tdmWeight;
        file.Save(beta.CopyToXML(), 40, 0, GetDataPassword());
        file.Destroy();
    }
    LoadInstallation(target);
    {
        TIEPackage p(package);
        ASSERT_EQ(p.ReadPackage(), TPackageStatus::Ok);
        // The two templates list their exercises in opposite orders, so the result cannot depend
        // on which mapping is applied first.
        for (const bool betaFirst : {false, true}) {
            auto iew = std::make_unique<XMLNode>("IEW");
            auto w = Template(betaFirst ? QStringLiteral("B first") : QStringLiteral("A first"), {25, 99, 30, 25});
            iew->AddNode(w->CopyToXML());
            XMLNode* ied = iew->AddNode(QStringLiteral("IED"));
            if (betaFirst)
                ied->AddNode(drillNode(30, QStringLiteral("Beta")));
            ied->AddNode(drillNode(25, QStringLiteral("Alpha")));
            if (!betaFirst)
                ied->AddNode(drillNode(30, QStringLiteral("Beta")));
            p.AddPackageItem(std::move(iew));
        }
        p.Close();
    }
    auto kinds = MakeIEKinds(target);
    TIEPackage p(package);
    ASSERT_EQ(p.ReadPackage(), TPackageStatus::Ok);
    ASSERT_EQ(ImportPackageItems(kinds, Trees(p), -1, NoQuestion).Imported, 2);
    LoadInstallation(target);
    ASSERT_EQ(Templates().size(), 2u);
    for (const auto& w : Templates()) {
        SCOPED_TRACE(w->Name.toStdString());
        // 99 is no exercise the package carries: the row keeps its values but names no exercise.
        EXPECT_EQ(RowExercises(*w), (std::vector<qint32>{30, -1, 40, 30}));
    }
    EXPECT_EQ(ActiveDrills().size(), 2u); // both found by name, none created
}

TEST_F(Packages, DuplicateNamesAskAndTheAnswersDecide)
{
    WriteRecipes(target, {QStringLiteral("Chicken Soup")});
    // The package: three duplicates by case and surrounding blanks, one new name, one with
    // another blank inside (not the same name) and the new one again.
    const QStringList names = {QStringLiteral("Chicken Soup"), QStringLiteral("Lentil stew"),
                               QStringLiteral("  chicken soup "), QStringLiteral("CHICKEN SOUP"),
                               QStringLiteral("Chicken  Soup")};
    {
        WriteRecipes(source, names);
        LoadInstallation(source);
        auto kinds = MakeIEKinds(source);
        TIEPackage p(package);
        ASSERT_EQ(p.ReadPackage(), TPackageStatus::Ok);
        std::vector<int> order;
        // Exports in the order of names, since the kind's own order differs from it.
        for (const QString& name : names) {
            for (int i = 0; i < kinds[1]->GetItemCount(); ++i) {
                if (kinds[1]->GetItemName(i) == name)
                    order.push_back(i);
            }
        }
        ExportItems(p, *kinds[1], order);
        p.Close();
    }
    using A = TDuplicateAnswer;
    struct Case {
        const char* name;
        std::vector<A> answers;
        int asked;
        int imported;
    };
    // Items 1, 3 and 4 are duplicates of the target's soup; Lentil stew and "Chicken  Soup" are
    // new. For example, yes, no, yes asks three times and imports the two new items plus two
    // soups, 4 in all. No to All imports only the two new ones.
    const std::vector<Case> cases = {
        {"yes, no, yes", {A::Yes, A::No, A::Yes}, 3, 4},
        {"yes to all at once", {A::YesToAll}, 1, 5},
        {"no to all at once", {A::NoToAll}, 1, 2},
        {"no, then yes to all", {A::No, A::YesToAll}, 2, 4},
        {"yes, then no to all", {A::Yes, A::NoToAll}, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the target's recipe file and rewrites it, so every case starts from the one
        // soup.
        QFile::remove(target + QStringLiteral("RBOX.DAT"));
        WriteRecipes(target, {QStringLiteral("Chicken Soup")});
        LoadInstallation(target);
        auto kinds = MakeIEKinds(target);
        TIEPackage p(package);
        ASSERT_EQ(p.ReadPackage(), TPackageStatus::Ok);
        QStringList asked;
        std::size_t next = 0;
        const TImportOutcome outcome = ImportPackageItems(kinds, Trees(p), -1, [&](const QString& text) {
            asked << text;
            // Once the listed answers run out, any further question gets No.
            return next < c.answers.size() ? c.answers[next++] : A::No;
        });
        EXPECT_EQ(asked.size(), c.asked);
        EXPECT_EQ(outcome.Imported, c.imported);
        ASSERT_FALSE(asked.isEmpty());
        EXPECT_EQ(asked[0], "Import Item \"Chicken Soup\" already exists. Do you want to import it now?");
        EXPECT_EQ(int(RecipeCategory().FList.size()), 1 + c.imported);
        LoadInstallation(target);
        // After a reload the count is the same, so each Yes added a recipe rather than overwriting
        // one.
        EXPECT_EQ(int(RecipeCategory().FList.size()), 1 + c.imported); // nothing replaced
    }

    // The same new item twice in one import: the second asks.
    LoadInstallation(source);
    auto kinds = MakeIEKinds(source);
    {
        QFile::remove(package);
        TIEPackage p(package);
        ASSERT_EQ(p.ReadPackage(), TPackageStatus::Ok);
        // Index 0 of the recipe kind twice, so the package holds two copies of one recipe.
        ExportItems(p, *kinds[0 + 1], {0, 0});
        p.Close();
    }
    LoadInstallation(target);
    auto targetKinds = MakeIEKinds(target);
    TIEPackage p(package);
    ASSERT_EQ(p.ReadPackage(), TPackageStatus::Ok);
    int questions = 0;
    ImportPackageItems(targetKinds, Trees(p), -1, [&](const QString&) {
        ++questions;
        return A::No;
    });
    EXPECT_EQ(questions, 2); // the first is a duplicate of the target's soup or the second of the first
}

TEST_F(Packages, ImportedMenusHaveNoDate)
{
    LoadInstallation(target);
    {
        TIEPackage p(package);
        ASSERT_EQ(p.ReadPackage(), TPackageStatus::Ok);
        // The log carries date 42000, yet the import stores it without a date.
        auto log = MakeLog(42000, {{&DatabaseFood(QStringLiteral("Oats")), 50}});
        log->MenuName = QStringLiteral("A dated log");
        p.AddPackageItem(FoodLogToXML(*log));
        p.Close();
    }
    auto kinds = MakeIEKinds(target);
    TIEPackage p(package);
    ASSERT_EQ(p.ReadPackage(), TPackageStatus::Ok);
    // Kind index 2 is the daily menu.
    ASSERT_EQ(ImportPackageItems(kinds, Trees(p), 2, NoQuestion).Imported, 1);
    EXPECT_EQ(Menus().back()->ForDate, 0);
    LoadInstallation(target);
    ASSERT_EQ(Menus().size(), 1u);
    EXPECT_EQ(Menus()[0]->MenuName, "A dated log");
    EXPECT_EQ(Menus()[0]->ForDate, 0);
}

// A package whose items read as records but not as their kind.
TEST_F(Packages, AMalformedItemImportsNothingAndLeavesTheDictionariesAsTheyWere)
{
    WriteRecipes(target, {QStringLiteral("Chicken Soup")});
    WriteActivities(target, {{QStringLiteral("Yoga"), 2.5, 60}});
    LoadInstallation(target);
    {
        TIEPackage p(package);
        ASSERT_EQ(p.ReadPackage(), TPackageStatus::Ok);
        auto kinds = MakeIEKinds(target);
        // Items 0 and 1 import on their own; items 2, 3 and 4 are each malformed for their kind,
        // the template having an empty exercise list and no workout.
        p.AddPackageItem(kinds[4]->GetItemXML(0)); // a good activity
        p.AddPackageItem(kinds[1]->GetItemXML(0)); // a good recipe
        auto noServings = std::make_unique<XMLNode>("Food");
        noServings->AddAttr(QStringLiteral("Name"), QStringLiteral("Broken recipe"));
        p.AddPackageItem(std::move(noServings));
        auto badSport = std::make_unique<XMLNode>("Sport");
        badSport->AddAttr(QStringLiteral("Activity"), QStringLiteral("No MET"));
        p.AddPackageItem(std::move(badSport));
        auto badTemplate = std::make_unique<XMLNode>("IEW");
        badTemplate->AddNode(QStringLiteral("IED"));
        p.AddPackageItem(std::move(badTemplate));
        p.Close();
    }
    TIEPackage p(package);
    ASSERT_EQ(p.ReadPackage(), TPackageStatus::Ok);
    ASSERT_EQ(p.PackageItems.size(), 5u);
    const auto before = Snapshot(target);
    struct Case {
        const char* name;
        std::vector<std::size_t> items;
        const char* named;
    };
    // Each case adds one broken item after the two good ones. The failure names the kind and item,
    // with an empty name for the template, and nothing at all comes in.
    for (const Case& c : {Case{"recipe", {0, 1, 2}, "The Recipe \"Broken recipe\""},
                          Case{"activity", {0, 1, 3}, "The Sport, Activity \"No MET\""},
                          Case{"template", {0, 1, 4}, "The Workout Template \"\""}}) {
        SCOPED_TRACE(c.name);
        std::vector<const XMLNode*> items;
        for (const std::size_t i : c.items)
            items.push_back(p.PackageItems[i].XML.get());
        auto kinds = MakeIEKinds(target);
        TImportOutcome outcome;
        EXPECT_NO_THROW(outcome = ImportPackageItems(kinds, items, -1, [](const QString&) {
                            return TDuplicateAnswer::Yes;
                        }));
        EXPECT_EQ(outcome.Imported, 0);
        EXPECT_TRUE(outcome.Failure.startsWith(QString::fromUtf8(c.named))) << outcome.Failure.toStdString();
        EXPECT_TRUE(outcome.Failure.endsWith(QStringLiteral("Nothing was imported."))) << outcome.Failure.toStdString();
        // The target folder is unchanged, so the good items were not written either.
        EXPECT_EQ(Snapshot(target), before);
        EXPECT_EQ(RecipeCategory().FList.size(), 1u);
        EXPECT_EQ(ActivityList().size(), 1u);
    }
}

// The program's own dictionary file is damaged: the package's items are not blamed.
TEST_F(Packages, ADamagedDictionaryFileImportsNothingAndSaysWhichFile)
{
    WriteRecipes(source, {QStringLiteral("Porridge")});
    WriteActivities(source, {{QStringLiteral("Rowing"), 7, 30}});
    LoadInstallation(source);
    {
        auto kinds = MakeIEKinds(source);
        TIEPackage p(package);
        ASSERT_EQ(p.ReadPackage(), TPackageStatus::Ok);
        ExportItems(p, *kinds[1], {0});
        ExportItems(p, *kinds[4], {0});
        p.Close();
    }
    LoadInstallation(target);
    // The target's activity file is replaced by text that is not a record database.
    QFile damaged(target + QStringLiteral("SAA.DAT"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("not a record database");
    damaged.close();
    const auto before = Snapshot(target);
    auto kinds = MakeIEKinds(target);
    TIEPackage p(package);
    ASSERT_EQ(p.ReadPackage(), TPackageStatus::Ok);
    TImportOutcome outcome;
    EXPECT_NO_THROW(outcome = ImportPackageItems(kinds, Trees(p), -1, NoQuestion));
    EXPECT_EQ(outcome.Imported, 0);
    // The failure names the dictionary file, not a package item.
    EXPECT_TRUE(outcome.Failure.startsWith(QStringLiteral("The items could not be imported into SAA.DAT")))
        << outcome.Failure.toStdString();
    // The recipe is not imported either, even though its own file is sound.
    EXPECT_TRUE(RecipeCategory().FList.empty());
    EXPECT_EQ(Snapshot(target), before);
}

// A dictionary whose commit fails: the kinds committed before it keep their items, the others
// import nothing, and every list matches its file.
TEST_F(Packages, AFailedCommitKeepsTheEarlierKindsAndDropsTheRest)
{
    {
        std::vector<std::unique_ptr<TDrill>> drills;
        drills.push_back(Exercise(QStringLiteral("Back Squat"), tdmWeight));
        WriteExercises(source, std::move(drills));
        std::vector<std::unique_ptr<TWorkout>> templates;
        templates.push_back(Template(QStringLiteral("Leg day"), {21}));
        WriteTemplates(source, std::move(templates));
    }
    WriteRecipes(source, {QStringLiteral("Porridge")});
    WriteActivities(source, {{QStringLiteral("Rowing"), 7, 30}});
    LoadInstallation(source);
    {
        auto kinds = MakeIEKinds(source);
        TIEPackage p(package);
        ASSERT_EQ(p.ReadPackage(), TPackageStatus::Ok);
        // The template also carries its exercise, so four kinds are involved: exercise, activity,
        // recipe and template.
        ExportItems(p, *kinds[5], {0});
        ExportItems(p, *kinds[4], {0});
        ExportItems(p, *kinds[1], {0});
        p.Close();
    }
    LoadInstallation(target);
    const QString activities = target + QStringLiteral("SAA.DAT");
    // The file contents are kept so they can be compared byte for byte after the failed import.
    const QByteArray activityBytes = [&] {
        QFile f(activities);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    const QByteArray templateBytes = [&] {
        QFile f(target + QStringLiteral("PWTD.DAT"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // The activities' commit cannot create its temporary file.
    QDir().mkpath(target + QStringLiteral("SAAtmp"));
    auto kinds = MakeIEKinds(target);
    TIEPackage p(package);
    ASSERT_EQ(p.ReadPackage(), TPackageStatus::Ok);
    const TImportOutcome outcome = ImportPackageItems(kinds, Trees(p), -1, NoQuestion);
    // Only the recipe is counted, although the template's exercise was also committed.
    EXPECT_EQ(outcome.Imported, 1); // the recipe
    EXPECT_TRUE(outcome.Failure.startsWith(QStringLiteral("The imported items could not be stored in SAA.DAT")))
        << outcome.Failure.toStdString();
    EXPECT_EQ(RecipeCategory().FList.size(), 1u);
    EXPECT_TRUE(ActivityList().empty());
    EXPECT_TRUE(Templates().empty());
    // Recipes and exercises, before the activities in kind order, keep their items; the template,
    // after them, is dropped along with the activity.
    EXPECT_EQ(ActiveDrills().size(), 1u); // committed before the activities
    QFile f(activities);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), activityBytes);
    QFile t(target + QStringLiteral("PWTD.DAT"));
    t.open(QIODevice::ReadOnly);
    EXPECT_EQ(t.readAll(), templateBytes);
    // After a reload every list still matches what is on disk.
    LoadInstallation(target);
    EXPECT_EQ(RecipeCategory().FList.size(), 1u);
    EXPECT_TRUE(ActivityList().empty());
    EXPECT_TRUE(Templates().empty());
    EXPECT_EQ(ActiveDrills().size(), 1u);
}

TEST_F(Packages, FilterWordsMustAllOccurIgnoringCase)
{
    struct Case {
        const char* filter;
        const char* name;
        bool listed;
    };
    // An empty filter and one of only blanks list everything; otherwise every word must occur in
    // the name.
    for (const Case& c : {Case{"", "Chicken Soup", true}, Case{"soup", "Chicken Soup", true},
                          Case{"SOUP chick", "Chicken Soup", true}, Case{"soup beef", "Chicken Soup", false},
                          Case{"  ", "Anything", true}}) {
        EXPECT_EQ(ItemFilterMatches(QString::fromUtf8(c.filter), QString::fromUtf8(c.name)), c.listed)
            << c.filter << " / " << c.name;
    }
}

} // namespace
