#include "ReportForm.h"

#include "shell/MyReports.h"
#include "shell/UsersData.h"
#include "shell/ui/BrowserPrinting.h"
#include "shell/ui/Prompt.h"
#include "storage/Exceptions.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// What a web browser does on its own and the view does not: cells take the table's right
// alignment unless their class says otherwise, neighbouring cell borders are one line, and
// text keeps a little room from the lines. The page and its files stay as built.
const QString kBrowserDefaults =
    QStringLiteral("td { text-align: right; padding: 1px 4px; } table { border-collapse: collapse; }");

// Two readings of the page where the view and a browser differ, put the browser's way:
// the view aligns the whole table by its text alignment, where a browser aligns only the
// text; and it drops a cell border width of 0, then draws its own default width for the
// border style that remains, where a browser draws no border.
void MatchBrowserTables(QTextFrame* frame)
{
    const QList<QTextFrame*> children = frame->childFrames();
    for (QTextFrame* child : children) {
        if (auto* table = qobject_cast<QTextTable*>(child)) {
            QTextTableFormat tableFormat = table->format();
            tableFormat.setAlignment(Qt::AlignLeft);
            table->setFormat(tableFormat);
            for (int row = 0; row < table->rows(); ++row) {
                for (int column = 0; column < table->columns(); ++column) {
                    QTextTableCell cell = table->cellAt(row, column);
                    QTextTableCellFormat format = cell.format().toTableCellFormat();
                    if (format.hasProperty(QTextFormat::TableCellTopBorderStyle) &&
                        !format.hasProperty(QTextFormat::TableCellTopBorder)) {
                        format.setBorder(0);
                        format.setBorderStyle(QTextFrameFormat::BorderStyle_None);
                        cell.setFormat(format);
                    }
                }
            }
        }
        MatchBrowserTables(child);
    }
}

} // namespace

TFReportForm::TFReportForm(TMyReport& report, QString pageFileName, QWidget* parent)
    : QDialog(parent), m_report(report), m_pageFileName(std::move(pageFileName)), m_schemeBox(new QComboBox(this)),
      m_view(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("reportForm"));
    setWindowTitle(QStringLiteral("Report"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

    auto* previewButton = new QPushButton(QStringLiteral("Print Preview"), this);
    previewButton->setObjectName(QStringLiteral("printPreviewButton"));
    connect(previewButton, &QPushButton::clicked, this, &TFReportForm::PrintPreview);
    auto* printButton = new QPushButton(QStringLiteral("Print"), this);
    printButton->setObjectName(QStringLiteral("printButton"));
    printButton->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(printButton, &QPushButton::clicked, this, &TFReportForm::Print);
    auto* exportButton = new QPushButton(QStringLiteral("Export to HTML..."), this);
    exportButton->setObjectName(QStringLiteral("exportButton"));
    connect(exportButton, &QPushButton::clicked, this, &TFReportForm::Export);

    auto* schemeLabel = new QLabel(QStringLiteral("Color Scheme:"), this);
    schemeLabel->setBuddy(m_schemeBox);
    m_schemeBox->setObjectName(QStringLiteral("colorSchemeBox"));
    for (const TCSS& scheme : CSSList())
        m_schemeBox->addItem(scheme.ColorSchemeName);
    m_schemeBox->setCurrentIndex(m_report.CSSIndex());

    auto* actions = new QHBoxLayout;
    actions->addWidget(previewButton);
    actions->addWidget(printButton);
    actions->addWidget(exportButton);
    actions->addStretch();
    actions->addWidget(schemeLabel);
    actions->addWidget(m_schemeBox);

    m_view->setObjectName(QStringLiteral("reportView"));
    m_view->setOpenLinks(false);
    m_view->document()->setDocumentMargin(12);
    m_view->document()->setDefaultStyleSheet(kBrowserDefaults);
    // A narrow column grows to its longest word rather than breaking a date or a heading in two.
    m_view->setWordWrapMode(QTextOption::WordWrap);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(actions);
    layout->addWidget(m_view, 1);
    layout->addWidget(buttons);
    resize(780, 580);

    WriteReportFile(m_report, m_pageFileName);
    m_view->setSource(QUrl::fromLocalFile(m_pageFileName));
    MatchBrowserTables(m_view->document()->rootFrame());
    // Connected last: filling the list must not restyle the report.
    connect(m_schemeBox, &QComboBox::currentIndexChanged, this, &TFReportForm::ChooseScheme);
}

TFReportForm::~TFReportForm() { QFile::remove(m_pageFileName); }

void TFReportForm::ChooseScheme(int index)
{
    if (index < 0)
        return;
    m_report.ApplyCSS(index);
    ShowPage();
}

void TFReportForm::ShowPage()
{
    WriteReportFile(m_report, m_pageFileName);
    m_view->reload();
    MatchBrowserTables(m_view->document()->rootFrame());
}

void TFReportForm::Print() { PrintWithDialog(*m_view, this); }

void TFReportForm::PrintPreview() { ShowPrintPreview(*m_view, this); }

void TFReportForm::Export()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString fileName = Prompt::SaveFileName(this, QStringLiteral("Export report to HTML file"), folder,
                                            QStringLiteral("HTML files (*.htm *.html)"));
    if (fileName.isEmpty())
        return;
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".html");
    try {
        WriteReportFile(m_report, fileName);
    } catch (const EXMLIOError& e) {
        // The user's choice of place failed; the report is still here to export elsewhere.
        Prompt::Error(this, e.Message());
    }
}

void ShowReport(TMyReport& report, QWidget* parent)
{
    TFReportForm form(report, GetDataFolder() + QStringLiteral("report.htm"), parent);
    form.exec();
}
