#include "SpilledFoodGroups.h"

#include "FoodDatabaseWriter.h"

#include "storage/Exceptions.h"

#include <QDir>

namespace {

// What a group gathers before it is written to its file; a few dozen groups at most.
constexpr qsizetype kPendingBytes = 64 * 1024;

[[noreturn]] void IOError(const QFile& file)
{
    throw EXMLIOError(QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()));
}

} // namespace

TSpilledFoodGroups::TSpilledFoodGroups(const QString& folder)
    : m_folder(QDir(folder).filePath(QStringLiteral(".foods-XXXXXX")))
{
    if (!m_folder.isValid())
        throw EXMLIOError(QStringLiteral("%1: a temporary folder cannot be made there (%2)")
                              .arg(QDir::toNativeSeparators(folder), m_folder.errorString()));
}

// The files close before the folder removes them.
TSpilledFoodGroups::~TSpilledFoodGroups() { m_groups.clear(); }

void TSpilledFoodGroups::Add(const QString& group, const TFoodItem& food)
{
    Group& g = m_groups[group];
    if (!g.File) {
        g.File = std::make_unique<QFile>(m_folder.filePath(QString::number(++m_files)));
        if (!g.File->open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered))
            IOError(*g.File);
    }
    AppendFoodElement(g.Pending, food);
    ++g.Foods;
    ++m_foods;
    m_measures += qint64(food.Weights.size());
    if (g.Pending.size() >= kPendingBytes)
        Flush(g);
}

void TSpilledFoodGroups::Flush(Group& group)
{
    // A write taken in part is tried again for the rest: the second says why (a full disk).
    for (qsizetype done = 0; done < group.Pending.size();) {
        const qint64 written = group.File->write(group.Pending.constData() + done, group.Pending.size() - done);
        if (written <= 0)
            IOError(*group.File);
        done += written;
    }
    group.Pending.clear();
}

qint64 TSpilledFoodGroups::Foods(const QString& group) const
{
    const auto found = m_groups.find(group);
    return found == m_groups.end() ? 0 : found->second.Foods;
}

void TSpilledFoodGroups::WriteFoods(const QString& group, TFoodDatabaseWriter& writer)
{
    const auto found = m_groups.find(group);
    if (found == m_groups.end())
        return;
    Group& g = found->second;
    Flush(g);
    if (!g.File->seek(0))
        IOError(*g.File);
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 got = g.File->read(chunk.data(), chunk.size());
        if (got < 0)
            IOError(*g.File);
        if (got == 0)
            break;
        writer.WriteFoodText(QByteArrayView(chunk.constData(), got));
    }
    // Written once: the file's room is given back at once.
    m_groups.erase(found);
}
