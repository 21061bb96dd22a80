// Arbitrary bytes as an import/export package, read and imported into an empty installation.
// The first byte picks the form: odd, the rest is the whole package file; even, the rest is
// split at zero bytes into stored texts, the first the header record and the others items,
// written into a valid package so that the header and item readers are reached.
// Opening either refuses the file (left as it was) or reads it without throwing; a package read
// successfully imports with "Yes" to every question and then either imported every item some
// kind accepts, with the program's lists matching the dictionary files, or nothing at all.
//
// Run:   build/fuzz/fuzz_package -max_total_time=300 WORK_FOLDER fuzz/corpus/fuzz_package
//        (new inputs go into the first folder: keep the seed folder second).
// Seeds: BRELVANE_FUZZ_WRITE_SEEDS=fuzz/corpus/fuzz_package build/fuzz/fuzz_package -runs=0
//        writes them from the program's own writers.
#include "exchange/packages/IEKinds.h"
#include "exchange/packages/IEPackage.h"
#include "exchange/packages/IETransfer.h"

#include "activity/SportsDB.h"
#include "nutrition/FoodData.h"
#include "nutrition/FoodXML.h"
#include "nutrition/Recipes.h"
#include "nutrition/UserFoods.h"
#include "storage/Exceptions.h"
#include "storage/RecordFiles.h"
#include "storage/XMLData.h"
#include "storage/XMLDatabase.h"
#include "storage/XMLUtil.h"
#include "training/DrillDB.h"
#include "training/TrainDB.h"
#include "training/WorkoutTemplates.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>

#include <cstdint>
#include <cstdlib>

namespace {

// Aborts, which the fuzzer reports as a crash, whenever a checked property fails.
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// The folder name carries the process id, so parallel fuzzing processes never share files.
const QString& Folder()
{
    // A memory file system when there is one: every commit syncs its file.
    static const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    static const QString folder =
        QDir(base).filePath(QStringLiteral("brelvane-fuzz-package-%1").arg(QCoreApplication::applicationPid()));
    return folder;
}

QString PackageFile() { return Folder() + QStringLiteral("/items.KVT"); }
QString DataFolder() { return Folder() + QStringLiteral("/data/"); }

// A file that cannot be opened counts as a failure, not as empty content.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    Check(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// Counts only records whose id is at least `lowest`. With the minimum qint32 it counts every
// record; a missing dictionary file gives 0.
int RecordCount(TRecordFileKind kind, qint32 lowest)
{
    const QString file = DataFolder() + RecordFile(kind).Name.toString();
    if (!QFile::exists(file))
        return 0;
    int count = 0;
    for (const XMLHandle& h : ReadRecordDirectory(file).Entries)
        count += h.hXMLID >= lowest ? 1 : 0;
    return count;
}

// Each text that parses is stored: the first as the header record, the rest as items numbered up
// from kFirstPackageItemID. Texts that fail to parse are skipped without using up an id. If the
// first text fails, the package is written with no header at all.
void WritePackage(const QByteArray& bytes)
{
    QFile::remove(PackageFile());
    QByteArray texts = bytes;
    const QList<QByteArray> parts = texts.split('\0');
    XMLDB db(PackageFile(), kPackageSubSignature);
    qint32 id = kFirstPackageItemID;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        std::unique_ptr<XMLNode> tree;
        try {
            tree = XMLNode::Create(parts[i]);
        } catch (const EInvalidXMLFile&) {
            continue;
        }
        if (!tree)
            continue;
        if (i == 0)
            db.Save(std::move(tree), kPackageHeaderID, kPackageHeaderDate, GetDataPassword());
        else
            db.Save(std::move(tree), id++, 0, GetDataPassword());
    }
    db.Destroy();
}

