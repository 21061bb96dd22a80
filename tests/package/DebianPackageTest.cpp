// The Debian package as a user gets it: cpack makes it from this build, dpkg-deb unpacks it into
// a scratch root, and the programs run from there find their shipped data beside them, with no
// build tree to fall back on.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// exitCode stays -1 only if a ProcessRun is built without running anything.
struct ProcessRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// An empty environment leaves the child with the inherited one. A run that outlasts the timeout
// (120 s by default) fails the test and is killed. Its exit code and whatever output it produced
// are still returned. Output is read only once the process has ended.
ProcessRun RunProgram(const QString& program, const QStringList& args, const QProcessEnvironment& env = {},
               int timeoutMs = 120000)
{
    QProcess process;
    if (!env.isEmpty())
        process.setProcessEnvironment(env);
    process.start(program, args);
    const bool finished = process.waitForFinished(timeoutMs);
    EXPECT_TRUE(finished) << program.toStdString() << ' ' << args.join(u' ').toStdString();
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// What the package's bash completion offers for a command line whose last word is being typed.
QStringList Completions(const QString& script, const QStringList& words, const QProcessEnvironment& env)
{
    // Each word is single-quoted for bash, and every inner quote becomes '\'' so it stays literal,
    // e.g. it's becomes 'it'\''s'.
    QStringList quoted;
    for (const QString& word : words)
        quoted << u'\'' + QString(word).replace(u'\'', QStringLiteral("'\\''")) + u'\'';
    // Sources the completion script and replaces compopt with a no-op. It then fills COMP_WORDS
    // and sets COMP_CWORD to the last word's index, e.g. 1 for {brelvane-data, us}. Finally it
    // calls _brelvane_data and prints one reply per line. printf's %s is not an %N marker, so
    // QString::arg leaves it alone.
    const QString line = QStringLiteral("source '%1'; compopt() { :; }; COMP_WORDS=(%2); COMP_CWORD=%3; "
                                        "_brelvane_data; printf '%s\\n' \"${COMPREPLY[@]}\"")
                             .arg(script, quoted.join(u' '))
                             .arg(words.size() - 1);
    const ProcessRun run = RunProgram(QStringLiteral("bash"), {QStringLiteral("-c"), line}, env);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Empty parts are skipped, so no reply gives an empty list.
    return run.out.split(u'\n', Qt::SkipEmptyParts);
}

class DebianPackageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skips the whole test where dpkg-deb is missing. Without it the package could not be
        // unpacked.
        if (QStandardPaths::findExecutable(QStringLiteral("dpkg-deb")).isEmpty())
            GTEST_SKIP() << "dpkg-deb is not installed (Debian package dpkg)";
        ASSERT_TRUE(m_scratch.isValid());
    }

    // Makes the package into the scratch folder and returns its path.
    QString MakePackage()
    {
        // Runs cpack with the DEB generator and this build's config, writing into scratch/out. It
        // allows 300 s. Exactly one .deb is expected. With none, an empty path is returned so the
        // caller's ASSERT stops the test.
        const QString out = m_scratch.filePath(QStringLiteral("out"));
        const ProcessRun cpack = RunProgram(QStringLiteral(BRELVANE_CPACK),
                                     {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                                      QStringLiteral(BRELVANE_CPACK_CONFIG), QStringLiteral("-B"), out},
                                     {}, 300000);
        EXPECT_EQ(cpack.exitCode, 0) << cpack.out.toStdString() << cpack.err.toStdString();
        const QStringList debs = QDir(out).entryList({QStringLiteral("*.deb")}, QDir::Files);
        EXPECT_EQ(debs.size(), 1) << debs.join(u' ').toStdString();
        return debs.isEmpty() ? QString() : QDir(out).filePath(debs.first());
    }

    // Maps a path inside the package to the unpack root. Root(QString()) is the root folder
    // itself.
    QString Root(const QString& path) const { return m_scratch.filePath(QStringLiteral("root/") + path); }

    // Removed together with everything in it when the fixture is destroyed.
    QTemporaryDir m_scratch;
};

