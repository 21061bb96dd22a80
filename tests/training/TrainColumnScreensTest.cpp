/*
 * Drives the training dialogs for rounding weights, training options, user-defined columns and
 * hiding columns, reaching widgets by object name. RecordingPrompts captures prompts, so warnings
 * can be read and confirmation answers given in advance. Stored settings are checked by closing
 * and reopening the stat store in the fixture folder and loading them again.
 */
#include "RecordingPrompts.h"
#include "ScreenDriving.h"
#include "TrainFixture.h"

#include "training/TrainUtils.h"
#include "training/ui/TrainColumnForms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Returns the texts of all rows of a list, in row order.
QStringList Items(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

using ColumnScreens = TrainFixture;

TEST_F(ColumnScreens, RoundingDialogDefaultsByUnitSystemAndRefusesBadNumbers)
{
    RecordingPrompts prompts;
    {
        // The metric defaults are a minimum of 20 and an increment of 2.5 kg, applied to all rows.
        TFRO metric;
        EXPECT_EQ(metric.windowTitle(), QStringLiteral("Round Weights..."));
        EXPECT_EQ(Part<QComboBox>(metric, "minimalWeight")->currentText(), QStringLiteral("20"));
        EXPECT_EQ(Part<QComboBox>(metric, "minimalIncrement")->currentText(), QStringLiteral("2.5"));
        EXPECT_EQ(metric.Unit(), tdtKG);
        EXPECT_FALSE(metric.OnlySelectedRow());
    }
    // Imperial settings switch the defaults to 45 and 5 lbs, and the comma setting shows in the
    // offered increments, for example 2,5.
    AppConfigurator().SetMetricSystem(msUS_Imperial);
    AppConfigurator().SetFloatingChar(u',');
    TFRO imperial;
    imperial.show();
    EXPECT_EQ(Part<QComboBox>(imperial, "minimalWeight")->currentText(), QStringLiteral("45"));
    EXPECT_EQ(Part<QComboBox>(imperial, "minimalIncrement")->currentText(), QStringLiteral("5"));
    EXPECT_EQ(Part<QComboBox>(imperial, "minimalIncrement")->itemText(2), QStringLiteral("2,5"));
    EXPECT_EQ(imperial.Unit(), tdtLBS);

    struct Case {
        const char *minimum, *increment, *warning;
    };
    // A non-numeric or negative minimum, and a zero or empty increment, each raise their warning
    // and leave the dialog open.
    const Case bad[] = {
        {"abc", "5", "Please, enter a valid minimal Weight"},
        {"-1", "5", "Please, enter a valid minimal Weight"},
        {"45", "0", "Please, enter a valid minimal Increment"},
        {"45", "", "Please, enter a valid minimal Increment"},
    };
    for (const Case& c : bad) {
        Part<QComboBox>(imperial, "minimalWeight")->setCurrentText(QString::fromUtf8(c.minimum));
        Part<QComboBox>(imperial, "minimalIncrement")->setCurrentText(QString::fromUtf8(c.increment));
        Click(imperial, "roundButton");
        EXPECT_EQ(prompts.LastText(), QString::fromUtf8(c.warning)) << c.minimum << " / " << c.increment;
        EXPECT_TRUE(imperial.isVisible());
    }
    // A minimum of 0 is accepted, and 1,25 reads as 1.25 under the comma setting. The dialog then
    // closes accepted with no further warning and reports the chosen unit and row scope.
    Part<QComboBox>(imperial, "minimalWeight")->setCurrentText(QStringLiteral("0"));
    Part<QComboBox>(imperial, "minimalIncrement")->setCurrentText(QStringLiteral("1,25"));
    Part<QRadioButton>(imperial, "kilograms")->setChecked(true);
    Part<QRadioButton>(imperial, "selectedRow")->setChecked(true);
    const size_t warnings = prompts.shown.size();
    Click(imperial, "roundButton");
    EXPECT_EQ(prompts.shown.size(), warnings);
    EXPECT_EQ(imperial.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(imperial.Minimum(), 0);
    EXPECT_DOUBLE_EQ(imperial.Increment(), 1.25);
    EXPECT_EQ(imperial.Unit(), tdtKG);
    EXPECT_TRUE(imperial.OnlySelectedRow());
}

TEST_F(ColumnScreens, OptionsScreenShowsAndStoresTheOptions)
{
    // OK stores the changed options. The second screen opens showing them, and its own change is
    // dropped on Cancel.
    LoadTrainOptions();
    {
        TFTOF screen;
        EXPECT_EQ(screen.windowTitle(), QStringLiteral("Training Options"));
        EXPECT_TRUE(Part<QRadioButton>(screen, "fullNames")->isChecked());
        Part<QRadioButton>(screen, "shortNames")->setChecked(true);
        Part<QCheckBox>(screen, "printDrills")->setChecked(true);
        Click(screen, "okButton");
    }
    {
        TFTOF cancelled;
        EXPECT_TRUE(Part<QRadioButton>(cancelled, "shortNames")->isChecked());
        Part<QRadioButton>(cancelled, "fullNames")->setChecked(true);
        Click(cancelled, "cancelButton");
    }
    // Reopening the store and reloading proves the options were written, not only held in memory.
    // They are shared global state, so the test sets them back at the end.
    CloseStatStore();
    OpenStatStore(folder.path());
    LoadTrainOptions();
    EXPECT_TRUE(TrainOptions().UseShortNames);
    EXPECT_TRUE(TrainOptions().PrintDrills);
    TrainOptions().UseShortNames = false;
    TrainOptions().PrintDrills = false;
}

TEST_F(ColumnScreens, UserDefinedColumnsAreAddedRenamedDeletedAndStored)
{
    RecordingPrompts prompts;
    // A column saved beforehand must keep its id and width through the editor.
    TUDC kept;
    kept.UDC_name = QStringLiteral("Heart rate");
    kept.UDC_width = 100;
    SaveUDC(kept);

    TFUDC screen;
    screen.show();
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("User Defined Columns Editor"));
    auto* list = Part<QListWidget>(screen, "columnList");
    ASSERT_EQ(Items(list), QStringList{QStringLiteral("Heart rate")});
    EXPECT_FALSE(Part<QPushButton>(screen, "editButton")->isEnabled());

    // A new column is named "A new column", and a blank rename puts the previous name back.
    Click(screen, "addButton");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("A new column"));
    list->currentItem()->setText(QStringLiteral("RPE"));
    list->currentItem()->setText(QStringLiteral("   ")); // an empty name puts the last one back
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("RPE"));
    EXPECT_TRUE(Part<QPushButton>(screen, "deleteButton")->isEnabled());

    // The list holds at most ten columns: at ten, Add is disabled, and deleting makes it available
    // again.
    for (int i = 0; i < 8; ++i)
        Click(screen, "addButton");
    EXPECT_EQ(list->count(), 10);
    EXPECT_FALSE(Part<QPushButton>(screen, "addButton")->isEnabled());

    // Answering No to the confirmation keeps the column; the deletes in the loop then go through.
    prompts.answers.push_back(Prompt::Answer::No);
    Click(screen, "deleteButton");
    EXPECT_EQ(prompts.LastText(), QStringLiteral("Do you really want to delete A new column?"));
    EXPECT_EQ(list->count(), 10);
    while (list->count() > 2) {
        list->setCurrentRow(2);
        Click(screen, "deleteButton");
    }
    EXPECT_TRUE(Part<QPushButton>(screen, "addButton")->isEnabled());
    Click(screen, "okButton");

    CloseStatStore();
    OpenStatStore(folder.path());
    // After reopening the store only the two remaining columns are stored, and the added one has
    // width 30.
    const auto stored = LoadUDCs();
    ASSERT_EQ(stored.size(), 2u);
    for (const TUDC& u : stored) {
        if (u.UDC_name == QLatin1String("Heart rate")) {
            EXPECT_EQ(u.UDC_id, kept.UDC_id);
            EXPECT_EQ(u.UDC_width, 100);
        } else {
            EXPECT_EQ(u.UDC_name, QStringLiteral("RPE"));
            EXPECT_EQ(u.UDC_width, 30);
        }
    }
}

