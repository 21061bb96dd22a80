// The workout editor's documents without widgets: new, open, save, delete and close of logs
// and templates, and that a day's workout list and its energy entries stay in step.
#include "WorkoutDocumentsFixture.h"
#include "WorkoutStores.h"

#include "training/WorkoutDocuments.h"
#include "training/WorkoutTemplates.h"

#include "energy/CalorieStat.h"
#include "energy/EnergyStatKinds.h"
#include "shell/DateText.h"
#include "storage/Exceptions.h"


namespace {

// Three days after kDay. The MoveTo sequence carries a log there, so each step checks both days'
// stores.
constexpr double kDay = 42522; // the fixture's today, 1 June 2016
constexpr double kDay2 = kDay + 3;

// Counts the day's energy entries with secType 0, and gives 0 when the day has no energy record.
// Saved workouts add entries of type 1, as the saved-entry test checks, so only the walk from
// LogActivity should be counted.
int ActivityEntries(double day)
{
    int n = 0;
    if (TDBC* r = FindStat(TCalStat::Kind, day)) {
        // The record can be listed with its DBData not yet loaded, as the login test shows, so it
        // is loaded before the cast.
        r->Load();
        for (const TSECERec& e : dynamic_cast<TCalStat&>(*r->DBData).SECE)
            n += e.secType == 0;
    }
    return n;
}

class WorkoutDocumentsTest : public WorkoutDocumentsFixture {
protected:
    // Returns the first tab whose workout has this name, or -1. The steps pass that value straight
    // to the document calls, so every tab a sequence names must exist at that moment.
    int TabNamed(const QString& name) const
    {
        for (int i = 0; i < docs.Count(); ++i) {
            if (docs.Doc(i).Workout->Name == name)
                return i;
        }
        return -1;
    }

    // A log of kDay named `name`, MET 6 for 45 minutes, saved.
    int NewLog(const QString& name, double day = kDay)
    {
        // This only opens a tab at mid-day (0.5) and stores nothing. Callers save it through
        // docs.Save. In the sequence table this is why a New step leaves both stores as they were.
        const int i = docs.NewWorkout(day, 0.5);
        TWorkout& w = *docs.Doc(i).Workout;
        w.Name = name;
        w.MET = 6;
        w.Duration = 45;
        return i;
    }

    // A logged activity on the day, which no workout operation may touch.
    static void LogActivity(double day)
    {
        TDBC* r = GetStat(TCalStat::Kind, day);
        TSECERec e;
        e.secName = QStringLiteral("Walking");
        e.secMET = 3.5;
        e.secDUR = 30;
        // The walk goes into the same SECE list that workout entries use. It is saved before any
        // workout step, and every later step must leave it there.
        dynamic_cast<TCalStat&>(*r->DBData).SECE.push_back(e);
        r->Save();
    }

    // A single documents object is shared by all steps and sequences. CloseAll runs before each
    // fresh store is opened so that no tab points into the previous store.
    TWorkoutDocuments docs;
};

} // namespace

