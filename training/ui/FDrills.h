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
    // Closing writes the dictionary; a write that fails is reported and the screen closes.
    void done(int result) override;

private:
    void NewDrill();
    void EditDrill();
    void EditCopy();
    void DeleteSelected();
    void UpdateActions();

    TDrillListPanel* m_panel;
    QPushButton *m_new, *m_edit, *m_copy, *m_delete;
};

// "New..." of the dictionary for one exercise, from another screen: the exercise editor on a
// new exercise named `name`, saved into the exercise file and the dictionary when confirmed.
// Returns its ID, or -1 when cancelled. Throws what opening or committing the file throws.
qint32 AddNewDrill(const QString& name, QWidget* parent);
