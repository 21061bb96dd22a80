#pragma once

#include "storage/PData.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

class TUser;

// One extra activity or workout of a day.
struct TSECERec {
    double secTime = 0;  // time of day, a fraction of a day
    QString secName;     // the activity's or the workout's name
    float secMET = 1;    // 1 = resting
    qint32 secDUR = 0;   // minutes
    qint32 secType = 0;  // 0 = activity log; k >= 1 = generated from the day's k-th workout
};

// The energy model's record of one day (record kind 112): what was eaten, the modelled body
// (projected weight, activity factor, energy per kilogram) and the day's extra activities.
// Energies are in kcal, weights in kg; -1 is "unknown" for weights and every derived result.
// The derived results need the logged-in user and the open statistics store.
class TCalStat : public TDBD {
public:
    static constexpr int Kind = 112;
    static constexpr qint32 DefaultCalsPerKg = 7700;
    // An average person's resting rate, 1 kcal a minute.
    static constexpr double RMRWithoutWeight = 1440;

    explicit TCalStat(TDBC* parent = nullptr) : TDBD(parent) {}

    void CopyFromXML(const XMLNode& X) override;
    // Fills a missing activity factor first (see GetTDEE), so that the stored record has it.
    std::unique_ptr<XMLNode> CopyToXML() const override;

    double E = 0;  // energy eaten
    double P = 0;  // protein, g
    double F = 0;  // fat, g
    double C = 0;  // carbohydrate, g
    double A = 0;  // alcohol, g
    double Fi = 0; // fiber, g
    std::array<double, 6> EN{}; // extended nutrient totals, carried unchanged
    // RMR x AC is RMR plus daily physical activity; 0 = not set yet. Filled on demand, also
    // while the record is being written, hence mutable.
    mutable float AC = 0;
    qint32 CalsPerKg = DefaultCalsPerKg; // energy per kg of bodyweight change
    double PW = -1;                      // projected weight
    std::vector<TSECERec> SECE;          // in logging order

    // The record's day (whole days); 0 without a container.
    double Day() const;

    double GetCalsIn() const { return E; }
    double GetTEF() const { return 0.1 * E; }
    double GetRMR() const { return RMRFor(PW); }
    double GetPAL() const;
    double GetSECE() const { return SECEFor(PW); }
    // The resting rate, kcal a day, at which the day's extra activities and workouts count in
    // GetSECE: the day's RMR, or RMRWithoutWeight while the projected weight is unknown. A
    // workout's energy figures take their rate from here, so that they match the day's. Without
    // an argument for the logged-in user; the data tool names the account it reads.
    double GetExerciseRMR() const;
    double GetExerciseRMR(const TUser& user) const;
    // RMR x AC + exercise + TEF, or -1 when PW is unknown or AC is unset outside the
    // recalculation window. An unset AC inside the window is filled from the latest weigh-in
    // day's factor (or the user's base factor) and the record saved.
    double GetTDEE();
    // Eaten minus TDEE; 0 when nothing was eaten or the TDEE is unknown.
    double GetCalBalance();
    // The same as if PW were SimPW.
    double GetTDEEPW(double SimPW);
    double GetCalBalancePW(double SimPW);
    double GetSECEPW(double SimPW) const { return SECEFor(SimPW); }

    // The energy that 4 kcal/g of protein and carbohydrate, 9 of fat and 7 of alcohol give.
    double MacroEnergy() const { return 4 * (P + C) + 9 * F + 7 * A; }

private:
    double RMRFor(double pw) const;
    double RMRFor(const TUser& user, double pw) const;
    double ExerciseRMRFor(const TUser* user, double pw) const; // null: the logged-in user
    double SECEFor(double pw) const;
    double TDEEFor(double pw);
    // Fills an unset AC when the day lies in the recalculation window; true when it did.
    bool FillActivityFactor() const;
};
