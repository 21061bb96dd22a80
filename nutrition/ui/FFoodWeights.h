#pragma once

#include "shell/ui/EditorDialog.h"

class TMyGrid;

// "Food weights library...": the ready-made measures the food editor offers, one per row.
// OK checks every row and saves the library into "FW.DAT"; Cancel leaves it as it was, and
// closing it otherwise with changes made asks first.
class TFFoodWeights : public TEditorDialog {
    Q_OBJECT
public:
    explicit TFFoodWeights(QWidget* parent = nullptr);

    void accept() override;

protected:
    bool HasUnsavedWork() const override { return m_changed; }

private:
    void NewRow();
    void DeleteRow();
    void MoveRow(int by);

    TMyGrid* m_grid;
    bool m_changed = false; // a row typed in, added, deleted or moved since opening
};
