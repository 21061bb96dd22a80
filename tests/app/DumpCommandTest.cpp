// brelvane-data dump on record databases: the directory, each record's tree, the passwords
// the file's kind calls for, and damaged files.
#include "DataToolRun.h"
#include "storage/DayNumber.h"
#include "storage/XMLData.h"
#include "storage/XMLDatabase.h"
#include "storage/XMLUtil.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

ToolRun Dump(const QStringList& args) { return RunDataTool(QStringLiteral("dump"), args); }

// Builds a leaf node named S that carries a text value; dump prints it as a "| value" line
// indented under the node's name.
std::unique_ptr<XMLNode> Text(const QString& value)
{
    auto node = std::make_unique<XMLNode>(QStringLiteral("S"));
    node->Value = value;
    return node;
}

class DumpCommandTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(DumpCommandTest, PrintsTheDirectoryAndEveryRecordsTree)
{
    const QString file = Path(QStringLiteral("PS12016.dat"));
    {
        // The file name fits the PS*.dat pattern that the dump's first line reports for this
        // sub-signature.
        XMLDB db(file, 666);
        auto tree = std::make_unique<XMLNode>(QStringLiteral("TS"));
        tree->AddAttr(QStringLiteral("V"), QStringLiteral("72.5"));
        tree->AddNode(QStringLiteral("SECE"));
        db.Save(std::move(tree), 112, DayNumber::FromDate(QDate(2016, 2, 1)), GetDataPassword());
        // This record sits half a day past the start of its day. Dump shows the fraction as
        // 12:00:00 next to the raw day number 42402.5, while record 112, on a whole day, shows its
        // date alone.
        db.Save(Text(QStringLiteral("noon")), 111, DayNumber::FromDate(QDate(2016, 2, 2)) + 0.5, GetDataPassword());
        db.Commit();
    }
    const ToolRun run = Dump({file});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Records are listed in the order they were saved, 112 before 111, not sorted by number. The
    // sizes and the second offset depend on the stored bytes, so they are read back from the
    // committed directory through a fresh XMLDB. The first record's data is expected at offset 24.
    EXPECT_EQ(run.out, file + QStringLiteral(": record database, sub-signature 666 (PS*.dat), 2 records\n"
                                             "record 112  2016-02-01 (42401)  ") +
                           QString::number(XMLDB(file, 666).XMList()[0].hXMLSize) +
                           QStringLiteral(" bytes at 24\n"
                                          "  TS V=\"72.5\"\n"
                                          "    SECE\n"
                                          "record 111  2016-02-02 12:00:00 (42402.5)  ") +
                           QString::number(XMLDB(file, 666).XMList()[1].hXMLSize) + QStringLiteral(" bytes at ") +
                           QString::number(XMLDB(file, 666).XMList()[1].hFilePosition) +
                           QStringLiteral("\n  S\n    | noon\n"));
}

TEST_F(DumpCommandTest, PasswordsFollowTheFileOrTheOptions)
{
    // Strings use their own number as the password, and the strings file is known as such;
    // a file of no known kind needs to be told.
    const QString strings = Path(QStringLiteral("rs.dat"));
    const QString numbered = Path(QStringLiteral("numbered.bin"));
    const QString secret = Path(QStringLiteral("secret.dat"));
    // Both files hold the same records, each saved with its own number as its password. The
    // strings file, rs.dat with sub-signature 654, is read that way with no option. numbered.bin
    // has no known kind, so it fails until --id-password is given.
    for (const auto& [file, sub] : {std::pair{strings, 654}, std::pair{numbered, 999}}) {
        XMLDB db(file, sub);
        for (int n : {10, 11})
            db.Save(Text(QStringLiteral("string %1").arg(n)), n, n, QString::number(n));
        db.Commit();
    }
    {
        XMLDB db(secret, 834763);
        db.Save(Text(QStringLiteral("menu")), 10, 0, QStringLiteral("s3cret"));
        db.Commit();
    }
    struct Case {
        QStringList args;
        int exitCode;
        const char* expected;
    } cases[] = {
        {{strings}, 0, "| string 11"},
        {{numbered}, 1, "(cannot be read: the record is damaged or uses another password)"},
        {{numbered, QStringLiteral("--id-password")}, 0, "| string 11"},
        {{secret}, 1, "(cannot be read"},
        {{secret, QStringLiteral("--password"), QStringLiteral("s3cret")}, 0, "| menu"},
    };
    // A record that cannot be read is reported in the dump on standard output and the dump goes
    // on, but the exit code becomes 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const ToolRun run = Dump(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.expected))) << run.out.toStdString();
    }
    // Giving --id-password and --password together is a wrong command line, which exits with code
    // 2.
    EXPECT_EQ(Dump({numbered, QStringLiteral("--id-password"), QStringLiteral("--password"), QStringLiteral("x")}).exitCode,
              2);
}

TEST_F(DumpCommandTest, DamagedDirectoryShowsWhatFitsAndWhereItBreaks)
{
    const QString file = Path(QStringLiteral("FDBC.DAT"));
    {
        XMLDB db(file, 394857);
        db.Save(Text(QStringLiteral("first")), 12, 42000, GetDataPassword());
        db.Save(Text(QStringLiteral("second")), 12, 42001, GetDataPassword());
        db.Commit();
    }
    // The error is expected to name the offset of the second record's header, which starts
    // kXMLDBRecordHeaderSize bytes before that record's data. Cutting 4 bytes off the end leaves
    // this last record short.
    const qint64 second = XMLDB(file, 394857).XMList()[1].hFilePosition - kXMLDBRecordHeaderSize;
    QFile f(file);
    ASSERT_TRUE(f.resize(f.size() - 4));
    const ToolRun run = Dump({file});
    EXPECT_EQ(run.exitCode, 1);
    // Records before the break are still printed; only the one that does not fit is left out.
    EXPECT_TRUE(run.out.contains(QStringLiteral("| first")));
    EXPECT_FALSE(run.out.contains(QStringLiteral("| second")));
    EXPECT_TRUE(run.err.contains(QStringLiteral("is damaged: the record at offset %1 does not fit").arg(second)))
        << run.err.toStdString();
}

TEST_F(DumpCommandTest, WholeScrambledFilesStillPrintAsATree)
{
    const QString file = Path(QStringLiteral("CI.DAT"));
    // SaveXMLToFile writes a single scrambled tree as the whole file, with no record directory, so
    // dump prints only the tree.
    SaveXMLToFile(*Text(QStringLiteral("settings")), file, GetDataPassword());
    const ToolRun run = Dump({file});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, QStringLiteral("S\n  | settings\n"));
}

} // namespace
