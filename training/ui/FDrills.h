#pragma once

#include <QDialog>

class QPushButton;
class TDrillListPanel;

// "Dictionary of Exercises": lists, filters, adds, edits and deletes exercises. The exercise
// file is open for writing while the screen exists and committed when it closes.
class TFDrills : public QDialog {
    Q_OBJECT
public:
    explicit TFDrills(const QString& dataFolder, QWidget* parent = nullptr);
    ~TFDrills() override;

    TDrillListPanel* Panel() const { return m_panel; }

private:
    void NewDrill();
    void EditDrill();
    void EditCopy();
    void DeleteSelected();
    void UpdateActions();

    TDrillListPanel* m_panel;
    QPushButton *m_new, *m_edit, *m_copy, *m_delete;
};
