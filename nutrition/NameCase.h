#pragma once

#include <QString>

// The platform's locale-aware upper case of a text, as food names and search words are
// compared.
QString UpperCaseText(const QString& text);
// The same into out, reusing its buffer.
void UpperCaseInto(const QString& text, QString& out);
// A bit (c % 64) for every character c of text: a word can only occur in a text whose bits
// include all of the word's.
quint64 CharacterBits(QStringView text);
