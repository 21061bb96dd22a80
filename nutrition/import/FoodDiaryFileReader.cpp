/*
 * Reads a food tracker's CSV export into a TFoodDiaryFile. It parses the records, takes the first
 * record as the header, recognises the format from it and hands all records to that format's
 * reader. A header of neither known format, or one that differs from the format asked for, sets
 * Error and nothing is read.
 */
#include "nutrition/import/FoodDiaryFileReader.h"

#include "nutrition/import/CronometerFoodFile.h"
#include "nutrition/import/MyFitnessPalFoodFile.h"

#include "shell/CsvRecords.h"

TFoodDiaryFile ReadFoodDiaryFile(const QString& text, TFoodDiaryFormat format)
{
    TFoodDiaryFile file;
    const TCsvRecords csv = ReadCsvRecords(text);
    if (csv.Records.empty()) {
        file.Error = QStringLiteral("The file is empty.");
        return file;
    }
    const QStringList& captions = csv.Records.front().Cells;
    // Cronometer is tested first, so a header that would pass both tests is read as Cronometer.
    const TFoodDiaryFormat recognised = IsCronometerHeader(captions)     ? TFoodDiaryFormat::Cronometer
                                        : IsMyFitnessPalHeader(captions) ? TFoodDiaryFormat::MyFitnessPal
                                                                         : TFoodDiaryFormat::Unknown;
    // With format Unknown any recognised header is accepted; otherwise the named format and the
    // recognised one must agree.
    if (recognised == TFoodDiaryFormat::Unknown || (format != TFoodDiaryFormat::Unknown && format != recognised)) {
        file.Error = QStringLiteral("The first line of the file is not that of a %1 export (its columns: %2).")
                         .arg(format == TFoodDiaryFormat::Unknown ? QStringLiteral("Cronometer or MyFitnessPal")
                                                                  : FoodDiaryFormatName(format),
                              captions.join(QStringLiteral(", ")));
        return file;
    }
    file.Format = recognised;
    if (recognised == TFoodDiaryFormat::Cronometer)
        ReadCronometerFile(csv, file);
    else
        ReadMyFitnessPalFile(csv, file);
    // Only when the reader set no Error of its own; a file whose rows all failed has Problems, so
    // it is not an error here.
    if (file.Error.isEmpty() && file.Rows.empty() && file.Problems.empty())
        file.Error = QStringLiteral("The file has no rows below its first line.");
    return file;
}
