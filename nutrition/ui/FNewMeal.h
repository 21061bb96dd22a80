#pragma once

#include <QDialog>

class QLineEdit;
class TTimeOfDay;

// "New meal": a meal name (required) and a time of day, "A new meal" now by default.
class TFNewMeal : public QDialog {
    Q_OBJECT
public:
    explicit TFNewMeal(QWidget* parent = nullptr);

    // The name as typed.
    QString MealName() const;
    // A fraction of a day.
    double MealTime() const;

    void accept() override;

private:
    QLineEdit* m_mealNameEdit;
    TTimeOfDay* m_mealTimeEdit;
};
