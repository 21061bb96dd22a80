#pragma once

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QGroupBox;

// The options screen, "Localization options": the five display settings, each preselected
// from AppConfigurator. "OK" applies them (each change notifying its subscribers), writes
// the logged-in user's CI.DAT and closes; "Cancel" changes nothing.
class TFInternationalOptions : public QDialog {
    Q_OBJECT
public:
    explicit TFInternationalOptions(QWidget* parent = nullptr);

    void accept() override;

private:
    void AddChoice(QGroupBox* box, QButtonGroup* group, const QString& text, const QString& name, int id);

    QButtonGroup* m_timeFormat;
    QButtonGroup* m_metricSystem;
    QButtonGroup* m_floatingChar;
    QButtonGroup* m_energySystem;
    QComboBox* m_firstDay;
};