void ImportEverything(const TIEPackage& package)
{
    // Each input starts from an empty data folder. The Free calls run before MakeIEKinds so that
    // the list counts below see only this input's items.
    QDir(DataFolder()).removeRecursively();
    QDir().mkpath(DataFolder());
    FreeActivities();
    FreeDrills();
    FreeTemplates();
    auto kinds = MakeIEKinds(DataFolder());
    std::vector<const XMLNode*> trees;
    int accepted = 0;
    int sports = 0;
    int templates = 0;
    for (const TIEXML& item : package.PackageItems) {
        // Every item that was read has a number in the item range and a parsed tree.
        Check(item.XID >= kFirstPackageItemID && item.XML);
        trees.push_back(item.XML.get());
        int kindsAccepting = 0;
        for (const auto& kind : kinds)
            kindsAccepting += kind->IsXMLThisType(*item.XML) ? 1 : 0;
        // No item may be claimed by two kinds; `accepted` therefore counts the items that some
        // kind will import.
        Check(kindsAccepting <= 1);
        accepted += kindsAccepting;
        // The kind at index 4 is counted as sports and the one at index 5 as templates, to be
        // compared with ActivityList and Templates after the import.
        sports += kinds[4]->IsXMLThisType(*item.XML) ? 1 : 0;
        templates += kinds[5]->IsXMLThisType(*item.XML) ? 1 : 0;
    }
    // Every "already exists" question is answered Yes, so no duplicate ends the import.
    const TImportOutcome outcome =
        ImportPackageItems(kinds, trees, -1, [](const QString&) { return TDuplicateAnswer::Yes; });
    if (outcome.Failure.isEmpty()) {
        // A clean import takes every accepted item: for example, a package with a sport, a
        // template and one unknown tree must report 2.
        Check(outcome.Imported == accepted);
        Check(int(ActivityList().size()) == sports);
        Check(int(Templates().size()) == templates);
    } else {
        // Nothing at all: no dictionary holds a record, no list an item.
        Check(outcome.Imported == 0);
        // A failed import must leave the in-memory lists empty as well as the dictionary files.
        Check(ActivityList().empty() && Templates().empty() && ActiveDrills().empty());
        for (const TRecordFileKind kind : {TRecordFileKind::UserFoods, TRecordFileKind::Recipes, TRecordFileKind::Menus,
                                           TRecordFileKind::Activities, TRecordFileKind::Exercises,
                                           TRecordFileKind::WorkoutTemplates})
            Check(RecordCount(kind, std::numeric_limits<qint32>::min()) == 0);
    }
    // The lists are what the files hold.
    Check(RecordCount(TRecordFileKind::Activities, 10) == int(ActivityList().size()));
    // Only ids from the first user id upward are compared, since the lists hold just those
    // records.
    Check(RecordCount(TRecordFileKind::WorkoutTemplates, kFirstTemplateID) == int(Templates().size()));
    Check(RecordCount(TRecordFileKind::Exercises, kFirstDrillID) == int(ActiveDrills().size()));
}

// ---- seeds ---------------------------------------------------------------------------------

QByteArray Joined(const std::vector<std::unique_ptr<XMLNode>>& trees)
{
    // The leading zero byte is the form selector: it is even, so the fuzzer splits the rest into
    // texts. Three trees give selector, text, 0, text, 0, text.
    QByteArray bytes(1, '\0');
    for (std::size_t i = 0; i < trees.size(); ++i) {
        if (i > 0)
            bytes.append('\0');
        bytes.append(trees[i]->TextBytes());
    }
    return bytes;
}

// The header record carries its REQ number and a PASS attribute only when a password is given.
std::unique_ptr<XMLNode> Header(int req, const QString& pass = {})
{
    auto h = std::make_unique<XMLNode>("IEKVT");
    h->AddAttrI(QStringLiteral("REQ"), req);
    if (!pass.isEmpty())
        h->AddAttr(QStringLiteral("PASS"), pass);
    return h;
}

// Builds a template item: the workout's XML, then an IED node with one drill per exercise whose
// DID is the negated id. For example, {25, "Alpha"} gives a set with WDrillID 25 and a drill with
// DID -25.
std::unique_ptr<XMLNode> TemplateItem(std::vector<std::pair<qint32, QString>> exercises)
{
    TWorkout w;
    w.Name = QStringLiteral("Leg day");
    for (const auto& [id, name] : exercises) {
        auto row = std::make_unique<TDrillSet>();
        row->WDrillID = id;
        row->WSets = 3;
        row->WReps = QStringLiteral("8");
        w.WSets.push_back(std::move(row));
    }
    auto iew = std::make_unique<XMLNode>("IEW");
    iew->AddNode(w.CopyToXML());
    XMLNode* ied = iew->AddNode(QStringLiteral("IED"));
    for (const auto& [id, name] : exercises) {
        TDrill d;
        d.DID = -id;
        d.Name = name;
        d.DrillTDM = tdmWeight;
        ied->AddNode(d.CopyToPackageXML());
    }
    return iew;
}

