/*
 * Fills a new account's diary by simulating one person, one day at a time. TSamplePerson owns the
 * random source, body model, eating plan, training and current phase. LiveDay sets the program's
 * clock to each day at 21:00, then works in a fixed order: it creates the account on day 0, weighs
 * in every seventh day (which may start a phase and set goals), writes recovery and measurements,
 * logs food, logs activities and lifting, and finally advances the body. PrepareSampleDictionaries
 * loads the food, activity and drill dictionaries the diary draws on. MakeSampleUser registers the
 * user, runs the diary and closes everything; on error it logs off and deletes the user.
 */
#include "SampleDiary.h"

#include "SampleActivities.h"
#include "SampleBody.h"
#include "SampleBodyRecords.h"
#include "SampleEating.h"
#include "SampleFood.h"
#include "SampleGoals.h"
#include "SampleRandom.h"
#include "SampleTraining.h"
#include "SampleWeighIns.h"

#include "activity/SportsDB.h"
#include "energy/EnergyFormulas.h"
#include "energy/EnergyModel.h"
#include "energy/EnergySession.h"
#include "energy/EnergyStatKinds.h"
#include "nutrition/DietGoalStat.h"
#include "nutrition/FoodDatabase.h"
#include "nutrition/FoodLogs.h"
#include "nutrition/NutritionSession.h"
#include "shell/SessionSteps.h"
#include "shell/ShippedData.h"
#include "shell/UserSession.h"
#include "shell/UsersData.h"
#include "storage/DayNumber.h"
#include "storage/Exceptions.h"
#include "storage/PData.h"
#include "training/DrillDB.h"
#include "training/TrainDB.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr double kHeight = 178;
constexpr double kStartWeight = 88;
constexpr double kStartBodyFat = 25;
constexpr int kStartAge = 30;

// The first week of August and the days from Christmas Eve to New Year: away, no lifting.
bool AwayOnHoliday(double day)
{
    const QDate date = DayNumber::ToDate(day);
    // August is settled here, so the remaining check only covers late December and 1 January. For
    // example, 7 August counts as holiday and 2 January does not.
    if (date.month() == 8)
        return date.day() <= 7;
    return (date.month() == 12 && date.day() >= 24) || (date.month() == 1 && date.day() == 1);
}

bool LiftingDay(double day)
{
    const int weekday = DayNumber::ToDate(day).dayOfWeek();
    // Qt numbers weekdays from Monday = 1, so only days 1, 3 and 5 are lifting days.
    return weekday == Qt::Monday || weekday == Qt::Wednesday || weekday == Qt::Friday;
}

class TSamplePerson {
public:
    // m_eating is initialised from FirstMaintenanceGuess, which reads m_user, m_firstDay, m_random
    // and m_body. This only works because those members are declared, and so initialised, before
    // m_eating; reordering the fields would break it.
    TSamplePerson(TUser& user, double firstDay, double lastDay, quint32 seed)
        : m_user(user), m_firstDay(firstDay), m_lastDay(lastDay), m_random(seed),
          m_body(kStartWeight, kStartBodyFat), m_eating(FirstMaintenanceGuess())
    {
    }

    void KeepDiary()
    {
        // The last day is included, so `weeks` weeks give 7 × weeks + 1 simulated days.
        for (double day = m_firstDay; day <= m_lastDay; ++day)
            LiveDay(day);
    }

private:
    double RestingRate(double day) const
    {
        // The resting rate follows the body model's current weight and body fat, and the age on
        // that day, so it drifts over the diary.
        return ComputeRMR(AgeAtDay(m_user.UBirthDate, day), m_user.USex, m_body.Weight(), m_user.UHeight,
                          float(m_body.BodyFat()));
    }

    // What he believes keeps his weight: close, not exact.
    double FirstMaintenanceGuess()
    {
        const double usualExercise = 350;
        // Worked example: a resting rate of 1900 with an activity factor of 1.2 gives (2280 + 350)
        // / 0.9 ≈ 2922 kcal. The guess then misses this by noise with a deviation of 4 %.
        const double truth = (RestingRate(m_firstDay) * m_body.DailyActivityFactor() + usualExercise) / 0.9;
        return truth * (1 + m_random.Normal(0, 0.04));
    }