// Each sequence is run on a fresh store; after every step both stores of both days must hold
// exactly the expected workouts, numbered in list order, and the logged activity stays.
TEST_F(WorkoutDocumentsTest, BothStoresAgreeAfterEveryStep)
{
    // Rename and MoveTo only edit the open tab and touch no store. Their expected lists therefore
    // repeat the previous step's, and only a following Save writes the change.
    enum class Op { New, Save, Rename, Delete, Close, Open, MoveTo };
    struct Step {
        Op op;
        QString tab;
        // day is read only by Open (which day's list) and MoveTo (the new date). index is the
        // position in that day's stored list for Open. day1 and day2 are the names expected on
        // kDay and kDay2 after the step, and a New step ignores them.
        double day = kDay;
        int index = 0;
        QStringList day1 = {};
        QStringList day2 = {};
    };
    struct Sequence {
        const char* name;
        std::vector<Step> steps;
    };
    // Each step's lists trace the store. In "re-saving the first moves it to the end", A and B are
    // stored as {A, B}. Saving A again gives {B, A}, and saving B then gives {A, B}.
    const std::vector<Sequence> table{
        {"save, save again",
         {{Op::New, "A"}, {Op::Save, "A", kDay, 0, {"A"}}, {Op::Save, "A", kDay, 0, {"A"}},
          {Op::Rename, "A", kDay, 0, {"A"}}, {Op::Save, "A2", kDay, 0, {"A2"}}}},
        {"second log the same day, delete the first",
         {{Op::New, "A"}, {Op::Save, "A", kDay, 0, {"A"}}, {Op::New, "B"}, {Op::Save, "B", kDay, 0, {"A", "B"}},
          {Op::Delete, "A", kDay, 0, {"B"}}, {Op::Save, "B", kDay, 0, {"B"}}}},
        {"re-saving the first moves it to the end",
         {{Op::New, "A"}, {Op::Save, "A", kDay, 0, {"A"}}, {Op::New, "B"}, {Op::Save, "B", kDay, 0, {"A", "B"}},
          {Op::Save, "A", kDay, 0, {"B", "A"}}, {Op::Save, "B", kDay, 0, {"A", "B"}}}},
        {"reopen after closing, then delete all",
         {{Op::New, "A"}, {Op::Save, "A", kDay, 0, {"A"}}, {Op::New, "B"}, {Op::Save, "B", kDay, 0, {"A", "B"}},
          {Op::New, "C"}, {Op::Save, "C", kDay, 0, {"A", "B", "C"}}, {Op::Close, "A", kDay, 0, {"A", "B", "C"}},
          {Op::Close, "B", kDay, 0, {"A", "B", "C"}}, {Op::Open, "B", kDay, 1, {"A", "B", "C"}},
          {Op::Delete, "C", kDay, 0, {"A", "B"}}, {Op::Save, "B", kDay, 0, {"A", "B"}},
          {Op::Delete, "B", kDay, 0, {"A"}}, {Op::Open, "A", kDay, 0, {"A"}}, {Op::Delete, "A", kDay, 0, {}}}},
        {"a date change moves the log and its entry",
         {{Op::New, "A"}, {Op::Save, "A", kDay, 0, {"A"}}, {Op::New, "B"}, {Op::Save, "B", kDay, 0, {"A", "B"}},
          {Op::MoveTo, "A", kDay2, 0, {"A", "B"}}, {Op::Save, "A", kDay, 0, {"B"}, {"A"}},
          {Op::Delete, "A", kDay, 0, {"B"}, {}}}},
    };

    for (const Sequence& seq : table) {
        SCOPED_TRACE(seq.name);
        docs.CloseAll();
        CloseStatStore();
        QTemporaryDir store;
        OpenStatStore(store.path());
        // Added once per sequence on the fresh store. ActivityEntries must still find exactly this
        // one entry after every step.
        LogActivity(kDay);
        int step = 0;
        QStringList want1, want2; // a new tab changes neither store: the last step's state stays
        for (const Step& s : seq.steps) {
            if (s.op != Op::New) {
                want1 = s.day1;
                want2 = s.day2;
            }
            SCOPED_TRACE(::testing::Message() << "step " << ++step);
            switch (s.op) {
            case Op::New: NewLog(s.tab); break;
            case Op::Save: docs.Save(TabNamed(s.tab)); break;
            case Op::Rename:
                // The name is written straight into the workout, not through doc.Change, so the
                // tab is marked modified by hand. It is looked up again by its new name. The next
                // step saves "A2".
                docs.Doc(TabNamed(s.tab)).Workout->Name = s.tab + "2";
                docs.Doc(TabNamed(s.tab + "2")).Modified = true;
                break;
            case Op::Delete: docs.Delete(TabNamed(s.tab)); break;
            case Op::Close: docs.Close(TabNamed(s.tab)); break;
            // ASSERT_NE ends the whole test on failure, skipping the remaining sequences, not only
            // this one.
            case Op::Open: ASSERT_NE(docs.Open(s.day, s.index), -1); break;
            // The following Save must take the log out of kDay's list and append it to kDay2's,
            // with its energy entry following it.
            case Op::MoveTo: docs.Doc(TabNamed(s.tab)).Workout->WDate = s.day; break;
            }
            EXPECT_EQ(StoredNames(kDay), want1);
            // The energy entries must be the stored names numbered in list order. One workout
            // "Legs" gives {"1:Legs"}, as the saved-entry test expects.
            EXPECT_EQ(EntryNames(kDay), Numbered(want1));
            EXPECT_EQ(StoredNames(kDay2), want2);
            EXPECT_EQ(EntryNames(kDay2), Numbered(want2));
            EXPECT_TRUE(WorkoutEntriesConsistent(kDay));
            EXPECT_TRUE(WorkoutEntriesConsistent(kDay2));
            EXPECT_EQ(ActivityEntries(kDay), 1);
            // The open dialog's line i is the day's i-th workout.
            QStringList lines;
            // The open dialog's lines come from the stored list of kDay, in its order.
            for (const TOpenLine& line : LoggedWorkoutLines(kDay))
                lines << line.Workout;
            EXPECT_EQ(lines, want1);
            // Every stored, unchanged tab points at its own workout.
            for (int i = 0; i < docs.Count(); ++i) {
                // Deleting or re-saving shifts positions in a day's list. In "second log the same
                // day, delete the first", deleting A must move B's SourceIndex from 1 to 0.
                // Unsaved and modified tabs are skipped because their workout may differ from the
                // stored one.
                const TWorkoutDoc& d = docs.Doc(i);
                if (!d.IsStored() || d.Modified)
                    continue;
                const QStringList names = StoredNames(d.SourceDate);
                ASSERT_LT(d.SourceIndex, names.size());
                EXPECT_EQ(names[d.SourceIndex], d.Workout->Name);
            }
        }
    }
}

