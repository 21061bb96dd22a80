// The printed workout: grid table, totals, the optional exercise table, and that no user or
// dictionary text reaches the page unescaped.
#include "TrainFixture.h"

#include "training/WorkoutPrint.h"

#include "energy/EnergyStatKinds.h"

namespace {

// Each test gets two weight exercises. The first has HTML-special characters in its name, muscles,
// instructions and image path, so every place the report writes exercise text is checked.
class WorkoutPrintTest : public TrainFixture {
protected:
    void SetUp() override
    {
        RegisterEnergyStatKinds();
        TrainFixture::SetUp();
        TDrill& squat = AddDrill(1, QStringLiteral("Squat <b>&</b> co"), tdmWeight);
        squat.Muscles = QStringLiteral("Legs <script>alert(1)</script>");
        squat.Instructions = QStringLiteral("Go \"deep\" & <stay>");
        squat.URLImage = QStringLiteral("x.png\" onerror=\"alert(1)");
        AddDrill(2, QStringLiteral("Bench"), tdmWeight);
    }

    // Builds the same rows for a log or a template: the tests pass kToday for a log and -1 for a
    // template.
    TWorkout Example(double date) const
    {
        TWorkout w;
        w.Name = QStringLiteral("Push <day>");
        w.Notes = QStringLiteral("felt <great> & strong");
        w.WDate = date;
        w.Duration = 30;
        w.WCols = BuiltInColMap();
        auto s = std::make_unique<TWSection>();
        // A section name that would close a table cell if written raw.
        s->Name = QStringLiteral("Main </td>");
        w.WSets.push_back(std::move(s));
        // These two rows give 3 x 10 x 100 + 3 x 8 x 120 = 5880 kg and 30 + 24 = 54 lifts.
        w.WSets.push_back(std::make_unique<TDrillSet>(Row(1, "10", "100", 3)));
        w.WSets.push_back(std::make_unique<TDrillSet>(Row(2, "8", "120", 3)));
        // A weight given as a percentage of the 1RM. It adds 5 lifts, but with no personal record
        // it adds no volume, hence 59 lifts against 5880 kg.
        w.WSets.push_back(std::make_unique<TDrillSet>(Row(1, "5", "70%1RM", 1)));
        // Two blank rows at the end, which the report removes from w itself, leaving four sets.
        w.WSets.push_back(std::make_unique<TDrillSet>());
        w.WSets.push_back(std::make_unique<TDrillSet>());
        return w;
    }
};

} // namespace

TEST_F(WorkoutPrintTest, UserAndDictionaryTextsAreEscaped)
{
    TWorkout w = Example(kToday);
    const QString page = WorkoutReport(w, WorkoutFigures(w, TSummaryUnits::FromSettings()), true).Page();

    // No raw fragment may appear anywhere on the page; streaming raw names the fragment that got
    // through.
    for (const char* raw : {"<script>", "<stay>", "\"deep\"", "onerror=\"", "<great>", "<day>", "Main </td>", "<b>&</b>"})
        EXPECT_FALSE(page.contains(QString::fromUtf8(raw))) << raw;
    EXPECT_TRUE(page.contains("<h1>Push &lt;day&gt;</h1>"));
    EXPECT_TRUE(page.contains("felt &lt;great&gt; &amp; strong<br>"));
    EXPECT_TRUE(page.contains("<td class=\"trl\">Muscles: Legs &lt;script&gt;alert(1)&lt;/script&gt;<br>"
                              "Instructions: Go &quot;deep&quot; &amp; &lt;stay&gt;</td>"));
    // Inside the src attribute the quotes become &quot;, so the whole path stays one attribute
    // value.
    EXPECT_TRUE(page.contains("<img src=\"x.png&quot; onerror=&quot;alert(1)\">"));
    // An exercise without any information gets a blank cell; one row per distinct exercise.
    EXPECT_TRUE(page.contains("<td class=\"trl\">&nbsp;</td>"));
    // The 10-rep row and the 70%1RM row both use drill 1.
    EXPECT_EQ(page.count("Squat &lt;b&gt;&amp;&lt;/b&gt; co"), 3); // two grid rows and the exercise table
    EXPECT_TRUE(page.contains(">N/A</td>"));
}

