#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Backup / Restore Center": a two-step wizard opened from the login screen. Step 1 chooses
// between a backup of the whole data folder and a restore from a backup file; step 2 chooses
// the file and carries the operation out. A backup returns to the login screen; a confirmed
// restore (or No to its warning) ends the program, a corrupt or refused file only closes the
// wizard.
class TFBackupRestoreForm : public QDialog {
    Q_OBJECT
public:
    explicit TFBackupRestoreForm(QWidget* parent = nullptr);
    TFBackupRestoreForm(const QString& dataFolder, QWidget* parent);

    // Whether the program is to end now that the wizard has closed.
    bool ProgramMustEnd() const { return m_programMustEnd; }

private:
    bool Restoring() const;
    void NextStep();
    void PreviousStep();
    void Browse();
    void BrowseBackup();
    void BrowseRestore();
    void Backup();
    void Restore();
    void Finish(bool programMustEnd);

    QString m_dataFolder;
    bool m_programMustEnd = false;
    QGroupBox* m_step1;
    QGroupBox* m_step2;
    QRadioButton* m_backupRadio;
    QRadioButton* m_restoreRadio;
    QLabel* m_step2Line;
    QLineEdit* m_fileEdit;
    QPushButton* m_previousButton;
    QPushButton* m_nextButton;
};

// Opens the wizard modally; true when the program must end.
bool OpenBackupRestoreWizard(QWidget* parent);
