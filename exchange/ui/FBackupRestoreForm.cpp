/*
 * Runs a backup or restore wizard in a single dialog that swaps two group boxes in place. NextStep
 * does double duty: from step 1 it shows step 2, and from step 2 it carries out the chosen
 * operation. On entering step 2 the Next button is hidden, and only a successful Browse shows it
 * again, so Backup and Restore always read a path that Browse has already vetted. Each path ends
 * in Finish, which records whether the program must end and accepts. OpenBackupRestoreWizard reads
 * that flag once exec returns.
 */
#include "FBackupRestoreForm.h"

#include "exchange/BackupArchive.h"
#include "exchange/BackupRestore.h"
#include "shell/UsersData.h"
#include "shell/ui/Prompt.h"
#include "shell/ui/ScreenParts.h"
#include "storage/Exceptions.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The step 2 group is shared by both operations, so NextStep picks its title through Restoring()
// every time it is shown.
const QString kBackupStep = QStringLiteral("  STEP 2: Where to backup your data?  ");
const QString kRestoreStep = QStringLiteral("  STEP 2: Select a backup file to restore your data from  ");

// The wait cursor for as long as it lives.
class TWaitCursor {
public:
    // The override cursor stays until the destructor restores it, so any way out of the enclosing
    // scope, an exception included, brings the normal cursor back.
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// Makes an indented, word-wrapped note for step 1; warning notes are drawn in dark red.
QLabel* Note(const QString& text, bool warning, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setIndent(20);
    if (warning)
        label->setStyleSheet(QStringLiteral("color: #b00000;"));
    return label;
}

// Appends ".mlz" only when the name has no suffix at all: "backup" becomes "backup.mlz", while
// "backup.zip" and "my.data" are kept as they are.
QString WithDefaultExtension(const QString& file)
{
    return QFileInfo(file).suffix().isEmpty() ? file + QStringLiteral(".mlz") : file;
}

} // namespace

// Runs the wizard on the folder that GetDataFolder() returns; the other constructor takes any
// folder.
TFBackupRestoreForm::TFBackupRestoreForm(QWidget* parent) : TFBackupRestoreForm(GetDataFolder(), parent) {}

TFBackupRestoreForm::TFBackupRestoreForm(const QString& dataFolder, QWidget* parent)
    : QDialog(parent),
      m_dataFolder(dataFolder),
      m_step1(new QGroupBox(QStringLiteral("  STEP 1: Select An Operation   "), this)),
      m_step2(new QGroupBox(this)),
      m_backupRadio(new QRadioButton(QStringLiteral("Backup All My Data Into a Brelvane Backup File"), m_step1)),
      m_restoreRadio(new QRadioButton(QStringLiteral("Restore and Overwrite All My Data From a Brelvane Backup File"), m_step1)),
      m_step2Line(new QLabel(m_step2)),
      m_fileEdit(new QLineEdit(m_step2)),
      m_previousButton(MakeButton(QStringLiteral("< Previous Step"), QStringLiteral("previousButton"), this)),
      m_nextButton(MakeButton(QStringLiteral("Next Step >"), QStringLiteral("nextButton"), this))
{
    setObjectName(QStringLiteral("backupRestoreForm"));
    setWindowTitle(QStringLiteral("Backup / Restore Center"));
    // The dialog must outlive its closing, because OpenBackupRestoreWizard keeps it on the stack
    // and reads ProgramMustEnd after exec returns.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* heading = new QLabel(QStringLiteral("Backup / Restore All Data Wizard"), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    // The heading is shown at 1.3 times the label's default point size.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    heading->setFont(headingFont);

    m_step1->setObjectName(QStringLiteral("step1Group"));
    m_backupRadio->setObjectName(QStringLiteral("BackupRadio"));
    m_restoreRadio->setObjectName(QStringLiteral("RestoreRadio"));
    auto* step1 = new QVBoxLayout(m_step1);
    step1->addWidget(m_backupRadio);
    step1->addWidget(Note(QStringLiteral("NOTE: All current data for ALL users (food, exercise logs...) will be saved "
                                         "into a backup file"),
                          false, m_step1));
    step1->addSpacing(10);
    step1->addWidget(m_restoreRadio);
    step1->addWidget(Note(QStringLiteral("WARNING: Restoring Data From a Brelvane Backup Will Overwrite ALL your current "
                                         "Data!"),
                          true, m_step1));
    step1->addWidget(Note(QStringLiteral("ALL of your current data will be Lost and replaced by the one in the backup!"),
                          true, m_step1));

    m_step2->setObjectName(QStringLiteral("step2Group"));
    m_step2Line->setObjectName(QStringLiteral("step2Line"));
    m_fileEdit->setObjectName(QStringLiteral("BackupFile"));
    m_fileEdit->setReadOnly(true);
    m_fileEdit->setMinimumWidth(360);
    QPushButton* browseButton = MakeButton(QStringLiteral("Browse..."), QStringLiteral("browseButton"), m_step2);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_fileEdit, 1);
    fileRow->addWidget(browseButton);
    auto* step2 = new QVBoxLayout(m_step2);
    step2->addWidget(m_step2Line);
    step2->addLayout(fileRow);
    step2->addStretch();
    // Step 2 stays hidden until NextStep has checked that an operation was chosen.
    m_step2->hide();

    QPushButton* cancelButton = MakeButton(QStringLiteral("Cancel"), QStringLiteral("cancelButton"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_previousButton);
    buttons->addWidget(m_nextButton);
    buttons->addWidget(cancelButton);
    // Step 1 has nothing to go back to, so Previous only appears together with step 2.
    m_previousButton->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_step1);
    layout->addWidget(m_step2);
    layout->addStretch();
    layout->addLayout(buttons);
    setMinimumSize(520, 300);

    connect(m_nextButton, &QPushButton::clicked, this, &TFBackupRestoreForm::NextStep);
    connect(m_previousButton, &QPushButton::clicked, this, &TFBackupRestoreForm::PreviousStep);
    connect(browseButton, &QPushButton::clicked, this, &TFBackupRestoreForm::Browse);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// With neither radio checked this reports a backup, but NextStep refuses to leave step 1 in that
