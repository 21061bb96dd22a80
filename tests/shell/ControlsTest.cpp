/*
 * Exercises the shell's custom widgets against fixed settings (metric, ".", 24-hour clock, Monday
 * first) and a fixed now of 10 March 2016, 20:34: weight and distance fields, the time field, the
 * small drop-down calendar, the date field, the big month calendar with flag and icon markers, the
 * grid, and the gradient and colour panels. Prompts are captured by a RecordingPrompts member and
 * read through Warned(), and Type() enters text with key clicks so fields see it as edited. Pixel
 * checks grab a widget to an image and read it through PixelAt in logical coordinates. A death
 * test checks that a field created after the settings object is destroyed is refused.
 */
#include "RecordingPrompts.h"
#include "shell/Configurator.h"
#include "shell/DateText.h"
#include "shell/ui/DistEdit.h"
#include "shell/ui/GradientPanel.h"
#include "shell/ui/MyBigCalendar.h"
#include "shell/ui/MyCalendar.h"
#include "shell/ui/ColorPanel.h"
#include "shell/ui/MyDate.h"
#include "shell/ui/MyGrid.h"
#include "shell/ui/TimeOfDay.h"
#include "shell/ui/WeightEdit.h"
#include "storage/DayNumber.h"
#include "storage/Exceptions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace {

// Every test starts from the same settings, today's date and no message shown.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TConfigurator& settings = AppConfigurator();
        settings.SetMetricSystem(msMetric);
        settings.SetFloatingChar(u'.');
        settings.SetTimeFormat(hr24);
        settings.SetFirstDOW(Monday);
        // With now fixed, default dates and times and the calendars' starting month are
        // predictable.
        DayNumber::SetNow(QDateTime(QDate(2016, 3, 10), QTime(20, 34)));
    }
    // Clears the fixed time so later tests see the real clock again.
    void TearDown() override { DayNumber::SetNow({}); }

    // Types into a field as the user does, which marks its text as changed.
    static void Type(QLineEdit* edit, const QString& text)
    {
        // Cleared first so the keystrokes replace the old text instead of adding to it.
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    RecordingPrompts prompts;
};

// The colour at a point given in the widget's own (logical) pixels.
QColor PixelAt(const QImage& image, const QPointF& logical)
{
    // Scales by the device pixel ratio, so on a ratio-2 screen logical (3, 4) reads the physical
    // pixel (6, 8).
    return image.pixelColor((logical * image.devicePixelRatio()).toPoint());
}

QString Warned(const RecordingPrompts& prompts)
{
    // Gives an empty string when nothing was shown, so an empty expected warning means "no
    // prompt".
    return prompts.shown.empty() ? QString() : prompts.LastText();
}

// ---- weight and distance fields -------------------------------------------------------

struct TypedWeight {
    // One typed value with the units it is typed in, the kg value read back (-1 when refused), the
    // text left in the field and the prompt text, empty for none.
    TMetricSystem units;
    const char* typed;
    double weight;    // kg after leaving the field
    const char* text; // what the field shows then
    const char* warning;
};

TEST_F(ControlsTest, WeightFieldReadsWhatIsTypedInTheUnitsShown)
{
    // Pounds divide by 2.2: "150" gives 150 / 2.2 kg, and "1320" is exactly the 600 kg limit, so
    // "1400" is refused. "70.555" keeps its full value but shows two decimals.
    const TypedWeight cases[] = {
        {msUS_Imperial, "150", 150 / 2.2, "150", ""},
        {msUS_Imperial, "1320", 600, "1320", ""},
        {msUS_Imperial, "1400", -1, "1400", "This Weight field requires values between 0 and 1320 lbs"},
        {msMetric, "70.555", 70.555, "70.56", ""},
        {msMetric, "-1", -1, "-1", "This Weight field requires values between 0 and 600 kg"},
        {msMetric, "seventy", -1, "seventy", "This Weight field requires values between 0 and 600 kg"},
        {msMetric, "nan", -1, "nan", "This Weight field requires values between 0 and 600 kg"},
        {msMetric, "  ", -1, "  ", ""}, // an emptied field is left quietly
    };
    for (const TypedWeight& c : cases) {
        SCOPED_TRACE(c.typed);
        AppConfigurator().SetMetricSystem(c.units);
        prompts.shown.clear();
        TWeightEdit field;
        // A known valid value first, so a refused entry visibly drops to -1.
        field.SetWeight(50);
        Type(field.Edit(), QString::fromLatin1(c.typed));
        // Checking with the field as the argument, as these cases do, leaves an emptied field
        // quiet; the next test shows the warning appears with nullptr.
        field.CheckWeight(&field);
        EXPECT_DOUBLE_EQ(field.Weight(), c.weight);
        EXPECT_EQ(field.Text(), QString::fromLatin1(c.text));
        EXPECT_EQ(Warned(prompts), QString::fromLatin1(c.warning));
    }
}

