#pragma once

#include "nutrition/FoodData.h"

#include <QColor>
#include <QString>
#include <QWidget>
#include <vector>

// One slice of an energy pie: where the energy comes from and how much, kcal.
struct TEnergySlice {
    QString Label;
    double Energy = 0;
    QColor Color;
};

// The energy of a composition by its source: "Protein" P x 4, "Fats" F x 9, "Carbs" C x 4,
// "Alcohol" A x 7, in that order; sources without energy are left out.
std::vector<TEnergySlice> EnergyBySource(const TDietComp& comp);

// A pie chart of energy slices with a title and a legend of each slice's share.
class TEnergyPie : public QWidget {
    Q_OBJECT
public:
    explicit TEnergyPie(const QString& title, QWidget* parent = nullptr);

    void SetSlices(std::vector<TEnergySlice> slices);
    const std::vector<TEnergySlice>& Slices() const { return m_slices; }

    QSize sizeHint() const override { return {230, 150}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
    std::vector<TEnergySlice> m_slices;
};
