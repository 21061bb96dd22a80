/*
 * Checks the report window built from a TMyReport: a sample report is shown in a text browser, its
 * colour scheme is switched through a combo box, and it is exported to a file name taken from
 * RecordingPrompts, whose files list supplies the save-dialog answers and whose captions and shown
 * lists record what was asked and shown. The form keeps the page on disk as report.htm in the test
 * data folder; the first test compares that file with the export and checks it is gone once the
 * form is destroyed. The second test inspects the QTextDocument the browser built, on screen and
 * in its printable copy.
 */
#include "RecordingPrompts.h"
#include "TestDataFolder.h"
#include "shell/MyReports.h"
#include "shell/ui/ReportForm.h"
#include "shell/ui/BrowserPrinting.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

// A one-table report with a header row and one data row; the first data cell holds "&" and
// "<small>" as literal text, which the view must show as text rather than markup, and "trl" and
// "trr" are the per-cell classes the second test reads back as alignment.
TMyReport WeekReport()
{
    TMyReport report;
    report.ReportTitle = QStringLiteral("Week");
    report.AddH1(QStringLiteral("Nutrition report"));
    report.StartTable();
    report.AddHeader();
    report.AddCol(QStringLiteral("Day"), QStringLiteral("trl"));
    report.AddCol(QStringLiteral("Energy"));
    report.EndRow();
    report.StartRow();
    report.AddCol(QStringLiteral("Fish & Chips <small>"), QStringLiteral("trl"));
    report.AddCol(QStringLiteral("2150"), QStringLiteral("trr"));
    report.EndRow();
    report.EndTable();
    report.Finish();
    return report;
}