    void CreateAccount()
    {
        TNewUserData data;
        data.Name = m_user.UName;
        // The starting weight is the scale reading rounded to 0.1 kg.
        data.Weight = std::round(m_body.ScaleWeight() * 10) / 10;
        NutritionSessionStep().Create(m_user, data);
        StatStoreSessionStep().Create(m_user, data);
        EnergySessionStep().Create(m_user, data);
        OpenFoodLogFiles(m_user.UDir);
        // Training exists only from here on. Every use of m_training in LiveDay and Fatigue comes
        // after this call on day 0.
        m_training.emplace();
    }

    // The Monday weigh-in (every seventh day of the diary) and what follows from it.
    void WeighIn(double day)
    {
        const double scale = m_body.ScaleWeight();
        // A body fat scale: within a point and a half of the truth.
        const double bodyFat = m_body.BodyFat() + std::clamp(m_random.Normal(0, 0.8), -1.5, 1.5);
        WriteSampleWeighIn(day, scale, bodyFat);
        // A new phase starts on the first weigh-in, after the planned end, or once the cut or bulk
        // has gone too far by the scale's body fat.
        if (!m_phase || day > m_phase->End || SamplePhaseOverdone(*m_phase, bodyFat))
            StartPhase(day, scale, bodyFat);
        // This comes after StartPhase, which clears the eating plan's readings, so the day's
        // reading counts toward the new phase.
        m_eating.WeighedIn(day, scale);
    }

    void StartPhase(double day, double scale, double bodyFat)
    {
        // The phase ends early only when it was overdone. Its end becomes yesterday and its record
        // is written again.
        if (m_phase && day <= m_phase->End) {
            m_phase->End = day - 1; // ended early
            WriteSamplePhase(*m_phase);
        }
        if (m_phase)
            m_beforeLast = m_phase->Kind;
        // On the first weigh-in the previous phase is null, so the first phase is chosen from body
        // fat alone.
        m_phase = NextSamplePhase(m_phase ? &*m_phase : nullptr, m_beforeLast, day, scale, bodyFat, m_random);
        WriteSamplePhase(*m_phase);
        // Goals are set against the scale weight of the day, not the model's true weight.
        AdoptSampleGoals(*m_phase, scale);
        m_eating.StartPhase(*m_phase);
    }

    double Fatigue() const
    {
        // m_phase is always set here, because on day 0 the weigh-in runs before the recovery
        // record. Example: week 12 of a cut outside a deload week gives min(1.5, 1.2) + 0.3 = 1.5.
        const double cutWeeks = m_phase->Kind == TSamplePhaseKind::Cut ? (m_day - m_phase->Start) / 7 : 0;
        return std::min(1.5, cutWeeks / 10) + (m_training->DeloadWeek() ? 0 : 0.3);
    }

    void LiveDay(double day)
    {
        m_day = day;
        // Code that reads "now" sees the simulated evening rather than the real date.
        DayNumber::SetNow(QDateTime(DayNumber::ToDate(day), QTime(21, 0)));
        const int n = int(day - m_firstDay);
        if (n == 0) {
            CreateAccount();
        } else if (n % 30 == 0) {
            // As at a login: the logs of past months go to the archive.
            CloseFoodLogFiles();
            OpenFoodLogFiles(m_user.UDir);
        }
        const QDate date = DayNumber::ToDate(day);
        // On day 0 the weigh-in has not run yet, so the first week's training is planned as for a
        // cut.
        if (n == 0 || date.dayOfWeek() == Qt::Monday)
            m_training->StartWeek(m_phase ? m_phase->Kind : TSamplePhaseKind::Cut, m_body.LeanMass(), m_random);
        if (n % 7 == 0)
            WeighIn(day);
        // m_sickDays counts down the remaining sick days, today included. A fresh value of 3 makes
        // today and the next two days sick.
        if (m_sickDays > 0)
            --m_sickDays;
        else if (m_random.Chance(2.0 / 365))
            m_sickDays = m_random.Whole(3, 6);
        const bool sick = m_sickDays > 0;
        const bool holiday = AwayOnHoliday(day);

        // Recovery is written on about 70 % of days, and on every sick day.
        if (sick || m_random.Chance(0.7))
            WriteSampleRecovery(day, {Fatigue(), sick, date.dayOfWeek() >= Qt::Saturday}, m_random);
        if (n % 10 == 0)
            WriteSampleMeasurements(day, m_body, m_random);

        const double wanted = m_eating.DayIntake(day, holiday, m_random) - (sick ? 400 : 0);
        auto log = SampleFoodLog(day, n, wanted);
        // The amount eaten is taken from the log itself, because 5 g rounding and missing foods
        // make it differ from `wanted`.
        const double eaten = log->GetDietComp().Calories;
        SaveFoodLog(*log, [](TDaysMeals& l) { StoreDayIntake(l); });

        const double rest = RestingRate(day);
        double exercise = sick ? 0 : LogSampleActivities(day, day == m_lastDay, rest, m_random);
        if (LiftingDay(day) && !sick && !holiday && !m_random.Chance(0.04)) {
            const int minutes = m_training->Train(day, m_random);
            // Exercise cost is the MET above 1.2 times minutes at the per-minute resting rate.
            // With MET 5, 60 minutes and a rest of 1900 kcal: 3.8 × 60 × 1900 / 1440 ≈ 301 kcal.
            exercise += (TSampleTraining::LiftingMET - 1.2) * minutes * rest / 1440;
        }
        // The body is advanced last, so every record of the day reflects the body as it was at the
        // start of the day.
        m_body.LiveDay(eaten, m_body.Expenditure(rest, exercise, eaten), m_phase->Kind, m_random);
    }