// state.
bool TFBackupRestoreForm::Restoring() const { return m_restoreRadio->isChecked(); }

void TFBackupRestoreForm::NextStep()
{
    // Next is visible on step 2 only after Browse accepted a file, so reaching this point means
    // m_fileEdit holds a checked path.
    if (m_step2->isVisible()) {
        if (Restoring())
            Restore();
        else
            Backup();
        return;
    }
    if (!m_backupRadio->isChecked() && !m_restoreRadio->isChecked()) {
        Prompt::Warning(this, QStringLiteral("Please select a backup or restore operation"));
        return;
    }
    m_step2->setTitle(Restoring() ? kRestoreStep : kBackupStep);
    m_step2Line->setText(Restoring() ? QStringLiteral("Click the \"Browse\" button to select a backup file")
                                     : QStringLiteral("Click the \"Browse\" button to select a new or existing backup file"));
    // Clearing the path keeps a file chosen for the other operation from being used. Next is then
    // hidden until Browse fills the field again.
    m_fileEdit->clear();
    m_step1->hide();
    m_nextButton->hide();
    m_step2->show();
    m_previousButton->show();
}

// Leaves the file field as it is; NextStep clears it on the way back into step 2.
void TFBackupRestoreForm::PreviousStep()
{
    m_step2->hide();
    m_previousButton->hide();
    m_step1->show();
    m_nextButton->show();
}

void TFBackupRestoreForm::Browse()
{
    if (Restoring())
        BrowseRestore();
    else
        BrowseBackup();
}

void TFBackupRestoreForm::BrowseBackup()
{
    QString file = Prompt::SaveFileName(this, QStringLiteral("Create a New Backup"), QString(),
                                        QStringLiteral("Brelvane Backups (*.mlz);;All Files (*.*)"));
    if (file.isEmpty())
        return;
    // The default extension is added before the path is made absolute, and the path is shown with
    // native separators.
    file = QDir::toNativeSeparators(QFileInfo(WithDefaultExtension(file)).absoluteFilePath());
    // A parent that is not an existing folder ends the choice silently, with no message.
    if (!QFileInfo(QFileInfo(file).path()).isDir())
        return; // the chooser only offers existing folders
    // The overwrite question defaults to No, and any answer other than Yes keeps the field
    // unchanged.
    if (QFileInfo::exists(file) &&
        Prompt::Message(this, Prompt::Kind::Warning, file + QStringLiteral(" already exists! Do you want to overwrite it?"),
                        Prompt::Buttons::YesNo, Prompt::Answer::No) != Prompt::Answer::Yes)
        return;
    // A backup inside the data folder would be overwritten by its own restore, so it is refused.
    if (IsInsideDataFolder(file, m_dataFolder)) {
        Prompt::Error(this, QStringLiteral("You cannot backup your data into your current data folder. It will result "
                                           "in data loss when you run the restore operation. Please select a folder "
                                           "that is not in the Brelvane data folder"));
        return;
    }
    m_fileEdit->setText(file);
    m_nextButton->show();
}

