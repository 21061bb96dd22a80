#include "Startup.h"

#include "FMainForm.h"
#include "HelpKey.h"
#include "Pictograms.h"
#include "SplashScreen.h"
#include "shell/Configurator.h"
#include "shell/HelpSystem.h"
#include "shell/ResStrings.h"
#include "shell/ShippedData.h"
#include "shell/StartupSteps.h"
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

// The help topics come last: every subsystem's dictionaries load before them.
TDictionaryLoader HelpTopicsLoader()
{
    return {QStringLiteral("Loading the help topics..."), [] { OpenHelpFile(); }, [] { CloseHelpFile(); }};
}

std::vector<TDictionaryLoader> Dictionaries()
{
    std::vector<TDictionaryLoader> loaders = DictionaryLoaders();
    loaders.push_back(HelpTopicsLoader());
    return loaders;
}

void LoadDictionaries(int holdMs)
{
    const std::vector<TDictionaryLoader> dictionaries = Dictionaries();
    TSplashScreen splash(int(dictionaries.size()));
    splash.show();
    for (const TDictionaryLoader& dictionary : dictionaries) {
        splash.Step(dictionary.What);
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
    // The modules' own start-up: settings, each subsystem's (kinds of the statistics store,
    // computed tables), users, upgrade flags and the strings file.
    static void StartModules(TRunningProgram& program)
    {
        AppConfigurator();
        for (const auto& start : ModuleStarts())
            start();
        LoadUsers();
        program.m_upgradeInfo = std::make_unique<TUpgradeInfo>(GetDataFolder() + QStringLiteral("UPH.DAT"));
        SetUpgradeInfo(program.m_upgradeInfo.get());
        OpenResStrings();
    }

    // What would make the program useless (no food database, say) is found before anything is
    // written; the check's own message says what to do.
    static bool PassChecks(const TStartupOptions& options, const QString& dataFolder)
    {
        try {
            for (const TStartupCheck& check : StartupChecks())
                check(options.ShippedFolder, dataFolder);
        } catch (const EBrelvaneError& e) {
            Prompt::Error(nullptr, e.Message());
            return false;
        }
        return true;
    }

    static TStartup Start(const TStartupOptions& options)
    {
        auto program = std::make_unique<TRunningProgram>();
        program->m_lock = TakeSingleCopyLock(options.LockFolder);
        if (!program->m_lock)
            return {nullptr, 0}; // another copy is running: end without a word
        const QString dataFolder = GetDataFolder();
        if (!PassChecks(options, dataFolder))
            return {nullptr, 1};
        try {
            CopyShippedData(options.ShippedFolder, dataFolder);
            StartModules(*program);
            LoadDictionaries(options.SplashHoldMs);
            program->m_mainForm = std::make_unique<TFMainForm>();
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
    const std::vector<TDictionaryLoader> dictionaries = Dictionaries();
    for (auto dictionary = dictionaries.rbegin(); dictionary != dictionaries.rend(); ++dictionary) {
        if (dictionary->Release)
            dictionary->Release();
    }
    CloseResStrings();
    SetUpgradeInfo(nullptr);
}

TStartup StartProgram(const TStartupOptions& options)
{
    // No application display name: the desktop would append it to every screen's title, and
    // each title is exactly its screen's caption.
    QApplication::setWindowIcon(ApplicationIcon());
    QApplication::setStyle(new TProgramStyle);
    return TStartupSteps::Start(options);
}
