#pragma once

class QWidget;

// F1 anywhere in the program opens the help topic of the active screen (the modal screen on
// top, else the active window), found by its help number; screens without one open nothing.
void InstallHelpKey();

// The screen whose help F1 opens now.
QWidget* ActiveScreen();
