/*
 * Serving dialog for one recipe ingredient, with no controls of its own.
 */
#include "FLogIngr.h"

TFLogIngr::TFLogIngr(std::unique_ptr<TWFoodItem> food, QWidget* parent)
    : TServingDialog(std::move(food), TVariant::Ingredient, QStringLiteral("Ingredients editor..."), parent)
{
}
