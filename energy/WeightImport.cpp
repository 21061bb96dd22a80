/*
 * Reads weigh-ins from a CSV export, merges them into a list of weigh-ins, and stores the whole
 * list through a change note so that an interrupted store can be finished later. ReadWeightFile
 * picks the date, weight and fat columns from the header captions and settles one unit for the
 * file. It then checks each line and turns it into either a row or a problem. MergeWeightFile puts
 * those rows into a list; both ImportWeighIns and the weigh-in log use it. StoreAllWeighIns writes
 * the note, then Store replaces the stored weigh-ins, recalculates and removes the note;
 * FinishInterruptedWeighInChange rebuilds the list from a leftover note and runs the same Store.
 */
#include "energy/WeightImport.h"

#include "energy/EnergyRecalc.h"
#include "energy/EnergyRecords.h"
#include "energy/WeightStat.h"
#include "shell/CsvRecords.h"
#include "shell/DateText.h"
#include "shell/UsersData.h"
#include "storage/ChangeNote.h"
#include "storage/DayNumber.h"
#include "storage/Exceptions.h"
#include "storage/XMLData.h"
#include "storage/XMLUtil.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>

const QString kWeighInChangeNoteName = QStringLiteral("WCHANGE.DAT");

namespace {

// The limits of the weight log's own fields.
constexpr double kMinWeightKg = 30;
constexpr double kMaxWeightKg = 600;
constexpr double kMinBodyFat = 1;
constexpr double kMaxBodyFat = 60;
constexpr double kPoundsPerKg = 2.2;

// A caption reduced to lower-case words: "Weight (kg)" -> "weight kg", "body_fat" -> "body fat".
QString Words(const QString& caption)
{
    // Example: "Fat (%)" becomes "fat (%)", the brackets and spaces become single spaces, and
    // simplified trims the result to "fat %". The percent sign is kept because the fat pattern
    // needs it.
    QString text = caption.toLower();
    text.replace(QRegularExpression(QStringLiteral("[^a-z0-9%]+")), QStringLiteral(" "));
    return text.simplified();
}

enum class TColumn { Other, Date, DateTime, Time, Weight, Fat };

// The unit is written only for weight captions that name a unit; otherwise the caller's value is
// left as it was.
TColumn ColumnOf(const QString& caption, TWeightUnit& unit)
{
    const QString words = Words(caption);
    static const QStringList dates = {QStringLiteral("date"), QStringLiteral("day"), QStringLiteral("measurement date"),
                                      QStringLiteral("weigh in date")};
    static const QStringList dateTimes = {QStringLiteral("datetime"), QStringLiteral("date time"),
                                          QStringLiteral("timestamp"), QStringLiteral("date and time")};
    // Captions are compared as whole words after Words, so "Date" and "Weigh-in date" match, and
    // "dateTime" matches as "datetime".
    if (dates.contains(words))
        return TColumn::Date;
    if (dateTimes.contains(words))
        return TColumn::DateTime;
    if (words == QStringLiteral("time"))
        return TColumn::Time;
    static const QRegularExpression weight(
        QStringLiteral("^(body ?weight|weight)( (kg|kgs|lb|lbs|pounds|kilograms))?$"));
    const QRegularExpressionMatch m = weight.match(words);
    if (m.hasMatch()) {
        // Group 3 is the unit word. "kg", "kgs" and "kilograms" start with k; "lb", "lbs" and
        // "pounds" give Pounds. For example, "weight_lbs" reads as "weight lbs" and gives Pounds.
        const QString u = m.captured(3);
        if (u.startsWith(u'k'))
            unit = TWeightUnit::Kilograms;
        else if (!u.isEmpty())
            unit = TWeightUnit::Pounds;
        return TColumn::Weight;
    }
    // "bodyfat", "body fat", "Fat (%)" and "fat percent" all match; "fat mass" does not.
    static const QRegularExpression fat(QStringLiteral("^(body ?fat|fat)( %| percent| percentage| ratio)?$"));
    if (fat.match(words).hasMatch())
        return TColumn::Fat;
    return TColumn::Other;
}

// A decimal number written with "." or ","; false for anything else (thousands separators
// included: a weight never needs them).
bool ReadDecimal(QString text, double& value)
{
    text = text.trimmed();
    // A text with both separators, such as "1.234,5", is refused rather than guessed.
    if (text.contains(u'.') && text.contains(u','))
        return false;
    text.replace(u',', u'.');
    // Accepts forms like "80", "80.", ".5" and "-3". Exponents, inner spaces and text after the
    // number fail here.
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+([.][0-9]*)?|[.][0-9]+)$"));
    if (!number.match(text).hasMatch())
        return false;
    bool ok = false;
    value = text.toDouble(&ok);
    return ok && std::isfinite(value);
}

