// Reading other programs' CSV files: separators, quotes, line breaks inside cells and the line
// each record starts on.
#include "shell/CsvRecords.h"

#include <gtest/gtest.h>

namespace {

struct TRecordCase {
    const char* Text;
    QChar Separator;
    std::vector<std::pair<int, QStringList>> Records; // first line, cells
};

TEST(CsvRecords, RecordsCellsAndLines)
{
    const std::vector<TRecordCase> cases = {
        {"a,b\r\n1, 2 \r\n", u',', {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        {"\n\na;b\n1,5;\"x;y\"\n\n2;\n", u';', {{3, {"a", "b"}}, {4, {"1,5", "x;y"}}, {6, {"2", ""}}}},
        {"a\tb,c\n\"say \"\"hi\"\"\"\tz\n", u'\t', {{1, {"a", "b,c"}}, {2, {"say \"hi\"", "z"}}}},
        // A quoted line break stays in its cell; the next record starts two lines further.
        {"n,notes\n1,\"first\nsecond\"\n2,x",
         u',',
         {{1, {"n", "notes"}}, {2, {"1", "first\nsecond"}}, {4, {"2", "x"}}}},
        {"", u',', {}},
        // Quotes may stand inside a cell; quoted spaces are trimmed like any; a lone carriage
        // return ends a record; a separator at the end leaves an empty last cell.
        {"a,b\rab\"c,d\"e,\" q \"\r\n1,", u',', {{1, {"a", "b"}}, {2, {"abc,de", "q"}}, {3, {"1", ""}}}},
        // Cells that repeat the one above read as written.
        {"d,n\nx,1\nx,1\nx,\ny,1\n",
         u',',
         {{1, {"d", "n"}}, {2, {"x", "1"}}, {3, {"x", "1"}}, {4, {"x", ""}}, {5, {"y", "1"}}}},
    };
    for (const TRecordCase& c : cases) {
        SCOPED_TRACE(c.Text);
        const TCsvRecords csv = ReadCsvRecords(QString::fromUtf8(c.Text));
        EXPECT_EQ(csv.Separator, c.Separator);
        std::vector<std::pair<int, QStringList>> records;
        for (const TCsvRecord& r : csv.Records)
            records.emplace_back(r.Line, r.Cells);
        EXPECT_EQ(records, c.Records);
    }
    const TCsvRecords csv = ReadCsvRecords(QStringLiteral("a,b\n1,\"2\n3\"\n"));
    ASSERT_EQ(csv.Records.size(), 2u);
    EXPECT_EQ(csv.Records[1].Text, QStringLiteral("1,\"2\n3\""));
    EXPECT_EQ(csv.Records[1].Cell(5), QString());
}

TEST(CsvRecords, DecimalsWithEitherPoint)
{
    const struct {
        const char* Cell;
        bool Ok;
        std::optional<double> Value;
    } cases[] = {
        {"", true, std::nullopt},
        {"  ", true, std::nullopt},
        {" 72.5 ", true, 72.5},
        {"72,5", true, 72.5},
        {"+3", true, 3},
        {"5.", true, 5},
        {",25", true, 0.25},
        {"007", true, 7},
        {".", false, std::nullopt},
        {"+", false, std::nullopt},
        {"-1", false, std::nullopt},
        {"1.2.3", false, std::nullopt},
        {"1,5.0", false, std::nullopt},
        {"abc", false, std::nullopt},
        {"1e3", false, std::nullopt},
        {"1 000", false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Cell);
        bool ok = !c.Ok;
        EXPECT_EQ(ReadCsvDecimal(QString::fromUtf8(c.Cell), ok), c.Value);
        EXPECT_EQ(ok, c.Ok);
    }
}

TEST(CsvRecords, FileTextByItsByteOrderMark)
{
    const QString text = QStringLiteral("Date;Wäge\n");
    QByteArray utf16le("\xFF\xFE", 2);
    for (const QChar c : text) {
        utf16le.append(char(c.unicode() & 0xFF));
        utf16le.append(char(c.unicode() >> 8));
    }
    for (const QByteArray& bytes : {text.toUtf8(), QByteArray("\xEF\xBB\xBF") + text.toUtf8(), utf16le})
        EXPECT_EQ(CsvFileText(bytes), text);
}

} // namespace
