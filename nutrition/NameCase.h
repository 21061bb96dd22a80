#pragma once

#include <QString>

// The platform's locale-aware upper case of a text, as food names and search words are
// compared.
QString UpperCaseText(QStringView text);
// The same into out, reusing its buffer.
void UpperCaseInto(QStringView text, QString& out);
// Whether the locale upper-cases ASCII text as AsciiUpperCase does (Turkish, for one, makes
// i into a dotted capital I): readers may then upper-case ASCII names themselves.
bool AsciiUpperCaseIsPlain();
inline char16_t AsciiUpperCase(char16_t c) { return char16_t(c - (unsigned(c - u'a') < 26u ? 32 : 0)); }
// A bit (c % 64) for every character c of text: a word can only occur in a text whose bits
// include all of the word's.
quint64 CharacterBits(QStringView text);
