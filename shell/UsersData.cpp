/*
 * Finds the data folder, creates, reads, writes and deletes accounts, and keeps the list of them
 * plus a pointer to the logged-in one. The list owns every account, while the current-user pointer
 * only points into it, so Delete, Clear and LoadUsers guard that pointer before any account is
 * destroyed. LoadUsers builds the whole list from the "usr*" folders and replaces the old one only
 * when every folder has been read.
 */
#include "UsersData.h"

#include "storage/DayNumber.h"
#include "storage/Exceptions.h"
#include "storage/XMLData.h"
#include "storage/XMLUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <cmath>

namespace {

// Non-owning; it points at an account held by UserList, so it must be cleared before that account
// is destroyed.
TUser* g_currentUser = nullptr;

const QString kRootName = QStringLiteral("LoginInformation");
// bounded gives 0 to 999999, so folders are named like "usr42", with no zero padding.
constexpr int kFolderNumbers = 1000000;
constexpr int kFolderTries = 100;

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

} // namespace

QString GetDataFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // When the platform gives no location, the result is the relative path "Brelvane/".
    return (base.isEmpty() ? QString() : base + u'/') + QStringLiteral("Brelvane/");
}

std::unique_ptr<TUser> TUser::Create()
{
    const QString dataFolder = GetDataFolder();
    QString folder;
    // If all 100 tries hit existing folders, the last name is kept and the mkdir below fails on
    // it, which throws.
    for (int i = 0; i < kFolderTries; ++i) {
        folder = dataFolder + QStringLiteral("usr") + QString::number(QRandomGenerator::global()->bounded(kFolderNumbers));
        if (!QFileInfo::exists(folder))
            break;
    }
    // mkdir refuses an existing folder, so two accounts never share one.
    if (!QDir().mkpath(dataFolder) || !QDir().mkdir(folder))
        throw EUserCreationError(QStringLiteral("The folder %1 for the new user cannot be created.").arg(Native(folder)));
    auto user = std::make_unique<TUser>();
    user->UDir = folder;
    return user;
}

std::unique_ptr<TUser> TUser::CreateFromLogFile(const QString& logFileName)
{
    const QString where = Native(logFileName);
    std::unique_ptr<XMLNode> root;
    // A damaged file and an unparsable one (null root) end in the same message, as does a root
    // with a different name; read errors other than EInvalidXMLFile pass through.
    try {
        root = LoadXMLFromFile(logFileName, GetDataPassword());
    } catch (const EInvalidXMLFile&) {
        root.reset();
    }
    if (!root || root->Name != kRootName)
        throw EInvalidXMLFile(QStringLiteral("%1: the file is damaged").arg(where));

    auto user = std::make_unique<TUser>();
    int sex = 0;
    try {
        user->UName = root->GetAttrSL(u"UserName");
        user->UPass = root->GetAttrS(u"Password");
        user->UAutoLogin = root->GetAttrB(u"AutoLogin");
        user->UHeight = root->GetAttrF(u"UserHeight");
        user->UBirthDate = root->GetAttrF(u"UserBirthDate");
        sex = root->GetAttrI(u"UserSex");
        user->UCreationDate = root->GetAttrF(u"UserCreationDate");
        user->UActivityLevel = root->GetAttrI(u"UserActivityLevel");
        // Only these two flags have defaults, so files written before they existed still load;
        // every other attribute is required.
        user->UFreqFoodsUpgraded = root->GetAttrB(u"UserFreqFoodsUpgraded", false);
        user->UFoodLogsUpgraded = root->GetAttrB(u"UserFoodLogsUpgraded", false);
    } catch (const EMissingAttribute& e) {
        throw EInvalidXMLFile(QStringLiteral("%1: %2").arg(where, e.Message()));
    }
    // Checked after the reads, so a value that parses but is out of range still rejects the whole
    // file.
    if (sex != sexMale && sex != sexFemale)
        throw EInvalidXMLFile(QStringLiteral("%1: UserSex is not a known value").arg(where));
    user->USex = TSex(sex);
    if (user->UActivityLevel < 0 || user->UActivityLevel > 2)
        throw EInvalidXMLFile(QStringLiteral("%1: UserActivityLevel is not a known value").arg(where));
    // The folder comes from where the file was found, not from anything stored in it.
    user->UDir = QFileInfo(logFileName).absolutePath();
    return user;
}

void TUser::SaveLogFile() const
{
    XMLNode root(kRootName);
    root.AddAttr(QStringLiteral("UserName"), UName);
    root.AddAttr(QStringLiteral("Password"), UPass);
    root.AddAttrB(QStringLiteral("AutoLogin"), UAutoLogin);
    root.AddAttrF(QStringLiteral("UserHeight"), UHeight);
    root.AddAttrF(QStringLiteral("UserBirthDate"), UBirthDate);
    root.AddAttrI(QStringLiteral("UserSex"), USex);
    root.AddAttrF(QStringLiteral("UserCreationDate"), UCreationDate);
    root.AddAttrI(QStringLiteral("UserActivityLevel"), UActivityLevel);
    root.AddAttrB(QStringLiteral("UserFreqFoodsUpgraded"), UFreqFoodsUpgraded);
    root.AddAttrB(QStringLiteral("UserFoodLogsUpgraded"), UFoodLogsUpgraded);
    SaveXMLToFile(root, UDir + u'/' + kLoginFileName, GetDataPassword());
}

