#pragma once

#include "storage/PData.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

// The recovery record of a day (record kind 117): sleep, wake-up time and six self-ratings.
// -1 means "not given" everywhere. The screens edit copies that carry their day in RDate.
class TRecoveryStat : public TDBD {
public:
    static constexpr int Kind = 117;
    static constexpr qint32 Colds = 2; // RColds when the colds box is ticked
    // The wake-up time a day without one is taken to have: 6:30.
    static constexpr double DefaultWakeUpTime = 6.5 / 24;

    explicit TRecoveryStat(TDBC* parent = nullptr);

    void CopyFromXML(const XMLNode& X) override;
    std::unique_ptr<XMLNode> CopyToXML() const override;

    bool Empty() const;
    // The copy of another record's values (not its day).
    void Assign(const TRecoveryStat& other);

    double RDate = 0;
    double HoursSlept = -1;
    qint32 RColds = -1;
    qint32 RSleep = -1;
    qint32 RApetite = -1;
    qint32 RPulse = -1;
    qint32 REnergy = -1;
    qint32 RPerformance = -1;
    qint32 RDesire = -1;
    double RWakeUpTime = -1; // a fraction of a day
};
using TRecoveryList = std::vector<std::unique_ptr<TRecoveryStat>>;

// The six self-ratings of the recovery screen, in screen order, each with its caption and its
// five answers (index 0 to 4).
struct TRecoveryQuestion {
    QString Caption;
    QStringList Answers;
};
const std::array<TRecoveryQuestion, 6>& RecoveryQuestions();

// The recovery score: 5 for a perfect day, lower the worse sleep and the ratings are.
// hours is limited to 0 .. 9.5; answers are the six ratings in screen order (index 0 to 4);
// pulse "don't know" (0) leaves the pulse out. -1 when hours are -1 or a rating is missing.
double RecoveryScore(double hours, bool colds, const std::array<qint32, 6>& answers);
double GetRecScore(const TRecoveryStat& stat);

// Copies of every stored recovery record, oldest first, each with its day in RDate.
TRecoveryList CopyRecoveries();
// Replaces the stored records by the entries that are not empty and commits the store in one
// commit. The days must differ.
void ReplaceRecoveries(const TRecoveryList& entries);
// The stored wake-up time of the day, or -1 when the day has no record or the record no time.
double StoredWakeUpTime(double day);
// Sets the day's wake-up time in its record (created when missing) and saves the record; the
// store's next commit writes it.
void StoreWakeUpTime(double day, double timeOfDay);