// An ISO date (with or without a time after it), or a date of the system's order with its
// year written; 0 when the text is neither.
double ReadDay(const QString& cell)
{
    // Example: "2024-01-15T07:30" gives 2024, 1 and 15. An impossible date such as 2024-02-30
    // makes QDate invalid and yields 0, which callers treat as "no date".
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})([T ].*)?$"));
    const QRegularExpressionMatch m = iso.match(cell);
    if (m.hasMatch()) {
        const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        return date.isValid() ? DayNumber::FromDate(date) : 0;
    }
    // A time after the date ("15/01/2024 07:30", "15.01.2024, 7:30 AM") is dropped.
    static const QRegularExpression withTime(
        QStringLiteral("^(.*?\\d)[ ,T]+\\d{1,2}:\\d{2}(:\\d{2}(\\.\\d+)?)?( ?[AaPp][Mm])?$"));
    QString date = cell;
    if (const QRegularExpressionMatch t = withTime.match(cell); t.hasMatch())
        date = t.captured(1);
    // The year must be there: ParseDateText would complete a missing one from today.
    const QStringList parts = date.split(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return 0;
    try {
        // Any parse failure caught here also gives 0, the same result as a date without its year.
        return ParseDateText(date, SystemDateOrder());
    } catch (const EBrelvaneError&) {
        return 0;
    }
}