void WriteSeeds(const QString& folder)
{
    // Each seed is written as one file named after the case it covers in the seed folder.
    QDir().mkpath(folder);
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile f(QDir(folder).filePath(QString::fromLatin1(name)));
        Check(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size());
    };
    TUserFood bar(QStringLiteral("Granola bar"));
    bar.Energy = 471;
    bar.Proteins = 10;
    bar.Weights = {{QStringLiteral("bar"), 1, 40}};
    TFoodItem oats(QStringLiteral("Oats"));
    oats.Energy = 380;
    auto recipe = NewRecipe(QStringLiteral("Porridge"));
    auto ingredient = std::make_unique<TWFoodItem>(oats);
    ingredient->WIndex = 0;
    ingredient->WModifier = 80;
    ingredient->WModifierString = QStringLiteral("80");
    recipe->Recepta->Ingredients.push_back(std::move(ingredient));
    TDaysMeals menu;
    menu.MenuName = QStringLiteral("Rest day");
    menu.ForDate = 42000;
    menu.Meals.push_back(std::make_unique<TMeal>(QStringLiteral("Breakfast"), 0.3));
    TSport rowing(QStringLiteral("Rowing"), 7, 30);
    TDrill squat;
    squat.DID = 21;
    squat.Name = QStringLiteral("Back Squat");
    squat.DrillTDM = tdmWeight;

    // One item per kind, behind a valid header.
    std::vector<std::unique_ptr<XMLNode>> every;
    every.push_back(Header(1));
    every.push_back(UserFoodToXML(bar));
    every.push_back(RecipeFoodToXML(*recipe));
    every.push_back(FoodLogToXML(menu));
    every.push_back(squat.CopyToPackageXML());
    every.push_back(SportToXML(rowing));
    every.push_back(TemplateItem({{25, QStringLiteral("Alpha")}, {30, QStringLiteral("Beta")}}));
    write("every_kind", Joined(every));

    // The two templates cross their names and ids, and the sport appears twice, so the importer
    // meets repeated items.
    std::vector<std::unique_ptr<XMLNode>> duplicates;
    duplicates.push_back(Header(1));
    duplicates.push_back(TemplateItem({{25, QStringLiteral("Alpha")}}));
    duplicates.push_back(TemplateItem({{30, QStringLiteral(" alpha ")}, {25, QStringLiteral("Beta")}}));
    duplicates.push_back(SportToXML(rowing));
    duplicates.push_back(SportToXML(rowing));
    write("duplicates", Joined(duplicates));

    // The UFood node has an E attribute but no name.
    std::vector<std::unique_ptr<XMLNode>> malformed;
    malformed.push_back(Header(1));
    malformed.push_back(SportToXML(rowing));
    auto noName = std::make_unique<XMLNode>("UFood");
    noName->AddAttr(QStringLiteral("E"), QStringLiteral("12"));
    malformed.push_back(std::move(noName));
    write("malformed_item", Joined(malformed));

    std::vector<std::unique_ptr<XMLNode>> password;
    password.push_back(Header(1, QStringLiteral("secret")));
    password.push_back(SportToXML(rowing));
    write("password", Joined(password));

    // The header carries REQ 2 and is followed by no items.
    std::vector<std::unique_ptr<XMLNode>> newer;
    newer.push_back(Header(2));
    write("newer", Joined(newer));

    // A whole package file as the program writes it.
    WritePackage(Joined(every).mid(1));
    write("whole_file", QByteArray(1, '\1') + ReadAll(PackageFile()));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A cancelled import drops its uncommitted dictionary changes with a warning each time.
    QLoggingCategory::setFilterRules(QStringLiteral("default.warning=false"));
    // The work folder is made once per process and removed at exit; each input rewrites the
    // package file inside it.
    QDir().mkpath(Folder());
    std::atexit([] { QDir(Folder()).removeRecursively(); });
    // Seeds are written only when the variable names a folder; otherwise initialisation only
    // prepares the work folder.
    const QString seeds = qEnvironmentVariable("BRELVANE_FUZZ_WRITE_SEEDS");
    if (!seeds.isEmpty())
        WriteSeeds(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An empty input has no selector byte, so there is nothing to try.
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char*>(data) + 1, qsizetype(size) - 1);
    // Odd selector: the rest is the raw package file. Even selector: it is split into texts and
    // written as a valid package.
    if (data[0] & 1) {
        QFile f(PackageFile());
        Check(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(rest) == rest.size());
    } else {
        WritePackage(rest);
    }
    // A snapshot of the file, so the checks can prove that a refused package is left byte for byte
    // as it was.
    const QByteArray before = ReadAll(PackageFile());

    std::unique_ptr<TIEPackage> package;
    try {
        package = std::make_unique<TIEPackage>(PackageFile());
    } catch (const EXMLIOError&) {
        Check(ReadAll(PackageFile()) == before); // refused, and left alone
        return 0;
    }
    const TPackageStatus status = package->ReadPackage();
    // A package that is not read successfully must hold no items and, once closed, must be
    // unchanged on disk.
    if (status != TPackageStatus::Ok) {
        Check(package->PackageItems.empty());
        package->Close();
        Check(ReadAll(PackageFile()) == before);
        return 0;
    }
    ImportEverything(*package);
    const std::size_t items = package->PackageItems.size();
    package->Close();
    // Reopening after the import and close must read successfully and yield the same number of
    // items.
    TIEPackage again(PackageFile());
    Check(again.ReadPackage() == TPackageStatus::Ok && again.PackageItems.size() == items);
    again.Close();
    return 0;
}
