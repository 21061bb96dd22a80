// Weigh-ins from other programs' CSV files: each file of the table is imported into a diary that
// already has one weigh-in, and the stored weigh-ins are compared after.
#include "EnergyFixture.h"

#include "energy/WeightImport.h"
#include "shell/CsvRecords.h"

#include <QFile>
#include <cmath>

namespace {

// Day numbers of dates in 2016, the year of every case's rows.
double Day(int month, int day) { return DayNumber::FromDate(QDate(2016, month, day)); }

// One expected weigh-in. A BodyFat of -1 means none was given.
struct Stored {
    double Day;
    double Weight;
    float BodyFat;
};

// One file of the table: its text is read with unit and imported with storedDay. It also holds the
// column headers ReadWeightFile should pick (empty when no body fat column is taken) and the diary
// expected afterwards.
struct ImportCase {
    const char* name;
    const char* text;
    TWeightUnit unit;
    TStoredDay storedDay;
    std::vector<Stored> expected;      // every weigh-in of the diary after the import
    std::vector<int> problemLines;     // lines listed as not read
    const char* dateColumn;
    const char* weightColumn;
    const char* fatColumn;
};

constexpr double kExistingDay = 42493; // 2016-05-03, already weighed: 85 kg, restart flag set

const ImportCase kCases[] = {
    {"scale app: Date, Weight (kg), fat mass in kg (not a percentage), ISO dates with times",
     "Date,Weight (kg),Fat mass (kg),Comments\r\n"
     "\"2016-05-01 07:12:03\",80.4,18.2,\"after run, tired\"\r\n"
     "\"2016-05-08 07:02:44\",79.9,17.9,\r\n",
     TWeightUnit::Unknown, TStoredDay::Keep,
     {{Day(5, 1), 80.4, -1}, {kExistingDay, 85, -1}, {Day(5, 8), 79.9, -1}}, {}, "Date", "Weight (kg)", ""},
    {"semicolons, comma decimals, dateTime / weight_kg / bodyfat, a day already weighed replaced",
     "dateTime;weight_kg;bodyfat\n"
     "2016-05-03T06:59:00Z;81,25;22,5\n"
     "2016-05-04T07:00:00Z;81,0;\n",
     TWeightUnit::Unknown, TStoredDay::Replace,
     {{kExistingDay, 81.25, 22.5f}, {Day(5, 4), 81.0, -1}}, {}, "dateTime", "weight_kg", "bodyfat"},
    {"the same file keeping the day already weighed",
     "dateTime;weight_kg;bodyfat\n"
     "2016-05-03T06:59:00Z;81,25;22,5\n"
     "2016-05-04T07:00:00Z;81,0;\n",
     TWeightUnit::Unknown, TStoredDay::Keep,
     {{kExistingDay, 85, -1}, {Day(5, 4), 81.0, -1}}, {}, "dateTime", "weight_kg", "bodyfat"},
    {"Time / Weight / Body Fat with the units in the cells (lbs, %)",
     "Time,Weight,Change,Body Fat\n"
     "\"2016-05-10 06:40\",\"176 lbs\",\"0.2 lbs\",22.1 %\n"
     "\"2016-05-11 06:40\",\"175.56 lbs\",\"-0.44 lbs\",\n",
     TWeightUnit::Unknown, TStoredDay::Keep,
     {{kExistingDay, 85, -1}, {Day(5, 10), 80, 22.1f}, {Day(5, 11), 79.8, -1}}, {}, "Time", "Weight", "Body Fat"},
    {"pounds given by the caller; a bad weight, a future day, a day twice, a weight out of range",
     "date,weight,fat\n"
     "2016-05-20,187,25\n"
     "2016-05-21,n/a,25\n"
     "2016-06-02,186,25\n"
     "2016-05-20,185,25\n"
     "2016-05-22,14,\n"
     "2016-05-23,186.45,70\n"
     "\n"
     "2016-05-24,186.34,\n",
     TWeightUnit::Pounds, TStoredDay::Keep,
     {{kExistingDay, 85, -1}, {Day(5, 20), 85, 25}, {Day(5, 24), 84.7, -1}}, {3, 4, 5, 6, 7}, "date", "weight",
     "fat"},
    {"tabs, Weight(lbs), dates with month names and a 12-hour time",
     "Date\tWeight(lbs)\n"
     "25 May 2016 7:30 AM\t198\n"
     "26 May\t197\n",
     TWeightUnit::Unknown, TStoredDay::Keep,
     {{kExistingDay, 85, -1}, {Day(5, 25), 90, -1}}, {3}, "Date", "Weight(lbs)", ""},
    {"a Date and a time column: the date column is read",
     "time,weight (kg),date\n"
     "07:30,70.5,2016-04-02\n",
     TWeightUnit::Unknown, TStoredDay::Keep,
     {{Day(4, 2), 70.5, -1}, {kExistingDay, 85, -1}}, {}, "date", "weight (kg)", ""},
};

// Starts with the weigh-in of kExistingDay, 85 kg with the restart flag, committed.
class WeightImportTest : public EnergyFixture {
protected:
    void SetUp() override
    {
        EnergyFixture::SetUp();
        WeighIn(kExistingDay, 85, -1, true);
        StatManager().CommitAll();
    }

