#pragma once

#include "shell/UsersData.h"

#include <QWidget>

class QComboBox;
class QDialog;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TWeightEdit;

// What the body calculators share: their fields preset from the logged-in user, the readings
// that warn and focus the offending field, and their button row.

// The bold, wrapping line above a calculator's fields that says what it works out.
QLabel* CalcHeading(const QString& text, QWidget* parent);

// "Calculate" / "Compare" (the screen connects it), "OK" (closes) and "Help".
QDialogButtonBox* CalcButtonRow(QDialog* screen, QPushButton* calculate);
QPushButton* CalcButton(const QString& text, const char* name, QWidget* parent);

// A weight field of 30 to 600 kg, preset to the latest weigh-in when a user is logged in.
TWeightEdit* CalcWeightField(const char* name, QWidget* parent, bool preset = true);
// "Male", "Female", preset to the user's sex.
QComboBox* SexCombo(QWidget* parent);
TSex ChosenSex(const QComboBox* combo);
// A line field preset to the user's age.
QLineEdit* AgeField(QWidget* parent);
QLineEdit* NumberField(const char* name, QWidget* parent);
QLineEdit* ResultField(const char* name, QWidget* parent);

// Reads the weight field; false (the field warned and has the focus) when it is not valid.
bool ReadWeight(TWeightEdit* field, double& weight);
// A whole age from 10 to 100; warns "Please, enter a valid age(10-100)".
bool ReadAge(QWidget* screen, QLineEdit* field, int& age);
// A number with the settings' decimal character; false without warning.
bool ReadNumber(const QString& text, double& value);
// Warns and puts the focus on the field.
void Refuse(QWidget* screen, QWidget* field, const QString& message);

// Height in cm (metric) or in feet and inches (imperial, by the setting when made), preset to
// the user's height.
class THeightEntry : public QWidget {
    Q_OBJECT
public:
    explicit THeightEntry(QWidget* parent = nullptr);

    bool Metric() const { return m_metric; }
    void SetHeight(double height);
    // The height in cm; false after the warning when the texts are not a height of 50 to 250 cm.
    bool ReadHeight(QWidget* screen, double& height);

    QLineEdit* Centimetres() const { return m_cm; }
    QLineEdit* Feet() const { return m_feet; }
    QLineEdit* Inches() const { return m_inches; }

private:
    bool m_metric;
    QLineEdit* m_cm = nullptr;
    QLineEdit* m_feet = nullptr;
    QLineEdit* m_inches = nullptr;
};
