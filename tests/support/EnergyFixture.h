#pragma once

#include "SavedUser.h"
#include "energy/CalorieStat.h"
#include "energy/EnergyRecords.h"
#include "energy/EnergyStatKinds.h"
#include "energy/WeightStat.h"
#include "shell/Configurator.h"
#include "shell/UsersData.h"
#include "storage/DayNumber.h"
#include "storage/PData.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// A logged-in user (male, born 1 January 1980, 180 cm, light activity) with an open, empty
// statistics store in a temporary folder, and a fixed today: 1 June 2016 at 20:00.
class EnergyFixture : public ::testing::Test {
protected:
    static constexpr double kToday = 42522; // 2016-06-01

    void SetUp() override
    {
        RegisterEnergyStatKinds();
        DayNumber::SetNow(QDateTime(DayNumber::ToDate(kToday), QTime(20, 0)));
        AppConfigurator().SetMetricSystem(msMetric);
        AppConfigurator().SetEnergySystem(eCalories);
        AppConfigurator().SetFloatingChar(u'.');
        user = TestUser(
            {.name = QStringLiteral("Alex"), .folder = folder.path(), .born = QDate(1980, 1, 1), .height = 180});
        user.UActivityLevel = 0;
        user.Login();
        OpenStatStore(folder.path());
    }

    void TearDown() override
    {
        if (IsStatStoreOpen())
            CloseStatStore();
        ClearCurrentUser();
        DayNumber::SetNow(QDateTime());
    }

    void Reopen()
    {
        CloseStatStore();
        OpenStatStore(folder.path());
    }

    // Stores a weigh-in (unsaved changes are committed by the next run or Reopen).
    static TWeightStat& WeighIn(double day, double weight, float bodyFat = -1, bool restart = false)
    {
        TDBC* c = GetStat(TWeightStat::Kind, day);
        c->Load();
        auto& stat = dynamic_cast<TWeightStat&>(*c->DBData);
        stat.Weight = weight;
        stat.BodyFatPerc = bodyFat;
        stat.RestartCalorieEstimations = restart;
        c->Save();
        return stat;
    }

    // Stores the day's intake as energy only.
    static TCalStat& Eat(double day, double kcal)
    {
        TCalStat& record = GetCalStat(day);
        record.E = kcal;
        record.Parent->Save();
        return record;
    }

    static bool StorePending()
    {
        for (const auto& file : StatManager().DBFList) {
            if (file->HasPendingChanges())
                return true;
        }
        return false;
    }

    QTemporaryDir folder;
    TUser user;
};
