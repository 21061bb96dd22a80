// The weight log's "Import from file...": the preview of the file, the choice for days already
// logged, and the imported weigh-ins stored by OK.
#include "EnergyFixture.h"
#include "RecordingPrompts.h"
#include "ScreenDriving.h"

#include "energy/ui/FWeightLog.h"
#include "energy/ui/WeightImportDialog.h"
#include "shell/ui/MyDate.h"
#include "shell/ui/MyGrid.h"
#include "shell/ui/WeightEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Day numbers of dates in 2016, the year of the file's rows.
double Day(int month, int day) { return DayNumber::FromDate(QDate(2016, month, day)); }

// The diary starts with one weigh-in, 85 kg on 3 May, committed so that it is stored rather than
// pending. File choosers and messages go through prompts, which hands out queued file names and
// records every text shown.
class WeightImportScreenTest : public EnergyFixture {
protected:
    void SetUp() override
    {
        EnergyFixture::SetUp();
        WeighIn(Day(5, 3), 85);
        StatManager().CommitAll();
    }

    QString WriteFile(const char* text)
    {
        // Every call writes the same file in the fixture's folder and replaces what it held.
        const QString path = folder.filePath(QStringLiteral("scale export.csv"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        return path;
    }

    // Texts of one grid column, top to bottom. Each row must have an item in that column.
    static QStringList Column(const TMyGrid& grid, int column)
    {
        QStringList texts;
        for (int r = 0; r < grid.rowCount(); ++r)
            texts << grid.item(r, column)->text();
        return texts;
    }

    static QStringList Stored()
    {
        QStringList stored;
        for (const auto& e : CopyWeighIns())
            stored << QStringLiteral("%1 %2 %3").arg(ShortDay(e->WeighInDate)).arg(e->Weight).arg(e->BodyFatPerc);
        return stored;
    }
    static QString ShortDay(double day) { return DayNumber::ToDate(day).toString(Qt::ISODate); }

    RecordingPrompts prompts;
};

const char* const kFile = "Date;Weight;Body fat\n"
                          "2016-05-02 07:00;187,0;24,5\n"
                          "2016-05-03 07:00;186,56;\n"
                          "2016-05-04 07:00;heavy;\n"
                          "2016-05-05 07:00;185,24;24,1\n";

TEST_F(WeightImportScreenTest, PreviewAsksTheUnitListsBadRowsAndReplacesOnce)
{
    // The file chooser returns this path when the screen's import button asks for a file.
    prompts.files.push_back(WriteFile(kFile));
    TFWeightLog screen(DayNumber::ToDate(kToday));
    bool previewed = false;
    // The handler drives the preview while it is shown and ends it through the preview's own
    // import button.
    WhenShown<TWeightImportDialog>([&](TWeightImportDialog& preview) {
        previewed = true;
        EXPECT_EQ(preview.windowTitle(), QStringLiteral("Import Weigh-ins"));
        // "Weight" does not say its unit: nothing can be imported until one is chosen.
        EXPECT_TRUE(Part<QLabel>(preview, "summaryLabel")->text().contains(QLatin1String("kg or lb")));
        EXPECT_FALSE(Part<QPushButton>(preview, "importButton")->isEnabled());
        Part<QComboBox>(preview, "unitCombo")->setCurrentText(QStringLiteral("lb"));
        EXPECT_TRUE(Part<QPushButton>(preview, "importButton")->isEnabled());
        const TMyGrid& rows = *Part<TMyGrid>(preview, "rowsGrid");
        EXPECT_EQ(Column(rows, 0), (QStringList{QStringLiteral("2 May 2016"), QStringLiteral("3 May 2016"),
                                               QStringLiteral("5 May 2016")}));
        EXPECT_EQ(Column(rows, 1), (QStringList{QStringLiteral("85 kg"), QStringLiteral("84.8 kg"),
                                               QStringLiteral("84.2 kg")}));
        // An empty body fat cell reads as "not reported". The fourth column marks the rows whose
        // day is already logged.
        EXPECT_EQ(Column(rows, 2), (QStringList{QStringLiteral("24.5"), QStringLiteral("not reported"),
                                               QStringLiteral("24.1")}));
        EXPECT_EQ(Column(rows, 3), (QStringList{QString(), QStringLiteral("yes"), QString()}));
        const TMyGrid& problems = *Part<TMyGrid>(preview, "problemsGrid");
        EXPECT_TRUE(Part<QGroupBox>(preview, "problemsBox")->isVisibleTo(&preview));
        EXPECT_EQ(Column(problems, 0), QStringList{QStringLiteral("4")});
        EXPECT_EQ(Column(problems, 1), QStringList{QStringLiteral("\"heavy\" is not a weight")});
        EXPECT_TRUE(Part<QGroupBox>(preview, "storedBox")->isVisibleTo(&preview));
        EXPECT_TRUE(Part<QGroupBox>(preview, "storedBox")->title().startsWith(QLatin1String("1 day(s)")));
        // replace overwrites the 85 kg of 3 May, which gives the 2 added and 1 replaced counted in
        // the message below.
        Part<QRadioButton>(preview, "replaceRadio")->setChecked(true);
        const QString shots = qEnvironmentVariable("BRELVANE_SHOT_DIR");
        if (!shots.isEmpty()) {
            // The pictures are written only when BRELVANE_SHOT_DIR names a folder.
            QDir().mkpath(shots);
            QApplication::processEvents(); // the layout follows the new texts
            EXPECT_TRUE(preview.grab().save(shots + QStringLiteral("/weight-import-preview.png")));
        }
        Click(preview, "importButton");
    });
    Click(screen, "importButton");
    ASSERT_TRUE(previewed);
    EXPECT_EQ(prompts.captions, QStringList{QStringLiteral("Import Weigh-ins")});
    EXPECT_EQ(prompts.LastText(), QStringLiteral("2 weigh-in(s) added, 1 replaced, 0 kept as they were. They are "
                                                 "stored when you close this screen with OK."));
    // Nothing is stored before OK.
    EXPECT_EQ(Stored(), QStringList{QStringLiteral("2016-05-03 85 -1")});
    // The import went only into the screen's list, which now differs from what is stored.
    EXPECT_TRUE(screen.Log().Changed());
    screen.accept();
    Reopen();
    // 3 May takes 84.8 kg with no body fat, from the file's empty cell.
    EXPECT_EQ(Stored(), (QStringList{QStringLiteral("2016-05-02 85 24.5"), QStringLiteral("2016-05-03 84.8 -1"),
                                     QStringLiteral("2016-05-05 84.2 24.1")}));
    // One recalculation followed: the projection starts from the imported first weigh-in.
    EXPECT_EQ(FindCalStat(Day(5, 2))->PW, 85);
}

TEST_F(WeightImportScreenTest, CancelledPreviewOrChooserChangesNothing)
{
    TFWeightLog screen(DayNumber::ToDate(kToday));
    // No file is queued, so the chooser returns nothing and the screen changes nothing.
    Click(screen, "importButton"); // the file chooser cancelled
    EXPECT_FALSE(screen.Log().Changed());

    prompts.files.push_back(WriteFile(kFile));
    WhenShown<TWeightImportDialog>([](TWeightImportDialog& preview) { Click(preview, "cancelButton"); });
    Click(screen, "importButton");
    EXPECT_FALSE(screen.Log().Changed());
    // Still only the 3 May weigh-in from SetUp.
    EXPECT_EQ(screen.Log().Entries().size(), 1u);

    // A path that does not exist: reading it fails with a message instead of a preview.
    prompts.files.push_back(folder.filePath(QStringLiteral("missing.csv")));
    Click(screen, "importButton");
    EXPECT_TRUE(prompts.LastText().contains(QLatin1String("cannot be read"))) << prompts.LastText().toStdString();
    EXPECT_FALSE(screen.Log().Changed());
}

// A day typed into the weight log but not stored yet counts as logged in the preview.
TEST_F(WeightImportScreenTest, DaysOfTheWorkingListCountAsLogged)
{
    // 5 May is logged at 84 kg in the screen's list only and is not stored.
    TFWeightLog screen(DayNumber::ToDate(kToday));
    auto* date = Part<TMyDate>(screen, "dateEdit");
    date->SetDate(DayNumber::ToDate(Day(5, 5)));
    emit date->UserOnDateChange();
    auto* weight = Part<TWeightEdit>(screen, "weightEdit");
    weight->Edit()->setText(QStringLiteral("84"));
    weight->Edit()->setModified(true);
    Click(screen, "logButton");
    ASSERT_NE(screen.Log().Find(Day(5, 5)), nullptr);
    prompts.files.push_back(WriteFile(kFile));
    WhenShown<TWeightImportDialog>([](TWeightImportDialog& preview) {
        Part<QComboBox>(preview, "unitCombo")->setCurrentText(QStringLiteral("lb"));
        // 2 May is new. 3 May (stored) and 5 May (only in the list) are both marked.
        EXPECT_EQ(Column(*Part<TMyGrid>(preview, "rowsGrid"), 3),
                  (QStringList{QString(), QStringLiteral("yes"), QStringLiteral("yes")}));
        Click(preview, "importButton"); // keep is the default
    });
    Click(screen, "importButton");
    // Only the first 40 characters are compared, the part that holds the three counts.
    EXPECT_EQ(prompts.LastText().left(40), QStringLiteral("1 weigh-in(s) added, 0 replaced, 2 kept "));
    // keep left the 84 kg typed for 5 May in place of the file's 84.2.
    EXPECT_EQ(screen.Log().Find(Day(5, 5))->Weight, 84);
}

} // namespace