TEST_F(WorkoutDocumentsTest, SavedEntryCarriesTheWorkoutsTimeNameMETAndDuration)
{
    const int i = NewLog(QStringLiteral("Legs"));
    // TOD is the fraction of the day and must come out unchanged as secTime.
    docs.Doc(i).Workout->TOD = 0.75;
    docs.Save(i);
    TDBC* r = FindStat(TCalStat::Kind, kDay);
    ASSERT_NE(r, nullptr);
    // The log's entry is expected last in the day's list, after the walk added by the fixture's
    // other entries if any.
    const TSECERec& e = dynamic_cast<TCalStat&>(*r->DBData).SECE.back();
    // Type 1 marks a workout entry; ActivityEntries counts type 0 to keep the two apart.
    EXPECT_EQ(e.secType, 1);
    EXPECT_EQ(e.secName, "Legs");
    EXPECT_DOUBLE_EQ(e.secTime, 0.75);
    EXPECT_FLOAT_EQ(e.secMET, 6);
    EXPECT_EQ(e.secDUR, 45);

    // Unset MET and duration are stored as 0.
    TWorkout& w = *docs.Doc(i).Workout;
    // -1 is the unset value. The header check also stores -1 for a blank MET.
    w.MET = -1;
    w.Duration = -1;
    docs.Save(i);
    const TSECERec& again = dynamic_cast<TCalStat&>(*r->DBData).SECE.back();
    EXPECT_FLOAT_EQ(again.secMET, 0);
    EXPECT_EQ(again.secDUR, 0);
    // A re-save replaces the log's entry rather than adding one, so the day still has a single
    // numbered entry.
    EXPECT_EQ(EntryNames(kDay), QStringList{"1:Legs"});
}

