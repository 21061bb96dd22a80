/*
 * Builds the printable HTML report of a workout in a TMyReport. It writes a heading, the escaped
 * notes, the grid table, the totals table and, optionally, the exercise table, in that order,
 * because each helper appends to the same report. GridTable reads its cells through ColumnTitle
 * and CellText. TotalsTable copies the already formatted TWorkoutFigures texts. DrillTable lists
 * each exercise of the drill rows once. WorkoutReport removes the trailing empty rows from the
 * workout before the grid is read, so those rows are never printed, and it calls report.Finish
 * last.
 */
#include "WorkoutPrint.h"

#include "training/ColMap.h"
#include "training/DrillDB.h"
#include "training/GridCells.h"
#include "training/TrainUtils.h"

#include "shell/HTMLText.h"

#include <algorithm>

namespace {

const QString kCentered = QStringLiteral("trc");
const QString kLeft = QStringLiteral("trl");

// Notes and user-defined columns always get kLeft. The section-drill column gets kLeft only on a
// section row and kCentered on drill rows. Every other column gets kCentered.
QString CellClass(const TWRow& row, const TColRec& col)
{
    switch (col.ColID) {
    case col_section_drill: return dynamic_cast<const TWSection*>(&row) ? kLeft : kCentered;
    case col_notes:
    case col_user_def: return kLeft;
    default: return kCentered;
    }
}

// Only the columns not marked Hidden are kept, in ColMap order and up to ColCnt, so the header and
// every row have the same number of cells in the same order.
void GridTable(TMyReport& report, const TWorkout& W)
{
    std::vector<const TColRec*> columns;
    for (int i = 0; i < W.WCols.ColCnt; ++i) {
        if (!W.WCols.ColMap[std::size_t(i)].Hidden)
            columns.push_back(&W.WCols.ColMap[std::size_t(i)]);
    }
    report.StartTable();
    report.AddHeader();
    for (const TColRec* col : columns)
        report.AddCol(ColumnTitle(*col), kCentered);
    report.EndRow();
    for (int r = 0; r < int(W.WSets.size()); ++r) {
        const TWRow& row = *W.WSets[std::size_t(r)];
        // Section rows get the "table_subheader" row class; drill rows get an empty class.
        report.StartRow(dynamic_cast<const TWSection*>(&row) ? QStringLiteral("table_subheader") : QString());
        for (const TColRec* col : columns)
            report.AddCol(CellText(W, r, *col), CellClass(row, *col)); // an empty text gives an empty cell
        report.EndRow();
    }
    report.EndTable();
}

// The six captions and the six texts are paired by position, so reordering one list means
// reordering the other the same way.
void TotalsTable(TMyReport& report, const TWorkoutFigures& shown)
{
    report.StartTable();
    report.AddHeader();
    for (const char* title : {"Total Volume", "Avg. %1RM", "Number of Lifts", "Total TUT", "Duration", "Density"})
        report.AddCol(QString::fromLatin1(title), kCentered);
    report.EndRow();
    report.StartRow();
    for (const QString* text : {&shown.Volume, &shown.Intensity, &shown.Lifts, &shown.TUT, &shown.Duration, &shown.Density})
        report.AddCol(*text, kCentered);
    report.EndRow();
    report.EndTable();
}

void DrillTable(TMyReport& report, const TWorkout& W)
{
    std::vector<const TDrill*> drills;
    // Section rows and empty drill rows (WDrillID -1) are skipped, and so is an ID that FindDrill
    // does not resolve. The linear find drops repeats but keeps the order of first appearance:
    // rows of exercises A, B, A give A, B.
    for (const auto& r : W.WSets) {
        const auto* row = dynamic_cast<const TDrillSet*>(r.get());
        if (!row || row->WDrillID == -1)
            continue;
        const TDrill* drill = FindDrill(row->WDrillID);
        if (drill && std::find(drills.begin(), drills.end(), drill) == drills.end())
            drills.push_back(drill);
    }
    report.AddH2(QStringLiteral("Exercise Information"));
    report.StartTable();
    report.AddHeader();
    report.AddCol(QStringLiteral("Exercise"), kCentered);
    report.AddCol(QStringLiteral("Information"), kCentered);
    report.AddCol(QStringLiteral("Image"), kCentered);
    report.EndRow();
    for (const TDrill* drill : drills) {
        report.StartRow();
        report.AddCol(DrillDisplayName(*drill, lBiLateral), kLeft);
        // The cell content is markup already built and escaped by DrillInformationHTML, so it is
        // written straight into ReportHTML with the kLeft class instead of going through AddCol.
        report.ReportHTML << QStringLiteral("      <td class=\"trl\">") + DrillInformationHTML(*drill) + QStringLiteral("</td>");
        // An exercise without an image URL shows "N/A"; otherwise the URL is escaped before it
        // goes into the src attribute.
        if (drill->URLImage.isEmpty())
            report.AddCol(QStringLiteral("N/A"), kCentered);
        else
            report.ReportHTML << QStringLiteral("      <td class=\"trc\"><img src=\"") + HTMLEscape(drill->URLImage) +
                                     QStringLiteral("\"></td>");
        report.EndRow();
    }
    report.EndTable();
}

} // namespace

