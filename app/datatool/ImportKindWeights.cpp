// brelvane-data import --kind weights: weigh-ins from another program's CSV export, as the
// weight log's "Import from file..." takes them. Rows that cannot be read are listed and left
// out; days that already have a weigh-in are kept or replaced only as --existing says.
#include "Command.h"
#include "ImportKinds.h"

#include "energy/WeightImport.h"
#include "shell/DateText.h"

#include <algorithm>

int ImportWeights(const QString& path, const QString& text, const TWeightsImportOptions& options, QTextStream& out,
                  QTextStream& err)
{
    if (FinishInterruptedWeighInChange())
        out << "A change of the weigh-ins that had been interrupted was completed first.\n";
    const TWeightUnit unit = options.Unit.isNull()                 ? TWeightUnit::Unknown
                             : options.Unit == QLatin1String("kg") ? TWeightUnit::Kilograms
                                                                   : TWeightUnit::Pounds;
    const TWeightFile file = ReadWeightFile(text, unit);
    if (!file.Error.isEmpty()) {
        err << "brelvane-data import: " << path << ": " << file.Error << '\n';
        return file.Error.contains(QLatin1String("kg or lb")) ? kExitUsage : kExitFailed;
    }
    if (file.Rows.empty()) {
        err << "brelvane-data import: " << path << ": no row could be read:\n";
        ListProblems(file, err);
        return kExitFailed;
    }
    if (const int stored = file.StoredDays(); stored > 0 && options.Existing.isNull()) {
        const auto first = std::find_if(file.Rows.begin(), file.Rows.end(), [](const auto& r) { return r.DayStored; });
        err << "brelvane-data import: " << stored
            << " day(s) of the file already have a weigh-in (the first: " << ShortDateText(first->Day)
            << "); give --existing keep or --existing replace. Nothing was imported.\n";
        return kExitFailed;
    }
    const TWeightImportResult result =
        ImportWeighIns(file, options.Existing == QLatin1String("replace") ? TStoredDay::Replace : TStoredDay::Keep);
    out << path << ": " << result.Added << " weigh-ins added, " << result.Replaced << " replaced, " << result.Kept
        << " kept as they were";
    if (file.Problems.empty()) {
        out << ".\n";
    } else {
        out << "; " << file.Problems.size() << " row(s) not read:\n";
        ListProblems(file, out);
    }
    return kExitDone;
}
