/*
 * Implements the six package-item kinds: each subclass lists its program items, turns one into a
 * package tree, and on import builds an item from its tree, saves it into the kind's dictionary
 * file under a fresh identifier and keeps the built object in its own pending list. The file is
 * opened lazily by File() and held for the whole import. EndImport commits it and only then calls
 * Publish, which moves the pending objects into the program's lists; CancelImport drops the file
 * object and the pending objects instead. The exercise handler also serves the workout-template
 * handler as its resolver, so exercises a template needs are looked up by name or stored as new
 * ones.
 */
#include "IEKinds.h"

#include "activity/SportsDB.h"
#include "nutrition/FoodDatabase.h"
#include "nutrition/FoodRecordFiles.h"
#include "nutrition/FoodXML.h"
#include "nutrition/Menus.h"
#include "nutrition/Recipes.h"
#include "nutrition/UserFoods.h"
#include "storage/Exceptions.h"
#include "storage/XMLData.h"
#include "storage/XMLDatabase.h"
#include "storage/XMLUtil.h"
#include "training/DrillDB.h"
#include "training/TrainDB.h"
#include "training/WorkoutTemplates.h"

#include <QDir>

#include <algorithm>
#include <limits>
#include <map>

// ---- the shared part ---------------------------------------------------------------------

TIEBase::TIEBase(QString dataFolder) : m_dataFolder(std::move(dataFolder)) {}

TIEBase::~TIEBase() = default;

bool TIEBase::IsXMLThisType(const XMLNode& XML) const { return XML.Name == RootName(); }

QString TIEBase::GetItemNameFromXML(const XMLNode& XML) const { return XML.GetAttrS(u"Name"); }

void TIEBase::StartImport()
{
    // Any import left unfinished is dropped first, so this import starts with no open file and no
    // pending items; the file itself is not opened until the first PutItem calls File().
    CancelImport();
}

// Program items are checked through the kind's GetItemCount/GetItemName, then names noted by
// NotePending in this import. So when a package holds two items of the same name, the second is
// reported as existing. Where GetItemCount returns 0 (food tree or menus not loaded), only names
// from this import count.
bool TIEBase::ItemExists(const XMLNode& ItemXML) const
{
    const QString name = GetItemNameFromXML(ItemXML);
    for (int i = 0; i < GetItemCount(); ++i) {
        if (SameItemName(GetItemName(i), name))
            return true;
    }
    return std::any_of(m_pendingNames.begin(), m_pendingNames.end(),
                       [&](const QString& pending) { return SameItemName(pending, name); });
}

// Takes the name from the record file table without opening the file.
QString TIEBase::DictionaryFileName() const { return RecordFile(FileKind()).Name.toString(); }

XMLDB& TIEBase::File()
{
    // The XMLDB is created once per import at the data folder joined with the kind's record file
    // name, so every item put in one import goes into the same in-memory file until EndImport or
    // CancelImport resets it.
    if (!m_file) {
        const TRecordFileInfo& info = RecordFile(FileKind());
        m_file = std::make_unique<XMLDB>(QDir(m_dataFolder).filePath(info.Name.toString()), info.SubSignature);
    }
    return *m_file;
}

// Order matters: the file is committed before Publish, and a commit that throws cancels the import
// and rethrows, so the program's lists never receive items whose file was not written. With no
// item put, m_file is null, nothing is committed, and Publish runs on an empty pending list.
void TIEBase::EndImport()
{
    if (m_file) {
        try {
            m_file->Destroy();
        } catch (...) {
            CancelImport();
            throw;
        }
        m_file.reset();
    }
    Publish();
    m_pendingNames.clear();
}

void TIEBase::CancelImport()
{
    // The destructor drops what was not committed; nothing reaches the file.
    m_file.reset();
    // Clears the subclass's built objects; m_pendingNames is cleared right after, so ItemExists no
    // longer sees names from the dropped import.
    DropPending();
    m_pendingNames.clear();
}

