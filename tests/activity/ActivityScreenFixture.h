#pragma once

#include "EnergyFixture.h"
#include "RecordingPrompts.h"
#include "ScreenDriving.h"

#include "activity/SportsDB.h"
#include "energy/EnergyRecalc.h"

#include <QApplication>
#include <QWidget>

// A logged-in user with a projection (80 kg a month ago and today), a small dictionary stored in
// SAA.DAT of a data folder of its own, and the message boxes recorded.
class ActivityScreenFixture : public EnergyFixture {
protected:
    void SetUp() override
    {
        EnergyFixture::SetUp();
        AppConfigurator().SetTimeFormat(hr24);
        WeighIn(kToday - 30, 80);
        WeighIn(kToday, 80);
        RecalculateEnergyEstimates();
        TSportList list;
        list.push_back(std::make_unique<TSport>(QStringLiteral("Rerun"), 3, 10));
        list.push_back(std::make_unique<TSport>(QStringLiteral("Running, 6 mph (10 min/mile)"), 9.8, 30));
        list.push_back(std::make_unique<TSport>(QStringLiteral("Cross-country running"), 9, 45));
        list.push_back(std::make_unique<TSport>(QStringLiteral("Swimming laps, front crawl, slow"), 5.8, 30));
        list.push_back(std::make_unique<TSport>(QStringLiteral("Walking, 3.5 mph, brisk"), 4.3, 30));
        list.push_back(std::make_unique<TSport>(QStringLiteral("Speed sprinting"), 23, 5));
        list.push_back(std::make_unique<TSport>(QStringLiteral("Sitting quietly"), 1.0, 60));
        WriteActivitiesFile(list, dataFolder.filePath(kActivityFileName.toString()));
        LoadActivities(dataFolder.path());
    }

    void TearDown() override
    {
        if (IsActivityFileOpen())
            CloseActivityFile();
        FreeActivities();
        AppConfigurator().SetEnergySystem(eCalories);
        AppConfigurator().SetMetricSystem(msMetric);
        EnergyFixture::TearDown();
    }

    // The dictionary's index of the activity of that name; -1 when there is none.
    static int IndexOf(const QString& name)
    {
        const TSportList& list = ActivityList();
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i]->Activity == name)
                return int(i);
        }
        return -1;
    }

    QTemporaryDir dataFolder;
    RecordingPrompts prompts;
};

