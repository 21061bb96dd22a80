#pragma once

#include "nutrition/FoodData.h"
#include "nutrition/QuantityInput.h"

#include <QDialog>
#include <array>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class TEnergyPie;

// What the two serving dialogs share: the quantity and measure of one food, the grams they
// weigh and the nutrients they hold, each nutrient editable to find the grams that give it.
// The dialog works on the food handed to it, whose WIndex, WModifier and WModifierString are
// already set; Cancel frees it.
class TServingDialog : public QDialog {
    Q_OBJECT
public:
    ~TServingDialog() override;

    TWFoodItem& Food() const { return *m_food; }
    void accept() override;

protected:
    enum class TVariant { LogFood, Ingredient };
    TServingDialog(std::unique_ptr<TWFoodItem> food, TVariant variant, const QString& header, QWidget* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;
    // After every refresh of the figures.
    virtual void Refreshed() {}
    // Once OK has checked the fields: what the dialog's OK does with the food.
    virtual void Finish() = 0;

    std::unique_ptr<TWFoodItem> TakeFood();
    QVBoxLayout* Layout() const { return m_layout; }
    QPushButton* OkButton() const { return m_okButton; }
    QComboBox* MeasurePicker() const { return m_measureCombo; }

private:
    struct TNutrientField {
        QLineEdit* Edit;
        double Per100g; // of the food: grams, or kcal for the energy
        const char* Message;
        double ShownPerStored = 1; // kilojoules per kcal for the energy in kilojoule mode
    };

    void Refresh();
    // The quantity typed when it is above 0 and the food it weighs fits one entry.
    std::optional<TQuantityInput> ReadServing(const QString& text) const;
    void QuantityTyped(const QString& text);
    void MeasureChosen(int index);
    // Step out of the quantity field or Enter: false (with the message shown and the focus
    // back) when the text is not a quantity above 0 that fits one entry.
    bool CommitQuantity();
    // A nutrient field whose text the user changed: the grams that give the amount typed, when
    // they fit one entry.
    bool CommitNutrient(TNutrientField& field);
    bool CommitChangedNutrients();
    bool FocusGoesTo(const QPushButton* button) const;

    std::unique_ptr<TWFoodItem> m_food;
    QVBoxLayout* m_layout;
    QLineEdit* m_quantityEdit;
    QComboBox* m_measureCombo;
    QLineEdit* m_gramsEdit;
    QLabel* m_gramsLabel;
    std::array<TNutrientField, 4> m_nutrients;
    TEnergyPie* m_energyPie;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
    // A message is up for a field: the focus changes it causes are not steps out of a field.
    bool m_checking = false;
};
