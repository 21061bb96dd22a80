#include "shell/MyReports.h"
#include "storage/Exceptions.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace {

// A small table as a period report would build it.
TMyReport SmallTable()
{
    // The calls must come in this order. StartTable opens the table. AddHeader, StartRow and
    // AddTotals each open a row with its class. AddCol and AddECol add cells, and EndRow closes
    // the row. Finish appends the closing body and html tags and must come last.
    TMyReport report;
    report.AddH1(QStringLiteral("Week 12"));
    report.AddH2(QStringLiteral("Meals & snacks"));
    report.StartTable();
    report.AddHeader();
    // The second argument becomes the cell's class. Without it the cell is a bare <td>, as "kcal"
    // shows.
    report.AddCol(QStringLiteral("Food"), QStringLiteral("trl"));
    report.AddCol(QStringLiteral("kcal"));
    report.EndRow();
    report.StartRow(QStringLiteral("table_subheader"));
    report.AddCol(QStringLiteral("Fish & Chips <small>"), QStringLiteral("trl"));
    // Empty text comes out as &nbsp;, the same cell AddECol writes.
    report.AddCol(QString(), QStringLiteral("trr"));
    report.EndRow();
    report.StartRow();
    // Double quotes and apostrophes are escaped to &quot; and &apos;, as well as & and angle
    // brackets.
    report.AddCol(QStringLiteral("\"Tom's\" pie"));
    report.AddECol();
    report.EndRow();
    report.AddTotals();
    report.AddCol(QStringLiteral("Total"), QStringLiteral("trl"));
    report.AddCol(QStringLiteral("1250"), QStringLiteral("trr"));
    report.EndRow();
    report.EndTable();
    report.Finish();
    return report;
}

// These lines follow the three head entries (html with STYLE, the CSS text, /STYLE with body).
// Rows are indented two spaces and cells six. The last entry carries its own CR LF, so the joined
// page uses CR LF throughout.
const QStringList kSmallTableBody = {
    QStringLiteral("<h1>Week 12</h1>"),
    QStringLiteral("<h2>Meals &amp; snacks</h2>"),
    QStringLiteral("<table width=\"100%\" class=\"report_table\" cellspacing=\"0\">"),
    QStringLiteral("  <tr class=\"table_header\">"),
    QStringLiteral("      <td class=\"trl\">Food</td>"),
    QStringLiteral("      <td>kcal</td>"),
    QStringLiteral("  </tr>"),
    QStringLiteral("  <tr class=\"table_subheader\">"),
    QStringLiteral("      <td class=\"trl\">Fish &amp; Chips &lt;small&gt;</td>"),
    QStringLiteral("      <td>&nbsp;</td>"),
    QStringLiteral("  </tr>"),
    QStringLiteral("  <tr>"),
    QStringLiteral("      <td>&quot;Tom&apos;s&quot; pie</td>"),
    QStringLiteral("      <td>&nbsp;</td>"),
    QStringLiteral("  </tr>"),
    QStringLiteral("  <tr class=\"table_total\">"),
    QStringLiteral("      <td class=\"trl\">Total</td>"),
    QStringLiteral("      <td class=\"trr\">1250</td>"),
    QStringLiteral("  </tr>"),
    QStringLiteral("</table>"),
    QStringLiteral("</body>\r\n</html>"),
};

// selector -> its declarations, whitespace removed, in order.
std::map<QString, QStringList> Rules(const QString& css)
{
    // For each "selector { body }" match, the body is split on ';'. Every piece is simplified, so
    // "font-size:  12px " becomes "font-size: 12px". The selector is trimmed and used as the key,
    // and a repeated selector overwrites the earlier one.
    std::map<QString, QStringList> rules;
    static const QRegularExpression rule(QStringLiteral("([^{}]+)\\{([^}]*)\\}"));
    for (const QRegularExpressionMatch& m : rule.globalMatch(css)) {
        QStringList declarations;
        // SkipEmptyParts keeps whitespace-only pieces, such as the line break after the final ';',
        // so the trimmed check drops them.
        for (const QString& d : m.captured(2).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            if (!d.trimmed().isEmpty())
                declarations << d.simplified();
        }
        rules[m.captured(1).trimmed()] = declarations;
    }
    return rules;
}

