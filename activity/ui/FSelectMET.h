#pragma once

#include <QDialog>
#include <vector>

class QLineEdit;
class QPushButton;
class QTableWidget;

// "Select MET": picks an activity's name and MET value for a workout. OK (or a double click on
// a row) is possible while exactly one activity is selected.
class TFSelectMET : public QDialog {
    Q_OBJECT
public:
    explicit TFSelectMET(QWidget* parent = nullptr);

    // The chosen activity, valid after OK.
    QString SelectedActivity() const { return m_activity; }
    double SelectedMET() const { return m_met; }

    // The ActivityList indexes shown, in row order.
    const std::vector<int>& Shown() const { return m_shown; }

    void accept() override;

private:
    void Filter();
    void ShowSelection();

    std::vector<int> m_shown;
    QLineEdit* m_filter;
    QTableWidget* m_list;
    QLineEdit* m_selectedName;
    QLineEdit* m_selectedMET;
    QPushButton* m_ok;
    QString m_activity;
    double m_met = 0;
};