// A weight cell: a number, maybe followed by its unit ("80,5", "177.4 lbs").
bool ReadWeightCell(const QString& cell, double& value, TWeightUnit& unit)
{
    // Example: "177.4 lbs" leaves "177.4" with Pounds. "80,5" has no suffix, so the unit stays
    // Unknown and the file's unit applies.
    static const QRegularExpression withUnit(QStringLiteral("^(.*?)\\s*(kg|kgs|lb|lbs)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    unit = TWeightUnit::Unknown;
    QString number = cell.trimmed();
    if (const QRegularExpressionMatch m = withUnit.match(number); m.hasMatch()) {
        number = m.captured(1);
        unit = m.captured(2).startsWith(u'k', Qt::CaseInsensitive) ? TWeightUnit::Kilograms : TWeightUnit::Pounds;
    }
    return ReadDecimal(number, value);
}

// Used only in problem messages, where rowUnit is already Kilograms or Pounds because the file's
// unit was settled before any row is read.
QString UnitName(TWeightUnit unit) { return unit == TWeightUnit::Pounds ? QStringLiteral("lb") : QStringLiteral("kg"); }

} // namespace

int TWeightFile::StoredDays() const
{
    // These are the rows that the Keep or Replace choice affects.
    return int(std::count_if(Rows.begin(), Rows.end(), [](const TWeightFileRow& row) { return row.DayStored; }));
}

TWeightFile ReadWeightFile(const QString& text, TWeightUnit unit, const std::function<bool(double day)>& dayTaken)
{
    TWeightFile file;
    const TCsvRecords csv = ReadCsvRecords(text);
    if (csv.Records.empty()) {
        file.Error = QStringLiteral("The file is empty.");
        return file;
    }
    const QStringList& captions = csv.Records.front().Cells;

    int dateColumn = -1, weightColumn = -1, fatColumn = -1;
    // A column becomes the date column only when it outranks the current one. For captions "time,
    // date", the date column at index 1 wins. Among equal ranks the first column stays, and
    // because of the else-if chain a date-like column is never taken as the weight column.
    int dateRank = 0; // a "date" column wins over "dateTime", which wins over "time"
    TWeightUnit headerUnit = TWeightUnit::Unknown;
    for (int i = 0; i < captions.size(); ++i) {
        TWeightUnit captionUnit = TWeightUnit::Unknown;
        const TColumn column = ColumnOf(captions[i], captionUnit);
        const int rank = column == TColumn::Date       ? 3
                         : column == TColumn::DateTime ? 2
                         : column == TColumn::Time     ? 1
                                                       : 0;
        if (rank > dateRank) {
            dateRank = rank;
            dateColumn = i;
        } else if (column == TColumn::Weight && weightColumn < 0) {
            weightColumn = i;
            headerUnit = captionUnit;
        } else if (column == TColumn::Fat && fatColumn < 0) {
            fatColumn = i;
        }
    }
    if (dateColumn < 0 || weightColumn < 0) {
        file.Error = QStringLiteral("The first line of the file does not name a %1 column (its columns: %2).")
                         .arg(dateColumn < 0 ? QStringLiteral("date") : QStringLiteral("weight"),
                              captions.join(QStringLiteral(", ")));
        return file;
    }
    file.DateColumn = captions[dateColumn];
    file.WeightColumn = captions[weightColumn];
    if (fatColumn >= 0)
        file.FatColumn = captions[fatColumn];
    // The unit is settled in this order: the caller's unit, then the header's unit, then a unit
    // written in the weight cells.
    file.Unit = unit != TWeightUnit::Unknown ? unit : headerUnit;
    if (file.Unit == TWeightUnit::Unknown) {
        // Some programs write the unit into every weight cell instead of the header.
        for (std::size_t i = 1; i < csv.Records.size() && file.Unit == TWeightUnit::Unknown; ++i) {
            double value = 0;
            TWeightUnit cellUnit = TWeightUnit::Unknown;
            if (ReadWeightCell(csv.Records[i].Cell(weightColumn), value, cellUnit))
                file.Unit = cellUnit;
        }
    }
    if (file.Unit == TWeightUnit::Unknown) {
        file.Error = QStringLiteral("The column \"%1\" does not say whether the weights are in kg or lb: choose the "
                                    "unit.")
                         .arg(file.WeightColumn);
        return file;
    }
    // Today is read once, so every row is compared against the same day.
    const double today = DayNumber::Today();

    // Only accepted rows are entered here, so a rejected first line of a day does not block a
    // later valid line of that day.
    std::map<double, int> firstLineOfDay;
    for (std::size_t i = 1; i < csv.Records.size(); ++i) {
        const TCsvRecord& record = csv.Records[i];
        const auto problem = [&](const QString& reason) {
            file.Problems.push_back({record.Line, record.Text, reason});
        };
        const auto cell = [&](int column) { return record.Cell(column); };
        // The checks run in this order: date, future, weight, range, fat, duplicate. Each failure
        // records one problem and skips the row, so a line never gets more than one problem.
        const double day = ReadDay(cell(dateColumn));
        if (day == 0) {
            problem(QStringLiteral("\"%1\" is not a date with its year").arg(cell(dateColumn)));
            continue;
        }
        if (day > today) {
            problem(QStringLiteral("%1 lies in the future").arg(ShortDateText(day)));
            continue;
        }
        double weight = 0;
        TWeightUnit cellUnit = TWeightUnit::Unknown;
        if (!ReadWeightCell(cell(weightColumn), weight, cellUnit)) {
            problem(QStringLiteral("\"%1\" is not a weight").arg(cell(weightColumn)));
            continue;
        }
        // A unit written in the cell is the cell's own.
        const TWeightUnit rowUnit = cellUnit != TWeightUnit::Unknown ? cellUnit : file.Unit;
        // Example: 177.4 lb / 2.2 gives about 80.6 kg. The 30 and 600 kg bounds are themselves
        // accepted.
        const double kg = rowUnit == TWeightUnit::Pounds ? weight / kPoundsPerKg : weight;
        if (kg < kMinWeightKg || kg > kMaxWeightKg) {
            // The weight appears as written and in its own unit: "50 lb is not between 30 and 600
            // kg", since 50 / 2.2 is about 22.7 kg.
            problem(QStringLiteral("%1 %2 is not between %3 and %4 kg")
                        .arg(QString::number(weight), UnitName(rowUnit))
                        .arg(kMinWeightKg)
                        .arg(kMaxWeightKg));
            continue;
        }
        float bodyFat = -1;
        // An empty fat cell leaves -1 (not reported); "25%" loses its sign and reads as 25.
        if (fatColumn >= 0 && !cell(fatColumn).isEmpty()) {
            double fat = 0;
            QString fatText = cell(fatColumn);
            if (fatText.endsWith(u'%'))
                fatText.chop(1);
            if (!ReadDecimal(fatText, fat) || fat < kMinBodyFat || fat > kMaxBodyFat) {
                problem(QStringLiteral("\"%1\" is not a body fat between %2 and %3 %")
                            .arg(cell(fatColumn))
                            .arg(kMinBodyFat)
                            .arg(kMaxBodyFat));
                continue;
            }
            bodyFat = float(fat);
        }
        // The duplicate check comes after all other checks, so the first valid line of a day is
        // kept and later valid lines are reported against it.
        if (const auto first = firstLineOfDay.find(day); first != firstLineOfDay.end()) {
            problem(QStringLiteral("a second weigh-in on %1 (line %2 has the first); the diary keeps one a day")
                        .arg(ShortDateText(day))
                        .arg(first->second));
            continue;
        }
        firstLineOfDay.emplace(day, record.Line);
        TWeightFileRow row;
        row.Line = record.Line;
        row.Day = day;
        row.Weight = kg;
        row.BodyFat = bodyFat;
        // A given dayTaken takes precedence; without it the open store is searched for a weigh-in
        // that day.
        row.DayStored = dayTaken ? dayTaken(day) : FindWeighIn(day) != nullptr;
        file.Rows.push_back(row);
    }
    // Problems stay in file order; only the rows are sorted by day.
    std::stable_sort(file.Rows.begin(), file.Rows.end(),
                     [](const TWeightFileRow& a, const TWeightFileRow& b) { return a.Day < b.Day; });
    // This error arises only when no line after the header produced either a row or a problem.
    if (file.Rows.empty() && file.Problems.empty())
        file.Error = QStringLiteral("The file has no weigh-ins below its first line.");
    return file;
}

namespace {

TChangeNote Note()
{
    const QString& folder = EnergyUser().UDir;
    // Never a note in the working folder: without its user folder the change is not made.
    if (folder.isEmpty())
        throw EInternalError(QStringLiteral("Weigh-ins: the logged-in user has no folder"));
    // The note lives in the user folder, so each user has their own note and recovery at login
    // finds the right one.
    return TChangeNote(QDir(folder).filePath(kWeighInChangeNoteName));
}

void Store(const TWeightDataList& all)
{
    // The note is removed last, so an exception from the replacement or from the recalculation
    // leaves it in place for FinishInterruptedWeighInChange.
    ReplaceWeighIns(all);
    RecalculateEnergyEstimates();
    Note().Remove();
}

} // namespace

TWeightImportResult MergeWeightFile(TWeightDataList& entries, const TWeightFile& file, TStoredDay storedDays)
{
    TWeightImportResult result;
    for (const TWeightFileRow& row : file.Rows) {
        TWeightData* entry = FindWeighInEntry(entries, row.Day);
        // With Keep, an existing day is counted and left alone. With Replace, only its weight and
        // body fat are overwritten; its date and restart flag stay.
        if (entry && storedDays == TStoredDay::Keep) {
            ++result.Kept;
            continue;
        }
        // The conditional picks which counter to increment: Replaced for an existing entry, Added
        // otherwise.
        ++(entry ? result.Replaced : result.Added);
        if (!entry) {
            entries.push_back(std::make_unique<TWeightData>());
            entry = entries.back().get();
            entry->WeighInDate = row.Day;
        }
        entry->Weight = row.Weight;
        entry->BodyFatPerc = row.BodyFat;
    }
    // Sorting once after all appends restores day order for the whole list.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a->WeighInDate < b->WeighInDate; });
    return result;
}

void StoreAllWeighIns(const TWeightDataList& entries)
{
    // The attribute names D, W, BFP and RCE must match those read back by
    // FinishInterruptedWeighInChange.
    XMLNode note(QStringLiteral("WeighIns"));
    for (const auto& entry : entries) {
        XMLNode* item = note.AddNode(QStringLiteral("W"));
        item->AddAttrF(QStringLiteral("D"), entry->WeighInDate);
        item->AddAttrF(QStringLiteral("W"), entry->Weight);
        item->AddAttrF(QStringLiteral("BFP"), entry->BodyFatPerc);
        item->AddAttrB(QStringLiteral("RCE"), entry->RestartCalorieEstimations);
    }
    // The statistics files are committed one after another; the note makes them one change.
    Note().Write(note);
    // The note is complete before any store file is touched, so an interruption leaves either
    // nothing changed or a full list to finish from.
    Store(entries);
}

TWeightImportResult ImportWeighIns(const TWeightFile& file, TStoredDay storedDays)
{
    // Works on a copy, so when every row was kept nothing is written and the store is untouched.
    TWeightDataList all = CopyWeighIns();
    const TWeightImportResult result = MergeWeightFile(all, file, storedDays);
    if (result.Added + result.Replaced > 0)
        StoreAllWeighIns(all);
    return result;
}

bool FinishInterruptedWeighInChange()
{
    const TChangeNote changeNote = Note();
    const std::unique_ptr<XMLNode> note = changeNote.Interrupted();
    if (!note)
        return false;
    // A note without W elements is removed and reported as no change to finish.
    if (note->Children.empty()) {
        changeNote.Remove();
        return false;
    }
    TWeightDataList entries;
    for (const auto& item : note->Children) {
        auto entry = std::make_unique<TWeightData>();
        // The date is truncated as Log does, so every restored entry is a whole day.
        entry->WeighInDate = std::trunc(item->GetAttrF(u"D"));
        entry->Weight = item->GetAttrF(u"W");
        entry->BodyFatPerc = float(item->GetAttrF(u"BFP"));
        entry->RestartCalorieEstimations = item->GetAttrB(u"RCE");
        entries.push_back(std::move(entry));
    }
    Store(entries);
    return true;
}