TEST_F(WorkoutPrintTest, GridTotalsAndTheOptionalExerciseTable)
{
    TWorkout w = Example(kToday);
    const TWorkoutFigures shown = WorkoutFigures(w, TSummaryUnits::FromSettings());
    // Passing false leaves out the exercise table checked just below.
    const QString page = WorkoutReport(w, shown, false).Page();
    // The trailing empty rows went, as on saving.
    EXPECT_EQ(w.WSets.size(), 4u);
    EXPECT_FALSE(page.contains("Exercise Information"));
    // One subheader row for the single section.
    EXPECT_EQ(page.count("<tr class=\"table_subheader\">"), 1);
    EXPECT_TRUE(page.contains("<td class=\"trl\">Main &lt;/td&gt;</td>"));
    for (const char* title : {"Total Volume", "Avg. %1RM", "Number of Lifts", "Total TUT", "Density"})
        EXPECT_TRUE(page.contains(QStringLiteral("<td class=\"trc\">%1</td>").arg(QString::fromLatin1(title)))) << title;
    EXPECT_TRUE(page.contains("<td class=\"trc\">5880 kg</td>"));
    EXPECT_TRUE(page.contains("<td class=\"trc\">" + shown.Lifts + "</td>"));
    EXPECT_EQ(shown.Lifts, "59 lifts");
    // 5880 kg over the 30-minute duration is 196 kg/min.
    EXPECT_TRUE(page.contains("<td class=\"trc\">196 kg/min</td>"));
    // Header: one title per visible column; a hidden column disappears.
    const int visible = w.WCols.VisibleCount();
    // Title of the last visible column, looked up through the visible-to-map index.
    const QString notesTitle = ColumnTitle(w.WCols.ColMap[std::size_t(w.WCols.MapIndexOfVisible(visible - 1))]);
    EXPECT_TRUE(page.contains(QStringLiteral("<td class=\"trc\">%1</td>").arg(notesTitle)));
    w.WCols.SetHidden(w.WCols.MapIndexOfVisible(visible - 1), true);
    // The same figures are reused and only the column map changed, so the title's absence comes
    // from the hidden column alone.
    EXPECT_FALSE(WorkoutReport(w, shown, false).Page().contains(QStringLiteral("<td class=\"trc\">%1</td>").arg(notesTitle)));
}

// A template prints no weight taken from a personal record; a log of a day with one does.
TEST_F(WorkoutPrintTest, TemplatesPrintWithoutRecords)
{
    TDBC* prs = GetStat(TPRWrapper::Kind, kToday);
    // A Squat record of 150 kg for one rep, stored on today's date.
    dynamic_cast<TPRWrapper&>(*prs->DBData).PRList.push_back(std::make_unique<TDrillPR>(Record(1, "150", 1)));
    prs->Save();
    TWorkout log = Example(kToday);
    // A date of -1 makes this workout a template.
    TWorkout tmpl = Example(-1);
    const TSummaryUnits units = TSummaryUnits::FromSettings();
    const QString logPage = WorkoutReport(log, WorkoutFigures(log, units), false).Page();
    const QString tmplPage = WorkoutReport(tmpl, WorkoutFigures(tmpl, units), false).Page();
    // 70 % of 150 kg shows as 105 kg in the log only.
    EXPECT_TRUE(logPage.contains(">105 kg</td>")) << logPage.toStdString();
    EXPECT_FALSE(tmplPage.contains(">105 kg</td>")) << tmplPage.toStdString();
    EXPECT_NE(logPage, tmplPage);
}
