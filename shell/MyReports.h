#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// One colour scheme of the printed pages: a style sheet with a name to choose it by.
struct TCSS {
    QString ColorSchemeName;
    QString CSSText;
};

// The program's colour schemes, "Black&White #1" first. Every new report starts with the
// first one.
const std::vector<TCSS>& CSSList();

// A printable page built line by line. Every printout of the program (period reports, food
// logs, workouts, the exercise preview) is one of these, shown on the report screen.
// Text arguments are HTML-escaped; class names are written as given.
class TMyReport {
public:
    // The page's lines; Page() joins them with CR LF. Line 1 is the style sheet.
    QStringList ReportHTML;
    // Kept with the report for its callers; the builder never uses it.
    QString ReportTitle;

    TMyReport();

    void AddH1(const QString& text);
    void AddH2(const QString& text);
    void StartTable();
    void AddHeader();
    void AddTotals();
    void StartRow(const QString& rowClass = {});
    // An empty text gives an empty cell (AddECol) whatever the class.
    void AddCol(const QString& text, const QString& cellClass = {});
    void AddECol();
    void EndRow();
    void EndTable();
    void Finish();

    // Restyles the page with scheme `cssIndex` of CSSList(); throws EInternalError for an
    // index outside the list.
    void ApplyCSS(int cssIndex);
    int CSSIndex() const { return m_cssIndex; }

    QString Page() const;

private:
    int m_cssIndex = 0;
};

// Writes the page as UTF-8, declaring that encoding right after the opening <html> so that
// browsers and the report view read it the same way. Throws EXMLIOError when the file
// cannot be written.
void WriteReportFile(const TMyReport& report, const QString& fileName);
