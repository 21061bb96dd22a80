#pragma once

#include "nutrition/FoodData.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

// The food logs of the logged-in user: one "FoodLog" record per day, keyed by (12, the day),
// in "FDBC.DAT" for recent days and "FDBA.DAT" for the archive, both in the user's folder.

inline constexpr qint32 kFoodLogRecordID = 12;
// Opening the files moves logs this many days or more away from today (past or future) to
// the archive, once the first current log is kArchiveTriggerDays or more away.
inline constexpr int kArchiveAgeDays = 30;
inline constexpr int kArchiveTriggerDays = 60;

// Opens both files of the user (creating empty ones when missing) and moves old logs to the
// archive first when one is due. Throws EXMLIOError when a file cannot be opened or the move
// fails (nothing is lost then: a log is only dropped from the current file once the archive
// holds it).
void OpenFoodLogFiles(const QString& userFolder);
// Commits and closes both files. When a commit fails the error propagates and the files stay
// open with their changes pending.
void CloseFoodLogFiles();
bool AreFoodLogFilesOpen();

// The log of the day of Date (its time ignored) from the current file, else from the archive;
// null when neither holds one. Its meals are sorted by time of day. Throws EInvalidXMLFile,
// naming the day and the file, when the stored log is damaged.
std::unique_ptr<TDaysMeals> LoadFoodLog(double Date);

// Stores the day's intake in the energy model (StoreDayIntake): called with the log before it
// is written.
using TDayIntakeStore = std::function<void(TDaysMeals&)>;
// Cuts Log.ForDate to the whole day, hands the log to storeDayIntake, then writes it: into the
// file already holding the day, else into the current file when the day is less than
// kArchiveAgeDays away from today, else into the archive. Written at CloseFoodLogFiles.
void SaveFoodLog(TDaysMeals& Log, const TDayIntakeStore& storeDayIntake);

// The one-time upgrade of a user's logs (files open): every logged food lacking extended
// nutrients takes them (and fibre) from the database food of its name; a logged recipe has
// its ingredients looked up and its totals recomputed. Changed logs are written back into the
// file they came from. A log that cannot be read is left as it is; the days of such logs are
// returned.
std::vector<double> UpgradeFoodLogs();

// Every stored log of the user, oldest day first, read without changing or creating any file
// (no archive move, no recovery of an interrupted save). Throws EXMLIOError when a file is not
// a food log file or its records do not fit it, and EInvalidXMLFile, naming the day and the
// file, for a damaged log.
std::vector<std::unique_ptr<TDaysMeals>> ReadAllFoodLogs(const QString& userFolder);