bool SameItemName(const QString& a, const QString& b)
{
    // For example "  Oats " and "oats" match; inner blanks and accents still have to agree.
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

namespace {

// Foods, recipes, menus and activities take their identifiers this way from the kind's own file;
// exercises and templates use GetFreeID ranges instead.
qint32 NewItemID(const XMLDB& file) { return NewFoodRecordID(file); }

// ---- foods -------------------------------------------------------------------------------

class TIEFood final : public TIEBase {
public:
    using TIEBase::TIEBase;

    // Returns 0 while the food tree is not loaded; Publish then adds nothing to the list, though
    // PutItem still stores the foods in the file.
    int GetItemCount() const override { return FoodTreeLoaded() ? int(UserFoodCategory().FList.size()) : 0; }
    QString GetItemName(int IIndex) const override { return Food(IIndex).Name; }
    QString GetItemType() const override { return QStringLiteral("Food Item"); }
    std::unique_ptr<XMLNode> GetItemXML(int IIndex) const override
    {
        const TFoodItem& food = Food(IIndex);
        // A food in the user category that is not a TUserFood is wrapped in a TUserFood built with
        // -1 before conversion.
        if (const auto* user = dynamic_cast<const TUserFood*>(&food))
            return UserFoodToXML(*user);
        return UserFoodToXML(TUserFood(food, -1));
    }
    void PutItem(const XMLNode& ItemXML) override
    {
        // Parsing comes first, so an unreadable tree throws before an identifier is taken or
        // anything is saved. The built food is then saved into the in-memory file, its name is
        // noted, and it is kept for Publish.
        auto food = UserFoodFromXML(ItemXML);
        XMLDB& file = File();
        food->FID = NewItemID(file);
        file.Save(UserFoodToXML(*food), food->FID, 0, GetDataPassword());
        NotePending(food->Name);
        m_pending.push_back(std::move(food));
    }

protected:
    QString RootName() const override { return QStringLiteral("UFood"); }
    TRecordFileKind FileKind() const override { return TRecordFileKind::UserFoods; }
    void Publish() override
    {
        // Without a loaded food tree the pending foods are discarded here; they exist only in the
        // committed file.
        if (FoodTreeLoaded()) {
            for (auto& food : m_pending)
                UserFoodCategory().FList.push_back(std::move(food));
        }
        m_pending.clear();
    }
    void DropPending() override { m_pending.clear(); }

private:
    static const TFoodItem& Food(int i) { return *UserFoodCategory().FList.at(std::size_t(i)); }
    std::vector<std::unique_ptr<TUserFood>> m_pending;
};

// ---- recipes -----------------------------------------------------------------------------

class TIERecipe final : public TIEBase {
public:
    using TIEBase::TIEBase;

    int GetItemCount() const override { return FoodTreeLoaded() ? int(RecipeCategory().FList.size()) : 0; }
    QString GetItemName(int IIndex) const override { return Recipe(IIndex).Name; }
    QString GetItemType() const override { return QStringLiteral("Recipe"); }
    std::unique_ptr<XMLNode> GetItemXML(int IIndex) const override { return RecipeFoodToXML(Recipe(IIndex)); }
    void PutItem(const XMLNode& ItemXML) override
    {
        auto recipe = RecipeFoodFromXML(ItemXML);
        XMLDB& file = File();
        // A recipe's identifier lives in its Recepta part, and it is the key it is saved under.
        recipe->Recepta->RID = NewItemID(file);
        file.Save(RecipeFoodToXML(*recipe), recipe->Recepta->RID, 0, GetDataPassword());
        NotePending(recipe->Name);
        m_pending.push_back(std::move(recipe));
    }

protected:
    QString RootName() const override { return QStringLiteral("Food"); }
    TRecordFileKind FileKind() const override { return TRecordFileKind::Recipes; }
    void Publish() override
    {
        if (FoodTreeLoaded()) {
            for (auto& recipe : m_pending)
                RecipeCategory().FList.push_back(std::move(recipe));
        }
        m_pending.clear();
    }
    void DropPending() override { m_pending.clear(); }

private:
    static const TFoodItem& Recipe(int i) { return *RecipeCategory().FList.at(std::size_t(i)); }
    std::vector<std::unique_ptr<TFoodItem>> m_pending;
};

// ---- menus -------------------------------------------------------------------------------

class TIEMenu final : public TIEBase {
public:
    using TIEBase::TIEBase;

    int GetItemCount() const override { return MenusLoaded() ? int(Menus().size()) : 0; }
    QString GetItemName(int IIndex) const override { return Menu(IIndex).MenuName; }
    // Menus are named by their MenuName attribute, not Name.
    QString GetItemNameFromXML(const XMLNode& XML) const override { return XML.GetAttrS(u"MenuName"); }
    QString GetItemType() const override { return QStringLiteral("Daily Menu"); }
    std::unique_ptr<XMLNode> GetItemXML(int IIndex) const override { return FoodLogToXML(Menu(IIndex)); }
    void PutItem(const XMLNode& ItemXML) override
    {
        auto menu = FoodLogFromXML(ItemXML);
        // A day's food log has the same element: whatever the package says, a menu has no date.
        menu->ForDate = 0;
        XMLDB& file = File();
        menu->MID = NewItemID(file);
        file.Save(FoodLogToXML(*menu), menu->MID, 0, GetDataPassword());
        NotePending(menu->MenuName);
        m_pending.push_back(std::move(menu));
    }

protected:
    QString RootName() const override { return QStringLiteral("FoodLog"); }
    TRecordFileKind FileKind() const override { return TRecordFileKind::Menus; }
    void Publish() override
    {
        if (MenusLoaded()) {
            for (auto& menu : m_pending)
                AddMenu(std::move(menu));
        }
        m_pending.clear();
    }
    void DropPending() override { m_pending.clear(); }

private:
    static const TDaysMeals& Menu(int i) { return *Menus().at(std::size_t(i)); }
    std::vector<std::unique_ptr<TDaysMeals>> m_pending;
};

// ---- exercises ---------------------------------------------------------------------------

// An exercise from another installation: its user-defined texts and picture belong there.
void ClearForeignFields(TDrill& drill)
{
    drill.UD1.clear();
    drill.UD2.clear();
    drill.UD3.clear();
    drill.UD4.clear();
    drill.URLImage.clear();
    // Deleted is reset as well, so an imported exercise always arrives as an active one.
    drill.Deleted = false;
}

class TIEDrill final : public TIEBase, public TIEDrillResolver {
public:
    using TIEBase::TIEBase;

    // Only active exercises are counted. Deleted ones are neither listed nor exported, and
    // ItemExists does not see them.
    int GetItemCount() const override { return int(ActiveDrills().size()); }
    QString GetItemName(int IIndex) const override { return Drill(IIndex).Name; }
    QString GetItemType() const override { return QStringLiteral("Exercise"); }
    std::unique_ptr<XMLNode> GetItemXML(int IIndex) const override { return Drill(IIndex).CopyToPackageXML(); }
    // Unlike ResolveExercise, PutItem never looks for an exercise of the same name; it always
    // stores a new one.
    void PutItem(const XMLNode& ItemXML) override
    {
        auto drill = std::make_unique<TDrill>();
        drill->CopyFromPackageXML(ItemXML);
        ClearForeignFields(*drill);
        StoreNew(std::move(drill));
    }

    // Searched in order: active exercises, those stored new in this import, those undeleted in
    // this import, then deleted ones. For example, with only a deleted "Squat", the first template
    // needing it saves it undeleted under its own DID. A second template finds it in m_undeleted
    // and gets the same DID with no second save; m_new likewise stops one new exercise being
    // stored twice.
    qint32 ResolveExercise(std::unique_ptr<TDrill> imported) override
    {
        const auto same = [&](const TDrill* d) { return SameItemName(d->Name, imported->Name); };
        for (const auto& d : ActiveDrills()) {
            if (same(d.get()))
                return d->DID;
        }
        for (const auto& d : m_new) {
            if (same(d.get()))
                return d->DID;
        }
        for (const TDrill* d : m_undeleted) {
            if (same(d))
                return d->DID;
        }
        for (const auto& d : DeletedDrills()) {
            if (!same(d.get()))
                continue;
            // Stored undeleted now; the program's lists follow once the file is committed.
            TDrill undeleted(*d);
            undeleted.DID = d->DID;
            undeleted.Deleted = false;
            File().Save(undeleted.CopyToXML(), d->DID, 0, GetDataPassword());
            NotePending(d->Name);
            // Keeps a raw pointer into DeletedDrills; Publish finds the entry again by this
            // address.
            m_undeleted.push_back(d.get());
            return d->DID;
        }
        ClearForeignFields(*imported);
        return StoreNew(std::move(imported));
    }

protected:
    QString RootName() const override { return QStringLiteral("Drill"); }
    TRecordFileKind FileKind() const override { return TRecordFileKind::Exercises; }
    // New exercises are appended, then each undeleted one is moved from the deleted list to the
    // active list by pointer identity. A pointer no longer found there is skipped. The active list
    // is then re-sorted.
    void Publish() override
    {
        for (auto& d : m_new)
            ActiveDrills().push_back(std::move(d));
        TDrillList& deleted = DeletedDrills();
        for (TDrill* d : m_undeleted) {
            const auto it = std::find_if(deleted.begin(), deleted.end(), [d](const auto& p) { return p.get() == d; });
            if (it == deleted.end())
                continue;
            (*it)->Deleted = false;
            ActiveDrills().push_back(std::move(*it));
            deleted.erase(it);
        }
        SortDrills();
        // After the moves m_new holds only empty pointers, and m_undeleted points at objects now
        // owned by ActiveDrills; both lists are cleared here.
        DropPending();
    }
    void DropPending() override
    {
        m_new.clear();
        m_undeleted.clear();
    }

private:
    static const TDrill& Drill(int i) { return *ActiveDrills().at(std::size_t(i)); }

    qint32 StoreNew(std::unique_ptr<TDrill> drill)
    {
        XMLDB& file = File();
        // The free identifier in the exercise range is used both as the record key and as the
        // exercise's DID.
        drill->DID = file.GetFreeID(kFirstDrillID, kDrillIDLimit);
        file.Save(drill->CopyToXML(), drill->DID, 0, GetDataPassword());
        NotePending(drill->Name);
        const qint32 id = drill->DID;
        m_new.push_back(std::move(drill));
        return id;
    }

    TDrillList m_new;
    std::vector<TDrill*> m_undeleted; // in DeletedDrills(), stored undeleted
};

// ---- activities --------------------------------------------------------------------------

class TIESport final : public TIEBase {
public:
    using TIEBase::TIEBase;

    int GetItemCount() const override { return int(ActivityList().size()); }
    QString GetItemName(int IIndex) const override { return Sport(IIndex).Activity; }
    // Activities are named by their Activity attribute.
    QString GetItemNameFromXML(const XMLNode& XML) const override { return XML.GetAttrS(u"Activity"); }
    QString GetItemType() const override { return QStringLiteral("Sport, Activity"); }
    std::unique_ptr<XMLNode> GetItemXML(int IIndex) const override { return SportToXML(Sport(IIndex)); }
    void PutItem(const XMLNode& ItemXML) override
    {
        auto sport = SportFromXML(ItemXML);
        XMLDB& file = File();
        sport->SID = NewItemID(file);
        file.Save(SportToXML(*sport), sport->SID, 0, GetDataPassword());
        NotePending(sport->Activity);
        m_pending.push_back(std::move(sport));
    }

protected:
    QString RootName() const override { return QStringLiteral("Sport"); }
    TRecordFileKind FileKind() const override { return TRecordFileKind::Activities; }
    void Publish() override
    {
        for (auto& sport : m_pending)
            ActivityList().push_back(std::move(sport));
        // Re-sorted after the new activities are appended.
        SortActivities();
        m_pending.clear();
    }
    void DropPending() override { m_pending.clear(); }

private:
    static const TSport& Sport(int i) { return *ActivityList().at(std::size_t(i)); }
    TSportList m_pending;
};

// ---- workout templates -------------------------------------------------------------------

// A template's exercises travel under their identifiers negated; a positive one is taken as it is.
qint32 ExportedDrillID(qint32 stored)
{
    // For example -12 becomes 12 and 7 stays 7. The lowest qint32 is returned unchanged because
    // negating it would overflow.
    return stored < 0 && stored != std::numeric_limits<qint32>::min() ? -stored : stored;
}

class TIEWorkout final : public TIEBase {
public:
    TIEWorkout(QString dataFolder, TIEDrillResolver& drills) : TIEBase(std::move(dataFolder)), m_drills(drills) {}

    int GetItemCount() const override { return int(Templates().size()); }
    QString GetItemName(int IIndex) const override { return Template(IIndex).Name; }
    QString GetItemNameFromXML(const XMLNode& XML) const override
    {
        const XMLNode* workout = XML.FindNode(u"Workout");
        return workout ? workout->GetAttrS(u"Name") : QString();
    }
    QString GetItemType() const override { return QStringLiteral("Workout Template"); }

    // "IEW": the template, then "IED" with every exercise its rows use (once each, in the
    // order first used), each under its identifier negated.
    std::unique_ptr<XMLNode> GetItemXML(int IIndex) const override
    {
        const TWorkout& original = Template(IIndex);
        TWorkout copy(original);
        auto root = std::make_unique<XMLNode>("IEW");
        root->AddNode(copy.CopyToXML());
        XMLNode* exercises = root->AddNode(QStringLiteral("IED"));
        std::vector<qint32> written;
        // Only drill-set rows with an exercise identifier other than -1 are considered, each
        // identifier once. An identifier FindDrill does not find is still recorded as written but
        // adds nothing, so on import that row is left without an exercise.
        for (const auto& row : original.WSets) {
            const auto* set = dynamic_cast<const TDrillSet*>(row.get());
            if (!set || set->WDrillID == -1 || std::find(written.begin(), written.end(), set->WDrillID) != written.end())
                continue;
            written.push_back(set->WDrillID);
            const TDrill* drill = FindDrill(set->WDrillID);
            if (!drill)
                continue;
            auto node = drill->CopyToPackageXML();
            // The ID written by CopyToPackageXML is replaced by the negated DID, computed in 64
            // bits; for example DID 12 is written as "-12".
            node->FindAttr(u"ID")->Value = QString::number(-qint64(drill->DID));
            exercises->AddNode(std::move(node));
        }
        return root;
    }

    void PutItem(const XMLNode& ItemXML) override
    {
        const XMLNode* tree = ItemXML.FindNode(u"Workout");
        // Without a Workout child, the tree is refused before anything is read or stored.
        if (!tree)
            throw EInvalidXMLFile(QStringLiteral("the template has no \"Workout\" element"));
        auto workout = std::make_unique<TWorkout>();
        workout->CopyFromXML(*tree);
        // Everything is read before anything is stored, so a damaged exercise stores nothing.
        std::vector<std::pair<qint32, std::unique_ptr<TDrill>>> exercises;
        if (const XMLNode* list = ItemXML.FindNode(u"IED")) {
            for (const auto& child : list->Children) {
                if (child->Name != u"Drill")
                    continue;
                auto drill = std::make_unique<TDrill>();
                drill->CopyFromPackageXML(*child);
                // The package identifier is kept only as the key rows map from. DID is set to -1
                // so it is never stored here, and the resolver supplies the local identifier.
                const qint32 exported = ExportedDrillID(drill->DID);
                drill->DID = -1;
                exercises.emplace_back(exported, std::move(drill));
            }
        }
        // The rows are mapped from their exported identifiers in one pass: a found identifier
        // that happens to equal another exported one is never mapped a second time.
        std::map<qint32, qint32> found;
        for (auto& [exported, drill] : exercises) {
            ClearForeignFields(*drill);
            // Fields are cleared before resolving, as the resolver expects. When two carried
            // exercises share an exported identifier, both are resolved (the second may still be
            // stored), but emplace keeps the first mapping. Exercises stored or undeleted here
            // stay pending in the exercise handler, and they reach disk only with that handler's
            // own EndImport.
            found.emplace(exported, m_drills.ResolveExercise(std::move(drill)));
        }
        for (auto& row : workout->WSets) {
            auto* set = dynamic_cast<TDrillSet*>(row.get());
            if (!set || set->WDrillID == -1)
                continue;
            // An exercise the package does not carry would name whatever exercise has that
            // identifier here: the row is left without one instead.
            const auto it = found.find(set->WDrillID);
            // For example, a row naming 12, where the package carried 12 and it resolved to 40
            // here, becomes 40. A row naming 13, which the package did not carry, becomes -1.
            set->WDrillID = it == found.end() ? -1 : it->second;
        }
        // The package's identifier, date and time of day are not kept; the identifier is replaced
        // from the template range below.
        workout->WID = -1;
        workout->WDate = -1.0;
        workout->TOD = -1.0;
        XMLDB& file = File();
        workout->WID = file.GetFreeID(kFirstTemplateID, kTemplateIDLimit);
        file.Save(workout->CopyToXML(), workout->WID, 0, GetDataPassword());
        NotePending(workout->Name);
        m_pending.push_back(std::move(workout));
    }

protected:
    // Template items are recognised by their IEW wrapper, not by the Workout element inside it.
    QString RootName() const override { return QStringLiteral("IEW"); }
    TRecordFileKind FileKind() const override { return TRecordFileKind::WorkoutTemplates; }
    void Publish() override
    {
        for (auto& workout : m_pending)
            Templates().push_back(std::move(workout));
        m_pending.clear();
    }
    void DropPending() override { m_pending.clear(); }

private:
    static const TWorkout& Template(int i) { return *Templates().at(std::size_t(i)); }
    // A reference to the exercise handler. MakeIEKinds keeps both handlers in the same vector, so
    // this reference lives as long as this handler.
    TIEDrillResolver& m_drills;
    TWorkoutList m_pending;
};

} // namespace

std::vector<std::unique_ptr<TIEBase>> MakeIEKinds(const QString& dataFolder)
{
    std::vector<std::unique_ptr<TIEBase>> kinds;
    kinds.push_back(std::make_unique<TIEFood>(dataFolder));
    kinds.push_back(std::make_unique<TIERecipe>(dataFolder));
    kinds.push_back(std::make_unique<TIEMenu>(dataFolder));
    // The reference is taken before the unique_ptr is moved into the vector. Moving the pointer
    // does not move the handler, so the reference the template handler receives stays valid.
    auto drills = std::make_unique<TIEDrill>(dataFolder);
    TIEDrill& resolver = *drills;
    kinds.push_back(std::move(drills));
    kinds.push_back(std::make_unique<TIESport>(dataFolder));
    kinds.push_back(std::make_unique<TIEWorkout>(dataFolder, resolver));
    return kinds;
}