TEST_F(ControlsTest, EmptiedWeightIsQuietUntilTheScreenValidates)
{
    QWidget window;
    auto* field = new TWeightEdit(&window);
    auto* other = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(field);
    layout->addWidget(other);
    window.show();
    // The window must be active for the focus change below to reach the field and trigger its
    // check.
    QApplication::setActiveWindow(&window);
    field->SetWeight(70);
    field->setFocus();
    Type(field->Edit(), QString());

    other->setFocus(Qt::TabFocusReason); // leaving the field checks it
    EXPECT_EQ(field->Weight(), -1);
    EXPECT_TRUE(prompts.shown.empty());

    // The nullptr check reports the empty field as a warning and puts focus back in the edit.
    field->CheckWeight(nullptr);
    ASSERT_EQ(prompts.Texts(), QStringList{QStringLiteral("Please enter a weight")});
    EXPECT_EQ(prompts.shown.front().kind, Prompt::Kind::Warning);
    EXPECT_TRUE(field->Edit()->hasFocus());
}

TEST_F(ControlsTest, UntouchedFieldKeepsItsExactValue)
{
    AppConfigurator().SetMetricSystem(msUS_Imperial);
    TWeightEdit field;
    field.SetWeight(68.123); // shows 149.87 lbs, which reads back as 68.1227 kg
    // Neither check changes the value, because the text was never typed over.
    field.CheckWeight(&field);
    field.CheckWeight(nullptr);
    EXPECT_DOUBLE_EQ(field.Weight(), 68.123);
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(ControlsTest, HeightFieldRangeAndMessages)
{
    TDistEdit height;
    // The limits are in centimetres whatever units are shown.
    height.SetMinDist(30);
    height.SetMaxDist(250);
    Type(height.Edit(), QStringLiteral("20"));
    height.CheckDist(&height);
    EXPECT_EQ(height.Dist(), -1);
    EXPECT_EQ(Warned(prompts), QStringLiteral("Height field requires values between 30 and 250 cm"));

    // The bound as the message shows it in inches (98.43) is the bound itself.
    AppConfigurator().SetMetricSystem(msUS_Imperial);
    EXPECT_EQ(height.UnitLabel()->text(), QStringLiteral("inches"));
    // 98.43 inches must read back as exactly 250 cm, or a user typing the bound from the message
    // would be refused.
    Type(height.Edit(), QStringLiteral("98.43"));
    height.CheckDist(&height);
    EXPECT_DOUBLE_EQ(height.Dist(), 250);
    Type(height.Edit(), QStringLiteral("98.5"));
    height.CheckDist(&height);
    EXPECT_EQ(Warned(prompts), QStringLiteral("Height field requires values between 11.81 and 98.43 inches"));

    // The name used in the empty-field prompt.
    height.SetDistString(QStringLiteral("Waist"));
    Type(height.Edit(), QString());
    height.CheckDist(nullptr);
    EXPECT_EQ(Warned(prompts), QStringLiteral("Please enter a Waist"));
}

TEST_F(ControlsTest, FieldsFollowTheUnitSystemAndDecimalCharacter)
{
    auto first = std::make_unique<TWeightEdit>();
    TWeightEdit second;
    TWeightEdit empty;
    first->SetWeight(70);
    second.SetWeight(70.5);

    AppConfigurator().SetMetricSystem(msUS_Imperial);
    // 70 kg times 2.2 is 154 lbs; the empty field gets the new label but stays empty.
    EXPECT_EQ(first->Text(), QStringLiteral("154"));
    EXPECT_EQ(first->UnitLabel()->text(), QStringLiteral("lbs"));
    EXPECT_EQ(empty.Text(), QString());
    EXPECT_EQ(empty.UnitLabel()->text(), QStringLiteral("lbs"));

    // Closing one field leaves the other one following the settings.
    first.reset();
    AppConfigurator().SetMetricSystem(msMetric);
    AppConfigurator().SetFloatingChar(u',');
    // The display uses the new decimal character without changing the stored value.
    EXPECT_EQ(second.Text(), QStringLiteral("70,5"));
    EXPECT_EQ(second.UnitLabel()->text(), QStringLiteral("kg"));
    EXPECT_DOUBLE_EQ(second.Weight(), 70.5);

    // Typed text is read with the current decimal character, so "71,25" is 71.25.
    Type(second.Edit(), QStringLiteral("71,25"));
    second.CheckWeight(&second);
    EXPECT_DOUBLE_EQ(second.Weight(), 71.25);
}

// ---- a field that outlives the settings object ----------------------------------------

void MakeFieldAfterTheSettingsAreGone()
{
    try {
        TWeightEdit late;
    } catch (const EInternalError& e) {
        std::_Exit(e.Message() == QStringLiteral("Configurator is not running!") ? 0 : 2);
    }
    std::_Exit(1);
}

// The settings object is made on first use, so no field can come before it; a field can only
// come after it, while statics are destroyed at exit. The child process starts fresh: the
// exit handler registered first runs after the settings object is gone.
TEST(ControlsLifetimeDeathTest, FieldMadeAfterTheSettingsAreGoneIsRefused)
{
    // The threadsafe style runs the test in a fresh process, so the settings object is created
    // inside the block and not already present from earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QLineEdit warmUp; // Qt's own statics, made before the handler is registered
            std::atexit(MakeFieldAfterTheSettingsAreGone);
            TWeightEdit first; // the first use of the settings object
            first.SetWeight(70);
            std::exit(first.Text() == QStringLiteral("70") || first.Text() == QStringLiteral("154") ? 3 : 4);
        },
        ::testing::ExitedWithCode(0), "");
}

