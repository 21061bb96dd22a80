#pragma once

#include <QDialog>

// A screen that edits something and may hold unsaved work. Its title bar's close and Esc (both
// reach reject()) ask "Save changes?" while there is unsaved work: Save takes the OK path
// (accept(), which keeps the window open when it refuses), Discard throws the work away and
// closes, Cancel keeps the window open with nothing lost. The Cancel button of
// MakeDialogButtonRow comes to CancelPressed(), which discards without asking.
class TEditorDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    void reject() override;
    // The Cancel button.
    virtual void CancelPressed() { Discard(); }

protected:
    virtual bool HasUnsavedWork() const = 0;
    // Throws the unsaved work away and closes.
    virtual void Discard() { QDialog::reject(); }
};
