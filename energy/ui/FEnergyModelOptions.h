#pragma once

#include "shell/ui/EditorDialog.h"

class QButtonGroup;

// "Energy Model Settings": how the energy model learns the user's metabolism, Standard or
// Steady. OK keeps the choice in the user's settings and learns the whole diary again the
// chosen way; an unchanged choice changes nothing.
class TFEnergyModelOptions : public TFieldEditorDialog {
    Q_OBJECT
public:
    explicit TFEnergyModelOptions(QWidget* parent = nullptr);

    void accept() override;

private:
    QButtonGroup* m_learning;
};
