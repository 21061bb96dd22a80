/*
 * Prints the document of an HTML view through Qt's print dialog or print preview. Both paths print
 * a clone made by PrintableCopy, which rewrites pixel font sizes as points so the page keeps its
 * on-screen proportions; the view's own document is never changed.
 */
#include "BrowserPrinting.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>
#include <vector>

namespace {

// CSS pixels are 1/96 inch.
constexpr double kPointsPerPixel = 72.0 / 96.0;

// A fresh copy is made for every print, so each preview repaint works from the view's current
// text.
void PrintDocument(const QTextBrowser& view, QPrinter* printer) { PrintableCopy(*view.document())->print(printer); }

} // namespace

std::unique_ptr<QTextDocument> PrintableCopy(const QTextDocument& document)
{
    // The clone is what gets changed, so the view keeps its pixel sizes.
    std::unique_ptr<QTextDocument> copy(document.clone());
    struct Run {
        int start;
        int length;
        QTextCharFormat format;
    };
    // Ranges are gathered first and applied afterwards, since setting a format while iterating
    // would split or merge the fragments being walked.
    std::vector<Run> runs;
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            if (!format.hasProperty(QTextFormat::FontPixelSize))
                continue;
            // A 16 px font becomes 16 × 0.75 = 12 pt; the size is read as an int, so fractional
            // pixel sizes drop their fraction.
            format.setFontPointSize(format.intProperty(QTextFormat::FontPixelSize) * kPointsPerPixel);
            format.clearProperty(QTextFormat::FontPixelSize);
            runs.push_back({fragment.position(), fragment.length(), format});
        }
    }
    // Each cursor covers exactly one gathered fragment, so text without a pixel size keeps its
    // format.
    for (const Run& run : runs) {
        QTextCursor cursor(copy.get());
        cursor.setPosition(run.start);
        cursor.setPosition(run.start + run.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(run.format);
    }
    return copy;
}

void PrintWithDialog(QTextBrowser& view, QWidget* parent)
{
    // The same high-resolution printer setup is used by both entry points.
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() == QDialog::Accepted)
        PrintDocument(view, &printer);
}

void ShowPrintPreview(QTextBrowser& view, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, parent);
    // The preview asks again for each repaint, for instance after a page setting changes, and each
    // time prints a new copy.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &view,
                     [&view](QPrinter* target) { PrintDocument(view, target); });
    preview.exec();
}
