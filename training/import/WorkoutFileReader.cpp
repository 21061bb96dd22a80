/*
 * Turns a CSV export's text into a TWorkoutFile. The header row picks the format, a format the
 * caller named must agree with it, and the matching reader fills in the workouts and problems. Any
 * failure before reading is reported in Error, with nothing read.
 */
#include "training/import/WorkoutFileReader.h"

#include "training/import/FitNotesWorkoutFile.h"
#include "training/import/HevyWorkoutFile.h"
#include "training/import/StrongWorkoutFile.h"

#include "shell/CsvRecords.h"

TWorkoutFile ReadWorkoutFile(const QString& text, TWorkoutFormat format, std::optional<TWeightType> unit)
{
    TWorkoutFile file;
    const TCsvRecords csv = ReadCsvRecords(text);
    if (csv.Records.empty()) {
        file.Error = QStringLiteral("The file is empty.");
        return file;
    }
    const QStringList& captions = csv.Records.front().Cells;
    // The header tests are tried in this order, and the first one that passes decides the format.
    const TWorkoutFormat recognised = IsStrongHeader(captions)     ? TWorkoutFormat::Strong
                                      : IsHevyHeader(captions)     ? TWorkoutFormat::Hevy
                                      : IsFitNotesHeader(captions) ? TWorkoutFormat::FitNotes
                                                                   : TWorkoutFormat::Unknown;
    // The error lists the file's captions so the user can see which header was found.
    if (recognised == TWorkoutFormat::Unknown || (format != TWorkoutFormat::Unknown && format != recognised)) {
        file.Error = QStringLiteral("The first line of the file is not that of a %1 export (its columns: %2).")
                         .arg(format == TWorkoutFormat::Unknown ? QStringLiteral("Strong, Hevy or FitNotes")
                                                                : WorkoutFormatName(format),
                              captions.join(QStringLiteral(", ")));
        return file;
    }
    file.Format = recognised;
    switch (recognised) {
    case TWorkoutFormat::Strong: ReadStrongFile(csv, unit, file); break;
    case TWorkoutFormat::Hevy: ReadHevyFile(csv, file); break;
    case TWorkoutFormat::FitNotes: ReadFitNotesFile(csv, file); break;
    case TWorkoutFormat::Unknown: break;
    }
    // A file with a header but no rows gets an Error; a file whose rows all failed keeps an empty
    // Error and reports its Problems.
    if (file.Error.isEmpty() && file.Workouts.empty() && file.Problems.empty())
        file.Error = QStringLiteral("The file has no sets below its first line.");
    return file;
}
