#include "Startup.h"

#include "FMainForm.h"
#include "HelpKey.h"
#include "Pictograms.h"
#include "ShippedData.h"
#include "SplashScreen.h"
#include "energy/EnergyStatKinds.h"
#include "nutrition/DietGoalStat.h"
#include "nutrition/FoodDatabase.h"
#include "shell/Configurator.h"
#include "shell/HelpSystem.h"
#include "shell/ResStrings.h"
#include "shell/UpgradeData.h"
#include "shell/UsersData.h"
#include "shell/ui/Prompt.h"
#include "shell/ui/accounts/AccountSession.h"
#include "storage/Exceptions.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLockFile>
#include <QProxyStyle>
#include <QStandardPaths>
#include <QTimer>

namespace {

const QString kTitle = QStringLiteral("Brelvane ");
constexpr int kLockWaitMs = 100;
constexpr int kToolTipDelayMs = 150;

TUpgradeInfo* g_upgradeInfo = nullptr;

// The toolkit's own style with quicker tool tips.
class TProgramStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == QStyle::SH_ToolTip_WakeUpDelay)
            return kToolTipDelayMs;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The lock is named after the program's title and held until the program ends. A lock left
// by a copy that died is taken over; a live one is never considered stale.
std::unique_ptr<QLockFile> TakeSingleCopyLock(const QString& folder)
{
    QDir().mkpath(folder);
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(kTitle.trimmed() + QStringLiteral(".lock")));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(kLockWaitMs))
        return nullptr;
    return lock;
}

struct TDictionaryLoad {
    const char* What;
    void (*Load)();
};

// The shared dictionaries, in the order they build on each other.
constexpr TDictionaryLoad kDictionaries[] = {
    {"Loading the foods, recipes, food weights and menus...", [] { LoadFoodDatabase(GetDataFolder(), &UpgradeInfo()); }},
    {"Loading the help topics...", [] { OpenHelpFile(); }},
};

void LoadDictionaries(int holdMs)
{
    TSplashScreen splash(int(std::size(kDictionaries)));
    splash.show();
    for (const TDictionaryLoad& dictionary : kDictionaries) {
        splash.Step(QString::fromLatin1(dictionary.What));
        dictionary.Load();
    }
    splash.Finish();
    if (holdMs > 0) {
        QEventLoop hold;
        QTimer::singleShot(holdMs, &hold, &QEventLoop::quit);
        hold.exec();
    }
    splash.close();
}

} // namespace

struct TStartupSteps {
    // The modules' own start-up: settings, kinds of the statistics store, users, upgrade flags
    // and the strings file.
    static void StartModules(TRunningProgram& program)
    {
        AppConfigurator();
        RegisterEnergyStatKinds();
        RegisterDietGoalStatKind();
        LoadUsers();
        program.m_upgradeInfo = std::make_unique<TUpgradeInfo>(GetDataFolder() + QStringLiteral("UPH.DAT"));
        g_upgradeInfo = program.m_upgradeInfo.get();
        OpenResStrings();
    }

    static TStartup Start(const TStartupOptions& options)
    {
        auto program = std::make_unique<TRunningProgram>();
        program->m_lock = TakeSingleCopyLock(options.LockFolder);
        if (!program->m_lock)
            return {nullptr, 0}; // another copy is running: end without a word
        const QString dataFolder = GetDataFolder();
        try {
            // Without a food database nothing works: say so before the first file is written.
            if (!FoodDatabaseAvailable(options.ShippedFolder, dataFolder))
                LoadFoodDatabase(dataFolder);
            CopyShippedData(options.ShippedFolder, dataFolder);
            StartModules(*program);
            LoadDictionaries(options.SplashHoldMs);
            program->m_mainForm = std::make_unique<TFMainForm>();
        } catch (const EFoodDatabaseUnavailable& e) {
            Prompt::Error(nullptr, e.Message());
            return {nullptr, 1};
        } catch (const EBrelvaneError& e) {
            Prompt::Error(nullptr, QStringLiteral("Brelvane cannot start.\n\n") + e.Message());
            return {nullptr, 1};
        }
        InstallHelpKey();
        return {std::move(program), 0};
    }
};

TStartupOptions DefaultStartupOptions()
{
    TStartupOptions options;
    options.LockFolder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (options.LockFolder.isEmpty())
        options.LockFolder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    options.ShippedFolder = FindShippedDataFolder(QCoreApplication::applicationDirPath());
    return options;
}

TRunningProgram::TRunningProgram() = default;

TRunningProgram::~TRunningProgram()
{
    m_mainForm.reset();
    ReleaseUserSession();
    UserList().Clear();
    CloseHelpFile();
    FreeFoodDatabase();
    CloseResStrings();
    g_upgradeInfo = nullptr;
}

TStartup StartProgram(const TStartupOptions& options)
{
    QApplication::setApplicationDisplayName(kTitle);
    QApplication::setWindowIcon(ApplicationIcon());
    QApplication::setStyle(new TProgramStyle);
    return TStartupSteps::Start(options);
}

TUpgradeInfo& UpgradeInfo()
{
    if (!g_upgradeInfo)
        throw EInternalError(QStringLiteral("The upgrade flags are read at start-up."));
    return *g_upgradeInfo;
}
