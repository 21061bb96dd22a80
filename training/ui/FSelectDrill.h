#pragma once

#include <QDialog>

class QPushButton;
class TDrillListPanel;

// "Select Exercise": picks one active exercise; SelectedID() is its DID after OK, else -1.
class TFSelectDrill : public QDialog {
    Q_OBJECT
public:
    explicit TFSelectDrill(QWidget* parent = nullptr);
    qint32 SelectedID() const { return m_selected; }
    TDrillListPanel* Panel() const { return m_panel; }
    void accept() override;

private:
    TDrillListPanel* m_panel;
    QPushButton* m_ok;
    qint32 m_selected = -1;
};

// Opens the picker; the chosen exercise's DID, or -1 when cancelled.
qint32 SelectDrill(QWidget* parent);