TEST_F(WorkoutDocumentsTest, NewLogsAndTemplates)
{
    // The default name is built from the date: 15 Jan 2008 gives "Workout Log 15 Jan 2008".
    const int log = docs.NewWorkout(DayNumber::FromDate(QDate(2008, 1, 15)), 0.25);
    EXPECT_EQ(docs.Doc(log).Workout->Name, "Workout Log 15 Jan 2008");
    EXPECT_EQ(WorkoutLogName(kDay), "Workout Log 1 Jun 2016");
    EXPECT_FALSE(docs.Doc(log).IsStored());
    EXPECT_FALSE(docs.Doc(log).Modified);
    // The first new workout made the user's default column map.
    EXPECT_NE(FindStat(TColMap::Kind, TColMap::DefaultKey), nullptr);
    // The new log's columns start from the built-in map, with the same number of visible columns.
    EXPECT_EQ(docs.Doc(log).Workout->WCols.VisibleCount(), BuiltInColMap().VisibleCount());

    const int t = docs.NewTemplate();
    EXPECT_EQ(docs.Doc(t).Workout->Name, "A New Workout Template");
    EXPECT_TRUE(docs.Doc(t).IsTemplate());
    // A template has no time of day and keeps TOD at -1.
    EXPECT_EQ(docs.Doc(t).Workout->TOD, -1.0);

    // Logs and templates share one limit. With one log and one template open, this loop adds 13
    // more for 15 tabs.
    while (docs.CanAdd())
        docs.NewWorkout(kDay, 0);
    EXPECT_EQ(docs.Count(), 15);
    // Past the limit NewTemplate throws rather than refusing quietly, so callers must check CanAdd
    // first.
    EXPECT_THROW(docs.NewTemplate(), EInternalError);
    docs.Close(0);
    EXPECT_TRUE(docs.CanAdd());
}

TEST_F(WorkoutDocumentsTest, OpeningWhatIsOpenWarnsAndTheOpenListsFollowTheStores)
{
    docs.Save(NewLog(QStringLiteral("A")));
    const int b = NewLog(QStringLiteral("B"));
    // A duration of 0 shows as "N/A" in the open dialog, where 45 shows as "45 mins".
    docs.Doc(b).Workout->Duration = 0;
    docs.Save(b);
    const int t = docs.NewTemplate();
    docs.Doc(t).Workout->Duration = 30;
    docs.Save(t);
    EXPECT_GE(Templates().front()->WID, kFirstTemplateID);

    QString warning;
    // Opening a workout that is already open returns its existing tab and fills the warning
    // instead of opening a second tab.
    EXPECT_EQ(docs.Open(kDay, 1, &warning), b);
    EXPECT_EQ(warning, "You have already opened this workout");
    // Day -1.0 addresses the template list. Index 0 is the template saved above.
    EXPECT_EQ(docs.Open(-1.0, 0, &warning), t);
    EXPECT_EQ(warning, "You have already opened this workout template");
    // An index past the day's two stored logs returns -1.
    EXPECT_EQ(docs.Open(kDay, 5), -1);

    const auto lines = LoggedWorkoutLines(kDay);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Workout, "A");
    EXPECT_EQ(lines[0].Duration, "45 mins");
    EXPECT_EQ(lines[1].Duration, "N/A");
    EXPECT_TRUE(LoggedWorkoutLines(kDay2).empty());
    ASSERT_EQ(TemplateLines().size(), 1u);
    EXPECT_EQ(TemplateLines()[0].Duration, "30 mins");
    EXPECT_EQ(StoredWorkoutCount(kDay), 2);

    // A copy keeps the template's record ID; a change to the tab leaves the list alone.
    docs.Close(t);
    // Reopened after closing, the tab gets a new copy. The check below shows the list's template
    // is not shared with the tab.
    const int again = docs.Open(-1.0, 0);
    EXPECT_EQ(docs.Doc(again).Workout->WID, Templates().front()->WID);
    docs.Doc(again).Workout->Name = QStringLiteral("Changed");
    EXPECT_EQ(Templates().front()->Name, "A New Workout Template");
}

