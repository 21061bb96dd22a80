/*
 * Each test starts from the same global state. SetUp registers the statistics kinds, fixes the
 * clock and the units, empties the exercise dictionary and opens the statistics store in folder.
 * TearDown closes the store if it is still open, empties the dictionary again and clears the fixed
 * time. The static helpers build exercises, workout rows and records for a test to adjust.
 */
#pragma once

#include "training/DrillDB.h"
#include "training/TrainDB.h"

#include "shell/Configurator.h"
#include "storage/DayNumber.h"
#include "storage/PData.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// A metric user with "." as decimal character, today fixed at 1 June 2016, an empty exercise
// dictionary to add to, and an open, empty statistics store in a temporary folder.
class TrainFixture : public ::testing::Test {
protected:
    static constexpr double kToday = 42522; // 2016-06-01

    void SetUp() override
    {
        RegisterTrainStatKinds();
        DayNumber::SetNow(QDateTime(DayNumber::ToDate(kToday), QTime(12, 0)));
        AppConfigurator().SetMetricSystem(msMetric);
        AppConfigurator().SetFloatingChar(u'.');
        FreeDrills();
        OpenStatStore(folder.path());
    }

    void TearDown() override
    {
        // A test may already have closed the store, as one that reopens it to read data back does.
        if (IsStatStoreOpen())
            CloseStatStore();
        FreeDrills();
        DayNumber::SetNow(QDateTime());
    }

    // An active exercise with a fixed ID.
    static TDrill& AddDrill(qint32 id, const QString& name, TDM tdm, TLat lat = tlBilateral)
    {
        auto d = std::make_unique<TDrill>();
        d->DID = id;
        d->Name = name;
        d->DrillTDM = tdm;
        d->Lat = lat;
        // The dictionary owns the exercise, so the returned reference holds only until FreeDrills.
        ActiveDrills().push_back(std::move(d));
        return *ActiveDrills().back();
    }

    static TDrillSet Row(qint32 drill, const QString& reps, const QString& weight, int sets,
                         const QString& tempo = {})
    {
        TDrillSet row;
        row.WDrillID = drill;
        row.WReps = reps;
        row.WWeight.Quant = weight;
        row.WSets = sets;
        row.WTempo = tempo;
        return row;
    }

    static TDrillPR Record(qint32 drill, const QString& weight, int reps, double date = kToday)
    {
        TDrillPR pr;
        pr.DrillID = drill;
        pr.PRWeight.Quant = weight;
        pr.PRWeight.WMetric = tdtKG;
        pr.PRReps = reps;
        pr.PRDate = date;
        return pr;
    }

    QTemporaryDir folder;
};
