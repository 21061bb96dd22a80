// The main window of a logged-in user: the calendar's day markers, the menus and tool bar,
// and the help keys.
#include "ProgramFixture.h"
#include "TextFit.h"
#include "activity/ui/AESportForm.h"
#include "activity/ui/FCalBurn.h"
#include "activity/ui/FSelectMET.h"
#include "activity/ui/FSports.h"
#include "activity/ui/FSportsLog.h"
#include "energy/CalorieStat.h"
#include "energy/EnergyStatKinds.h"
#include "energy/WeightStat.h"
#include "energy/ui/BodyCalcForms.h"
#include "energy/ui/BodyFatForms.h"
#include "energy/ui/FFitnessPhases.h"
#include "energy/ui/FRecovery.h"
#include "energy/ui/FTNA.h"
#include "energy/ui/FWeightLog.h"
#include "energy/ui/MeasrForm.h"
#include "energy/ui/WGForm.h"
#include "exchange/packages/ui/IEForm.h"
#include "nutrition/ui/FAddEditFood.h"
#include "nutrition/ui/FDietCompForm.h"
#include "nutrition/ui/FFoodLogForm.h"
#include "nutrition/ui/FFoodWeights.h"
#include "nutrition/ui/FLogFoodItem.h"
#include "nutrition/ui/FLogIngr.h"
#include "nutrition/ui/FMealEditorForm.h"
#include "nutrition/ui/FMenuOptions.h"
#include "nutrition/ui/FOpenLog.h"
#include "nutrition/ui/FOpenMenu.h"
#include "nutrition/ui/FRBookForm.h"
#include "reports/graphs/ui/FGraphs.h"
#include "reports/graphs/ui/FTrainGraphs.h"
#include "reports/period/ui/FReports.h"
#include "shell/Configurator.h"
#include "shell/HelpNumbers.h"
#include "shell/ui/FInternationalOptions.h"
#include "shell/ui/HelpForm.h"
#include "shell/ui/MyBigCalendar.h"
#include "shell/ui/accounts/AccountSession.h"
#include "shell/ui/accounts/FLoginForm.h"
#include "shell/ui/accounts/FPI.h"
#include "shell/ui/mainwindow/CalendarMarkers.h"
#include "shell/ui/mainwindow/FAskForHelp.h"
#include "shell/ui/mainwindow/FMainForm.h"
#include "shell/ui/mainwindow/HelpKey.h"
#include "shell/ui/mainwindow/MainActions.h"
#include "shell/ui/mainwindow/ScreenOpeners.h"
#include "storage/DayNumber.h"
#include "storage/PData.h"
#include "storage/XMLData.h"
#include "training/ui/AEDrillForm.h"
#include "training/ui/FDrills.h"
#include "training/ui/FEditPR.h"
#include "training/ui/FOpenW.h"
#include "training/ui/FPRs.h"
#include "training/ui/FSelectDrill.h"
#include "training/ui/FTrain.h"
#include "training/ui/StrengthCalcForms.h"
#include "training/ui/TrainColumnForms.h"

#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

#include <set>