// ---- time of day --------------------------------------------------------------------------

TEST_F(ControlsTest, TimeFieldFollowsTheClockSetting)
{
    // Starts at the fixed now.
    TTimeOfDay time;
    EXPECT_EQ(time.time(), QTime(20, 34));
    EXPECT_EQ(time.text(), QStringLiteral("20:34"));
    AppConfigurator().SetTimeFormat(hr12);
    EXPECT_EQ(time.text(), QStringLiteral("08:34 PM"));
    EXPECT_EQ(time.time(), QTime(20, 34));
    {
        // Built and destroyed at once; the later format change must reach only the remaining
        // field.
        TTimeOfDay closed;
    }
    AppConfigurator().SetTimeFormat(hr24);
    EXPECT_EQ(time.text(), QStringLiteral("20:34"));
}

// ---- small calendar ---------------------------------------------------------------------

void Click(QWidget& widget, const QPoint& at) { QTest::mouseClick(&widget, Qt::LeftButton, {}, at); }

// Sends a move with no button held straight to the widget, so hover tracking runs without a real
// cursor.
void Hover(QWidget& widget, const QPoint& at)
{
    QMouseEvent move(QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
}

TEST_F(ControlsTest, CalendarArrowsCrossTheYear)
{
    struct {
        QDate shown;
        bool left;
        int year, month;
        const char* title;
    } const cases[] = {
        {QDate(2008, 1, 15), true, 2007, 12, "December, 2007"},
        {QDate(2007, 12, 3), false, 2008, 1, "January, 2008"},
        {QDate(2010, 6, 30), true, 2010, 5, "May, 2010"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        TMyCalendar calendar;
        calendar.SetSelectedDate(c.shown);
        QSignalSpy selected(&calendar, &TMyCalendar::OnSelectDate);
        Click(calendar, (c.left ? calendar.LeftArrowRect() : calendar.RightArrowRect()).center());
        EXPECT_EQ(calendar.ShownYear(), c.year);
        EXPECT_EQ(calendar.ShownMonth(), c.month);
        EXPECT_EQ(calendar.TitleText(), QString::fromLatin1(c.title));
        // The arrows change only the month shown: the selected date stays and no selection signal
        // is sent.
        EXPECT_EQ(calendar.SelectedDate(), c.shown);
        EXPECT_EQ(selected.count(), 0);
    }
}

TEST_F(ControlsTest, CalendarWeekStartsAtTheFirstDayOfWeek)
{
    TMyCalendar calendar; // March 2016 begins on a Tuesday
    // DayAt(row, column) gives the day number or -1 for an empty cell; with Monday first, Tuesday
    // 1 March is in column 1.
    EXPECT_EQ(calendar.DayLetter(0), QStringLiteral("M"));
    EXPECT_EQ(calendar.DayAt(0, 1), 1);
    EXPECT_EQ(calendar.DayAt(0, 0), -1);

    AppConfigurator().SetFirstDOW(Sunday);
    TMyCalendar sundayFirst;
    QStringList letters;
    for (int column = 0; column < 7; ++column)
        letters << sundayFirst.DayLetter(column);
    EXPECT_EQ(letters.join(QString()), QStringLiteral("SMTWTFS"));
    // With Sunday first, 1 March moves to column 2, and row 4 runs from 27 to 31 March, ending in
    // column 4 (Thursday).
    EXPECT_EQ(sundayFirst.DayAt(0, 2), 1);
    EXPECT_EQ(sundayFirst.DayAt(4, 4), 31);
    EXPECT_EQ(sundayFirst.DayAt(4, 5), -1);
}

TEST_F(ControlsTest, ClickingADaySelectsItAndADropDownHides)
{
    TMyCalendar calendar;
    // A drop-down calendar, which hides once a day is chosen.
    calendar.SetStaticCalendar(false);
    calendar.show();
    QSignalSpy selected(&calendar, &TMyCalendar::OnSelectDate);

    Click(calendar, calendar.LeftArrowRect().center()); // February 2016
    // February 2016 begins on a Monday, so row 0, column 0 is the 1st with Monday first.
    Click(calendar, calendar.DayCellRect(0, 0).center()); // 1 February, a Monday
    EXPECT_EQ(calendar.SelectedDate(), QDate(2016, 2, 1));
    EXPECT_EQ(selected.count(), 1);
    EXPECT_FALSE(calendar.isVisible());

    calendar.ShowMonth(2016, 5);
    calendar.show();
    // Hiding goes back to the selected month, February, instead of the May shown just before.
    calendar.hide(); // hiding shows the selected month again
    EXPECT_EQ(calendar.ShownMonth(), 2);

    calendar.SetStaticCalendar(true); // shows it, and it stays after a choice
    EXPECT_TRUE(calendar.isVisible());
    // Choosing the day already selected sends no second signal.
    Click(calendar, calendar.DayCellRect(0, 0).center()); // the same day: nothing new
    EXPECT_EQ(selected.count(), 1);
    // The weekday band, the title and an empty cell (February 2016 has no day in row 5) must not
    // change the selection.
    Click(calendar, calendar.DayBandRect().center());
    Click(calendar, QPoint(calendar.width() / 2, 2)); // the title
    Click(calendar, calendar.DayCellRect(5, 6).center()); // no day there in February 2016
    EXPECT_EQ(calendar.SelectedDate(), QDate(2016, 2, 1));
    // Row 4, column 0 is Monday 29 February, the last day of that leap month.
    Click(calendar, calendar.DayCellRect(4, 0).center());
    EXPECT_EQ(calendar.SelectedDate(), QDate(2016, 2, 29));
    EXPECT_TRUE(calendar.isVisible());
}

TEST_F(ControlsTest, ArrowsTurnWhiteOnBlackUnderThePointer)
{
    TMyCalendar calendar;
    calendar.show();
    const QRect left = calendar.LeftArrowRect();
    // Inside the frame, outside the triangle: the arrow's face.
    const QPoint face = left.topLeft() + QPoint(2, left.height() - 3);
    EXPECT_EQ(PixelAt(calendar.grab().toImage(), face), QColor(Qt::white));
    Hover(calendar, left.center());
    EXPECT_TRUE(calendar.LeftArrowHovered());
    EXPECT_FALSE(calendar.RightArrowHovered());
    EXPECT_EQ(PixelAt(calendar.grab().toImage(), face), QColor(Qt::black));
    // Moving the pointer off the arrow clears its hover state.
    Hover(calendar, calendar.DayCellRect(2, 3).center());
    EXPECT_FALSE(calendar.LeftArrowHovered());
}

TEST_F(ControlsTest, CalendarTitleFitsBetweenTheArrowsAtEverySize)
{
    for (const int pixels : {9, 13, 20, 32}) {
        TMyCalendar calendar;
        QFont font = calendar.font();
        font.setPixelSize(pixels);
        calendar.setFont(font);
        // A bold copy of the calendar's font is used to measure the title text.
        font.setBold(true);
        // The gap between the arrows' inner edges, which every month's title must fit into.
        const int room = calendar.RightArrowRect().left() - calendar.LeftArrowRect().right() - 1;
        for (int month = 1; month <= 12; ++month) {
            calendar.ShowMonth(2008, month);
            EXPECT_LT(QFontMetrics(font).horizontalAdvance(calendar.TitleText()), room) << pixels << " px";
        }
        // The last cell row must fit within the size hint at every font size.
        EXPECT_LE(calendar.DayCellRect(5, 6).bottom(), calendar.sizeHint().height() - 1);
        EXPECT_GE(calendar.CellSize().width(), QFontMetrics(font).horizontalAdvance(QStringLiteral("31")));
    }
}

// ---- date field ---------------------------------------------------------------------------

TEST_F(ControlsTest, UnreadableDateOpensTheCalendarAtTheLastValidDate)
{
    // A new field shows the fixed now in long form.
    TMyDate field;
    EXPECT_EQ(field.currentText(), QStringLiteral("10 March 2016"));
    field.show();
    field.SetDate(QDate(2008, 1, 15));
    QSignalSpy changed(&field, &TMyDate::UserOnDateChange);

    // Text that reads as no date: checking keeps the last valid date, puts its text back and opens
    // the calendar on it, without a change signal.
    field.setEditText(QStringLiteral("32 smarch"));
    field.CheckDate();
    ASSERT_NE(field.Calendar(), nullptr);
    EXPECT_TRUE(field.Calendar()->isVisible());
    EXPECT_EQ(field.Calendar()->SelectedDate(), QDate(2008, 1, 15));
    EXPECT_EQ(field.Calendar()->TitleText(), QStringLiteral("January, 2008"));
    EXPECT_EQ(field.currentText(), QStringLiteral("15 January 2008"));
    EXPECT_EQ(changed.count(), 0);
    // The calendar opens one pixel below the field's bottom edge.
    EXPECT_EQ(field.Calendar()->mapToGlobal(QPoint(0, 0)), field.mapToGlobal(QPoint(0, field.height() + 1)));
}

TEST_F(ControlsTest, TypedOrChosenDateChangesTheField)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    TMyDate& field = *new TMyDate(&window);
    auto* other = new QLineEdit(&window);
    layout->addWidget(&field);
    layout->addWidget(other);
    window.show();
    QApplication::setActiveWindow(&window);
    QSignalSpy changed(&field, &TMyDate::UserOnDateChange);

    field.setFocus();
    // The result is compared with whatever date the field read, not a fixed date, so the test
    // depends only on the date being re-shown in long form and reported once.
    field.setEditText(QStringLiteral("4/7"));
    other->setFocus(Qt::TabFocusReason); // leaving the field reads it
    EXPECT_EQ(field.currentText(), LongDateText(DayNumber::FromDate(field.Date())));
    EXPECT_EQ(changed.count(), 1);

    // No year is typed, so the fixed now supplies 2016.
    field.setEditText(QStringLiteral("20 dec"));
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(field.currentText(), QStringLiteral("20 December 2016"));
    EXPECT_EQ(field.Date(), QDate(2016, 12, 20));
    EXPECT_EQ(changed.count(), 2);
    // Checking the same date again sends no second signal.
    field.CheckDate(); // the same date again
    EXPECT_EQ(changed.count(), 2);

    field.showPopup();
    TMyCalendar* calendar = field.Calendar();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->SelectedDate(), QDate(2016, 12, 20));
    // With Monday first, 1 January 2017 sits at the end of row 0, so row 1, column 0 is Monday 2
    // January.
    Click(*calendar, calendar->RightArrowRect().center()); // January 2017 begins on a Sunday
    Click(*calendar, calendar->DayCellRect(1, 0).center());
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(field.currentText(), QStringLiteral("2 January 2017"));
    EXPECT_FALSE(calendar->isVisible());

    field.SetDate(QDate(2017, 2, 3)); // the program setting it is no user change
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(calendar->SelectedDate(), QDate(2017, 2, 3));
}

