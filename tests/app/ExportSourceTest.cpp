// What an export kind reads from: the statistics store opened without writing, closed after,
// and a kind that changed a record stopped before anything reaches the disk.
#include "app/datatool/ExportKinds.h"

#include "FolderSnapshot.h"
#include "SavedUser.h"
#include "TestDataFolder.h"
#include "energy/EnergyStatKinds.h"
#include "energy/WeightStat.h"
#include "shell/UsersData.h"
#include "storage/DayNumber.h"
#include "storage/Exceptions.h"
#include "storage/PData.h"

#include <QDate>
#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

namespace {

class ExportSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetDataFolder();
        RegisterEnergyStatKinds();
        user = SavedUser();
        OpenStatStore(user.UDir);
        for (const auto& [day, weight] : {std::pair{day1, 70.5}, std::pair{day2, 69.75}}) {
            TDBC* record = GetStat(TWeightStat::Kind, day);
            static_cast<TWeightStat&>(*record->DBData).Weight = weight;
            record->Save();
        }
        CloseStatStore();
    }
    void TearDown() override
    {
        if (IsStatStoreOpen())
            CloseStatStore();
    }

    const double day1 = DayNumber::FromDate(QDate(2016, 1, 10));
    const double day2 = DayNumber::FromDate(QDate(2016, 6, 10)); // another period file
    TUser user;
};

} // namespace

TEST_F(ExportSourceTest, ReadsTheStatisticsAndLeavesEveryFileAsItWas)
{
    const auto before = Snapshot(user.UDir);
    ASSERT_EQ(before.size(), 3); // LI.DAT and two period files
    QStringList weights;
    {
        TExportSource source(user);
        EXPECT_EQ(source.UserFolder(), user.UDir);
        source.OpenStatistics();
        source.OpenStatistics(); // a second kind asking again gets the same store
        for (const auto& record : StatLists(TWeightStat::Kind)) {
            record->Load();
            weights << Csv::Date(record->IDDate) + u'=' + Csv::Number(static_cast<TWeightStat&>(*record->DBData).Weight);
        }
        source.Finish();
        EXPECT_FALSE(IsStatStoreOpen());
    }
    EXPECT_EQ(weights, (QStringList{QStringLiteral("2016-01-10=70.5"), QStringLiteral("2016-06-10=69.75")}));
    EXPECT_EQ(Snapshot(user.UDir), before);

    // A kind that fails half-way: the store is closed by the source going away, nothing written.
    try {
        TExportSource source(user);
        source.OpenStatistics();
        StatLists(TWeightStat::Kind).front()->Load();
        throw EInvalidXMLFile(QStringLiteral("a damaged record"));
    } catch (const EInvalidXMLFile&) {
    }
    EXPECT_FALSE(IsStatStoreOpen());
    EXPECT_EQ(Snapshot(user.UDir), before);
}

TEST_F(ExportSourceTest, AKindThatChangedARecordIsStoppedBeforeAnythingIsWritten)
{
    const auto before = Snapshot(user.UDir);
    for (const bool added : {false, true}) {
        SCOPED_TRACE(added ? "a record added" : "a record changed");
        {
            TExportSource source(user);
            source.OpenStatistics();
            TDBC* record = added ? GetStat(TWeightStat::Kind, day1 + 1) : FindStat(TWeightStat::Kind, day1);
            ASSERT_NE(record, nullptr);
            record->Load();
            static_cast<TWeightStat&>(*record->DBData).Weight = 90;
            record->Save();
            EXPECT_THROW(source.Finish(), EInternalError);
            // The store stays open with the change pending, so that closing cannot write it.
            EXPECT_TRUE(IsStatStoreOpen());
        }
        EXPECT_TRUE(IsStatStoreOpen());
        EXPECT_EQ(Snapshot(user.UDir), before);
        // What the tool's end does with a store left open: the change is dropped, unwritten.
        StatManager().DBFList.clear();
        CloseStatStore();
        EXPECT_EQ(Snapshot(user.UDir), before);
    }
}