namespace {

// Stands in for the payload classes of kinds whose screens are not in the program: the record
// is kept as the tree it is stored as.
class TRawRecord : public TDBD {
public:
    using TDBD::TDBD;
    // Keeps a copy of the tree as stored, so the record is written back exactly as it was read.
    void CopyFromXML(const XMLNode& X) override { Tree = X.Clone(); }
    // AddRaw sets Tree before each save; every call returns a fresh copy, so the payload's own
    // tree stays unchanged.
    std::unique_ptr<XMLNode> CopyToXML() const override { return Tree->Clone(); }
    std::unique_ptr<XMLNode> Tree;
};

// The program's today: SetUp starts the new user at 9:00 on this day, and the calendar cases are
// days of this month.
const QDate kToday(2024, 3, 15);

// The day number of a day in kToday's month, which is the key the statistics records are filed
// under.
double Day(int dayOfMonth) { return DayNumber::FromDate(QDate(2024, 3, dayOfMonth)); }

// The payload starts with no parent. AddStat files it under the kind and day, and Save stages it
// to be written at the next commit.
void AddRaw(int kind, int dayOfMonth, std::unique_ptr<XMLNode> tree)
{
    auto payload = std::make_unique<TRawRecord>(nullptr);
    payload->Tree = std::move(tree);
    AddStat(std::move(payload), kind, Day(dayOfMonth))->Save();
}

// Stores a phase of kind 116 on its start day. PEndDate holds the day number of its last day and
// PColor holds the stored colour.
void AddPhase(int from, int to, qint32 colour)
{
    auto phase = std::make_unique<XMLNode>("SPhase");
    phase->AddAttrI(QStringLiteral("PColor"), colour);
    phase->AddAttrF(QStringLiteral("PEndDate"), Day(to));
    phase->AddAttr(QStringLiteral("PName"), QStringLiteral("Phase"));
    phase->AddAttr(QStringLiteral("PNotes"), QString());
    AddRaw(116, from, std::move(phase));
}

// Adds one Workout child per count. A count of 0 stores an empty list, which the case for day 9
// expects to show no icon.
void AddWorkouts(int dayOfMonth, int count)
{
    auto workouts = std::make_unique<XMLNode>("WW");
    for (int i = 0; i < count; ++i)
        workouts->AddNode(QStringLiteral("Workout"))->AddAttr(QStringLiteral("Name"), QStringLiteral("Legs"));
    AddRaw(120, dayOfMonth, std::move(workouts));
}

// Adds a 30-minute entry with the given MET and type to that day's calorie record, which GetStat
// creates if it is missing. The month argument lets a record fall outside kToday's month.
void AddActivity(int dayOfMonth, float met, int type, const QDate& month = kToday)
{
    TDBC* record = GetStat(TCalStat::Kind, DayNumber::FromDate(QDate(month.year(), month.month(), dayOfMonth)));
    TSECERec entry;
    entry.secName = QStringLiteral("Cycling");
    entry.secMET = met;
    entry.secDUR = 30;
    entry.secType = type;
    static_cast<TCalStat&>(*record->DBData).SECE.push_back(entry);
    record->Save();
}

// Read as 0x00BBGGRR, kRed is pure red and kBlue is pure blue, the two QColors the cases compare
// with.
constexpr qint32 kRed = 0x0000FF;  // stored colours are 0x00BBGGRR
constexpr qint32 kBlue = 0xFF0000;
// A phase with this colour shows no flag. The phase over days 2 to 31 never appears in any case,
// so day 25 has no colour once the blue phase has ended.
constexpr qint32 kNoColour = 536870911;

class MainWindowTest : public NewUserProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // Kinds 115, 116 and 120 get TRawRecord payloads so the records AddRaw makes can be
        // loaded; they are registered before StartWithNewUser opens the user.
        for (int kind : {115, 116, 120})
            RegisterStatKind(kind, [](TDBC* parent) -> std::unique_ptr<TDBD> {
                return std::make_unique<TRawRecord>(parent);
            });
        StartWithNewUser(QDateTime(kToday, QTime(9, 0)));
    }

    void ShowMain()
    {
        Main().show();
        // Waits up to 20 seconds for the status panel to become visible.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Main().StatusPanelArea()->isVisible(); }, 20000));
    }
};