// ---- main calendar ------------------------------------------------------------------------

TEST_F(ControlsTest, MarkerPlacesScaleWithTheFont)
{
    // At every scale flag i starts at left + (2 + 11i)·scale and icon i at left + (2 + 18i)·scale,
    // 2·scale above the bottom less the 16·scale icon; at scale 1, flag 3 is at 100 + 2 + 33 = 135
    // and icon 2 at 260 − 2 − 16 = 242.
    const QRect cell(100, 200, 120, 60); // room for three icons at every scale
    struct {
        double scale;
        QPoint flag0, flag3, icon2;
        int flagSide;
    } const cases[] = {
        {1.0, {102, 202}, {135, 202}, {138, 242}, 10}, // the third icon at left + 38
        {2.0, {104, 204}, {170, 204}, {176, 224}, 20},
        {1.5, {103, 203}, {153, 203}, {157, 233}, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(TMyBigCalendar::FlagRect(0, cell, c.scale).topLeft(), c.flag0);
        EXPECT_EQ(TMyBigCalendar::FlagRect(3, cell, c.scale).topLeft(), c.flag3);
        EXPECT_EQ(TMyBigCalendar::FlagRect(0, cell, c.scale).width(), c.flagSide);
        EXPECT_EQ(TMyBigCalendar::IconRect(2, cell, c.scale).topLeft(), c.icon2);
        // Only flag indexes 0 to 3 have a place; others give a null rectangle.
        EXPECT_TRUE(TMyBigCalendar::FlagRect(4, cell, c.scale).isNull());
        EXPECT_TRUE(TMyBigCalendar::FlagRect(-1, cell, c.scale).isNull());
    }
    // A cell too narrow for the third icon takes it on a row above the first.
    const QRect narrow(100, 200, 50, 60);
    // A 50-pixel cell fits two icons: icon 1 stays at 102 + 18, and icon 2 moves to the left edge
    // one 18-pixel row above (242 − 18 = 224).
    EXPECT_EQ(TMyBigCalendar::IconRect(1, narrow, 1.0).topLeft(), QPoint(120, 242));
    EXPECT_EQ(TMyBigCalendar::IconRect(2, narrow, 1.0).topLeft(), QPoint(102, 224));
}

class BigCalendarTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        calendar.resize(700, 500);
        calendar.setSelectedDate(QDate(2016, 3, 10));
        calendar.show();
        // The month grid is a QTableView inside the calendar, found to measure its rows and grab
        // its cells.
        view = calendar.findChild<QTableView*>();
        ASSERT_NE(view, nullptr);
    }
    // Grabbing paints the viewport, which sends DrawFlags for the days painted.
    QImage Cells() { return view->viewport()->grab().toImage(); }

    TMyBigCalendar calendar;
    QTableView* view = nullptr;
};

