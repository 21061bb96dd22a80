#pragma once

#include <QDialog>
#include <vector>

class QAction;
class QLineEdit;
class QTableWidget;
struct TSport;

// "Physical Activities Dictionary": lists the activities with what they burn and add for the
// profile, finds them by words, and adds, edits, copies and deletes them. "SAA.DAT" is open
// while the screen lives; each change is written into it at once and committed on closing.
class TFSports : public QDialog {
    Q_OBJECT
public:
    explicit TFSports(const QString& dataFolder, QWidget* parent = nullptr);
    ~TFSports() override;

    // The ActivityList indexes shown, in row order.
    const std::vector<int>& Shown() const { return m_shown; }

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowActivities(const std::vector<int>& indexes);
    void ShowAll();
    // Moves the selection to the best match of the search text among the shown rows.
    void SelectBestMatch();
    // Filters the list to the matches of the search text.
    void Find();
    void UpdateActions();
    int SelectedIndex() const;
    void SelectActivity(const TSport* sport);

    void NewActivity();
    void EditActivity();
    void EditCopy();
    void DeleteSelected();
    // Stores the entry as a new record, puts it in the list and shows all.
    void Add(std::unique_ptr<TSport> entry);

    double m_rmr;
    std::vector<int> m_shown;
    QLineEdit* m_search;
    QTableWidget* m_list;
    QAction* m_edit;
    QAction* m_copy;
    QAction* m_delete;
    bool m_fileOpen = false;
};