QString DrillInformationHTML(const TDrill& drill)
{
    // The values are the user's own texts: each is escaped; the line breaks between them are ours.
    QString info;
    // A part is added only when its value is non-empty. For example, Muscles "Chest" with an empty
    // Equipment and an empty movement type gives just "Muscles: Chest<br>".
    auto part = [&info](const QString& label, const QString& value) {
        if (!value.isEmpty())
            info += HTMLEscape(label) + HTMLEscape(value) + QStringLiteral("<br>");
    };
    part(QStringLiteral("Muscles: "), drill.Muscles);
    part(QStringLiteral("Equipment: "), drill.Equipment);
    part(QStringLiteral("Mov. Type: "), drill.TOM);
    // The four user fields are labelled by the user class kClassUser1 + i. FindDClass supplies the
    // class name, and DefaultDClassName is used when there is no such class.
    const QString* values[4] = {&drill.UD1, &drill.UD2, &drill.UD3, &drill.UD4};
    for (int i = 0; i < 4; ++i) {
        const TDClass* c = FindDClass(kClassUser1 + i);
        part((c ? c->Name : DefaultDClassName(kClassUser1 + i)) + QStringLiteral(": "), *values[i]);
    }
    // The instructions come last and get no trailing line break.
    if (!drill.Instructions.isEmpty())
        info += QStringLiteral("Instructions: ") + HTMLEscape(drill.Instructions);
    // "&nbsp;" keeps the cell from being empty when the exercise has none of these values.
    return info.isEmpty() ? QStringLiteral("&nbsp;") : info;
}

TMyReport WorkoutReport(TWorkout& W, const TWorkoutFigures& shown, bool printDrills)
{
    // The rows are removed from W itself before the grid is built, which is why W is taken as
    // non-const.
    RemoveTrailingEmptyRows(W);
    TMyReport report;
    report.ReportTitle = W.Name;
    report.AddH1(W.Name);
    // The notes are followed by a line break even when they are empty.
    report.ReportHTML << HTMLEscape(W.Notes) + QStringLiteral("<br>");
    GridTable(report, W);
    TotalsTable(report, shown);
    if (printDrills)
        DrillTable(report, W);
    report.Finish();
    return report;
}

TMyReport WorkoutReport(TWorkout& W)
{
    RemoveTrailingEmptyRows(W);
    // The figures come from the workout's own Duration in the settings' units, and PrintDrills is
    // read from TrainOptions at call time.
    return WorkoutReport(W, WorkoutFigures(W, TSummaryUnits::FromSettings()), TrainOptions().PrintDrills);
}