const QString kVerdana = QStringLiteral("font-family: Verdana, Arial, Helvetica, sans-serif");
// Shared by the header, total and subheader rules, which then add their own background and text
// colours.
const QStringList kBoldWhite = {kVerdana, QStringLiteral("font-size: 12px"), QStringLiteral("font-weight: bold")};

} // namespace

TEST(MyReports, SmallTableInBothSchemes)
{
    TMyReport report = SmallTable();
    // Exactly two schemes exist, so indexes 0 and 1 are the only valid choices.
    ASSERT_EQ(CSSList().size(), 2u);
    EXPECT_EQ(CSSList()[0].ColorSchemeName, QStringLiteral("Black&White #1"));
    EXPECT_EQ(CSSList()[1].ColorSchemeName, QStringLiteral("Black&White #2"));

    for (int scheme : {0, 1}) {
        SCOPED_TRACE(scheme);
        // Applying a scheme swaps only the CSS entry. All other lines stay the same.
        report.ApplyCSS(scheme);
        const QStringList expected = QStringList{QStringLiteral("<html>\r\n<STYLE TYPE=\"text/css\">"),
                                                 CSSList()[std::size_t(scheme)].CSSText,
                                                 QStringLiteral("</STYLE>\r\n<body>")} +
                                     kSmallTableBody;
        EXPECT_EQ(report.ReportHTML, expected);
        EXPECT_EQ(report.Page(), expected.join(QStringLiteral("\r\n")));
        // Every line break of the page is CR LF.
        EXPECT_EQ(report.Page().count(QLatin1Char('\n')), report.Page().count(QStringLiteral("\r\n")));
    }
}

TEST(MyReports, SchemesHoldTheirRulesInOrder)
{
    // The selectors must appear in this order in each scheme's text, not just be present.
    const QStringList order = {QStringLiteral("h1"), QStringLiteral("h2"), QStringLiteral(".report_table"),
                               QStringLiteral("td"), QStringLiteral(".trr"), QStringLiteral(".trc"),
                               QStringLiteral(".trl"), QStringLiteral(".table_header"),
                               QStringLiteral(".table_total"), QStringLiteral(".table_subheader")};
    const QStringList black = kBoldWhite + QStringList{QStringLiteral("background-color: black"), QStringLiteral("color: white")};
    const QStringList silver = kBoldWhite + QStringList{QStringLiteral("background-color: Silver"), QStringLiteral("color: white")};
    const QString tableFont = QStringLiteral("font-size: 12px");
    const std::map<QString, QStringList> shared = {
        {QStringLiteral("h1"), {QStringLiteral("font-family: Garamond, sans-serif, Verdana, Arial, Helvetica"), QStringLiteral("font-size: 25px")}},
        {QStringLiteral("h2"), {kVerdana, QStringLiteral("font-size: 15px")}},
        {QStringLiteral(".trr"), {QStringLiteral("text-align: right")}},
        {QStringLiteral(".trc"), {QStringLiteral("text-align: center")}},
        {QStringLiteral(".trl"), {QStringLiteral("text-align: left")}},
        {QStringLiteral(".table_header"), black},
        {QStringLiteral(".table_total"), black},
        {QStringLiteral(".table_subheader"), silver},
    };
    const QStringList tableTail = {QStringLiteral("border-style: solid"), QStringLiteral("text-align: right"), kVerdana, tableFont};
    // The schemes differ only in the .report_table border lines and in the td border width, 1px
    // against 0px.
    const std::map<QString, QStringList> scheme[2] = {
        {{QStringLiteral(".report_table"), QStringList{QStringLiteral("border-color: #000000"), QStringLiteral("border-width: 1px")} + tableTail},
         {QStringLiteral("td"), {QStringLiteral("border-color: black #000000"), QStringLiteral("border-style: solid"), QStringLiteral("border-width: 1px")}}},
        {{QStringLiteral(".report_table"), QStringList{QStringLiteral("border-color: black #000000")} + tableTail},
         {QStringLiteral("td"), {QStringLiteral("border-color: black #000000"), QStringLiteral("border-style: solid"), QStringLiteral("border-width: 0px")}}},
    };
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QString& css = CSSList()[i].CSSText;
        auto rules = Rules(css);
        std::map<QString, QStringList> expected = shared;
        // insert never replaces existing keys. It works here only because .report_table and td are
        // absent from shared.
        expected.insert(scheme[i].begin(), scheme[i].end());
        EXPECT_EQ(rules, expected);

        qsizetype last = -1;
        for (const QString& selector : order) {
            // The selector must sit at the start of the text or right after a line break and be
            // followed by " {". escape makes the leading '.' of class selectors literal.
            const qsizetype at = css.indexOf(QRegularExpression(QStringLiteral("(^|\\n)") +
                                                                QRegularExpression::escape(selector) + QStringLiteral(" \\{")));
            EXPECT_GT(at, last) << selector.toStdString();
            last = at;
        }
        EXPECT_FALSE(css.contains(QRegularExpression(QStringLiteral("[^\\r]\\n"))));
        // h1 and h2 each on one line, every other declaration on a line of its own.
        const QStringList lines = css.split(QStringLiteral("\r\n"));
        // h1 and h2 are single-line rules. Every later line holds at most one declaration.
        EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("h1 {")) && lines.at(0).endsWith(QLatin1Char('}')));
        EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("h2 {")) && lines.at(1).endsWith(QLatin1Char('}')));
        for (qsizetype l = 2; l < lines.size(); ++l)
            EXPECT_LE(lines.at(l).count(QLatin1Char(';')), 1) << lines.at(l).toStdString();
    }
}

