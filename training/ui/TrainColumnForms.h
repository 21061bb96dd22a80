#pragma once

#include "training/ColMap.h"
#include "training/TrainDB.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

// "User Defined Columns Editor": adds, renames and deletes the user's own grid columns.
// OK replaces the stored columns with the listed ones and commits.
class TFUDC : public QDialog {
    Q_OBJECT
public:
    explicit TFUDC(QWidget* parent = nullptr);
    void accept() override;

    void AddColumn();
    void EditColumn();
    void DeleteColumn();

private:
    void NameEdited(QListWidgetItem* item);
    void UpdateButtons();

    QListWidget* m_list;
    QPushButton *m_add, *m_edit, *m_delete;
    bool m_filling = false;
};

// "Hide/Show Columns": works on a copy of a column map; the caller takes State() after OK.
class TFHSC : public QDialog {
    Q_OBJECT
public:
    explicit TFHSC(const TColMap& state, QWidget* parent = nullptr);
    const TColMap& State() const { return m_state; }

    void HideSelected();
    void ShowSelected();

private:
    void Fill();

    TColMap m_state;
    QListWidget *m_visible, *m_hidden;
};

// "Training Options": exercise names in the grid, printing, and the bar and plates of each
// weight unit for the plate calculator; OK saves the options.
class TFTOF : public QDialog {
    Q_OBJECT
public:
    explicit TFTOF(QWidget* parent = nullptr);
    void accept() override;

private:
    QRadioButton *m_fullNames, *m_shortNames;
    QCheckBox* m_printDrills;
    QLineEdit* m_bar[kTWeightTypeCount];    // by TWeightType
    QLineEdit* m_plates[kTWeightTypeCount];
};

// "Round Weights...": asks for the minimal weight, the increment, their unit and which rows.
class TFRO : public QDialog {
    Q_OBJECT
public:
    explicit TFRO(QWidget* parent = nullptr);
    void accept() override;

    double Minimum() const { return m_minimum; }
    double Increment() const { return m_increment; }
    TWeightType Unit() const;
    bool OnlySelectedRow() const;

private:
    QComboBox *m_min, *m_inc;
    QRadioButton *m_pounds, *m_kilograms, *m_allRows, *m_selectedRow;
    double m_minimum = 0, m_increment = 0;
};
