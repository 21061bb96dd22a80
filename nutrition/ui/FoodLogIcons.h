#pragma once

#include <QIcon>

// The food log screen's small pictures, drawn in code: the favourites tab's star, the
// logging target's pen and the nutrition plan's marks.
enum class TFoodLogIcon { Star, Pen, Met, NotMet, NotApplicable };

QIcon FoodLogIcon(TFoodLogIcon icon);
