/*
 * Parses the typed text with ParseQuantity; an EConvertError or a value of 0 or less yields
 * nullopt, otherwise the normalised text with its value.
 */
#include "nutrition/QuantityInput.h"

#include "shell/ConvertError.h"
#include "shell/NumberText.h"

std::optional<TQuantityInput> ReadPositiveQuantity(const QString& typed)
{
    try {
        const double value = ParseQuantity(typed);
        if (value > 0)
            return TQuantityInput{NormalizeQuantity(typed), value};
    } catch (const EConvertError&) {
    }
    return std::nullopt;
}