TEST_F(MainWindowTest, DayMarkersShowPhasesAndIconsInTheirOrder)
{
    // Phase overlap drives the colours. Day 4 lies only in the red phase, since blue starts on day
    // 5. From day 11 only blue remains, and by day 25 both have ended.
    AddPhase(1, 10, kRed);
    AddPhase(5, 20, kBlue);
    AddPhase(2, 31, kNoColour);
    AddWorkouts(7, 1);
    AddRaw(TWeightStat::Kind, 7, TWeightStat(nullptr).CopyToXML());
    AddRaw(115, 8, std::make_unique<XMLNode>("SMeasurements"));
    AddWorkouts(9, 0);
    // Whether a day gets an activity icon depends on the entry. MET 6 of type 0 on day 11 gives
    // one, while MET 1.2 on day 12 or type 1 on day 13 gives none.
    AddActivity(11, 6, 0);
    AddActivity(12, 1.2f, 0);
    AddActivity(13, 6, 1);
    StatManager().CommitAll(); // the markers read what is stored

    using enum TDayIcon;
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    // On day 7 the icons are expected as WeighIn then Workout, although the workouts were added
    // first. The order comes from the markers, not from the order of saving.
    const struct {
        int day;
        std::vector<QColor> phases;
        std::vector<TDayIcon> icons;
    } cases[] = {
        {4, {red}, {}},
        {7, {red, blue}, {WeighIn, Workout}},
        {8, {red, blue}, {Measurement}},
        {9, {red, blue}, {}},
        {11, {blue}, {Activity}},
        {12, {blue}, {}},
        {13, {blue}, {}},
        {15, {blue}, {WeighIn}},
        {25, {}, {}},
    };
    TCalendarMarkers markers;
    for (const auto& c : cases) {
        const TDayMarkers shown = markers.MarkersOf(Day(c.day));
        EXPECT_EQ(shown.PhaseColours, c.phases) << "March " << c.day;
        EXPECT_EQ(shown.Icons, c.icons) << "March " << c.day;
    }

    // And drawn into the calendar's cells.
    ShowMain();
    TMyBigCalendar& calendar = *Main().Calendar();
    QRect cell7;
    int icons7 = -1;
    // Connected after the main window's own drawing, so it sees the cell's markers drawn.
    const QMetaObject::Connection seeing =
        QObject::connect(&calendar, &TMyBigCalendar::DrawFlags, [&](const QDate& day, const QRect& cell) {
            // DrawFlags fires once per cell while painting. Only day 7 is caught, keeping its cell
            // rectangle and the calendar's IconCount at that moment.
            if (day == QDate(2024, 3, 7)) {
                cell7 = cell;
                icons7 = calendar.IconCount();
            }
        });
    QWidget* cells = calendar.findChild<QTableView*>()->viewport();
    // grab paints the cells at once, so the connection above has already run when the next line
    // checks what it caught.
    const QImage picture = cells->grab().toImage();
    ASSERT_FALSE(cell7.isNull());
    // The two icons drawn on day 7 are the WeighIn and Workout found by MarkersOf.
    EXPECT_EQ(icons7, 2);
    const double scale = calendar.MarkerScale();
    // The first flag rectangle holds the first phase's colour and the second holds the next.
    // FlagRect takes the calendar's MarkerScale so it finds the same place that was drawn.
    EXPECT_EQ(picture.pixelColor(TMyBigCalendar::FlagRect(0, cell7, scale).center()), red);
    EXPECT_EQ(picture.pixelColor(TMyBigCalendar::FlagRect(1, cell7, scale).center()), blue);

    // Logged off, the calendar marks nothing.
    QObject::disconnect(seeing);
    RunLogOffSequence();
    // The same markers object, built while logged in, reports no icons once the user has logged
    // off.
    EXPECT_TRUE(markers.MarkersOf(Day(7)).Icons.empty());
}

TEST_F(MainWindowTest, MenusAndToolBarInTheirOrderWithScreensNotYetInTheProgramDisabled)
{
    QStringList menus;
    for (QAction* menu : Main().menuBar()->actions())
        menus << menu->text();
    EXPECT_EQ(menus, QStringList({"File", "Nutrition", "Training", "Sports and Activities", "Recovery", "Goal Setting",
                                  "Personal", "Graphs", "Reports", "Calculators", "About", "FAQ"}));
    QStringList tools;
    for (QAction* tool : Main().findChild<QToolBar*>()->actions())
        tools << tool->objectName();
    EXPECT_EQ(tools, QStringList({"FoodLog", "RecipeAction", "TrainAction", "PALogs", "PRAction", "BWGoalsAction",
                                  "WeightLogAction", "MeasuremAction", "FitnessPhasesAction", "BuiltInGraphsAction",
                                  "ReportsAction", "PIAction", "IEAction", "AskQuest"}));
    EXPECT_EQ(Part<QAction>(Main(), "FoodLog")->toolTip(), QStringLiteral("Log foods and manage menus"));
    // These actions are expected to be enabled whatever screens the program has.
    for (const char* working : {"FoodLog", "MealEditor", "PIAction", "InternalizationAction", "LogOffAction",
                                "ExitAction", "AskQuest", "AboutAction"})
        EXPECT_TRUE(Part<QAction>(Main(), working)->isEnabled()) << working;
    // Every other action opens its screen or, while the program has none, cannot be chosen.
    for (const TMainAction& action : MainActions()) {
        // LogOffAction and ExitAction act without opening a screen, so they are left out of the
        // comparison with ScreenOpenerFor.
        const QString name = QString::fromLatin1(action.Name);
        if (name != QStringLiteral("LogOffAction") && name != QStringLiteral("ExitAction")) {
            EXPECT_EQ(Part<QAction>(Main(), action.Name)->isEnabled(), bool(ScreenOpenerFor(name))) << action.Name;
        }
    }
}

