// Not a test: grabs the activity screens offscreen into PNG files, in metric and US units and
// in calories and kilojoules, for a look at their layout.
//   build/tests/activity/activity_screenshots  ->  /tmp/brelvane-shots/activity/*.png
#include "ActivityScreenFixture.h"

#include "activity/ActivitySource.h"
#include "activity/ui/AESportForm.h"
#include "activity/ui/FCalBurn.h"
#include "activity/ui/FSelectMET.h"
#include "activity/ui/FSports.h"
#include "activity/ui/FSportsLog.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Shows the widget and runs pending events so it is laid out and painted before grab() reads its
// pixels. A failed save is a non-fatal expectation tagged with the shot's name, so the remaining
// shots are still taken.
void Save(QWidget& widget, const QString& name)
{
    widget.show();
    QApplication::processEvents();
    const QString folder = QStringLiteral("/tmp/brelvane-shots/activity");
    QDir().mkpath(folder);
    EXPECT_TRUE(widget.grab().save(folder + u'/' + name + QStringLiteral(".png"))) << name.toStdString();
}

// Fills the fixture's data folder with the activity list built from the shipped TSV sources, plus
// two logged activities for kToday, before any screen is created.
class Screenshots : public ActivityScreenFixture {
protected:
    void SetUp() override
    {
        ActivityScreenFixture::SetUp();
        // The shipped list, as a new installation has it.
        const QDir sources(QStringLiteral(BRELVANE_ACTIVITY_SOURCES));
        QStringList files;
        // Sorting by name keeps the order in which the sources are read the same on every run.
        for (const QString& name : sources.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name))
            files << sources.filePath(name);
        TSportList list = ReadActivitySourceFiles(files);
        SortActivities(list);
        // Writes the list into the data folder and then loads it back from there, so the screens
        // work from the stored file.
        WriteActivitiesFile(list, dataFolder.filePath(kActivityFileName.toString()));
        LoadActivities(dataFolder.path());
        TCalStat& day = GetCalStat(kToday);
        TSECERec entry;
        entry.secName = QStringLiteral("Cycling, 12-13.9 mph, moderate effort");
        entry.secMET = 8;
        entry.secDUR = 60;
        entry.secTime = 0.3;
        day.SECE.push_back(entry);
        // The entry object is reused, so fields not set again here, such as secDUR of 60, carry
        // over from the cycling entry.
        entry.secName = QStringLiteral("Yoga, hatha");
        entry.secMET = 2.5;
        entry.secTime = 0.8;
        day.SECE.push_back(entry);
        // Saves the day's two entries through its parent before any screen opens.
        day.Parent->Save();
    }
};

} // namespace

TEST_F(Screenshots, ActivityScreens)
{
    // Covers four unit combinations. The configuration is set before each screen is built; for
    // example, msUS_Imperial with eKJ gives the suffix "-us-kj" and the file
    // "dictionary-us-kj.png".
    for (const TMetricSystem system : {msMetric, msUS_Imperial}) {
        for (const TEnergySystem energy : {eCalories, eKJ}) {
            AppConfigurator().SetMetricSystem(system);
            AppConfigurator().SetEnergySystem(energy);
            const QString suffix = QStringLiteral("-%1-%2").arg(system == msMetric ? QStringLiteral("metric") : QStringLiteral("us"),
                                                                 energy == eKJ ? QStringLiteral("kj") : QStringLiteral("kcal"));
            {
                // Each screen lives in its own block, so it is destroyed before the next one is
                // built.
                TFSports screen(dataFolder.path());
                screen.findChild<QLineEdit*>(QStringLiteral("searchEdit"))->setText(QStringLiteral("running"));
                screen.findChild<QPushButton*>(QStringLiteral("findButton"))->click();
                Save(screen, QStringLiteral("dictionary") + suffix);
                screen.accept();
            }
            {
                // Copies the entry at index 10 of the sorted list, which needs at least eleven
                // activities loaded.
                TSport sport(*ActivityList()[10]);
                TAESportForm editor(sport, false, 1750);
                editor.findChild<QLineEdit*>(QStringLiteral("calcBurnedEdit"))->setText(QStringLiteral("300"));
                editor.findChild<QLineEdit*>(QStringLiteral("calcMinutesEdit"))->setText(QStringLiteral("30"));
                // Clicked only after both inputs are set, so the shot shows the form after a
                // calculation with 300 and 30.
                editor.findChild<QPushButton*>(QStringLiteral("calculateButton"))->click();
                Save(editor, QStringLiteral("editor") + suffix);
            }
            {
                TFSelectMET picker;
                // keyClicks sends real key events one character at a time, as a user typing "swim"
                // would.
                QTest::keyClicks(picker.findChild<QLineEdit*>(QStringLiteral("filterEdit")), QStringLiteral("swim"));
                Save(picker, QStringLiteral("selectmet") + suffix);
            }
            {
                TFSportsLog log(DayNumber::ToDate(kToday));
                QTest::keyClicks(log.findChild<QLineEdit*>(QStringLiteral("filterEdit")), QStringLiteral("walk"));
                Save(log, QStringLiteral("sportslog") + suffix);
                log.Log().Discard();
            }
            {
                TFCalBurn calculator;
                calculator.findChild<QRadioButton*>(QStringLiteral("specifyRadio"))->setChecked(true);
                QTest::keyClicks(calculator.findChild<QLineEdit*>(QStringLiteral("searchEdit")), QStringLiteral("tennis"));
                Save(calculator, QStringLiteral("calsburned") + suffix);
            }
        }
    }
}
