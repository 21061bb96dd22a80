// brelvane-data strings SOURCE OUTPUT --version TEXT: builds rs.dat from "N<TAB>text" lines.
// brelvane-data help FOLDER OUTPUT: builds Help.dat from FOLDER/N.html, one file per topic:
// the first line is the title as plain text, the rest the topic's HTML.
#include "Command.h"

#include "storage/Exceptions.h"
#include "storage/RecordFiles.h"
#include "storage/XMLData.h"
#include "storage/XMLDatabase.h"
#include "storage/XMLUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <map>

namespace {

// Record number reserved for the version text. A source line defining it is refused, because
// --version always supplies it.
constexpr int kVersionString = 10;
// Topic number of the page template. Its content must contain the ___content marker, and the help
// file cannot be built without it.
constexpr int kTemplateTopic = 10;

// Thrown for a fault in the sources; main() prints the message.
class SourceError : public EBrelvaneError {
    using EBrelvaneError::EBrelvaneError;
};

QString ReadUtf8(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw SourceError(QStringLiteral("cannot read %1: %2").arg(fileName, file.errorString()));
    // The whole file is decoded in one call; any byte sequence that is not UTF-8 sets the error
    // flag, and the file is refused rather than read with replacement characters.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(file.readAll());
    if (decoder.hasError())
        throw SourceError(QStringLiteral("%1 is not UTF-8 text").arg(fileName));
    return text;
}

bool ReadNumber(QStringView text, int& number)
{
    // toInt accepts a leading '+', so it is refused separately; zero and negatives fail too. "12"
    // gives 12, while "+12" and "0" give false.
    bool ok = false;
    number = text.toInt(&ok);
    return ok && number > 0 && !text.startsWith(u'+');
}

// A record database holding exactly these records, written from scratch. Nothing is
// written when the sources are bad: every record is built before this runs.
struct Record {
    // Used as the record's number, and as the key for RecordPassword.
    qint32 id;
    double date;
    // Owned by the record until WriteDatabase moves it into the database.
    std::unique_ptr<XMLNode> tree;
};

void WriteDatabase(const QString& fileName, TRecordFileKind kind, std::vector<Record> records)
{
    const TRecordFileInfo& info = RecordFile(kind);
    // Any earlier output is removed first, so the database starts empty and holds only these
    // records.
    QFile::remove(fileName);
    try {
        XMLDB database(fileName, info.SubSignature);
        for (Record& r : records)
            database.Save(std::move(r.tree), r.id, r.date, RecordPassword(info, r.id));
        database.Destroy();
    } catch (...) {
        QFile::remove(fileName);
        throw;
    }
}

int Strings(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList args = arguments;
    bool ok = true;
    const QString version = TakeOption(args, QStringLiteral("--version"), QString(), ok);
    // A --version given without text is refused along with a wrong count of positional arguments;
    // the exit code 2 is written out here.
    if (!ok || version.isEmpty() || args.size() != 2) {
        err << "usage: brelvane-data strings SOURCE OUTPUT --version TEXT\n";
        return 2;
    }
    const QString& source = args.at(0);
    // The version is seeded at number 10, so it sorts in with the rest and emplace's duplicate
    // check covers it too.
    std::map<int, QString> strings{{kVersionString, version}};
    const QStringList lines = ReadUtf8(source).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A trailing carriage return is dropped, so sources with CRLF endings read the same as LF
        // ones.
        const QString line = lines.at(i).endsWith(QLatin1Char('\r')) ? lines.at(i).chopped(1) : lines.at(i);
        // Only a '#' in the first column marks a comment; blank and whitespace-only lines are
        // skipped too.
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // i counts from 0, so i + 1 gives the one-based line number used in every message about
        // this line.
        const QString where = QStringLiteral("%1:%2: ").arg(source).arg(i + 1);
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        int number = 0;
        // Everything after the first tab is the text, further tabs included: "5\tHello" gives
        // string 5, "Hello". "5\t" is refused for having no text, and "5 Hello" for having no tab.
        if (tab < 0 || !ReadNumber(QStringView(line).left(tab), number) || tab + 1 == line.size())
            throw SourceError(where + QStringLiteral("expected a positive number, a tab and the text"));
        if (number == kVersionString)
            throw SourceError(where + QStringLiteral("string 10 is the version text; it comes from --version"));
        if (!strings.emplace(number, line.mid(tab + 1)).second)
            throw SourceError(where + QStringLiteral("string %1 is defined twice").arg(number));
    }
    std::vector<Record> records;
    // The map yields the numbers in ascending order; each record's date is simply its number as a
    // double.
    for (const auto& [number, text] : strings)
        records.push_back({number, double(number), std::make_unique<XMLNode>(QStringLiteral("String"), text)});
    WriteDatabase(args.at(1), TRecordFileKind::Strings, std::move(records));
    out << "wrote " << strings.size() << " strings to " << args.at(1) << '\n';
    return 0;
}

