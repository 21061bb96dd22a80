#include "MyReports.h"

#include "shell/HTMLText.h"
#include "storage/Exceptions.h"

#include <QSaveFile>

namespace {

constexpr int kStyleSheetLine = 1;
const QString kLineBreak = QStringLiteral("\r\n");

// One rule per selector, one declaration per line, h1 and h2 on a line of their own.
QString StyleSheet(const QString& tableBorder, const QString& cellBorderWidth)
{
    // tableBorder goes in as one list entry but may itself hold CR LF, so one entry can span
    // several lines of the sheet.
    const QStringList lines = {
        QStringLiteral("h1 { font-family: Garamond, sans-serif, Verdana, Arial, Helvetica; font-size: 25px; }"),
        QStringLiteral("h2 { font-family: Verdana, Arial, Helvetica, sans-serif; font-size: 15px; }"),
        QStringLiteral(".report_table {"),
        tableBorder,
        QStringLiteral("  border-style: solid;"),
        QStringLiteral("  text-align: right;"),
        QStringLiteral("  font-family: Verdana, Arial, Helvetica, sans-serif;"),
        QStringLiteral("  font-size: 12px;"),
        QStringLiteral("}"),
        QStringLiteral("td {"),
        QStringLiteral("  border-color: black #000000;"),
        QStringLiteral("  border-style: solid;"),
        QStringLiteral("  border-width: ") + cellBorderWidth + QLatin1Char(';'),
        QStringLiteral("}"),
        QStringLiteral(".trr {"),
        QStringLiteral("  text-align: right;"),
        QStringLiteral("}"),
        QStringLiteral(".trc {"),
        QStringLiteral("  text-align: center;"),
        QStringLiteral("}"),
        QStringLiteral(".trl {"),
        QStringLiteral("  text-align: left;"),
        QStringLiteral("}"),
        QStringLiteral(".table_header {"),
        QStringLiteral("  font-family: Verdana, Arial, Helvetica, sans-serif;"),
        QStringLiteral("  font-size: 12px;"),
        QStringLiteral("  font-weight: bold;"),
        QStringLiteral("  background-color: black;"),
        QStringLiteral("  color: white;"),
        QStringLiteral("}"),
        QStringLiteral(".table_total {"),
        QStringLiteral("  font-family: Verdana, Arial, Helvetica, sans-serif;"),
        QStringLiteral("  font-size: 12px;"),
        QStringLiteral("  font-weight: bold;"),
        QStringLiteral("  background-color: black;"),
        QStringLiteral("  color: white;"),
        QStringLiteral("}"),
        QStringLiteral(".table_subheader {"),
        QStringLiteral("  font-family: Verdana, Arial, Helvetica, sans-serif;"),
        QStringLiteral("  font-size: 12px;"),
        QStringLiteral("  font-weight: bold;"),
        QStringLiteral("  background-color: Silver;"),
        QStringLiteral("  color: white;"),
        QStringLiteral("}"),
    };
    return lines.join(kLineBreak);
}

// The two schemes differ only in borders. #1 gives the table a 1px black border and cells 1px
// borders, while #2 sets only a border colour and 0px cell borders.
std::vector<TCSS> BuildSchemes()
{
    return {
        {QStringLiteral("Black&White #1"),
         StyleSheet(QStringLiteral("  border-color: #000000;\r\n  border-width: 1px;"), QStringLiteral("1px"))},
        {QStringLiteral("Black&White #2"), StyleSheet(QStringLiteral("  border-color: black #000000;"), QStringLiteral("0px"))},
    };
}

} // namespace

const std::vector<TCSS>& CSSList()
{
    // Built once on the first call, so the returned reference stays valid for the rest of the run.
    static const std::vector<TCSS> schemes = BuildSchemes();
    return schemes;
}

TMyReport::TMyReport()
{
    // Exactly three entries, so the style sheet lands at index kStyleSheetLine, where ApplyCSS
    // replaces it.
    ReportHTML << QStringLiteral("<html>\r\n<STYLE TYPE=\"text/css\">") << CSSList().at(m_cssIndex).CSSText
               << QStringLiteral("</STYLE>\r\n<body>");
}

void TMyReport::AddH1(const QString& text) { ReportHTML << QStringLiteral("<h1>") + HTMLEscape(text) + QStringLiteral("</h1>"); }

void TMyReport::AddH2(const QString& text) { ReportHTML << QStringLiteral("<h2>") + HTMLEscape(text) + QStringLiteral("</h2>"); }

void TMyReport::StartTable()
{
    ReportHTML << QStringLiteral("<table width=\"100%\" class=\"report_table\" cellspacing=\"0\">");
}

void TMyReport::AddHeader() { ReportHTML << QStringLiteral("  <tr class=\"table_header\">"); }

void TMyReport::AddTotals() { ReportHTML << QStringLiteral("  <tr class=\"table_total\">"); }

void TMyReport::StartRow(const QString& rowClass)
{
    ReportHTML << (rowClass.isEmpty() ? QStringLiteral("  <tr>") : QStringLiteral("  <tr class=\"%1\">").arg(rowClass));
}

void TMyReport::AddCol(const QString& text, const QString& cellClass)
{
    if (text.isEmpty()) {
        AddECol();
        return;
    }
    const QString open = cellClass.isEmpty() ? QStringLiteral("      <td>") : QStringLiteral("      <td class=\"%1\">").arg(cellClass);
    ReportHTML << open + HTMLEscape(text) + QStringLiteral("</td>");
}

void TMyReport::AddECol() { ReportHTML << QStringLiteral("      <td>&nbsp;</td>"); }

void TMyReport::EndRow() { ReportHTML << QStringLiteral("  </tr>"); }

void TMyReport::EndTable() { ReportHTML << QStringLiteral("</table>"); }

void TMyReport::Finish() { ReportHTML << QStringLiteral("</body>\r\n</html>"); }

void TMyReport::ApplyCSS(int cssIndex)
{
    // The index is checked before the page is touched, so a bad index leaves both the style sheet
    // line and m_cssIndex as they were.
    if (cssIndex < 0 || std::size_t(cssIndex) >= CSSList().size())
        throw EInternalError(QStringLiteral("TMyReport: there is no colour scheme %1").arg(cssIndex));
    ReportHTML[kStyleSheetLine] = CSSList().at(std::size_t(cssIndex)).CSSText;
    m_cssIndex = cssIndex;
}

QString TMyReport::Page() const { return ReportHTML.join(kLineBreak); }

void WriteReportFile(const TMyReport& report, const QString& fileName)
{
    static const QString kHtmlTag = QStringLiteral("<html>");
    static const QString kCharset = QStringLiteral("\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">");
    QString page = report.Page();
    // A page from the constructor starts with "<html>", so the meta line goes right after it and
    // the next line opens the STYLE tag. The match ignores case. Without the tag, the meta line is
    // put first without its leading CR LF and followed by one.
    if (page.startsWith(kHtmlTag, Qt::CaseInsensitive))
        page.insert(kHtmlTag.size(), kCharset);
    else
        page.prepend(kCharset.mid(2) + kLineBreak);

    // QSaveFile replaces the target only when commit succeeds, so a failed write keeps any earlier
    // file whole.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(page.toUtf8()) < 0 || !file.commit())
        throw EXMLIOError(QStringLiteral("Cannot write the report file %1: %2").arg(fileName, file.errorString()));
}