    // Compares entries in order, so the stored list must come back sorted by day, as the expected
    // lists are. Body fat is a float, hence the looser tolerance.
    static void ExpectStored(const std::vector<Stored>& expected)
    {
        const TWeightDataList stored = CopyWeighIns();
        ASSERT_EQ(stored.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "weigh-in " << i);
            EXPECT_EQ(stored[i]->WeighInDate, expected[i].Day);
            EXPECT_NEAR(stored[i]->Weight, expected[i].Weight, 1e-9);
            EXPECT_NEAR(stored[i]->BodyFatPerc, expected[i].BodyFat, 1e-5);
        }
    }
};

TEST_F(WeightImportTest, TableOfFiles)
{
    for (const ImportCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same diary.
        ReplaceWeighIns([] {
            TWeightDataList list;
            list.push_back(std::make_unique<TWeightData>(TWeightData{85, -1, kExistingDay, true}));
            return list;
        }());
        const TWeightFile file = ReadWeightFile(QString::fromUtf8(c.text), c.unit);
        ASSERT_EQ(file.Error, QString());
        EXPECT_EQ(file.DateColumn, QString::fromUtf8(c.dateColumn));
        EXPECT_EQ(file.WeightColumn, QString::fromUtf8(c.weightColumn));
        EXPECT_EQ(file.FatColumn, QString::fromUtf8(c.fatColumn));
        std::vector<int> lines;
        for (const TWeightFileProblem& p : file.Problems) {
            lines.push_back(p.Line);
            EXPECT_FALSE(p.Reason.isEmpty());
        }
        EXPECT_EQ(lines, c.problemLines);
        // The import leaves nothing pending. Reopen then reads the weigh-ins back from the store.
        ImportWeighIns(file, c.storedDay);
        EXPECT_FALSE(StorePending());
        Reopen();
        ExpectStored(c.expected);
        // A replaced day keeps its restart flag.
        const TWeightDataList stored = CopyWeighIns();
        // In the replace case kExistingDay takes 81.25 kg, yet the flag set in SetUp stays.
        EXPECT_TRUE(FindWeighInEntry(stored, kExistingDay)->RestartCalorieEstimations);
    }
}

TEST_F(WeightImportTest, ProblemsNameTheRowAndWhy)
{
    const TWeightFile file = ReadWeightFile(QStringLiteral("date,weight,fat\n"
                                                           "2016-05-20,187,25\n"
                                                           "2016-05-21,n/a,25\n"
                                                           "2016-06-02,186,25\n"
                                                           "2016-05-20,185,25\n"
                                                           "2016-05-22,14,\n"
                                                           "2016-05-23,186.45,70\n"
                                                           "3/5,186,\n"),
                                            TWeightUnit::Pounds);
    ASSERT_EQ(file.Problems.size(), 6u);
    EXPECT_EQ(file.Problems[0].Text, QStringLiteral("2016-05-21,n/a,25"));
    EXPECT_EQ(file.Problems[0].Reason, QStringLiteral("\"n/a\" is not a weight"));
    EXPECT_EQ(file.Problems[1].Reason, QStringLiteral("2 Jun 2016 lies in the future"));
    EXPECT_EQ(file.Problems[2].Reason,
              QStringLiteral("a second weigh-in on 20 May 2016 (line 2 has the first); the diary keeps one a day"));
    // 14 / 2.2 is about 6.4 kg, below the range. The reason quotes the pounds as written.
    EXPECT_EQ(file.Problems[3].Reason, QStringLiteral("14 lb is not between 30 and 600 kg"));
    EXPECT_EQ(file.Problems[4].Reason, QStringLiteral("\"70\" is not a body fat between 1 and 60 %"));
    // A day and month with no year is refused rather than given a year.
    EXPECT_EQ(file.Problems[5].Reason, QStringLiteral("\"3/5\" is not a date with its year"));
}