int Help(const QStringList& args, QTextStream& out, QTextStream& err)
{
    // Takes no options, so the arguments are used as they come.
    if (args.size() != 2) {
        err << "usage: brelvane-data help FOLDER OUTPUT\n";
        return 2;
    }
    const QDir folder(args.at(0));
    if (!folder.exists())
        throw SourceError(QStringLiteral("there is no folder %1").arg(args.at(0)));
    std::map<int, std::unique_ptr<XMLNode>> topics;
    // Only *.html files directly in the folder are taken; other files and subfolders are ignored.
    const QFileInfoList files = folder.entryInfoList({QStringLiteral("*.html")}, QDir::Files);
    for (const QFileInfo& file : files) {
        int number = 0;
        // completeBaseName drops only the last suffix, so "35.html" gives topic 35, while
        // "35.old.html" gives "35.old" and is refused.
        if (!ReadNumber(file.completeBaseName(), number))
            throw SourceError(QStringLiteral("%1: a topic file is named by its topic number, as 35.html")
                                  .arg(file.filePath()));
        const QString text = ReadUtf8(file.filePath());
        // A file without a newline is all title with empty content. trimmed() also removes a CR
        // before the newline.
        const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
        const QString title = text.left(lineEnd).trimmed();
        const QString content = lineEnd < 0 ? QString() : text.mid(lineEnd + 1);
        if (title.isEmpty())
            throw SourceError(QStringLiteral("%1: the first line, the topic's title, is empty").arg(file.filePath()));
        if (number == kTemplateTopic && !content.contains(QStringLiteral("___content")))
            throw SourceError(QStringLiteral("%1: the page template has no ___content marker").arg(file.filePath()));
        auto topic = std::make_unique<XMLNode>(QStringLiteral("HelpTopic"));
        topic->AddAttr(QStringLiteral("Topic"), title);
        topic->AddAttr(QStringLiteral("Content"), content);
        topics.emplace(number, std::move(topic));
    }
    // Checked only after every file has been read, so a bad topic file is reported before a
    // missing template.
    if (!topics.contains(kTemplateTopic))
        throw SourceError(QStringLiteral("%1 has no page template, 10.html").arg(args.at(0)));
    std::vector<Record> records;
    for (auto& [number, topic] : topics)
        records.push_back({number, 0.0, std::move(topic)});
    WriteDatabase(args.at(1), TRecordFileKind::HelpTopics, std::move(records));
    out << "wrote " << topics.size() << " help topics to " << args.at(1) << '\n';
    return 0;
}

const CommandRegistration stringsRegistration({QStringLiteral("strings"), QStringLiteral("SOURCE OUTPUT --version TEXT"),
                                               QStringLiteral("build the strings file rs.dat from N<TAB>text lines"),
                                               Strings});
const CommandRegistration helpRegistration({QStringLiteral("help"), QStringLiteral("FOLDER OUTPUT"),
                                            QStringLiteral("build the help file Help.dat from FOLDER/N.html topics"),
                                            Help});

} // namespace
