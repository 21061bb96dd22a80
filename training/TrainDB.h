#pragma once

#include "training/ColMap.h"
#include "training/DrillDB.h"

#include "storage/PData.h"

#include <QString>
#include <memory>
#include <vector>

class XMLNode;

// Workouts, their rows and personal records, and how they are stored: workout logs as
// statistics records of kind 120 per day, personal records as kind 121 per day, templates
// in "PWTD.DAT". Enumerations are stored as their ordinal numbers.

enum TLimb { lLeft = 0, lRight = 1, lBiLateral = 2 };
constexpr int kTLimbCount = 3;
enum TDistType { tdtMiles = 0, tdtFeet, tdtYards, tdtInches, tdtMeters, tdtKM, tdtCentimeters };
constexpr int kTDistTypeCount = 7;
enum TWeightType { tdtLBS = 0, tdtKG = 1 };
constexpr int kTWeightTypeCount = 2;

// A distance with its unit; Quant -1 = no distance.
class TDistWrap {
public:
    TDistWrap(); // the settings' unit system: meters or miles
    TDistWrap(double quant, TDistType metric) : Quant(quant), DMetric(metric) {}

    double Quant = -1.0;
    TDistType DMetric = tdtMeters;

    // The distance in unit DT; -1 when unset.
    double GetQuantIn(TDistType DT) const;
    // "1 meter", "2.5 miles", "3 km"; an unset distance gives the bare plural word.
    QString GetString() const;

    // "DistWrap" with Q and M, both required (M within its range).
    void CopyFromXML(const XMLNode& X);
    std::unique_ptr<XMLNode> CopyToXML() const;
};

// The unit words of a distance.
QString DistUnitWord(TDistType unit, bool singular);

// A weight expression as typed ("102,5", "100+20", "80%1RM") with its unit. In memory the
// decimal character inside Quant is the settings' one; stored, it is always ".".
class TWeightWrap {
public:
    TWeightWrap(); // the settings' unit system: kg or lbs
    TWeightWrap(QString quant, TWeightType metric) : Quant(std::move(quant)), WMetric(metric) {}

    QString Quant;
    TWeightType WMetric = tdtKG;

    QString GetMetricStr() const; // "kg" or "lbs"
    QString GetString() const;    // Quant, a blank, the unit
    // Turns every decimal mark in Quant, "." or ",", into `decimal`.
    void SetDecimalChar(QChar decimal);

    void CopyFromXML(const XMLNode& X);
    std::unique_ptr<XMLNode> CopyToXML() const;
};

QString WeightUnitWord(TWeightType unit);

// The value of one user-defined column in a row; names match ignoring case.
struct TUDCVal {
    QString ColName;
    QString ColValue;
};

// A row of a workout: a section or an exercise row. Code walking a workout tells them apart
// with dynamic_cast.
class TWRow {
public:
    virtual ~TWRow() = default;
    virtual std::unique_ptr<TWRow> Clone() const = 0;

    std::vector<TUDCVal> UDCValues;
    QString GetUDCVal(const QString& colName) const;
    void SetUDCVal(const QString& colName, const QString& value);

protected:
    TWRow() = default;
    TWRow(const TWRow&) = default;
    TWRow& operator=(const TWRow&) = default;
};

// One exercise row.
class TDrillSet : public TWRow {
public:
    TDrillSet() = default;
    TDrillSet(const TDrillSet&) = default;
    TDrillSet& operator=(const TDrillSet&) = default;
    std::unique_ptr<TWRow> Clone() const override { return std::make_unique<TDrillSet>(*this); }

    qint32 WDrillID = -1; // -1 = an empty row
    TLimb WLimb = lBiLateral;
    qint32 WSets = -1;
    QString WReps; // a repetitions expression
    TWeightWrap WWeight;
    QString WTempo;
    TDistWrap WDist;
    qint32 WDuration = -1; // seconds
    qint32 WRest = -1;     // seconds
    QString WNotes;
    // A warm-up row counts in the workout's time but not in its working volume, its average
    // %1RM or the bests lifted.
    bool WWarmUp = false;

    bool IsEmpty() const;
    // Drops the fields the row's exercise does not use (by its measurement).
    void ClearFields();
    // A purely relative weight takes the unit of the settings' system.
    void FixMetrics();

    // "DSet"; writing clears the unused fields first and writes WarmUp only for a warm-up row,
    // so that rows without it are stored as before. Reading throws EInvalidXMLFile without
    // Limb, WeightWrap or DistWrap, or with an enumeration out of range.
    void CopyFromXML(const XMLNode& X);
    std::unique_ptr<XMLNode> CopyToXML();

    // The training computations (TrainCalc.cpp); pr is the record in force or null.
    double CalculateWeight(const class TDrillPR* pr) const;
    QString CalculateWeightStr(const TDrillPR* pr) const;
    QString ReturnWeight() const;
    double CalculatePNRM(int N, const TDrillPR* pr) const;
    QString CalculatePNRMStr(int N, const TDrillPR* pr) const;
    int CalculateReps(const TDrillPR* pr) const;
    double CalculateVolume(const TDrillPR* pr) const;
    QString CalculateVolumeStr(const TDrillPR* pr) const;
    int CalculateTUT(const TDrillPR* pr) const;
    QString CalculateTUTStr(const TDrillPR* pr) const;
};

