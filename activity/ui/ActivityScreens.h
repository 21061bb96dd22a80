#pragma once

#include <QDate>

class QWidget;

// The main window's ways into the activity screens: each shows its screen modally and returns
// when it has closed. A dictionary file that cannot be opened is reported, not thrown.
void OpenActivityLog(QWidget* parent, const QDate& day);
void OpenActivityDictionary(QWidget* parent);
void OpenCaloriesBurned(QWidget* parent);
