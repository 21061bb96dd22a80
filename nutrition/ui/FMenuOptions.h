#pragma once

#include "nutrition/FoodData.h"

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QPlainTextEdit;

// The composition row of a menu or log: protein, fat and carbohydrate grams, energy (kJ when
// `kilojoules`) and the shares P x 4, F x 9 and C x 4 of the energy, as whole numbers.
QStringList CompositionCells(const TDietComp& comp, bool kilojoules);
// The grid's titles for the unit.
QStringList CompositionTitles(bool kilojoules);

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
    QLineEdit* m_name;
    QPlainTextEdit* m_notes;
};
