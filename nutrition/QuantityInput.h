#pragma once

#include <QString>
#include <optional>

// A quantity the user typed ("1 1/2", "3/4", "1,5"), accepted only when it reads as a number
// above 0. Text is the normalised form, the one that is stored with a logged food.
struct TQuantityInput {
    QString Text;
    double Value = 0;
};

std::optional<TQuantityInput> ReadPositiveQuantity(const QString& typed);