// Returns an empty array when the file cannot be opened, so a missing file fails the "contains"
// and equality checks instead of throwing.
QByteArray Contents(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(ReportForm, ShowsRestylesAndExportsTheReport)
{
    ResetDataFolder();
    RecordingPrompts prompts;
    QTemporaryDir exportDir;
    // One name is queued for the first export, deliberately without an extension, so the exported
    // file is looked up as week.html.
    prompts.files.push_back(exportDir.filePath(QStringLiteral("week")));
    const QString page = TestDataFolder() + QStringLiteral("report.htm");

    TMyReport report = WeekReport();
    {
        // The form lives only in this block so its destructor has run before the check that
        // report.htm is deleted.
        TFReportForm form(report, page);
        form.show();
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Report"));
        auto* view = form.findChild<QTextBrowser*>(QStringLiteral("reportView"));
        auto* schemes = form.findChild<QComboBox*>(QStringLiteral("colorSchemeBox"));
        auto* exportButton = form.findChild<QPushButton*>(QStringLiteral("exportButton"));
        ASSERT_TRUE(view && schemes && exportButton);

        EXPECT_TRUE(view->toPlainText().contains(QStringLiteral("Fish & Chips <small>")));
        // Before anything is chosen, the page on disk must already carry the first scheme's CSS.
        EXPECT_TRUE(Contents(page).contains(CSSList()[0].CSSText.toUtf8()));
        ASSERT_EQ(schemes->count(), 2);
        EXPECT_EQ(schemes->itemText(0), QStringLiteral("Black&White #1"));
        EXPECT_EQ(schemes->itemText(1), QStringLiteral("Black&White #2"));
        EXPECT_EQ(schemes->currentIndex(), 0);

        // Changing the combo index alone must update the report's CSS index and rewrite the page
        // on disk with scheme 1's CSS.
        schemes->setCurrentIndex(1);
        EXPECT_EQ(report.CSSIndex(), 1);
        EXPECT_TRUE(Contents(page).contains(CSSList()[1].CSSText.toUtf8()));
        EXPECT_TRUE(view->toPlainText().contains(QStringLiteral("2150")));

        // The file name typed without an extension gets ".html".
        QTest::mouseClick(exportButton, Qt::LeftButton);
        // The export dialog was asked for once, with this caption.
        EXPECT_EQ(prompts.captions, QStringList{QStringLiteral("Export report to HTML file")});
        const QByteArray exported = Contents(exportDir.filePath(QStringLiteral("week.html")));
        // The export must be byte for byte the page on disk, so it also carries the scheme chosen
        // just before.
        EXPECT_EQ(exported, Contents(page));
        EXPECT_TRUE(exported.contains(CSSList()[1].CSSText.toUtf8()));

        // A place that cannot be written is reported and the screen stays.
        prompts.files.push_back(exportDir.filePath(QStringLiteral("no/such/folder/week.htm")));
        QTest::mouseClick(exportButton, Qt::LeftButton);
        // Exactly one message so far: the error for this failed write, which means the first
        // export showed none.
        ASSERT_EQ(prompts.shown.size(), 1u);
        EXPECT_EQ(prompts.shown[0].kind, Prompt::Kind::Error);
        EXPECT_TRUE(prompts.shown[0].text.contains(QStringLiteral("week.htm")));
        EXPECT_TRUE(form.isVisible());

        // Cancelling the save dialog writes nothing.
        QTest::mouseClick(exportButton, Qt::LeftButton);
        // Only two names were queued, so this third click has none to use; the count staying at 1
        // shows no error message came from it.
        EXPECT_EQ(prompts.shown.size(), 1u);
    }
    EXPECT_FALSE(QFile::exists(page)) << "report.htm is deleted when the screen closes";

    // The next report starts again with the first scheme.
    TMyReport next = WeekReport();
    // A new form on a new report shows index 0 even though the form before it was left on scheme
    // 1.
    TFReportForm form(next, page);
    EXPECT_EQ(form.findChild<QComboBox*>(QStringLiteral("colorSchemeBox"))->currentIndex(), 0);
}

TEST(ReportForm, TablesReadAndPrintAsInABrowser)
{
    ResetDataFolder();
    TMyReport report = WeekReport();
    // The scheme is chosen on the report before the form is built, so the form's first rendering
    // already uses it.
    report.ApplyCSS(1); // cells without borders
    TFReportForm form(report, TestDataFolder() + QStringLiteral("report.htm"));
    const QTextDocument* document = form.findChild<QTextBrowser*>(QStringLiteral("reportView"))->document();

    QTextTable* table = nullptr;
    // Keeps the first child frame that is a table; any later tables are ignored.
    for (QTextFrame* frame : document->rootFrame()->childFrames())
        table = table ? table : qobject_cast<QTextTable*>(frame);
    ASSERT_NE(table, nullptr);
    // Reads the block format of the first block in a cell, where the cell's text alignment ends
    // up.
    auto alignment = [&](int row, int column) { return table->cellAt(row, column).firstCursorPosition().block().blockFormat().alignment(); };
    EXPECT_EQ(alignment(1, 0) & Qt::AlignHorizontal_Mask, Qt::AlignLeft) << "class trl";
    // Header cell (0, 1) has no class, so its alignment must come from the table's own style
    // rather than a cell class.
    EXPECT_EQ(alignment(0, 1) & Qt::AlignHorizontal_Mask, Qt::AlignRight) << "no class: the table's alignment";
    const QTextTableCellFormat cell = table->cellAt(1, 1).format().toTableCellFormat();
    EXPECT_EQ(cell.topBorderStyle(), QTextFrameFormat::BorderStyle_None);
    EXPECT_EQ(cell.leftBorder(), 0);

    // The header's 12px text prints at 9pt, not 12 printer dots.
    const auto printed = PrintableCopy(*document);
    const QTextTable* printedTable = nullptr;
    for (QTextFrame* frame : printed->rootFrame()->childFrames())
        printedTable = printedTable ? printedTable : qobject_cast<QTextTable*>(frame);
    ASSERT_NE(printedTable, nullptr);
    // Cell (0, 0) is in the header row; in the printable copy its character format must have lost
    // the pixel size and carry a 9 point size instead, while staying bold.
    const QTextCharFormat header = printedTable->cellAt(0, 0).firstCursorPosition().charFormat();
    EXPECT_FALSE(header.hasProperty(QTextFormat::FontPixelSize));
    EXPECT_DOUBLE_EQ(header.fontPointSize(), 9.0);
    EXPECT_TRUE(header.font().bold());
}
