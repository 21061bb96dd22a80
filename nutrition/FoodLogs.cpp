/*
 * Keeps the user's food logs in two record files held in module-level pointers: a current file and
 * an archive. OpenFoodLogFiles opens both and CloseFoodLogFiles commits and closes them. Loading,
 * saving and upgrading reach the files through OpenedFile, so these calls throw until the files
 * are open. Loads try the current file first and then the archive. A save goes to whichever file
 * already holds the day, or else is placed by the day's distance from today. Opening may move old
 * logs to the archive, copying them there before deleting them from the current file.
 * ReadAllFoodLogs skips the open files and reads each file's directory and records straight from
 * disk.
 */
#include "FoodLogs.h"

#include "FoodLogArchive.h"
#include "FoodRecordFiles.h"
#include "FoodSort.h"
#include "FoodXML.h"
#include "NutrientLookup.h"

#include "shell/DateText.h"
#include "storage/DayNumber.h"
#include "storage/Exceptions.h"
#include "storage/XMLData.h"
#include "storage/XMLUtil.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

constexpr const char* kWhat = "food log";
// The upgrade drops the trees it has read from the file's cache this often.
constexpr int kUpgradeBatch = 64;

// Both pointers are null while the files are closed; AreFoodLogFilesOpen and OpenFoodLogFiles test
// only g_current.
std::unique_ptr<XMLDB> g_current;
std::unique_ptr<XMLDB> g_archive;

// Drops the fractional time of day, so a day value of 45123.75 becomes 45123.
double WholeDay(double date) { return std::trunc(date); }

// The distance is absolute, so future days count the same as past ones: day 100 against today 160
// gives 60.
double DaysAway(double day, double today) { return std::fabs(WholeDay(day) - today); }

QString LogLabel(double day) { return QStringLiteral("The food log of %1").arg(LongDateText(day)); }

// Entries pending deletion do not count as held.
bool Holds(const XMLDB& file, double day)
{
    const auto& entries = file.XMList();
    return std::any_of(entries.begin(), entries.end(), [day](const XMLHandle& e) {
        return e.hXMLID == kFoodLogRecordID && e.hXMLDate == day && e.hOperation != xmlToDel;
    });
}

// When no record exists, ReadFoodRecord never calls the lambda, so the result stays null. A
// damaged record throws with the day's label attached.
std::unique_ptr<TDaysMeals> ReadLog(XMLDB& file, double day)
{
    std::unique_ptr<TDaysMeals> log;
    ReadFoodRecord(file, kFoodLogRecordID, day, LogLabel(day),
                   [&](const XMLNode& node) { log = FoodLogFromXML(node); });
    if (log)
        SortMeals(log->Meals);
    return log;
}

// The logs to move once the first log far enough away is found: from it on, every log
// kArchiveAgeDays or more away, in file order (of a day stored twice, the copy that counts).
std::vector<TStoredRecord> LogsDueForArchive(const XMLDB& current, double today)
{
    const auto& entries = current.XMList();
    // Finds the first log, in file order, that is far enough away to trigger a move; logs before
    // it are never considered, however old they are.
    const auto first = std::find_if(entries.begin(), entries.end(), [today](const XMLHandle& e) {
        return e.hXMLID == kFoodLogRecordID && DaysAway(e.hXMLDate, today) >= kArchiveTriggerDays;
    });
    std::vector<TStoredRecord> due;
    std::set<double> days;
    // Walks backward from the end to `first` inclusive. The set keeps only the last copy of each
    // day in file order (of copies at positions 1 and 5, the one at 5). The reverse that follows
    // restores file order.
    for (auto it = entries.rbegin(); it != std::make_reverse_iterator(first); ++it) {
        if (it->hXMLID == kFoodLogRecordID && DaysAway(it->hXMLDate, today) >= kArchiveAgeDays &&
            days.insert(it->hXMLDate).second)
            due.push_back({it->hXMLID, it->hXMLDate, it->hFilePosition, it->hXMLSize});
    }
    std::reverse(due.begin(), due.end());
    return due;
}

