#pragma once

// The five period reports (nutrition, bodyweight, training, recovery, measurements) built as
// HTML pages with TMyReport. The reports screen and the report command both build them here,
// so the two give the same page. Building a report only reads the statistics store.

#include "reports/period/ReportPeriod.h"
#include "training/TrainDB.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class TMyReport;

enum class TPeriodReportKind { Nutrition = 0, Bodyweight, Training, Recovery, Measurements };
constexpr int kPeriodReportKindCount = 5;

// "Nutrition", "Bodyweight", ... : the tab captions, index = the kind's ordinal.
const QStringList& PeriodReportTabNames();
// The kind named (case ignored) by its tab caption; nothing for an unknown name.
std::optional<TPeriodReportKind> PeriodReportKindNamed(const QString& name);

// One check box of a report's tab and the column titles it adds.
struct TReportColumn {
    QString Key;          // the name the report command takes: the column title, or the
                          // measurement site of a left/right pair ("Biceps")
    QString CheckCaption; // in the settings' energy and unit system
    QStringList Titles;   // one title, or "(L)" and "(R)" of a pair
    bool CheckedAtStart = true;
    QString Group;        // the screen's group box of the check box; empty for the tab's list
};

// The check boxes of a report in column order, their captions for the current settings.
std::vector<TReportColumn> ReportColumns(TPeriodReportKind kind);

// The distance units of the training report's "Distance In:" list, in list order.
const std::vector<TDistType>& ReportDistanceUnits();
// "miles", "feet", "yards", "meters", "kilometers".
QString ReportDistanceUnitName(TDistType unit);
// Kilometers under the metric setting, miles otherwise.
TDistType DefaultReportDistanceUnit();

struct TPeriodReportRequest {
    TPeriodReportKind Kind = TPeriodReportKind::Nutrition;
    TReportPeriod Period;
    // One flag per check box of ReportColumns(Kind); empty means every box as it starts.
    std::vector<bool> Checked;
    // Training report only.
    TDistType DistanceUnit = tdtKM;
    // The exercises to account for; nothing means all exercises of the period.
    std::optional<std::vector<qint32>> Exercises;
};

// The warning when From is after To.
QString ReportDateOrderWarning();

// Builds the whole page (title to Finish) into `report`, which must be new. Throws
// EInternalError when the period is not ordered (callers warn first) or the flags do not
// match the kind's columns.
void BuildPeriodReport(const TPeriodReportRequest& request, TMyReport& report);

// The exercises of the period as the training report and its list count them: every
// exercise of an exercise row (not unresolved) of the workouts of each day, each once, in
// order of first appearance.
std::vector<qint32> ExercisesOfPeriod(const TReportPeriod& period);
// "Exercises done from " + short dates, or "Exercises" when From is after To.
QString ExerciseListTitle(const TReportPeriod& period);