// A log whose energy record, energy entry or workout record went missing is still removed,
// and the day is made consistent instead of failing.
TEST_F(WorkoutDocumentsTest, RemovingAStoredLogToleratesMissingRecordsAndEntries)
{
    struct Case {
        const char* name;
        std::function<void()> damage;
        QStringList left;
    };
    const std::vector<Case> cases{
        {"energy record gone", [] { DeleteStat(TCalStat::Kind, kDay); }, {"B"}},
        {"entry 1 gone",
         [] {
             // This erases every workout entry of type 1, both A's and B's, not only the first.
             // Deleting A must then rebuild B's entry.
             auto& sece = dynamic_cast<TCalStat&>(*GetStat(TCalStat::Kind, kDay)->DBData).SECE;
             std::erase_if(sece, [](const TSECERec& e) { return e.secType == 1; });
         },
         {"B"}},
        {"entry doubled",
         [] {
             auto& sece = dynamic_cast<TCalStat&>(*GetStat(TCalStat::Kind, kDay)->DBData).SECE;
             // Doubles the last entry, B's, so the day holds one entry more than it has logs.
             sece.push_back(sece.back());
         },
         {"B"}},
        {"workout record gone", [] { DeleteStat(TWWrapper::Kind, kDay); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        docs.CloseAll();
        CloseStatStore();
        QTemporaryDir store;
        OpenStatStore(store.path());
        docs.Save(NewLog(QStringLiteral("A")));
        docs.Save(NewLog(QStringLiteral("B")));
        c.damage();
        ASSERT_NO_THROW(docs.Delete(TabNamed(QStringLiteral("A"))));
        EXPECT_EQ(StoredNames(kDay), c.left);
        EXPECT_EQ(EntryNames(kDay), Numbered(c.left));
        EXPECT_EQ(docs.Count(), 1);
        if (!c.left.isEmpty()) {
            // B sat after A, so removing A must move B's tab to position 0. The Save that follows
            // must then rewrite B in place.
            EXPECT_EQ(docs.Doc(0).SourceIndex, 0);
            ASSERT_NO_THROW(docs.Save(0));
            EXPECT_EQ(StoredNames(kDay), c.left);
            EXPECT_EQ(EntryNames(kDay), Numbered(c.left));
        }
    }
}

// Deleting a template closes its tab whatever its name holds, and the other template tabs
// follow the list, so that a later save cannot overwrite a neighbour.
TEST_F(WorkoutDocumentsTest, DeletingATemplateWithABlankNameClosesItsTab)
{
    const int t1 = docs.NewTemplate();
    docs.Doc(t1).Workout->Name = QStringLiteral("First");
    docs.Save(t1);
    const int t2 = docs.NewTemplate();
    docs.Doc(t2).Workout->Name = QStringLiteral("Second");
    docs.Save(t2);
    // Second is stored after First, at position 1.
    ASSERT_EQ(docs.Doc(t2).SourceIndex, 1);

    // With the name cleared, Delete must find the template by the tab's position and not by its
    // name.
    docs.Doc(t1).Workout->Name.clear();
    docs.Delete(t1);
    ASSERT_EQ(docs.Count(), 1);
    EXPECT_EQ(docs.Doc(0).Workout->Name, "Second");
    // Without this shift, Second's tab would still point at 1, and the save below would write past
    // the list or over a neighbour.
    EXPECT_EQ(docs.Doc(0).SourceIndex, 0);
    docs.Doc(0).Workout->Notes = QStringLiteral("changed");
    docs.Save(0);
    ASSERT_EQ(Templates().size(), 1u);
    EXPECT_EQ(Templates()[0]->Name, "Second");
    EXPECT_EQ(Templates()[0]->Notes, "changed");

    // The file agrees after reloading.
    CloseTemplateFile();
    // After reopening, the list must be reloaded from the file. This proves the delete and the
    // save reached the file and not only memory.
    OpenTemplateFile(folder.path());
    LoadTemplates();
    ASSERT_EQ(Templates().size(), 1u);
    EXPECT_EQ(Templates()[0]->Notes, "changed");
}

TEST_F(WorkoutDocumentsTest, HeaderCheck)
{
    TWorkout log;
    log.WDate = kDay;
    THeaderFields f = HeaderFieldsOf(log);
    // An unset duration shows as "0" and an unset MET as an empty field.
    EXPECT_EQ(f.Duration, "0");
    EXPECT_EQ(f.MET, "");
    f.Name = QStringLiteral("  Legs ");
    f.Date = kDay2;
    f.TimeOfDay = 0.5;
    f.Duration = QStringLiteral("abc");
    f.MET = QStringLiteral("6.5");
    // An empty optional means no problem. A duration that is not a number ("abc") is taken as 0
    // without raising one, and the name is trimmed.
    EXPECT_FALSE(ApplyHeader(f, log));
    EXPECT_EQ(log.Name, "Legs");
    EXPECT_EQ(log.WDate, kDay2);
    EXPECT_EQ(log.Duration, 0);
    EXPECT_FLOAT_EQ(log.MET, 6.5f);
    EXPECT_EQ(HeaderFieldsOf(log).MET, "6.5");

    struct Bad {
        QString met;
        bool hasDate;
        THeaderProblem::Field focus;
        QString message;
    };
    // A MET of 24 is refused while 6.5 passed above. A missing date is reported on the date field,
    // with a valid MET of 6.
    for (const Bad& b : {Bad{"24", true, THeaderProblem::Field::MET, "Please, enter a valid MET value"},
                         Bad{"-1", true, THeaderProblem::Field::MET, "Please, enter a valid MET value"},
                         Bad{"six", true, THeaderProblem::Field::MET, "Please, enter a valid MET value"},
                         Bad{"6", false, THeaderProblem::Field::Date, "Please select a workout date!"}}) {
        SCOPED_TRACE(b.met.toStdString());
        f.MET = b.met;
        f.Date = b.hasDate ? std::optional<double>(kDay) : std::nullopt;
        const auto problem = ApplyHeader(f, log);
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->Focus, b.focus);
        EXPECT_EQ(problem->Message, b.message);
    }
    f.Date = kDay;
    // A blank MET is accepted and stored as unset (-1).
    f.MET = QStringLiteral(" ");
    EXPECT_FALSE(ApplyHeader(f, log));
    EXPECT_EQ(log.MET, -1.0f);

    TWorkout tmpl;
    // A workout left at its defaults gets the template's message. A name of only spaces counts as
    // blank, and the focus goes to the name field.
    THeaderFields tf = HeaderFieldsOf(tmpl);
    tf.Name = QStringLiteral("   ");
    const auto problem = ApplyHeader(tf, tmpl);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->Message, "Please, enter a name for the workout template!");
    EXPECT_EQ(problem->Focus, THeaderProblem::Field::Name);
}