// The archive first holds the logs, then the current file lets them go: an interruption in
// between leaves a log in both files, never in neither.
void ArchiveOldLogs(const QString& userFolder)
{
    const std::vector<TStoredRecord> due = LogsDueForArchive(*g_current, WholeDay(DayNumber::Today()));
    if (due.empty())
        return;
    const QString archiveFile = g_archive->FileName();
    // The archive is committed and closed before AppendToArchive works on it by name. Afterwards
    // both files are reopened so their handles see the rewritten contents.
    CloseFoodRecordFile(g_archive);
    AppendToArchive(archiveFile, g_current->FileName(), due);
    // These deletions run only after the append has returned, so a throwing append leaves the
    // current file untouched.
    for (const TStoredRecord& record : due)
        g_current->Delete(record.ID, record.Date);
    CloseFoodRecordFile(g_current);
    g_current = OpenFoodRecordFile(TRecordFileKind::FoodLogs, userFolder);
    g_archive = OpenFoodRecordFile(TRecordFileKind::FoodLogArchive, userFolder);
}

// ---- read-only access ---------------------------------------------------------------------

struct TLogSource {
    // Locates one log's record: its file, plus the byte position and size taken from the directory
    // entry.
    QString File;
    qint64 Position = 0;
    qint32 Size = 0;
};

// Adds the logs of a file that `logs` does not hold yet; within the file the last copy of a
// day counts, as it does for an open file.
void CollectLogs(const QString& fileName, const TRecordFileInfo& kind, std::map<double, TLogSource>& logs)
{
    // A missing file adds nothing, and nothing is created.
    if (!QFile::exists(fileName))
        return;
    const TRecordDirectory directory = ReadRecordDirectory(fileName);
    const QString shown = QDir::toNativeSeparators(fileName);
    if (directory.Magic != kXMLDBMagic || directory.SubSignature != kind.SubSignature)
        throw EXMLIOError(QStringLiteral("%1 is not a food log file.").arg(shown));
    if (directory.DamageOffset >= 0)
        throw EXMLIOError(
            QStringLiteral("%1 is damaged: the record at offset %2 does not fit the file.").arg(shown).arg(directory.DamageOffset));
    std::map<double, TLogSource> own;
    // Later entries overwrite earlier ones of the same day, so the last copy in the file wins.
    for (const XMLHandle& entry : directory.Entries) {
        if (entry.hXMLID == kFoodLogRecordID)
            own[entry.hXMLDate] = {fileName, entry.hFilePosition, entry.hXMLSize};
    }
    // map::merge moves only the keys that `logs` lacks. The current file is collected first, so
    // its copy of a day wins over the archive's.
    logs.merge(own); // days already collected keep their source
}

} // namespace

void OpenFoodLogFiles(const QString& userFolder)
{
    // A second call while the files are open throws before touching either file.
    if (g_current)
        throw EInternalError(QStringLiteral("The food log files are already open."));
    try {
        g_current = OpenFoodRecordFile(TRecordFileKind::FoodLogs, userFolder);
        g_archive = OpenFoodRecordFile(TRecordFileKind::FoodLogArchive, userFolder);
        ArchiveOldLogs(userFolder);
    } catch (...) {
        // Pending deletions of an unfinished move are dropped, not written.
        g_current.reset();
        g_archive.reset();
        throw;
    }
}

void CloseFoodLogFiles()
{
    // Both commits run before either close. A commit failure propagates with both files still
    // open.
    if (g_current)
        g_current->Commit();
    if (g_archive)
        g_archive->Commit();
    CloseFoodRecordFile(g_current);
    CloseFoodRecordFile(g_archive);
}

bool AreFoodLogFilesOpen() { return g_current != nullptr; }

std::unique_ptr<TDaysMeals> LoadFoodLog(double Date)
{
    // Both files must be open even when the current one holds the day.
    XMLDB& current = OpenedFile(g_current, kWhat);
    XMLDB& archive = OpenedFile(g_archive, kWhat);
    const double day = WholeDay(Date);
    if (auto log = ReadLog(current, day))
        return log;
    return ReadLog(archive, day);
}