// One colour fills the whole icon, so the pixel at its centre shows which icon was drawn.
QIcon Solid(const QColor& color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return QIcon(pixmap);
}

TEST_F(BigCalendarTest, MarkersAreDrawnIntoTheDaysOfTheShownMonth)
{
    QList<QDate> days;
    QRect tenth;
    const QList<QIcon> icons{Solid(Qt::red), Solid(Qt::green), Solid(Qt::blue)};
    // Called once per painted day; markers go only into the 10th, whose cell is kept to probe the
    // image.
    QObject::connect(&calendar, &TMyBigCalendar::DrawFlags, [&](const QDate& day, const QRect& cell) {
        days << day;
        if (day.day() != 10)
            return;
        tenth = cell;
        calendar.DrawFlag(1, QColor(0, 128, 0), cell);
        for (int i = 0; i < 3; ++i)
            calendar.DrawIcon(icons, i, cell);
        EXPECT_EQ(calendar.IconCount(), 3);
    });
    const QImage image = Cells();
    // Exactly 31 calls, all in March: days from the neighbouring months shown in the grid get no
    // markers.
    ASSERT_EQ(days.size(), 31);
    EXPECT_TRUE(std::all_of(days.begin(), days.end(), [](const QDate& d) { return d.month() == 3; }));
    // The probes use the same scale the calendar draws with, so the rectangles match what was
    // painted.
    const double scale = calendar.MarkerScale();
    EXPECT_EQ(PixelAt(image, TMyBigCalendar::FlagRect(1, tenth, scale).center()), QColor(0, 128, 0));
    EXPECT_EQ(PixelAt(image, TMyBigCalendar::IconRect(0, tenth, scale).center()), QColor(Qt::red));
    EXPECT_EQ(PixelAt(image, TMyBigCalendar::IconRect(2, tenth, scale).center()), QColor(Qt::blue));
    EXPECT_LE(TMyBigCalendar::IconRect(2, tenth, scale).bottom(), tenth.bottom());
}