void TUser::Login() { g_currentUser = this; }

// Both dates count whole days; born 10000 days ago gives 10000 / 365.25 = 27.38, so age 27.
int TUser::GetUserAge() const
{
    // Whole days, so that an age turns over on a day, never inside one.
    return int(std::trunc((DayNumber::Today() - std::trunc(UBirthDate)) / 365.25));
}

void TUser::EraseFromDisk() const
{
    const QDir folder(UDir);
    // Both checks come before anything is deleted, so these failures leave the folder untouched.
    if (UDir.isEmpty() || !folder.exists())
        throw EXMLIOError(QStringLiteral("%1: the user folder does not exist").arg(Native(UDir)));
    // Checked before anything is deleted: a folder that cannot be removed in the end must
    // keep its account readable.
    if (!folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty())
        throw EXMLIOError(QStringLiteral("%1: the user folder holds other folders").arg(Native(UDir)));
    QStringList files = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    // The login file goes last, so that a failure part-way leaves a readable account.
    if (files.removeAll(kLoginFileName) > 0)
        files.append(kLoginFileName);
    for (const QString& name : files) {
        QFile file(folder.filePath(name));
        if (!file.remove())
            throw EXMLIOError(QStringLiteral("%1: %2").arg(Native(file.fileName()), file.errorString()));
    }
    // rmdir only removes an empty folder, so a file that appeared meanwhile makes this throw.
    if (!QDir().rmdir(UDir))
        throw EXMLIOError(QStringLiteral("%1: the user folder cannot be removed").arg(Native(UDir)));
}

QString TUser::MoveToTrash() const
{
    if (UDir.isEmpty() || !QDir(UDir).exists())
        throw EXMLIOError(QStringLiteral("%1: the user folder does not exist").arg(Native(UDir)));
    QString inTrash;
    // cleanPath strips any trailing separator before the move; when the move fails, the folder is
    // erased outright and the empty string returned.
    if (QFile::moveToTrash(QDir::cleanPath(UDir), &inTrash))
        return inTrash;
    EraseFromDisk();
    return {};
}

int TUserList::IndexOf(const TUser* user) const
{
    // Linear search by identity; an account that is not in this list gives -1.
    for (std::size_t i = 0; i < m_users.size(); ++i)
        if (m_users[i].get() == user)
            return int(i);
    return -1;
}

TUser* TUserList::Add(std::unique_ptr<TUser> user)
{
    m_users.push_back(std::move(user));
    return m_users.back().get();
}

void TUserList::Delete(int index)
{
    TUser* user = At(index);
    user->MoveToTrash();
    // The current-user pointer is cleared only after the folder has gone, so a failed move leaves
    // the session and the list untouched.
    if (user == g_currentUser)
        g_currentUser = nullptr;
    m_users.erase(m_users.begin() + index);
}

void TUserList::Clear()
{
    // Cleared before the accounts are destroyed, and only when the current user belongs to this
    // list.
    if (IndexOf(g_currentUser) >= 0)
        g_currentUser = nullptr;
    m_users.clear();
}

TUserList& UserList()
{
    static TUserList list;
    return list;
}

TUser* CurrentUser() { return g_currentUser; }

void ClearCurrentUser() { g_currentUser = nullptr; }

void LoadUsers()
{
    // Replacing the list would destroy the account that the current-user pointer refers to.
    if (g_currentUser)
        throw EInternalError(QStringLiteral("The user list cannot be reloaded while a user is logged in."));
    // Sorted by name, case-insensitively, as the folder listing of the original platform is.
    const QFileInfoList folders = QDir(GetDataFolder())
                                      .entryInfoList({QStringLiteral("usr*")}, QDir::Dirs | QDir::NoDotAndDotDot,
                                                     QDir::Name | QDir::IgnoreCase);
    // Built apart and moved in at the end, so any throw leaves UserList as it was; a missing data
    // folder lists no folders and gives an empty list.
    TUserList loaded;
    for (const QFileInfo& folder : folders) {
        const QString logFile = folder.absoluteFilePath() + u'/' + kLoginFileName;
        // A login file whose save was interrupted survives as its temporary copy, which
        // loading recovers.
        if (!QFileInfo::exists(logFile) && !QFileInfo::exists(TemporaryFileName(logFile)))
            throw EUserLogInfoMissing(
                QStringLiteral("The user folder %1 has no login file %2.").arg(Native(folder.absoluteFilePath()), kLoginFileName));
        loaded.Add(TUser::CreateFromLogFile(logFile));
    }
    UserList() = std::move(loaded);
}