void SaveFoodLog(TDaysMeals& Log, const TDayIntakeStore& storeDayIntake)
{
    XMLDB& current = OpenedFile(g_current, kWhat);
    XMLDB& archive = OpenedFile(g_archive, kWhat);
    // An empty std::function is refused before the log or any file changes.
    if (!storeDayIntake)
        throw EInternalError(QStringLiteral("A food log is saved without storing its intake."));
    Log.ForDate = WholeDay(Log.ForDate);
    // The intake store sees the log with its date already cut to the whole day, and before the
    // write.
    storeDayIntake(Log);
    const double day = Log.ForDate;
    // The archive is the default. The current file is chosen when it already holds the day, or
    // when neither file holds it and the day is under kArchiveAgeDays away. With today at 1000: a
    // new day 975 goes to current, a new day 960 to the archive, and a day 960 already in current
    // stays there.
    XMLDB* file = &archive;
    if (Holds(current, day))
        file = &current;
    else if (!Holds(archive, day) && DaysAway(day, WholeDay(DayNumber::Today())) < kArchiveAgeDays)
        file = &current;
    file->Save(FoodLogToXML(Log), kFoodLogRecordID, day, GetDataPassword());
}

std::vector<double> UpgradeFoodLogs()
{
    std::vector<double> unreadable;
    // The current file is upgraded first, then the archive, and each changed log is saved back
    // into the file it came from.
    for (XMLDB* file : {&OpenedFile(g_current, kWhat), &OpenedFile(g_archive, kWhat)}) {
        // Days are copied out first, so the loop does not walk XMList while saving into the same
        // file.
        std::vector<double> days;
        for (const XMLHandle& entry : file->XMList()) {
            if (entry.hXMLID == kFoodLogRecordID && entry.hOperation != xmlToDel)
                days.push_back(entry.hXMLDate);
        }
        int read = 0;
        for (const double day : days) {
            std::unique_ptr<TDaysMeals> log;
            try {
                // Only a damaged log is recorded and skipped; any other exception ends the
                // upgrade.
                log = ReadLog(*file, day);
            } catch (const EInvalidXMLFile&) {
                unreadable.push_back(day);
                continue;
            }
            // The counter rises only after a read that does not throw. Every 64th such read frees
            // the cached trees, and the FreeComitted after the loop frees the rest.
            if (++read % kUpgradeBatch == 0)
                file->FreeComitted();
            if (!log)
                continue;
            bool matched = false;
            for (const auto& meal : log->Meals) {
                for (const auto& food : meal->WFL)
                    matched = UpgradeFoodNutrients(*food, false) || matched;
            }
            if (matched)
                file->Save(FoodLogToXML(*log), kFoodLogRecordID, day, GetDataPassword());
        }
        file->FreeComitted();
    }
    return unreadable;
}

std::vector<std::unique_ptr<TDaysMeals>> ReadAllFoodLogs(const QString& userFolder)
{
    // The map is keyed by day, so the result comes out oldest first.
    std::map<double, TLogSource> sources;
    CollectLogs(FoodRecordFilePath(TRecordFileKind::FoodLogs, userFolder), RecordFile(TRecordFileKind::FoodLogs),
                sources);
    CollectLogs(FoodRecordFilePath(TRecordFileKind::FoodLogArchive, userFolder),
                RecordFile(TRecordFileKind::FoodLogArchive), sources);
    std::vector<std::unique_ptr<TDaysMeals>> logs;
    logs.reserve(sources.size());
    for (const auto& [day, source] : sources) {
        const QString shown = QDir::toNativeSeparators(source.File);
        try {
            const auto tree = LoadXMLFromFileAt(source.File, GetDataPassword(), source.Position, source.Size);
            // A null tree is turned into EInvalidXMLFile, so the catch below adds the day and the
            // file to the message.
            if (!tree)
                throw EInvalidXMLFile(QStringLiteral("its text does not parse"));
            auto log = FoodLogFromXML(*tree);
            SortMeals(log->Meals);
            logs.push_back(std::move(log));
        } catch (const EInvalidXMLFile& e) {
            throw EInvalidXMLFile(
                QStringLiteral("%1 in %2 is damaged and cannot be read (%3).").arg(LogLabel(day), shown, e.Message()));
        }
    }
    return logs;
}