TEST_F(BigCalendarTest, WeekdayNamesTakeOneLineAndTheWeeksShareTheRest)
{
    const int heading = view->rowHeight(0);
    EXPECT_GE(heading, calendar.fontMetrics().height());
    EXPECT_LT(heading, 2 * calendar.fontMetrics().height() + 8);
    for (int week = 1; week < 7; ++week)
        EXPECT_NEAR(view->rowHeight(week), view->rowHeight(1), 1) << week;
    EXPECT_GT(view->rowHeight(1), 2 * heading);
    // The heading plus six equal week rows fill the viewport to within a few pixels.
    EXPECT_NEAR(heading + 6 * view->rowHeight(1), view->viewport()->height(), 6);
}

TEST_F(BigCalendarTest, FlagIndexFourDrawsNothing)
{
    const QImage plain = Cells();
    QObject::connect(&calendar, &TMyBigCalendar::DrawFlags, [&](const QDate&, const QRect& cell) {
        calendar.DrawFlag(4, Qt::red, cell);
        calendar.DrawFlag(-1, Qt::red, cell);
    });
    // Indexes 4 and −1 map to null rectangles, so the cells match the plain image pixel for pixel.
    EXPECT_EQ(Cells(), plain);
}

TEST_F(BigCalendarTest, WeekFollowsTheSettingAtRepaint)
{
    EXPECT_EQ(calendar.firstDayOfWeek(), Qt::Monday);
    AppConfigurator().SetFirstDOW(Sunday);
    // The first weekday is read again when the grid repaints, and grabbing forces that repaint.
    Cells();
    EXPECT_EQ(calendar.firstDayOfWeek(), Qt::Sunday);
}

