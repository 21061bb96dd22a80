#pragma once

#include "training/PersonalRecords.h"

#include <QDialog>
#include <vector>

class QLineEdit;
class QPushButton;
class QTreeWidget;

// "Personal Records History": lists the valid records, oldest day first, and adds, edits and
// deletes them. Closing commits the statistics store.
class TFPRs : public QDialog {
    Q_OBJECT
public:
    explicit TFPRs(QWidget* parent = nullptr);
    ~TFPRs() override;

    // Stores a record made in the record dialog (New), as a confirmed dialog does.
    void AddRecord(std::unique_ptr<TDrillPR> record);
    // Replaces the selected record by an edited copy (Edit).
    void ReplaceSelected(std::unique_ptr<TDrillPR> record);
    QTreeWidget* List() const { return m_list; }

private:
    void Relist();
    void NewRecord();
    void EditRecord();
    void DeleteRecord();
    void UpdateActions();
    int SelectedLine() const;

    QLineEdit* m_filter;
    QTreeWidget* m_list;
    QPushButton *m_new, *m_edit, *m_delete;
    std::vector<TPRIndex> m_lines;
};
