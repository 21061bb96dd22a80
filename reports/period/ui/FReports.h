#pragma once

// The reports screen ("Reports"): a period, one tab per report with its column check boxes,
// and "Show Report", which builds the chosen report and opens it on the report screen.

#include "reports/period/PeriodReports.h"

#include <QDialog>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QTabWidget;
class TMyReport;
class TPeriodPicker;

class TFReports : public QDialog {
    Q_OBJECT
public:
    explicit TFReports(QWidget* parent = nullptr);

    TPeriodPicker* Picker() const { return m_picker; }
    TPeriodReportKind ChosenKind() const;
    void ChooseKind(TPeriodReportKind kind);
    // The check boxes of a tab, in column order.
    const std::vector<QCheckBox*>& CheckBoxes(TPeriodReportKind kind) const;
    // The report the screen's choices ask for.
    TPeriodReportRequest Request() const;

    // "Show Report": warns and stops when From is after To; else builds the report and shows
    // it on the report screen.
    void ShowChosenReport();

private:
    QWidget* MakeTab(TPeriodReportKind kind);
    QWidget* MakeTrainingOptions();
    void RefreshExerciseList();

    TPeriodPicker* m_picker;
    QTabWidget* m_tabs;
    std::vector<std::vector<QCheckBox*>> m_checks;
    QComboBox* m_distanceUnit = nullptr;
    QRadioButton* m_allExercises = nullptr;
    QRadioButton* m_chosenExercises = nullptr;
    QLabel* m_exerciseTitle = nullptr;
    QListWidget* m_exerciseList = nullptr;
    std::vector<qint32> m_listedExercises;
};