TEST_F(DebianPackageTest, UnpackedPackageRunsFromItsOwnTree)
{
    const QString deb = MakePackage();
    ASSERT_FALSE(deb.isEmpty());
    // Expects brelvane_<version>-<revision>_<arch>.deb. The version is escaped so its dots match
    // only literal dots.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^brelvane_%1-[0-9]+_[a-z0-9]+\\.deb$")
                                       .arg(QRegularExpression::escape(QStringLiteral(BRELVANE_VERSION))))
                    .match(QFileInfo(deb).fileName())
                    .hasMatch())
        << deb.toStdString();

    // The dependencies come from the libraries the programs link.
    const ProcessRun depends = RunProgram(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, QStringLiteral("Depends")});
    // Each library only has to appear somewhere in the Depends field's text.
    for (const char* library : {"libc6", "libqt6widgets6", "libqt6charts6", "zlib1g"})
        EXPECT_TRUE(depends.out.contains(QLatin1String(library))) << library << " missing from: " << depends.out.toStdString();

    // dpkg-deb -x only extracts the files into the scratch root. No maintainer scripts run and
    // nothing is installed.
    const ProcessRun unpack = RunProgram(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb, Root(QString())});
    ASSERT_EQ(unpack.exitCode, 0) << unpack.err.toStdString();
    for (const char* path : {"usr/bin/brelvane", "usr/bin/brelvane-data", "usr/share/brelvane/foods.dat",
                             "usr/share/brelvane/SAA.DAT", "usr/share/brelvane/GDDB.DAT", "usr/share/brelvane/rs.dat",
                             "usr/share/brelvane/Help.dat", "usr/share/applications/brelvane.desktop",
                             "usr/share/icons/hicolor/scalable/apps/brelvane.svg",
                             "usr/share/metainfo/brelvane.metainfo.xml", "usr/share/man/man1/brelvane.1.gz",
                             "usr/share/man/man1/brelvane-data.1.gz",
                             "usr/share/bash-completion/completions/brelvane-data",
                             "usr/share/doc/brelvane/copyright", "usr/share/doc/brelvane/changelog.Debian.gz"})
        EXPECT_TRUE(QFileInfo::exists(Root(QString::fromLatin1(path)))) << path;

    // The manual page holds every command the tool lists.
    const QString tool = Root(QStringLiteral("usr/bin/brelvane-data"));
    const ProcessRun help = RunProgram(tool, {QStringLiteral("help")});
    ASSERT_EQ(help.exitCode, 0) << help.err.toStdString();
    const ProcessRun page = RunProgram(QStringLiteral("gzip"),
                                {QStringLiteral("-dc"), Root(QStringLiteral("usr/share/man/man1/brelvane-data.1.gz"))});
    // Takes the help text after "commands:" up to the first blank line. Each line with two spaces
    // and a lowercase, hyphenated name gives one command.
    const QRegularExpression commandLine(QStringLiteral("^  ([a-z-]+)( |$)"), QRegularExpression::MultilineOption);
    const QString commands = help.out.section(QStringLiteral("\ncommands:\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
    int listed = 0;
    for (auto match = commandLine.globalMatch(commands); match.hasNext(); ++listed) {
        const QString name = match.next().captured(1);
        // Man pages write hyphens as \-, so a name like x-y becomes the pattern \n\.B x\\-y[ \n].
        // That matches the roff line ".B x\-y".
        const QString entry = QStringLiteral("\n\\.B %1[ \n]").arg(QString(name).replace(u'-', QStringLiteral("\\\\-")));
        EXPECT_TRUE(page.out.contains(QRegularExpression(entry))) << name.toStdString();
    }
    // Requires at least 10 commands, so a help format the parser misses cannot pass with nothing
    // checked.
    EXPECT_GE(listed, 10) << help.out.toStdString();
    EXPECT_TRUE(page.out.contains(QStringLiteral(".SH EXIT STATUS\n.TP\n.B 0\ndone\n"))) << page.out.toStdString();

    // A sample diary made by the unpacked tool, with the unpacked food database.
    const ProcessRun sample = RunProgram(tool, {QStringLiteral("sample"), QStringLiteral("--user"), QStringLiteral("Ann Lee"),
                                         QStringLiteral("--weeks"), QStringLiteral("2")});
    ASSERT_EQ(sample.exitCode, 0) << sample.err.toStdString();
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                               QStringLiteral("/Brelvane/");
    EXPECT_TRUE(QFileInfo::exists(dataFolder + QStringLiteral("foods.dat")));

    // The completion asks the installed tool for commands, kinds and the users just made.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Puts the unpacked usr/bin first in PATH, so calls the completion script makes to
    // brelvane-data reach the packaged tool.
    env.insert(QStringLiteral("PATH"), Root(QStringLiteral("usr/bin")) + u':' + env.value(QStringLiteral("PATH")));
    // Without bash the completion checks are skipped, and the test goes on.
    if (!QStandardPaths::findExecutable(QStringLiteral("bash")).isEmpty()) {
        const QString completion = Root(QStringLiteral("usr/share/bash-completion/completions/brelvane-data"));
        const auto complete = [&](const QStringList& words) {
            return Completions(completion, QStringList{QStringLiteral("brelvane-data")} + words, env);
        };
        EXPECT_EQ(complete({QStringLiteral("us")}), QStringList{QStringLiteral("users")});
        // A user name containing a space comes back with the space backslash-escaped.
        EXPECT_EQ(complete({QStringLiteral("export"), QStringLiteral("--user"), QStringLiteral("A")}),
                  QStringList{QStringLiteral("Ann\\ Lee")});
        // "=" is its own word here, as bash splits --kind=w at the "=" into separate COMP_WORDS.
        EXPECT_EQ(complete({QStringLiteral("export"), QStringLiteral("--kind"), QStringLiteral("="), QStringLiteral("w")}),
                  (QStringList{QStringLiteral("weights"), QStringLiteral("workouts")}));
        EXPECT_EQ(complete({QStringLiteral("report"), QStringLiteral("--kind"), QStringLiteral("tr")}),
                  QStringList{QStringLiteral("training")});
        // An empty last word asks for every value the option accepts.
        EXPECT_EQ(complete({QStringLiteral("import"), QStringLiteral("--existing"), QString()}),
                  (QStringList{QStringLiteral("keep"), QStringLiteral("replace")}));
    }

    // The unpacked program reaches its login screen (Qt's accessibility log names each window
    // as it appears).
    QTemporaryDir runtime;
    // Gives the program a private runtime folder and the offscreen platform. Qt's accessibility
    // cache debug logging is turned on, so each window created is named on stderr.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.accessibility.cache.debug=true"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setReadChannel(QProcess::StandardError);
    program.start(Root(QStringLiteral("usr/bin/brelvane")), {});
    ASSERT_TRUE(program.waitForStarted());
    QString log;
    // Keeps reading stderr until the login form shows up. The loop also stops when 60 s pass with
    // no new output, or when the program exits.
    while (!log.contains(QStringLiteral("obj=TFLoginForm(")) && program.waitForReadyRead(60000))
        log += QString::fromUtf8(program.readAllStandardError());
    EXPECT_TRUE(log.contains(QStringLiteral("obj=TFLoginForm("))) << log.toStdString();
    // The program does not exit by itself, so it is killed and reaped before the test ends.
    program.kill();
    program.waitForFinished();
}

} // namespace
