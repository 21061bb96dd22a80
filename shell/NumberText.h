#pragma once

#include <QString>

// Numbers as the user sees and types them, with the decimal character of the settings.

// `value` with `decimals` decimals, rounded half away from zero; when decimals > 0 trailing
// zeros and a bare decimal character are dropped (2.50 -> "2,5", 3.00 -> "3"). Never fails.
QString FormatNumber(int decimals, double value);
// The same with "." as the decimal point whatever the settings: the text stored fields keep
// (a weight's text, a serving's quantity).
QString StoredNumberText(int decimals, double value);

// Reads a decimal number (optional sign and exponent) after trimming spaces and control
// characters; both "." and the settings' decimal character are taken as the decimal point.
// Throws EConvertError.
double ParseNumber(const QString& text);

// Quantities may be fractions: "n", "a/b" or "w a/b". NormalizeQuantity trims, collapses
// runs of spaces and removes the spaces around the first "/". Throws EConvertError.
QString NormalizeQuantity(const QString& text);
double ParseQuantity(const QString& text);

// "+" in front of a positive value's text ("0", "" and "-..." stay as they are).
QString SignedText(const QString& text);

// The text cut to `width` characters, its end replaced by "...".
QString EllipsisText(const QString& text, int width);

// 1-based position of the first occurrence of `word` in `text` that starts a word (is not
// preceded by a letter), or 0. Case-sensitive: callers upper-case both for other matches.
int FindWordStart(const QString& word, const QString& text);
