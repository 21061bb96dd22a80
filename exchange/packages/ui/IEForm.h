#pragma once

#include "exchange/packages/IETransfer.h"

#include <QDialog>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTreeWidget;
class TIEBase;
class TIEPackage;

// "Import/Export": the program's items of one kind on the left, the open package's items on
// the right; exports selected program items into the package, imports package items into
// the program and deletes items from the package. One package is open at a time; closing the
// screen commits it.
class TIEForm : public QDialog {
    Q_OBJECT
public:
    // The dictionaries of dataFolder (the program's own data folder in a run).
    explicit TIEForm(const QString& dataFolder, QWidget* parent = nullptr);
    explicit TIEForm(QWidget* parent = nullptr);
    ~TIEForm() override;

    // The package menu's entry, also for tests: opens or creates the file (asking for its
    // password when it has one) and lists its items.
    void OpenPackage(const QString& fileName);
    // The open package when it was read successfully, else null.
    const TIEPackage* Package() const;

    // The "already exists" question; the screen asks with a four-button warning unless a
    // test puts its own answerer here.
    TDuplicateQuestion AskDuplicate;

    void done(int result) override;

private:
    void ChoosePackage();
    void SetFilePassword();
    void ClosePackage();
    void ExportSelected();
    void ImportItems(bool all);
    void DeleteSelected();

    void FillProgramList();
    void FillPackageList();
    void UpdateActions();
    std::vector<int> SelectedRows(const QTreeWidget& list) const;

    std::vector<std::unique_ptr<TIEBase>> m_kinds;
    std::unique_ptr<TIEPackage> m_package;
    bool m_packageRead = false;

    QAction* m_passwordAction;
    QLabel* m_fileLabel;
    QTabBar* m_programTabs;
    QLineEdit* m_programFilter;
    QTreeWidget* m_programList;
    QPushButton* m_exportButton;
    QTabBar* m_packageTabs;
    QLineEdit* m_packageFilter;
    QTreeWidget* m_packageList;
    QPushButton* m_importAllButton;
    QPushButton* m_importSelectedButton;
    QPushButton* m_deleteButton;
};