    TUser& m_user;
    const double m_firstDay;
    const double m_lastDay;
    TSampleRandom m_random;
    TSampleBody m_body;
    TSampleEating m_eating;
    std::optional<TSampleTraining> m_training; // once the account exists
    std::optional<TSamplePhase> m_phase;
    TSamplePhaseKind m_beforeLast = TSamplePhaseKind::Maintenance;
    // This is the day LiveDay is on; Fatigue uses it to count the weeks of a cut.
    double m_day = 0;
    int m_sickDays = 0;
};

} // namespace

void PrepareSampleDictionaries(const QString& shippedFolder, const QString& dataFolder)
{
    RegisterEnergyStatKinds();
    RegisterDietGoalStatKind();
    RegisterTrainStatKinds();
    // What the program does when it starts: the shipped files the data folder lacks are
    // copied into it.
    RegisterShippedFile(kFoodDatabaseFileName.toString(), TShippedCopy::KeepPresent);
    RegisterShippedFile(kActivityFileName.toString(), TShippedCopy::KeepPresent);
    RegisterShippedFile(QStringLiteral("GDDB.DAT"), TShippedCopy::KeepPresent);
    if (!shippedFolder.isEmpty())
        CopyShippedData(shippedFolder, dataFolder);
    // The dictionaries are loaded only after the copy, so files that were just copied are
    // included.
    LoadFoodDatabase(dataFolder);
    LoadActivities(dataFolder);
    LoadDrillDictionary(dataFolder);
}

TUser& MakeSampleUser(const QString& name, const QString& password, int weeks, quint32 seed)
{
    const double today = DayNumber::Today();
    // The diary starts exactly `weeks` weeks before today.
    const double firstDay = today - 7 * weeks;
    TUser* user = nullptr;
    try {
        user = UserList().Add(TUser::Create());
        user->UName = name;
        user->UPass = password;
        user->UHeight = kHeight;
        // The birth date is 30 years and 100 days before the first day, so the person is 30
        // throughout the first months.
        user->UBirthDate = DayNumber::FromDate(DayNumber::ToDate(firstDay).addYears(-kStartAge).addDays(-100));
        user->USex = sexMale;
        user->UActivityLevel = 1;
        user->UCreationDate = firstDay;
        user->SaveLogFile();
        LogInNewUser(*user);
        TSamplePerson(*user, firstDay, today, seed).KeepDiary();
        DayNumber::SetNow(QDateTime());
        CloseFoodLogFiles();
        NutritionSessionStep().Close();
        CloseStatStore();
        LogOffUser();
        return *user;
    } catch (const EBrelvaneError& e) {
        DayNumber::SetNow(QDateTime());
        // The open files are left open: their pending changes are dropped when the program
        // ends, never written.
        if (CurrentUser())
            LogOffUser();
        // If the user was never added there is nothing to delete, so the original error is
        // rethrown as it is.
        if (!user)
            throw;
        try {
            UserList().Delete(UserList().IndexOf(user));
        } catch (const EBrelvaneError& cleanup) {
            // If deleting the user also fails, both messages are joined into one error, so neither
            // failure is lost.
            throw EBrelvaneError(e.Message() + QStringLiteral("; ") + cleanup.Message());
        }
        throw;
    }
}