TEST_F(ColumnScreens, HideShowWorksOnACopyAndKeepsOneColumnVisible)
{
    RecordingPrompts prompts;
    // The screen edits a copy of the map, so hiding leaves the original's entries unchanged.
    const TColMap original = BuiltInColMap();
    TFHSC screen(original);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Hide/Show Columns"));
    auto* visible = Part<QListWidget>(screen, "visibleList");
    auto* hidden = Part<QListWidget>(screen, "hiddenList");
    EXPECT_EQ(visible->count(), 14);
    visible->item(1)->setSelected(true);
    visible->item(3)->setSelected(true);
    Click(screen, "hideButton");
    // Visible rows 1 and 3 move to the hidden list under their names SETS and WEIGHT.
    EXPECT_EQ(Items(hidden), (QStringList{"SETS", "WEIGHT"}));
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_FALSE(original.ColMap[1].Hidden);

    // Hiding every column is refused for the last one, which stays visible with a warning.
    visible->selectAll();
    Click(screen, "hideButton");
    EXPECT_EQ(visible->count(), 1);
    EXPECT_EQ(screen.State().VisibleCount(), 1);
    EXPECT_EQ(prompts.LastText(), QStringLiteral("At least one column must stay visible."));

    // Showing the first hidden column brings the visible count to two and leaves 12 hidden.
    hidden->item(0)->setSelected(true); // the first hidden in map order
    Click(screen, "showButton");
    EXPECT_EQ(visible->count(), 2);
    EXPECT_EQ(Items(hidden).size(), 12);
}

} // namespace
