#pragma once

#include "nutrition/FoodData.h"

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QPlainTextEdit;

// The name, notes and composition of a menu ("Menu Options and its current Dietary
// Composition") or of a day's log ("Food Log Notes and Dietary Composition", whose name is
// fixed). OK stores the name and notes into the document; Cancel changes nothing.
class TFMenuOptions : public QDialog {
    Q_OBJECT
public:
    explicit TFMenuOptions(TDaysMeals& document, QWidget* parent = nullptr);

    void accept() override;

private:
    TDaysMeals& m_document;
    QLineEdit* m_nameEdit;
    QPlainTextEdit* m_notesEdit;
};