TEST_F(WeightImportTest, FilesThatCannotBeImported)
{
    struct Refused {
        const char* text;
        const char* error;
    };
    // Each text must fail with an Error containing the phrase. The last text has a header and no
    // rows.
    const Refused cases[] = {
        {"", "The file is empty."},
        {"when,kg\n2016-05-01,80\n", "does not name a date column"},
        {"date,mass\n2016-05-01,80\n", "does not name a weight column"},
        {"date,weight\n2016-05-01,80\n", "does not say whether the weights are in kg or lb"},
        {"date,weight (kg)\n", "has no weigh-ins"},
    };
    for (const Refused& c : cases) {
        const TWeightFile file = ReadWeightFile(QString::fromUtf8(c.text));
        EXPECT_TRUE(file.Error.contains(QString::fromUtf8(c.error))) << c.text << " -> " << file.Error.toStdString();
    }
    // "day" is a date column; "kg" alone is not a weight caption.
    EXPECT_TRUE(ReadWeightFile(QStringLiteral("day,kg\n")).Error.contains(QLatin1String("weight")));
    // A unit given by the caller settles a plain "weight".
    EXPECT_EQ(ReadWeightFile(QStringLiteral("date,weight\n2016-05-01,80\n"), TWeightUnit::Kilograms).Error, QString());
}

TEST_F(WeightImportTest, FileBytesInUtf8OrUtf16)
{
    const QString text = QStringLiteral("Date;Weight (kg)\n2016-05-01;80,5\n");
    // UTF-16 little-endian built by hand: the bytes FF FE, then each QChar's low byte before its
    // high byte.
    QByteArray utf16le("\xFF\xFE", 2);
    for (const QChar c : text) {
        utf16le.append(char(c.unicode() & 0xFF));
        utf16le.append(char(c.unicode() >> 8));
    }
    // The UTF-8 byte order mark before the same text.
    const QByteArray utf8Bom = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    for (const QByteArray& bytes : {text.toUtf8(), utf8Bom, utf16le}) {
        // CsvFileText gives back the same text for all three, without a byte order mark, and the
        // row reads 80,5 as 80.5.
        EXPECT_EQ(CsvFileText(bytes), text);
        const TWeightFile file = ReadWeightFile(CsvFileText(bytes));
        ASSERT_EQ(file.Rows.size(), 1u);
        EXPECT_EQ(file.Rows[0].Weight, 80.5);
    }
}

TEST_F(WeightImportTest, DayAlreadyWeighedIsMarkedAndCounted)
{
    const TWeightFile file =
        ReadWeightFile(QStringLiteral("Date,Weight (kg)\n2016-05-03,80\n2016-05-04,80\n2016-05-05,79.5\n"));
    // 3 May is the day SetUp weighed.
    ASSERT_EQ(file.Rows.size(), 3u);
    EXPECT_EQ(file.StoredDays(), 1);
    EXPECT_TRUE(file.Rows[0].DayStored);
    const TWeightImportResult kept = ImportWeighIns(file, TStoredDay::Keep);
    EXPECT_EQ(kept.Added, 2);
    EXPECT_EQ(kept.Kept, 1);
    EXPECT_EQ(kept.Replaced, 0);
    // One recalculation ran over the new weigh-ins: the projection follows them.
    EXPECT_EQ(FindCalStat(Day(5, 5))->PW, 79.5);
    // The change note is gone once the import has finished.
    EXPECT_FALSE(QFile::exists(folder.filePath(kWeighInChangeNoteName)));
}

} // namespace