TEST_F(MainWindowTest, PersonalInformationClosedWithChangesAsksToSaveThem)
{
    // RecordingPrompts answers each question from its answers list and keeps the text shown, so no
    // real dialog waits for input.
    RecordingPrompts prompts;
    {
        TFPI unchanged;
        unchanged.show();
        // Closed with nothing changed, the screen shuts without asking anything.
        unchanged.close();
        EXPECT_FALSE(unchanged.isVisible());
        EXPECT_TRUE(prompts.shown.empty());
    }
    TFPI pi;
    pi.show();
    auto* name = Part<QLineEdit>(pi, "nameEdit");
    name->setText(QStringLiteral("Zoe"));
    // QLineEdit::setText leaves the modified flag false. Without setting the flag here, closing
    // would ask no question.
    name->setModified(true); // as typed
    prompts.answers = {Prompt::Answer::Cancel};
    // Answering Cancel keeps the screen open and leaves the user's stored name as it was.
    pi.close();
    ASSERT_EQ(prompts.Texts(), QStringList{QStringLiteral("Save changes?")});
    EXPECT_TRUE(pi.isVisible());
    EXPECT_EQ(CurrentUser()->UName, QStringLiteral("Ann"));
    prompts.answers = {Prompt::Answer::Save};
    // Esc leads to the same question. Answering Save stores the new name and closes the screen.
    pi.reject(); // Esc
    EXPECT_FALSE(pi.isVisible());
    EXPECT_EQ(CurrentUser()->UName, QStringLiteral("Zoe"));
}

TEST_F(MainWindowTest, HelpKeysAndTheFaqMenuOpenTheirTopics)
{
    ShowMain();
    InstallHelpKey();
    QApplication::setActiveWindow(&Main());
    // The window is made active first so that the key installed by InstallHelpKey reaches it. F1
    // on the main window is expected to open topic 20.
    QTest::keyClick(&Main(), Qt::Key_F1);
    ASSERT_NE(HelpWindow(), nullptr);
    EXPECT_EQ(HelpWindow()->Navigator().Current(), 20);

    int topicInScreen = 0;
    // The screen runs modally, so it is checked from WhenShown while trigger waits. The topic read
    // there is the screen's own, and reject lets trigger return.
    WhenShown<TFPI>([&](TFPI& pi) {
        QTest::keyClick(&pi, Qt::Key_F1);
        topicInScreen = HelpWindow()->Navigator().Current();
        pi.reject();
    });
    Part<QAction>(Main(), "PIAction")->trigger();
    EXPECT_EQ(topicInScreen, 74);

    // FAQ is the last menu. It should hold 12 entries, and its third entry opens topic 300.
    QMenu* faq = Main().menuBar()->actions().last()->menu();
    ASSERT_EQ(faq->actions().size(), 12);
    EXPECT_EQ(faq->actions()[2]->text(), QStringLiteral("How often should I log my bodyweight?"));
    faq->actions()[2]->trigger();
    EXPECT_EQ(HelpWindow()->Navigator().Current(), 300);
}


