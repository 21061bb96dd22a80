#pragma once

#include "energy/WeightImport.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QGroupBox;
class QPushButton;
class QRadioButton;
class TMyGrid;

// "Import Weigh-ins": the preview of a file of weigh-ins from another program before they go
// into the weight log: the columns and unit it was read with (the unit can be chosen), the rows
// that will be imported, the rows that cannot be read and why, and, when some days already
// have a weigh-in, whether to keep or replace those (once for all).
class TWeightImportDialog : public QDialog {
    Q_OBJECT
public:
    // `dayTaken` tells which days already have a weigh-in.
    TWeightImportDialog(const QString& fileName, const QString& text, std::function<bool(double day)> dayTaken,
                        QWidget* parent = nullptr);

    const TWeightFile& File() const { return m_file; }
    TStoredDay StoredDays() const;

    static const QString Title;

private:
    void Read();

    QString m_text;
    std::function<bool(double)> m_dayTaken;
    TWeightFile m_file;
    QComboBox* m_unitCombo;
    QLabel* m_summaryLabel;
    TMyGrid* m_rowsGrid;
    QGroupBox* m_problemsBox;
    TMyGrid* m_problemsGrid;
    QGroupBox* m_storedBox;
    QRadioButton* m_keepRadio;
    QRadioButton* m_replaceRadio;
    QPushButton* m_importButton;
};
