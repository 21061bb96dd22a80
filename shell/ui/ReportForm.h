#pragma once

#include <QDialog>

class QComboBox;
class QTextBrowser;
class TMyReport;

// The report screen ("Report"): shows a finished report, prints it, previews it, exports it
// to an HTML file and restyles it with another colour scheme. The page it shows is written
// to `pageFileName` while the screen is open and deleted when it closes. The report stays
// the caller's; a scheme chosen here restyles only this report.
class TFReportForm : public QDialog {
    Q_OBJECT
public:
    TFReportForm(TMyReport& report, QString pageFileName, QWidget* parent = nullptr);
    ~TFReportForm() override;

private:
    void ChooseScheme(int index);
    void ShowPage();
    void Print();
    void PrintPreview();
    void Export();

    TMyReport& m_report;
    QString m_pageFileName;
    QComboBox* m_schemeBox;
    QTextBrowser* m_view;
};

// Opens the report screen modally on a finished report, its page in the data folder's
// report.htm.
void ShowReport(TMyReport& report, QWidget* parent = nullptr);
