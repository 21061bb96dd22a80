// brelvane-data import --kind weights: the file's weigh-ins stored, the days already weighed
// kept or replaced only as asked, and an import killed part-way leaving the diary as it was or
// complete once it is opened again.
#include "DataToolRun.h"
#include "FolderSnapshot.h"
#include "KilledToolRun.h"
#include "SavedUser.h"
#include "TestDataFolder.h"

#include "energy/CalorieStat.h"
#include "energy/EnergyRecalc.h"
#include "energy/EnergyRecords.h"
#include "energy/EnergyStatKinds.h"
#include "energy/WeightImport.h"
#include "energy/WeightStat.h"
#include "shell/UsersData.h"
#include "storage/DayNumber.h"
#include "storage/PData.h"
#include "storage/XMLUtil.h"

#include <QCoreApplication>
#include <QDate>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <iostream>

namespace {

// Day numbers become ISO dates, the form used both by the written CSV rows and by the expected
// Stored() texts, so the two always agree on a day.
QString Iso(double day) { return DayNumber::ToDate(day).toString(Qt::ISODate); }

// Each test starts from a fresh data folder with one user and leaves the diary closed on disk. The
// tool runs through RunDataTool as the user "Ann", and every check of the outcome goes through
// Stored(), which logs in again.
class ImportCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetDataFolder();
        RegisterEnergyStatKinds();
        user = SavedUser({.born = QDate(1985, 5, 5), .height = 168, .sex = sexFemale});
        Open();
        // The weigh-in ten days back, 70 kg with the restart flag, is the day already weighed that
        // the tests' import files run into.
        auto& w = dynamic_cast<TWeightStat&>(*GetStat(TWeightStat::Kind, today - 10)->DBData);
        w.Weight = 70;
        w.RestartCalorieEstimations = true;
        w.Parent->Save();
        // An energy record twelve days back with E set to 1800, saved before
        // RecalculateEnergyEstimates runs, so the diary holds energy records as well as the
        // weigh-in when the tool opens it.
        GetCalStat(today - 12).E = 1800;
        GetCalStat(today - 12).Parent->Save();
        RecalculateEnergyEstimates();
        // Closed so that the tool runs and each Stored() find the diary on disk and open it
        // themselves.
        Close();
    }

    void TearDown() override
    {
        // A failed ASSERT between Open() and Close() returns with the store still open, so it is
        // closed here before the user is cleared.
        if (IsStatStoreOpen())
            CloseStatStore();
        ClearCurrentUser();
    }

    void Open()
    {
        // Login comes first: OpenStatStore is given the folder of the logged-in user.
        user.Login();
        OpenStatStore(user.UDir);
    }
    void Close()
    {
        CloseStatStore();
        ClearCurrentUser();
    }

    // Every weigh-in as "date weight body-fat[ restart]", as the next login finds them.
    QStringList Stored()
    {
        Open();
        // Finishes any weigh-in change that a killed import left half done, as a login would, so
        // the list is what the next login finds.
        FinishInterruptedWeighInChange();
        QStringList stored;
        for (const auto& e : CopyWeighIns())
            stored << QStringLiteral("%1 %2 %3%4")
                          .arg(Iso(e->WeighInDate))
                          .arg(e->Weight)
                          .arg(e->BodyFatPerc)
                          .arg(e->RestartCalorieEstimations ? QStringLiteral(" restart") : QString());
        Close();
        return stored;
    }

    QString WriteFile(const QString& text)
    {
        // The name carries the process id, so test processes running in parallel write different
        // files. A second call in the same process overwrites the first file.
        const QString path =
            QDir::temp().filePath(QStringLiteral("brelvane-import-%1.csv").arg(QCoreApplication::applicationPid()));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        files << path;
        return path;
    }

    ~ImportCommand() override
    {
        // Runs after TearDown and removes every file WriteFile made.
        for (const QString& f : files)
            QFile::remove(f);
    }

    static ToolRun Import(const QString& file, QStringList options = {})
    {
        return RunDataTool(QStringLiteral("import"), QStringList{QStringLiteral("--user"), QStringLiteral("Ann"),
                                                                 QStringLiteral("--kind"), QStringLiteral("weights")}
                                                         + options + QStringList{file});
    }

    TUser user;
    const double today = DayNumber::Today();
    QStringList files;
};