void TFBackupRestoreForm::BrowseRestore()
{
    QString file = Prompt::OpenFileName(this, QStringLiteral("Restore Data From A Backup File"), QString(),
                                        QStringLiteral("Brelvane Backups (*.MLZ *.mlz);;All Files (*.*)"));
    if (file.isEmpty())
        return;
    // A typed name without an extension falls back to its ".mlz" form when only that one exists:
    // "old" becomes "old.mlz" if "old" is missing.
    if (!QFileInfo::exists(file) && QFileInfo::exists(WithDefaultExtension(file)))
        file = WithDefaultExtension(file);
    file = QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
    // Only an existing regular file is accepted; a folder or a missing path is refused.
    if (!QFileInfo(file).isFile()) {
        Prompt::Error(this, QStringLiteral("There is no such backup file!"));
        return;
    }
    if (IsInsideDataFolder(file, m_dataFolder)) {
        Prompt::Error(this, QStringLiteral("Brelvane cannot restore from a backup that is in your data folder. It will "
                                           "result in data loss. Please, move your backup file (") +
                                QFileInfo(file).fileName() + QStringLiteral(") out of the data folder and") +
                                QStringLiteral(" then start the restore process again."));
        return;
    }
    m_fileEdit->setText(file);
    m_nextButton->show();
}

void TFBackupRestoreForm::Backup()
{
    // The field holds native separators for display; they are converted back before the path is
    // passed on.
    const QString file = QDir::fromNativeSeparators(m_fileEdit->text());
    QString why;
    QStringList leftOut;
    bool backedUp = false;
    {
        // The wait cursor covers only the backup itself and is gone before either message box
        // appears.
        TWaitCursor wait;
        backedUp = BackupDataFolder(file, m_dataFolder, &why, &leftOut);
    }
    if (backedUp) {
        QString text = QStringLiteral("All your data has been backed up successfully. Now, this dialog will close.");
        // The names of items left out are listed one per line after the success text.
        if (!leftOut.isEmpty())
            text += QStringLiteral("\n\nLeft out, as no data:\n") + leftOut.join(u'\n');
        Prompt::Information(this, text);
    } else {
        Prompt::Error(this, QStringLiteral("There was an error trying to backup your files.\n\n") + why);
    }
    // Success and failure alike return to the caller without ending the program.
    Finish(false);
}

void TFBackupRestoreForm::Restore()
{
    const QString file = QDir::fromNativeSeparators(m_fileEdit->text());
    // Declining the warning still finishes with programMustEnd set to true, even though nothing
    // was touched.
    if (Prompt::Message(this, Prompt::Kind::Warning,
                        QStringLiteral("WARNING: Restoring all data from the backup file will OVERWRITE all your "
                                       "current data. All your current data will be lost. Do you want to continue?"),
                        Prompt::Buttons::YesNo, Prompt::Answer::No) != Prompt::Answer::Yes) {
        Finish(true);
        return;
    }
    // The native-separator form of the path is kept for the user-facing message.
    const QString shown = m_fileEdit->text();
    QString refusal;
    bool restored = false;
    QString error;
    {
        TWaitCursor wait;
        try {
            // An archive that fails TestBackupArchive is reported as corrupt, and nothing is
            // restored.
            if (!TestBackupArchive(file)) {
                refusal = QStringLiteral("The backup file ") + shown + QStringLiteral(" is corrupt!");
            } else {
                // Names and sizes that cannot be trusted are refused before anything is written.
                ReadBackupEntries(file);
                // The restore runs only after both the archive test and the entry reading have
                // passed.
                restored = RestoreBackupArchive(file, m_dataFolder, &error);
            }
        } catch (const EBrelvaneError& e) {
            // An EBrelvaneError becomes the refusal text, with the note that nothing has changed
            // appended.
            refusal = e.Message() + QStringLiteral(" Nothing has been changed.");
        }
    }
    // A refused file leaves the data untouched, so the program goes on.
    if (!refusal.isEmpty()) {
        Prompt::Error(this, refusal);
        Finish(false);
        return;
    }
    // Whether the restore succeeded or failed, the program is told to end at the close.
    if (restored)
        Prompt::Information(this, QStringLiteral("All your data has been restored successfully! You will be able to "
                                                 "access the new data the next time you start Brelvane. Now, the "
                                                 "program will close."));
    else
        Prompt::Error(this, QStringLiteral("ERROR: An error ocurred restoring your data! There may be loss of "
                                           "information. Brelvane will close.\n\n") +
                                error);
    Finish(true);
}

// The flag is stored before accept, so it is already set when exec returns in
// OpenBackupRestoreWizard.
void TFBackupRestoreForm::Finish(bool programMustEnd)
{
    m_programMustEnd = programMustEnd;
    accept();
}

// Modal and stack-owned: the return value is the flag that the last Finish call left, false if the
// user cancelled.
bool OpenBackupRestoreWizard(QWidget* parent)
{
    TFBackupRestoreForm wizard(parent);
    wizard.exec();
    return wizard.ProgramMustEnd();
}