// ---- grid ---------------------------------------------------------------------------------

TEST_F(ControlsTest, GridAlignmentAndMultiLineRules)
{
    TMyGrid grid(4, 2);
    EXPECT_EQ(grid.DefaultCellsAlignment(), caMiddleLeft);
    EXPECT_FALSE(grid.DefaultMultiLineCells());

    // Multi-line text is top-aligned: a middle or bottom alignment keeps its column and moves to
    // the top.
    const struct {
        TCellAlignment set;
        bool multiLine;
        TCellAlignment alignment;
        bool multiLineAfter;
    } cases[] = {
        {caCenter, true, caTopCenter, true},
        {caBottomRight, true, caTopRight, true},
        {caTopLeft, true, caTopLeft, true},
        {caMiddleRight, false, caMiddleRight, false},
    };
    for (const auto& c : cases) {
        grid.SetDefaultCellsAlignment(c.set);
        grid.SetDefaultMultiLineCells(c.multiLine);
        EXPECT_EQ(grid.DefaultCellsAlignment(), c.alignment);
        EXPECT_EQ(grid.DefaultMultiLineCells(), c.multiLineAfter);
    }
    grid.SetDefaultMultiLineCells(true);
    grid.SetDefaultCellsAlignment(caBottomCenter); // a bottom alignment ends multi-line
    EXPECT_FALSE(grid.DefaultMultiLineCells());

    // A handler asking for multi-line text in the middle of a cell gets one line.
    grid.OnGetCellColor = [](const TMyGrid&, int row, int, QStyle::State, TCellLook& look) {
        look.MultiLine = true;
        look.Alignment = row == 0 ? caCenter : caTopRight;
    };
    EXPECT_FALSE(grid.CellLook(0, 0, {}).MultiLine);
    EXPECT_TRUE(grid.CellLook(1, 0, {}).MultiLine);
}

TEST_F(ControlsTest, GridRowColours)
{
    TMyGrid grid(3, 2);
    const QColor white(Qt::white), even(252, 252, 252), selected(240, 240, 240);
    // The colours alternate by row, starting with white in CellLook row 0.
    EXPECT_EQ(grid.CellLook(0, 1, {}).Brush.color(), white); // grid row 1
    EXPECT_EQ(grid.CellLook(1, 1, {}).Brush.color(), even);
    EXPECT_EQ(grid.CellLook(2, 1, {}).Brush.color(), white);
    // While the editor is always shown, a selected cell keeps its row colour.
    EXPECT_EQ(grid.CellLook(1, 1, QStyle::State_Selected).Brush.color(), even); // under the editor
    grid.SetAlwaysShowEditor(false);
    EXPECT_EQ(grid.CellLook(1, 1, QStyle::State_Selected).Brush.color(), selected);
    EXPECT_EQ(grid.CellLook(1, 1, {}).TextColor, QColor(Qt::black));

    // What is drawn is what CellLook says.
    grid.setHorizontalHeaderLabels({QStringLiteral("Amount"), QStringLiteral("Unit")});
    grid.resize(300, 200);
    grid.show();
    const QImage cells = grid.viewport()->grab().toImage();
    // The painted cells use the same colours CellLook reports.
    EXPECT_EQ(PixelAt(cells, grid.visualRect(grid.model()->index(1, 1)).center()), even);
    EXPECT_EQ(PixelAt(cells, grid.visualRect(grid.model()->index(2, 0)).center()), white);
}

