#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

// Weigh-ins brought in from another program's CSV export (a scale's app, a spreadsheet).
//
// The file: a header line naming the columns, then one weigh-in a line, read as
// shell/CsvRecords reads CSV. The columns used: the date ("date", "dateTime", "time", "timestamp"; ISO dates with or without a time,
// or dates in the order of the system's date format with the year given), the weight
// ("weight", "Weight (kg)", "weight_kg", "Weight (lb)", "weight_lbs", ...; kg or lb as the
// header says or as the caller gives) and optionally the body fat % ("fat", "body fat",
// "bodyfat", "Fat (%)"). Decimals may be written with "," or ".". A row that cannot be read
// completely is listed as a problem and not imported; nothing is guessed.

enum class TWeightUnit { Unknown, Kilograms, Pounds };

struct TWeightFileRow {
    int Line = 0;          // 1-based line of the file
    double Day = 0;        // whole day number
    double Weight = 0;     // kg
    float BodyFat = -1;    // %, -1 when the file has none for the row
    bool DayStored = false; // the diary already has a weigh-in that day
};

struct TWeightFileProblem {
    int Line = 0;
    QString Text;   // the line as written
    QString Reason; // why it was not read
};

struct TWeightFile {
    // Why the file as a whole cannot be imported (no date or weight column, no unit, empty);
    // empty when the rows were read.
    QString Error;
    QString DateColumn, WeightColumn, FatColumn; // the header captions used (fat may be empty)
    TWeightUnit Unit = TWeightUnit::Unknown;     // the unit the weights were read in
    std::vector<TWeightFileRow> Rows;            // readable rows, date order
    std::vector<TWeightFileProblem> Problems;    // file order

    int StoredDays() const;
};

// Reads the file's text. `unit` is the weights' unit when the caller knows it (it wins over the
// header); Unknown takes it from the header, and a header without it is an Error. Days after
// today are problems. DayStored tells whether `dayTaken` holds for the day; without it, whether
// the logged-in user's open statistics store has a weigh-in that day.
TWeightFile ReadWeightFile(const QString& text, TWeightUnit unit = TWeightUnit::Unknown,
                           const std::function<bool(double day)>& dayTaken = {});

// What happens to a day of the file that already has a weigh-in: asked once for all of them.
enum class TStoredDay { Keep, Replace };

struct TWeightImportResult {
    int Added = 0;
    int Replaced = 0;
    int Kept = 0; // rows left out because their day was kept
};

struct TWeightData;
using TWeightDataList = std::vector<std::unique_ptr<TWeightData>>;

// Puts the file's rows into a list of weigh-ins (kept in date order). A replaced day keeps
// its restart flag.
TWeightImportResult MergeWeightFile(TWeightDataList& entries, const TWeightFile& file, TStoredDay storedDays);

// Replaces every weigh-in of the logged-in user by `entries` and recalculates the energy model
// once. The statistics files are committed one after another, so the whole list is first
// written as a note into the user folder and the note removed when everything is committed:
// a change interrupted part-way is completed by FinishInterruptedWeighInChange (at the next
// login). Throws the store's exceptions.
void StoreAllWeighIns(const TWeightDataList& entries);

// MergeWeightFile into the stored weigh-ins, then StoreAllWeighIns when anything was added or
// replaced.
TWeightImportResult ImportWeighIns(const TWeightFile& file, TStoredDay storedDays);

// Completes a change of the weigh-ins that was interrupted after its note was written; true
// when there was one. Needs the logged-in user with the statistics store open. A note that
// cannot be read (the interruption came while it was being written: nothing of the change was
// committed) is removed.
bool FinishInterruptedWeighInChange();

// The note's file name in the user folder.
extern const QString kWeighInChangeNoteName;
