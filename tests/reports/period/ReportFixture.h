#pragma once

// A logged-in metric user with an open statistics store (today 1 June 2016, see
// EnergyFixture), the training records registered and an exercise dictionary to add to; and a
// reader of a report's table rows.

#include "EnergyFixture.h"
#include "shell/MyReports.h"
#include "reports/period/PeriodReports.h"
#include "training/DrillDB.h"
#include "training/TrainDB.h"

#include <QRegularExpression>

class ReportFixture : public EnergyFixture {
protected:
    void SetUp() override
    {
        RegisterTrainStatKinds();
        EnergyFixture::SetUp();
        AppConfigurator().SetTimeFormat(hr24);
        FreeDrills();
    }

    void TearDown() override
    {
        FreeDrills();
        AppConfigurator().SetMetricSystem(msMetric);
        AppConfigurator().SetEnergySystem(eCalories);
        EnergyFixture::TearDown();
    }

    static QDate Date(double day) { return DayNumber::ToDate(day); }

    static TPeriodReportRequest Request(TPeriodReportKind kind, double from, double to)
    {
        TPeriodReportRequest request;
        request.Kind = kind;
        request.Period = {Date(from), Date(to)};
        request.DistanceUnit = tdtKM;
        return request;
    }

    static TMyReport Build(const TPeriodReportRequest& request)
    {
        TMyReport report;
        BuildPeriodReport(request, report);
        return report;
    }

    // The rows of the report's table, each as its cell texts (an empty cell as "").
    static std::vector<QStringList> Rows(const TMyReport& report)
    {
        static const QRegularExpression cell(QStringLiteral("^      <td(?: class=\"([a-z]+)\")?>(.*)</td>$"));
        std::vector<QStringList> rows;
        for (const QString& line : report.ReportHTML) {
            if (line.startsWith(QStringLiteral("  <tr")))
                rows.emplace_back();
            const QRegularExpressionMatch match = cell.match(line);
            if (match.hasMatch() && !rows.empty()) {
                QString text = match.captured(2);
                rows.back() << (text == QStringLiteral("&nbsp;") ? QString() : text.replace(QStringLiteral("&amp;"), QStringLiteral("&")));
            }
        }
        return rows;
    }

    // The cell under a title of the header row, in the row that starts with `first`.
    static QString Cell(const TMyReport& report, const QString& first, const QString& title)
    {
        const std::vector<QStringList> rows = Rows(report);
        if (rows.empty())
            return QStringLiteral("<no table>");
        const qsizetype column = rows.front().indexOf(title);
        for (const QStringList& row : rows) {
            if (!row.isEmpty() && row.front() == first)
                return column >= 0 && column < row.size() ? row[column] : QStringLiteral("<no column>");
        }
        return QStringLiteral("<no row>");
    }

    static TDrill& AddDrill(qint32 id, const QString& name, TDM tdm)
    {
        auto d = std::make_unique<TDrill>();
        d->DID = id;
        d->Name = name;
        d->DrillTDM = tdm;
        ActiveDrills().push_back(std::move(d));
        return *ActiveDrills().back();
    }
};
