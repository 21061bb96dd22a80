#pragma once

#include <QString>
#include <memory>
#include <vector>

enum TSex { sexMale = 0, sexFemale = 1 };

// The login file of every user, in the user folder.
inline const QString kLoginFileName = QStringLiteral("LI.DAT");

// The data folder, with a trailing separator: the platform's application-data folder
// followed by "Brelvane/". Computed on every call.
QString GetDataFolder();

// One account. Its files live in UDir, a folder "usr<number>" inside the data folder.
class TUser {
public:
    QString UName;
    QString UDir; // full path, no trailing separator
    QString UPass; // plain text; empty means no password
    bool UAutoLogin = false;
    double UHeight = 0; // cm
    double UBirthDate = 0; // day number
    double UCreationDate = 0; // day number
    TSex USex = sexMale;
    int UActivityLevel = 0; // 0 light, 1 moderate, 2 heavy
    bool UFreqFoodsUpgraded = false;
    bool UFoodLogsUpgraded = false;

    // A new account with a new, empty user folder. Throws EUserCreationError when no folder
    // can be made.
    static std::unique_ptr<TUser> Create();
    // Reads an account from its LI.DAT; UDir becomes the file's folder. Throws EXMLIOError
    // when the file cannot be read and EInvalidXMLFile (naming the file) when it is damaged
    // or lacks a required value.
    static std::unique_ptr<TUser> CreateFromLogFile(const QString& logFileName);

    // Writes LI.DAT into UDir; throws EXMLIOError when that fails.
    void SaveLogFile() const;
    // Makes this account the current user.
    void Login();
    // Exact, case-sensitive comparison; an account without password takes only an empty text.
    bool PasswordMatches(const QString& typed) const { return typed == UPass; }
    // Whole years of 365.25 days from UBirthDate to today.
    int GetUserAge() const;
    // Deletes the user folder and its files. Throws EXMLIOError, having deleted nothing, when
    // the folder is missing or holds a subfolder, and when a file or the folder cannot be
    // removed.
    void EraseFromDisk() const;
    // Moves the user folder into the desktop's trash, from where its owner can bring it back;
    // where there is no trash, erases it as EraseFromDisk does (and throws as it does).
    // Returns the folder's place in the trash; empty when it was erased.
    QString MoveToTrash() const;
};

// All accounts, in the order their folders are listed; the list owns them.
class TUserList {
public:
    int Count() const { return int(m_users.size()); }
    TUser* At(int index) const { return m_users.at(std::size_t(index)).get(); }
    // -1 when the account is not in the list.
    int IndexOf(const TUser* user) const;
    TUser* Add(std::unique_ptr<TUser> user);
    // Moves the account's folder to the trash (MoveToTrash), then removes it from the list.
    // When that fails the error propagates and the account stays.
    void Delete(int index);
    void Clear();

    auto begin() const { return m_users.begin(); }
    auto end() const { return m_users.end(); }

private:
    std::vector<std::unique_ptr<TUser>> m_users;
};

TUserList& UserList();
// The logged-in account, or null.
TUser* CurrentUser();
void ClearCurrentUser();

// Builds UserList from the user folders of the data folder (none when it does not exist).
// Throws EUserLogInfoMissing for a user folder without LI.DAT and the errors of
// CreateFromLogFile; the list is then left as it was. Nobody may be logged in.
void LoadUsers();
