#pragma once

#include "ServingDialog.h"

// The ingredient dialog (titled with the food's name): the serving of one ingredient of a
// recipe. On OK the caller takes the food and adds or replaces the ingredient.
class TFLogIngr : public TServingDialog {
    Q_OBJECT
public:
    explicit TFLogIngr(std::unique_ptr<TWFoodItem> food, QWidget* parent = nullptr);

    // The edited ingredient, once the dialog ended with OK.
    std::unique_ptr<TWFoodItem> TakeIngredient() { return TakeFood(); }

protected:
    void Finish() override {}
};
