#pragma once

#include <QString>

// The text a classification selector hands back: the chosen values joined by ", ".

// The value appended (alone when the text is empty).
QString AddClassItem(const QString& result, const QString& item);
// Every whole occurrence of the value removed; other values, even ones containing it as a
// part ("Upper Chest" when "Chest" goes), stay.
QString RemoveClassItem(const QString& result, const QString& item);
