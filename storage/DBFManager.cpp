#include "DBFManager.h"

#include "ChangeNote.h"
#include "DayNumber.h"
#include "RecordFiles.h"
#include "XMLData.h"
#include "XMLUtil.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <exception>

namespace {

qint32 StatFileSubSign() { return RecordFile(TRecordFileKind::Statistics).SubSignature; }

// Runs `step` on every file, then throws the first failure.
template <typename Step>
void ForEachFile(std::vector<std::unique_ptr<XMLDB>>& files, Step step)
{
    std::exception_ptr first;
    for (auto& file : files) {
        try {
            step(*file);
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}

} // namespace

// The statistics store is the only owner of its folder's change note.
const QString TDBFManager::ChangeNoteName = QStringLiteral("SCHANGE.DAT");

TDBFManager::TDBFManager(QString userFolder, QString FilePrefix)
    : FNPrefix(std::move(FilePrefix)), m_folder(std::move(userFolder))
{
    FinishInterruptedChange();
    // Only names of the period form are ours: a stray "PS-notes.dat" must not block a login.
    const QDir folder(m_folder);
    for (const QString& name : FileNames(QStringLiteral(".dat")))
        DBFList.push_back(std::make_unique<XMLDB>(folder.filePath(name), StatFileSubSign()));
}

QString TDBFManager::ChangeNotePath() const { return QDir(m_folder).filePath(ChangeNoteName); }

QStringList TDBFManager::FileNames(const QString& ending) const
{
    const QRegularExpression name(QStringLiteral("^%1[1-3]\\d{4}%2$")
                                      .arg(QRegularExpression::escape(FNPrefix), QRegularExpression::escape(ending)),
                                  QRegularExpression::CaseInsensitiveOption);
    return QDir(m_folder).entryList({FNPrefix + QLatin1Char('*') + ending}, QDir::Files, QDir::Name).filter(name);
}

void TDBFManager::FinishInterruptedChange()
{
    const TChangeNote changeNote(ChangeNotePath());
    const std::unique_ptr<XMLNode> note = changeNote.Interrupted();
    const QDir folder(m_folder);
    if (note) {
        m_interruptedChange = note->GetAttrS(u"Change");
        const QStringList periodFiles = FileNames(QStringLiteral(".dat"));
        for (const auto& file : note->Children) {
            // Only a period file of the folder: the note names nothing else.
            const QString name = file->GetAttrS(u"Name");
            const QString prepared = PreparedCommitFileName(folder.filePath(name));
            if (periodFiles.contains(name) && QFile::exists(prepared))
                ReplaceFile(prepared, folder.filePath(name));
        }
    }
    // What is left was cut short before its note: that change never happened.
    for (const QString& name : FileNames(QStringLiteral("new")))
        QFile::remove(folder.filePath(name));
}

void TDBFManager::PrepareChange(const QString& change)
{
    // A note left from an earlier change had its renames finished when the files were
    // opened; what followed that change is covered by what follows this one.
    EndChange();
    XMLNode note(QStringLiteral("StatisticsChange"));
    note.AddAttr(QStringLiteral("Change"), change);
    try {
        for (auto& file : DBFList) {
            if (file->PrepareCommit())
                note.AddNode(QStringLiteral("File"))
                    ->AddAttr(QStringLiteral("Name"), QFileInfo(file->FileName()).fileName());
        }
        TChangeNote(ChangeNotePath()).Write(note);
    } catch (...) {
        for (auto& file : DBFList)
            file->DropPreparedCommit();
        throw;
    }
}

void TDBFManager::FinishChange()
{
    ForEachFile(DBFList, [](XMLDB& file) {
        file.FinishCommit();
        file.FreeComitted();
    });
}

void TDBFManager::EndChange()
{
    TChangeNote(ChangeNotePath()).Remove();
    m_interruptedChange.clear();
}

void TDBFManager::CommitAllAsOne(const QString& change)
{
    PrepareChange(change);
    FinishChange();
}

QString TDBFManager::GetSuffix(double D)
{
    const QDate date = DayNumber::ToDate(D);
    const int period = (date.month() - 1) / 4 + 1;
    return QStringLiteral("%1%2").arg(period).arg(date.year(), 4, 10, QLatin1Char('0'));
}

bool TDBFManager::MatchSuffix(const QString& FileName, const QString& Suffix) const
{
    const QString expected = FNPrefix + Suffix + QStringLiteral(".dat");
    return QFileInfo(FileName).fileName().compare(expected, Qt::CaseInsensitive) == 0;
}

int TDBFManager::GetDBFIndex(double D)
{
    const QString suffix = GetSuffix(D);
    for (std::size_t i = 0; i < DBFList.size(); ++i) {
        if (MatchSuffix(DBFList[i]->FileName(), suffix))
            return int(i);
    }
    const QString name = FNPrefix + suffix + QStringLiteral(".dat");
    DBFList.push_back(std::make_unique<XMLDB>(QDir(m_folder).filePath(name), StatFileSubSign()));
    return int(DBFList.size() - 1);
}

std::vector<int> TDBFManager::ChronologicalOrder() const
{
    // Names are prefix + period digit + year: the year, then the period, orders them.
    const auto periodOf = [this](int index) {
        const QString suffix = QFileInfo(DBFList[std::size_t(index)]->FileName()).fileName().mid(FNPrefix.size(), 5);
        return suffix.mid(1).toInt() * 10 + suffix.left(1).toInt();
    };
    std::vector<int> order(DBFList.size());
    std::vector<int> periods(DBFList.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = int(i);
        periods[i] = periodOf(int(i));
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return periods[a] < periods[b]; });
    return order;
}

XMLDB& TDBFManager::GetDBF(double D) { return DBF(GetDBFIndex(D)); }

void TDBFManager::CommitAll()
{
    ForEachFile(DBFList, [](XMLDB& file) {
        file.Commit();
        file.FreeComitted();
    });
}

void TDBFManager::Destroy()
{
    CommitAll(); // a failure leaves every file open with its changes pending
    for (auto& file : DBFList)
        file->Destroy(); // nothing is left to write
    DBFList.clear();
}
