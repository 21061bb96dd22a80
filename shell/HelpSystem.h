#pragma once

#include "HelpNavigator.h"

#include <QString>
#include <memory>

// The help file, Help.dat in the data folder: topic N is the record (N, day 0), an element
// whose "Topic" attribute is the title and whose "Content" attribute is an HTML fragment.
// The program only reads it. It is opened once, at the end of the start-up load, and stays
// open; a missing file is created empty.

void OpenHelpFile(const QString& fileName);
// Opens the data folder's Help.dat.
void OpenHelpFile();
void CloseHelpFile();

// Topic N; null when the file has none. Opens the data folder's help file when none is open.
// Throws EInvalidXMLFile when the topic's record is damaged.
std::unique_ptr<THelpScreen> LoadHelpScreen(int topic);