TEST(MyReports, SchemeChoiceStaysWithItsReport)
{
    TMyReport first = SmallTable();
    // A new report starts with scheme 0, so switching back to 0 must restore the page byte for
    // byte.
    const QString original = first.Page();
    first.ApplyCSS(1);
    EXPECT_NE(first.Page(), original);
    EXPECT_EQ(first.CSSIndex(), 1);
    first.ApplyCSS(0);
    EXPECT_EQ(first.Page(), original);

    first.ApplyCSS(1);
    // A new report still gets scheme 0 while another report uses 1, so the choice is kept per
    // report and not shared.
    const TMyReport second;
    EXPECT_EQ(second.ReportHTML.at(1), CSSList()[0].CSSText);
    EXPECT_EQ(second.CSSIndex(), 0);

    // Both out-of-range indexes throw EInternalError and keep the index set before.
    EXPECT_THROW(first.ApplyCSS(2), EInternalError);
    EXPECT_THROW(first.ApplyCSS(-1), EInternalError);
    EXPECT_EQ(first.CSSIndex(), 1);
}

TEST(MyReports, ReportFileIsUtf8AndSaysSo)
{
    TMyReport report;
    report.AddH1(QStringLiteral("Crème brûlée — 250 g"));
    report.Finish();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.htm"));
    // The file gets a meta charset line between <html> and STYLE. That line is not in ReportHTML
    // itself, as the first test's Page shows.
    WriteReportFile(report, file);

    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_TRUE(bytes.startsWith(
        "<html>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n<STYLE TYPE=\"text/css\">"));
    EXPECT_TRUE(bytes.contains(QStringLiteral("<h1>Crème brûlée — 250 g</h1>").toUtf8()));
    EXPECT_TRUE(bytes.endsWith("</body>\r\n</html>"));

    // A file in a folder that does not exist cannot be created, and WriteReportFile reports this
    // as EXMLIOError.
    EXPECT_THROW(WriteReportFile(report, dir.filePath(QStringLiteral("missing/report.htm"))), EXMLIOError);
}
