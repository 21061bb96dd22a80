#pragma once

#include <QDialog>

class TMyGrid;

// "Food weights library...": the ready-made measures the food editor offers, one per row.
// OK checks every row and saves the library into "FW.DAT"; Cancel leaves it as it was.
class TFFoodWeights : public QDialog {
    Q_OBJECT
public:
    explicit TFFoodWeights(QWidget* parent = nullptr);

    void accept() override;

private:
    void NewRow();
    void DeleteRow();
    void MoveRow(int by);

    TMyGrid* m_grid;
};
