#pragma once

// A fresh data folder with a small food database loaded, a user folder "usr1" and a fixed
// today (1 June 2016, 20:00). Whatever a test leaves open is closed without committing.

#include "FoodMaking.h"
#include "TestDataFolder.h"

#include "nutrition/FoodDatabase.h"
#include "nutrition/FoodLogs.h"
#include "nutrition/FrequentFoods.h"
#include "nutrition/Menus.h"
#include "nutrition/UserFoods.h"
#include "storage/DayNumber.h"
#include "storage/Exceptions.h"
#include "storage/XMLData.h"
#include "storage/XMLDatabase.h"
#include "storage/XMLUtil.h"

#include <QDir>
#include <QFile>

class NutritionFixture : public ::testing::Test {
protected:
    static constexpr double kToday = 42522; // 2016-06-01

    void SetUp() override
    {
        data = ResetDataFolder();
        user = data + QStringLiteral("usr1");
        QDir().mkpath(user);
        DayNumber::SetNow(QDateTime(DayNumber::ToDate(kToday), QTime(20, 0)));
        WriteFoodDatabaseFile(DatabaseFoods(), data + QStringLiteral("foods.dat"));
    }

    void TearDown() override
    {
        for (void (*close)() : {CloseFoodLogFiles, CloseFrequentFoodFile, CloseMenuFile, CloseUserFoodFile}) {
            try {
                close();
            } catch (const EBrelvaneError&) {
            }
        }
        FreeFrequentFoods();
        FreeFoodDatabase();
        DayNumber::SetNow(QDateTime());
    }

    // Apple - raw and Milk with their extended nutrients; Oats without.
    static TFoodCategories DatabaseFoods()
    {
        TFoodCategories categories;
        categories.push_back(std::make_unique<TFoodList>(QStringLiteral("Fruits")));
        categories.back()->FList.push_back(
            MakeFood(QStringLiteral("Apple - raw"), 52, 0.3, 0.2, 14, {10.4, 6, 107, 1, 0.03, 0}, 2.4));
        categories.push_back(std::make_unique<TFoodList>(QStringLiteral("Dairy and grains")));
        categories.back()->FList.push_back(
            MakeFood(QStringLiteral("Milk"), 61, 3.2, 3.3, 4.8, {5.1, 113, 132, 43, 1.9, 10}));
        categories.back()->FList.push_back(MakeFood(QStringLiteral("Oats"), 380, 13, 6.5, 67, {}, 10));
        return categories;
    }

    // A day's log with a breakfast and a supper.
    static std::unique_ptr<TDaysMeals> MakeLog(double day, std::vector<std::pair<const TFoodItem*, double>> foods)
    {
        auto log = std::make_unique<TDaysMeals>();
        log->ForDate = day;
        log->Meals.push_back(std::make_unique<TMeal>(QStringLiteral("Supper"), 0.75));
        log->Meals.push_back(std::make_unique<TMeal>(QStringLiteral("Breakfast"), 0.3125));
        std::size_t meal = 0;
        for (const auto& [food, grams] : foods)
            log->Meals[meal++ % 2]->WFL.push_back(MakeLogged(*food, grams));
        return log;
    }

    // The (id, date) pairs of a record database file, in file order.
    static std::vector<std::pair<qint32, double>> Records(const QString& file)
    {
        std::vector<std::pair<qint32, double>> records;
        for (const XMLHandle& entry : ReadRecordDirectory(file).Entries)
            records.emplace_back(entry.hXMLID, entry.hXMLDate);
        return records;
    }

    // The stored bytes (header and block) of a record.
    static QByteArray RecordBytes(const QString& file, double date, qint32 id = 12)
    {
        for (const XMLHandle& entry : ReadRecordDirectory(file).Entries) {
            if (entry.hXMLID == id && entry.hXMLDate == date) {
                QFile f(file);
                f.open(QIODevice::ReadOnly);
                f.seek(entry.hFilePosition - kXMLDBRecordHeaderSize);
                return f.read(kXMLDBRecordHeaderSize + entry.hXMLSize);
            }
        }
        return {};
    }

    QString CurrentFile() const { return user + QStringLiteral("/FDBC.DAT"); }
    QString ArchiveFile() const { return user + QStringLiteral("/FDBA.DAT"); }

    QString data; // with a trailing separator
    QString user;
};