// F1 finds a screen's topic by its class name: a row naming no class of the program, or a
// class without its own meta-object, would open the first topic instead.
TEST(ScreenHelpTable, EveryRowNamesAScreenOfTheProgram)
{
    // The screens the help table may name, listed by meta-object so that each class must exist for
    // this to compile.
    const QMetaObject* const screens[] = {
        &TFMainForm::staticMetaObject,
        &TFAskForHelp::staticMetaObject,
        &TIEForm::staticMetaObject,
        &TFTNA::staticMetaObject,
        &TFFoodWeights::staticMetaObject,
        &TFMealEditorForm::staticMetaObject,
        &TFRBookForm::staticMetaObject,
        &TFLogIngr::staticMetaObject,
        &TFLogFoodItem::staticMetaObject,
        &TFOpenLog::staticMetaObject,
        &TFOpenMenu::staticMetaObject,
        &TFMenuOptions::staticMetaObject,
        &TFAddEditFood::staticMetaObject,
        &TFFoodLogForm::staticMetaObject,
        &TFTDEEForm::staticMetaObject,
        &TFCalBurn::staticMetaObject,
        &TFBMIForm::staticMetaObject,
        &TFLBMForm::staticMetaObject,
        &TFBodyComp::staticMetaObject,
        &TSkinFold3BF::staticMetaObject,
        &TSkinFold7BF::staticMetaObject,
        &TBFSimple::staticMetaObject,
        &TFRMCalc::staticMetaObject,
        &TFReports::staticMetaObject,
        &TFTrainGraphs::staticMetaObject,
        &TFGraphs::staticMetaObject,
        &TFWeightLog::staticMetaObject,
        &TMeasrForm::staticMetaObject,
        &TFPI::staticMetaObject,
        &TFInternationalOptions::staticMetaObject,
        &TFDietCompForm::staticMetaObject,
        &TWGForm::staticMetaObject,
        &TFFitnessPhases::staticMetaObject,
        &TFRecovery::staticMetaObject,
        &TFSportsLog::staticMetaObject,
        &TFSports::staticMetaObject,
        &TAESportForm::staticMetaObject,
        &TFDrills::staticMetaObject,
        &TAEDrillForm::staticMetaObject,
        &TFPRs::staticMetaObject,
        &TFEditPR::staticMetaObject,
        &TFTrain::staticMetaObject,
        &TFPrilepin::staticMetaObject,
        &TFTOF::staticMetaObject,
        &TFRO::staticMetaObject,
        &TFOpenW::staticMetaObject,
        &TFSelectDrill::staticMetaObject,
        &TFSelectMET::staticMetaObject,
        &TFHSC::staticMetaObject,
        &TFUDC::staticMetaObject,
        &TFLoginForm::staticMetaObject,
        &TFMuscleGainCalcForm::staticMetaObject,
        &THelpForm::staticMetaObject,
    };
    std::set<QString> classes;
    for (const QMetaObject* screen : screens)
        classes.insert(QString::fromLatin1(screen->className()));
    // Each row must name one of the listed classes.
    for (const TScreenHelp& row : ScreenHelpNumbers())
        EXPECT_TRUE(classes.contains(QString::fromLatin1(row.ScreenClass))) << row.ScreenClass;
    // Together with the check above, equal counts mean that every listed screen has a row, as long
    // as no class has two rows.
    EXPECT_EQ(classes.size(), ScreenHelpNumbers().size());
}

} // namespace

// The calendar keeps its width whatever the panels say, and every panel text can be read in
// the smallest window the layout is made for: in calories and kilojoules, and on a day whose
// long date puts the panel headers on two lines.
TEST_F(MainWindowTest, CalendarKeepsItsWidthAndPanelTextsFitDownTo800By600)
{
    // Records today and on the long date give those days an activity to show in the panels.
    AddActivity(14, 8, 0);
    const QDate longDate(2023, 9, 28);
    AddActivity(longDate.day(), 8, 0, longDate);
    auto* scroller = Main().findChild<QScrollArea*>(QStringLiteral("statusPanelScroller"));
    ASSERT_TRUE(scroller);
    // Every combination of energy unit and window size is tried on four days: today, the day with
    // the activity, the first of the month and the long date.
    for (const TEnergySystem energy : {eCalories, eKJ}) {
        AppConfigurator().SetEnergySystem(energy);
        for (const QSize size : {QSize(800, 600), QSize(1600, 1000)}) {
            Main().resize(size);
            ShowMain();
            // The short waits let the layout settle before any size is read.
            QTest::qWait(20);
            EXPECT_EQ(Main().size(), size);
            std::vector<int> widths;
            for (const QDate& day : {QDate(2024, 3, 15), QDate(2024, 3, 14), QDate(2024, 3, 1), longDate}) {
                Main().Calendar()->setSelectedDate(day);
                QTest::qWait(20);
                widths.push_back(Main().Calendar()->width());
                const QStringList cut = CutLabels(*Main().StatusPanelArea());
                const std::string where = std::to_string(size.width()) + (energy == eKJ ? " kJ " : " kcal ")
                                          + day.toString(Qt::ISODate).toStdString();
                // Any label that CutLabels returns fails the case, and the message names the size,
                // the unit and the day.
                EXPECT_TRUE(cut.isEmpty()) << where << ": " << cut.join(u'|').toStdString();
                // Every line in view without scrolling.
                EXPECT_EQ(scroller->verticalScrollBar()->maximum(), 0) << where;
            }
            // Across the four days the calendar must keep one width in each window size. That
            // width must also leave room for 7 columns of 34 pixels, 238 in all.
            EXPECT_EQ(std::set<int>(widths.begin(), widths.end()).size(), 1u) << size.width();
            EXPECT_GE(Main().Calendar()->width(), 7 * 34) << "room for a week";
        }
    }
}