TEST_F(ImportCommand, DaysAlreadyWeighedNeedAChoice)
{
    const QString file = WriteFile(QStringLiteral("Date,Weight (lb),Body Fat\n%1,165,31.5\n%2,160.6,\n%3,oops,\n")
                                       .arg(Iso(today - 20), Iso(today - 10), Iso(today - 5)));
    const auto untouched = Snapshot(TestDataFolder());
    // Without --existing the tool refuses with exit code 1, and the folder snapshot shows that
    // nothing changed.
    const ToolRun refused = Import(file);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QLatin1String("1 day(s) of the file already have a weigh-in")))
        << refused.err.toStdString();
    EXPECT_EQ(Snapshot(TestDataFolder()), untouched);

    // keep adds the row of today - 20 and leaves the 70 kg of today - 10 with its restart flag. It
    // still reports the bad line. An empty body fat cell is stored as -1.
    const ToolRun kept = Import(file, {QStringLiteral("--existing"), QStringLiteral("keep")});
    ASSERT_EQ(kept.exitCode, 0) << kept.err.toStdString();
    EXPECT_TRUE(kept.out.contains(QLatin1String("1 weigh-ins added, 0 replaced, 1 kept as they were; "
                                               "1 row(s) not read:\n  line 4: \"oops\" is not a weight\n")))
        << kept.out.toStdString();
    EXPECT_EQ(Stored(), (QStringList{QStringLiteral("%1 75 31.5").arg(Iso(today - 20)),
                                     QStringLiteral("%1 70 -1 restart").arg(Iso(today - 10))}));

    // The second run finds today - 20 weighed as well. With replace, today - 10 takes 73 kg and
    // keeps its restart flag.
    const ToolRun replaced = Import(file, {QStringLiteral("--existing"), QStringLiteral("replace")});
    ASSERT_EQ(replaced.exitCode, 0) << replaced.err.toStdString();
    EXPECT_EQ(Stored(), (QStringList{QStringLiteral("%1 75 31.5").arg(Iso(today - 20)),
                                     QStringLiteral("%1 73 -1 restart").arg(Iso(today - 10))}));
    // The model was recalculated from the new first weigh-in.
    Open();
    EXPECT_EQ(FindCalStat(today - 20)->PW, 75);
    Close();
}

TEST_F(ImportCommand, UnitAndUsageRefusals)
{
    // Semicolon separators and a decimal comma, "80,5". The plain "weight" header names no unit.
    const QString plain = WriteFile(QStringLiteral("date;weight\n%1;80,5\n").arg(Iso(today - 3)));
    const auto untouched = Snapshot(TestDataFolder());
    const ToolRun noUnit = Import(plain);
    // Exit code 2 here and for the unknown unit, the unknown --existing value and the wrong kind
    // below. The missing file gives 1. None of them changes the folder.
    EXPECT_EQ(noUnit.exitCode, 2);
    EXPECT_TRUE(noUnit.err.contains(QLatin1String("choose the unit"))) << noUnit.err.toStdString();
    for (const QStringList& options : {QStringList{QStringLiteral("--unit"), QStringLiteral("stone")},
                                       QStringList{QStringLiteral("--existing"), QStringLiteral("merge")}}) {
        EXPECT_EQ(Import(plain, options).exitCode, 2);
    }
    const ToolRun wrongKind = RunDataTool(QStringLiteral("import"), {QStringLiteral("--user"), QStringLiteral("Ann"),
                                                                     QStringLiteral("--kind"), QStringLiteral("meals"),
                                                                     plain});
    EXPECT_EQ(wrongKind.exitCode, 2);
    EXPECT_EQ(Import(QStringLiteral("/nonexistent/file.csv")).exitCode, 1);
    EXPECT_EQ(Snapshot(TestDataFolder()), untouched);

    // With the unit given, 80,5 is read as 80.5 kg. contains() is used because the SetUp weigh-in
    // is stored too.
    const ToolRun kg = Import(plain, {QStringLiteral("--unit"), QStringLiteral("kg")});
    ASSERT_EQ(kg.exitCode, 0) << kg.err.toStdString();
    EXPECT_TRUE(Stored().contains(QStringLiteral("%1 80.5 -1").arg(Iso(today - 3))));
}

