#include "ExportKinds.h"

#include "shell/UsersData.h"
#include "storage/Exceptions.h"
#include "storage/PData.h"

#include <algorithm>

namespace {

std::vector<ExportKind>& Registry()
{
    static std::vector<ExportKind> kinds;
    return kinds;
}

} // namespace

const std::vector<ExportKind>& ExportKinds() { return Registry(); }

const ExportKind* FindExportKind(const QString& name)
{
    for (const ExportKind& kind : Registry()) {
        if (kind.name == name)
            return &kind;
    }
    return nullptr;
}

QString ExportKindNames()
{
    QStringList names;
    for (const ExportKind& kind : Registry())
        names << kind.name;
    return names.join(QStringLiteral(", "));
}

ExportKindRegistration::ExportKindRegistration(ExportKind kind)
{
    auto& r = Registry();
    if (FindExportKind(kind.name))
        throw EInternalError(QStringLiteral("two export kinds are named \"%1\"").arg(kind.name));
    r.push_back(std::move(kind));
    std::sort(r.begin(), r.end(), [](const ExportKind& a, const ExportKind& b) { return a.name < b.name; });
}

QString TExportSource::UserFolder() const { return m_user.UDir; }

void TExportSource::OpenStatistics()
{
    if (m_openedStatistics)
        return;
    if (IsStatStoreOpen())
        throw EInternalError(QStringLiteral("the statistics store is open already"));
    OpenStatStore(m_user.UDir);
    m_openedStatistics = true;
}

void TExportSource::Finish()
{
    if (!m_openedStatistics)
        return;
    for (const auto& file : StatManager().DBFList) {
        // Closing commits: a pending change would be written into the user's diary. Leaving the
        // store open drops it when the tool ends, with nothing written.
        if (file->HasPendingChanges())
            throw EInternalError(QStringLiteral("the export changed %1; nothing was written").arg(file->FileName()));
    }
    m_openedStatistics = false;
    CloseStatStore();
}

TExportSource::~TExportSource()
{
    try {
        Finish();
    } catch (const EBrelvaneError&) {
        // Reported by the Finish the command calls; here only the files' safety matters.
    }
}
