#pragma once

class QTextBrowser;
class QWidget;

// Printing of what an HTML view shows, shared by the help window and the report screen.
// Each returns once its dialog has closed.

// Asks for a printer with the print dialog, then prints.
void PrintWithDialog(QTextBrowser& view, QWidget* parent);
// Shows the print preview, from which the user may print.
void ShowPrintPreview(QTextBrowser& view, QWidget* parent);