// Four years of daily weigh-ins (a dozen statistics files), the tool killed at several moments
// of its work: what the next login finds is the diary as it was or the whole import.
TEST_F(ImportCommand, KilledImportLeavesTheDiaryAsItWasOrComplete)
{
    // Rows for each day from 1460 days back to yesterday, oldest first. The weight is 60 + (n %
    // 97) * 0.1, e.g. n = 100 gives 60.3, and every fifth day (n % 5 == 0) has 28 % body fat.
    QString text = QStringLiteral("Date,Weight (kg),Body fat\n");
    for (int n = 4 * 365; n >= 1; --n)
        text += QStringLiteral("%1,%2,%3\n")
                    .arg(Iso(today - n))
                    .arg(60 + n % 97 * 0.1)
                    .arg(n % 5 ? QString() : QStringLiteral("28"));
    const QString file = WriteFile(text);
    const QString saved = TestDataFolder() + QStringLiteral("saved-usr1");
    // Stored() logs in and opens the store, so the folder is saved first and copied back
    // afterwards. The uninterrupted run then starts from the same folder as every killed run.
    CopyFolder(user.UDir, saved);
    const QStringList before = Stored();
    CopyFolder(saved, user.UDir);

    QElapsedTimer run;
    run.start();
    // Its elapsed time is passed to KillMoments below.
    const ToolRun whole = Import(file, {QStringLiteral("--existing"), QStringLiteral("replace")});
    const qint64 duration = run.elapsed();
    ASSERT_EQ(whole.exitCode, 0) << whole.err.toStdString();
    const QStringList complete = Stored();
    // The SetUp weigh-in at today - 10 lies inside the file's days and is replaced, so exactly 4 *
    // 365 weigh-ins remain.
    ASSERT_EQ(complete.size(), 4 * 365);

    const QString note = QDir(user.UDir).filePath(kWeighInChangeNoteName);
    int unchanged = 0, completed = 0, completedAtLogin = 0;
    // Each run starts from the saved folder. RunDataToolKilled reports whether the weigh-in change
    // note was left behind, which separates an import finished at the next login from one finished
    // before the kill.
    for (const TKillMoment& moment : KillMoments(duration, 30, 5)) {
        SCOPED_TRACE(moment.Text());
        CopyFolder(saved, user.UDir);
        const bool noteLeft = RunDataToolKilled(
            {QStringLiteral("import"), QStringLiteral("--user"), QStringLiteral("Ann"), QStringLiteral("--kind"),
             QStringLiteral("weights"), QStringLiteral("--existing"), QStringLiteral("replace"), file},
            note, moment);
        const QStringList after = Stored();
        if (after == before)
            ++unchanged;
        else if (after == complete)
            ++(noteLeft ? completedAtLogin : completed);
        else
            ADD_FAILURE() << "a diary neither as it was nor complete: " << after.size() << " weigh-ins";
        // Whatever the moment of the kill, the note is gone once Stored() has logged in.
        EXPECT_FALSE(QFile::exists(note));
    }
    std::cout << "killed imports: " << unchanged << " unchanged, " << completedAtLogin << " completed at login, "
              << completed << " complete before the kill\n";
}

} // namespace