TEST_F(WorkoutDocumentsTest, OKOffersModifiedTabsFromTheLast)
{
    // Three unsaved tabs. Only A and B are marked modified, so C is never offered.
    const int a = NewLog(QStringLiteral("A"));
    const int b = NewLog(QStringLiteral("B"));
    NewLog(QStringLiteral("C"));
    docs.Doc(a).Modified = true;
    docs.Doc(b).Modified = true;
    using Answer = TWorkoutDocuments::SaveAnswer;
    std::vector<int> asked;
    // The second callback is the header check for each tab about to be saved. Tabs are offered
    // from the last to the first, so B is asked before A. Skip leaves B unsaved, and only A
    // reaches the store.
    EXPECT_TRUE(docs.SaveModified(
        [&](int i) {
            asked.push_back(i);
            return i == a ? Answer::Save : Answer::Skip;
        },
        [](int) { return true; }));
    EXPECT_EQ(asked, (std::vector<int>{b, a}));
    EXPECT_EQ(StoredNames(kDay), QStringList{"A"});

    // A failed header check stops before anything else is saved.
    docs.Doc(a).Modified = true;
    docs.Doc(b).Modified = true;
    // The check fails on the first tab to be saved, so the call returns false. A's stored copy
    // stays as it was.
    EXPECT_FALSE(docs.SaveModified([](int) { return Answer::Save; }, [](int) { return false; }));
    EXPECT_EQ(StoredNames(kDay), QStringList{"A"});

    // So does Stop: the tabs not yet reached are neither asked about nor saved.
    asked.clear();
    EXPECT_FALSE(docs.SaveModified(
        [&](int i) {
            asked.push_back(i);
            return Answer::Stop;
        },
        [](int) { return true; }));
    // Stop on B ends the walk: A is not asked and keeps its modified mark.
    EXPECT_EQ(asked, (std::vector<int>{b}));
    EXPECT_TRUE(docs.Doc(a).Modified);
    EXPECT_EQ(StoredNames(kDay), QStringList{"A"});
}
