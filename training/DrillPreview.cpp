/*
 * Builds the printable HTML page for one exercise as a TMyReport: a header row of three columns,
 * then a single row holding the name, an information cell and the image cell. The table and row
 * calls open and close in order, and Finish runs last before the report is returned by value.
 */
#include "DrillPreview.h"

#include "DrillDB.h"

#include "shell/HTMLText.h"

TMyReport DrillPreviewReport(const TDrill& drill, bool useShortNames)
{
    TMyReport report;
    report.ReportTitle = drill.Name;
    report.StartTable();
    report.AddHeader();
    report.AddCol(QStringLiteral("Exercise"), QStringLiteral("trc"));
    report.AddCol(QStringLiteral("Information"), QStringLiteral("trc"));
    report.AddCol(QStringLiteral("Image"), QStringLiteral("trc"));
    report.EndRow();

    report.StartRow();
    // The short name is used only when the caller asks for it and it is non-empty, so a blank
    // short name never leaves the name cell empty.
    const bool shortName = useShortNames && !drill.ShorterName.isEmpty();
    report.AddCol(shortName ? drill.ShorterName : drill.Name, QStringLiteral("trl"));

    // The parts are the user's own texts: each is escaped, the line breaks between them are ours.
    QString info;
    // An empty value adds nothing, not even its label or line break, so unset fields leave no
    // blank lines in the cell.
    auto part = [&info](const QString& label, const QString& value, bool lineBreak) {
        if (value.isEmpty())
            return;
        info += HTMLEscape(label) + HTMLEscape(value);
        if (lineBreak)
            info += QStringLiteral("<br>");
    };
    part(QStringLiteral("Muscles: "), drill.Muscles, true);
    part(QStringLiteral("Equipment: "), drill.Equipment, true);
    part(QStringLiteral("Mov. Type: "), drill.TOM, true);
    const QString* values[4] = {&drill.UD1, &drill.UD2, &drill.UD3, &drill.UD4};
    for (int i = 0; i < 4; ++i) {
        // Each of the four user classifications takes its name from the dictionary's class when
        // one is found, and the default name for that id otherwise.
        const TDClass* c = FindDClass(kClassUser1 + i);
        const QString name = c ? c->Name : DefaultDClassName(kClassUser1 + i);
        part(name + QStringLiteral(": "), *values[i], true);
    }
    // Escaping runs before the newline replacement, so the inserted <br> tags stay markup while
    // any "<" typed in the instructions shows as text.
    QString instructions = HTMLEscape(drill.Instructions);
    if (!drill.Instructions.isEmpty())
        info += HTMLEscape(QStringLiteral("Instructions: ")) + instructions.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    // The information cell is written directly rather than through AddCol because its text already
    // holds markup.
    report.ReportHTML << QStringLiteral("      <td class=\"trl\">") + info + QStringLiteral("</td>");

    if (drill.URLImage.isEmpty())
        report.AddCol(QStringLiteral("N/A"), QStringLiteral("trc"));
    else
        report.ReportHTML << QStringLiteral("      <td class=\"trc\"><img src=\"") + HTMLEscape(drill.URLImage) +
                                 QStringLiteral("\"></td>");
    report.EndRow();
    report.EndTable();
    report.Finish();
    return report;
}