TEST_F(ControlsTest, GridEditorOpensWhereTheScreenAllows)
{
    TMyGrid grid(3, 2);
    grid.show();
    const auto editing = [&grid](int row, int column) {
        return grid.indexWidget(grid.model()->index(row, column)) != nullptr;
    };
    // The grid opens its editor as soon as a cell becomes current.
    grid.setCurrentCell(1, 1); // the always-visible editor opens at once
    EXPECT_TRUE(editing(1, 1));

    bool allowed = false;
    // Once set, OnCanEditCell is asked each time the current cell changes, and the editor opens
    // only when it returns true.
    grid.OnCanEditCell = [&] { return allowed; };
    grid.setCurrentCell(2, 0);
    EXPECT_FALSE(editing(2, 0));
    allowed = true;
    grid.setCurrentCell(2, 1);
    EXPECT_TRUE(editing(2, 1));
}

// ---- panels -------------------------------------------------------------------------------

TEST_F(ControlsTest, GradientColourTable)
{
    // Each channel is start + stripe·(end − start)/254, truncated toward zero: red at stripe 100
    // in the last case is 200 + (−19000/254 → −74) = 126.
    struct {
        QColor start, end;
        int stripe;
        QColor expected;
    } const cases[] = {
        {Qt::white, Qt::black, 0, Qt::white},
        {Qt::white, Qt::black, 1, QColor(254, 254, 254)}, // 255 - 255/254 truncated toward zero
        {Qt::white, Qt::black, 127, QColor(128, 128, 128)},
        {Qt::white, Qt::black, 254, Qt::black},
        {Qt::black, Qt::white, 1, QColor(1, 1, 1)},
        {Qt::black, Qt::white, 127, QColor(127, 127, 127)},
        {QColor(200, 10, 100), QColor(10, 200, 100), 100, QColor(126, 84, 100)},
    };
    for (const auto& c : cases) {
        TGradientPanel panel;
        panel.SetStartColor(c.start);
        panel.SetEndColor(c.end);
        EXPECT_EQ(panel.StripeColor(c.stripe), c.expected) << c.stripe;
    }
}

TEST_F(ControlsTest, GradientStripesCoverThePanel)
{
    TGradientPanel panel; // white to black
    for (const int width : {100, 255, 700}) {
        panel.resize(width, 20);
        int edge = 0;
        // Each stripe begins where the one before ends, so there are no gaps or overlaps.
        for (int i = 0; i < TGradientPanel::kStripes; ++i) {
            EXPECT_EQ(panel.StripeRect(i).left(), edge);
            edge = panel.StripeRect(i).left() + panel.StripeRect(i).width();
        }
        // The stripes end exactly at the panel's width, for widths below, at and above 255.
        EXPECT_EQ(edge, width);
    }
    const QImage image = panel.grab().toImage(); // stripes of 2 or 3 pixels
    EXPECT_EQ(PixelAt(image, QPoint(0, 10)), QColor(Qt::white));
    EXPECT_EQ(PixelAt(image, QPoint(699, 10)), QColor(Qt::black));
}

TEST_F(ControlsTest, ColourPanelIsOutlinedInBlack)
{
    TColorPanel panel;
    panel.resize(40, 30);
    panel.SetColor(QColor(10, 120, 200));
    const QImage image = panel.grab().toImage();
    // Two opposite corners are part of the black outline.
    EXPECT_EQ(PixelAt(image, QPoint(0, 0)), QColor(Qt::black));
    EXPECT_EQ(PixelAt(image, QPoint(39, 29)), QColor(Qt::black));
    // The centre is filled with the colour set.
    EXPECT_EQ(PixelAt(image, QPoint(20, 15)), QColor(10, 120, 200));
}

} // namespace
