// brelvane-data search [--foods FILE | (--user NAME | --folder DIR) [--password P]] TEXT...:
// what the food log screen's search finds for TEXT, in its order. The files are only read.
#include "Accounts.h"
#include "Command.h"

#include "nutrition/DatabaseFoods.h"
#include "nutrition/FoodDatabase.h"
#include "nutrition/FoodRecordFiles.h"
#include "nutrition/FoodSearch.h"
#include "nutrition/FrequentFoods.h"
#include "nutrition/Recipes.h"
#include "nutrition/UserFoods.h"

#include "shell/UsersData.h"
#include "storage/Exceptions.h"
#include "storage/RecordFiles.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <optional>

namespace {

// Any rejected command line prints this text to err, before any file is read.
const char* const kUsage =
    "usage: brelvane-data search [--foods FILE | (--user NAME | --folder DIR) [--password P]] TEXT...\n";

// The path comes from FoodRecordFilePath, so the check looks at the same file that the loader for
// that kind would open.
bool Exists(TRecordFileKind kind, const QString& folder) { return QFile::exists(FoodRecordFilePath(kind, folder)); }

// The food tree the screen searches: the database, the user foods and the recipes of the data
// folder, or only the foods of `foodsFile`. Record files that are not there are taken as
// empty rather than created.
TFoodTree SearchedTree(const QString& foodsFile)
{
    const QString data = GetDataFolder();
    // Without --foods the database is the file named kFoodDatabaseFileName inside the data folder.
    // A FILE that is given is used as it stands, so a relative path resolves against the working
    // directory.
    const QString database = foodsFile.isEmpty() ? QDir(data).filePath(kFoodDatabaseFileName.toString()) : foodsFile;
    // The database is the one file that must exist. The EBrelvaneError thrown here is caught in
    // Search and ends with kExitFailed.
    if (!QFile::exists(database))
        throw EBrelvaneError(
            QStringLiteral("the food database %1 does not exist").arg(QDir::toNativeSeparators(database)));
    TFoodTree tree = FoodTreeOf(ReadDatabaseFoodsFile(database));
    // The user-food category at UserFoodCategoryIndex is replaced as a whole by what LoadUserFoods
    // returns, and only when --foods is absent.
    if (foodsFile.isEmpty() && Exists(TRecordFileKind::UserFoods, data))
        tree.Categories[std::size_t(tree.UserFoodCategoryIndex())] = LoadUserFoods(data);
    if (foodsFile.isEmpty() && Exists(TRecordFileKind::Recipes, data)) {
        // The recipe file stays open only around LoadRecipes. It is closed on both paths, and the
        // catch closes it before rethrowing so the error still reaches Search.
        OpenRecipeFile(data);
        try {
            LoadRecipes(*tree.Categories.back());
        } catch (...) {
            CloseRecipeFile();
            throw;
        }
        CloseRecipeFile();
    }
    return tree;
}

// The user's frequent foods rank the hits as they do on the screen; the list is read and the
// file closed again without a change.
class FrequentFoodsOf {
public:
    // If the folder has no frequent-foods file, nothing is opened and m_open stays false, so the
    // destructor does nothing.
    explicit FrequentFoodsOf(const TUser& user)
    {
        if (!Exists(TRecordFileKind::FrequentFoods, user.UDir))
            return;
        OpenFrequentFoodFile(user.UDir);
        m_open = true;
        LoadFrequentFoods();
    }
    // The loaded list is freed before its file is closed.
    ~FrequentFoodsOf()
    {
        if (!m_open)
            return;
        FreeFrequentFoods();
        CloseFrequentFoodFile();
    }
    // Copying is deleted so that only one object frees and closes the list. Search builds it in
    // place with emplace.
    FrequentFoodsOf(const FrequentFoodsOf&) = delete;
    FrequentFoodsOf& operator=(const FrequentFoodsOf&) = delete;

private:
    bool m_open = false;
};

int Search(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList args = arguments;
    bool ok = true;
    // TakeOption removes each option and its value from args. An option that is absent yields a
    // null string, so isNull tells absence apart from an empty value such as "--foods=".
    const QString foods = TakeOption(args, QStringLiteral("--foods"), QString(), ok);
    const QString name = TakeOption(args, QStringLiteral("--user"), QString(), ok);
    const QString folder = TakeOption(args, QStringLiteral("--folder"), QString(), ok);
    const QString password = TakeOption(args, QStringLiteral("--password"), QString(), ok);
    const bool account = !name.isNull() || !folder.isNull();
    // Any word still starting with '-' after the options are taken is an unknown option, so no
    // word of TEXT may begin with '-'.
    const bool strayOption = std::any_of(args.begin(), args.end(), [](const QString& a) { return a.startsWith(u'-'); });
    // The command line is rejected when there is no TEXT, when both --user and --folder are given,
    // when --foods is combined with an account, when --foods has an empty value, or when
    // --password comes without an account.
    if (!ok || args.isEmpty() || strayOption || (!name.isNull() && !folder.isNull()) || (account && !foods.isNull()) ||
        (!foods.isNull() && foods.isEmpty()) || (!account && !password.isNull())) {
        err << kUsage;
        return kExitUsage;
    }
    // The remaining words are joined with single spaces, so the arguments "oat" and "bran" search
    // for "oat bran".
    const QString text = args.join(u' ');
    try {
        std::unique_ptr<TUser> user;
        if (account) {
            user = FindAccount(name, folder);
            if (const QString refusal = PasswordRefusal(*user, password); !refusal.isEmpty()) {
                err << "brelvane-data search: " << refusal << '\n';
                return kExitFailed;
            }
        }
        // The food files are read only after the password check has passed, so a refused account
        // reads nothing.
        const TFoodTree tree = SearchedTree(foods);
        // The frequent foods are loaded only for an account. They are released when the try block
        // ends, including when it ends by an exception.
        std::optional<FrequentFoodsOf> frequent;
        if (user)
            frequent.emplace(*user);
        TSFoodList hits;
        // Each hit is printed as name, energy and barcode, separated by tabs. The energy has one
        // decimal, so 52 prints as "52.0".
        const QString warning = SearchFoods(tree, hits, text.trimmed(), -1, FrequentFoodUsage());
        for (const auto& hit : hits)
            out << hit->Name << '\t' << QString::number(hit->Energy, 'f', 1) << '\t' << hit->Barcode.Text() << '\n';
        // A warning from SearchFoods goes to err, but the exit code is still kExitDone.
        if (!warning.isEmpty())
            err << "brelvane-data search: " << warning << '\n';
        return kExitDone;
    } catch (const EBrelvaneError& e) {
        err << "brelvane-data search: " << e.Message() << '\n';
        return kExitFailed;
    }
}

const CommandRegistration registration({
    QStringLiteral("search"),
    QStringLiteral("[--foods FILE | (--user NAME | --folder DIR) [--password P]] TEXT..."),
    QStringLiteral("print what the food log screen's search finds for TEXT, in its order: each food's name, kcal "
                   "per 100 g and barcode, tab-separated; the files are only read"),
    Search,
    [] {
        return QStringLiteral(
            "It searches the food database, the user-added foods and the recipes of the data folder, or only\n"
            "the food database FILE with --foods. With --user or --folder the user's frequent foods come first,\n"
            "as on the screen; an account with a password needs --password. A TEXT of 8 to 14 digits is\n"
            "looked up as a barcode first (a 12-digit UPC finds its 13-digit EAN).\n");
    },
});

} // namespace