// A section row: groups the exercise rows below it and may repeat them Reps times.
class TWSection : public TWRow {
public:
    TWSection() = default;
    TWSection(const TWSection&) = default;
    TWSection& operator=(const TWSection&) = default;
    std::unique_ptr<TWRow> Clone() const override { return std::make_unique<TWSection>(*this); }

    QString Name;
    qint32 Duration = -1; // seconds
    qint32 Reps = -1;     // rounds; unset counts as 1
    qint32 Rest = -1;     // seconds
    QString Notes;

    void CopyFromXML(const XMLNode& X);
    std::unique_ptr<XMLNode> CopyToXML() const;
};

using TWRowList = std::vector<std::unique_ptr<TWRow>>;

// A workout log (dated) or a workout template (WDate -1).
class TWorkout {
public:
    TWorkout() = default;
    TWorkout(const TWorkout& other); // deep copy, rows keep their class
    TWorkout& operator=(const TWorkout& other);
    TWorkout(TWorkout&&) noexcept = default;
    TWorkout& operator=(TWorkout&&) noexcept = default;

    qint32 WID = -1; // record ID of a stored template
    QString Name;
    double WDate = -1.0;
    double TOD = -1.0;
    float MET = -1.0f;
    QString METName;
    qint32 Duration = -1; // minutes
    QString Notes;
    TColMap WCols;
    TWRowList WSets;

    bool IsTemplate() const { return WDate == -1.0; }
    // Appends empty exercise rows until there are at least `rows`.
    void AssertRows(int rows);

    // "Workout". Writing first removes trailing empty exercise rows from the workout itself
    // and clears each row's unused fields. Reading fails without SCOLMAP (and for any damaged
    // row); the workout is then unchanged.
    void CopyFromXML(const XMLNode& X);
    std::unique_ptr<XMLNode> CopyToXML();

    // Totals (TrainCalc.cpp); personal records are looked up for dated workouts. Volume and
    // intensity count working rows only (warm-up rows left out); lifts and TUT count every row.
    double GetVolume(TWeightType DW) const;
    double GetSecVolume(TWeightType DW, int SecIndex) const;
    int GetLifts() const;
    int GetSecLifts(int SecIndex) const;
    int GetTTut() const;
    int GetSecTUT(int SecIndex) const;
    double GetIntensity() const;
    double GetSecIntensity(int SecIndex) const;
};

// Rows pointing to an exercise the dictionary knows neither as active nor as deleted
// become empty rows (their notes and user-defined values stay).
void FixMissingDrills(TWorkout& W);

// A personal record of one exercise and side.
class TDrillPR {
public:
    TDrillPR(); // dated today

    qint32 DrillID = -1;
    TLimb PRLimb = lBiLateral;
    TWeightWrap PRWeight;
    qint32 PRReps = -1;
    double PRTime = -1.0; // a duration as the fraction of a day
    TDistWrap PRDistance;
    QString PRNotes;
    double PRDate = 0;

    // "DrillPR": every attribute but Notes required, WeightWrap and DistWrap children too.
    void CopyFromXML(const XMLNode& X);
    std::unique_ptr<XMLNode> CopyToXML() const;

    // The exercise's name, with "(Right)"/"(Left)" for a unilateral exercise.
    QString GetDrillName() const;
    // "5 reps x 100 kg", "12 repetitions", "01:30", "5 km in 25:00"... by the measurement.
    QString GetRecordStr() const;

    // The maximum for one repetition in unit M; -1 when the weight does not read as a number
    // or the repetitions are outside 1..20.
    double Get1RM(TWeightType M) const;
    // The record states something for its exercise and fits the exercise's sides.
    bool IsValid() const;
};

// The workouts of a day (statistics kind 120).
class TWWrapper : public TDBD {
public:
    static constexpr int Kind = 120;
    explicit TWWrapper(TDBC* parent = nullptr) : TDBD(parent) {}

    std::vector<std::unique_ptr<TWorkout>> WList;

    void CopyFromXML(const XMLNode& X) override;
    std::unique_ptr<XMLNode> CopyToXML() const override;
};

// The personal records set on a day (statistics kind 121).
class TPRWrapper : public TDBD {
public:
    static constexpr int Kind = 121;
    explicit TPRWrapper(TDBC* parent = nullptr) : TDBD(parent) {}

    std::vector<std::unique_ptr<TDrillPR>> PRList;

    void CopyFromXML(const XMLNode& X) override;
    std::unique_ptr<XMLNode> CopyToXML() const override;

    // The index of the entry for the record's exercise and side, when the record is dated
    // on this wrapper's day; -1 otherwise.
    int GetPRIndex(const TDrillPR& pr) const;
};

// Makes the statistics store load kinds 118 to 122. Call at start-up, before a store opens.
void RegisterTrainStatKinds();

// The record of the exercise and side in force on `date`: the first valid one of the newest
// day on or before it, passing over weight records whose repetitions lie outside the rep-max
// table (they give no maximum). Null when there is none or the statistics store is closed.
TDrillPR* FindDrillPR(qint32 drillID, TLimb limb, double date);
