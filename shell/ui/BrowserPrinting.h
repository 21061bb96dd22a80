#pragma once

#include <memory>

class QTextBrowser;
class QTextDocument;
class QWidget;

// Printing of what an HTML view shows, shared by the help window and the report screen.
// Each returns once its dialog has closed.

// Asks for a printer with the print dialog, then prints.
void PrintWithDialog(QTextBrowser& view, QWidget* parent);
// Shows the print preview, from which the user may print.
void ShowPrintPreview(QTextBrowser& view, QWidget* parent);

// The copy of a document that is printed. The printer lays the page out at its own
// resolution, where a font size given in pixels comes out a few printer dots high; the copy
// carries such sizes in points (a CSS pixel is 3/4 point), so the page prints as it shows.
std::unique_ptr<QTextDocument> PrintableCopy(const QTextDocument& document);
