#pragma once

#include "../energy/EnergyFixture.h"
#include "RecordingPrompts.h"

#include "activity/SportsDB.h"
#include "energy/EnergyRecalc.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>
#include <functional>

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

// Runs `act` on the next modal dialog of class Dialog once it is shown; one that does not come
// fails the test, and whatever modal dialog is up then is closed so that the test goes on.
template <class Dialog>
void WhenShown(std::function<void(Dialog&)> act, int limitMs = 10000)
{
    auto* timer = new QTimer(qApp);
    const QDeadlineTimer deadline(limitMs);
    QObject::connect(timer, &QTimer::timeout, [timer, deadline, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<Dialog*>(modal); dialog && dialog->isVisible()) {
            timer->stop();
            timer->deleteLater();
            act(*dialog);
        } else if (deadline.hasExpired()) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no " << Dialog::staticMetaObject.className() << " was shown";
            if (modal)
                modal->close();
        }
    });
    timer->start(5);
}

template <class W>
W* Part(const QObject& parent, const char* name)
{
    W* part = parent.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(part, nullptr) << name;
    return part;
}
