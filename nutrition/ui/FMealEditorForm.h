#pragma once

#include "shell/ui/EditorDialog.h"

class TMyGrid;

// "Edit my default daily meals": the user's default meals (the meals every new food log
// starts with) as a grid of names and times. OK saves the list sorted by time into the
// user's folder; Cancel forgets the edits, and closing it otherwise with edits made asks
// first. Logs already stored take the changes when they are next opened.
class TFMealEditorForm : public TEditorDialog {
    Q_OBJECT
public:
    explicit TFMealEditorForm(QString userFolder, QWidget* parent = nullptr);

    void accept() override;
    // Takes over what is being typed first, so that the question knows of it.
    void reject() override;

protected:
    bool HasUnsavedWork() const override { return m_changed; }

private:
    void AddRow(const QString& name, double time);
    void NewMeal();
    void DeleteMeal();
    void SortByTime();
    // Ends an edit in progress so that the grid holds what was typed.
    void TakeOverTyping();
    double TimeAt(int row) const;

    QString m_userFolder;
    TMyGrid* m_mealGrid;
    bool m_changed = false; // a meal typed in, added, deleted or sorted since opening
};

// The main window's "Meals Dictionary...": the editor for the logged-in user.
void OpenMealEditor(QWidget* parent);
