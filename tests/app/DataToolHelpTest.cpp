// brelvane-data's help: -h or --help anywhere on a line, "help" with or without a command name,
// and the exit codes the list documents.
#include "DataToolRun.h"

#include <QFile>
#include <QProcess>

namespace {

// An empty line has no command to hand to RunDataTool, so the tool is started here with no
// arguments at all. The 60-second wait fails the test on a hang, but the exit code and whatever
// output arrived are still returned.
ToolRun RunLine(const QStringList& line)
{
    if (!line.isEmpty())
        return RunDataTool(line.first(), line.mid(1));
    QProcess tool;
    tool.start(QStringLiteral(BRELVANE_DATA_TOOL), {});
    EXPECT_TRUE(tool.waitForFinished(60000));
    return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
            QString::fromUtf8(tool.readAllStandardError())};
}

} // namespace

TEST(DataToolHelpTest, AskingForACommandsHelpAnywhereOnTheLinePrintsItsUsage)
{
    const struct {
        QStringList line;
        const char* usage;
    } cases[] = {
        {{"export", "--user", "Ann", "-h"}, "usage: brelvane-data export (--user NAME | --folder DIR) [--password P]"},
        {{"export", "--help", "--kind", "nonsense"}, "usage: brelvane-data export"},
        {{"-h", "export"}, "usage: brelvane-data export"},
        {{"help", "export"}, "usage: brelvane-data export"},
        {{"status", "--user", "Ann", "--help"}, "usage: brelvane-data status (--user NAME | --folder DIR) [--date YYYY-MM-DD] [--password P]"},
        {{"dump", "-h"}, "usage: brelvane-data dump"},
        {{"foods", "-o", "x.dat", "--help"}, "usage: brelvane-data foods --output FILE"},
    };
    // Help wins wherever -h or --help stands, even next to an invalid --kind value. Each case
    // expects exit code 0, the usage at the start of standard output and an empty standard error.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.join(u' ').toStdString());
        const ToolRun run = RunLine(c.line);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.out.startsWith(QString::fromLatin1(c.usage))) << run.out.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        // Nothing was done: no file named by -o appeared.
        EXPECT_FALSE(QFile::exists(QStringLiteral("x.dat")));
    }
    // Export's help lists its kinds, filled in while the tool starts.
    const ToolRun exportHelp = RunLine({QStringLiteral("export"), QStringLiteral("-h")});
    EXPECT_TRUE(exportHelp.out.contains(QStringLiteral("\nkinds (default foods):\n")) &&
                exportHelp.out.contains(QStringLiteral("\n  foods\n      one row per logged food")))
        << exportHelp.out.toStdString();
}

TEST(DataToolHelpTest, TheCommandListNamesEveryCommandAndTheExitCodes)
{
    // Each of the three spellings prints the full command list on standard output with exit code
    // 0. Each command name is searched for at the start of an indented line and followed by a
    // space, so a name inside another word does not count.
    for (const QStringList& line : {QStringList{"help"}, QStringList{"-h"}, QStringList{"--help"}}) {
        SCOPED_TRACE(line.join(u' ').toStdString());
        const ToolRun run = RunLine(line);
        EXPECT_EQ(run.exitCode, 0);
        for (const char* command : {"\n  dump ", "\n  export ", "\n  foods ", "\n  help ", "\n  status ", "\n  strings "})
            EXPECT_TRUE(run.out.contains(QString::fromLatin1(command))) << command;
        EXPECT_TRUE(run.out.contains(QStringLiteral("\nexit codes:\n  0  done\n  1  refused or failed")));
        EXPECT_TRUE(run.out.contains(QStringLiteral("\n  2  wrong command line")));
    }
    // Nothing at all, or an unknown command: the list on the error stream, exit code 2.
    for (const QStringList& line : {QStringList{}, QStringList{"nosuch"}, QStringList{"nosuch", "-h"}}) {
        SCOPED_TRACE(line.join(u' ').toStdString());
        const ToolRun run = RunLine(line);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.contains(QStringLiteral("usage: brelvane-data COMMAND [ARGS]")));
        // The unknown-command message appears only when a command was named. A -h after an unknown
        // command does not turn the line into a help request.
        EXPECT_EQ(run.err.contains(QStringLiteral("unknown command \"nosuch\"")), !line.isEmpty());
    }
}
